// Start-up: registry, default folders, write test, voice and code, completeness, space, screen, instance.
#include <QIcon>
#include <QLabel>
#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/svgbild.h"
#include "testumgebung.h"

namespace {
// The display message with what it says to change in the middle.
QString anzeigeMeldung(const QString& aendern) {
    // Fixed head and tail around the part that says what to change. Both the "display 120 dpi" row
    // and anzeigeDurchVariablen compare the whole text through it.
    return QStringLiteral("Ihre Anzeige-Einstellungen weisen eine Anzeige größer als 100% auf.\r\n\r\nDies führt im Kritzelhafen zu "
                          "Darstellungsfehlern.\r\n\r\n") +
           aendern +
           QStringLiteral("\r\n\r\nWenn Sie Ihre gewohnte Einstellung nicht ändern möchten, so richten Sie ein neues Linux-Benutzerkonto "
                          "ein (als root: useradd -m NAME, dann passwd NAME) und weisen Sie diesem Benutzerkonto die Bildschirmanzeige 100% zu.\r\n\r\n"
                          "Starten Sie dann das Kritzelhafen jeweils aus diesem Benutzerkonto.\r\n\r\n");
}

// The key under which every test writes the store's "Datenablage" value.
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");

// The running program, quoted for the shell, as the messages name it for a start by hand.
QString diesesProgramm() { return QLatin1Char('\'') + QCoreApplication::applicationFilePath() + QLatin1Char('\''); }

// Of these commands, those that the real box does not show as a whole line of a field that copies (Ctrl+C) all
// its lines, or whose lines the field hides.
QStringList gebrocheneBefehle(QDialog* box, const QStringList& befehle) {
    // Only fields without a vertical scroll range are read. A field that scrolls adds no lines, so
    // its commands count as broken. Each field's text comes from what Ctrl+C puts on the
    // clipboard, split at line feeds.
    QStringList zeilen;
    for (QPlainTextEdit* f : box->findChildren<QPlainTextEdit*>()) {
        if (f->verticalScrollBar()->maximum() > 0) continue;
        // Clearing first keeps a field that copies nothing from adding the previous field's text.
        QGuiApplication::clipboard()->clear();
        f->setFocus();
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        zeilen << QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    }
    // A command counts only when it matches one collected line exactly. An empty result means
    // every command appeared whole.
    QStringList gebrochen;
    for (const QString& befehl : befehle)
        if (!zeilen.contains(befehl)) gebrochen << befehl;
    return gebrochen;
}

void musterAblage(const QString& ordner) {
    // Writes a one-byte file for each sample file the start checks, with backslashes turned into
    // slashes, so the store counts as complete.
    for (const QString& d : frmStart::Musterdateien()) {
        QString p = d;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        Testumgebung::schreibeDatei(ordner + QLatin1Char('/') + p, "x");
    }
}
}  // namespace

// Lets Bildschirm be a QTest data column in zuKleinDurchSkalierung_data.
Q_DECLARE_METATYPE(frmStart::Bildschirm)

class TstStart : public QObject {
    Q_OBJECT

    // A start on a complete store in tmp/ablage on this screen; vorher runs just before it.
    static void vollstaendigStarten(const QTemporaryDir& tmp, const std::function<void()>& vorher, frmStart::Bildschirm b) {
        // Order: environment, reset program state, own lock file, complete store, registry value,
        // screen probe, window. vorher runs after the window is built and before Show, so
        // variables it sets are seen by Show but not by the constructor.
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        // A lock file inside tmp keeps each start from colliding with other tests or a running
        // program.
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        musterAblage(tmp.path() + QStringLiteral("/ablage"));
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), tmp.path() + QStringLiteral("/ablage/"), false, true);
        frmStart::setBildschirmSonde([b] { return b; });
        // A start that ends or hands over leaves its window to a later event loop: freed here in any case.
        QPointer<frmStart> f = new frmStart;
        // The guard deletes through the QPointer when the function returns. If the window already
        // deleted itself, data() is null and delete does nothing.
        const auto weg = qScopeGuard([&f] { delete f.data(); });
        vorher();
        f->Show();
        // The probe is cleared and the lock freed so the next test starts without either.
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
    }

