// Flash reading without a window: the word list reader, the record file, and the rules of play.
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "core/global.h"
#include "exercises/reading/blitzdaten.h"
#include "exercises/reading/blitzregeln.h"
#include "konto/kinderkonto.h"
#include "platform/pfade.h"
#include "testumgebung.h"

using Blitzregeln::Auswahl;

namespace {
// Builds a word list from (word, length, group) triples; the picture name is always the word in
// lower case, so the rows only need to state what the tests vary.
QVector<Blitzwort> liste(std::initializer_list<std::tuple<const char*, int, int>> zeilen) {
    QVector<Blitzwort> l;
    for (const auto& [wort, laenge, gruppe] : zeilen)
        l.append({QString::fromUtf8(wort), qint16(laenge), QString::fromUtf8(wort).toLower(), qint16(gruppe)});
    return l;
}
// The generator sits in a shared_ptr so every copy of the returned function draws from one
// sequence. Each call keeps the top 53 bits of a 64-bit draw (shift by 11) and scales them by
// 2^-53, giving a double in [0, 1).
Blitzregeln::Zufall quelle(quint64 saat) {
    auto g = std::make_shared<std::mt19937_64>(saat);
    return [g] { return double((*g)() >> 11) * 0x1.0p-53; };
}
}  // namespace

