// The teacher page of flash reading: counters with shares, options that write one record, the reset
// question, and the word list with its picture view.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/reading/blitzdaten.h"
#include "exercises/reading/blitzlesen.h"
#include "konto/kinderkonto.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/twips.h"
#include "teacher/lehrerfenster.h"
#include "teacher/lehrerseite.h"
#include "testumgebung.h"

using S = BlitzlesenStand;

// Each test slot creates a fresh child account, may seed its records through setzen, opens the
// page with laden and then checks label texts, checked radio buttons or the bytes of the record
// file.
class TstEinstBlitzlesen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // A QPointer becomes null once the page is destroyed, so schliessen skips Unload when no page
    // is open.
    QPointer<Formular> seite;
    // Numbers the accounts Kind1, Kind2 and so on, so every test gets a newly created account.
    int kinder = 0;

    // The path depends on AktuelleKlasse and AktuellesKind, so it names the current child's file
    // only after neuesKind has run.
    QString pfad() const { return Pfad::aufloesen(S::pfad(AktuelleKlasse, AktuellesKind)); }
    void neuesKind() {
        AktuellesKind = QStringLiteral("Kind%1").arg(++kinder);
        QCOMPARE(KinderKontoAnlegen(AktuelleKlasse, AktuellesKind), KontoErgebnis::Angelegt);
    }
    // Reads every record, changes only the listed ones and writes all of them back, so records not
    // listed keep their stored values.
    void setzen(std::initializer_list<std::pair<int, int>> werte) {
        S s = S::lesen(pfad());
        for (const auto& [satz, wert] : werte) s.setWert(satz, wert);
        s.alleSchreiben(pfad());
    }
    // Any earlier page is closed first; tests that seed records call setzen before this, so the
    // page opens on the seeded values.
    void laden() {
        schliessen();
        seite = Formular::holen(QStringLiteral("einstBlitzlesen"));
        QVERIFY(seite);
        seite->Show();
    }
    void schliessen() {
        if (seite) seite->Unload();
        // The one-millisecond wait lets pending events run before deferred forms are destroyed.
        QTest::qWait(1);
        Formular::aufgeschobeneZerstoeren();
    }
    template <typename T = QLabel>
    T* ding(const QString& name) const { return seite->findChild<T*>(name); }
    // The nine labels LblAnlautGesamt(1) to (9), in index order.
    QStringList werte() const {
        QStringList l;
        for (int i = 1; i <= 9; ++i) l << ding(feldName(QStringLiteral("LblAnlautGesamt"), i))->text();
        return l;
    }
    // Sorting makes the result independent of the order in which the radio buttons were created.
    QStringList gewaehlt() const {
        QStringList l;
        for (QRadioButton* o : seite->findChildren<QRadioButton*>())
            if (o->isChecked()) l << o->text();
        l.sort();
        return l;
    }

