// The first start on an empty data store, as a school meets it: the program runs as a process of its own
// (the run main() is, with its own registry file, home and runtime folders) against a package source on
// 127.0.0.1. In that process a scripted user presses "weiter ..." and answers the message boxes with their
// default button; the process reports what it saw on its standard output, and this test checks the disk.
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "app/programmlauf.h"
#include "core/frmstart.h"
#include "core/mdlsystem.h"
#include "konto/satzdatei.h"
#include "pakete/erststartwelt.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "testumgebung.h"

namespace {

// ---- The program's process: the user's part -----------------------------------------------------------

void sagen(const QString& zeile) {
    std::fprintf(stdout, "%s\n", qPrintable(zeile));
    std::fflush(stdout);
}

// The teacher's tile on the menu, then each code typed into its field: "CODE <code> ja" when it opens the
// teacher area (the last one tried), "CODE <code> nein" when the field stays.
void codesVersuchen(Formular* haupt, const QStringList& codes) {
    auto* pin = haupt->findChild<QLineEdit*>(QStringLiteral("txtPin"));
    haupt->findChild<Bild*>(QStringLiteral("imgLehrkraft"))->MouseDown();
    for (const QString& code : codes) {
        pin->selectAll();
        QTest::keyClicks(pin, code);
        QTest::keyClick(pin, Qt::Key_Return);
        if (haupt->istGeladen() && pin->isVisible()) {
            sagen(QStringLiteral("CODE %1 nein").arg(code));
            continue;
        }
        const bool offen = QTest::qWaitFor([] {
            Formular* lehrer = Formular::finden(QStringLiteral("einst0"));
            return lehrer && lehrer->isVisible();
        }, 30000);
        sagen(QStringLiteral("CODE %1 %2").arg(code, offen ? QStringLiteral("ja") : QStringLiteral("nein")));
        return;
    }
}

// Looks at the windows every few milliseconds, inside every wait of the program too, as a user's eye would.
void nutzerSchaut() {
    static int meldungen = 0, dialoge = 0;
    static QPointer<Formular> dialog, download;
    static QPointer<QWidget> figur;
    static int figurX = -1;
    static bool szene = false;

    const QList<Meldung::Eintrag>& p = Meldung::protokoll();
    for (; meldungen < p.size(); ++meldungen) {
        QString text = p[meldungen].text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
        sagen(QStringLiteral("MELDUNG ") + p[meldungen].titel + QLatin1Char('\t') + text);
    }
    if (Programm::beendet()) {
        sagen(QStringLiteral("ENDE %1").arg(Programm::code()));
        std::_Exit(Programm::code());
    }
    Formular* v = Formular::finden(QStringLiteral("frmVerPfad"));
    if (v && v->isVisible() && v != dialog) {
        dialog = v;
        sagen(QStringLiteral("DIALOG ") + v->findChild<QLineEdit*>(QStringLiteral("txtpfadzrbvorschlag"))->text());
        if (++dialoge > 3) std::_Exit(3);  // start-up going round in circles
        // Pressed from the event loop, as a real click arrives, not from inside this look.
        if (qEnvironmentVariable("KH_EINGABE") == QLatin1String("<Titelleiste>")) {
            QTimer::singleShot(0, v, [v] { v->close(); });
        } else {
            v->findChild<QLineEdit*>(QStringLiteral("txtpfadsoll"))->setText(qEnvironmentVariable("KH_EINGABE"));
            QPushButton* weiter = v->findChild<QPushButton*>(QStringLiteral("Command2"));
            QTimer::singleShot(0, weiter, [weiter] { QTest::mouseClick(weiter, Qt::LeftButton); });
        }
    }
    Formular* d = Formular::finden(QStringLiteral("frmDatenAblageDownload"));
    if (d && d->isVisible()) {
        if (d != download) {
            download = d;
            figur = d->findChild<QWidget*>(QStringLiteral("imgPuRechts"));
            figurX = figur ? figur->x() : -1;
            sagen(QStringLiteral("DOWNLOAD"));
        }
        if (!szene && figur && figur->x() != figurX) {
            szene = true;
            sagen(QStringLiteral("SZENE"));
        }
        const QString zeile = d->findChild<QLabel*>(QStringLiteral("Label10"))->text();
        if (zeile.contains(QLatin1Char('\\')) && zeile.contains(QLatin1Char('/'))) sagen(QStringLiteral("TRENNER ") + zeile);
        // Another computer fills the folder: what this one shows of it, each change once.
        static QString warten;
        const QString stand = zeile + QStringLiteral(" | ") + d->findChild<QLabel*>(QStringLiteral("Label11"))->text();
        if (zeile.contains(QLatin1String("anderer Computer")) && stand != warten) sagen(QStringLiteral("WARTET ") + (warten = stand));
    }
    Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
    static bool menue = false, getippt = false;
    if (haupt && haupt->istGeladen() && haupt->isVisible()) {
        const QStringList codes = qEnvironmentVariable("KH_CODES").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!menue) {
            menue = true;
            sagen(QStringLiteral("MENUE"));
            if (codes.isEmpty()) std::_Exit(0);
        }
        // Keys reach the menu once it has opened.
        if (!getippt && !haupt->öffnetSich()) {
            getippt = true;
            QTimer::singleShot(0, haupt, [haupt, codes] {
                codesVersuchen(haupt, codes);
                std::_Exit(0);
            });
        }
    }
}

