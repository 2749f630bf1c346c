// The floating initial-sound table of the sound-position exercise, opened from the exercise as a child
// does: switches, the child's file, the exercise's own switches, the labels' font, the corner buttons.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/position/positionfenster.h"
#include "exercises/position/wolaut.h"
#include "exercises/position/wolautanlauttab.h"
#include "exercises/position/wolautstand.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace {
std::mt19937_64 g_zufall;

int anzahl(const QString& datei) {
    int n = 0;
    for (const auto& e : Klang::protokoll()) n += e.datei.section(QLatin1Char('\\'), -1) == datei;
    return n;
}

// The label (and switch) index of each letter in the table, and its keys (Tastennummer).
struct Zeile {
    int label;
    QList<int> tasten;
};
const QMap<QChar, Zeile>& tabelle() {
    static const QMap<QChar, Zeile> t = {
        {'a', {7, {16, 17}}}, {'b', {24, {34}}}, {'d', {13, {19}}}, {'e', {4, {3, 4}}},   {'f', {14, {20}}},
        {'g', {15, {21}}},    {'h', {16, {22}}}, {'i', {2, {10, 11}}}, {'k', {18, {24}}}, {'l', {19, {25}}},
        {'m', {22, {36}}},    {'n', {23, {35}}}, {'o', {1, {12, 13}}}, {'p', {0, {14}}},  {'r', {8, {5}}},
        {'s', {12, {18}}},    {'t', {9, {6}}},   {'u', {3, {8, 9}}},   {'w', {5, {2}}},   {'z', {10, {7}}}};
    return t;
}
// Keys and labels of the six letters without a switch, the umlauts and the longer sounds.
const QList<int> kNieTasten = {1, 15, 23, 26, 27, 28, 29, 30, 31, 32, 33, 37, 38, 39, 40, 41, 42};
const QList<int> kNieLabels = {6, 11, 17, 20, 21, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
}  // namespace

