/*
 * Holds the window-free rules of letter tracing. They read the child's font, writing style and
 * case settings, and map them to film folders and label fonts. They also build film paths and
 * sound stems, change a caption's first character between cases, and draw the test's task numbers.
 * Only lesen touches files, and it only reads.
 */
#include "exercises/tracing/spurregeln.h"

#include <cmath>

#include "core/global.h"
#include "keyboard/tastentabelle.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"

namespace Spurregeln {

namespace {
// Indexed by Lautnummer minus 1: 24 is "qu" and 35 is "z".
const char* const kLaute[AnzahlLaute] = {"a", "ä", "au", "b",  "c", "ch", "d", "e",  "ei", "eu", "f", "g",
                                         "h", "i", "j",  "k",  "l", "m",  "n", "o",  "ö",  "p",  "pf", "qu",
                                         "r", "s", "sch", "t", "u", "ü",  "v", "w",  "x",  "y",  "z"};
// An exact comparison of the read number with n.
bool istEins(double v, int n) { return v == double(n); }
}  // namespace

Einstellungen lesen(const QString& klasse, const QString& kind) {
    Einstellungen e;
    // Read only: a child without the file, or with a short one, reads empty records.
    SatzLeser l;
    l.oeffnen(KindEinstellungen(klasse, kind).pfad(), KindEinstellungen::Anzahl);
    const double schrift = l.wert(KindEinstellungen::Schriftart).zahl();
    // Values 1, 2 and 3 are kept, any value above 3 counts as 1, and everything else is 0. For
    // example, 5 gives 1 and 2.5 gives 0.
    e.schriftart = schrift > 3 ? 1 : (schrift == 1 || schrift == 2 || schrift == 3) ? int(schrift) : 0;
    const double duktus = l.wert(KindEinstellungen::Schreibduktus).zahl();
    e.schreibduktus = istEins(duktus, 1) ? 1 : istEins(duktus, 2) ? 2 : 0;
    // Settings never give Fall::Gross. Only the case switch sets it.
    e.fall = istEins(l.wert(KindEinstellungen::Buchstabenmodus).zahl(), KindEinstellungen::NurGross) ? Fall::GrossFest
                                                                                                       : Fall::Klein;
    return e;
}

QString schriftordner(double s) {
    // Any Schriftart above 3 falls back to "QuarzN\", the same as lesen does.
    if (s > 3) s = 1;
    if (s == 1) return QStringLiteral("QuarzN\\");
    if (s == 2) return QStringLiteral("QuarzS\\");
    if (s == 3) return QStringLiteral("QuarzB\\");
    return QString();
}

QString schriftname(double s) {
    const QString o = schriftordner(s);
    // chopped(1) drops the trailing backslash: "QuarzS\" becomes "QuarzS".
    return o.isEmpty() ? QString() : o.chopped(1);
}

QString duktusordner(double d) {
    if (d == 1) return QStringLiteral("ag\\");
    if (d == 2) return QStringLiteral("dg\\");
    return QString();
}

QString filmbuchstabe(const QString& b, int fenster, Fall fall) {
    // Only two-character strings ending in k after a vowel are cut: "ak" gives "a", while "qu" and
    // "sch" pass unchanged.
    if (b.size() == 2 && b[1] == QLatin1Char('k') && QStringLiteral("aeiouAEIOU").contains(b[0])) return b.left(1);
    if (fenster == 2 && fall == Fall::GrossFest && (b == QLatin1String("QU") || b == QLatin1String("Qu")))
        return QStringLiteral("Qugr");
    return b;
}

// Example: fonts "QuarzN\", style "ag\", letter "ak", window 1, Klein gives
// "swf\QuarzN\ag\a-kl-1.swf" under the store path.
QString filmpfad(const QString& schrift, const QString& duktus, const QString& b, int fenster, Fall fall) {
    return DatenablagePfad + QStringLiteral("swf\\") + schrift + duktus + filmbuchstabe(b, fenster, fall) +
           (gross(fall) ? QStringLiteral("-gr-") : QStringLiteral("-kl-")) + QString::number(fenster) +
           QStringLiteral(".swf");
}

QString tastenbuchstabe(int index, Fall fall) {
    using Tastentabelle::Schreibweise;
    // Index 0 is the qu key, which has its own film under capitals only.
    if (fall == Fall::GrossFest && index == 0) return QStringLiteral("Qugr");
    return Tastentabelle::text(index, gross(fall) ? Schreibweise::Grossanfang : Schreibweise::Kleinbuchstaben);
}

QString klangname(const QString& b) { return b == QLatin1String("Qugr") ? QStringLiteral("Qu") : b; }

QString ersterBuchstabeGross(const QString& b, bool gross) {
    if (b.isEmpty()) return b;
    const ushort c = b[0].unicode();
    // Covers ASCII and the Latin-1 letters. There, lower and upper case differ by 32, and the two
    // signs 0xF7 and 0xD7 are left out. Any other character, ß included, is returned unchanged as
    // the first character alone.
    const bool klein = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    const bool gr = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    if (gross && klein) return QString(QChar(c - 32));
    if (!gross && gr) return QString(QChar(c + 32));
    return b.left(1);
}

QString lautbuchstabe(int n, bool gross) {
    if (n < 1 || n > AnzahlLaute) return QString();
    const QString b = QString::fromUtf8(kLaute[n - 1]);
    // Only the first character goes upper case: "qu" gives "Qu" and "ä" gives "Ä".
    return gross ? b.left(1).toUpper() + b.mid(1) : b;
}

bool gefragt(int n, bool giftschrank) {
    switch (n) {
    case 3: case 6: case 9: case 10: case 23: case 27: return false;  // au ch ei eu pf sch: keys hidden
    case 5: case 31: case 33: case 34: return !giftschrank;         // c v x y under the panel
    // Numbers outside 1..35 are never asked.
    default: return n >= 1 && n <= AnzahlLaute;
    }
}

int ziehen(const std::function<double()>& zufall, bool giftschrank) {
    int n = 0;
    // floor(r * 35) + 1 maps [0, 1) onto 1..35: 0.68 gives floor(23.8) + 1 = 24, which is "qu".
    // Numbers not asked, including 36 from a source returning 1.0, are drawn again.
    do n = int(std::floor(zufall() * AnzahlLaute)) + 1;
    while (!gefragt(n, giftschrank));
    return n;
}

}  // namespace Spurregeln
