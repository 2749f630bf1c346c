#include "teacher/seitenknoepfe.h"

#include <cstring>

namespace {
const Seitenknopf kKnoepfe[AnzahlSeitenknoepfe] = {
    {"Code", "Lehrkraft-Code, Datenablage und Sprachausgabe", "einstCode", "Lehrkraft-Code, Datenablage, Sprechstimme", 1, "🔑"},
    {"Allgemein", "Allgemeine Einstellungen", "einstAllgemein", "Allgemeine Einstellungen", 2, "⚙️"},
    {"Pad", "Anlaut-Tastatur", "einstPad", "Anlaut-Tastatur", 2, "⌨️"},
    {"Memory", "Anlaut-Memo", "einstMemory", "Anlaut-Memo", 3, "🃏"},
    {"Raduzuz", "Buchstaben lernen", "einstRaduzuz", "Buchstaben lernen", 3, "🔤"},
    {"Nachspuren", "Buchstaben nachspuren", "einstNachspuren", "Buchstaben nachspuren", 3, "✏️"},
    {"Unterscheiden", "Buchstaben unterscheiden", "einstUnterscheiden", "Buchstaben unterscheiden", 3, "🔍"},
    {"AnlautVgl", "Anlaute vergleichen", "einstAnlautVgl", "Anlaute vergleichen", 3, "⚖️"},
    {"Wohoerstdu", "Wo hörst du den Laut?", "einstwohoerstdu", "Wo hörst du den Laut?", 3, "👂"},
    {"Durchgliedern", "Wörter schreiben", "einstDurchgliedern", "Wörter schreiben", 4, "📝"},
    {"Verwandeln1", "Wörter verwandeln 1", "einstVerwandeln1", "Wörter verwandeln 1", 4, "🔄"},
    {"Verwandeln2", "Wörter verwandeln 2", "einstVerwandeln2", "Wörter verwandeln 2", 4, "🔗"},
    {"Blitzlesen", "Blitzlesen", "einstBlitzlesen", "Blitzlesen", 4, "⚡"},
    {"Mails", "E-Mails", "einstMail", "E-Mails", 5, "✉️"},
    {"Texte", "Geschichten schreiben", "einstTexte", "Geschichten schreiben", 5, "📖"},
    {"Lesen", "Geschichten lesen", "einstLesen", "Geschichten lesen", 5, "📚"},
};
}  // namespace

const Seitenknopf& SeitenknopfNr(int i) { return kKnoepfe[i >= 0 && i < AnzahlSeitenknoepfe ? i : 0]; }

const Seitenknopf* SeitenknopfZuKey(const char* key) {
    for (const Seitenknopf& k : kKnoepfe)
        if (std::strcmp(k.key, key) == 0) return &k;
    return nullptr;
}
