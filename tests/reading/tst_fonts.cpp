// Letter discrimination played as a child would: the draw, marking, the case switch, the eye's check with
// its spoken feedback, the statistics of solved tasks, robot, loudspeaker, lever and door.
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <random>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/reading/fonts.h"
#include "exercises/reading/fontsregeln.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/schriften.h"
#include "testumgebung.h"
#include "uebungstest.h"

using Fontsregeln::Felder;

namespace {
QStringList klaenge() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
    return l;
}

// Random numbers that give the wanted whole numbers of the draws, in the order the draw takes them.
struct Skript {
    std::deque<double> werte;
    void zahl(int wert, int von, int bis) { werte.push_back((wert - von + 0.5) / (bis - von + 1)); }
};

// A board for the small letter of sound `laut`: `ablenker` labels from Lbl(1) on show "x" (or the letter
// given), all others the target; every label in face 1.
std::shared_ptr<Skript> brett(int laut, int ablenker, char buchstabe = 'x') {
    auto s = std::make_shared<Skript>();
    s->zahl(laut, 1, 35);
    const int ziel = Fontsregeln::lautKlein(laut).at(0).unicode();
    for (int n = 0; n < 20 - ablenker; ++n) {  // the draws not needed put the target back on label 25
        s->zahl(ziel, 'a', 'y');
        s->zahl(Felder, 1, Felder);
    }
    for (int k = 1; k <= ablenker; ++k) {
        s->zahl(buchstabe, 'a', 'y');
        s->zahl(k, 1, Felder);
    }
    for (int i = 1; i <= Felder; ++i) s->zahl(1, 1, Fontsregeln::Schriften);
    return s;
}
}  // namespace

