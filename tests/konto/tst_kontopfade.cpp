// The paths of a class and a child's account, built in one place for every window, and the names that
// may go into them.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "konto/ablage.h"
#include "konto/kinderkonto.h"
#include "konto/kontopfade.h"
#include "platform/pfade.h"
#include "testumgebung.h"

class TstKontopfade : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }

    void pfade_data() {
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("klassenordner");
        QTest::addColumn<QString>("kontodatei");
        QTest::newRow("plain") << "/s/" << "1a" << "Anna" << "/s/klassen\\1a\\" << "/s/klassen\\1a\\Anna\\Anna.lg0";
        QTest::newRow("store without closing separator") << "/s" << "1a" << "Anna" << "/s\\klassen\\1a\\"
                                                         << "/s\\klassen\\1a\\Anna\\Anna.lg0";
        QTest::newRow("store given as a Windows path") << "C:\\Ablage\\" << "1a" << "Anna" << "C:\\Ablage\\klassen\\1a\\"
                                                       << "C:\\Ablage\\klassen\\1a\\Anna\\Anna.lg0";
        QTest::newRow("blanks and umlauts kept") << "/s/" << "Klasse 2" << "Jörg Müß" << "/s/klassen\\Klasse 2\\"
                                                 << "/s/klassen\\Klasse 2\\Jörg Müß\\Jörg Müß.lg0";
    }
    void pfade() {
        QFETCH(QString, ablage);
        QFETCH(QString, klasse);
        QFETCH(QString, kind);
        QFETCH(QString, klassenordner);
        QFETCH(QString, kontodatei);
        DatenablagePfad = ablage;
        QCOMPARE(KlassenOrdner(klasse), klassenordner);
        QCOMPARE(KontoOrdner(klasse, kind), klassenordner + kind + QLatin1Char('\\'));
        QCOMPARE(KindmarkePfad(klasse, kind), klassenordner + kind + QStringLiteral("._"));
        QCOMPARE(KontoDatei(klasse, kind, QStringLiteral(".lg0")), kontodatei);
    }

    // A name with a separator, dots only or nothing visible would reach another folder: read from the disk
    // it is no single entry, typed it is refused with a reason.
    void namenMitTrennern_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("einfach");
        QTest::newRow("plain") << "1a" << true;
        QTest::newRow("slash") << "1a/b" << false;
        QTest::newRow("backslash") << "1a\\b" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("blank only") << " " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("control character") << "1\ta" << false;
    }
    void namenMitTrennern() {
        QFETCH(QString, name);
        QFETCH(bool, einfach);
        QCOMPARE(EinfacherName(name), einfach);
        QString grund;
        QCOMPARE(KlassennameErlaubt(name, &grund), einfach);
        QCOMPARE(grund.isEmpty(), einfach);
        grund.clear();
        QCOMPARE(KindernameErlaubt(name, &grund), einfach);
        QCOMPARE(grund.isEmpty(), einfach);
    }

    // The store spells its folder "Klassen" and the child's name as the teacher typed it: the helper's
    // paths find the same files in any letter case.
    void findetDieDateienDerAblage() {
        const QString ablage = tmp.path() + QStringLiteral("/ablage/");
        DatenablagePfad = ablage;
        QVERIFY(QDir().mkpath(ablage + QStringLiteral("Klassen/1a/Anna")));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/1a/Anna/Anna.lg0"), QByteArray(128, '\0'));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/1a/Anna._"), QByteArray());
        QCOMPARE(QDir::cleanPath(Pfad::aufloesen(KontoDatei(QStringLiteral("1A"), QStringLiteral("anna"), QStringLiteral(".LG0")))),
                 QDir::cleanPath(ablage + QStringLiteral("Klassen/1a/Anna/Anna.lg0")));
        QVERIFY(QFileInfo(Pfad::aufloesen(KontoOrdner(QStringLiteral("1A"), QStringLiteral("ANNA")))).isDir());
        QVERIFY(KindVorhanden(QStringLiteral("1a"), QStringLiteral("anna")));
    }
};

QTEST_MAIN(TstKontopfade)
#include "tst_kontopfade.moc"
