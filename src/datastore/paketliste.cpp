/*
 * Parses the download's package list. lesen reads the file into CP1252-decoded lines under size
 * and line budgets, and zerlegen splits a line into fixed columns. pfadSicher, ordnerZeile and
 * einsortierbar decide whether a listed path may be created or a fetched file placed there, and
 * paketAnzahl and dateiAnzahl read totals from the last line. The rest formats text for display.
 */
#include "datastore/paketliste.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/einlesen.h"
#include "platform/pfade.h"

namespace Paketliste {

namespace {
// A list of the full store has a few thousand lines; these budgets leave room and stop a hostile one.
constexpr qint64 maxListenBytes = 64LL * 1024 * 1024;
constexpr int maxZeilen = 1000000;
constexpr int maxPfadLaenge = 1024;
}  // namespace

// Reads ASCII digits with at most one decimal point and stops at the first other character.
// Blanks, tabs and newlines are skipped wherever they stand, so "1 2" reads as 12. Example: "
// 12.5x" gives 12.5, "1.2.3" gives 1.2, and an empty text gives 0.
double zahl(const QString& text) {
    double wert = 0;
    double teiler = 0;  // > 0 once the decimal point has been read
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        if (c.isDigit() && c.unicode() < 128) {
            const int z = c.unicode() - '0';
            if (teiler > 0) {
                teiler *= 10;
                wert += z / teiler;
            } else {
                wert = wert * 10 + z;
            }
        } else if (c == QLatin1Char('.') && teiler == 0) {
            teiler = 1;
        } else {
            break;
        }
    }
    return wert;
}

namespace {
long long ganz(const QString& feld) {
    const double z = zahl(feld);
    // Values above 9e15 count as 0 so that the cast never gets a double out of range; fractions
    // are truncated.
    return z > 9e15 ? 0 : static_cast<long long>(z);
}
}  // namespace

// The columns are fixed: characters 0 to 3 hold the package (capped at 1000000), 4 to 10 the file
// number, 11 to 20 the size, and the path follows from 21. Example: "   3" + "     17" + "
// 2048" + "Bilder\a.png" gives 3, 17, 2048 and "Bilder\a.png". A line shorter than 21 characters
// is incomplete and has no path.
Zeile zerlegen(const QString& zeile) {
    Zeile z;
    z.paket = static_cast<int>(std::min<long long>(ganz(zeile.left(4)), 1000000));
    z.datei = ganz(zeile.mid(4, 7));
    z.groesse = ganz(zeile.mid(11, 10));
    z.vollstaendig = zeile.size() >= 21;
    if (z.vollstaendig) z.pfad = zeile.mid(21);
    return z;
}

bool pfadSicher(const QString& pfad) {
    if (pfad.isEmpty() || pfad.size() > maxPfadLaenge) return false;
    for (QChar c : pfad)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    if (pfad.startsWith(QLatin1Char('\\')) || pfad.startsWith(QLatin1Char('/'))) return false;  // absolute or UNC
    if (pfad.size() >= 2 && pfad[1] == QLatin1Char(':')) return false;                          // drive
    QString p = pfad;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    for (const QString& teil : p.split(QLatin1Char('\\'))) {
        if (teil.isEmpty() || teil == QLatin1String(".") || teil == QLatin1String("..")) return false;
        if (teil.contains(QLatin1Char(':'))) return false;  // "C:" inside, alternate streams
    }
    return true;
}

bool ordnerZeile(const Zeile& zeile) {
    const QString& p = zeile.pfad;
    return zeile.vollstaendig && (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) && pfadSicher(p.chopped(1));
}

bool einsortierbar(const Zeile& zeile, const QString& quelle) {
    if (!zeile.vollstaendig || !pfadSicher(zeile.pfad)) return false;
    const QFileInfo q(quelle);
    // isFile follows links, hence the separate link check; the size must match the listed one
    // exactly.
    return q.isFile() && !q.isSymLink() && q.size() == zeile.groesse;
}

// Every prefix up to and including a separator, so "a\b/c.txt" gives "a\" and "a\b/", without the
// path itself.
QStringList ordnerPraefixe(const QString& pfad) {
    QStringList l;
    for (int i = 0; i < pfad.size(); ++i)
        if (pfad[i] == QLatin1Char('\\') || pfad[i] == QLatin1Char('/')) l << pfad.left(i + 1);
    return l;
}

