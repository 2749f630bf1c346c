#include "teacher/seitenknoepfe.h"

#include <cstring>

namespace {
const Seitenknopf kKnoepfe[AnzahlSeitenknoepfe] = {
    {"Code", "Lehrkraft-Code, Datenablage und Sprachausgabe", "einstCode", 1, "🔑"},
    {"Allgemein", "Allgemeine Einstellungen", "einstAllgemein", 2, "⚙️"},
    {"Pad", "Anlaut-Tastatur", "einstPad", 2, "⌨️"},
    {"Memory", "Anlaut-Memo", "einstMemory", 3, "🃏"},
    {"Raduzuz", "Buchstaben lernen", "einstRaduzuz", 3, "🔤"},
    {"Nachspuren", "Buchstaben nachspuren", "einstNachspuren", 3, "✏️"},
    {"Unterscheiden", "Buchstaben unterscheiden", "einstUnterscheiden", 3, "🔍"},
    {"AnlautVgl", "Anlaute vergleichen", "einstAnlautVgl", 3, "⚖️"},
    {"Wohoerstdu", "Wo hörst du den Laut?", "einstwohoerstdu", 3, "👂"},
    {"Durchgliedern", "Wörter schreiben", "einstDurchgliedern", 4, "📝"},
    {"Verwandeln1", "Wörter verwandeln 1", "einstVerwandeln1", 4, "🔄"},
    {"Verwandeln2", "Wörter verwandeln 2", "einstVerwandeln2", 4, "🔗"},
    {"Blitzlesen", "Blitzlesen", "einstBlitzlesen", 4, "⚡"},
    {"Mails", "E-Mails", "einstMail", 5, "✉️"},
    {"Texte", "Geschichten schreiben", "einstTexte", 5, "📖"},
    {"Lesen", "Geschichten lesen", "einstLesen", 5, "📚"},
};
}  // namespace

const Seitenknopf& SeitenknopfNr(int i) { return kKnoepfe[i >= 0 && i < AnzahlSeitenknoepfe ? i : 0]; }

const Seitenknopf* SeitenknopfZuKey(const char* key) {
    for (const Seitenknopf& k : kKnoepfe)
        if (std::strcmp(k.key, key) == 0) return &k;
    return nullptr;
}
