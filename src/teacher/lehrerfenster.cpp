#include "teacher/lehrerfenster.h"

#include <cstring>

#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/einstkonten.h"
#include "teacher/seiten.h"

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

void LehrerFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("einst0"), [] { return new einst0; });
    Formular::registrieren(QStringLiteral("einstKonten"), [] { return new einstKonten; });
    Formular::registrieren(QStringLiteral("einstWarten"), [] { return new einstWarten; });
    // A page that its own part of the program registers replaces the stand-in, whichever comes first.
    for (const Seitenknopf& k : kKnoepfe) {
        const QString name = QString::fromLatin1(k.seite);
        const QString titel = QString::fromUtf8(k.titel);
        if (!Formular::registriert(name))
            Formular::registrieren(name, [name, titel] { return new Platzhalterseite(name, titel); });
    }
}

int einstKontenBreite() {
    Formular* k = Formular::finden(QStringLiteral("einstKonten"));
    return k ? k->twipsWidth() : KontenBreite;
}

void SeiteNebenKontenPlatzieren(Formular* seite) {
    if (einst0* lehrer = einst0::geladen(); lehrer && lehrer != seite) lehrer->aufnehmen(seite);
    seite->setTwipsPos(einstKontenBreite() - 50, 0);
}
