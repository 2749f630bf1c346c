// "Wörter schreiben" as a child uses it: keys and letter labels, completion and stage-up, robot, lever,
// loudspeaker, door, and damaged word lists.
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/mm.h"
#include "exercises/words/durchgliedern2.h"
#include "exercises/words/woerterfenster.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testumgebung.h"
#include "woertertest.h"

namespace {
// A press: "T<n>" presses key Taste(n), "L<n>" the letter label Lbl(n).
using Druecke = QStringList;

// Keeps the text after the last backslash, so "Zodevivaz\\1\\m.wav" becomes "m.wav". A string
// without a backslash is returned whole.
QString kurz(const QString& pfad) { return pfad.section(QLatin1Char('\\'), -1); }

// Sounds and waits as one sequence: sound files by name, waits as numbers.
QStringList ablauf() {
    // Each logged wait stores in nachKlang how many sounds were played before it. For sounds [a,
    // b] and one wait {nachKlang 1, 0.3}, the loop yields "a", "0.3", "b". Letting k run up to
    // klaenge.size() inclusive also emits waits that come after the last sound.
    QStringList l;
    const auto& klaenge = Klang::protokoll();
    const auto& warten = Warten::protokoll();
    int w = 0;
    for (int k = 0; k <= klaenge.size(); ++k) {
        for (; w < warten.size() && warten[w].nachKlang <= k; ++w) l << QString::number(warten[w].sekunden);
        if (k < klaenge.size()) l << kurz(klaenge[k].datei);
    }
    return l;
}
}  // namespace

