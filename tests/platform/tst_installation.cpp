// What the program takes from where it is installed and from a school's settings for every account: the
// school's guide it names in messages, the umask KRITZELHAFEN_UMASK gives the store, and the rights of what it
// makes in a store its group shares, outside it and in the account's own folder.
#include <QDirIterator>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datastore/herunterladen.h"
#include "konto/ablage.h"
#include "konto/kinderkonto.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "testumgebung.h"

namespace {
mode_t rechte(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode : 0;
}

// The path and every entry below it, hidden ones too.
QStringList alleUnter(const QString& ordner) {
    QStringList pfade{ordner};
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) pfade << it.next();
    return pfade;
}

// Whether another account of this process's group may open the file for writing (needs root; false otherwise).
bool andererSchreibt(const QString& datei) {
    Testumgebung::AlsKonto als(4002, ::getegid());
    if (!als.ok) return false;
    return QFile(datei).open(QIODevice::WriteOnly | QIODevice::Append);
}
}  // namespace

class TstInstallation : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    mode_t vorher = 0;

    // KRITZELHAFEN_UMASK set to wert (unset when empty) and taken as at the program's start, with umask 022 before.
    static QString start(const QString& wert) {
        ::umask(022);
        if (wert.isEmpty()) qunsetenv("KRITZELHAFEN_UMASK");
        else qputenv("KRITZELHAFEN_UMASK", wert.toUtf8());
        return Installation::umaskSetzen();
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Meldung::testModus(true);
        vorher = ::umask(022);
        // The way to the test's folders open to another account, as to a school's store.
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0755) == 0);
        // No file of this machine's logins is read: the test's own /etc and home.
        Installation::setEtcWurzel(tmp.path() + QStringLiteral("/etc"));
        qputenv("HOME", (tmp.path() + QStringLiteral("/home")).toUtf8());
        QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/home")));
    }
    void cleanupTestCase() {
        qunsetenv("KRITZELHAFEN_UMASK");
        ::umask(vorher);
    }
    void init() { Meldung::protokollLeeren(); }

    // Run from the build folder, where no installed guide lies beside the program: the source tree's school's guide.
    void anleitungImBauordner() { QCOMPARE(Installation::anleitung(), QStringLiteral(KH_SOURCE_DIR "/doc/school.md")); }

    // Where a message sends an administrator: the file it names holds the section and the step. The rows that
    // must fail show that the check sees a file without the section, a section without the step, a missing file.
    void verweise_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gut");
        const QString anleitung = Installation::anleitung();
        QTest::newRow("Reparatur") << Speichern::reparaturHinweis() << true;
        QTest::newRow("Start") << QStringLiteral("Mehr dazu in %1, Abschnitt „Die zentrale Datenablage einer Schule“.").arg(anleitung) << true;
        QTest::newRow("README") << QStringLiteral("Mehr dazu in %1, Abschnitt „Die zentrale Datenablage einer Schule“.")
                                       .arg(QStringLiteral(KH_SOURCE_DIR "/README.md")) << false;
        QTest::newRow("Schritt 9") << QStringLiteral("Anleitung (%1) im Abschnitt „Die zentrale Datenablage einer Schule“, Schritt 9.").arg(anleitung)
                                   << false;
        QTest::newRow("Abschnitt") << QStringLiteral("Anleitung (%1) im Abschnitt „Die Registrierungsdateien“.").arg(anleitung) << false;
        QTest::newRow("Datei") << QStringLiteral("Anleitung (%1.alt) im Abschnitt „Die Registrierungsdatei“.").arg(anleitung) << false;
        QTest::newRow("keiner") << QStringLiteral("Fragen Sie einen Administrator.") << false;
    }
    void verweise() {
        QFETCH(QString, text);
        QFETCH(bool, gut);
        const QString fehler = Testumgebung::verweisFehler(text);
        QVERIFY2(fehler.isEmpty() == gut, qPrintable(text + QLatin1Char('\n') + fehler));
    }

    // A usable KRITZELHAFEN_UMASK, however many leading zeros, is the umask of what the program makes in the
    // store; one that is none, or that would let the owner lose its own files or every account change the
    // store, is not used and the text says why. The process keeps the account's umask either way: a file outside
    // the store is made as the account says.
    void umask_data() {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("inDerAblage");  // the umask a file made in the store gets; -1: the account's
        QTest::addColumn<QString>("grund");
        QTest::newRow("school's") << "002" << 002 << "";
        QTest::newRow("leading zeros") << "00002" << 002 << "";
        QTest::newRow("four digits, blanks") << " 0027 " << 027 << "";
        QTest::newRow("unset") << "" << -1 << "";
        QTest::newRow("not octal") << "08" << -1 << "keine umask";
        QTest::newRow("word") << "abc" << -1 << "keine umask";
        QTest::newRow("too large") << "1777" << -1 << "keine umask";
        QTest::newRow("too large behind zeros") << "0001000" << -1 << "keine umask";
        QTest::newRow("owner's rights") << "700" << -1 << "eigenen Dateien";
        QTest::newRow("everyone writes") << "000" << -1 << "jedes Benutzerkonto";
        QTest::newRow("others write") << "020" << -1 << "jedes Benutzerkonto";
    }
    void umask() {
        QFETCH(QString, wert);
        QFETCH(int, inDerAblage);
        QFETCH(QString, grund);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/umask%1").arg(++n);
        const QString ablage = welt + QStringLiteral("/ablage"), aussen = welt + QStringLiteral("/aussen");
        QVERIFY(QDir().mkpath(ablage) && QDir().mkpath(aussen));
        ::umask(0077);
        if (wert.isEmpty()) qunsetenv("KRITZELHAFEN_UMASK");
        else qputenv("KRITZELHAFEN_UMASK", wert.toUtf8());
        const QString text = Installation::umaskSetzen();
        Installation::ablageBekannt(ablage);
        QVERIFY(Speichern::datei(ablage + QStringLiteral("/datei"), "x") && Speichern::datei(aussen + QStringLiteral("/datei"), "x"));
        const mode_t jetzt = ::umask(022);
        qunsetenv("KRITZELHAFEN_UMASK");
        QCOMPARE(int(jetzt), 0077);
        QCOMPARE(int(rechte(ablage + QStringLiteral("/datei")) & 07777), 0666 & ~(inDerAblage < 0 ? 0077 : inDerAblage));
        QCOMPARE(int(rechte(aussen + QStringLiteral("/datei")) & 07777), 0600);
        if (grund.isEmpty()) {
            QCOMPARE(text, QString());
        } else {
            QVERIFY2(text.contains(QStringLiteral("KRITZELHAFEN_UMASK hat den Wert „%1“").arg(wert.trimmed())), qPrintable(text));
            QVERIFY2(text.contains(grund) && text.contains(QStringLiteral("verwendet ihn deshalb nicht")), qPrintable(text));
        }
    }

    // The message names the files of the usual places that set the variable (a commented line sets nothing),
    // or says it comes from the program's environment.
    void umaskHerkunft_data() {
        QTest::addColumn<QStringList>("dateien");  // files below the test's root holding "KRITZELHAFEN_UMASK=abc"; # commented,
                                                   // | a named pipe nobody writes to
        QTest::addColumn<QString>("gesagt");       // @ the test's root
        QTest::newRow("system-wide") << QStringList{"etc/environment"} << "Gesetzt wird sie in: @/etc/environment.";
        QTest::newRow("a profile script and the home's profile")
            << QStringList{"etc/profile.d/kritzelhafen.sh", "home/.profile"}
            << "Gesetzt wird sie in: @/etc/profile.d/kritzelhafen.sh, @/home/.profile.";
        QTest::newRow("pam's files") << QStringList{"etc/security/pam_env.conf", "home/.pam_environment"}
                                     << "Gesetzt wird sie in: @/etc/security/pam_env.conf, @/home/.pam_environment.";
        QTest::newRow("only a comment") << QStringList{"#home/.bashrc"} << "kommt aus der Umgebung, mit der das Kritzelhafen gestartet wurde";
        QTest::newRow("a named pipe among them, not waited on") << QStringList{"etc/environment", "|home/.bashrc"}
                                                                << "Gesetzt wird sie in: @/etc/environment.";
        // Last: the tests after this one find no file setting the variable.
        QTest::newRow("nowhere") << QStringList{} << "kommt aus der Umgebung, mit der das Kritzelhafen gestartet wurde";
    }
    void umaskHerkunft() {
        QFETCH(QStringList, dateien);
        QFETCH(QString, gesagt);
        QDir(tmp.path() + QStringLiteral("/etc")).removeRecursively();
        QDir(tmp.path() + QStringLiteral("/home")).removeRecursively();
        QDir().mkpath(tmp.path() + QStringLiteral("/home"));
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/etc/profile"), "PATH=/usr/bin\n");
        for (QString d : dateien) {
            const bool kommentar = d.startsWith(QLatin1Char('#'));
            if (d.startsWith(QLatin1Char('|'))) {
                QCOMPARE(::mkfifo(QFile::encodeName(tmp.path() + QLatin1Char('/') + d.mid(1)).constData(), 0600), 0);
                continue;
            }
            Testumgebung::schreibeDatei(tmp.path() + QLatin1Char('/') + d.remove(QLatin1Char('#')),
                                        QByteArray("LANG=de_DE.UTF-8\n") + (kommentar ? "# " : "export ") + "KRITZELHAFEN_UMASK=abc\n");
        }
        const Testumgebung::Wachhund wache("reading where the variable is set");
        const QString text = start(QStringLiteral("abc"));
        QVERIFY2(text.contains(gesagt.replace(QLatin1Char('@'), tmp.path())), qPrintable(text));
    }

    // Without the variable, a store folder its group shares (setgid, group-writable) gets children's accounts,
    // their files and lock files that the group's other accounts may change, its folders passing the group on;
    // a plain folder does not. A variable in use wins: one that shuts the group out of a shared store is said
    // once. Whatever the store, a file outside it is made as the account's umask says, and the account's own
    // folder, what it keeps there and the data folders made for it are nobody else's.
    void gruppenablage_data() {
        QTest::addColumn<int>("ordnerrechte");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("gruppeSchreibt");
        QTest::addColumn<QString>("meldung");  // a part of the one message; empty: none
        QTest::newRow("shared store") << 02775 << "" << true << "";
        QTest::newRow("plain store") << 0755 << "" << false << "";
        QTest::newRow("group-writable without setgid") << 0775 << "" << false << "";
        QTest::newRow("shared store, 00002 set") << 02775 << "00002" << true << "";
        QTest::newRow("shared store, 0077 set") << 02775 << "0077" << false
                                                << "ist für die Gruppe „%1“ freigegeben, aber mit dieser umask dürfen die anderen";
        QTest::newRow("shared store, 022 set") << 02775 << "022" << false  // said as written, not as „0022“
                                               << "ist für die Gruppe „%1“ freigegeben, aber mit dieser umask dürfen die anderen";
        QTest::newRow("plain store, 0077 set") << 0755 << "0077" << false << "";
    }
    void gruppenablage() {
        QFETCH(int, ordnerrechte);
        QFETCH(QString, variable);
        QFETCH(bool, gruppeSchreibt);
        QFETCH(QString, meldung);
        static int n = 0;
        const QString welt = tmp.path() + QStringLiteral("/gruppe%1").arg(++n);
        const QString ablage = welt + QStringLiteral("/ablage");
        QVERIFY(QDir().mkpath(ablage));
        QVERIFY(::chmod(QFile::encodeName(ablage).constData(), mode_t(ordnerrechte)) == 0);
        // An account folder of an earlier version, open to all.
        const QString eigen = welt + QStringLiteral("/lokal/Kritzelhafen");
        QVERIFY(QDir().mkpath(eigen));
        QVERIFY(::chmod(QFile::encodeName(eigen).constData(), 0755) == 0);
        qputenv("LOCALAPPDATA", (welt + QStringLiteral("/lokal")).toUtf8());

        QCOMPARE(start(variable), QString());
        Installation::ablageBekannt(ablage);
        Installation::ablageBekannt(ablage);  // start-up and the first-start dialog both name it
        DatenablagePfad = ablage + QLatin1Char('/');
        QVERIFY(KlasseAnlegen(QStringLiteral("1a")));
        QString fehler;
        QVERIFY2(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna"), &fehler) == KontoErgebnis::Angelegt, qPrintable(fehler));
        { Speichern::Sperre sperre(ablage + QStringLiteral("/klassen/1a/Anna")); QVERIFY(sperre.erhalten()); }
        QVERIFY(Speichern::datei(Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")) + QStringLiteral("/1-2.json"), "{}"));
        Herunterladen::protokollieren(QStringLiteral("Download fehlgeschlagen: Probe"));
        // A new account: no ~/.local yet.
        const QString daheim = welt + QStringLiteral("/daheim");
        qputenv("LOCALAPPDATA", (daheim + QStringLiteral("/.local/share")).toUtf8());
        Herunterladen::protokollieren(QStringLiteral("Download fehlgeschlagen: Probe"));
        QVERIFY(Speichern::datei(welt + QStringLiteral("/aussen.txt"), "x"));
        qunsetenv("LOCALAPPDATA");
        qunsetenv("KRITZELHAFEN_UMASK");
        for (const QString& p : {daheim + QStringLiteral("/.local"), daheim + QStringLiteral("/.local/share")})
            QVERIFY2((rechte(p) & 07777) == 0700, qPrintable(QStringLiteral("%1 %2").arg(p).arg(rechte(p), 0, 8)));
        QCOMPARE(int(rechte(welt + QStringLiteral("/aussen.txt")) & 07777), 0644);

        const QStringList gemacht = alleUnter(ablage).mid(1);  // the class, the account, its files and lock files
        QVERIFY2(gemacht.contains(ablage + QStringLiteral("/klassen/1a/Anna/.kritzelhafen.sperre")), qPrintable(gemacht.join(QLatin1Char(' '))));
        QVERIFY(gemacht.size() > 5);
        for (const QString& p : gemacht) {
            QVERIFY2(bool(rechte(p) & S_IWGRP) == gruppeSchreibt, qPrintable(QStringLiteral("%1 %2").arg(p).arg(rechte(p), 0, 8)));
            if (QFileInfo(p).isDir()) QVERIFY2(bool(rechte(p) & S_ISGID) == bool(ordnerrechte & S_ISGID), qPrintable(p));
            if (::geteuid() == 0 && QFileInfo(p).isFile()) QVERIFY2(andererSchreibt(p) == gruppeSchreibt, qPrintable(p));
        }
        const QStringList eigenes = alleUnter(eigen);
        QVERIFY(eigenes.contains(eigen + QStringLiteral("/download.log")) && eigenes.contains(eigen + QStringLiteral("/Aufbewahrt/1-2.json")));
        for (const QString& p : eigenes) {
            if (QFileInfo(p).isDir()) QVERIFY2((rechte(p) & 07777) == 0700, qPrintable(QStringLiteral("%1 %2").arg(p).arg(rechte(p), 0, 8)));
            else if (::geteuid() == 0) QVERIFY2(!andererSchreibt(p), qPrintable(p));
        }

        if (meldung.isEmpty()) {
            QVERIFY(Meldung::protokoll().isEmpty());
            return;
        }
        QCOMPARE(Meldung::protokoll().size(), 1);
        const Meldung::Eintrag& m = Meldung::protokoll()[0];
        QCOMPARE(m.titel, QStringLiteral("KRITZELHAFEN_UMASK"));
        QVERIFY2(m.text.startsWith(QStringLiteral("Die Umgebungsvariable KRITZELHAFEN_UMASK hat den Wert „%1“. Die Datenablage %2 ").arg(variable, ablage)) &&
                     m.text.contains(meldung.arg(QFileInfo(ablage).group())) &&
                     m.text.contains(QLatin1String("kommt aus der Umgebung, mit der das Kritzelhafen gestartet wurde")),
                 qPrintable(m.text));
    }

    // A share whose folders do not pass their group on (no setgid, as where a file system does not keep it),
    // under KRITZELHAFEN_UMASK=002: the class one teacher makes is her own group's, so the next teacher, in the
    // store's group as well, may not add a child. The message blames the folder's group, not the umask, and
    // its commands, run as root as they stand, let her, and give what is made later the store's group.
    // The download log lies in the account's own folder; a named pipe in its place, with or without a reader,
    // is neither waited on nor written to.
    void protokollAlsRohr() {
        const QString eigen = tmp.path() + QStringLiteral("/rohrlog");
        qputenv("LOCALAPPDATA", eigen.toUtf8());
        const auto zurueck = qScopeGuard([] { qunsetenv("LOCALAPPDATA"); });
        QVERIFY(QDir().mkpath(eigen + QStringLiteral("/Kritzelhafen")));
        const QByteArray rohr = QFile::encodeName(Herunterladen::protokollDatei());
        QVERIFY(::mkfifo(rohr.constData(), 0600) == 0);
        const Testumgebung::Wachhund wache("writing the download log into a named pipe");
        Herunterladen::protokollieren(QStringLiteral("Download fehlgeschlagen: ohne Leser"));
        const int leser = ::open(rohr.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leser >= 0);
        Herunterladen::protokollieren(QStringLiteral("Download fehlgeschlagen: mit Leser"));
        char c;
        QCOMPARE(::read(leser, &c, 1), ssize_t(0));
        ::close(leser);
    }

    void ablageOhneSetgid() {
        if (::geteuid() != 0) QSKIP("needs root: folders of other accounts");
        const QString ablage = tmp.path() + QStringLiteral("/ohne setgid");
        QVERIFY(QDir().mkpath(ablage));
        const QByteArray roh = QFile::encodeName(ablage);
        QVERIFY(::chown(roh.constData(), 0, 4000) == 0 && ::chmod(roh.constData(), 0775) == 0);
        DatenablagePfad = ablage + QLatin1Char('/');
        QCOMPARE(start(QStringLiteral("002")), QString());
        Installation::ablageBekannt(ablage);
        const auto klasse = [](unsigned konto, const QString& name) {
            Testumgebung::AlsKonto als(konto, konto, {4000});
            return als.ok && KlasseAnlegen(name);
        };
        const auto kind = [](unsigned konto, QString* fehler) {
            Testumgebung::AlsKonto als(konto, konto, {4000});
            return als.ok ? KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna"), fehler) : KontoErgebnis::Fehler;
        };
        QVERIFY(klasse(4001, QStringLiteral("1a")));
        const QString klassenordner = ablage + QStringLiteral("/klassen/1a");
        QCOMPARE(QFileInfo(klassenordner).groupId(), 4001u);
        QVERIFY(rechte(klassenordner) & S_IWGRP);

        QString fehler;
        QCOMPARE(kind(4002, &fehler), KontoErgebnis::Fehler);
        QVERIFY2(fehler.contains(QStringLiteral("„%1“ verbieten diesem Benutzerkonto, darin etwas anzulegen (Besitzer 4001, Gruppe 4001, "
                                                "Rechte rwxrwxr-x). Schreiben darf dort nur die Gruppe „4001“, und in ihr ist dieses "
                                                "Benutzerkonto nicht. Die Datenablage gehört aber der Gruppe „4000“")
                                     .arg(klassenordner)) &&
                     !fehler.contains(QLatin1String("umask")),
                 qPrintable(fehler));
        QStringList befehle;
        for (const QString& zeile : Meldung::alsText(fehler).split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QLatin1String("    "))) befehle << zeile.trimmed();
        QCOMPARE(befehle.size(), 3);
        QVERIFY(befehle[2].startsWith(QLatin1String("usermod -g 4000 ")));
        for (const QString& befehl : befehle.mid(0, 2)) {
            QByteArray aus;
            QVERIFY2(Testumgebung::shAusfuehren(befehl, &aus) == 0, qPrintable(befehl + QLatin1Char(' ') + aus));
        }
        QCOMPARE(kind(4002, &fehler), KontoErgebnis::Angelegt);
        QVERIFY(klasse(4001, QStringLiteral("1b")));
        QCOMPARE(QFileInfo(ablage + QStringLiteral("/klassen/1b")).groupId(), 4000u);
        QVERIFY(::chown(roh.constData(), 0, 0) == 0);
    }

    // A store moved from a shared folder to a plain one: what is made in either is made as the account's umask
    // says again.
    void wiederGewoehnlich() {
        const QString geteilt = tmp.path() + QStringLiteral("/geteilt"), gewoehnlich = tmp.path() + QStringLiteral("/gewoehnlich");
        QVERIFY(QDir().mkpath(geteilt) && QDir().mkpath(gewoehnlich));
        QVERIFY(::chmod(QFile::encodeName(geteilt).constData(), 02775) == 0);
        start(QString());
        Installation::ablageBekannt(geteilt);
        Installation::ablageBekannt(gewoehnlich);
        for (const QString& ordner : {geteilt, gewoehnlich}) {
            QVERIFY(Speichern::datei(ordner + QStringLiteral("/datei"), "x"));
            QCOMPARE(int(rechte(ordner + QStringLiteral("/datei")) & 07777), 0644);
        }
    }
};

QTEST_GUILESS_MAIN(TstInstallation)
#include "tst_installation.moc"