class TstFonts : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<fonts> fenster;
    int kinder = 0;
    std::shared_ptr<Skript> skript;

    void neuesKind() {
        AktuellesKind = QStringLiteral("Kind%1").arg(++kinder);
        QCOMPARE(KinderKontoAnlegen(AktuelleKlasse, AktuellesKind), KontoErgebnis::Angelegt);
    }
    // The next boards come from these scripts; past their end every number is 0 (target a, all labels a).
    void naechsteBretter(std::shared_ptr<Skript> s) { skript = std::move(s); }
    // The current child chosen on the menu, the exercise opened from its tile.
    void oeffnen() {
        QVERIFY(Uebungstest::anmelden(AktuelleKlasse, AktuellesKind));
        fenster = Uebungstest::öffnen<fonts>(QStringLiteral("fonts"));
        QVERIFY(fenster);
        QVERIFY(fenster->istGeladen());
    }
    void schliessen() {
        if (fenster) Uebungstest::schliessen(fenster);
    }
    template <typename T = Bild>
    T* ding(const QString& name) const { return fenster->findChild<T*>(name); }
    QLabel* lbl(int i) const { return ding<QLabel>(feldName(QStringLiteral("Lbl"), i)); }
    QColor farbe(int i) const { return lbl(i)->palette().color(QPalette::WindowText); }
    void druecke(const QString& name) { QTest::mouseClick(ding(name), Qt::LeftButton); }
    void markiere(int i) { QTest::mouseClick(lbl(i), Qt::LeftButton); }
    void markiereZiele() {
        for (int i = 1; i <= Felder; ++i)
            if (lbl(i)->text() == fenster->zielbuchstabe()) markiere(i);
    }
    void pruefe() { druecke(QStringLiteral("kontrolle")); }
    QString lg3() const {
        return Pfad::aufloesen(DatenablagePfad + QStringLiteral("klassen\\%1\\%2\\%2.lg3").arg(AktuelleKlasse, AktuellesKind));
    }
    QByteArray satz(int nummer) const { return Testumgebung::leseDatei(lg3()).mid((nummer - 1) * Satzlaenge, Satzlaenge); }
    // Runs `tun` once, the first time the sound log ends with `datei` while a handler waits.
    void waehrend(const QString& datei, std::function<void()> tun) {
        auto* t = new QTimer(fenster);
        t->setInterval(0);
        connect(t, &QTimer::timeout, t, [t, datei, tun] {
            if (klaenge().isEmpty() || klaenge().last() != datei) return;
            t->stop();
            tun();
        });
        t->start();
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        Uebungsfenster::zufallsquelleSetzen([this] {
            if (!skript || skript->werte.empty()) return 0.0;
            const double r = skript->werte.front();
            skript->werte.pop_front();
            return r;
        });
    }
    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
        skript.reset();
    }
    void cleanup() { schliessen(); }

    void registriert() {
        QVERIFY(dynamic_cast<fonts*>(Formular::holen(QStringLiteral("fonts"))));
        Formular::aufgeschobeneZerstoeren();
    }

    // The draw over many seeds: only the 24 single letters (20 with the rare sounds covered) are targets,
    // every one of them comes up, other letters are a..y or A..Y without q, 5 to 25 labels show the target.
    void ziehen_data() {
        QTest::addColumn<bool>("gross");
        QTest::addColumn<bool>("giftschrank");
        QTest::newRow("klein") << false << false;
        QTest::newRow("gross") << true << false;
        QTest::newRow("klein, seltene Laute zu") << false << true;
        QTest::newRow("gross, seltene Laute zu") << true << true;
    }
    void ziehen() {
        QFETCH(bool, gross);
        QFETCH(bool, giftschrank);
        std::mt19937_64 g(7);
        const Fontsregeln::Zufall rnd = [&g] { return double(g() >> 11) * 0x1.0p-53; };
        QSet<QString> ziele, andere;
        QSet<int> schriften;
        int wenigste = Felder, meiste = 0;
        for (int n = 0; n < 4000; ++n) {
            const Fontsregeln::Aufgabe a = Fontsregeln::ziehen(rnd, gross, giftschrank);
            QCOMPARE(a.ziel, gross ? Fontsregeln::lautGross(a.laut) : Fontsregeln::lautKlein(a.laut));
            ziele.insert(a.ziel.toLower());
            int treffer = 0;
            for (int i = 1; i <= Felder; ++i) {
                if (a.text[i] == a.ziel) ++treffer;
                else andere.insert(a.text[i]);
                schriften.insert(a.schrift[i]);
            }
            wenigste = qMin(wenigste, treffer);
            meiste = qMax(meiste, treffer);
        }
        QString erwartet = QStringLiteral("abcdeghijklmnoprstuvwxyz");
        if (giftschrank) erwartet.remove(QRegularExpression(QStringLiteral("[cvxy]")));
        QStringList z(ziele.begin(), ziele.end()), e = erwartet.split(QString(), Qt::SkipEmptyParts);
        z.sort();
        QCOMPARE(z, e);
        QString abisy = QStringLiteral("abcdefghijklmnoprstuvwxy");
        if (gross) abisy = abisy.toUpper();
        QStringList o(andere.begin(), andere.end()), oe = abisy.split(QString(), Qt::SkipEmptyParts);
        o.sort();
        QCOMPARE(o, oe);  // the rare sounds still appear among the other letters, q and z never
        QVERIFY(wenigste >= 5 && meiste <= Felder);
        QCOMPARE(schriften.size(), Fontsregeln::Schriften);
        QVERIFY(*std::min_element(schriften.begin(), schriften.end()) == 1);
    }

    // The board as the window shows it: captions, faces, the key picture; a case of capitals hides the switch.
    void brettUndSchreibweise_data() {
        QTest::addColumn<int>("modus");
        QTest::newRow("groß und klein") << 1;
        QTest::newRow("nur groß") << 2;
        QTest::newRow("unbekannt") << 9;
    }
    void brettUndSchreibweise() {
        QFETCH(int, modus);
        neuesKind();
        KindEinstellungen().setZahl(KindEinstellungen::Buchstabenmodus, qint16(modus));
        KindEinstellungen().setZahl(KindEinstellungen::Schriftart, 5);
        naechsteBretter(brett(4, 3, 'm'));  // b, with m on Lbl(1..3)
        oeffnen();
        const bool gross = modus == 2;
        QCOMPARE(fenster->zielbuchstabe(), gross ? QStringLiteral("B") : QStringLiteral("b"));
        QCOMPARE(fenster->zielLaut(), 4);
        QCOMPARE(fenster->zielTaste(), 34);
        QCOMPARE(lbl(1)->text(), gross ? QStringLiteral("M") : QStringLiteral("m"));
        QCOMPARE(lbl(4)->text(), fenster->zielbuchstabe());
        QCOMPARE(lbl(4)->font().family(), QStringLiteral("Arial"));
        QCOMPARE(lbl(4)->font().pointSize(), 36);
        QCOMPARE(ding(feldName(QStringLiteral("padgroß"), 0))->isVisible(), !gross);
        QVERIFY(!ding(QStringLiteral("imgBild"))->Picture().isNull());
        QCOMPARE(ding<QLabel>(QStringLiteral("lblKind"))->text(), AktuellesKind);
        QCOMPARE(ding<QLabel>(QStringLiteral("lblKind"))->font().family(), QStringLiteral("Arial"));
        QVERIFY(klaenge().isEmpty());  // a new task says nothing
    }

    // In every face of the board a capital Y stands on the line: a Y hanging below it like a small y would
    // be marked as the wrong letter.
    void grossesYSteht() {
        Schriften::einrichten();
        for (int n = 1; n <= Fontsregeln::Schriften; ++n) {
            QFont f(Fontsregeln::schriftName(n));
            f.setPixelSize(48);
            const QRect y = QFontMetrics(f).boundingRect(QLatin1Char('Y'));
            QVERIFY2(y.bottom() <= 48 / 10, qPrintable(Fontsregeln::schriftName(n) + QStringLiteral(" shown as ") + QFontInfo(f).family()));
        }
    }

    // A click marks blue, a second one takes the mark away, each with the button sound; nothing in a solved task.
    void markieren() {
        neuesKind();
        oeffnen();
        markiere(3);
        QCOMPARE(farbe(3), QColor(0, 0, 255));
        markiere(3);
        QCOMPARE(farbe(3), QColor(0, 0, 0));
        QCOMPARE(klaenge(), (QStringList{QStringLiteral("Knopf2.wav"), QStringLiteral("Knopf2.wav")}));
        markiereZiele();
        pruefe();
        QCOMPARE(fenster->richtigeFelder(), Felder);
        QCOMPARE(farbe(3), QColor(0, 255, 0));
        Klang::protokollLeeren();
        const QByteArray vorher = Testumgebung::leseDatei(lg3());
        markiere(3);
        pruefe();
        QVERIFY(klaenge().isEmpty());
        QCOMPARE(farbe(3), QColor(0, 255, 0));
        QCOMPARE(Testumgebung::leseDatei(lg3()), vorher);  // a solved task is recorded once
        QCOMPARE(ding(QStringLiteral("kontrolle"))->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(lbl(3)->cursor().shape(), Qt::ArrowCursor);
    }

    // What the eye says, from the sound log: the board is b with `ablenker` labels m.
    void pruefen_data() {
        QTest::addColumn<int>("ablenker");
        QTest::addColumn<QString>("marken");  // "keine", "ziele bis auf eins", "eine falsche"
        QTest::addColumn<QStringList>("erwartet");
        const QString b = QStringLiteral("b.wav");
        QTest::newRow("nichts markiert") << 20 << "keine"
                                         << QStringList{"auge.wav", "Es fehlen noch.wav", "dik_fünf.wav", b};
        QTest::newRow("eins fehlt") << 10 << "ziele bis auf eins" << QStringList{"auge.wav", "Es fehlt noch.wav", "dik_ein.wav", b};
        QTest::newRow("elf fehlen") << 14 << "keine" << QStringList{"auge.wav", "Es fehlen noch.wav", "dik_elf.wav", b};
        QTest::newRow("einundzwanzig fehlen") << 4 << "keine" << QStringList{"auge.wav", "Es fehlen noch.wav", b};
        QTest::newRow("eine falsch, andere fehlen")
            << 10 << "eine falsche" << QStringList{"auge.wav", "Keiner der roten Buchstaben ist ein.wav", b};
    }
    void pruefen() {
        QFETCH(int, ablenker);
        QFETCH(QString, marken);
        QFETCH(QStringList, erwartet);
        neuesKind();
        naechsteBretter(brett(4, ablenker, 'm'));
        oeffnen();
        if (marken == QLatin1String("ziele bis auf eins")) {
            markiereZiele();
            markiere(Felder);
        } else if (marken == QLatin1String("eine falsche")) {
            markiere(1);
        }
        Klang::protokollLeeren();
        QColor waehrendDessen;
        waehrend(QStringLiteral("Keiner der roten Buchstaben ist ein.wav"), [&] { waehrendDessen = farbe(1); });
        pruefe();
        QCOMPARE(klaenge(), erwartet);
        QCOMPARE(fenster->versuche(), 1);
        QVERIFY(fenster->richtigeFelder() < Felder);
        if (marken == QLatin1String("eine falsche")) {
            QCOMPARE(waehrendDessen, QColor(255, 0, 0));
            QCOMPARE(farbe(1), QColor(0, 0, 255));  // still marked after the feedback
        }
        QVERIFY(!QFileInfo::exists(lg3()) || satz(39) == Satz::kodiereWert(Wert::int16(0)));
    }

    // Four tasks of the same sound solved after 1, 4, 2 and 1 checks: the running means and counts as stored.
    // The second task takes six checks: the fifth and sixth count as four, and the meter stays at 4.
    void statistik() {
        neuesKind();
        oeffnen();  // every number 0: target a on all 25 labels
        struct Schritt {
            int pruefungen;
            double mittel;
            qint16 anzahl;
        };
        for (const Schritt& s : {Schritt{1, 1.0, 1}, Schritt{6, 2.5, 2}, Schritt{2, 2.3, 3}, Schritt{1, 1.9, 4}}) {
            QCOMPARE(fenster->zielLaut(), 1);
            for (int n = 1; n < s.pruefungen; ++n) pruefe();
            markiereZiele();
            pruefe();
            QVERIFY(ding(QStringLiteral("vMeter"))->zeigt(bilder::bild(QStringLiteral("vMeter"), qMin(s.pruefungen, 4))));
            QCOMPARE(fenster->richtigeFelder(), Felder);
            QCOMPARE(satz(1), Satz::kodiereWert(Wert::dbl(s.mittel)));
            QCOMPARE(satz(36), Satz::kodiereWert(Wert::int16(s.anzahl)));
            druecke(QStringLiteral("imgNeu"));
            QCOMPARE(fenster->versuche(), 0);
        }
        QCOMPARE(satz(2), Satz::kodiereWert(Wert::int16(0)));  // the other sounds are untouched
    }

    // The lever or the door during the praise: the task the eye judged is recorded all the same.
    void hebelOderTuerWaehrendDesLobs_data() {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Hebel") << "imgNeu";
        QTest::newRow("Tür") << "imgende";
        QTest::newRow("Umschalter") << "padgroß(0)";
    }
    void hebelOderTuerWaehrendDesLobs() {
        QFETCH(QString, knopf);
        neuesKind();
        oeffnen();
        pruefe();
        pruefe();
        markiereZiele();
        waehrend(QStringLiteral("richtig.wav"), [&] { druecke(knopf); });
        pruefe();
        QCOMPARE(satz(1), Satz::kodiereWert(Wert::dbl(3.0)));
        QCOMPARE(satz(36), Satz::kodiereWert(Wert::int16(1)));
        if (knopf == QLatin1String("imgende")) QVERIFY(!fenster || !fenster->istGeladen());
        if (knopf == QLatin1String("imgNeu")) {
            QCOMPARE(fenster->versuche(), 0);  // the new task stays as it is: nothing of the old feedback follows
            QCOMPARE(farbe(1), QColor(0, 0, 0));
            QVERIFY(!klaenge().contains(QStringLiteral("Anlaut_a.wav")));
        }
    }

    // Switching the case after marking keeps the marks, and the check finds them.
    void umschaltenNachDemMarkieren() {
        neuesKind();
        naechsteBretter(brett(14, 6, 'l'));  // i, with l on Lbl(1..6)
        oeffnen();
        markiereZiele();
        markiere(2);
        markiere(2);
        druecke(feldName(QStringLiteral("padgroß"), 0));
        QVERIFY(fenster->grossschreibung());
        QCOMPARE(fenster->zielbuchstabe(), QStringLiteral("I"));
        QCOMPARE(lbl(1)->text(), QStringLiteral("L"));
        QCOMPARE(farbe(7), QColor(0, 0, 255));
        QVERIFY(ding(feldName(QStringLiteral("padgroß"), 0))->zeigt(ding(feldName(QStringLiteral("padgroß"), 2))->Picture()));
        pruefe();
        QCOMPARE(fenster->richtigeFelder(), Felder);
        QCOMPARE(satz(35 + 14), Satz::kodiereWert(Wert::int16(1)));
        QCOMPARE(satz(14), Satz::kodiereWert(Wert::dbl(1.0)));
        QVERIFY(klaenge().contains(QStringLiteral("Anlaut_I.wav")));
        druecke(feldName(QStringLiteral("padgroß"), 0));  // and back, in the solved task too
        QCOMPARE(lbl(1)->text(), QStringLiteral("l"));
        QCOMPARE(farbe(7), QColor(0, 255, 0));
    }

    // Robot and loudspeaker: the instruction, the lever hint of a solved task, the letter with its picture word.
    void roboterUndLautsprecher() {
        neuesKind();
        naechsteBretter(brett(4, 20, 'm'));
        oeffnen();
        druecke(QStringLiteral("lautsprecher"));
        QCOMPARE(klaenge(), (QStringList{"roboter.wav", "Klicke jedes.wav", "b.wav", "an.wav", "fontsAuge.wav"}));
        QVERIFY(ding(QStringLiteral("lautsprecher"))->zeigt(bilder::bild(QStringLiteral("roboter"), 0)));
        Klang::protokollLeeren();
        druecke(QStringLiteral("speaker"));
        QCOMPARE(klaenge(), (QStringList{"b.wav", "wie.wav", "Anlaut_b.wav"}));
        QVERIFY(Klang::protokoll().last().gefunden);
        markiereZiele();
        pruefe();
        Klang::protokollLeeren();
        druecke(QStringLiteral("lautsprecher"));
        QCOMPARE(klaenge(), (QStringList{"roboter.wav", "Hebelhinweis.wav"}));
    }

    // The rare-sound switch of the layout: 1 covers them, 2 admits them, another value leaves the last state.
    void giftschrank_data() {
        QTest::addColumn<QList<int>>("werte");  // record 43 at each activation
        QTest::addColumn<QList<bool>>("an");
        QTest::newRow("1 dann 2") << QList<int>{1, 2} << QList<bool>{true, false};
        QTest::newRow("1 dann 7") << QList<int>{1, 7} << QList<bool>{true, true};
        QTest::newRow("leer") << QList<int>{0} << QList<bool>{false};
    }
    void giftschrank() {
        QFETCH(QList<int>, werte);
        QFETCH(QList<bool>, an);
        neuesKind();
        const QString layout = QStringLiteral("Test%1.pad").arg(kinder);
        KindFreigaben().setTastatur(layout);
        const QString datei = DatenablagePfad + QStringLiteral("Zodevivaz\\") + layout;
        for (int i = 0; i < werte.size(); ++i) {
            {
                Satzdatei d(datei);
                for (int k = 1; k <= 42; ++k) d.setWert(k, Wert::int16(1));
                d.setWert(43, werte[i] ? Wert::int16(qint16(werte[i])) : Wert());
            }
            if (i == 0) oeffnen();
            else {  // back from another window of the program: the window reads the layout again
                auto* anderes = new Formular(QStringLiteral("anderes"));
                anderes->Show();
                anderes->Unload();
                QTest::qWait(1);
            }
            QCOMPARE(fenster->giftschrankAn(), an[i]);
        }
    }

    // Missing child files and layout: the standard layout, small letters, no message and nothing created.
    void ohneKinderdateien() {
        // chosen on the menu, then its folder goes (another workstation deleted the child)
        neuesKind();
        QVERIFY(Uebungstest::anmelden(AktuelleKlasse, AktuellesKind));
        const QString ordner = DatenablagePfad + QStringLiteral("klassen\\1a\\") + AktuellesKind;
        QVERIFY(QDir(Pfad::aufloesen(ordner)).removeRecursively());
        fenster = Uebungstest::öffnen<fonts>(QStringLiteral("fonts"));
        QVERIFY(fenster);
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!fenster->grossschreibung());
        QVERIFY(fenster->zielLaut() >= 1);
        QVERIFY(!ding(QStringLiteral("imgBild"))->Picture().isNull());
        QVERIFY(!QFileInfo::exists(Pfad::aufloesen(ordner)));
    }
};

QTEST_MAIN(TstFonts)
#include "tst_fonts.moc"
