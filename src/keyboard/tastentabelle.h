// The 42 keys of the initial-sound keyboard: numbers, names, the forms they write, their rows.
#pragma once

#include <QString>
#include <vector>

namespace Tastentabelle {

constexpr int AnzahlTasten = 42;        // Tastennummer 1..42, control Taste(k - 1)
constexpr int AnzahlMitSondertasten = 49;  // the writing windows add Taste(42)..Taste(48)
enum Sondertaste { Leertaste = 42, Punkt = 43, Ausrufezeichen = 44, Fragezeichen = 45, NeueZeile = 46,
                   Rueckschritt = 47, Entfernen = 48 };

enum class Schreibweise { Kleinbuchstaben, Grossanfang, Grossbuchstaben };

// Stem of the key's file names ("qu", "ek", "ü", "sch"); "" outside 1..42.
QString name(int tastennummer);
// Picture sets of the key, the value of its record in "Padmod.mdl"; 0 outside 1..42.
int bildvarianten(int tastennummer);
// ek, uk, ik, ok, ak: they write only their first letter.
bool kurzvokal(int tastennummer);

// The text a press of Taste(index) gives (index 0..48): the key's name in the case form, a short-vowel
// key keeping "Ek" under capitals; the special keys " ", ".", "!", "?", CR LF, and "" for 47 and 48.
QString text(int index, Schreibweise weise);
// What a press inserts: the text, for a short-vowel key only its first letter.
QString einfuegetext(int index, Schreibweise weise);

// The key whose name or capitalised form ("SP", "ST" for sp and st) equals the letter exactly; 0 for none.
int tasteFuerBuchstabe(const QString& buchstabe);

// The letter labels of the writing windows, LblBst(0)..LblBst(36): the key each one names.
const std::vector<int>& lblBstTasten();
// The letter labels Lbl(0)..Lbl(36) of the other keyboard windows (word writing, floating table, tracing
// training): p o i u e w qu a r t z ü s d f g h j k l ö ä m n b v c x y sp ch sch eu au ei pf st.
const std::vector<int>& lblTasten();
// Caption of a key's letter label in a case form (the key's text; short vowels never get a label).
QString beschriftung(int tastennummer, Schreibweise weise);

// The rare sounds y, x, c, v and the one of ch, which a layout can cover.
const std::vector<int>& giftschrankTasten();  // 30, 31, 32, 33
constexpr int TasteCh = 41;
constexpr int TasteJ = 23;

// The rows of keys as the windows arrange them.
enum class Anordnung {
    Schreiben,       // writing windows and the layout editor
    Durchgliedern,   // word writing: row 3 ends ch sch
    Anlauttabelle,   // floating table: as word writing, st apart between rows 1 and 2
    Nachspuren,      // tracing: row 2 ends st sch, row 3 y c x v b n m pf au ei eu ch
};
struct Reihen {
    std::vector<int> reihe[3];  // key numbers from left to right
    int abseits = 0;            // a key set apart at the right between rows 1 and 2 (st in the table)
};
Reihen reihen(Anordnung anordnung);

}  // namespace Tastentabelle
