// The word chain as a child plays it: levers, the eye, taking back, new chains, the prompt robot and the door.
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "core/global.h"
#include "core/sprachausgabe.h"
#include "core/uebungen.h"
#include "exercises/words/einstverwandeln2.h"
#include "exercises/words/verwandeln2.h"
#include "konto/kindeinstellungen.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace {
// Tile backgrounds that setzenUndPruefen expects. White goes with accepted words. Yellow goes with
// the row whose word is unchanged ("Das stand schon vorher da!"). Red goes with words that are not
// known.
const QColor kWeiss(255, 255, 255), kGelb(255, 255, 0), kRot(255, 0, 0);

// Cuts each logged sound path down to its last backslash-separated part, so tests compare bare
// names such as "richtig.wav". zuruecknehmen checks the folder part separately, on the full path.
QStringList gespielt() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
    return l;
}

// Speech texts in the order they were given since the last clear. oeffnen clears this log and the
// sound log, so a test sees only what its own moves caused.
QStringList gesprochen() {
    QStringList l;
    for (const auto& e : Sprache::protokoll()) l << e.text;
    return l;
}

// Finds the index of the word in KettenRohStart, putting both sides through InGrossbuchstaben so
// that capital rows such as "HART" find their entry too. Returns -1 when the word is absent, which
// oeffnen turns into a failed QVERIFY2 naming the word.
int startposition(const QString& wort) {
    for (int p = 0; p < KettenStartwoerter; ++p)
        if (InGrossbuchstaben(QString::fromUtf8(KettenRohStart[p])) == InGrossbuchstaben(wort)) return p;
    return -1;
}

// The first program of ablageWeg, started by it (its store in KH_ABLAGE_WEG): Ben opens the chain from its
// tile and makes two words, the store's classes' folder goes away (a share unmounted), Ben leaves by the
// door and the program ends. Prints every message shown ("KH-MELDUNG ", line breaks as " | "), then "KH-ENDE".
int ersterLaufOhneAblage(int argc, char** argv) {
    // Runs as a separate process started by ablageWeg, so the store can disappear without
    // disturbing the main test run's session. Return codes 2 to 5 mark where it stopped, and the
    // parent accepts only 0.
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    Uebungstest::einrichten(tmp);
    // Points this process at the parent's store rather than the one just set up in its own
    // temporary folder, so both processes read and write the same statistics file.
    DatenablagePfad = qEnvironmentVariable("KH_ABLAGE_WEG");
    if (!Uebungstest::anmelden()) return 2;
    const int p = startposition(QStringLiteral("Tag"));
    // The source returns the centre of slice p among KettenStartwoerter equal slices of [0,1). For
    // example, with 10 start words and p 3 it returns 0.35, which is well away from either edge of
    // slice 3.
    Uebungsfenster::zufallsquelleSetzen([p] { return (p + 0.5) / KettenStartwoerter; });
    QPointer<Verwandeln2> w = Uebungstest::öffnen<Verwandeln2>(QStringLiteral("Verwandeln2"));
    // Uses the same readiness condition as oeffnen: a non-zero current row means the chain has
    // been built.
    if (!w || !QTest::qWaitFor([&] { return w->aktuelleZeile() != 0; })) return 3;
    // Lever 2 and the eye twice give two accepted words, the same as the "2A 2A" rows that store
    // {1,1,2,2,0}. The empty entry is where the classes' folder is renamed away, after the last
    // check and before the door.
    for (const char* name : {"schalter(2)", "kontrolle", "schalter(2)", "kontrolle", "", "imgende"}) {
        if (!*name && !QDir().rename(DatenablagePfad + QStringLiteral("Klassen"), DatenablagePfad + QStringLiteral("Klassen.weg"))) return 4;
        // The empty entry has nothing to click. A vanished window ends the clicks as well.
        if (!*name || !w) continue;
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    // The door deletes the window, and the QPointer turns null.
    if (!QTest::qWaitFor([&] { return !w; })) return 5;
    Formular::alleArbeitSichern();  // the program's end
    // Line breaks are replaced so each message stays on one output line, which the parent splits
    // by '\n' and matches by its prefix.
    for (const Meldung::Eintrag& m : Meldung::protokoll())
        std::printf("KH-MELDUNG %s\n", qPrintable(QString(m.text).replace(QLatin1Char('\n'), QStringLiteral(" | "))));
    // The parent requires this marker together with exit code 0 before it looks at the messages.
    std::printf("KH-ENDE\n");
    return 0;
}
}  // namespace

