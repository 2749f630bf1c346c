// Probes for the start-up benchmarks: when a window first painted and when it first answered input, and
// where the controls lie that a benchmark clicks from outside the process. Silent unless KH_MESSPUNKTE is set (lines on stderr) or a receiver is set (in-process benchmarks); only
// then does an event filter watch the windows.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace Messpunkt {

// Monotonic clock in nanoseconds, the same in every process of the machine.
qint64 jetztNs();

bool an();
// art: "gemalt" (first paint done) or "antwortet" (the event loop is free again after the window's
// first activation and paint). Written to stderr as "KH-MESSPUNKT <art> <fenster> <ns>".
void melden(const QString& art, const QString& fenster);

using Empfaenger = std::function<void(const QString& art, const QString& fenster, qint64 ns)>;
// Also starts watching the windows (once the application object exists).
void setEmpfaenger(Empfaenger empfaenger);

// Where the menu's class list, child list (each visible row as "<list>:<row>") and exercise tiles lie
// on the screen, for those that are visible: lines "KH-ORT <fenster> <name> x y w h" in global
// coordinates. Written to stderr, followed by "KH-ORT-ENDE", whenever a window first answers and after
// each mouse click once the event loop is free (the receiver hears art "orte" with no window).
QStringList orte();

// Starts watching every window of the program for its first paint and first answer, when the probes
// are asked for; otherwise does nothing. Once the application object exists; once is enough.
void beobachten();

}  // namespace Messpunkt
