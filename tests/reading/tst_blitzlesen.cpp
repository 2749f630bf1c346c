// The flash-reading window played as a child would: flashes, answers, points, switches, robot and door.
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <random>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/sprachausgabe.h"
#include "exercises/reading/blitzlesen.h"
#include "exercises/reading/einstblitzlesen.h"
#include "konto/kinderkonto.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/warten.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace {
// Drives the flash-reading window through its test harness the way a child would, then checks what
// it shows, plays, says and writes. Each test makes a fresh child account with chosen record
// values, logs it in and opens the window from its tile. It then clicks the flash picture
// (Image2), the three answer pictures (Image3), the switches (Image1), the robot (cmdGliedern) or
// the door (imgende). Results are read from the window's state, from the record file read back
// from disk, and from the logs of messages, sounds, speech and waits, which init empties before
// each test. Sounds are compared by file name only: each logged path is cut after its last
// backslash.
QStringList klaenge() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
    return l;
}

using S = BlitzlesenStand;
}  // namespace

// Tests share one temporary environment and one window pointer; cleanup closes whatever window a
// test left open.
class TstBlitzlesen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // A QPointer turns null once the window is destroyed, so schliessen and the checks can tell
    // whether the window still exists.
    QPointer<Blitzlesen> fenster;
    // Counts the accounts made in this run, so each test gets a new name (Kind1, Kind2, …) and
    // never sees another test's records.
    int kinder = 0;

    // A fresh account, its record file changed as given, chosen as the current child.
    void neuesKind(std::initializer_list<std::pair<int, int>> werte = {}) {
        AktuellesKind = QStringLiteral("Kind%1").arg(++kinder);
        QCOMPARE(KinderKontoAnlegen(AktuelleKlasse, AktuellesKind), KontoErgebnis::Angelegt);
        // The values are set one at a time, and each write names only that record, so every other
        // record keeps the value the new account was made with.
        S s = S::lesen(pfad());
        for (const auto& [satz, wert] : werte) {
            s.setWert(satz, wert);
            s.schreiben(pfad(), {satz});
        }
    }
    // Resolved again on each call, because the current child changes with every test.
    QString pfad() const { return Pfad::aufloesen(S::pfad(AktuelleKlasse, AktuellesKind)); }
    // A fresh read from disk, so checks see what the window wrote, not what it holds in memory.
    S datei() const { return S::lesen(pfad()); }

    // The current child chosen on the menu, the exercise opened from its tile.
    void oeffnen() {
        QVERIFY(Uebungstest::anmelden(AktuelleKlasse, AktuellesKind));
        fenster = Uebungstest::öffnen<Blitzlesen>(QStringLiteral("Blitzlesen"));
        QVERIFY(fenster);
    }
    template <typename T = Bild>
    T* ding(const QString& name) const { return fenster->findChild<T*>(name); }
    // Finds the control with index i in a group of controls, such as Image3 for the answer places
    // 0 to 2.
    Bild* bild(const char* name, int i) const { return ding(feldName(QLatin1String(name), i)); }
    // Starts a task; by the time the click returns, the flash and the pause after it are over and
    // the answer pictures are shown.
    void aufgabe() { QTest::mouseClick(ding(QStringLiteral("Image2")), Qt::LeftButton); }
    // The place after the target, wrapping around: target 2 gives 0. The other wrong place is
    // (target + 2) % 3.
    int falscherPlatz() const { return (fenster->zielplatz() + 1) % 3; }
    void klicke(int platz) { QTest::mouseClick(bild("Image3", platz), Qt::LeftButton); }
    void richtig() { klicke(fenster->zielplatz()); }
    // Only when the window is still alive; after the door or a failed list it may already be gone.
    void schliessen() {
        if (fenster) Uebungstest::schliessen(fenster);
    }
    // The last spoken text, or an empty string when nothing has been said yet.
    QString gesprochen() const { return Sprache::protokoll().isEmpty() ? QString() : Sprache::protokoll().last().text; }
    void roboterKlick() { QTest::mouseClick(ding(QStringLiteral("cmdGliedern")), Qt::LeftButton); }

