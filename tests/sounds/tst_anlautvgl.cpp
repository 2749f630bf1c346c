// Comparing initial sounds played as a child: scripted draws over a small "Padmod.mdl", the button states,
// the success sequence and its one statistics entry, a store without pairs.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "konto/satzdatei.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/sounds/anlautvgl.h"
#include "exercises/sounds/laute.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "konto/kindeinstellungen.h"
#include "anlauttest.h"
#include "testumgebung.h"

using namespace Anlauttest;

namespace {
// A task as the draw's numbers: groups, positions, first and partner slot, the partner set of a count.
QList<double> aufgabe(std::array<int, 4> g, std::array<int, 4> p, int erster, int partner, int set = 2, int sets = 2) {
    QList<double> z;
    for (int x : g) z << (x - 0.5) / 7;
    for (int x : p) z << (x - 0.5) / 15;
    z << (erster - 0.5) / 4 << (partner - 0.5) / 4 << (set - 0.5) / sets;
    return z;
}
// t u b n; the pair t in slots 1 and 3
const QList<double> kTPaar = aufgabe({3, 4, 6, 7}, {1, 1, 1, 1}, 1, 3);
}  // namespace

class TstAnlautVgl : public QObject, Fensterprobe<AnlautVgl> {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    QString lg8() const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben.lg8"); }
    void knopf(int i) { klick(QStringLiteral("imgKnopf(%1)").arg(i)); }
    // "Padmod.mdl": two sets for the keys of t d u o p n m w f, one for every other key.
    void padmod(bool paare = true) {
        const QString p = ablage + QStringLiteral("Zodevivaz/Padmod.mdl");
        QFile::remove(p);
        Satzdatei d(p);
        for (int k = 1; k <= 42; ++k) d.setWert(k, Wert::int16(1));
        if (paare)
            for (const char* l : {"t", "d", "u", "o", "p", "n", "m", "w", "f"})
                for (int s = 1; s <= Laute::Anzahl; ++s)
                    if (Laute::klein(s) == QLatin1String(l)) d.setWert(Laute::taste(s), Wert::int16(2));
    }
    [[nodiscard]] bool oeffnen(const QList<double>& zahlen, int modus = 1) {
        schliessen();
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Ben")).setZahl(KindEinstellungen::Buchstabenmodus, qint16(modus));
        return Fensterprobe::oeffnen(QStringLiteral("AnlautVgl"), zahlen);
    }
    QString looks() {
        QString s;
        for (int i = 1; i <= 4; ++i) s += QString::number(w->look(i));
        return s;
    }
    double satz(int r) {
        Satzdatei d(lg8());
        return d.wert(r).zahl();
    }
    int t() const {
        for (int s = 1; s <= Laute::Anzahl; ++s)
            if (Laute::klein(s) == QLatin1String("t")) return s;
        return 0;
    }

private slots:
    void initTestCase() {
        ablage = einrichten(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
        padmod();
    }
    void cleanup() { schliessen(); }

    // b has one set: it never forms the pair; the partner picture is t's other set.
    void aufgabeZiehen() {
        QVERIFY(oeffnen(aufgabe({6, 3, 4, 7}, {1, 1, 1, 1}, 1, 2).mid(0, 10) + kTPaar));  // b: no set drawn
        QCOMPARE(w->aufgabe().ziel, t());
        QCOMPARE(w->bilddatei(1), QStringLiteral("Zodevivaz\\1\\T.gif"));
        QCOMPARE(w->bilddatei(3), QStringLiteral("Zodevivaz\\2\\T.gif"));
        QCOMPARE(w->bilddatei(2), QStringLiteral("Zodevivaz\\1\\U.gif"));
        QCOMPARE(w->bilddatei(4), QStringLiteral("Zodevivaz\\1\\N.gif"));
        for (int i = 1; i <= 4; ++i) QVERIFY(!ctl<Bild>(QStringLiteral("Bildauswahl(%1)").arg(i))->Picture().isNull());
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), QStringLiteral("?"));
        QCOMPARE(ctl<QWidget>(QStringLiteral("imgNeu"))->geometry(), QRect(702, 266, 51, 51));  // the lever's knob only
        klick(QStringLiteral("imgSprecher(3)"));
        klick(QStringLiteral("imgSprecher(2)"));
        QCOMPARE(gespielt(), (QStringList{"Zodevivaz\\2\\Anlaut_T.wav", "Zodevivaz\\1\\Anlaut_U.wav"}));
    }

    void knoepfe_data() {
        QTest::addColumn<QString>("druecke");
        QTest::addColumn<QString>("looks");  // 0 pressed, 1 raised, 2 red, 3 green
        QTest::addColumn<int>("gedrueckt");
        QTest::addColumn<int>("versuche");
        QTest::addColumn<QString>("zuletzt");  // the last sound heard
        QTest::newRow("a button twice") << "11" << "1111" << 0 << 0 << "wav\\knopf.wav";
        QTest::newRow("a wrong pair") << "24" << "1212" << 2 << 1 << "wav\\falsch.wav";
        QTest::newRow("a press on red releases all") << "242" << "1111" << 0 << 1 << "wav\\hebelkaputt.wav";
        QTest::newRow("a raised one after red") << "241" << "0111" << 1 << 1 << "wav\\knopf.wav";
        QTest::newRow("the pair") << "31" << "3131" << 2 << 1 << "Zodevivaz\\2\\Anlaut_T.wav";
    }
    void knoepfe() {
        QFETCH(QString, druecke);
        QFETCH(QString, looks);
        QFETCH(int, gedrueckt);
        QFETCH(int, versuche);
        QFETCH(QString, zuletzt);
        QVERIFY(oeffnen(kTPaar));
        for (QChar c : druecke) knopf(c.digitValue());
        QCOMPARE(this->looks(), looks);
        QCOMPARE(w->gedrueckt(), gedrueckt);
        QCOMPARE(w->versuche(), versuche);
        QCOMPARE(gespielt().last(), zuletzt);
        QVERIFY(ctl<Bild>(QStringLiteral("vMeter"))->zeigt(bilder::bild(QStringLiteral("vMeter"), versuche)));
    }

    // Right after five wrong pairs: the meter stays at 4 and the statistics get 4; the sequence in order.
    void erfolg() {
        QFile::remove(lg8());
        QVERIFY(oeffnen(kTPaar));
        for (int n = 0; n < 5; ++n) {
            knopf(2);
            knopf(4);
            knopf(2);
        }
        Klang::protokollLeeren();
        knopf(3);
        knopf(1);
        QVERIFY(w->geloest());
        QVERIFY(ctl<Bild>(QStringLiteral("vMeter"))->zeigt(bilder::bild(QStringLiteral("vMeter"), 4)));
        QCOMPARE(satz(t()), 4.0);
        QCOMPARE(satz(35 + t()), 1.0);
        const QStringList p(QStringLiteral("wav\\points.wav"));
        QCOMPARE(gespielt(), QStringList({"wav\\knopf.wav", "wav\\knopf.wav"}) + p + p + p + p +
                                 QStringList({"wav\\richtig.wav", "Zodevivaz\\1\\T.wav", "wav\\wie.wav", "Zodevivaz\\1\\Anlaut_T.wav",
                                              "wav\\und.wav", "Zodevivaz\\2\\Anlaut_T.wav"}));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), QStringLiteral("T"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->text(), QStringLiteral("t"));
        // the two other pictures are gone, their speakers mute; buttons do nothing now
        QVERIFY(ctl<Bild>(QStringLiteral("Bildauswahl(2)"))->Picture().isNull());
        Klang::protokollLeeren();
        klick(QStringLiteral("imgSprecher(2)"));
        knopf(2);
        QVERIFY(gespielt().isEmpty());
        klick(QStringLiteral("roboter"));
        QCOMPARE(gespielt(), (QStringList{"wav\\roboter.wav", "wav\\Hebelhinweis.wav"}));
    }

    // Solved, both letters read whole: the small letter in the corner of the capital's card covers no
    // stroke of the capital (its bowl stays a "P").
    void beideBuchstabenLesbar() {
        QVERIFY(oeffnen(aufgabe({6, 4, 3, 7}, {2, 1, 1, 1}, 1, 3)));  // p u t n; the pair p in slots 1 and 3
        knopf(3);
        knopf(1);
        QVERIFY(w->geloest());
        auto* gross = ctl<QLabel>(QStringLiteral("LblAnlautGroß"));
        auto* klein = ctl<QLabel>(QStringLiteral("LblAnlautKlein"));
        QCOMPARE(gross->text(), QStringLiteral("P"));
        QCOMPARE(klein->text(), QStringLiteral("p"));
        QVERIFY(klein->isVisible() && gross->geometry().intersects(klein->geometry()));
        const QRect karte = gross->geometry();
        klein->hide();
        const QImage allein = w->grab(karte).toImage();
        klein->show();
        const QImage beide = w->grab(karte).toImage();
        int striche = 0, verdeckt = 0;
        for (int y = 0; y < allein.height(); ++y)
            for (int x = 0; x < allein.width(); ++x)
                if (qGray(allein.pixel(x, y)) < 128) {
                    ++striche;
                    verdeckt += qGray(beide.pixel(x, y)) >= 128;
                }
        QVERIFY(striche > 50);
        QCOMPARE(verdeckt, 0);
    }

    // The card of every sound once solved: capital and small letter both whole and apart, also for the
    // sounds of two and three letters. A sound no task draws is shown as the success shows it.
    void karte_data() {
        QTest::addColumn<int>("laut");
        for (int l = 1; l <= Laute::Anzahl; ++l) QTest::newRow(Laute::laut(l).klein) << l;
    }
    void karte() {
        QFETCH(int, laut);
        const auto [g, p] = platz(laut);
        if (g == 0 || Laute::selten(laut)) {
            QVERIFY(oeffnen(kTPaar));
            w->buchstabenZeigen(Laute::gross(laut), Laute::klein(laut));
        } else {
            {
                Satzdatei d(ablage + QStringLiteral("Zodevivaz/Padmod.mdl"));
                d.setWert(Laute::taste(laut), Wert::int16(2));
            }
            QVERIFY(oeffnen(aufgabe(gruppenMit(g), {p, 1, 1, 1}, 1, 3)));
            QCOMPARE(w->aufgabe().ziel, laut);
            knopf(3);
            knopf(1);
            QVERIFY(w->geloest());
        }
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), Laute::gross(laut));
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->text(), Laute::klein(laut));
        const QString unlesbar = karteUnlesbar(w);
        QVERIFY2(unlesbar.isEmpty(), qPrintable(unlesbar));
    }

    // A lever before solving writes nothing; lever or door during the success sequence: recorded once.
    void hebelUndTuer_data() {
        QTest::addColumn<QString>("waehrend");
        QTest::newRow("lever") << "imgNeu";
        QTest::newRow("door") << "imgende";
    }
    void hebelUndTuer() {
        QFETCH(QString, waehrend);
        QFile::remove(lg8());
        QVERIFY(oeffnen(kTPaar + kTPaar));
        knopf(2);
        klick(QStringLiteral("imgNeu"));
        QVERIFY(!QFile::exists(lg8()) || satz(35 + t()) == 0);
        QCOMPARE(w->gedrueckt(), 0);
        const int menue = Uebungstest::menüGezeigt();
        int mitten = 0;
        QTimer pruefer;  // clicks once the pair is judged, while its sounds play
        pruefer.setInterval(0);
        connect(&pruefer, &QTimer::timeout, this, [&] {
            if (mitten || !w || !w->geloest()) return;
            ++mitten;
            klick(waehrend);
        });
        knopf(1);
        pruefer.start();
        knopf(3);
        pruefer.stop();
        QCOMPARE(mitten, 1);
        QTRY_COMPARE(satz(35 + t()), 1.0);
        QCOMPARE(satz(t()), 1.0);
        if (waehrend == QLatin1String("imgende")) {
            QTRY_VERIFY(!w);
            QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
        } else {
            QVERIFY(!w->geloest());
            QCOMPARE(w->versuche(), 0);
            QVERIFY(!gespielt().contains(QStringLiteral("wav\\und.wav")));
        }
    }

    // Capitals only: the small label stays hidden, the capital label shows the mixed form.
    void nurGross() {
        QVERIFY(oeffnen(aufgabe({5, 3, 4, 6}, {7, 1, 1, 1}, 2, 1), 2));
        QVERIFY(!ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->isVisibleTo(w));
        knopf(1);
        knopf(2);
        QVERIFY(w->geloest());
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblAnlautGroß"))->text(), QStringLiteral("T"));
        QVERIFY(!ctl<QLabel>(QStringLiteral("LblAnlautKlein"))->isVisibleTo(w));
    }

    // No key has a second set: no task, buttons inactive, lever and door live; the window does not hang.
    void keinePaare() {
        padmod(false);
        QVERIFY(oeffnen({}));
        QVERIFY(!w->hatAufgabe());
        knopf(1);
        klick(QStringLiteral("imgSprecher(1)"));
        QVERIFY(gespielt().isEmpty());
        klick(QStringLiteral("imgNeu"));
        QCOMPARE(gespielt(), QStringList{"wav\\hebel.wav"});
        QVERIFY(!w->hatAufgabe());
        const int menue = Uebungstest::menüGezeigt();
        klick(QStringLiteral("imgende"));
        QTRY_VERIFY(!w);
        QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
        padmod();
    }
};

QTEST_MAIN(TstAnlautVgl)
#include "tst_anlautvgl.moc"
