// The tracing rules without a window: film paths, key letters, the test's draw and its statistics.
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "core/global.h"
#include "exercises/tracing/spurregeln.h"
#include "konto/satzdatei.h"
#include "testumgebung.h"

using namespace Spurregeln;
// Registers Fall with Qt's meta-type system so it can serve as a data column in filmpfad_data and
// be read back by QFETCH in filmpfad.
Q_DECLARE_METATYPE(Spurregeln::Fall)

class TstSpurregeln : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    // Points the data store at the temporary directory, with a trailing slash. Every expected film
    // path in filmpfad is built by appending "swf\\" to this value, so the slash is part of the
    // contract.
    void initTestCase() { DatenablagePfad = tmp.path() + QStringLiteral("/"); }

    // The rows map inputs to paths. Font 1 and 4 to 6 give QuarzN, 2 gives QuarzS, 3 gives QuarzB,
    // and 0 gives no font folder. Duktus 1 gives ag, 2 gives dg, and 3 gives no folder. Klein
    // gives "kl", Gross and GrossFest give "gr", and the window number ends the name. Names such
    // as "ak", "Ak" and "Uk" reduce to their first letter. "Qu" in window 2 with GrossFest (or
    // "QU") becomes "Qugr", while Gross keeps "Qu".
    void filmpfad_data() {
        QTest::addColumn<double>("schriftart");
        QTest::addColumn<double>("duktus");
        QTest::addColumn<QString>("buchstabe");
        QTest::addColumn<int>("fenster");
        QTest::addColumn<Fall>("fall");
        QTest::addColumn<QString>("film");
        QTest::newRow("1 ag klein Übung") << 1.0 << 1.0 << QStringLiteral("a") << 1 << Fall::Klein << QStringLiteral("QuarzN\\ag\\a-kl-1.swf");
        QTest::newRow("2 dg groß Test") << 2.0 << 2.0 << QStringLiteral("M") << 2 << Fall::Gross << QStringLiteral("QuarzS\\dg\\M-gr-2.swf");
        QTest::newRow("3 ag nur groß Übung") << 3.0 << 1.0 << QStringLiteral("A") << 1 << Fall::GrossFest << QStringLiteral("QuarzB\\ag\\A-gr-1.swf");
        QTest::newRow("4 wie 1") << 4.0 << 2.0 << QStringLiteral("b") << 2 << Fall::Klein << QStringLiteral("QuarzN\\dg\\b-kl-2.swf");
        QTest::newRow("5 wie 1") << 5.0 << 1.0 << QStringLiteral("ä") << 1 << Fall::Klein << QStringLiteral("QuarzN\\ag\\ä-kl-1.swf");
        QTest::newRow("6 wie 1") << 6.0 << 1.0 << QStringLiteral("Ü") << 2 << Fall::Gross << QStringLiteral("QuarzN\\ag\\Ü-gr-2.swf");
        QTest::newRow("0 ohne Schrift") << 0.0 << 1.0 << QStringLiteral("a") << 1 << Fall::Klein << QStringLiteral("ag\\a-kl-1.swf");
        QTest::newRow("Duktus 3 ohne Ordner") << 1.0 << 3.0 << QStringLiteral("a") << 1 << Fall::Klein << QStringLiteral("QuarzN\\a-kl-1.swf");
        QTest::newRow("ak ist a") << 1.0 << 1.0 << QStringLiteral("ak") << 1 << Fall::Klein << QStringLiteral("QuarzN\\ag\\a-kl-1.swf");
        QTest::newRow("Ak ist A") << 1.0 << 1.0 << QStringLiteral("Ak") << 1 << Fall::Gross << QStringLiteral("QuarzN\\ag\\A-gr-1.swf");
        QTest::newRow("Uk ist U") << 1.0 << 2.0 << QStringLiteral("Uk") << 1 << Fall::GrossFest << QStringLiteral("QuarzN\\dg\\U-gr-1.swf");
        QTest::newRow("Qugr Übung") << 1.0 << 1.0 << QStringLiteral("Qugr") << 1 << Fall::GrossFest << QStringLiteral("QuarzN\\ag\\Qugr-gr-1.swf");
        QTest::newRow("Qu Übung umschaltbar") << 1.0 << 1.0 << QStringLiteral("Qu") << 1 << Fall::Gross << QStringLiteral("QuarzN\\ag\\Qu-gr-1.swf");
        QTest::newRow("Qu Test nur groß") << 1.0 << 1.0 << QStringLiteral("Qu") << 2 << Fall::GrossFest << QStringLiteral("QuarzN\\ag\\Qugr-gr-2.swf");
        QTest::newRow("QU Test nur groß") << 1.0 << 1.0 << QStringLiteral("QU") << 2 << Fall::GrossFest << QStringLiteral("QuarzN\\ag\\Qugr-gr-2.swf");
        QTest::newRow("Qu Test umschaltbar") << 1.0 << 1.0 << QStringLiteral("Qu") << 2 << Fall::Gross << QStringLiteral("QuarzN\\ag\\Qu-gr-2.swf");
        QTest::newRow("qu Test klein") << 1.0 << 1.0 << QStringLiteral("qu") << 2 << Fall::Klein << QStringLiteral("QuarzN\\ag\\qu-kl-2.swf");
    }
    // The font and duktus numbers go through schriftordner and duktusordner before filmpfad joins
    // them with the letter, window and case. The result must match the store path plus "swf\\"
    // plus the row's relative film path, with backslashes throughout.
    void filmpfad() {
        QFETCH(double, schriftart);
        QFETCH(double, duktus);
        QFETCH(QString, buchstabe);
        QFETCH(int, fenster);
        QFETCH(Fall, fall);
        QFETCH(QString, film);
        QCOMPARE(Spurregeln::filmpfad(schriftordner(schriftart), duktusordner(duktus), buchstabe, fenster, fall),
                 DatenablagePfad + QStringLiteral("swf\\") + film);
    }

    // Four key indices are checked in all three cases. Klein gives lower case, Gross capitalises,
    // and GrossFest matches Gross except that "qu" becomes "Qugr". klangname strips that "gr"
    // again. ersterBuchstabeGross returns only the first character, upper- or lower-cased by its
    // flag, so "qu" becomes "Q".
    void tastenbuchstaben() {
        const QStringList klein{"qu", "ek", "ä", "sch"}, gross{"Qu", "Ek", "Ä", "Sch"}, fest{"Qugr", "Ek", "Ä", "Sch"};
        const int index[4] = {0, 2, 26, 41};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tastenbuchstabe(index[i], Fall::Klein), klein[i]);
            QCOMPARE(tastenbuchstabe(index[i], Fall::Gross), gross[i]);
            QCOMPARE(tastenbuchstabe(index[i], Fall::GrossFest), fest[i]);
        }
        QCOMPARE(klangname(QStringLiteral("Qugr")), QStringLiteral("Qu"));
        QCOMPARE(ersterBuchstabeGross(QStringLiteral("ü"), true), QStringLiteral("Ü"));
        QCOMPARE(ersterBuchstabeGross(QStringLiteral("qu"), true), QStringLiteral("Q"));
        QCOMPARE(ersterBuchstabeGross(QStringLiteral("Ö"), false), QStringLiteral("ö"));
    }

    // Every slot of the random range once: which sounds a task can be.
    void ziehen_data() {
        QTest::addColumn<bool>("giftschrank");
        QTest::addColumn<QString>("laute");
        QTest::newRow("Giftschrank zu") << true << QStringLiteral("a ä b d e f g h i j k l m n o ö p qu r s t u ü w z");
        QTest::newRow("Giftschrank offen") << false << QStringLiteral("a ä b c d e f g h i j k l m n o ö p qu r s t u ü v w x y z");
    }
    // The random source returns the middle of the current slot on its first call, for example 3.5
    // / AnzahlLaute for slot 3, which keeps the draw clear of slot borders. Later calls return
    // 0.0, so a slot that ziehen refuses falls back to the start of the range.
    void ziehen() {
        QFETCH(bool, giftschrank);
        QFETCH(QString, laute);
        QStringList gezogen;
        for (int slot = 0; slot < AnzahlLaute; ++slot) {
            bool erster = true;
            // the slot first, then a at the start of the range when it is refused
            const int n = Spurregeln::ziehen([&] {
                const double z = erster ? (slot + 0.5) / AnzahlLaute : 0.0;
                erster = false;
                return z;
            }, giftschrank);
            // A refused slot is redrawn at 0.0 and comes back as sound 1, which the expected list
            // shows to be "a". Such results are skipped except in slot 0, where 1 is the slot's
            // own sound. This makes each slot contribute at most once.
            if (n != 1 || slot == 0) gezogen << lautbuchstabe(n, false);
        }
        QCOMPARE(gezogen.join(QLatin1Char(' ')), laute);
        // Index 24 with the capital flag gives "Qu", the upper-case form of the "qu" in the drawn
        // lists.
        QCOMPARE(lautbuchstabe(24, true), QStringLiteral("Qu"));
    }
};

// Runs without a GUI application object, since these rules open no window.
QTEST_GUILESS_MAIN(TstSpurregeln)
#include "tst_spurregeln.moc"
