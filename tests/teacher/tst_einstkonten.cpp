// The accounts page as a teacher uses it: classes and children created, chosen and deleted.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/corefenster.h"
#include "core/global.h"
#include "abbruch.h"
#include "core/listensteuerung.h"
#include "konto/satzdatei.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "kontotabelle.h"
#include "teacher/einst0.h"
#include "teacher/einstkonten.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "teacher/lehrerfenster.h"
#include "teacher/lehrerseite.h"
#include "testumgebung.h"

// Qt Test case that drives the teacher's accounts page ("einstKonten") through real clicks and key
// events against a store in a temporary folder. The test functions run in declaration order and
// share that store, so later ones rely on what earlier ones left behind. For example, "Bären 2b"
// holds Ali and Jörg from klasseUndKindAnlegen, Anna is gone after kindLoeschen's "Yes" row, and
// class 1a is gone after klasseLoeschen.
class TstEinstKonten : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Root of the data store, ending in a slash so that paths are built by plain concatenation;
    // initTestCase also copies it into DatenablagePfad, the path the page reads.
    QString ablage;
    // Held as a QPointer so it turns null if the teacher form is destroyed; lehrerbereichNeu
    // replaces it with the newly fetched form after Unload.
    QPointer<einst0> lehrer;

    // Looked up by name on every call rather than kept, because lehrerbereichNeu closes and
    // rebuilds the page; it returns null while the page is gone, which lehrerbereichNeu polls for.
    Formular* konten() { return Formular::finden(QStringLiteral("einstKonten")); }
    template <typename T>
    T* ctl(const QString& name) {
        // Lookup is by object name among the page's children, so the helper works on any control
        // the page builds.
        T* w = konten()->findChild<T*>(name);
        // qFatal ends the whole run rather than one test, since every later call would dereference
        // the missing control.
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    // Each class is a folder under "Klassen/", and each child account is a folder plus a marker
    // file "<name>._" beside it, as the checks below on "Bären 2b/Ali._" and "1a/Zoe._" show.
    QString klassen() const { return ablage + QStringLiteral("Klassen/"); }
    // Written as Leer.rtf in initTestCase and passed to KONTO_WIE_NEU, so a new account's files
    // are checked against this same content.
    static QByteArray vorlage() { return QByteArrayLiteral("{\\rtf1\\ansi\\deff0 Leer\\par}\r\n"); }

    // Clicks the centre of the first item whose text matches exactly, so the list's own selection
    // handling runs as it does for a teacher; the modifier lets kindBrauchtEineKlasse Ctrl+click
    // to clear the selection.
    void klicke(QListWidget* l, const QString& text, Qt::KeyboardModifiers mod = {}) {
        const auto items = l->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, l->visualItemRect(items.first()).center());
    }
    void waehleKlasse(const QString& k) { klicke(ctl<QListWidget>(QStringLiteral("List1")), k); }
    // Children are shown by the page's File control, whose List1 holds one entry per marker file.
    void waehleKind(const QString& k) { klicke(ctl<File>(QStringLiteral("FileKind"))->List1, k); }
    File* FileKind() { return ctl<File>(QStringLiteral("FileKind")); }
    // Names are read in the order the control shows them, so comparisons such as {"Ali", "Jörg
    // Ü-ß_2"} check that order as well.
    QStringList kinderListe() {
        QStringList l;
        auto* f = ctl<File>(QStringLiteral("FileKind"));
        for (int i = 0; i < f->ListCount(); ++i) l << f->List1->item(i)->text();
        return l;
    }
    QStringList klassenListe() {
        QStringList l;
        auto* list1 = ctl<QListWidget>(QStringLiteral("List1"));
        for (int i = 0; i < list1->count(); ++i) l << list1->item(i)->text();
        return l;
    }
    // Titles of the message boxes recorded since the last protokollLeeren; because init clears the
    // record before each test function and data row, a comparison covers only the current test.
    QStringList titel() {
        QStringList l;
        for (const auto& e : Meldung::protokoll()) l << e.titel;
        return l;
    }
    // Typed key by key, umlauts too (the key code of a Latin-1 letter is its capital's code).
    static void tippen(QWidget* w, const QString& text) {
        // For 'ö', the event carries the key code of 'Ö' together with the text "ö". For
        // characters without a capital, such as '/' or '2', toUpper leaves the code unchanged.
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    // The teacher area closed and opened again, as a teacher comes back to it.
    void lehrerbereichNeu() {
        // The page goes away with the teacher form. QTRY_VERIFY polls until it can no longer be
        // found, and only then is the form fetched and shown again, so the page is built anew and
        // reads the store afresh.
        lehrer->Unload();
        QTRY_VERIFY(!konten());
        Formular::aufgeschobeneZerstoeren();
        // The old pointer refers to the unloaded form; every later use of lehrer needs this new
        // one.
        lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
        QVERIFY(konten() && konten()->isVisible());
    }
    using AlsKonto = Testumgebung::AlsKonto;
    void neuesKindTippen(const QString& name) {
        // The child box must be open before typing; the visibility check fails the test at once if
        // the button did not open it.
        ctl<QPushButton>(QStringLiteral("cmdNeuesKind"))->click();
        QVERIFY(ctl<QGroupBox>(QStringLiteral("frmKind"))->isVisibleTo(konten()));
        tippen(ctl<QLineEdit>(QStringLiteral("txtKind")), name);
    }

private slots:
    // Runs once before all tests. It builds the store with class 1a holding Anna, the template and
    // a stray marker, then registers the forms and opens the teacher area.
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        ablage = tmp.path() + QStringLiteral("/ablage/");
        // Set before any form is created, so the page lists this temporary store from its first
        // refresh.
        DatenablagePfad = ablage;
        QDir().mkpath(klassen() + QStringLiteral("1a"));
        Testumgebung::schreibeDatei(klassen() + QStringLiteral("Leer.rtf"), vorlage());
        // Anna is made by the library call rather than the page, so the page's first listing
        // already has a child to show.
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        // a marker whose folder is gone, as a deletion cut off leaves it: not listed
        Testumgebung::schreibeDatei(klassen() + QStringLiteral("1a/Geist._"), QByteArray());
        // Both registrations come before holen, which fetches the form by its registered name.
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
        lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
        QVERIFY(konten() && konten()->isVisible());
    }

    // Runs before each test function and each data row, so message checks never see an earlier
    // test's boxes.
    void init() { Meldung::protokollLeeren(); }

    // Right after opening, nothing is chosen: both labels show their empty texts, and the frames
    // for a chosen class, a new class and a new child are all hidden.
    void startOhneAuswahl() {
        QCOMPARE(klassenListe(), QStringList{"1a"});
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKlasse"))->text(), QStringLiteral("keine Klasse ausgewählt..."));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("kein Kind ausgewählt..."));
        for (const char* n : {"Frame1", "frmNeueKlasse", "frmKind"})
            QVERIFY(!konten()->findChild<QWidget*>(QLatin1String(n))->isVisibleTo(konten()));
        QCOMPARE(konten()->twipsLeft(), -45);  // -50 twips at whole pixels
        QCOMPARE(konten()->twipsTop(), -390);
        QCOMPARE(konten()->twipsWidth(), KontenBreite);
        // The twelve-character limit is enforced by the line edit itself;
        // klassennameHoechstensZwoelf types past it.
        QVERIFY(ctl<QLineEdit>(QStringLiteral("txtKlasse"))->maxLength() == 12);
    }

    // A teacher creates a class with Enter and a child by typing and pressing OK; every file is a new account's.
    void klasseUndKindAnlegen() {
        // The new-class button shows the box that holds txtKlasse.
        ctl<QPushButton>(QStringLiteral("cmdNeueKlasse"))->click();
        auto* txtKlasse = ctl<QLineEdit>(QStringLiteral("txtKlasse"));
        QVERIFY(txtKlasse->isVisibleTo(konten()));
        // Typed key by key, so the page's key handling sees the blank and the umlaut; Return then
        // creates the class without a click on OK.
        tippen(txtKlasse, QStringLiteral("Bären 2b"));
        QTest::keyClick(txtKlasse, Qt::Key_Return);
        // The folder keeps the typed name exactly, umlaut and blank included.
        QVERIFY(QFileInfo(klassen() + QStringLiteral("Bären 2b")).isDir());
        QCOMPARE(klassenListe(), (QStringList{"1a", "Bären 2b"}));
        // The new class is selected in the list, made current and labelled, and its child frame is
        // shown.
        QCOMPARE(ctl<QListWidget>(QStringLiteral("List1"))->currentItem()->text(), QStringLiteral("Bären 2b"));
        QCOMPARE(AktuelleKlasse, QStringLiteral("Bären 2b"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKlasse"))->text(), QStringLiteral("Klasse: Bären 2b"));
        QVERIFY(ctl<Rahmen>(QStringLiteral("Frame1"))->isVisibleTo(konten()));
        QVERIFY(!ctl<QGroupBox>(QStringLiteral("frmNeueKlasse"))->isVisibleTo(konten()));
        QCOMPARE(kinderListe(), QStringList());

        // keys outside the name's characters are dropped, Backspace works
        neuesKindTippen(QStringLiteral("Jörg.é/ Ü-ß_1"));
        // Of "Jörg.é/ Ü-ß_1", the '.', 'é' and '/' are dropped and "Jörg Ü-ß_1" remains: letters
        // such as ö, Ü and ß pass, and so do the blank, '-', '_' and digits.
        auto* txtKind = ctl<QLineEdit>(QStringLiteral("txtKind"));
        QCOMPARE(txtKind->text(), QStringLiteral("Jörg Ü-ß_1"));
        // The expected text shows that Ctrl+V left the text as it was and that Backspace took off
        // the trailing '1' before '2' was typed.
        QTest::keyClick(txtKind, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(txtKind, Qt::Key_Backspace);
        QTest::keyClick(txtKind, Qt::Key_2);
        QCOMPARE(txtKind->text(), QStringLiteral("Jörg Ü-ß_2"));
        // A real mouse press and release on OK, so the test sees how many times the button's
        // handler runs for one press.
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdOkKind")), Qt::LeftButton);
        const QString kind = QStringLiteral("Jörg Ü-ß_2");
        // one press, one run: a second run would find the box empty and unchoose the child
        QCOMPARE(AktuellesKind, kind);
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Kind: ") + kind);
        QVERIFY(!ctl<QGroupBox>(QStringLiteral("frmKind"))->isVisibleTo(konten()));
        QCOMPARE(kinderListe(), QStringList{kind});
        // The File control now points at the new child's marker, the name plus "._".
        QCOMPARE(ctl<File>(QStringLiteral("FileKind"))->FileName(), kind + QStringLiteral("._"));
        // The box is emptied after success, and the page stays enabled.
        QCOMPARE(txtKind->text(), QString());
        QVERIFY(konten()->isEnabled());
        KONTO_WIE_NEU(klassen() + QStringLiteral("Bären 2b/"), kind, vorlage());
        // A successful creation shows no message box at all.
        QCOMPARE(Meldung::protokoll().size(), 0);

        // Enter creates the next one and leaves the box open for more
        neuesKindTippen(QStringLiteral("Ali"));
        // Return rather than OK: the child is still created and chosen, but the box stays visible.
        QTest::keyClick(txtKind, Qt::Key_Return);
        QCOMPARE(AktuellesKind, QStringLiteral("Ali"));
        QVERIFY(ctl<QGroupBox>(QStringLiteral("frmKind"))->isVisibleTo(konten()));
        // Ali is listed ahead of Jörg.
        QCOMPARE(kinderListe(), (QStringList{"Ali", kind}));
        KONTO_WIE_NEU(klassen() + QStringLiteral("Bären 2b/"), QStringLiteral("Ali"), vorlage());
    }

    // Typing an existing child's name in another letter case chooses that child and does not
    // create one.
    void gleicherNameWaehltDasKind() {
        waehleKlasse(QStringLiteral("1a"));
        // A setting changed here and still found unchanged after the Return shows that Anna's
        // account was left as it was; the last line restores it for later tests.
        KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).setFreigabe(9, false);
        neuesKindTippen(QStringLiteral("aNNA"));
        QTest::keyClick(ctl<QLineEdit>(QStringLiteral("txtKind")), Qt::Key_Return);
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Kind: Anna"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("txtKind"))->text(), QString());
        QVERIFY(!KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).sieht(9));
        // Still only one entry, so no second "aNNA" account was added.
        QCOMPARE(kinderListe(), QStringList{"Anna"});
        KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).setFreigabe(9, true);
    }

    // Names typed or pasted that can't be one folder name: a message and no change.
    void schlechteNamen_data() {
        // Each row says whether the name goes to the class box (true) or the child box (false),
        // and gives the name used.
        QTest::addColumn<bool>("klasse");
        QTest::addColumn<QString>("name");
        QTest::newRow("class: slash") << true << "a/b";
        QTest::newRow("class: backslash") << true << "..\\x";
        QTest::newRow("class: dots only") << true << "..";
        QTest::newRow("class: trailing dot") << true << "2c.";
        QTest::newRow("class: trailing space") << true << "2c ";
        QTest::newRow("class: colon") << true << "2:c";
        QTest::newRow("class: star") << true << "2*";
        QTest::newRow("class: quote") << true << "2\"c";
        QTest::newRow("class: angle") << true << "<2c>";
        QTest::newRow("class: bar") << true << "2|c";
        QTest::newRow("class: question") << true << "2c?";
        QTest::newRow("class: control character") << true << "2\x01c";
        QTest::newRow("child pasted: slash") << false << "Tom/../x";
        QTest::newRow("child pasted: full stop") << false << "Tom.";
        QTest::newRow("child pasted: dots") << false << "..";
        QTest::newRow("child pasted: trailing space") << false << "Tom ";
        QTest::newRow("child pasted: tab") << false << "To\tm";
        QTest::newRow("child pasted: accent") << false << "Zoé";
        // A name of 41 characters is refused.
        QTest::newRow("child pasted: too long") << false << QString(41, QLatin1Char('x'));
    }
    void schlechteNamen() {
        QFETCH(bool, klasse);
        QFETCH(QString, name);
        // Anna is chosen first, so the child rows can check that a refused name leaves her chosen.
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        // Listings of the class folder and of 1a are taken before and compared after, to show that
        // no folder or marker was made.
        const QStringList vorher = QDir(klassen()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList kinderVorher = QDir(klassen() + QStringLiteral("1a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        if (klasse) {
            ctl<QPushButton>(QStringLiteral("cmdNeueKlasse"))->click();
            // setText bypasses the key handling as pasting does, so the checks on the name itself
            // are what refuse these names.
            ctl<QLineEdit>(QStringLiteral("txtKlasse"))->setText(name);
            ctl<QPushButton>(QStringLiteral("cmdOK"))->click();
        } else {
            ctl<QPushButton>(QStringLiteral("cmdNeuesKind"))->click();
            ctl<QLineEdit>(QStringLiteral("txtKind"))->setText(name);  // pasted past the key filter
            ctl<QPushButton>(QStringLiteral("cmdOkKind"))->click();
        }
        // Exactly one box, whose title names the action, and whose text quotes the refused name.
        QCOMPARE(titel(), QStringList{klasse ? QStringLiteral("Klasse anlegen") : QStringLiteral("Kinderkonto anlegen")});
        QVERIFY(Meldung::protokoll().first().text.contains(name));
        QCOMPARE(QDir(klassen()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), vorher);
        QCOMPARE(QDir(klassen() + QStringLiteral("1a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), kinderVorher);
        QCOMPARE(AktuelleKlasse, QStringLiteral("1a"));
        QCOMPARE(AktuellesKind, klasse ? QString() : QStringLiteral("Anna"));  // the new-class button empties it
    }

    // A child can only be created into a selected class.
    void kindBrauchtEineKlasse() {
        waehleKlasse(QStringLiteral("1a"));
        // Ctrl+click takes the class's mark away; the children's part stays on show
        klicke(ctl<QListWidget>(QStringLiteral("List1")), QStringLiteral("1a"), Qt::ControlModifier);
        QVERIFY(ctl<QListWidget>(QStringLiteral("List1"))->selectedItems().isEmpty());
        neuesKindTippen(QStringLiteral("Tom"));
        // Return with no class selected gives one message and makes no marker, neither in 1a nor
        // directly under Klassen.
        QTest::keyClick(ctl<QLineEdit>(QStringLiteral("txtKind")), Qt::Key_Return);
        QCOMPARE(titel(), QStringList{"Kinderkonto anlegen"});
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Tom._")));
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("Tom._")));
    }

    // A step that fails: the child is not listed and nothing of it stays behind.
    void anlegenScheitertGanz() {
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        QDir().mkpath(klassen() + QStringLiteral("1a/Zora/Zora.lg7"));
        neuesKindTippen(QStringLiteral("Zora"));
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdOkKind")), Qt::LeftButton);
        QCOMPARE(titel(), QStringList{"Kinderkonto anlegen"});
        QCOMPARE(Meldung::protokoll().first().symbol, int(vbCritical));
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("Zora.lg7")));
        QCOMPARE(kinderListe(), QStringList{"Anna"});
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Zora._")));
        // The folder that stood there before keeps exactly what it held; only what creation would
        // have added is absent.
        QCOMPARE(QDir(klassen() + QStringLiteral("1a/Zora")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Zora.lg7"});
        // The failed attempt leaves Anna chosen and labelled.
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Kind: Anna"));
        // Removed so that 1a holds only Anna again for the tests that follow.
        QDir(klassen() + QStringLiteral("1a/Zora")).removeRecursively();
    }

    // A marker ".._" put there from outside names no account: choosing it chooses no child, and
    // deleting it removes the marker alone, not the class above.
    void markeOhneKontonamen() {
        Testumgebung::schreibeDatei(klassen() + QStringLiteral("1a/.._"), QByteArray());
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        // The list shows the marker without its "._", so ".._" appears as ".".
        waehleKind(QStringLiteral("."));
        // The File control does point at ".._", yet the current child stays Anna.
        QCOMPARE(ctl<File>(QStringLiteral("FileKind"))->FileName(), QStringLiteral(".._"));
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        // The answer for the confirmation question is set before the click, so the delete proceeds
        // without a dialog.
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/.._")));
        QCOMPARE(kinderListe(), QStringList{"Anna"});
        // After the marker is deleted, Anna's account still matches a new one and the template is
        // still in Klassen.
        KONTO_WIE_NEU(klassen() + QStringLiteral("1a/"), QStringLiteral("Anna"), vorlage());
        QVERIFY(QFileInfo::exists(klassen() + QStringLiteral("Leer.rtf")));
    }

    void kindLoeschen_data() {
        // The rows run in this order, with "Yes" last, because it deletes Anna and the other rows
        // need her.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("kind");
        QTest::newRow("No") << int(vbNo) << "Anna";
        QTest::newRow("Cancel") << int(vbCancel) << "Anna";
        QTest::newRow("Yes") << int(vbYes) << "Anna";
    }
    void kindLoeschen() {
        QFETCH(int, antwort);
        QFETCH(QString, kind);
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(kind);
        // The general settings page is opened through its action, to check whether deleting the
        // chosen child closes it.
        lehrer->findChild<QAction*>(QStringLiteral("Allgemein"))->trigger();
        QVERIFY(Formular::finden(QStringLiteral("einstAllgemein")));
        // Cleared after opening that page, so the record holds only the delete question.
        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({antwort});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        QCOMPARE(Meldung::protokoll().size(), 1);
        const auto frage = Meldung::protokoll().first();
        QCOMPARE(frage.text, QStringLiteral("Soll das Konto von '%1' wirklich gelöscht werden?").arg(kind));
        QCOMPARE(frage.titel, QStringLiteral("Kinderkonto löschen?"));
        QCOMPARE(frage.knoepfe, int(vbYesNoCancel));
        // Symbol 0 means the question is shown without an icon.
        QCOMPARE(frage.symbol, 0);
        // On No or Cancel, the account, the chosen child and the open general page all stay as
        // they were.
        if (antwort != vbYes) {
            KONTO_WIE_NEU(klassen() + QStringLiteral("1a/"), kind, vorlage());
            QCOMPARE(AktuellesKind, kind);
            QVERIFY(Formular::finden(QStringLiteral("einstAllgemein")));
            return;
        }
        // On Yes, the marker and the folder are both gone, and the general page is closed.
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/") + kind + QStringLiteral("._")));
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/") + kind));
        QVERIFY(!kinderListe().contains(kind));
        QVERIFY(!Formular::finden(QStringLiteral("einstAllgemein")));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("kein Kind ausgewählt..."));
        QCOMPARE(AktuellesKind, QString());
        QCOMPARE(AktuelleKlasse, QStringLiteral("1a"));
        // The class stays chosen; only the child is unchosen.
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKlasse"))->text(), QStringLiteral("Klasse: 1a"));
    }

    // A deletion killed after the account's folder left its name, its marker still there: the page does not
    // list the child, choosing it from the list read before makes nothing, the next deletion in the class
    // takes the marker along, and a new account of that name starts empty.
    void loeschenNachUmbenennenAbgebrochen() {
        // Zoe gets the value 77 in her Zoe.lg7, so a leftover would show if a new Zoe account
        // picked it up.
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Zoe")), KontoErgebnis::Angelegt);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Yan")), KontoErgebnis::Angelegt);
        Satzdatei(klassen() + QStringLiteral("1a/Zoe/Zoe.lg7")).setWert(1, Wert::int16(77));
        waehleKlasse(QStringLiteral("1a"));
        QVERIFY(kinderListe().contains(QStringLiteral("Zoe")));
        // Sets up what the comment above describes while the list read before still shows Zoe, so
        // the next click chooses a stale entry.
        QVERIFY(Abbruch::loeschenNachUmbenennen(QStringLiteral("1a"), QStringLiteral("Zoe")));
        waehleKind(QStringLiteral("Zoe"));
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Zoe")));
        QCOMPARE(AktuellesKind, QString());
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("kein Kind ausgewählt..."));
        QCOMPARE(kinderListe(), QStringList{"Yan"});  // Anna went before
        // After reopening, the list is read from the store again and still leaves Zoe out, and no
        // message is shown.
        lehrerbereichNeu();
        waehleKlasse(QStringLiteral("1a"));
        QCOMPARE(kinderListe(), QStringList{"Yan"});  // Anna went before
        QVERIFY(Meldung::protokoll().isEmpty());

        waehleKind(QStringLiteral("Yan"));
        Meldung::antwortenVorgeben({vbYes});
        // Deleting Yan in the same class also removes Zoe's leftover marker.
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        QCOMPARE(titel(), QStringList{"Kinderkonto löschen?"});
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Zoe._")));
        neuesKindTippen(QStringLiteral("Zoe"));
        QTest::keyClick(ctl<QLineEdit>(QStringLiteral("txtKind")), Qt::Key_Return);
        QCOMPARE(AktuellesKind, QStringLiteral("Zoe"));
        // A new Zoe matches a fresh account, so the earlier value 77 is gone.
        KONTO_WIE_NEU(klassen() + QStringLiteral("1a/"), QStringLiteral("Zoe"), vorlage());
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        // Deleting the new Zoe leaves 1a with no children, ready for the next test.
        QCOMPARE(kinderListe(), QStringList());
    }

    // A colleague's workstation holds the class folder (it is creating a child there): deleting waits for it
    // as creating does, and past the wait says why and deletes nothing.
    void loeschenBeiBesetzterKlasse() {
        // Lena is created while the class folder is still free.
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Lena")), KontoErgebnis::Angelegt);
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Lena"));
        {
            // Another holder keeps the class folder's lock for the rest of this block.
            Testumgebung::FremdeSperre anderer(klassen() + QStringLiteral("1a"));
            QVERIFY(anderer.gehalten());
            Meldung::protokollLeeren();
            Meldung::antwortenVorgeben({vbYes});
            ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
            // The confirmation is answered Yes, then a second box titled without the question mark
            // explains why nothing was deleted.
            QCOMPARE(titel(), (QStringList{"Kinderkonto löschen?", "Kinderkonto löschen"}));
            QVERIFY2(Meldung::protokoll().last().text.contains(QStringLiteral("Ein anderer Computer schreibt gerade in den Ordner „1a“")),
                     qPrintable(Meldung::protokoll().last().text));
            // Lena's account is whole and still listed.
            KONTO_WIE_NEU(klassen() + QStringLiteral("1a/"), QStringLiteral("Lena"), vorlage());
            QVERIFY(kinderListe().contains(QStringLiteral("Lena")));
        }
        // Once the block ends and the other holder lets go, the same delete goes through.
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Lena._")));
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a/Lena")));
        QVERIFY(!kinderListe().contains(QStringLiteral("Lena")));
    }

    // What cannot go keeps the account whole or goes out of its name with it: a folder that cannot be renamed
    // (a disk mounted there) deletes nothing and says why; a part in it that cannot be removed stays under a
    // leftover name that the message names, and a new child of that name starts empty.
    void loeschenWasNichtGeht_data() {
        QTest::addColumn<QString>("platte");  // where in the account a read-only disk is mounted
        QTest::newRow("on the account folder") << "";
        QTest::newRow("on a folder in it") << "/Bilder";
    }
    // Mia's path is fixed, and rest is filled only once the deletion has moved Mia's folder aside
    // under a leftover name.
    void loeschenWasNichtGeht() {
        QFETCH(QString, platte);
        const QString mia = klassen() + QStringLiteral("1a/Mia");
        QString rest;
        {
            // Mounts a disk at the account folder itself or at Mia/Bilder, depending on the row;
            // without root this is not possible and the row is skipped.
            Testumgebung::NurLesenOrdner disk(mia + platte);
            if (!disk.ok()) QSKIP("mounting a file system needs root");
            // the disk moves with the folder it is in: unmounted where it went, also when a check fails
            const auto aushaengen = qScopeGuard([&] {
                // After a move, the mount is found at rest + platte. MNT_DETACH detaches it even
                // if it is still in use.
                if (!rest.isEmpty()) ::umount2(QFile::encodeName(rest + platte).constData(), MNT_DETACH);
            });
            // The account is created where the disk already sits, and a picture is written onto
            // the disk before sperren locks it.
            QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Mia")), KontoErgebnis::Angelegt);
            Satzdatei(mia + QStringLiteral("/Mia.lg7")).setWert(1, Wert::int16(77));
            Testumgebung::schreibeDatei(mia + platte + QStringLiteral("/Bild.bmp"), "BM");
            QVERIFY(disk.sperren());
            waehleKlasse(QStringLiteral("1a"));
            waehleKind(QStringLiteral("Mia"));
            Meldung::protokollLeeren();
            Meldung::antwortenVorgeben({vbYes});
            ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
            // Leftover folders are named ".kritzelhafen.Mia.*" in the class folder; QDir::Hidden
            // is needed because the names start with a dot.
            const QStringList reste =
                QDir(klassen() + QStringLiteral("1a")).entryList({QStringLiteral(".kritzelhafen.Mia.*")}, QDir::Dirs | QDir::Hidden);
            if (!reste.isEmpty()) rest = klassen() + QStringLiteral("1a/") + reste.first();
            QCOMPARE(titel(), (QStringList{"Kinderkonto löschen?", "Kinderkonto löschen"}));
            const QString text = Meldung::protokoll().last().text;
            // A leftover appears only when the disk sits below the account folder; a disk on the
            // folder itself stops the deletion before anything moves.
            QCOMPARE(reste.size(), platte.isEmpty() ? 0 : 1);
            if (platte.isEmpty()) {
                QCOMPARE(text, QStringLiteral("Das Konto von 'Mia' wurde nicht gelöscht.\n\nDer Ordner „%1“ ist ein eingehängter "
                                              "Datenträger und kann nicht gelöscht werden.").arg(mia));
                // Nothing was deleted: Mia is listed and her value 77 can still be read.
                QCOMPARE(kinderListe(), QStringList{"Mia"});
                QCOMPARE(Satzdatei(mia + QStringLiteral("/Mia.lg7")).wert(1).ganzzahl(), 77);
            } else {
                QCOMPARE(text, QStringLiteral("Das Konto von 'Mia' konnte nicht vollständig gelöscht werden.\n\nWas im Ordner „%1“ "
                                              "übrig ist, kann nicht entfernt werden. Zu einem neuen Konto dieses Namens gehört es nicht.")
                                   .arg(rest));
                // Here Mia is no longer listed, and a new Mia starts as a fresh account with no
                // Bilder folder.
                QCOMPARE(kinderListe(), QStringList());
                neuesKindTippen(QStringLiteral("Mia"));
                QTest::keyClick(ctl<QLineEdit>(QStringLiteral("txtKind")), Qt::Key_Return);
                KONTO_WIE_NEU(klassen() + QStringLiteral("1a/"), QStringLiteral("Mia"), vorlage());
                QVERIFY(!QFileInfo::exists(mia + platte));
            }
        }
        // Runs after the scope guard has unmounted the disk, so the leftover and the account can
        // be removed.
        if (!rest.isEmpty()) QDir(rest).removeRecursively();
        QDir(mia).removeRecursively();
        QFile::remove(mia + QStringLiteral("._"));
        // Refresh rereads the class folder, so the list drops the files removed outside the page.
        FileKind()->Refresh();
    }

    // A class that still holds a child is refused with a critical message, and its files stay.
    void klasseLoeschen() {
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Tom")), KontoErgebnis::Angelegt);
        waehleKlasse(QStringLiteral("1a"));
        QCOMPARE(kinderListe(), QStringList{"Tom"});
        ctl<QPushButton>(QStringLiteral("cmdKlasseLöschen"))->click();
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().text,
                 QStringLiteral("In der Klasse, die Sie entfernen möchten, befinden sich noch Kinderkonten. Löschen Sie zuerst "
                                "alle Kinderkonten innerhalb der Klasse, um die Klasse entfernen zu können."));
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Klasse löschen"));
        QCOMPARE(Meldung::protokoll().first().symbol, int(vbCritical));
        QVERIFY(QFileInfo::exists(klassen() + QStringLiteral("1a/Tom._")));

        waehleKind(QStringLiteral("Tom"));
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        // Cleared after Tom's deletion, so last() is the class question rather than Tom's.
        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({vbNo});
        ctl<QPushButton>(QStringLiteral("cmdKlasseLöschen"))->click();
        QCOMPARE(Meldung::protokoll().last().text, QStringLiteral("Soll die Klasse '1a' wirklich gelöscht werden?"));
        QCOMPARE(Meldung::protokoll().last().titel, QStringLiteral("Klasse löschen?"));
        // On No, the class folder stays.
        QVERIFY(QFileInfo(klassen() + QStringLiteral("1a")).isDir());

        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKlasseLöschen"))->click();
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("1a")));
        QCOMPARE(klassenListe(), QStringList{"Bären 2b"});
        // With Yes, only the class folder goes: the template beside it stays, and the page falls
        // back to its empty labels and hidden frame.
        QVERIFY(QFileInfo::exists(klassen() + QStringLiteral("Leer.rtf")));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKlasse"))->text(), QStringLiteral("keine Klasse ausgewählt..."));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("kein Kind ausgewählt..."));
        QVERIFY(!ctl<Rahmen>(QStringLiteral("Frame1"))->isVisibleTo(konten()));
        QVERIFY(ctl<QListWidget>(QStringLiteral("List1"))->selectedItems().isEmpty());
        QCOMPARE(AktuellesKind, QString());
    }

    void klassennameHoechstensZwoelf() {
        ctl<QPushButton>(QStringLiteral("cmdNeueKlasse"))->click();
        // Thirteen letters are typed and twelve remain.
        QTest::keyClicks(ctl<QLineEdit>(QStringLiteral("txtKlasse")), QStringLiteral("ABCDEFGHIJKLM"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("txtKlasse"))->text(), QStringLiteral("ABCDEFGHIJKL"));
        // a class that exists, typed in another letter case, is that class
        ctl<QLineEdit>(QStringLiteral("txtKlasse"))->setText(QStringLiteral("bären 2B"));
        ctl<QPushButton>(QStringLiteral("cmdOK"))->click();
        // "bären 2B" matches "Bären 2b", so no second class is added and the existing one becomes
        // current.
        QCOMPARE(klassenListe(), QStringList{"Bären 2b"});
        QCOMPARE(AktuelleKlasse, QStringLiteral("Bären 2b"));
        // Its children from klasseUndKindAnlegen are still there.
        QCOMPARE(kinderListe(), (QStringList{"Ali", "Jörg Ü-ß_2"}));
    }

    // Deletes remove exactly what was chosen: a class whose name ends in a blank is not its namesake, and an
    // account folder that is a link to elsewhere goes as a link, the files it points at stay.
    void loeschenBleibtBeiSich() {
        // A folder outside the store, with a file whose survival shows that the deletion did not
        // follow the link.
        const QString draussen = tmp.path() + QStringLiteral("/draussen/");
        Testumgebung::schreibeDatei(draussen + QStringLiteral("geheim.txt"), "x");
        // Made directly on disk, since the page refuses class names that end in a blank.
        QDir().mkpath(klassen() + QStringLiteral("Bären 2b "));
        Testumgebung::schreibeDatei(klassen() + QStringLiteral("Bären 2b /Link._"), QByteArray());
        QVERIFY(QFile::link(draussen, klassen() + QStringLiteral("Bären 2b /Link")));
        // Aktualisieren rereads the store, so the class made outside the page appears next to its
        // namesake.
        static_cast<einstKonten*>(konten())->Aktualisieren();
        QCOMPARE(klassenListe(), (QStringList{"Bären 2b", "Bären 2b "}));

        waehleKlasse(QStringLiteral("Bären 2b "));
        waehleKind(QStringLiteral("Link"));
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKindLöschen"))->click();
        // The link is no longer there, while the file it pointed to remains.
        QVERIFY(!QFileInfo(klassen() + QStringLiteral("Bären 2b /Link")).isSymLink());
        QVERIFY(QFileInfo::exists(draussen + QStringLiteral("geheim.txt")));

        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({vbYes});
        ctl<QPushButton>(QStringLiteral("cmdKlasseLöschen"))->click();
        QCOMPARE(Meldung::protokoll().size(), 1);  // the question, nothing more
        QVERIFY(!QFileInfo::exists(klassen() + QStringLiteral("Bären 2b ")));
        QCOMPARE(klassenListe(), QStringList{"Bären 2b"});
        // The class without the trailing blank keeps its child.
        QVERIFY(QFileInfo::exists(klassen() + QStringLiteral("Bären 2b/Ali._")));
        QVERIFY(QFileInfo::exists(draussen + QStringLiteral("geheim.txt")));
    }

    // Folders whose names are no UTF-8 cannot be listed: the teacher area names the class's folder when it
    // opens and the child's when its class is chosen, once each, and says why and how they show again.
    void ordnernameKeinUtf8() {
        // Raw byte names made with POSIX calls, since names that are not valid UTF-8 cannot be
        // built from a QString path.
        const QByteArray k = QFile::encodeName(klassen());
        QVERIFY(::mkdir((k + "Kl\xe4sse").constData(), 0755) == 0);
        QVERIFY(::mkdir((k + "B\xc3\xa4ren 2b/J\xfcrgen").constData(), 0755) == 0);
        const int marke = ::open((k + "B\xc3\xa4ren 2b/J\xfcrgen._").constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(marke >= 0);
        ::close(marke);
        AktuelleKlasse.clear();  // the page opens with no class chosen
        lehrerbereichNeu();
        // Opening the area gives one message that names the bad class folder, with U+FFFD where
        // the name cannot be decoded; the class is left out of the list.
        QCOMPARE(titel(), QStringList{"Konten der Kinder"});
        QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Diese Klassen können nicht angezeigt werden:\n\n%1Kl\uFFFDsse\n\nDer Name des Ordners ist "
                                                "kein gültiges UTF-8").arg(klassen())), qPrintable(text));
        QCOMPARE(klassenListe(), QStringList{"Bären 2b"});
        Meldung::protokollLeeren();
        // Choosing the class then reports the bad child folder, in a second box with the same
        // title.
        waehleKlasse(QStringLiteral("Bären 2b"));
        QCOMPARE(titel(), QStringList{"Konten der Kinder"});
        text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Diese Kinderkonten können nicht angezeigt werden:\n\n%1Bären 2b/J\uFFFDrgen\n\n")
                                     .arg(klassen())), qPrintable(text));
        // the commands stand in a command field: the message marks them so
        QVERIFY2(text.endsWith(QStringLiteral("mit dem Programm convmv, das ein Administrator als root mit dem ersten dieser Befehle "
                                              "installiert:\n\n    apt install convmv\n    convmv -r -f latin1 -t utf8 --notest '%1Bären 2b'")
                                   .arg(klassen())),
                 qPrintable(text));
        // The commands are also passed separately in befehle, in the order they are shown.
        QCOMPARE(Meldung::protokoll().first().befehle,
                 (QStringList{QStringLiteral("apt install convmv"),
                              QStringLiteral("convmv -r -f latin1 -t utf8 --notest '%1Bären 2b'").arg(klassen())}));
        Meldung::protokollLeeren();
        // Choosing the class again and refreshing gives no further message, and the list shows
        // only the readable children.
        waehleKlasse(QStringLiteral("Bären 2b"));
        static_cast<einstKonten*>(konten())->Aktualisieren();
        QCOMPARE(titel(), QStringList());  // said once while the page is open
        QCOMPARE(kinderListe(), (QStringList{"Ali", "Jörg Ü-ß_2"}));
        ::unlink((k + "B\xc3\xa4ren 2b/J\xfcrgen._").constData());
        ::rmdir((k + "B\xc3\xa4ren 2b/J\xfcrgen").constData());
        ::rmdir((k + "Kl\xe4sse").constData());
    }

    // A class folder that another teacher's account made under umask 022 takes no account from this one: the
    // message names the folder, says that its access rights forbid it and where the repair stands.
    void fremderKlassenordner() {
        // Changing to another user and group ID needs root, so the test is skipped without it.
        if (::geteuid() != 0) QSKIP("acting as two accounts of one group needs root");
        const QString klasse = klassen() + QStringLiteral("3c");
        QVERIFY(QDir().mkpath(klasse));
        // teacher 1's folder (4001), group kritzelhafen (4000), rwxr-xr-x; the way to it open to all
        QVERIFY(::chown(QFile::encodeName(klasse), 4001, 4000) == 0 && ::chmod(QFile::encodeName(klasse), 0755) == 0);
        // The temporary folder is opened so that the other account can reach the class folder.
        QVERIFY(::chmod(QFile::encodeName(tmp.path()), 0755) == 0);
        lehrerbereichNeu();
        waehleKlasse(QStringLiteral("3c"));
        neuesKindTippen(QStringLiteral("Mia"));
        {
            // For this block, the other account is group 4000 but not the owner 4001, so the mode
            // 0755 gives it no write access; the click runs under it.
            const AlsKonto lehrerin2(4002, 4000);
            QVERIFY(lehrerin2.ok);
            QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdOkKind")), Qt::LeftButton);
        }
        // A single message names the owner, group and mode, and points to the guide in the source
        // tree.
        QCOMPARE(titel(), QStringList{"Kinderkonto anlegen"});
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.contains(QStringLiteral("Die Zugriffsrechte des Ordners „%1“ verbieten diesem Benutzerkonto, darin etwas anzulegen "
                                              "(Besitzer 4001, Gruppe 4000, Rechte rwxr-xr-x)").arg(QDir::cleanPath(klasse))),
                 qPrintable(text));
        // in the build folder, the source tree's school's guide
        QVERIFY2(text.contains(QStringLiteral("Anleitung für Schulen (%1/doc/school.md) im Abschnitt „Die zentrale Datenablage einer Schule“, Schritt 2")
                                   .arg(QStringLiteral(KH_SOURCE_DIR))) &&
                     Testumgebung::verweisFehler(text).isEmpty(),
                 qPrintable(text));
        QCOMPARE(kinderListe(), QStringList());
        // Nothing was created, hidden files included.
        QCOMPARE(QDir(klasse).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // Given back to root so that removeRecursively succeeds.
        QVERIFY(::chown(QFile::encodeName(klasse), 0, 0) == 0);
        QDir(klasse).removeRecursively();
    }

    // A class on a store that has turned read-only: the message says so, and no class is listed or chosen.
    void klasseAufSchreibgeschuetzterAblage() {
        // The store path is saved, to be restored on the skip path as well as at the end.
        const QString vorher = DatenablagePfad;
        DatenablagePfad = tmp.path() + QStringLiteral("/nurlesen/");
        {
            Testumgebung::NurLesenOrdner disk(DatenablagePfad + QStringLiteral("Klassen"));
            if (!disk.ok()) {
                DatenablagePfad = vorher;
                QSKIP("mounting a file system needs root");
            }
            // The class and the template are written before sperren locks the disk.
            QDir().mkpath(DatenablagePfad + QStringLiteral("Klassen/1a"));
            Testumgebung::schreibeDatei(DatenablagePfad + QStringLiteral("Klassen/Leer.rtf"), vorlage());
            QVERIFY(disk.sperren());
            AktuelleKlasse.clear();
            // The area is reopened, so the page lists the read-only store with no class chosen.
            lehrerbereichNeu();
            Meldung::protokollLeeren();
            ctl<QPushButton>(QStringLiteral("cmdNeueKlasse"))->click();
            tippen(ctl<QLineEdit>(QStringLiteral("txtKlasse")), QStringLiteral("4d"));
            QTest::keyClick(ctl<QLineEdit>(QStringLiteral("txtKlasse")), Qt::Key_Return);
            // Creating "4d" gives one message quoting the folder and the read-only cause.
            QCOMPARE(titel(), QStringList{"Klasse anlegen"});
            QCOMPARE(Meldung::protokoll().first().text,
                     QStringLiteral("Die Klasse '4d' kann nicht angelegt werden.\n\nDer Ordner „%1Klassen/4d“ kann nicht angelegt "
                                    "werden: Der Datenträger ist schreibgeschützt.").arg(DatenablagePfad));
            // The list still shows only 1a, and nothing is selected.
            QCOMPARE(klassenListe(), QStringList{"1a"});
            QVERIFY(ctl<QListWidget>(QStringLiteral("List1"))->selectedItems().isEmpty());
        }
        DatenablagePfad = vorher;
    }
};

// Builds the application object and runs the slots in declaration order.
QTEST_MAIN(TstEinstKonten)
#include "tst_einstkonten.moc"
