// The built-in word lists: content record by record, byte layout, capitals, overwriting and a missing folder.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "core/wortschatz.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "testumgebung.h"

using namespace Testumgebung;

namespace {

// The vocabulary by stage, as the lists must hold it.
const QStringList kStufen = {
    "Oma Opa Öl Tal Wal Bus Los Mama Papa Mofa",
    "Sofa Foto Kino Dino Popo Judo Karo Kanu Dame Dose",
    "Löwe Note Rose Hose Rute Hüte Lupe Luke Wabe Tüte",
    "Rabe Hupe Nase Hase Esel Igel Ofen Datum Kamin Fasan",
    "Pokal Pedal Ananas Kamera Salami Amerika Pelikan Telefon Medizin Kamel",
    "Regal Lawine Kanone Rakete Kapuze Tapete Karate Melone Tomate Banane",
    "Rosine Karawane Limonade Faden Kugel Laden Nagel Nadel Nudel Regen",
    "Tafel Wagen Besen Haken Nebel Hügel Kegel Kabel Hebel Pudel",
    "Hotel Hobel Bogen Gabel Hafen Segel Bügel Küken Iglu Pilze",
    "Halma Zebra Tante Balkon Zirkus Sultan Kürbis Samson Tandem Fotograf",
    "Mikrofon Sense Tulpe Salbe Birne Kiste Lampe Palme Weste Wunde",
    "Wüste Hunde Taste Maske Bombe Falke Ente Tinte Perle Flinte",
    "Wolke Bürste Matrose Sandale Zitrone Mandarine Pampelmuse Laterne Ampel Insel",
    "Distel Pinsel Tempel Nudeln Felsen Windel Mantel Balken Ferkel Gürtel",
    "Korken Kurbel Kordel Lastwagen Regenbogen Film Salz Dorf Herz Holz",
    "Golf Polizist Glas Klo Gras Kran Oase Bluse Kröte Blume",
    "Grube Krone Brezel Kragen Knoten Knospe Krokus Praline Krokodil Trampolin",
};

// The anlautwörter.dg1 records in order, one word each; the split is on single spaces, so a double
// space here would expect an empty record.
const QStringList kAnlaut = QStringLiteral(
    "AMEISE ÄPFEL AUTO BÄR COMPUTER CHINESE DOSE ELEFANT EIS EULE FISCH GIRAFFE HUT IGEL JACKE KERZE LUPE "
    "MAUS NADEL OHR ÖL PAPAGEI PFERD QUARTETT ROLLER SONNE SCHIFF TIGER UHR ÜBERFALL VOGEL WAL XYLOPHON "
    "YPSILON ZAHN").split(QLatin1Char(' '));

// Record n counts from 1: record 1 starts at byte 0, record 3 at 2 * Satzlaenge; a record past the
// end of the file gives a short or empty array, which the comparisons then fail on.
QByteArray satz(const QByteArray& datei, int n) { return datei.mid((n - 1) * Satzlaenge, Satzlaenge); }

}  // namespace

class TstWortschatz : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // The store's data folder, where the lists are written; it is the store path set in
    // initTestCase with "data/" appended.
    QString data() const { return tmp.path() + QStringLiteral("/data/"); }

