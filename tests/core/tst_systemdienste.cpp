// System services: registry, files and folders, write test, free space, waits.
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/registry.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
// The registry key every test here reads and writes. It is one string with a blank in it, which
// the hand-written rows below spell either literally or, in the older form, as %20.
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");
}

// Slots share one temporary folder for the whole run. Each slot begins with no registry file and
// an empty message log, because init runs before every slot.
class TstSystemdienste : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() {
        // Deleting the file leaves the registry empty. That is why registry() first gets code 2
        // from check, read and write alike.
        QFile::remove(tmp.path() + QStringLiteral("/registry.ini"));
        // Emptying the log lets later checks prove that a call showed no message of its own.
        Meldung::protokollLeeren();
    }

    // Return codes as this test pins them: 2 means the key or value is missing and 0 means
    // success. Creating a key gives 1 when it is new and 2 when it already exists. A write whose
    // sixth argument is false returns 2 while the key is absent and does not create it.
    void registry() {
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 2L);
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 2L);
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("x"), false, false), 2L);
        QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 1);
        QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 2);
        // The key now exists, but a value never written still reads as 2.
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 2L);
        // exactly the text, a real last character stays
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/Ablage"), false, true), 0L);
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
        QCOMPARE(v.toString(), QStringLiteral("/srv/Ablage"));
        Registry::Typ typ;
        QByteArray roh;
        // The lower layer shows what is stored: type REG_SZ, and the bytes without a closing NUL.
        Registry::wertLesen(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), &typ, &roh);
        QCOMPARE(int(typ), int(Registry::REG_SZ));
        QCOMPARE(roh, QByteArray("/srv/Ablage"));
        // a value stored with its NUL reads without it
        Registry::wertSchreiben(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("mitNul"), Registry::REG_SZ, QByteArray("default\0", 8));
        // The raw value is 8 bytes long, with a NUL at the end. The read drops that NUL, so the
        // text is "default" and not "default" plus a NUL character.
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("mitNul"), v);
        QCOMPARE(v.toString(), QStringLiteral("default"));
        // numbers and multi-line texts
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), 4711, false, false);
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), v);
        QCOMPARE(v.toInt(), 4711);
        // With the fifth argument true, the CRLF-separated lines are stored as REG_MULTI_SZ. The
        // lines are joined by one NUL and there is no trailing NUL: "a\0b" is 3 bytes.
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Multi"), QStringLiteral("a\r\nb"), true, false);
        Registry::wertLesen(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Multi"), &typ, &roh);
        QCOMPARE(int(typ), int(Registry::REG_MULTI_SZ));
        QCOMPARE(roh, QByteArray("a\0b", 3));
        // With the fifth argument false, the same text stays a single string, and the CRLF reads
        // back unchanged.
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Einzeilig"), QStringLiteral("a\r\nb"), false, false);
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Einzeilig"), v);
        QCOMPARE(v.toString(), QStringLiteral("a\r\nb"));
    }

    // Every text reads back as it was written, whatever it holds.
    void registryTexteUnveraendert_data() {
        // Each row's text is also its row name. Every text looks like part of the file's own
        // syntax: a comma, a semicolon, a typed-value prefix, quotes, blanks at the edges, an
        // equals sign, a hash, a line break, doubled backslashes, or nothing at all.
        QTest::addColumn<QString>("text");
        for (const char* t : {"/srv/a,b/", "/srv/a;b/", "dword:0000002a", "hex(7):61,00", "\"zitiert\"", " Rand ", "a=b",
                              "#kein Kommentar", "a\r\nb", "Grüße \\\\server\\ablage", ""})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void registryTexteUnveraendert() {
        QFETCH(QString, text);
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), text, false, true), 0L);
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
        // The value must come back as a string. A text such as "dword:0000002a" must not turn into
        // a number.
        QCOMPARE(v.typeId(), int(QMetaType::QString));
        QCOMPARE(v.toString(), text);
    }

    // A file an administrator wrote by hand (doc/school.md), and one of the earlier QSettings form.
    void registryVonHand_data() {
        // Each row is a complete file written byte for byte, plus the value Datenablage must read
        // as.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("wert");
        QTest::newRow("key without marker, comma") << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=/srv/a,b/\n")
                                                   << "/srv/a,b/";
        // A line starting with a semicolon is ignored. Blanks around the name, the equals sign and
        // the value are trimmed, and CRLF line ends are accepted.
        QTest::newRow("semicolon, blanks, comment") << QByteArray("; Kritzelhafen\r\n[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\r\n"
                                                                  "  Datenablage = /srv/a;b/  \r\n")
                                                    << "/srv/a;b/";
        // The quotes are removed, but the blanks inside them are kept.
        QTest::newRow("quoted") << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=\" /srv/x \"\n") << " /srv/x ";
        // In the flat form, the key is part of each entry name, and the blank in it is written as
        // %20.
        QTest::newRow("earlier form") << QByteArray("[HKEY_LOCAL_MACHINE]\nSoftware\\Kritzelhafen%203\\.=\n"
                                                    "Software\\Kritzelhafen%203\\Datenablage=/srv/alt/\n")
                                      << "/srv/alt/";
    }
    void registryVonHand() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, wert);
        // The file alone makes the key present, so check returns 0 without any creating call.
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/registry.ini"), ini);
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 0L);
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
        QCOMPARE(v.toString(), wert);
        // a write beside it keeps the value as it was
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), 42, false, false), 0L);
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
        QCOMPARE(v.toString(), wert);
    }

    void schreibfehlerWirdGemeldet() {
        // A registry that cannot be written (here: a folder where the file should be, which fails
        // for root too) reports the failure, never success.
        RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel);
        // The registry is first created at the usual path, then copied. The check at 173 returning
        // 0 shows that KRITZELHAFEN_REGISTRY selects which file is read.
        const QString kaputt = tmp.path() + QStringLiteral("/kaputt.ini");
        QFile::copy(tmp.path() + QStringLiteral("/registry.ini"), kaputt);
        qputenv("KRITZELHAFEN_REGISTRY", kaputt.toLocal8Bit());
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 0L);
        QFile::remove(kaputt);
        // A folder now stands at the file's path, so the write must fail.
        QDir().mkpath(kaputt);
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("x"), false, true) != 0);
        // This points the variable back at the file that init removes, so later slots keep their
        // empty start.
        qputenv("KRITZELHAFEN_REGISTRY", (tmp.path() + QStringLiteral("/registry.ini")).toLocal8Bit());
    }

    void dateienUndOrdner() {
        const QString o = tmp.path() + QStringLiteral("/d/");
        Testumgebung::schreibeDatei(o + QStringLiteral("Haus.GIF"), "x");
        Testumgebung::schreibeDatei(o + QStringLiteral(".versteckt"), "x");
        QDir().mkpath(o + QStringLiteral("ordner"));
        // The name matches regardless of case: Haus.GIF is found as haus.gif. A dot file or a
        // folder counts as absent.
        QVERIFY(DateiVorhanden(o + QStringLiteral("haus.gif")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral(".versteckt")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral("ordner")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral("fehlt.gif")));
        // Only a backslash splits the path. A trailing backslash leaves an empty name.
        QCOMPARE(DateinameAusPfad(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("b.txt"));
        QCOMPARE(DateinameAusPfad(QStringLiteral("b.txt")), QStringLiteral("b.txt"));
        QCOMPARE(DateinameAusPfad(QStringLiteral("C:\\a\\")), QString());
        QString p = QStringLiteral("C:\\x");
        // The call adds a backslash only when one is missing, so calling it twice changes nothing.
        // An empty path becomes a single backslash.
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("C:\\x\\"));
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("C:\\x\\"));
        p.clear();
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("\\"));
    }

    void ordnerAnlegenUndLoeschen() {
        // Blanks on both sides of OrdnerPfad are trimmed. After creation the path ends in a
        // backslash, even though the rest uses slashes.
        OrdnerPfad = QStringLiteral("  ") + tmp.path() + QStringLiteral("/neu  ");
        OrdnerAnlegen();
        QCOMPARE(OrdnerPfad, tmp.path() + QStringLiteral("/neu\\"));
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/neu")).isDir());
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/neu/unter/datei.txt"), "x");
        // The name in a different case still finds the folder. The deletion takes the subfolder
        // and file too, and OrdnerPfad loses its trailing backslash.
        OrdnerPfad = tmp.path() + QStringLiteral("/NEU\\");
        OrdnerLöschen();
        QCOMPARE(OrdnerPfad, tmp.path() + QStringLiteral("/NEU"));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/neu")));
        QVERIFY(Meldung::protokoll().isEmpty());
        // a missing parent is an error for the caller, no message of its own
        OrdnerPfad = tmp.path() + QStringLiteral("/fehlt/unter");
        // The parent folder "fehlt" does not exist, so creation throws, and the log stays empty.
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, OrdnerAnlegen());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A deletion removes exactly the folder it names: never a parent, never through a link below the store,
    // and when a part cannot go, nothing goes and the caller hears of it.
    void ordnerLoeschenGenau_data() {
        QTest::addColumn<QString>("ziel");      // below the store, as a program path
        QTest::addColumn<bool>("fehler");        // a LaufzeitFehler reaches the caller
        QTest::addColumn<QStringList>("bleibt");  // below tmp
        QTest::addColumn<QStringList>("weg");
        // Files that every row must leave in place: the neighbouring class's pupil file, and the
        // outside folder that the links point to.
        const QStringList alle = {"ablage/klassen/1a/Anna._", "draussen/geheim.txt", "draussen/unter/x.txt"};
        // The trailing blank is part of the name. "1a " goes and "1a" stays, unlike OrdnerAnlegen,
        // which trims blanks.
        QTest::newRow("name ends in a blank") << "klassen\\1a " << false << alle << QStringList{"ablage/klassen/1a "};
        // A name that is only a blank is refused, so even "1a " stays.
        QTest::newRow("blank name") << "klassen\\ " << true << alle + QStringList{"ablage/klassen/1a "} << QStringList();
        QTest::newRow("blank child") << "klassen\\1a\\ \\" << true << alle << QStringList();
        QTest::newRow("linked folder") << "klassen\\verweis" << false << alle << QStringList{"ablage/klassen/verweis"};
        // The path passes through the link "weg", so the call throws and nothing is removed.
        QTest::newRow("link on the way") << "klassen\\weg\\unter" << true << alle << QStringList();
        // The links inside 2b go along with 2b. The files they point to stay.
        QTest::newRow("linked file and folder inside") << "klassen\\2b" << false << alle << QStringList{"ablage/klassen/2b"};
        // The folder is 71 levels deep, so it is refused whole, and even its top levels stay.
        QTest::newRow("too deep") << "klassen\\tief" << true << alle + QStringList{"ablage/klassen/tief/1/2"} << QStringList();
        // One part cannot be deleted, so a.txt beside it must stay too.
        QTest::newRow("read-only part") << "klassen\\3c" << true << alle + QStringList{"ablage/klassen/3c/a.txt", "ablage/klassen/3c/zu/b.txt"} << QStringList();
    }
    void ordnerLoeschenGenau() {
        QFETCH(QString, ziel);
        QFETCH(bool, fehler);
        QFETCH(QStringList, bleibt);
        QFETCH(QStringList, weg);
        // A root user can delete inside a folder without write permission, so this row could not
        // fail for root.
        if (QByteArray(QTest::currentDataTag()) == "read-only part" && ::geteuid() == 0)
            QSKIP("root may delete in a read-only folder");
        QTemporaryDir welt;
        const QString w = welt.path() + QLatin1Char('/');
        // This creates a folder named "1a " (with a blank) beside "1a".
        for (const char* d : {"ablage/klassen/1a/Anna._", "ablage/klassen/1a /Ben._", "draussen/geheim.txt", "draussen/unter/x.txt",
                              "ablage/klassen/2b/eigen.txt", "ablage/klassen/3c/a.txt", "ablage/klassen/3c/zu/b.txt"})
            Testumgebung::schreibeDatei(w + QLatin1String(d), "x");
        QVERIFY(QFile::link(w + QStringLiteral("draussen"), w + QStringLiteral("ablage/klassen/verweis")));
        QVERIFY(QFile::link(w + QStringLiteral("draussen"), w + QStringLiteral("ablage/klassen/weg")));
        QVERIFY(QFile::link(w + QStringLiteral("draussen/geheim.txt"), w + QStringLiteral("ablage/klassen/2b/geheim.txt")));
        QVERIFY(QFile::link(w + QStringLiteral("draussen/unter"), w + QStringLiteral("ablage/klassen/2b/unter")));
        QString tief = w + QStringLiteral("ablage/klassen/tief");
        // This builds the chain tief/1/2/.../70.
        for (int i = 1; i <= 70; ++i) tief += QStringLiteral("/%1").arg(i);
        QVERIFY(QDir().mkpath(tief));
        // Without write permission on "zu", b.txt cannot be removed by the owner.
        QFile::setPermissions(w + QStringLiteral("ablage/klassen/3c/zu"), QFile::ReadOwner | QFile::ExeOwner);
        DatenablagePfad = w + QStringLiteral("ablage\\");
        OrdnerPfad = DatenablagePfad + ziel;
        bool geworfen = false;
        try {
            OrdnerLöschen();
        } catch (const LaufzeitFehler&) {
            geworfen = true;
        }
        // Permission is given back before any check, so the temporary folder can still be removed
        // when a check fails.
        QFile::setPermissions(w + QStringLiteral("ablage/klassen/3c/zu"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Clearing the store path keeps it out of later slots.
        DatenablagePfad.clear();
        QCOMPARE(geworfen, fehler);
        QVERIFY(Meldung::protokoll().isEmpty());
        for (const QString& b : bleibt) QVERIFY2(QFileInfo::exists(w + b), qPrintable(b));
        // exists() follows links and is false for a link whose target is gone. isSymLink is
        // checked too, so no link may remain.
        for (const QString& b : weg) QVERIFY2(!QFileInfo::exists(w + b) && !QFileInfo(w + b).isSymLink(), qPrintable(b));
    }

    void schreibrecht() {
        // The probe leaves no check.tst behind.
        QVERIFY(SchreibrechtPrüfen(tmp.path()));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/check.tst")));
        // Another workstation's leftovers (a file, a folder that cannot be removed) neither stop the test nor go.
        QTemporaryDir geteilt;
        Testumgebung::schreibeDatei(geteilt.path() + QStringLiteral("/check.tst"), "fremd");
        QVERIFY(QDir().mkpath(geteilt.path() + QStringLiteral("/CHECK.TST/drin")));
        QVERIFY(QDir().mkpath(geteilt.path() + QStringLiteral("/texxxst.txt")));
        // This records the folder's contents before the probe. The probe must neither remove these
        // leftovers nor fail because of them.
        const QStringList vorher = QDir(geteilt.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(SchreibrechtPrüfen(geteilt.path()));
        // MachOrdner on a folder that already exists reports success.
        QVERIFY(MachOrdner(geteilt.path() + QStringLiteral("/")));
        QCOMPARE(QDir(geteilt.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        QCOMPARE(Testumgebung::leseDatei(geteilt.path() + QStringLiteral("/check.tst")), QByteArray("fremd"));
        // For a missing folder the probe fails and does not create the folder.
        QVERIFY(!SchreibrechtPrüfen(tmp.path() + QStringLiteral("/gibtsnicht")));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/gibtsnicht")));

        // A test of this computer killed midway (its process gone, before this program started): its file and its
        // temporary file go at the next test; the same names of a running process stay.
        const QString eigen = Testdateiname(QStringLiteral("check"), QStringLiteral(".tst"));
        // This keeps the first two dash-separated fields, e.g. "check-<computer>".
        const QString vorne = eigen.section(QLatin1Char('-'), 0, 1);  // "check-<computer>"
        // The child exits at once and is reaped, so its pid names a process that is known to be
        // gone.
        const pid_t tot = ::fork();
        if (tot == 0) ::_exit(0);
        QVERIFY(tot > 0 && ::waitpid(tot, nullptr, 0) == tot);
        const QString lebt = QString::number(QCoreApplication::applicationPid());
        // Both names carry the dead pid: the test file itself, and its temporary-file form
        // ".kritzelhafen.<name>.<pid>-5a5a.neu".
        const QStringList weg{QStringLiteral("%1-%2-0123abcd.tst").arg(vorne).arg(tot),
                              QStringLiteral(".kritzelhafen.%1-%2-0123abcd.tst.%2-5a5a.neu").arg(vorne).arg(tot)};
        // The first name stays because its pid is this running process. The second stays because
        // its prefix "check-<computer>x" is not this computer's.
        const QStringList bleibt{QStringLiteral("%1-%2-0123abcd.tst").arg(vorne, lebt), QStringLiteral("%1x-%2-0123abcd.tst").arg(vorne).arg(tot)};
        // Access and modification times are set an hour back, before this process started, as a
        // killed test's leftovers would be.
        const timespec vorStart[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        for (const QString& n : weg + bleibt) {
            Testumgebung::schreibeDatei(geteilt.path() + QLatin1Char('/') + n, "rest");
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(geteilt.path() + QLatin1Char('/') + n).constData(), vorStart, 0), 0);
        }
        QVERIFY(SchreibrechtPrüfen(geteilt.path()));
        for (const QString& n : weg) QVERIFY2(!QFileInfo::exists(geteilt.path() + QLatin1Char('/') + n), qPrintable(n));
        for (const QString& n : bleibt) QVERIFY2(QFileInfo::exists(geteilt.path() + QLatin1Char('/') + n), qPrintable(n));
    }

    void freierSpeicher() {
        QVERIFY(FreierSpeicher(tmp.path()) > 0);
        // A path of the form \\server\share gives -1.0.
        QCOMPARE(FreierSpeicher(QStringLiteral("\\\\server\\freigabe")), -1.0);
        // The probe replaces the measurement. Passing nullptr restores the real one.
        setFreierSpeicherSonde([](const QString&) { return 123.0; });
        QCOMPARE(FreierSpeicher(tmp.path()), 123.0);
        setFreierSpeicherSonde(nullptr);
    }

    void warten() {
        const double t0 = Warten::uhr();
        // Each wait must last strictly longer than asked. The times are read from Warten::uhr in
        // the same unit as the argument.
        WartenMitEreignissen(2.5);
        QVERIFY(Warten::uhr() - t0 > 2.5);
        const double t1 = Warten::uhr();
        WartenBlockierend(3.3);
        QVERIFY(Warten::uhr() - t1 > 3.3);
    }
};

// QTestLib builds the application and runs the private slots in declaration order, calling init
// before each slot.
QTEST_MAIN(TstSystemdienste)
#include "tst_systemdienste.moc"
