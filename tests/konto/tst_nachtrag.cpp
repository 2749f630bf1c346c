// Kept counts: a step that meets a folder held by another workstation is kept in a local file of the
// user, costs one wait per folder, is stored once the lock frees (while the program idles, at its end or
// at the next start, also after a kill) and exactly once; a damaged local file loses nothing else.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
// Two kinds of step: one adds to record 1, one sets it (its order matters).
Nachtrag::Werte zaehlenJetzt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei d(datei);
    d.setInt16(1, qint16(d.int16(1) + Nachtrag::zahl(werte, "dazu", 1, 100)));
    return {};
}
const Nachtrag::Art Zaehlen("Test.Zaehlen", zaehlenJetzt);

Nachtrag::Werte setzenJetzt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei(datei).setInt16(1, qint16(Nachtrag::zahl(werte, "wert", 1, 100)));
    return {};
}
const Nachtrag::Art Setzen("Test.Setzen", setzenJetzt);

int satz1(const QString& datei) { return QFileInfo::exists(datei) ? Satzdatei(datei).int16(1) : 0; }

// Another program of this user (the test run again): keeps one step for a held folder, says how many it
// keeps and stays until it is killed.
int andererPlatz(int argc, char** argv, const QString& datei) {
    QApplication app(argc, argv);
    Meldung::testModus(true);
    Warten::setZeitfaktor(0.01);
    Zaehlen.ausfuehren(datei, {{QStringLiteral("dazu"), 1}});
    std::printf("KH-NACHTRAG %d\n", Nachtrag::anzahl());
    std::fflush(stdout);
    for (std::string zeile; std::getline(std::cin, zeile);) {
    }
    return 0;
}
}  // namespace

