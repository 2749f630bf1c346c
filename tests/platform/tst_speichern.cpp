// The write layer at every step of every write: a failure, or the process ending there, leaves the old
// state or the complete new one, never a short or mixed file. And the folder lock between two processes.
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <grp.h>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pfade.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "platform/warten.h"
#include "testumgebung.h"

using Speichern::Fehlerart;

namespace {

// Every entry below a folder, hidden ones too, links not followed: "<mode>:<bytes>" for a file,
// "-> <name>" for a link, "<ordner>" for a folder.
using Abbild = QMap<QString, QByteArray>;
Abbild abbild(const QString& ordner) {
    Abbild a;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = QDir(ordner).relativeFilePath(p);
        struct stat st {};
        ::lstat(QFile::encodeName(p).constData(), &st);
        if (S_ISLNK(st.st_mode)) a[rel] = "-> " + QFile::encodeName(QFileInfo(it.fileInfo().symLinkTarget()).fileName());
        else if (S_ISDIR(st.st_mode)) a[rel] = "<ordner>";
        else a[rel] = QByteArray::number(st.st_mode & 07777, 8) + ':' + Testumgebung::leseDatei(p);
    }
    return a;
}

// What a listing of the store may show: nothing below a name of the write layer's own.
Abbild sichtbar(const Abbild& a) {
    Abbild s;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        bool eigen = false;
        for (const QString& teil : it.key().split(QLatin1Char('/'))) eigen = eigen || Speichern::eigeneDatei(teil);
        if (!eigen) s.insert(it.key(), it.value());
    }
    return s;
}

QStringList obersteNamen(const Abbild& a) {
    QStringList l;
    for (const QString& k : a.keys()) l << k.section(QLatin1Char('/'), 0, 0);
    l.removeDuplicates();
    l.sort();
    return l;
}

// Runs f(k) for k = 1..n, each in a child process of its own, all at once; their exit codes by k.
QList<int> inKindprozessen(int n, const std::function<void(int k)>& f) {
    QList<pid_t> kinder(n + 1, -1);
    for (int k = 1; k <= n; ++k) {
        kinder[k] = ::fork();
        if (kinder[k] == 0) {
            f(k);
            ::_exit(0);
        }
        // The child draws its temporaries' names from a copy of this process's random generator: skip
        // past them, as a process of its own would draw others.
        QRandomGenerator::global()->discard(10000);
    }
    QList<int> codes(n + 1, -1);
    for (int k = 1; k <= n; ++k) {
        int status = 0;
        if (kinder[k] > 0 && ::waitpid(kinder[k], &status, 0) == kinder[k] && WIFEXITED(status)) codes[k] = WEXITSTATUS(status);
    }
    return codes;
}