private slots:
    void initTestCase() {
        einrichten(tmp);
        QVERIFY(QDir().mkpath(data()));
        // The trailing slash matters: data() is this same path plus "data/", so both name one
        // folder.
        DatenablagePfad = tmp.path() + QLatin1Char('/');
    }
    void init() {
        // Files are closed before the folder is emptied, so each test starts with no list on disk
        // and nothing open.
        Datei::CloseAll();
        for (const QString& n : QDir(data()).entryList(QDir::Files)) QFile::remove(data() + n);
    }

    // Every record of each list, and the layout: a length-prefixed string, the rest of the record zero.
    void listen_data() {
        QTest::addColumn<int>("liste");  // 1, 2: wortschatz.dg1/dg2, 3: anlautwörter.dg1
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("erwartet");
        QStringList woerter;
        for (const QString& s : kStufen) woerter += s.split(QLatin1Char(' '));
        // 17 stages of 10 words make 170; the 30 "*" records after them bring wortschatz.dg1 and
        // dg2 to 200 records.
        QCOMPARE(woerter.size(), 170);
        for (int i = 0; i < 30; ++i) woerter << QStringLiteral("*");
        QStringList gross;
        // Capitals letter by letter; grossformen checks the umlaut words one by one.
        for (const QString& w : woerter) gross << w.toUpper();
        QTest::newRow("wortschatz.dg1") << 1 << "wortschatz.dg1" << woerter;
        QTest::newRow("wortschatz.dg2") << 2 << "wortschatz.dg2" << gross;
        QTest::newRow("anlautwörter.dg1") << 3 << "anlautwörter.dg1" << kAnlaut;
    }
    void listen() {
        QFETCH(int, liste);
        QFETCH(QString, datei);
        QFETCH(QStringList, erwartet);
        if (liste == 1) WortschatzErstellen1();
        if (liste == 2) WortschatzErstellen2();
        if (liste == 3) AnlautwörterErstellen();
        QVERIFY(!Datei::istOffen(1));
        const QByteArray inhalt = leseDatei(data() + datei);
        // The size must be exactly records × Satzlaenge, so no extra record follows the last word.
        QCOMPARE(inhalt.size(), erwartet.size() * Satzlaenge);
        for (int r = 1; r <= erwartet.size(); ++r) {
            const QByteArray s = satz(inhalt, r);
            // The length prefix is 16 bits, low byte first; "Oma" gives 3 then 0.
            const int laenge = quint8(s[0]) | quint8(s[1]) << 8;
            QCOMPARE(Satz::dekodiereText(s), erwartet[r - 1]);
            // Everything after the text up to the end of the record must be zero; for "Oma" that
            // is Satzlaenge - 5 bytes.
            QCOMPARE(s.mid(2 + laenge), QByteArray(Satzlaenge - 2 - laenge, '\0'));
        }
    }

    // The capital forms that hold umlauts, written as capital umlaut letters (one byte each).
    void grossformen_data() {
        QTest::addColumn<int>("satz");
        QTest::addColumn<QString>("wort");
        const QList<QPair<int, QString>> zeilen = {
            {3, "ÖL"},       {21, "LÖWE"},    {26, "HÜTE"},    {30, "TÜTE"},   {76, "HÜGEL"},   {87, "BÜGEL"},
            {88, "KÜKEN"},   {97, "KÜRBIS"},  {111, "WÜSTE"},  {122, "BÜRSTE"}, {140, "GÜRTEL"}, {159, "KRÖTE"},
            {1, "OMA"},      {170, "TRAMPOLIN"}};
        // Rows are named after the word; records 1 and 170 carry no umlaut and mark the first and
        // last word of the list.
        for (const auto& [r, w] : zeilen) QTest::newRow(qPrintable(w)) << r << w;
    }
    void grossformen() {
        QFETCH(int, satz);
        QFETCH(QString, wort);
        WortschatzErstellen2();
        const QByteArray s = ::satz(leseDatei(data() + QStringLiteral("wortschatz.dg2")), satz);
        QCOMPARE(Satz::dekodiereText(s), wort);
        // The first byte is the low length byte; "ÖL" must give 2, which a two-letter spelling per
        // umlaut would break.
        QCOMPARE(quint8(s[0]), quint8(wort.size()));  // one byte per letter, never "OE"
    }

    void bytesVonOel() {
        WortschatzErstellen1();
        WortschatzErstellen2();
        AnlautwörterErstellen();
        // Record 3 is the "Öl" of the first stage; its first two bytes give the length 2, low byte
        // first, and the dg1 and dg2 forms differ in one byte only, the second letter's.
        QCOMPARE(satz(leseDatei(data() + "wortschatz.dg1"), 3).left(5), QByteArray::fromHex("0200d66c00"));
        QCOMPARE(satz(leseDatei(data() + "wortschatz.dg2"), 3).left(5), QByteArray::fromHex("0200d64c00"));
        // Record 2 of the initials list is ÄPFEL: length 5, then its letters.
        QCOMPARE(satz(leseDatei(data() + "anlautwörter.dg1"), 2).left(7), QByteArray::fromHex("0500c4504645") + "L");
    }

    // An existing file is overwritten record by record and keeps its records beyond the last one written.
    void ueberschreibtOhneKuerzen() {
        {
            // Record 1 is written longer than "Oma", and record 205 lies past the 200 records the
            // writer produces; the scope closes this file before the writer runs.
            Satzdatei d(data() + "wortschatz.dg1");
            d.setText(1, QStringLiteral("ein viel längeres altes Wort"));
            d.setText(205, QStringLiteral("alt"));
        }
        WortschatzErstellen1();
        const QByteArray inhalt = leseDatei(data() + "wortschatz.dg1");
        // The file keeps its 205 records: the writer does not shorten it.
        QCOMPARE(inhalt.size(), 205 * Satzlaenge);
        // The whole record is compared, so the longer old text must be cleared past the new one.
        QCOMPARE(satz(inhalt, 1), Satz::kodiereText(QStringLiteral("Oma")));
        // Records 171 to 200 are the "*" fillers.
        QCOMPARE(Satz::dekodiereText(satz(inhalt, 200)), QStringLiteral("*"));
        QCOMPARE(Satz::dekodiereText(satz(inhalt, 205)), QStringLiteral("alt"));
    }

    void ohneDataOrdnerEinFehler() {
        QTemporaryDir leer;
        const QString vorher = DatenablagePfad;
        // A store folder without a data subfolder.
        DatenablagePfad = leer.path() + QLatin1Char('/');
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, WortschatzErstellen1());
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, AnlautwörterErstellen());
        // Restored so the later tests write to the store set up in initTestCase.
        DatenablagePfad = vorher;
        // A failed write must not create the data folder or any file in the store.
        QVERIFY(QDir(leer.path()).isEmpty());
        // File 1 must not be left open after the error.
        QVERIFY(!Datei::istOffen(1));
    }
};

// The lists are written without any window, so no GUI application is made.
QTEST_GUILESS_MAIN(TstWortschatz)
#include "tst_wortschatz.moc"