// Each test opens the window for Ben through oeffnen, presses keys or labels, then checks the
// boxes, the account records and the merged sound-and-wait log. cleanup closes the window and
// zeroes records 1 to 200, so words finished in one test do not carry into the next.
class TstDurchgliedern2 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Data root returned by Woertertest::einrichten. Account files, word lists and sound paths are
    // all built from it.
    QString ablage;
    // QPointer becomes null once the window is destroyed, which cleanup waits for before clearing
    // the records.
    QPointer<durchgliedern2> f;

    // For example, konto("lg2") gives ablage + "Klassen/1a/Ben/Ben.lg2".
    QString konto(const QString& endung) const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.") + endung; }
    template <typename T>
    T* ctl(const QString& name) {
        // A missing control ends the whole run through qFatal instead of letting a later call
        // dereference null.
        T* w = f->findChild<T*>(name);
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    QLabel* kasten(int i) { return ctl<QLabel>(feldName(QStringLiteral("LblBst"), i)); }
    Bild* taste(int i) { return ctl<Bild>(feldName(QStringLiteral("Taste"), i)); }
    Klicklabel* lbl(int i) { return ctl<Klicklabel>(feldName(QStringLiteral("Lbl"), i)); }

    // Opens the window for Ben at the given progress and letter mode.
    void oeffnen(int stufe, int punkte, int modus = 1, bool stufe32 = false) {
        {
            // Record 201 holds the stage and 202 the points, as the stage-up checks confirm.
            // stufe32 stores the stage as 32-bit, the form punktUndAnzeige expects to survive
            // saving. The block ends d's lifetime before the window opens.
            Satzdatei d(konto(QStringLiteral("lg2")));
            d.setWert(201, stufe32 ? Wert::int32(stufe) : Wert::int16(qint16(stufe)));
            d.setWert(202, Wert::int16(qint16(punkte)));
        }
        // Record 13 of lg1 is the letter mode. Rows use 1 for mixed case and 2 for capitals.
        Satzdatei(konto(QStringLiteral("lg1"))).setWert(13, Wert::int16(qint16(modus)));
        f = static_cast<durchgliedern2*>(Formular::holen(QStringLiteral("durchgliedern2")));
        f->Show();
        // The logs are cleared after Show, so the opening's sounds and waits are not part of any
        // expected sequence.
        Klang::protokollLeeren();
        Warten::protokollLeeren();
    }
    // "T11" presses Taste(11). Any entry not starting with T is taken as a label press, with its
    // number read after the first character.
    void druecken(const Druecke& d) {
        for (const QString& s : d) {
            const int i = s.mid(1).toInt();
            if (s.startsWith(QLatin1Char('T'))) taste(i)->MouseDown();
            else lbl(i)->MouseDown();
        }
    }
    QString kaesten() {
        QString s;
        // Empty boxes add nothing, so "Om" means boxes 1 and 2 hold letters and the rest are
        // blank.
        for (int i = 1; i <= 10; ++i) s += kasten(i)->text();
        return s;
    }
    QStringList klaenge() {
        QStringList l;
        // Drops the data-root prefix, turning logged paths into forms such as "wav\\Tür.wav".
        for (const auto& e : Klang::protokoll()) l << e.datei.mid(ablage.size());
        return l;
    }
    // Opens the file on every call, so it reads whatever the window has written by then.
    int satz(int r) { return Satzdatei(konto(QStringLiteral("lg2"))).wert(r).ganzzahl(); }

private slots:
    void initTestCase() {
        ablage = Woertertest::einrichten(tmp, QStringLiteral("1a"), QStringLiteral("Ben"));
        QVERIFY(!ablage.isEmpty());
        CoreFensterRegistrieren();
        WoerterFensterRegistrieren();
    }

    void cleanup() {
        if (f) f->Unload();
        QTRY_VERIFY(!f);
        // Records 1 to 200 are the per-word marks, for example 10 for Mofa and 23 for Rose. Stage
        // and points (201, 202) are set afresh by each oeffnen.
        for (int r = 1; r <= 200; ++r) Satzdatei(konto(QStringLiteral("lg2"))).setWert(r, Wert::int16(0));
    }

    // At stage 3 with 4 points, lamp 4 is lit and lamp 5 dark. The four-letter word shows box 4
    // and hides box 5. In letter mode 1 the first label reads "P" before anything is written.
    void aktivierung() {
        oeffnen(3, 4);
        QCOMPARE(ctl<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("Rute"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblKategorie"))->text(), QStringLiteral("3"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblPoints"))->text(), QStringLiteral("4"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Ben"));
        QVERIFY(ctl<Bild>(QStringLiteral("Lampe(4)"))->zeigt(ctl<Bild>(QStringLiteral("LampeAktiv"))->Picture()));
        QVERIFY(ctl<Bild>(QStringLiteral("Lampe(5)"))->zeigt(ctl<Bild>(QStringLiteral("LampeInaktiv"))->Picture()));
        QVERIFY(kasten(4)->isVisibleTo(f) && !kasten(5)->isVisibleTo(f));
        QVERIFY(!ctl<Bild>(QStringLiteral("imgVorgabe"))->Picture().isNull());
        QVERIFY(!taste(41)->Picture().isNull());                              // "Zodevivaz\1\sch.gif"
        QVERIFY(ctl<QLabel>(QStringLiteral("lblGiftschrank"))->isVisibleTo(f));  // the standard layout covers y x c v
        QCOMPARE(lbl(0)->text(), QStringLiteral("P"));
    }

    // position is the 1-based index of the next letter due. grau is the box shown grey while the
    // hint plays, for example box 2 for the "a" of Tal. eingabe shows the wrong letter for
    // "earlier" and "absent" hints but stays empty for "later" ones. In mode 1, lbl0 turns from
    // "P" to "p" once a letter is written, while mode 2 keeps "P". Key 41 sounds "Sch" but writes
    // only "S".
    void tastenUndLabels_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<Druecke>("druecke");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("geschrieben");
        QTest::addColumn<QString>("tastenklang");  // the sound of the last press
        QTest::addColumn<QString>("meldung");      // what the machine says after it
        QTest::addColumn<int>("grau");             // the box shown grey meanwhile, 0 for none
        QTest::addColumn<QString>("eingabe");      // lblEingabe afterwards
        QTest::addColumn<QString>("lbl0");         // the caption of the first letter label
        QTest::newRow("Oma: short o, then m small") << 1 << 0 << 1 << "Oma" << Druecke{"T11", "T35"} << 3 << "Om"
                                                    << "Zodevivaz\\1\\m.wav" << "" << 0 << "" << "p";
        QTest::newRow("Salz: Sch writes S") << 15 << 6 << 1 << "Salz" << Druecke{"T41"} << 2 << "S"
                                            << "Zodevivaz\\1\\Sch.wav" << "" << 0 << "" << "p";
        QTest::newRow("ÖL in capitals") << 1 << 2 << 2 << "ÖL" << Druecke{"T25"} << 2 << "Ö" << "Zodevivaz\\1\\Ö.wav" << ""
                                        << 0 << "" << "P";
        QTest::newRow("Öl: the label Ö") << 1 << 2 << 1 << "Öl" << Druecke{"L20"} << 2 << "Ö" << "Zodevivaz\\1\\Ö.wav" << ""
                                         << 0 << "" << "p";
        QTest::newRow("Tal: A later") << 1 << 3 << 1 << "Tal" << Druecke{"T16"} << 1 << "" << "Zodevivaz\\1\\A.wav"
                                      << "kommt erst später in dem Wort vor.wav" << 2 << "" << "P";
        QTest::newRow("Tal: label A later") << 1 << 3 << 1 << "Tal" << Druecke{"L7"} << 1 << ""
                                            << "Zodevivaz\\1\\Ak.wav" << "kommt erst später in dem Wort vor.wav" << 2
                                            << "" << "P";
        QTest::newRow("Mama: a later before earlier") << 1 << 7 << 1 << "Mama" << Druecke{"T35", "T15", "T16"} << 3
                                                      << "Ma" << "Zodevivaz\\1\\a.wav"
                                                      << "kommt erst später in dem Wort vor.wav" << 4 << "" << "p";
        QTest::newRow("Tal: T earlier") << 1 << 3 << 1 << "Tal" << Druecke{"T5", "T15", "T5"} << 3 << "Ta"
                                        << "Zodevivaz\\1\\t.wav" << "kam schon in dem Wort vor.wav" << 0 << "t" << "p";
        QTest::newRow("Tal: X absent") << 1 << 3 << 1 << "Tal" << Druecke{"T5", "T15", "T30"} << 3 << "Ta"
                                       << "Zodevivaz\\1\\x.wav" << "kommt nicht in dem Wort vor.wav" << 0 << "x" << "p";
    }
    // Opens at the row's progress, checks the word drawn, presses, then compares the state,
    // lblEingabe after one cursor tick, the sounds after the last press, and the final wait.
    void tastenUndLabels() {
        QFETCH(int, stufe);
        QFETCH(int, punkte);
        QFETCH(int, modus);
        QFETCH(QString, wort);
        QFETCH(Druecke, druecke);
        QFETCH(int, position);
        QFETCH(QString, geschrieben);
        QFETCH(QString, tastenklang);
        QFETCH(QString, meldung);
        QFETCH(int, grau);
        QFETCH(QString, eingabe);
        QFETCH(QString, lbl0);
        oeffnen(stufe, punkte, modus);
        QCOMPARE(f->aufgabenwort(), wort);
        // Watch the boxes while the presses wait.
        QList<int> grauGesehen;
        QTimer wache;
        // A zero-interval timer fires whenever the presses' waits spin the event loop. It records
        // each non-empty box whose text is grey (128, 128, 128), each box only once, so a grey
        // flash that has already ended is still seen.
        connect(&wache, &QTimer::timeout, this, [&] {
            for (int i = 1; i <= 10; ++i)
                if (!kasten(i)->text().isEmpty() && kasten(i)->palette().color(QPalette::WindowText) == QColor(128, 128, 128) &&
                    !grauGesehen.contains(i))
                    grauGesehen << i;
        });
        wache.start(0);
        // The cursor ticks every 500 ms of real time, not on the tests' time scale, and each tick empties
        // lblEingabe: on a loaded machine one fell between a press and the check. Held while the presses
        // run, and let tick once at the end.
        auto* cursor = ctl<QTimer>(QStringLiteral("Timer1"));
        QVERIFY(cursor->isActive());
        cursor->stop();
        druecken(druecke);
        wache.stop();
        QCOMPARE(f->position(), position);
        QCOMPARE(kaesten(), geschrieben);
        QCOMPARE(grauGesehen, grau ? QList<int>{grau} : QList<int>{});
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblEingabe"))->text(), eingabe);
        QCOMPARE(lbl(0)->text(), lbl0);
        // A 1 ms interval forces the held tick soon, so the emptying of lblEingabe can be awaited.
        // The normal 500 ms rate is restored afterwards.
        cursor->start(1);
        QTRY_COMPARE(ctl<QLabel>(QStringLiteral("lblEingabe"))->text(), QString());
        cursor->start(500);
        const QStringList k = klaenge();
        // The last occurrence of the key sound marks the final press. Everything after it must be
        // only the hint, whose path is prefixed with "wav\\".
        const int i = k.lastIndexOf(tastenklang);
        QVERIFY2(i >= 0, qPrintable(k.join(QStringLiteral(", "))));
        QCOMPARE(k.mid(i + 1), meldung.isEmpty() ? QStringList{} : QStringList{QStringLiteral("wav\\") + meldung});
        if (!meldung.isEmpty()) {
            // A later letter: measured after a key, 2.3 s after a label; earlier 2.33 s, absent 2.2 s.
            const double erwartet = meldung.startsWith(QLatin1String("kam")) ? 2.33
                                    : meldung.startsWith(QLatin1String("kommt nicht")) ? 2.2
                                    : druecke.last().startsWith(QLatin1Char('L'))       ? 2.3
                                        : MM::WaDa(ablage + QStringLiteral("wav\\") + meldung);
            // The merged log ends with the wait after the hint. QString::number formats both sides
            // alike, so 2.33 becomes "2.33".
            QCOMPARE(ablauf().last(), QString::number(erwartet));
        }
        // The window must not still count as busy once the sequence has finished.
        QVERIFY(!f->beschaeftigt());
    }

    // The last letter: green boxes, "richtig.wav", the progress, and at the tenth word the stage-up rewards.
    void vollendetUndAufstieg_data() {
        QTest::addColumn<Druecke>("druecke");
        QTest::addColumn<QString>("lampenwarten");
        QTest::newRow("keys") << Druecke{"T35", "T11", "T19", "T15"} << "0.15";
        // Lamp waits differ by input: 0.15 s after keys and 0.3 s after labels.
        QTest::newRow("labels") << Druecke{"L22", "L1", "L14", "L7"} << "0.3";
    }
    // Mofa is the tenth word of stage 1 with 9 points. Completing it sets word record 10, raises
    // the stage to 2, resets points to 0 and turns all ten lamps dark. Expected sequence:
    // "richtig.wav", 1.55, ten lamp sounds, then five rounds of "points2.wav".
    void vollendetUndAufstieg() {
        QFETCH(Druecke, druecke);
        QFETCH(QString, lampenwarten);
        oeffnen(1, 9);
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Mofa"));
        druecken(druecke);
        QCOMPARE(kaesten(), QStringLiteral("Mofa"));
        for (int i = 1; i <= 4; ++i) QCOMPARE(kasten(i)->palette().color(QPalette::Window), QColor(0, 255, 0));
        QVERIFY(!taste(0)->isEnabled());
        QVERIFY(!ctl<QTimer>(QStringLiteral("Timer1"))->isActive());
        const QStringList a = ablauf();
        QStringList erwartet{QStringLiteral("richtig.wav"), QStringLiteral("1.55")};
        for (int i = 0; i < 10; ++i) erwartet << QStringLiteral("points.wav") << lampenwarten;
        for (int i = 0; i < 5; ++i) erwartet << QStringLiteral("0.1") << QStringLiteral("points2.wav") << QStringLiteral("0.15");
        QCOMPARE(a.mid(a.indexOf(QStringLiteral("richtig.wav"))), erwartet);  // points 0: no blink afterwards
        QCOMPARE(satz(10), 1);
        QCOMPARE(satz(201), 2);
        QCOMPARE(satz(202), 0);
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblKategorie"))->text(), QStringLiteral("2"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblPoints"))->text(), QStringLiteral("0"));
        for (int i = 1; i <= 10; ++i)
            QVERIFY(ctl<Bild>(feldName(QStringLiteral("Lampe"), i))->zeigt(ctl<Bild>(QStringLiteral("LampeInaktiv"))->Picture()));
        // after completion the labels do nothing; the lever brings the stage's first word
        Klang::protokollLeeren();
        // A label press after completion must play nothing.
        lbl(0)->MouseDown();
        QVERIFY(Klang::protokoll().isEmpty());
        // The lever brings Sofa, the first word of the new stage, and enables the keys again.
        ctl<Bild>(QStringLiteral("imgNeu"))->MouseDown();
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Sofa"));
        QVERIFY(taste(0)->isEnabled());
    }

    // A word in the middle of a stage: one more point, and the display blinks the new lamp three times.
    void punktUndAnzeige() {
        oeffnen(3, 2, 1, true);  // a stage stored as 32-bit by the teacher page
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Rose"));
        druecken({"T4", "T11", "T17", "T2"});
        const QStringList a = ablauf();
        QStringList erwartet{QStringLiteral("richtig.wav"), QStringLiteral("1.55")};
        // Six entries are three on-off pairs for lamp 3. "Points.wav" is capitalised here, unlike
        // the stage-up's "points.wav", and the comparison is case-sensitive.
        for (int i = 0; i < 6; ++i) erwartet << QStringLiteral("Points.wav") << QStringLiteral("0.1");
        QCOMPARE(a.mid(a.indexOf(QStringLiteral("richtig.wav"))), erwartet);
        QCOMPARE(satz(23), 1);
        QCOMPARE(satz(202), 3);
        Satzdatei d(konto(QStringLiteral("lg2")));
        // The stage written back after the point must keep its 32-bit type.
        QCOMPARE(d.wert(201).typ(), VarTyp::Long);
        QCOMPARE(d.wert(201).ganzzahl(), 3);
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblPoints"))->text(), QStringLiteral("3"));
        QVERIFY(ctl<Bild>(QStringLiteral("Lampe(3)"))->zeigt(ctl<Bild>(QStringLiteral("LampeAktiv"))->Picture()));
    }

    // Another workstation holds Ben's folder past the lock's wait: the finished word is neither lost nor
    // said; it is kept and stored once the folder is free, with its point.
    void wortBeiBesetztemOrdner() {
        oeffnen(3, 2);
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Rose"));
        Meldung::protokollLeeren();
        {
            // While this object holds the folder's lock, the window has already shown 3 points but
            // record 23 stays unwritten.
            Testumgebung::FremdeSperre anderer(QFileInfo(konto(QStringLiteral("lg2"))).path());
            QVERIFY(anderer.gehalten());
            druecken({"T4", "T11", "T17", "T2"});
            QCOMPARE(ctl<QLabel>(QStringLiteral("LblPoints"))->text(), QStringLiteral("3"));
            QCOMPARE(satz(23), 0);
        }
        // Once the lock is released at the end of the scope, the deferred write must arrive
        // without a message box, leaving Meldung's log empty.
        QTRY_COMPARE(satz(23), 1);
        QCOMPARE(satz(202), 3);
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // Trampolin has nine letters and completes stage 17. The stage becomes 18 and stays 32-bit.
    // Five "points2.wav" are heard but no "Points.wav" lamp display.
    void stufe17Nach18() {
        oeffnen(17, 9, 1, true);
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Trampolin"));
        druecken({"T5", "T4", "T15", "T35", "T13", "T11", "T24", "T9", "T34"});
        QCOMPARE(satz(170), 1);
        QCOMPARE(satz(201), 18);
        QCOMPARE(satz(202), 0);
        QCOMPARE(Satzdatei(konto(QStringLiteral("lg2"))).wert(201).typ(), VarTyp::Long);
        QVERIFY(!ablauf().contains(QStringLiteral("Points.wav")));  // no display after reaching 18
        QCOMPARE(ablauf().count(QStringLiteral("points2.wav")), 5);
        // the next task draws from all 170 words and shows no lamps
        Uebungsfenster::zufallsquelleSetzen([] { return 0.5; });
        ctl<Bild>(QStringLiteral("imgNeu"))->MouseDown();
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Segel"));  // record 1 + Int(170 * 0.5) = 86
        // From stage 18 on, the lamps are hidden.
        QVERIFY(!ctl<Bild>(QStringLiteral("Lampe(1)"))->isVisibleTo(f));
    }

    // At stage 18 a source of 0.0 draws record 1, Oma. Completing it plays only "richtig.wav",
    // 1.55, the word and 1.5. Everything after the first Satzlaenge bytes stays identical, so
    // stage and points are untouched and only record 1 changes.
    void stufe18NurDerZaehler() {
        oeffnen(18, 0);
        Uebungsfenster::zufallsquelleSetzen([] { return 0.0; });
        ctl<Bild>(QStringLiteral("imgNeu"))->MouseDown();
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Oma"));
        QVERIFY(!ctl<Bild>(QStringLiteral("Lampe(1)"))->isVisibleTo(f));
        const QByteArray vorher = Testumgebung::leseDatei(konto(QStringLiteral("lg2")));
        Klang::protokollLeeren();
        Warten::protokollLeeren();
        druecken({"T11", "T35", "T15"});
        const QStringList a = ablauf();
        QCOMPARE(a.mid(a.indexOf(QStringLiteral("richtig.wav"))),
                 (QStringList{"richtig.wav", "1.55", "dg_Oma0.wav", "1.5"}));
        const QByteArray nachher = Testumgebung::leseDatei(konto(QStringLiteral("lg2")));
        QCOMPARE(satz(1), 1);
        QCOMPARE(nachher.mid(Satzlaenge), vorher.mid(Satzlaenge));
    }

    void roboter_data() {
        QTest::addColumn<Druecke>("druecke");
        QTest::addColumn<QStringList>("gesagt");
        // The empty entry at index 5 is the wait after the word file, which roboter fills in from
        // MM::WaDa for that file.
        QTest::newRow("first letter due") << Druecke{} << QStringList{"roboter.wav", "0.29", "Du sollst das Wort.wav", "2.1",
                                                                      "dg_Rose0.wav", "",
                                                                      "schreiben.wav", "1.1",
                                                                      "Welchen Laut hörst du am Anfang.wav", "2.68"};
        QTest::newRow("after two letters") << Druecke{"T4", "T11"}
                                           << QStringList{"roboter.wav", "0.29", "Bis jetzt hast du geschrieben.wav", "2.1",
                                                          "dg_Rose2.wav", "", "Was hörst du danach.wav", "2.3"};
    }
    void roboter() {
        QFETCH(Druecke, druecke);
        QFETCH(QStringList, gesagt);
        oeffnen(3, 2);
        druecken(druecke);
        Klang::protokollLeeren();
        Warten::protokollLeeren();
        // a key pressed while the robot speaks is dropped
        QTimer::singleShot(0, this, [this] { taste(17)->MouseDown(); });
        ctl<Bild>(QStringLiteral("imgAufgabe"))->Click();
        const QString wortdatei = gesagt.at(4);
        gesagt[5] = QString::number(MM::WaDa(ablage + QStringLiteral("wav3\\Rose\\") + wortdatei));
        QCOMPARE(ablauf(), gesagt);
        QVERIFY(klaenge().contains(QStringLiteral("wav3\\Rose\\") + wortdatei));
        QCOMPARE(f->position(), druecke.size() + 1);
        // When speech ends, the robot image is back at frame 0.
        QVERIFY(ctl<Bild>(QStringLiteral("imgAufgabe"))->zeigt(bilder::bild(QStringLiteral("roboter"), 0)));
    }

    void hebelLautsprecherTuer() {
        oeffnen(3, 3);
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Hose"));
        druecken({"T21", "T11"});
        QCOMPARE(f->position(), 3);
        Klang::protokollLeeren();
        Warten::protokollLeeren();
        ctl<Bild>(QStringLiteral("speaker"))->MouseDown();
        // The loudspeaker repeats only the word, then waits 1.5 s.
        QCOMPARE(ablauf(), (QStringList{"dg_Hose0.wav", "1.5"}));
        ctl<Bild>(QStringLiteral("imgNeu"))->MouseDown();
        // mid(2) skips the loudspeaker's two entries, since the logs were not cleared. The lever
        // resets to the same word at position 1 with empty boxes and the capital "P".
        QCOMPARE(ablauf().mid(2), (QStringList{"hebel.wav", "0.3"}));
        QVERIFY(ctl<Bild>(QStringLiteral("imgHebel"))->zeigt(bilder::bild(QStringLiteral("imgHebel"), 0)));
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Hose"));
        QCOMPARE(f->position(), 1);
        QCOMPARE(kaesten(), QString());
        QCOMPARE(lbl(0)->text(), QStringLiteral("P"));
        Klang::protokollLeeren();
        ctl<Bild>(QStringLiteral("imgende"))->MouseDown();
        // The door plays only "Tür.wav", unloads the window and shows Haupt. Haupt is unloaded so
        // it does not stay open into later tests.
        QCOMPARE(klaenge(), QStringList{"wav\\Tür.wav"});
        QVERIFY(!f->istGeladen());
        Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
        QVERIFY(haupt && haupt->isVisible());
        haupt->Unload();
    }

    // A damaged list gives no task: keys, robot and loudspeaker off; the lever and the door still work.
    void beschaedigteListe_data() {
        // Each row damages record 1 differently: filler, blank, eleven letters, or a relative
        // path. The empty row removes the list file instead.
        QTest::addColumn<QString>("wort");  // what record 1 holds; empty: no list at all
        QTest::newRow("missing list") << "";
        QTest::newRow("filler") << "*";
        QTest::newRow("empty word") << " ";
        QTest::newRow("eleven letters") << "Pampelmusen";
        QTest::newRow("a path") << "..\\..\\x";
    }
    void beschaedigteListe() {
        QFETCH(QString, wort);
        const QString liste = ablage + QStringLiteral("data/wortschatz.dg1");
        // The real list bytes are saved so that the end of the test can restore them for later
        // tests. The word is trimmed before storing, so the " " row stores empty text.
        const QByteArray echt = Testumgebung::leseDatei(liste);
        if (wort.isEmpty()) QFile::remove(liste);
        else Satzdatei(liste).setText(1, wort.trimmed());
        oeffnen(1, 0);
        QCOMPARE(f->aufgabenwort(), QString());
        QVERIFY(!taste(0)->isEnabled());
        // With no task, the robot is disabled and box 1 stays hidden. Label presses are silent,
        // and only the lever's "hebel.wav" plays.
        QVERIFY(!ctl<Bild>(QStringLiteral("imgAufgabe"))->isEnabled());
        QVERIFY(!kasten(1)->isVisibleTo(f));
        lbl(1)->MouseDown();
        QVERIFY(Klang::protokoll().isEmpty());
        ctl<Bild>(QStringLiteral("imgNeu"))->MouseDown();
        QCOMPARE(klaenge(), QStringList{"wav\\hebel.wav"});
        QCOMPARE(QFileInfo::exists(liste), !wort.isEmpty());  // a missing list is not created
        ctl<Bild>(QStringLiteral("imgende"))->MouseDown();
        QVERIFY(!f->istGeladen());
        Testumgebung::schreibeDatei(liste, echt);
    }

    // A letter mode other than 1 or 2 reads the mixed-case list; no list without an extension is touched.
    void andererBuchstabenmodus() {
        // Mode 3 at stage 1 with 0 points draws Oma, the same first word that mode 1 gives.
        oeffnen(1, 0, 3);
        QCOMPARE(f->aufgabenwort(), QStringLiteral("Oma"));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("data/wortschatz.")));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("data/wortschatz")));
    }
};

// Creates a full GUI application, since these tests show windows.
QTEST_MAIN(TstDurchgliedern2)
#include "tst_durchgliedern2.moc"
