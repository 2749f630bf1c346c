/*
 * Maps sound numbers 1..35 to their letters and decides which sounds may be targets, then builds
 * and judges the 25-field board. ziehen fills every field with the target and lets 20 random
 * letters overwrite random fields, and beurteilen counts the fields whose mark agrees with whether
 * they hold the target. zahlwort names the feedback sound for a count, and ergebnisEintragen
 * passes a solved task to the Unterscheiden statistics.
 */
#include "exercises/reading/fontsregeln.h"

#include "exercises/sounds/lautstatistik.h"
#include "keyboard/tastentabelle.h"

namespace Fontsregeln {

namespace {
// Lautnummer order of the 35 sounds.
const char* const kLaute[Laute + 1] = {"",  "a", "ä", "au", "b", "c",  "ch", "d", "e",   "ei", "eu", "f",
                                       "g", "h", "i", "j",  "k", "l",  "m",  "n", "o",   "ö",  "p",  "pf",
                                       "qu", "r", "s", "sch", "t", "u", "ü",  "v", "w",   "x",  "y",  "z"};
const char* const kSchriften[Schriften + 1] = {"", "Arial", "Times New Roman", "Courier New", "Comic Sans MS",
                                               "Cantabile", "Koch Plain", "Cacophony Loud", "Almonte Woodgrain",
                                               "fontformerlyknownasFONT", "Callistroke", "Hot Pizza"};
const char* const kZahlwoerter[21] = {"",          "ein",      "zwei",      "drei",     "vier",      "fünf",     "sechs",
                                      "sieben",    "acht",     "neun",      "zehn",     "elf",       "zwölf",    "dreizehn",
                                      "vierzehn",  "fünfzehn", "sechzehn",  "siebzehn", "achtzehn",  "neunzehn", "zwanzig"};
}  // namespace

QString lautKlein(int laut) { return laut >= 1 && laut <= Laute ? QString::fromUtf8(kLaute[laut]) : QString(); }
QString lautGross(int laut) { return lautKlein(laut).toUpper(); }

bool zielMoeglich(int laut, bool giftschrankAn) {
    const QString k = lautKlein(laut);
    // Only one-character sounds pass, so "sch" and "qu" fail. ä, ö and ü fail because their code
    // lies above 'z', and f is refused by name.
    if (k.size() != 1 || k == QLatin1String("f") || k.at(0).unicode() > 'z') return false;
    // With giftschrankAn, c, v, x and y are refused as well; k is one character here, so contains
    // tests membership.
    return !(giftschrankAn && QStringLiteral("cvxy").contains(k));
}

int tasteDesZiels(int laut) {
    return zielMoeglich(laut, false) ? Tastentabelle::tasteFuerBuchstabe(lautKlein(laut)) : 0;
}

QString schriftName(int nummer) {
    return nummer >= 1 && nummer <= Schriften ? QString::fromLatin1(kSchriften[nummer]) : QString();
}

Aufgabe ziehen(const Zufall& rnd, bool gross, bool giftschrankAn) {
    using Blitzregeln::zufallszahl;
    Aufgabe a;
    // Redraws until a target is allowed; sound 1, "a", passes in every mode, so an acceptable draw
    // exists.
    do a.laut = zufallszahl(rnd, 1, Laute);
    while (!zielMoeglich(a.laut, giftschrankAn));
    a.ziel = gross ? lautGross(a.laut) : lautKlein(a.laut);
    for (int i = 1; i <= Felder; ++i) a.text[i] = a.ziel;
    const int erstes = gross ? 'A' : 'a';
    // A field may be hit twice and a draw may equal the target, so at most 20 fields end up
    // different from it.
    for (int n = 0; n < 20; ++n) {
        int c;
        // Draws from erstes to erstes+24, that is a..y or A..Y, and redraws q or Q.
        do c = zufallszahl(rnd, erstes, erstes + 24);
        while (c == erstes + ('q' - 'a'));
        a.text[zufallszahl(rnd, 1, Felder)] = QChar(c);
    }
    for (int i = 1; i <= Felder; ++i) a.schrift[i] = zufallszahl(rnd, 1, Schriften);
    return a;
}

Urteil beurteilen(const std::array<QString, Felder + 1>& text, const std::array<bool, Felder + 1>& markiert,
                  const QString& ziel) {
    Urteil u;
    for (int i = 1; i <= Felder; ++i) {
        const bool treffer = text[i] == ziel;
        // A field is right when it is marked exactly when it holds the target. For example, 7
        // targets with 6 of them marked and no wrong mark give richtig 24, so fehlend is 1.
        if (markiert[i] == treffer) ++u.richtig;
        else if (markiert[i]) u.falsch[i] = u.falscheMarke = true;
    }
    return u;
}

QString zahlwort(int anzahl) {
    if (anzahl < 1 || anzahl > 20) return QString();
    // For example, 3 gives "dik_drei.wav".
    return QStringLiteral("dik_%1.wav").arg(QString::fromUtf8(kZahlwoerter[anzahl]));
}

void ergebnisEintragen(int laut, int versuche) { Lautstatistik(Lautstatistik::Unterscheiden).eintragen(laut, versuche); }

}  // namespace Fontsregeln
