// Letters by pictures played as a child: scripted draws, answers, the statistics, the busy guard.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "konto/satzdatei.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/sounds/bibu.h"
#include "exercises/sounds/laute.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "konto/kindeinstellungen.h"
#include "anlauttest.h"
#include "testumgebung.h"

using namespace Anlauttest;

namespace {
// A task as the draw's numbers: four groups, four positions, the target slot.
QList<double> aufgabe(std::array<int, 4> g, std::array<int, 4> p, int zielslot) {
    QList<double> z;
    for (int x : g) z << (x - 0.5) / 7;
    for (int x : p) z << (x - 0.5) / 15;
    z << (zielslot - 0.5) / 4;
    return z;
}
}  // namespace

class TstBibu : public QObject, Fensterprobe<Bibu> {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    QString lg4() const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg4"); }
    // Opens the window for Ben with a layout, a case mode and the draws' numbers.
    // False when the window did not open ready.
    [[nodiscard]] bool oeffnen(const QList<double>& zahlen, const QString& tastatur = QStringLiteral("'Alle Laute.pad"), int modus = 1) {
        schliessen();
        KindFreigaben(QStringLiteral("1a"), QStringLiteral("Ben")).setTastatur(tastatur);
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Buchstabenmodus, qint16(modus));
        return Fensterprobe::oeffnen(QStringLiteral("Bibu"), zahlen) && w->bereit();
    }
    void knopf(int i) { klick(QStringLiteral("imgKnopf(%1)").arg(i)); }
    double satz(int r) {
        Satzdatei d(lg4());
        return d.wert(r).zahl();
    }

