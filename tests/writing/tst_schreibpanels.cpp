// The story workshop's format and picture panels and its print button, driven as a child: the mirror of
// the format at the cursor, the picture list, pasting a picture and printing.
#include <QDir>
#include <QListWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "konto/kinderkonto.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/richtext/druck.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testpdf.h"
#include "testumgebung.h"
#include "writing/schreiben.h"
#include "writing/schreibenregeln.h"
#include "writing/vorschaubild.h"

namespace {
QString konto(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/1a/%1/").arg(kind); }

int gespielt(const QString& name) {
    int n = 0;
    for (const Klang::Eintrag& e : Klang::protokoll()) n += e.datei.endsWith(name);
    return n;
}

// Sends a press and a release at (3, 3), a few pixels inside the widget's corner, so the click
// lands on the widget itself.
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
// Sends only the press, with no release; the tests use it for the format, picture, preview and
// print controls and check their effect right after it.
void druecken(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 3)); }

// The story built from parts "text/format,format;text/...": fett, kursiv, unter, g<points>, rot, blau,
// anders (a colour outside the six), zentriert; every part is typed with nothing selected.
void aufbauen(RichTextBox& box, const QString& teile) {
    // Clears the box first, so each table row starts from an empty story and not from what an
    // earlier call left.
    box.setText(QString());
    // Splits on ';' into parts, then on the first '/' into text and formats; "ab/fett;cd/" gives
    // "ab" bold, then "cd" with no format at all.
    for (const QString& teil : teile.split(QLatin1Char(';'))) {
        const QString text = teil.section(QLatin1Char('/'), 0, 0);
        const QStringList f = teil.section(QLatin1Char('/'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Bold, italic, underline, size 12 and black are set again for every part, so one part's
        // format never carries over into the next typed text.
        box.setSelBold(f.contains(QStringLiteral("fett")));
        box.setSelItalic(f.contains(QStringLiteral("kursiv")));
        box.setSelUnderline(f.contains(QStringLiteral("unter")));
        box.setSelFontSize(12);
        box.setSelColor(Qt::black);
        for (const QString& x : f) {
            // Any format starting with 'g' is a size: "g20" gives mid(1) "20", so size 20.
            if (x.startsWith(QLatin1Char('g'))) box.setSelFontSize(x.mid(1).toInt());
            if (x == QLatin1String("rot")) box.setSelColor(QColor(255, 0, 0));
            if (x == QLatin1String("blau")) box.setSelColor(QColor(0, 0, 255));
            if (x == QLatin1String("anders")) box.setSelColor(QColor(10, 100, 200));
        }
        // With nothing selected, the text goes in at the cursor and takes the attributes just set.
        box.setSelText(text);
        // Centring comes after the insert, so it acts on the paragraph the new text stands in.
        if (f.contains(QStringLiteral("zentriert"))) box.setSelAlignment(RichTextBox::rtfCenter);
    }
}

// Which colour button shows its chosen picture (0: none); more than one is a fault.
int hervorgehoben(Schreiben* w) {
    // The first matching button stores its index; a second match sets -1, and -1 then stays. For
    // example, matches at 2 and 4 give 2, then -1.
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        if (w->cmdFarbe[i]->zeigt(bilder::bild(QStringLiteral("farbegew"), i))) n = n ? -1 : i;
    return n;
}

// halter[1] is the in-force picture. A button showing neither holder picture still counts as off,
// but the warning puts its name in the log.
bool an(Bild* knopf, const Steuerfeld<Bild*, 0, 1>& halter) {
    if (knopf->zeigt(halter[1]->Picture())) return true;
    if (!knopf->zeigt(halter[0]->Picture()))
        qWarning("%s shows neither holder picture", qPrintable(knopf->objectName()));
    return false;
}

// Pictures and words in the picture list, by what its files are called.
QStringList eintraege(QListWidget* l) {
    QStringList e;
    // Item texts in list order, so comparing two calls also checks that the order is kept.
    for (int i = 0; i < l->count(); ++i) e << l->item(i)->text();
    return e;
}
}  // namespace

class TstSchreibpanels : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Counts opened windows, so each oeffnen uses a fresh account: Panel1, Panel2 and so on.
    int konten = 0;

    Schreiben* oeffnen() {
        // The class and child are set and the account made before the window is built, so the new
        // window opens on that fresh account.
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = QStringLiteral("Panel%1").arg(++konten);
        KinderKontoAnlegen(AktuelleKlasse, AktuellesKind);
        auto* w = new Schreiben;
        w->Show();
        // Lets the window system's activation run out, then drops the opening sounds, so each test
        // counts only the sounds its own actions cause.
        Warten::ereignisseVerarbeiten();
        Klang::protokollLeeren();
        return w;
    }
    void schliessen(Schreiben* w) {
        // A door click may already have unloaded the window, so Unload is called only if it is
        // still loaded; deferred forms are destroyed in either case.
        if (w->istGeladen()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
    }
    // Another window of the program in front and closed again: the workshop is activated anew.
    void nochmalAktivieren() {
        auto* anderes = new Formular(QStringLiteral("Anderes"));
        anderes->Show();
        anderes->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        // An empty path means the copied sample store could not be made, and every later test
        // would be meaningless.
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
        // words with umlauts and ß, and files that are no picture words
        const QByteArray gif =
            Testumgebung::leseDatei(Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder/dg_amerika.gif")));
        QVERIFY(!gif.isEmpty());
        // a picture of 2100 x 2100 pixels (PNG data: the reader goes by the content)
        {
            // Saved as PNG under a .gif name; bildWaehlen expects this 2100 x 2100 picture scaled
            // to 2000 x 2000.
            QImage riese(2100, 2100, QImage::Format_RGB32);
            riese.fill(Qt::green);
            QVERIFY(riese.save(DatenablagePfad + QStringLiteral("bilder/dg_riese.gif"), "PNG"));
        }
        // Listed cases: umlaut and ß words; hintergrund.gif without the dg_ prefix; dg_.gif with
        // no word; and the .png and .txt kinds.
        for (const char* name :
             {"dg_löwe.gif", "dg_straße.gif", "hintergrund.gif", "dg_.gif", "dg_hund.png", "dg_hund.txt"})
            Testumgebung::schreibeDatei(
                Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder/") + QString::fromUtf8(name)), gif);
    }
    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
    }
    // Resets the print source after every test, so one test's PDF printer never serves the next.
    void cleanup() { Druck::setQuelle({}); }

    void bildEintrag_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("eintrag");
        // The entry is the word after dg_ in capitals, without ".gif"; an empty entry means the
        // file is not a picture word.
        QTest::newRow("plain") << "dg_amerika.gif"
                               << "AMERIKA";
        QTest::newRow("umlaut") << "dg_löwe.gif"
                                << "LÖWE";
        QTest::newRow("sharp s stays") << "dg_straße.gif"
                                       << "STRAßE";
        QTest::newRow("capitals and digits") << "dg_Oma2.gif"
                                             << "OMA2";
        // Only some letters are capitalised: ö becomes Ö, while ß and é stay as they are, as the
        // STRAßE and CAFé rows expect.
        QTest::newRow("other letters stay") << "dg_café.gif"
                                            << "CAFé";
        QTest::newRow("no dg_") << "amerika.gif"
                                << "";
        QTest::newRow("no word") << "dg_.gif"
                                 << "";
        QTest::newRow("dots only") << "dg_...gif"
                                   << "";
        QTest::newRow("other kind") << "dg_hund.png"
                                    << "";
    }
    void bildEintrag() {
        QFETCH(QString, datei);
        QFETCH(QString, eintrag);
        QCOMPARE(Schreibregeln::bildEintrag(datei), eintrag);
    }

    // One table of selections against what the buttons show after a tick.
    void spiegel_data() {
        QTest::addColumn<QString>("teile");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("inKraft");  // the buttons showing their in-force picture
        QTest::addColumn<int>("farbe");        // the highlighted colour button
        // Rows that expect button 1 after mixed colours, or after a colour outside the six, show
        // that the highlight falls back to the first button.
        QTest::newRow("partly bold") << "ab/fett;cd/" << 0 << 4 << "links" << 1;
        QTest::newRow("bold, italic, underlined")
            << "abcd/fett,kursiv,unter" << 1 << 2 << "fett kursiv unter links" << 1;
        QTest::newRow("size 20") << "abcd/g20" << 0 << 4 << "links" << 1;
        // A cursor with no selection mirrors the format where it stands: size 25 lights "mittel",
        // while size 20 in the row above lights no size button.
        QTest::newRow("size 25 at the cursor") << "abcd/g25" << 2 << 0 << "mittel links" << 1;
        QTest::newRow("size 36, centred") << "abcd/g36,zentriert" << 0 << 2 << "groß zentriert" << 1;
        QTest::newRow("red") << "ab;cd/rot" << 3 << 1 << "links" << 2;
        QTest::newRow("two colours") << "ab/rot;cd/blau" << 0 << 4 << "links" << 1;
        QTest::newRow("colour outside the six") << "abcd/anders" << 0 << 4 << "links" << 1;
    }
    void spiegel() {
        QFETCH(QString, teile);
        QFETCH(int, start);
        QFETCH(int, laenge);
        QFETCH(QString, inKraft);
        QFETCH(int, farbe);
        Schreiben* w = oeffnen();
        // The prefix "schwarz/" puts 7 plain black characters before the row's parts, which is why
        // the row's start is offset by 7 below.
        aufbauen(*w->rtfText, QStringLiteral("schwarz/;") + teile);
        w->rtfText->setSelStart(2);  // in the black text first
        // The tick handler is called directly instead of waiting for the timer, so each mirror
        // update happens at a known point.
        w->Timer2_Timer();
        // This first tick, on black text, leaves button 1 highlighted; the row's own tick then
        // starts from that state.
        QCOMPARE(hervorgehoben(w), 1);
        // For example, the "red" row builds "schwarzabcd" and selects position 10, length 1, which
        // is the red "d", so button 2 is expected.
        w->rtfText->setSelStart(7 + start);
        w->rtfText->setSelLength(laenge);
        w->Timer2_Timer();
        const QStringList erwartet = inKraft.split(QLatin1Char(' '));
        const QList<std::tuple<const char*, Bild*, Steuerfeld<Bild*, 0, 1>*>> knoepfe = {
            {"fett", w->cmdFett, &w->fett},
            {"kursiv", w->cmdKursiv, &w->kursiv},
            {"unter", w->cmdUnterstrichen, &w->unter},
            {"links", w->cmdLinks, &w->links},
            {"zentriert", w->cmdZentriert, &w->zentriert},
            {"rechts", w->cmdRechts, &w->rechts},
            {"klein", w->cmdSchriftgröße1, &w->klein},
            {"mittel", w->cmdSchriftgröße2, &w->mittel},
            {"groß", w->cmdSchriftgröße3, &w->groß}};
        // Each of the nine buttons must be on exactly when the row's inKraft list names it; the
        // name doubles as the failure message.
        for (const auto& [name, knopf, halter] : knoepfe)
            QVERIFY2(an(knopf, *halter) == erwartet.contains(QString::fromUtf8(name)), name);
        QCOMPARE(hervorgehoben(w), farbe);
        schliessen(w);
    }

    // The timer runs from the load; moving from red to blue text moves the highlight at its next tick.
    // A click on a colour or style button acts on the selection.
    void farbenUndStile() {
        Schreiben* w = oeffnen();
        QVERIFY(w->Timer2->isActive());
        // The real timer is checked here, unlike in spiegel: it runs from the load with a 100 ms
        // interval.
        QCOMPARE(w->Timer2->interval(), 100);
        // "rot" covers characters 0 to 2 in red and "blau" covers 3 to 6 in blue; the cursor at 1
        // expects button 2 and at 5 expects button 3.
        aufbauen(*w->rtfText, QStringLiteral("rot/rot;blau/blau"));
        w->rtfText->setSelStart(1);
        // QTRY polls for up to 2000 ms, giving the 100 ms timer time to tick on its own.
        QTRY_COMPARE_WITH_TIMEOUT(hervorgehoben(w), 2, 2000);
        w->rtfText->setSelStart(5);
        QTRY_COMPARE_WITH_TIMEOUT(hervorgehoben(w), 3, 2000);

        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(3);
        // Colour button 6 turns the selected "rot" green (0, 192, 0) and plays klecks.wav once.
        klick(w->cmdFarbe[6]);
        QCOMPARE(gespielt(QStringLiteral("klecks.wav")), 1);
        QCOMPARE(w->rtfText->SelColor(), std::optional<QColor>(QColor(0, 192, 0)));
        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(2);
        klick(w->cmdFett);  // "ro" bold
        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(5);
        // Only "ro" is bold, so five characters read as mixed; the next click makes them all bold,
        // and the one after that clears bold.
        QCOMPARE(w->rtfText->SelBold(), RichTextBox::Dreiwert::Gemischt);
        klick(w->cmdFett);
        QCOMPARE(w->rtfText->SelBold(), RichTextBox::Dreiwert::Ja);
        klick(w->cmdFett);
        QCOMPARE(w->rtfText->SelBold(), RichTextBox::Dreiwert::Nein);
        klick(w->cmdRechts);
        QCOMPARE(w->rtfText->SelAlignment(), std::optional<int>(RichTextBox::rtfRight));
        // Four Knopf2 sounds: three bold clicks and the alignment click. The colour click counts
        // as klecks only.
        QCOMPARE(gespielt(QStringLiteral("Knopf2.wav")), 4);
        schliessen(w);
    }

    // A size chosen with nothing selected changes no text; the next typed text takes it.
    void groesseOhneAuswahl() {
        Schreiben* w = oeffnen();
        aufbauen(*w->rtfText, QStringLiteral("Hund/g12"));
        w->rtfText->ZumEnde();
        // Snapshot of the RTF with the cursor at the end and nothing selected, proving that
        // choosing a size rewrites no existing text.
        const QByteArray vorher = w->rtfText->TextRTF();
        klick(w->cmdSchriftgröße3);
        QCOMPARE(w->rtfText->TextRTF(), vorher);
        w->Timer2_Timer();
        // Only after a tick does the large-size button show the size chosen with no selection.
        QVERIFY(an(w->cmdSchriftgröße3, w->groß));
        w->rtfText->setFocus();
        QTest::keyClicks(w->rtfText, QStringLiteral("e"));
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Hunde"));
        w->rtfText->setSelStart(4);
        w->rtfText->setSelLength(1);
        // The typed "e" at index 4 has size 36, while the "H" at 0 keeps 12.
        QCOMPARE(w->rtfText->SelFontSize(), std::optional<qreal>(36));
        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(1);
        QCOMPARE(w->rtfText->SelFontSize(), std::optional<qreal>(12));
        schliessen(w);
    }

    // The panel's buttons open and close it after the button sound.
    void formatPanel() {
        Schreiben* w = oeffnen();
        QVERIFY(!w->frmFormat->isVisible());
        Warten::protokollLeeren();
        druecken(w->cmdFormat[0]);
        QVERIFY(w->frmFormat->isVisible());
        QCOMPARE(gespielt(QStringLiteral("Knopf2.wav")), 1);
        // In formatPanel the single recorded wait is the sound's length plus 0.2 s.
        QCOMPARE(Warten::protokoll().size(), 1);  // the sound's length in whole seconds and 0.2 s, after the sound
        QCOMPARE(Warten::protokoll().first().sekunden, MM::WaDa(DatenablagePfad + QStringLiteral("wav/Knopf2.wav")) + 0.2);
        // nachKlang equals the number of sounds logged, so the wait was recorded after every sound
        // of the press.
        QCOMPARE(Warten::protokoll().first().nachKlang, Klang::protokoll().size());
        druecken(w->cmdFormat[1]);
        QVERIFY(!w->frmFormat->isVisible());
        QCOMPARE(gespielt(QStringLiteral("Knopf2.wav")), 2);
        schliessen(w);
    }

    // Every picture word once, also after a second activation; other files are not listed.
    void bilderliste() {
        QStringList erwartet;
        // The expected list holds files whose name gives an entry and that end in .gif, so the
        // .png and .txt files drop out.
        for (const QString& f :
             QDir(Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder"))).entryList(QDir::Files))
            if (!Schreibregeln::bildEintrag(f).isEmpty() && f.endsWith(QLatin1String(".gif"))) erwartet << f;
        // More than ten words, so the checks below run on a real list and not a trivial one.
        QVERIFY(erwartet.size() > 10);
        Schreiben* w = oeffnen();
        const QStringList liste = eintraege(w->Listbilder);
        QCOMPARE(liste.size(), erwartet.size());
        // Putting the entries into a set loses nothing only if no word is listed twice.
        QCOMPARE(QSet<QString>(liste.begin(), liste.end()).size(), liste.size());
        QVERIFY(liste.contains(QStringLiteral("AMERIKA")));
        QVERIFY(liste.contains(QStringLiteral("LÖWE")));
        QVERIFY(liste.contains(QStringLiteral("STRAßE")));
        // HINTERGRUND would come from a file without dg_, and the empty string from dg_.gif;
        // neither may appear.
        QVERIFY(!liste.contains(QStringLiteral("HINTERGRUND")) && !liste.contains(QString()));
        // The row is chosen before the sound log is cleared, so its own word sound does not reach
        // the check at the end.
        w->Listbilder->setCurrentRow(liste.indexOf(QStringLiteral("LÖWE")));
        Klang::protokollLeeren();
        nochmalAktivieren();
        QCOMPARE(eintraege(w->Listbilder), liste);
        QCOMPARE(w->Listbilder->currentItem()->text(), QStringLiteral("LÖWE"));  // kept, without its sound
        // Word sounds end in "0.wav", as dg_AMERIKA0.wav below shows; none may play when the
        // window is activated again.
        QCOMPARE(gespielt(QStringLiteral("0.wav")), 0);
        schliessen(w);
    }

    // The first opening shows and speaks the first word; reopening is silent; a choice finds its files
    // whatever their letter case.
    void bildWaehlen() {
        Schreiben* w = oeffnen();
        QVERIFY(!w->frmBilder->isVisible());
        Warten::protokollLeeren();
        druecken(w->cmdBilder);
        QVERIFY(w->frmBilder->isVisible());
        QCOMPARE(Warten::protokoll().size(), 1);  // the button sound's length
        // The picture panel waits the button sound's length with no 0.2 s added, unlike the format
        // panel.
        QCOMPARE(Warten::protokoll().first().sekunden, double(MM::WaDa(DatenablagePfad + QStringLiteral("wav/Knopf2.wav"))));
        QCOMPARE(w->Listbilder->currentRow(), 0);
        QVERIFY(!w->Picture1->Picture().isNull());
        // The first opening selects row 0, shows its picture and plays two sounds: the button,
        // then the word, whose file must be found.
        QCOMPARE(Klang::protokoll().size(), 2);  // the button, then the first word
        QVERIFY(Klang::protokoll().last().gefunden);
        druecken(w->cmdBilder);
        QVERIFY(!w->frmBilder->isVisible());
        druecken(w->cmdBilder);
        // Two more presses add two button sounds, 4 in all, while the word sound still counts
        // once.
        QCOMPARE(Klang::protokoll().size(), 4);  // buttons only
        QCOMPARE(gespielt(QStringLiteral("0.wav")), 1);

        w->Listbilder->setCurrentRow(eintraege(w->Listbilder).indexOf(QStringLiteral("AMERIKA")));
        const Klang::Eintrag wort = Klang::protokoll().last();
        // The sound is requested with backslashes and the word in capitals; dateiAufDisk finds the
        // file on disk under its own letter case.
        QVERIFY(wort.datei.endsWith(QStringLiteral("wav3\\AMERIKA\\dg_AMERIKA0.wav")));
        QVERIFY(wort.gefunden);
        QVERIFY(Klang::dateiAufDisk(wort.datei).endsWith(QStringLiteral("/wav3/Amerika/dg_amerika0.wav")));
        QVERIFY(Pfad::aufloesen(Schreibregeln::bildPfad(QStringLiteral("AMERIKA")))
                    .endsWith(QStringLiteral("/bilder/dg_amerika.gif")));
        QCOMPARE(w->Picture1->Picture().toImage(),
                 QImage(Pfad::aufloesen(Schreibregeln::bildPfad(QStringLiteral("AMERIKA")))));

        // a picture larger than a word picture is scaled down to one, as it would go into the story so
        w->Listbilder->setCurrentRow(eintraege(w->Listbilder).indexOf(QStringLiteral("RIESE")));
        // 2100 x 2100 shows in the preview as 2000 x 2000.
        QCOMPARE(w->Picture1->Picture().size(), QSize(2000, 2000));

        // the frame while the mouse is over the preview
        QTest::mouseMove(w->Picture1, QPoint(10, 10));
        QVERIFY(w->shpBild->isVisible());
        QTest::mouseMove(w->frmBilder, QPoint(5, 5));
        QVERIFY(!w->shpBild->isVisible());
        schliessen(w);
    }

    // A pasted picture replaces the selection, is stored with the story and printed with it.
    void bildEinfuegenUndDrucken() {
        Schreiben* w = oeffnen();
        // Keeps the child's name, because oeffnen would make a new account and the reopened window
        // must read this child's story.
        const QString kind = AktuellesKind;
        w->rtfText->setText(QStringLiteral("Ein Hund läuft"));
        druecken(w->cmdBilder);
        w->Listbilder->setCurrentRow(eintraege(w->Listbilder).indexOf(QStringLiteral("AMERIKA")));
        w->rtfText->setSelStart(4);
        // Selects "Hund" (characters 4 to 7), which the pasted picture replaces.
        w->rtfText->setSelLength(4);
        Klang::protokollLeeren();
        druecken(w->Picture1);
        QVERIFY(!w->frmBilder->isVisible());
        QCOMPARE(gespielt(QStringLiteral("knopf2.wav")), 1);
        // "Ein " plus the picture read as one space plus " läuft" gives three spaces in a row.
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Ein   läuft"));  // a picture counts as a space
        QVERIFY(w->rtfText->TextRTF().contains("\\pict"));
        // The door stores the story, so the window below reads it back, picture included.
        klick(w->imgende);
        QVERIFY(!w->istGeladen());
        Formular::aufgeschobeneZerstoeren();

        // Reopened by hand on the same child, since oeffnen would switch to a new account.
        AktuellesKind = kind;
        w = new Schreiben;
        w->Show();
        Warten::ereignisseVerarbeiten();
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Ein   läuft"));
        const QString pdf = tmp.path() + QStringLiteral("/bild.pdf");
        // The printer source returns a printer writing to this PDF, so the print can be read back.
        Druck::setQuelle([pdf] { return Testpdf::pdfDrucker(pdf); });
        // Pre-answers Yes to the print question, so the press prints without a real dialog.
        Meldung::antwortenVorgeben({vbYes});
        druecken(w->Print);
        const Testpdf::Pdf gedruckt = Testpdf::pdfLesen(pdf);
        // The printed PDF holds exactly one picture, the one pasted above.
        QCOMPARE(gedruckt.bilder, 1);
        QVERIFY2(gedruckt.text.contains(QStringLiteral("läuft")), qPrintable(gedruckt.text));
        schliessen(w);
    }

    void drucken_data() {
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("drucker");
        QTest::addColumn<int>("markiert");      // characters selected from the start
        QTest::addColumn<QString>("gedruckt");  // "" for no print
        QTest::addColumn<bool>("fehler");
        // No prints nothing; Yes with no printer adds a critical second message; a selection of 8
        // characters prints only "Der Hund".
        QTest::newRow("No prints nothing") << int(vbNo) << true << 0 << "" << false;
        QTest::newRow("Yes without printer") << int(vbYes) << false << 0 << "" << true;
        QTest::newRow("Yes prints everything") << int(vbYes) << true << 0 << "Der Hund bellt." << false;
        QTest::newRow("a selection prints itself") << int(vbYes) << true << 8 << "Der Hund" << false;
    }
    void drucken() {
        QFETCH(int, antwort);
        QFETCH(bool, drucker);
        QFETCH(int, markiert);
        QFETCH(QString, gedruckt);
        QFETCH(bool, fehler);
        Schreiben* w = oeffnen();
        w->rtfText->setText(QStringLiteral("Der Hund bellt."));
        w->rtfText->setSelStart(0);
        w->rtfText->setSelLength(markiert);
        const QString pdf = tmp.path() + QStringLiteral("/druck.pdf");
        // Removes any earlier PDF, so its existence afterwards shows what this row printed.
        QFile::remove(pdf);
        // An empty pointer from the source stands for a computer with no printer.
        Druck::setQuelle([pdf, drucker] { return drucker ? Testpdf::pdfDrucker(pdf) : std::unique_ptr<QPrinter>(); });
        Meldung::antwortenVorgeben({antwort});
        druecken(w->Print);
        QCOMPARE(gespielt(QStringLiteral("knopf2.wav")), 1);
        QCOMPARE(Meldung::protokoll().first().text, QStringLiteral("Soll der aktuelle Text wirklich gedruckt werden?"));
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Drucken"));
        // Always the print question first; a second message appears only in the row without a
        // printer.
        QCOMPARE(Meldung::protokoll().size(), fehler ? 2 : 1);
        if (fehler) {
            QCOMPARE(Meldung::protokoll().last().text,
                     QStringLiteral("Es ist kein Drucker an den Computer angeschlossen."));
            QCOMPARE(Meldung::protokoll().last().titel, QStringLiteral("Druckerfehler"));
            QCOMPARE(Meldung::protokoll().last().symbol, int(vbCritical));
        }
        QCOMPARE(QFileInfo::exists(pdf), !gedruckt.isEmpty());
        static const QRegularExpression leer(QStringLiteral("\\s"));
        // All whitespace is removed from both sides, so the check ignores how the PDF text splits
        // spaces and lines.
        if (!gedruckt.isEmpty()) QCOMPARE(Testpdf::pdfLesen(pdf).text.remove(leer), gedruckt.remove(leer));
        // In every row, printing or declining leaves the story's text unchanged.
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Der Hund bellt."));
        schliessen(w);
    }
};

// Builds the test program's main, which runs every private slot of TstSchreibpanels in turn.
QTEST_MAIN(TstSchreibpanels)
#include "tst_schreibpanels.moc"
