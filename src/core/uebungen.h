// The exercises, one record each: the main menu's tiles, the switches of the teacher's general settings
// page and the exercise keys of the teacher's toolbar are all made from these records (uebungen.cpp).
#pragma once

#include <QString>

// A key of the teacher's toolbar and the page it opens by name. The keys stand in order of group
// (groups are parted by a line) and place within the group.
struct Seitenknopf {
    const char* key;      // the key's name, also its action's
    const char* tooltip;
    const char* seite;    // the page's window name
    int gruppe;
    int platz;
    const char* bild;     // the emoji of the key's picture
};

struct Uebung {
    int nummer;            // tile imgÜbung(n), switch chkÜbung(n) and the switch's record n of the child's .lg0
    const char* name;      // the tile's tooltip and the text under the tiles
    const char* fenster;   // the window the tile opens, by its registered name
    const char* bild;      // the tile's picture below resources/, also the switch's
    const char* schalter;  // the switch's tooltip on the general settings page
    Seitenknopf knopf;     // the exercise's teacher page and its toolbar key
};

// The child's .lg0 holds the switches as records 1 to 13 and the keyboard layout as record 14, so there are
// room and records for thirteen exercises, no more.
constexpr int AnzahlUebungen = 13;

// 1..AnzahlUebungen; any other number gives an empty record (number 0).
const Uebung& UebungNr(int uebungsnummer);
