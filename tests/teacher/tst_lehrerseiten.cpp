// Every settings page opened as a teacher opens it: in the real teacher window, through its toolbar key,
// with a class and a child chosen. Each control it shows lies inside the visible page area and takes a
// click there.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "app/programmlauf.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "datastore/datenablage.h"
#include "exercises/position/positionfenster.h"
#include "exercises/reading/blitzlesen.h"
#include "exercises/reading/fonts.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/tracing/nachspuren0.h"
#include "exercises/words/verwandeln2.h"
#include "exercises/words/woerterfenster.h"
#include "keyboard/tastaturfenster.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "lehrerbedienung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "platform/pfade.h"
#include "teacher/lehrerfenster.h"
#include "teacher/seitenknoepfe.h"
#include "testumgebung.h"
#include "writing/lesen.h"
#include "writing/mail.h"
#include "writing/schreiben.h"

// The test functions run in the order they are declared and share one teacher window, set up once
// in initTestCase with class 1a and child Jonas. Each later test therefore starts from whatever
// pages earlier tests left open.
class TstLehrerseiten : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Set once in initTestCase. imFenster maps every rectangle into this window, so both the page
    // area and the controls are compared in the same coordinates.
    Formular* lehrer = nullptr;

    // Controls a teacher clicks: all but labels and pictures without a handler (a picture under a switch).
    static bool nimmtKlicks(const QWidget* c) {
        // A widget that lets mouse events pass through never receives a click, so its cover is not
        // checked.
        if (c->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
        // A Bild counts only if Click or MouseDown is set. A picture lying under a switch has
        // neither, so it is skipped even though the switch covers it.
        if (auto* b = dynamic_cast<const Bild*>(c)) return b->Click || b->MouseDown;
        // The exact meta object is compared, so only plain QFrame, QGroupBox and QWidget
        // containers are excluded. Classes derived from them still count, except anything derived
        // from QLabel, which inherits catches.
        const QMetaObject* art = c->metaObject();
        return !c->inherits("QLabel") && art != &QFrame::staticMetaObject && art != &QGroupBox::staticMetaObject &&
               art != &QWidget::staticMetaObject;
    }
    // Where a control lies in the teacher window.
    QRect imFenster(const QWidget* w) const { return QRect(w->mapTo(lehrer, QPoint(0, 0)), w->size()); }

private slots:
    // The temporary environment and the copied store come first: DatenablagePfad is set before the
    // windows are registered and the teacher window is fetched by name.
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        // An empty path means the store copy failed, and the whole test case stops here.
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
        alleFensterRegistrieren();
        lehrer = Formular::holen(QStringLiteral("einst0"));
        QVERIFY(lehrer);
        lehrer->Show();
        // The class is chosen before the child, which is looked up within it.
        Lehrerbedienung::waehleKlasse(QStringLiteral("1a"));
        Lehrerbedienung::waehleKind(QStringLiteral("Jonas"));  // a child with stories
    }

    // There is one data row per page button, named by its key, so a failing page is reported under
    // its own row.
    void seiteImSeitenbereich_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("seite");
        for (int i = 0; i < AnzahlSeitenknoepfe; ++i)
            QTest::newRow(SeitenknopfNr(i).key) << QString::fromLatin1(SeitenknopfNr(i).key)
                                                << QString::fromLatin1(SeitenknopfNr(i).seite);
    }
    void seiteImSeitenbereich() {
        QFETCH(QString, key);
        QFETCH(QString, seite);
        auto* leiste = lehrer->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        // The page is opened through the toolbar widget of the action named key, the way a
        // teacher's click reaches it.
        QTest::mouseClick(leiste->widgetForAction(lehrer->findChild<QAction*>(key)), Qt::LeftButton);
        Formular* s = Formular::finden(seite);
        QVERIFY(s && s->isVisible());
        // The viewport of the MDI area named Seitenbereich is the visible page area. For example,
        // a control at 10,600 with size 80x20 fails if the viewport ends at y=580.
        const QRect sichtbar = imFenster(lehrer->findChild<QMdiArea*>(QStringLiteral("Seitenbereich"))->viewport());
        int geprueft = 0;
        for (QWidget* c : s->findChildren<QWidget*>()) {
            // Hidden widgets, unnamed widgets and Qt's internal children whose names start with
            // "qt_" are left out.
            if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
            const QRect r = imFenster(c);
            QVERIFY2(sichtbar.contains(r), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 lies outside the page area")
                                                           .arg(c->objectName())
                                                           .arg(r.x())
                                                           .arg(r.y())
                                                           .arg(r.width())
                                                           .arg(r.height())));
            ++geprueft;
            // Controls that take no clicks need only the bounds check.
            if (!nimmtKlicks(c)) continue;
            // childAt gives the topmost widget at the control's centre. The control passes if that
            // widget is the control itself or one of its own children, such as a picture inside
            // it.
            QWidget* oben = lehrer->childAt(r.center());
            QVERIFY2(oben == c || c->isAncestorOf(oben),
                     qPrintable(QStringLiteral("%1 is covered by %2").arg(c->objectName(), oben ? oben->objectName() : QString())));
        }
        // This guards against a page whose controls were all skipped, which would otherwise pass
        // with nothing checked.
        QVERIFY(geprueft > 0);
    }

    // A teacher who only reads (every page opened for a child) makes no lock file, and the pages of a child
    // whose folder another workstation holds open at once, without the lock's wait or a message.
    void seitenLesenOhneSperre() {
        // The paths are relative to the store, which is why the removal below prefixes
        // DatenablagePfad.
        const auto sperrdateien = [] {
            QStringList l;
            for (const QString& d : Testumgebung::dateienUnter(DatenablagePfad))
                if (d.endsWith(QLatin1String(".kritzelhafen.sperre"))) l << d;
            return l;
        };
        auto* leiste = lehrer->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        // Every page opened once; the pages that went for a lock.
        const auto alleSeiten = [&] {
            QStringList gesperrt;
            for (int i = 0; i < AnzahlSeitenknoepfe; ++i) {
                const QString seite = QLatin1String(SeitenknopfNr(i).seite);
                // The counter is reset before each click, so versuche counts only the lock
                // attempts made while that one page opened.
                Speichern::sperrzaehlerNullen();
                QTest::mouseClick(leiste->widgetForAction(lehrer->findChild<QAction*>(QLatin1String(SeitenknopfNr(i).key))),
                                  Qt::LeftButton);
                // A page that does not open ends the pass with a single entry, which then fails
                // the emptiness check and shows its name.
                if (!Formular::finden(seite)) return QStringList{seite + QStringLiteral(" did not open")};
                if (Speichern::sperrzaehler().versuche > 0) gesperrt << seite;
            }
            return gesperrt;
        };
        alleSeiten();  // first openings: nothing stored on the way
        // Lock files left by the first pass are deleted, and the log is cleared, so the second
        // pass is judged only on what it does itself.
        for (const QString& d : sperrdateien()) QFile::remove(DatenablagePfad + d);
        Meldung::protokollLeeren();
        QStringList gesperrt = alleSeiten();
        QVERIFY2(gesperrt.isEmpty(), qPrintable(gesperrt.join(QLatin1Char(' '))));
        QVERIFY2(sperrdateien().isEmpty(), qPrintable(sperrdateien().join(QLatin1Char(' '))));
        const QString ordner = Pfad::aufloesen(KontoOrdner(QStringLiteral("1a"), QStringLiteral("Jonas")));
        // Foreign locks are held on both the class folder (the parent of the child's folder) and
        // the child's folder. Opening the pages must still try no lock.
        Testumgebung::FremdeSperre klasse(QFileInfo(ordner).path()), kind(ordner);
        QVERIFY(klasse.gehalten() && kind.gehalten());
        gesperrt = alleSeiten();
        QVERIFY2(gesperrt.isEmpty(), qPrintable(gesperrt.join(QLatin1Char(' '))));
        // An empty log means no message was raised through Meldung while the locks were held.
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A number of memory cards the store refuses (another workstation holds the child's folder): while the
    // box says so, the page behind it already shows what the file keeps, and the file is unchanged.
    void memorykartenNachAbgelehntemSpeichern() {
        Lehrerbedienung::seiteNeu("Memory", QStringLiteral("einstMemory"));
        Formular* seite = Formular::finden(QStringLiteral("einstMemory"));
        auto* zahl = seite->findChild<QLabel*>(QStringLiteral("lblZahl"));
        const QString ordner = Pfad::aufloesen(KontoOrdner(QStringLiteral("1a"), QStringLiteral("Jonas")));
        const QString lg7 = ordner + QStringLiteral("/Jonas.lg7");
        // This reads record 1 of the child's lg7 file. The value -1.0 marks a file that could not
        // be opened, which fails the range check.
        const auto gespeichert = [&] {
            SatzLeser d;
            return d.oeffnen(lg7, 1) ? d.wert(1).zahl() : -1.0;
        };
        const double vorher = gespeichert();
        // At 48 the minus button is pressed instead of plus, so the click always asks for a
        // change. For example, with 20 stored, the plus button is clicked and the label reads "20
        // Elemente".
        QVERIFY(vorher >= 14 && vorher <= 48);
        const QString gezeigt = zahl->text();
        QCOMPARE(gezeigt, QStringLiteral("%1 Elemente").arg(vorher));
        QString hinterDemKasten, kasten;
        QTimer blick;
        // The modal box would block the test inside the click. A 5 ms timer polls for the box,
        // takes its text and the label behind it once (a non-empty kasten stops repeats), then
        // closes the box with its first button.
        connect(&blick, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !kasten.isEmpty()) return;
            kasten = box->text();
            hinterDemKasten = zahl->text();
            box->buttons().first()->click();
        });
        blick.start(5);
        // Test mode is switched off only around the click, so Meldung shows a real box.
        Meldung::testModus(false);
        {
            // The lock exists only inside this block and is released before the checks below.
            Testumgebung::FremdeSperre anderer(ordner);
            QVERIFY(anderer.gehalten());
            QTest::mouseClick(seite->findChild<QPushButton*>(vorher < 48 ? QStringLiteral("cmdPlus") : QStringLiteral("cmdMinus")),
                              Qt::LeftButton);
        }
        Meldung::testModus(true);
        QVERIFY2(kasten.startsWith(QStringLiteral("Die Zahl der Karten von Jonas konnte nicht gespeichert werden.")), qPrintable(kasten));
        QCOMPARE(hinterDemKasten, gezeigt);
        QCOMPARE(zahl->text(), gezeigt);
        // The refused save must leave both the file and the label at the earlier count.
        QCOMPARE(gespeichert(), vorher);
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstLehrerseiten)
#include "tst_lehrerseiten.moc"