class TstNachtrag : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString lokal() const { return tmp.path() + QStringLiteral("/lokal/Kritzelhafen/Aufbewahrt"); }
    QString ordner(const QString& name) {
        const QString o = tmp.path() + QLatin1Char('/') + name;
        QDir().mkpath(o);
        return o;
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() { Meldung::protokollLeeren(); }
    void cleanup() { QCOMPARE(Nachtrag::anzahl(), 0); }

    // Kept in the local file while the folder is held, stored by the idle program once the lock frees, and
    // only once; the local file goes with the last kept step.
    void gespeichertSobaldFrei() {
        const QString p = ordner(QStringLiteral("frei")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 2}}));
        QCOMPARE(Nachtrag::anzahl(), 1);
        const QStringList dateien = QDir(lokal()).entryList({QStringLiteral("*.json")});
        QCOMPARE(dateien.size(), 1);
        QVERIFY(Testumgebung::leseDatei(lokal() + QLatin1Char('/') + dateien.first()).contains("Test.Zaehlen"));
        Nachtrag::nachholen();  // still held: one try, kept
        QCOMPARE(Nachtrag::anzahl(), 1);
        QCOMPARE(satz1(p), 0);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);  // no further step, no door: the program idles
        QCOMPARE(satz1(p), 2);
        Formular::alleArbeitSichern();
        Nachtrag::nachholen();
        QCOMPARE(satz1(p), 2);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // Three steps for a held folder cost one wait: the later ones are kept at once, behind the first, and
    // all are stored in their order once it is free.
    void eineWartezeitJeOrdner() {
        const QString p = ordner(QStringLiteral("drei")) + QStringLiteral("/Ben.lg5");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        const int vorher = Nachtrag::vergeblicheWartezeiten();
        QElapsedTimer uhr;
        uhr.start();
        for (int wert = 1; wert <= 3; ++wert) QVERIFY(!Setzen.ausfuehren(p, {{QStringLiteral("wert"), wert}}));
        const qint64 frist = qint64(std::max(2.0, Speichern::sperrfrist() * Warten::zeitfaktor()) * 1000);
        QCOMPARE(Nachtrag::vergeblicheWartezeiten() - vorher, 1);
        QVERIFY2(uhr.elapsed() < 2 * frist, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(Nachtrag::anzahl(), 3);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
    }

    // The program's end tries once more and then says in one message, for all visits, that the results stay
    // on this computer, with the reason and without asking anybody to try again.
    void amEndeEineMeldung() {
        const QString p = ordner(QStringLiteral("ende")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        for (int i = 0; i < 3; ++i) Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 1}});
        Formular::alleArbeitSichern();
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse konnten noch nicht gespeichert werden.\n")) &&
                     text.contains(QStringLiteral("auf diesem Computer aufbewahrt")) && !text.contains(QStringLiteral("Bitte versuchen")),
                 qPrintable(text));
        QCOMPARE(Nachtrag::anzahl(), 3);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
    }

    // Another program of this user keeps a step and is killed: while it runs its local file is its own, and
    // the next start stores the step, once.
    void nachAbbruchBeimNaechstenStart() {
        const QString p = ordner(QStringLiteral("abbruch")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        QProcess platz;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KH_NACHTRAG_PLATZ"), p);
        platz.setProcessEnvironment(env);
        platz.setProgram(QCoreApplication::applicationFilePath());
        platz.start();
        QVERIFY(platz.waitForStarted());
        QCOMPARE(Testumgebung::antwort(platz, "KH-NACHTRAG "), QByteArray("1"));
        Nachtrag::aufbewahrteUebernehmen();  // a start meanwhile leaves it alone
        QCOMPARE(Nachtrag::anzahl(), 0);
        platz.kill();
        QVERIFY(platz.waitForFinished(10000));
        anderer.reset();
        QCOMPARE(satz1(p), 0);
        Nachtrag::aufbewahrteUebernehmen();
        QCOMPARE(satz1(p), 1);
        Nachtrag::aufbewahrteUebernehmen();
        QCOMPARE(satz1(p), 1);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A home folder that takes no file (full): said once, the kept steps wait in memory and are stored once the
    // lock frees.
    void lokalVoll() {
        const QString p = ordner(QStringLiteral("voll")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        for (int dazu : {2, 3}) {
            Speichern::setFehlerhaken(1, Speichern::Fehlerart::KeinPlatz);  // the local file's first step
            QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), dazu}}));
            Speichern::setFehlerhaken(0);
        }
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse, die auf die Datenablage warten, lassen sich auf diesem Computer nicht "
                                                "aufbewahren.\nAuf dem Datenträger ist kein Platz mehr frei.")),
                 qPrintable(text));
        QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.json")}), QStringList());
        QCOMPARE(Nachtrag::anzahl(), 2);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 5);
        QCOMPARE(Meldung::protokoll().size(), 1);
    }

    // A step stored while another stays kept: when the local file cannot be rewritten without the stored one, the
    // file goes, so that no next start stores that step a second time; the other waits in memory.
    void lokalNachDemSpeichernNichtNeu() {
        // The steps of the write layer that storing one such step takes.
        const QString probe = ordner(QStringLiteral("probe")) + QStringLiteral("/Ben.lg9");
        Speichern::setFehlerhaken(0);
        QVERIFY(Zaehlen.ausfuehren(probe, {{QStringLiteral("dazu"), 1}}));
        const int schritte = Speichern::schritteSeitHaken();

        const QString gehalten = ordner(QStringLiteral("bleibt")) + QStringLiteral("/Ben.lg9");
        const QString frei = ordner(QStringLiteral("wirdFrei")) + QStringLiteral("/Ben.lg9");
        auto ersterHalter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(gehalten).path());
        auto zweiterHalter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(frei).path());
        QVERIFY(ersterHalter->gehalten() && zweiterHalter->gehalten());
        QVERIFY(!Zaehlen.ausfuehren(gehalten, {{QStringLiteral("dazu"), 2}}));
        QVERIFY(!Zaehlen.ausfuehren(frei, {{QStringLiteral("dazu"), 3}}));
        QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.json")}).size(), 1);
        zweiterHalter.reset();
        Speichern::setFehlerhaken(schritte + 1, Speichern::Fehlerart::KeinPlatz);  // the local file's rewrite
        Nachtrag::nachholen();
        Speichern::setFehlerhaken(0);
        QCOMPARE(satz1(frei), 3);
        QCOMPARE(Nachtrag::anzahl(), 1);
        QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.json")}), QStringList());
        ersterHalter.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(gehalten), 2);
        QCOMPARE(satz1(frei), 3);
    }

    // A local file a program left that is not what one writes (outside input): set aside with one message;
    // the other program's file beside it is stored as ever.
    void beschaedigteDatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("beiseite");
        const QString beschaedigt = QStringLiteral("Aufbewahrte Ergebnisse dieses Computers sind beschädigt");
        const auto schritt = [](const QByteArray& felder) { return "{\"schritte\":[{\"id\":\"9\"," + felder + "}]}"; };
        QTest::newRow("cut off") << QByteArray("{\"schritte\":[{\"id\":") << beschaedigt << true;
        QTest::newRow("no list") << QByteArray("{\"schritte\":3}") << beschaedigt << true;
        QTest::newRow("no file") << schritt("\"art\":\"Test.Zaehlen\",\"werte\":{\"dazu\":1}") << beschaedigt << true;
        QTest::newRow("relative file") << schritt("\"art\":\"Test.Zaehlen\",\"datei\":\"Ben.lg9\",\"werte\":{\"dazu\":1}")
                                       << beschaedigt << true;
        QTest::newRow("too large") << QByteArray(5 << 20, ' ') + "{\"schritte\":[]}" << beschaedigt << true;
        // a file as written, with a value the step does not take: that step is dropped and said
        QTest::newRow("value out of range") << schritt("\"art\":\"Test.Zaehlen\",\"datei\":\"@ORDNER@/Ben.lg9\",\"werte\":{\"dazu\":5000}")
                                            << QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\nEin aufbewahrter Wert („dazu“)")
                                            << false;
    }
    void beschaedigteDatei() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        QFETCH(bool, beiseite);
        const QString p = ordner(QStringLiteral("heil")) + QStringLiteral("/Ben.lg9");
        QFile::remove(p);
        inhalt.replace("@ORDNER@", QFileInfo(p).path().toUtf8());
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/kaputt.json"), inhalt);
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/heil.json"),
                                    "{\"schritte\":[{\"id\":\"1\",\"art\":\"Test.Zaehlen\",\"datei\":\"" + p.toUtf8() +
                                        "\",\"werte\":{\"dazu\":5}}]}");
        Nachtrag::aufbewahrteUebernehmen();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll().first().text.startsWith(meldung), qPrintable(Meldung::protokoll().first().text));
        QCOMPARE(satz1(p), 5);
        QCOMPARE(Testumgebung::leseDatei(lokal() + QStringLiteral("/kaputt.json.beschädigt")), beiseite ? inhalt : QByteArray());
        QFile::remove(lokal() + QStringLiteral("/kaputt.json.beschädigt"));
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_NACHTRAG_PLATZ")) return andererPlatz(argc, argv, qEnvironmentVariable("KH_NACHTRAG_PLATZ"));
    QApplication app(argc, argv);
    TstNachtrag tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_nachtrag.moc"
