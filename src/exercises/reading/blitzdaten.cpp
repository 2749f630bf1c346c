/*
 * Reads flash reading's word list and keeps the child's ".lgc" record file. The list is read
 * whole, up to MaxBytes, and split into lines. Each line is decoded from CP1252 and split at
 * semicolons into word, length, picture and group, and the two numbers are parsed by zahl. A
 * single bad line empties the whole list. BlitzlesenStand maps its fields to the file's 14
 * records, three of them 32 bits wide. abgeben hands chosen records to a Nachtrag step that
 * rereads the file and merges the counters with zaehlerAbgleichen.
 */
#include "exercises/reading/blitzdaten.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global.h"
#include "konto/kinderkonto.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "konto/wert.h"
#include "platform/cp1252.h"
#include "platform/einlesen.h"
#include "platform/pfade.h"

namespace Blitzliste {

QString pfad() { return DatenablagePfad + QStringLiteral("Blitzbilder\\BlitzWortliste.dat"); }

bool zahl(const QString& feld, qint16& wert) {
    // Blanks may stand anywhere in the number; reading stops at the first character that cannot go on.
    // Leading zeros and fraction digits past what a double holds change nothing, so they take no room:
    // only the digits that count are kept, at most 64 characters of them.
    constexpr int Nachkommastellen = 24;
    QString s;
    bool ziffern = false, punkt = false, exponent = false, expZiffern = false;
    int nachkomma = 0;
    const auto hatZiffer = [](const QString& t) {
        return std::any_of(t.cbegin(), t.cend(), [](QChar z) { return z.isDigit(); });
    };
    for (int i = 0; i < feld.size(); ++i) {
        const QChar c = feld.at(i);
        // Because blanks are skipped anywhere, "1 2" reads as 12.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        // Non-ASCII digits fall through to the final branch and end the number.
        if (c.isDigit() && c.unicode() < 128) {
            ziffern = true;
            if (exponent) {
                // Leading zeros of the exponent are dropped.
                if (c == QLatin1Char('0') && !expZiffern) continue;
                expZiffern = true;
            } else if (punkt) {
                // Fraction digits past 24 are dropped but still count as digits seen.
                if (++nachkomma > Nachkommastellen) continue;
            } else if (c == QLatin1Char('0') && !hatZiffer(s)) {
                // Leading zeros are dropped: "007" keeps "7", and "000" keeps nothing, so it later
                // reads as 0.
                continue;
            }
            s += c;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                   (s.isEmpty() || s.endsWith(QLatin1Char('E'))) && !(s.isEmpty() && ziffern)) {
            s += c;
        } else if (c == QLatin1Char('.') && !punkt && !exponent) {
            // ".5" becomes "0.5" and "-.5" becomes "-0.5", so the mantissa always has a digit
            // before the point.
            if (!hatZiffer(s)) s += QLatin1Char('0');
            s += c;
            punkt = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D')) &&
                   ziffern && !exponent) {
            // d and D mark the exponent as E does, but only after a digit and only once: "1d3"
            // reads as 1000.
            s += QLatin1Char('E');
            exponent = true;
        } else {
            break;
        }
        if (s.size() > 64) return false;
    }
    while (!s.isEmpty() && !s.back().isDigit()) s.chop(1);
    double d = 0;
    const int e = s.indexOf(QLatin1Char('E'));
    const QString mantisse = e < 0 ? s : s.left(e);
    // A mantissa without digits reads as 0: "0e5" keeps only "E5" and gives 0.
    if (hatZiffer(mantisse)) {
        bool ok = false;
        d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return false;
    }
    // Values far outside the 16-bit range are rejected before rounding.
    if (d > 40000 || d < -40000) return false;
    const qint32 g = rundeGerade(d);
    // The rounded value must fit, so 32767.5 rounds to 32768 and is rejected.
    if (g < -32768 || g > 32767) return false;
    wert = qint16(g);
    return true;
}

namespace {

// Lines as the list is read: CR LF, also a lone CR or LF; a last line without its end counts.
bool zeilen(const QString& pfad, QList<QByteArray>& ergebnis) {
    const std::optional<QByteArray> gelesen = Einlesen::lesen(Pfad::aufloesen(pfad), MaxBytes);
    if (!gelesen || gelesen->isEmpty()) return false;
    const QByteArray& alles = *gelesen;
    int anfang = 0;
    const int n = alles.size();
    while (anfang < n) {
        int i = anfang;
        while (i < n && alles[i] != '\r' && alles[i] != '\n') ++i;
        // More than MaxZeilen lines make the whole list unreadable.
        if (ergebnis.size() >= MaxZeilen) return false;
        ergebnis.append(alles.mid(anfang, i - anfang));
        // CR LF ends a line once, so "a\r\rb" gives the lines "a", "" and "b". A final line end
        // adds no empty line: "a\n" gives one line.
        if (i < n && alles[i] == '\r' && i + 1 < n && alles[i + 1] == '\n') ++i;
        anfang = i + 1;
    }
    return true;
}

bool zerlegen(const QByteArray& zeile, Blitzwort& w) {
    const QString z = Cp1252::dekodieren(zeile);
    const int a = z.indexOf(QLatin1Char(';'));
    const int b = a < 0 ? -1 : z.indexOf(QLatin1Char(';'), a + 1);
    const int c = b < 0 ? -1 : z.indexOf(QLatin1Char(';'), b + 1);
    // At least three semicolons are needed. The last field runs to the end of the line, and zahl
    // stops at a further ';': "Hund;4;hund;2;x" gives group 2.
    if (c < 0) return false;
    w.wort = z.left(a);
    w.bild = z.mid(b + 1, c - b - 1);
    // The length is the second field and the group the fourth.
    return zahl(z.mid(a + 1, b - a - 1), w.laenge) && zahl(z.mid(c + 1), w.gruppe);
}

}  // namespace

bool lesen(const QString& pfad, QVector<Blitzwort>& liste) {
    liste.clear();
    QList<QByteArray> z;
    if (!zeilen(pfad, z)) return false;
    liste.resize(z.size());
    for (int i = 0; i < z.size(); ++i) {
        if (!zerlegen(z[i], liste[i])) {
            // One bad line leaves no partial list behind.
            liste.clear();
            return false;
        }
    }
    return true;
}

bool lesen(const QString& pfad, QStringList& woerter, QStringList& bilder) {
    woerter.clear();
    bilder.clear();
    QVector<Blitzwort> liste;
    if (!lesen(pfad, liste)) return false;
    for (const Blitzwort& w : liste) {
        // woerter and bilder stay parallel by index.
        woerter << w.wort;
        bilder << w.bild;
    }
    return true;
}

QString bildpfad(const QString& bild) {
    if (bild.isEmpty() || bild.contains(QLatin1Char('/')) || bild.contains(QLatin1Char('\\')) ||
        bild.contains(QLatin1String("..")) || bild.contains(QLatin1Char(':')))
        return QString();
    for (QChar c : bild)
        if (c.unicode() < 32 || c.unicode() == 127) return QString();
    return DatenablagePfad + QStringLiteral("Blitzbilder\\") + bild + QStringLiteral(".jpg");
}

QString anlaut(const QString& wort) { return wort.left(1).toUpper(); }

}  // namespace Blitzliste