// All tests share one temporary store and one login made in initTestCase, and the statistics file
// persists between them. Tests that check counts therefore reset it first with statistikSetzen.
class TstVerwandeln2 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Paths are appended to this directly ("Klassen/..."), so it is expected to end with a
    // separator.
    QString ablage;
    // Turns null once the window is deleted. Tests wait on !w to know the door has finished.
    QPointer<Verwandeln2> w;

    QString lg9() const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg9"); }

    // Uses qFatal rather than QVERIFY because the caller uses the pointer at once, and QVERIFY
    // cannot return from a function that returns a value.
    template <typename T = QWidget>
    T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    // The word's tiles are label1(1) to label1(6).
    QLabel* kachel(int i) { return ctl<QLabel>(QStringLiteral("label1(%1)").arg(i)); }

    void schliessen() {
        if (w) Uebungstest::schliessen(w);
    }
    // Opens the window for Ben with the given start word in the given letter mode.
    void oeffnen(const QString& startwort, int modus = 1) {
        // Closes any earlier window first, so findChild in ctl searches only the new one.
        schliessen();
        // Written before the window opens. The rows use 1 for mixed case, 2 for capitals and 7 for
        // another mode that plays like mixed case.
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Buchstabenmodus, qint16(modus));
        const int p = startposition(startwort);
        QVERIFY2(p >= 0, qPrintable(startwort));
        Uebungsfenster::zufallsquelleSetzen([p] { return (p + 0.5) / KettenStartwoerter; });
        w = Uebungstest::öffnen<Verwandeln2>(QStringLiteral("Verwandeln2"));
        QVERIFY(w);
        QTRY_VERIFY(w->aktuelleZeile() != 0);
        // Clears both logs after loading, so sounds and speech from opening do not reach the
        // test's comparisons.
        Klang::protokollLeeren();
        Sprache::protokollLeeren();
    }
    void klick(const QString& name) {
        QWidget* c = ctl(name);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    // A child's moves: L and R the cursor levers, 1-6 the letter levers, A the eye, Z taking back,
    // N the new-chain lever, T the door; blanks are for reading.
    void spielen(const QString& zuege) {
        for (QChar z : zuege) {
            // Stops at the first move after the door, or while the window is not loaded. Any
            // characters not handled below, such as blanks, are skipped.
            if (!w || !w->istGeladen()) return;
            if (z == QLatin1Char('L')) klick(QStringLiteral("LinksRechts(0)"));
            else if (z == QLatin1Char('R')) klick(QStringLiteral("LinksRechts(1)"));
            else if (z.isDigit()) klick(QStringLiteral("schalter(%1)").arg(z));
            else if (z == QLatin1Char('A')) klick(QStringLiteral("kontrolle"));
            else if (z == QLatin1Char('Z')) klick(QStringLiteral("Rückwärts"));
            else if (z == QLatin1Char('N')) klick(QStringLiteral("Neu"));
            else if (z == QLatin1Char('T')) klick(QStringLiteral("imgende"));
        }
    }
    // Joins only the visible tiles. A three-letter word gives "Tag" with tiles 4 to 6 hidden, and
    // an emptied tile adds its blank, as in "Bar ".
    QString wort() {
        QString s;
        for (int i = 1; i <= 6; ++i)
            if (kachel(i)->isVisibleTo(w)) s += kachel(i)->text();
        return s;
    }
    // The tile's background (Window role), compared against kWeiss, kGelb and kRot.
    QColor farbe(int i) { return kachel(i)->palette().color(QPalette::Window); }
    QStringList liste() {
        QStringList l;
        auto* list = ctl<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
        return l;
    }
    // Removes the file first so that no records from an earlier test stay beyond the ones written.
    // alsDouble writes double values, so that reading a record of another numeric kind is covered;
    // otherwise values go through Wortkette::ganzeZahl.
    void statistikSetzen(const QList<double>& werte, bool alsDouble) {
        QFile::remove(lg9());
        Satzdatei d(lg9());
        for (int r = 0; r < werte.size(); ++r)
            d.setWert(r + 1, alsDouble ? Wert::dbl(werte[r]) : Wortkette::ganzeZahl(werte[r]));
    }
    // Reads records 1 to 5 as numbers, whatever type each was stored with.
    QList<double> statistik() {
        Satzdatei d(lg9());
        QList<double> l;
        for (int r = 1; r <= 5; ++r) l << d.wert(r).zahl();
        return l;
    }

private slots:
    void initTestCase() {
        ablage = Uebungstest::einrichten(tmp);
        // einrichten returns an empty path when it could not build the store, and every later test
        // depends on it.
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
        QVERIFY(Uebungstest::anmelden());
    }

    // Only the message log is cleared per test; oeffnen clears the sound and speech logs.
    void init() { Meldung::protokollLeeren(); }
    void cleanupTestCase() { schliessen(); }

    // Tile 10 and the toolbar key open the real window and page, not their stand-ins.
    void angemeldet() {
        QCOMPARE(QString::fromUtf8(UebungNr(10).fenster), QStringLiteral("Verwandeln2"));
        Formular* f = Formular::holen(QStringLiteral("Verwandeln2"));
        QVERIFY(dynamic_cast<Verwandeln2*>(f));
        delete f;
        f = Formular::holen(QStringLiteral("einstVerwandeln2"));
        QVERIFY(dynamic_cast<einstVerwandeln2*>(f));
        delete f;
    }

    // Opening a chain counts it as begun (begonnen 1). The "NN" row of tuerStatistik shows each
    // new chain adding one more.
    void ersterAnblick() {
        oeffnen(QStringLiteral("Tag"));
        QCOMPARE(w->size(), QSize(800, 600));
        QCOMPARE(wort(), QStringLiteral("Tag"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Ben"));
        QCOMPARE(ctl(QStringLiteral("Wortrahmen"))->x(), 163);  // cursor on tile 3
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label2(1)"))->text(), QStringLiteral("l"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label2(2)"))->text(), QStringLiteral("t"));
        QVERIFY(!ctl(QStringLiteral("schalter(3)"))->isVisibleTo(w));
        QVERIFY(!ctl(QStringLiteral("Infobot"))->isVisibleTo(w));
        QCOMPARE(w->zaehler().begonnen, 1);
        // Each listed image must have loaded a picture, and a failure names the image.
        for (const char* bild : {"BstHebelAktiv", "BstHebelRuhe", "TranspHebelLiAktiv", "TranspHebelLiRuhe", "TranspHebelReAktiv",
                                 "TranspHebelReRuhe", "RückHebelAktiv", "RückHebelRuhe", "augeZu", "augeAuf", "Image2", "Image3",
                                 "imgRobogrün", "imgRoborot", "infobotZu", "infobotAuf", "imgTürauf", "imgTürzu", "Rückwärts"})
            QVERIFY2(!ctl<Bild>(QString::fromUtf8(bild))->Picture().isNull(), bild);
        // Two left moves reach tile 1, and the frame's x goes from 163 to 253, 45 pixels per tile.
        spielen(QStringLiteral("LL"));
        QCOMPARE(ctl(QStringLiteral("Wortrahmen"))->x(), 253);
    }

    // Six offered letters (HEBEN in capitals): every letter and its lever stay in the machine, above the
    // word's tiles.
    void sechsAngeboteImPanel() {
        // Capitals mode (2), with a start word whose chain offers six letters.
        oeffnen(QStringLiteral("HEBEN"), 2);
        // The top of the tile frame is the limit that every letter label and lever must end at
        // least 5 pixels above.
        const int kacheln = ctl(QStringLiteral("Wortrahmen"))->y();
        for (int i = 1; i <= 6; ++i)
            for (const QString& name : {QStringLiteral("Label2(%1)").arg(i), QStringLiteral("schalter(%1)").arg(i)}) {
                QVERIFY2(ctl(name)->isVisibleTo(w), qPrintable(name));
                QVERIFY2(ctl(name)->geometry().bottom() < kacheln - 5, qPrintable(name));
            }
    }

    // zuege uses the letters of spielen. Label7 shows the chain's length and Label5 the count of
    // distinct words. For example, "a word twice" makes Tat, Tag, Tat: three entries, two
    // distinct.
    void setzenUndPruefen_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("zuege");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<QString>("zuletztGesagt");
        QTest::addColumn<int>("fehlversuche");
        QTest::addColumn<QStringList>("kette");
        QTest::addColumn<int>("verschieden");
        QTest::newRow("Tag, t on tile 3") << 1 << "Tag" << "2A" << "Tat" << kWeiss << "Tat" << 0 << QStringList{"Tat"} << 1;
        QTest::newRow("Tag, l on tile 3") << 1 << "Tag" << "1A" << "Tal" << kWeiss << "Tal" << 0 << QStringList{"Tal"} << 1;
        QTest::newRow("Tat, then l to Tal") << 1 << "Tag" << "2A 3A" << "Tal" << kWeiss << "Tal" << 0 << QStringList{"Tat", "Tal"} << 2;
        QTest::newRow("a word twice") << 1 << "Tag" << "2A 2A 2A" << "Tat" << kWeiss << "Tat" << 0
                                      << QStringList{"Tat", "Tag", "Tat"} << 2;
        // Putting t on tile 1 of Tag gives Tag again. The tiles turn yellow, the word is spoken
        // with the "already there" sentence, and neither the chain nor the failure count changes.
        QTest::newRow("Tag, t on tile 1") << 1 << "Tag" << "LL2A" << "Tag" << kGelb << "Tag. . .Das stand schon vorher da!" << 0
                                          << QStringList{} << 0;
        QTest::newRow("hart, b on tile 1") << 1 << "hart" << "LL1A" << "Bart" << kWeiss << "Bart" << 0 << QStringList{"Bart"} << 1;
        QTest::newRow("Bart, empty letter on tile 4") << 1 << "hart" << "LL1A R3A" << "Bar " << kWeiss << "Bar " << 0
                                                      << QStringList{"Bart", "Bar "} << 2;
        // Each check of the same unknown word counts one failed attempt, so three checks give 3.
        QTest::newRow("Bart, z on tile 3, checked thrice") << 1 << "hart" << "LL1A 2AAA" << "Bazt" << kRot
                                                           << "Bazt. . .Dieses Wort kenne ich nicht." << 3 << QStringList{"Bart"} << 1;
        // In capitals mode the unknown word is still spoken in small letters.
        QTest::newRow("capitals: BAZT spoken small") << 2 << "HART" << "LL1A 2A" << "BAZT" << kRot
                                                     << "bazt. . .Dieses Wort kenne ich nicht." << 1 << QStringList{"BART"} << 1;
        QTest::newRow("capitals: BART loses its T") << 2 << "HART" << "LL1A R3A" << "BAR " << kWeiss << "BAR " << 0
                                                    << QStringList{"BART", "BAR "} << 2;
        QTest::newRow("other letter mode plays mixed case") << 7 << "Tag" << "2A" << "Tat" << kWeiss << "Tat" << 0
                                                            << QStringList{"Tat"} << 1;
    }
    void setzenUndPruefen() {
        QFETCH(int, modus);
        QFETCH(QString, start);
        QFETCH(QString, zuege);
        QFETCH(QString, gezeigt);
        QFETCH(QColor, farbe);
        QFETCH(QString, zuletztGesagt);
        QFETCH(int, fehlversuche);
        QFETCH(QStringList, kette);
        QFETCH(int, verschieden);
        oeffnen(start, modus);
        spielen(zuege);
        QCOMPARE(wort(), gezeigt);
        // Only tiles up to the shown word's length are checked, including a trailing blank tile
        // such as the fourth in "Bar ".
        for (int i = 1; i <= gezeigt.size(); ++i) QCOMPARE(this->farbe(i), farbe);
        QVERIFY(!gesprochen().isEmpty());
        QCOMPARE(gesprochen().last(), zuletztGesagt);
        QCOMPARE(w->zaehler().fehlversuche, fehlversuche);
        QCOMPARE(liste(), kette);
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label7"))->text(), QString::number(kette.size()));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label5"))->text(), QString::number(verschieden));
        // an accepted word is the new word, with the cursor on tile 3 and nothing placed
        if (farbe == kWeiss) {
            QVERIFY(!w->buchstabeGesetzt());
            QCOMPARE(ctl(QStringLiteral("Wortrahmen"))->x(), 163);
            QCOMPARE(w->aufforderungsZustand(), 4);
            QVERIFY(gespielt().contains(QStringLiteral("richtig.wav")));
        } else {
            QVERIFY(w->buchstabeGesetzt());
            QCOMPARE(w->aufforderungsZustand(), 5);
        }
    }

    // Refused moves play the broken lever and change nothing else (but the prompt state where stated).
    void abgelehnt_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("zug");
        QTest::addColumn<int>("zustand");
        // After "hart" becomes "Bart" the cursor is back on tile 3. An empty letter is refused
        // there and on tiles 1 and 2, and is accepted only on tile 4, as in the "Bar " rows.
        QTest::newRow("empty letter on tile 3 of 4") << "hart" << "LL1A" << "3" << 4;
        QTest::newRow("empty letter on tile 2") << "hart" << "LL1A L" << "3" << 4;
        QTest::newRow("empty letter on tile 1") << "hart" << "LL1A LL" << "3" << 4;
        QTest::newRow("cursor left of tile 1") << "Tag" << "LL" << "L" << 0;
        QTest::newRow("cursor right of the last tile") << "Tag" << "" << "R" << 0;
        QTest::newRow("taking back with nothing placed") << "Tag" << "" << "Z" << 0;
        QTest::newRow("letter lever while a letter is placed") << "Tag" << "LL1" << "2" << 3;
        QTest::newRow("cursor lever while a letter is placed") << "Tag" << "LL1" << "R" << 1;
    }
    void abgelehnt() {
        QFETCH(QString, start);
        QFETCH(QString, vorher);
        QFETCH(QString, zug);
        QFETCH(int, zustand);
        oeffnen(start);
        spielen(vorher);
        // Snapshots the word, cursor and placed flag, and clears the sound log, so exactly one
        // sound, the broken lever, must follow the refused move.
        const QString wortVorher = wort();
        const int rahmen = ctl(QStringLiteral("Wortrahmen"))->x();
        const bool gesetzt = w->buchstabeGesetzt();
        Klang::protokollLeeren();
        spielen(zug);
        QCOMPARE(gespielt(), QStringList{QStringLiteral("hebelkaputt.wav")});
        QCOMPARE(wort(), wortVorher);
        QCOMPARE(ctl(QStringLiteral("Wortrahmen"))->x(), rahmen);
        QCOMPARE(w->buchstabeGesetzt(), gesetzt);
        QCOMPARE(w->aufforderungsZustand(), zustand);
    }

    // Taking back after an unknown word: the pushed-out letter returns, tiles white, the letter grey on its
    // lever, the info robot back; checking then speaks the word unchanged and counts nothing.
    void zuruecknehmen() {
        // Hast shows the info robot before any move, and placing a letter hides it.
        oeffnen(QStringLiteral("Hast"));
        QVERIFY(ctl(QStringLiteral("Infobot"))->isVisibleTo(w));
        spielen(QStringLiteral("1"));  // g on tile 3: "Hagt"
        QVERIFY(!ctl(QStringLiteral("Infobot"))->isVisibleTo(w));
        QCOMPARE(wort(), QStringLiteral("Hagt"));
        // Label4 holds the letter pushed out of tile 3.
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("s"));
        auto* angebot = ctl<QLabel>(QStringLiteral("Label2(1)"));
        // While its letter is placed, the offered letter is drawn in its own background colour.
        QCOMPARE(angebot->palette().color(QPalette::WindowText), angebot->palette().color(QPalette::Window));
        spielen(QStringLiteral("A"));
        QCOMPARE(farbe(1), kRot);
        spielen(QStringLiteral("Z"));
        QCOMPARE(wort(), QStringLiteral("Hast"));
        for (int i = 1; i <= 4; ++i) QCOMPARE(farbe(i), kWeiss);
        QVERIFY(ctl<QLabel>(QStringLiteral("Label4"))->text().isEmpty());
        // After taking back, the letter is shown in grey (128,128,128).
        QCOMPARE(angebot->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        QVERIFY(ctl(QStringLiteral("Infobot"))->isVisibleTo(w));
        QVERIFY(!w->buchstabeGesetzt());
        QCOMPARE(w->aufforderungsZustand(), 5);
        QCOMPARE(w->zaehler().fehlversuche, 1);

        Klang::protokollLeeren();
        Sprache::protokollLeeren();
        // With nothing placed, the eye plays its sounds from the wav2 folder, speaks the word, and
        // adds neither a failure nor a chain entry.
        spielen(QStringLiteral("A"));
        QCOMPARE(gesprochen(), QStringList{QStringLiteral("Hast")});
        QCOMPARE(gespielt(), (QStringList{"auge.wav", "roboter.wav", "unverändert.wav"}));
        QVERIFY(Klang::protokoll().last().datei.contains(QStringLiteral("wav2\\")));
        QCOMPARE(w->zaehler().fehlversuche, 1);
        QVERIFY(liste().isEmpty());

        Sprache::protokollLeeren();
        // Clicking the info robot speaks the word followed by its meaning.
        QTest::mouseClick(ctl(QStringLiteral("Infobot")), Qt::LeftButton);
        QCOMPARE(gesprochen(), QStringList{QStringLiteral("Hast. heißt so viel wie Eile.")});
    }

    // In mixed case a word made with a small letter on tile 1 shows tile 1 as its capital, and taking
    // back restores the first letter.
    void ersterBuchstabe() {
        oeffnen(QStringLiteral("hart"));
        // Lever 1 on tile 1 of "hart" gives "Bart", which is shown with its capital.
        spielen(QStringLiteral("LL1"));
        QCOMPARE(wort(), QStringLiteral("Bart"));
        spielen(QStringLiteral("Z"));
        QCOMPARE(wort(), QStringLiteral("hart"));
        spielen(QStringLiteral("3"));  // s on tile 1: "sart" is no word and keeps the small letter
        QCOMPARE(wort(), QStringLiteral("sart"));
    }

    void buchstabenKlaenge() {
        oeffnen(QStringLiteral("Tag"));
        // A tile plays its letter as shown (capital T), and an offered letter plays its small
        // sound.
        QTest::mouseClick(kachel(1), Qt::LeftButton);
        QTest::mouseClick(ctl(QStringLiteral("Label2(2)")), Qt::LeftButton);
        QCOMPARE(gespielt(), (QStringList{"T.wav", "t.wav"}));
        spielen(QStringLiteral("2"));
        Klang::protokollLeeren();
        // Once letter 2 has been placed, its label plays nothing, so only "l.wav" is logged.
        QTest::mouseClick(ctl(QStringLiteral("Label2(2)")), Qt::LeftButton);  // its letter has left
        QTest::mouseClick(ctl(QStringLiteral("Label2(1)")), Qt::LeftButton);
        QCOMPARE(gespielt(), QStringList{QStringLiteral("l.wav")});
    }

    // Repeated clicks alternate between the hints 1 and 2; with a placed letter the state stays.
    void aufforderungImFenster() {
        oeffnen(QStringLiteral("Tag"));
        QStringList erwartet;
        // With nothing placed the states go 0 to 1 to 2 to 1, matching aufforderungstabelle, and
        // each prompt is preceded by roboter.wav.
        for (const char* n : {"0", "1", "2", "1"}) {
            QTest::mouseClick(ctl(QStringLiteral("imgAufgabe")), Qt::LeftButton);
            erwartet << QStringLiteral("roboter.wav") << QStringLiteral("verwandeln2_%1.wav").arg(QLatin1String(n));
        }
        QCOMPARE(gespielt(), erwartet);
        spielen(QStringLiteral("2R"));  // placed, then a refused cursor lever: state 1
        Klang::protokollLeeren();
        QTest::mouseClick(ctl(QStringLiteral("imgAufgabe")), Qt::LeftButton);
        QTest::mouseClick(ctl(QStringLiteral("imgAufgabe")), Qt::LeftButton);
        // State 1 with a placed letter plays 3-2 and 6 and stays at 1, so the second click repeats
        // the first.
        QCOMPARE(gespielt(), (QStringList{"roboter.wav", "verwandeln2_3-2.wav", "verwandeln2_6.wav", "roboter.wav",
                                          "verwandeln2_3-2.wav", "verwandeln2_6.wav"}));
        QCOMPARE(w->aufforderungsZustand(), 1);
    }

    void aufforderungstabelle_data() {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<int>("danach");
        const auto d = [](std::initializer_list<const char*> n) {
            QStringList l;
            for (const char* x : n) l << QStringLiteral("verwandeln2_%1.wav").arg(QLatin1String(x));
            return l;
        };
        QTest::newRow("0") << 0 << false << d({"0"}) << 1;
        QTest::newRow("1") << 1 << false << d({"1"}) << 2;
        QTest::newRow("2") << 2 << false << d({"2"}) << 1;
        // State 3 without a placed letter plays nothing and moves to 1.
        QTest::newRow("3: no prompt") << 3 << false << d({}) << 1;
        QTest::newRow("4") << 4 << false << d({"4"}) << 1;
        QTest::newRow("5") << 5 << false << d({"5"}) << 1;
        QTest::newRow("0 placed") << 0 << true << d({"3-2"}) << 0;
        QTest::newRow("1 placed") << 1 << true << d({"3-2", "6"}) << 1;
        QTest::newRow("2 placed") << 2 << true << d({"3-2"}) << 2;
        QTest::newRow("3 placed") << 3 << true << d({"3-1"}) << 3;
        QTest::newRow("4 placed") << 4 << true << d({"3-2"}) << 4;
        QTest::newRow("5 placed") << 5 << true << d({"3-2", "6"}) << 5;
    }
    void aufforderungstabelle() {
        QFETCH(int, zustand);
        QFETCH(bool, gesetzt);
        QFETCH(QStringList, dateien);
        QFETCH(int, danach);
        // Both functions are pure tables, so they are checked apart from the window.
        QCOMPARE(Wortkette::aufforderung(zustand, gesetzt), dateien);
        QCOMPARE(Wortkette::zustandNachAufforderung(zustand, gesetzt), danach);
    }

    // What the door adds to the child's ".lg9".
    void tuerStatistik_data() {
        // The five records as the rows show them: record 1 grows by one per begun chain, record 2
        // by one per chain of two or more words, record 3 keeps the longest chain, record 4 adds
        // chain lengths, and record 5 adds failed checks.
        QTest::addColumn<QList<double>>("vorher");
        QTest::addColumn<bool>("alsDouble");
        QTest::addColumn<QString>("zuege");
        QTest::addColumn<QList<double>>("nachher");
        const QList<double> null{0, 0, 0, 0, 0};
        QTest::newRow("one accepted word") << null << false << "2A" << QList<double>{1, 0, 0, 0, 0};
        QTest::newRow("two accepted words") << null << false << "2A 2A" << QList<double>{1, 1, 2, 2, 0};
        // Worked through: {5,2,4,7,1} plus one chain of 2 gives begun 6, chains 3, longest
        // max(4,2)=4, total 7+2=9, failures unchanged.
        QTest::newRow("a longer record stays") << QList<double>{5, 2, 4, 7, 1} << false << "2A 2A" << QList<double>{6, 3, 4, 9, 1};
        QTest::newRow("two new chains") << null << false << "NN" << QList<double>{3, 0, 0, 0, 0};
        QTest::newRow("a counted chain, then a new one") << null << false << "2A 2A N" << QList<double>{2, 1, 2, 2, 0};
        QTest::newRow("failed checks") << null << false << "LL1AA" << QList<double>{1, 0, 0, 0, 2};
        QTest::newRow("records of another numeric kind") << QList<double>{2, 1, 3, 3, 0} << true << "" << QList<double>{3, 1, 3, 3, 0};
        // Records that pass 32767 go on counting: 32767+1 gives 32768, and 32767+2 gives 32769.
        QTest::newRow("past 16 bits") << QList<double>{32767, 1, 2, 32767, 0} << false << "2A 2A" << QList<double>{32768, 2, 2, 32769, 0};
    }
    void tuerStatistik() {
        QFETCH(QList<double>, vorher);
        QFETCH(bool, alsDouble);
        QFETCH(QString, zuege);
        QFETCH(QList<double>, nachher);
        // vorher is written before opening, since the door adds its counts to what the file holds.
        statistikSetzen(vorher, alsDouble);
        oeffnen(QStringLiteral("Tag"));
        // The door must show the menu exactly once more.
        const int menue = Uebungstest::menüGezeigt();
        spielen(zuege + QStringLiteral("T"));
        QTRY_VERIFY(!w);
        QCOMPARE(statistik(), nachher);
        QVERIFY(gespielt().contains(QStringLiteral("Tür.wav")));
        QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
        Satzdatei d(lg9());
        for (int r = 1; r <= 5; ++r) {
            const VarTyp typ = d.wert(r).typ();
            // Values above 32767 are stored as Long and all others as Integer, including records
            // first written as doubles.
            QCOMPARE(typ, nachher[r - 1] > 32767 ? VarTyp::Long : VarTyp::Integer);
        }
    }

    // The desktop session's end stores the chain under way as far as it has come; the end is cancelled and
    // the child goes on: the door counts that chain once, at its full length.
    void sitzungsendeInDerKette_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QList<double>>("gesichert");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<QList<double>>("nachher");
        // The saved chain of 2 grows to 4 and is then stored as one chain of length 4 (longest 4,
        // total 4), not as 2 plus 4.
        QTest::newRow("the chain grows") << "2A 2A" << QList<double>{1, 1, 2, 2, 0} << "2A 2A" << QList<double>{1, 1, 4, 4, 0};
        QTest::newRow("one word, then a chain") << "2A" << QList<double>{1, 0, 0, 0, 0} << "2A" << QList<double>{1, 1, 2, 2, 0};
        // N ends the stored chain of 2 and begins a second one, which also reaches 2: begun 2,
        // chains 2, longest 2, total 4.
        QTest::newRow("a new chain after it") << "2A 2A" << QList<double>{1, 1, 2, 2, 0} << "N 2A 2A" << QList<double>{2, 2, 2, 4, 0};
    }
    void sitzungsendeInDerKette() {
        QFETCH(QString, vorher);
        QFETCH(QString, danach);
        statistikSetzen({0, 0, 0, 0, 0}, false);
        oeffnen(QStringLiteral("Tag"));
        spielen(vorher);
        w->arbeitSichern();
        // QTEST fetches the column itself, so gesichert and nachher need no QFETCH.
        QTEST(statistik(), "gesichert");
        spielen(danach + QStringLiteral("T"));
        QTRY_VERIFY(!w);
        QTEST(statistik(), "nachher");
    }

    // The same child on a second workstation: its visit ends while this window is open, and this door adds
    // its own counts to what the file holds then, keeping the longer record.
    void zweiArbeitsplaetze() {
        statistikSetzen({0, 0, 0, 0, 0}, false);
        oeffnen(QStringLiteral("Tag"));
        spielen(QStringLiteral("2A 2A"));
        Wortkette::Zaehler anderer;
        Verwandeln2Statistik statistikDatei(QStringLiteral("1a"), QStringLiteral("Ben"));
        // A second writer loads the file, counts three begun chains and chains of 6, 6 and 8, and
        // saves: {3,3,8,20,0}.
        statistikDatei.laden(anderer);
        anderer.begonnen = 3;
        for (int laenge : {6, 6, 8}) anderer.ketteBeenden(laenge);
        statistikDatei.speichern(anderer);
        QCOMPARE(statistik(), (QList<double>{3, 3, 8, 20, 0}));
        // The desktop session's end stores first and is then cancelled: the door adds nothing twice.
        w->arbeitSichern();
        spielen(QStringLiteral("T"));
        QTRY_VERIFY(!w);
        // This window's visit adds one begun chain and one chain of 2: begun 4, chains 4, longest
        // still 8, total 22.
        QCOMPARE(statistik(), (QList<double>{4, 4, 8, 22, 0}));
    }

    // Another workstation holds Ben's folder past the lock's wait: the door keeps the visit's counts without a
    // message and the window paints while it waits; the program's end, once the folder is free, stores them
    // once.
    void tuerBeiBesetztemOrdner() {
        statistikSetzen({0, 0, 0, 0, 0}, false);
        oeffnen(QStringLiteral("Tag"));
        spielen(QStringLiteral("2A 2A"));
        // Holds Ben's folder from outside for as long as the object lives. reset() releases it.
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(lg9()).path());
        QVERIFY(anderer->gehalten());
        // While the door waits for the lock: the wait has begun and the counts are not yet kept for later.
        Speichern::sperrzaehlerNullen();
        QCOMPARE(Nachtrag::anzahl(), 0);
        // The observer notes a paint of the window only while the door is waiting and the visit
        // has not yet been kept for later.
        Testumgebung::Malbeobachter maler(
            w, [] { return Speichern::sperrzaehler().gewartet > 0 && Nachtrag::anzahl() == 0; });
        spielen(QStringLiteral("T"));
        QTRY_VERIFY(!w);
        QCOMPARE(Speichern::sperrzaehler().gewartet, 1);  // the door waited for the lock
        QVERIFY(maler.gemalt());
        QVERIFY(Meldung::protokoll().isEmpty());
        QCOMPARE(statistik(), (QList<double>{0, 0, 0, 0, 0}));
        anderer.reset();
        // With the folder free, the kept visit is stored here.
        Formular::alleArbeitSichern();
        QCOMPARE(statistik(), (QList<double>{1, 1, 2, 2, 0}));
        // The second call must store nothing again; the next visit shows only one more begun
        // chain.
        Formular::alleArbeitSichern();
        oeffnen(QStringLiteral("Tag"));
        spielen(QStringLiteral("T"));
        QTRY_VERIFY(!w);
        QCOMPARE(statistik(), (QList<double>{2, 1, 2, 2, 0}));
    }

    // The share goes away while Ben plays: the door keeps the visit and says that the store cannot be reached
    // (not that a folder is missing), the program ends, the share comes back, and the next start stores the
    // visit, once.
    void ablageWeg() {
        schliessen();
        statistikSetzen({0, 0, 0, 0, 0}, false);
        // The child process opens the chain with this saved setting.
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Buchstabenmodus, 1);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KH_ABLAGE_WEG"), ablage);
        // Runs this same program again with KH_ABLAGE_WEG set, which makes main take the child
        // path. The timeout is 120000 ms.
        const Testumgebung::Ausgang erster = Testumgebung::ausfuehren(QCoreApplication::applicationFilePath(), env, {}, 120000);
        const QString ausgabe = QString::fromUtf8(erster.ausgabe);
        QVERIFY2(erster.code == 0 && ausgabe.contains(QStringLiteral("KH-ENDE")),
                 qPrintable(ausgabe + QString::fromUtf8(erster.fehler.right(2000))));
        // Puts the classes' folder back where the child renamed it from.
        QVERIFY(QDir().rename(ablage + QStringLiteral("Klassen.weg"), ablage + QStringLiteral("Klassen")));
        QStringList meldungen;
        for (const QString& zeile : ausgabe.split(QLatin1Char('\n')))
            if (zeile.startsWith(QStringLiteral("KH-MELDUNG "))) meldungen << zeile.mid(11);
        // cleanPath removes the trailing separator, so the expected text matches how the store is
        // named in the message.
        const QString weg = QStringLiteral("Die Datenablage „%1“ ist nicht erreichbar.").arg(QDir::cleanPath(ablage));
        QVERIFY2(!meldungen.isEmpty() && meldungen.first().contains(weg) && !meldungen.join(QLatin1Char('\n')).contains(QStringLiteral("fehlt")),
                 qPrintable(meldungen.join(QLatin1Char('\n'))));
        QCOMPARE(statistik(), (QList<double>{0, 0, 0, 0, 0}));
        // Takes in the visit the child kept, as a new start would.
        Nachtrag::aufbewahrteUebernehmen();  // the next start
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(statistik(), (QList<double>{1, 1, 2, 2, 0}));
        // Repeating the takeover and catching up must neither add the visit twice nor show a
        // message.
        Nachtrag::aufbewahrteUebernehmen();
        Nachtrag::nachholen();
        QCOMPARE(statistik(), (QList<double>{1, 1, 2, 2, 0}));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A door click while another handler waits: that handler stops, and what was counted before is stored.
    void tuerWaehrendPause_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("zug");
        // The door click is queued with a zero timer, so it runs as soon as the move's handler
        // returns to the event loop while it waits.
        QTest::newRow("during the lever and the flight") << "" << "2";
        QTest::newRow("during the check's pause") << "2" << "A";
        QTest::newRow("during the take-back") << "2" << "Z";
    }
    void tuerWaehrendPause() {
        QFETCH(QString, vorher);
        QFETCH(QString, zug);
        statistikSetzen({0, 0, 0, 0, 0}, false);
        oeffnen(QStringLiteral("Tag"));
        spielen(vorher);
        QTimer::singleShot(0, this, [this] { klick(QStringLiteral("imgende")); });
        spielen(zug);
        QTRY_VERIFY(!w);
        // Only the begun chain is stored; the move cut short adds nothing.
        QCOMPARE(statistik(), (QList<double>{1, 0, 0, 0, 0}));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A statistics file the record code cannot read is reported, left as it is, and the chain still plays.
    void kaputteStatistik() {
        QFile::remove(lg9());
        // Bytes that the record code cannot read, written straight to the file.
        const QByteArray kaputt = (QByteArray::fromHex("7700") + QByteArray(126, 'x')).repeated(5);
        Testumgebung::schreibeDatei(lg9(), kaputt);
        oeffnen(QStringLiteral("Tag"));
        // Opening reports the unreadable file once, and the door adds a second message that the
        // statistics cannot be saved.
        QCOMPARE(Meldung::protokoll().size(), 1);
        spielen(QStringLiteral("2A T"));
        QTRY_VERIFY(!w);
        QCOMPARE(Meldung::protokoll().size(), 2);
        QVERIFY(Meldung::protokoll().last().text.contains(QStringLiteral("lassen sich nicht speichern")));
        // The file must come back byte for byte, so nothing was written over it.
        QCOMPARE(Testumgebung::leseDatei(lg9()), kaputt);
    }

    // Coming back from another window of the program keeps the word, the chain and the counts.
    void wiederAktiviert() {
        oeffnen(QStringLiteral("Tag"));
        spielen(QStringLiteral("2A"));
        auto* anderes = new Formular(QStringLiteral("Anderes"));
        anderes->Show();
        anderes->Unload();
        // Gives the other window's unload time to run before this window is shown again.
        QTest::qWait(20);
        w->Show();
        QCOMPARE(wort(), QStringLiteral("Tat"));
        QCOMPARE(liste(), QStringList{QStringLiteral("Tat")});
        // Showing again must not begin a new chain.
        QCOMPARE(w->zaehler().begonnen, 1);
    }

    void schriftDesKindes() {
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Schriftart, 4);
        oeffnen(QStringLiteral("Tag"));
        QCOMPARE(kachel(1)->font().family(), QStringLiteral("Grundschrift monospace"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label2(1)"))->font().family(), QStringLiteral("Grundschrift monospace"));
        // The chosen font also lands in the global SchriftName.
        QCOMPARE(SchriftName, QStringLiteral("Grundschrift monospace"));
        // Restores font setting 1, so the saved choice does not carry into later runs that open
        // the window.
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Schriftart, 1);
    }
};

int main(int argc, char** argv) {
    // Choosing the child mode from the environment before QTest starts is why this file has its
    // own main instead of QTEST_MAIN.
    if (qEnvironmentVariableIsSet("KH_ABLAGE_WEG")) return ersterLaufOhneAblage(argc, argv);
    QApplication app(argc, argv);
    TstVerwandeln2 tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_verwandeln2.moc"
