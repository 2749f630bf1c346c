// What a power cut leaves of the write layer's work goes when its folder is next written, once nothing of
// it was touched for a day: temporary files and half-made folders, a child's account cut off by the
// process's end among them. What may still be in use, locks, links and the store's own files stay.
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/global.h"
#include "konto/kinderkonto.h"
#include "platform/aufraeumen.h"
#include "platform/speichern.h"
#include "testumgebung.h"

namespace {

// Sets a path's modification time to so many minutes ago; a link itself, never what it points to.
void alter(const QString& pfad, int minuten) {
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= minuten * 60;
    t[1] = t[0];
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), t, AT_SYMLINK_NOFOLLOW) == 0);
}

// The same for everything below a folder (links not entered), the folder last.
void alterAlles(const QString& ordner, int minuten) {
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) alter(it.next(), minuten);
    alter(ordner, minuten);
}

constexpr int Tag = 24 * 60;
constexpr int Stunde = 60;

bool da(const QString& pfad) { return QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink(); }

}  // namespace

class TstAufraeumen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int gehalten = -1;  // a lock another process holds

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Testumgebung::einrichten(tmp);
    }

    // One leftover or neighbour in a folder of its own, then a file written in that folder.
    void reste_data() {
        QTest::addColumn<QString>("name");
        // 0 file; 1 folder with two files, its lock and a file two folders down; 2 link to a file; 3 link to a
        // folder; 4 folder as 1 with a link in it to a fresh folder outside; 5 folder with as many files as the
        // clean-up looks through; 6 one more
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("minuten");  // since everything was written
        QTest::addColumn<QString>("junge");  // in a folder: what was written later
        QTest::addColumn<int>("innen");      // minutes since then
        QTest::addColumn<bool>("sperre");  // the lock inside the folder held
        QTest::addColumn<bool>("bleibt");
        const QString datei = QStringLiteral(".kritzelhafen.Text1.rtf.4242-1a2b3c4d.neu");
        const QString konto = QStringLiteral(".kritzelhafen.Tom.4242-9f.neu");
        const QString tief = QStringLiteral("unten/tiefer/Bild.bmp");
        QTest::newRow("temporary file of a day and more") << datei << 0 << 25 * Stunde << QString() << 0 << false << false;
        QTest::newRow("temporary file, a minute past the day") << datei << 0 << Tag + 1 << QString() << 0 << false << false;
        QTest::newRow("temporary file, a minute short of the day") << datei << 0 << Tag - 1 << QString() << 0 << false << true;
        QTest::newRow("temporary file of a write under way") << datei << 0 << Stunde << QString() << 0 << false << true;
        QTest::newRow("half-made folder") << konto << 1 << 25 * Stunde << QString() << 0 << false << false;
        QTest::newRow("half-made folder, a minute past the day") << konto << 1 << Tag + 1 << QString() << 0 << false << false;
        QTest::newRow("half-made folder, a minute short of the day") << konto << 1 << Tag - 1 << QString() << 0 << false << true;
        QTest::newRow("half-made folder, a file in it written lately") << konto << 1 << 25 * Stunde << "Text1.rtf" << Stunde << false << true;
        QTest::newRow("half-made folder, a file deep in it written lately") << konto << 1 << 25 * Stunde << tief << Stunde << false << true;
        QTest::newRow("half-made folder, a file deep in it a minute short of the day")
            << konto << 1 << 25 * Stunde << tief << Tag - 1 << false << true;
        QTest::newRow("half-made folder, a file deep in it a minute past the day")
            << konto << 1 << 25 * Stunde << tief << Tag + 1 << false << false;
        QTest::newRow("half-made folder, a folder in it changed lately") << konto << 1 << 25 * Stunde << "unten" << Stunde << false << true;
        QTest::newRow("half-made folder whose lock is held") << konto << 1 << 25 * Stunde << QString() << 0 << true << true;
        QTest::newRow("half-made folder, a link in it to a fresh folder") << konto << 4 << 25 * Stunde << QString() << 0 << false << false;
        QTest::newRow("half-made folder of as many entries as are looked through") << konto << 5 << 25 * Stunde << QString() << 0 << false << false;
        QTest::newRow("half-made folder of more entries") << konto << 6 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("lock file") << ".kritzelhafen.sperre" << 0 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("download lock") << ".kritzelhafen.download" << 0 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("own name, no temporary one") << ".kritzelhafen.notiz" << 0 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("the store's file") << "Text1.rtf" << 0 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("link named as a temporary file") << datei << 2 << 25 * Stunde << QString() << 0 << false << true;
        QTest::newRow("link named as a half-made folder") << konto << 3 << 25 * Stunde << QString() << 0 << false << true;
    }
    void reste() {
        QFETCH(QString, name);
        QFETCH(int, art);
        QFETCH(int, minuten);
        QFETCH(QString, junge);
        QFETCH(int, innen);
        QFETCH(bool, sperre);
        QFETCH(bool, bleibt);
        const QString o = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/');
        const QString pfad = o + name;
        const QString draussen = tmp.path() + QStringLiteral("/draussen_") + QFileInfo(o.chopped(1)).fileName();
        switch (art) {
        case 0: Testumgebung::schreibeDatei(pfad, "rest"); break;
        case 1:
        case 4:
            Testumgebung::schreibeDatei(pfad + QStringLiteral("/Tom.lg0"), "rest");
            Testumgebung::schreibeDatei(pfad + QStringLiteral("/Text1.rtf"), "rest");
            Testumgebung::schreibeDatei(pfad + QStringLiteral("/unten/tiefer/Bild.bmp"), "rest");
            gehalten = Speichern::sperrdateiOeffnen(pfad + QStringLiteral("/.kritzelhafen.sperre"));
            QVERIFY(gehalten >= 0);
            if (sperre) QCOMPARE(Speichern::sperreVersuchen(gehalten), Speichern::Versuch::Erhalten);
            if (art == 4) {
                Testumgebung::schreibeDatei(draussen + QStringLiteral("/frisch.txt"), "draussen");
                QVERIFY(QFile::link(draussen, pfad + QStringLiteral("/unten/verweis")));
            }
            break;
        case 2:
            Testumgebung::schreibeDatei(draussen, "draussen");
            alter(draussen, minuten);
            QVERIFY(QFile::link(draussen, pfad));
            break;
        case 3:
            Testumgebung::schreibeDatei(draussen + QStringLiteral("/Tom.lg0"), "draussen");
            alterAlles(draussen, minuten);
            QVERIFY(QFile::link(draussen, pfad));
            break;
        case 5:
        case 6:
            for (int i = 0; i < Aufraeumen::HoechstensEintraege + art - 5; ++i)
                Testumgebung::schreibeDatei(pfad + QStringLiteral("/%1.rtf").arg(i), "rest");
            break;
        }
        alterAlles(o, minuten);
        if (!junge.isEmpty()) alter(pfad + QLatin1Char('/') + junge, innen);
        if (!sperre && gehalten >= 0) {
            ::close(gehalten);
            gehalten = -1;
        }
        QVERIFY(Speichern::datei(o + QStringLiteral("ziel.txt"), "neu"));
        if (gehalten >= 0) ::close(gehalten);
        gehalten = -1;
        QCOMPARE(da(pfad), bleibt);
        if (art == 1 && bleibt) QVERIFY(QFileInfo::exists(pfad + QStringLiteral("/unten/tiefer/Bild.bmp")));
        if (art >= 2 && art <= 4)
            QCOMPARE(Testumgebung::leseDatei(art == 2 ? draussen : draussen + (art == 3 ? QStringLiteral("/Tom.lg0") : QStringLiteral("/frisch.txt"))),
                     QByteArray("draussen"));
        QCOMPARE(Testumgebung::leseDatei(o + QStringLiteral("ziel.txt")), QByteArray("neu"));
    }

    // A folder is looked at once a session, with its first write; a folder below it is not looked at.
    void einmalJeOrdner() {
        const QString o = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/');
        const QString unten = o + QStringLiteral("unten/.kritzelhafen.a.1-1.neu");
        Testumgebung::schreibeDatei(unten, "rest");
        alterAlles(o, 25 * Stunde);
        QVERIFY(Speichern::datei(o + QStringLiteral("ziel.txt"), "eins"));
        QVERIFY(da(unten));
        const QString spaeter = o + QStringLiteral(".kritzelhafen.b.1-2.neu");
        Testumgebung::schreibeDatei(spaeter, "rest");
        alter(spaeter, 25 * Stunde);
        QVERIFY(Speichern::datei(o + QStringLiteral("ziel.txt"), "zwei"));
        QVERIFY(da(spaeter));
    }

    // A child's account cut off by the process's end leaves its folder half made under a temporary name; a
    // day later the next account made in that class takes it away, and the child can be made again.
    void halbesKonto() {
        DatenablagePfad = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/');
        Testumgebung::schreibeDatei(DatenablagePfad + QStringLiteral("Klassen/Leer.rtf"), "{\\rtf1 Leer}");
        QVERIFY(KlasseAnlegen(QStringLiteral("zaehlen")));
        Speichern::setFehlerhaken(0);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("zaehlen"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        const int schritte = Speichern::schritteSeitHaken();
        QVERIFY(KlasseAnlegen(QStringLiteral("1a")));
        const QString klasse = DatenablagePfad + QStringLiteral("Klassen/1a/");
        const pid_t pid = ::fork();
        if (pid == 0) {
            Speichern::setFehlerhaken(schritte / 2, Speichern::Fehlerart::Beenden);
            KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna"));
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 86);
        QStringList halb = QDir(klasse).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(halb.size(), 1);
        QVERIFY2(Speichern::vorlaeufig(halb[0]), qPrintable(halb[0]));
        alterAlles(klasse + halb[0], 25 * Stunde);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        QCOMPARE(QDir(klasse).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Ben")});
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
    }
};

QTEST_GUILESS_MAIN(TstAufraeumen)
#include "tst_aufraeumen.moc"