QString BlitzlesenStand::pfad(const QString& klasse, const QString& kind) { return KontoDatei(klasse, kind, QStringLiteral(".lgc")); }

bool BlitzlesenStand::istInt32(int satz) { return satz == SatzBlitzzeit || satz == SatzMittelBlitzzeit || satz == SatzMittelLaenge; }

qint32 BlitzlesenStand::wert(int satz) const {
    switch (satz) {
    // A true flag is stored as -1 and false as 0.
    case SatzAutomatik: return Automatik ? -1 : 0;
    case SatzLangerBlitz: return LangerBlitz ? -1 : 0;
    case SatzLangeWoerter: return LangeWoerter ? -1 : 0;
    case SatzBlitzzeit: return Blitzzeit;
    case SatzBonuspunkte: return Bonuspunkte;
    case SatzMaluspunkte: return Maluspunkte;
    case SatzMinLaenge: return MinLaenge;
    case SatzMaxLaenge: return MaxLaenge;
    case SatzMittelBlitzzeit: return MittelBlitzzeit;
    case SatzMittelLaenge: return MittelLaenge;
    case SatzAufgaben: return Aufgaben;
    case SatzKindDarfSchalten: return KindDarfSchalten ? -1 : 0;
    case SatzAufAnhieb: return AufAnhieb;
    case SatzErsterFalsch: return ErsterFalsch;
    }
    return 0;
}

void BlitzlesenStand::setWert(int satz, qint32 w) {
    // 16-bit records take w narrowed to qint16; the 32-bit records take it whole, and flags treat
    // any nonzero value as true. A record number outside 1 to 14 is ignored.
    const qint16 k = qint16(w);
    switch (satz) {
    case SatzAutomatik: Automatik = w != 0; break;
    case SatzLangerBlitz: LangerBlitz = w != 0; break;
    case SatzLangeWoerter: LangeWoerter = w != 0; break;
    case SatzBlitzzeit: Blitzzeit = w; break;
    case SatzBonuspunkte: Bonuspunkte = k; break;
    case SatzMaluspunkte: Maluspunkte = k; break;
    case SatzMinLaenge: MinLaenge = k; break;
    case SatzMaxLaenge: MaxLaenge = k; break;
    case SatzMittelBlitzzeit: MittelBlitzzeit = w; break;
    case SatzMittelLaenge: MittelLaenge = w; break;
    case SatzAufgaben: Aufgaben = k; break;
    case SatzKindDarfSchalten: KindDarfSchalten = w != 0; break;
    case SatzAufAnhieb: AufAnhieb = k; break;
    case SatzErsterFalsch: ErsterFalsch = k; break;
    }
}

