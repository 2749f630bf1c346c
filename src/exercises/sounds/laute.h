// The 35 sounds of the initial-sound exercises, the seven sound groups tasks are drawn from, and where a
// sound's letter and picture-word files lie in a picture set.
#pragma once

#include <QString>
#include <array>

namespace Laute {

constexpr int Anzahl = 35;                   // Lautnummer 1..35
constexpr int Gruppen = 7, Positionen = 15;  // Lautgruppen: 7 x 15 cells
enum Modus { GrossUndKlein = 1, NurGross = 2 };

struct Laut {
    const char* klein;   // "sch"
    const char* gross;   // "Sch": mixed case, also what the files are named after
    const char* gross2;  // "SCH": the form shown to a child who writes only capitals
    int taste;           // Tastennummer of the plain key carrying the sound
    int gruppe;          // 0: in no group
    int position;
};

bool gueltig(int laut);
// The sound's row; an empty row (no forms, key 0) outside 1..35.
const Laut& laut(int laut);
QString klein(int laut);
// The capital form by case mode: 2 gives "SCH", any other mode "Sch".
QString gross(int laut, int modus = GrossUndKlein);
int taste(int laut);
// The sound a key carries (0 for short-vowel keys, sp, st and numbers outside 1..42).
int lautDerTaste(int tastennummer);

// y, x, c, v and ch: covered by the rare-sound cabinet of a layout.
bool selten(int laut);

// The group table: [gruppe][position], 1-based, 0 for an empty cell.
using Gruppentabelle = std::array<std::array<int, Positionen + 1>, Gruppen + 1>;
Gruppentabelle Lautgruppen();

// Store paths behind DatenablagePfad of a sound in picture set v, from its mixed-case form:
// "Zodevivaz\<v>\Sch.wav" (the letter), "Zodevivaz\<v>\Anlaut_Sch.wav" (the picture word),
// "Zodevivaz\<v>\Sch.gif" (the picture).
QString buchstabenklang(int laut, int variante);
QString wortklang(int laut, int variante);
QString bild(int laut, int variante);

}  // namespace Laute
