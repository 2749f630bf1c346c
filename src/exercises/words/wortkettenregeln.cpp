/*
 * Keeps the word chain's rules apart from its window: the word a placed letter makes, the prompt
 * robot's sound table and state cycle, the chain counts of a visit, and the .lg9 statistics file.
 * Counts gather in a Zaehler through ketteBeenden, after laden has seeded records 3 and 4 from the
 * file. speichern hands the visit's own counts to a Nachtrag step that adds them to the records
 * the file holds at that moment.
 */
#include "exercises/words/wortkettenregeln.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global.h"
#include "konto/kontopfade.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"

namespace Wortkette {

QString gemachtesWort(const QStringList& kacheln, int cursor, const QString& buchstabe) {
    // Blank tiles drop out, so the cursor counts characters of the joined word. Example: the tiles
    // "H", "a", " ", "s" join to "Has"; cursor 2 with "u" gives "Hus", cursor 4 gives "Hasu", and
    // cursor 0 leaves "Has".
    QString wort;
    for (const QString& k : kacheln)
        if (k != QLatin1String(" ")) wort += k;
    if (cursor > wort.size()) return wort + buchstabe;
    if (cursor >= 1) wort.replace(cursor - 1, 1, buchstabe);
    return wort;
}

QStringList aufforderung(int zustand, bool gesetzt) {
    const auto datei = [](const char* n) { return QStringLiteral("verwandeln2_%1.wav").arg(QLatin1String(n)); };
    // With a letter set, state 3 plays one file, states 1 and 5 play two, and every other state
    // plays the shared "3-2" file. Without a letter, states 0, 1, 2, 4 and 5 each play their own
    // file, and any other state plays none.
    if (gesetzt) {
        if (zustand == 3) return {datei("3-1")};
        if (zustand == 1 || zustand == 5) return {datei("3-2"), datei("6")};
        return {datei("3-2")};
    }
    switch (zustand) {
    case 0: return {datei("0")};
    case 1: return {datei("1")};
    case 2: return {datei("2")};
    case 4: return {datei("4")};
    case 5: return {datei("5")};
    default: return {};
    }
}

int zustandNachAufforderung(int zustand, bool gesetzt) {
    if (gesetzt) return zustand;
    // Without a letter the state runs 0 → 1 → 2 → 1 → 2, and any state from 2 upward, 4 for
    // example, goes to 1. With a letter set the state stays as it is.
    return zustand + 1 > 2 ? 1 : zustand + 1;
}

void Zaehler::ketteBeenden(int laenge) {
    // A chain of one word or none adds nothing to any count here.
    if (laenge <= 1) return;
    // The file-based records grow alongside the visit-only counts, so the records show running
    // totals while speichern sends just this visit's counts.
    if (laenge > laengste.zahl()) laengste = ganzeZahl(laenge);
    summe = ganzeZahl(summe.zahl() + laenge);
    laengsteBesuch = std::max(laengsteBesuch, laenge);
    summeBesuch += laenge;
    ++gezaehlt;
}

Wert ganzeZahl(double wert) {
    // NaN and the infinities are stored as 0.
    if (!std::isfinite(wert)) return Wert::int16(0);
    const double r = std::nearbyint(wert);  // halves to even, as the files' readers round
    // Example: 300 stays 16-bit, 40000 becomes 32-bit, and 3e10 is clamped to the 32-bit maximum.
    if (r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()) return Wert::int16(qint16(r));
    return Wert::int32(qint32(std::clamp<double>(r, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
}

}  // namespace Wortkette

Verwandeln2Statistik::Verwandeln2Statistik(const QString& klasse, const QString& kind) : klasse_(klasse), kind_(kind) {}

QString Verwandeln2Statistik::pfad() const {
    return KontoDatei(klasse_, kind_, QStringLiteral(".lg9"));
}

void Verwandeln2Statistik::laden(Wortkette::Zaehler& z) const {
    Satzdatei d(pfad());
    z.laengste = d.wert(Laengste);
    z.summe = d.wert(Summe);
}

namespace {
// Read again just before writing, under the folder's lock: another workstation may have added to the file
// since this visit loaded it, and may be about to.
Nachtrag::Werte besuchSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    using Nachtrag::zahl;
    using Wortkette::ganzeZahl;
    constexpr int viel = std::numeric_limits<int>::max();
    Satzdatei d(datei);
    // Index 0 stays unused, so record numbers index the array directly.
    Wert jetzt[Verwandeln2Statistik::Anzahl + 1];
    for (int r = 1; r <= Verwandeln2Statistik::Anzahl; ++r) jetzt[r] = d.wert(r);
    // Each sum starts from the value read just now, not from what laden loaded when the visit
    // began.
    const auto addieren = [&](int satz, double dazu) { d.setWert(satz, ganzeZahl(jetzt[satz].zahl() + dazu)); };
    addieren(Verwandeln2Statistik::Begonnen, zahl(werte, "begonnen", 0, viel));
    addieren(Verwandeln2Statistik::Gezaehlt, zahl(werte, "gezaehlt", 0, viel));
    // The longest chain is the larger of the file's value and the visit's value, not their sum.
    d.setWert(Verwandeln2Statistik::Laengste,
              ganzeZahl(std::max<double>(jetzt[Verwandeln2Statistik::Laengste].zahl(), zahl(werte, "laengste", 0, viel))));
    addieren(Verwandeln2Statistik::Summe, zahl(werte, "summe", 0, viel));
    addieren(Verwandeln2Statistik::Fehlversuche, zahl(werte, "fehlversuche", 0, viel));
    return {};
}
const Nachtrag::Art Besuch("Wortkette.Besuch", besuchSchritt);
}  // namespace

void Verwandeln2Statistik::speichern(const Wortkette::Zaehler& z) const {
    // summeBesuch is 64-bit, and it is capped at the int maximum because the values handed over
    // carry ints.
    Besuch.ausfuehren(pfad(), {{QStringLiteral("begonnen"), z.begonnen},
                               {QStringLiteral("gezaehlt"), z.gezaehlt},
                               {QStringLiteral("laengste"), z.laengsteBesuch},
                               {QStringLiteral("summe"), int(std::min<qint64>(z.summeBesuch, std::numeric_limits<int>::max()))},
                               {QStringLiteral("fehlversuche"), z.fehlversuche}});
}

void Verwandeln2Statistik::lesen(Wert (&saetze)[Anzahl + 1]) const {
    Satzdatei d(pfad());
    for (int r = 1; r <= Anzahl; ++r) saetze[r] = d.wert(r);
}
