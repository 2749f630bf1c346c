// The word chain's dictionary: its table in both letter modes and the lookup of made words.
#include <QSet>
#include <QtTest>

#include "exercises/words/kettenwoerterbuch.h"

namespace {
// Short names for the two letter modes used throughout.
constexpr int Gemischt = Wortkettenwörterbuch::GrossUndKlein, Gross = Wortkettenwörterbuch::NurGross;

// The lookup as a plain scan: the lowest row from 0 up whose word equals one of the word's forms.
int suchenDurchLauf(const Wortkettenwörterbuch& wb, const QString& wort, int modus) {
    QStringList formen;
    // f is a reference, so a trailing blank is turned into '*' inside f1 and f2 themselves. "Bar "
    // becomes "Bar*" both as the plain form and as the starred form.
    const auto stern = [](QString& f) {
        if (f.endsWith(QLatin1Char(' '))) {
            f.back() = QLatin1Char('*');
            return f;
        }
        return f + QLatin1Char('*');
    };
    QString f1 = wort;
    if (modus == Gemischt) {
        QString f2 = wort;
        // Only the mixed mode raises the first letter, which is how "düne" reaches "Düne". A
        // lowered copy is made only for A to Z, so an umlaut first letter is never lowered.
        f1[0] = Grossbuchstabe(f1[0]);
        if (f2[0] >= QLatin1Char('A') && f2[0] <= QLatin1Char('Z')) f2[0] = Kleinbuchstabe(f2[0]);
        const QString f3 = stern(f1), f4 = stern(f2);
        formen << f1 << f2 << f3 << f4;
    } else {
        const QString f3 = stern(f1);
        formen << f1 << f3;
    }
    // Row 0 has an empty word and never equals a form, so returning 0 also means "not found".
    for (int r = 0; r <= wb.anzahl(); ++r)
        if (formen.contains(wb.zeile(r).wort)) return r;
    return 0;
}
}  // namespace

// Each dictionary is built once, one per mode, and shared by every test.
class TstWortketteWoerterbuch : public QObject {
    Q_OBJECT
    Wortkettenwörterbuch gemischt, gross;

private slots:
    void initTestCase() {
        gemischt.WörterbuchAufbauen(Gemischt);
        gross.WörterbuchAufbauen(Gross);
    }

    void tabelleUndStartwoerter() {
        QCOMPARE(gemischt.anzahl(), 247);
        QCOMPARE(gemischt.hoechsterStart(), 155);
        QVERIFY(gemischt.zeile(0).wort.isEmpty());
        QVERIFY(gemischt.zeile(248).wort.isEmpty());
        int mitLuecke = 0, mitLeeremBuchstaben = 0, erklaert = 0;
        QSet<QString> schluessel;
        // Keys are compared in lower case with a trailing '*' dropped, so "Bar*" and "bar" would
        // count as duplicates.
        for (int r = 1; r <= 247; ++r) {
            const KettenEintrag& e = gemischt.zeile(r);
            QVERIFY2(e.wort.size() >= 3 && e.wort.size() <= 6, qPrintable(e.wort));
            QVERIFY2(e.buchstaben.size() >= 1 && e.buchstaben.size() <= 6, qPrintable(e.wort));
            QVERIFY2(!e.wort.chopped(1).contains(QLatin1Char('*')), qPrintable(e.wort));
            mitLuecke += e.wort.endsWith(QLatin1Char('*'));
            mitLeeremBuchstaben += e.buchstaben.contains(QLatin1Char('*'));
            erklaert += !e.erklaerung.isEmpty();
            QString k = e.wort.toLower();
            if (k.endsWith(QLatin1Char('*'))) k.chop(1);
            QVERIFY2(!schluessel.contains(k), qPrintable(e.wort));
            schluessel.insert(k);
        }
        QCOMPARE(mitLuecke, 23);
        QCOMPARE(mitLeeremBuchstaben, 28);
        QCOMPARE(erklaert, 84);
        // Each of the 156 start positions must point at a row holding its start word, and capital
        // mode must give the same row.
        for (int p = 0; p <= 155; ++p) {
            const int r = gemischt.startzeile(p);
            QVERIFY2(r > 0 && gemischt.zeile(r).wort == gemischt.startwort(p), qPrintable(gemischt.startwort(p)));
            QCOMPARE(gross.startzeile(p), r);
        }
        QVERIFY(gemischt.startwort(156).isEmpty());
        // rows whose text carries the table's own punctuation and blanks
        QCOMPARE(gemischt.zeile(2).erklaerung, QStringLiteral("Bali. ist eine Insel im Indischen Ozean."));
        QCOMPARE(gemischt.zeile(61).erklaerung, QStringLiteral("Hanf. ist eine Pflanze. Man macht zum Beispiel Seile aus ihr. "));
        // A '*' among the letters stands for the empty letter, which indexWieDurchlauf places as a
        // blank.
        QCOMPARE(gemischt.zeile(6).buchstaben, QStringLiteral("hz*"));
        QCOMPARE(gemischt.zeile(247).wort, QStringLiteral("Tanz"));
    }

