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
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "app/programmlauf.h"
#include "core/frmstart.h"
#include "core/mdlsystem.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/anwendung.h"
#include "platform/meldung.h"
#include "testumgebung.h"

namespace {

// ---- The program's process: the user's part -----------------------------------------------------------

void sagen(const QString& zeile) {
    std::fprintf(stdout, "%s\n", qPrintable(zeile));
    std::fflush(stdout);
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
    }
    Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
    if (haupt && haupt->istGeladen() && haupt->isVisible()) {
        sagen(QStringLiteral("MENUE"));
        std::_Exit(0);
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

struct Lauf {
    int code = -1;
    QStringList zeilen;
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
};

}  // namespace

class TstErststart : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;

    // One start of the program in the world below `welt`; `quelle` goes into the registry file, `umgebung`
    // into KRITZELHAFEN_PAKETQUELLE (each only when not empty).
    Lauf starten(const QString& welt, const QString& eingabe, const QString& quelle, const QString& umgebung) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* n : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ALLUSERSPROFILE",
                              "LOCALAPPDATA", "USERPROFILE"}) {
            const QString ordner = welt + QStringLiteral("/env/") + QString::fromLatin1(n);
            QDir().mkpath(ordner);
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(n), ordner);
        }
        env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), welt + QStringLiteral("/registry.ini"));
        env.remove(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"));
        if (!umgebung.isEmpty()) env.insert(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"), umgebung);
        env.insert(QStringLiteral("KH_EINGABE"), eingabe);
        env.insert(QStringLiteral("KH_ERSTSTART_PROGRAMM"), QStringLiteral("1"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        QByteArray ini = "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + welt.toUtf8() + "/leer/\n";
        if (!quelle.isEmpty()) ini += "Paketquelle=" + quelle.toUtf8() + "\n";
        Testumgebung::schreibeDatei(welt + QStringLiteral("/registry.ini"), ini);
        QDir().mkpath(welt + QStringLiteral("/leer"));

        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {});
        Lauf l;
        // The package server answers from this process's event loop while the program runs.
        if (!p.waitForStarted() || !QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 120000)) {
            p.kill();
            p.waitForFinished();
            return l;
        }
        l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return l;
    }
    // Every file of the sample store lies in the folder, with its size.
    void komplett(const QString& ablage) {
        const QString muster = QStringLiteral(KH_TESTSTORE);
        for (const QString& d : Testumgebung::dateienUnter(muster)) {
            if (d.startsWith(QLatin1Char('.'))) continue;
            QVERIFY2(QFileInfo(ablage + QLatin1Char('/') + d).size() == QFileInfo(muster + QLatin1Char('/') + d).size(), qPrintable(d));
        }
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("/Dabldown")));
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "small sample store missing");
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), pakete, 3, &fehler), qPrintable(fehler));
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

        const Lauf l = starten(welt, eingabe, quelle, umgebung);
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

    // A source that fails ends the program with its message; the next start on the half-filled folder
    // downloads again and reaches the menu.
    void abbruchUndZweiterStart() {
        const QString welt = tmp.path() + QStringLiteral("/abbruch");
        {
            Paketserver server(pakete);
            server.fehlend << QStringLiteral("DV2.zip");
            const Lauf l = starten(welt, QString(), server.host(), QString());
            QCOMPARE(l.code, 1);
            QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);
            QCOMPARE(l.meldung(), QStringLiteral("Kritzelhafen\tFehler beim Download: Entweder existiert die URL nicht, oder es wurde "
                                                 "nach einem ungültigen Dateinamen gesucht!"));
            QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
            QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
            QVERIFY(QFileInfo::exists(welt + QStringLiteral("/leer/DV1.zip")));
            QVERIFY(!QFileInfo::exists(welt + QStringLiteral("/leer/wav/A.wav")));
        }
        Paketserver server(pakete);
        const Lauf l = starten(welt, QString(), server.host(), QString());
        QCOMPARE(l.code, 0);
        QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        komplett(welt + QStringLiteral("/leer"));
    }

    // A missing or malformed source is named as the setting to fix, and the program ends as a failed download does.
    void paketquelleFalsch_data() {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("teil");  // a part of the message
        QTest::newRow("none set") << "" << "KRITZELHAFEN_PAKETQUELLE";
        QTest::newRow("URL with a path") << "http://H/kritzelhafen/" << "http://Rechner[:Port]";
        QTest::newRow("https") << "https://H" << "http://Rechner[:Port]";
    }
    void paketquelleFalsch() {
        QFETCH(QString, quelle);
        QFETCH(QString, teil);
        Paketserver server(pakete);
        quelle.replace(QLatin1Char('H'), server.host());
        static int welt = 0;
        const Lauf l = starten(tmp.path() + QStringLiteral("/quelle%1").arg(++welt), QString(), quelle, QString());
        QCOMPARE(l.code, 1);
        QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
        QVERIFY2(l.meldung().startsWith(QLatin1String("Paketquelle\t")) && l.meldung().contains(teil), qPrintable(l.meldung()));
        QVERIFY(l.meldung().contains(QLatin1String("\"Paketquelle\"")));
        QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
        QVERIFY(server.anfragen.isEmpty());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_ERSTSTART_PROGRAMM")) return programm(argc, argv);
    QApplication app(argc, argv);
    TstErststart t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_download_erststart.moc"
