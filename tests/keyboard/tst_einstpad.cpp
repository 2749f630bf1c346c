// The keyboard layout page as a teacher uses it in the teacher window: the child's layout on loading, the
// predefined layouts, a new layout edited key by key, given to the class and deleted, the refused names,
// and a child whose layout has gone.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "../teacher/lehrerbedienung.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "keyboard/einstpad.h"
#include "keyboard/tastatur.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastaturfenster.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"

using namespace Lehrerbedienung;

namespace {
// Every child is given this file in initTestCase. The leading apostrophe is what makes a layout
// predefined, as eigeneVordefinierte shows for a name typed with one.
const QString kStandard = QStringLiteral("'Standard.pad");
// This text is compared whole, so any change to the page's wording has to be made here too.
const QString kMeldungTasten = QStringLiteral(
    "Die vordefinierten Anlauttastaturen (mit einem Apostroph am Anfang des Namens) sind nicht veränderbar. Sie können "
    "eine neue Anlauttastatur erzeugen und diese frei belegen.");
// This message is shown when deleting a predefined layout is tried. The file must stay the same
// byte for byte.
const QString kMeldungLoeschen =
    QStringLiteral("Die vordefinierten Anlauttastaturen (mit einem Apostroph am Anfang des Namens) können nicht gelöscht werden.");

// Gives one encoded int16 record as it lies in a layout file. A fresh layout is 45 of these with
// value 1, so the expected file bytes are built by concatenation.
QByteArray satz16(qint16 v) { return Satz::kodiereWert(Wert::int16(v)); }
}  // namespace

