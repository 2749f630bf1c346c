// The sound window: WaDa's rounding and failures, Pausi's message processing, PlaySound to the end.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/global.h"
#include "core/mm.h"
#include "platform/klang.h"
#include "platform/mmcontrol.h"
#include "platform/warten.h"
#include "testklang.h"
#include "testumgebung.h"

using namespace Testumgebung;
using Testklang::ton;

class TstMM : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() {
        einrichten(tmp);
        DatenablagePfad = tmp.path() + QLatin1Char('/');
        for (int ms : {400, 500, 501, 1200, 1499, 1500, 2500, 3500})
            schreibeDatei(DatenablagePfad + QStringLiteral("wav/t%1.wav").arg(ms), ton(ms));
        schreibeDatei(DatenablagePfad + "wav/Welchen Laut hörst du am Anfang.wav", ton(1500));
        schreibeDatei(DatenablagePfad + "wav/notiz.wav", "kein Klang\r\n");
    }
    void init() {
        Warten::setZeitfaktor(0.01);
        Klang::protokollLeeren();
    }

    void WaDa_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("2.5 s") << "wav\\t2500.wav" << 2;
        QTest::newRow("3.5 s") << "wav\\t3500.wav" << 4;
        QTest::newRow("0.4 s") << "wav\\t400.wav" << 0;
        QTest::newRow("0.5 s") << "wav\\t500.wav" << 0;
        QTest::newRow("0.501 s") << "wav\\t501.wav" << 1;
        QTest::newRow("1.499 s") << "wav\\t1499.wav" << 1;
        QTest::newRow("1.5 s") << "wav\\t1500.wav" << 2;
        QTest::newRow("other case, umlaut") << "WAV\\welchen laut HÖRST du am anfang.wav" << 2;
        QTest::newRow("missing") << "wav\\fehlt.wav" << 0;
        QTest::newRow("text file") << "wav\\notiz.wav" << 0;
        QTest::newRow("folder") << "wav" << 0;
    }
    void WaDa() {
        QFETCH(QString, datei);
        QFETCH(int, sekunden);
        QCOMPARE(MM::WaDa(DatenablagePfad + datei), sekunden);
        QVERIFY(!MM::MMC().offen());
        QVERIFY(Klang::protokoll().isEmpty());  // measuring plays nothing
    }

    void PausiLaesstTimerLaufen() {
        Warten::setZeitfaktor(0.1);  // 0.3 s become 30 ms
        int ticks = 0;
        QTimer timer;
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        const double start = Warten::uhr();
        MM::Pausi(0.3);
        const double dauer = Warten::uhr() - start;
        QVERIFY2(dauer >= 0.3 && dauer < 1.0, qPrintable(QString::number(dauer)));
        QVERIFY(ticks >= 1);
    }

    void PausiNullOderNegativEinDurchlauf_data() {
        QTest::addColumn<double>("sekunden");
        QTest::newRow("0") << 0.0;
        QTest::newRow("-1") << -1.0;
    }
    void PausiNullOderNegativEinDurchlauf() {
        QFETCH(double, sekunden);
        Warten::setZeitfaktor(1.0);
        bool gelaufen = false;
        QTimer::singleShot(0, this, [&] { gelaufen = true; });
        QElapsedTimer t;
        t.start();
        MM::Pausi(sekunden);
        QVERIFY(gelaufen);
        QVERIFY(t.elapsed() < 50);
    }

    void PlaySoundSpieltBisZumEnde() {
        Warten::setZeitfaktor(0.5);  // 1.2 s become 600 ms: a loaded machine still ends well inside the bound
        const QString datei = DatenablagePfad + "wav\\t1200.wav";
        bool waehrenddessen = false, spielteDabei = false;
        QTimer::singleShot(0, this, [&] {
            waehrenddessen = true;
            spielteDabei = MM::MMC().spielt();
        });
        const double start = Warten::uhr();
        MM::PlaySound(datei);
        const double dauer = Warten::uhr() - start;
        QVERIFY2(dauer >= 1.2 && dauer < 2.0, qPrintable(QString::number(dauer)));
        QVERIFY(waehrenddessen);  // messages were processed during the wait
        QVERIFY(spielteDabei);
        QVERIFY(!MM::MMC().offen());
        QVERIFY(!MM::MMC().spielt());
        QCOMPARE(Klang::protokoll().size(), 1);
        QCOMPARE(Klang::protokoll()[0].datei, datei);
        QCOMPARE(Klang::protokoll()[0].quelle, Klang::Quelle::Multimedia);
        QVERIFY(Klang::protokoll()[0].gefunden);
    }

    void PlaySoundFehlendeDateiWartetNicht() {
        Warten::setZeitfaktor(1.0);
        bool gelaufen = false;
        QTimer::singleShot(0, this, [&] { gelaufen = true; });
        QElapsedTimer t;
        t.start();
        MM::PlaySound(DatenablagePfad + "wav\\fehlt.wav");
        QVERIFY(t.elapsed() < 50);
        QVERIFY(gelaufen);
        QCOMPARE(Klang::protokoll().size(), 1);
        QVERIFY(!Klang::protokoll()[0].gefunden);
    }

    void WaDaWaehrendPlaySoundLaesstDenKlangSpielen() {
        // A click handler that measures a file while PlaySound waits.
        int gemessen = -1;
        bool spieltNoch = false;
        QTimer::singleShot(0, this, [&] {
            gemessen = MM::WaDa(DatenablagePfad + "wav\\t3500.wav");
            spieltNoch = MM::MMC().spielt();
        });
        MM::PlaySound(DatenablagePfad + "wav\\t1200.wav");
        QCOMPARE(gemessen, 4);
        QVERIFY(spieltNoch);
    }

    void MMCDirektGemessen() {
        // The windows' own length routine: open, length in ms, close; a failure leaves 0.
        MMControl& c = MM::MMC();
        c.Notify = false;
        c.Wait = true;
        c.Shareable = false;
        c.DeviceType = "Waveaudio";
        c.FileName = DatenablagePfad + "wav\\t1499.wav";
        c.Command("Open");
        QCOMPARE(c.Error(), 0);
        QCOMPARE(c.Length(), 1499);
        QVERIFY(!c.Wait);  // applies to one command only
        c.Command("Close");
        QCOMPARE(c.Length(), 0);
        c.FileName = DatenablagePfad + "wav\\fehlt.wav";
        c.Command("Open");
        QVERIFY(c.Error() != 0);
        QCOMPARE(c.Length(), 0);
        c.Command("Close");
        QCOMPARE(c.Error(), 0);
    }

    void eigenesSteuerelementSpieltMitWarten() {
        // Play with Wait holds until the end, as the control's blocking play does.
        MMControl c;
        c.FileName = DatenablagePfad + "wav\\t500.wav";
        c.Command("Open");
        c.Wait = true;
        const double start = Warten::uhr();
        c.Command("Play");
        QVERIFY(Warten::uhr() - start >= 0.5);
        QVERIFY(!c.spielt());
        QVERIFY(Klang::protokoll().value(0).blockierend);
        c.Command("Close");
    }
};

QTEST_MAIN(TstMM)
#include "tst_mm.moc"
