// Waits and the clock: nested event loops on a monotonic clock, shortened by one time scale in tests.
#pragma once

#include <QList>
#include <functional>

namespace Warten {

// Real seconds per program second. Tests set it small (also via KH_ZEITFAKTOR).
double zeitfaktor();
void setZeitfaktor(double faktor);

// Monotonic program time in seconds (already divided by the time scale).
double uhr();

// Lets all pending window messages be processed once (DoEvents).
void ereignisseVerarbeiten();

// Waits until more than s seconds have passed, processing messages on every pass.
void mitEreignissen(double sekunden);
// Waits until more than s seconds have passed, holding the thread: nothing repaints or reacts.
void blockierend(double sekunden);
// Waits until s seconds have been reached, processing messages at least once.
void bisErreicht(double sekunden);

// The wait for a folder's lock another workstation holds: versuchen at once, then every few milliseconds
// until it returns true (then true) or sekunden are over (false); at least 2 real seconds, as another
// computer's write is not shortened by the time scale. The windows paint meanwhile; clicks, keys and the end
// by a signal come after (socket notifiers wait too), which would otherwise store the open windows' work
// inside the waiting step. Timers run, so versuchen may find the lock taken by a step of this process.
// A window unloaded meanwhile stays until the handler that waits here has returned. Not logged.
// On the window thread only: it runs a nested event loop of that thread.
bool aufSperre(double sekunden, const std::function<bool()>& versuchen);

// The waits with messages asked for, in order, each with the number of sounds logged before it, so that
// tests read waits and sounds as one sequence (see Klang::protokoll).
struct Eintrag {
    double sekunden;
    int nachKlang;
};
const QList<Eintrag>& protokoll();
void protokollLeeren();

// How many of the waits above are running, nested; windows are destroyed only at depth 0.
int tiefe();

// Marks a nested event loop of our own (message boxes, modal windows) so that windows
// unloaded inside it are destroyed only after the outermost handler has returned.
struct Verschachtelt {
    Verschachtelt();
    ~Verschachtelt();
    Verschachtelt(const Verschachtelt&) = delete;
    Verschachtelt& operator=(const Verschachtelt&) = delete;
};

}  // namespace Warten