// The slots run in the order they are declared, on one teacher window and one copy of the store.
// Files made, children's layouts and the chosen child carry over from one slot to the next.
class TstEinstPad : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // The root of the copied store. Paths are appended to it without a separator, so it ends in
    // one.
    QString ablage;

    // The page is looked up by name on each call, so the helpers follow whichever page is current
    // after seiteNeu.
    Formular* seite() { return Formular::finden(QStringLiteral("einstPad")); }
    template <typename T>
    T* ctl(const QString& name) {
        T* w = seite()->findChild<T*>(name);
        // qFatal ends the whole run, not just the current slot, so a renamed control stops every
        // later test too.
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    // Assumes the form found under "einstPad" is an einstPad.
    Tastatur& tasten() { return static_cast<einstPad*>(seite())->tastatur(); }
    File* filePad() { return ctl<File>(QStringLiteral("FilePad")); }
    QString label() { return ctl<QLabel>(QStringLiteral("lblAktPad"))->text(); }
    // Index 0 is the switch that is shown. Indexes 1 and 2 hold the closed and open faces it
    // copies, as zu and offen compare.
    Bild* giftschrank(int i) { return ctl<Bild>(feldName(QStringLiteral("Giftschrank"), i)); }
    bool frames() {
        return ctl<QLabel>(QStringLiteral("lblGiftschrank(0)"))->isVisibleTo(seite()) &&
               ctl<QLabel>(QStringLiteral("lblGiftschrank(1)"))->isVisibleTo(seite());
    }
    // Closed means face 1 with both panels visible, and offen means face 2 with both hidden. In
    // the mixed state of verschwundeneTastatur neither holds.
    bool zu() { return giftschrank(0)->zeigt(giftschrank(1)->Picture()) && frames(); }
    bool offen() { return giftschrank(0)->zeigt(giftschrank(2)->Picture()) && !frames(); }
    // Sends only a press, with no release, at (4,4) near the widget's top-left corner.
    void druecke(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, 4)); }
    // The control index is zero-based while records count from 1. For example, taste(23) changes
    // record 24, the k key.
    void taste(int index) { druecke(ctl<Bild>(feldName(QStringLiteral("Taste"), index))); }
    // The name goes through fromUtf8 because some button names, such as "cmdPadLöschen", are not
    // ASCII.
    void knopf(const char* name) { ctl<QPushButton>(QString::fromUtf8(name))->click(); }

    QString padPfad(const QString& datei) const { return ablage + QStringLiteral("Zodevivaz/") + datei; }
    QString tastaturVon(const QString& kind, const QString& klasse = QStringLiteral("1a")) {
        return Tastaturdatei::tastaturName(klasse, kind);
    }
    void geben(const QString& kind, const QString& datei, const QString& klasse = QStringLiteral("1a")) {
        // Writes the layout name into record 14 of the child's own file. %2 is used twice, so Anna
        // in 1a maps to Klassen/1a/Anna/Anna.lg0.
        Satzdatei(ablage + QStringLiteral("Klassen/%1/%2/%2.lg0").arg(klasse, kind)).setText(14, datei);
    }
    Wert satz(const QString& datei, int r) {
        SatzLeser l;
        // Passes 45 to oeffnen and returns a default Wert when opening fails, instead of reading.
        if (!l.oeffnen(padPfad(datei), 45)) return Wert();
        return l.wert(r);
    }
    // Builds the page again, so the loading of the child's layout runs again.
    void seiteNeu() { Lehrerbedienung::seiteNeu("Pad", QStringLiteral("einstPad")); }
    void anlegen(const QString& name) {
        knopf("cmdPadErzeugen");
        QVERIFY(ctl<QLineEdit>(QStringLiteral("txtPad"))->isVisibleTo(seite()));
        // Unlike tippen in neueTastaturDurchDenAblauf, where "Te.st" becomes "Test", here the name
        // reaches OK unfiltered.
        ctl<QLineEdit>(QStringLiteral("txtPad"))->setText(name);  // as pasted: the key filter does not see it
        // A failing QVERIFY in this helper returns only from the helper, and the calling slot goes
        // on.
        knopf("cmdPadOk");
        // The field hides after OK for refused names too, since every row of abgelehnteNamen
        // passes through here.
        QVERIFY(!ctl<QLineEdit>(QStringLiteral("txtPad"))->isVisibleTo(seite()));
    }
    QStringList klaenge() {
        QStringList l;
        // Keeps the last two path parts. For example, …/Zodevivaz/14/Anlaut_k.wav becomes
        // "14/Anlaut_k.wav".
        for (const auto& e : Klang::protokoll()) l << Pfad::anzeigen(e.datei).section(QLatin1Char('/'), -2);
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!ablage.isEmpty());
        // The store path is set before the windows are registered and shown.
        DatenablagePfad = ablage;
        // Only Anna, Ben and Emma are set here. Other children of 1a, such as Jonas, keep whatever
        // the copied store gives them.
        for (const char* k : {"Anna", "Ben", "Emma"}) geben(QString::fromLatin1(k), kStandard);
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
        TastaturFensterRegistrieren();
        Formular::holen(QStringLiteral("einst0"))->Show();
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        // Pressing the "Pad" button opens the page the slots below work on.
        Lehrerbedienung::taste("Pad");
    }
    void init() {
        // Both logs are cleared before every slot, so the counts in each slot start at zero.
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
    }

    void ladenZeigtDieTastaturDesKindes() {
        QVERIFY(seite() && seite()->isVisible());
        QCOMPARE(seite()->windowTitle(), QStringLiteral("Anlaut-Tastatur"));
        QCOMPARE(filePad()->FileName(), kStandard);
        QCOMPARE(filePad()->List1->selectedItems().value(0)->text(), QStringLiteral("'Standard"));
        QCOMPARE(label(), QStringLiteral("Anlaut-Tastatur 'Standard.pad ist ausgewählt."));
        QVERIFY(!ctl<QLineEdit>(QStringLiteral("txtPad"))->isVisibleTo(seite()));
        QVERIFY(zu());  // the standard layout covers the rare sounds
        // bildpfad takes record numbers, so key 24 here is the k that taste(23) presses.
        for (int k : {1, 3, 24, 42}) QVERIFY2(tasten().bildpfad(k).contains(QStringLiteral("/Zodevivaz/1/")), qPrintable(tasten().bildpfad(k)));
        QCOMPARE(Meldung::protokoll().size(), 0);
        // No waiting form may be left open once loading is done.
        QVERIFY(!Formular::finden(QStringLiteral("einstWarten")));
    }

    // Predefined layouts refuse key clicks and deletion; their rare-sound switch still works.
    void vordefinierteTastatur() {
        const QByteArray vorher = Testumgebung::leseDatei(padPfad(kStandard));
        // Clicks the k key of a predefined layout. The expected outcome is a critical message and
        // no sound.
        taste(23);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].text, kMeldungTasten);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(Meldung::protokoll()[0].symbol, int(vbCritical));
        knopf("cmdPadLöschen");
        QCOMPARE(Meldung::protokoll().size(), 2);
        QCOMPARE(Meldung::protokoll()[1].text, kMeldungLoeschen);
        // The refused deletion must leave the file exactly as it was read before.
        QCOMPARE(Testumgebung::leseDatei(padPfad(kStandard)), vorher);
        QVERIFY(Klang::protokoll().isEmpty());

        // The rare-sound switch works even here. Opening stores 2 in record 43, and closing again
        // brings the file back to its starting bytes.
        druecke(giftschrank(0));
        QVERIFY(offen());
        QVERIFY(satz(kStandard, 43).gleich(2));
        druecke(giftschrank(0));
        QVERIFY(zu());
        QCOMPARE(Testumgebung::leseDatei(padPfad(kStandard)), vorher);
        QCOMPARE(Meldung::protokoll().size(), 2);
    }

    // A new layout: created, stepped key by key, given to the class, chosen again, deleted.
    void neueTastaturDurchDenAblauf() {
        // Finn in class 2b is given Test.pad before it exists, so the later deletion can be
        // checked not to touch other classes.
        geben(QStringLiteral("Finn"), QStringLiteral("Test.pad"), QStringLiteral("2b"));
        knopf("cmdPadErzeugen");
        // Typed through the key filter, which drops the dot.
        tippen(ctl<QLineEdit>(QStringLiteral("txtPad")), QStringLiteral("Te.st"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("txtPad"))->text(), QStringLiteral("Test"));
        knopf("cmdPadOk");
        QByteArray neu;
        // A new layout is 45 int16 records with value 1, the rare-sound switch closed included.
        for (int r = 1; r <= 45; ++r) neu += satz16(1);
        QCOMPARE(Testumgebung::leseDatei(padPfad(QStringLiteral("Test.pad"))), neu);
        QCOMPARE(filePad()->FileName(), QStringLiteral("Test.pad"));
        QCOMPARE(label(), QStringLiteral("Anlaut-Tastatur Test.pad ist ausgewählt."));
        // Creating a layout also gives it to the chosen child.
        QCOMPARE(tastaturVon(QStringLiteral("Anna")), QStringLiteral("Test.pad"));
        QVERIFY(zu());

        // ek has one set: it stays at 1 and sounds from set 1; k runs through its 14 sets and back to 1.
        taste(2);
        QVERIFY(satz(QStringLiteral("Test.pad"), 3).gleich(1));
        QCOMPARE(klaenge(), QStringList{QStringLiteral("1/Anlaut_ek.wav")});
        QVERIFY(tasten().bildpfad(3).endsWith(QStringLiteral("/1/ek.gif")));
        QStringList erwartet;
        // The loop runs 13 presses, setting record 24 to 2 through 14. The next press wraps it to
        // 1, so klaenge ends with 15 entries: ek, 13 k sounds, then k from set 1.
        for (int n = 2; n <= 14; ++n) {
            taste(23);
            QVERIFY(satz(QStringLiteral("Test.pad"), 24).gleich(n));
            erwartet << QStringLiteral("%1/Anlaut_k.wav").arg(n);
        }
        QVERIFY(tasten().bildpfad(24).isEmpty());  // the small store has pictures of set 1 only
        taste(23);
        QVERIFY(satz(QStringLiteral("Test.pad"), 24).gleich(1));
        QVERIFY(tasten().bildpfad(24).endsWith(QStringLiteral("/1/k.gif")));
        erwartet.prepend(QStringLiteral("1/Anlaut_ek.wav"));
        erwartet << QStringLiteral("1/Anlaut_k.wav");
        QCOMPARE(klaenge(), erwartet);
        druecke(giftschrank(0));
        QVERIFY(offen());
        // Opening the switch of this non-predefined layout stores 2 in record 43.
        QVERIFY(satz(QStringLiteral("Test.pad"), 43).gleich(2));

        // chosen in the list: the label as the list click writes it
        klicke(filePad()->List1, QStringLiteral("'Standard"));
        QVERIFY(zu());
        klicke(filePad()->List1, QStringLiteral("Test"));
        // After .pad the label has an apostrophe that the label after creation lacks.
        QCOMPARE(label(), QStringLiteral("Anlaut-Tastatur Test.pad' ist ausgewählt."));
        QVERIFY(offen());
        QCOMPARE(tastaturVon(QStringLiteral("Anna")), QStringLiteral("Test.pad"));

        // to the whole class; the chosen child stays chosen
        knopf("cmdPadZuweisen");
        // Jonas is included, so the assignment reaches every child of 1a, not only those set in
        // initTestCase.
        for (const char* k : {"Anna", "Ben", "Emma", "Jonas"}) QCOMPARE(tastaturVon(QString::fromLatin1(k)), QStringLiteral("Test.pad"));
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));

        // deleted while Ben and Emma have it, Anna (chosen) has another, a child of another class has it too
        geben(QStringLiteral("Anna"), kStandard);
        geben(QStringLiteral("Jonas"), QStringLiteral("'Alle Laute.pad"));
        knopf("cmdPadLöschen");
        QVERIFY(!QFileInfo::exists(padPfad(QStringLiteral("Test.pad"))));
        // Children whose layout was deleted fall back to the standard layout.
        QCOMPARE(tastaturVon(QStringLiteral("Ben")), kStandard);
        QCOMPARE(tastaturVon(QStringLiteral("Emma")), kStandard);
        QCOMPARE(tastaturVon(QStringLiteral("Jonas")), QStringLiteral("'Alle Laute.pad"));
        // The chosen child gets the first entry of the list instead, here 'Alle Laute.pad.
        QCOMPARE(tastaturVon(QStringLiteral("Anna")), filePad()->List(0));  // the first of the list
        QCOMPARE(filePad()->List(0), QStringLiteral("'Alle Laute.pad"));
        QCOMPARE(label(), QStringLiteral("Anlaut-Tastatur 'Alle Laute.pad' ist ausgewählt."));
        // Finn keeps a reference to the deleted file, because the deletion only reassigns children
        // of the current class.
        QCOMPARE(tastaturVon(QStringLiteral("Finn"), QStringLiteral("2b")), QStringLiteral("Test.pad"));
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        // Deleting a layout that is not predefined asks and reports nothing.
        QCOMPARE(Meldung::protokoll().size(), 0);
    }

    // Names that cannot become a new layout: a message that says why, no file, the child's layout unchanged.
    void abgelehnteNamen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("grund");  // what the message says, "" for none
        const QString vorhanden = QStringLiteral("gibt es schon");
        const QString zeichen = QStringLiteral("keines dieser Zeichen");
        // An empty name is dropped silently: no message and no file.
        QTest::newRow("empty") << QString() << QString();
        // Matches Meins.pad, which abgelehnteNamen writes before every row, although the letters
        // differ in case.
        QTest::newRow("existing, other case") << QStringLiteral("MEINS") << vorhanden;
        QTest::newRow("predefined, other case") << QStringLiteral("'standard") << vorhanden;
        QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("Bitte geben Sie einen Namen ein.");
        QTest::newRow("blank in front") << QStringLiteral(" Vorn") << QStringLiteral("nicht mit einem Leerzeichen beginnen.");
        QTest::newRow("blank at the end") << QStringLiteral("Hinten ") << QStringLiteral("nicht mit einem Leerzeichen enden.");
        QTest::newRow("blank in front, dot at the end")
            << QStringLiteral(" Beides.") << QStringLiteral("nicht mit einem Leerzeichen beginnen und nicht mit einem Punkt enden.");
        QTest::newRow("slash") << QStringLiteral("a/b") << zeichen;
        QTest::newRow("backslash") << QStringLiteral("..\\x") << zeichen;
        QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("nicht mit einem Punkt beginnen und nicht mit einem Punkt enden.");
        QTest::newRow("colon") << QStringLiteral("a:b") << zeichen;
        QTest::newRow("control") << QStringLiteral("a\tb") << zeichen;
        // A name of 200 x's.
        QTest::newRow("too long") << QString(200, QLatin1Char('x')) << QStringLiteral("zu lang");
    }
    void abgelehnteNamen() {
        QFETCH(QString, name);
        QFETCH(QString, grund);
        // Rewritten before every row with a single record of 3. Comparing it afterwards shows that
        // a clashing name did not overwrite it.
        Testumgebung::schreibeDatei(padPfad(QStringLiteral("Meins.pad")), satz16(3));
        // Rebuilt so the list includes Meins.pad.
        seiteNeu();
        const QStringList vorher = QDir(ablage + QStringLiteral("Zodevivaz")).entryList(QDir::Files);
        const QByteArray standard = Testumgebung::leseDatei(padPfad(kStandard));
        const QString anna = tastaturVon(QStringLiteral("Anna"));
        Meldung::protokollLeeren();
        anlegen(name);
        // Only the wanted part of the message is checked, by contains, so the wording around it
        // may change.
        QCOMPARE(Meldung::protokoll().size(), grund.isEmpty() ? 0 : 1);
        if (!grund.isEmpty()) QVERIFY2(Meldung::protokoll()[0].text.contains(grund), qPrintable(Meldung::protokoll()[0].text));
        QCOMPARE(QDir(ablage + QStringLiteral("Zodevivaz")).entryList(QDir::Files), vorher);
        QCOMPARE(Testumgebung::leseDatei(padPfad(QStringLiteral("Meins.pad"))), satz16(3));
        QCOMPARE(Testumgebung::leseDatei(padPfad(kStandard)), standard);
        QCOMPARE(tastaturVon(QStringLiteral("Anna")), anna);
        // "a/b" must not have made a folder or file called a under Zodevivaz.
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Zodevivaz/a")));
    }

    // A name with a leading apostrophe makes a predefined layout.
    void eigeneVordefinierte() {
        // Typed with an apostrophe, the name gives a layout that is refused like 'Standard.
        anlegen(QStringLiteral("'Meins"));
        QCOMPARE(filePad()->FileName(), QStringLiteral("'Meins.pad"));
        Meldung::protokollLeeren();
        taste(0);
        knopf("cmdPadLöschen");
        // Two messages, one for the key click and one for the deletion, both refused.
        QCOMPARE(Meldung::protokoll().size(), 2);
        QVERIFY(QFileInfo::exists(padPfad(QStringLiteral("'Meins.pad"))));
        // taste(0) is record 1, which stays at 1.
        QVERIFY(satz(QStringLiteral("'Meins.pad"), 1).gleich(1));
    }

    // The child's layout has gone: nothing marked, the standard layout shown and given, clicks do nothing.
    // A layout whose record 43 is neither 1 nor 2 leaves the switch in its starting picture.
    void verschwundeneTastatur() {
        // Weg.pad never exists in the store.
        geben(QStringLiteral("Anna"), QStringLiteral("Weg.pad"));
        seiteNeu();
        QCOMPARE(filePad()->FileName(), QString());
        QCOMPARE(label(), QStringLiteral("keine Anlaut-Tastatur ausgewählt ..."));
        // Loading finds the file gone and gives Anna the standard layout on disk.
        QCOMPARE(tastaturVon(QStringLiteral("Anna")), kStandard);
        QVERIFY(zu());
        const QByteArray standard = Testumgebung::leseDatei(padPfad(kStandard));
        taste(5);
        druecke(giftschrank(0));
        knopf("cmdPadLöschen");
        // With no layout marked, the key, switch and delete presses change no file and give no
        // message or sound.
        QCOMPARE(Testumgebung::leseDatei(padPfad(kStandard)), standard);
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(Klang::protokoll().isEmpty());

        // Created empty, then only record 43 is written, with a value that is neither face.
        Testumgebung::schreibeDatei(padPfad(QStringLiteral("Ohne.pad")), QByteArray());
        Tastaturdatei::satzSchreiben(QStringLiteral("Ohne.pad"), 43, Wert::int16(0));
        geben(QStringLiteral("Anna"), QStringLiteral("Ohne.pad"));
        seiteNeu();
        QCOMPARE(filePad()->FileName(), QStringLiteral("Ohne.pad"));
        QVERIFY(!zu() && !offen());
        druecke(giftschrank(0));
        // A press in this state leaves record 43 at 0.
        QVERIFY(satz(QStringLiteral("Ohne.pad"), 43).gleich(0));
        // after another layout's face was shown, the switch toggles from that face
        klicke(filePad()->List1, QStringLiteral("'Standard"));
        klicke(filePad()->List1, QStringLiteral("Ohne"));
        QVERIFY(zu());
        druecke(giftschrank(0));
        // Toggled from the closed face of 'Standard, the switch opens and stores 2.
        QVERIFY(offen());
        QVERIFY(satz(QStringLiteral("Ohne.pad"), 43).gleich(2));
    }
};

// QTEST_MAIN supplies main and the application object.
QTEST_MAIN(TstEinstPad)
#include "tst_einstpad.moc"
