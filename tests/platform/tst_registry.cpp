// The registry file is written whole or not at all: a write that fails at any step of the write layer
// reports the code the callers handle and leaves the old file, and a file that cannot be read is never
// replaced by one holding only the new value. A value that could not be written holds for the session.
// Names match in any letter case, and a write changes only its own line of an administrator's file.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "core/mdlsystem.h"
#include "platform/meldung.h"
#include "platform/registry.h"
#include "platform/speichern.h"
#include "testumgebung.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");
const QByteArray kAlt = "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=/srv/alt/\n";
constexpr int kOhneNamensraum = 77;
}  // namespace

class TstRegistry : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString datei() const { return tmp.filePath(QStringLiteral("registry.ini")); }
    static QString wert(const QString& schluessel, const QString& name) {
        QVariant v;
        RegWertLesen(HKEY_LOCAL_MACHINE, schluessel, name, v);
        return v.toString();
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() {
        Testumgebung::schreibeDatei(datei(), kAlt);
        Registry::sitzungVergessen();
        Meldung::protokollLeeren();
    }
    void cleanup() { Speichern::setFehlerhaken(0); }

    // The steps of one write: open the new file, write, sync, close, rename, sync the folder. Only a failed
    // folder sync leaves the new file (the rename is done, but it may not last): it is still reported.
    void schreibfehler_data() {
        QTest::addColumn<QString>("was");  // "wert": a value beside the old one, "schluessel": a new key
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("art");
        for (const char* was : {"wert", "schluessel"})
            for (int k = 1; k <= 6; ++k)
                QTest::addRow("%s, step %d", was, k) << was << k << int(Speichern::Fehlerart::KeinPlatz);
        QTest::newRow("wert, sync, I/O error") << "wert" << 3 << int(Speichern::Fehlerart::EinAusgabe);
    }
    void schreibfehler() {
        QFETCH(QString, was);
        QFETCH(int, schritt);
        QFETCH(int, art);
        Speichern::setFehlerhaken(schritt, Speichern::Fehlerart(art));
        long code = 0;
        if (was == QLatin1String("wert")) {
            code = RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true);
        } else {
            int disposition = -1;
            code = Registry::schluesselAnlegen(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Neu"), &disposition);
            QCOMPARE(disposition, 0);
        }
        QCOMPARE(Speichern::schritteSeitHaken(), schritt);
        Speichern::setFehlerhaken(0);
        QCOMPARE(code, long(Registry::ERROR_ACCESS_DENIED));
        if (schritt < 6) {
            QCOMPARE(Testumgebung::leseDatei(datei()), kAlt);
        } else if (was == QLatin1String("wert")) {
            QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/srv/neu/"));
        } else {
            QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Neu")), 0L);
        }
        for (const QString& d : Testumgebung::dateienUnter(tmp.path())) QVERIFY2(!Speichern::eigeneDatei(d), qPrintable(d));
        // The next write goes through.
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Paketquelle"), QStringLiteral("h:1"), false, true), 0L);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Paketquelle")), QStringLiteral("h:1"));
        // The value that failed holds for this session; the next one reads what the file kept.
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), was == QLatin1String("wert") ? "/srv/neu/" : "/srv/alt/");
        Registry::sitzungVergessen();
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), schritt == 6 && was == QLatin1String("wert") ? "/srv/neu/" : "/srv/alt/");
    }

    // A file that is not the registry's is neither read nor written over, and never waited on: one too large
    // to be one, a named pipe nobody writes to, a link to an endless device. The value holds for the session,
    // and the message says what is wrong with the file.
    void fremdeDateiBleibt_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("too large") << "gross" << QStringLiteral("Die Datei ist zu groß.");
        QTest::newRow("named pipe") << "rohr" << QStringLiteral("Die Datei ist keine gewöhnliche Datei.");
        QTest::newRow("link to /dev/zero") << "null" << QStringLiteral("Die Datei ist keine gewöhnliche Datei.");
    }
    void fremdeDateiBleibt() {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        const QByteArray pfad = QFile::encodeName(datei());
        QFile::remove(datei());
        const auto weg = qScopeGuard([&] { QFile::remove(datei()); });
        const QByteArray fremd = QByteArray(2 << 20, 'x');
        if (art == QLatin1String("gross")) Testumgebung::schreibeDatei(datei(), fremd);
        if (art == QLatin1String("rohr")) QCOMPARE(::mkfifo(pfad.constData(), 0600), 0);
        if (art == QLatin1String("null")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), datei()));
        struct stat vorher {};
        QCOMPARE(::lstat(pfad.constData(), &vorher), 0);
        {
            const Testumgebung::Wachhund wache("the registry on a file that is not one");
            QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 0);
            QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true) != 0);
            QVariant v;
            QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Paketquelle"), v), long(Registry::ERROR_ACCESS_DENIED));
            QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/srv/neu/"));  // for this session
            QCOMPARE(Registry::lesefehler(), art == QLatin1String("gross") ? Einlesen::Grund::ZuGross : Einlesen::Grund::KeineDatei);
        }
        Registry::hinweisZeigen();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll()[0].text.contains(datei() + QStringLiteral("\r\n\r\n") + grund + QStringLiteral("\r\n\r\n")),
                 qPrintable(Meldung::protokoll()[0].text));
        struct stat nachher {};
        QCOMPARE(::lstat(pfad.constData(), &nachher), 0);
        QCOMPARE(nachher.st_ino, vorher.st_ino);
        QCOMPARE(nachher.st_mode, vorher.st_mode);
        if (art == QLatin1String("gross")) QCOMPARE(Testumgebung::leseDatei(datei()), fremd);
    }

    // The same for the system's file, which nothing names: the program's own copy of this test puts it below a
    // folder mounted over the system's settings folder in a mount namespace of its own, and ends within the
    // minute nochEinmal gives it.
    void systemdateiKeineDatei_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("named pipe") << "rohr";
        QTest::newRow("link to /dev/zero") << "null";
    }
    void systemdateiKeineDatei() {
        QFETCH(QString, art);
        const Testumgebung::Ausgang aus = Testumgebung::nochEinmal("KH_SYSTEMREGISTRY", art);
        if (aus.code == kOhneNamensraum) QSKIP("this process may not make a mount namespace");
        QVERIFY2(!aus.abgebrochen && aus.code == 0, aus.fehler.constData());
    }

    // An administrator's file this account cannot write (root's with mode 0644; here a read-only mount, as the
    // tests run as root): every value in it is read, a value written is kept for the session, and one message
    // names the file. The file stays as it was.
    void schreibgeschuetzt_data() {
        QTest::addColumn<QByteArray>("inhalt");  // empty: no file at all
        QTest::newRow("only the package source") << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nPaketquelle=http://schulserver:8080\n");
        QTest::newRow("no file, folder read-only") << QByteArray();
    }
    void schreibgeschuetzt() {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir t;
        Testumgebung::NurLesenOrdner etc(t.filePath(QStringLiteral("etc")));
        if (!etc.ok()) QSKIP("this process may not mount a read-only folder");
        const QString ini = t.filePath(QStringLiteral("etc/Kritzelhafen 3.ini"));
        if (!inhalt.isEmpty()) Testumgebung::schreibeDatei(ini, inhalt);
        QVERIFY(etc.sperren());
        const QByteArray vorher = qgetenv("KRITZELHAFEN_REGISTRY");
        qputenv("KRITZELHAFEN_REGISTRY", ini.toLocal8Bit());
        const auto zurueck = qScopeGuard([&] { qputenv("KRITZELHAFEN_REGISTRY", vorher); });

        const QString paketquelle = inhalt.isEmpty() ? QString() : QStringLiteral("http://schulserver:8080");
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), long(Registry::ERROR_FILE_NOT_FOUND));
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("default"), false, true),
                 long(Registry::ERROR_ACCESS_DENIED));
        QCOMPARE(wert(kSchluessel, QStringLiteral("Paketquelle")), paketquelle);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("default"));
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 0L);
        Registry::hinweisZeigen();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Registrierungsdatei"));
        const Meldung::Eintrag hinweis = Meldung::protokoll()[0];
        QCOMPARE(hinweis.text,
                 QStringLiteral("Eine Einstellung konnte nicht in der Registrierungsdatei gespeichert werden:\r\n\r\n%1\r\n\r\n"
                                "Der Datenträger ist schreibgeschützt.\r\n\r\nDas Kritzelhafen verwendet sie bis zum Programmende. Damit "
                                "sie auch beim nächsten Start gilt, trägt ein Administrator sie in diese Datei ein, als root (etwa nach "
                                "„su -“) in einer Befehlszeile:\r\n\r\n    ")
                         .arg(ini) +
                     hinweis.befehle.join(QStringLiteral("\r\n    ")));

        // Later writes keep their values too, and say nothing more.
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/home/lehrer/QZ3DaAb/"),
                                 true, true) != 0);
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), 42, false, true) != 0);
        Registry::hinweisZeigen();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/home/lehrer/QZ3DaAb/"));
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("ZAHL"), v), 0L);
        QCOMPARE(v, QVariant(42));
        QCOMPARE(wert(kSchluessel, QStringLiteral("Paketquelle")), paketquelle);

        QCOMPARE(Testumgebung::dateienUnter(t.filePath(QStringLiteral("etc"))), inhalt.isEmpty() ? QStringList() : QStringList{"Kritzelhafen 3.ini"});
        if (!inhalt.isEmpty()) QCOMPARE(Testumgebung::leseDatei(ini), inhalt);
        // The next session starts from the file again, and says it again.
        Registry::sitzungVergessen();
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), long(Registry::ERROR_FILE_NOT_FOUND));
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("default"), false, true) != 0);
        Registry::hinweisZeigen();
        QCOMPARE(Meldung::protokoll().size(), 2);

        // The commands the message gives, run as they stand on a copy that root may write (a missing file is made),
        // write the value the session kept; the file's other lines stay.
        const QString kopie = t.filePath(QStringLiteral("kopie/Kritzelhafen 3.ini"));
        QVERIFY(QDir().mkpath(t.filePath(QStringLiteral("kopie"))));
        if (!inhalt.isEmpty()) Testumgebung::schreibeDatei(kopie, inhalt);
        QByteArray fehler;
        QCOMPARE(Testumgebung::shAusfuehren(hinweis.befehle.join(QLatin1Char('\n')).replace(Meldung::shellWort(ini), Meldung::shellWort(kopie)),
                                            &fehler),
                 0);
        QVERIFY2(fehler.isEmpty(), fehler.constData());
        qputenv("KRITZELHAFEN_REGISTRY", kopie.toLocal8Bit());
        Registry::sitzungVergessen();
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("default"));
        QCOMPARE(wert(kSchluessel, QStringLiteral("Paketquelle")), paketquelle);
        QVERIFY(Testumgebung::leseDatei(kopie).startsWith(inhalt));
    }

    // Key and value names in any letter case, as the registry compares them: a value is read however the file
    // spells it, and a write changes that line or adds one below that section; the rest of the file stays.
    void grossUndKlein_data() {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QByteArray>("nachher");  // after Datenablage=/srv/neu/ and Paketquelle=h:1
        QTest::newRow("registry export, Windows lines")
            << QByteArray("; Schule\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kritzelhafen 3]\r\nDatenablage=/srv/alt/\r\n\r\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Anderes]\r\nX=1\r\n")
            << QByteArray("; Schule\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kritzelhafen 3]\r\nDatenablage=/srv/neu/\r\nPaketquelle=h:1\r\n\r\n"
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Anderes]\r\nX=1\r\n");
        QTest::newRow("lower case, blanks around =")
            << QByteArray("[hkey_local_machine\\software\\kritzelhafen 3]\ndatenablage = /srv/alt/\n")
            << QByteArray("[hkey_local_machine\\software\\kritzelhafen 3]\ndatenablage=/srv/neu/\nPaketquelle=h:1\n");
        QTest::newRow("byte order mark, no last line end")
            << QByteArray("\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\SOFTWARE\\KRITZELHAFEN 3]\nDATENABLAGE=/srv/alt/")
            << QByteArray("\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\SOFTWARE\\KRITZELHAFEN 3]\nDATENABLAGE=/srv/neu/\nPaketquelle=h:1\n");
        QTest::newRow("a name twice: the first counts")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kritzelhafen 3]\nDatenablage=/srv/alt/\n\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n.=\ndatenablage=default\n")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kritzelhafen 3]\nDatenablage=/srv/neu/\nPaketquelle=h:1\n\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n.=\ndatenablage=default\n");
        QTest::newRow("earlier version's form")
            << QByteArray("[HKEY_LOCAL_MACHINE]\nsoftware\\kritzelhafen%203\\DATENABLAGE=/srv/alt/\n")
            << QByteArray("[HKEY_LOCAL_MACHINE]\nsoftware\\kritzelhafen%203\\DATENABLAGE=/srv/neu/\n\n"
                          "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nPaketquelle=h:1\n");
    }
    void grossUndKlein() {
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, nachher);
        Testumgebung::schreibeDatei(datei(), vorher);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/srv/alt/"));
        QCOMPARE(wert(QStringLiteral("SOFTWARE\\KRITZELHAFEN 3"), QStringLiteral("datenablage")), QStringLiteral("/srv/alt/"));
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, QStringLiteral("software\\kritzelhafen 3")), 0L);
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), true, true), 0L);
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Paketquelle"), QStringLiteral("h:1"), true, true), 0L);
        QCOMPARE(Testumgebung::leseDatei(datei()), nachher);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/srv/neu/"));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A registry file an administrator linked elsewhere is written there; the link stays.
    void verweisBleibt() {
        const QString echt = tmp.filePath(QStringLiteral("woanders.ini"));
        Testumgebung::schreibeDatei(echt, kAlt);
        QFile::remove(datei());
        QVERIFY(QFile::link(echt, datei()));
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true), 0L);
        QVERIFY(QFileInfo(datei()).isSymLink());
        QVERIFY(Testumgebung::leseDatei(echt).contains("Datenablage=/srv/neu/"));
        QFile::remove(datei());
    }

    // Written to a folder that does not exist yet (a first start), the folders are made.
    void ordnerWirdAngelegt() {
        const QByteArray vorher = qgetenv("KRITZELHAFEN_REGISTRY");
        const QString neu = tmp.filePath(QStringLiteral("neu/xdg/Kritzelhafen 3.ini"));
        qputenv("KRITZELHAFEN_REGISTRY", neu.toLocal8Bit());
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("default"), false, true), 0L);
        qputenv("KRITZELHAFEN_REGISTRY", vorher);
        QCOMPARE(Testumgebung::leseDatei(neu), QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n.=\nDatenablage=default\n"));
    }
};

