/*
 * Merges the teacher area's own keys with each exercise's key into one table, built on first use
 * and ordered by group, then place, and finds keys by toolbar index or by key name.
 */
#include "teacher/seitenknoepfe.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// Group 1 and 2 belong to the teacher area; the exercises' keys take groups 3 to 5.
constexpr Seitenknopf kEigene[] = {
    {"Code", "Lehrkraft-Code, Datenablage und Sprachausgabe", "einstCode", 1, 1, "🔑"},
    {"Allgemein", "Allgemeine Einstellungen", "einstAllgemein", 2, 1, "⚙️"},
    {"Pad", "Anlaut-Tastatur", "einstPad", 2, 2, "⌨️"},
};
// Stops the build unless the header's count of three own keys matches this table.
static_assert(std::size(kEigene) + AnzahlUebungen == AnzahlSeitenknoepfe);

const std::array<Seitenknopf, AnzahlSeitenknoepfe>& knoepfe() {
    static const std::array<Seitenknopf, AnzahlSeitenknoepfe> k = [] {
        std::array<Seitenknopf, AnzahlSeitenknoepfe> a{};
        std::copy(std::begin(kEigene), std::end(kEigene), a.begin());
        // Exercises count from 1: exercise 1 fills slot 3, the first after the own keys.
        for (int n = 1; n <= AnzahlUebungen; ++n) a[std::size(kEigene) + n - 1] = UebungNr(n).knopf;
        std::stable_sort(a.begin(), a.end(), [](const Seitenknopf& x, const Seitenknopf& y) {
            return x.gruppe != y.gruppe ? x.gruppe < y.gruppe : x.platz < y.platz;
        });
        return a;
    }();
    return k;
}
}  // namespace

// An index out of range gives the first key.
const Seitenknopf& SeitenknopfNr(int i) { return knoepfe()[i >= 0 && i < AnzahlSeitenknoepfe ? i : 0]; }

const Seitenknopf* SeitenknopfZuKey(const char* key) {
    for (const Seitenknopf& k : knoepfe())
        if (std::strcmp(k.key, key) == 0) return &k;
    return nullptr;
}

QStringList SeitenNamen() {
    QStringList l;
    for (const Seitenknopf& k : knoepfe()) l << QString::fromLatin1(k.seite);
    return l;
}