int programm(int argc, char** argv) {
    return Programmlauf(argc, argv, [] {
        Meldung::testModus(true);
        Programm::testModus(true);  // an end is reported first, then the process ends with its code
        setFreierSpeicherSonde([](const QString&) { return 1e12; });  // the machine's free space is not tested here
        auto* auge = new QTimer(qApp);
        QObject::connect(auge, &QTimer::timeout, auge, &nutzerSchaut);
        auge->start(2);
    });
}

// ---- The test ---------------------------------------------------------------------------------------------

// A running program and what it said so far, on standard output and standard error.
struct Prozess {
    QProcess p;
    QByteArray aus, fehler;
    Prozess() {
        QObject::connect(&p, &QProcess::readyReadStandardOutput, &p, [this] { aus += p.readAllStandardOutput(); });
        QObject::connect(&p, &QProcess::readyReadStandardError, &p, [this] { fehler += p.readAllStandardError(); });
    }
    bool sagte(const QString& anfang) const {
        return aus.startsWith(anfang.toUtf8()) || aus.contains("\n" + anfang.toUtf8());
    }
};

struct Lauf {
    int code = -1;
    QStringList zeilen;
    QString fehlerausgabe;
    int anzahl(const QString& anfang) const {
        int n = 0;
        for (const QString& z : zeilen) n += z.startsWith(anfang);
        return n;
    }
    QString meldung() const {
        for (const QString& z : zeilen)
            if (z.startsWith(QLatin1String("MELDUNG "))) return z.mid(8);
        return QString();
    }
    // A failed request's message: its text, and its last line, which names the log (broken at its folders).
    QString meldungstext() const { return meldung().section(QStringLiteral(" |  | "), 0, 0); }
    QString meldungshinweis() const { return meldung().section(QStringLiteral(" |  | "), -1).remove(QStringLiteral(" | ")); }
};

}  // namespace