namespace {
// systemdateiKeineDatei's program: in a mount namespace of its own, a named pipe or a link to /dev/zero as the
// system's registry file; 0 when the registry finds it where QSettings would and says it is no file, at once.
// kOhneNamensraum where no namespace can be made.
int systemdateiPruefen(const QString& art) {
    const QByteArray einstellungen = QFile::encodeName(QLibraryInfo::path(QLibraryInfo::SettingsPath));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", einstellungen.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
        return kOhneNamensraum;
    qunsetenv("KRITZELHAFEN_REGISTRY");
    // Where QSettings keeps the system scope's file, as the school's guide and the package say; asked while
    // nothing is there, since QSettings opens the file at once.
    const QString datei = QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Kritzelhafen"),
                                    QStringLiteral("Kritzelhafen 3")).fileName();
    QDir().mkpath(QFileInfo(datei).path());
    const bool gemacht = art == QLatin1String("rohr") ? ::mkfifo(QFile::encodeName(datei).constData(), 0600) == 0
                                                      : QFile::link(QStringLiteral("/dev/zero"), datei);
    if (Registry::speicherort() != datei) {
        std::fprintf(stderr, "the registry file %s, QSettings' %s\n", qPrintable(Registry::speicherort()), qPrintable(datei));
        return 1;
    }
    QVariant v;
    const long code = RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v);
    if (!gemacht || code != Registry::ERROR_ACCESS_DENIED || Registry::lesefehler() != Einlesen::Grund::KeineDatei) {
        std::fprintf(stderr, "made %d, read %ld, reason %d\n", int(gemacht), code, int(Registry::lesefehler()));
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_SYSTEMREGISTRY")) return systemdateiPruefen(qEnvironmentVariable("KH_SYSTEMREGISTRY"));
    QApplication app(argc, argv);
    TstRegistry t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_registry.moc"
