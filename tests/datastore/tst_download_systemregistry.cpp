// Start-up on a workstation whose registry file an administrator wrote: root's, mode 0644 (here a read-only
// mount, since the tests run as root), or spelled as a registry export spells it. The start runs in this
// process as the program runs it, "weiter ..." is pressed when the dialog comes, and a package server on
// 127.0.0.1 serves the small store.
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/mdlsystem.h"
#include "datastore/datenablage.h"
#include "datastore/herunterladen.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/anwendung.h"
#include "platform/meldung.h"
#include "platform/registry.h"
#include "testumgebung.h"

namespace {
// The files by which start-up and download know a complete store, and nothing else: quick to pack and fetch.
void kleineAblage(const QString& ordner) {
    for (QString d : frmStart::Musterdateien())
        Testumgebung::schreibeDatei(ordner + QLatin1Char('/') + d.replace(QLatin1Char('\\'), QLatin1Char('/')), "Kennung " + d.toUtf8());
}

struct Start {
    QStringList vorschlaege;  // what each dialog proposed
    bool menue = false;
};
bool geladen(const char* name) {
    Formular* w = Formular::finden(QString::fromLatin1(name));
    return w && w->istGeladen();
}
}  // namespace

class TstDownloadSystemregistry : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;

    // One start of the program on the registry file ini, in a new session: until the main menu or the end.
    Start starten(const QString& welt, const QString& ini) {
        Registry::sitzungVergessen();
        Programm::zuruecksetzen();
        Meldung::protokollLeeren();
        DatenablagePfad.clear();
        AlternativPfad.clear();
        ZielOrdner.clear();
        for (const QString& n : {QStringLiteral("Temp"), QStringLiteral("Haupt")})
            if (Formular* w = Formular::finden(n)) w->Unload();
        qputenv("KRITZELHAFEN_REGISTRY", ini.toLocal8Bit());
        for (const char* n : {"ALLUSERSPROFILE", "LOCALAPPDATA", "USERPROFILE"}) {
            const QString ordner = welt + QLatin1Char('/') + QLatin1String(n);
            QDir().mkpath(ordner);
            qputenv(n, ordner.toLocal8Bit());
        }
        frmStart::setInstanzSperre(welt + QStringLiteral("/sperre"));
        Start s;
        // The user's eye and hand: "weiter ..." on the dialog, from the event loop as a real click comes.
        QTimer auge;
        QObject::connect(&auge, &QTimer::timeout, [&s] {
            Formular* d = Formular::finden(QStringLiteral("frmVerPfad"));
            if (!d || !d->isVisible() || d->property("gedrueckt").toBool()) return;
            d->setProperty("gedrueckt", true);
            s.vorschlaege << d->findChild<QLineEdit*>(QStringLiteral("txtpfadzrbvorschlag"))->text();
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        auge.start(5);
        QPointer<frmStart> f = new frmStart;
        const auto weg = qScopeGuard([&f] {
            delete f.data();
            frmStart::InstanzFreigeben();
        });
        f->Show();
        s.menue = QTest::qWaitFor([] { return geladen("Haupt") || Programm::beendet(); }, 60000) && geladen("Haupt");
        return s;
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        qunsetenv("KRITZELHAFEN_PAKETQUELLE");
        setFreierSpeicherSonde([](const QString&) { return 1e12; });
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        kleineAblage(tmp.path() + QStringLiteral("/ablage"));
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(tmp.path() + QStringLiteral("/ablage"), pakete, 1, &fehler), qPrintable(fehler));
        DatenablageFensterRegistrieren();
        // The backdrop and the main menu as plain windows: the test looks only at whether they come up.
        for (const QString& n : {QStringLiteral("Temp"), QStringLiteral("Haupt")})
            Formular::registrieren(n, [n] { return new Formular(n); });
    }

    // A file that cannot be written, without a folder of its own for the store: the first start proposes a
    // local folder and keeps what it could not write for its session, saying once where it could not be
    // stored (the start's "default", else the folder of "weiter ..."), downloads from the file's source and
    // opens the menu; so does every later start, on the store now there.
    void schreibgeschuetztOhneOrdner_data() {
        QTest::addColumn<QByteArray>("datenablage");  // the file's line, if any
        QTest::addColumn<QString>("zeile");           // the line the message's commands write ("@" the local folder)
        QTest::addColumn<int>("spaeter");             // messages at the second start
        QTest::newRow("only the package source") << QByteArray() << "Datenablage=default" << 1;
        QTest::newRow("default and the package source") << QByteArray("Datenablage=default\n") << "Datenablage=@" << 0;
    }
    void schreibgeschuetztOhneOrdner() {
        QFETCH(QByteArray, datenablage);
        QFETCH(QString, zeile);
        QFETCH(int, spaeter);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/ohneordner%1").arg(++n);
        Testumgebung::NurLesenOrdner etc(welt + QStringLiteral("/etc"));
        if (!etc.ok()) QSKIP("this process may not mount a read-only folder");
        Paketserver server(pakete);
        const QString ini = welt + QStringLiteral("/etc/Kritzelhafen 3.ini");
        const QByteArray inhalt =
            "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n" + datenablage + "Paketquelle=http://" + server.host().toUtf8() + "\n";
        Testumgebung::schreibeDatei(ini, inhalt);
        QVERIFY(etc.sperren());
        const QString lokal = welt + QStringLiteral("/ALLUSERSPROFILE/QZ3DaAb/");
        zeile.replace(QLatin1Char('@'), lokal);
        for (int start = 1; start <= 2; ++start) {
            const Start s = starten(welt, ini);
            QVERIFY2(s.menue, qPrintable(Meldung::protokoll().isEmpty() ? QString() : Meldung::protokoll().last().text));
            QCOMPARE(s.vorschlaege, start == 1 ? QStringList{lokal} : QStringList());
            QCOMPARE(DatenablagePfad, lokal);
            QCOMPARE(Meldung::protokoll().size(), start == 1 ? 1 : spaeter);
            if (!Meldung::protokoll().isEmpty()) {
                QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Registrierungsdatei"));
                QVERIFY(Meldung::protokoll()[0].text.contains(QStringLiteral("\r\n") + ini + QStringLiteral("\r\n")));
                QVERIFY2(Meldung::protokoll()[0].befehle.last().endsWith(QLatin1Char(' ') + Meldung::shellWort(zeile) + QStringLiteral(" >> ") +
                                                                         Meldung::shellWort(ini)),
                         qPrintable(Meldung::protokoll()[0].text));
            }
            QVERIFY(frmStart::DatenablageKomplett());
            QCOMPARE(Testumgebung::leseDatei(ini), inhalt);
        }
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip"}));
    }

    // A school's central store, named with the source in an administrator's file, in the letter case of a
    // registry export or all in lower case, or the file the package installs (its comments kept, its package
    // source written as its comment says): the first workstation's first start proposes that store and
    // downloads it there, every other workstation finds it complete. No message, nothing added to the file.
    void zentraleAblage_data() {
        QTest::addColumn<QByteArray>("vorlage");  // "@ABLAGE@" the store, "@QUELLE@" the package source
        QTest::addColumn<bool>("schreibbar");
        QTest::newRow("registry export, read-only")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kritzelhafen 3]\nDatenablage=@ABLAGE@\nPaketquelle=@QUELLE@\n") << false;
        QTest::newRow("lower case, writable")
            << QByteArray("[hkey_local_machine\\software\\kritzelhafen 3]\ndatenablage=@ABLAGE@\nPaketquelle=@QUELLE@\n") << true;
        QByteArray paket = Testumgebung::leseDatei(QStringLiteral(KH_SOURCE_DIR "/install/registrierung.ini"));
        QVERIFY(paket.contains("\nDatenablage=/var/lib/kritzelhafen/QZ3DaAb/\n") && paket.contains("\n;Paketquelle=http://schulserver:8080\n"));
        paket.replace("=/var/lib/kritzelhafen/QZ3DaAb/", "=@ABLAGE@").replace(";Paketquelle=http://schulserver:8080", "Paketquelle=@QUELLE@");
        QTest::newRow("the package's file, read-only") << paket << false;
    }
    void zentraleAblage() {
        QFETCH(QByteArray, vorlage);
        QFETCH(bool, schreibbar);
        static int n = 0;
        const QString schule = tmp.path() + QStringLiteral("/schule%1").arg(++n);
        const QString zentral = schule + QStringLiteral("/srv/kritzelhafen/");
        QVERIFY(QDir().mkpath(zentral));
        Testumgebung::NurLesenOrdner etc(schule + QStringLiteral("/etc"));
        if (!schreibbar && !etc.ok()) QSKIP("this process may not mount a read-only folder");
        Paketserver server(pakete);
        const QString ini = schule + QStringLiteral("/etc/Kritzelhafen 3.ini");
        const QByteArray inhalt = QByteArray(vorlage).replace("@ABLAGE@", zentral.toUtf8()).replace("@QUELLE@", "http://" + server.host().toUtf8());
        Testumgebung::schreibeDatei(ini, inhalt);
        if (!schreibbar) QVERIFY(etc.sperren());
        for (int platz = 1; platz <= 2; ++platz) {
            const QString welt = schule + QStringLiteral("/platz%1").arg(platz);
            const Start s = starten(welt, ini);
            QVERIFY2(s.menue, qPrintable(Meldung::protokoll().isEmpty() ? QString() : Meldung::protokoll().last().text));
            QCOMPARE(s.vorschlaege, platz == 1 ? QStringList{zentral} : QStringList());
            QCOMPARE(DatenablagePfad, zentral);
            QVERIFY2(Meldung::protokoll().isEmpty(), qPrintable(Meldung::protokoll().value(0).text));
            QCOMPARE(Testumgebung::leseDatei(ini), inhalt);
            QVERIFY(!QFileInfo::exists(welt + QStringLiteral("/ALLUSERSPROFILE/QZ3DaAb")));
        }
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip"}));
    }

    // A package source that is set wins over the packages installed on this computer (the program's package
    // recommends the data package, so a school with a server mostly has both); KRITZELHAFEN_PAKETQUELLE set
    // but empty names no server, over the registry's, and so takes the installed packages.
    void quelleVorInstalliertenPaketen_data() {
        QTest::addColumn<QString>("registry");  // the registry's Paketquelle
        QTest::addColumn<QString>("umgebung");  // KRITZELHAFEN_PAKETQUELLE: "" unset, "<leer>" set empty
        QTest::addColumn<QString>("host");      // of the source; empty: the installed packages
        QTest::newRow("registry's server") << "schulserver:8080" << "" << "schulserver:8080";
        QTest::newRow("environment's server") << "" << "192.168.1.10" << "192.168.1.10";
        QTest::newRow("environment's server over the registry's") << "schulserver:8080" << "http://192.168.1.10/" << "192.168.1.10";
        QTest::newRow("empty environment over the registry's server") << "schulserver:8080" << "<leer>" << "";
        QTest::newRow("none set") << "" << "" << "";
    }
    void quelleVorInstalliertenPaketen() {
        QFETCH(QString, registry);
        QFETCH(QString, umgebung);
        QFETCH(QString, host);
        const QString welt = tmp.path() + QStringLiteral("/reihenfolge");
        const QString installiert = welt + QStringLiteral("/installiert");
        Testumgebung::schreibeDatei(installiert + QStringLiteral("/QZ3/QZ3DG.zip"), Testumgebung::leseDatei(pakete + QStringLiteral("/QZ3DG.zip")));
        const QString ini = welt + QStringLiteral("/Kritzelhafen 3.ini");
        Testumgebung::schreibeDatei(ini, "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n" +
                                             (registry.isEmpty() ? QByteArray() : "Paketquelle=" + registry.toUtf8() + "\n"));
        const QByteArray vorher = qgetenv("KH_PAKETORDNER");
        const auto zurueck = qScopeGuard([vorher] {
            qputenv("KH_PAKETORDNER", vorher);
            qunsetenv("KRITZELHAFEN_PAKETQUELLE");
        });
        qputenv("KH_PAKETORDNER", installiert.toLocal8Bit());
        qputenv("KRITZELHAFEN_REGISTRY", ini.toLocal8Bit());
        Registry::sitzungVergessen();
        if (!umgebung.isEmpty()) qputenv("KRITZELHAFEN_PAKETQUELLE", umgebung == QLatin1String("<leer>") ? QByteArray() : umgebung.toUtf8());

        const QString erwartet = host.isEmpty() ? QUrl::fromLocalFile(installiert + QLatin1Char('/')).toString(QUrl::FullyEncoded)
                                                : QStringLiteral("http://%1/public/binaries/kritzelhafen1/3/payload/").arg(host);
        QString fehler;
        const QString quelle = Herunterladen::quelle(&fehler);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QCOMPARE(quelle, erwartet);
        QCOMPARE(Herunterladen::installiert(quelle), host.isEmpty());
    }

    void cleanupTestCase() {
        setFreierSpeicherSonde(nullptr);
        frmStart::setBildschirmSonde(nullptr);
    }
};

QTEST_MAIN(TstDownloadSystemregistry)
#include "tst_download_systemregistry.moc"
