// Word turning without a window: the pair table, the draws and the record file .lg5.
#include <QTemporaryDir>
#include <QtTest>

#include "exercises/words/verwandelnstand.h"
#include "konto/satzdatei.h"
#include "testumgebung.h"

using namespace Verwandeln;

class TstVerwandelnStand : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Every file of the run lives in the one temporary folder, so a test's files are found again
    // by name alone.
    QString datei(const QString& name) { return tmp.path() + QLatin1Char('/') + name; }
    // A fresh .lg5 as the account creation writes it, then the given records.
    QString lg5(const QString& name, const QList<QPair<int, Wert>>& saetze = {}) {
        // The same name is used for every data row of a test, so the old file is deleted before
        // the defaults are written.
        const QString p = datei(name + QStringLiteral(".lg5"));
        QFile::remove(p);
        Satzdatei d(p);
        d.setWert(1, Wert::int16(1));
        // The given records are written after these defaults and so replace them, such as record 1
        // in stufeLesen.
        for (int r = 2; r <= 11; ++r) d.setWert(r, Wert::int16(0));
        for (const auto& [r, w] : saetze) d.setWert(r, w);
        return p;
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }

    // The stelle column is 1-based: "Balkon" and "Balken" first differ at letter 5, "OPA" and
    // "OMA" at letter 2. In the expected distractors, each letter's case matches the case of the
    // letter at that position.
    void aufgaben_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("startNr");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("stelle");
        QTest::addColumn<int>("links");
        QTest::addColumn<QString>("ablenker");
        QTest::newRow("three letters") << 4 << 1 << 1 << "Wal" << "Tal" << 1 << 238 << "GHL";
        QTest::newRow("six letters") << 32 << 2 << 1 << "Balkon" << "Balken" << 5 << 103 << "üia";
        QTest::newRow("either word starts") << 10 << 2 << 1 << "Rose" << "Dose" << 1 << 193 << "LHK";
        QTest::newRow("capitals") << 1 << 1 << 2 << "OPA" << "OMA" << 2 << 238 << "RXW";
        QTest::newRow("capital umlaut") << 38 << 2 << 2 << "WÜSTE" << "WESTE" << 2 << 148 << "OAU";
        QTest::newRow("other mode: mixed case") << 6 << 1 << 3 << "Hase" << "Hose" << 2 << 193 << "iuü";
    }
    void aufgaben() {
        QFETCH(int, zeile);
        QFETCH(int, startNr);
        QFETCH(int, modus);
        QFETCH(QString, start);
        QFETCH(QString, ziel);
        QFETCH(int, stelle);
        QFETCH(int, links);
        QFETCH(QString, ablenker);
        const Aufgabe a = aufgabe(zeile, startNr, modus);
        QCOMPARE(a.startwort, start);
        QCOMPARE(a.zielwort, ziel);
        QCOMPARE(a.stelle, stelle);
        // linkeGrenze depends only on the word length: both three-letter rows expect 238, and both
        // four-letter rows expect 193.
        QCOMPARE(linkeGrenze(int(a.startwort.size())), links);
        // The three distractors are checked joined, in order, against one three-letter string.
        QCOMPARE(a.ablenker[0] + a.ablenker[1] + a.ablenker[2], ablenker);
    }

    // Neighbouring levels share a boundary row: level 2's top draw and level 3's lowest both give
    // 16, and levels 4 and 5 both give 31. Level 6's top reaches 38, the highest row aufgaben
    // uses.
    void ziehen_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("zeile");
        QTest::newRow("level 1 lowest") << 1 << 0.0 << 1;
        QTest::newRow("level 2 highest: row 16") << 2 << 0.999 << 16;
        QTest::newRow("level 3 lowest: row 16") << 3 << 0.0 << 16;
        QTest::newRow("level 4 highest: row 31") << 4 << 0.999 << 31;
        QTest::newRow("level 5 lowest: row 31") << 5 << 0.0 << 31;
        QTest::newRow("level 6 highest") << 6 << 0.9999 << 38;
        QTest::newRow("level 0 counts as 1") << 0 << 0.5 << 5;
    }
    void ziehen() {
        QFETCH(int, stufe);
        QFETCH(double, r);
        QFETCH(int, zeile);
        // The random number is passed in, so each draw here is fixed.
        QCOMPARE(zeileZiehen(stufe, r), zeile);
    }

    // Record 1 is read whether it is 16-bit or single. Empty, 0 and 7 all come back as level 1.
    void stufeLesen_data() {
        QTest::addColumn<Wert>("satz1");
        QTest::addColumn<int>("stufe");
        QTest::newRow("16-bit") << Wert::int16(4) << 4;
        QTest::newRow("single from the page") << Wert::single(3) << 3;
        QTest::newRow("empty") << Wert() << 1;
        QTest::newRow("seven") << Wert::int16(7) << 1;
        QTest::newRow("zero") << Wert::int16(0) << 1;
    }
    void stufeLesen() {
        QFETCH(Wert, satz1);
        QFETCH(int, stufe);
        const Stand s = standLesen(lg5(QStringLiteral("lesen"), {{1, satz1}}));
        // Both checks pass only if standLesen already keeps the corrected level, so clamping it
        // again changes nothing.
        QCOMPARE(stufeImBereich(s.stufe), stufe);
        QCOMPARE(s.stufe.ganzzahl(), stufe);
    }

    // The reward: record 11, points, at the tenth point the level; sums keep their kind.
    void belohnung_data() {
        // Before and after values are Wert, so the check covers their kind as well as their
        // number.
        QTest::addColumn<Wert>("stufe");
        QTest::addColumn<Wert>("punkte");
        QTest::addColumn<bool>("aufstieg");
        QTest::addColumn<Wert>("nachStufe");
        QTest::addColumn<Wert>("nachPunkte");
        QTest::newRow("a point") << Wert::int16(2) << Wert::int16(3) << false << Wert::int16(2) << Wert::int16(4);
        QTest::newRow("single stays single") << Wert::single(2) << Wert::single(0) << false << Wert::single(2) << Wert::single(1);
        QTest::newRow("tenth point") << Wert::int16(1) << Wert::int16(9) << true << Wert::int16(2) << Wert::int16(0);
        // The level stays single and rises to 6, but the reset points come back as a 16-bit 0, not
        // a single.
        QTest::newRow("tenth point, single level") << Wert::single(5) << Wert::single(9) << true << Wert::single(6) << Wert::int16(0);
        QTest::newRow("level 6: only record 11") << Wert::int16(6) << Wert::int16(0) << false << Wert::int16(6) << Wert::int16(0);
    }
    void belohnung() {
        QFETCH(Wert, stufe);
        QFETCH(Wert, punkte);
        QFETCH(bool, aufstieg);
        QFETCH(Wert, nachStufe);
        QFETCH(Wert, nachPunkte);
        // Record 11 starts at the largest 16-bit value, 32767, so the added one must widen it to
        // Long 32768 instead of wrapping around.
        const QString p = lg5(QStringLiteral("lohn"), {{1, stufe}, {2, punkte}, {11, Wert::int16(32767)}});
        Stand s = standLesen(p);
        QCOMPARE(belohnen(p, s), aufstieg);
        QVERIFY(!Datei::istOffen(1));  // closed before any animation
        Satzdatei d(p);
        QCOMPARE(d.wert(11).typ(), VarTyp::Long);
        QCOMPARE(d.wert(11).ganzzahl(), 32768);
        // A single 2 and a 16-bit 2 fail this loop, because type and number are compared
        // separately.
        for (const auto& [satz, erwartet] : {std::pair{1, nachStufe}, std::pair{2, nachPunkte}}) {
            QCOMPARE(d.wert(satz).typ(), erwartet.typ());
            QCOMPARE(d.wert(satz).zahl(), erwartet.zahl());
        }
    }

    // A worked task's end: solved writes 3, 4; unsolved 7, 8; both 5, 6, 9 and 10 := the skips.
    void statistik_data() {
        QTest::addColumn<bool>("geloest");
        QTest::addColumn<QList<int>>("saetze3bis10");
        // Starting from zeros with the same inputs {2, 1, 1} and 4, the solved row puts 3 in
        // record 4, and the unsolved row puts 2 in record 8.
        QTest::newRow("solved after two wrong checks") << true << QList<int>{1, 3, 1, 1, 0, 0, 1, 4};
        QTest::newRow("not solved") << false << QList<int>{0, 0, 1, 1, 1, 2, 1, 4};
    }
    void statistik() {
        QFETCH(bool, geloest);
        QFETCH(QList<int>, saetze3bis10);
        const QString p = lg5(QStringLiteral("statistik"), {{2, Wert::int16(5)}, {11, Wert::int16(8)}});
        statistikSchreiben(p, {geloest, 2, 1, 1}, 4);
        Satzdatei d(p);
        for (int r = 3; r <= 10; ++r) QCOMPARE(d.wert(r).ganzzahl(), saetze3bis10[r - 3]);
        QCOMPARE(d.wert(2).ganzzahl(), 5);
        QCOMPARE(d.wert(11).ganzzahl(), 8);
    }

    void vorschlagUndZuweisung() {
        // The pairs sit on the edges of the table: 2 still gives 1 while 3 gives 2, 16 gives 5
        // while 17 gives 6, and 18 stays at 6.
        const QList<QPair<int, int>> tabelle = {{1, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 4}, {10, 5}, {16, 5}, {17, 6}, {18, 6}};
        for (const auto& [s, stufe] : tabelle) QCOMPARE(vorschlag(s), stufe);
        const QString p = lg5(QStringLiteral("zuweisen"), {{1, Wert::int16(5)}, {2, Wert::int16(7)}, {9, Wert::int16(12)}});
        const QByteArray vorher = Testumgebung::leseDatei(p);
        stufeZuweisen(p, 3);
        const QByteArray nachher = Testumgebung::leseDatei(p);
        // Every byte after the first two records must be unchanged, so only records 1 and 2 may be
        // rewritten; record 9's 12 stays.
        QCOMPARE(nachher.mid(2 * Satzlaenge), vorher.mid(2 * Satzlaenge));
        Satzdatei d(p);
        // Even over 16-bit records, the assignment writes the level as single 3.0 and the points
        // as single 0.
        QCOMPARE(d.wert(1).typ(), VarTyp::Single);
        QCOMPARE(d.wert(1).zahl(), 3.0);
        QCOMPARE(d.wert(2).typ(), VarTyp::Single);
        QCOMPARE(d.wert(2).zahl(), 0.0);
    }
};

QTEST_MAIN(TstVerwandelnStand)
#include "tst_verwandelnstand.moc"
