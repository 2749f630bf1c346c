// The teacher window: its toolbar, the timer that watches the selection, the reload of the open
// settings pages when another child is chosen, its fixed size and its close.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/uebungen.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/tracing/nachspuren0.h"
#include "konto/kinderkonto.h"
#include "platform/meldung.h"
#include "platform/twips.h"
#include "teacher/einst0.h"
#include "teacher/einstwarten.h"
#include "teacher/lehrerfenster.h"
#include "teacher/lehrerseite.h"
#include "testumgebung.h"

namespace {
// Cleared by init() before each test and also inside some tests. Tests filter it for "Load" or
// "Temp" entries.
QStringList g_protokoll;  // "Load <window> <child>" and "Show <window>"

// Stands in for a window of another part of the program and notes what happens to it.
class Zeuge : public Formular {
public:
    // With seite true, Form_Load places the witness beside the accounts page as real settings
    // pages are placed, so the tests can check its twipsLeft.
    Zeuge(const QString& name, bool seite) : Formular(name), seite_(seite) { resize(200, 200); }

protected:
    void Form_Load() override {
        // Records the child that is current at load time, so a reload for another child shows up
        // as a new entry, e.g. "Load einstAllgemein Ben".
        g_protokoll << QStringLiteral("Load %1 %2").arg(objectName(), AktuellesKind);
        if (seite_) SeiteNebenKontenPlatzieren(this);
    }
    void Form_Activate() override { g_protokoll << QStringLiteral("Show ") + objectName(); }

private:
    bool seite_;
};
}  // namespace

// QtTest runs the private slots in declaration order, and they share the teacher window, the
// selection and the open pages. For example, auswahlVerlorenSchliesstSeiten expects einstMemory to
// be still open from seitenNacheinander.
class TstEinst0 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // A QPointer becomes null when the window is deleted, which the last test waits for.
    QPointer<einst0> lehrer;
    // Raised by the einstWarten factory, so it counts how often a waiting window was created.
    int wartenAngelegt = 0;

    Formular* konten() { return Formular::finden(QStringLiteral("einstKonten")); }
    QLabel* label(const char* name) { return konten()->findChild<QLabel*>(QLatin1String(name)); }
    void taste(const char* key) { lehrer->findChild<QAction*>(QLatin1String(key))->trigger(); }
    // A QVERIFY2 failure returns from this helper only; QtTest still marks the test as failed. The
    // click lands at the centre of the item's rectangle, in viewport coordinates.
    void klicke(QListWidget* l, const QString& text) {
        const auto items = l->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items.first()).center());
    }
    void waehleKlasse(const QString& k) { klicke(konten()->findChild<QListWidget*>(QStringLiteral("List1")), k); }
    void waehleKind(const QString& k) { klicke(konten()->findChild<File*>(QStringLiteral("FileKind"))->List1, k); }
    // The settings pages that are loaded, the waiting window included.
    QStringList offeneSeiten() {
        QStringList l;
        // Every loaded window whose name starts with "einst", except the teacher window and the
        // accounts page, in the order Formular::alle() gives them.
        for (Formular* f : Formular::alle())
            if (f->objectName().startsWith(QLatin1String("einst")) && f->objectName() != QLatin1String("einst0") &&
                f->objectName() != QLatin1String("einstKonten"))
                l << f->objectName();
        return l;
    }
    static QColor farbe(QLabel* l) { return l->palette().color(QPalette::Window); }
    // Waits for the label to blink: hidden once, then visible again.
    static bool blinkt(QLabel* l) {
        // Polls every 20 ms for up to 3 s and returns true only when the label was seen hidden and
        // later shown again. A label that never hides, or stays hidden, gives false.
        bool warVersteckt = false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000) {
            QTest::qWait(20);
            if (l->isHidden()) warVersteckt = true;
            else if (warVersteckt) return true;
        }
        return false;
    }

