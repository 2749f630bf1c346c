/*
 * Applies the exercise's rules to a BlitzlesenStand and a word list, without a window, and takes
 * randomness from a passed-in Zufall so a seeded generator repeats results. The adaptation
 * functions run at the start of a task, and erstRichtigWerten and ersterKlickVerbuchen run after
 * its first click. ziehen computes each word's initial once, builds a Regeln for each stage and
 * tries random draws first, then full searches with progressively looser rules.
 */
#include "exercises/reading/blitzregeln.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>

#include "konto/wert.h"

namespace Blitzregeln {

// Example: a 0, b 2 and a draw of 0.7 give 3 × 0.7 = 2.1, floored to 2; because the draw stays
// below 1, the result never exceeds b.
int zufallszahl(const Zufall& rnd, int a, int b) { return a + int(std::floor(double(b - a + 1) * rnd())); }

void laengenfensterAnpassen(BlitzlesenStand& s, bool letzteAufAnhieb) {
    if (letzteAufAnhieb) {
        // Example: Min 5 and Max 17 become 6 and 18; after a miss Min 3 and Max 6 become 2 and 5.
        s.MinLaenge = qint16(std::min(s.MinLaenge + 1, 6));
        s.MaxLaenge = qint16(std::min(s.MaxLaenge + 1, 18));
    } else {
        s.MinLaenge = qint16(std::max(s.MinLaenge - 1, 2));
        s.MaxLaenge = qint16(std::max(s.MaxLaenge - 2, 5));
    }
}

void blitzzeitAnpassen(BlitzlesenStand& s, bool letzteAufAnhieb) {
    // Without Automatik the time is fixed at 1200 or 200 ms. With it, a success removes a third,
    // with a floor of 180 (270 gives 180), and a miss adds half, with a ceiling of 3000 (2400
    // gives 3000).
    if (!s.Automatik) s.Blitzzeit = s.LangerBlitz ? 1200 : 200;
    else if (letzteAufAnhieb) s.Blitzzeit = std::max<qint32>(s.Blitzzeit - s.Blitzzeit / 3, 180);
    else s.Blitzzeit = std::min<qint32>(s.Blitzzeit + s.Blitzzeit / 2, 3000);
}

bool passt(const BlitzlesenStand& s, int l) {
    if (s.Automatik) return s.MinLaenge <= l && l <= s.MaxLaenge;
    // Lengths 6 and 7 fit both the long and the short setting.
    return s.LangeWoerter ? l >= 6 : l <= 7;
}

// Example: length 15 gives 1 + 0.8 = 1.8, rounded to 2.
int pauseSekunden(int laenge) { return rundeGerade(laenge / 15.0 + 0.8); }

namespace {

struct Regeln {
    const QVector<Blitzwort>& liste;
    std::function<bool(int)> zielErlaubt;  // fits and is not excluded
    int letztes, vorletztes;               // 0 = none; excluded as distractors
    QVector<QString> anlaute;

