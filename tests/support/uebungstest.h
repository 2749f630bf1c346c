// The exercise tests' harness: the test world with a copy of the small store, every window registered as the
// program registers it, the real main menu with a child chosen, an exercise opened from its tile imgÜbung(n)
// as a child opens it, and the draws of every exercise window from a seeded row (or numbers a test gives).
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class Formular;
class QTemporaryDir;

namespace Uebungstest {

// Test world, store copy (DatenablagePfad), class 1a and child Ben current, all windows registered, the menu's
// activations counted, draws seeded with 42. "" when the store is missing.
QString einrichten(const QTemporaryDir& tmp);

// The draws of every exercise window: a row seeded with saat; or the numbers given first, then that row.
std::function<double()> gesaet(quint64 saat);
void zufallSäen(quint64 saat);
void zufallVorgeben(const QList<double>& zahlen, quint64 saat = 42);

// The real main menu shown, class and child chosen as a child picks them (list clicks); the tiles page shows.
// An exercise switched off in the child's record is switched on first, so that its tile shows.
// False when the class or the child cannot be chosen.
bool anmelden(const QString& klasse = QStringLiteral("1a"), const QString& kind = QStringLiteral("Ben"));

// The tile that opens a window, by the window's name (0 when none does).
int kachelVon(const QString& fenster);

// Opens exercise n by a click on its tile (choosing the current class and child again when the tiles page
// does not show); the window once its opening has finished, null when it did not open.
Formular* kachel(int n);
// The same by the window's name, as its class; null when another opened.
template <class W>
W* öffnen(const QString& fenster) {
    return dynamic_cast<W*>(kachel(kachelVon(fenster)));
}

// How often the main menu became the active window since einrichten().
int menüGezeigt();

// The window unloads as by Unload(); returns once it is gone and its handlers have returned.
void schliessen(Formular* f);

}  // namespace Uebungstest
