// The thirteen exercises by their number: the tile's name and the window it opens.
#pragma once

#include <QString>

struct Uebung {
    int nummer;
    const char* name;     // the tile's tooltip
    const char* fenster;  // the window's name
};

// Index 1..13; index 0 is unused.
const Uebung& UebungNr(int uebungsnummer);
constexpr int AnzahlUebungen = 13;
