// Word turning without a window: the table of word pairs, the level ranges, the draws, and the child's
// record file .lg5 (level, points, statistics).
#pragma once

#include <QString>
#include <functional>

#include "core/global.h"
#include "konto/wert.h"

namespace Verwandeln {

constexpr int AnzahlVorlagen = 38;
constexpr int HoechsteStufe = 6;
constexpr int Schritt = 45;          // pixels from one letter box to the next
constexpr int RechteGrenze = 328;    // the frame's left edge with letter 1 under the marker
constexpr int MitteLinks = 238;      // ... with letter 3 under the marker

// A row of the table: the word with "&" at the place to change, and five letters: the first two make the
// pair's words, the other three are offered beside the right one.
struct Vorlage {
    QString vorlage;
    QString buchstaben;
};
// Row 1 to 38 of the table for a letter mode: 2 turns every letter into its capital, any other mode keeps
// the mixed case. Row 0 is empty.
Vorlage vorlage(int zeile, int buchstabenmodus);

struct Bereich {
    int erste;
    int letzte;
};
// The rows of a level; a level outside 1 to 6 counts as 1.
Bereich stufenbereich(int stufe);
int stufeImBereich(const Wert& stufe);
// A task row of the level from a number in [0, 1): first + Int(8·r), at level 6 first + Int(last·r).
int zeileZiehen(int stufe, double r);

// The task a row gives, the start word made with letter `startNr` (1 or 2).
struct Aufgabe {
    int zeile = 0;
    int stelle = 0;  // 1-based position of "&"
    QString startwort, zielwort, startbuchstabe, zielbuchstabe;
    QString ablenker[3];
};
Aufgabe aufgabe(int zeile, int startNr, int buchstabenmodus);
// The frame's left edge with the last letter under the marker.
int linkeGrenze(int wortlaenge);

// The child's record file: "klassen\<class>\<child>\<child>.lg5".
QString standPfad(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);
enum Satz {
    SatzStufe = 1, SatzPunkte = 2, SatzGeloest = 3, SatzVersucheGeloest = 4, SatzStellenfehler = 5,
    SatzBuchstabenfehler = 6, SatzUngeloest = 7, SatzVersucheUngeloest = 8, SatzBearbeitet = 9,
    SatzUebersprungen = 10, SatzFehlerfrei = 11,
};

struct Stand {
    Wert stufe = Wert::int16(1);
    Wert punkte = Wert::int16(0);
    Wert skips = Wert::int16(0);
};
// Records 1, 2 and 10 in their kinds; a level outside 1 to 6 reads as 1. Throws LaufzeitFehler when the file fails.
Stand standLesen(const QString& pfad);

// A task solved without a wrong check: record 11 + 1, below level 6 points + 1 and at the tenth point
// level + 1 and points 0 (16-bit). The window's stand takes the rule at once (true when the level rose); the
// file takes it on what it holds, before this returns or, while another workstation holds the folder, later
// (konto/nachtrag.h). Throws LaufzeitFehler when the file fails otherwise.
bool belohnen(const QString& pfad, Stand& stand);

// The end of a worked task: 3 or 7, 4 or 8, 5, 6 and 9, and the skips not yet written added to 10, each sum in the
// kind the addition gives. Every count is added to what the file holds now, so another workstation's stay;
// a folder held by another workstation keeps them for later (konto/nachtrag.h).
struct Aufgabenstatistik {
    bool geloest = false;
    int fehlversuche = 0;
    int stellenfehler = 0;
    int buchstabenfehler = 0;
};
void statistikSchreiben(const QString& pfad, const Aufgabenstatistik& a, int neueSkips);

// The teacher page's proposal from the stage of the sound-by-sound writing.
int vorschlag(int schreibstufe);
// The teacher's assignment: records 1 and 2 as single-precision numbers.
void stufeZuweisen(const QString& pfad, int stufe);

}  // namespace Verwandeln
