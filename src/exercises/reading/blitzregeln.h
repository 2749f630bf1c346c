// The rules of flash reading without a window: adaptation, draws, points, means and the robot's text.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "exercises/reading/blitzdaten.h"

namespace Blitzregeln {

// A uniform number in [0, 1); the window passes the program's generator, tests a seeded one.
using Zufall = std::function<double()>;
// a + the whole part of (b - a + 1) times the next number.
int zufallszahl(const Zufall& rnd, int a, int b);

// At the start of a task: the length window moves in every mode, after a first-click success up
// (to at most 6 and 18), otherwise down (to at least 2 and 5).
void laengenfensterAnpassen(BlitzlesenStand& s, bool letzteAufAnhieb);
// At the start of a task: the flash time with or without automatic adaptation.
void blitzzeitAnpassen(BlitzlesenStand& s, bool letzteAufAnhieb);
// Whether a word of that list length may become the target under the current settings.
bool passt(const BlitzlesenStand& s, int laenge);
// Whole seconds of the pause after the flash: L / 15 + 0.8, rounded.
int pauseSekunden(int laenge);

// The words of one task (list indexes from 1), and how far the draw had to give way.
struct Auswahl {
    int ziel = 0;
    int ablenker[2] = {0, 0};
    enum Stufe { Gewoehnlich, Vollstaendig, OhneVorletztes, JedeLaenge, Keine } stufe = Keine;
    bool gefunden() const { return stufe != Keine; }
};
// The target fits and is none of the last two targets; both distractors share its initial, are none of
// the last two targets and lie outside its group. Random draws first, as many as a list needs when it is
// well stocked; when they find nothing, a search over the whole list; then the target before the last is
// allowed again; then any word length, with only the target kept from the last one. Keine when even that
// finds no three words.
Auswahl ziehen(const QVector<Blitzwort>& liste, const BlitzlesenStand& s, int letztesZiel, int vorletztesZiel,
               const Zufall& rnd);

// The first click of a task that was right: the points and the new length window (to the file).
// laengeWort: characters of the target word's text. Returns the points given.
int erstRichtigWerten(BlitzlesenStand& s, int zeichenImWort);
// The first click of a task, right or wrong: counters and running means, with L the list length.
void ersterKlickVerbuchen(BlitzlesenStand& s, bool falsch, int laenge);

// What the robot says: the three picture words while the child chooses, otherwise the instruction.
QString fragetext(const QString& w0, const QString& w1, const QString& w2);
QString anleitung();

// "3 (~75%)" and "1 (~25%)" when both are at least 1, else the bare numbers.
QString anteil(int a, int b, bool erster);

}  // namespace Blitzregeln
