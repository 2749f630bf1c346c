// The keyboard in its host windows: the layout load onto the keys and panels of every kind of host, and
// the writing keyboard's key presses, switches and sounds in a stand-in story window and mailbox.
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/bilder.h"
#include "core/global.h"
#include "keyboard/schreibtastatur.h"
#include "keyboard/tastatur.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastaturfenster.h"
#include "keyboard/tastaturgast.h"
#include "keyboard/tastenbilder.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testklang.h"
#include "testumgebung.h"

using Tastentabelle::Schreibweise;
Q_DECLARE_METATYPE(Schreibweise)

namespace {

// The sounds asked for, as "folder/file" in the letter case asked; every one of them found on disk.
QStringList klaenge() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) {
        l << QString(e.datei).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -2);
        if (!e.gefunden) l << QStringLiteral("(fehlt)");
    }
    return l;
}

}  // namespace

class TstTastatur : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    QString lg(const QString& endung) const { return ablage + QStringLiteral("Klassen/1a/Ben/Ben") + endung; }
    void layout(const QString& name, const QList<std::pair<int, Wert>>& saetze, int anzahl = 45) {
        Satzdatei d(ablage + QStringLiteral("Zodevivaz/") + name);
        for (int r = 1; r <= anzahl; ++r) d.setWert(r, Wert::int16(1));
        for (const auto& [r, w] : saetze) d.setWert(r, w);
    }
    void tastaturWaehlen(const QString& name) { Satzdatei(lg(QStringLiteral(".lg0"))).setText(14, name); }
    void buchstabenmodus(int m) { Satzdatei(lg(QStringLiteral(".lg1"))).setWert(13, Wert::int16(qint16(m))); }

    // A story window (or mailbox) for Ben, shown and so set up; the keyboard in the mode asked for.
    QPointer<Tastaturgast> gast;
    Schreibtastatur* pad = nullptr;
    void oeffnen(Tastaturgast::Art art = Tastaturgast::Art::Schreiben) {
        schliessen();
        gast = new Tastaturgast(art);
        gast->Show();
        pad = gast->pad.get();
        Klang::protokollLeeren();
    }
    void schliessen() {
        if (gast) gast->Unload();
        Formular::aufgeschobeneZerstoeren();
        QTRY_VERIFY(gast.isNull());
    }
    void modus(int m) {
        while (pad->Padmodus != m) pad->PadEinst_MouseDown(0);
        Klang::protokollLeeren();
    }
    static QPixmap bild(const char* name, int i) { return bilder::bild(QString::fromLatin1(name), i); }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!ablage.isEmpty());
        DatenablagePfad = ablage;
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = QStringLiteral("Ben");
        // picture set 8 of y (its name in capitals on disk), and a key sound of 1.5 s (two whole seconds) for ek
        QDir().mkpath(ablage + QStringLiteral("Zodevivaz/8"));
        QFile::copy(ablage + QStringLiteral("Zodevivaz/1/y.gif"), ablage + QStringLiteral("Zodevivaz/8/Y.GIF"));
        QFile::remove(ablage + QStringLiteral("Zodevivaz/1/ek.wav"));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("Zodevivaz/1/ek.wav"), Testklang::ton(1500));
    }
    void init() {
        tastaturWaehlen(QStringLiteral("'Standard.pad"));
        buchstabenmodus(1);
    }
    void cleanupTestCase() { schliessen(); }

    // The same layouts in every kind of keyboard window: pictures per key, panels by record 43.
    void layoutInDenFenstern() {
        layout(QStringLiteral("Mix.pad"), {{30, Wert::int16(8)}, {1, Wert::int16(0)}, {2, Wert::int16(-1)},
                                            {5, Wert::int16(99)}, {6, Wert::text(QStringLiteral("1"))}});
        layout(QStringLiteral("Offen.pad"), {{43, Wert::int16(2)}});
        layout(QStringLiteral("Kurz.pad"), {}, 42);

        Formular host(QStringLiteral("Host"));
        Tastatur schreiben(&host, &host, TastaturArt::schreiben());
        Tastatur durch(&host, &host, TastaturArt::durchgliedern());
        Tastatur tabelle(&host, &host, TastaturArt::anlauttabelle());
        Tastatur test(&host, &host, TastaturArt::nachspuren(2));
        auto alle = {&schreiben, &durch, &tabelle, &test};
        auto laden = [&](const QString& name) {
            tastaturWaehlen(name);
            for (Tastatur* t : alle) t->AnlauttastaturLaden();
        };
        auto panels = [&](bool sichtbar) {
            QCOMPARE(!schreiben.lblGiftschrank[0]->isHidden(), sichtbar);
            QCOMPARE(!schreiben.lblGiftschrank[1]->isHidden(), sichtbar);
            QCOMPARE(schreiben.lblGiftschrank[0]->objectName(), QStringLiteral("lblGiftschrank(0)"));
            QCOMPARE(durch.lblGiftschrank[0]->objectName(), QStringLiteral("lblGiftschrank"));
            QCOMPARE(durch.giftschrankSichtbar(), sichtbar);
            QCOMPARE(test.giftschrankSichtbar(), sichtbar);
            QVERIFY(!durch.lblGiftschrank[1] && !tabelle.lblGiftschrank[0]);
        };

        // a new layout: every key from set 1, rare sounds covered
        laden(QStringLiteral("'Standard.pad"));
        panels(true);
        QCOMPARE(schreiben.AktuelleTaste, 43);
        for (int k = 1; k <= 42; ++k) {
            const QString erwartet = Pfad::aufloesen(ablage + QStringLiteral("Zodevivaz/1/") + Tastentabelle::name(k) + QStringLiteral(".gif"));
            QCOMPARE(schreiben.bildpfad(k), erwartet);
            QVERIFY(!schreiben.Taste[k - 1]->Picture().isNull());
            QVERIFY(schreiben.Tastenvarianten[size_t(k)].gleich(1));
            if (k != 23) QCOMPARE(tabelle.bildpfad(k), erwartet);
        }
        // the floating table's j: no picture and its label "J" hidden, whatever the layout says
        QVERIFY(tabelle.Taste[22]->Picture().isNull());
        QCOMPARE(tabelle.Beschriftung[17]->objectName(), QStringLiteral("Lbl(17)"));
        QCOMPARE(tabelle.Beschriftung[17]->text(), QStringLiteral("j"));
        QVERIFY(tabelle.Beschriftung[17]->isHidden());
        QVERIFY(!schreiben.Taste[22]->Picture().isNull());
        // the tracing test keeps sp st pf au ei eu ch sch hidden
        for (int k : {28, 29, 37, 42}) QVERIFY(test.Taste[k - 1]->isHidden() && test.Taste[k - 1]->Picture().isNull());
        QVERIFY(!test.Taste[29]->isHidden());

        // admitted: panels go; a file that ends before record 43 leaves them as they are
        laden(QStringLiteral("Offen.pad"));
        panels(false);
        laden(QStringLiteral("Kurz.pad"));
        panels(false);
        laden(QStringLiteral("'Standard.pad"));
        panels(true);
        laden(QStringLiteral("Kurz.pad"));
        panels(true);

        // odd picture sets leave their keys empty; set 8 of y shows Zodevivaz\8\y.gif
        laden(QStringLiteral("Mix.pad"));
        QCOMPARE(schreiben.bildpfad(30), Pfad::aufloesen(ablage + QStringLiteral("Zodevivaz/8/y.gif")));
        QVERIFY(!schreiben.Taste[29]->Picture().isNull());
        for (int k : {1, 2, 5, 6}) {
            QCOMPARE(schreiben.bildpfad(k), QString());
            QVERIFY(schreiben.Taste[k - 1]->Picture().isNull());
        }
        QVERIFY(schreiben.Tastenvarianten[2].gleich(-1));
        // after the load a call changes nothing; the letter lookup leaves the key for an unknown letter
        const qint64 vorher = schreiben.Taste[29]->Picture().cacheKey();
        schreiben.AktuelleVariante = Wert::int16(1);
        schreiben.Tastenbelegung();
        QCOMPARE(schreiben.Taste[29]->Picture().cacheKey(), vorher);
        test.MerktasteReinholen(QStringLiteral("Sch"));
        QCOMPARE(test.AktuelleTaste, 42);
        test.MerktasteReinholen(QStringLiteral("SCH"));
        QCOMPARE(test.AktuelleTaste, 42);
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Zodevivaz/Weg.pad")));
    }

    // What a press writes and plays in each case state and mode.
    void tastendruck_data() {
        QTest::addColumn<int>("bmodus");     // Buchstabenmodus of the child
        QTest::addColumn<bool>("gross");     // case switch pressed once
        QTest::addColumn<int>("padmodus");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("klang");
        QTest::addColumn<Schreibweise>("danach");
        const auto K = Schreibweise::Kleinbuchstaben, A = Schreibweise::Grossanfang, G = Schreibweise::Grossbuchstaben;
        QTest::newRow("ek klein schreiben+laut") << 1 << false << 2 << 2 << "e" << QStringList{"1/ek.wav"} << K;
        QTest::newRow("sch anfang schreiben") << 1 << true << 1 << 41 << "Sch" << QStringList{} << K;
        QTest::newRow("sch anfang schreiben+laut") << 1 << true << 2 << 41 << "Sch" << QStringList{"1/Sch.wav"} << K;
        QTest::newRow("sch nur gross") << 2 << false << 2 << 41 << "SCH" << QStringList{"1/SCH.wav"} << G;
        QTest::newRow("ek nur gross") << 2 << false << 2 << 2 << "E" << QStringList{"1/Ek.wav"} << G;
        QTest::newRow("qu nur laut") << 1 << true << 3 << 0 << "" << QStringList{"1/Qu.wav"} << A;
        QTest::newRow("leertaste anfang") << 1 << true << 1 << 42 << " " << QStringList{"wav/Leertaste.wav"} << K;
        QTest::newRow("neue zeile") << 1 << false << 2 << 46 << "\r\n" << QStringList{"wav/Leertaste.wav"} << K;
        QTest::newRow("fragezeichen nur laut") << 1 << false << 3 << 45 << "" << QStringList{"wav/Leertaste.wav"} << K;
    }
    void tastendruck() {
        QFETCH(int, bmodus);
        QFETCH(bool, gross);
        QFETCH(int, padmodus);
        QFETCH(int, taste);
        QFETCH(QString, text);
        QFETCH(QStringList, klang);
        QFETCH(Schreibweise, danach);
        buchstabenmodus(bmodus);
        oeffnen();
        modus(padmodus);
        if (gross) pad->padgroß_MouseDown(0);
        Klang::protokollLeeren();
        const double start = Warten::uhr();
        pad->Taste_MouseDown(taste);
        const double dauer = Warten::uhr() - start;
        QCOMPARE(gast->rtfText->Text(), text);
        QCOMPARE(klaenge(), klang);
        QCOMPARE(pad->Schreibweise, danach);
        // the wait is the sound's length in whole seconds after the blink (ek.wav: 1.5 s, two seconds)
        if (taste == 2) {
            QCOMPARE(Warten::protokoll().last().sekunden, 2.0);
            QVERIFY2(dauer >= 2.1, qPrintable(QString::number(dauer)));
        }
        // switch and labels show the case
        const bool klein = danach == Schreibweise::Kleinbuchstaben;
        QVERIFY(pad->padgroß[0]->zeigt(pad->padgroß[klein ? 1 : 2]->Picture()));
        QCOMPARE(pad->padgroß[0]->isHidden(), danach == Schreibweise::Grossbuchstaben);
        auto* lblSch = gast->findChild<QLabel*>(QStringLiteral("LblBst(31)"));
        QCOMPARE(lblSch->text(), Tastentabelle::beschriftung(42, danach));
        // the key shows its own picture again, not the flash
        QVERIFY(!pad->Taste[taste]->zeigt(bilder::bild(QStringLiteral("Blitz"))));
        if (taste < 42) QCOMPARE(pad->Taste[taste]->Picture().isNull(), false);
    }

    // Backspace and delete select one character, which the insertion then removes (or not, in sound mode).
    void loeschtasten_data() {
        QTest::addColumn<int>("padmodus");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("auswahl");
        QTest::newRow("rueck auswahl in der mitte") << 1 << 47 << 2 << 2 << "acdef" << 0;
        QTest::newRow("rueck am anfang") << 2 << 47 << 0 << 0 << "abcdef" << 0;
        QTest::newRow("rueck am anfang mit auswahl") << 2 << 47 << 0 << 2 << "cdef" << 0;
        QTest::newRow("rueck nur laut") << 3 << 47 << 3 << 0 << "abcdef" << 1;
        QTest::newRow("entf in der mitte") << 2 << 48 << 3 << 0 << "abcef" << 0;
        QTest::newRow("entf am ende") << 1 << 48 << 6 << 0 << "abcdef" << 0;
        QTest::newRow("entf auswahl") << 1 << 48 << 1 << 3 << "aef" << 0;
    }
    void loeschtasten() {
        QFETCH(int, padmodus);
        QFETCH(int, taste);
        QFETCH(int, start);
        QFETCH(int, laenge);
        QFETCH(QString, text);
        QFETCH(int, auswahl);
        oeffnen();
        modus(padmodus);
        gast->rtfText->setText(QStringLiteral("abcdef"));
        gast->rtfText->setSelStart(start);
        gast->rtfText->setSelLength(laenge);
        pad->Taste_MouseDown(taste);
        QCOMPARE(gast->rtfText->Text(), text);
        QCOMPARE(gast->rtfText->SelLength(), auswahl);
        QCOMPARE(klaenge(), QStringList{QStringLiteral("wav/Leertaste.wav")});
    }

    // With the mouse, as a child uses it: the pad button shows the keyboard, a covered rare sound can't be
    // pressed, the switches answer to clicks.
    void mitDerMaus() {
        auto klick = [this](QWidget* w) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            QTRY_VERIFY(!Warten::tiefe());
        };
        // what a click at the middle of key k meets: the key, or the panel over it
        auto oben = [this](int index) {
            const QPoint mitte = pad->Taste[index]->geometry().center();
            return pad->frmPad->childAt(mitte);
        };
        oeffnen();
        klick(gast->findChild<QWidget*>(QStringLiteral("PadKnopf")));
        QVERIFY(pad->frmPad->isVisible());
        klick(gast->findChild<QWidget*>(QStringLiteral("PadEinst(0)")));
        klick(gast->findChild<QWidget*>(QStringLiteral("PadEinst(0)")));
        QCOMPARE(pad->Padmodus, 2);
        klick(gast->findChild<QWidget*>(QStringLiteral("padgroß(0)")));
        QCOMPARE(pad->Schreibweise, Schreibweise::Grossanfang);
        for (int i : {29, 30, 31, 32, 40}) QVERIFY(oben(i)->objectName().startsWith(QLatin1String("lblGiftschrank")));
        klick(oben(29));
        klick(oben(40));
        QCOMPARE(gast->rtfText->Text(), QString());
        klick(oben(17));
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("S"));
        tastaturWaehlen(QStringLiteral("'Alle Laute.pad"));
        pad->einrichten(1);
        klick(oben(29));
        klick(oben(40));
        klick(oben(42));
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("Sych "));
    }

    // A key sound whose set has no folder plays nothing found and waits 0 s; a set that is no number asks
    // for no file at all. The letters still go in.
    void fehlendeKlaenge() {
        layout(QStringLiteral("Loch.pad"), {{5, Wert::int16(99)}, {1, Wert::int16(0)}});
        tastaturWaehlen(QStringLiteral("Loch.pad"));
        oeffnen();
        pad->Taste_MouseDown(4);
        QCOMPARE(Warten::protokoll().last().sekunden, 0.0);
        pad->Taste_MouseDown(0);
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("rqu"));
        QCOMPARE(klaenge(), (QStringList{"99/r.wav", "(fehlt)"}));
    }

    void geschichtenbild() {
        oeffnen();
        modus(1);
        QVERIFY(gast->imgText[1]->zeigt(bild("txt1", 1)));
        pad->Taste_MouseDown(16);
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("a"));
        QVERIFY(gast->imgText[1]->zeigt(bild("txt2", 1)));
        pad->Taste_MouseDown(47);
        QCOMPARE(gast->rtfText->Text(), QString());
        QVERIFY(gast->imgText[1]->zeigt(bild("txt1", 1)));
        modus(3);
        pad->Taste_MouseDown(16);
        QVERIFY(gast->imgText[1]->zeigt(bild("txt1", 1)));
    }

    // The mode switch cycles 3 2 1 2 3 2 1 from activation; the case switch toggles; the pad button
    // shows and hides both frames; activation sets the state again and leaves the frames.
    void schalter() {
        oeffnen();
        QVERIFY(gast->findChild<QWidget*>(QStringLiteral("frmPad"))->isHidden());
        QVERIFY(!pad->frmPad2->isHidden());
        QCOMPARE(pad->Padmodus, 2);
        QVERIFY(pad->PadEinst[0]->zeigt(pad->PadEinst[2]->Picture()));
        QList<int> folge;
        for (int i = 0; i < 7; ++i) {
            pad->PadEinst_MouseDown(0);
            folge << pad->Padmodus;
            QVERIFY(pad->PadEinst[0]->zeigt(pad->PadEinst[pad->Padmodus]->Picture()));
        }
        QCOMPARE(folge, (QList<int>{3, 2, 1, 2, 3, 2, 1}));
        pad->padgroß_MouseDown(0);
        QCOMPARE(pad->Schreibweise, Schreibweise::Grossanfang);
        QCOMPARE(gast->findChild<QLabel*>(QStringLiteral("LblBst(1)"))->text(), QStringLiteral("Qu"));
        pad->padgroß_MouseDown(0);
        QCOMPARE(pad->Schreibweise, Schreibweise::Kleinbuchstaben);
        QVERIFY(pad->PadKnopf->zeigt(pad->Dreh[2]->Picture()));
        pad->PadKnopf_MouseDown();
        QVERIFY(!pad->frmPad->isHidden() && !pad->frmPad2->isHidden());
        QVERIFY(pad->PadKnopf->zeigt(pad->Dreh[1]->Picture()));
        pad->PadKnopf_MouseDown();
        QVERIFY(pad->frmPad->isHidden() && pad->frmPad2->isHidden());
        QCOMPARE(klaenge().mid(0, 7), QStringList(7, QStringLiteral("wav/Pad.wav")));
        QCOMPARE(klaenge().mid(7), (QStringList{"wav/PadGroß.wav", "wav/PadGroß.wav", "wav/Dreh.wav", "wav/Dreh.wav"}));
        // a new activation: mode 2, +1, Padseite 2; the frames stay shown until the next press hides... shows
        pad->PadKnopf_MouseDown();
        buchstabenmodus(2);
        pad->einrichten(2);
        QCOMPARE(pad->Padmodus, 2);
        QCOMPARE(pad->Padrichtung, 1);
        QCOMPARE(pad->Padseite, 2);
        QVERIFY(!pad->frmPad->isHidden());
        QCOMPARE(pad->Schreibweise, Schreibweise::Grossbuchstaben);
        QVERIFY(pad->padgroß[0]->isHidden());
        QCOMPARE(gast->findChild<QLabel*>(QStringLiteral("LblBst(1)"))->text(), QStringLiteral("QU"));
        pad->PadKnopf_MouseDown();
        QVERIFY(!pad->frmPad->isHidden());
    }

    // A received mail takes no text but the keys still blink, click and sound; the panels go first.
    void mailbox() {
        oeffnen(Tastaturgast::Art::Mail);
        pad->Taste_MouseDown(17);
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("s"));
        QVERIFY(gast->frmLöschen->isHidden());
        QVERIFY(!gast->frmSend->isHidden());
        pad->padgroß_MouseDown(0);
        QVERIFY(!gast->frmSend->isHidden());
        pad->PadEinst_MouseDown(0);
        QVERIFY(gast->frmSend->isHidden());
        gast->rtfText->setBackColor(QColor(255, 255, 200));
        modus(2);
        pad->Taste_MouseDown(41);
        pad->Taste_MouseDown(42);
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("s"));
        QCOMPARE(klaenge(), (QStringList{"1/Sch.wav", "wav/Leertaste.wav"}));
    }

    // A press inside a running press. During the blink: the inner press writes first and returns to lower
    // case, and the key shows its own picture at the end, never the flash. During the sound of a capital:
    // the inner letter is a capital too.
    void verschachtelt() {
        oeffnen();
        modus(2);
        pad->padgroß_MouseDown(0);
        QTimer::singleShot(0, this, [this] { pad->Taste_MouseDown(2); });
        pad->Taste_MouseDown(2);
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("Ee"));
        QVERIFY(!pad->Taste[2]->zeigt(bilder::bild(QStringLiteral("Blitz"))));
        QVERIFY(!pad->Taste[2]->Picture().isNull());

        gast->rtfText->setText(QString());
        pad->padgroß_MouseDown(0);
        Klang::protokollLeeren();
        QTimer imKlang;  // presses a once the sound of the first key has started
        connect(&imKlang, &QTimer::timeout, this, [&] {
            if (Klang::protokoll().isEmpty()) return;
            imKlang.stop();
            pad->Taste_MouseDown(16);
        });
        imKlang.start(0);
        pad->Taste_MouseDown(2);  // ek sounds two seconds
        QCOMPARE(gast->rtfText->Text(), QStringLiteral("EA"));
        QCOMPARE(pad->Schreibweise, Schreibweise::Kleinbuchstaben);
    }

    // The host closed during the blink or the sound wait: the press ends without touching it.
    void hostGeschlossen_data() {
        QTest::addColumn<bool>("imKlang");
        QTest::newRow("im blinken") << false;
        QTest::newRow("im klang") << true;
    }
    void hostGeschlossen() {
        QFETCH(bool, imKlang);
        oeffnen();
        pad->padgroß_MouseDown(0);
        Klang::protokollLeeren();
        RichTextBox* box = gast->rtfText;
        QTimer tuer;  // the door: at once (in the blink), or once the key's sound has started
        connect(&tuer, &QTimer::timeout, this, [&] {
            if (imKlang && Klang::protokoll().isEmpty()) return;
            tuer.stop();
            gast->Unload();
        });
        tuer.start(0);
        pad->Taste_MouseDown(2);
        QVERIFY(!gast->istGeladen());
        QVERIFY(!gast.isNull());  // still there until the handler has returned
        QCOMPARE(pad->Schreibweise, Schreibweise::Grossanfang);
        if (!imKlang) {
            QCOMPARE(box->Text(), QString());
            QVERIFY(Klang::protokoll().isEmpty());
        } else {
            QCOMPARE(box->Text(), QStringLiteral("E"));
            QCOMPARE(klaenge(), QStringList{QStringLiteral("1/Ek.wav")});
        }
        Formular::aufgeschobeneZerstoeren();
        QTRY_VERIFY(gast.isNull());
    }

    // Loading "Padmod-Maker" writes the model file; its records beyond 42 stay.
    void padmodFenster() {
        const QString mdl = ablage + QStringLiteral("Zodevivaz/Padmod.mdl");
        QFile::remove(mdl);
        Satzdatei(mdl).setWert(44, Wert::int16(5));
        TastaturFensterRegistrieren();
        QPointer<Formular> f = Formular::holen(QStringLiteral("Padmod"));
        QVERIFY(f);
        f->Load();
        QCOMPARE(f->windowTitle(), QStringLiteral("Padmod-Maker"));
        const auto a = Tastaturdatei::padmodLesen();
        for (int k = 1; k <= 42; ++k) QCOMPARE(a[size_t(k)], Tastentabelle::bildvarianten(k));
        QCOMPARE(Satzdatei(mdl).wert(44).ganzzahl(), 5);
        QCOMPARE(ProgrammOrdner, QDir::currentPath() + QLatin1Char('/'));
        f->Unload();
    }

    // The pictures decoded ahead while the child picks a tile are the files as they are when a keyboard
    // shows them: one replaced meanwhile shows its new picture, a damaged one none, the rest their own.
    void bilderImVoraus() {
        const auto pfad = [&](int k) { return ablage + QStringLiteral("Zodevivaz/1/") + Tastentabelle::name(k) + QStringLiteral(".gif"); };
        const auto inhalt = [](const QString& datei) {
            QFile f(datei);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray alt1 = inhalt(pfad(1)), alt2 = inhalt(pfad(2));
        const QImage neu = QImage(pfad(3)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!neu.isNull() && QImage(pfad(1)).convertToFormat(QImage::Format_ARGB32) != neu);

        Tastenbilder::vorladen();  // Ben's layout: every key from set 1
        QHash<int, QString> ordner;
        const auto bild = [&](int k) { return Tastenbilder::bild(Tastenbilder::datei(k, Wert::int16(1), ordner)).toImage().convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(bild(42), QImage(pfad(42)).convertToFormat(QImage::Format_ARGB32));  // the last: the thread is done
        Testumgebung::schreibeDatei(pfad(1), inhalt(pfad(3)));
        Testumgebung::schreibeDatei(pfad(2), QByteArray("GIF89a kaputt"));
        for (int k : {1, 2}) {
            QFile f(pfad(k));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        }
        QCOMPARE(bild(1), neu);
        QVERIFY(bild(2).isNull());
        for (int k = 3; k <= 42; ++k) QCOMPARE(bild(k), QImage(pfad(k)).convertToFormat(QImage::Format_ARGB32));
        // a set that is not there: no file
        QCOMPARE(Tastenbilder::datei(1, Wert::int16(77), ordner), QString());

        Testumgebung::schreibeDatei(pfad(1), alt1);
        Testumgebung::schreibeDatei(pfad(2), alt2);
    }
};

QTEST_MAIN(TstTastatur)
#include "tst_tastatur.moc"
