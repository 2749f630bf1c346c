// The sound layer: lengths of wave files, the short-effect player and its log, tracks in time.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/klang.h"
#include "platform/warten.h"
#include "testklang.h"
#include "testumgebung.h"

using namespace Testumgebung;
using Testklang::ton;

class TstKlang : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString datei(const QString& n) { return tmp.filePath(n); }

private slots:
    void initTestCase() {
        einrichten(tmp);
        schreibeDatei(datei("wav/kurz.wav"), ton(200));
        schreibeDatei(datei("wav/eins.wav"), ton(1000));
        schreibeDatei(datei("wav/lang.wav"), ton(5000));
        schreibeDatei(datei("wav/Tür.wav"), ton(2500));
        schreibeDatei(datei("wav/text.wav"), "Das ist kein Klang, nur Text.\n");
        schreibeDatei(datei("wav/leer.wav"), QByteArray());
        schreibeDatei(datei("wav/stumpf.wav"), ton(1000).left(30));
        Klang::echtesGeraet();  // opens the device here: on a loaded machine that alone can take a second
    }
    void init() {
        Warten::setZeitfaktor(0.01);
        Klang::anhalten();
        Klang::protokollLeeren();
    }

    void laenge_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<int>("ms");
        QTest::newRow("one second") << "wav/eins.wav" << 1000;
        QTest::newRow("umlaut name") << "wav/Tür.wav" << 2500;
        QTest::newRow("windows path, other case") << "WAV\\TÜR.WAV" << 2500;
        QTest::newRow("missing") << "wav/fehlt.wav" << -1;
        QTest::newRow("text") << "wav/text.wav" << -1;
        QTest::newRow("empty file") << "wav/leer.wav" << -1;
        QTest::newRow("cut header") << "wav/stumpf.wav" << -1;
        QTest::newRow("folder") << "wav" << -1;
    }
    void laenge() {
        QFETCH(QString, pfad);
        QFETCH(int, ms);
        QCOMPARE(Klang::laengeMs(tmp.path() + QLatin1Char('/') + pfad), ms);
    }

    void effektKehrtSofortZurueckUndWirdProtokolliert() {
        // A path as the windows build it: backslashes, letter case of its own.
        const QString pfad = tmp.path() + QStringLiteral("/WAV\\Eins.WAV");
        QElapsedTimer uhr;  // real time: the one-second sound plays in real time whatever the waits' scale
        uhr.start();
        Klang::spielen(pfad);
        QVERIFY2(uhr.elapsed() < 500, qPrintable(QString::number(uhr.elapsed())));  // not waited for its length
        QVERIFY(Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 1);
        QCOMPARE(Klang::protokoll()[0].datei, pfad);
        QVERIFY(!Klang::protokoll()[0].blockierend);
        QVERIFY(Klang::protokoll()[0].gefunden);
        QCOMPARE(Klang::protokoll()[0].quelle, Klang::Quelle::Effekt);
        // The mixer really takes the sound.
        QTRY_VERIFY_WITH_TIMEOUT(Klang::startVerzug() >= 0, 2000);
        Klang::anhalten();
        QVERIFY(!Klang::spieltGerade());
    }

    void neuerEffektErsetztDenAlten() {
        Klang::spielen(datei("wav/lang.wav"));
        Klang::spielen(datei("wav/kurz.wav"));
        // Long past the short one, far before the long one would end.
        Warten::mitEreignissen(0.6);
        QVERIFY(!Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 2);
    }

    void fehlendeOderKaputteDateiSpieltNichts_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "wav/fehlt.wav";
        QTest::newRow("text") << "wav/text.wav";
        QTest::newRow("cut header") << "wav/stumpf.wav";
    }
    void fehlendeOderKaputteDateiSpieltNichts() {
        QFETCH(QString, name);
        Klang::spielen(datei("wav/lang.wav"));
        Klang::spielen(datei(name));
        QVERIFY(!Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 2);
        QVERIFY(!Klang::protokoll()[1].gefunden);
        // Blocking play of a missing file does not wait either.
        QElapsedTimer t;
        t.start();
        Klang::spielenBlockierend(datei(name));
        QVERIFY(t.elapsed() < 100);
    }

    void blockierendHaeltDenThreadBisZumEnde() {
        bool timer = false;
        QTimer::singleShot(0, this, [&] { timer = true; });
        const double start = Warten::uhr();
        Klang::spielenBlockierend(datei("wav/eins.wav"));
        const double dauer = Warten::uhr() - start;
        // At least its length; far less than its real second, which would be 100 on this clock.
        QVERIFY2(dauer >= 1.0 && dauer < 20.0, qPrintable(QString::number(dauer)));
        QVERIFY(!timer);  // no message was processed meanwhile
        QVERIFY(!Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 1);
        QVERIFY(Klang::protokoll()[0].blockierend);
        QCoreApplication::processEvents();
        QVERIFY(timer);
    }

    void echteZeitOhneZeitfaktor() {
        // At the real time scale the sound ends by itself, through the dummy driver too.
        Warten::setZeitfaktor(1.0);
        QElapsedTimer t;
        t.start();
        Klang::spielen(datei("wav/kurz.wav"));
        QVERIFY(Klang::spieltGerade());
        while (Klang::spieltGerade() && t.elapsed() < 2000) Warten::ereignisseVerarbeiten();
        QVERIFY2(t.elapsed() >= 150 && t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
    }

    void spurSpieltSpeicherklang() {
        Klang::Pcm pcm;
        pcm.rate = 16000;
        pcm.werte.assign(8000, 3000);
        Klang::Spur spur;
        QVERIFY(spur.pcm(pcm));
        QVERIFY(spur.spielt());
        QVERIFY(qAbs(spur.laenge() - 0.5) < 0.01);
        spur.anhalten();
        QVERIFY(!spur.spielt());
        QVERIFY(!spur.pcm(Klang::Pcm{}));
        QVERIFY(Klang::protokoll().isEmpty());  // only files go into the log
    }
};

QTEST_MAIN(TstKlang)
#include "tst_klang.moc"
