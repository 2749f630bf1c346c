// Speech output: the text rules, the choice of voice, the robot voice and the system voices.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "core/global.h"
#include "core/sprachausgabe.h"
#include "platform/klang.h"
#include "platform/speech/roboterstimme.h"
#include "platform/speech/systemstimmen.h"
#include "platform/warten.h"
#include "testumgebung.h"

using namespace Testumgebung;

namespace {
const Systemstimme kHedda{Systemstimme::Art::Espeak, QStringLiteral("de"), QStringLiteral("Microsoft Hedda Desktop - German")};
const Systemstimme kAnna{Systemstimme::Art::Espeak, QStringLiteral("de"), QStringLiteral("Anna - Deutsch")};

// Largest absolute sample value, 0 for an empty Pcm. The cast to int before std::abs keeps -32768
// from overflowing a short: abs(int(-32768)) gives 32768.
int lautesterWert(const Klang::Pcm& pcm) {
    int m = 0;
    for (short s : pcm.werte) m = std::max(m, std::abs(int(s)));
    return m;
}
}  // namespace

class TstSprachausgabe : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { einrichten(tmp); }
    // Runs before each test function. It scales waits by 0.01, empties the speech log, resets the
    // system-voice list and stops the robot, so no row sees a voice list, log entry or robot text
    // left by an earlier one.
    void init() {
        Warten::setZeitfaktor(0.01);
        Sprache::protokollLeeren();
        Systemstimmen::fuerTestsZuruecksetzen();
        Logox().Anhalten();
    }
    // Releases the held sound device even when a QVERIFY in roboterSprichtUndHoertAuf returns
    // early between holding and releasing it.
    void cleanup() { Klang::fuerTestsHalten(false); }
    void cleanupTestCase() { Systemstimmen::fuerTestsZuruecksetzen(); }

    // The rows set the voice rules. A text of exactly two characters whose first is an ASCII
    // letter becomes that letter plus "h " ("b." gives "bh ", "x!" gives "xh "); an umlaut, a
    // digit, one or three characters stay as written. A text starting with a line feed, or an
    // empty one, speaks nothing. "HEDDA" in any case uses a system voice only when Hedda is
    // listed; "Logox" always uses the robot.
    void regeln_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stimme");
        QTest::addColumn<bool>("heddaDa");
        QTest::addColumn<QString>("gesprochen");  // empty: nothing spoken
        QTest::addColumn<QString>("mit");
        const QString r = QStringLiteral("Roboter");
        const QString h = kHedda.beschreibung;
        QTest::newRow("letter with full stop") << "b." << "LOGOX" << false << "bh " << r;
        QTest::newRow("two letters") << "Ab" << "LOGOX" << false << "Ah " << r;
        QTest::newRow("umlaut first") << "Äb" << "LOGOX" << false << "Äb" << r;
        QTest::newRow("digit first") << "1." << "LOGOX" << false << "1." << r;
        QTest::newRow("single letter") << "a" << "LOGOX" << false << "a" << r;
        QTest::newRow("three characters") << "ab." << "LOGOX" << false << "ab." << r;
        QTest::newRow("line feed first") << "\nHallo" << "LOGOX" << false << "" << "";
        QTest::newRow("line feed, hedda") << "\nHallo" << "HEDDA" << true << "" << "";
        QTest::newRow("empty") << "" << "LOGOX" << false << "" << "";
        QTest::newRow("hedda chosen and there") << "Hallo Kinder" << "HEDDA" << true << "Hallo Kinder" << h;
        QTest::newRow("hedda in small letters") << "Hallo" << "hedda" << true << "Hallo" << h;
        QTest::newRow("hedda chosen, not there") << "Hallo" << "HEDDA" << false << "Hallo" << r;
        QTest::newRow("Logox as start-up writes it") << "Hallo" << "Logox" << true << "Hallo" << r;
        QTest::newRow("letter rule, hedda") << "x!" << "HEDDA" << true << "xh " << h;
    }
    void regeln() {
        QFETCH(QString, text);
        QFETCH(QString, stimme);
        QFETCH(bool, heddaDa);
        QFETCH(QString, gesprochen);
        QFETCH(QString, mit);
        // The default voice is the first offered: with Hedda listed second, Anna speaks.
        Systemstimmen::fuerTestsSetzen(heddaDa ? QList<Systemstimme>{kHedda, kAnna} : QList<Systemstimme>{kAnna});
        Sprechstimme = stimme;
        Sprachausgabe(text);
        // Nothing spoken also means the robot must be silent, not just the log empty.
        if (gesprochen.isEmpty()) {
            QVERIFY(Sprache::protokoll().isEmpty());
            QVERIFY(!Logox().Spricht());
            return;
        }
        // One call leaves exactly one log entry, holding the rewritten text and the voice that
        // spoke it.
        QCOMPARE(Sprache::protokoll().size(), 1);
        QCOMPARE(Sprache::protokoll()[0].text, gesprochen);
        QCOMPARE(Sprache::protokoll()[0].stimme, mit);
        // The robot speaks on while the call has returned; a system voice has finished.
        QCOMPARE(Logox().Spricht(), mit == QLatin1String("Roboter"));
    }

    // Hedda's presence lets the HEDDA setting use a system voice at all. The voice that then
    // speaks is the first listed, Anna. value(0) gives an empty entry when the log is empty, so
    // the compare fails instead of crashing.
    void standardstimmeSprichtMitHedda() {
        Systemstimmen::fuerTestsSetzen({kAnna, kHedda});
        Sprechstimme = "HEDDA";
        Sprachausgabe("Guten Morgen");
        QCOMPARE(Sprache::protokoll().value(0).stimme, kAnna.beschreibung);
    }

    // A voice counts as present when any description contains "hedda" in any case, anywhere in it,
    // as "Xheddax" shows. An empty list is false.
    void SapiStimmeVorhanden_data() {
        QTest::addColumn<QStringList>("beschreibungen");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("others") << QStringList{"eSpeak NG Deutsch (de)", "Anna"} << false;
        QTest::newRow("Hedda") << QStringList{"Microsoft Hedda Desktop - German"} << true;
        QTest::newRow("capitals, last") << QStringList{"Anna", "Stefan", "HEDDA"} << true;
        QTest::newRow("inside a word") << QStringList{"Xheddax"} << true;
    }
    void SapiStimmeVorhanden() {
        QFETCH(QStringList, beschreibungen);
        QFETCH(bool, vorhanden);
        QList<Systemstimme> stimmen;
        // Every voice is an espeak "de" voice, so only the description decides the result.
        for (const QString& b : beschreibungen) stimmen.append({Systemstimme::Art::Espeak, "de", b});
        Systemstimmen::fuerTestsSetzen(stimmen);
        // The :: reaches the free function of the same name, not this slot.
        QCOMPARE(::SapiStimmeVorhanden(), vorhanden);
    }

    void systemstimmeHaeltDenThread() {
        Systemstimmen::fuerTestsSetzen({kHedda});
        Sprechstimme = "HEDDA";
        bool timer = false;
        QTimer::singleShot(0, this, [&] { timer = true; });
        const double start = Warten::uhr();
        Sprachausgabe("Willkommen im Kritzel, und Seitenhafen.");
        QVERIFY2(Warten::uhr() - start > 1.0, qPrintable(QString::number(Warten::uhr() - start)));
        QVERIFY(!timer);  // held: no message processed until the text was spoken
        QTRY_VERIFY(timer);  // and the timer comes afterwards, while the flag it sets still lives
    }

    // Volume 100, pitch 0 and the slowest tempo used here make the first text last over a second
    // of sound.
    void roboterSprichtUndHoertAuf() {
        Roboterstimme& r = Logox();
        r.Vorbereiten();
        r.Lautstaerke(100);
        r.Tonhoehe(0);
        r.Tempo(-200);
        {
            // The clock stands while we look: under load a text spoken at the tests' time scale could end before.
            Testumgebung::OhneWarten stehend("the robot's first text");
            r.Sprechen("Du hast keinen Text markiert.", 0);
            QVERIFY(r.Spricht());
            // letzterKlang is the sound of the text last spoken. Over one second and louder than
            // 1000 rules out an empty or silent rendering.
            QVERIFY(r.letzterKlang().sekunden() > 1.0);
            QVERIFY(lautesterWert(r.letzterKlang()) > 1000);  // real samples, not silence
            QVERIFY(r.Spricht());
        }
        // Ends by itself on the program clock, as the read-aloud robot waits for it: the device held plays none
        // of it, so its real seconds cannot end it (the wait bounds only a voice that never ends).
        Klang::fuerTestsHalten(true);
        QVERIFY(QTest::qWaitFor([&r] { return !r.Spricht(); }, 60000));
        Klang::fuerTestsHalten(false);
        // Stop ends a text at once.
        Testumgebung::OhneWarten stehend("the robot stopped");
        r.Sprechen("Noch ein langer Satz für den Roboter.", 0);
        QVERIFY(r.Spricht());
        r.Anhalten();
        QVERIFY(!r.Spricht());
    }

    // The same text at tempo 0 and at -200 must lengthen by more than 10%: with 2.0 s normal, the
    // slow one must exceed 2.2 s.
    void roboterEinstellungenWirken() {
        Roboterstimme& r = Logox();
        r.Tempo(0);
        r.Sprechen("Eins zwei drei vier fünf", 0);
        const double normal = r.letzterKlang().sekunden();
        r.Tempo(-200);
        r.Sprechen("Eins zwei drei vier fünf", 0);
        QVERIFY(r.letzterKlang().sekunden() > normal * 1.1);  // slower
        // Stops the robot so it does not speak into the next test.
        r.Anhalten();
    }

    // Reads the voices really installed on this machine. It needs at least one, each with a
    // description, and an espeak voice named "de" among them.
    void installierteStimmen() {
        const QList<Systemstimme> stimmen = Systemstimmen::installierte();
        QVERIFY(!stimmen.isEmpty());
        bool espeakDe = false;
        for (const Systemstimme& s : stimmen) {
            QVERIFY(!s.beschreibung.isEmpty());
            espeakDe |= s.art == Systemstimme::Art::Espeak && s.name == QLatin1String("de");
        }
        QVERIFY(espeakDe);
    }

    void picoWoInstalliert() {
        // A stand-in pico2wave on the PATH: it records its arguments and writes a prepared wave.
        const QString bin = tmp.filePath("bin");
        Klang::Pcm pcm;
        pcm.rate = 16000;
        pcm.werte.assign(8000, 2000);
        schreibeDatei(bin + "/quelle.wav", Klang::alsWave(pcm));
        // The script writes each argument on its own line, takes the value after "-w" as its
        // output path, and copies the prepared wave there.
        schreibeDatei(bin + "/pico2wave",
                      "#!/bin/sh\n"
                      "d=$(dirname \"$0\")\n"
                      "printf '%s\\n' \"$@\" > \"$d/argumente.txt\"\n"
                      "while [ $# -gt 0 ]; do [ \"$1\" = \"-w\" ] && out=\"$2\"; shift; done\n"
                      "cp \"$d/quelle.wav\" \"$out\"\n");
        // Owner-executable, so the PATH lookup can run it.
        QFile::setPermissions(bin + "/pico2wave", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray alterPfad = qgetenv("PATH");
        // Putting the folder first makes this script win over any installed pico2wave. PATH is
        // restored right after each call so later lookups are untouched.
        qputenv("PATH", (bin + ":").toLocal8Bit() + alterPfad);
        const QList<Systemstimme> stimmen = Systemstimmen::installierte();
        qputenv("PATH", alterPfad);
        QVERIFY(!stimmen.isEmpty());
        // When pico2wave is found, the Pico voice comes first in the list.
        QCOMPARE(stimmen[0].art, Systemstimme::Art::Pico);
        QVERIFY(stimmen[0].beschreibung.contains("Pico"));

        qputenv("PATH", (bin + ":").toLocal8Bit() + alterPfad);
        const double start = Warten::uhr();
        // The text begins with "-". The argument list checked below shows it passed after "--",
        // which ends the options.
        Systemstimmen::sprechen(stimmen[0], "-Hallo Welt", 100, -1);
        qputenv("PATH", alterPfad);
        QVERIFY(Warten::uhr() - start >= 0.5);  // held until the half second was spoken
        const QStringList argumente = QString::fromUtf8(leseDatei(bin + "/argumente.txt")).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(argumente.value(0), "-l");
        QCOMPARE(argumente.value(1), "de-DE");
        QCOMPARE(argumente.value(2), "-w");
        // mid(4) skips index 3, the output path after "-w", whose value the test does not fix.
        QCOMPARE(argumente.mid(4), (QStringList{"--", "-Hallo Welt"}));
    }
};

QTEST_MAIN(TstSprachausgabe)
#include "tst_sprachausgabe.moc"
