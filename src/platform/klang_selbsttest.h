// Only for the thread-checked build's self-test (tests/sanitizer/selbsttest.cpp), beside the hooks in
// klang.h: a race across the mixer's handover of channel ends that the checks must report.
#pragma once

#if defined(__SANITIZE_THREAD__)
#include <atomic>

namespace Klang {
// From now on the mixer counts every posted channel end into *gepostet (relaxed: it orders nothing) and
// writes *feld once, right after the first end's handover; every end's call reads *feld before anything
// else. A race, unless a later end's handover stands in for the earlier one's.
void fuerSelbsttestUebergabePflanzen(int* feld, std::atomic<int>* gepostet);
}  // namespace Klang
#endif
