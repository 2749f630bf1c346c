// The general settings page as a teacher uses it: a new account's settings, the records each change
// writes (and only those), values no writer writes, a failed save, and the main menu's tiles afterwards.
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/uebungen.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "lehrerbedienung.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"

using namespace Lehrerbedienung;

namespace {
QByteArray mitSatz(QByteArray datei, int satz, const QByteArray& inhalt) {
    QByteArray s = inhalt.leftJustified(Satzlaenge, '\0');
    if (datei.size() < satz * Satzlaenge) datei = datei.leftJustified(satz * Satzlaenge, '\0');
    return datei.replace((satz - 1) * Satzlaenge, Satzlaenge, s);
}
QByteArray int16(qint16 v) { return Satz::kodiereWert(Wert::int16(v)); }
}  // namespace

class TstEinstAllgemein : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    QString lgPfad(int n) const { return ablage + QStringLiteral("klassen/1a/Anna/Anna.lg%1").arg(n); }
    Formular* seite() { return Formular::finden(QStringLiteral("einstAllgemein")); }
    template <typename T>
    T* ctl(const QString& name, int i) {
        T* w = seite()->findChild<T*>(feldName(name, i));
        if (!w) qFatal("control %s(%d) missing", qPrintable(name), i);
        return w;
    }
    Bild* schalter(int i) { return ctl<Bild>(QStringLiteral("chkÜbung"), i); }
    bool haken(int i) { return schalter(i)->zeigt(ctl<Bild>(QStringLiteral("Kreuz"), 1)->Picture()); }
    bool kreuz(int i) { return schalter(i)->zeigt(ctl<Bild>(QStringLiteral("Kreuz"), 0)->Picture()); }
    QRadioButton* gross(int i) { return ctl<QRadioButton>(QStringLiteral("optGroß"), i); }
    QRadioButton* schriftart(int i) { return ctl<QRadioButton>(QStringLiteral("optSchriftart"), i); }
    QLabel* muster(int i) { return ctl<QLabel>(QStringLiteral("LabelMuster"), i); }
    static void druecke(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
    void seiteNeu() { Lehrerbedienung::seiteNeu("Allgemein", QStringLiteral("einstAllgemein")); }
    // The page shows the defaults: every exercise, upper and lower case, the first font.
    void zeigtVoreinstellung() {
        for (int i = 1; i <= 13; ++i) QVERIFY2(haken(i), qPrintable(QString::number(i)));
        QVERIFY(gross(1)->isChecked());
        QVERIFY(schriftart(1)->isChecked());
    }
    void kontoNeu() {
        KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).startwerteSchreiben();
        KindEinstellungen(QStringLiteral("1a"), QStringLiteral("Anna")).startwerteSchreiben();
    }