class TstWoLautAnlauttab : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<WoLaut> w;

    QString lgd() const { return Pfad::aufloesen(WoLautStand::pfad(AktuelleKlasse, AktuellesKind)); }
    template <typename T>
    static T* ctl(QWidget* f, const QString& name) {
        T* c = f ? f->findChild<T*>(name) : nullptr;
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    woLautAnlauttab* tab() { return dynamic_cast<woLautAnlauttab*>(Formular::finden(QStringLiteral("woLautAnlauttab"))); }
    QCheckBox* schalter(QChar b) { return ctl<QCheckBox>(tab(), feldName(QStringLiteral("ChkLaut"), tabelle()[b].label)); }
    QCheckBox* woSchalter(int n) { return ctl<QCheckBox>(w, feldName(QStringLiteral("ChkLaut"), n)); }
    Bild* taste(int k) { return ctl<Bild>(tab(), feldName(QStringLiteral("Taste"), k - 1)); }
    QLabel* lbl(int i) { return ctl<QLabel>(tab(), feldName(QStringLiteral("Lbl"), i)); }
    static void klick(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }
    static bool eins(int satz, const QString& datei) { return Satzdatei(datei).wert(satz).gleich(1); }

    void wortbilder(const QStringList& woerter) {
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder"));
        const QByteArray gif = Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/bilder/dg_affe.gif"));
        QDir(ordner).removeRecursively();
        for (const QString& wort : woerter) Testumgebung::schreibeDatei(ordner + QStringLiteral("/dg_") + wort + QStringLiteral(".gif"), gif);
    }
    // The child's file with only these letters on and record 81 as given.
    void stand(const QString& buchstaben, qint16 waehlbar = -1) {
        WoLautStand::Stand s;
        for (QChar c : buchstaben) s.aktiv[WoLautStand::nummer(c)] = true;
        s.lautWaehlbar = waehlbar;
        WoLautStand::schreiben(lgd(), s);
    }
    void oeffnen() {
        w = Uebungstest::öffnen<WoLaut>(QStringLiteral("WoLaut"));
        QVERIFY(w);
        klick(ctl<Bild>(w, QStringLiteral("ImgMiniAnlaut")));
        QVERIFY(tab() && tab()->isVisible());
    }
    // The letters switched on in the file, in the table and in the exercise agree for all 20 letters.
    void stimmenUeberein() {
        for (auto it = tabelle().cbegin(); it != tabelle().cend(); ++it) {
            const int n = WoLautStand::nummer(it.key());
            const bool an = eins(n, lgd());
            QCOMPARE(schalter(it.key())->isChecked(), an);
            QCOMPARE(woSchalter(n)->isChecked(), an);
            for (int k : it.value().tasten) QCOMPARE(taste(k)->isVisible(), an);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        QVERIFY(Uebungstest::anmelden(QStringLiteral("1a"), QStringLiteral("Anna")));
        Uebungsfenster::zufallsquelleSetzen([] { return std::uniform_real_distribution<double>(0, 1)(g_zufall); });
        QVERIFY(QFileInfo::exists(Pfad::aufloesen(DatenablagePfad + QStringLiteral("wav\\Knopf2.wav"))));
        QCOMPARE(QGuiApplication::screens().size(), 2);
    }
    void init() {
        g_zufall.seed(11);
        Klang::protokollLeeren();
        Meldung::protokollLeeren();
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, 1);
        KindFreigaben(AktuelleKlasse, AktuellesKind).setTastatur(KindFreigaben::StandardTastatur());
    }
    void cleanup() {
        if (w) Uebungstest::schliessen(w);
        if (Formular* t = Formular::finden(QStringLiteral("woLautAnlauttab"))) t->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

    // Switching the letters off one by one: every click is written at once and mirrored into the
    // exercise; the last letter on stays on (the six letters without a switch do not count, even while
    // they hold 1 as in a new account), and the tasks ask only for letters that are on.
    void abschalten_data() {
        QTest::addColumn<bool>("neuesKonto");
        QTest::newRow("neues Konto") << true;
        QTest::newRow("gesperrte schon 0") << false;
    }
    void abschalten() {
        QFETCH(bool, neuesKonto);
        if (neuesKonto) {
            WoLautStand::Stand s;
            for (int n = 1; n <= 26; ++n) s.aktiv[n] = true;
            s.lautWaehlbar = 11;
            WoLautStand::schreiben(lgd(), s);
        } else {
            stand(QStringLiteral("abdefghiklmnoprstuwz"));
        }
        wortbilder({"zebra", "blitz", "rose", "banane"});
        oeffnen();
        stimmenUeberein();
        const QList<QChar> buchstaben = tabelle().keys();
        for (QChar b : buchstaben) {
            QVERIFY(schalter(b)->isVisible());
            const int vorher = anzahl(QStringLiteral("Knopf2.wav"));
            klick(schalter(b));
            QCOMPARE(anzahl(QStringLiteral("Knopf2.wav")), vorher + 1);
            QCOMPARE(eins(WoLautStand::nummer(b), lgd()), b == buchstaben.last());
            stimmenUeberein();
        }
        // The locked letters kept what they held.
        for (int n : {3, 10, 17, 22, 24, 25}) QCOMPARE(eins(n, lgd()), neuesKonto);
        klick(schalter('z'));  // still the last one
        QVERIFY(eins(26, lgd()));
        stimmenUeberein();

        klick(ctl<Bild>(w, QStringLiteral("Maske")));
        for (int i = 0; i < 4; ++i) {
            klick(ctl<Bild>(w, QStringLiteral("imgHebel")));
            QCOMPARE(ctl<QLabel>(w, QStringLiteral("LblBu"))->text(), QStringLiteral("Z z"));
        }
    }

    // What the table shows: keys follow the letters' records, the switches show only when the child may
    // choose; the six letters without a switch, the umlauts and longer sounds never show.
    void anzeige_data() {
        QTest::addColumn<qint16>("waehlbar");
        QTest::addColumn<QString>("an");
        QTest::newRow("wählbar, E aus") << qint16(-1) << QStringLiteral("abdfghiklmnoprstuwz");
        QTest::newRow("neues Konto: 11") << qint16(11) << QStringLiteral("aeiou");
        QTest::newRow("nicht wählbar, E aus") << qint16(0) << QStringLiteral("abdfghiklmnoprstuwz");
        QTest::newRow("nicht wählbar, nur E") << qint16(0) << QStringLiteral("e");
    }
    void anzeige() {
        QFETCH(qint16, waehlbar);
        QFETCH(QString, an);
        stand(an + QStringLiteral("cjqvxy"), waehlbar);
        oeffnen();
        for (auto it = tabelle().cbegin(); it != tabelle().cend(); ++it) {
            const bool ein = an.contains(it.key());
            QCOMPARE(schalter(it.key())->isVisible(), waehlbar != 0);
            QCOMPARE(schalter(it.key())->isChecked(), ein);
            QVERIFY(lbl(it.value().label)->isVisible());
            for (int k : it.value().tasten) {
                QCOMPARE(taste(k)->isVisible(), ein);
                QCOMPARE(taste(k)->Picture().isNull(), false);
            }
        }
        for (int k : kNieTasten) QVERIFY2(!taste(k)->isVisible() || taste(k)->Picture().isNull(), qPrintable(QString::number(k)));
        QVERIFY(taste(23)->Picture().isNull());  // j never gets a picture
        for (int i : kNieLabels) QVERIFY2(!lbl(i)->isVisible(), qPrintable(QString::number(i)));
        int schalterZahl = 0;
        for (QCheckBox* c : tab()->ChkLaut) schalterZahl += c->isVisible();
        QCOMPARE(schalterZahl, waehlbar ? 20 : 0);
    }

    // A click turns a record of 0 (or an empty one) on and anything else off, and the exercise follows.
    void umschalten_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<bool>("danach");
        QTest::newRow("1 wird 0") << QStringLiteral("1") << false;
        QTest::newRow("0 wird 1") << QStringLiteral("0") << true;
        QTest::newRow("leer wird 1") << QStringLiteral("leer") << true;
        QTest::newRow("5 zeigt aus und wird 0") << QStringLiteral("5") << false;
        QTest::newRow("-1 zeigt aus und wird 0") << QStringLiteral("-1") << false;
    }
    void umschalten() {
        QFETCH(QString, vorher);
        QFETCH(bool, danach);
        stand(QStringLiteral("ab"));
        {
            Satzdatei d(lgd());
            d.setWert(13, vorher == QStringLiteral("leer") ? Wert() : Wert::int16(qint16(vorher.toInt())));
        }
        oeffnen();
        QCOMPARE(schalter('m')->isChecked(), vorher == QStringLiteral("1"));
        klick(schalter('m'));
        QCOMPARE(Satzdatei(lgd()).wert(13).typ(), VarTyp::Integer);
        QCOMPARE(eins(13, lgd()), danach);
        QCOMPARE(Satzdatei(lgd()).wert(13).ganzzahl(), danach ? 1 : 0);
        QCOMPARE(schalter('m')->isChecked(), danach);
        QCOMPARE(woSchalter(13)->isChecked(), danach);
        QCOMPARE(taste(36)->isVisible(), danach);
    }

    // A missing or short file reads as zeros: no switch shows, no key of a letter, and nothing breaks.
    void fehlendeDatei() {
        stand(QStringLiteral("n"));
        oeffnen();
        QFile::remove(lgd());
        Testumgebung::schreibeDatei(lgd(), QByteArray(5 * 128, '\0'));
        tab()->Aktivieren();
        for (auto it = tabelle().cbegin(); it != tabelle().cend(); ++it) {
            QVERIFY(!schalter(it.key())->isVisible());
            for (int k : it.value().tasten) QVERIFY(!taste(k)->isVisible());
        }
        QCOMPARE(Meldung::protokoll().size(), 0);
    }

    // A switch that cannot be written says so and changes nothing.
    void nichtSchreibbar() {
        stand(QStringLiteral("ab"));
        oeffnen();
        QDir konto = QFileInfo(lgd()).dir();
        const QString weg = konto.absolutePath() + QStringLiteral(".weg");
        QVERIFY(QDir().rename(konto.absolutePath(), weg));
        QCheckBox* a = schalter('a');
        QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
        QVERIFY(QDir().rename(weg, konto.absolutePath()));
        QTest::mouseRelease(a, Qt::LeftButton, {}, a->rect().center());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(Meldung::protokoll().first().text.startsWith(QStringLiteral("Die Auswahl der Laute konnte nicht gespeichert werden.")));
        QCOMPARE(anzahl(QStringLiteral("Knopf2.wav")), 1);
        QVERIFY(schalter('a')->isChecked() && woSchalter(1)->isChecked());
        QVERIFY(eins(1, lgd()));
    }

    // A layout that is missing or unnamed gives way to the standard one; the table still shows its keys.
    void fehlendeTastatur_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("fehlt") << "Gibtsnicht.pad";
        QTest::newRow("leer") << "";
        QTest::newRow("mit Pfad") << "..\\..\\vzrb.dem";
    }
    void fehlendeTastatur() {
        QFETCH(QString, name);
        KindFreigaben(AktuelleKlasse, AktuellesKind).setTastatur(name);
        stand(QStringLiteral("ae"));
        oeffnen();
        for (int k : {3, 4, 16, 17}) QVERIFY(!taste(k)->Picture().isNull());
    }

    // The labels take the child's font; their moves are made once, however often the table refreshes.
    void schrift_data() {
        QTest::addColumn<int>("schriftart");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("oben");  // Lbl(0) (P, first row) and Lbl(7) (A, second row)
        QTest::addColumn<int>("oben2");
        QTest::addColumn<int>("hoehe");
        QTest::newRow("1") << 1 << "QuarzN" << 38 << 110 << 22;
        QTest::newRow("4") << 4 << "Grundschrift monospace" << 38 << 110 << 23;
        QTest::newRow("5") << 5 << "Arial" << 38 << 110 << 23;
        QTest::newRow("6") << 6 << "Comic Sans MS" << 37 << 109 << 23;
    }
    void schrift() {
        QFETCH(int, schriftart);
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, schriftart);
        stand(QStringLiteral("ap"));
        oeffnen();
        for (int mal = 0; mal < 6; ++mal) {
            QTEST(lbl(0)->y(), "oben");
            QTEST(lbl(7)->y(), "oben2");
            QTEST(lbl(0)->height(), "hoehe");
            QTEST(lbl(7)->font().family(), "name");
            klick(schalter('p'));  // its release refreshes the table
            tab()->Aktivieren();
        }
        QTEST(SchriftName, "name");
    }

    // The handle drags the window; the corner buttons send it into the corners of the screen it stands
    // on, on two screens of different sizes.
    void ecken() {
        stand(QStringLiteral("a"));
        oeffnen();
        woLautAnlauttab* t = tab();
        const QList<QScreen*> schirme = QGuiApplication::screens();
        Bild* griff = ctl<Bild>(t, QStringLiteral("ImgMove"));
        for (QScreen* s : schirme) {
            const QRect g = s->geometry();
            // drag the table by its handle into the middle of this screen
            const QPoint ziel = g.center() - QPoint(t->width() / 2, t->height() / 2);
            const QPoint weg = ziel - t->pos();
            const QPoint p(10, 40);
            QTest::mousePress(griff, Qt::LeftButton, {}, p);
            QTest::mouseMove(griff, p + weg);
            QTest::mouseRelease(griff, Qt::LeftButton, {}, p + weg);
            QCOMPARE(t->pos(), ziel);
            QTest::mouseMove(griff, p + QPoint(30, 30));  // released: no more dragging
            QCOMPARE(t->pos(), ziel);

            klick(ctl<Bild>(t, QStringLiteral("Image2")));
            QCOMPARE(t->frameGeometry().bottomRight(), g.bottomRight());
            QVERIFY(g.contains(t->frameGeometry()));
            klick(ctl<Bild>(t, QStringLiteral("Image1")));
            QCOMPARE(t->frameGeometry().topLeft(), g.topLeft());
        }
    }

    // While the table is open, a click anywhere on the exercise only closes it, with the button sound.
    void klickAufUebung_data() {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("klang");  // what the click would play without the table
        QTest::newRow("Tür") << "imgende" << "Tür.wav";
        QTest::newRow("Hebel") << "imgHebel" << "hebel.wav";
        QTest::newRow("Roboter") << "imgRoboter" << "roboter.wav";
        QTest::newRow("Antwort") << "ImgWo(0)" << "falsch.wav";
    }
    void klickAufUebung() {
        QFETCH(QString, ziel);
        wortbilder({"banane"});
        stand(QStringLiteral("n"));
        oeffnen();
        QCOMPARE(anzahl(QStringLiteral("Knopf1.wav")), 1);
        const QByteArray datei = Testumgebung::leseDatei(lgd());
        const QPoint stelle = ctl<QWidget>(w, ziel)->geometry().center();
        QWidget* darueber = w->childAt(stelle);
        QCOMPARE(darueber->objectName(), QStringLiteral("Maske"));
        QTest::mouseClick(darueber, Qt::LeftButton, {}, darueber->mapFrom(w, stelle));
        QVERIFY(!Formular::finden(QStringLiteral("woLautAnlauttab")));
        QVERIFY(w->istGeladen());
        QCOMPARE(anzahl(QStringLiteral("Knopf1.wav")), 2);
        QFETCH(QString, klang);
        QCOMPARE(anzahl(klang), 0);
        QCOMPARE(Testumgebung::leseDatei(lgd()), datei);
        QVERIFY(ctl<Bild>(w, QStringLiteral("ImgMiniAnlaut"))->zeigt(bilder::bild(QStringLiteral("pad"))));
    }

    // The table works while the exercise waits in an animation; the change reaches the exercise at once.
    void waehrendAnimation() {
        wortbilder({"banane", "rose"});
        stand(QStringLiteral("nr"));
        w = Uebungstest::öffnen<WoLaut>(QStringLiteral("WoLaut"));
        QVERIFY(w);
        const QString laut = ctl<QLabel>(w, QStringLiteral("LblBu"))->text().left(1).toLower();
        const QChar anderer = laut == QStringLiteral("n") ? 'r' : 'n';
        bool geklickt = false;
        QTimer::singleShot(0, w, [&] {
            klick(ctl<Bild>(w, QStringLiteral("ImgMiniAnlaut")));
            klick(schalter(anderer));
            geklickt = true;
        });
        klick(ctl<Bild>(w, QStringLiteral("ImgWo(2)")));  // an answer and its animation
        QVERIFY(geklickt);
        QVERIFY(!woSchalter(WoLautStand::nummer(anderer))->isChecked());
        QVERIFY(!eins(WoLautStand::nummer(anderer), lgd()));
    }
};

// Two screens of different sizes, so that the corner buttons are tried on both.
int main(int argc, char** argv) {
    QTemporaryDir konfig;
    if (!Testumgebung::bildschirmeVorgeben(konfig, R"([{"name": "links", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},
                                                       {"name": "rechts", "x": 800, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}])"))
        return 1;
    QApplication app(argc, argv);
    TstWoLautAnlauttab t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_wolautanlauttab.moc"
