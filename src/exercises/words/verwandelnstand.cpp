/*
 * Holds the word-turning rules behind the window: a fixed table of 38 word rows, level ranges over
 * those rows, the draw of a row, the task built from it, and the child's .lg5 record file.
 * zeileZiehen picks a row for a level, and aufgabe, through vorlage, turns it into a start word, a
 * target word and three distractor letters. standLesen normalizes what the file holds for the
 * window. belohnen and statistikSchreiben change the file through two Nachtrag kinds whose steps
 * read the file again before they add to it, while stufeZuweisen writes the teacher's level
 * directly.
 */
#include "exercises/words/verwandelnstand.h"

#include <algorithm>
#include <cmath>

#include "konto/kontopfade.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"

namespace Verwandeln {

namespace {
// Row 0 is the empty entry, so rows can be indexed 1 to 38. Each row's second string gives, in
// order, the start letter, the target letter and three distractors, and aufgabe picks them by
// position.
const char* const kVorlagen[AnzahlVorlagen + 1][2] = {
    {"", ""},
    {"O&a", "pmrxw"},     {"&ofa", "MSWJB"},   {"&ino", "KDVNS"},   {"&al", "WTGHL"},    {"&ase", "NHBGR"},
    {"H&se", "aoiuü"},    {"&upe", "HLPNR"},   {"Lu&e", "pkrmt"},   {"&abe", "RWGNH"},   {"&ose", "DRLHK"},
    {"&ose", "DHLRK"},    {"&ose", "HRDKL"},   {"&üte", "HTGPW"},   {"&ügel", "BHTVZ"},  {"&aden", "FLKMW"},
    {"&abel", "GKNBZ"},   {"Ha&en", "fksxb"},  {"H&bel", "eoüia"},  {"&ebel", "HNWRP"},  {"Ho&el", "btsxr"},
    {"Ka&el", "bmfrg"},   {"K&gel", "euaoi"},  {"&egel", "KSRPT"},  {"Na&el", "dgsbx"},  {"&udel", "NPRGS"},
    {"&abel", "NGZBK"},   {"&abel", "KNBZG"},  {"N&bel", "aeoüi"},  {"Na&el", "bgsdx"},  {"Na&el", "bdxsg"},
    {"N&del", "aueio"},   {"Balk&n", "eoüia"}, {"Blu&e", "msptr"},  {"G&as", "rlnsp"},   {"&unde", "HWKRB"},
    {"T&nte", "aiöeo"},   {"Ta&te", "nsrlf"},  {"W&ste", "eüoau"},
};
// Indexed by level, with entry 0 unused. Level 6 spans every row, and levels 1 to 5 draw eight
// rows counted from their first.
const Bereich kBereiche[HoechsteStufe + 1] = {{0, 0}, {1, 8}, {9, 16}, {16, 23}, {24, 31}, {31, 38}, {1, 38}};

// The value to store for a sum: what the addition gives; an empty or non-numeric record counts as 0.
Wert summe(const Wert& alt, const Wert& dazu) { return (alt.istZahl() ? alt : Wert::int16(0)).plus(dazu); }
// Reads the record, adds, and writes the sum back. The addend passes through qint16, so callers
// must keep it within 16 bits.
void addieren(Satzdatei& d, int satz, int dazu) { d.setWert(satz, summe(d.wert(satz), Wert::int16(qint16(dazu)))); }
}  // namespace

Vorlage vorlage(int zeile, int modus) {
    // A row outside 1 to 38 gives an empty template, and aufgabe then builds empty words with a
    // position of 0.
    if (zeile < 1 || zeile > AnzahlVorlagen) return {};
    Vorlage v{QString::fromUtf8(kVorlagen[zeile][0]), QString::fromUtf8(kVorlagen[zeile][1])};
    // Mode 2 upper-cases the template and the letters alike, so both words of the pair come out in
    // capitals. The "&" is unaffected by toUpper and still marks the place: row 1 becomes "O&A"
    // with "PMRXW".
    if (modus == 2) {
        v.vorlage = v.vorlage.toUpper();
        v.buchstaben = v.buchstaben.toUpper();
    }
    return v;
}

// A level out of range falls back to level 1's range, so the array index is always between 1 and
// 6.
Bereich stufenbereich(int stufe) { return kBereiche[stufe >= 1 && stufe <= HoechsteStufe ? stufe : 1]; }

int stufeImBereich(const Wert& stufe) {
    // A non-numeric value becomes 0, which then falls to level 1 like any other value outside 1 to
    // 6.
    const int s = stufe.istZahl() ? stufe.ganzzahl() : 0;
    return s >= 1 && s <= HoechsteStufe ? s : 1;
}

int zeileZiehen(int stufe, double r) {
    const Bereich b = stufenbereich(stufe);
    // Levels 1 to 5 spread r over eight rows, and level 6 spreads it over b.letzte, that is 38
    // rows from row 1. Example: level 2 with r 0.5 gives 9 + floor(4) = 13, and level 6 with r
    // 0.99 gives 1 + floor(37.62) = 38. The clamp keeps an r outside [0, 1) inside the level's
    // rows.
    const int n = (stufe == HoechsteStufe) ? b.letzte : 8;
    return std::clamp(b.erste + int(std::floor(n * r)), b.erste, b.letzte);
}

Aufgabe aufgabe(int zeile, int startNr, int modus) {
    const Vorlage v = vorlage(zeile, modus);
    Aufgabe a;
    a.zeile = zeile;
    // The 1-based place of "&": row 1 "O&a" gives 2, and an empty template gives -1 + 1 = 0.
    a.stelle = int(v.vorlage.indexOf(QLatin1Char('&'))) + 1;
    // The target letter is the other one of the first two letters. Example: row 1 with startNr 1
    // gives start "p" and target "m", the words "Opa" and "Oma", and the distractors "r", "x" and
    // "w".
    const int zielNr = startNr == 1 ? 2 : 1;
    a.startbuchstabe = v.buchstaben.mid(startNr - 1, 1);
    a.zielbuchstabe = v.buchstaben.mid(zielNr - 1, 1);
    a.startwort = QString(v.vorlage).replace(QLatin1Char('&'), a.startbuchstabe);
    a.zielwort = QString(v.vorlage).replace(QLatin1Char('&'), a.zielbuchstabe);
    for (int i = 0; i < 3; ++i) a.ablenker[i] = v.buchstaben.mid(2 + i, 1);
    return a;
}

// Moves the frame left by one step for each letter past the third. Example: length 3 gives 238,
// length 5 gives 238 − 2·45 = 148, and length 1 gives 238 + 90 = 328, the RechteGrenze value.
int linkeGrenze(int laenge) { return MitteLinks - (laenge - 3) * Schritt; }

QString standPfad(const QString& klasse, const QString& kind) {
    return KontoDatei(klasse, kind, QStringLiteral(".lg5"));
}

Stand standLesen(const QString& pfad) {
    Satzdatei d(pfad);
    Stand s;
    s.stufe = d.wert(SatzStufe);
    s.punkte = d.wert(SatzPunkte);
    s.skips = d.wert(SatzUebersprungen);
    // A level outside 1 to 6 (a missing file, empty records) is level 1; nothing is written for it.
    if (!s.stufe.istZahl() || s.stufe.zahl() != stufeImBereich(s.stufe)) s.stufe = Wert::int16(1);
    // Empty or non-numeric points and skips read as 0, the same as Stand's defaults.
    if (!s.punkte.istZahl()) s.punkte = Wert::int16(0);
    if (!s.skips.istZahl()) s.skips = Wert::int16(0);
    return s;
}

namespace {
// The reward's rule on a stand: below level 6 one point more, and at the tenth the next level with no points.
bool punktDazu(Stand& stand) {
    if (stufeImBereich(stand.stufe) >= HoechsteStufe) return false;
    stand.punkte = summe(stand.punkte, Wert::int16(1));
    // Example: 9 points become 10, so the level rises by one and the points restart at 0. The true
    // result then tells the caller that the level rose.
    if (stand.punkte.zahl() < 10) return false;
    stand.stufe = summe(stand.stufe, Wert::int16(1));
    stand.punkte = Wert::int16(0);
    return true;
}

// The rule applied to what the file holds now, so that another workstation's points on the child stay.
Nachtrag::Werte belohnungSchritt(const QString& pfad, const Nachtrag::Werte&) {
    // The stand is read from the file here rather than taken from the window. The error-free count
    // in record 11 rises before the level check, so it rises even at level 6.
    Stand s = standLesen(pfad);
    Satzdatei d(pfad);
    addieren(d, SatzFehlerfrei, 1);
    if (stufeImBereich(s.stufe) >= HoechsteStufe) return {};
    // The level is written only when it rose; the points record is written either way.
    if (punktDazu(s)) d.setWert(SatzStufe, s.stufe);
    d.setWert(SatzPunkte, s.punkte);
    return {};
}
// Pairs the kind's name with its step. ausfuehren runs the step on the file now or keeps it for
// later (konto/nachtrag.h).
const Nachtrag::Art Belohnung("Verwandeln.Belohnung", belohnungSchritt);

Nachtrag::Werte statistikSchritt(const QString& pfad, const Nachtrag::Werte& werte) {
    using Nachtrag::zahl;
    // The largest qint16, so each count read from the values fits the 16-bit addend in addieren.
    constexpr int viel = 32767;
    Satzdatei d(pfad);
    const int fehlversuche = zahl(werte, "fehlversuche", 0, viel);
    // A solved task's tries are the failed ones plus the solving one, and an unsolved task's tries
    // are the failed ones alone. Example: a task solved after 2 wrong checks adds 1 to record 3
    // and 3 to record 4.
    if (zahl(werte, "geloest", 0, 1)) {
        addieren(d, SatzGeloest, 1);
        addieren(d, SatzVersucheGeloest, fehlversuche + 1);
    } else {
        addieren(d, SatzUngeloest, 1);
        addieren(d, SatzVersucheUngeloest, fehlversuche);
    }
    addieren(d, SatzStellenfehler, zahl(werte, "stellenfehler", 0, viel));
    addieren(d, SatzBuchstabenfehler, zahl(werte, "buchstabenfehler", 0, viel));
    addieren(d, SatzBearbeitet, 1);
    const int neueSkips = zahl(werte, "skips", 0, viel);
    const Wert skips = d.wert(SatzUebersprungen);
    // With no new skips the record is left alone, unless it holds no number; then adding 0 writes
    // it as 0.
    if (neueSkips || !skips.istZahl()) addieren(d, SatzUebersprungen, neueSkips);
    return {};
}
const Nachtrag::Art Statistik("Verwandeln.Statistik", statistikSchritt);
}  // namespace

bool belohnen(const QString& pfad, Stand& stand) {
    // The window's stand takes the rule at once. The file step reads the file again and applies
    // the rule to what it finds there, so its result can differ.
    const bool aufstieg = punktDazu(stand);
    Belohnung.ausfuehren(pfad);
    return aufstieg;
}

void statistikSchreiben(const QString& pfad, const Aufgabenstatistik& a, int neueSkips) {
    // A folder held by another workstation keeps the task's counts for later: they count as handed over.
    Statistik.ausfuehren(pfad, {{QStringLiteral("geloest"), a.geloest ? 1 : 0},
                                {QStringLiteral("fehlversuche"), a.fehlversuche},
                                {QStringLiteral("stellenfehler"), a.stellenfehler},
                                {QStringLiteral("buchstabenfehler"), a.buchstabenfehler},
                                {QStringLiteral("skips"), neueSkips}});
}

int vorschlag(int s) {
    // Maps a writing stage to a proposed level: stage 4 gives 2, stage 12 gives 5, and stage 17 or
    // more gives 6. Anything below 3, negatives included, gives 1.
    if (s < 3) return 1;
    if (s < 5) return 2;
    if (s < 7) return 3;
    if (s < 10) return 4;
    if (s < 17) return 5;
    return 6;
}

void stufeZuweisen(const QString& pfad, int stufe) {
    Satzdatei d(pfad);
    // The points restart at 0 along with the assigned level. The level is not checked against 1 to
    // 6 here; standLesen later reads any value outside that range as 1.
    d.setWert(SatzStufe, Wert::single(float(stufe)));
    d.setWert(SatzPunkte, Wert::single(0));
}

}  // namespace Verwandeln