// What f returns, run in a child process as the account konto of group 4000 (konto 0: as root).
QString alsKonto(uid_t konto, const std::function<QString()>& f) {
    int rohr[2];
    if (::pipe(rohr) != 0) return QStringLiteral("keine Pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rohr[0]);
        if (konto != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(4000) != 0 || ::setuid(konto) != 0)) ::_exit(1);
        const QByteArray antwort = f().toUtf8();
        ::write(rohr[1], antwort.constData(), size_t(antwort.size()));
        ::_exit(0);
    }
    ::close(rohr[1]);
    QByteArray antwort;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) antwort.append(puffer, n);
    ::close(rohr[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("Kindprozess gescheitert");
    return QString::fromUtf8(antwort);
}

// A workstation's step that writes what it read: the lock, then the write. Its outcome as text.
QString sperrenUndSchreiben(const QString& ordner) {
    Speichern::Sperre s(ordner);
    if (!s.erhalten()) return s.grund();
    QString grund;
    return Speichern::datei(ordner + QStringLiteral("/Anna.lg9"), "zweites", &grund) ? QStringLiteral("gespeichert")
                                                                                   : QStringLiteral("erhalten, nicht gespeichert: ") + grund;
}

QByteArray gross() {
    QByteArray b(5 << 19, 'x');  // two and a half MiB: more than one write
    for (int i = 0; i < b.size(); i += 4096) b[i] = char('a' + (i / 4096) % 26);
    return b;
}

// One write of the layer in a folder: the state before it, the write, and what its target holds after success.
struct Fall {
    const char* name;
    std::function<void(const QString& ordner)> vorbereiten;
    std::function<bool(const QString& ordner, QString* grund)> schreiben;
    QString ziel;
    QByteArray zielNeu;  // its entry in the Abbild
};

bool datei(const QString& ordner, const QByteArray& inhalt, QString* grund) {
    return Speichern::datei(ordner + QStringLiteral("/ziel.txt"), inhalt, grund);
}
void altesZiel(const QString& ordner) { Testumgebung::schreibeDatei(ordner + QStringLiteral("/ziel.txt"), "alter Inhalt, länger als der neue\n"); }

const QList<Fall>& faelle() {
    static const QList<Fall> f = {
        {"file replaced", altesZiel, [](const QString& o, QString* g) { return datei(o, "neu\n", g); }, "ziel.txt", "644:neu\n"},
        {"file replaced by a large one", altesZiel, [](const QString& o, QString* g) { return datei(o, gross(), g); }, "ziel.txt",
         "644:" + gross()},
        {"file replaced by an empty one", altesZiel, [](const QString& o, QString* g) { return datei(o, QByteArray(), g); },
         "ziel.txt", "644:"},
        {"file created", [](const QString&) {}, [](const QString& o, QString* g) { return datei(o, "neu\n", g); }, "ziel.txt",
         "644:neu\n"},
        {"file of mode 0600 replaced: the mode stays",
         [](const QString& o) {
             altesZiel(o);
             ::chmod(QFile::encodeName(o + QStringLiteral("/ziel.txt")).constData(), 0600);
         },
         [](const QString& o, QString* g) { return datei(o, "neu\n", g); }, "ziel.txt", "600:neu\n"},
        {"symbolic link replaced, its target untouched",
         [](const QString& o) {
             Testumgebung::schreibeDatei(o + QStringLiteral("/andere.txt"), "die andere Datei\n");
             QFile::link(QStringLiteral("andere.txt"), o + QStringLiteral("/ziel.txt"));
         },
         [](const QString& o, QString* g) { return datei(o, "neu\n", g); }, "ziel.txt", "644:neu\n"},
        {"new file",
         [](const QString& o) { Testumgebung::schreibeDatei(o + QStringLiteral("/nachbar.txt"), "daneben\n"); },
         [](const QString& o, QString* g) {
             return Speichern::neueDatei(o + QStringLiteral("/ziel.txt"), "ganz neu\n", g) == Speichern::Neu::Angelegt;
         },
         "ziel.txt", "644:ganz neu\n"},
        {"folder put in place",
         [](const QString& o) {
             Testumgebung::schreibeDatei(o + QStringLiteral("/.kritzelhafen.konto.1.neu/a.lg0"), "aaa");
             Testumgebung::schreibeDatei(o + QStringLiteral("/.kritzelhafen.konto.1.neu/b.rtf"), "bbb");
         },
         [](const QString& o, QString* g) {
             return Speichern::ordnerEinsetzen(o + QStringLiteral("/.kritzelhafen.konto.1.neu"), o + QStringLiteral("/konto"), g) ==
                    Speichern::Neu::Angelegt;
         },
         "konto/b.rtf", "644:bbb"},
    };
    return f;
}

}  // namespace

class TstSpeichern : public QObject {
    Q_OBJECT
    // On a disk every sync takes milliseconds; the steps are many, and the hook stands in for the disk.
    QTemporaryDir tmp{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/kh-speichern-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/kh-speichern-XXXXXX")};

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Testumgebung::einrichten(tmp);
        ::umask(022);
    }
    void cleanup() { Speichern::setFehlerhaken(0); }

