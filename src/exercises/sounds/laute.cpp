/*
 * Holds the table of 35 sounds, indexed by sound number 1 to 35. Each entry holds its lower-case,
 * capital and all-caps spelling, a key number, a group and a position in that group. Lookups with
 * a number out of range fall back to an empty entry instead of reading past the table. Sound and
 * picture paths are built from a sound's capital spelling and a picture set number.
 */
#include "exercises/sounds/laute.h"

namespace Laute {

namespace {
// Given for invalid numbers: empty spellings and key, group and position 0.
const Laut kLeer{"", "", "", 0, 0, 0};
// Lautnummer order: alphabetical, each umlaut after its base letter.
const Laut kLaute[Anzahl] = {
    {"a", "A", "A", 17, 2, 3},      {"ä", "Ä", "Ä", 27, 2, 2},      {"au", "Au", "AU", 38, 0, 0},
    {"b", "B", "B", 34, 6, 1},      {"c", "C", "C", 32, 5, 13},     {"ch", "Ch", "CH", 41, 5, 5},
    {"d", "D", "D", 19, 3, 2},      {"e", "E", "E", 4, 2, 1},       {"ei", "Ei", "EI", 39, 2, 4},
    {"eu", "Eu", "EU", 40, 2, 5},   {"f", "F", "F", 20, 1, 2},      {"g", "G", "G", 21, 5, 10},
    {"h", "H", "H", 22, 5, 6},      {"i", "I", "I", 11, 5, 1},      {"j", "J", "J", 23, 5, 4},
    {"k", "K", "K", 24, 5, 11},     {"l", "L", "L", 25, 0, 0},      {"m", "M", "M", 36, 7, 2},
    {"n", "N", "N", 35, 7, 1},      {"o", "O", "O", 13, 4, 2},      {"ö", "Ö", "Ö", 26, 0, 0},
    {"p", "P", "P", 14, 6, 2},      {"pf", "Pf", "PF", 37, 1, 4},   {"qu", "Qu", "QU", 1, 5, 14},
    {"r", "R", "R", 5, 0, 0},       {"s", "S", "S", 18, 5, 9},      {"sch", "Sch", "SCH", 42, 5, 7},
    {"t", "T", "T", 6, 3, 1},       {"u", "U", "U", 9, 4, 1},       {"ü", "Ü", "Ü", 15, 5, 2},
    {"v", "V", "V", 33, 1, 3},      {"w", "W", "W", 2, 1, 1},       {"x", "X", "X", 31, 5, 12},
    {"y", "Y", "Y", 30, 5, 3},      {"z", "Z", "Z", 7, 5, 8},
};

// Example: wortklang for sound 1 with set 2 gives "Zodevivaz\2\Anlaut_A.wav". An invalid sound or
// a set below 1 gives an empty path.
QString setPfad(int variante, const QString& mitte, int laut, const char* endung) {
    if (!gueltig(laut) || variante < 1) return QString();
    return QStringLiteral("Zodevivaz\\%1\\%2%3.%4").arg(variante).arg(mitte, gross(laut), QLatin1String(endung));
}
}  // namespace

bool gueltig(int l) { return l >= 1 && l <= Anzahl; }
const Laut& laut(int l) { return gueltig(l) ? kLaute[l - 1] : kLeer; }
QString klein(int l) { return QString::fromUtf8(laut(l).klein); }
// Only NurGross selects the all-caps spelling, so sound 6 shows "CH" there and "Ch" otherwise.
QString gross(int l, int modus) { return QString::fromUtf8(modus == NurGross ? laut(l).gross2 : laut(l).gross); }
int taste(int l) { return laut(l).taste; }

// Returns the first sound with that key number, or 0 when no sound has it.
int lautDerTaste(int tastennummer) {
    for (int l = 1; l <= Anzahl; ++l)
        if (kLaute[l - 1].taste == tastennummer) return l;
    return 0;
}

// Judged by lower-case spelling: exactly five sounds count as rare.
bool selten(int l) {
    const QString k = klein(l);
    return k == QLatin1String("y") || k == QLatin1String("x") || k == QLatin1String("c") || k == QLatin1String("v") ||
           k == QLatin1String("ch");
}

// Indexed [group][position]. Sounds in group 0 (au, l, ö, r) are left out. Example: "b" has group
// 6 and position 1, so g[6][1] = 4. Group 5 fills positions 1 to 14.
Gruppentabelle Lautgruppen() {
    Gruppentabelle g{};
    for (int l = 1; l <= Anzahl; ++l)
        if (kLaute[l - 1].gruppe) g[size_t(kLaute[l - 1].gruppe)][size_t(kLaute[l - 1].position)] = l;
    return g;
}

QString buchstabenklang(int l, int v) { return setPfad(v, QString(), l, "wav"); }
QString wortklang(int l, int v) { return setPfad(v, QStringLiteral("Anlaut_"), l, "wav"); }
QString bild(int l, int v) { return setPfad(v, QString(), l, "gif"); }

}  // namespace Laute