    void grossbuchstaben() {
        QCOMPARE(gross.anzahl(), 247);
        QCOMPARE(gross.zeile(5).wort, QStringLiteral("BAR*"));
        QCOMPARE(gross.zeile(5).buchstaben, QStringLiteral("TU"));
        QCOMPARE(gross.zeile(9).erklaerung, QStringLiteral("BEBEN. HEIßT SOVIEL WIE ZITTERN: EIN ERDBEBEN"));
        QCOMPARE(gross.zeile(23).wort, QStringLiteral("DÜNE"));
        for (int r = 1; r <= 247; ++r) {
            QCOMPARE(gross.zeile(r).wort, InGrossbuchstaben(gemischt.zeile(r).wort));
            QVERIFY(!gross.zeile(r).erklaerung.contains(QRegularExpression(QStringLiteral("[a-zäöü]"))));
        }
        QCOMPARE(InKleinbuchstaben(QStringLiteral("BAZT ÄÖÜ ß*")), QStringLiteral("bazt äöü ß*"));
    }

    // Any mode but the two leaves the dictionary empty, with no start word.
    void andererModusLeer() {
        Wortkettenwörterbuch wb;
        wb.WörterbuchAufbauen(Gemischt);
        // A second build with an unknown mode empties the table left by the first.
        wb.WörterbuchAufbauen(3);
        QCOMPARE(wb.anzahl(), 0);
        QCOMPARE(wb.startzeile(0), 0);
        QVERIFY(wb.zeile(1).wort.isEmpty());
        QCOMPARE(wb.WortSuchen(QStringLiteral("Bart"), Gemischt), 0);
    }

    void wortSuchen_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("zeile");
        QTest::newRow("Bar* with t") << "Bart" << Gemischt << 6;
        QTest::newRow("Bart with the empty letter") << "Bar " << Gemischt << 5;
        QTest::newRow("hart with b on tile 1") << "bart" << Gemischt << 6;
        QTest::newRow("Tag with t on tile 1") << "tag" << Gemischt << 198;
        QTest::newRow("small first letter kept") << "Fand" << Gemischt << 26;
        QTest::newRow("umlaut raised to its capital") << "düne" << Gemischt << 23;
        QTest::newRow("umlaut in a small word") << "Sägen" << Gemischt << 190;
        QTest::newRow("unknown") << "Bazt" << Gemischt << 0;
        // Only a trailing blank becomes '*', so a blank inside the word matches nothing.
        QTest::newRow("blank not at the end") << "B rt" << Gemischt << 0;
        QTest::newRow("capitals BART") << "BART" << Gross << 6;
        QTest::newRow("capitals BAR blank") << "BAR " << Gross << 5;
        // Capital mode raises no letter, so "Bart" misses the table's "BART".
        QTest::newRow("capitals: case counts") << "Bart" << Gross << 0;
        QTest::newRow("capitals unknown") << "BAZT" << Gross << 0;
    }
    void wortSuchen() {
        QFETCH(QString, wort);
        QFETCH(int, modus);
        QFETCH(int, zeile);
        // Each word is looked up in the dictionary built for its mode.
        QCOMPARE((modus == Gross ? gross : gemischt).WortSuchen(wort, modus), zeile);
    }

    // Every word a child can make from any entry, in both modes, is found in the row a plain scan finds.
    void indexWieDurchlauf() {
        int geprueft = 0;
        for (int modus : {Gemischt, Gross}) {
            const Wortkettenwörterbuch& wb = modus == Gross ? gross : gemischt;
            for (int r = 1; r <= 247; ++r) {
                const KettenEintrag& e = wb.zeile(r);
                // For row 5 "BAR*" with letters "TU", this makes "TAR", "BTR", "BAT", "BART", then
                // the same with U.
                QString basis = e.wort;
                basis.remove(QLatin1Char('*'));
                for (QChar b : e.buchstaben) {
                    const QString buchstabe = b == QLatin1Char('*') ? QStringLiteral(" ") : QString(b);
                    for (int pos = 0; pos <= basis.size(); ++pos) {
                        QString gemacht = basis;
                        if (pos == basis.size()) gemacht += buchstabe;
                        else gemacht[pos] = buchstabe[0];
                        QCOMPARE(wb.WortSuchen(gemacht, modus), suchenDurchLauf(wb, gemacht, modus));
                        ++geprueft;
                    }
                }
            }
        }
        // The lower bound makes sure the loops really ran over both full tables.
        QVERIFY(geprueft > 5000);
    }
};

// The tests open no window, so a core application is enough.
QTEST_GUILESS_MAIN(TstWortketteWoerterbuch)
#include "tst_wortkette_woerterbuch.moc"
