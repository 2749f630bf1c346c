// The sound window: WaDa's rounding and failures, Pausi's message processing, PlaySound to the end.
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

// Tests MM's sound routines against small generated wave files, with waits sped up and sounds and
// waits logged so that each test can count what was played and how long was waited.
class TstMM : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() {
        einrichten(tmp);
        DatenablagePfad = tmp.path() + QLatin1Char('/');
        // The lengths sit around rounding edges, and the expected seconds in WaDa_data round
        // halves to the even number: 500 ms gives 0, 1500 and 2500 ms give 2, 3500 ms gives 4,
        // while 501 ms already gives 1.
        for (int ms : {400, 500, 501, 1200, 1499, 1500, 2500, 3500})
            schreibeDatei(DatenablagePfad + QStringLiteral("wav/t%1.wav").arg(ms), ton(ms));
        // This name is later asked for in other letter case and with backslashes, so the lookup
        // must match it anyway.
        schreibeDatei(DatenablagePfad + "wav/Welchen Laut hörst du am Anfang.wav", ton(1500));
        // A file with the wav suffix but text inside, which measuring must report as 0 seconds.
        schreibeDatei(DatenablagePfad + "wav/notiz.wav", "kein Klang\r\n");
    }
    void init() {
        // Each test starts with the wait factor at 0.01 and an empty sound log, so the log checks
        // count only that test's calls.
        Warten::setZeitfaktor(0.01);
        Klang::protokollLeeren();
    }
    // Releases the hold that some tests set, so no later test finds a sound still kept audible.
    void cleanup() { Klang::fuerTestsHalten(false); }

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
        // A missing file, a text file and a folder each measure as 0.
        QTest::newRow("missing") << "wav\\fehlt.wav" << 0;
        QTest::newRow("text file") << "wav\\notiz.wav" << 0;
        QTest::newRow("folder") << "wav" << 0;
    }
    void WaDa() {
        QFETCH(QString, datei);
        QFETCH(int, sekunden);
        QCOMPARE(MM::WaDa(DatenablagePfad + datei), sekunden);
        // Measuring must leave the shared control closed again.
        QVERIFY(!MM::MMC().offen());
        QVERIFY(Klang::protokoll().isEmpty());  // measuring plays nothing
    }

    void PausiLaesstTimerLaufen() {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);  // due at every pass of the event loop
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        Warten::protokollLeeren();
        const double start = Warten::uhr();
        MM::Pausi(0.3);
        QVERIFY(Warten::uhr() - start >= 0.3);  // the wait's own deadline, which a loaded machine only passes later
        QVERIFY(ticks >= 1);
        // One logged wait with the exact requested seconds shows that Pausi waits once, not in
        // slices.
        QCOMPARE(Warten::protokoll().size(), 1);
        QCOMPARE(Warten::protokoll()[0].sekunden, 0.3);
    }

    void PausiNullOderNegativEinDurchlauf_data() {
        QTest::addColumn<double>("sekunden");
        QTest::newRow("0") << 0.0;
        QTest::newRow("-1") << -1.0;
    }
    void PausiNullOderNegativEinDurchlauf() {
        QFETCH(double, sekunden);
        bool gelaufen = false;
        QTimer::singleShot(0, this, [&] { gelaufen = true; });
        {
            // The guard's scope ends before the check; the zero-delay timer firing shows that even
            // a zero or negative pause runs the event loop once.
            Testumgebung::OhneWarten ohne("MM::Pausi");
            MM::Pausi(sekunden);
        }
        QVERIFY(gelaufen);
    }

    void PlaySoundSpieltBisZumEnde() {
        const QString datei = DatenablagePfad + "wav\\t1200.wav";
        Klang::fuerTestsHalten(true);  // the sound stays audible until the close, however long the wait takes
        bool waehrenddessen = false, hoerbarDabei = false;
        // This zero-delay timer can only fire if PlaySound processes messages while it waits, and
        // it records whether the sound was audible at that moment.
        QTimer::singleShot(0, this, [&] {
            waehrenddessen = true;
            hoerbarDabei = Testklang::hoerbar();
        });
        Warten::protokollLeeren();
        MM::PlaySound(datei);
        QVERIFY(waehrenddessen);  // messages were processed during the wait
        QVERIFY(hoerbarDabei);
        QVERIFY(!Testklang::hoerbar());
        // It started the sound and then waited for the sound's length.
        QCOMPARE(Warten::protokoll().size(), 1);
        // The wait equals the file's length of 1200 ms.
        QCOMPARE(Warten::protokoll()[0].sekunden, 1.2);
        QCOMPARE(Warten::protokoll()[0].nachKlang, 1);
        QVERIFY(!MM::MMC().offen());
        QVERIFY(!MM::MMC().spielt());
        QCOMPARE(Klang::protokoll().size(), 1);
        QCOMPARE(Klang::protokoll()[0].datei, datei);
        QCOMPARE(Klang::protokoll()[0].quelle, Klang::Quelle::Multimedia);
        QVERIFY(Klang::protokoll()[0].gefunden);
    }

    void PlaySoundFehlendeDateiWartetNicht() {
        bool gelaufen = false;
        QTimer::singleShot(0, this, [&] { gelaufen = true; });
        {
            Testumgebung::OhneWarten ohne("MM::PlaySound");
            // A missing file is still logged once, marked as not found, and queued messages still
            // run.
            MM::PlaySound(DatenablagePfad + "wav\\fehlt.wav");
        }
        QVERIFY(gelaufen);
        QCOMPARE(Klang::protokoll().size(), 1);
        QVERIFY(!Klang::protokoll()[0].gefunden);
    }

    void WaDaWaehrendPlaySoundLaesstDenKlangSpielen() {
        // A click handler that measures a file while PlaySound waits.
        Klang::fuerTestsHalten(true);
        int gemessen = -1;
        bool hoerbarDanach = false;
        QTimer::singleShot(0, this, [&] {
            // Measuring inside the wait uses MM's measuring path while a sound plays; 3.5 s is
            // expected as 4 and the playing sound must still be audible afterwards.
            gemessen = MM::WaDa(DatenablagePfad + "wav\\t3500.wav");
            hoerbarDanach = Testklang::hoerbar();
        });
        MM::PlaySound(DatenablagePfad + "wav\\t1200.wav");
        QCOMPARE(gemessen, 4);
        QVERIFY(hoerbarDanach);
    }

    void MMCDirektGemessen() {
        // The windows' own length routine: open, length in ms, close; a failure leaves 0.
        MMControl& c = MM::MMC();
        // These properties are set before Open because the control reads them when the command
        // runs.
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
        // After Close the length reads 0, as it does after a failed Open.
        QCOMPARE(c.Length(), 0);
        c.FileName = DatenablagePfad + "wav\\fehlt.wav";
        c.Command("Open");
        QVERIFY(c.Error() != 0);
        QCOMPARE(c.Length(), 0);
        c.Command("Close");
        // A Close after the failed Open succeeds and resets the error to 0.
        QCOMPARE(c.Error(), 0);
    }

    void eigenesSteuerelementSpieltMitWarten() {
        // Play with Wait holds until the end, as the control's blocking play does.
        MMControl c;
        c.FileName = DatenablagePfad + "wav\\t500.wav";
        c.Command("Open");
        // Wait is set after Open so that it applies to the Play command, which then returns only
        // after the 500 ms file has played.
        c.Wait = true;
        const double start = Warten::uhr();
        c.Command("Play");
        QVERIFY(Warten::uhr() - start >= 0.5);
        QVERIFY(!c.spielt());
        QVERIFY(Klang::protokoll().value(0).blockierend);
        c.Command("Close");
    }
};

// Creates the application object and runs every private slot in order, each test wrapped by init
// and cleanup.
QTEST_MAIN(TstMM)
#include "tst_mm.moc"