    // anderer is 0 for the first distractor; since indexes start at 1, that test then excludes
    // nothing.
    bool ablenkerErlaubt(int k, int ziel, int anderer) const {
        return k != letztes && k != vorletztes && k != ziel && k != anderer && anlaute[k - 1] == anlaute[ziel - 1] &&
               liste[k - 1].gruppe != liste[ziel - 1].gruppe;
    }
};

// Draws as the task always has: one candidate after another until one is allowed, here with a bound.
int zufallsSuche(int n, const Zufall& rnd, const std::function<bool(int)>& erlaubt) {
    // Example: 10 words allow 400 draws; 0 means none was allowed.
    const int versuche = 20 * n + 200;
    for (int i = 0; i < versuche; ++i) {
        const int k = zufallszahl(rnd, 1, n);
        if (erlaubt(k)) return k;
    }
    return 0;
}

// Each of the three draws must succeed, or the whole stage fails.
bool gewoehnlich(const Regeln& r, const Zufall& rnd, Auswahl& a) {
    const int n = int(r.liste.size());
    a.ziel = zufallsSuche(n, rnd, r.zielErlaubt);
    if (!a.ziel) return false;
    a.ablenker[0] = zufallsSuche(n, rnd, [&](int k) { return r.ablenkerErlaubt(k, a.ziel, 0); });
    if (!a.ablenker[0]) return false;
    a.ablenker[1] = zufallsSuche(n, rnd, [&](int k) { return r.ablenkerErlaubt(k, a.ziel, a.ablenker[0]); });
    return a.ablenker[1] != 0;
}

int auswaehlen(const QVector<int>& kandidaten, const Zufall& rnd) {
    // The index is clamped to the last candidate.
    return kandidaten[std::min<qsizetype>(zufallszahl(rnd, 0, int(kandidaten.size()) - 1), kandidaten.size() - 1)];
}

// The whole list looked through: a target with at least two allowed distractors, counted per initial and
// group, so that a list of many thousand lines stays quick.
bool vollstaendig(const Regeln& r, const Zufall& rnd, Auswahl& a) {
    const int n = int(r.liste.size());
    // The counts leave out the last two targets, which cannot be distractors. A target needs at
    // least two words of its initial outside its group: e.g. initial M with 5 words, 3 of them in
    // the target's group (the target included), leaves 2, so it qualifies.
    QHash<QString, int> jeAnlaut;
    QHash<std::pair<QString, int>, int> jeGruppe;
    for (int k = 1; k <= n; ++k) {
        if (k == r.letztes || k == r.vorletztes) continue;
        ++jeAnlaut[r.anlaute[k - 1]];
        ++jeGruppe[{r.anlaute[k - 1], r.liste[k - 1].gruppe}];
    }
    QVector<int> ziele;
    for (int k = 1; k <= n; ++k) {
        if (!r.zielErlaubt(k)) continue;
        const int gleicheGruppe = jeGruppe.value({r.anlaute[k - 1], r.liste[k - 1].gruppe});
        if (jeAnlaut.value(r.anlaute[k - 1]) - gleicheGruppe >= 2) ziele << k;
    }
    if (ziele.isEmpty()) return false;
    a.ziel = auswaehlen(ziele, rnd);
    // The second pass excludes the first distractor.
    for (int j = 0; j < 2; ++j) {
        QVector<int> ablenker;
        for (int k = 1; k <= n; ++k)
            if (r.ablenkerErlaubt(k, a.ziel, j ? a.ablenker[0] : 0)) ablenker << k;
        if (ablenker.isEmpty()) return false;
        a.ablenker[j] = auswaehlen(ablenker, rnd);
    }
    return true;
}

}  // namespace

Auswahl ziehen(const QVector<Blitzwort>& liste, const BlitzlesenStand& s, int letztesZiel, int vorletztesZiel,
               const Zufall& rnd) {
    Auswahl a;
    // An empty list yields Keine.
    if (liste.isEmpty()) return a;
    QVector<QString> anlaute;
    anlaute.reserve(liste.size());
    for (const Blitzwort& w : liste) anlaute << Blitzliste::anlaut(w.wort);
    // jedeLaenge: the last resort of a small list, where only the target must differ from the last one.
    auto regeln = [&](bool jedeLaenge, int letztes, int vorletztes) {
        return Regeln{liste,
                      [&liste, &s, jedeLaenge, letztes, vorletztes](int k) {
                          return k != letztes && k != vorletztes && (jedeLaenge || passt(s, liste[k - 1].laenge));
                      },
                      jedeLaenge ? 0 : letztes, jedeLaenge ? 0 : vorletztes, anlaute};
    };
    // Stages run in order and the first success names the stage; if every stage fails, the Auswahl
    // is reset.
    if (gewoehnlich(regeln(false, letztesZiel, vorletztesZiel), rnd, a)) a.stufe = Auswahl::Gewoehnlich;
    else if (vollstaendig(regeln(false, letztesZiel, vorletztesZiel), rnd, a)) a.stufe = Auswahl::Vollstaendig;
    else if (vollstaendig(regeln(false, letztesZiel, 0), rnd, a)) a.stufe = Auswahl::OhneVorletztes;
    else if (vollstaendig(regeln(true, letztesZiel, 0), rnd, a)) a.stufe = Auswahl::JedeLaenge;
    else a = Auswahl();
    return a;
}

int erstRichtigWerten(BlitzlesenStand& s, int zeichenImWort) {
    int laengenfaktor, zeitfaktor;
    if (s.Automatik) {
        // Example with Automatik: an 8-character word flashed at 300 ms gives 2 × 2 = 4 points.
        laengenfaktor = zeichenImWort < 7 ? 1 : 2;
        zeitfaktor = s.Blitzzeit <= 350 ? 2 : 1;
        s.MinLaenge = qint16(std::min(s.MinLaenge + 1, 7));
        s.MaxLaenge = qint16(std::min(s.MaxLaenge + 1, 22));
    } else {
        laengenfaktor = s.LangeWoerter ? 2 : 1;
        // In manual mode the length window is set from the words switch alone.
        s.MinLaenge = s.LangeWoerter ? 7 : 2;
        s.MaxLaenge = s.LangeWoerter ? 22 : 8;
        zeitfaktor = s.LangerBlitz ? 1 : 2;
        // The file keeps 1800 for a long flash, although the next flash lasts 1200 ms.
        s.Blitzzeit = s.LangerBlitz ? 1800 : 200;
    }
    const int punkte = laengenfaktor * zeitfaktor;
    hochzaehlen(s.AufAnhieb);
    hochzaehlen(s.Bonuspunkte, punkte);
    return punkte;
}

void ersterKlickVerbuchen(BlitzlesenStand& s, bool falsch, int laenge) {
    if (falsch) hochzaehlen(s.ErsterFalsch);
    const qint64 n = s.Aufgaben;
    // Running mean in 64-bit arithmetic: 3 tasks averaging 400 plus a flash of 200 give (1200 +
    // 200) / 4 = 350.
    s.MittelBlitzzeit = qint32((n * s.MittelBlitzzeit + s.Blitzzeit) / (n + 1));
    // Rounded half up; stored only when the result fits in qint32.
    const double mittel = std::floor(double(n * s.MittelLaenge + laenge) / double(n + 1) + 0.5);
    if (std::isfinite(mittel) && mittel >= -2147483648.0 && mittel <= 2147483647.0) s.MittelLaenge = qint32(mittel);
    hochzaehlen(s.Aufgaben);
}

QString fragetext(const QString& w0, const QString& w1, const QString& w2) {
    // Example: "Maus?  Mond?  Oder Mann?".
    return w0 + QStringLiteral("?  ") + w1 + QStringLiteral("?  Oder ") + w2 + QStringLiteral("?");
}

QString anleitung() { return QStringLiteral("Klicke auf den gelben Blitz und lies das Wort."); }

QString anteil(int a, int b, bool erster) {
    const int zahl = erster ? a : b;
    if (a < 1 || b < 1) return QString::number(zahl);
    // Example: a 3 and b 1 give p = 300 / 4 = 75, so the second share is "1 (~25%)"; 100 - p keeps
    // the two shares summing to 100 despite truncation.
    const qint32 p = qint32(a) * 100 / (qint32(a) + qint32(b));
    return QStringLiteral("%1 (~%2%)").arg(zahl).arg(erster ? p : 100 - p);
}

}  // namespace Blitzregeln
