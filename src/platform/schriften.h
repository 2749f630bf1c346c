// The fonts the windows and stories name, mapped to installed fonts on screen; their names stay in data.
#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

namespace Schriften {
void einrichten();  // once, after the application object exists

// Reading the system's font configuration takes tens of milliseconds: vorladen() starts it on a thread of
// its own before the application object is made, bereit() waits for it before the first window (which
// then finds it read). Without vorladen(), bereit() does nothing.
void vorladen();
void bereit();
// Finding a family's font the first time takes milliseconds: done for these on a thread of its own
// while the first windows are made. Once, after the application object exists.
void anwaermen(const QStringList& familien);
// The same for the families of windows opened later: vormerken() lists them as the windows are made
// known, nachwaermen() warms them on a thread of its own once the menu shows its tiles (once). Given the
// size the window sets them in, each is also made on the window thread, which keeps typefaces of its own.
void vormerken(const QStringList& familien, double punkte = 0);
// The same for the fonts a window's first paint sets its labels in, as the window makes them.
void vormerken(const QList<QFont>& schriften);
void nachwaermen();
}
