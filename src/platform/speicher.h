// Memory for the first window images, made ready off the window's thread.
#pragma once

#include <cstddef>

namespace Speicher {
// A window image is written in full at the window's first paint, and the first write into a fresh page
// of memory costs the thread that makes it (on virtual machines about 11 µs a page, milliseconds for
// one window). vorwaermen() takes memory at once and writes into it on a thread of its own: `sofort`
// bytes are handed back as soon as they are written, and serve what the window thread allocates next
// (the first window's image among it); `spaeter` bytes are held in one piece until freigeben(), so that
// a later, larger window image finds them whole. Call it first thing in main(), once.
void vorwaermen(std::size_t sofort, std::size_t spaeter);
// Hands back the held piece (once it is written); call it just before the window that needs it paints.
void freigeben();
// For tests: waits until all memory is written and, where freigeben() was called, handed back.
void abwarten();
}  // namespace Speicher
