/*
 * Writes three fixed word lists into record files of the data store's data folder through
 * Satzdatei, and answers the word of a record from the same table without reading any file. The
 * two vocabulary files share one table and one writer that differs only in capitals; the
 * picture-word list has its own table of 35.
 */
#include "core/wortschatz.h"

#include <QString>
#include <QStringList>

#include "core/global.h"
#include "konto/satzdatei.h"

namespace {

// The vocabulary of sound-by-sound word writing: stage k is words 10k - 9 to 10k.
const char* const kWoerter[170] = {
    "Oma", "Opa", "Öl", "Tal", "Wal", "Bus", "Los", "Mama", "Papa", "Mofa",
    "Sofa", "Foto", "Kino", "Dino", "Popo", "Judo", "Karo", "Kanu", "Dame", "Dose",
    "Löwe", "Note", "Rose", "Hose", "Rute", "Hüte", "Lupe", "Luke", "Wabe", "Tüte",
    "Rabe", "Hupe", "Nase", "Hase", "Esel", "Igel", "Ofen", "Datum", "Kamin", "Fasan",
    "Pokal", "Pedal", "Ananas", "Kamera", "Salami", "Amerika", "Pelikan", "Telefon", "Medizin", "Kamel",
    "Regal", "Lawine", "Kanone", "Rakete", "Kapuze", "Tapete", "Karate", "Melone", "Tomate", "Banane",
    "Rosine", "Karawane", "Limonade", "Faden", "Kugel", "Laden", "Nagel", "Nadel", "Nudel", "Regen",
    "Tafel", "Wagen", "Besen", "Haken", "Nebel", "Hügel", "Kegel", "Kabel", "Hebel", "Pudel",
    "Hotel", "Hobel", "Bogen", "Gabel", "Hafen", "Segel", "Bügel", "Küken", "Iglu", "Pilze",
    "Halma", "Zebra", "Tante", "Balkon", "Zirkus", "Sultan", "Kürbis", "Samson", "Tandem", "Fotograf",
    "Mikrofon", "Sense", "Tulpe", "Salbe", "Birne", "Kiste", "Lampe", "Palme", "Weste", "Wunde",
    "Wüste", "Hunde", "Taste", "Maske", "Bombe", "Falke", "Ente", "Tinte", "Perle", "Flinte",
    "Wolke", "Bürste", "Matrose", "Sandale", "Zitrone", "Mandarine", "Pampelmuse", "Laterne", "Ampel", "Insel",
    "Distel", "Pinsel", "Tempel", "Nudeln", "Felsen", "Windel", "Mantel", "Balken", "Ferkel", "Gürtel",
    "Korken", "Kurbel", "Kordel", "Lastwagen", "Regenbogen", "Film", "Salz", "Dorf", "Herz", "Holz",
    "Golf", "Polizist", "Glas", "Klo", "Gras", "Kran", "Oase", "Bluse", "Kröte", "Blume",
    "Grube", "Krone", "Brezel", "Kragen", "Knoten", "Knospe", "Krokus", "Praline", "Krokodil", "Trampolin",
};

// One picture word per sound, by sound number.
const char* const kAnlautwoerter[35] = {
    "AMEISE", "ÄPFEL", "AUTO", "BÄR", "COMPUTER", "CHINESE", "DOSE", "ELEFANT", "EIS", "EULE",
    "FISCH", "GIRAFFE", "HUT", "IGEL", "JACKE", "KERZE", "LUPE", "MAUS", "NADEL", "OHR",
    "ÖL", "PAPAGEI", "PFERD", "QUARTETT", "ROLLER", "SONNE", "SCHIFF", "TIGER", "UHR", "ÜBERFALL",
    "VOGEL", "WAL", "XYLOPHON", "YPSILON", "ZAHN",
};

constexpr int kWortzahl = 170;
// Each vocabulary file gets 200 records; records 171 to 200 hold the filler kFueller.
constexpr int kSaetze = 200;
const QString kFueller = QStringLiteral("*");

// A backslash path below the store: datei("wortschatz.dg1") is DatenablagePfad followed by
// data\wortschatz.dg1.
QString datei(const QString& name) { return DatenablagePfad + QStringLiteral("data\\") + name; }

// Records count from 1: record 1 gets kWoerter[0], "Oma", record 170 gets "Trampolin", record 171
// gets "*"; with grossbuchstaben "Öl" is written as "ÖL" and "*" stays "*".
void wortschatzSchreiben(const QString& name, bool grossbuchstaben) {
    Satzdatei d(datei(name));
    for (int r = 1; r <= kSaetze; ++r) {
        QString w = r <= kWortzahl ? QString::fromUtf8(kWoerter[r - 1]) : kFueller;
        // Umlauts become their capital letters; no word holds "ß".
        if (grossbuchstaben) w = w.toUpper();
        d.setText(r, w);
    }
}

}  // namespace

void WortschatzErstellen1() { wortschatzSchreiben(QStringLiteral("wortschatz.dg1"), false); }

void WortschatzErstellen2() { wortschatzSchreiben(QStringLiteral("wortschatz.dg2"), true); }

void AnlautwörterErstellen() {
    Satzdatei d(datei(QStringLiteral("anlautwörter.dg1")));
    // Record n holds table entry n - 1, so record 1 is "AMEISE" and record 35 "ZAHN".
    for (int n = 1; n <= 35; ++n) d.setText(n, QString::fromUtf8(kAnlautwoerter[n - 1]));
}

// Reads the table, not the file: WortschatzWort(11) is "Sofa", the first word of stage 2; 0 and
// 171 give an empty string.
QString WortschatzWort(int satz) { return satz >= 1 && satz <= kWortzahl ? QString::fromUtf8(kWoerter[satz - 1]) : QString(); }
