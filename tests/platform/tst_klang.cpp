// The sound layer: lengths of wave files, the short-effect player and its log, tracks in time.
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <memory>

#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/warten.h"
#include "testklang.h"
#include "testumgebung.h"

using namespace Testumgebung;
using Testklang::ton;

namespace {
// One second of a constant sample at the device's rate, mono.
Klang::Pcm gleichwert(int wert) {
    Klang::Pcm pcm;
    pcm.rate = 44100;
    pcm.werte.assign(44100, short(wert));
    return pcm;
}

// A wave file's header, the mono writer's changed: `bytes` bytes of samples at 44100 Hz, PCM (1) or float (3).
QByteArray kopf(quint16 format, quint16 kanaele, quint16 bits, quint32 bytes) {
    QByteArray w = Klang::alsWave({});
    const quint16 block = quint16(kanaele * bits / 8);
    qToLittleEndian<quint32>(36 + bytes, w.data() + 4);
    qToLittleEndian<quint16>(format, w.data() + 20);
    qToLittleEndian<quint16>(kanaele, w.data() + 22);
    qToLittleEndian<quint32>(44100, w.data() + 24);
    qToLittleEndian<quint32>(44100u * block, w.data() + 28);
    qToLittleEndian<quint16>(block, w.data() + 32);
    qToLittleEndian<quint16>(bits, w.data() + 34);
    qToLittleEndian<quint32>(bytes, w.data() + 40);
    return w;
}

// A stereo wave at 44100 Hz with a constant sample on each side.
QByteArray stereo(int ms, short links, short rechts) {
    const int frames = ms * 441 / 10;
    QByteArray w = kopf(1, 2, 16, quint32(frames * 4));
    for (int i = 0; i < frames; ++i)
        for (short s : {links, rechts}) {
            const qint16 le = qToLittleEndian(qint16(s));
            w.append(reinterpret_cast<const char*>(&le), 2);
        }
    return w;
}

// A wave file of silence, `bytes` bytes of samples after its header: a sparse file, which costs no disk.
void stilleDatei(const QString& datei, quint16 bits, quint32 bytes) {
    schreibeDatei(datei, kopf(1, 2, bits, bytes));
    QVERIFY(QFile::resize(datei, 44 + qint64(bytes)));
}

#ifndef KH_SANITIZER
// This process's resident memory in KiB, "VmRSS:" now or "VmHWM:" at its peak (since peakZuruecksetzen()).
qint64 speicherKB(const QByteArray& feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld)) return zeile.mid(feld.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
bool peakZuruecksetzen() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}
#endif
}  // namespace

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
    void cleanup() { Klang::fuerTestsHalten(false); }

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
        Testumgebung::OhneWarten ohne("Klang::spielen");  // a wait for the sound's end would never return
        Klang::spielen(pfad);
        QVERIFY(Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 1);
        QCOMPARE(Klang::protokoll()[0].datei, pfad);
        QVERIFY(!Klang::protokoll()[0].blockierend);
        QVERIFY(Klang::protokoll()[0].gefunden);
        QCOMPARE(Klang::protokoll()[0].quelle, Klang::Quelle::Effekt);
        // The mixer really takes the sound.
        QVERIFY(Testklang::hoerbar());
        QVERIFY(Klang::startVerzug() >= 0);
        Klang::anhalten();
        QVERIFY(!Klang::spieltGerade());
        QVERIFY(!Testklang::hoerbar());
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
        Testumgebung::OhneWarten ohne("Klang::spielenBlockierend");
        Klang::spielenBlockierend(datei(name));
    }

    // Samples of other widths and kinds reach the mixer at their own loudness.
    void andereFormate_data() {
        QTest::addColumn<QByteArray>("welle");
        QTest::addColumn<int>("wert");
        const quint32 n = 4410;
        QTest::newRow("8 bit, unsigned") << kopf(1, 1, 8, n) + QByteArray(int(n), char(192)) << 16384;
        QByteArray sechzehn = kopf(1, 1, 16, 2 * n), gleitend = kopf(3, 1, 32, 4 * n);
        for (quint32 i = 0; i < n; ++i) {
            const qint16 s = qToLittleEndian(qint16(-12000));
            sechzehn.append(reinterpret_cast<const char*>(&s), 2);
            const float f = qToLittleEndian(0.25f);
            gleitend.append(reinterpret_cast<const char*>(&f), 4);
        }
        QTest::newRow("16 bit") << sechzehn << -12000;
        QTest::newRow("float") << gleitend << 8192;
    }
    void andereFormate() {
        QFETCH(QByteArray, welle);
        QFETCH(int, wert);
        schreibeDatei(datei("wav/format.wav"), welle);
        Klang::fuerTestsHalten(true);
        Klang::Spur spur;
        QVERIFY(spur.datei(datei("wav/format.wav")));
        QVERIFY(qAbs(spur.laenge() - 0.1) < 1e-6);
        for (qint16 w : Klang::fuerTestsMischen(441)) QVERIFY2(qAbs(w - wert) <= 2, qPrintable(QString::number(w)));
    }

    // A sound of 300 MiB plays. It is decoded a piece at a time straight from its file: memory grows by its
    // samples alone, never by a whole copy of the file besides.
    void langerKlangOhneZweiteKopie() {
        const quint32 bytes = 300u << 20;
        stilleDatei(datei("wav/lang300.wav"), 16, bytes);
        Klang::fuerTestsHalten(true);
        QCoreApplication::processEvents();  // the messages of the broken files above
        Meldung::protokollLeeren();
#ifndef KH_SANITIZER
        QVERIFY(peakZuruecksetzen());
        const qint64 vorher = speicherKB("VmRSS:");
#endif
        {
            Klang::Spur spur;
            QVERIFY(spur.datei(datei("wav/lang300.wav")));
            QVERIFY(qAbs(spur.laenge() - bytes / 4 / 44100.0) < 1e-3);
            QVERIFY(spur.spielt());
#ifndef KH_SANITIZER
            const qint64 zuwachs = speicherKB("VmHWM:") - vorher;
            const qint64 proben = bytes / 1024;
            QVERIFY2(zuwachs >= proben * 9 / 10 && zuwachs < proben + 16 * 1024, qPrintable(QString::number(zuwachs)));
#endif
        }
        QCoreApplication::processEvents();
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A sound too long once decoded, or a file over the budget, is refused before its samples are read, and
    // named in a message once.
    void zuLangerKlangGemeldet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bits");
        QTest::addColumn<quint32>("bytes");
        QTest::newRow("600 MiB of 16 bit") << "lang600.wav" << 16 << (600u << 20);
        QTest::newRow("300 MiB of 8 bit, 600 MiB decoded") << "lang8bit.wav" << 8 << (300u << 20);
        QTest::newRow("file over 1 GiB") << "riesig.wav" << 16 << (1u << 30);
    }
    void zuLangerKlangGemeldet() {
        QFETCH(QString, name);
        QFETCH(int, bits);
        QFETCH(quint32, bytes);
        stilleDatei(datei("wav/" + name), quint16(bits), bytes);
        Meldung::protokollLeeren();
        Klang::spielen(datei("wav/" + name));
        QVERIFY(!Klang::protokoll().last().gefunden);
        QVERIFY(!Klang::spieltGerade());
        Klang::spielen(datei("wav/" + name));
        QTRY_COMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].text,
                 QStringLiteral("Der Klang „%1“ ist zu groß.\r\n\r\nÜberprüfen Sie die Datenablage.").arg(datei("wav/" + name)));
        QCoreApplication::processEvents();
        QCOMPARE(Meldung::protokoll().size(), 1);
    }

    void blockierendHaeltDenThreadBisZumEnde() {
        bool timer = false;
        QTimer::singleShot(0, this, [&] { timer = true; });
        // The device held plays nothing of it: the sound ends by the shortened clock alone, not by its real second.
        Klang::fuerTestsHalten(true);
        const double start = Warten::uhr();
        {
            Testumgebung::Wachhund hund("Klang::spielenBlockierend");
            Klang::spielenBlockierend(datei("wav/eins.wav"));
        }
        const double dauer = Warten::uhr() - start;
        QVERIFY2(dauer >= 1.0, qPrintable(QString::number(dauer)));  // at least its length
        QVERIFY(!timer);  // no message was processed meanwhile
        QVERIFY(!Klang::spieltGerade());
        QCOMPARE(Klang::protokoll().size(), 1);
        QVERIFY(Klang::protokoll()[0].blockierend);
        QCoreApplication::processEvents();
        QVERIFY(timer);
    }

    void endetDurchDasGeraet() {
        // With the program clock standing, the sound ends by itself once the device has played it, the dummy
        // driver too (the wait bounds only a sound that never ends).
        Warten::setZeitfaktor(1e6);
        Klang::spielen(datei("wav/kurz.wav"));
        QVERIFY(Klang::spieltGerade());
        QVERIFY(QTest::qWaitFor([] { return !Klang::spieltGerade(); }, 60000));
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

    void mischtWieDasGeraet_data() {
        QTest::addColumn<int>("wertA");
        QTest::addColumn<int>("lautA");
        QTest::addColumn<int>("wertB");  // 0: no second track
        QTest::addColumn<int>("lautB");
        QTest::addColumn<int>("summe");
        QTest::newRow("one track, full") << 10000 << 100 << 0 << 0 << 10000;
        QTest::newRow("one track, half") << 10000 << 50 << 0 << 0 << 5000;
        QTest::newRow("one track, silent") << 10000 << 0 << 0 << 0 << 0;
        QTest::newRow("two tracks summed") << 10000 << 100 << -8000 << 50 << 6000;
        QTest::newRow("clipped above") << 20000 << 100 << 20000 << 100 << 32767;
        QTest::newRow("clipped below") << -20000 << 100 << -20000 << 100 << -32768;
    }
    void mischtWieDasGeraet() {
        QFETCH(int, wertA);
        QFETCH(int, lautA);
        QFETCH(int, wertB);
        QFETCH(int, lautB);
        QFETCH(int, summe);
        Klang::fuerTestsHalten(true);
        Klang::Spur a, b;
        a.setLautstaerke(lautA);
        QVERIFY(a.pcm(gleichwert(wertA)));
        if (wertB) {
            b.setLautstaerke(lautB);
            QVERIFY(b.pcm(gleichwert(wertB)));
        }
        const std::vector<qint16> aus = Klang::fuerTestsMischen(1024);
        QCOMPARE(aus.size(), size_t(2048));
        for (qint16 w : aus) QVERIFY2(qAbs(w - summe) <= 2, qPrintable(QString::number(w)));
    }

    void lautstaerkeAendertSichImSpiel() {
        Klang::fuerTestsHalten(true);
        Klang::Spur spur;
        QVERIFY(spur.pcm(gleichwert(12000)));
        for (int laut : {100, 25, 0, 100}) {
            spur.setLautstaerke(laut);
            for (qint16 w : Klang::fuerTestsMischen(300)) QVERIFY(qAbs(w - 12000 * laut / 100) <= 2);
        }
        QVERIFY(spur.spielt());
    }

    void spurenSpielenIhreLaengeUndEnden() {
        // 100 ms mono at 22050 Hz beside 200 ms stereo at 44100 Hz, counted in mixed 10 ms blocks.
        Warten::setZeitfaktor(1.0);
        Klang::Pcm mono;
        mono.rate = 22050;
        mono.werte.assign(2205, 8000);
        schreibeDatei(datei("wav/mono.wav"), Klang::alsWave(mono));
        schreibeDatei(datei("wav/stereo.wav"), stereo(200, 4000, -4000));
        Klang::fuerTestsHalten(true);
        Klang::Spur a, b;
        QVERIFY(a.datei(datei("wav/mono.wav")));
        QVERIFY(b.datei(datei("wav/stereo.wav")));
        QVERIFY(qAbs(a.laenge() - 0.1) < 1e-6);
        QVERIFY(qAbs(b.laenge() - 0.2) < 1e-6);
        int endeA = 0, endeB = 0;
        for (int block = 1; block <= 30; ++block) {
            const std::vector<qint16> aus = Klang::fuerTestsMischen(441);
            if (block == 5) QVERIFY2(qAbs(aus[400] - 12000) < 100 && qAbs(aus[401] - 4000) < 100, qPrintable(QString::number(aus[400])));
            if (block == 15) QVERIFY(qAbs(aus[400] - 4000) <= 2 && qAbs(aus[401] + 4000) <= 2);
            if (!endeA && !a.spielt()) endeA = block;
            if (!endeB && !b.spielt()) endeB = block;
        }
        QVERIFY2(endeA == 10 || endeA == 11, qPrintable(QString::number(endeA)));
        QVERIFY2(endeB == 20 || endeB == 21, qPrintable(QString::number(endeB)));
        QVERIFY(a.startVerzug() >= 0 && b.startVerzug() >= 0);
        // The ends reach this thread, which frees the sounds; the tracks play again afterwards.
        QCoreApplication::processEvents();
        QVERIFY(a.datei(datei("wav/mono.wav")));
        QVERIFY(a.spielt());
        QVERIFY(!b.spielt());
    }

    void spurVergehtWaehrendSieSpielt() {
        // The device mixes on its own thread meanwhile; stale ends arrive for channels already reused.
        Klang::Pcm pcm;
        pcm.rate = 22050;
        pcm.werte.assign(2205, 5000);
        for (int i = 0; i < 60; ++i) {
            auto spur = std::make_unique<Klang::Spur>();
            QVERIFY(spur->pcm(pcm));
            if (i % 3 == 0) QTRY_VERIFY_WITH_TIMEOUT(spur->startVerzug() >= 0, 2000);
            if (i % 2 == 0) QCoreApplication::processEvents();
        }
        Klang::Spur spur;
        QVERIFY(spur.pcm(pcm));
        QTRY_VERIFY_WITH_TIMEOUT(spur.startVerzug() >= 0, 2000);
        spur.bisEnde();
        QVERIFY(!spur.spielt());
    }
};

QTEST_MAIN(TstKlang)
#include "tst_klang.moc"