class TstErststart : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;
    QString klein, kleinPakete;  // the marker files alone, and their packages

    // One start of the program in the world below `welt`; `quelle` goes into the registry file, `umgebung`
    // into KRITZELHAFEN_PAKETQUELLE (each only when not empty; "<leer>" sets the variable empty).
    std::unique_ptr<Prozess> starten(const QString& welt, const QString& eingabe, const QString& quelle, const QString& umgebung,
                                     const QString& codes = QString()) {
        QProcessEnvironment env = erststartUmgebung(welt);
        if (!codes.isEmpty()) env.insert(QStringLiteral("KH_CODES"), codes);
        env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), welt + QStringLiteral("/registry.ini"));
        env.remove(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"));
        if (!umgebung.isEmpty())
            env.insert(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"), umgebung == QLatin1String("<leer>") ? QString() : umgebung);
        env.insert(QStringLiteral("KH_EINGABE"), eingabe);
        env.insert(QStringLiteral("KH_ERSTSTART_PROGRAMM"), QStringLiteral("1"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        QByteArray ini = "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + welt.toUtf8() + "/leer/\n";
        if (!quelle.isEmpty()) ini += "Paketquelle=" + quelle.toUtf8() + "\n";
        Testumgebung::schreibeDatei(welt + QStringLiteral("/registry.ini"), ini);
        QDir().mkpath(welt + QStringLiteral("/leer"));

        auto prozess = std::make_unique<Prozess>();
        prozess->p.setProcessEnvironment(env);
        prozess->p.start(QCoreApplication::applicationFilePath(), {});
        return prozess;
    }
    // Its end: the package server answers from this process's event loop while the program runs.
    Lauf abwarten(Prozess& prozess) {
        QProcess& p = prozess.p;
        Lauf l;
        // It may have ended already, while another was waited for.
        if (p.error() == QProcess::FailedToStart || !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000)) {
            p.kill();
            p.waitForFinished();
            return l;
        }
        prozess.aus += p.readAllStandardOutput();
        prozess.fehler += p.readAllStandardError();
        l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.zeilen = QString::fromUtf8(prozess.aus).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        l.fehlerausgabe = QString::fromUtf8(prozess.fehler);
        return l;
    }
    Lauf lauf(const QString& welt, const QString& eingabe, const QString& quelle, const QString& umgebung) {
        return abwarten(*starten(welt, eingabe, quelle, umgebung));
    }
    // Every file of the sample store lies in the folder, with its size.
    void komplett(const QString& ablage, const QString& muster = QStringLiteral(KH_TESTSTORE), const QString& ausser = QString()) {
        for (const QString& d : Testumgebung::dateienUnter(muster)) {
            if (d.startsWith(QLatin1Char('.')) || d == ausser) continue;
            QVERIFY2(QFileInfo(ablage + QLatin1Char('/') + d).size() == QFileInfo(muster + QLatin1Char('/') + d).size(), qPrintable(d));
        }
        QVERIFY(QFileInfo(ablage + QStringLiteral("/Klassen/3c")).isDir());  // the class without children yet
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("/Dabldown")));
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "small sample store missing");
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), pakete, 3, &fehler), qPrintable(fehler));
        // The files by which the program knows a complete store, and an empty class: a quick download.
        klein = tmp.path() + QStringLiteral("/klein");
        for (QString d : frmStart::Musterdateien()) {
            d.replace(QLatin1Char('\\'), QLatin1Char('/'));
            Testumgebung::schreibeDatei(klein + QLatin1Char('/') + d, Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/") + d));
        }
        QDir().mkpath(klein + QStringLiteral("/Klassen/3c"));
        kleinPakete = tmp.path() + QStringLiteral("/pakete_klein");
        QVERIFY2(Paketbauer::packen(klein, kleinPakete, 3, &fehler), qPrintable(fehler));
    }

    // Empty folder, proposal, "weiter ...", the download with its scene, the main menu on the complete store.
    void ersterStart_data() {
        QTest::addColumn<QString>("eingabe");   // @ the world's folder
        QTest::addColumn<QString>("quelle");    // the registry's Paketquelle, H the server's host:port
        QTest::addColumn<QString>("umgebung");  // KRITZELHAFEN_PAKETQUELLE
        QTest::addColumn<QString>("ablage");    // where the store lands, below the world
        QTest::newRow("local folder, source as URL in the registry") << "" << "http://H/" << "" << "leer";
        QTest::newRow("alternative folder, source in the environment") << "@/zentral" << "" << "H" << "zentral";
        QTest::newRow("dialog closed by its title bar") << "<Titelleiste>" << "H" << "" << "leer";
    }
    void ersterStart() {
        QFETCH(QString, eingabe);
        QFETCH(QString, quelle);
        QFETCH(QString, umgebung);
        QFETCH(QString, ablage);
        Paketserver server(pakete);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/erst%1").arg(++n);
        eingabe.replace(QLatin1Char('@'), welt);
        quelle.replace(QLatin1Char('H'), server.host());
        umgebung.replace(QLatin1Char('H'), server.host());

        const Lauf l = lauf(welt, eingabe, quelle, umgebung);
        QCOMPARE(l.code, 0);
        QCOMPARE(l.zeilen.value(0), QStringLiteral("DIALOG ") + welt + QStringLiteral("/leer/"));
        QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);  // start-up runs once, whatever the dialog's closing activates
        QCOMPARE(l.anzahl(QStringLiteral("DOWNLOAD")), 1);
        QCOMPARE(l.anzahl(QStringLiteral("SZENE")), 1);
        QCOMPARE(l.anzahl(QStringLiteral("TRENNER")), 0);
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QVERIFY2(l.meldung().isEmpty(), qPrintable(l.meldung()));
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        const QString ziel = welt + QLatin1Char('/') + ablage;
        komplett(ziel);
        QVERIFY(QFileInfo::exists(ziel + QStringLiteral("/vzrb.dem")));
        QVERIFY(Testumgebung::leseDatei(welt + QStringLiteral("/registry.ini")).contains("Datenablage=" + ziel.toUtf8() + "/"));
    }

    // A school's teacher settings in the folder before the first start (its own, or the proposed folder's, which
    // the dialog brings along) stay through the download: the school's code opens the teacher area, the default not.
    void schuleBehaeltEinstellungen_data() {
        QTest::addColumn<QString>("eingabe");  // @ the world's folder
        QTest::addColumn<QString>("schule");   // where the school's settings lie before, below the world
        QTest::newRow("in the local folder") << "" << "leer";
        QTest::newRow("in the central folder") << "@/zentral" << "zentral";
        QTest::newRow("in the proposed folder, brought along by the dialog") << "@/zentral" << "leer";
    }
    void schuleBehaeltEinstellungen() {
        QFETCH(QString, eingabe);
        QFETCH(QString, schule);
        Paketserver server(pakete);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/schule%1").arg(++n);
        eingabe.replace(QLatin1Char('@'), welt);
        QByteArray einstellungen;
        for (int i = 1; i <= 6; ++i)
            einstellungen += Satz::kodiereText(i == 5 ? QStringLiteral("4711") : i == 6 ? QStringLiteral("Logox") : QString());
        Testumgebung::schreibeDatei(welt + QLatin1Char('/') + schule + QStringLiteral("/vzrb.dem"), einstellungen);
        const Lauf l = abwarten(*starten(welt, eingabe, server.host(), QString(), QStringLiteral("6193,4711")));
        QVERIFY2(l.code == 0, qPrintable(l.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + l.fehlerausgabe));
        QCOMPARE(l.anzahl(QStringLiteral("DOWNLOAD")), 1);
        QVERIFY2(l.meldung().isEmpty(), qPrintable(l.meldung()));
        QCOMPARE(l.zeilen.filter(QStringLiteral("CODE ")), QStringList({"CODE 6193 nein", "CODE 4711 ja"}));
        komplett(eingabe.isEmpty() ? welt + QStringLiteral("/leer") : eingabe, QStringLiteral(KH_TESTSTORE), QStringLiteral("vzrb.dem"));
    }

    // A source that fails ends the program with its message; the next start on the half-filled folder
    // downloads again and reaches the menu.
    void abbruchUndZweiterStart() {
        const QString welt = tmp.path() + QStringLiteral("/abbruch");
        {
            Paketserver server(pakete);
            server.fehlend << QStringLiteral("DV2.zip");
            const Lauf l = lauf(welt, QString(), server.host(), QString());
            QCOMPARE(l.code, 1);
            QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);
            QCOMPARE(l.meldungstext(), QStringLiteral("Kritzelhafen\tFehler beim Download: Entweder existiert die URL nicht, oder es wurde "
                                                      "nach einem ungültigen Dateinamen gesucht!"));
            QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
            QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
            QVERIFY(QFileInfo::exists(welt + QStringLiteral("/leer/DV1.zip")));
            QVERIFY(!QFileInfo::exists(welt + QStringLiteral("/leer/wav/A.wav")));
        }
        Paketserver server(pakete);
        const Lauf l = lauf(welt, QString(), server.host(), QString());
        QCOMPARE(l.code, 0);
        QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        komplett(welt + QStringLiteral("/leer"));
    }

    // A missing or malformed source is named as the setting to fix, with the registry file in use and whether the
    // environment overrides it, and the program ends as a failed download does.
    void paketquelleFalsch_data() {
        QTest::addColumn<QString>("quelle");    // in the registry file
        QTest::addColumn<QString>("umgebung");  // KRITZELHAFEN_PAKETQUELLE
        QTest::addColumn<QString>("teil");      // a part of the message
        QTest::addColumn<QString>("herkunft");  // where the message says the setting came from; R the registry file
        const QString ueberstimmt = QStringLiteral("\"Paketquelle\" in der Registrierungsdatei „R“.");
        QTest::newRow("none set") << "" << "" << "KRITZELHAFEN_PAKETQUELLE"
                                  << "In der Registrierungsdatei „R“ fehlt der Wert \"Paketquelle\".";
        QTest::newRow("URL with a path") << "http://H/kritzelhafen/" << "" << "http://Rechner[:Port]" << "Der Wert steht in der Registrierungsdatei „R“.";
        QTest::newRow("https") << "https://H" << "" << "http://Rechner[:Port]" << "Der Wert steht in der Registrierungsdatei „R“.";
        QTest::newRow("environment overrides a good value") << "H" << "https://H" << "http://Rechner[:Port]"
                                                            << "Die Umgebungsvariable KRITZELHAFEN_PAKETQUELLE ist gesetzt; sie gilt statt des Werts " + ueberstimmt;
        QTest::newRow("environment set empty") << "H" << "<leer>" << "Es ist keine Paketquelle"
                                               << "Die Umgebungsvariable KRITZELHAFEN_PAKETQUELLE ist gesetzt, aber leer; sie gilt statt des Werts " + ueberstimmt;
    }
    void paketquelleFalsch() {
        QFETCH(QString, quelle);
        QFETCH(QString, umgebung);
        QFETCH(QString, teil);
        QFETCH(QString, herkunft);
        Paketserver server(pakete);
        quelle.replace(QLatin1Char('H'), server.host());
        umgebung.replace(QLatin1Char('H'), server.host());
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/quelle%1").arg(++n);
        herkunft.replace(QStringLiteral("„R“"), QStringLiteral("„%1/registry.ini“").arg(welt));
        const Lauf l = lauf(welt, QString(), quelle, umgebung);
        QCOMPARE(l.code, 1);
        QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
        QVERIFY2(l.meldung().startsWith(QLatin1String("Paketquelle\t")) && l.meldung().contains(teil), qPrintable(l.meldung()));
        QVERIFY(l.meldung().contains(QLatin1String("\"Paketquelle\"")));
        QString einzeilig = l.meldung();
        QVERIFY2(einzeilig.remove(QStringLiteral(" | ")).contains(herkunft), qPrintable(l.meldung()));  // long paths are wrapped for the box
        QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
        QVERIFY(server.anfragen.isEmpty());
    }

    // A request that fails keeps its message, and the address asked for and the error go to standard error and to
    // the log in the user's data folder: a wrong port and a wrong folder on the server read differently there.
    void fehlerNenntAdresse_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("wrong port") << "port" << "Verbindung abgelehnt: An diesem Port antwortet kein Server (connection refused).";
        QTest::newRow("wrong folder on the server") << "ordner" << "Der Server antwortet mit HTTP 404 Not Found.";
    }
    void fehlerNenntAdresse() {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        Paketserver server(art == QLatin1String("ordner") ? tmp.path() + QStringLiteral("/anderswo") : pakete);
        QTcpServer frei;
        frei.listen(QHostAddress::LocalHost);
        const QString host = art == QLatin1String("port") ? QStringLiteral("127.0.0.1:%1").arg(frei.serverPort()) : server.host();
        frei.close();
        const QString welt = tmp.path() + QStringLiteral("/adresse_") + art;
        const Lauf l = lauf(welt, QString(), host, QString());
        QCOMPARE(l.code, 1);
        QCOMPARE(l.meldungstext(), QStringLiteral("Kritzelhafen\tFehler beim Download einer wichtigen Datei: Eventuell ist die Internetverbindung "
                                                  "gestört oder unterbrochen oder der Server antwortet nicht."));
        QCOMPARE(l.meldungshinweis(), QStringLiteral("Adresse und Grund des Fehlers stehen in der Datei %1/env/LOCALAPPDATA/Kritzelhafen/download.log.")
                                          .arg(welt));
        const QString zeile = QStringLiteral("Download fehlgeschlagen: http://%1/public/binaries/kritzelhafen1/3/payload/QZ3/QZ3DG.zip – %2")
                                  .arg(host, grund);
        QVERIFY2(l.fehlerausgabe.contains(zeile), qPrintable(l.fehlerausgabe));
        const QString log = QString::fromUtf8(Testumgebung::leseDatei(welt + QStringLiteral("/env/LOCALAPPDATA/Kritzelhafen/download.log")));
        QVERIFY2(log.contains(zeile), qPrintable(log));
    }

    // Two workstations fill one empty central folder: one downloads, the other says that another computer fills
    // it, shows what it can, and uses the store once complete; when the first gives up, the second downloads.
    void zweiArbeitsplaetze_data() {
        QTest::addColumn<QString>("ablauf");
        QTest::newRow("both start at once") << "zugleich";
        QTest::newRow("the second starts while the first fetches") << "waehrend";
        QTest::newRow("the first gives up while the second waits") << "aufgegeben";
    }
    void zweiArbeitsplaetze() {
        QFETCH(QString, ablauf);
        const bool zugleich = ablauf == QLatin1String("zugleich"), aufgegeben = ablauf == QLatin1String("aufgegeben");
        Paketserver server(kleinPakete);
        const QString schule = tmp.path() + QStringLiteral("/zwei_") + ablauf;
        const QString zentral = schule + QStringLiteral("/zentral");
        QDir().mkpath(zentral);
        if (!zugleich) server.zurueckhalten << QStringLiteral("DV1.zip");
        const auto erster = starten(schule + QStringLiteral("/a"), zentral, server.host(), QString());
        if (!zugleich) QVERIFY(QTest::qWaitFor([&] { return server.anfragen.contains(QStringLiteral("DV1.zip")); }, 60000));
        const auto zweiter = starten(schule + QStringLiteral("/b"), zentral, server.host(), QString());
        if (!zugleich) {
            QVERIFY2(QTest::qWaitFor([&] { return zweiter->sagte(QStringLiteral("WARTET ")); }, 60000), zweiter->aus.constData());
            if (aufgegeben) server.fehlend << QStringLiteral("DV1.zip");
            server.freigeben();
            server.fehlend.clear();
        }
        const Lauf a = abwarten(*erster), b = abwarten(*zweiter);
        QVERIFY2(b.code == 0, qPrintable(b.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + b.fehlerausgabe));
        QCOMPARE(b.zeilen.last(), QStringLiteral("MENUE"));
        QVERIFY2(b.meldung().isEmpty(), qPrintable(b.meldung()));
        if (aufgegeben) {
            QCOMPARE(a.code, 1);
            QCOMPARE(a.meldungstext(), QStringLiteral("Kritzelhafen\tFehler beim Download: Entweder existiert die URL nicht, oder es wurde "
                                                      "nach einem ungültigen Dateinamen gesucht!"));
            QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        } else {
            QCOMPARE(a.code, 0);
            QCOMPARE(a.zeilen.last(), QStringLiteral("MENUE"));
            QVERIFY2(a.meldung().isEmpty(), qPrintable(a.meldung()));
            QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        }
        if (!zugleich) {
            const QStringList warten = b.zeilen.filter(QRegularExpression(QStringLiteral("^WARTET ")));
            QVERIFY2(!warten.isEmpty() && warten.first() ==
                                              QStringLiteral("WARTET Ein anderer Computer füllt diesen Ordner. | Dort: 0 von 3 Paketen heruntergeladen."),
                     qPrintable(warten.join(QLatin1Char('\n'))));
        }
        komplett(zentral, klein);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_ERSTSTART_PROGRAMM")) return programm(argc, argv);
    QApplication app(argc, argv);
    TstErststart t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_download_erststart.moc"
