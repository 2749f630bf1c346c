/*
 * Draws a sound-position task and serves the window once it is answered. ziehen lowers each
 * entry's word once, then a round draws a position and an active letter at random and scans the
 * words from a random start for one that meets the position's condition. The draw is kept only if
 * the word also passes the checks and is not one of the last two task words; otherwise the round
 * redraws everything. A second round runs without the last-two rule. The remaining helpers split
 * the word around the letter, pick labels and letters to show, count animation steps and move the
 * tempo slider.
 */
#include "exercises/position/wolautaufgabe.h"

#include <vector>

namespace WoLautAufgabe {

namespace {
int zufallszahl(int von, int bis, const std::function<double()>& zufall) {
    // With zufall in [0, 1) this gives von to bis inclusive: von 1, bis 26, zufall 0.999 gives 1 +
    // int(25.974) = 26.
    return von + int((bis - von + 1) * zufall());
}

bool runde(const QStringList& eintraege, const std::vector<QString>& woerter, const bool aktiv[27], int letztes,
           int vorletztes, const std::function<double()>& zufall, Ziehung& z) {
    const int n = int(woerter.size());
    for (int versuch = 0; versuch < Versuche; ++versuch) {
        const int typ = zufallszahl(0, 2, zufall);
        int b = 0;
        // This ends only because ziehen has already checked that at least one of letters 1 to 26
        // is active.
        do b = zufallszahl(1, 26, zufall);
        while (!aktiv[b]);
        const QChar laut(u'a' + (b - 1));
        // With an empty list the round still spends its draws and then returns false.
        if (n == 0) continue;
        const int s = zufallszahl(0, n - 1, zufall);
        int f = -1;
        // Each entry is visited at most once, wrapping: with s 5 and n 7 the order is 5, 6, 0, 1,
        // 2, 3, 4.
        for (int k = 0; k < n && f < 0; ++k) {
            const int i = (s + k) % n;
            if (bedingung(woerter[size_t(i)], laut, typ)) f = i;
        }
        if (f < 0) continue;
        const QString& w = woerter[size_t(f)];
        // A failed check redraws the position and the letter too, rather than searching on past f.
        if (!pruefung(w, laut, typ) || f == letztes || f == vorletztes) continue;
        z.typ = typ;
        z.laut = laut;
        // The word is taken from the entry again, because woerter holds it lower-cased.
        z.wort = anzeigeWort(wortAusEintrag(eintraege[f]));
        z.index = f;
        return true;
    }
    return false;
}
}  // namespace

QString wortAusEintrag(const QString& name) {
    // "dg_" plus a four-character ending are cut off, and only the ending's length is checked:
    // "dg_Hut.gif" gives mid(3, 3) = "Hut".
    if (name.size() < 7 || !name.startsWith(QLatin1String("dg_"), Qt::CaseInsensitive)) return QString();
    const QString w = name.mid(3, name.size() - 7);
    if (w.contains(QLatin1Char('\\')) || w.contains(QLatin1Char('/')) || w.contains(QLatin1String(".."))) return QString();
    for (QChar c : w)
        if (c.category() == QChar::Other_Control) return QString();
    return w;
}

bool bedingung(const QString& w, QChar laut, int typ) {
    if (w.isEmpty()) return false;
    // p is the 1-based place of the first occurrence, and 0 when the letter is missing.
    const int p = w.indexOf(laut) + 1;
    switch (typ) {
    case Anfang: return w.front() == laut;
    // Only the first occurrence counts: "anna" with 'a' gives p 1 and fails, while "rose" with 's'
    // gives p 3 of 4 and passes.
    case Mitte: return p > 1 && p < w.size();
    case Ende: return w.back() == laut;
    }
    return false;
}

bool pruefung(const QString& w, QChar laut, int typ) {
    if (laut == u'i' && w.contains(QLatin1String("ei"))) return false;
    switch (typ) {
    // The letter may not occur again after the first character.
    case Anfang: return w.indexOf(laut, 1) < 0;
    // Several occurrences in the middle are allowed, but none at either end.
    case Mitte: return !w.isEmpty() && w.front() != laut && w.back() != laut;
    case Ende: return !w.chopped(1).contains(laut);
    }
    return false;
}

bool passt(const QString& wort, QChar laut, int typ) {
    // bedingung and pruefung compare case-sensitively, so both sides are lowered first.
    const QString w = wort.toLower();
    const QChar l = laut.toLower();
    return bedingung(w, l, typ) && pruefung(w, l, typ);
}

QString anzeigeWort(const QString& wort) { return wort.left(1).toUpper() + wort.mid(1).toLower(); }

QString antwortBuchstabe(const QString& beschriftung, int typ) {
    const QString erstes = beschriftung.left(1);
    return typ == Anfang ? erstes.toUpper() : erstes.toLower();
}

Teilung teilen(const QString& wort, const QString& laut, int typ) {
    if (typ == Anfang) return {QString(), wort.mid(1)};
    if (typ == Mitte) {
        // "Banane" with "n" gives p 3, so the parts are left(2) "Ba" and right(3) "ane".
        const int p = wort.indexOf(laut, 0, Qt::CaseInsensitive) + 1;
        return {wort.left(p - 1), wort.right(wort.size() - p)};
    }
    return {wort.chopped(1), QString()};
}

int schritte(int von, int bis, int schritt) {
    // This counts the passes of an inclusive counted loop: 0 to 10 in steps of 3 gives 10 / 3 + 1
    // = 4 (0, 3, 6, 9), and 10 to 0 in steps of -5 gives 3.
    if (schritt > 0) return von > bis ? 0 : (bis - von) / schritt + 1;
    return von < bis ? 0 : (von - bis) / -schritt + 1;
}

Ergebnisfelder ergebnisfelder(int typ) {
    // The first box has no label before the letter and the last has none after it.
    if (typ == Anfang) return {-1, 0, 1};
    if (typ == Mitte) return {2, 3, 4};
    return {5, 6, -1};
}

QString fehlerBuchstabe(const QString& laut, int typ) { return typ == Anfang ? laut.toUpper() : laut; }

int reglerNachAntwort(int wert, int hoechst, bool selbstGewaehlt) { return wert < hoechst && !selbstGewaehlt ? wert + 1 : wert; }

bool ziehen(const QStringList& eintraege, const bool aktiv[27], int letztes, int vorletztes,
            const std::function<double()>& zufall, Ziehung& ergebnis) {
    bool irgendeiner = false;
    // With no active letter the task fails at once, which also keeps runde's letter loop from
    // spinning.
    for (int b = 1; b <= 26; ++b) irgendeiner = irgendeiner || aktiv[b];
    if (!irgendeiner) return false;
    std::vector<QString> woerter;
    woerter.reserve(size_t(eintraege.size()));
    // woerter stays parallel to eintraege; a rejected name becomes empty, and bedingung never
    // accepts an empty word.
    for (const QString& e : eintraege) woerter.push_back(wortAusEintrag(e).toLower());
    // Passing -1 in the second round means no index is excluded.
    return runde(eintraege, woerter, aktiv, letztes, vorletztes, zufall, ergebnis) ||
           runde(eintraege, woerter, aktiv, -1, -1, zufall, ergebnis);
}

}  // namespace WoLautAufgabe