// Tests the flash-reading data and rules without opening a window: number parsing, reading the
// word list, picture names, the record file, the timing and length rules, the scoring, the
// counters and the drawing of targets and distractors.
class TstBlitzdaten : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // The static counter gives each call a new file name inside the temporary folder, so a file
    // written earlier in the run is never overwritten by a later one.
    QString datei(const QByteArray& inhalt) {
        static int n = 0;
        const QString p = tmp.path() + QStringLiteral("/liste%1.dat").arg(++n);
        Testumgebung::schreibeDatei(p, inhalt);
        return p;
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }

    // Each row gives the field, whether Blitzliste::zahl accepts it, and the value it yields. Text
    // that is not a number gives 0 and is still accepted. Blanks anywhere are dropped ("1 2" gives
    // 12), halves round to even (2.5 gives 2, 3.5 gives 4), and leading zeros do not count as
    // digits. Only values outside -32768..32767, including 32767.5 after rounding, are refused.
    void zahlen_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("wert");
        QTest::newRow("Buchstabe dahinter") << "4a" << true << 4;
        QTest::newRow("leer") << "" << true << 0;
        QTest::newRow("Blank davor") << " 12" << true << 12;
        QTest::newRow("Blank darin") << "1 2" << true << 12;
        QTest::newRow("halb zu gerade ab") << "2.5" << true << 2;
        QTest::newRow("halb zu gerade auf") << "3.5" << true << 4;
        QTest::newRow("negativ") << "-7" << true << -7;
        QTest::newRow("keine Zahl") << "abc" << true << 0;
        QTest::newRow("Grenze oben") << "32767" << true << 32767;
        QTest::newRow("über int16") << "32768" << false << 0;
        QTest::newRow("gerundet über int16") << "32767.5" << false << 0;
        QTest::newRow("Grenze unten") << "-32768" << true << -32768;
        QTest::newRow("unter int16") << "-32769" << false << 0;
        QTest::newRow("riesig") << "99999999999999999999" << false << 0;
        QTest::newRow("70 Nullen davor") << QString(70, QLatin1Char('0')) + "4" << true << 4;
        QTest::newRow("70 Nullen, Zeichen davor") << "-" + QString(70, QLatin1Char('0')) + "4" << true << -4;
        QTest::newRow("70 Nachkommastellen") << "2." + QString(69, QLatin1Char('0')) + "1" << true << 2;
        QTest::newRow("Null, Punkt, Ziffern") << "0.75" << true << 1;
        QTest::newRow("Exponent mit Nullen") << "4E" + QString(70, QLatin1Char('0')) + "1" << true << 40;
        QTest::newRow("Null, Minus dahinter") << "0-5" << true << 0;
        QTest::newRow("70 geltende Ziffern") << QString(70, QLatin1Char('1')) << false << 0;
        QTest::newRow("Zeile voller Nullen") << QString(200000, QLatin1Char('0')) << true << 0;
    }
    // The value is compared only for accepted fields; after a refusal the test does not check w.
    void zahlen() {
        QFETCH(QString, feld);
        QFETCH(bool, ok);
        qint16 w = 0;
        QCOMPARE(Blitzliste::zahl(feld, w), ok);
        QFETCH(int, wert);
        if (ok) QCOMPARE(int(w), wert);
    }

    // A line holds word;length;picture;group and ends in CRLF. A fifth field is ignored, empty
    // number fields read as 0, and the bytes are read as codepage 1252. A blank line, a missing
    // field, a number outside int16 or an empty file make the whole list unreadable (anzahl -1).
    void wortliste_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("anzahl");  // -1: unreadable
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<int>("gruppe");
        QTest::newRow("eine Zeile") << QByteArray("Ei;2;ei;20\r\n") << 1 << "Ei" << 2 << "ei" << 20;
        QTest::newRow("ohne letztes Zeilenende") << QByteArray("Ei;2;ei;20\r\nEis;3;eis;21") << 2 << "Ei" << 2 << "ei" << 20;
        QTest::newRow("fünftes Feld") << QByteArray("Ei;2;ei;20;99\r\n") << 1 << "Ei" << 2 << "ei" << 20;
        QTest::newRow("leere Felder") << QByteArray("Ei;;ei;\r\n") << 1 << "Ei" << 0 << "ei" << 0;
        QTest::newRow("Codepage 1252") << QByteArray("B\xe4r;3;b\xe4r;5\r\n") << 1 << "Bär" << 3 << "bär" << 5;
        QTest::newRow("Leerzeile") << QByteArray("Ei;2;ei;20\r\n\r\nEis;3;eis;21\r\n") << -1 << "" << 0 << "" << 0;
        QTest::newRow("zwei Semikolons") << QByteArray("Ei;2;ei\r\n") << -1 << "" << 0 << "" << 0;
        QTest::newRow("Länge zu groß") << QByteArray("Ei;40000;ei;1\r\n") << -1 << "" << 0 << "" << 0;
        QTest::newRow("Gruppe zu klein") << QByteArray("Ei;2;ei;-40000\r\n") << -1 << "" << 0 << "" << 0;
        QTest::newRow("leere Datei") << QByteArray() << -1 << "" << 0 << "" << 0;
    }
    // Both overloads of Blitzliste::lesen must agree on success, count and first entry. On failure
    // the list is expected empty, which is checked through std::max(anzahl, 0).
    void wortliste() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, anzahl);
        QVector<Blitzwort> l;
        QStringList woerter, bilder;
        const QString p = datei(inhalt);
        QCOMPARE(Blitzliste::lesen(p, l), anzahl >= 0);
        QCOMPARE(Blitzliste::lesen(p, woerter, bilder), anzahl >= 0);
        QCOMPARE(int(l.size()), std::max(anzahl, 0));
        QCOMPARE(int(woerter.size()), std::max(anzahl, 0));
        if (anzahl < 0) return;
        QFETCH(QString, wort);
        QFETCH(int, laenge);
        QFETCH(QString, bild);
        QFETCH(int, gruppe);
        QCOMPARE(l[0].wort, wort);
        QCOMPARE(int(l[0].laenge), laenge);
        QCOMPARE(l[0].bild, bild);
        QCOMPARE(int(l[0].gruppe), gruppe);
        QCOMPARE(woerter[0], l[0].wort);
        QCOMPARE(bilder[0], l[0].bild);
    }

    // Exactly MaxZeilen lines (32767) are read. One line more makes the read fail, and the list is
    // then empty even though the previous call had filled it.
    void fehlendeDateiUndZeilengrenze() {
        QVector<Blitzwort> l;
        QVERIFY(!Blitzliste::lesen(tmp.path() + QStringLiteral("/gibtsnicht.dat"), l));
        QByteArray voll;
        for (int i = 0; i < Blitzliste::MaxZeilen; ++i) voll += "Ei;2;ei;1\r\n";
        QVERIFY(Blitzliste::lesen(datei(voll), l));
        QCOMPARE(int(l.size()), 32767);
        QVERIFY(!Blitzliste::lesen(datei(voll + "Ei;2;ei;1\r\n"), l));
        QVERIFY(l.isEmpty());
    }

    // bildpfad gives an empty path for any name that could reach outside the picture folder
    // (either slash, "..") or that holds control characters or nothing at all.
    void bildnamenBleibenImOrdner_data() {
        QTest::addColumn<QString>("bild");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("gewöhnlich") << "möhre" << true;
        QTest::newRow("Backslash") << "..\\klassen\\x" << false;
        QTest::newRow("Schrägstrich") << "a/b" << false;
        QTest::newRow("Punkte") << ".." << false;
        QTest::newRow("Steuerzeichen") << "a\tb" << false;
        QTest::newRow("leer") << "" << false;
    }
    void bildnamenBleibenImOrdner() {
        QFETCH(QString, bild);
        QFETCH(bool, erlaubt);
        QCOMPARE(!Blitzliste::bildpfad(bild).isEmpty(), erlaubt);
    }

    // A new account, a reset and a start-value write give the same bytes; writing touches only its records.
    void satzdatei() {
        // The klassen folder must exist before KlasseAnlegen, so the data root is pointed into the
        // temporary folder and created first.
        DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
        QDir().mkpath(DatenablagePfad + QStringLiteral("klassen"));
        QVERIFY(KlasseAnlegen(QStringLiteral("1a")));
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Neu")), KontoErgebnis::Angelegt);
        const QString neu = Pfad::aufloesen(BlitzlesenStand::pfad(QStringLiteral("1a"), QStringLiteral("Neu")));
        const QString p = tmp.path() + QStringLiteral("/stand.lgc");
        // A default-constructed BlitzlesenStand written with alleSchreiben must match, byte for
        // byte, the file that creating a new account produces; records 1 to 14 must also read back
        // as the defaults.
        BlitzlesenStand().alleSchreiben(p);
        QCOMPARE(Testumgebung::leseDatei(p), Testumgebung::leseDatei(neu));
        const BlitzlesenStand s = BlitzlesenStand::lesen(neu);
        for (int i = 1; i <= 14; ++i) QCOMPARE(s.wert(i), BlitzlesenStand().wert(i));

        // Filling the file with 0xAA marks every byte, so any record that schreiben touches beyond
        // the two named ones would show up in the comparison.
        QByteArray muster(14 * 128, char(0xAA));
        Testumgebung::schreibeDatei(p, muster);
        BlitzlesenStand t;
        t.Blitzzeit = 70000;
        t.MinLaenge = -2;
        t.schreiben(p, {BlitzlesenStand::SatzBlitzzeit, BlitzlesenStand::SatzMinLaenge});
        // The 128-byte slot at offset 3*128 must hold 70000 (0x00011170) as four little-endian
        // bytes. The slot at 6*128 must hold -2 as the two bytes FE FF. Both slots are
        // zero-padded, and the rest of the file keeps 0xAA.
        muster.replace(3 * 128, 128, QByteArray::fromHex("70110100").leftJustified(128, '\0'));
        muster.replace(6 * 128, 128, QByteArray::fromHex("feff").leftJustified(128, '\0'));
        QCOMPARE(Testumgebung::leseDatei(p), muster);

        // A short file reads as zeros.
        Testumgebung::schreibeDatei(p, QByteArray::fromHex("ffff"));
        // With only two bytes present, Automatik reads as set and LangerBlitz as clear, while the
        // numeric fields read as 0.
        const BlitzlesenStand kurz = BlitzlesenStand::lesen(p);
        QVERIFY(kurz.Automatik && !kurz.LangerBlitz);
        QCOMPARE(kurz.Blitzzeit, 0);
        QCOMPARE(kurz.MaxLaenge, qint16(0));
    }

    // With Automatik on, a right answer multiplies the time by 2/3 and a wrong one by 3/2, within
    // 180..3000. For example, 1000 gives 667, then 445, 297 and 198, and then it is held at 180.
    // Going the other way, 180 gives 270, 405 and 607 (607.5 drops its half), on up to 2047, and
    // then it is capped at 3000.
    void blitzzeiten_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("richtig");
        QTest::addColumn<QList<int>>("folge");
        QTest::newRow("immer richtig") << 1000 << true << QList<int>{667, 445, 297, 198, 180, 180};
        QTest::newRow("immer falsch") << 180 << false << QList<int>{270, 405, 607, 910, 1365, 2047, 3000, 3000};
    }
    // The first loop checks the sequence for each row. With Automatik off, any answer sets the
    // time to the fixed value of the chosen mode, 1200 or 200, whatever it held before (1800
    // here).
    void blitzzeiten() {
        QFETCH(int, start);
        QFETCH(bool, richtig);
        QFETCH(QList<int>, folge);
        BlitzlesenStand s;
        s.Blitzzeit = start;
        QList<int> zeiten;
        for (int i = 0; i < folge.size(); ++i) {
            Blitzregeln::blitzzeitAnpassen(s, richtig);
            zeiten << s.Blitzzeit;
        }
        QCOMPARE(zeiten, folge);
        s.Automatik = false;
        for (bool lang : {true, false}) {
            s.LangerBlitz = lang;
            s.Blitzzeit = 1800;
            Blitzregeln::blitzzeitAnpassen(s, richtig);
            QCOMPARE(s.Blitzzeit, lang ? 1200 : 200);
        }
    }

    // A default stand widened on success gives 3..18. Stored values above the limits are pulled
    // back (7..22 is used as 6..18), and ten failures narrow the window to 2..5. The pause is 1 s
    // up to length 10, 2 s up to 25, and 3 s beyond that.
    void laengenfenster() {
        BlitzlesenStand s;
        Blitzregeln::laengenfensterAnpassen(s, true);
        QCOMPARE(std::pair(s.MinLaenge, s.MaxLaenge), std::pair(qint16(3), qint16(18)));
        // As stored after many successes (7 to 22), the window used is 6 to 18; failures bring it to 2 to 5.
        s.MinLaenge = 7;
        s.MaxLaenge = 22;
        Blitzregeln::laengenfensterAnpassen(s, true);
        QCOMPARE(std::pair(s.MinLaenge, s.MaxLaenge), std::pair(qint16(6), qint16(18)));
        for (int i = 0; i < 10; ++i) Blitzregeln::laengenfensterAnpassen(s, false);
        QCOMPARE(std::pair(s.MinLaenge, s.MaxLaenge), std::pair(qint16(2), qint16(5)));
        for (int l : {10, 11, 25, 26, 40}) QCOMPARE(Blitzregeln::pauseSekunden(l), l <= 10 ? 1 : l <= 25 ? 2 : 3);
    }

    // In automatic mode the points start at 1 and double for a word of 7 or more characters and
    // again for a time of 350 ms or less: 300 ms with 7 characters gives 4. In manual mode the
    // chosen modes decide instead of the character count. The length window moves from 3..12 to
    // 4..13 in automatic mode; in manual mode it is set to 2..8 or 7..22, and a long flash stores
    // 1800.
    void punkte_data() {
        QTest::addColumn<bool>("automatik");
        QTest::addColumn<bool>("langeWoerter");
        QTest::addColumn<bool>("langerBlitz");
        QTest::addColumn<int>("blitzzeit");
        QTest::addColumn<int>("zeichen");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<int>("gespeicherteZeit");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("auto kurz langsam") << true << false << false << 351 << 6 << 1 << 351 << 4 << 13;
        QTest::newRow("auto lang langsam") << true << false << false << 351 << 7 << 2 << 351 << 4 << 13;
        QTest::newRow("auto kurz schnell") << true << false << false << 300 << 6 << 2 << 300 << 4 << 13;
        QTest::newRow("auto lang schnell") << true << false << false << 300 << 7 << 4 << 300 << 4 << 13;
        QTest::newRow("auto 350") << true << false << false << 350 << 3 << 2 << 350 << 4 << 13;
        QTest::newRow("kurze Wörter, langer Blitz") << false << false << true << 1200 << 9 << 1 << 1800 << 2 << 8;
        QTest::newRow("lange Wörter, langer Blitz") << false << true << true << 1200 << 3 << 2 << 1800 << 7 << 22;
        QTest::newRow("kurze Wörter, kurzer Blitz") << false << false << false << 200 << 9 << 2 << 200 << 2 << 8;
        QTest::newRow("lange Wörter, kurzer Blitz") << false << true << false << 200 << 3 << 4 << 200 << 7 << 22;
    }
    // Beyond the return value, the points must be added to Bonuspunkte (5 + punkte), AufAnhieb
    // must become 1, and the stored time and length window must change as the row gives.
    void punkte() {
        QFETCH(bool, automatik);
        QFETCH(bool, langeWoerter);
        QFETCH(bool, langerBlitz);
        QFETCH(int, blitzzeit);
        QFETCH(int, zeichen);
        QFETCH(int, punkte);
        QFETCH(int, gespeicherteZeit);
        QFETCH(int, min);
        QFETCH(int, max);
        BlitzlesenStand s;
        s.Automatik = automatik;
        s.LangeWoerter = langeWoerter;
        s.LangerBlitz = langerBlitz;
        s.Blitzzeit = blitzzeit;
        s.MinLaenge = 3;
        s.MaxLaenge = 12;
        s.Bonuspunkte = 5;
        QCOMPARE(Blitzregeln::erstRichtigWerten(s, zeichen), punkte);
        QCOMPARE(int(s.Bonuspunkte), 5 + punkte);
        QCOMPARE(int(s.AufAnhieb), 1);
        QCOMPARE(s.Blitzzeit, gespeicherteZeit);
        QCOMPARE(int(s.MinLaenge), min);
        QCOMPARE(int(s.MaxLaenge), max);
    }

    // The means come from the two calls: (667 + 445) / 2 = 556 for the time and (4 + 5) / 2,
    // rounded to 5, for the length. The counters then start at 32766, and two more tasks and a
    // scoring with 9 characters must leave each of them at 32767 rather than overflowing qint16.
    void mittelwerteUndZaehlergrenze() {
        BlitzlesenStand s;
        s.Blitzzeit = 667;
        Blitzregeln::ersterKlickVerbuchen(s, false, 4);
        s.Blitzzeit = 445;
        Blitzregeln::ersterKlickVerbuchen(s, true, 5);
        QCOMPARE(s.MittelBlitzzeit, 556);
        QCOMPARE(s.MittelLaenge, 5);
        QCOMPARE(int(s.Aufgaben), 2);
        QCOMPARE(int(s.ErsterFalsch), 1);
        s.Aufgaben = s.ErsterFalsch = s.Bonuspunkte = 32766;
        Blitzregeln::ersterKlickVerbuchen(s, true, 5);
        Blitzregeln::ersterKlickVerbuchen(s, true, 5);
        Blitzregeln::erstRichtigWerten(s, 9);
        QCOMPARE(int(s.Aufgaben), 32767);
        QCOMPARE(int(s.ErsterFalsch), 32767);
        QCOMPARE(int(s.Bonuspunkte), 32767);
    }

    // anteil shows the chosen count with its rounded share of a + b: 1 of 3 gives ~33% and 2 of 3
    // gives ~67%. When either count is 0, both are shown without a percentage. At 32767 each, the
    // sum must not overflow.
    void anteile_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::newRow("3 zu 1") << 3 << 1 << "3 (~75%)" << "1 (~25%)";
        QTest::newRow("1 zu 2") << 1 << 2 << "1 (~33%)" << "2 (~67%)";
        QTest::newRow("0 zu 5") << 0 << 5 << "0" << "5";
        QTest::newRow("400 zu 100") << 400 << 100 << "400 (~80%)" << "100 (~20%)";
        QTest::newRow("Höchststand") << 32767 << 32767 << "32767 (~50%)" << "32767 (~50%)";
    }
    void anteile() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        QCOMPARE(Blitzregeln::anteil(a, b, true), erster);
        QCOMPARE(Blitzregeln::anteil(a, b, false), zweiter);
    }

    // Over many seeds: the target fits and is new, the distractors share its initial, lie outside its group
    // and are none of the last two targets.
    void ziehenHaeltDieRegeln() {
        // Two initials with several groups each. Ball and Bälle share group 1, and Maus and Milch
        // share group 7, so a distractor from the same group would be detected. Marienkäfer never
        // fits the window 4..5.
        const QVector<Blitzwort> l = liste({{"Ball", 4, 1}, {"Bälle", 5, 1}, {"Baum", 4, 2}, {"Bus", 3, 3}, {"Brot", 4, 4},
                                            {"Banane", 6, 5}, {"Birne", 5, 6}, {"Maus", 4, 7}, {"Mond", 4, 8},
                                            {"Möhre", 5, 9}, {"Milch", 5, 7}, {"Mütze", 5, 10}, {"Marienkäfer", 11, 11}});
        BlitzlesenStand s;
        s.MinLaenge = 4;
        s.MaxLaenge = 5;
        // Each seed runs eight tasks in a row, and the last two targets move along after each
        // task, as they would during play.
        for (quint64 saat = 1; saat <= 300; ++saat) {
            const auto rnd = quelle(saat);
            int letztes = 0, vorletztes = 0;
            for (int aufgabe = 0; aufgabe < 8; ++aufgabe) {
                const Auswahl a = Blitzregeln::ziehen(l, s, letztes, vorletztes, rnd);
                QVERIFY(a.gefunden());
                // Targets and distractors are 1-based indices into the list.
                const Blitzwort& z = l[a.ziel - 1];
                QVERIFY(z.laenge >= 4 && z.laenge <= 5);
                QVERIFY(a.ziel != letztes && a.ziel != vorletztes);
                QVERIFY(a.ablenker[0] != a.ablenker[1]);
                for (int d : a.ablenker) {
                    QVERIFY(d >= 1 && d <= l.size());
                    QVERIFY(d != a.ziel && d != letztes && d != vorletztes);
                    QCOMPARE(Blitzliste::anlaut(l[d - 1].wort), Blitzliste::anlaut(z.wort));
                    QVERIFY(l[d - 1].gruppe != z.gruppe);
                }
                vorletztes = letztes;
                letztes = a.ziel;
            }
        }
    }

    void ziehenMitZuWenigenWoertern_data() {
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("letztes");
        QTest::addColumn<int>("vorletztes");
        QTest::addColumn<int>("stufe");
        QTest::newRow("drei Anlaute") << 0 << 0 << 0 << int(Auswahl::Keine);
        QTest::newRow("drei Wörter, neu") << 1 << 0 << 0 << int(Auswahl::JedeLaenge);
        QTest::newRow("drei Wörter, nach zwei Aufgaben") << 1 << 1 << 2 << int(Auswahl::JedeLaenge);
        QTest::newRow("eine Gruppe") << 2 << 0 << 0 << int(Auswahl::Keine);
        QTest::newRow("nur mit dem vorletzten") << 3 << 1 << 2 << int(Auswahl::OhneVorletztes);
        QTest::newRow("seltener Anlaut") << 4 << 0 << 0 << int(Auswahl::Vollstaendig);
        QTest::newRow("leer") << 5 << 0 << 0 << int(Auswahl::Keine);
    }
    void ziehenMitZuWenigenWoertern() {
        // Window 9..9. List 0 has no shared initial, so nothing is found. List 1 fits only if
        // length is ignored. List 2 is a single group. In list 3, with targets 1 and 2 blocked, a
        // target can find two distractors only by allowing the one before last. List 4 hides Zug
        // among 4000 Xylophon entries of one group, so random draws find nothing and only a full
        // search does. List 5 is empty.
        const QVector<Blitzwort> listen[6] = {
            liste({{"Ball", 4, 1}, {"Maus", 4, 2}, {"Zug", 3, 3}}),
            liste({{"Ball", 4, 1}, {"Baum", 4, 2}, {"Bus", 3, 3}}),
            liste({{"Ball", 4, 1}, {"Baum", 4, 1}, {"Bus", 4, 1}, {"Brot", 4, 1}}),
            liste({{"Ball", 9, 1}, {"Baum", 9, 2}, {"Bus", 9, 3}, {"Brot", 9, 4}}),
            // many fitting targets without distractors and one with: the random draws find only the first kind
            [] {
                QVector<Blitzwort> l = liste({{"Zug", 9, 1}, {"Zelt", 2, 2}, {"Zahn", 2, 3}});
                for (int i = 0; i < 4000; ++i) l.append({QStringLiteral("Xylophon"), 9, QStringLiteral("x"), 9});
                return l;
            }(),
            {},
        };
        QFETCH(int, liste);
        QFETCH(int, letztes);
        QFETCH(int, vorletztes);
        QFETCH(int, stufe);
        BlitzlesenStand s;
        s.MinLaenge = 9;
        s.MaxLaenge = 9;
        // A fixed seed keeps the draws, and so the expected stage, the same on every run.
        const Auswahl a = Blitzregeln::ziehen(listen[liste], s, letztes, vorletztes, quelle(7));
        QCOMPARE(int(a.stufe), stufe);
        if (a.gefunden()) QVERIFY(a.ziel != letztes);
    }

    // The sample store's list: readable, every word can be a target with two distractors outside its group.
    void musterliste() {
        // The list is read from the sample store, whose path is given at build time.
        const QString ablage = QStringLiteral(KH_TESTSTORE) + QLatin1Char('/');
        QVector<Blitzwort> l;
        QVERIFY(Blitzliste::lesen(ablage + QStringLiteral("Blitzbilder\\BlitzWortliste.dat"), l));
        QSet<int> laengen;
        const QString vorher = DatenablagePfad;
        // bildpfad resolves against DatenablagePfad, so the root is switched to the sample store
        // while the files are checked and set back afterwards.
        DatenablagePfad = ablage;
        for (const Blitzwort& w : l) {
            laengen.insert(w.laenge);
            int ausserhalb = 0;
            for (const Blitzwort& v : l)
                if (Blitzliste::anlaut(v.wort) == Blitzliste::anlaut(w.wort) && v.gruppe != w.gruppe) ++ausserhalb;
            // Each word needs at least four words with the same initial outside its group, so two
            // distractors remain even after excluding the last two targets.
            QVERIFY2(ausserhalb >= 4, qPrintable(w.wort));
            QVERIFY2(QFileInfo::exists(Pfad::aufloesen(Blitzliste::bildpfad(w.bild))), qPrintable(w.bild));
        }
        DatenablagePfad = vorher;
        // The list must cover both ends of the length range and have at least three words each of
        // length 5 and 6.
        QVERIFY(laengen.contains(2) && laengen.contains(18));
        int fuenf = 0, sechs = 0;
        for (const Blitzwort& w : l) {
            fuenf += w.laenge == 5;
            sechs += w.laenge == 6;
        }
        QVERIFY(fuenf >= 3 && sechs >= 3);
    }
};

QTEST_MAIN(TstBlitzdaten)
#include "tst_blitzdaten.moc"