private slots:
    void initTestCase() {
        ablage = leereAblage(tmp);
        QVERIFY(KlasseAnlegen(QStringLiteral("1a")));
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
        Formular::holen(QStringLiteral("einst0"))->Show();
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        taste("Allgemein");
    }
    void init() { Meldung::protokollLeeren(); }

    void neuesKonto() {
        QVERIFY(seite() && seite()->isVisible());
        QCOMPARE(seite()->windowTitle(), QStringLiteral("Allgemeine Einstellungen"));
        zeigtVoreinstellung();
        QCOMPARE(muster(0)->text(), QStringLiteral("Franz rast ..."));
        QCOMPARE(muster(1)->text(), QStringLiteral("Franz rast im komplett ..."));
        for (int m : {0, 1}) QCOMPARE(muster(m)->font().family(), QStringLiteral("MS Sans Serif"));
        QStringList optionen;
        for (int i = 1; i <= 6; ++i) optionen << schriftart(i)->text();
        QCOMPARE(optionen, (QStringList{"Druckschrift Nord", "Druckschrift Süd", "Druckschrift Bayern", "Grundschrift",
                                        "Arial", "Comic Sans MS"}));
        QCOMPARE(gross(2)->text(), QStringLiteral("NUR GROß- BUCHSTABEN"));
        // each switch and its picture named as the exercise's record names it on this page (some unlike the menu)
        for (int n = 1; n <= AnzahlUebungen; ++n) {
            QCOMPARE(schalter(n)->toolTip(), QString::fromUtf8(UebungNr(n).schalter));
            QCOMPARE(ctl<Bild>(QStringLiteral("imgÜbung"), n)->toolTip(), QString::fromUtf8(UebungNr(n).schalter));
        }
        QCOMPARE(Meldung::protokoll().size(), 0);
    }

    // Every save writes the 13 switches and records 13 and 14 of the settings file; what the teacher did
    // not change is written with the value it had, so the files change exactly where the teacher changed.
    void aenderungenSchreibenGenauIhreSaetze() {
        Satzdatei(lgPfad(0)).setText(14, QStringLiteral("Meins.pad"));
        {
            Satzdatei lg1(lgPfad(1));
            const qint16 werte[] = {1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 3, 0, 1, 1, 2, 0, 0};
            for (int i = 1; i <= 17; ++i) lg1.setWert(i, Wert::int16(werte[i - 1]));
        }
        seiteNeu();
        QByteArray lg0 = Testumgebung::leseDatei(lgPfad(0));
        QByteArray lg1 = Testumgebung::leseDatei(lgPfad(1));

        schalter(9)->Click();
        QVERIFY(kreuz(9));
        lg0 = mitSatz(lg0, 9, int16(0));
        QCOMPARE(Testumgebung::leseDatei(lgPfad(0)), lg0);
        QCOMPARE(Testumgebung::leseDatei(lgPfad(1)), lg1);

        druecke(gross(2));
        QVERIFY(gross(2)->isChecked() && !gross(1)->isChecked());
        QCOMPARE(muster(0)->text(), QStringLiteral("FRANZ RAST ..."));
        lg1 = mitSatz(lg1, 13, int16(2));
        QCOMPARE(Testumgebung::leseDatei(lgPfad(0)), lg0);
        QCOMPARE(Testumgebung::leseDatei(lgPfad(1)), lg1);

        druecke(schriftart(6));
        QVERIFY(schriftart(6)->isChecked());
        for (int m : {0, 1}) QCOMPARE(muster(m)->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(muster(0)->text(), QStringLiteral("FRANZ RAST ..."));
        lg1 = mitSatz(lg1, 14, int16(6));
        QCOMPARE(Testumgebung::leseDatei(lgPfad(0)), lg0);
        QCOMPARE(Testumgebung::leseDatei(lgPfad(1)), lg1);

        // the option chosen already: the sample changes, the same values are written again
        druecke(gross(2));
        QCOMPARE(Testumgebung::leseDatei(lgPfad(1)), lg1);
        QCOMPARE(Meldung::protokoll().size(), 0);

        // loaded again: the stored choices, both samples as laid out
        seiteNeu();
        QVERIFY(kreuz(9) && haken(8) && haken(10));
        QVERIFY(gross(2)->isChecked());
        QVERIFY(schriftart(6)->isChecked());
        QCOMPARE(muster(0)->text(), QStringLiteral("Franz rast ..."));
        for (int m : {0, 1}) QCOMPARE(muster(m)->font().family(), QStringLiteral("MS Sans Serif"));

        schalter(9)->Click();
        QVERIFY(haken(9));
        QCOMPARE(Satzdatei(lgPfad(0)).wert(9).rohInt16(), qint16(1));
    }

    void fremdeWerte_data() {
        QTest::addColumn<int>("datei");  // 0: .lg0, 1: .lg1
        QTest::addColumn<int>("satz");
        QTest::addColumn<QByteArray>("inhalt");  // the record's bytes; empty: the file ends before it
        QTest::newRow("Schalter 2") << 0 << 3 << int16(2);
        QTest::newRow("Schalter -1") << 0 << 4 << int16(-1);
        QTest::newRow("Schalter als Text") << 0 << 5 << Satz::kodiereWert(Wert::text(QStringLiteral("0")));
        QTest::newRow("Schalter fehlt") << 0 << 6 << QByteArray();
        QTest::newRow("Schalter zerstört") << 0 << 7 << QByteArray("\x08\x00\xff\x00", 4);  // length past the record
        QTest::newRow("Schalter unbekannte Art") << 0 << 8 << QByteArray("\x63\x00\x01\x00", 4);
        QTest::newRow("Schalter halb") << 0 << 9 << Satz::kodiereWert(Wert::single(0.5f));
        QTest::newRow("Buchstaben 0") << 1 << 13 << int16(0);
        QTest::newRow("Buchstaben 3") << 1 << 13 << int16(3);
        QTest::newRow("Schriftart 0") << 1 << 14 << int16(0);
        QTest::newRow("Schriftart 7") << 1 << 14 << int16(7);
        QTest::newRow("Schriftart fehlt") << 1 << 14 << QByteArray();
    }
    // The page shows the defaults, and a click on that control writes what it shows.
    void fremdeWerte() {
        QFETCH(int, datei);
        QFETCH(int, satz);
        QFETCH(QByteArray, inhalt);
        kontoNeu();
        const QString pfad = lgPfad(datei);
        const QByteArray vorher = Testumgebung::leseDatei(pfad);
        Testumgebung::schreibeDatei(pfad, inhalt.isEmpty() ? vorher.left((satz - 1) * Satzlaenge) : mitSatz(vorher, satz, inhalt));
        seiteNeu();
        zeigtVoreinstellung();
        QCOMPARE(Meldung::protokoll().size(), 0);
        if (datei == 0) {
            schalter(satz)->Click();
            schalter(satz)->Click();
        } else {
            druecke(satz == 13 ? gross(1) : schriftart(1));
        }
        QCOMPARE(Satzdatei(pfad).wert(satz).typ(), VarTyp::Integer);
        QCOMPARE(Satzdatei(pfad).wert(satz).rohInt16(), qint16(1));
    }

    // A colleague changes the same child on another workstation while this page is open: each click here
    // writes its own record alone, so the colleague's changes stay.
    void zweiArbeitsplaetze() {
        kontoNeu();
        seiteNeu();
        Satzdatei(lgPfad(0)).setWert(5, Wert::int16(0));
        Satzdatei(lgPfad(1)).setWert(13, Wert::int16(2));
        Satzdatei(lgPfad(1)).setWert(14, Wert::int16(3));
        QVERIFY(haken(5) && gross(1)->isChecked() && schriftart(1)->isChecked());
        schalter(9)->Click();
        druecke(gross(1));
        QCOMPARE(Satzdatei(lgPfad(0)).wert(5).rohInt16(), qint16(0));
        QCOMPARE(Satzdatei(lgPfad(0)).wert(9).rohInt16(), qint16(0));
        QCOMPARE(Satzdatei(lgPfad(1)).wert(13).rohInt16(), qint16(1));
        QCOMPARE(Satzdatei(lgPfad(1)).wert(14).rohInt16(), qint16(3));
        druecke(schriftart(2));
        QCOMPARE(Satzdatei(lgPfad(1)).wert(13).rohInt16(), qint16(1));
        QCOMPARE(Satzdatei(lgPfad(1)).wert(14).rohInt16(), qint16(2));
        QCOMPARE(Satzdatei(lgPfad(0)).wert(5).rohInt16(), qint16(0));
    }

    void speicherfehlerWirdGemeldet() {
        kontoNeu();
        seiteNeu();
        QVERIFY(QFile::rename(lgPfad(0), lgPfad(0) + QStringLiteral(".weg")));
        QVERIFY(QDir().mkdir(lgPfad(0)));  // a folder in the file's place: no writing, not even for root
        schalter(2)->Click();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Allgemeine Einstellungen"));
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("nicht gespeichert")));
        QVERIFY(QDir().rmdir(lgPfad(0)));
        QVERIFY(QFile::rename(lgPfad(0) + QStringLiteral(".weg"), lgPfad(0)));
        QCOMPARE(Satzdatei(lgPfad(0)).wert(2).rohInt16(), qint16(1));
    }

    // The main menu shows the child's tiles as the page left them, when the child is chosen next.
    void hauptmenueZeigtDieKacheln() {
        kontoNeu();
        seiteNeu();
        schalter(9)->Click();
        Formular::finden(QStringLiteral("einst0"))->close();
        Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
        QVERIFY(haupt && haupt->isVisible());
        klicke(haupt->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("1a"));
        klicke(haupt->findChild<File*>(QStringLiteral("FileKind"))->List1, QStringLiteral("Anna"));
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        QList<int> sichtbar;
        for (int i = 1; i <= 13; ++i)
            if (haupt->findChild<Bild*>(feldName(QStringLiteral("imgÜbung"), i))->isVisibleTo(haupt)) sichtbar << i;
        QCOMPARE(sichtbar, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}));
    }
};

QTEST_MAIN(TstEinstAllgemein)
#include "tst_einstallgemein.moc"