private slots:
    void initTestCase() {
        // Sets up the test environment in the temporary folder; a failure here stops the whole
        // run.
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
    }
    // Empties the logs so each test counts only its own messages, sounds and speech.
    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
        Sprache::protokollLeeren();
    }
    void cleanup() { schliessen(); }

    // The tile and the toolbar find the real windows, whichever registration came first.
    void registriert() {
        // Looks both windows up by their registered names and checks that each one has the real
        // class.
        QVERIFY(dynamic_cast<Blitzlesen*>(Formular::holen(QStringLiteral("Blitzlesen"))));
        QVERIFY(dynamic_cast<einstBlitzlesen*>(Formular::holen(QStringLiteral("einstBlitzlesen"))));
        Formular::aufgeschobeneZerstoeren();
    }

    // Record values use -1 for a switch that is on and 0 for one that is off. The flash lengths
    // are in milliseconds as read from the state after each flash.
    void blitzzeiten_data() {
        QTest::addColumn<int>("automatik");
        QTest::addColumn<int>("langerBlitz");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("ersterKlickRichtig");
        QTest::addColumn<QList<int>>("blitze");
        // Each success on the first click shortens the next flash to about two thirds: 667, 445,
        // 297, 198, and then it stays at the floor of 180.
        QTest::newRow("immer auf Anhieb") << -1 << -1 << 1000 << true << QList<int>{667, 445, 297, 198, 180, 180};
        // Each wrong first click lengthens the next flash by half: 180, 270, 405, 607, 910, 1365,
        // 2047, and then it stays at the cap of 3000.
        QTest::newRow("immer erst falsch") << -1 << -1 << 180 << false
                                           << QList<int>{180, 270, 405, 607, 910, 1365, 2047, 3000, 3000};
        // Without automatic mode the stored value and the answers are ignored: a long flash is
        // always 1200 and a short one 200.
        QTest::newRow("ohne Automatik lang") << 0 << -1 << 500 << true << QList<int>{1200, 1200, 1200};
        QTest::newRow("ohne Automatik kurz") << 0 << 0 << 1800 << false << QList<int>{200, 200, 200};
    }
    void blitzzeiten() {
        QFETCH(int, automatik);
        QFETCH(int, langerBlitz);
        QFETCH(int, gespeichert);
        QFETCH(bool, ersterKlickRichtig);
        QFETCH(QList<int>, blitze);
        neuesKind({{S::SatzAutomatik, automatik}, {S::SatzLangerBlitz, langerBlitz}, {S::SatzBlitzzeit, gespeichert}});
        oeffnen();
        QList<int> gesehen;
        for (int i = 0; i < blitze.size(); ++i) {
            aufgabe();
            gesehen << fenster->stand().Blitzzeit;
            const S& s = fenster->stand();
            // The word-length range in the window's state stays within these bounds on every task.
            QVERIFY(s.MinLaenge >= 2 && s.MinLaenge <= 6 && s.MaxLaenge >= 5 && s.MaxLaenge <= 18 && s.MinLaenge <= s.MaxLaenge);
            // In the wrong-first rows, one wrong click comes before the right one, so the task
            // counts as not solved on the first click.
            if (!ersterKlickRichtig) klicke(falscherPlatz());
            richtig();
            // After the right answer the flash picture is shown again, ready for the next task.
            QVERIFY(ding(QStringLiteral("Image2"))->isVisible());
        }
        QCOMPARE(gesehen, blitze);
    }

    // The pause after the flash: one second up to length 10, two from 11.
    void pauseNachDemBlitz_data() {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<double>("sekunden");
        QTest::newRow("10") << 10 << 1.0;
        QTest::newRow("11") << 11 << 2.0;
    }
    void pauseNachDemBlitz() {
        QFETCH(int, laenge);
        QFETCH(double, sekunden);
        const QString liste = Pfad::aufloesen(DatenablagePfad + QStringLiteral("Blitzbilder\\BlitzWortliste.dat"));
        const QByteArray vorher = Testumgebung::leseDatei(liste);
        QByteArray l;
        // Each line holds a word, its length, a picture file name and a number. All three words
        // get the same length, so the target's length is known whatever is picked.
        for (const char* w : {"Ball;%1;ball;1", "Baum;%1;baum;2", "Bus;%1;bus;3"}) l += QString::fromLatin1(w).arg(laenge).toLatin1() + "\r\n";
        Testumgebung::schreibeDatei(liste, l);
        neuesKind();
        oeffnen();
        // from the end of the flash to the pictures: the wait that follows it, and no less time than it asks
        struct Ende : QObject {
            double zeit = -1;
            qsizetype wartenDavor = -1;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) {
                    zeit = Warten::uhr();
                    wartenDavor = Warten::protokoll().size();
                }
                return false;
            }
        } ende;
        ding<QLabel>(QStringLiteral("LBLWort"))->installEventFilter(&ende);
        Warten::protokollLeeren();
        aufgabe();
        // Measured straight after the task click returns, which is once the pictures are shown.
        const double dauer = Warten::uhr() - ende.zeit;
        // The list is restored before any check, so a failing check cannot leave the changed list
        // in place for later tests.
        Testumgebung::schreibeDatei(liste, vorher);
        QVERIFY(ende.zeit > 0);
        QVERIFY(Warten::protokoll().size() > ende.wartenDavor);
        // The first wait logged after the flash ends is the pause: 1 second for length 10 and 2
        // seconds for length 11.
        QCOMPARE(Warten::protokoll()[ende.wartenDavor].sekunden, sekunden);
        // A tolerance of 10 ms allows for clock resolution.
        QVERIFY2(dauer >= sekunden - 0.01, qPrintable(QString::number(dauer)));
        QVERIFY(bild("Image3", 0)->isVisible());
    }

    // What the first clicks write, and what later wrong clicks do not.
    void satzdateiNachErstenKlicks() {
        neuesKind();
        oeffnen();
        const QByteArray vorher = Testumgebung::leseDatei(pfad());
        aufgabe();
        QCOMPARE(Testumgebung::leseDatei(pfad()), vorher);  // nothing is written by the flash
        // Entries returned for a place are 1-based, hence the minus one when indexing the list.
        const Blitzwort ziel1 = fenster->liste()[fenster->platzeintrag(fenster->zielplatz()) - 1];
        richtig();
        S s = datei();
        QCOMPARE(s.Blitzzeit, 667);
        QCOMPARE(s.MittelBlitzzeit, 667);
        QCOMPARE(int(s.Aufgaben), 1);
        QCOMPARE(int(s.AufAnhieb), 1);
        // A word of fewer than 7 characters earns 1 bonus point; a longer one earns 2.
        QCOMPARE(int(s.Bonuspunkte), ziel1.wort.size() < 7 ? 1 : 2);
        QCOMPARE(std::pair(int(s.MinLaenge), int(s.MaxLaenge)), std::pair(4, 19));
        QCOMPARE(s.MittelLaenge, int(ziel1.laenge));
        QCOMPARE(ding<QLabel>(QStringLiteral("Anzeigerechts"))->text(), QString::number(s.Bonuspunkte));
        QCOMPARE(klaenge(), QStringList{QStringLiteral("kassemachen.wav")});

        Klang::protokollLeeren();
        aufgabe();
        const Blitzwort ziel2 = fenster->liste()[fenster->platzeintrag(fenster->zielplatz()) - 1];
        klicke(falscherPlatz());
        // A wrong click shows the target word in the flash label and disables the picture that was
        // clicked.
        QCOMPARE(ding<QLabel>(QStringLiteral("LBLWort"))->text(), ziel2.wort);
        QVERIFY(!bild("Image3", falscherPlatz())->isEnabled());
        // The second wrong place, so two wrong clicks come before the right one.
        klicke((fenster->zielplatz() + 2) % 3);
        richtig();
        // The left display shows 2 wrong clicks, although the file below still holds only one.
        QCOMPARE(ding<QLabel>(QStringLiteral("AnzeigeLinks"))->text(), QStringLiteral("2"));
        QCOMPARE(klaenge(), (QStringList{QStringLiteral("schalter.wav"), QStringLiteral("schalter.wav"), QStringLiteral("kassemachen.wav")}));
        s = datei();
        QCOMPARE(int(s.Maluspunkte), 1);
        QCOMPARE(int(s.ErsterFalsch), 1);
        QCOMPARE(int(s.Aufgaben), 2);
        QCOMPARE(int(s.AufAnhieb), 1);
        QCOMPARE(s.Blitzzeit, 445);
        // The mean of the two flashes shown: (667 + 445) / 2 = 556.
        QCOMPARE(s.MittelBlitzzeit, 556);
        // The mean length is rounded half up, for example 4.5 becomes 5.
        QCOMPARE(s.MittelLaenge, int(std::floor((ziel1.laenge + ziel2.laenge) / 2.0 + 0.5)));
        const QByteArray bytes = Testumgebung::leseDatei(pfad());
        // Records are 128 bytes each, so offset 8 * 128 is where the ninth record begins. It holds
        // the mean flash length in little-endian order.
        QCOMPARE(bytes.mid(8 * 128, 4), QByteArray::fromHex("2c020000"));  // 556 as four bytes

        // The second wrong click reaches the file with the next task's first click.
        aufgabe();
        richtig();
        QCOMPARE(int(datei().Maluspunkte), 2);
    }

    // The same child on another workstation writes its tasks meanwhile: they stay, and a wrong click not yet
    // written is still added.
    void zweiArbeitsplaetze() {
        neuesKind();
        oeffnen();
        aufgabe();
        richtig();
        S s = datei();
        const int bonus = s.Bonuspunkte;
        // Another workstation's tasks are simulated by writing the raised totals straight to the
        // file between two tasks of this window.
        s.Aufgaben += 5;
        s.AufAnhieb += 4;
        s.ErsterFalsch += 1;
        s.Bonuspunkte += 7;
        s.Maluspunkte += 3;
        s.schreiben(pfad(), {S::SatzAufgaben, S::SatzAufAnhieb, S::SatzErsterFalsch, S::SatzBonuspunkte, S::SatzMaluspunkte});
        // This task starts with a wrong click, so it adds a task, a wrong first click and a
        // wrong-click point, but no bonus.
        aufgabe();
        klicke(falscherPlatz());
        richtig();
        s = datei();
        // 1 + 5 + 1 tasks. The other totals follow the same way: first-click successes 1 + 4,
        // wrong first clicks 1 + 1, wrong-click points 3 + 1. The bonus only keeps the other
        // workstation's 7.
        QCOMPARE(int(s.Aufgaben), 7);
        QCOMPARE(int(s.AufAnhieb), 5);
        QCOMPARE(int(s.ErsterFalsch), 2);
        QCOMPARE(int(s.Maluspunkte), 4);
        QCOMPARE(int(s.Bonuspunkte), bonus + 7);
        QCOMPARE(ding<QLabel>(QStringLiteral("AnzeigeLinks"))->text(), QStringLiteral("4"));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A child deleted on another workstation while its menu was open: the window says so, the child plays
    // on without errors, and nothing is made again.
    void geloeschtesKind() {
        neuesKind();
        QVERIFY(Uebungstest::anmelden(AktuelleKlasse, AktuellesKind));
        const QString ordner = Pfad::aufloesen(KontoOrdner(AktuelleKlasse, AktuellesKind));
        // The account folder is removed after login but before the window opens, as if it had been
        // deleted elsewhere.
        QVERIFY(QDir(ordner).removeRecursively());
        fenster = Uebungstest::öffnen<Blitzlesen>(QStringLiteral("Blitzlesen"));
        QVERIFY(fenster);
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht lesen.\n").arg(AktuellesKind)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Laufzeitfehler")), qPrintable(text));
        aufgabe();
        klicke(falscherPlatz());
        richtig();
        // Clicking a switch, which would normally write records, must not add a second message or
        // make the folder again.
        QTest::mouseClick(bild("Image1", 4), Qt::LeftButton);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(!QFileInfo::exists(ordner));
    }

    void ohneAutomatikLangerBlitz() {
        neuesKind({{S::SatzAutomatik, 0}});
        oeffnen();
        aufgabe();
        // The flash shown is the long fixed length, yet the record written after the answer holds
        // 1800 and a length range of 2 to 8.
        QCOMPARE(fenster->stand().Blitzzeit, 1200);
        richtig();
        const S s = datei();
        QCOMPARE(s.Blitzzeit, 1800);
        QCOMPARE(std::pair(int(s.MinLaenge), int(s.MaxLaenge)), std::pair(2, 8));
        QCOMPARE(s.MittelBlitzzeit, 1800);
        aufgabe();
        QCOMPARE(fenster->stand().Blitzzeit, 1200);
    }

    void schalter_data() {
        QTest::addColumn<int>("kindDarf");
        QTest::addColumn<int>("automatik");
        QTest::addColumn<int>("langerBlitz");
        QTest::addColumn<int>("langeWoerter");
        QTest::addColumn<QStringList>("sichtbar");
        // Row data are the switch records and the sorted names of the switch pictures and labels
        // that must be visible. When the child may not switch, none is shown.
        QTest::newRow("Kind darf nicht") << 0 << -1 << -1 << 0 << QStringList{};
        QTest::newRow("Automatik") << -1 << -1 << -1 << 0 << QStringList{"Image1(4)", "label1(6)", "label1(8)"};
        QTest::newRow("lang, kurz") << -1 << 0 << -1 << 0
                                    << QStringList{"Image1(1)", "Image1(2)", "Image1(5)", "label1(0)", "label1(1)",
                                                   "label1(3)", "label1(5)", "label1(6)", "label1(7)"};
        QTest::newRow("kurz, lang") << -1 << 0 << 0 << -1
                                    << QStringList{"Image1(0)", "Image1(3)", "Image1(5)", "label1(0)", "label1(2)",
                                                   "label1(3)", "label1(4)", "label1(6)", "label1(7)"};
    }
    void schalter() {
        QFETCH(int, kindDarf);
        QFETCH(int, automatik);
        QFETCH(int, langerBlitz);
        QFETCH(int, langeWoerter);
        QFETCH(QStringList, sichtbar);
        neuesKind({{S::SatzKindDarfSchalten, kindDarf}, {S::SatzAutomatik, automatik}, {S::SatzLangerBlitz, langerBlitz},
                   {S::SatzLangeWoerter, langeWoerter}});
        oeffnen();
        QStringList gesehen;
        // Only visible switch pictures and labels are collected, then sorted so the order of child
        // widgets does not matter.
        for (QWidget* w : fenster->findChildren<QWidget*>())
            if ((w->objectName().startsWith(QLatin1String("Image1(")) || w->objectName().startsWith(QLatin1String("label1("))) &&
                w->isVisible())
                gesehen << w->objectName();
        gesehen.sort();
        QCOMPARE(gesehen, sichtbar);
    }

    // A switch sets its value, plays its sound and writes records 1 to 3 only.
    void schalterKlick() {
        neuesKind({{S::SatzAutomatik, 0}, {S::SatzBonuspunkte, 9}});
        oeffnen();
        // Clicked through the picture's own Click, not a mouse event, so that path is covered as
        // well.
        fenster->findChild<Bild*>(QStringLiteral("Image1(2)"))->Click();  // short flash
        QTest::mouseClick(bild("Image1", 1), Qt::LeftButton);             // long words
        QTest::mouseClick(bild("Image1", 5), Qt::LeftButton);             // automatic on
        // The first switch plays one sound and the other two play another.
        QCOMPARE(klaenge(), (QStringList{QStringLiteral("Knopf1.wav"), QStringLiteral("Knopf2.wav"), QStringLiteral("Knopf2.wav")}));
        const S s = datei();
        QVERIFY(s.Automatik && !s.LangerBlitz && s.LangeWoerter);
        // The bonus record keeps the value it was made with; switches change only their own
        // records.
        QCOMPARE(int(s.Bonuspunkte), 9);
        // With automatic mode on, the automatic switch shows and the picture at index 0 is hidden,
        // as in the "Automatik" row of schalter.
        QVERIFY(bild("Image1", 4)->isVisible() && !bild("Image1", 0)->isVisible());
    }

    void roboter() {
        neuesKind();
        oeffnen();
        roboterKlick();
        QCOMPARE(gesprochen(), QStringLiteral("Klicke auf den gelben Blitz und lies das Wort."));
        // during the flash: the flashed word
        QTimer::singleShot(0, fenster, [this] { roboterKlick(); });
        aufgabe();
        const auto& l = fenster->liste();
        const QString ziel = l[fenster->platzeintrag(fenster->zielplatz()) - 1].wort;
        QCOMPARE(gesprochen(), ziel);
        roboterKlick();
        // After the flash the robot asks for the three words in place order, with "Oder" before
        // the last one.
        const QString frage = l[fenster->platzeintrag(0) - 1].wort + QStringLiteral("?  ") + l[fenster->platzeintrag(1) - 1].wort +
                              QStringLiteral("?  Oder ") + l[fenster->platzeintrag(2) - 1].wort + QStringLiteral("?");
        QCOMPARE(gesprochen(), frage);
        richtig();
        roboterKlick();
        QCOMPARE(gesprochen(), frage);  // asked again after a first-click success
        aufgabe();
        klicke(falscherPlatz());
        roboterKlick();
        // After a wrong click the robot says the target word instead of asking.
        QCOMPARE(gesprochen(), l[fenster->platzeintrag(fenster->zielplatz()) - 1].wort);
        richtig();
        roboterKlick();
        // Once the task is solved after a wrong click, the robot gives the opening instruction
        // again.
        QCOMPARE(gesprochen(), QStringLiteral("Klicke auf den gelben Blitz und lies das Wort."));
    }

    // The door during the flash closes the window; the task routine then leaves it alone.
    void tuerWaehrendDesBlitzes() {
        neuesKind();
        oeffnen();
        const QByteArray vorher = Testumgebung::leseDatei(pfad());
        const int gezeigt = Uebungstest::menüGezeigt();
        // The door is clicked from inside the flash, by the same zero-timer means as in roboter.
        QTimer::singleShot(0, fenster, [this] { QTest::mouseClick(ding(QStringLiteral("imgende")), Qt::LeftButton); });
        aufgabe();
        QVERIFY(fenster);  // destroyed only after the handlers have returned
        QVERIFY(!fenster->istGeladen());
        for (int i = 0; i <= 2; ++i) QVERIFY(bild("Image3", i)->isHidden());
        // Leaving through the door shows the menu exactly once more, plays only the door sound and
        // writes nothing to the record file.
        QCOMPARE(Uebungstest::menüGezeigt(), gezeigt + 1);
        QCOMPARE(klaenge(), QStringList{QStringLiteral("Tür.wav")});
        QCOMPARE(Testumgebung::leseDatei(pfad()), vorher);
        QVERIFY(Blitzlesen::LetztesZiel != 0);  // outlives the window
        // The target is remembered in a static value, so the next opening can avoid picking the
        // same entry again.
        const int letztes = Blitzlesen::LetztesZiel;
        schliessen();
        oeffnen();
        aufgabe();
        QVERIFY(fenster->platzeintrag(fenster->zielplatz()) != letztes);
    }

    void listeUnlesbar_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("fehlt") << QByteArray();
        QTest::newRow("Leerzeile") << QByteArray("Ball;4;ball;1\r\n\r\nBaum;4;baum;2\r\n");
        // Three broken lists: no file at all, a blank line between entries, and a list the window
        // does not accept as enough words.
        QTest::newRow("zu wenige Wörter") << QByteArray("Ball;4;ball;1\r\nMaus;4;maus;2\r\nZug;3;zug;3\r\n");
    }
    void listeUnlesbar() {
        QFETCH(QByteArray, inhalt);
        const QString liste = Pfad::aufloesen(DatenablagePfad + QStringLiteral("Blitzbilder\\BlitzWortliste.dat"));
        const QByteArray vorher = Testumgebung::leseDatei(liste);
        // Removed first, so the "fehlt" row leaves no list behind at all.
        QFile::remove(liste);
        if (!inhalt.isEmpty()) Testumgebung::schreibeDatei(liste, inhalt);
        neuesKind();
        oeffnen();
        aufgabe();
        // Restored straight after the task, before the checks, so later tests and the reopening
        // below read the real list.
        Testumgebung::schreibeDatei(liste, vorher);
        QCOMPARE(Meldung::protokoll().size(), 1);
        const Meldung::Eintrag m = Meldung::protokoll().first();
        QCOMPARE(m.text, QStringLiteral("Die Liste der Wörter konnte nicht ordnungsgemäß eingelesen werden.\r\n\r\n"
                                        "Die Übung muss leider abgebrochen werden. Überprüfen Sie die Datenablage."));
        QCOMPARE(m.titel, QStringLiteral("Kritzelhafen"));
        // Only an OK button and no symbol.
        QCOMPARE(m.knoepfe, int(vbOKOnly));
        QCOMPARE(m.symbol, 0);
        QVERIFY(!fenster->istGeladen());
        QVERIFY(klaenge().contains(QStringLiteral("Tür.wav")));
        // the next opening reads the list again
        schliessen();
        oeffnen();
        aufgabe();
        QVERIFY(bild("Image3", 0)->isVisible());
    }

    // A camera's photo of 20 megapixels shows, read at half its size, beside the other two pictures.
    void grossesBild() {
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("Blitzbilder"));
        const QString liste = ordner + QStringLiteral("/BlitzWortliste.dat");
        const QByteArray vorher = Testumgebung::leseDatei(liste);
        Testumgebung::schreibeDatei(liste, "Ball;4;kameraball;1\r\nBaum;4;baum;2\r\nBus;3;bus;3\r\n");
        // 5472 × 3648 is about 20 megapixels. The image is released before the window opens, so
        // only the window's own copy is in memory during the task.
        QImage foto(5472, 3648, QImage::Format_RGB32);
        foto.fill(Qt::darkRed);
        QVERIFY(foto.save(ordner + QStringLiteral("/kameraball.jpg"), "JPEG", 50));
        foto = QImage();
        neuesKind();
        oeffnen();
        aufgabe();
        Testumgebung::schreibeDatei(liste, vorher);
        QFile::remove(ordner + QStringLiteral("/kameraball.jpg"));
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(fenster->istGeladen());
        int gross = 0;
        for (int i = 0; i <= 2; ++i) {
            QVERIFY(bild("Image3", i)->isVisible());
            // The camera photo is the first list entry, so only the place whose entry is 1 must
            // show it at half size, 2736 × 1824.
            if (fenster->platzeintrag(i) != 1) continue;
            ++gross;
            QCOMPARE(bild("Image3", i)->Picture().size(), QSize(2736, 1824));
            QCOMPARE(bild("Image3", i)->size(), QSize(2736, 1824));
        }
        // Exactly one place may hold the photo.
        QCOMPARE(gross, 1);
    }

    // A picture that is there but cannot be shown is named in a message before the window leaves (a missing
    // one: bildFehlt).
    void bildAbgelehnt_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<qint64>("groesse");  // > 0: padded (sparse) to this size
        QTest::addColumn<QString>("warum");
        QTest::newRow("no picture") << QByteArray("kein Bild") << 0LL
                                    << "ist beschädigt oder in einem Format, das das Programm nicht kennt";
        // The first bytes of a picture file, then padded by resize to one byte over 64 MiB, so the
        // size alone causes the refusal.
        QTest::newRow("over 64 MiB") << QByteArray("\xff\xd8\xff") << (64LL << 20) + 1 << "ist zu groß";
    }
    void bildAbgelehnt() {
        QFETCH(QByteArray, inhalt);
        QFETCH(qint64, groesse);
        QFETCH(QString, warum);
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("Blitzbilder"));
        const QString liste = ordner + QStringLiteral("/BlitzWortliste.dat");
        const QString datei = ordner + QStringLiteral("/kaputt.jpg");
        const QByteArray vorher = Testumgebung::leseDatei(liste);
        Testumgebung::schreibeDatei(liste, "Ball;4;ball;1\r\nBaum;4;kaputt;2\r\nBus;3;bus;3\r\n");
        Testumgebung::schreibeDatei(datei, inhalt);
        if (groesse > 0) QVERIFY(QFile::resize(datei, groesse));
        neuesKind();
        oeffnen();
        aufgabe();
        // Both list and file are put back before the checks, so a failing check leaves the data
        // folder as it was.
        Testumgebung::schreibeDatei(liste, vorher);
        QFile::remove(datei);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().text,
                 QStringLiteral("Das Bild „%1“ %2.\r\n\r\nDie Übung muss leider abgebrochen werden. Überprüfen Sie die "
                                "Datenablage.").arg(Pfad::anzeigen(datei), warum));
        QVERIFY(!fenster->istGeladen());
        QVERIFY(klaenge().contains(QStringLiteral("Tür.wav")));
    }

    void bildFehlt() {
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("Blitzbilder"));
        // The picture folder is moved aside and a new one made that holds only the list, so every
        // picture the list names is missing.
        QDir().rename(ordner, ordner + QStringLiteral("_weg"));
        QDir().mkpath(ordner);
        QFile::copy(ordner + QStringLiteral("_weg/BlitzWortliste.dat"), ordner + QStringLiteral("/BlitzWortliste.dat"));
        neuesKind();
        oeffnen();
        aufgabe();
        QDir(ordner).removeRecursively();
        QDir().rename(ordner + QStringLiteral("_weg"), ordner);
        // A missing picture gives no message, though the window still closes.
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!fenster->istGeladen());
    }
};

// Creates the application object and runs every private slot of the test class in order.
QTEST_MAIN(TstBlitzlesen)
#include "tst_blitzlesen.moc"