private slots:
    // Two classes are made, with children only in 1a, so that choosing 2b later leaves no child.
    // The class and child are set to "alt" before the window shows, so fensterUndStart can see the
    // window clear them.
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
        QDir().mkpath(DatenablagePfad + QStringLiteral("klassen"));
        QVERIFY(KlasseAnlegen(QStringLiteral("1a")) && KlasseAnlegen(QStringLiteral("2b")));
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
        NachspurenRegistrieren();
        AnlautfensterRegistrieren();
        // the windows of other parts that the teacher window meets, as witnesses
        for (const char* n : {"Haupt", "Temp"})
            Formular::registrieren(QLatin1String(n), [n] { return new Zeuge(QLatin1String(n), false); });
        for (const char* n : {"einstAllgemein", "einstCode"})
            Formular::registrieren(QLatin1String(n), [n] { return new Zeuge(QLatin1String(n), true); });
        // Creates a real einstWarten and counts each creation.
        Formular::registrieren(QStringLiteral("einstWarten"), [this] {
            ++wartenAngelegt;
            return new einstWarten;
        });
        AktuelleKlasse = QStringLiteral("alt");
        AktuellesKind = QStringLiteral("alt");
        // The teacher window is shown once here and stays open for every test until the last one
        // closes it.
        lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
    }

    void init() {
        Meldung::protokollLeeren();
        g_protokoll.clear();
    }

    void fensterUndStart() {
        QCOMPARE(lehrer->windowTitle(), QStringLiteral("Lehrkraft-Modus"));
        QCOMPARE(lehrer->size(), QSize(800, 600));
        QVERIFY(!(lehrer->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Asking for 900x700 must leave 800x600 unchanged: the size is fixed.
        lehrer->resize(900, 700);
        QCOMPARE(lehrer->size(), QSize(800, 600));
        QCOMPARE(AktuelleKlasse, QString());
        QCOMPARE(AktuellesKind, QString());
        QVERIFY(konten()->isVisible());
        // the toolbar: the teacher area's own keys in groups 1 and 2, then each exercise's key from its record,
        // by group (parted by a line) and place
        auto* leiste = lehrer->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QStringList keys;
        for (QAction* a : leiste->actions()) keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        QMap<int, QMap<int, QString>> gruppen;
        for (int n = 1; n <= AnzahlUebungen; ++n) {
            const Seitenknopf& k = UebungNr(n).knopf;
            gruppen[k.gruppe][k.platz] = QString::fromLatin1(k.key);
            QAction* taste = lehrer->findChild<QAction*>(QString::fromLatin1(k.key));
            QVERIFY2(taste, k.key);
            QCOMPARE(taste->toolTip(), QString::fromUtf8(k.tooltip));
            QVERIFY(!taste->icon().isNull());
        }
        QString erwartet = QStringLiteral("Code | Allgemein Pad");
        // QMap iterates in ascending key order, so groups come by number and keys within a group
        // by place. For example, group 3 with places 2 "B" and 1 "A" appends " | A B".
        for (const QMap<int, QString>& g : gruppen) erwartet += QStringLiteral(" | ") + g.values().join(QLatin1Char(' '));
        QCOMPARE(keys.join(QLatin1Char(' ')), erwartet);
    }

    void ohneAuswahlBlinkenBeideUndNurCodeGeht() {
        QVERIFY(blinkt(label("lblKlasse")));
        QVERIFY(blinkt(label("lblKind")));
        QCOMPARE(farbe(label("lblKlasse")), QColor(128, 0, 0));
        QCOMPARE(farbe(label("lblKind")), QColor(128, 0, 0));
        // With nothing selected, an exercise key shows exactly one critical message and opens no
        // page, while Code opens.
        taste("Memory");
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().text,
                 QStringLiteral("Es ist keine Klasse bzw. kein Kind ausgewählt, für das Sie Einstellungen vornehmen möchten."));
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Keine Klasse bzw. kein Kind ausgewählt"));
        QCOMPARE(Meldung::protokoll().first().symbol, int(vbCritical));
        QCOMPARE(offeneSeiten(), QStringList());
        taste("Code");
        QCOMPARE(offeneSeiten(), QStringList{"einstCode"});
        Formular* code = Formular::finden(QStringLiteral("einstCode"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(code->parentWidget()));
        QVERIFY(code->parentWidget()->isVisible());
        // The expected left edge goes through a twips-to-pixels round trip, so it matches the
        // program's rounding, not the raw twips value.
        QCOMPARE(code->twipsLeft(), twips(px(konten()->twipsWidth() - 50)));
        QCOMPARE(code->twipsTop(), 0);
        // the timer leaves the teacher code page open
        QTest::qWait(500);
        QCOMPARE(offeneSeiten(), QStringList{"einstCode"});
        taste("Code");  // open already: stays, one instance
        QCOMPARE(offeneSeiten(), QStringList{"einstCode"});
    }

    void klasseOhneKind() {
        waehleKlasse(QStringLiteral("1a"));
        QTRY_COMPARE(farbe(label("lblKlasse")), QColor(0, 128, 0));
        QVERIFY(blinkt(label("lblKind")));
        // Checks five times, 60 ms apart, that the class label no longer blinks once a class is
        // chosen.
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(60);
            QVERIFY(!label("lblKlasse")->isHidden());
        }
        taste("Allgemein");
        // Still only one message: Allgemein is refused without a child, and the code page stays
        // open.
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(offeneSeiten(), QStringList{"einstCode"});
    }

    // Allgemein, then Nachspuren, then Code, then Memory: each closes the page before.
    void seitenNacheinander() {
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        // Choosing Anna reloads the already open code page for her; it is the only load.
        QCOMPARE(g_protokoll.filter(QStringLiteral("Load")), QStringList{"Load einstCode Anna"});  // reloaded, still open
        QTRY_COMPARE(farbe(label("lblKind")), QColor(0, 128, 0));
        g_protokoll.clear();
        const int warten = wartenAngelegt;
        taste("Allgemein");
        QCOMPARE(offeneSeiten(), QStringList{"einstAllgemein"});
        // Each page opening creates exactly one waiting window.
        QCOMPARE(wartenAngelegt, warten + 1);
        QCOMPARE(g_protokoll.first(), QStringLiteral("Load einstAllgemein Anna"));
        Formular* allgemein = Formular::finden(QStringLiteral("einstAllgemein"));
        QCOMPARE(allgemein->windowIcon().cacheKey(), lehrer->windowIcon().cacheKey());
        QCOMPARE(allgemein->twipsLeft(), twips(px(konten()->twipsWidth() - 50)));
        taste("Nachspuren");
        QCOMPARE(offeneSeiten(), QStringList{"einstNachspuren"});
        Formular* pad = Formular::finden(QStringLiteral("einstNachspuren"));
        QCOMPARE(pad->windowTitle(), QStringLiteral("Buchstaben nachspuren"));
        QCOMPARE(pad->twipsLeft(), twips(px(konten()->twipsWidth() - 50)));
        QCOMPARE(pad->twipsTop(), 0);
        taste("Code");
        QCOMPARE(offeneSeiten(), QStringList{"einstCode"});
        taste("Memory");
        QCOMPARE(offeneSeiten(), QStringList{"einstMemory"});
        QCOMPARE(Meldung::protokoll().size(), 0);
        // the closed pages' child windows go with them
        QTRY_COMPARE(lehrer->findChild<QMdiArea*>()->subWindowList().size(), 2);
    }

    void auswahlVerlorenSchliesstSeiten() {
        QCOMPARE(offeneSeiten(), QStringList{"einstMemory"});
        waehleKlasse(QStringLiteral("2b"));
        QCOMPARE(AktuellesKind, QString());
        // Class 2b has no children, so the child is cleared; QTRY is needed because the timer
        // closes the pages later.
        QTRY_COMPARE(offeneSeiten(), QStringList());
    }

    void anderesKindLaedtOffeneSeitenNeu() {
        waehleKlasse(QStringLiteral("1a"));
        waehleKind(QStringLiteral("Anna"));
        taste("Allgemein");
        QPointer<Formular> vorher = Formular::finden(QStringLiteral("einstAllgemein"));
        g_protokoll.clear();
        const int warten = wartenAngelegt;
        waehleKind(QStringLiteral("Ben"));
        QCOMPARE(AktuellesKind, QStringLiteral("Ben"));
        QCOMPARE(label("lblKind")->text(), QStringLiteral("Kind: Ben"));
        QCOMPARE(g_protokoll.filter(QStringLiteral("Load")), QStringList{"Load einstAllgemein Ben"});
        // The page instance from before the child change must be deleted or at least unloaded.
        QVERIFY(!vorher || !vorher->istGeladen());
        QCOMPARE(offeneSeiten(), QStringList{"einstAllgemein"});
        QVERIFY(Formular::finden(QStringLiteral("einstAllgemein"))->isVisible());
        QCOMPARE(wartenAngelegt, warten + 1);
        // with no page open the waiting window still comes and goes, and nothing opens
        // the page's own close button unloads it
        auto* rahmen = qobject_cast<QMdiSubWindow*>(Formular::finden(QStringLiteral("einstAllgemein"))->parentWidget());
        QVERIFY(rahmen->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(rahmen->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        rahmen->close();
        QCOMPARE(offeneSeiten(), QStringList());
        waehleKind(QStringLiteral("Anna"));
        // With no page open, choosing another child still creates a waiting window, but opens no
        // page.
        QCOMPARE(wartenAngelegt, warten + 2);
        QCOMPARE(offeneSeiten(), QStringList());
    }

    void schliessenBringtDasHauptmenue() {
        taste("Allgemein");
        QPointer<Formular> k = konten();
        lehrer->close();
        QVERIFY(!lehrer->istGeladen());
        QCOMPARE(g_protokoll.filter(QStringLiteral("Temp")).first(), QStringLiteral("Load Temp Anna"));
        QVERIFY(g_protokoll.contains(QStringLiteral("Show Haupt")));
        // Temp must be loaded before the main menu.
        QVERIFY(g_protokoll.indexOf(QStringLiteral("Load Temp Anna")) < g_protokoll.indexOf(QStringLiteral("Load Haupt Anna")));
        QVERIFY(!k || !k->istGeladen());
        QCOMPARE(offeneSeiten(), QStringList());
        // The window is deleted only after close() returns, so the QPointer is polled until it
        // becomes null.
        QTRY_VERIFY(!lehrer);
    }
};

QTEST_MAIN(TstEinst0)
#include "tst_einst0.moc"
