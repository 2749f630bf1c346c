#include "core/uebungen.h"

namespace {
const Uebung kUebungen[AnzahlUebungen + 1] = {
    {0, "", ""},
    {1, "Geschichten schreiben", "Schreiben"},
    {2, "Buchstaben unterscheiden", "fonts"},
    {3, "Buchstaben nachspuren", "Nachspuren0"},
    {4, "Wörter schreiben", "durchgliedern2"},
    {5, "Anlaut-Memo", "Memory"},
    {6, "Buchstaben lernen", "Bibu"},
    {7, "Wörter verwandeln", "verwandeln"},
    {8, "Geschichten lesen", "Lesen"},
    {9, "Anlaute vergleichen", "AnlautVgl"},
    {10, "Wörterkette", "Verwandeln2"},
    {11, "E-Mails", "Mail"},
    {12, "Blitzlesen", "Blitzlesen"},
    {13, "Wo hörst du den Laut?", "WoLaut"},
};
}  // namespace

const Uebung& UebungNr(int n) { return kUebungen[(n >= 1 && n <= AnzahlUebungen) ? n : 0]; }
