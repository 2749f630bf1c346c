// The per-sound statistics pages: what they show of a child's file, its colours and totals.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/sounds/einstlautstatistik.h"
#include "konto/satzdatei.h"
#include "testumgebung.h"

namespace {
// The background colours the tests expect: in the rows below, light grey marks a sound with
// nothing to show, red a row mean of 2.5 or more and green a lower one, while the overall mean
// stays grey at 0 and at 0.5.
const QColor kHell(192, 192, 192), kGrau(128, 128, 128), kRot(128, 0, 0), kGruen(0, 128, 0);
// One sound's stored values: schreiben puts mittel in record laut and anzahl in record 35 + laut,
// so sound 9 uses records 9 and 44.
struct Eintrag {
    int laut;
    Wert mittel, anzahl;
};
// The label's colour is read from the Window role of its palette, which the tests take as the
// shown background.
QColor farbe(QLabel* l) { return l->palette().color(QPalette::Window); }
}  // namespace

// Registered so that QTest::addColumn and QFETCH can carry a list of entries in a data row.
Q_DECLARE_METATYPE(QList<Eintrag>)

class TstEinstLautstatistik : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    // A QPointer turns null once the shown page is deleted after Unload; oeffnen and cleanup wait
    // for that before going on.
    QPointer<Formular> seite;

    void schreiben(const QString& kind, const QString& endung, const QList<Eintrag>& e) {
        // The path is the store, then Klassen/1a/<kind>/<kind><endung>: Lea and .lg8 give
        // Klassen/1a/Lea/Lea.lg8.
        const QString pfad = ablage + QStringLiteral("Klassen/1a/%1/%1%2").arg(kind, endung);
        QDir().mkpath(QFileInfo(pfad).path());
        // Removed first so that no record of an earlier data row stays in the file.
        QFile::remove(pfad);
        Satzdatei d(pfad);
        // All 70 records start as a 16-bit 0, means in 1 to 35 and counts in 36 to 70, before the
        // entries overwrite theirs.
        for (int r = 1; r <= 70; ++r) d.setWert(r, Wert::int16(0));
        for (const Eintrag& x : e) {
            d.setWert(x.laut, x.mittel);
            d.setWert(35 + x.laut, x.anzahl);
        }
    }
    // False when the page open before does not go.
    [[nodiscard]] bool oeffnen(Formular* s, const QString& kind, const QString& klasse = QStringLiteral("1a")) {
        if (seite) seite->Unload();
        // The old page must be gone before the globals change and the new one shows; a wait that
        // times out gives false, so the caller's QVERIFY fails.
        if (!QTest::qWaitFor([this] { return !seite; })) return false;
        // The class and child are set before Show, as each test expects the page to show that
        // child's file.
        AktuelleKlasse = klasse;
        AktuellesKind = kind;
        seite = s;
        seite->Show();
        return true;
    }
    QLabel* lbl(const QString& name) {
        auto* l = seite->findChild<QLabel*>(name);
        // qFatal ends the run at once with the missing name instead of handing back a null label.
        if (!l) qFatal("label %s missing", qPrintable(name));
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        // An empty path means the copy could not be generated; otherwise DatenablagePfad points
        // the pages at the copy.
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
        DatenablagePfad = ablage;
    }
    void cleanup() {
        // Each test leaves its page for cleanup, which unloads it and waits until it is deleted,
        // so the next test opens alone.
        if (seite) seite->Unload();
        QTRY_VERIFY(!seite);
    }

    // A fresh account: blank light grey rows, total 0, overall mean 0 on grey; the file is not created.
    void neuesKonto() {
        // Lea's file is removed so the page meets a fresh account; the last check proves that
        // showing did not create it.
        QFile::remove(ablage + QStringLiteral("Klassen/1a/Lea/Lea.lg4"));
        QVERIFY(oeffnen(new einstRaduzuz, QStringLiteral("Lea")));
        QCOMPARE(seite->windowTitle(), QStringLiteral("Buchstaben lernen"));
        for (int s = 1; s <= 35; ++s) {
            QCOMPARE(lbl(QStringLiteral("LblAnlaut2(%1)").arg(s))->text(), QString());
            QCOMPARE(lbl(QStringLiteral("LblAnlaut3(%1)").arg(s))->text(), QString());
            QCOMPARE(farbe(lbl(QStringLiteral("LblAnlaut2(%1)").arg(s))), kHell);
            QCOMPARE(farbe(lbl(QStringLiteral("LblAnlaut3(%1)").arg(s))), kHell);
        }
        QCOMPARE(lbl(QStringLiteral("lblAnlaut(27)"))->text(), QStringLiteral("sch"));
        QCOMPARE(lbl(QStringLiteral("LblAnlautGesamt(1)"))->text(), QStringLiteral("0"));
        QCOMPARE(lbl(QStringLiteral("LblAnlautGesamt(2)"))->text(), QStringLiteral("0"));
        QCOMPARE(farbe(lbl(QStringLiteral("LblAnlautGesamt(2)"))), kGrau);
        QVERIFY(!QFile::exists(ablage + QStringLiteral("Klassen/1a/Lea/Lea.lg4")));
    }

    void anzeige_data() {
        QTest::addColumn<QList<Eintrag>>("eintraege");
        QTest::addColumn<QStringList>("mittel");     // shown means of the entries' sounds
        QTest::addColumn<QList<QColor>>("farben");   // their colours
        QTest::addColumn<QStringList>("anzahl");     // shown counts
        QTest::addColumn<QString>("gesamt");
        QTest::addColumn<QString>("schnitt");
        QTest::addColumn<QColor>("schnittFarbe");
        // Means show with a decimal comma and counts add up to the total, 2 + 5 = 7; the overall
        // mean is the plain average of the shown means cut to one decimal, (2.5 + 2.4) / 2 = 2.45
        // giving 2,4.
        QTest::newRow("2.5 red, 2.4 green")
            << QList<Eintrag>{{1, Wert::dbl(2.5), Wert::int16(2)}, {2, Wert::dbl(2.4), Wert::int16(5)}} << QStringList{"2,5", "2,4"}
            << QList<QColor>{kRot, kGruen} << QStringList{"2", "5"} << "7" << "2,4" << kGruen;
        // Unweighted and cut: (1 + 2 + 2.6) / 3 = 1.87 shows 1,8, where weighting by the counts
        // would give 12.8 / 6 = 2.13.
        QTest::newRow("means 1, 2, 2.6 give 1.8")
            << QList<Eintrag>{{4, Wert::dbl(1), Wert::int16(1)}, {8, Wert::dbl(2), Wert::int16(2)}, {35, Wert::dbl(2.6), Wert::int16(3)}}
            << QStringList{"1", "2", "2,6"} << QList<QColor>{kGruen, kGruen, kRot} << QStringList{"1", "2", "3"} << "6" << "1,8"
            << kGruen;
        QTest::newRow("overall 2.5 is red") << QList<Eintrag>{{3, Wert::dbl(2.5), Wert::int16(1)}} << QStringList{"2,5"}
                                            << QList<QColor>{kRot} << QStringList{"1"} << "1" << "2,5" << kRot;
        // A mean of 0 leaves the field blank and light grey, yet its count is still shown and
        // summed.
        QTest::newRow("a count without a mean")
            << QList<Eintrag>{{9, Wert::int16(0), Wert::int16(4)}} << QStringList{""} << QList<QColor>{kHell} << QStringList{"4"} << "4"
            << "0" << kGrau;
        // Negative stored values show as blanks and add nothing to the total.
        QTest::newRow("below 0 counts as none")
            << QList<Eintrag>{{9, Wert::dbl(-1), Wert::int16(-2)}} << QStringList{""} << QList<QColor>{kHell} << QStringList{""} << "0"
            << "0" << kGrau;
        // The row stays green for 0.5, but the overall mean of 0.5 stays grey.
        QTest::newRow("under 1 leaves the colour") << QList<Eintrag>{{5, Wert::dbl(0.5), Wert::int16(1)}} << QStringList{"0,5"}
                                                   << QList<QColor>{kGruen} << QStringList{"1"} << "1" << "0,5" << kGrau;
        // Means and counts are read as well when stored as a single and as a 32-bit integer.
        QTest::newRow("32-bit count, single mean")
            << QList<Eintrag>{{6, Wert::single(1.7f), Wert::int32(40000)}} << QStringList{"1,7"} << QList<QColor>{kGruen}
            << QStringList{"40000"} << "40000" << "1,7" << kGruen;
    }
    void anzeige() {
        QFETCH(QList<Eintrag>, eintraege);
        QFETCH(QStringList, mittel);
        QFETCH(QList<QColor>, farben);
        QFETCH(QStringList, anzahl);
        QFETCH(QString, gesamt);
        QFETCH(QString, schnitt);
        QFETCH(QColor, schnittFarbe);
        // The entries go into Lea's .lg8 file, which this test reads back on the LblNachspuren
        // labels of an einstAnlautVgl page.
        schreiben(QStringLiteral("Lea"), QStringLiteral(".lg8"), eintraege);
        QVERIFY(oeffnen(new einstAnlautVgl, QStringLiteral("Lea")));
        // Only the entries' own rows are checked, each against the list position of its entry.
        for (int i = 0; i < eintraege.size(); ++i) {
            const int s = eintraege[i].laut;
            QCOMPARE(lbl(QStringLiteral("LblNachspuren2(%1)").arg(s))->text(), mittel[i]);
            QCOMPARE(farbe(lbl(QStringLiteral("LblNachspuren2(%1)").arg(s))), farben[i]);
            QCOMPARE(lbl(QStringLiteral("LblNachspuren3(%1)").arg(s))->text(), anzahl[i]);
        }
        QCOMPARE(lbl(QStringLiteral("LblNachspurenGesamt(1)"))->text(), gesamt);
        QCOMPARE(lbl(QStringLiteral("LblNachspurenGesamt(2)"))->text(), schnitt);
        QCOMPARE(farbe(lbl(QStringLiteral("LblNachspurenGesamt(2)"))), schnittFarbe);
    }

    // The sample child has results in all three files; reopened for a fresh child, nothing of them stays.
    void andererKind() {
        // Mia in class 2b is a child of the sample store; her sound 28 and her totals set the
        // values the later page must not keep.
        QVERIFY(oeffnen(new einstUnterscheiden, QStringLiteral("Mia"), QStringLiteral("2b")));
        QCOMPARE(lbl(QStringLiteral("LblFont2(28)"))->text(), QStringLiteral("2,6"));
        QCOMPARE(lbl(QStringLiteral("LblFont3(28)"))->text(), QStringLiteral("5"));
        QCOMPARE(lbl(QStringLiteral("LblFontGesamt(1)"))->text(), QStringLiteral("14"));
        QCOMPARE(lbl(QStringLiteral("LblFontGesamt(2)"))->text(), QStringLiteral("2"));
        // Ben opens in the default class 1a on a new page; sound 28 must be blank and light grey,
        // and the totals back to 0 on grey.
        QVERIFY(oeffnen(new einstUnterscheiden, QStringLiteral("Ben")));
        QCOMPARE(lbl(QStringLiteral("LblFont2(28)"))->text(), QString());
        QCOMPARE(farbe(lbl(QStringLiteral("LblFont2(28)"))), kHell);
        QCOMPARE(farbe(lbl(QStringLiteral("LblFont3(28)"))), kHell);
        QCOMPARE(lbl(QStringLiteral("LblFont3(28)"))->text(), QString());
        QCOMPARE(lbl(QStringLiteral("LblFontGesamt(1)"))->text(), QStringLiteral("0"));
        QCOMPARE(farbe(lbl(QStringLiteral("LblFontGesamt(2)"))), kGrau);
    }
};

QTEST_MAIN(TstEinstLautstatistik)
#include "tst_einstlautstatistik.moc"