bool lesen(const QString& datei, QStringList& zeilen, QString* grund) {
    zeilen.clear();
    auto fehler = [&](const QString& g) {
        if (grund) *grund = g;
        zeilen.clear();
        return false;
    };
    Einlesen::Grund warum;
    const std::optional<QByteArray> gelesen = Einlesen::lesen(Pfad::aufloesen(datei), maxListenBytes, &warum);
    if (!gelesen && warum == Einlesen::Grund::ZuGross) return fehler(QStringLiteral("Die Paketliste ist zu groß."));
    if (!gelesen) return fehler(QStringLiteral("Die Paketliste fehlt oder lässt sich nicht lesen."));
    const QByteArray& alles = *gelesen;
    if (alles.isEmpty()) return fehler(QStringLiteral("Die Paketliste ist leer."));
    for (QByteArray z : alles.split('\n')) {
        if (z.endsWith('\r')) z.chop(1);
        zeilen << Cp1252::dekodieren(z);
        // Checked after each line is added, so a list fails once it exceeds maxZeilen lines, and
        // zeilen is emptied.
        if (zeilen.size() > maxZeilen) return fehler(QStringLiteral("Die Paketliste hat zu viele Zeilen."));
    }
    // The file ends with CR LF: the piece after it is no line.
    if (zeilen.size() > 1 && zeilen.last().isEmpty() && alles.endsWith('\n')) zeilen.removeLast();
    return true;
}

// Example: max 10, vorne 3, hinten 4 turn "abcdefghijklmn" into "abc...klmn".
QString kuerzen(const QString& text, int max, int vorne, int hinten) {
    if (text.size() <= max) return text;
    return text.left(vorne) + QStringLiteral("...") + text.right(hinten);
}

namespace {
// Cuts a long path after each separator and packs the pieces onto lines of breite characters,
// splitting a piece longer than that. Example: breite 5 and "ab/cdefgh" give "ab/", "cdefg" and
// "h", joined by CR LF.
QString wortUmbrechen(const QString& wort, int breite) {
    QStringList zeilen{QString()};
    auto anhaengen = [&](const QString& teil) {
        if (!zeilen.last().isEmpty() && zeilen.last().size() + teil.size() > breite) zeilen << QString();
        for (qsizetype i = 0; i < teil.size(); i += breite) {
            if (i > 0) zeilen << QString();
            zeilen.last() += teil.mid(i, breite);
        }
    };
    QString teil;
    for (const QChar c : wort) {
        teil += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            anhaengen(teil);
            teil.clear();
        }
    }
    if (!teil.isEmpty()) anhaengen(teil);
    return zeilen.join(QStringLiteral("\r\n"));
}
}  // namespace

// Whitespace is kept as it stands; only words longer than breite are broken, and short words are
// never moved to a new line.
QString umbrechen(const QString& text, int breite) {
    QString aus;
    QString wort;
    auto wortFertig = [&] {
        aus += wort.size() > breite ? wortUmbrechen(wort, breite) : wort;
        wort.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            wortFertig();
            aus += c;
        } else {
            wort += c;
        }
    }
    wortFertig();
    return aus;
}

QString verstrichen(double sekunden, bool mitKommas) {
    const long long e = static_cast<long long>(std::floor(std::max(0.0, sekunden)));
    if (sekunden <= 60) return QString::number(e) + QStringLiteral(" Sekunden bisher");
    if (sekunden < 3600) {
        const long long m = e / 60, s = e % 60;
        return (m == 1 ? QStringLiteral("1 Minute, ") : QString::number(m) + QStringLiteral(" Minuten, ")) +
               QString::number(s) + QStringLiteral(" Sekunden bisher");
    }
    const long long h = e / 3600, m = (e % 3600) / 60, s = e % 60;
    const QString k = mitKommas ? QStringLiteral(",") : QString();
    return QString::number(h) + QStringLiteral(" Std.") + k + QLatin1Char(' ') + QString::number(m) + QStringLiteral(" Min.") + k +
           QLatin1Char(' ') + QString::number(s) + QStringLiteral(" Sek. bisher");
}

QString anzahlWarnung(long long differenz) {
    // Numbers are written with a blank where a minus sign would stand.
    const QString d = differenz < 0 ? QString::number(differenz) : QLatin1Char(' ') + QString::number(differenz);
    return QStringLiteral("Warnung: Die Prüfung der Datei-Anzahl ergab eine Differenz von ") + d + QStringLiteral(" !");
}

int paketAnzahl(const QString& letzteZeile) {
    return static_cast<int>(std::min<long long>(ganz(letzteZeile), 1000000));
}

// The file count stands in the same columns as the file number in zerlegen.
long long dateiAnzahl(const QString& letzteZeile) { return ganz(letzteZeile.mid(4, 7)); }

}  // namespace Paketliste