private slots:
    // Registering both forms lets Formular::holen find the teacher page and the exercise by name.
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!DatenablagePfad.isEmpty());
        AktuelleKlasse = QStringLiteral("1a");
        LehrerFensterRegistrieren();
        BlitzlesenRegistrieren();
    }
    // Empty logs let each test count only its own messages and sounds.
    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
    }
    void cleanup() { schliessen(); }

    void neuesKonto() {
        neuesKind();
        laden();
        QCOMPARE(seite->windowTitle(), QStringLiteral("Blitzlesen"));
        // The page's left edge sits 50 pixels left of the account list's width, compared in twips.
        QCOMPARE(seite->twipsLeft(), twips(px(einstKontenBreite() - 50)));
        // The values shown for a new account include a flash time of 1000 ms and a length range of
        // 2 bis 18.
        QCOMPARE(werte(), (QStringList{"0", "0", "0", "1000 ms", "0 ms", "2 bis 18", "0", "0", "0"}));
        QCOMPARE(gewaehlt(), (QStringList{"Automatik EIN", "Kind darf einstellen", "LANG 1,2 Sek.", "eher KURZ <=7"}));
        QVERIFY(!ding<QGroupBox>(QStringLiteral("frmBild"))->isVisible());
    }

    void zaehlerMitAnteilen() {
        neuesKind();
        setzen({{S::SatzBonuspunkte, 3}, {S::SatzMaluspunkte, 1}, {S::SatzAufAnhieb, 1}, {S::SatzErsterFalsch, 2},
                {S::SatzAufgaben, 3}, {S::SatzBlitzzeit, 198}, {S::SatzMittelBlitzzeit, 70000}, {S::SatzMinLaenge, 7},
                {S::SatzMaxLaenge, 22}, {S::SatzMittelLaenge, 5}, {S::SatzAutomatik, 0}, {S::SatzLangerBlitz, 0},
                {S::SatzLangeWoerter, -1}, {S::SatzKindDarfSchalten, 0}});
        laden();
        // First try 1 and first wrong 2 are shares of the 3 tasks, giving ~33% and ~67%; bonus 3
        // and malus 1 are shares of their sum 4, giving ~75% and ~25%.
        QCOMPARE(werte(), (QStringList{"3", "1 (~33%)", "2 (~67%)", "198 ms", "70000 ms", "7 bis 22", "5", "3 (~75%)", "1 (~25%)"}));
        // A long flash of 0 shows KURZ, and a long-words value of -1 shows eher LANG.
        QCOMPARE(gewaehlt(), (QStringList{"Automatik AUS", "KURZ 200ms", "Kind darf NICHT einstellen", "eher LANG >=6"}));
    }

    // Pressing an option writes its one record at once; no other byte of the file changes.
    void optionen_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("satz");
        QTest::addColumn<int>("wert");
        // Each row clicks the button that a new account does not have checked, so the click
        // changes the stored value.
        QTest::newRow("Automatik AUS") << "OptAuto(2)" << 1 << 0;
        QTest::newRow("KURZ 200ms") << "OptZeit(1)" << 2 << 0;
        QTest::newRow("eher LANG") << "Optlaenge(2)" << 3 << -1;
        QTest::newRow("Kind darf NICHT") << "Optkind(2)" << 12 << 0;
    }
    void optionen() {
        QFETCH(QString, option);
        QFETCH(int, satz);
        QFETCH(int, wert);
        neuesKind();
        setzen({{S::SatzBonuspunkte, 7}});
        laden();
        const QByteArray vorher = Testumgebung::leseDatei(pfad());
        auto* knopf = ding<QRadioButton>(option);
        // The click lands 6 pixels from the left edge at half the height, on the radio indicator.
        QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
        QVERIFY(knopf->isChecked());
        const QByteArray nachher = Testumgebung::leseDatei(pfad());
        QCOMPARE(S::lesen(pfad()).wert(satz), wert);
        QByteArray erwartet = vorher;
        // Records are 128 bytes long; record 12, for example, covers bytes 1408 to 1535. Splicing
        // only that record's new bytes into the old file must give the whole new file.
        erwartet.replace((satz - 1) * 128, 128, nachher.mid((satz - 1) * 128, 128));
        QCOMPARE(nachher, erwartet);
        // Guards against a click that left the file exactly as it was.
        QVERIFY(nachher != vorher);
        // The exercise takes the setting at its next opening.
        if (satz == 1) {
            auto* fenster = static_cast<Blitzlesen*>(Formular::holen(QStringLiteral("Blitzlesen")));
            fenster->Show();
            // Record 1 was written as 0, so the newly opened exercise must have automatic mode
            // off.
            QVERIFY(!fenster->stand().Automatik);
            fenster->Unload();
        }
    }

    void nullen_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(vbNo);
        QTest::newRow("Ja") << int(vbYes);
    }
    void nullen() {
        QFETCH(int, antwort);
        neuesKind();
        // The bytes of an untouched new account, which a Yes must restore exactly.
        const QByteArray neu = Testumgebung::leseDatei(pfad());
        laden();
        // changed behind the page's back: the display is read again in either case
        setzen({{S::SatzAufgaben, 4}, {S::SatzAutomatik, 0}, {S::SatzBlitzzeit, 3000}});
        const QByteArray geaendert = Testumgebung::leseDatei(pfad());
        // The queued answer lets the question return without user input.
        Meldung::antwortenVorgeben({antwort});
        QTest::mouseClick(ding<QPushButton>(QStringLiteral("CmdNullen")), Qt::LeftButton);
        QCOMPARE(Meldung::protokoll().size(), 1);
        const Meldung::Eintrag m = Meldung::protokoll().first();
        QCOMPARE(m.titel, QStringLiteral("Zähler nullen?"));
        QCOMPARE(m.text, QStringLiteral("Die Zähler der Übung 'Blitzlesen' werden für das aktuelle Kinderkonto auf Null "
                                        "zurückgestellt.\r\n\r\nZähler jetzt nullen?"));
        QCOMPARE(m.knoepfe, int(vbYesNo));
        QCOMPARE(m.symbol, 0);
        if (antwort == vbNo) {
            // After No the file keeps the outside change, and the display shows it: 4 tasks, 3000
            // ms and automatic off.
            QCOMPARE(Testumgebung::leseDatei(pfad()), geaendert);
            QCOMPARE(werte().at(0), QStringLiteral("4"));
            QCOMPARE(werte().at(3), QStringLiteral("3000 ms"));
            QVERIFY(ding<QRadioButton>(QStringLiteral("OptAuto(2)"))->isChecked());
        } else {
            // After Yes both the file and the display match a newly created account.
            QCOMPARE(Testumgebung::leseDatei(pfad()), neu);
            QCOMPARE(werte(), (QStringList{"0", "0", "0", "1000 ms", "0 ms", "2 bis 18", "0", "0", "0"}));
            QVERIFY(ding<QRadioButton>(QStringLiteral("OptAuto(1)"))->isChecked());
        }
    }

    void wortlisteUndBildansicht() {
        neuesKind();
        laden();
        auto* liste = ding<QListWidget>(QStringLiteral("BilderListe"));
        QVector<Blitzwort> woerter;
        QVERIFY(Blitzliste::lesen(Blitzliste::pfad(), woerter));
        QCOMPARE(liste->count(), int(woerter.size()));
        QCOMPARE(liste->item(0)->text(), woerter[0].wort);
        // The click goes to the centre of the first item's rectangle in the viewport.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
        auto* ansicht = ding<QGroupBox>(QStringLiteral("frmBild"));
        QVERIFY(ansicht->isVisible());
        const QPixmap erwartet(Pfad::aufloesen(Blitzliste::bildpfad(woerter[0].bild)));
        auto* bild = ding<Bild>(QStringLiteral("Image1"));
        QCOMPARE(bild->Picture().toImage(), erwartet.toImage());
        // A tolerance of one pixel allows for rounding in the conversion to pixels.
        QVERIFY(qAbs(bild->geometry().center().y() - px(1695)) <= 1);
        QTest::mouseClick(ding<Bild>(QStringLiteral("Image2")), Qt::LeftButton);
        QCOMPARE(Klang::protokoll().size(), 1);
        QVERIFY(Klang::protokoll().first().datei.endsWith(QLatin1String("wav\\Blitzschlag.wav")));
        // The sound is logged as found, not only as requested.
        QVERIFY(Klang::protokoll().first().gefunden);
        QTest::mouseClick(ding<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
        // Command1 hides the picture view again.
        QVERIFY(!ansicht->isVisible());
    }

    void unlesbareListe() {
        const QString datei = Pfad::aufloesen(Blitzliste::pfad());
        const QByteArray vorher = Testumgebung::leseDatei(datei);
        // The word list is replaced by a single line that the page must not list.
        Testumgebung::schreibeDatei(datei, "Ball;4;ball\r\n");
        neuesKind();
        laden();
        // The original list is restored before the checks, so a failing check still leaves later
        // tests the real list.
        Testumgebung::schreibeDatei(datei, vorher);
        QCOMPARE(ding<QListWidget>(QStringLiteral("BilderListe"))->count(), 0);
        // The unusable list produces no message box.
        QVERIFY(Meldung::protokoll().isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs the private slots in order.
QTEST_MAIN(TstEinstBlitzlesen)
#include "tst_einstblitzlesen.moc"
