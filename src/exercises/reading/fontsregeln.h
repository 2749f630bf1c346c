// The rules of letter discrimination without a window: the task draw, the judgement of the board, the
// number words of the feedback and the record of a solved task.
#pragma once

#include <QString>
#include <array>

#include "exercises/reading/blitzregeln.h"

namespace Fontsregeln {

using Zufall = Blitzregeln::Zufall;

constexpr int Felder = 25;      // Lbl(1)..Lbl(25)
constexpr int Schriften = 11;   // the typefaces a board letter is set in
constexpr int Laute = 35;       // Lautnummer 1..35
constexpr int HoechsteVersuche = 4;

// Small and capital form of sound 1..35 ("sch", "SCH"); "" outside.
QString lautKlein(int laut);
QString lautGross(int laut);
// A sound that can be a target: one of the 24 single letters (not f, q, umlauts or sounds of several
// letters), and with the rare sounds covered not c, v, x or y.
bool zielMoeglich(int laut, bool giftschrankAn);
// Tastennummer of the key that bears the target's letter (0 for a sound that is no target).
int tasteDesZiels(int laut);
// Face name of typeface 1..11.
QString schriftName(int nummer);

struct Aufgabe {
    int laut = 0;
    QString ziel;                            // the target as the board shows it
    std::array<QString, Felder + 1> text;    // [1..25] the captions
    std::array<int, Felder + 1> schrift{};   // [1..25] typeface 1..11
};
// A new board: the target, the 20 letters drawn over it (A..Y without Q, or a..y without q), the faces.
Aufgabe ziehen(const Zufall& rnd, bool gross, bool giftschrankAn);

// Marking and judging: a label is marked when blue, a target when its caption is the target exactly.
enum class Farbe { Schwarz, Blau, Rot, Gruen };
struct Urteil {
    int richtig = 0;                       // labels judged right
    std::array<bool, Felder + 1> falsch{};  // [1..25] marked but no target
    bool falscheMarke = false;
    bool geloest() const { return richtig == Felder; }
    int fehlend() const { return Felder - richtig; }  // targets not marked, when no mark is wrong
};
Urteil beurteilen(const std::array<QString, Felder + 1>& text, const std::array<bool, Felder + 1>& markiert,
                  const QString& ziel);

// The sound file of the number word of n missing letters, "dik_ein.wav" .. "dik_zwanzig.wav"; "" above 20.
QString zahlwort(int anzahl);

// Records one solved task of a sound with its tries in the child's ".lg3" (the per-sound statistics shared
// with the initial-sound exercises). Throws LaufzeitFehler when the file cannot be opened or a record does not decode.
void ergebnisEintragen(int laut, int versuche);

}  // namespace Fontsregeln
