// "Wörter verwandeln" as a child uses it: the frame and its levers, dropping and taking back a letter, the
// eye with its counters, the statistics at a task's end, the reward and the level-up.
#include <QLabel>
#include <QPointer>
#include <QQueue>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/words/verwandeln.h"
#include "exercises/words/woerterfenster.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testumgebung.h"
#include "woertertest.h"

namespace {
// The draw that gives row z at a level of eight rows starting at `erste`.
double fuer(int zeile, int erste) { return (zeile - erste + 0.5) / 8.0; }
}  // namespace

class TstVerwandeln : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QPointer<verwandeln> f;
    QQueue<double> zahlen;

    QString lg5() const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg5"); }
    template <typename T>
    T* ctl(const QString& name) {
        T* w = f->findChild<T*>(name);
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    Bild* bild(const QString& name) { return ctl<Bild>(name); }
    void hebel(int i) { bild(feldName(QStringLiteral("LinksRechts"), i))->MouseDown(); }
    void schalter(int k) { bild(feldName(QStringLiteral("schalter"), k))->MouseDown(); }
    void auge() { bild(QStringLiteral("kontrolle"))->MouseDown(); }
    QStringList klaenge() {
        QStringList l;
        for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
        return l;
    }
    int satz(int r) { return Satzdatei(lg5()).wert(r).ganzzahl(); }

    // Opens the window at a level with the draws given (row draw, start-letter draw, offered-place draw ...).
    void oeffnen(int stufe, int punkte, const QList<double>& ziehungen, int modus = 1) {
        {
            Satzdatei d(lg5());
            d.setWert(1, Wert::int16(qint16(stufe)));
            d.setWert(2, Wert::int16(qint16(punkte)));
            for (int r = 3; r <= 11; ++r) d.setWert(r, Wert::int16(0));
        }
        Satzdatei(ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg1")).setWert(13, Wert::int16(qint16(modus)));
        zahlen.clear();
        for (double z : ziehungen) zahlen.enqueue(z);
        f = static_cast<verwandeln*>(Formular::holen(QStringLiteral("verwandeln")));
        Uebungsfenster::zufallsquelleSetzen([this] { return zahlen.isEmpty() ? 0.0 : zahlen.dequeue(); });
        f->Show();
        Klang::protokollLeeren();
        Warten::protokollLeeren();
    }
    // Row 4 (Wal to Tal, the place is 1) with the target letter offered at the top.
    void walZuTal() {
        oeffnen(1, 0, {fuer(4, 1), 0.0, 0.0});
        QCOMPARE(f->aufgabe().startwort, QStringLiteral("Wal"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label2(1)"))->text(), QStringLiteral("T"));
    }
    void richtigLoesen() {  // letter 1 under the marker, the target letter dropped, the eye
        hebel(0);
        hebel(0);
        schalter(1);
        auge();
    }

private slots:
    void initTestCase() {
        ablage = Woertertest::einrichten(tmp, QStringLiteral("1a"), QStringLiteral("Ben"));
        QVERIFY(!ablage.isEmpty());
        CoreFensterRegistrieren();
        WoerterFensterRegistrieren();
    }
    void cleanup() {
        if (f) f->Unload();
        QTRY_VERIFY(!f);
        if (Formular* h = Formular::finden(QStringLiteral("Haupt"))) h->Unload();
    }

    void geometrie_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QList<int>>("hebel");
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("endanschlaege");
        QTest::newRow("three letters: lever 1 at its end stop") << 4 << 1 << QList<int>{1} << 3 << 238 << 1;
        QTest::newRow("six letters: place 5 and 6 reachable") << 32 << 5 << QList<int>{1, 1, 1, 1} << 6 << 103 << 1;
        QTest::newRow("lever 0: letter 1 after two pulls") << 4 << 1 << QList<int>{0, 0} << 1 << 328 << 0;
        QTest::newRow("lever 0: the third pull is the end stop") << 4 << 1 << QList<int>{0, 0, 0} << 1 << 328 << 1;
    }
    void geometrie() {
        QFETCH(int, zeile);
        QFETCH(int, stufe);
        QFETCH(QList<int>, hebel);
        QFETCH(int, marker);
        QFETCH(int, links);
        QFETCH(int, endanschlaege);
        oeffnen(stufe, 0, {fuer(zeile, stufe == 5 ? 31 : 1), 0.9, 0.0});
        QCOMPARE(f->markerPosition(), 3);
        QCOMPARE(f->rahmenLinks(), 238);
        for (int i : hebel) this->hebel(i);
        QCOMPARE(f->markerPosition(), marker);
        QCOMPARE(f->rahmenLinks(), links);
        QCOMPARE(klaenge().count(QStringLiteral("hebelkaputt.wav")), endanschlaege);
        QCOMPARE(klaenge().count(QStringLiteral("hebel.wav")), int(hebel.size()) - endanschlaege);
    }

    // The same row never twice in a row; the second draw of the start letter makes the other word the start.
    void nieDieselbeZeile() {
        oeffnen(2, 0, {fuer(10, 9), 0.0, 0.0, fuer(10, 9), fuer(10, 9), fuer(11, 9), 0.9, 0.0});
        QCOMPARE(f->aufgabe().startwort, QStringLiteral("Dose"));
        bild(QStringLiteral("Neu"))->MouseDown();
        QCOMPARE(f->aufgabe().zeile, 11);
        QCOMPARE(f->aufgabe().startwort, QStringLiteral("Hose"));
        QCOMPARE(f->aufgabe().zielwort, QStringLiteral("Dose"));
    }

    // A letter placed blocks levers and switches; the back lever frees the word again.
    void platzierenUndZurueck() {
        walZuTal();
        schalter(2);
        QCOMPARE(ctl<QLabel>(QStringLiteral("label1(3)"))->text(), ctl<QLabel>(QStringLiteral("Label2(2)"))->text());
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("l"));
        Klang::protokollLeeren();
        hebel(0);
        schalter(3);
        QCOMPARE(klaenge(), (QStringList{"hebelkaputt.wav", "hebelkaputt.wav"}));
        QCOMPARE(f->markerPosition(), 3);
        bild(QStringLiteral("imgAufgabe"))->Click();
        QCOMPARE(klaenge().mid(2), (QStringList{"roboter.wav", "wortzurückin.wav", "Wal.wav"}));
        bild(QStringLiteral("Rückwärts"))->MouseDown();
        QCOMPARE(ctl<QLabel>(QStringLiteral("label1(3)"))->text(), QStringLiteral("l"));
        QVERIFY(ctl<QLabel>(QStringLiteral("Label4"))->text().isEmpty());
        const QPalette p = ctl<QLabel>(QStringLiteral("Label2(2)"))->palette();
        QVERIFY(p.color(QPalette::WindowText) != p.color(QPalette::Window));
        hebel(0);
        QCOMPARE(f->markerPosition(), 2);
    }

    // The same wrong placement checked twice counts twice; a right check afterwards gives no reward, and the
    // task's end writes 3 and 4 (wrong checks plus one), 5, 6, 9 and 10.
    void augeUndStatistik() {
        walZuTal();
        schalter(1);  // the right letter at the wrong place
        auge();
        QCOMPARE(klaenge().mid(klaenge().indexOf(QStringLiteral("kenneichnicht.wav"))),
                 (QStringList{"kenneichnicht.wav", "welchestelleindemwort.wav", "Wal.wav", "andersklingtalsin.wav", "Tal.wav"}));
        auge();
        QCOMPARE(ctl<QLabel>(QStringLiteral("label1(1)"))->palette().color(QPalette::Window), QColor(255, 0, 0));
        QVERIFY(bild(QStringLiteral("Image5"))->zeigt(bilder::bild(QStringLiteral("vMeter"), 2)));
        QCOMPARE(satz(9), 0);  // nothing written before the task ends
        bild(QStringLiteral("Rückwärts"))->MouseDown();
        richtigLoesen();
        QCOMPARE(ctl<QLabel>(QStringLiteral("label1(1)"))->palette().color(QPalette::Window), QColor(0, 255, 0));
        QCOMPARE(satz(11), 0);
        QCOMPARE(satz(2), 0);
        bild(QStringLiteral("Neu"))->MouseDown();
        QCOMPARE((QList<int>{satz(3), satz(4), satz(5), satz(6), satz(7), satz(8), satz(9), satz(10)}),
                 (QList<int>{1, 3, 2, 0, 0, 0, 1, 0}));
    }

    // A new task: never worked writes nothing but counts a skip; worked and unsolved writes 7, 8, 5, 6, 9, 10.
    void uebersprungen() {
        walZuTal();
        const QByteArray vorher = Testumgebung::leseDatei(lg5());
        bild(QStringLiteral("Neu"))->MouseDown();  // the next draws are 0: row 1, Opa to Oma, "m" offered first
        QCOMPARE(Testumgebung::leseDatei(lg5()), vorher);
        QCOMPARE(f->aufgabe().zielwort, QStringLiteral("Oma"));
        hebel(0);
        schalter(2);  // a wrong letter at the place
        auge();
        QCOMPARE(klaenge().last(), QStringLiteral("stelleschongefunden.wav"));
        bild(QStringLiteral("Neu"))->MouseDown();
        QCOMPARE((QList<int>{satz(3), satz(4), satz(5), satz(6), satz(7), satz(8), satz(9), satz(10)}),
                 (QList<int>{0, 0, 0, 1, 1, 1, 1, 2}));
    }

    // Skips counted by the same child on another workstation meanwhile stay: the window adds its own.
    void uebersprungenZweiArbeitsplaetze() {
        walZuTal();
        Satzdatei(lg5()).setWert(10, Wert::int16(5));
        bild(QStringLiteral("Neu"))->MouseDown();
        hebel(0);
        schalter(2);
        auge();
        bild(QStringLiteral("Neu"))->MouseDown();
        QCOMPARE(satz(10), 7);
        QCOMPARE(satz(9), 1);
    }

    // The tenth error-free task: ten lamps with "points.wav" while the old level stays, then five blinks
    // with "points2.wav" and the new level; the door and the lever clicked meanwhile do nothing.
    void aufstieg() {
        oeffnen(1, 9, {fuer(4, 1), 0.0, 0.0, fuer(12, 9), 0.0, 0.0});
        const QPixmap an = bild(QStringLiteral("Lampe(1)"))->Picture();
        QSet<QString> stufeBeiLampen;
        QTimer wache;
        bool geklickt = false;
        connect(&wache, &QTimer::timeout, this, [&] {
            if (f && f->belohnungLaeuft() && bild(QStringLiteral("Lampe(10)"))->zeigt(an))
                stufeBeiLampen.insert(ctl<QLabel>(QStringLiteral("lblLevel"))->text());
            if (geklickt || !f || !f->belohnungLaeuft()) return;
            geklickt = true;
            bild(QStringLiteral("imgende"))->MouseDown();
            bild(QStringLiteral("Neu"))->MouseDown();
        });
        wache.start(0);
        richtigLoesen();
        wache.stop();
        QVERIFY(geklickt);
        QCOMPARE(stufeBeiLampen, QSet<QString>{QStringLiteral("1")});
        QVERIFY(f && f->istGeladen());
        QCOMPARE(f->aufgabe().zeile, 4);
        const QStringList k = klaenge();
        const int a = k.indexOf(QStringLiteral("points.wav"));
        QStringList erwartet = QStringList(10, QStringLiteral("points.wav")) + QStringList(5, QStringLiteral("points2.wav"));
        QCOMPARE(k.mid(a), erwartet);
        QVERIFY(Klang::protokoll().last().blockierend);
        QCOMPARE(satz(1), 2);
        QCOMPARE(satz(2), 0);
        QCOMPARE(satz(11), 1);
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblLevel"))->text(), QStringLiteral("2"));
        // the next task comes from level 2
        bild(QStringLiteral("Neu"))->MouseDown();
        QCOMPARE(f->aufgabe().zeile, 12);
        QCOMPARE(satz(3), 1);
        QCOMPARE(satz(4), 1);
    }

    void stufe6NurSatz11() {
        oeffnen(6, 0, {(4 - 0.5) / 38.0, 0.0, 0.0});
        QCOMPARE(f->aufgabe().zeile, 4);
        QVERIFY(!bild(QStringLiteral("Lampe(1)"))->isVisibleTo(f));
        richtigLoesen();
        QCOMPARE(satz(11), 1);
        QCOMPARE(satz(1), 6);
        QCOMPARE(satz(2), 0);
        QVERIFY(!klaenge().contains(QStringLiteral("points.wav")));
    }

    void grossbuchstaben() {
        oeffnen(1, 0, {fuer(4, 1), 0.0, 0.0}, 2);
        QCOMPARE(f->aufgabe().startwort, QStringLiteral("WAL"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("label1(3)"))->text(), QStringLiteral("L"));
        bild(QStringLiteral("HörenZielwort"))->MouseDown();
        QCOMPARE(Klang::protokoll().last().datei, ablage + QStringLiteral("wav2\\TAL.wav"));
        QVERIFY(Klang::protokoll().last().gefunden);
        QVERIFY(!bild(QStringLiteral("StartZielBild(0)"))->Picture().isNull());
    }

    void tuer() {
        walZuTal();
        schalter(1);
        auge();
        bild(QStringLiteral("imgende"))->MouseDown();
        QVERIFY(!f->istGeladen());
        QCOMPARE(satz(7), 1);  // the worked task is written at the door
        QCOMPARE(satz(5), 1);
    }
};

QTEST_MAIN(TstVerwandeln)
#include "tst_verwandeln.moc"
