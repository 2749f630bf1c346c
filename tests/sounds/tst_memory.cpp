// The letter-and-picture memory played by two children, and its settings page.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/corefenster.h"
#include "core/global.h"
#include "konto/satzdatei.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/sounds/einstmemory.h"
#include "exercises/sounds/memory.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "anlauttest.h"
#include "testumgebung.h"

using namespace Anlauttest;

namespace {
// The deal's numbers for pairs on given places with given letters (n cards): a, b, letter per pair.
QList<double> austeilen(int n, const QList<std::array<int, 3>>& paare) {
    // Each pair gives three numbers: the middles of the a-th and b-th of n equal slices of [0, 1)
    // and of the letter's slice of 24, so place 1 of 14 is 0.5 / 14 and letter 17 is 16.5 / 24 =
    // 0.6875.
    QList<double> z;
    for (const auto& p : paare) z << (p[0] - 0.5) / n << (p[1] - 0.5) / n << (p[2] - 0.5) / 24;
    return z;
}
}  // namespace

// Fensterprobe<Memory> provides the window under test, w, and the oeffnen this class wraps.
class TstMemory : public QObject, Fensterprobe<Memory> {
    Q_OBJECT
    QTemporaryDir tmp;
    // The copied sample store, used as a prefix the file paths are appended to.
    QString ablage;

