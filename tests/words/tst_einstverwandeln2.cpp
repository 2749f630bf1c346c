// The word chain's statistics page: what it shows of a child's ".lg9".
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/words/einstverwandeln2.h"
#include "konto/satzdatei.h"
#include "testumgebung.h"

// Builds the einstVerwandeln2 page directly for children of class 1a and compares its five value
// labels with the records of the child's .lg9 file.
class TstEinstVerwandeln2 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    // Each call sets the current class and child, creates and shows a new page, reads
    // LblVerwandeln(1) to (5) and unloads the page again.
    QStringList werte(const QString& kind) {
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = kind;
        auto* seite = new einstVerwandeln2;
        seite->Show();
        QStringList l;
        for (int i = 1; i <= 5; ++i) l << seite->findChild<QLabel*>(QStringLiteral("LblVerwandeln(%1)").arg(i))->text();
        seite->Unload();
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        ablage = tmp.path() + QStringLiteral("/ablage/");
        // DatenablagePfad points at the store built here, so the page reads the copied files.
        DatenablagePfad = ablage;
        // the sample store's child with chains played, and a fresh account of it
        for (const char* kind : {"Emma", "Ben"}) {
            const QString datei = QStringLiteral("Klassen/1a/%1/%1.lg9").arg(QLatin1String(kind));
            const QByteArray inhalt = Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/") + datei);
            QVERIFY2(!inhalt.isEmpty(), "the small sample store was not generated");
            Testumgebung::schreibeDatei(ablage + datei, inhalt);
        }
        // Lea gets only her directory; anzeige writes or removes her .lg9 for each row.
        QDir().mkpath(ablage + QStringLiteral("Klassen/1a/Lea"));
    }

    // The sample store's child with chains played, and a fresh account.
    void musterkinder() {
        QCOMPARE(werte(QStringLiteral("Emma")), (QStringList{"10", "4", "6", "3,75", "1,75"}));
        QCOMPARE(werte(QStringLiteral("Ben")), (QStringList{"0", "0", "0", "0", "0"}));
    }

    void anzeige_data() {
        QTest::addColumn<QList<double>>("saetze");
        QTest::addColumn<QStringList>("gezeigt");
        // Labels 1 to 3 show records 1 to 3; labels 4 and 5 show records 4 and 5 divided by record
        // 2 with two decimals, e.g. 15 / 4 = 3,75, 17 / 8 = 2,125 rounded to 2,13 and 2 / 3 =
        // 0,67; with record 2 at 0 they show "0".
        QTest::newRow("chains that never reached two words") << QList<double>{3, 0, 0, 0, 2} << QStringList{"3", "0", "0", "0", "0"};
        QTest::newRow("averages with a decimal comma") << QList<double>{10, 4, 6, 15, 7} << QStringList{"10", "4", "6", "3,75", "1,75"};
        QTest::newRow("halves rounded up") << QList<double>{9, 8, 3, 17, 1} << QStringList{"9", "8", "3", "2,13", "0,13"};
        QTest::newRow("thirds") << QList<double>{3, 3, 4, 10, 2} << QStringList{"3", "3", "4", "3,33", "0,67"};
        QTest::newRow("past 16 bits") << QList<double>{70000, 2, 9, 70000, 0} << QStringList{"70000", "2", "9", "35000,00", "0,00"};
        QTest::newRow("no file yet") << QList<double>{} << QStringList{"0", "0", "0", "0", "0"};
    }
    void anzeige() {
        QFETCH(QList<double>, saetze);
        QFETCH(QStringList, gezeigt);
        const QString datei = ablage + QStringLiteral("Klassen/1a/Lea/Lea.lg9");
        // Each row starts without a file, so the "no file yet" row really finds none.
        QFile::remove(datei);
        if (!saetze.isEmpty()) {
            Satzdatei d(datei);
            for (int r = 0; r < saetze.size(); ++r)
                d.setWert(r + 1, saetze[r] > 32767 ? Wert::int32(qint32(saetze[r])) : Wert::int16(qint16(saetze[r])));
        }
        QCOMPARE(werte(QStringLiteral("Lea")), gezeigt);
    }
};

QTEST_MAIN(TstEinstVerwandeln2)
#include "tst_einstverwandeln2.moc"
