// The word lists and the progress rule of sound-by-sound writing, without a window.
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/words/durchgliedernstand.h"
#include "konto/satzdatei.h"
#include "testumgebung.h"

using namespace Durchgliedern;

// Checks the free functions of the Durchgliedern namespace on their own: the task's record number,
// the word lists, the reading and clamping of a stored stand, and the progress write, with each
// writing test using its own file in the temporary directory.
class TstDurchgliedernStand : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Builds a path inside the temporary directory; data-driven tests put their data tag into the
    // name, so rows never share a file.
    QString datei(const QString& name) { return tmp.path() + QLatin1Char('/') + name; }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        // The copied data store becomes the global DatenablagePfad, which the word-list reads in
        // listen resolve against; an empty path means the copy failed and every later read would
        // find nothing.
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!DatenablagePfad.isEmpty());
    }

    // The rows expect record (stufe − 1) × 10 + punkte + 1 below stage 18, e.g. stage 3 with 4
    // points gives 20 + 4 + 1 = 25 and stage 17 with 9 points gives 170; at stage 18 the points
    // are ignored and the draw alone spreads over records 1 to 170.
    void wortDerAufgabe_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<double>("zufall");
        QTest::addColumn<int>("satz");
        QTest::newRow("new account") << 1 << 0 << 0.0 << 1;
        QTest::newRow("stage 3, 4 points") << 3 << 4 << 0.0 << 25;
        QTest::newRow("last word of stage 17") << 17 << 9 << 0.0 << 170;
        QTest::newRow("stage 18, lowest draw") << 18 << 0 << 0.0 << 1;
        QTest::newRow("stage 18, highest draw") << 18 << 0 << 0.99999 << 170;
    }
    void wortDerAufgabe() {
        QFETCH(int, stufe);
        QFETCH(int, punkte);
        QFETCH(double, zufall);
        QFETCH(int, satz);
        QCOMPARE(aufgabenSatz(stufe, punkte, zufall), satz);
    }

    void listen() {
        // Mode 1 reads the mixed-case list and mode 2 the capitals list; the checks for 0 and 3
        // show that any other mode falls back to the "dg1" ending.
        QCOMPARE(wortLesen(listenEndung(1), 1), QStringLiteral("Oma"));
        QCOMPARE(wortLesen(listenEndung(2), 1), QStringLiteral("OMA"));
        QCOMPARE(wortLesen(listenEndung(2), 26), QStringLiteral("HÜTE"));
        QCOMPARE(listenEndung(0), QStringLiteral("dg1"));
        QCOMPARE(listenEndung(3), QStringLiteral("dg1"));
        QCOMPARE(wortLesen(QStringLiteral("dg1"), 171), QString());  // the fillers are no task
        // The "*" filler stays in the list itself; only wortLesen declines to hand it out as a
        // word.
        QCOMPARE(listeLesen(QStringLiteral("dg1")).value(170), QStringLiteral("*"));
        // A missing list is read as empty and not created.
        QCOMPARE(wortLesen(QStringLiteral("dg7"), 1), QString());
        // A missing list still yields AnzahlSaetze entries, so callers can index it without
        // checking its size.
        QCOMPARE(listeLesen(QStringLiteral("dg7")).size(), AnzahlSaetze);
        QVERIFY(!QFileInfo::exists(DatenablagePfad + QStringLiteral("data/wortschatz.dg7")));
    }

    // The rows accept one to ten letters, umlauts and capitals included, and reject eleven
    // letters, the empty word, the "*" filler, a path with dots and a backslash, and a blank
    // inside the word.
    void tauglicheWoerter_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<bool>("tauglich");
        QTest::newRow("word") << "Löwe" << true;
        QTest::newRow("capitals") << "ÖL" << true;
        QTest::newRow("ten letters") << "Pampelmuse" << true;
        QTest::newRow("eleven letters") << "Pampelmusen" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("filler") << "*" << false;
        QTest::newRow("path") << "..\\Oma" << false;
        QTest::newRow("blank") << "O ma" << false;
    }
    void tauglicheWoerter() {
        QFETCH(QString, wort);
        QFETCH(bool, tauglich);
        QCOMPARE(wortTauglich(wort), tauglich);
    }

    // Stage and points of any numeric kind, brought into range.
    void standLesen_data() {
        // Each row stores a Wert of some kind and expects the clamped stage s in 1..18 and points
        // p in 0..9: 40 becomes 18, 12 becomes 9, negatives become 1 and 0, and empty or text
        // values fall back to stage 1 with 0 points.
        QTest::addColumn<Wert>("stufe");
        QTest::addColumn<Wert>("punkte");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("p");
        QTest::newRow("16-bit") << Wert::int16(3) << Wert::int16(4) << 3 << 4;
        QTest::newRow("32-bit stage") << Wert::int32(17) << Wert::int16(9) << 17 << 9;
        QTest::newRow("single") << Wert::single(5) << Wert::dbl(2) << 5 << 2;
        QTest::newRow("empty") << Wert() << Wert() << 1 << 0;
        QTest::newRow("too high") << Wert::int16(40) << Wert::int16(12) << 18 << 9;
        QTest::newRow("too low") << Wert::int16(-3) << Wert::int16(-1) << 1 << 0;
        QTest::newRow("text") << Wert::text(QStringLiteral("x")) << Wert::text(QStringLiteral("y")) << 1 << 0;
    }
    void standLesen() {
        QFETCH(Wert, stufe);
        QFETCH(Wert, punkte);
        QFETCH(int, s);
        QFETCH(int, p);
        const QString pfad = datei(QStringLiteral("stand_%1.lg2").arg(QTest::currentDataTag()));
        {
            // The inner block ends this Satzdatei before standLesen opens the same path.
            Satzdatei d(pfad);
            d.setWert(SatzStufe, stufe);
            d.setWert(SatzPunkte, punkte);
        }
        // Qualified with the namespace because inside the class the slot of the same name would be
        // found first.
        const Stand st = Durchgliedern::standLesen(pfad);
        QCOMPARE(st.stufe, s);
        QCOMPARE(st.punkte, p);
    }

    // The tenth word of a stage: count, points and stage, written and closed before the rewards (whose waits
    // let other handlers run), every value in its stored kind.
    void fortschreibenStufenaufstieg() {
        const QString pfad = datei(QStringLiteral("aufstieg.lg2"));
        {
            Satzdatei d(pfad);
            // Every record up to 200 gets a stored 16-bit value, so the checks below can see which
            // kind each written value keeps; record 30 starts at the 16-bit maximum.
            for (int r = 1; r <= 200; ++r) d.setWert(r, Wert::int16(0));
            d.setWert(30, Wert::int16(32767));
            d.setWert(SatzStufe, Wert::int32(3));
            d.setWert(SatzPunkte, Wert::int16(9));
        }
        // Stand {3, 9} is the last point of stage 3, so weiter reports a rise and leaves the stand
        // at stage 4 with 0 points.
        Stand st{3, 9};
        QVERIFY(weiter(st));
        wortSchreiben(pfad, 30);
        // Checked right after the write and before anything else runs, in line with the rule above
        // that the file is closed before the rewards.
        QVERIFY(Datei::ruhig());
        QCOMPARE(st.stufe, 4);
        QCOMPARE(st.punkte, 0);
        Satzdatei d(pfad);
        QCOMPARE(d.wert(30).typ(), VarTyp::Long);  // the 16-bit count passed 32767
        QCOMPARE(d.wert(30).ganzzahl(), 32768);
        // The stage, stored 32-bit, stays 32-bit, and the points stay 16-bit.
        QCOMPARE(d.wert(SatzStufe).typ(), VarTyp::Long);
        QCOMPARE(d.wert(SatzStufe).ganzzahl(), 4);
        QCOMPARE(d.wert(SatzPunkte).typ(), VarTyp::Integer);
        QCOMPARE(d.wert(SatzPunkte).ganzzahl(), 0);
    }

    // Another workstation wrote words for the child since this window read its stand: the file takes the
    // point on what it holds, not on the window's stand.
    void fortschreibenAufDemStandDerDatei() {
        const QString pfad = datei(QStringLiteral("anderer.lg2"));
        {
            Satzdatei d(pfad);
            d.setWert(SatzStufe, Wert::int16(3));
            d.setWert(SatzPunkte, Wert::int16(6));
        }
        // The window believes 4 points while the file holds 6: weiter moves the window to 5, and
        // wortSchreiben raises the file's own 6 to 7.
        Stand st{3, 4};
        QVERIFY(!weiter(st));
        wortSchreiben(pfad, 25);
        QCOMPARE(st.punkte, 5);
        QCOMPARE(Satzdatei(pfad).wert(SatzPunkte).ganzzahl(), 7);
    }

    // Despite the name, the second row does rise from stage 17 to 18; the test expects weiter to
    // return true exactly when the stage changes.
    void fortschreibenOhneAufstieg_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<int>("satz");
        QTest::addColumn<int>("nachStufe");
        QTest::addColumn<int>("nachPunkte");
        QTest::newRow("a point") << 3 << 4 << 25 << 3 << 5;
        QTest::newRow("stage 17 to 18") << 17 << 9 << 170 << 18 << 0;
        QTest::newRow("stage 18: only the count") << 18 << 0 << 77 << 18 << 0;
    }
    void fortschreibenOhneAufstieg() {
        QFETCH(int, stufe);
        QFETCH(int, punkte);
        QFETCH(int, satz);
        QFETCH(int, nachStufe);
        QFETCH(int, nachPunkte);
        const QString pfad = datei(QStringLiteral("f_%1.lg2").arg(QTest::currentDataTag()));
        {
            Satzdatei d(pfad);
            // The word's count starts at 2, so every row expects 3 after one write.
            d.setWert(satz, Wert::int16(2));
            d.setWert(SatzStufe, Wert::int16(qint16(stufe)));
            d.setWert(SatzPunkte, Wert::int16(qint16(punkte)));
        }
        const QByteArray vorher = Testumgebung::leseDatei(pfad);
        Stand st{stufe, punkte};
        QCOMPARE(weiter(st), nachStufe != stufe);
        wortSchreiben(pfad, satz);
        QCOMPARE(st.stufe, nachStufe);
        QCOMPARE(st.punkte, nachPunkte);
        Satzdatei d(pfad);
        QCOMPARE(d.wert(satz).ganzzahl(), 3);
        QCOMPARE(d.wert(SatzStufe).ganzzahl(), nachStufe);
        QCOMPARE(d.wert(SatzPunkte).ganzzahl(), nachPunkte);
        if (stufe == HoechsteStufe) {
            // nothing but the word's count changed
            const QByteArray nachher = Testumgebung::leseDatei(pfad);
            // Record satz spans bytes (satz − 1) × Satzlaenge up to satz × Satzlaenge; for record
            // 77 the first 76 records and everything from record 78 on must match byte for byte.
            QCOMPARE(nachher.left((satz - 1) * Satzlaenge), vorher.left((satz - 1) * Satzlaenge));
            QCOMPARE(nachher.mid(satz * Satzlaenge), vorher.mid(satz * Satzlaenge));
        }
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TstDurchgliedernStand)
#include "tst_durchgliedernstand.moc"