    // Ben's .lg7 file; record 1 holds the number of cards, as setzen and the settings page tests
    // use it.
    QString lg7() const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg7"); }
    void setzen(const Wert& v) {
        // An empty Wert leaves no file at all; any other value writes only record 1.
        QFile::remove(lg7());
        if (v.istLeer()) return;
        Satzdatei d(lg7());
        d.setWert(1, v);
    }
    // zahlen are the numbers the deal draws, as built by austeilen; the default passes none.
    [[nodiscard]] bool oeffnen(const QList<double>& zahlen = {}) { return Fensterprobe::oeffnen(QStringLiteral("Memory"), zahlen); }
    Bild* karte(int i) { return w->findChild<Bild*>(QStringLiteral("img(%1)").arg(i)); }
    // The click lands in the card's centre, given in the card's own coordinates.
    void karteKlicken(int i) { QTest::mouseClick(karte(i), Qt::LeftButton, {}, karte(i)->rect().center()); }
    // The place of the card that pairs with the card on place a.
    int partner(int a) {
        for (int b = 1; b <= 48; ++b)
            if (b != a && karte(b)->isVisibleTo(w) && std::abs(w->wert(a) - w->wert(b)) == 24) return b;
        return 0;
    }
    int ohnePartner(int a) {
        // Finds the first other visible card whose value does not differ by 24, so clicking it
        // after a is a sure miss; a wert(b) of 0 skips places without a card.
        for (int b = 1; b <= 48; ++b)
            if (b != a && karte(b)->isVisibleTo(w) && w->wert(b) && std::abs(w->wert(a) - w->wert(b)) != 24) return b;
        return 0;
    }
    void paarFinden() {
        // Turns the first visible card and then its partner, so the player in turn finds one pair;
        // with no card left it clicks nothing.
        for (int a = 1; a <= 48; ++a)
            if (karte(a)->isVisibleTo(w) && w->wert(a)) {
                const int b = partner(a);
                karteKlicken(a);
                karteKlicken(b);
                return;
            }
    }

private slots:
    void initTestCase() {
        // einrichten hands back the copied store, empty when it could not be generated.
        ablage = einrichten(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
    }
    // After each test, schliessen closes that test's window.
    void cleanup() { schliessen(); }

    void plaetze() {
        // Places lie on a grid from 1680, 525 with a step of 1050, seven to a row: place 24 is the
        // third of the fourth row, and place 25 skips the middle square, leaving 48 of the 49.
        QCOMPARE(Memory::platz(1), QPoint(1680, 525));
        QCOMPARE(Memory::platz(24), QPoint(1680 + 2 * 1050, 525 + 3 * 1050));
        QCOMPARE(Memory::platz(25), QPoint(1680 + 4 * 1050, 525 + 3 * 1050));  // the centre stays free
        QCOMPARE(Memory::platz(48), QPoint(1680 + 6 * 1050, 525 + 6 * 1050));
    }

    // The lever's click area is the designed rectangle; the lever picture lies whole in the window.
    void hebel() {
        setzen(Wert::int16(14));
        QVERIFY(oeffnen());
        // imgNeu is the lever's click area; its geometry is compared exactly, in the window's
        // coordinates.
        QCOMPARE(w->findChild<QWidget*>(QStringLiteral("imgNeu"))->geometry(), QRect(707, 329, 60, 55));
        QVERIFY(w->rect().contains(w->findChild<QWidget*>(QStringLiteral("imgHebel"))->geometry()));
    }

    void geben_data() {
        QTest::addColumn<Wert>("satz");
        QTest::addColumn<int>("n");
        // The count comes from record 1: an odd 17 deals 16, 60 is held to 48, and a negative or
        // missing record deals nothing.
        QTest::newRow("14") << Wert::int16(14) << 14;
        QTest::newRow("48") << Wert::int16(48) << 48;
        QTest::newRow("odd") << Wert::int16(17) << 16;
        QTest::newRow("above 48") << Wert::int16(60) << 48;
        QTest::newRow("below 0") << Wert::int16(-4) << 0;
        QTest::newRow("empty") << Wert() << 0;
    }
    void geben() {
        QFETCH(Wert, satz);
        QFETCH(int, n);
        setzen(satz);
        QVERIFY(oeffnen());
        // Places 1 to n hold a card and are shown, the rest keep value 0 and stay hidden; half the
        // cards are letters from 1 to 24, half pictures above 24.
        QCOMPARE(w->karten(), n);
        int buchstaben = 0, bilder = 0;
        for (int i = 1; i <= 48; ++i) {
            QCOMPARE(w->wert(i) != 0, i <= n);
            QCOMPARE(karte(i)->isVisibleTo(w), i <= n);
            buchstaben += w->wert(i) >= 1 && w->wert(i) <= 24;
            bilder += w->wert(i) > 24;
        }
        QCOMPARE(buchstaben, n / 2);
        QCOMPARE(bilder, n / 2);
    }

    // Two pairs of A: a letter card pairs with the other pair's picture; Q speaks "Q" and "Qu".
    void kreuzweise() {
        setzen(Wert::int16(14));
        // Pairs (1, 2) and (3, 4) both get letter 1 and pair (5, 6) gets letter 17; the checks
        // show that the first place takes the letter and the second the picture, value 1 + 24 =
        // 25.
        QVERIFY(oeffnen(austeilen(14, {{1, 2, 1}, {3, 4, 1}, {5, 6, 17}})));
        QCOMPARE(w->wert(1), 1);
        QCOMPARE(w->wert(4), 25);
        karteKlicken(5);
        karteKlicken(5);  // the same card again only repeats its sounds
        // Clicking the same card twice still leaves only one card turned.
        QCOMPARE(w->umgedreht(), 1);
        karteKlicken(6);
        // Each click plays knopf1 and then the card's sound: the letter card speaks Q on both
        // clicks, and its picture plays the Anlaut_Qu file.
        QCOMPARE(gespielt().mid(0, 6), (QStringList{"wav\\knopf1.wav", "wav\\Q.wav", "wav\\knopf1.wav", "wav\\Q.wav", "wav\\knopf1.wav",
                                                    "Zodevivaz\\1\\Anlaut_Qu.wav"}));
        // A found pair scores for player 1, who keeps the turn.
        QCOMPARE(w->punkte(1), 1);
        QCOMPARE(w->spieler(), 1);
        // Card 1, the letter A of the first pair, matches card 4, the picture of the second pair,
        // and both leave the table.
        karteKlicken(1);
        karteKlicken(4);
        QCOMPARE(w->punkte(1), 2);
        QVERIFY(!karte(1)->isVisibleTo(w));
        QVERIFY(!karte(4)->isVisibleTo(w));
        // a miss passes the turn
        karteKlicken(2);
        // After the non-matching second card, player 2 is in turn, nothing stays turned, and card
        // 2 shows again the picture that Image2(0) carries.
        karteKlicken(ohnePartner(2));
        QCOMPARE(w->spieler(), 2);
        QCOMPARE(w->umgedreht(), 0);
        QVERIFY(karte(2)->zeigt(w->findChild<Bild*>(QStringLiteral("Image2(0)"))->Picture()));
    }

    void sieger_data() {
        QTest::addColumn<int>("vogel");
        QTest::addColumn<QString>("text");
        // A tie at 4 pairs each is expected to show the frog as winner.
        QTest::newRow("4:4 goes to the frog") << 4 << "Der Frosch hat gewonnen.";
        QTest::newRow("5:3 the bird") << 5 << "Der Vogel hat gewonnen.";
    }
    void sieger() {
        QFETCH(int, vogel);
        QFETCH(QString, text);
        setzen(Wert::int16(16));
        QList<std::array<int, 3>> paare;
        // Eight pairs on neighbouring places, from (1, 2) with letter 1 up to (15, 16) with letter
        // 8.
        for (int k = 0; k < 8; ++k) paare.append({2 * k + 1, 2 * k + 2, k + 1});
        QVERIFY(oeffnen(austeilen(16, paare)));
        // paarFinden takes the first visible card, so after vogel pairs, place 1 + 2 * vogel is
        // the first card left; missing with it hands the rest of the game to player 2.
        for (int i = 0; i < vogel; ++i) paarFinden();
        karteKlicken(1 + 2 * vogel);
        karteKlicken(ohnePartner(1 + 2 * vogel));
        QCOMPARE(w->spieler(), 2);
        for (int i = vogel; i < 8; ++i) paarFinden();
        QCOMPARE(w->punkte(1), vogel);
        QCOMPARE(w->punkte(2), 8 - vogel);
        // With all eight pairs found, Frame1 shows the winner's text.
        QVERIFY(w->findChild<QFrame*>(QStringLiteral("Frame1"))->isVisibleTo(w));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("label1"))->text(), text);
    }

    // During a turn's waits a click starts a new first card; a lever deals a game the old turn never touches.
    void waehrendDerWartezeit() {
        setzen(Wert::int16(14));
        QVERIFY(oeffnen(austeilen(14, {{1, 2, 1}, {3, 4, 2}})));
        int geklickt = 0;
        // The zero timer runs once the event loop turns, which happens inside the wait after the
        // second card; geklickt being 1 right after karteKlicken(2) proves it ran there.
        QTimer::singleShot(0, this, [&] {
            ++geklickt;
            karteKlicken(3);
            QCOMPARE(w->umgedreht(), 1);
        });
        karteKlicken(1);
        karteKlicken(2);
        // The pair still scores, cards 1 and 2 leave, card 3 stays on the table and nothing is
        // turned once the wait ends.
        QCOMPARE(geklickt, 1);
        QCOMPARE(w->punkte(1), 1);
        QVERIFY(!karte(1)->isVisibleTo(w) && !karte(2)->isVisibleTo(w));
        QVERIFY(karte(3)->isVisibleTo(w));
        QCOMPARE(w->umgedreht(), 0);

        // This time the lever is clicked during the wait after cards 3 and 4, which are a pair;
        // the new game has no score, player 1 in turn and all 14 cards shown, so the old turn did
        // not score in it.
        QTimer::singleShot(0, this, [&] { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("imgNeu")), Qt::LeftButton); });
        karteKlicken(3);
        karteKlicken(4);
        QCOMPARE(w->punkte(1), 0);
        QCOMPARE(w->punkte(2), 0);
        QCOMPARE(w->spieler(), 1);
        for (int i = 1; i <= 14; ++i) QVERIFY(karte(i)->isVisibleTo(w));
    }

    // Both cards of a pair just found, clicked again during the wait, neither speak nor score again: the
    // scores still add up to the pairs and the game ends.
    void gefundenesPaarZaehltEinmal() {
        setzen(Wert::int16(4));
        QVERIFY(oeffnen(austeilen(4, {{1, 2, 1}, {3, 4, 2}})));
        // Cards 1 and 2, clicked again while their pair's wait runs, turn nothing.
        QTimer::singleShot(0, this, [&] {
            karteKlicken(1);
            karteKlicken(2);
            QCOMPARE(w->umgedreht(), 0);
        });
        karteKlicken(1);
        karteKlicken(2);
        QCOMPARE(w->punkte(1), 1);
        // Only one richtig sound is played for that pair.
        QCOMPARE(gespielt().count(QStringLiteral("wav\\richtig.wav")), 1);
        karteKlicken(3);
        karteKlicken(4);
        // Two points for two pairs, and the end of the game shows Frame1.
        QCOMPARE(w->punkte(1), 2);
        QVERIFY(w->findChild<QFrame*>(QStringLiteral("Frame1"))->isVisibleTo(w));
    }

    // The door during a turn's wait: the turn stops without scoring, a second door click during the door's
    // own wait plays no second door sound, and the menu shows once.
    void tuerWaehrendEinesZuges() {
        setzen(Wert::int16(4));
        QVERIFY(oeffnen(austeilen(4, {{1, 2, 1}, {3, 4, 2}})));
        // The menu count before the test, so that exactly one more showing can be checked.
        const int menue = Uebungstest::menüGezeigt();
        int zweiterKlick = 0;
        // The outer timer fires during the turn's wait and clicks the door; the inner one, queued
        // from it, fires during the door's own wait and clicks again only if the window still
        // exists.
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(0, this, [&] {
                if (!w) return;
                ++zweiterKlick;
                klick(QStringLiteral("imgende"));
            });
            klick(QStringLiteral("imgende"));
        });
        karteKlicken(1);
        karteKlicken(2);
        // The window closes, with one door sound, no score sound and one more menu showing.
        QTRY_VERIFY(!w);
        QCOMPARE(zweiterKlick, 1);
        QCOMPARE(gespielt().count(QStringLiteral("wav\\Tür.wav")), 1);
        QVERIFY(!gespielt().contains(QStringLiteral("wav\\richtig.wav")));
        QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
    }

    void seite_data() {
        QTest::addColumn<Wert>("vorher");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("klang");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<int>("quadrate");
        // In these rows, plus and minus move the count by 2 and stop at 48 and 14 with falsch; an
        // empty record goes to 2 on plus and stays empty on minus with the bare " Elemente", 17
        // becomes 18 on plus, and 61 shows 48 with falsch.
        QTest::newRow("plus at 48") << Wert::int16(48) << "cmdPlus" << "wav\\falsch.wav" << "48 Elemente" << 48;
        QTest::newRow("minus at 14") << Wert::int16(14) << "cmdMinus" << "wav\\falsch.wav" << "14 Elemente" << 14;
        QTest::newRow("plus at 46") << Wert::int16(46) << "cmdPlus" << "wav\\Knopf1.wav" << "48 Elemente" << 48;
        QTest::newRow("minus at 16") << Wert::int16(16) << "cmdMinus" << "wav\\Knopf1.wav" << "14 Elemente" << 14;
        QTest::newRow("empty, plus") << Wert() << "cmdPlus" << "wav\\Knopf1.wav" << "2 Elemente" << 2;
        QTest::newRow("empty, minus") << Wert() << "cmdMinus" << "wav\\falsch.wav" << " Elemente" << 0;
        QTest::newRow("odd comes back") << Wert::int16(17) << "cmdPlus" << "wav\\Knopf1.wav" << "18 Elemente" << 18;
        QTest::newRow("above 48 comes back") << Wert::int16(61) << "cmdPlus" << "wav\\falsch.wav" << "48 Elemente" << 48;
    }
    void seite() {
        QFETCH(Wert, vorher);
        QFETCH(QString, knopf);
        QFETCH(QString, klang);
        QFETCH(QString, gezeigt);
        QFETCH(int, quadrate);
        setzen(vorher);
        QPointer<einstMemory> s = new einstMemory;
        s->Show();
        // The sound log is cleared after Show so that only the button's sound is compared, and
        // cleared again before the later checks.
        Klang::protokollLeeren();
        QTest::mouseClick(s->findChild<QPushButton*>(knopf), Qt::LeftButton);
        QCOMPARE(gespielt(), QStringList{klang});
        Klang::protokollLeeren();
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("lblZahl"))->text(), gezeigt);
        // Squares Lbl(1) to Lbl(quadrate) are shown, and the rest are hidden.
        for (int i = 1; i <= 48; ++i) QCOMPARE(s->findChild<QLabel*>(QStringLiteral("Lbl(%1)").arg(i))->isVisibleTo(s), i <= quadrate);
        s->Unload();
        QTRY_VERIFY(!s);
        // saved at once, and the memory deals it
        SatzLeser d;
        QVERIFY(d.oeffnen(lg7(), 1));
        // Record 1 is empty only in the row showing the bare " Elemente"; that empty record reads
        // as 0, and the memory then deals 0 cards.
        QCOMPARE(d.wert(1).istLeer(), gezeigt == QLatin1String(" Elemente"));
        QCOMPARE(d.wert(1).zahl(), double(quadrate));
        QVERIFY(oeffnen());
        QCOMPARE(w->karten(), quadrate);
    }

    // A change the store does not take (another workstation holds Ben's folder) is said, and the page shows
    // again what the file keeps: a teacher's change is not kept for later.
    void seiteBeiBesetztemOrdner() {
        setzen(Wert::int16(48));
        QPointer<einstMemory> s = new einstMemory;
        s->Show();
        Meldung::protokollLeeren();
        {
            // FremdeSperre holds Ben's folder for the length of this block, so the minus click
            // meets a held folder; the lock ends before the checks.
            Testumgebung::FremdeSperre anderer(QFileInfo(lg7()).path());
            QVERIFY(anderer.gehalten());
            QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("cmdMinus")), Qt::LeftButton);
        }
        // Exactly one message, starting with the stated text.
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll().first().text.startsWith(QStringLiteral("Die Zahl der Karten von Ben konnte nicht gespeichert werden.")),
                 qPrintable(Meldung::protokoll().first().text));
        // The page falls back to the file's 48: the label and square 47 are still shown, and the
        // file still reads 48.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("lblZahl"))->text(), QStringLiteral("48 Elemente"));
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("Lbl(47)"))->isVisibleTo(s));
        SatzLeser d;
        QVERIFY(d.oeffnen(lg7(), 1));
        QCOMPARE(d.wert(1).zahl(), 48.0);
        s->Unload();
        QTRY_VERIFY(!s);
    }
};

QTEST_MAIN(TstMemory)
#include "tst_memory.moc"
