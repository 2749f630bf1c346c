// The sound-position exercise as a child plays it: draws, answers, counters, the child's file, the door.
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "core/global.h"
#include "exercises/position/positionfenster.h"
#include "exercises/position/wolaut.h"
#include "exercises/position/wolautaufgabe.h"
#include "exercises/position/wolautstand.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/warten.h"
#include "testumgebung.h"
#include "uebungstest.h"

using WoLautAufgabe::Anfang;
using WoLautAufgabe::Ende;
using WoLautAufgabe::Mitte;

namespace {
std::mt19937_64 g_zufall;

int anzahl(const QString& datei) {
    int n = 0;
    for (const auto& e : Klang::protokoll()) n += e.datei.section(QLatin1Char('\\'), -1) == datei;
    return n;
}
}  // namespace

class TstWoLaut : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<WoLaut> w;

    QString lgd() const { return Pfad::aufloesen(WoLautStand::pfad(AktuelleKlasse, AktuellesKind)); }
    template <typename T>
    T* ctl(const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    Bild* wo(int i) { return ctl<Bild>(feldName(QStringLiteral("ImgWo"), i)); }
    QLabel* ergebnis(int i) { return ctl<QLabel>(feldName(QStringLiteral("lblErgebnis"), i)); }
    QString lampe(int i) {
        const QPixmap p = ctl<Bild>(feldName(QStringLiteral("Image1"), i))->Picture();
        for (int k = 0; k <= 2; ++k)
            if (p.cacheKey() == ctl<Bild>(feldName(QStringLiteral("Image2"), k))->Picture().cacheKey())
                return QStringList{QStringLiteral("aus"), QStringLiteral("grün"), QStringLiteral("rot")}[k];
        return QStringLiteral("?");
    }
    void klick(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center()); }

    // The word pictures of the store become exactly these words.
    void bilder(const QStringList& woerter) {
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder"));
        const QByteArray gif = Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/bilder/dg_affe.gif"));
        QVERIFY(!gif.isEmpty());
        QDir(ordner).removeRecursively();
        for (const QString& wort : woerter) Testumgebung::schreibeDatei(ordner + QStringLiteral("/dg_") + wort + QStringLiteral(".gif"), gif);
    }
    // The child's file with only these letters on and the given counts.
    void stand(const QString& buchstaben, qint16 richtig = 0, qint16 falsch = 0) {
        WoLautStand::Stand s;
        for (QChar c : buchstaben) s.aktiv[WoLautStand::nummer(c)] = true;
        s.anzahlRichtig = richtig;
        s.anzahlFalsch = falsch;
        s.lautWaehlbar = 11;
        WoLautStand::schreiben(lgd(), s);
    }
    void oeffnen() {
        w = Uebungstest::öffnen<WoLaut>(QStringLiteral("WoLaut"));
        QVERIFY(w);
    }
    void schliessen() {
        if (w) Uebungstest::schliessen(w);
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        QVERIFY(Uebungstest::anmelden(QStringLiteral("1a"), QStringLiteral("Anna")));
        Uebungsfenster::zufallsquelleSetzen([] { return std::uniform_real_distribution<double>(0, 1)(g_zufall); });
    }
    void init() {
        g_zufall.seed(7);
        Klang::protokollLeeren();
        Meldung::protokollLeeren();
    }
    void cleanup() {
        schliessen();
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, 1);
    }

    // The rules by which a word is taken for a letter at a position.
    void regeln_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("laut");
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("passt");
        QTest::newRow("Rose r Anfang") << "Rose" << "r" << int(Anfang) << true;
        QTest::newRow("Tomate t Anfang: t kommt noch einmal") << "Tomate" << "t" << int(Anfang) << false;
        QTest::newRow("Banane n Mitte") << "Banane" << "n" << int(Mitte) << true;
        QTest::newRow("Eimer i Mitte: ei") << "Eimer" << "i" << int(Mitte) << false;
        QTest::newRow("Hammer m Mitte: doppelt innen") << "Hammer" << "m" << int(Mitte) << true;
        QTest::newRow("Rose r Mitte: steht am Anfang") << "Rose" << "r" << int(Mitte) << false;
        QTest::newRow("Kiwi i Ende: i auch innen") << "Kiwi" << "i" << int(Ende) << false;
        QTest::newRow("Taxi i Ende") << "Taxi" << "i" << int(Ende) << true;
        QTest::newRow("Tiger r Ende") << "Tiger" << "r" << int(Ende) << true;
    }
    void regeln() {
        QFETCH(QString, wort);
        QFETCH(QString, laut);
        QFETCH(int, typ);
        QTEST(WoLautAufgabe::passt(wort, laut.at(0), typ), "passt");
    }

    // Names in the pictures folder that are not "dg_<word>.gif" give no word; a word never carries a path.
    void eintraege_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wort");
        QTest::newRow("Wortbild") << "dg_banane.gif" << "banane";
        QTest::newRow("zu kurz") << "dg_.gi" << "";
        QTest::newRow("ohne dg_") << "banane.gif" << "";
        QTest::newRow("Backslash") << "dg_a\\b.gif" << "";
        QTest::newRow("Punkte") << "dg_..x.gif" << "";
    }
    void eintraege() {
        QFETCH(QString, name);
        QTEST(WoLautAufgabe::wortAusEintrag(name), "wort");
    }

    // A right answer shows the word split around the dropped letter, capital only in the first box.
    void teilung_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<QString>("laut");
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("buchstabe");
        QTest::addColumn<QString>("vorn");
        QTest::addColumn<QString>("hinten");
        QTest::addColumn<QList<int>>("felder");  // result labels: before, letter, after (-1: none)
        QTest::addColumn<QString>("fehler");      // what a wrong answer in this box blinks
        const QList<int> anfang{-1, 0, 1}, mitte{2, 3, 4}, ende{5, 6, -1};
        QTest::newRow("Rose r Anfang") << "Rose" << "r" << int(Anfang) << "R" << "" << "ose" << anfang << "R";
        QTest::newRow("Banane n Mitte: das erste n") << "Banane" << "n" << int(Mitte) << "n" << "Ba" << "ane" << mitte << "n";
        QTest::newRow("Hammer m Mitte: doppelt") << "Hammer" << "m" << int(Mitte) << "m" << "Ha" << "mer" << mitte << "m";
        QTest::newRow("Dose S Mitte: Gross- und Kleinschreibung gleich") << "Dose" << "S" << int(Mitte) << "s" << "Do" << "e" << mitte << "S";
        QTest::newRow("Tiger r Ende") << "Tiger" << "r" << int(Ende) << "r" << "Tige" << "" << ende << "r";
        QTest::newRow("Taxi i Ende") << "Taxi" << "i" << int(Ende) << "i" << "Tax" << "" << ende << "i";
    }
    void teilung() {
        QFETCH(QString, wort);
        QFETCH(QString, laut);
        QFETCH(int, typ);
        QTEST(WoLautAufgabe::antwortBuchstabe(laut.toUpper() + QLatin1Char(' ') + laut.toLower(), typ), "buchstabe");
        const WoLautAufgabe::Teilung t = WoLautAufgabe::teilen(wort, laut, typ);
        QTEST(t.vorn, "vorn");
        QTEST(t.hinten, "hinten");
        const WoLautAufgabe::Ergebnisfelder f = WoLautAufgabe::ergebnisfelder(typ);
        QTEST((QList<int>{f.vorn, f.buchstabe, f.hinten}), "felder");
        QTEST(WoLautAufgabe::fehlerBuchstabe(laut, typ), "fehler");
    }

    // The animation's counted loops, and the slider that speeds up after an answer.
    void animation_data() {
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("schritte");
        QTest::newRow("vorwärts genau") << 0 << 12 << 6 << 3;
        QTest::newRow("vorwärts mit Rest") << 0 << 13 << 6 << 3;
        QTest::newRow("vorwärts schon vorbei") << 20 << 10 << 4 << 0;
        QTest::newRow("rückwärts: Rohr einziehen") << 40 << 10 << -6 << 6;
        QTest::newRow("rückwärts schon eingezogen") << 8 << 10 << -6 << 0;
        QTest::newRow("am Ziel: ein Durchlauf") << 10 << 10 << -6 << 1;
    }
    void animation() {
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(int, schritt);
        QTEST(WoLautAufgabe::schritte(von, bis, schritt), "schritte");
    }
    void reglerNachAntwort_data() {
        QTest::addColumn<int>("wert");
        QTest::addColumn<bool>("gewaehlt");
        QTest::addColumn<int>("nachher");
        QTest::newRow("schneller") << 8 << false << 9;
        QTest::newRow("am Ende") << 18 << false << 18;
        QTest::newRow("vom Kind gestellt") << 8 << true << 8;
    }
    void reglerNachAntwort() {
        QFETCH(int, wert);
        QFETCH(bool, gewaehlt);
        QTEST(WoLautAufgabe::reglerNachAntwort(wert, 18, gewaehlt), "nachher");
    }

    // A first answer counts in the total and in the letter's place, neither past the largest record value.
    void ersteAntwortZaehlen_data() {
        QTest::addColumn<QString>("laut");
        QTest::addColumn<int>("vorher");
        QTest::addColumn<int>("platz");
        QTest::addColumn<int>("nachher");
        QTest::newRow("r") << "r" << 0 << 18 << 1;
        QTest::newRow("R gross") << "R" << 5 << 18 << 6;
        QTest::newRow("z") << "z" << 0 << 26 << 1;
        QTest::newRow("am Hoechstwert") << "a" << int(WoLautStand::Hoechstwert) << 1 << int(WoLautStand::Hoechstwert);
        QTest::newRow("kein Buchstabe: Platz 0") << "ä" << 0 << 0 << 1;
        QTest::newRow("leer: Platz 0") << "" << 0 << 0 << 1;
    }
    void ersteAntwortZaehlen() {
        QFETCH(QString, laut);
        QFETCH(int, vorher);
        QFETCH(int, platz);
        QFETCH(int, nachher);
        qint16 anzahl = qint16(vorher);
        qint16 jeLaut[28] = {};
        jeLaut[platz] = qint16(vorher);
        WoLautStand::ersteAntwortZaehlen(anzahl, jeLaut, laut);
        QCOMPARE(int(anzahl), nachher);
        for (int n = 0; n < 28; ++n) QCOMPARE(int(jeLaut[n]), n == platz ? nachher : 0);
    }

    // Every accepted draw passes the rules, and no word comes again within three tasks.
    void ziehungen() {
        const QStringList liste = {"dg_rose.gif", "dg_tomate.gif", "dg_banane.gif", "dg_eimer.gif", "notiz.txt.gif"};
        bool aktiv[27] = {};
        for (QChar c : QStringLiteral("rtnieamob")) aktiv[WoLautStand::nummer(c)] = true;
        int letztes = -1, vorletztes = -1;
        auto zufall = [] { return std::uniform_real_distribution<double>(0, 1)(g_zufall); };
        for (int i = 0; i < 200; ++i) {
            WoLautAufgabe::Ziehung z;
            QVERIFY(WoLautAufgabe::ziehen(liste, aktiv, letztes, vorletztes, zufall, z));
            QVERIFY2(aktiv[WoLautStand::nummer(z.laut)], qPrintable(QString(z.laut)));
            QVERIFY2(WoLautAufgabe::passt(z.wort, z.laut, z.typ), qPrintable(z.wort + QLatin1Char(' ') + z.laut));
            QVERIFY(z.index != letztes && z.index != vorletztes);
            QCOMPARE(z.wort, WoLautAufgabe::anzeigeWort(WoLautAufgabe::wortAusEintrag(liste[z.index])));
            vorletztes = letztes;
            letztes = z.index;
        }
        // One fitting word: after the bounded draws it may come again; a letter without words gives no task.
        bool nurN[27] = {};
        nurN[14] = true;
        WoLautAufgabe::Ziehung z;
        QVERIFY(WoLautAufgabe::ziehen(liste, nurN, 2, -1, zufall, z));
        QCOMPARE(z.wort, QStringLiteral("Banane"));
        bool nurX[27] = {};
        nurX[24] = true;
        QVERIFY(!WoLautAufgabe::ziehen(liste, nurX, -1, -1, zufall, z));
    }

    // The sample store offers every letter the exercise can ask for at least three fitting words.
    void ablageHatWoerter() {
        QStringList liste = Pfad::dateien(Pfad::aufloesen(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/bilder")));
        for (int n = 1; n <= 26; ++n) {
            if (WoLautStand::gesperrt(n)) continue;
            const QChar laut(u'a' + (n - 1));
            int passend = 0;
            QSet<int> stellen;
            for (const QString& e : liste)
                for (int typ = Anfang; typ <= Ende; ++typ)
                    if (WoLautAufgabe::passt(WoLautAufgabe::wortAusEintrag(e), laut, typ)) {
                        ++passend;
                        stellen << typ;
                        QVERIFY2(QFileInfo::exists(Pfad::aufloesen(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/wav3/") +
                                                                   WoLautAufgabe::anzeigeWort(WoLautAufgabe::wortAusEintrag(e)) +
                                                                   QStringLiteral("/dg_") + WoLautAufgabe::wortAusEintrag(e) +
                                                                   QStringLiteral("0.wav"))),
                                 qPrintable(e));
                    }
            QVERIFY2(passend >= 3 && stellen.size() >= 2, qPrintable(QString(laut)));
            QVERIFY(QFileInfo::exists(Pfad::aufloesen(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/wav/") + laut + QStringLiteral(".wav"))));
        }
    }

    // A new account: all letters but the six locked ones; the file stays as it is until the door,
    // which writes the locked letters as 0 and carries record 81.
    void neuesKontoUndTuer() {
        const QString datei = lgd();
        const QByteArray vorher = Testumgebung::leseDatei(datei);
        QCOMPARE(vorher.size(), 81 * 128);
        bilder({"rose", "banane", "tomate", "hammer"});
        oeffnen();
        for (int n = 1; n <= 26; ++n)
            QCOMPARE(ctl<QCheckBox>(feldName(QStringLiteral("ChkLaut"), n))->isChecked(), !WoLautStand::gesperrt(n));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Anna"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("AnzeigeLinks"))->text(), QStringLiteral(" 0"));
        QVERIFY(!ctl<Bild>(QStringLiteral("ImgBildchen"))->Picture().isNull());
        klick(ctl<Bild>(QStringLiteral("imgHebel")));
        QCOMPARE(Testumgebung::leseDatei(datei), vorher);

        const int menue = Uebungstest::menüGezeigt();
        klick(ctl<Bild>(QStringLiteral("imgende")));
        QVERIFY(!w->istGeladen());
        QCOMPARE(Uebungstest::menüGezeigt(), menue + 1);
        QCOMPARE(anzahl(QStringLiteral("Tür.wav")), 1);
        QVERIFY(Formular::finden(QStringLiteral("woLautAnlauttab")));  // loaded hidden by the door
        QVERIFY(!Formular::finden(QStringLiteral("woLautAnlauttab"))->isVisible());
        const QByteArray nachher = Testumgebung::leseDatei(datei);
        QCOMPARE(nachher.size(), 81 * 128);
        Satzdatei d(datei);
        for (int n = 1; n <= 26; ++n) QCOMPARE(d.wert(n).ganzzahl(), WoLautStand::gesperrt(n) ? 0 : 1);
        QCOMPARE(nachher.mid(80 * 128, 128), vorher.mid(80 * 128, 128));  // record 81 carried unchanged
        QCOMPARE(nachher.mid(26 * 128, 54 * 128), vorher.mid(26 * 128, 54 * 128));  // the lever counted nothing
    }

    // The answer states of one task "Banane" with n in the middle, as a table of clicks.
    void antworten_data() {
        QTest::addColumn<QList<int>>("klicks");
        QTest::addColumn<int>("richtig");
        QTest::addColumn<int>("falsch");
        QTest::addColumn<QStringList>("lampen");
        QTest::addColumn<int>("trichter");  // Left of the funnel afterwards; 0: back home
        QTest::addColumn<int>("regler");
        QTest::addColumn<int>("falschKlaenge");
        QTest::newRow("erst richtig") << QList<int>{1} << 1 << 0 << QStringList{"aus", "grün", "aus"} << 0 << 9 << 0;
        QTest::newRow("erst falsch") << QList<int>{0} << 0 << 1 << QStringList{"rot", "aus", "aus"} << 150 << 9 << 1;
        QTest::newRow("falsch dann richtig") << QList<int>{0, 1} << 0 << 1 << QStringList{"rot", "grün", "aus"} << 0 << 10 << 1;
        QTest::newRow("derselbe falsche Knopf") << QList<int>{2, 2} << 0 << 1 << QStringList{"aus", "aus", "rot"} << 528 << 9 << 1;
        QTest::newRow("zwei falsche") << QList<int>{0, 2} << 0 << 1 << QStringList{"rot", "aus", "rot"} << 528 << 10 << 2;
        QTest::newRow("nach der Lösung") << QList<int>{1, 0} << 1 << 0 << QStringList{"aus", "grün", "aus"} << 0 << 9 << 0;
    }
    void antworten() {
        QFETCH(QList<int>, klicks);
        QFETCH(int, richtig);
        QFETCH(int, falsch);
        bilder({"banane"});
        stand(QStringLiteral("n"), 4, 6);
        const QByteArray vorher = Testumgebung::leseDatei(lgd());
        oeffnen();
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblBu"))->text(), QStringLiteral("N n"));
        for (int k : klicks) klick(wo(k));
        QStringList lampen;
        for (int i = 1; i <= 3; ++i) lampen << lampe(i);
        QTEST(lampen, "lampen");
        QCOMPARE(ctl<QLabel>(QStringLiteral("Anzeigerechts"))->text(), QStringLiteral(" %1").arg(4 + richtig));
        QCOMPARE(ctl<QLabel>(QStringLiteral("AnzeigeLinks"))->text(), QStringLiteral(" %1").arg(6 + falsch));
        QTEST(anzahl(QStringLiteral("falsch.wav")), "falschKlaenge");
        QFETCH(int, trichter);
        Bild* t = ctl<Bild>(QStringLiteral("ImgTrichter"));
        if (trichter) QCOMPARE(t->x(), trichter);
        else QVERIFY2(t->x() + 72 > 96 && t->x() + 72 <= 100, qPrintable(QString::number(t->x())));
        QTEST(ctl<QSlider>(QStringLiteral("Slider1"))->value(), "regler");
        for (int i = 0; i <= 2; ++i) QVERIFY(wo(i)->isEnabled());
        QCOMPARE(Testumgebung::leseDatei(lgd()), vorher);  // nothing is written before the door

        klick(ctl<Bild>(QStringLiteral("imgende")));
        Satzdatei d(lgd());
        QCOMPARE(int(d.int16(80)), 4 + richtig);
        QCOMPARE(int(d.int16(79)), 6 + falsch);
        QCOMPARE(int(d.int16(26 + 14)), richtig);
        QCOMPARE(int(d.int16(52 + 14)), falsch);
        QCOMPARE(int(d.int16(81)), 11);
    }

    // The same child on another workstation leaves its own door (and a teacher changes the choice there)
    // while this window is open: this door adds its counts to what the file holds then.
    void zweiArbeitsplaetze() {
        bilder({"banane"});
        stand(QStringLiteral("n"), 4, 6);
        oeffnen();
        klick(wo(1));
        {
            Satzdatei d(lgd());
            d.setInt16(80, 9);
            d.setInt16(26 + 14, 5);
            d.setInt16(79, 8);
            d.setInt16(52 + 1, 3);
        }
        WoLautStand::lautWaehlbarSchreiben(lgd(), 0);
        // The desktop session's end stores first and is then cancelled: the door adds nothing twice.
        Formular::finden(QStringLiteral("WoLaut"))->arbeitSichern();
        klick(ctl<Bild>(QStringLiteral("imgende")));
        Satzdatei d(lgd());
        QCOMPARE(int(d.int16(80)), 10);
        QCOMPARE(int(d.int16(26 + 14)), 6);
        QCOMPARE(int(d.int16(79)), 8);
        QCOMPARE(int(d.int16(52 + 1)), 3);
        QCOMPARE(int(d.int16(81)), 0);
        QCOMPARE(d.wert(14).ganzzahl(), 1);
    }

    // A right answer spells the word out in the row of its button and speaks it.
    void buchstabieren() {
        bilder({"banane"});
        stand(QStringLiteral("n"));
        oeffnen();
        klick(wo(1));
        QCOMPARE(ergebnis(2)->text(), QStringLiteral("Ba"));
        QCOMPARE(ergebnis(3)->text(), QStringLiteral("n"));
        QCOMPARE(ergebnis(4)->text(), QStringLiteral("ane"));
        for (int i : {2, 3, 4}) QVERIFY(ergebnis(i)->isVisible());
        for (int i : {0, 1, 5, 6}) QVERIFY(!ergebnis(i)->isVisible());
        QVERIFY(ctl<QLabel>(QStringLiteral("LblBu"))->text().isEmpty());
        QCOMPARE(anzahl(QStringLiteral("dg_Banane0.wav")), 1);
        // The lever clears the row and brings the funnel's letter back.
        klick(ctl<Bild>(QStringLiteral("imgHebel")));
        for (int i = 0; i <= 6; ++i) QVERIFY(!ergebnis(i)->isVisible());
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblBu"))->text(), QStringLiteral("N n"));
        QCOMPARE(lampe(2), QStringLiteral("aus"));
    }

    // The spelled letter lies on its button and must leave the button's three position boxes uncovered, in
    // every row and with every font the child can have: no ink of the letter on a box.
    void buchstabeNebenKaesten_data() {
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("knopf");
        for (int schrift = 1; schrift <= 6; ++schrift) {
            QTest::addRow("Anfang, Schriftart %d", schrift) << QStringLiteral("banane") << 0;
            QTest::addRow("Mitte, Schriftart %d", schrift) << QStringLiteral("kabel") << 1;
            QTest::addRow("Ende, Schriftart %d", schrift) << QStringLiteral("korb") << 2;
        }
    }
    void buchstabeNebenKaesten() {
        QFETCH(QString, wort);
        QFETCH(int, knopf);
        const int schriftart = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), -1).toInt();
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, schriftart);
        bilder({wort});
        stand(QStringLiteral("b"));
        oeffnen();
        klick(wo(knopf));
        QLabel* buchstabe = ergebnis(knopf * 3);
        QVERIFY(buchstabe->isVisible());
        QCOMPARE(buchstabe->text(), knopf == 0 ? QStringLiteral("B") : QStringLiteral("b"));

        // The boxes: the white and yellow faces of the button's picture, in window coordinates.
        const QImage knopfBild = wo(knopf)->Picture().toImage().convertToFormat(QImage::Format_ARGB32);
        QRect kaesten;
        for (int y = 0; y < knopfBild.height(); ++y)
            for (int x = 0; x < knopfBild.width(); ++x) {
                const QRgb p = knopfBild.pixel(x, y);
                if (p == qRgb(255, 255, 255) || p == qRgb(0xff, 0xd2, 0x3f)) kaesten |= QRect(x, y, 1, 1);
            }
        QVERIFY(!kaesten.isEmpty());
        kaesten.translate(wo(knopf)->pos());

        QImage tinte(buchstabe->size(), QImage::Format_ARGB32);
        tinte.fill(Qt::transparent);
        buchstabe->render(&tinte, QPoint(), QRegion(), QWidget::DrawChildren);
        QRect zeichen;
        for (int y = 0; y < tinte.height(); ++y)
            for (int x = 0; x < tinte.width(); ++x)
                if (qAlpha(tinte.pixel(x, y)) > 0) zeichen |= QRect(x, y, 1, 1);
        QVERIFY(!zeichen.isEmpty());
        zeichen.translate(buchstabe->pos());
        QVERIFY2(!zeichen.intersects(kaesten), qPrintable(QStringLiteral("letter %1,%2 %3x%4, boxes %5,%6 %7x%8")
                                                              .arg(zeichen.x()).arg(zeichen.y()).arg(zeichen.width()).arg(zeichen.height())
                                                              .arg(kaesten.x()).arg(kaesten.y()).arg(kaesten.width()).arg(kaesten.height())));
    }

    // The robot asks the question while the task is open and gives the lever hint once it is solved.
    void roboter() {
        bilder({"banane"});
        stand(QStringLiteral("n"));
        oeffnen();
        klick(ctl<Bild>(QStringLiteral("imgRoboter")));
        QStringList gehoert;
        for (const auto& e : Klang::protokoll()) gehoert << e.datei.section(QLatin1Char('\\'), -1);
        QCOMPARE(gehoert, (QStringList{"roboter.wav", "Wo.wav", "hoerstdubeidemwort.wav", "dg_Banane0.wav", "diesenlaut.wav",
                                       "n.wav", "klickeaufdenpassendenknopf.wav"}));
        klick(wo(1));
        Klang::protokollLeeren();
        klick(ctl<Bild>(QStringLiteral("imgRoboter")));
        QCOMPARE(anzahl(QStringLiteral("Hebelhinweis.wav")), 1);
        QCOMPARE(anzahl(QStringLiteral("Wo.wav")), 0);
    }

    // The robots speak at once when clicked while the first task's letter still fades in, as the window
    // opens; the fade then ends, and the click is not played a second time.
    void roboterBeimEinblenden_data() {
        QTest::addColumn<QString>("roboter");
        QTest::addColumn<QString>("klang");
        QTest::newRow("Roboter") << "imgRoboter" << "roboter.wav";
        QTest::newRow("Lesebot") << "lesebot" << "dg_Banane0.wav";
    }
    void roboterBeimEinblenden() {
        QFETCH(QString, roboter);
        QFETCH(QString, klang);
        bilder({"banane"});
        stand(QStringLiteral("n"));
        int gleichGehört = -1;
        QTimer beimEinblenden;
        beimEinblenden.setInterval(0);
        connect(&beimEinblenden, &QTimer::timeout, this, [&] {
            w = dynamic_cast<WoLaut*>(Formular::finden(QStringLiteral("WoLaut")));
            if (!w || !w->isVisible() || !w->öffnetSich() || ctl<QLabel>(QStringLiteral("LblBu"))->text() != QLatin1String("N n")) return;
            beimEinblenden.stop();
            klick(ctl<Bild>(roboter));
            gleichGehört = anzahl(klang);
        });
        beimEinblenden.start();
        oeffnen();
        QCOMPARE(gleichGehört, 1);
        QCOMPARE(anzahl(klang), 1);
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblBu"))->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Clicks that land while the lever or the door waits do nothing.
    void klicksWaehrendWarten() {
        bilder({"banane"});
        stand(QStringLiteral("n"));
        oeffnen();
        auto dazwischen = [this] {
            QTimer::singleShot(0, w, [this] {
                klick(wo(1));
                klick(ctl<Bild>(QStringLiteral("imgHebel")));
                klick(ctl<Bild>(QStringLiteral("imgRoboter")));
                klick(ctl<Bild>(QStringLiteral("lesebot")));
                klick(ctl<Bild>(QStringLiteral("imgende")));
            });
        };
        dazwischen();
        klick(ctl<Bild>(QStringLiteral("imgHebel")));
        QVERIFY(w->istGeladen());
        QCOMPARE(anzahl(QStringLiteral("hebel.wav")), 1);
        QCOMPARE(anzahl(QStringLiteral("roboter.wav")), 0);
        QCOMPARE(anzahl(QStringLiteral("dg_Banane0.wav")), 0);
        QCOMPARE(ctl<QLabel>(QStringLiteral("Anzeigerechts"))->text(), QStringLiteral(" 0"));
        dazwischen();
        klick(ctl<Bild>(QStringLiteral("imgende")));
        QCOMPARE(anzahl(QStringLiteral("Tür.wav")), 1);
        QCOMPARE(anzahl(QStringLiteral("hebel.wav")), 1);
        QCOMPARE(int(Satzdatei(lgd()).int16(80)), 0);
    }

    // No word fits the chosen letters: no picture, no answer, but lever and door work.
    void keinPassendesWort() {
        bilder({"tomate"});
        stand(QStringLiteral("t"));
        oeffnen();
        QVERIFY(ctl<Bild>(QStringLiteral("ImgBildchen"))->Picture().isNull());
        for (int i = 0; i <= 2; ++i) QVERIFY(!wo(i)->isEnabled());
        klick(ctl<Bild>(QStringLiteral("imgHebel")));
        QCOMPARE(anzahl(QStringLiteral("hebel.wav")), 1);
        klick(ctl<Bild>(QStringLiteral("imgende")));
        QVERIFY(!w->istGeladen());
    }

    // A picture that cannot be read leaves the picture empty and the task playable; ".GIF" is not listed.
    void kaputteBilder() {
        bilder({"banane"});
        const QString ordner = Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder"));
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/dg_banane.gif"), QByteArray("GIF89a kaputt"));
        QFile::copy(QStringLiteral(KH_TESTSTORE) + QStringLiteral("/bilder/dg_rose.gif"), ordner + QStringLiteral("/dg_rose.GIF"));
        stand(QStringLiteral("nr"));
        oeffnen();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ctl<QLabel>(QStringLiteral("LblBu"))->text(), QStringLiteral("N n"));
            QVERIFY(ctl<Bild>(QStringLiteral("ImgBildchen"))->Picture().isNull());
            klick(ctl<Bild>(QStringLiteral("imgHebel")));
        }
        klick(wo(1));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Anzeigerechts"))->text(), QStringLiteral(" 1"));
    }

    // A file with no active letter starts with A; a missing file reads as zeros and the door writes
    // all 81 records; a counter stops at its largest value.
    void dateiGrenzen() {
        bilder({"affe", "hase"});
        QFile::remove(lgd());
        oeffnen();
        QVERIFY(ctl<QCheckBox>(QStringLiteral("ChkLaut(1)"))->isChecked());
        for (int n = 2; n <= 26; ++n) QVERIFY(!ctl<QCheckBox>(feldName(QStringLiteral("ChkLaut"), n))->isChecked());
        QCOMPARE(ctl<QLabel>(QStringLiteral("LblBu"))->text(), QStringLiteral("A a"));
        klick(ctl<Bild>(QStringLiteral("imgende")));
        QCOMPARE(QFileInfo(lgd()).size(), qint64(81 * 128));
        QCOMPARE(Satzdatei(lgd()).wert(1).ganzzahl(), 1);

        bilder({"banane"});
        stand(QStringLiteral("n"), 32767, 0);
        {
            Satzdatei d(lgd());
            d.setInt16(26 + 14, 32767);
        }
        oeffnen();
        klick(wo(1));
        QCOMPARE(ctl<QLabel>(QStringLiteral("Anzeigerechts"))->text(), QStringLiteral(" 32767"));
        klick(ctl<Bild>(QStringLiteral("imgende")));
        QCOMPARE(int(Satzdatei(lgd()).int16(80)), 32767);
        QCOMPARE(int(Satzdatei(lgd()).int16(26 + 14)), 32767);
    }

    // The table icon opens the floating table and the mask; a click on the mask or the slider closes it.
    void tabelleUndRegler() {
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, 6);
        bilder({"banane"});
        stand(QStringLiteral("n"));
        oeffnen();
        QCOMPARE(ergebnis(0)->geometry(), QRect(195, 266, 67, 71));
        Bild* icon = ctl<Bild>(QStringLiteral("ImgMiniAnlaut"));
        Bild* maske = ctl<Bild>(QStringLiteral("Maske"));
        klick(icon);
        Formular* tabelle = Formular::finden(QStringLiteral("woLautAnlauttab"));
        QVERIFY(tabelle && tabelle->isVisible());
        QVERIFY(maske->isVisible());
        klick(maske);  // the click meant for the door closes the table only
        QVERIFY(!Formular::finden(QStringLiteral("woLautAnlauttab")));
        QVERIFY(!maske->isVisible());
        QVERIFY(w->istGeladen());
        QCOMPARE(anzahl(QStringLiteral("Knopf1.wav")), 2);

        klick(icon);
        QSlider* regler = ctl<QSlider>(QStringLiteral("Slider1"));
        QTest::mouseClick(regler, Qt::LeftButton, {}, QPoint(regler->width() - 2, regler->height() / 2));
        QVERIFY(!maske->isVisible());
        QVERIFY(!Formular::finden(QStringLiteral("woLautAnlauttab")));
        regler->setValue(12);
        klick(wo(0));  // the slider was pressed: no speed-up any more
        QCOMPARE(regler->value(), 12);
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schriftart, 1);
    }
};

QTEST_MAIN(TstWoLaut)
#include "tst_wolaut.moc"
