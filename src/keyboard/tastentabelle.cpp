/*
 * Maps the 42 initial-sound keys by number to their names, picture-set counts and written forms,
 * and gives the label orders and row layouts the windows use. Key number k reads kTasten at k - 1,
 * while a control index is the key number minus one, so text() and beschriftung() convert between
 * the two. Control indices 42..48 never reach the table.
 */
#include "keyboard/tastentabelle.h"

namespace Tastentabelle {

namespace {

struct Taste {
    const char* name;
    int bildvarianten;
};

// In key-number order; the counts add up to 254.
const Taste kTasten[AnzahlTasten] = {
    {"qu", 3},  {"w", 8},  {"ek", 1},  {"e", 2},   {"r", 11}, {"t", 10}, {"z", 13}, {"uk", 5}, {"u", 4},
    {"ik", 2},  {"i", 2},  {"ok", 4},  {"o", 6},   {"p", 9},  {"ü", 4},  {"ak", 4}, {"a", 2},  {"s", 8},
    {"d", 7},   {"f", 8},  {"g", 10},  {"h", 12},  {"j", 8},  {"k", 14}, {"l", 8},  {"ö", 4},  {"ä", 4},
    {"sp", 4},  {"st", 6}, {"y", 8},   {"x", 1},   {"c", 5},  {"v", 6},  {"b", 10}, {"n", 7},  {"m", 5},
    {"pf", 4},  {"au", 3}, {"ei", 4},  {"eu", 3},  {"ch", 4}, {"sch", 11},
};

bool gueltig(int k) { return k >= 1 && k <= AnzahlTasten; }

// Capitalises only the first character, so "sch" becomes "Sch" and "ü" becomes "Ü"; an empty name
// stays empty.
QString grossanfang(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

}  // namespace

QString name(int k) { return gueltig(k) ? QString::fromUtf8(kTasten[k - 1].name) : QString(); }
int bildvarianten(int k) { return gueltig(k) ? kTasten[k - 1].bildvarianten : 0; }
// Keys 3, 8, 10, 12 and 16 are ek, uk, ik, ok and ak in the table.
bool kurzvokal(int k) { return k == 3 || k == 8 || k == 10 || k == 12 || k == 16; }

QString text(int index, Schreibweise weise) {
    switch (index) {
    case Leertaste: return QStringLiteral(" ");
    case Punkt: return QStringLiteral(".");
    case Ausrufezeichen: return QStringLiteral("!");
    case Fragezeichen: return QStringLiteral("?");
    case NeueZeile: return QStringLiteral("\r\n");
    default: break;
    }
    // Control index 0 is key 1, so indices 47 and 48 become keys 48 and 49, fail the range check
    // and give an empty text.
    const int k = index + 1;
    if (!gueltig(k)) return QString();
    const QString n = name(k);
    switch (weise) {
    case Schreibweise::Kleinbuchstaben: return n;
    case Schreibweise::Grossanfang: return grossanfang(n);
    // A short-vowel key keeps its second letter small under capitals: key 3 "ek" gives "Ek", and
    // einfuegetext then inserts just "E".
    case Schreibweise::Grossbuchstaben: return kurzvokal(k) ? grossanfang(n) : n.toUpper();
    }
    return n;
}

QString einfuegetext(int index, Schreibweise weise) {
    const QString t = text(index, weise);
    return kurzvokal(index + 1) ? t.left(1) : t;
}

int tasteFuerBuchstabe(const QString& b) {
    for (int k = 1; k <= AnzahlTasten; ++k) {
        const QString n = name(k);
        // Only sp and st take a fully capitalised second form, and every other key takes its
        // initial capital, so "Sch" finds key 42 but "SCH" finds none.
        const QString zweite = (n == QLatin1String("sp") || n == QLatin1String("st")) ? n.toUpper() : grossanfang(n);
        if (b == n || b == zweite) return k;
    }
    return 0;
}

const std::vector<int>& lblBstTasten() {
    // a qu w e r t z u i o p ü s d f g h j k l ö ä m n b v c x y sp ch sch eu au ei pf st
    static const std::vector<int> t = {17, 1,  2,  4,  5,  6,  7,  9,  11, 13, 14, 15, 18, 19, 20, 21, 22, 23, 24,
                                       25, 26, 27, 36, 35, 34, 33, 32, 31, 30, 28, 41, 42, 40, 38, 39, 37, 29};
    return t;
}

const std::vector<int>& lblTasten() {
    static const std::vector<int> t = {14, 13, 11, 9,  4,  2,  1,  17, 5,  6,  7,  15, 18, 19, 20, 21, 22, 23, 24,
                                       25, 26, 27, 36, 35, 34, 33, 32, 31, 30, 28, 41, 42, 40, 38, 39, 37, 29};
    return t;
}

// Takes a key number, not a control index, hence the minus one.
QString beschriftung(int k, Schreibweise weise) { return text(k - 1, weise); }

const std::vector<int>& giftschrankTasten() {
    static const std::vector<int> t = {30, 31, 32, 33};
    return t;
}

// Row one is keys 1..14 in every layout, and only rows two and three differ. Schreiben ends row
// three with sch then ch, while Nachspuren moves sch to row two and swaps x and c.
Reihen reihen(Anordnung a) {
    Reihen r;
    r.reihe[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    switch (a) {
    case Anordnung::Schreiben:
        r.reihe[1] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 15, 28, 29};
        r.reihe[2] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 41};
        break;
    case Anordnung::Durchgliedern:
        r.reihe[1] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 15, 28, 29};
        r.reihe[2] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
        break;
    case Anordnung::Anlauttabelle:
        r.reihe[1] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 15, 28};
        r.reihe[2] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
        // st (29) is left out of row two and set apart instead.
        r.abseits = 29;
        break;
    case Anordnung::Nachspuren:
        r.reihe[1] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 15, 28, 29, 42};
        r.reihe[2] = {30, 32, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41};
        break;
    }
    return r;
}

}  // namespace Tastentabelle
