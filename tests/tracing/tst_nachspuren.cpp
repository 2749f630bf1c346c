// Letter tracing played as a child and a teacher would: the entry screen, the training, the test and the
// teacher page, on a copy of the small sample store.
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/tracing/nachspuren0.h"
#include "exercises/tracing/nachspuren2.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/film/shockwaveflash.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/warten.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace {
QStringList klaenge() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
    return l;
}

// Runs an action once, inside the wait of a handler, as soon as a sound of that name has started.
class Sobald : public QObject {
public:
    Sobald(const QString& klang, std::function<void()> tun) : klang_(klang), tun_(std::move(tun)) {
        takt_.setInterval(0);
        QObject::connect(&takt_, &QTimer::timeout, this, [this] {
            if (!klaenge().contains(klang_)) return;
            takt_.stop();
            tun_();
            getan = true;
        });
        takt_.start();
    }
    bool getan = false;

private:
    QString klang_;
    std::function<void()> tun_;
    QTimer takt_;
};

// The random value that draws sound n.
double laut(int n) { return (n - 0.5) / 35; }
}  // namespace

class TstNachspuren : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<Formular> fenster;
    int kinder = 0;

    void neuesKind(int modus = 1, int schriftart = 1, int duktus = 1) {
        AktuellesKind = QStringLiteral("Kind%1").arg(++kinder);
        QCOMPARE(KinderKontoAnlegen(AktuelleKlasse, AktuellesKind), KontoErgebnis::Angelegt);
        KindEinstellungen e;
        e.setZahl(KindEinstellungen::Buchstabenmodus, qint16(modus));
        e.setZahl(KindEinstellungen::Schriftart, qint16(schriftart));
        e.setZahl(KindEinstellungen::Schreibduktus, qint16(duktus));
    }
    // The training opens from its menu tile for the current child; the other windows of the exercise as the
    // training opens them, by name.
    void oeffnen(const char* name) {
        const QString fenstername = QString::fromLatin1(name);
        if (Uebungstest::kachelVon(fenstername) != 0) {
            QVERIFY(Uebungstest::anmelden(AktuelleKlasse, AktuellesKind));
            fenster = Uebungstest::kachel(Uebungstest::kachelVon(fenstername));
        } else {
            fenster = Formular::holen(fenstername);
            if (fenster) fenster->Show();
        }
        QVERIFY(fenster);
        Klang::protokollLeeren();
    }
    template <typename T = Bild>
    T* ding(const QString& name) const { return fenster->findChild<T*>(name); }
    Bild* taste(int i) const { return ding(feldName(QStringLiteral("Taste"), i)); }
    QLabel* lbl(int i) const { return ding<QLabel>(feldName(QStringLiteral("Lbl"), i)); }
    void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void klick(const QString& name) { klick(ding(name)); }
    QString film(const char* spieler = "ShockwaveFlash1") const {
        return ding<ShockwaveFlash>(QString::fromLatin1(spieler))->Movie().section(QStringLiteral("swf\\"), 1);
    }
    Nachspuren2* test() const { return static_cast<Nachspuren2*>(fenster.data()); }
    // The key index of a letter as the test's labels show it (long vowels: their own key).
    int tasteVon(const QString& b) const {
        for (int i = 0; i <= 35; ++i)
            if (lbl(i)->isVisibleTo(fenster) && (lbl(i)->text() == b || (lbl(i)->text() == QLatin1String("QU") && b == QLatin1String("Qu"))))
                return i;
        return -1;
    }
    int falscheTaste() const { return tasteVon(test()->Aufgabenbuchstabe) == 34 ? 33 : 34; }
    Wert statistik(int satz) const { return Satzdatei(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg6"))).wert(satz); }
    // The window becomes the active one again, as after another window of the program has closed.
    void wiederAktivieren() {
        Formular* anderes = new Formular(QStringLiteral("Zwischendurch"));
        anderes->Show();
        anderes->Unload();
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        Uebungsfenster::zufallsquelleSetzen([] { return laut(18); });  // m
    }
    void cleanup() {
        for (Formular* f : Formular::alle())
            if (f->objectName().startsWith(QLatin1String("Nachspuren")) || f->objectName() == QLatin1String("einstNachspuren"))
                f->Unload();
        QTest::qWait(1);
        Formular::aufgeschobeneZerstoeren();
        Uebungsfenster::zufallsquelleSetzen([] { return laut(18); });
    }

    void registriert() {
        for (const char* name : {"Nachspuren0", "Nachspuren1", "Nachspuren2", "einstNachspuren"})
            QVERIFY2(!QString::fromLatin1(Formular::holen(QString::fromLatin1(name))->metaObject()->className()).contains(QLatin1String("Platzhalter")), name);
        Formular::aufgeschobeneZerstoeren();
    }

    // Entry screen: the films are the capital A of QuarzN, style ag, whatever the child's settings.
    void einstiegFilmeUndSchrift_data() {
        QTest::addColumn<int>("schriftart");
        QTest::addColumn<QString>("schrift");
        QTest::newRow("QuarzB, durchgehend") << 3 << QStringLiteral("QuarzB");
        QTest::newRow("Arial zeigt QuarzN") << 5 << QStringLiteral("QuarzN");
    }
    void einstiegFilmeUndSchrift() {
        QFETCH(int, schriftart);
        QFETCH(QString, schrift);
        neuesKind(2, schriftart, 2);
        oeffnen("Nachspuren0");
        QCOMPARE(film("Flash1"), QStringLiteral("QuarzN\\ag\\A-gr-1.swf"));
        QCOMPARE(film("Flash2"), QStringLiteral("QuarzN\\ag\\A-gr-2.swf"));
        QVERIFY(ding<ShockwaveFlash>(QStringLiteral("Flash1"))->filmGeladen());
        QCOMPARE(ding<QLabel>(QStringLiteral("lblKind"))->text(), AktuellesKind);
        QCOMPARE(ding<QLabel>(QStringLiteral("lblKind"))->font().family(), schrift);
        QCOMPARE(ding<QLabel>(QStringLiteral("lblWarten"))->font().family(), schrift);
    }

    // The door opens only when "Tür.wav" has played out, and closes the screen 0.3 s later.
    void einstiegTuer() {
        neuesKind();
        oeffnen("Nachspuren0");
        const double laenge = Klang::laengeMs(DatenablagePfad + QStringLiteral("wav\\Tür.wav")) / 1000.0;
        QVERIFY(laenge > 0.05);
        const QPixmap offen = bilder::bild(QStringLiteral("imgTür"), 1);
        Bild* tuer = ding(QStringLiteral("imgende"));
        double geoeffnet = -1;
        QTimer takt;
        takt.setInterval(0);
        connect(&takt, &QTimer::timeout, this, [&] {
            if (geoeffnet < 0 && tuer && tuer->zeigt(offen)) geoeffnet = Warten::uhr();
        });
        takt.start();
        const double start = Warten::uhr();
        klick(tuer);
        QVERIFY(geoeffnet >= 0);
        QVERIFY2(geoeffnet - start >= laenge, qPrintable(QString::number(geoeffnet - start)));
        QVERIFY(!fenster->istGeladen());
        QVERIFY(Formular::finden(QStringLiteral("Haupt"))->isVisible());
    }

    // A mode button while the robot speaks: the training opens and the robot's rest touches nothing.
    void einstiegKnopfWaehrendRoboter() {
        neuesKind();
        oeffnen("Nachspuren0");
        QPointer<Formular> einstieg = fenster;
        Sobald knopf(QStringLiteral("nachspuren01.wav"), [this] { klick(feldName(QStringLiteral("imgOk"), 1)); });
        klick(QStringLiteral("Image3"));
        QVERIFY(knopf.getan);
        QVERIFY(!klaenge().contains(QStringLiteral("nachspuren02.wav")));
        QVERIFY(!einstieg || !einstieg->istGeladen());
        Formular::aufgeschobeneZerstoeren();
        QVERIFY(!einstieg);
        Formular* uebung = Formular::finden(QStringLiteral("Nachspuren1"));
        QVERIFY(uebung && uebung->isVisible());
    }

    // Training: a at the start without a sound; ek says "ek.wav" and shows the film of e.
    void uebungStartUndKurzvokal() {
        neuesKind();
        oeffnen("Nachspuren1");
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\A-kl-1.swf"));
        QVERIFY(ding<ShockwaveFlash>(QStringLiteral("ShockwaveFlash1"))->filmGeladen());
        QVERIFY(!ding(QStringLiteral("imgBild"))->Picture().isNull());
        QVERIFY(klaenge().isEmpty());
        klick(taste(2));
        QCOMPARE(klaenge(), QStringList{QStringLiteral("ek.wav")});
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\e-kl-1.swf"));
        for (int i : {27, 28, 36, 41}) QVERIFY(!taste(i)->isVisibleTo(fenster));
        // the loudspeaker before and after: letter, "wie", the key's word
        Klang::protokollLeeren();
        klick(QStringLiteral("speaker"));
        QCOMPARE(klaenge(), (QStringList{"ek.wav", "wie.wav", "Anlaut_ek.wav"}));
    }

    // Capitals only: qu is "Qugr", spoken as "Qu"; the switch is hidden and the labels are capitals.
    void uebungNurGross() {
        neuesKind(2);
        oeffnen("Nachspuren1");
        QVERIFY(!ding(feldName(QStringLiteral("padgroß"), 0))->isVisibleTo(fenster));
        QCOMPARE(lbl(6)->text(), QStringLiteral("QU"));
        QCOMPARE(lbl(0)->text(), QStringLiteral("P"));
        QCOMPARE(lbl(11)->text(), QStringLiteral("Ü"));
        QCOMPARE(lbl(30)->text(), QStringLiteral("ch"));  // hidden labels keep their captions
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\A-gr-1.swf"));
        klick(taste(0));
        QCOMPARE(klaenge(), QStringList{QStringLiteral("Qu.wav")});
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\Qugr-gr-1.swf"));
        Klang::protokollLeeren();
        klick(QStringLiteral("speaker"));
        QCOMPARE(klaenge(), (QStringList{"Qu.wav", "wie.wav", "Anlaut_Qu.wav"}));
    }

    // A key pressed during the sound of another: the last one pressed is the film shown.
    void uebungLetzteTasteGilt() {
        neuesKind();
        oeffnen("Nachspuren1");
        Sobald n(QStringLiteral("m.wav"), [this] { klick(taste(34)); });
        klick(taste(35));
        QVERIFY(n.getan);
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\n-kl-1.swf"));
    }

    // The switch changes the film's case of the same letter; back again, the labels are as before.
    void uebungUmschalten() {
        neuesKind(1, 2, 2);
        oeffnen("Nachspuren1");
        klick(taste(35));
        const QPixmap m = ding(QStringLiteral("imgBild"))->Picture();
        QStringList vorher;
        for (int i = 0; i <= 36; ++i) vorher << lbl(i)->text();
        Bild* schalter = ding(feldName(QStringLiteral("padgroß"), 0));
        klick(schalter);
        QCOMPARE(film(), QStringLiteral("QuarzS\\dg\\m-gr-1.swf"));
        QCOMPARE(lbl(6)->text(), QStringLiteral("Qu"));
        QCOMPARE(lbl(22)->text(), QStringLiteral("M"));
        QVERIFY(ding(QStringLiteral("imgBild"))->zeigt(m));
        klick(taste(0));
        QCOMPARE(film(), QStringLiteral("QuarzS\\dg\\Qu-gr-1.swf"));
        klick(schalter);
        QStringList nachher;
        for (int i = 0; i <= 36; ++i) nachher << lbl(i)->text();
        QCOMPARE(nachher, vorher);
        QCOMPARE(lbl(0)->font().family(), QStringLiteral("QuarzS"));
    }

    // Test: the same sound solved after 1, 2 and 4 presses; the statistics hold the running mean.
    void testStatistik() {
        neuesKind();
        oeffnen("Nachspuren2");
        QCOMPARE(test()->Aufgabenbuchstabe, QStringLiteral("m"));
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\m-kl-2.swf"));
        const double mittel[3] = {1, 1.5, 2.3};
        const int falsch[3] = {0, 1, 5};
        for (int runde = 0; runde < 3; ++runde) {
            for (int i = 0; i < falsch[runde]; ++i) klick(taste(falscheTaste()));
            if (falsch[runde]) QCOMPARE(lbl(falscheTaste())->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            Klang::protokollLeeren();
            QStringList farbenBeiRichtig;  // every letter is black while "richtig.wav" plays
            Sobald beiRichtig(QStringLiteral("richtig.wav"), [&] {
                for (int i = 0; i <= 35; ++i) farbenBeiRichtig << lbl(i)->palette().color(QPalette::WindowText).name();
            });
            klick(taste(tasteVon(QStringLiteral("m"))));
            QVERIFY(beiRichtig.getan);
            QCOMPARE(farbenBeiRichtig, QStringList(36, QStringLiteral("#000000")));
            QCOMPARE(test()->Gelöst, 1);
            QCOMPARE(lbl(35)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
            QCOMPARE(klaenge().first(), QStringLiteral("richtig.wav"));
            QVERIFY(klaenge().endsWith(QStringLiteral("Anlaut_m.wav")));
            QCOMPARE(Satz::kodiereWert(statistik(18)), Satz::kodiereWert(Wert::dbl(mittel[runde])));
            QCOMPARE(Satz::kodiereWert(statistik(53)), Satz::kodiereWert(Wert::int16(qint16(runde + 1))));
            Klang::protokollLeeren();
            klick(taste(0));  // solved: further presses do nothing
            QVERIFY(klaenge().isEmpty());
            klick(QStringLiteral("roboter"));
            QVERIFY(klaenge().contains(QStringLiteral("Hebelhinweis.wav")));
            klick(QStringLiteral("imgNeu"));
            QCOMPARE(test()->Gelöst, 0);
            QCOMPARE(lbl(34)->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }

    // A press and a lever pull during the right answer's feedback: the task is recorded once, as it was.
    void testDruckWaehrendRueckmeldung() {
        neuesKind();
        oeffnen("Nachspuren2");
        const int m = tasteVon(QStringLiteral("m"));
        Sobald zweimal(QStringLiteral("richtig.wav"), [&] {
            Uebungsfenster::zufallsquelleSetzen([] { return laut(4); });  // the next task is b
            klick(taste(m));
            klick(QStringLiteral("imgNeu"));
        });
        klick(taste(m));
        QVERIFY(zweimal.getan);
        QCOMPARE(statistik(53).zahl(), 1.0);
        QCOMPARE(statistik(18).zahl(), 1.0);
        QCOMPARE(statistik(39).zahl(), 0.0);
        QCOMPARE(test()->Aufgabenbuchstabe, QStringLiteral("b"));
        QCOMPARE(test()->Gelöst, 0);
    }

    // Capitals in the middle of a task turn the task and the film; after a re-activation the keys are right again.
    void testUmschaltenUndWiederAktivieren() {
        neuesKind();
        oeffnen("Nachspuren2");
        klick(ding(feldName(QStringLiteral("padgroß"), 0)));
        QCOMPARE(test()->Aufgabenbuchstabe, QStringLiteral("M"));
        QCOMPARE(ding<QLabel>(QStringLiteral("lblGewählt"))->text(), QStringLiteral("M"));
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\M-gr-2.swf"));
        QCOMPARE(lbl(35)->text(), QStringLiteral("M"));
        wiederAktivieren();
        QCOMPARE(test()->Aufgabenbuchstabe, QStringLiteral("m"));
        QCOMPARE(lbl(35)->text(), QStringLiteral("m"));
        QCOMPARE(lbl(0)->text(), QStringLiteral("qu"));
        klick(taste(35));
        QCOMPARE(test()->Gelöst, 1);
    }

    // Capitals only: the task qu is "Qu" under the label "QU", with the film of the capital QU.
    void testQuNurGross() {
        Uebungsfenster::zufallsquelleSetzen([] { return laut(24); });
        neuesKind(2);
        oeffnen("Nachspuren2");
        QCOMPARE(test()->Aufgabenbuchstabe, QStringLiteral("Qu"));
        QCOMPARE(lbl(0)->text(), QStringLiteral("QU"));
        QCOMPARE(film(), QStringLiteral("QuarzN\\ag\\Qugr-gr-2.swf"));
        klick(taste(0));
        QCOMPARE(test()->Gelöst, 1);
        QVERIFY(klaenge().contains(QStringLiteral("Anlaut_Qu.wav")));
    }

    // The short-vowel key answers its vowel, with its own sound and word.
    void testKurzvokal() {
        Uebungsfenster::zufallsquelleSetzen([] { return laut(1); });
        neuesKind();
        oeffnen("Nachspuren2");
        klick(taste(15));
        QCOMPARE(test()->Gelöst, 1);
        QCOMPARE(lbl(16)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QVERIFY(klaenge().contains(QStringLiteral("ak.wav")));
        QVERIFY(klaenge().endsWith(QStringLiteral("Anlaut_ak.wav")));
        QCOMPARE(statistik(1).zahl(), 1.0);
    }

    // Short or missing child files read as empty records: lower case, no font or style folder, the standard
    // layout; a Buchstabenmodus of neither value counts as 1. Nothing is said, nothing breaks.
    void fehlendeDateien_data() {
        QTest::addColumn<bool>("kurz");
        QTest::newRow("Dateien fehlen") << false;
        QTest::newRow("Dateien zu kurz, Modus 3") << true;
    }
    void fehlendeDateien() {
        QFETCH(bool, kurz);
        neuesKind(3);
        const QString lg0 = Pfad::aufloesen(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg0")));
        const QString lg1 = Pfad::aufloesen(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg1")));
        if (kurz) {
            Testumgebung::schreibeDatei(lg0, Testumgebung::leseDatei(lg0).left(13 * 128));
            Testumgebung::schreibeDatei(lg1, Testumgebung::leseDatei(lg1).left(13 * 128));
        } else {
            QVERIFY(QFile::remove(lg0) && QFile::remove(lg1));
        }
        Meldung::protokollLeeren();
        oeffnen("Nachspuren2");
        QCOMPARE(film(), QStringLiteral("m-kl-2.swf"));
        QVERIFY(ding(feldName(QStringLiteral("padgroß"), 0))->isVisibleTo(fenster));
        QVERIFY(!taste(35)->Picture().isNull());
        klick(taste(35));
        QCOMPARE(test()->Gelöst, 1);
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!QFileInfo::exists(lg1) || kurz);
    }

    // The teacher page: a new account, then results and the writing style.
    void seiteNeuesKonto() {
        neuesKind();
        oeffnen("einstNachspuren");
        auto farbe = [this](const char* name, int i) { return ding<QLabel>(feldName(QLatin1String(name), i))->palette().color(QPalette::Window); };
        for (int s = 1; s <= 35; ++s) {
            QVERIFY(ding<QLabel>(feldName(QStringLiteral("LblNachspuren2"), s))->text().isEmpty());
            QCOMPARE(farbe("LblNachspuren2", s), QColor(192, 192, 192));
            QCOMPARE(farbe("LblNachspuren3", s), QColor(192, 192, 192));
        }
        QCOMPARE(ding<QLabel>(QStringLiteral("LblNachspurenGesamt(1)"))->text(), QStringLiteral("0"));
        QCOMPARE(ding<QLabel>(QStringLiteral("LblNachspurenGesamt(2)"))->text(), QStringLiteral("0"));
        QCOMPARE(farbe("LblNachspurenGesamt", 2), QColor(128, 128, 128));
        QVERIFY(ding<QRadioButton>(QStringLiteral("optDuktus(1)"))->isChecked());
        QCOMPARE(film("Flash1"), QStringLiteral("QuarzN\\ag\\n-kl-1.swf"));
        QCOMPARE(film("Flash2"), QStringLiteral("QuarzN\\dg\\n-kl-1.swf"));
    }

    void seiteErgebnisse() {
        neuesKind();
        {
            Satzdatei d(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg6")));
            d.setWert(1, Wert::dbl(2.5));
            d.setWert(36, Wert::int16(2));
            d.setWert(18, Wert::dbl(2.4));  // a mean without a count
        }
        oeffnen("einstNachspuren");
        auto text = [this](const char* name, int i) { return ding<QLabel>(feldName(QLatin1String(name), i))->text(); };
        auto farbe = [this](const char* name, int i) { return ding<QLabel>(feldName(QLatin1String(name), i))->palette().color(QPalette::Window); };
        QCOMPARE(text("LblNachspuren2", 1), QStringLiteral("2,5"));
        QCOMPARE(farbe("LblNachspuren2", 1), QColor(128, 0, 0));
        QCOMPARE(text("LblNachspuren2", 18), QStringLiteral("2,4"));
        QCOMPARE(farbe("LblNachspuren2", 18), QColor(0, 128, 0));
        QCOMPARE(text("LblNachspuren3", 1), QStringLiteral("2"));
        QVERIFY(text("LblNachspuren3", 18).isEmpty());
        QCOMPARE(farbe("LblNachspuren3", 18), QColor(128, 128, 128));
        QCOMPARE(text("LblNachspurenGesamt", 2), QStringLiteral("2,4"));
        QCOMPARE(farbe("LblNachspurenGesamt", 2), QColor(0, 128, 0));
        QCOMPARE(text("LblNachspurenGesamt", 1), QStringLiteral("2"));
    }

    void seiteDuktus() {
        neuesKind();
        oeffnen("einstNachspuren");
        klick(ding<QRadioButton>(QStringLiteral("optDuktus(2)")));
        QCOMPARE(Satz::kodiereWert(KindEinstellungen().wert(KindEinstellungen::Schreibduktus)), Satz::kodiereWert(Wert::int16(2)));
        fenster->Unload();
        QTest::qWait(1);
        Formular::aufgeschobeneZerstoeren();
        oeffnen("einstNachspuren");
        QVERIFY(ding<QRadioButton>(QStringLiteral("optDuktus(2)"))->isChecked());
        // a value of neither option selects none
        KindEinstellungen().setZahl(KindEinstellungen::Schreibduktus, 7);
        fenster->Unload();
        QTest::qWait(1);
        Formular::aufgeschobeneZerstoeren();
        oeffnen("einstNachspuren");
        QVERIFY(!ding<QRadioButton>(QStringLiteral("optDuktus(1)"))->isChecked());
        QVERIFY(!ding<QRadioButton>(QStringLiteral("optDuktus(2)"))->isChecked());
    }
};

QTEST_MAIN(TstNachspuren)
#include "tst_nachspuren.moc"