BlitzlesenStand BlitzlesenStand::lesen(const QString& pfad) {
    BlitzlesenStand s;
    Satzdatei d(pfad);
    // Each record is read in its own width.
    for (int i = 1; i <= Anzahl; ++i) s.setWert(i, istInt32(i) ? d.int32(i) : d.int16(i));
    return s;
}

void BlitzlesenStand::schreiben(const QString& pfad, std::initializer_list<int> saetze) const {
    Satzdatei d(pfad);
    for (int i : saetze) {
        if (istInt32(i)) d.setInt32(i, wert(i));
        else d.setInt16(i, qint16(wert(i)));
    }
}

void BlitzlesenStand::alleSchreiben(const QString& pfad) const {
    schreiben(pfad, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
}

void BlitzlesenStand::zaehlerAbgleichen(const BlitzlesenStand& jetzt, const BlitzlesenStand& vorher) {
    for (int satz : {SatzBonuspunkte, SatzMaluspunkte, SatzAufgaben, SatzAufAnhieb, SatzErsterFalsch})
        setWert(satz, std::clamp<qint32>(jetzt.wert(satz) + wert(satz) - vorher.wert(satz), std::numeric_limits<qint16>::min(), ZaehlerMax));
}

namespace {
QJsonArray alsListe(const BlitzlesenStand& s) {
    QList<int> l;
    // Values are kept in record order, so list index i - 1 holds record i.
    for (int i = 1; i <= BlitzlesenStand::Anzahl; ++i) l << s.wert(i);
    return Nachtrag::liste(l);
}

BlitzlesenStand ausListe(const Nachtrag::Werte& werte, const char* name) {
    // Any int is accepted here; setWert narrows it to the record's width.
    const QList<int> l = Nachtrag::zahlen(werte, name, BlitzlesenStand::Anzahl, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    BlitzlesenStand s;
    for (int i = 1; i <= BlitzlesenStand::Anzahl; ++i) s.setWert(i, l[i - 1]);
    return s;
}

// The file read again just before writing, under the folder's lock: counts of the same child on another
// workstation stay. The records come as bits (record n: bit n).
Nachtrag::Werte standSchritt(const QString& pfad, const Nachtrag::Werte& werte) {
    // The bits of records 1 to 14 lie within (2 << 14) - 1 = 32767; bit 0 is unused.
    const int saetze = Nachtrag::zahl(werte, "saetze", 0, (2 << BlitzlesenStand::Anzahl) - 1);
    BlitzlesenStand stand = ausListe(werte, "stand");
    BlitzlesenStand jetzt = BlitzlesenStand::lesen(pfad);
    // stand's counters become the file's current value plus what the window counted since
    // geschrieben.
    stand.zaehlerAbgleichen(jetzt, ausListe(werte, "geschrieben"));
    Satzdatei d(pfad);
    for (int satz = 1; satz <= BlitzlesenStand::Anzahl; ++satz) {
        // Only records whose bit is set are written.
        if (!(saetze >> satz & 1)) continue;
        if (BlitzlesenStand::istInt32(satz)) d.setInt32(satz, stand.wert(satz));
        else d.setInt16(satz, qint16(stand.wert(satz)));
        // jetzt follows each written record, so it ends up equal to the file as written.
        jetzt.setWert(satz, stand.wert(satz));
    }
    return {{QStringLiteral("stand"), alsListe(stand)}, {QStringLiteral("jetzt"), alsListe(jetzt)}};
}
const Nachtrag::Art Stand("Blitzlesen.Stand", standSchritt);
}  // namespace

bool BlitzlesenStand::abgeben(const QString& pfad, std::initializer_list<int> saetze, BlitzlesenStand& geschrieben) {
    int bits = 0;
    // For example, {SatzBlitzzeit, SatzAufgaben} gives (1 << 4) | (1 << 11) = 2064.
    for (int satz : saetze) bits |= 1 << satz;
    const auto antwort = Stand.ausfuehren(pfad, {{QStringLiteral("saetze"), bits},
                                                 {QStringLiteral("stand"), alsListe(*this)},
                                                 {QStringLiteral("geschrieben"), alsListe(geschrieben)}});
    if (!antwort) {
        // The kept step will add the window's counts later, so geschrieben takes them now; the
        // next hand-over then counts only what comes after.
        for (int satz : saetze) geschrieben.setWert(satz, wert(satz));
        return false;
    }
    const BlitzlesenStand stand = ausListe(*antwort, "stand");
    // Only the counters are taken from the merged result; the other records were written as the
    // window has them.
    for (int satz : {SatzBonuspunkte, SatzMaluspunkte, SatzAufgaben, SatzAufAnhieb, SatzErsterFalsch}) setWert(satz, stand.wert(satz));
    geschrieben = ausListe(*antwort, "jetzt");
    return true;
}

// The sum is formed in int and capped at the top: 32760 plus 10 gives 32767.
void hochzaehlen(qint16& zaehler, int um) { zaehler = qint16(std::min<int>(BlitzlesenStand::ZaehlerMax, zaehler + um)); }
