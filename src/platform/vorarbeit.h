// Work the exercise windows would otherwise do first when they open, done ahead while the child picks a
// tile: a child looks at the tiles for seconds, a window that opens has a few milliseconds.
#pragma once

#include <functional>

namespace Vorarbeit {

// A library names its work once, at start-up. The work runs on the window thread and hands anything slow
// to a thread of its own; it must not change what a window shows or stores.
void anmelden(std::function<void()> arbeit);

// The menu shows a child's tiles: every work named runs, in the order named.
void beginnen();

}  // namespace Vorarbeit
