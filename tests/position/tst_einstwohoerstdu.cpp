// The teacher page of the sound-position exercise: letters, counts with shares, the child's own choice, the reset.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/position/positionfenster.h"
#include "exercises/position/wolautstand.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "teacher/kontoentfernen.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"

namespace {
// The three backgrounds a letter label can show: green for an active letter, red for an inactive
// one (A after the reset in wahlUndNullen), grey for the six locked letters.
const QColor kGruen(128, 255, 128), kRot(255, 128, 128), kGrau(192, 192, 192);
// Expected message when the last green letter is switched off; A is then switched on instead.
const QString kMindestens = QStringLiteral("Mindestens EIN Laut MUSS aktiviert sein! Laut Aa wurde aktiviert.");
}  // namespace

class TstEinstWoHoerstDu : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // QPointer becomes null once the page is destroyed, so oeffnen and cleanup only unload a page
    // that still exists.
    QPointer<Formular> seite;

    // The child's file for the class and child set in initTestCase and init, resolved to a real
    // path.
    QString lgd() const { return Pfad::aufloesen(WoLautStand::pfad(AktuelleKlasse, AktuellesKind)); }
    template <typename T>
    T* ctl(const QString& name) {
        T* c = seite->findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    QLabel* buchstabe(int i) { return ctl<QLabel>(feldName(QStringLiteral("lblAnlaut"), i)); }
    // The label's background colour, which is what is compared against kGruen, kRot and kGrau.
    static QColor farbe(QLabel* l) { return l->palette().color(QPalette::Window); }
    // Unloads the previous page and runs the deferred destruction before fetching the page again,
    // so each call shows a newly opened page.
    void oeffnen() {
        if (seite) seite->Unload();
        Formular::aufgeschobeneZerstoeren();
        seite = Formular::holen(QStringLiteral("einstwohoerstdu"));
        QVERIFY(seite);
        seite->Show();
    }
    void klick(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }
    // Writes records 1 to 26, where record n stands for letter A+n-1: 1 when that letter is in the
    // string, otherwise 0. For example, "BD" gives 1 in records 2 and 4 and 0 elsewhere.
    void nurAktiv(const QString& buchstaben) {
        Satzdatei d(lgd());
        for (int n = 1; n <= 26; ++n) d.setWert(n, Wert::int16(buchstaben.contains(QChar(u'A' + n - 1)) ? 1 : 0));
    }
    // Texts of all messages logged since init cleared the log.
    QStringList meldungen() {
        QStringList l;
        for (const auto& m : Meldung::protokoll()) l << m.text;
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!DatenablagePfad.isEmpty());
        LehrerFensterRegistrieren();
        PositionFensterRegistrieren();
        AktuelleKlasse = QStringLiteral("1a");
    }
    // Each test gets a freshly created account "Neu"; it is removed first, so creation must report
    // Angelegt.
    void init() {
        AktuellesKind = QStringLiteral("Neu");
        KinderKontoEntfernen(AktuelleKlasse, AktuellesKind);
        QCOMPARE(KinderKontoAnlegen(AktuelleKlasse, AktuellesKind), KontoErgebnis::Angelegt);
        Meldung::protokollLeeren();
    }
    // Destroying the page here means no test sees a page left over from the one before.
    void cleanup() {
        if (seite) seite->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

    // A new account: green letters but the six locked grey ones, empty counts, totals without shares.
    void neuesKonto() {
        oeffnen();
        QCOMPARE(seite->windowTitle(), QStringLiteral("Wo hörst du den Laut?"));
        for (int i = 1; i <= 26; ++i) {
            const QChar b(u'A' + i - 1);
            // The label text is the capital, three spaces and the small letter, e.g. "B   b".
            QCOMPARE(buchstabe(i)->text(), QString(b) + QStringLiteral("   ") + b.toLower());
            const bool gesperrt = QStringLiteral("CJQVXY").contains(b);
            QCOMPARE(farbe(buchstabe(i)), gesperrt ? kGrau : kGruen);
            QCOMPARE(buchstabe(i)->toolTip(), gesperrt ? QStringLiteral("Buchstabe ist nicht lautgetreu!")
                                                       : buchstabe(i)->text() + QStringLiteral(" = aktiviert"));
            QVERIFY(ctl<QLabel>(feldName(QStringLiteral("LblAnlaut3"), i))->text().isEmpty());
            QVERIFY(ctl<QLabel>(feldName(QStringLiteral("LblAnlaut2"), i))->text().isEmpty());
        }
        // Totals on a new account show no share in brackets.
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGesamt(1)"))->text(), QStringLiteral(" 0"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGesamt(2)"))->text(), QStringLiteral(" 0"));
        QVERIFY(ctl<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked());
    }

    void summen_data() {
        QTest::addColumn<int>("falsch");
        QTest::addColumn<int>("richtig");
        QTest::addColumn<QString>("textFalsch");
        QTest::addColumn<QString>("textRichtig");
        // Shares are rounded percentages of the sum: 1 of 3 is 33.3 → 33% and 2 of 3 is 66.7 →
        // 67%. With a 0/0 sum no share is shown at all, and two int16 maxima still give 50% each.
        QTest::newRow("1/2") << 1 << 2 << " 1 (33%)" << " 2 (67%)";
        QTest::newRow("0/5") << 0 << 5 << " 0 (0%)" << " 5 (100%)";
        QTest::newRow("400/100") << 400 << 100 << " 400 (80%)" << " 100 (20%)";
        QTest::newRow("0/0") << 0 << 0 << " 0" << " 0";
        QTest::newRow("32767/32767") << 32767 << 32767 << " 32767 (50%)" << " 32767 (50%)";
    }
    void summen() {
        QFETCH(int, falsch);
        QFETCH(int, richtig);
        {
            Satzdatei d(lgd());
            // Record 79 holds the wrong total and record 80 the right total; records 26+n and 52+n
            // hold the right and wrong counts of letter n.
            d.setInt16(79, qint16(falsch));
            d.setInt16(80, qint16(richtig));
            d.setInt16(26 + 2, 7);   // B right
            d.setInt16(52 + 2, 12);  // B wrong
        }
        oeffnen();
        QTEST(ctl<QLabel>(QStringLiteral("LblAnlautGesamt(1)"))->text(), "textFalsch");
        QTEST(ctl<QLabel>(QStringLiteral("LblAnlautGesamt(2)"))->text(), "textRichtig");
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlaut3(2)"))->text(), QStringLiteral(" 7"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlaut2(2)"))->text(), QStringLiteral(" 12"));
    }

    // Switching letters writes at once; the last green letter cannot go: A comes on with a message.
    void buchstabenSchalten_data() {
        QTest::addColumn<QString>("aktiv");
        QTest::addColumn<int>("feld");
        QTest::addColumn<QString>("gruenDanach");
        QTest::addColumn<QStringList>("gemeldet");
        // Rows give the active letters, the clicked label number, the letters green afterwards and
        // the messages expected.
        QTest::newRow("M aus") << "BM" << 13 << "B" << QStringList{};
        QTest::newRow("R an") << "B" << 18 << "BR" << QStringList{};
        QTest::newRow("letztes B") << "B" << 2 << "A" << QStringList{kMindestens};
        QTest::newRow("letztes A") << "A" << 1 << "A" << QStringList{kMindestens};
        QTest::newRow("C gesperrt") << "B" << 3 << "B"
                                    << QStringList{QStringLiteral("Dieser Buchstabe ist meistens nicht lautgetreu. Er kann daher in "
                                                                  "dieser Übung nicht aktiviert werden.")};
    }
    void buchstabenSchalten() {
        QFETCH(QString, aktiv);
        QFETCH(int, feld);
        QFETCH(QString, gruenDanach);
        nurAktiv(aktiv);
        // Record 3 is the locked C; it is kept to check that no click changes it.
        const Wert cVorher = Satzdatei(lgd()).wert(3);
        oeffnen();
        klick(buchstabe(feld));
        QTEST(meldungen(), "gemeldet");
        // What shows and what the file holds agree, also after a reload.
        for (int runde = 0; runde < 2; ++runde) {
            Satzdatei d(lgd());
            for (int n = 1; n <= 26; ++n) {
                // Locked letters are skipped because they are grey, never green.
                if (WoLautStand::gesperrt(n)) continue;
                const bool gruen = gruenDanach.contains(QChar(u'A' + n - 1));
                QCOMPARE(farbe(buchstabe(n)) == kGruen, gruen);
                QCOMPARE(d.wert(n).gleich(1), gruen);
            }
            QCOMPARE(d.wert(3).ganzzahl(), cVorher.ganzzahl());
            oeffnen();
        }
    }

    // Pressing an option writes record 81 at once, also when it is already chosen; the reset clears the
    // counts only.
    void wahlUndNullen() {
        {
            Satzdatei d(lgd());
            // Each count record holds its own number, so any record the reset misses stays
            // non-zero.
            for (int r = 27; r <= 80; ++r) d.setInt16(r, qint16(r));
        }
        nurAktiv(QStringLiteral("BD"));
        oeffnen();
        // mousePress is enough: the choice is written on the press. Option1(1) stores 0 and
        // Option1(0) stores -1.
        QTest::mousePress(ctl<QRadioButton>(QStringLiteral("Option1(1)")), Qt::LeftButton);
        QCOMPARE(int(Satzdatei(lgd()).int16(81)), 0);
        QTest::mousePress(ctl<QRadioButton>(QStringLiteral("Option1(0)")), Qt::LeftButton);
        QCOMPARE(int(Satzdatei(lgd()).int16(81)), -1);
        QTest::mousePress(ctl<QRadioButton>(QStringLiteral("Option1(0)")), Qt::LeftButton);
        QCOMPARE(int(Satzdatei(lgd()).int16(81)), -1);
        {
            // Changing record 81 behind the page and reopening shows that the choice shown is read
            // from the file.
            Satzdatei(lgd()).setInt16(81, 0);
        }
        oeffnen();
        QVERIFY(ctl<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());

        // Answering No must leave the file byte for byte unchanged.
        const QByteArray vorher = Testumgebung::leseDatei(lgd());
        Meldung::antwortenVorgeben({vbNo});
        klick(ctl<QPushButton>(QStringLiteral("CmdNullen")));
        QCOMPARE(Testumgebung::leseDatei(lgd()), vorher);
        QCOMPARE(Meldung::protokoll().last().titel, QStringLiteral("Zähler nullen?"));
        QCOMPARE(Meldung::protokoll().last().text,
                 QStringLiteral("Die Zähler der Übung 'Wo hörst Du den Laut?' werden für das aktuelle Kinderkonto auf Null "
                                "zurückgestellt.\r\n\r\nZähler jetzt nullen?"));
        QCOMPARE(Meldung::protokoll().last().knoepfe, int(vbYesNo));

        Meldung::antwortenVorgeben({vbYes});
        klick(ctl<QPushButton>(QStringLiteral("CmdNullen")));
        const QByteArray nachher = Testumgebung::leseDatei(lgd());
        // Records are 128 bytes: the first 26 × 128 bytes are the letter records and from 80 × 128
        // on lies record 81, so only records 27 to 80 may change.
        QCOMPARE(nachher.left(26 * 128), vorher.left(26 * 128));
        QCOMPARE(nachher.mid(80 * 128), vorher.mid(80 * 128));
        Satzdatei d(lgd());
        for (int r = 27; r <= 80; ++r) QCOMPARE(int(d.int16(r)), 0);
        for (int i = 1; i <= 26; ++i) QVERIFY(ctl<QLabel>(feldName(QStringLiteral("LblAnlaut3"), i))->text().isEmpty());
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGesamt(1)"))->text(), QStringLiteral(" 0"));
        QCOMPARE(farbe(buchstabe(2)), kGruen);
        // Only B and D were active, so A shows red after the reset while B stays green.
        QCOMPARE(farbe(buchstabe(1)), kRot);
        QVERIFY(ctl<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());
    }
};

QTEST_MAIN(TstEinstWoHoerstDu)
#include "tst_einstwohoerstdu.moc"