private slots:
    void initTestCase() {
        ablage = einrichten(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
    }
    void cleanup() { schliessen(); }

    // t d / u o / b p / n m: slot 1 holds t; the same task again is refused for the next one.
    void nieDasselbeZiel() {
        const QList<double> t = aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 1);
        QVERIFY(oeffnen(t + t + aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 2)));
        QVERIFY(!w->seltenAus());
        QCOMPARE(Laute::klein(w->aufgabe().ziel), QStringLiteral("t"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), QStringLiteral("T"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->text(), QStringLiteral("t"));
        QVERIFY(!ctl<Bild>(QStringLiteral("Image1"))->Picture().isNull());
        klick(QStringLiteral("imgNeu"));
        QCOMPARE(Laute::klein(w->aufgabe().ziel), QStringLiteral("u"));
        QCOMPARE(gespielt().first(), QStringLiteral("wav\\hebel.wav"));
    }

    // Under the rare-sound cover x is refused as the target, yet stays in a slot of the next task.
    void seltenNichtAlsZiel() {
        QVERIFY(oeffnen(aufgabe({5, 3, 4, 6}, {12, 1, 1, 1}, 1) + aufgabe({5, 3, 4, 6}, {12, 2, 2, 2}, 2), QStringLiteral("'Standard.pad")));
        QVERIFY(w->seltenAus());
        QCOMPARE(Laute::klein(w->aufgabe().ziel), QStringLiteral("d"));
        QCOMPARE(Laute::klein(w->aufgabe().plaetze.laut[1]), QStringLiteral("x"));
    }

    // Three wrong, then right: 4 tries; the buttons pressed stay pressed, nothing after the right one counts.
    void versucheUndStatistik() {
        QFile::remove(lg4());
        QVERIFY(oeffnen(aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 4)));  // n is the target
        const int n = w->aufgabe().ziel;
        knopf(1);
        QCOMPARE(gespielt(), (QStringList{"wav\\knopf.wav", "wav\\falsch.wav"}));
        QCOMPARE(w->look(1), int(Anlautfenster::Falsch));
        Klang::protokollLeeren();
        knopf(1);  // the same button again
        QVERIFY(gespielt().isEmpty());
        QCOMPARE(w->versuche(), 1);
        knopf(2);
        knopf(3);
        Klang::protokollLeeren();
        knopf(4);
        QCOMPARE(gespielt(), (QStringList{"wav\\knopf.wav", "wav\\richtig.wav", "Zodevivaz\\1\\N.wav", "wav\\wie.wav",
                                          "Zodevivaz\\1\\Anlaut_N.wav"}));
        QVERIFY(w->geloest());
        QCOMPARE(w->look(4), int(Anlautfenster::Richtig));
        QVERIFY(ctl<Bild>(QStringLiteral("vMeter"))->zeigt(bilder::bild(QStringLiteral("vMeter"), 4)));
        QCOMPARE(satz(n), 4.0);
        QCOMPARE(satz(35 + n), 1.0);
        Klang::protokollLeeren();
        knopf(4);
        QVERIFY(gespielt().isEmpty());
        QCOMPARE(w->versuche(), 4);
        // The robot now gives the lever hint; a new task, right at once, stores 1 try.
        klick(QStringLiteral("roboter"));
        QCOMPARE(gespielt(), (QStringList{"wav\\roboter.wav", "wav\\Hebelhinweis.wav"}));
        Uebungstest::zufallVorgeben(aufgabe({1, 2, 3, 4}, {1, 1, 1, 1}, 3));
        klick(QStringLiteral("imgNeu"));
        const int t = w->aufgabe().ziel;
        QCOMPARE(Laute::klein(t), QStringLiteral("t"));
        knopf(3);
        QCOMPARE(satz(t), 1.0);
        QCOMPARE(satz(n), 4.0);
    }

    // While a sequence runs, every click is dropped: the door, another button, a speaker.
    void besetzt() {
        QVERIFY(oeffnen(aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 1)));
        const int menue = Uebungstest::menüGezeigt();
        int imLauf = 0;
        QTimer::singleShot(0, this, [&] {
            if (w->bereit()) return;
            ++imLauf;
            klick(QStringLiteral("imgende"));
            knopf(3);
            klick(QStringLiteral("imgSprecher(2)"));
        });
        knopf(2);
        QCOMPARE(imLauf, 1);
        QVERIFY(w && w->istGeladen());
        QCOMPARE(w->versuche(), 1);
        QCOMPARE(w->look(3), int(Anlautfenster::Normal));
        QVERIFY(!gespielt().contains(QStringLiteral("Zodevivaz\\1\\U.wav")));
        QVERIFY(w->bereit());
        // Idle, the door works.
        klick(QStringLiteral("imgende"));
        QTRY_VERIFY(!w);
        QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
    }

    // Capitals only: "SCH" centred, no small letter; pictures and sounds still from "Sch".
    void nurGross() {
        QVERIFY(oeffnen(aufgabe({5, 3, 4, 6}, {7, 1, 1, 1}, 1), QStringLiteral("'Alle Laute.pad"), 2));
        auto* gross = ctl<QLabel>(QStringLiteral("LblAnlautGroß"));
        QCOMPARE(gross->text(), QStringLiteral("SCH"));
        QVERIFY(gross->alignment() & Qt::AlignHCenter);
        QVERIFY(!ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->isVisibleTo(w));
        QCOMPARE(w->bilddatei(), QStringLiteral("Zodevivaz\\1\\Sch.gif"));
        QVERIFY(!ctl<Bild>(QStringLiteral("Image1"))->Picture().isNull());
        klick(QStringLiteral("imgSprecher(1)"));
        QCOMPARE(gespielt(), QStringList{"Zodevivaz\\1\\Sch.wav"});
        QVERIFY(ctl<Bild>(QStringLiteral("imgSprecher(1)"))->Picture().isNull());
        Klang::protokollLeeren();
        klick(QStringLiteral("speaker"));
        QCOMPARE(gespielt(), QStringList{"Zodevivaz\\1\\Anlaut_Sch.wav"});
    }

    // The card of every sound, in both case modes: the capital whole, the small letter whole and apart from it.
    // A sound no task draws is shown as a task shows it.
    void karte_data() {
        QTest::addColumn<int>("laut");
        QTest::addColumn<int>("modus");
        for (int modus : {1, 2})
            for (int l = 1; l <= Laute::Anzahl; ++l)
                QTest::addRow("%s, %s", Laute::laut(l).klein, modus == 1 ? "capitals and small letters" : "capitals only") << l << modus;
    }
    void karte() {
        QFETCH(int, laut);
        QFETCH(int, modus);
        const auto [g, p] = platz(laut);
        if (g == 0) {
            QVERIFY(oeffnen(aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 1), QStringLiteral("'Alle Laute.pad"), modus));
            w->buchstabenZeigen(Laute::gross(laut, modus), Laute::klein(laut));
        } else {
            QVERIFY(oeffnen(aufgabe(gruppenMit(g), {p, 1, 1, 1}, 1), QStringLiteral("'Alle Laute.pad"), modus));
            QCOMPARE(w->aufgabe().ziel, laut);
        }
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), Laute::gross(laut, modus));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->isVisibleTo(w), modus == 1);
        const QString unlesbar = karteUnlesbar(w);
        QVERIFY2(unlesbar.isEmpty(), qPrintable(unlesbar));
    }

    // A layout that is missing falls back to the standard one; a missing picture leaves the frame empty.
    void fehlendeDateien() {
        QFile::remove(ablage + QStringLiteral("Zodevivaz/1/t.gif"));
        QVERIFY(oeffnen(aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 1), QStringLiteral("'Gibt es nicht.pad")));
        QVERIFY(w->seltenAus());  // the standard layout covers the rare sounds
        QCOMPARE(Laute::klein(w->aufgabe().ziel), QStringLiteral("t"));
        QVERIFY(ctl<Bild>(QStringLiteral("Image1"))->Picture().isNull());
        klick(QStringLiteral("roboter"));
        QCOMPARE(gespielt(), (QStringList{"wav\\roboter.wav", "wav\\Welchen Laut hörst du bei dem Wort.wav",
                                          "Zodevivaz\\1\\Anlaut_T.wav", "wav\\Am Anfang.wav", "wav\\bibu.wav"}));
    }
};

QTEST_MAIN(TstBibu)
#include "tst_bibu.moc"