    void jederSchritt_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("grund");
        for (int i = 0; i < faelle().size(); ++i) {
            const QByteArray n = faelle()[i].name;
            QTest::newRow((n + ", disk full").constData()) << i << int(Fehlerart::KeinPlatz) << QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
            QTest::newRow((n + ", I/O error").constData()) << i << int(Fehlerart::EinAusgabe) << QStringLiteral("Ein-/Ausgabefehler.");
            QTest::newRow((n + ", process ended").constData()) << i << int(Fehlerart::Beenden) << QString();
        }
    }
    void jederSchritt() {
        QFETCH(int, fall);
        QFETCH(int, art);
        QFETCH(QString, grund);
        const Fall& f = faelle()[fall];

        QString ordner = Testumgebung::neuerOrdner(tmp);
        f.vorbereiten(ordner);
        const Abbild alt = abbild(ordner);
        Speichern::setFehlerhaken(0);
        QString g;
        QVERIFY2(f.schreiben(ordner, &g), qPrintable(g));
        const int schritte = Speichern::schritteSeitHaken();
        const Abbild neu = abbild(ordner);
        QCOMPARE(neu.value(f.ziel), f.zielNeu);
        QVERIFY(schritte >= 3);
        for (auto it = alt.cbegin(); it != alt.cend(); ++it)  // what the write does not name stays
            if (it.key() != f.ziel && !Speichern::eigeneDatei(it.key().section(QLatin1Char('/'), 0, 0)))
                QCOMPARE(neu.value(it.key()), it.value());

        // Every try in a folder of its own, prepared first, so that the ended processes run side by side.
        QStringList ordnerJe{QString()};
        for (int k = 1; k <= schritte; ++k) {
            ordnerJe << Testumgebung::neuerOrdner(tmp);
            f.vorbereiten(ordnerJe[k]);
        }
        QList<int> codes;
        if (art == int(Fehlerart::Beenden))
            codes = inKindprozessen(schritte, [&](int k) {
                Speichern::setFehlerhaken(k, Fehlerart::Beenden);
                f.schreiben(ordnerJe[k], nullptr);
            });
        for (int k = 1; k <= schritte; ++k) {
            const QString schritt = QStringLiteral("step %1 of %2").arg(k).arg(schritte);
            ordner = ordnerJe[k];
            if (art == int(Fehlerart::Beenden)) {
                const int code = codes[k];
                QVERIFY2(code == 86, qPrintable(schritt + QStringLiteral(": exit code %1").arg(code)));
                // A power cut may leave a temporary file, but no listing shows it and the target is whole.
                const Abbild ist = sichtbar(abbild(ordner));
                QVERIFY2(ist == sichtbar(alt) || ist == sichtbar(neu), qPrintable(schritt + QStringLiteral(": neither old nor new")));
                QVERIFY2((ist == sichtbar(neu)) == (k == schritte), qPrintable(schritt));
                QStringList gelistet = Pfad::dateien(ordner) + Pfad::unterordner(ordner);
                gelistet.sort();
                QCOMPARE(gelistet, obersteNamen(ist));
            } else {
                Speichern::setFehlerhaken(k, Fehlerart(art));
                g.clear();
                const bool ok = f.schreiben(ordner, &g);
                Speichern::setFehlerhaken(0);
                QVERIFY2(!ok, qPrintable(schritt + QStringLiteral(": reported success")));
                QVERIFY2(g == grund, qPrintable(schritt + QStringLiteral(": reason \"%1\"").arg(g)));
                // Old, temporaries gone. Only a replaced file whose folder sync failed keeps its new content:
                // the rename cannot be taken back. A new file or folder goes again.
                const Abbild ist = abbild(ordner);
                QVERIFY2(ist == alt || (k == schritte && alt.contains(f.ziel) && ist == neu),
                         qPrintable(schritt + QStringLiteral(": left %1").arg(QStringList(ist.keys()).join(QLatin1String(", ")))));
            }
        }
    }

    // A lock held in another process: not granted within the wait, with a German reason; granted once
    // it is let go, also while waiting; and a process that ends lets go of its locks.
    void sperreZwischenProzessen() {
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        int zumKind[2], vomKind[2];
        QVERIFY(::pipe(zumKind) == 0 && ::pipe(vomKind) == 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only the other side's ends stay open: once the parent is gone (a failed check), a read ends.
            ::close(zumKind[1]);
            ::close(vomKind[0]);
            char c = 0;
            {
                Speichern::Sperre s(ordner);
                if (!s.erhalten()) ::_exit(1);
                ::write(vomKind[1], "1", 1);
                ::read(zumKind[0], &c, 1);
            }
            ::write(vomKind[1], "2", 1);
            ::read(zumKind[0], &c, 1);  // alive until the parent has the lock
            ::_exit(0);
        }
        QVERIFY(pid > 0);
        ::close(zumKind[0]);
        ::close(vomKind[1]);
        char c = 0;
        QCOMPARE(::read(vomKind[0], &c, 1), ssize_t(1));
        {
            Speichern::sperrzaehlerNullen();
            bool waehrenddessen = false;
            QTimer::singleShot(0, [&] { waehrenddessen = true; });
            const double beginn = Warten::uhr();
            Speichern::Sperre s(ordner);
            QVERIFY(!s.erhalten());
            // It waited, with timers running, and gave up only once the wait's own deadline had passed (the
            // shortened wait, two real seconds at least): a bound a loaded machine only exceeds further.
            QCOMPARE(Speichern::sperrzaehler().gewartet, 1);
            QVERIFY(waehrenddessen);
            const double realGewartet = (Warten::uhr() - beginn) * Warten::zeitfaktor();
            QVERIFY2(realGewartet >= std::max(2.0, Speichern::sperrfrist() * Warten::zeitfaktor()),
                     qPrintable(QString::number(realGewartet)));
            QVERIFY(s.grund().contains(QFileInfo(ordner).fileName()));
            QVERIFY(s.grund().contains(QStringLiteral("Bitte versuchen Sie es gleich noch einmal")));
        }
        ::write(zumKind[1], "x", 1);  // let go while this process waits for it
        {
            Speichern::Sperre s(ordner);
            QVERIFY(s.erhalten());
            QVERIFY(s.grund().isEmpty());
            QCOMPARE(::read(vomKind[0], &c, 1), ssize_t(1));
            QCOMPARE(c, '2');
        }
        ::write(zumKind[1], "x", 1);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {zumKind[1], vomKind[0]}) ::close(fd);

        const QList<int> code = inKindprozessen(1, [&](int) {
            Speichern::Sperre s(ordner);
            ::_exit(s.erhalten() ? 86 : 1);
        });
        QCOMPARE(code[1], 86);
        Speichern::Sperre danach(ordner);
        QVERIFY(danach.erhalten());
    }

    // Lock files get the rights of every other file the program writes (the umask), the download's too:
    // not writable by every local user, who could hold a child's folder with it.
    void sperrdateiRechte() {
        for (const mode_t maske : {mode_t(002), mode_t(022)}) {
            const mode_t vorher = ::umask(maske);
            const QString ordner = Testumgebung::neuerOrdner(tmp);
            {
                Speichern::Sperre s(ordner);
                QVERIFY(s.erhalten());
            }
            const int fd = Speichern::sperrdateiOeffnen(ordner + QStringLiteral("/.kritzelhafen.download"));
            QVERIFY(Speichern::datei(ordner + QStringLiteral("/Ben.lg0"), "x"));
            ::umask(vorher);
            QVERIFY(fd >= 0);
            ::close(fd);
            for (const char* name : {"/.kritzelhafen.sperre", "/.kritzelhafen.download", "/Ben.lg0"}) {
                struct stat st {};
                QCOMPARE(::stat(QFile::encodeName(ordner + QLatin1String(name)).constData(), &st), 0);
                QCOMPARE(st.st_mode & 0777, 0666 & ~maske);
            }
        }
    }

    // Nested locks of one folder in one process are granted at once; the lock lasts until the outer one ends.
    void sperreVerschachtelt() {
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        // Another holder of the lock file, as another workstation's process would be.
        auto gehalten = [&] {
            const int fd = ::open(QFile::encodeName(ordner + QStringLiteral("/.kritzelhafen.sperre")).constData(), O_RDWR);
            struct flock f {};
            f.l_type = F_WRLCK;
            f.l_whence = SEEK_SET;
            const bool frei = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type == F_UNLCK;
            if (fd >= 0) ::close(fd);
            return !frei;
        };
        {
            Speichern::Sperre aussen(ordner);
            QVERIFY(aussen.erhalten());
            {
                Speichern::sperrzaehlerNullen();
                Speichern::Sperre innen(ordner + QStringLiteral("/"));
                QVERIFY(innen.erhalten());
                QCOMPARE(Speichern::sperrzaehler().versuche, 0);  // not even tried
            }
            QVERIFY(gehalten());
        }
        QVERIFY(!gehalten());

        // A step this process runs while a lock is waited for (a timer) takes the lock once the other
        // workstation lets go, and keeps it: the waiting lock joins it instead of waiting out its time.
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(ordner);
        QVERIFY(anderer->gehalten());
        std::unique_ptr<Speichern::Sperre> zeitgeber;
        QTimer::singleShot(20, [&] {
            anderer.reset();
            zeitgeber = std::make_unique<Speichern::Sperre>(ordner, false);
        });
        Speichern::sperrzaehlerNullen();
        {
            Speichern::Sperre wartend(ordner);
            QVERIFY(zeitgeber && zeitgeber->erhalten());
            QVERIFY(wartend.erhalten());
            zeitgeber.reset();
            QVERIFY(gehalten());
        }
        QVERIFY(!gehalten());
        QCOMPARE(Speichern::sperrzaehler().gewartet, 1);
    }

    // The lock table belongs to the window thread: a lock taken on another thread ends the program at
    // once instead of racing it.
    void sperreNurImFensterfaden() {
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        // A program of its own (this test, started again), not a fork: the thread checks end a forked child that
        // starts a thread.
        const Testumgebung::Ausgang aus = Testumgebung::nochEinmal("KH_SPERRE_IM_FADEN", ordner);
        QVERIFY2(aus.abgebrochen && aus.fehler.contains("Speichern::Sperre au\xc3\x9f" "erhalb des Fensterfadens"), aus.fehler.constData());
        QVERIFY(!QFileInfo::exists(ordner + QStringLiteral("/.kritzelhafen.sperre")));
    }

    // Another account's lock file, made under umask 022, in a folder both accounts may write to: the second
    // account's workstation stores nothing while the first holds the lock, nor after, and says why and where
    // the repair stands; repaired as the school's guide says, it stores.
    void fremdeSperrdatei() {
        if (::geteuid() != 0) QSKIP("acting as two accounts of one group needs root");
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0755) == 0);
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        const QByteArray o = QFile::encodeName(ordner);
        QVERIFY(::chown(o.constData(), 0, 4000) == 0 && ::chmod(o.constData(), 02775) == 0);
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/Anna.lg9"), "erstes");
        const QString datei = ordner + QStringLiteral("/.kritzelhafen.sperre");
        const QString meldung =
            QStringLiteral("Die Sperrdatei „%1“ (Besitzer 4001, Gruppe 4000, Rechte rw-r--r--) lässt sich von diesem Benutzerkonto "
                           "nicht öffnen: Zugriff verweigert. Ohne ihre Sperre wird in diesem Ordner nichts gespeichert. Ein anderes "
                           "Konto hat sie wohl mit umask 022 angelegt. Wie ein Administrator die Datenablage repariert, steht in der "
                           "Anleitung für Schulen (%2) im Abschnitt „Die zentrale Datenablage einer Schule“, Schritt 2.")
                .arg(datei, Installation::anleitung());
        const auto zweites = [&] { return alsKonto(4002, [&] { return sperrenUndSchreiben(ordner); }); };
        {
            Testumgebung::FremdeSperre erstes(ordner, Testumgebung::FremdeSperre::Konto{4001, 4000, 022});
            QVERIFY(erstes.gehalten());
            QCOMPARE(zweites(), meldung);
        }
        QCOMPARE(zweites(), meldung);  // nothing without the lock, also once it is free
        QCOMPARE(Testumgebung::leseDatei(ordner + QStringLiteral("/Anna.lg9")), QByteArray("erstes"));
        QVERIFY(::chmod(QFile::encodeName(datei).constData(), 0664) == 0);  // what chmod -R g+w does to it
        QCOMPARE(zweites(), QStringLiteral("gespeichert"));

        // Made under umask 002 by an account that gave it its own group (where a folder does not pass its group
        // on): the group is named as the cause, not the umask, with the store's repair.
        QVERIFY(::chown(QFile::encodeName(datei).constData(), 4001, 4001) == 0);
        const mode_t umaskVorher = ::umask(022);
        Installation::ablageBekannt(ordner);
        ::umask(umaskVorher);
        const QString gruppe = zweites();
        QVERIFY2(gruppe.contains(QStringLiteral("(Besitzer 4001, Gruppe 4001, Rechte rw-rw-r--) lässt sich von diesem Benutzerkonto nicht "
                                                "öffnen: Zugriff verweigert. Ohne ihre Sperre wird in diesem Ordner nichts gespeichert. "
                                                "Schreiben darf dort nur die Gruppe „4001“, und in ihr ist dieses Benutzerkonto nicht. Die "
                                                "Datenablage gehört aber der Gruppe „4000“")) &&
                     Meldung::alsText(gruppe).contains(QStringLiteral("\r\n    chgrp -R 4000 '%1'\r\n").arg(ordner)) &&
                     !gruppe.contains(QLatin1String("umask")),
                 qPrintable(gruppe));
    }

    // Where this account can write nothing in a folder, a lock file it cannot open or make needs no lock:
    // the write says why it fails, not the lock. A lock file it cannot open where it could write holds.
    void sperrdateiNichtZuOeffnen_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("ergebnis");
        const QString verweigert = QStringLiteral("erhalten, nicht gespeichert: Zugriff verweigert.");
        const QString schreibgeschuetzt = QStringLiteral("erhalten, nicht gespeichert: Der Datenträger ist schreibgeschützt.");
        QTest::newRow("another account's folder with its lock file") << 0 << verweigert;
        QTest::newRow("another account's folder without a lock file") << 1 << verweigert;
        QTest::newRow("read-only store with a lock file") << 2 << schreibgeschuetzt;
        QTest::newRow("read-only store without a lock file") << 3 << schreibgeschuetzt;
        QTest::newRow("a link in the lock file's place")
            << 4
            << QStringLiteral("Die Sperrdatei „<ordner>/.kritzelhafen.sperre“ (Besitzer root, Gruppe root, Rechte rwxrwxrwx) lässt sich "
                              "von diesem Benutzerkonto nicht öffnen: An dieser Stelle liegt eine Verknüpfung. Ohne ihre Sperre wird "
                              "in diesem Ordner nichts gespeichert.");
    }
    void sperrdateiNichtZuOeffnen() {
        QFETCH(int, fall);
        QFETCH(QString, ergebnis);
        if (::geteuid() != 0) QSKIP("another account and a read-only mount need root");
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 0755) == 0);
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        const QByteArray o = QFile::encodeName(ordner);
        const QString sperrdatei = ordner + QStringLiteral("/.kritzelhafen.sperre");
        std::optional<Testumgebung::NurLesenOrdner> nurLesen;
        if (fall == 2 || fall == 3) {
            nurLesen.emplace(ordner);
            if (!nurLesen->ok()) QSKIP("this process may not mount");
        }
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/Anna.lg9"), "erstes");
        if (fall == 0 || fall == 2) Testumgebung::schreibeDatei(sperrdatei, QByteArray());
        if (fall == 4) QVERIFY(QFile::link(QStringLiteral("anderswo"), sperrdatei));
        // the folder another account's (rwxr-xr-x), or one both may write to
        if (fall == 0 || fall == 1) QVERIFY(::chown(o.constData(), 4001, 4000) == 0 && ::chmod(o.constData(), 0755) == 0);
        if (fall == 4) QVERIFY(::chown(o.constData(), 0, 4000) == 0 && ::chmod(o.constData(), 02775) == 0);
        if (nurLesen) QVERIFY(nurLesen->sperren());
        QCOMPARE(alsKonto(fall == 2 || fall == 3 ? 0 : 4002, [&] { return sperrenUndSchreiben(ordner); }),
                 ergebnis.replace(QStringLiteral("<ordner>"), ordner));
        QCOMPARE(Testumgebung::leseDatei(ordner + QStringLiteral("/Anna.lg9")), QByteArray("erstes"));  // still read
        QCOMPARE(QFileInfo::exists(sperrdatei) || QFileInfo(sperrdatei).isSymLink(), fall == 0 || fall == 2 || fall == 4);
    }

    // A named pipe or a device that an account of the store's group put where a lock file belongs is refused at
    // once, with the reason, and left as it is: not opened for long, never locked, and the folder counts as held
    // (for a clean-up too).
    void sperrdateiKeineDatei_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("named pipe") << "rohr";
        QTest::newRow("device") << "geraet";
    }
    void sperrdateiKeineDatei() {
        QFETCH(QString, art);
        const QString ordner = Testumgebung::neuerOrdner(tmp);
        const QString datei = ordner + QLatin1Char('/') + QLatin1String(Speichern::Ordnersperre);
        const QByteArray pfad = QFile::encodeName(datei);
        if (art == QLatin1String("rohr")) QCOMPARE(::mkfifo(pfad.constData(), 0666), 0);
        else if (::mknod(pfad.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) QSKIP("this process may not make a device");
        struct stat vorher {};
        QCOMPARE(::lstat(pfad.constData(), &vorher), 0);
        const QString grund = QStringLiteral("Die Sperrdatei „%1“ (%2) lässt sich von diesem Benutzerkonto nicht öffnen: An dieser Stelle "
                                             "liegt keine gewöhnliche Datei (etwa eine benannte Pipe oder ein Gerät). Ohne ihre Sperre "
                                             "wird in diesem Ordner nichts gespeichert. Entfernen Sie sie; das Kritzelhafen legt sie neu an.")
                                  .arg(datei, Speichern::besitzUndRechte(vorher));
        {
            const Testumgebung::Wachhund wache("a lock file that is no regular file");
            QString warum;
            const Speichern::Sperrdatei sperrdatei(datei, &warum);
            QVERIFY(!sperrdatei.offen());
            QCOMPARE(sperrdatei.versuch(), Speichern::Versuch::Besetzt);
            QCOMPARE(warum, grund);
            Speichern::Sperre sperre(ordner);
            QVERIFY(!sperre.erhalten());
            QCOMPARE(sperre.ursache(), grund);
            const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(Speichern::ordnersperreGehalten(fd));
            ::close(fd);
        }
        struct stat nachher {};
        QCOMPARE(::lstat(pfad.constData(), &nachher), 0);
        QCOMPARE(nachher.st_ino, vorher.st_ino);
        QCOMPARE(nachher.st_mode, vorher.st_mode);
    }

    // Every name this layer gives a temporary file or folder reads back as one, with the name it stands for, as
    // the clean-ups of the store, the write test and the download read it; the layer's other files, the
    // store's and names that only look alike are none.
    void vorlaeufigeNamen_data() {
        QTest::addColumn<QString>("echt");  // made from this name by vorlaeufigerName; empty: name as it stands
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("steht");  // the name it stands for; empty: no temporary one
        const QString lang = QString(100, QLatin1Char('a')) + QStringLiteral(".rtf");
        for (const QString& echt : {QStringLiteral("Text1.rtf"), QStringLiteral("Tom"), QStringLiteral("Jürgen.lg0"), QStringLiteral("vzrb.dem"),
                                    QStringLiteral("DV12.zip"), QStringLiteral("check-PC01-4242-0123abcd.tst"), QStringLiteral("texxxst.txt"),
                                    QStringLiteral(".kritzelhafen.konto"), QStringLiteral("Notiz.12-ab")})
            QTest::newRow(qPrintable(QStringLiteral("made from ") + echt)) << echt << QString() << echt;
        QTest::newRow("made from a name of more than 80 characters") << lang << QString() << lang.left(80);
        for (const char* name : {".kritzelhafen.sperre", ".kritzelhafen.download", ".kritzelhafen.konto", "Text1.rtf",
                                 "check-PC01-4242-0123abcd.tst", ".kritzelhafen.Text1.rtf.neu", ".kritzelhafen.DV1.zip.5a5a.neu",
                                 ".kritzelhafen.Text1.rtf.4242-.neu", ".kritzelhafen.Text1.rtf.-1a.neu", ".kritzelhafen.Text1.rtf.4242-1A.neu",
                                 ".kritzelhafen..4242-1a.neu", "kritzelhafen.Text1.rtf.4242-1a.neu", ".KRITZELHAFEN.Text1.rtf.4242-1a.neu",
                                 ".kritzelhafen.Text1.rtf.4242-1a.neu~", ".kritzelhafen.Text1.rtf.4242-1a.neu.rtf", ".kritzelhafen.check-PC01-4242-0123abcd.tst",
                                 "check-PC01-4242-0123abcd.tst.4242-1a.neu"})
            QTest::newRow(name) << QString() << QString::fromUtf8(name) << QString();
    }
    void vorlaeufigeNamen() {
        QFETCH(QString, echt);
        QFETCH(QString, name);
        QFETCH(QString, steht);
        if (!echt.isEmpty()) {
            const QString pfad = Speichern::vorlaeufigerName(QStringLiteral("/ablage/") + echt);
            QCOMPARE(QFileInfo(pfad).path(), QStringLiteral("/ablage"));
            name = QFileInfo(pfad).fileName();
            QVERIFY2(Speichern::eigeneDatei(name), qPrintable(name));
        }
        QString gelesen = QStringLiteral("unberührt");
        QCOMPARE(Speichern::vorlaeufig(name, &gelesen), !steht.isEmpty());
        QCOMPARE(gelesen, steht.isEmpty() ? QStringLiteral("unberührt") : steht);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // sperreNurImFensterfaden's program: a lock made on a thread other than the window's.
    if (qEnvironmentVariableIsSet("KH_SPERRE_IM_FADEN")) {
        const QString ordner = qEnvironmentVariable("KH_SPERRE_IM_FADEN");
        std::thread([&] { Speichern::Sperre s(ordner); }).join();
        return 0;
    }
    TstSpeichern t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_speichern.moc"
