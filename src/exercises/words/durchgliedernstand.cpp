/*
 * Reads the word lists and the child's .lg2 progress file, and applies the progress rule to that
 * file. A word list is read only, and its record r holds the word of task r. The .lg2 file keeps a
 * count for each record from 1 to 200, and the stage and points in records 201 and 202.
 * wortSchreiben does not open the file itself but hands wortSchritt to the Nachtrag kind Wort.
 * wortSchritt reads stage and points from the file, so its result rests on what the file holds
 * rather than on a window's copy.
 */
#include "exercises/words/durchgliedernstand.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "konto/kontopfade.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace Durchgliedern {

namespace {
// The letters that wortTauglich allows; any other character, digits, spaces and ß included,
// rejects the word.
bool buchstabe(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ä' ||
           u == u'ö' || u == u'ü';
}

// The value to write back for a number that replaces a stored one: the stored kind is kept.
Wert mitArtVon(const Wert& alt, int neu) {
    switch (alt.typ()) {
    case VarTyp::Long: return Wert::int32(neu);
    case VarTyp::Single: return Wert::single(float(neu));
    case VarTyp::Double: return Wert::dbl(neu);
    // Any other stored kind, an empty value included, gets a 16-bit value while the number fits,
    // so 40000 is written as 32-bit.
    default: return neu >= -32768 && neu <= 32767 ? Wert::int16(qint16(neu)) : Wert::int32(neu);
    }
}

// A value that is not a number counts as 0, which the callers' clamps then raise to stage 1.
int ganz(const Wert& w) { return w.istZahl() ? w.ganzzahl() : 0; }
}  // namespace

QString listenEndung(int buchstabenmodus) { return buchstabenmodus == 2 ? QStringLiteral("dg2") : QStringLiteral("dg1"); }

QString listenPfad(const QString& endung) { return DatenablagePfad + QStringLiteral("data\\wortschatz.") + endung; }

bool wortTauglich(const QString& wort) {
    if (wort.isEmpty() || wort.size() > MaxLaenge) return false;
    return std::all_of(wort.begin(), wort.end(), buchstabe);
}

QString wortLesen(const QString& endung, int satz) {
    // Only the 170 task words can be asked for; the filler records 171 to 200 give an empty string
    // here.
    if (satz < 1 || satz > AnzahlWoerter) return QString();
    const QString pfad = Pfad::aufloesen(listenPfad(endung));
    if (!QFileInfo(pfad).isFile()) return QString();
    try {
        Satzdatei d(pfad);
        const QString wort = d.text(satz);
        return wortTauglich(wort) ? wort : QString();
    } catch (const LaufzeitFehler&) {
        return QString();
    }
}

QStringList listeLesen(const QString& endung) {
    QStringList l;
    const QString pfad = Pfad::aufloesen(listenPfad(endung));
    if (QFileInfo(pfad).isFile()) {
        try {
            Satzdatei d(pfad);
            // Each record has its own catch, so an unreadable record becomes an empty entry and
            // the records behind it keep their places.
            for (int r = 1; r <= AnzahlSaetze; ++r) {
                try {
                    l << d.text(r);
                } catch (const LaufzeitFehler&) {
                    l << QString();
                }
            }
        } catch (const LaufzeitFehler&) {
        }
    }
    while (l.size() < AnzahlSaetze) l << QString();
    return l;
}

int aufgabenSatz(int stufe, int punkte, double zufall) {
    // Stage 18 picks a record at random: zufall 0.5 gives floor(85) + 1 = 86. The clamp keeps
    // zufall 1.0 (which would give 171) or a negative value inside 1 to 170.
    if (stufe >= HoechsteStufe) return std::clamp(int(std::floor(AnzahlWoerter * zufall)) + 1, 1, AnzahlWoerter);
    // Stage s holds records 10s − 9 to 10s, so stage 3 with 4 points gives 30 − 9 + 4 = 25.
    return 10 * stufe - 9 + punkte;
}

QString standPfad(const QString& klasse, const QString& kind) {
    return KontoDatei(klasse, kind, QStringLiteral(".lg2"));
}

Stand standLesen(const QString& pfad) {
    Satzdatei d(pfad);
    Stand s;
    // Stored values outside the range are pulled in: 0 or a non-number gives stage 1, and 25 gives
    // stage 18.
    s.stufe = std::clamp(ganz(d.wert(SatzStufe)), 1, HoechsteStufe);
    s.punkte = std::clamp(ganz(d.wert(SatzPunkte)), 0, 9);
    return s;
}

QVector<int> zaehlerLesen(const QString& pfad) {
    Satzdatei d(pfad);
    QVector<int> z(AnzahlSaetze + 1, 0);
    // Negative counts read as 0, and index 0 stays 0, so record r sits at index r.
    for (int r = 1; r <= AnzahlSaetze; ++r) z[r] = std::max(0, ganz(d.wert(r)));
    return z;
}

bool weiter(Stand& stand) {
    // Stage 18 is final: its points neither grow nor clear.
    if (stand.stufe >= HoechsteStufe) return false;
    stand.punkte += 1;
    // Example: stage 5 with 9 points reaches 10 points, then becomes stage 6 with 0 points and
    // returns true.
    if (stand.punkte < 10) return false;
    stand.stufe += 1;
    stand.punkte = 0;
    return true;
}

namespace {
// The rule applied to what the file holds now, so that another workstation's words on the child stay.
Nachtrag::Werte wortSchritt(const QString& pfad, const Nachtrag::Werte& werte) {
    const int satz = Nachtrag::zahl(werte, "satz", 1, AnzahlSaetze);
    Satzdatei d(pfad);
    const Wert zaehler = d.wert(satz);
    // A stored value that is neither a number nor empty restarts the count at 1 instead of being
    // added to. The count is written before the stage check below, so words in stage 18 are
    // counted too.
    d.setWert(satz, zaehler.istZahl() || zaehler.istLeer() ? zaehler.plus(Wert::int16(1)) : Wert::int16(1));
    Stand s;
    s.stufe = std::clamp(ganz(d.wert(SatzStufe)), 1, HoechsteStufe);
    s.punkte = std::clamp(ganz(d.wert(SatzPunkte)), 0, 9);
    if (s.stufe >= HoechsteStufe) return {};
    // The stage is written only when it rose; the points are written in every case below 18, and
    // they are 0 after a rise.
    if (weiter(s)) d.setWert(SatzStufe, mitArtVon(d.wert(SatzStufe), s.stufe));
    d.setWert(SatzPunkte, mitArtVon(d.wert(SatzPunkte), s.punkte));
    return {};
}
const Nachtrag::Art Wort("Durchgliedern.Wort", wortSchritt);
}  // namespace

void wortSchreiben(const QString& pfad, int satz) { Wort.ausfuehren(pfad, {{QStringLiteral("satz"), satz}}); }

void punkteLoeschen(const QString& pfad) { Satzdatei(pfad).setWert(SatzPunkte, Wert::int16(0)); }

void stufeSchreiben(const QString& pfad, int stufe) { Satzdatei(pfad).setWert(SatzStufe, Wert::int32(stufe)); }

}  // namespace Durchgliedern
