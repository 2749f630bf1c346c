// The teacher area's windows: registration and the placement every settings page uses.
#pragma once

class Formular;

// Registers the teacher window "einst0", the accounts page, the waiting window and, for every settings
// page that no other part of the program has registered, a stand-in page with the page's caption.
void LehrerFensterRegistrieren();

// Sizes in twips. The accounts page's outer width; the client size of a settings page that fills the
// page area beside it (the child window's frame comes on top).
constexpr int KontenBreite = 4200;
constexpr int SeitenBreite = 7740;
constexpr int SeitenHoehe = 7950;

// einstKonten.Width: of the loaded accounts page, else its laid-out width.
int einstKontenBreite();
// What every settings page does when it loads: it becomes a child window of the teacher window's page
// area (when the teacher window is loaded) and stands at Left = einstKonten.Width - 50 twips, Top = 0.
void SeiteNebenKontenPlatzieren(Formular* seite);

// The toolbar keys, left to right in five groups, with the page each opens and that page's caption.
struct Seitenknopf {
    const char* key;
    const char* tooltip;
    const char* seite;
    const char* titel;
    int gruppe;
    const char* bild;  // the emoji of the button's picture
};
constexpr int AnzahlSeitenknoepfe = 16;
const Seitenknopf& SeitenknopfNr(int i);  // 0..15
const Seitenknopf* SeitenknopfZuKey(const char* key);