private slots:
    void initTestCase() {
        // Puts the program in its test mode for the whole run.
        Programm::testModus(true);
        // the display message names these where they are set
        for (const char* v : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) qunsetenv(v);
        // the store messages say more where this machine's group database lists the account
        frmStart::setGruppenSonde([] { return frmStart::Gruppenstand{false, false}; });
    }

    // The start window shows the version with the build number after "+", as the package names it.
    void versionMitBaunummer() {
        // The label must stay named "label1": findChild returning null would crash this test. The
        // pattern wants three dot-separated numbers, "+" and one more number, e.g. "VERSION
        // 3.1.4+27".
        frmStart f;
        const QString text = f.findChild<QLabel*>(QStringLiteral("label1"))->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^VERSION \\d+\\.\\d+\\.\\d+\\+\\d+$")).match(text).hasMatch(), qPrintable(text));
    }

    void ablauf_data() {
        QTest::addColumn<QString>("registry");      // "-" key missing, "=x" value x, "~x" a hand-written file without marker,
                                                    // "^x" the same in Latin-1, "!x" no file to read: a folder, a named
                                                    // pipe, a link to /dev/zero, a file of gigabytes
        QTest::addColumn<QString>("allusers");      // "-" unset(empty), "ro" not writable (missing), "ok", "keiner" no folder
                                                    // writable at all, "datei" a file where QZ3DaAb should be
        QTest::addColumn<bool>("komplett");
        // Bytes the free-space probe reports for any path; -1 means unknown.
        QTest::addColumn<double>("frei");
        // breite and dpi feed the screen probe: 799 wide ends the start, 120 dpi only warns.
        QTest::addColumn<int>("breite");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("ablage");        // expected store below tmp ("" = don't care)
        QTest::addColumn<QString>("titel");         // the one message's title ("" none)
        QTest::addColumn<QString>("text");          // its whole text: @ the test folder, %LW the drive's mount point
        QTest::addColumn<bool>("beendet");

        // %1 the folder; the account named is the one the tests run as; %3 the school's guide
        const QString schreibtest = QStringLiteral(
            "Aktuell besteht für dieses Benutzerkonto („%2“) kein Schreibrecht für das eingestellte Datenablage-Verzeichnis, "
            "oder dieses Verzeichnis existiert nicht.\r\nMöglicherweise ist es auch temporär nicht zu erreichen.\r\n\r\n%1\r\n\r\n"
            "Geben Sie die Datenablage frei zum Lesen und Schreiben: Das Benutzerkonto braucht Lese- und Schreibrecht für diesen "
            "Ordner und alles darin, etwa über die gemeinsame Gruppe kritzelhafen. Als root (etwa nach „su -“) in einer "
            "Befehlszeile:\r\n\r\n"
            "    mkdir -p '%1'\r\n"
            "    getent group kritzelhafen >/dev/null || groupadd --system kritzelhafen\r\n"
            "    usermod -aG kritzelhafen '%2'\r\n"
            "    chgrp -R kritzelhafen '%1'\r\n"
            "    chmod -R g+rwX '%1'\r\n"
            "    find '%1' -type d -exec chmod g+s {} +\r\n\r\n"
            "Ein Benutzerkonto, das neu in die Gruppe kritzelhafen kommt, muss sich danach ab- und wieder anmelden: Die Gruppe gilt "
            "erst ab seiner nächsten Anmeldung. Einen Ordner im Netzwerk hängen Sie vorher ein (mount). Mehr dazu in %3, Abschnitt "
            "„Die zentrale Datenablage einer Schule“.\r\n\r\nDas Programm wird nun beendet.");
        // its own cause first: the file, not a folder it could not name
        const auto registryUnlesbar = [](const QString& warum) {
            // The cause goes into %1 and the guide's path into %2. The message names the file
            // itself, '@/registry.ini', rather than a store folder.
            return QStringLiteral("Die Registrierungsdatei, die den Ordner der Datenablage nennt, %1: '@/registry.ini'. Ersetzen Sie sie "
                                  "durch eine Textdatei, wie sie in %2, Abschnitt „Die Registrierungsdatei“, beschrieben ist.\r\n\r\n"
                                  "Das Programm wird nun beendet.")
                .arg(warum, Installation::anleitung());
        };
        // The message for an empty store folder names one file, bilder/dg_amerika.gif, the one
        // expected for these rows.
        const QString unvollstaendig = QStringLiteral(
            "Die Datenablage ist nicht vollständig.\r\n\r\nOrdner der Datenablage:\r\n@/ablage/\r\n\r\nEs fehlt die Datei:\r\n"
            "bilder/dg_amerika.gif\r\n\r\nLegen Sie eine vollständige Datenablage in diesen Ordner und starten Sie das Kritzelhafen neu.");
        const QString platz = QStringLiteral(
            "Nicht genug Festplattenspeicher für die Datenablage vorhanden!\r\n\r\nGeben Sie wenigstens 3 GB Festplattenspeicher "
            "auf Laufwerk %LW frei und starten Sie das Programm erneut.");
        const QString bildschirm = QStringLiteral(
            "Ihre Bildschirmauflösung scheint kleiner als 800 x 600 Pixel zu sein.\r\n\r\nDiese ist für das Kritzelhafen zu gering."
            "\r\n\r\nStellen Sie die Bildschirmauflösung auf mindestens 800 x 600 Pixel.\r\n\r\nDas Kritzelhafen wird nun beendet.\r\n\r\n");
        // The desktop version of the display message, used when no QT_ scaling variable is set;
        // initTestCase unset them.
        const QString anzeige = anzeigeMeldung(QStringLiteral(
            "Stellen Sie in den Einstellungen Ihrer Arbeitsoberfläche unter 'Anzeige' (oder 'Bildschirme') die Skalierung auf 100% "
            "und eine vergrößerte Schrift (Schrift-DPI) auf 96 zurück."));
        // Paths in the order checked: 1 ALLUSERSPROFILE (set empty in the "keiner" row, hence
        // blank), 2 LOCALAPPDATA, 3 USERPROFILE. The commands make the first non-empty one,
        // fehlt1.
        const QString keinOrdner = QStringLiteral(
            "Es wurde kein beschreibbarer Ordner für die Datenablage gefunden.\r\n\r\nGeprüft wurden folgende Pfade:\r\n\r\n1.: \r\n"
            "2.: @/fehlt1\r\n3.: @/fehlt2\r\n\r\nGeben Sie dem Benutzerkonto „%1“ Schreibrecht für einen dieser Ordner, etwa über "
            "die gemeinsame Gruppe kritzelhafen. Als root (etwa nach „su -“) in einer Befehlszeile:\r\n\r\n"
            "    mkdir -p '@/fehlt1'\r\n"
            "    getent group kritzelhafen >/dev/null || groupadd --system kritzelhafen\r\n"
            "    usermod -aG kritzelhafen '%1'\r\n"
            "    chgrp kritzelhafen '@/fehlt1'\r\n"
            "    chmod 2775 '@/fehlt1'\r\n\r\n"
            "Ein Benutzerkonto, das neu in die Gruppe kritzelhafen kommt, muss sich danach ab- und wieder anmelden: Die Gruppe gilt "
            "erst ab seiner nächsten Anmeldung. Mehr dazu in %2, Abschnitt „Die zentrale Datenablage einer Schule“.\r\n\r\n"
            "Starten Sie dann das Kritzelhafen neu!").arg(Benutzerkonto(), Installation::anleitung());
        // A plain file at alle/QZ3DaAb keeps the folder of that name from being made.
        const QString ordnerFehlt = QStringLiteral("Folgender Ordner konnte nicht erstellt werden:\r\n\r\n@/alle/QZ3DaAb/");
        // The Latin-1 "ü" is not valid UTF-8 and shows as U+FFFD in the quoted line.
        const QString keinUtf8 = QStringLiteral(
            "Der Pfad der Datenablage in der Registrierungsdatei ist kein gültiges UTF-8:\r\n\r\n@/registry.ini\r\n"
            "Datenablage=@/sch\uFFFDler/\r\n\r\nDie Datei wurde wohl in einer anderen Zeichenkodierung (etwa Latin-1) gespeichert. "
            "Speichern Sie sie als UTF-8 und starten Sie das Kritzelhafen neu.\r\n\r\nDas Programm wird nun beendet.");

        // A missing key, "default" and "defaultXYZ" all lead to the default store under
        // ALLUSERSPROFILE. "defaultXYZ" shows the word is matched at the start of the value.
        QTest::newRow("key missing") << "-" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << "" << false;
        QTest::newRow("default") << "=default" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << "" << false;
        QTest::newRow("defaultXYZ") << "=defaultXYZ" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << "" << false;
        // "Default" with a capital is taken as a relative path. It fails the write test, and the
        // message quotes it as "Default/".
        QTest::newRow("Default is a path") << "=Default" << "ok" << true << 5e9 << 800 << 96.0 << "Default\\" << "Wichtige Meldung:"
                                           << schreibtest.arg("Default/", Benutzerkonto(), Installation::anleitung()) << true;
        // A registry value gets a trailing backslash, written or not. The hand-written file
        // without the marker keeps its slash as written.
        QTest::newRow("path with backslash") << "=@ablage\\" << "ok" << true << 5e9 << 800 << 96.0 << "ablage\\" << "" << "" << false;
        QTest::newRow("path without backslash") << "=@ablage" << "ok" << true << 5e9 << 800 << 96.0 << "ablage\\" << "" << "" << false;
        QTest::newRow("hand-written file without marker") << "~@ablage/" << "ok" << true << 5e9 << 800 << 96.0 << "ablage/" << "" << ""
                                                          << false;
        // With ALLUSERSPROFILE empty, or pointing at a folder that does not exist, the store falls
        // to LOCALAPPDATA's lokal/QZ3DaAb/.
        QTest::newRow("unset variable skipped") << "=default" << "-" << true << 5e9 << 800 << 96.0 << "lokal/QZ3DaAb/" << "" << "" << false;
        QTest::newRow("unwritable skipped") << "=default" << "ro" << true << 5e9 << 800 << 96.0 << "lokal/QZ3DaAb/" << "" << "" << false;
        QTest::newRow("no writable folder") << "=default" << "keiner" << true << 5e9 << 800 << 96.0 << "" << "MELDUNG:" << keinOrdner << true;
        QTest::newRow("store folder cannot be made") << "=default" << "datei" << true << 5e9 << 800 << 96.0 << "" << "Kritzelhafen"
                                                     << ordnerFehlt << true;
        // The space limit is 3,000,000,000 bytes. One byte below ends the start. Exactly the
        // limit, or -1 for unknown, passes on to the completeness check, which these rows' empty
        // store then fails with its own message.
        QTest::newRow("too little space") << "=@ablage" << "ok" << false << 2999999999.0 << 800 << 96.0 << "ablage\\" << "Kritzelhafen"
                                          << platz << true;
        QTest::newRow("just enough space") << "=@ablage" << "ok" << false << 3000000000.0 << 800 << 96.0 << "ablage\\"
                                           << "Datenablage unvollständig" << unvollstaendig << true;
        QTest::newRow("unknown space passes") << "=@ablage" << "ok" << false << -1.0 << 800 << 96.0 << "ablage\\"
                                              << "Datenablage unvollständig" << unvollstaendig << true;
        // Too narrow ends the start before a store is set, so no store is compared.
        QTest::newRow("screen 799") << "=@ablage" << "ok" << true << 5e9 << 799 << 96.0 << "" << "Bildschirmauflösung" << bildschirm << true;
        // 120 dpi warns with the display message but the start goes on.
        QTest::newRow("display 120 dpi") << "=@ablage" << "ok" << true << 5e9 << 800 << 120.0 << "ablage\\" << "Darstellungsfehler" << anzeige
                                         << false;
        // "^" writes the value in Latin-1, as an editor might save it.
        QTest::newRow("path not UTF-8") << "^@schüler/" << "ok" << true << 5e9 << 800 << 96.0 << "" << "Wichtige Meldung:" << keinUtf8 << true;
        for (const char* art : {"ordner", "rohr", "null", "gross"}) {
            const bool gross = std::strcmp(art, "gross") == 0;
            QTest::addRow("registry file: %s", art)
                << QStringLiteral("!") + QLatin1String(art) << "ok" << true << 5e9 << 800 << 96.0 << "" << "Wichtige Meldung:"
                << registryUnlesbar(gross ? QStringLiteral("ist zu groß") : QStringLiteral("ist keine gewöhnliche Datei")) << true;
        }
    }

    void ablauf() {
        QFETCH(QString, registry);
        QFETCH(QString, allusers);
        QFETCH(bool, komplett);
        QFETCH(double, frei);
        QFETCH(int, breite);
        QFETCH(double, dpi);
        QFETCH(QString, ablage);
        QFETCH(QString, titel);
        QFETCH(QString, text);
        QFETCH(bool, beendet);

        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        DatenablagePfad.clear();
        const QString t = tmp.path();
        // The relative "Default\\" path of that row resolves inside the test folder.
        QDir::setCurrent(t);
        frmStart::setInstanzSperre(t + QStringLiteral("/sperre"));
        // For "keiner", neither lokal nor heim is made, and LOCALAPPDATA and USERPROFILE point at
        // fehlt1 and fehlt2, which do not exist.
        const bool keiner = allusers == QLatin1String("keiner");
        if (!keiner) QDir().mkpath(t + QStringLiteral("/lokal"));
        if (!keiner) QDir().mkpath(t + QStringLiteral("/heim"));
        // "ok" makes alle. "ro" leaves it absent, so it is not writable. "datei" puts a file at
        // alle/QZ3DaAb.
        if (allusers == QLatin1String("ok")) QDir().mkpath(t + QStringLiteral("/alle"));
        if (allusers == QLatin1String("datei")) Testumgebung::schreibeDatei(t + QStringLiteral("/alle/QZ3DaAb"), "x");
        // Empty for "-" and "keiner"; otherwise tmp/alle, even for "ro", where that folder does
        // not exist.
        qputenv("ALLUSERSPROFILE", allusers == QLatin1String("-") || keiner ? QByteArray() : (t + QStringLiteral("/alle")).toLocal8Bit());
        qputenv("LOCALAPPDATA", (t + (keiner ? QStringLiteral("/fehlt1") : QStringLiteral("/lokal"))).toLocal8Bit());
        qputenv("USERPROFILE", (t + (keiner ? QStringLiteral("/fehlt2") : QStringLiteral("/heim"))).toLocal8Bit());
        // The registry column without its leading sign, with '@' replaced by the test folder and
        // '/'. For example "=@ablage" becomes "<tmp>/ablage".
        QString wert = registry.mid(1);
        wert.replace(QLatin1Char('@'), t + QLatin1Char('/'));
        const QString ini = t + QStringLiteral("/registry.ini");
        if (registry == QLatin1String("!ordner")) {
            QVERIFY(QDir().mkpath(ini));
        } else if (registry == QLatin1String("!rohr")) {  // nobody writes to it
            // Nobody writes to the pipe, so a blocking open for reading would wait forever.
            QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        } else if (registry == QLatin1String("!null")) {  // endless
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
        } else if (registry == QLatin1String("!gross")) {  // sparse: takes no disk space
            QFile f(ini);
            // 3 << 30 is 3,221,225,472 bytes.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(3) << 30));
        } else if (registry.startsWith(QLatin1Char('='))) {
            RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), wert, false, true);
        } else if (registry.startsWith(QLatin1Char('~'))) {
            Testumgebung::schreibeDatei(t + QStringLiteral("/registry.ini"),
                                        "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + wert.toUtf8() + "\n");
        } else if (registry.startsWith(QLatin1Char('^'))) {  // saved by an editor in Latin-1
            Testumgebung::schreibeDatei(t + QStringLiteral("/registry.ini"),
                                        "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + wert.toLatin1() + "\n");
        }
        // lstat looks at the link itself for the /dev/zero row. Inode, mode and size are compared
        // after the start for every "!" row.
        struct stat vorher {};
        ::lstat(QFile::encodeName(ini).constData(), &vorher);
        // A complete store in ablage. For rows ending in the default store, one is laid there too,
        // so the start gets past the completeness check.
        if (komplett) {
            musterAblage(t + QStringLiteral("/ablage"));
            if (ablage.contains(QLatin1String("QZ3DaAb"))) musterAblage(t + QLatin1Char('/') + ablage);
        } else {
            // An empty folder: the store exists but is incomplete.
            QDir().mkpath(t + QStringLiteral("/ablage"));
        }
        setFreierSpeicherSonde([frei](const QString&) { return frei; });
        frmStart::setBildschirmSonde([breite, dpi] { return frmStart::Bildschirm{breite, dpi}; });

        // A start that ends or hands over leaves its window to a later event loop: freed here in any case.
        QPointer<frmStart> f = new frmStart;
        const auto weg = qScopeGuard([&f] { delete f.data(); });
        {
            const Testumgebung::Wachhund wache("the start");
            f->Show();
        }

        QCOMPARE(Programm::beendet(), beendet);
        if (beendet) QCOMPARE(Programm::code(), 1);  // scripts see a failed start
        const auto& log = Meldung::protokoll();
        // At most one message: none when titel is empty.
        QCOMPARE(log.size(), titel.isEmpty() ? 0 : 1);
        if (!titel.isEmpty()) {
            QCOMPARE(log.first().titel, titel);
            text.replace(QLatin1Char('@'), t);
            text.replace(QLatin1String("%LW"), QStorageInfo(t).rootPath());
            QCOMPARE(log.first().text, text);
            // Where the text names a section of the guide, verweisFehler must find nothing wrong
            // with it.
            if (text.contains(QStringLiteral("Abschnitt „"))) QVERIFY2(Testumgebung::verweisFehler(text).isEmpty(), qPrintable(text));
        }
        // The "Default" row expects the relative path unchanged. Every other row's store lies
        // below the test folder.
        if (!ablage.isEmpty()) QCOMPARE(DatenablagePfad, ablage.startsWith(QLatin1String("Default")) ? ablage : t + QLatin1Char('/') + ablage);
        if (!beendet) {
            QVERIFY(!f->istGeladen());  // handed over to the main menu
            // A start that goes on writes the defaults into vzrb.dem: record 6 the voice "Logox",
            // record 5 the teacher code "6193". Both are also set in the globals.
            QCOMPARE(Satzdatei(DatenablagePfad + QStringLiteral("vzrb.dem")).text(6), QStringLiteral("Logox"));
            QCOMPARE(Satzdatei(DatenablagePfad + QStringLiteral("vzrb.dem")).text(5), QStringLiteral("6193"));
            QCOMPARE(LehrkraftCode, QStringLiteral("6193"));
            QCOMPARE(Sprechstimme, QStringLiteral("Logox"));
        }
        if (registry.startsWith(QLatin1Char('!'))) {  // left as it was
            struct stat jetzt {};
            QCOMPARE(::lstat(QFile::encodeName(ini).constData(), &jetzt), 0);
            QCOMPARE(jetzt.st_ino, vorher.st_ino);
            QCOMPARE(jetzt.st_mode, vorher.st_mode);
            QCOMPARE(jetzt.st_size, vorher.st_size);
        }
        if (registry == QLatin1String("-") || registry.startsWith(QLatin1Char('~'))) {
            // a missing key becomes "default"; a value written by hand stays the teacher's
            QVariant v;
            // RegWertLesen returns 0 when the value was read.
            QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
            QCOMPARE(v.toString(), registry == QLatin1String("-") ? QStringLiteral("default") : wert);
        }
        // Any /QZ3DaAb at the filesystem root must be more than a minute old, so no row made one
        // by joining an empty variable to the folder name.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/QZ3DaAb")) || QFileInfo(QStringLiteral("/QZ3DaAb")).birthTime() < QDateTime::currentDateTime().addSecs(-60));
        setFreierSpeicherSonde(nullptr);
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
        // Processes pending events before the next row.
        QTest::qWait(0);
    }

    // A store folder on the mount point of a share (named in fstab or by a unit, below "/" of the test's system
    // files) that is not mounted: the start names the share and its mount point and ends before anything is
    // written there (the write test, the teacher settings, kept counts at the menu); a mounted one, or one that
    // nothing names, starts. In the files "@" is the test's folder, in the expected lines too.
    void freigabeNichtEingehaengt_data() {
        QTest::addColumn<QStringList>("dateien");  // "path below the test's /:content" ("<fifo>": a named pipe no one writes to,
                                                   // "<null>": a link to /dev/null)
        QTest::addColumn<QString>("ablage");       // the registry's store ("default": ALLUSERSPROFILE is @/alle)
        QTest::addColumn<QStringList>("zeilen");   // the message's lines that name the share; empty: the start goes on

        // Each file entry is "path below the test's root:content"; this one is /etc/fstab.
        const QString fstab = QStringLiteral("etc/fstab:");
        // Only "/" is mounted, so every share below the test folder reads as not mounted.
        const QString mountinfo = QStringLiteral("proc/self/mountinfo:22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n");
        // The three lines that name a share: its source, its mount point, and the file that lists
        // it.
        const auto nennt = [](const QString& quelle, const QString& punkt, const QString& eintrag) {
            return QStringList{QStringLiteral("Freigabe: ") + quelle, QStringLiteral("Einhängepunkt: ") + punkt,
                               QStringLiteral("eingetragen in: ") + eintrag};
        };
        const QString cifs = QStringLiteral("//server/kritzel @/schule cifs credentials=/etc/kritzel,_netdev 0 0\n");
        // For an fstab share the message adds the mount command with the mount point quoted.
        const QStringList schule = nennt("//server/kritzel", "@/schule", "/etc/fstab") << "    mount '@/schule'";

        // A comment line before the entry does not hide it.
        QTest::newRow("share not mounted") << QStringList{fstab + "# the school's server\n" + cifs, mountinfo} << "@/schule/" << schule;
        // Mounted as soon as mountinfo lists the mount point.
        QTest::newRow("share mounted") << QStringList{fstab + cifs, mountinfo + "40 22 0:40 / @/schule rw - cifs //server/kritzel rw\n"}
                                       << "@/schule/" << QStringList();
        // With the store below the share's mount point, only the three naming lines are required,
        // in order.
        QTest::newRow("store below a share not mounted")
            << QStringList{fstab + "server:/export @/schule nfs4 defaults 0 0\n", mountinfo} << "@/schule/kritzelhafen/"
            << nennt("server:/export", "@/schule", "/etc/fstab");
        // Another mount point, or one that is only a string prefix of the store's path (@/sch
        // against @/schule), does not concern the store.
        QTest::newRow("another share named") << QStringList{fstab + "//server/kritzel @/anders cifs defaults 0 0\n", mountinfo}
                                             << "@/schule/" << QStringList();
        QTest::newRow("a name that begins like the store's") << QStringList{fstab + "//server/kritzel @/sch cifs defaults 0 0\n", mountinfo}
                                                             << "@/schule/" << QStringList();
        // A commented-out entry names nothing.
        QTest::newRow("comment line only") << QStringList{fstab + "#" + cifs, mountinfo} << "@/schule/" << QStringList();
        // An fstab entry with noauto still names the share.
        QTest::newRow("noauto, not mounted") << QStringList{fstab + "//server/kritzel @/schule cifs noauto,user 0 0\n", mountinfo}
                                             << "@/schule/" << schule;
        // \040 in fstab and mountinfo is a blank. The message shows it decoded.
        QTest::newRow("blanks escaped, not mounted")
            << QStringList{fstab + "//server/kritzel\\040daten @/Ablage\\040der\\040Schule cifs defaults 0 0\n", mountinfo}
            << "@/Ablage der Schule/" << nennt("//server/kritzel daten", "@/Ablage der Schule", "/etc/fstab");
        QTest::newRow("blanks escaped, mounted")
            << QStringList{fstab + "//server/kritzel\\040daten\t@/Ablage\\040der\\040Schule\tcifs\tdefaults\t0\t0\n",
                           mountinfo + "40 22 0:40 / @/Ablage\\040der\\040Schule rw - cifs //server/kritzel\\040daten rw\n"}
            << "@/Ablage der Schule/" << QStringList();
        // A trailing slash on the mount point is ignored, so the message shows "@/schule".
        QTest::newRow("mount point with a trailing slash") << QStringList{fstab + "//server/kritzel @/schule/ cifs defaults 0 0\n", mountinfo}
                                                           << "@/schule/" << nennt("//server/kritzel", "@/schule", "/etc/fstab");
        // @/verweis links to @/schule. The share's mount point is reached through the link, and
        // the message quotes it as fstab writes it.
        QTest::newRow("mount point through a link, not mounted")
            << QStringList{fstab + "//server/kritzel @/verweis cifs defaults 0 0\n", mountinfo} << "@/schule/"
            << nennt("//server/kritzel", "@/verweis", "/etc/fstab");
        // mountinfo lists the link's target, so a store reached through the link counts as
        // mounted.
        QTest::newRow("mount point through a link, mounted")
            << QStringList{fstab + "//server/kritzel @/verweis cifs defaults 0 0\n", mountinfo + "40 22 0:40 / @/schule rw - cifs x rw\n"}
            << "@/verweis/" << QStringList();
        // Another filesystem mounted at the store's own folder counts as mounted, even though the
        // share above it is not.
        QTest::newRow("something mounted further down") << QStringList{fstab + cifs, mountinfo + "41 22 8:2 / @/schule/kritzelhafen rw - ext4 /dev/sdb1 rw\n"}
                                                       << "@/schule/kritzelhafen/" << QStringList();
        // Without a readable mountinfo the start cannot tell and goes on.
        QTest::newRow("mount table unreadable") << QStringList{fstab + cifs} << "@/schule/" << QStringList();
        // A named pipe as fstab is skipped without waiting on it.
        QTest::newRow("fstab a named pipe") << QStringList{fstab + "<fifo>", mountinfo} << "@/schule/" << QStringList();
        // A systemd mount unit names its share, its own file, and a "systemctl start" command.
        QTest::newRow("mount unit") << QStringList{"etc/systemd/system/kritzel.mount:[Unit]\nDescription=Kritzel\n\n[Mount]\nWhat=//server/kritzel\n"
                                                   "Where=@/schule\nType=cifs\n", mountinfo}
                                    << "@/schule/" << (nennt("//server/kritzel", "@/schule", "/etc/systemd/system/kritzel.mount")
                                                       << "    systemctl start 'kritzel.mount'");
        // A unit without Where= takes its mount point from its file name, the escaped path in %E.
        QTest::newRow("mount unit named after its mount point")
            << QStringList{"usr/lib/systemd/system/%E.mount:[Mount]\nWhat=server:/export\n", mountinfo} << "@/schule/"
            << nennt("server:/export", "@/schule", "/usr/lib/systemd/system/%E.mount");
        // An automount unit with its mount unit names the share and mount point; only those two
        // lines are required.
        QTest::newRow("automount unit with its mount unit")
            << QStringList{"run/systemd/system/%E.automount:[Automount]\nWhere=@/schule\n",
                           "run/systemd/system/%E.mount:[Mount]\nWhat=//server/kritzel\nWhere=@/schule\n", mountinfo}
            << "@/schule/" << QStringList{"Freigabe: //server/kritzel", "Einhängepunkt: @/schule"};
        // An autofs mount at the mount point counts as mounted.
        QTest::newRow("automount active") << QStringList{"run/systemd/system/%E.automount:[Automount]\nWhere=@/schule\n",
                                                         mountinfo + "40 22 0:40 / @/schule rw - autofs systemd-1 rw\n"}
                                          << "@/schule/" << QStringList();
        // A masked unit (a link to /dev/null, an empty file) does not start: unmasked first, or mounted by fstab's line.
        const QString kritzelMount = QStringLiteral("[Mount]\nWhat=//server/kritzel\nWhere=@/schule\n");
        // The /dev/null link in /etc masks the unit in /usr/lib, which supplies the share. The
        // message says so, then gives unmask before start.
        QTest::newRow("masked mount unit") << QStringList{"etc/systemd/system/kritzel.mount:<null>", "usr/lib/systemd/system/kritzel.mount:" + kritzelMount, mountinfo}
                                           << "@/schule/"
                                           << (nennt("//server/kritzel", "@/schule", "/usr/lib/systemd/system/kritzel.mount")
                                               << "Die Einheit kritzel.mount ist maskiert (/etc/systemd/system/kritzel.mount) und startet "
                                                  "erst, wenn die Maske entfernt ist. Hängen Sie die Freigabe ein, als root (etwa nach "
                                                  "„su -“) in einer Befehlszeile:"
                                               << "    systemctl unmask 'kritzel.mount'" << "    systemctl start 'kritzel.mount'");
        // With the unit masked, the fstab line names the share, and its message is expected.
        QTest::newRow("masked unit, fstab names the share")
            << QStringList{"run/systemd/system/%E.mount:<null>", fstab + cifs, mountinfo} << "@/schule/" << schule;
        // An empty unit file masks but names no share, so the start goes on.
        QTest::newRow("a mask alone names no share") << QStringList{"etc/systemd/system/%E.mount:", mountinfo} << "@/schule/" << QStringList();
        // The default store, ALLUSERSPROFILE's alle folder, is checked against shares too.
        QTest::newRow("default store on a share not mounted") << QStringList{fstab + "//server/kritzel @/alle cifs defaults 0 0\n", mountinfo}
                                                              << "default" << nennt("//server/kritzel", "@/alle", "/etc/fstab");
    }
    void freigabeNichtEingehaengt() {
        QFETCH(QStringList, dateien);
        QFETCH(QString, ablage);
        QFETCH(QStringList, zeilen);
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        DatenablagePfad.clear();
        // The resolved path is used, so the paths written into the mount files are the ones the
        // start resolves the store to.
        const QString t = QFileInfo(tmp.path()).canonicalFilePath();
        const QString wurzel = t + QStringLiteral("/system");
        // The mount point as a unit's name gives it: "/" as "-", a "-" of a name as "\x2d".
        QString einheit = QString(t + QStringLiteral("/schule")).mid(1);
        einheit.replace(QLatin1Char('-'), QStringLiteral("\\x2d")).replace(QLatin1Char('/'), QLatin1Char('-'));
        // Each entry is split at its first colon into a path below wurzel and the content;
        // "<fifo>" and "<null>" make a pipe or a /dev/null link instead of a file.
        for (QString d : dateien) {
            d.replace(QLatin1Char('@'), t).replace(QLatin1String("%E"), einheit);
            const qsizetype doppelpunkt = d.indexOf(QLatin1Char(':'));
            const QString datei = wurzel + QLatin1Char('/') + d.left(doppelpunkt);
            if (d.mid(doppelpunkt + 1) == QLatin1String("<fifo>"))
                QVERIFY(QDir().mkpath(QFileInfo(datei).path()) && ::mkfifo(QFile::encodeName(datei).constData(), 0600) == 0);
            else if (d.mid(doppelpunkt + 1) == QLatin1String("<null>"))
                QVERIFY(QDir().mkpath(QFileInfo(datei).path()) && QFile::link(QStringLiteral("/dev/null"), datei));
            else
                Testumgebung::schreibeDatei(datei, d.mid(doppelpunkt + 1).toUtf8());
        }
        QVERIFY(QDir().mkpath(t + QStringLiteral("/schule")) && QFile::link(t + QStringLiteral("/schule"), t + QStringLiteral("/verweis")));
        // KH_EINHAENGWURZEL points the start at the test's system folder. The guard unsets both
        // variables on any return, including a failed QVERIFY.
        qputenv("KH_EINHAENGWURZEL", wurzel.toLocal8Bit());
        const auto zurueck = qScopeGuard([] {
            qunsetenv("KH_EINHAENGWURZEL");
            qunsetenv("ALLUSERSPROFILE");
        });
        qputenv("ALLUSERSPROFILE", (t + QStringLiteral("/alle")).toLocal8Bit());
        QDir().mkpath(t + QStringLiteral("/alle"));
        ablage.replace(QLatin1Char('@'), t);
        // The folder the store really is: tmp/alle for "default" rows, which get no sample files.
        const QString echt = ablage == QLatin1String("default") ? t + QStringLiteral("/alle") : ablage;
        if (ablage != QLatin1String("default")) musterAblage(echt);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), ablage, false, true);
        // What lies there, and the folder's time: a file made and removed again (the write test) changes it.
        const QStringList vorher = Testumgebung::dateienUnter(echt);
        const timespec alt[2] = {{std::time(nullptr) - 86400, 0}, {std::time(nullptr) - 86400, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(echt).constData(), alt, 0), 0);
        frmStart::setInstanzSperre(t + QStringLiteral("/sperre"));
        // 1024 wide at 96 dpi passes the screen checks.
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96.0}; });
        {
            const Testumgebung::Wachhund wache("the start reading the system's mount files");
            QPointer<frmStart> f = new frmStart;
            const auto weg = qScopeGuard([&f] { delete f.data(); });
            f->Show();
        }
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();

        const auto& log = Meldung::protokoll();
        // No lines expected: no message, no end, and vzrb.dem exists in the store the start chose.
        if (zeilen.isEmpty()) {
            QVERIFY2(log.isEmpty(), qPrintable(log.isEmpty() ? QString() : log.first().text));
            QVERIFY(!Programm::beendet());
            QVERIFY(QFileInfo::exists(Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem"))));
            return;
        }
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().titel, QStringLiteral("Freigabe nicht eingehängt"));
        const QStringList gezeigt = log.first().text.split(QStringLiteral("\r\n"));
        qsizetype ab = 0;  // in this order
        for (QString z : zeilen) {
            z.replace(QLatin1Char('@'), t).replace(QLatin1String("%E"), einheit);
            // indexOf returns -1 when not found, giving 0 and failing. Found at index 3, the next
            // line is searched from 4, so the lines must appear in the given order.
            ab = gezeigt.indexOf(z, ab) + 1;
            QVERIFY2(ab > 0, qPrintable(z + QStringLiteral("\n\n") + log.first().text));
        }
        QVERIFY(log.first().text.endsWith(QStringLiteral("Starten Sie dann das Kritzelhafen neu.\r\n\r\nDas Programm wird nun beendet.")));
        // Nothing was added or removed in the store, and its time is still a day old.
        QCOMPARE(Testumgebung::dateienUnter(echt), vorher);
        QCOMPARE(QFileInfo(echt).lastModified().toSecsSinceEpoch(), qint64(alt[1].tv_sec));
    }

    // A damaged or unreadable teacher settings file is named as such, and left as it was; a leftover "check.tst"
    // of another workstation does not matter. A named pipe that any account of the store's group can make there
    // is not waited on.
    void lehrerdateiUnlesbar_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("wie");
        QTest::newRow("damaged") << "datei" << QStringLiteral("ist beschädigt");
        QTest::newRow("a folder") << "ordner" << QStringLiteral("lässt sich nicht lesen");
        QTest::newRow("a named pipe") << "rohr" << QStringLiteral("lässt sich nicht lesen");
    }
    void lehrerdateiUnlesbar() {
        QFETCH(QString, art);
        QFETCH(QString, wie);
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        musterAblage(tmp.path() + QStringLiteral("/ablage"));
        QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/ablage/check.tst")));
        // Six records of 128 bytes, all zero; index 512 is the first byte of record 5.
        QByteArray kaputt(6 * 128, '\0');
        kaputt[4 * 128] = char(0xFF);  // record 5: a string longer than its record
        const QString datei = tmp.path() + QStringLiteral("/ablage/vzrb.dem");
        if (art == QLatin1String("ordner"))
            QVERIFY(QDir().mkpath(datei));
        else if (art == QLatin1String("rohr"))
            QCOMPARE(::mkfifo(QFile::encodeName(datei).constData(), 0660), 0);
        else
            Testumgebung::schreibeDatei(datei, kaputt);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), tmp.path() + QStringLiteral("/ablage/"), false, true);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        // A start that ends or hands over leaves its window to a later event loop: freed here in any case.
        QPointer<frmStart> f = new frmStart;
        const auto weg = qScopeGuard([&f] { delete f.data(); });
        {
            Testumgebung::Wachhund w("the start with vzrb.dem unreadable");
            f->Show();
        }
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Wichtige Meldung:"));
        // %1 says what is wrong and %2 is the file's full path.
        QCOMPARE(Meldung::protokoll().first().text,
                 QStringLiteral("Die Datei mit den Einstellungen der Lehrkraft %1:\r\n\r\n%2\r\n\r\nDie Datei wurde nicht "
                                "verändert. Ersetzen Sie sie durch eine Sicherungskopie.\r\n\r\nDas Programm wird nun beendet.")
                     .arg(wie, datei));
        // Left as it was: the folder is still a folder, the pipe still not a regular file, the
        // damaged file byte for byte the same.
        if (art == QLatin1String("ordner"))
            QVERIFY(QFileInfo(datei).isDir());
        else if (art == QLatin1String("rohr"))
            QVERIFY(QFileInfo(datei).exists() && !QFileInfo(datei).isFile());
        else
            QCOMPARE(Testumgebung::leseDatei(datei), kaputt);
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/ablage/check.tst")).isDir());
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
    }

    void vorhandeneWerteBleiben() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        musterAblage(tmp.path() + QStringLiteral("/ablage"));
        {
            // The block ends the Satzdatei before the start reads the same file.
            Satzdatei d(tmp.path() + QStringLiteral("/ablage/vzrb.dem"));
            d.setText(5, QStringLiteral("1234"));
            d.setText(6, QStringLiteral("HEDDA"));
        }
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), tmp.path() + QStringLiteral("/ablage/"), false, true);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        // A start that ends or hands over leaves its window to a later event loop: freed here in any case.
        QPointer<frmStart> f = new frmStart;
        const auto weg = qScopeGuard([&f] { delete f.data(); });
        // the program's icon, as on every window
        QVERIFY(!f->windowIcon().isNull());
        // The window's icon at 64 pixels must equal the drawn SVG, both in ARGB32.
        QCOMPARE(f->windowIcon().pixmap(64).toImage().convertToFormat(QImage::Format_ARGB32),
                 SvgZeichnen(QStringLiteral(":/kritzelhafen.svg")).convertToFormat(QImage::Format_ARGB32));
        f->Show();
        // Values already in the file are kept, not replaced by the defaults 6193 and Logox.
        QCOMPARE(LehrkraftCode, QStringLiteral("1234"));
        QCOMPARE(Sprechstimme, QStringLiteral("HEDDA"));
        QVERIFY(Meldung::protokoll().isEmpty());
        frmStart::InstanzFreigeben();
    }

    // Scaled by the program's environment rather than by the desktop: the message names the variables and
    // how to start without them.
    void anzeigeDurchVariablen_data() {
        QTest::addColumn<QStringList>("variablen");
        QTest::addColumn<QString>("aendern");
        QTest::newRow("QT_SCALE_FACTOR") << QStringList{QStringLiteral("QT_SCALE_FACTOR=1.25")}
                                         << QStringLiteral("Die Vergrößerung kommt aus der Umgebung des Programms: QT_SCALE_FACTOR=1.25. "
                                                           "Starten Sie das Kritzelhafen ohne sie, etwa mit:\r\n\r\n"
                                                           "    env -u QT_SCALE_FACTOR %1\r\n\r\n"
                                                           "oder entfernen Sie sie dort, wo sie gesetzt werden (etwa in ~/.profile oder "
                                                           "/etc/environment).").arg(diesesProgramm());
        // The message lists QT_SCREEN_SCALE_FACTORS before QT_FONT_DPI, whatever order they were
        // set in.
        QTest::newRow("QT_FONT_DPI and QT_SCREEN_SCALE_FACTORS")
            << QStringList{QStringLiteral("QT_FONT_DPI=120"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=1")}
            << QStringLiteral("Die Vergrößerung kommt aus der Umgebung des Programms: QT_SCREEN_SCALE_FACTORS=1, QT_FONT_DPI=120. "
                              "Starten Sie das Kritzelhafen ohne sie, etwa mit:\r\n\r\n"
                              "    env -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI %1\r\n\r\n"
                              "oder entfernen Sie sie dort, wo sie gesetzt werden (etwa in ~/.profile oder /etc/environment).")
                   .arg(diesesProgramm());
    }
    void anzeigeDurchVariablen() {
        QFETCH(QStringList, variablen);
        QFETCH(QString, aendern);
        QTemporaryDir tmp;
        vollstaendigStarten(tmp, [&] {
            // Set in vorher, after the window is built and before Show.
            for (const QString& v : variablen) qputenv(v.section(QLatin1Char('='), 0, 0).toLatin1(), v.section(QLatin1Char('='), 1).toLatin1());
        }, frmStart::Bildschirm{1024, 120.0});
        // Unset afterwards so later tests start without them.
        for (const QString& v : variablen) qunsetenv(v.section(QLatin1Char('='), 0, 0).toLatin1());
        QVERIFY(!Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Darstellungsfehler"));
        QCOMPARE(Meldung::protokoll().first().text, anzeigeMeldung(aendern));
    }

    // A screen with the pixels that the scaling leaves fewer than 800 x 600 of: the message names the scaling and
    // how to start without it, and the program ends; a screen that is really that small gets the given message.
    void zuKleinDurchSkalierung_data() {
        QTest::addColumn<frmStart::Bildschirm>("bildschirm");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("text");  // %1 this program, quoted
        const QString ende = QStringLiteral("\r\n\r\nDas Kritzelhafen wird nun beendet.");
        // The probe reports 512 x 384 at factor 2.0; times 2 that is the 1024 x 768 the message
        // names. The variable is set, so the environment text follows.
        QTest::newRow("1024 x 768 at QT_SCALE_FACTOR=2")
            << frmStart::Bildschirm{512, 192, 384, 2.0} << "QT_SCALE_FACTOR=2"
            << QStringLiteral("Ihr Bildschirm hat 1024 x 768 Pixel, genug für das Kritzelhafen. Die Skalierung der Anzeige (200%) lässt "
                              "ihm davon aber nur 512 x 384 Pixel; es braucht mindestens 800 x 600 Pixel.\r\n\r\nDie Vergrößerung kommt "
                              "aus der Umgebung des Programms: QT_SCALE_FACTOR=2. Starten Sie das Kritzelhafen ohne sie, etwa mit:\r\n\r\n"
                              "    env -u QT_SCALE_FACTOR %1\r\n\r\noder entfernen Sie sie dort, wo sie gesetzt werden (etwa in "
                              "~/.profile oder /etc/environment).") + ende;
        // 1024 x 576 at 1.25 is 1280 x 720. With no variable set, the desktop text and
        // QT_ENABLE_HIGHDPI_SCALING=0 are offered.
        QTest::newRow("1280 x 720 at the desktop's 125%: too low")
            << frmStart::Bildschirm{1024, 120, 576, 1.25} << ""
            << QStringLiteral("Ihr Bildschirm hat 1280 x 720 Pixel, genug für das Kritzelhafen. Die Skalierung der Anzeige (125%) lässt "
                              "ihm davon aber nur 1024 x 576 Pixel; es braucht mindestens 800 x 600 Pixel.\r\n\r\nStellen Sie in den "
                              "Einstellungen Ihrer Arbeitsoberfläche unter 'Anzeige' (oder 'Bildschirme') die Skalierung auf 100% und "
                              "eine vergrößerte Schrift (Schrift-DPI) auf 96 zurück. Oder starten Sie das Kritzelhafen ohne die "
                              "Skalierung, etwa mit:\r\n\r\n    env QT_ENABLE_HIGHDPI_SCALING=0 %1") + ende;
        const QString klein = QStringLiteral(
            "Ihre Bildschirmauflösung scheint kleiner als 800 x 600 Pixel zu sein.\r\n\r\nDiese ist für das Kritzelhafen zu gering."
            "\r\n\r\nStellen Sie die Bildschirmauflösung auf mindestens 800 x 600 Pixel.\r\n\r\nDas Kritzelhafen wird nun beendet.\r\n\r\n");
        // 390 x 2 = 780 pixels wide: too small even without scaling, so the plain message comes.
        QTest::newRow("780 x 600 at 200%: really too small") << frmStart::Bildschirm{390, 192, 300, 2.0} << "QT_SCALE_FACTOR=2" << klein;
        QTest::newRow("799 x 600 unscaled") << frmStart::Bildschirm{799, 96, 600, 1.0} << "" << klein;
    }
    void zuKleinDurchSkalierung() {
        QFETCH(frmStart::Bildschirm, bildschirm);
        QFETCH(QString, variable);
        QFETCH(QString, text);
        QTemporaryDir tmp;
        const QByteArray name = variable.section(QLatin1Char('='), 0, 0).toLatin1();
        vollstaendigStarten(tmp, [&] {
            if (!name.isEmpty()) qputenv(name, variable.section(QLatin1Char('='), 1).toLatin1());
        }, bildschirm);
        if (!name.isEmpty()) qunsetenv(name);
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Bildschirmauflösung"));
        QCOMPARE(Meldung::protokoll().first().text, text.arg(diesesProgramm()));
        // The message quotes this executable for a start by hand, so it must exist and be
        // executable.
        QVERIFY(QFileInfo(QCoreApplication::applicationFilePath()).isExecutable());
    }

    // The store-not-writable message in its real box: each command whole on a line the box lays out; an account
    // the group database lists in the group while this login lacks it is told so.
    void schreibrechtImFenster() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        // A path with blanks, quoted in every command.
        const QString ordner = tmp.path() + QStringLiteral("/Ablage der Schule/QZ3DaAb/");
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), ordner, false, true);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        frmStart::setGruppenSonde([] { return frmStart::Gruppenstand{true, false}; });
        // The smallest screen allowed, so the box must fit there.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
        const QString o = QLatin1Char('\'') + ordner + QLatin1Char('\'');
        const QStringList befehle = {QStringLiteral("mkdir -p ") + o,
                                     QStringLiteral("getent group kritzelhafen >/dev/null || groupadd --system kritzelhafen"),
                                     QStringLiteral("usermod -aG kritzelhafen '%1'").arg(Benutzerkonto()),
                                     QStringLiteral("chgrp -R kritzelhafen ") + o,
                                     QStringLiteral("chmod -R g+rwX ") + o,
                                     QStringLiteral("find %1 -type d -exec chmod g+s {} +").arg(o)};
        QStringList gebrochen;
        bool gesehen = false;
        QTimer spaeher;
        // Every 10 ms looks for the active modal dialog. Once it is visible, it checks the
        // commands and the frame, then closes it.
        QObject::connect(&spaeher, &QTimer::timeout, &spaeher, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            gesehen = true;
            gebrochen = gebrocheneBefehle(box, befehle);
            if (!QGuiApplication::primaryScreen()->availableGeometry().contains(box->frameGeometry())) gebrochen << QStringLiteral("box off screen");
            box->done(0);  // the first button, OK
        });
        spaeher.start(10);
        // Off test mode, Meldung shows the real box; test mode is back on right after.
        Meldung::testModus(false);
        {
            QPointer<frmStart> f = new frmStart;
            const auto weg = qScopeGuard([&f] { delete f.data(); });
            f->Show();
        }
        Meldung::testModus(true);
        spaeher.stop();
        // Back to initTestCase's group probe for the following tests.
        frmStart::setGruppenSonde([] { return frmStart::Gruppenstand{false, false}; });
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
        QVERIFY(gesehen);
        QCOMPARE(gebrochen, QStringList());
        QVERIFY(Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.contains(QStringLiteral("\r\n\r\nDas Benutzerkonto „%1“ steht bereits in der Gruppe kritzelhafen, diese Anmeldung "
                                              "ist aber älter als dieser Eintrag: Die Gruppe gilt erst, wenn sich das Benutzerkonto ab- "
                                              "und wieder anmeldet. Einen Ordner im Netzwerk").arg(Benutzerkonto())),
                 qPrintable(text));
        QVERIFY(QFileInfo(Installation::anleitung()).isFile());
    }

    // Another workstation holds the store's lock through the whole start, on a store without teacher code and
    // voice: the start waits, then goes on with the defaults (what an empty record means), says nothing, and
    // the next load stores them once the lock is free.
    void vorgabenBeiBesetzterAblage() {
        QTemporaryDir tmp;
        const QString ablage = tmp.path() + QStringLiteral("/ablage/");
        QDir().mkpath(ablage);
        // Another holder keeps the store's lock for the whole start.
        Testumgebung::FremdeSperre anderer(ablage);
        QVERIFY(anderer.gehalten());
        LehrkraftCode.clear();
        Sprechstimme.clear();
        vollstaendigStarten(tmp, [] {}, frmStart::Bildschirm{1024, 96.0});
        QVERIFY(!Programm::beendet());
        QVERIFY(Meldung::protokoll().isEmpty());
        QCOMPARE(LehrkraftCode, QStringLiteral("6193"));
        QCOMPARE(Sprechstimme, QStringLiteral("Logox"));
        // Record 5 stays empty while the lock is held; the default is only in memory.
        QCOMPARE(Satzdatei(ablage + QStringLiteral("vzrb.dem")).text(5), QString());
        anderer.loslassen();
        // With the lock free, loading writes the default code into the file.
        LehrkraftCodeLaden();
        QCOMPARE(Satzdatei(ablage + QStringLiteral("vzrb.dem")).text(5), QStringLiteral("6193"));
    }

    void zweiteInstanz() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        // The first start takes the lock.
        QVERIFY(frmStart::InstanzPrüfen());
        // another process holds the lock: a second open file description conflicts like one
        const int fd = ::open(QFile::encodeName(tmp.path() + QStringLiteral("/sperre")).constData(), O_RDWR);
        // An exclusive non-blocking flock on a second open of the same file fails while the start
        // holds it.
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) != 0);
        ::close(fd);
        // Here the lock is held by someone else, so the start ends with code 0 and shows nothing.
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre2"));
        const int halter = ::open(QFile::encodeName(tmp.path() + QStringLiteral("/sperre2")).constData(), O_RDWR | O_CREAT, 0600);
        QCOMPARE(::flock(halter, LOCK_EX | LOCK_NB), 0);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        // A start that ends or hands over leaves its window to a later event loop: freed here in any case.
        QPointer<frmStart> f = new frmStart;
        const auto weg = qScopeGuard([&f] { delete f.data(); });
        f->Show();
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 0);  // the first one runs on: nothing failed
        QVERIFY(Meldung::protokoll().isEmpty());  // silently
        QVERIFY(!f->istGeladen());
        // A link planted in the lock file's place (the shared temporary folder), to a file another holds, is
        // not this account's lock: the start goes on.
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/gepflanzt"));
        QVERIFY(QFile::link(tmp.path() + QStringLiteral("/sperre2"), tmp.path() + QStringLiteral("/gepflanzt")));
        QVERIFY(frmStart::InstanzPrüfen());
        QVERIFY(::mkfifo(QFile::encodeName(tmp.path() + QStringLiteral("/rohr")).constData(), 0600) == 0);
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/rohr"));
        QVERIFY(frmStart::InstanzPrüfen());
        frmStart::InstanzFreigeben();
        ::close(halter);
    }

    void machOrdner() {
        QTemporaryDir tmp;
        // While its test file is there (the program may end there), it bears a temporary name of the write
        // layer: never listed, and removed as the layer's leftovers are.
        QStringList gesehen;
        // A zero-interval timer fires at each pass of the event loop, listing what lies in neu
        // while MachOrdner runs events.
        QTimer spaeher;
        QObject::connect(&spaeher, &QTimer::timeout, &spaeher, [&] {
            gesehen << QDir(tmp.path() + QStringLiteral("/neu")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        });
        spaeher.start(0);
        // The trailing backslash marks the folder path.
        QVERIFY(MachOrdner(tmp.path() + QStringLiteral("/neu\\")));
        spaeher.stop();
        QVERIFY(!gesehen.isEmpty());
        for (const QString& n : gesehen) QVERIFY2(Speichern::vorlaeufig(n), qPrintable(n));
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/neu")).isDir());
        // After the call, the new folder is empty.
        QCOMPARE(QDir(tmp.path() + QStringLiteral("/neu")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(MachOrdner(tmp.path() + QStringLiteral("/neu\\")));  // exists: still true
        // A folder whose parent does not exist is not made, and no parent is made either.
        QVERIFY(!MachOrdner(tmp.path() + QStringLiteral("/fehlt/unter\\")));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/fehlt")));
    }
};

// Runs the tests on a primary screen of 800 x 600, as schreibrechtImFenster checks.
KH_TEST_MAIN_800X600(TstStart)
#include "tst_start.moc"
