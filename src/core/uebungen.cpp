/*
 * Holds the thirteen exercise records as one compile-time table and hands them out by number.
 * Static assertions tie the table's size to AnzahlUebungen and to the keyboard record of
 * KindFreigaben. They also check that record i carries number i, so UebungNr can index the table
 * directly, and any number out of range falls back to one shared empty record.
 */
#include "core/uebungen.h"

#include "konto/kindeinstellungen.h"

namespace {
// In the order of their numbers. The toolbar's groups 1 and 2 are the teacher area's own keys.
constexpr Uebung kUebungen[] = {
    {1, "Geschichten schreiben", "Schreiben", "haupt/imgUebung_1.svg", "Geschichten schreiben",
     {"Texte", "Geschichten schreiben", "einstTexte", 5, 2, "📖"}},
    {2, "Buchstaben unterscheiden", "fonts", "haupt/imgUebung_2.svg", "Buchstaben unterscheiden",
     {"Unterscheiden", "Buchstaben unterscheiden", "einstUnterscheiden", 3, 4, "🔍"}},
    {3, "Buchstaben nachspuren", "Nachspuren0", "haupt/imgUebung_3.svg", "Buchstaben nachspuren",
     {"Nachspuren", "Buchstaben nachspuren", "einstNachspuren", 3, 3, "✏️"}},
    {4, "Wörter schreiben", "durchgliedern2", "haupt/imgUebung_4.svg", "Wörter schreiben",
     {"Durchgliedern", "Wörter schreiben", "einstDurchgliedern", 4, 1, "📝"}},
    {5, "Anlaut-Memo", "Memory", "haupt/imgUebung_5.svg", "Anlaut-Memo",
     {"Memory", "Anlaut-Memo", "einstMemory", 3, 1, "🃏"}},
    {6, "Buchstaben lernen", "Bibu", "haupt/imgUebung_6.svg", "Buchstaben lernen",
     {"Raduzuz", "Buchstaben lernen", "einstRaduzuz", 3, 2, "🔤"}},
    {7, "Wörter verwandeln", "verwandeln", "haupt/imgUebung_7.svg", "Wörter verwandeln 1",
     {"Verwandeln1", "Wörter verwandeln 1", "einstVerwandeln1", 4, 2, "🔄"}},
    {8, "Geschichten lesen", "Lesen", "haupt/imgUebung_8.svg", "Geschichten lesen",
     {"Lesen", "Geschichten lesen", "einstLesen", 5, 3, "📚"}},
    {9, "Anlaute vergleichen", "AnlautVgl", "haupt/imgUebung_9.svg", "Anlaute vergleichen",
     {"AnlautVgl", "Anlaute vergleichen", "einstAnlautVgl", 3, 5, "⚖️"}},
    {10, "Wörterkette", "Verwandeln2", "haupt/imgUebung_10.svg", "Wörter verwandeln 2",
     {"Verwandeln2", "Wörter verwandeln 2", "einstVerwandeln2", 4, 3, "🔗"}},
    {11, "E-Mails", "Mail", "haupt/imgUebung_11.svg", "E-Mail",
     {"Mails", "E-Mails", "einstMail", 5, 1, "✉️"}},
    {12, "Blitzlesen", "Blitzlesen", "haupt/imgUebung_12.svg", "Blitzlesen",
     {"Blitzlesen", "Blitzlesen", "einstBlitzlesen", 4, 4, "⚡"}},
    {13, "Wo hörst du den Laut?", "WoLaut", "haupt/imgUebung_13.svg", "Wo hörst Du den Laut?",
     {"Wohoerstdu", "Wo hörst du den Laut?", "einstwohoerstdu", 3, 6, "👂"}},
};
// Fails the build when a record is added or removed without changing AnzahlUebungen.
static_assert(sizeof kUebungen / sizeof kUebungen[0] == AnzahlUebungen, "one record for each switch of .lg0");
// The switches stand in the records before the keyboard's: a fourteenth exercise needs a new layout of .lg0.
static_assert(AnzahlUebungen == KindFreigaben::Tastatur - 1, "the child's .lg0 holds the switches in records 1 to 13");

// Evaluated at compile time: walks the table and checks that index i holds number i + 1, e.g.
// index 0 number 1 and index 12 number 13; a swapped or skipped entry makes it false.
constexpr bool nummernInOrdnung() {
    for (int i = 0; i < AnzahlUebungen; ++i)
        if (kUebungen[i].nummer != i + 1) return false;
    return true;
}
static_assert(nummernInOrdnung(), "record i holds exercise i");

// The record returned for any number outside 1 to AnzahlUebungen: number 0, empty texts, group and
// place 0.
constexpr Uebung kKeine = {0, "", "", "", "", {"", "", "", 0, 0, ""}};
}  // namespace

// Indexes n - 1, which the order check above makes correct: UebungNr(10) gives kUebungen[9], the
// Wörterkette record; 0, 14 or a negative number give kKeine.
const Uebung& UebungNr(int n) { return n >= 1 && n <= AnzahlUebungen ? kUebungen[n - 1] : kKeine; }
