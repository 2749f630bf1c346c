// The first start on an empty data store, as a school meets it, in a process of its own (erststartlauf.h).
#include <QDirIterator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "erststartlauf.h"
#include "konto/satzdatei.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "programmversion.h"
#include "testumgebung.h"

using namespace Erststart;

class TstErststart : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;
    QString klein, kleinPakete;  // the marker files alone, and their packages
    QString klasse, klassePakete;  // those and the sample class 1a, and their package

    static QStringList alleSchritte() {
        return {"SCHRITT Ordner: OK!", "SCHRITT herunterladen OK!", "SCHRITT entpacken: OK!", "SCHRITT anordnen: OK!",
                "SCHRITT einsortieren: OK!"};
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        ::umask(022);  // the programs started here make their files as an account's usual umask does
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "small sample store missing");
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), pakete, 3, &fehler), qPrintable(fehler));
        klein = tmp.path() + QStringLiteral("/klein");
        kennungsablage(klein);
        kleinPakete = tmp.path() + QStringLiteral("/pakete_klein");
        QVERIFY2(Paketbauer::packen(klein, kleinPakete, 3, &fehler), qPrintable(fehler));
        klasse = tmp.path() + QStringLiteral("/klasse");
        kennungsablage(klasse);
        for (const QString& d : Testumgebung::dateienUnter(QStringLiteral(KH_TESTSTORE "/Klassen/1a")))
            Testumgebung::schreibeDatei(klasse + QStringLiteral("/Klassen/1a/") + d, Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/Klassen/1a/") + d));
        klassePakete = tmp.path() + QStringLiteral("/pakete_klasse");
        QVERIFY2(Paketbauer::packen(klasse, klassePakete, 1, &fehler), qPrintable(fehler));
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
        QCOMPARE(l.zeilen.filter(QRegularExpression(QStringLiteral("^SCHRITT "))), alleSchritte());
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QVERIFY2(l.meldung().isEmpty(), qPrintable(l.meldung()));
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        const QString ziel = welt + QLatin1Char('/') + ablage;
        komplett(ziel);
        QVERIFY(QFileInfo::exists(ziel + QStringLiteral("/vzrb.dem")));
        QVERIFY(Testumgebung::leseDatei(welt + QStringLiteral("/registry.ini")).contains("Datenablage=" + ziel.toUtf8() + "/"));
    }

    // No source set and the packages installed on this computer: the first start takes them from there through
    // the window's steps as from a server and opens the menu on the complete store; an empty
    // KRITZELHAFEN_PAKETQUELLE names no server either, over the registry's. A store folder its group shares
    // (setgid, group-writable), proposed or chosen in the dialog, gets only files and folders the group may
    // change; a plain one none. The data folder the download makes for a new account (~/.local/share) is the
    // account's alone, whatever the store.
    void installiertePakete_data() {
        QTest::addColumn<QString>("eingabe");   // @ the world's folder
        QTest::addColumn<QString>("quelle");    // the registry's Paketquelle
        QTest::addColumn<QString>("umgebung");  // KRITZELHAFEN_PAKETQUELLE
        QTest::addColumn<bool>("geteilt");      // the store's folder chmod 2775 before the start
        QTest::newRow("no source set") << "" << "" << "" << false;
        QTest::newRow("empty environment over the registry's server") << "" << "127.0.0.1:1" << "<leer>" << false;
        QTest::newRow("proposed folder shared with its group") << "" << "" << "" << true;
        QTest::newRow("dialog's folder shared with its group") << "@/zentral" << "" << "" << true;
    }
    void installiertePakete() {
        QFETCH(QString, eingabe);
        QFETCH(QString, quelle);
        QFETCH(QString, umgebung);
        QFETCH(bool, geteilt);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/installiert%1").arg(++n);
        eingabe.replace(QLatin1Char('@'), welt);
        const QString installiert = welt + QStringLiteral("/installiert/QZ3/");
        QVERIFY(QDir().mkpath(installiert));
        for (const QString& d : QDir(pakete).entryList(QDir::Files)) QVERIFY(QFile::copy(pakete + QLatin1Char('/') + d, installiert + d));
        const QString ablage = eingabe.isEmpty() ? welt + QStringLiteral("/leer") : eingabe;
        QVERIFY(QDir().mkpath(ablage));
        if (geteilt) QVERIFY(::chmod(QFile::encodeName(ablage).constData(), 02775) == 0);

        const Lauf l = abwarten(*starten(welt, eingabe, quelle, umgebung, QString(), 0, {"LOCALAPPDATA", "XDG_DATA_HOME"}));
        QVERIFY2(l.code == 0, qPrintable(l.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + l.fehlerausgabe));
        QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 1);
        QCOMPARE(l.anzahl(QStringLiteral("DOWNLOAD")), 1);
        QCOMPARE(l.anzahl(QStringLiteral("SZENE")), 1);
        QCOMPARE(l.zeilen.filter(QRegularExpression(QStringLiteral("^SCHRITT "))), alleSchritte());
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QVERIFY2(l.meldung().isEmpty(), qPrintable(l.meldung()));
        komplett(ablage);
        QVERIFY(QFileInfo::exists(ablage + QStringLiteral("/vzrb.dem")));
        QCOMPARE(QDir(installiert).entryList(QDir::Files), QDir(pakete).entryList(QDir::Files));  // the installed packages stay
        QDirIterator it(ablage, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            QVERIFY2(bool(f.permissions() & QFile::WriteGroup) == geteilt, qPrintable(f.filePath()));
        }
        const QString daheim = welt + QStringLiteral("/env/HOME");
        for (const QString& o : {daheim + QStringLiteral("/.local"), daheim + QStringLiteral("/.local/share")}) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(o).constData(), &st) == 0 && (st.st_mode & 07777) == 0700,
                     qPrintable(QStringLiteral("%1 %2").arg(o).arg(st.st_mode & 07777, 0, 8)));
        }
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

    // A school's store that lacks one file of the packages downloads them at its next start: its classes and
    // children stay as they are, a child named as a sample child too, whatever the letter case of their
    // folder; only what is missing there is filled in, and the program's own files are replaced as before.
    void schuleBehaeltKinder_data() {
        QTest::addColumn<QString>("klassen");  // the classes' folder on disk
        QTest::newRow("Klassen") << "Klassen";
        QTest::newRow("in capitals") << "KLASSEN";
    }
    void schuleBehaeltKinder() {
        QFETCH(QString, klassen);
        Paketserver server(klassePakete);
        const QString welt = tmp.path() + QStringLiteral("/kinder_") + klassen;
        const QString ablage = welt + QStringLiteral("/leer/"), muster = klasse + QLatin1Char('/');
        for (const QString& d : Testumgebung::dateienUnter(klasse)) Testumgebung::schreibeDatei(ablage + d, Testumgebung::leseDatei(muster + d));
        if (klassen != QLatin1String("Klassen")) QVERIFY(QDir(ablage).rename(QStringLiteral("Klassen"), klassen));
        QVERIFY(QFile::remove(ablage + QStringLiteral("wav/A.wav")));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("wav2/auge.wav"), "alt");
        // Anna of 1a is the school's own child, one of her files lost; Ben of 1a is missing.
        const QString anna = ablage + klassen + QStringLiteral("/1a/Anna/");
        QHash<QString, QByteArray> eigen;
        for (const QString& d : QDir(anna).entryList(QDir::Files)) {
            eigen.insert(d, "Annas eigene " + d.toUtf8());
            Testumgebung::schreibeDatei(anna + d, eigen[d]);
        }
        QVERIFY(eigen.contains(QStringLiteral("Text1.rtf")) && eigen.remove(QStringLiteral("Anna.lg3")));
        QVERIFY(QFile::remove(anna + QStringLiteral("Anna.lg3")));
        QVERIFY(QDir(ablage + klassen + QStringLiteral("/1a/Ben")).removeRecursively());

        const Lauf l = lauf(welt, QString(), server.host(), QString());
        QVERIFY2(l.code == 0, qPrintable(l.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + l.fehlerausgabe));
        QCOMPARE(l.anzahl(QStringLiteral("DOWNLOAD")), 1);
        QCOMPARE(l.zeilen.last(), QStringLiteral("MENUE"));
        QVERIFY2(l.meldung().isEmpty(), qPrintable(l.meldung()));
        for (auto it = eigen.cbegin(); it != eigen.cend(); ++it)
            QVERIFY2(Testumgebung::leseDatei(anna + it.key()) == it.value(), qPrintable(it.key()));
        QStringList gefuellt = {QStringLiteral("/1a/Anna/Anna.lg3"), QStringLiteral("wav/A.wav"), QStringLiteral("wav2/auge.wav")};
        for (const QString& d : QDir(muster + QStringLiteral("Klassen/1a/Ben")).entryList(QDir::Files)) gefuellt << QStringLiteral("/1a/Ben/") + d;
        for (const QString& d : gefuellt) {
            const QString hier = d.startsWith(QLatin1Char('/')) ? klassen + d : d;
            const QString dort = d.startsWith(QLatin1Char('/')) ? QStringLiteral("Klassen") + d : d;
            QVERIFY2(Testumgebung::leseDatei(ablage + hier) == Testumgebung::leseDatei(muster + dort), qPrintable(d));
        }
        QCOMPARE(QDir(ablage).entryList({QStringLiteral("klassen")}, QDir::Dirs), QStringList(klassen));  // no second classes' folder
    }

    // The registry names a school's share whose mount point is empty, the share not mounted: the first start names
    // the share and ends before its dialog, with nothing written into the mount point and nothing fetched. Once
    // the share is mounted there, the same start downloads into it and reaches the menu.
    void leererEinhaengepunkt() {
        Paketserver server(pakete);
        const QString welt = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/einhaengepunkt");
        const QString system = welt + QStringLiteral("/system");
        Testumgebung::schreibeDatei(system + QStringLiteral("/etc/fstab"), "//server/kritzel " + welt.toUtf8() + "/leer cifs _netdev 0 0\n");
        const QByteArray wurzel = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
        Testumgebung::schreibeDatei(system + QStringLiteral("/proc/self/mountinfo"), wurzel);
        qputenv("KH_EINHAENGWURZEL", system.toLocal8Bit());
        const auto zurueck = qScopeGuard([] { qunsetenv("KH_EINHAENGWURZEL"); });

        const Lauf l = lauf(welt, QString(), server.host(), QString());
        QVERIFY2(l.code == 1, qPrintable(l.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + l.fehlerausgabe));
        QCOMPARE(l.anzahl(QStringLiteral("DIALOG")), 0);
        QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
        QVERIFY2(l.meldung().startsWith(QStringLiteral("Freigabe nicht eingehängt\t")), qPrintable(l.meldung()));
        QVERIFY2(l.meldung().contains(QStringLiteral(" | Freigabe: //server/kritzel | Einhängepunkt: ") + welt + QStringLiteral("/leer | ")),
                 qPrintable(l.meldung()));
        QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
        QCOMPARE(QDir(welt + QStringLiteral("/leer")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(server.anfragen.isEmpty());

        Testumgebung::schreibeDatei(system + QStringLiteral("/proc/self/mountinfo"),
                                    wurzel + "40 22 0:40 / " + welt.toUtf8() + "/leer rw - cifs //server/kritzel rw\n");
        const Lauf eingehaengt = lauf(welt, QString(), server.host(), QString());
        QVERIFY2(eingehaengt.code == 0, qPrintable(eingehaengt.zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n') + eingehaengt.fehlerausgabe));
        QCOMPARE(eingehaengt.anzahl(QStringLiteral("DIALOG")), 1);
        QCOMPARE(eingehaengt.zeilen.last(), QStringLiteral("MENUE"));
        komplett(welt + QStringLiteral("/leer"));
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

    // A first start that meets another account's download lock writes nothing into the folder: a lock file this
    // account cannot open (here a link in its place; for a school another account's file made under umask 022)
    // stops it at the download with its reason, and one another computer's download holds keeps it waiting
    // (killed there). Nothing is fetched either.
    void downloadsperreFremd_data() {
        QTest::addColumn<bool>("gehalten");
        QTest::newRow("cannot be opened") << false;
        QTest::newRow("held by another download, killed while waiting") << true;
    }
    void downloadsperreFremd() {
        QFETCH(bool, gehalten);
        const QString welt = tmp.path() + QStringLiteral("/sperre%1").arg(gehalten);
        const QString ablage = welt + QStringLiteral("/leer");
        const QString sperrdatei = ablage + QStringLiteral("/.kritzelhafen.download");
        QVERIFY(QDir().mkpath(ablage));
        Paketserver server(pakete);
        if (gehalten) {
            const int anderer = Speichern::sperrdateiOeffnen(sperrdatei);
            const auto zu = qScopeGuard([anderer] { ::close(anderer); });
            QCOMPARE(Speichern::sperreVersuchen(anderer), Speichern::Versuch::Erhalten);
            auto p = starten(welt, QString(), server.host(), QString());
            QVERIFY(p->p.gestartet());
            QVERIFY2(QTest::qWaitFor([&] { return p->sagte(QStringLiteral("WARTET")) || !p->p.laeuft(); }, 120000),
                     p->p.ausgabe().constData());
            QVERIFY2(p->p.laeuft(), p->p.ausgabe().constData());
            p->p.toeten();
            QVERIFY(p->p.warten(30000));
        } else {
            QVERIFY(QFile::link(QStringLiteral("anderswo"), sperrdatei));
            const Lauf l = lauf(welt, QString(), server.host(), QString());
            QCOMPARE(l.code, 1);
            QCOMPARE(l.anzahl(QStringLiteral("MELDUNG")), 1);
            const QString text = QString(l.meldung()).remove(QStringLiteral(" | "));  // long paths are wrapped for the box
            QVERIFY2(text.startsWith(QStringLiteral("Datenablage unvollständig\tDie Datenablage konnte nicht gespeichert werden:")) &&
                         text.contains(QStringLiteral("/leer/.kritzelhafen.download“")) &&
                         text.contains(QStringLiteral("nicht öffnen: An dieser Stelle liegt eine Verknüpfung.")),
                     qPrintable(l.meldung()));
            QCOMPARE(l.zeilen.last(), QStringLiteral("ENDE 1"));
        }
        QVERIFY(server.anfragen.isEmpty());
        QCOMPARE(QDir(ablage).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).join(QLatin1Char(' ')),
                 QStringLiteral(".kritzelhafen.download"));
    }

    // A missing or malformed source is named as the setting to fix, with the registry file in use and whether the
    // environment overrides it, and the program ends as a failed download does.
    void paketquelleFalsch_data() {
        QTest::addColumn<QString>("quelle");    // in the registry file
        QTest::addColumn<QString>("umgebung");  // KRITZELHAFEN_PAKETQUELLE
        QTest::addColumn<QString>("teil");      // a part of the message
        QTest::addColumn<QString>("herkunft");  // where the message says the setting came from; R the registry file
        const QString ueberstimmt = QStringLiteral("\"Paketquelle\" in der Registrierungsdatei „R“.");
        // The data package's file of this version, where a school installed from the two files, and its name for a package source.
        QTest::newRow("none set, nothing installed") << "" << ""
                                  << "als root in dem Ordner, in dem die Paketdateien des Kritzelhafens liegen: |  |     apt install "
                                     "./kritzelhafen-data_" KH_VERSION "_all.deb |  | Kommen die Pakete aus einer Paketquelle von apt "
                                     "(/etc/apt/sources.list), genügt: |  |     apt install kritzelhafen-data |  | Oder tragen Sie"
                                  << "In der Registrierungsdatei „R“ fehlt der Wert \"Paketquelle\".";
        QTest::newRow("URL with a path") << "http://H/kritzelhafen/" << "" << "http://Rechner[:Port]" << "Der Wert steht in der Registrierungsdatei „R“.";
        QTest::newRow("https") << "https://H" << "" << "http://Rechner[:Port]" << "Der Wert steht in der Registrierungsdatei „R“.";
        QTest::newRow("environment overrides a good value") << "H" << "https://H" << "http://Rechner[:Port]"
                                                            << "Die Umgebungsvariable KRITZELHAFEN_PAKETQUELLE ist gesetzt; sie gilt statt des Werts " + ueberstimmt;
        QTest::newRow("environment set empty, nothing installed") << "H" << "<leer>" << "kritzelhafen-data"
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
            QVERIFY2(QTest::qWaitFor([&] { return zweiter->sagte(QStringLiteral("WARTET ")); }, 60000), zweiter->p.ausgabe().constData());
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

int main(int argc, char** argv) { return ausfuehren<TstErststart>(argc, argv); }

#include "tst_download_erststart.moc"
