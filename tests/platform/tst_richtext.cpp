// The rich text box: positions as the windows count them, the keyboard's editing, formats of the
// selection and of the text typed next, pictures, the clipboard, files and printing.
#include <QClipboard>
#include <QFontInfo>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "platform/richtext/druck.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "testpdf.h"
#include "testumgebung.h"

namespace {
using Testpdf::pdfDrucker;
using Testpdf::pdfLesen;
using Testpdf::Pdf;

using D = RichTextBox::Dreiwert;

// The clipboard handlers are protected in QTextEdit; the tests call them as a paste would.
struct Kasten : RichTextBox {
    // Gives the box the same name that every other slot uses, so the only difference from a plain
    // RichTextBox is that the two clipboard handlers become public.
    Kasten() : RichTextBox(QStringLiteral("rtfText")) {}
    using RichTextBox::createMimeDataFromSelection;
    using RichTextBox::insertFromMimeData;
};

// Fills the whole picture with one colour. The tests need only its size and the fact that it is a
// picture; the colour only tells two pictures apart in the printed output.
QImage testbild(int w, int h, QColor farbe = QColor(40, 160, 60)) {
    QImage b(w, h, QImage::Format_RGB32);
    b.fill(farbe);
    return b;
}

// "#" stands for a picture; everything else is put in as the keyboard would.
void aufbauen(RichTextBox& box, const QString& aufbau) {
    // Splitting "#Hund" gives {"", "Hund"}: the empty first part puts in nothing, then a picture,
    // then "Hund". Every "#" therefore adds exactly one picture, placed between its neighbours.
    const QStringList teile = aufbau.split(QLatin1Char('#'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) box.BildEinfuegen(testbild(12, 8));
        // An empty part inserts nothing, and the cursor stays after whatever went in before, so
        // "a##b" puts two pictures side by side.
        box.setSelText(teile[i]);
    }
}

// The start is set first and the length second. The length counts from the start that was just
// set, and a start set afterwards would leave no selection.
void markieren(RichTextBox& box, int start, int laenge) {
    box.setSelStart(start);
    box.setSelLength(laenge);
}

}  // namespace

// The temporary directory lives as long as the test object, so the files and PDFs of all slots
// share one place, and QTemporaryDir removes it when the object goes away.
class TstRichtext : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    // Runs after every slot and hands Druck an empty source, so the printer sources that
    // keinDrucker installs do not carry over into later slots.
    void cleanup() { Druck::setQuelle({}); }

    // Positions count as the box counts them: "\r\n" is two, a picture is one. In "Hund#\r\nlief",
    // Hund takes 0–3, the picture 4, the break 5–6, so "lief" starts at 7.
    void positionen_data() {
        QTest::addColumn<QString>("aufbau");
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("start");
        QTest::newRow("nach einem umbruch") << "Hund\r\nlief" << "lief" << 6;
        QTest::newRow("nach bild und umbruch") << "Hund#\r\nlief" << "lief" << 7;
        QTest::newRow("nach bild") << "#Hund" << "Hund" << 1;
        QTest::newRow("leerer absatz") << "a\r\n\r\nb" << "b" << 5;
        QTest::newRow("zwei umbrueche") << "Hund\r\nlief\r\nweg" << "weg" << 12;
        QTest::newRow("ueber den umbruch") << "Hund\r\nlief" << "d\r\nl" << 3;
        // An empty word at 6, which equals the length of "Hund\r\n", selects nothing at the very
        // end.
        QTest::newRow("ende") << "Hund\r\n" << "" << 6;
    }
    void positionen() {
        QFETCH(QString, aufbau);
        QFETCH(QString, wort);
        QFETCH(int, start);
        RichTextBox box(QStringLiteral("rtfText"));
        aufbauen(box, aufbau);
        // A picture reads as a single space in Text(), so replacing each "#" with " " gives the
        // expected text, while every "\r\n" stays two characters.
        const QString text = QString(aufbau).replace(QLatin1Char('#'), QLatin1Char(' '));
        QCOMPARE(box.Text(), text);
        // Checks the table row itself: the word really starts at the given position. A wrong row
        // then fails here and not later as a puzzling selection mismatch. indexOf("", 6) on six
        // characters returns 6.
        QCOMPARE(int(text.indexOf(wort, start)), start);
        QCOMPARE(box.Laenge(), int(text.size()));
        // Each insertion leaves the cursor after what it put in, so once the text is built the
        // cursor stands at its length.
        QCOMPARE(box.SelStart(), int(text.size()));  // the cursor stands after what was put in
        markieren(box, start, int(wort.size()));
        QCOMPARE(box.SelStart(), start);
        QCOMPARE(box.SelLength(), int(wort.size()));
        QCOMPARE(box.SelText(), wort);
    }

    // Half a break is never selected: a start inside it stands before it, a selection that ends
    // or starts inside it takes all of it.
    void halberUmbruch() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("Hund\r\nlief"));
        // Position 5 lies between "\r" and "\n"; the box moves it back to 4, before the break.
        box.setSelStart(5);
        QCOMPARE(box.SelStart(), 4);
        QCOMPARE(box.SelLength(), 0);
        // A length of 1 from 4 would take only "\r"; the box widens the selection to the whole
        // break, so the length becomes 2.
        markieren(box, 4, 1);
        QCOMPARE(box.SelStart(), 4);
        QCOMPARE(box.SelLength(), 2);
        QCOMPARE(box.SelText(), QStringLiteral("\r\n"));
        // From 2 with length 3 the selection ends inside the break, after "\r", so it grows to
        // "nd\r\n".
        markieren(box, 2, 3);
        QCOMPARE(box.SelText(), QStringLiteral("nd\r\n"));
        markieren(box, 0, 1000);  // beyond the end: up to the end
        QCOMPARE(box.SelLength(), 10);
        // A negative start is clamped to 0 and a negative length to an empty selection.
        markieren(box, -3, -1);
        QCOMPARE(box.SelStart(), 0);
        QCOMPARE(box.SelLength(), 0);
        box.AllesMarkieren();
        QCOMPARE(box.SelStart(), 0);
        QCOMPARE(box.SelLength(), 10);
        box.ZumEnde();
        QCOMPARE(box.SelStart(), 10);
        QCOMPARE(box.SelLength(), 0);
    }

    // The read-aloud robot's walk over a selection with a break, done with the box's positions.
    void vorleseSchritte() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("Der Hund\r\nlief."));
        box.AllesMarkieren();
        // The appended space makes the last word end on a separator too, so the loop also emits
        // "lief.".
        QString t = box.SelText() + QLatin1Char(' ');
        // Only "\n" is replaced, and by a character of the same length, so every index into t
        // still equals a box position. "\r" then ends a word and the following space ends an empty
        // word.
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // start is the box position of the current word, n counts its characters including the
        // separator, and p is where the spoken piece begins in t.
        int start = box.SelStart(), n = 0, p = 0;
        QStringList gesprochen, markiert;
        for (int i = 0; i < t.size(); ++i) {
            ++n;
            if (t[i] == QLatin1Char('\r') || t[i] == QLatin1Char(' ')) {
                // n - 1 leaves the separator out of the selection. Trace: "Hund\r" gives n=5, so
                // start 4 and length 4 select "Hund". The lone space after "\r" gives n=1 and an
                // empty selection at 9.
                markieren(box, start, n - 1);
                markiert << box.SelText();
                gesprochen << t.mid(p, n);
                p += n;
                start += n;
                n = 0;
            }
        }
        QCOMPARE(gesprochen, (QStringList{"Der ", "Hund\r", " ", "lief. "}));
        QCOMPARE(markiert, (QStringList{"Der", "Hund", "", "lief."}));
    }

    void tasten_data() {
        QTest::addColumn<QString>("aufbau");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("laenge");
        // "rueck" and "entf" name Backspace and Delete; any other value is put in with setSelText
        // as typed text.
        QTest::addColumn<QString>("taste");  // "rueck", "entf" or the text put in
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("cursor");
        QTest::newRow("rueck am anfang") << "Hund" << 0 << 0 << "rueck" << "Hund" << 0;
        QTest::newRow("rueck") << "Hund" << 4 << 0 << "rueck" << "Hun" << 3;
        // Backspace at the start of a paragraph removes the whole two-character break, so the
        // cursor goes from 6 to 4.
        QTest::newRow("rueck am absatzanfang") << "Hund\r\nlief" << 6 << 0 << "rueck" << "Hundlief" << 4;
        // At 8, the start of "lief" after an empty paragraph, Backspace removes only the nearer
        // break, leaving "Hund\r\nlief" with the cursor at 6.
        QTest::newRow("rueck nach leerem absatz") << "Hund\r\n\r\nlief" << 8 << 0 << "rueck" << "Hund\r\nlief" << 6;
        QTest::newRow("rueck nach bild") << "Hund#" << 5 << 0 << "rueck" << "Hund" << 4;
        QTest::newRow("rueck mit auswahl") << "Hund" << 1 << 2 << "rueck" << "Hd" << 1;
        // Backspace in an empty box changes nothing and keeps the cursor at 0.
        QTest::newRow("rueck leer") << "" << 0 << 0 << "rueck" << "" << 0;
        QTest::newRow("entf am ende") << "Hund" << 4 << 0 << "entf" << "Hund" << 4;
        QTest::newRow("entf am absatzende") << "Hund\r\nlief" << 4 << 0 << "entf" << "Hundlief" << 4;
        QTest::newRow("entf") << "Hund" << 0 << 0 << "entf" << "und" << 0;
        QTest::newRow("entf mit auswahl") << "Hund" << 1 << 2 << "entf" << "Hd" << 1;
        QTest::newRow("buchstabe") << "Hund" << 4 << 0 << "e" << "Hunde" << 5;
        QTest::newRow("ersetzt auswahl") << "Hund" << 0 << 4 << "Katze" << "Katze" << 5;
        QTest::newRow("zeilenumbruch am ende") << "Hund" << 4 << 0 << "\r\n" << "Hund\r\n" << 6;
        QTest::newRow("zeilenumbruch teilt") << "Hundlief" << 4 << 0 << "\r\n" << "Hund\r\nlief" << 6;
        QTest::newRow("leertaste") << "Hund" << 4 << 0 << " " << "Hund " << 5;
        // A lone "\r" and a lone "\n" each become "\r\n", so "a\rb\nc" grows to seven characters
        // and the cursor ends at 7.
        QTest::newRow("nur cr oder lf") << "" << 0 << 0 << "a\rb\nc" << "a\r\nb\r\nc" << 7;
    }
    void tasten() {
        QFETCH(QString, aufbau);
        QFETCH(int, start);
        QFETCH(int, laenge);
        QFETCH(QString, taste);
        QFETCH(QString, erwartet);
        QFETCH(int, cursor);
        RichTextBox box(QStringLiteral("rtfText"));
        aufbauen(box, aufbau);
        markieren(box, start, laenge);
        if (taste == QLatin1String("rueck")) box.Rueckschritt();
        else if (taste == QLatin1String("entf")) box.Entfernen();
        else box.setSelText(taste);
        QCOMPARE(box.Text(), erwartet);
        QCOMPARE(box.SelStart(), cursor);
        // Every key, whether it deletes or inserts, leaves nothing selected.
        QCOMPARE(box.SelLength(), 0);
    }

    // A format chosen with nothing selected changes no text and goes to the text typed next.
    void formatDesNaechstenTextes() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("Hund "));
        const QByteArray vorher = box.TextRTF();
        box.setSelBold(true);
        box.setSelFontSize(25);
        box.setSelColor(QColor(255, 0, 0));
        // Alignment belongs to the paragraph, so it does change the document. It is set back to
        // left before the RTF comparison, which would fail otherwise.
        box.setSelAlignment(RichTextBox::rtfCenter);  // the paragraph itself: that is text
        QCOMPARE(box.SelBold(), D::Ja);
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(25));
        QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
        box.setSelAlignment(RichTextBox::rtfLeft);
        QCOMPARE(box.TextRTF(), vorher);
        box.setSelText(QStringLiteral("lief"));
        // "lief" takes positions 5–8 after "Hund " and was typed with the pending bold 25-point
        // format.
        markieren(box, 5, 4);
        QCOMPARE(box.SelBold(), D::Ja);
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(25));
        markieren(box, 0, 4);
        QCOMPARE(box.SelBold(), D::Nein);
        // 12 points is the default size of "Hund ", which was typed before any format was chosen.
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(12));
        QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(0, 0, 0)));  // no colour of its own: black
        // replacing a selection keeps the format of its first character
        markieren(box, 5, 4);
        // "rannte" replaces the bold "lief" and takes the format of its first character, the "l",
        // so it is bold as well.
        box.setSelText(QStringLiteral("rannte"));
        markieren(box, 5, 6);
        QCOMPARE(box.SelBold(), D::Ja);
        // text typed after a picture looks like the text before it
        box.ZumEnde();
        // The picture goes in at the end, and the "!" after it must still match the bold 25-point
        // text before the picture.
        box.BildEinfuegen(testbild(10, 10));
        box.setSelText(QStringLiteral("!"));
        markieren(box, box.Laenge() - 1, 1);
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(25));
        QCOMPARE(box.SelBold(), D::Ja);
    }

    void gemischteAuswahl() {
        RichTextBox box(QStringLiteral("rtfText"));
        // "ab" is typed plain; bold and blue then wait for "cd", so the whole text mixes both.
        box.setSelText(QStringLiteral("ab"));
        box.setSelBold(true);
        box.setSelColor(QColor(0, 0, 255));
        box.setSelText(QStringLiteral("cd"));
        box.AllesMarkieren();
        // Format gathers each property across the selection. A property that differs is Gemischt
        // or has no value; one that agrees, such as size 12, keeps it.
        RichTextBox::Format f = box.SelFormat();
        QCOMPARE(f.fett, D::Gemischt);
        QCOMPARE(f.kursiv, D::Nein);
        QVERIFY(!f.farbe.has_value());        // black and blue
        QCOMPARE(f.groesse, std::optional<qreal>(12));
        // the buttons' rule: mixed becomes true
        box.setSelBold(true);
        QCOMPARE(box.SelBold(), D::Ja);
        box.setSelColor(QColor(192, 192, 0));
        QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(192, 192, 0)));
        // a picture inside a bold selection does not make it mixed
        box.setSelStart(2);
        box.BildEinfuegen(testbild(5, 5));
        box.AllesMarkieren();
        QCOMPARE(box.SelBold(), D::Ja);
        // sizes
        markieren(box, 0, 1);
        // Only "a" becomes 36 points, so the full selection has sizes 36 and 12, and no single
        // size.
        box.setSelFontSize(36);
        box.AllesMarkieren();
        QVERIFY(!box.SelFontSize().has_value());
        // another font keeps sizes, colours and styles
        box.setSelFontName(QStringLiteral("QuarzN"));
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
        QCOMPARE(box.SelBold(), D::Ja);
        QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(192, 192, 0)));
        markieren(box, 0, 1);
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(36));
        markieren(box, 1, 1);
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(12));
    }

    // A story is shown in the child's font: all of it selected and given the font, sizes and
    // colours stay, and also an empty story (or its empty last line) takes it for what is typed in.
    void schriftDerGanzenGeschichte() {
        RichTextBox box(QStringLiteral("rtfText"));
        // An empty story: one empty paragraph in Times New Roman at \fs50, which counts half
        // points and so means 25 points.
        box.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs50\\par}");
        // Selecting all of an empty story selects nothing, yet the new font must still reach the
        // text typed next.
        box.AllesMarkieren();
        box.setSelFontName(QStringLiteral("QuarzS"));
        box.ZumEnde();
        box.setSelText(QStringLiteral("Hund"));
        box.AllesMarkieren();
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzS")));
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(25));

        // Red bold "Rot" followed by an empty last paragraph; Text() is "Rot\r\n".
        box.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1\\b Rot\\par\\par}");
        box.AllesMarkieren();
        box.setSelFontName(QStringLiteral("QuarzN"));
        // The cursor stands on the empty last line, which must already report the new font before
        // anything is typed.
        box.ZumEnde();
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
        box.setSelText(QStringLiteral("x"));
        box.AllesMarkieren();
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
        // The "x" typed on the empty line keeps the red colour and bold of that line's format,
        // besides the new font.
        QCOMPARE(box.SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
        QCOMPARE(box.SelBold(), D::Ja);
    }

    void ausrichtung() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("eins\r\nzwei\r\ndrei"));
        markieren(box, 2, 5);  // "ns\r\nz": the first two paragraphs
        box.setSelAlignment(RichTextBox::rtfCenter);
        box.AllesMarkieren();
        // The third paragraph is still left-aligned, so across all three there is no single
        // alignment.
        QVERIFY(!box.SelAlignment().has_value());
        markieren(box, 0, 6);  // "eins\r\n" ends right after the break: touches one paragraph
        box.setSelAlignment(RichTextBox::rtfRight);
        QCOMPARE(box.SelAlignment(), std::optional<int>(RichTextBox::rtfRight));
        // "zwei" takes 6–9 and "drei" 12–15, so 7 reads the centred paragraph and 13 the untouched
        // left one.
        box.setSelStart(7);
        QCOMPARE(box.SelAlignment(), std::optional<int>(RichTextBox::rtfCenter));
        box.setSelStart(13);
        QCOMPARE(box.SelAlignment(), std::optional<int>(RichTextBox::rtfLeft));
        // a new paragraph started with the key keeps its alignment
        box.setSelStart(6);
        box.setSelText(QStringLiteral("x\r\n"));
        box.setSelStart(9);
        QCOMPARE(box.SelAlignment(), std::optional<int>(RichTextBox::rtfCenter));
    }

    // KeyPress comes before the character goes in; 0 drops it; Enter starts a paragraph.
    void tastendruck() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.show();
        QList<int> codes;
        QStringList davor;
        // The handler gets the key code by reference. It records the code and the text as it was
        // before the character goes in; setting the code to 0 swallows the key.
        box.KeyPress = [&](int& k) {
            codes << k;
            davor << box.Text();
            if (k == 'x') k = 0;
            box.setFontName(QStringLiteral("QuarzN"));  // as the story workshop does on every key
        };
        box.setSelText(QStringLiteral("Der "));
        // "H" goes in; "x" reaches the handler but is set to 0 and never appears.
        QTest::keyClicks(&box, QStringLiteral("Hx"));
        // A key event that carries "ä" as its text; the handler receives 0xe4, the character's
        // code, and not the Qt key value.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
        QApplication::sendEvent(&box, &umlaut);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
        // Backspace arrives as 8 and removes the second break. Left and Delete then remove the
        // first one, and neither is in the list of codes.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Left);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(codes, (QList<int>{'H', 'x', 0xe4, 13, 13, 8}));
        QCOMPARE(davor, (QStringList{"Der ", "Der H", "Der H", "Der Hä", "Der Hä\r\n", "Der Hä\r\n\r\n"}));
        QCOMPARE(box.Text(), QStringLiteral("Der Hä"));
        QVERIFY(!box.Text().contains(QChar::LineSeparator));
        markieren(box, 0, 3);
        // "Der" was typed before the handler set a font, so it keeps Times New Roman; only "Hä",
        // typed after, is QuarzN.
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
        markieren(box, 4, 2);
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
    }

    void gesperrt() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.show();
        box.setSelText(QStringLiteral("Post"));
        int tasten = 0;
        // Counts the keys that reach the handler.
        box.KeyPress = [&](int&) { ++tasten; };
        box.setLocked(true);
        QVERIFY(box.Locked());
        QTest::keyClicks(&box, QStringLiteral("ab"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.Text(), QStringLiteral("Post"));
        // All three keys reach KeyPress even while the box is locked, yet the text does not
        // change.
        QCOMPARE(tasten, 3);
        markieren(box, 1, 2);  // the robot still selects
        QCOMPARE(box.SelText(), QStringLiteral("os"));
        box.setLocked(false);
        // Unlocked, the typed "a" replaces the selected "os", so "Post" becomes "Pat".
        QTest::keyClicks(&box, QStringLiteral("a"));
        QCOMPARE(box.Text(), QStringLiteral("Pat"));
        // The background starts white and reads back exactly as it was set.
        QCOMPARE(box.BackColor(), QColor(255, 255, 255));
        box.setBackColor(QColor(192, 255, 255));
        QCOMPARE(box.BackColor(), QColor(192, 255, 255));
    }

    // From outside only text and pictures come in; a copy inside the program keeps everything.
    void einfuegen() {
        Kasten box;
        // Bold waits for the first text, so "Hund " is bold.
        box.setSelBold(true);
        box.setSelText(QStringLiteral("Hund "));
        QMimeData html;
        html.setHtml(QStringLiteral("<i style='color:red'>Katze</i><img src='x.png'>"));
        html.setText(QStringLiteral("Katze\nMaus"));
        // The italic, the red and the image in the HTML are all ignored; only the plain text goes
        // in, its "\n" becomes "\r\n", and it takes the bold of the text before it.
        box.insertFromMimeData(&html);
        QCOMPARE(box.Text(), QStringLiteral("Hund Katze\r\nMaus"));
        box.AllesMarkieren();
        QCOMPARE(box.SelItalic(), D::Nein);
        QCOMPARE(box.SelBold(), D::Ja);
        box.ZumEnde();
        QMimeData bild;
        bild.setImageData(testbild(30, 20));
        bild.setText(QStringLiteral("nicht dies"));
        // When the data holds both a picture and text, only the picture goes in, and it reads as
        // one space.
        box.insertFromMimeData(&bild);
        QCOMPARE(box.Text(), QStringLiteral("Hund Katze\r\nMaus "));
        // The pasted picture is stored as PNG with its own 30 by 20 pixels.
        QVERIFY(box.TextRTF().contains("\\pngblip\\picw30\\pich20"));

        // a metafile placeholder copied and pasted inside the program stays the same group
        const QByteArray meta = "{\\pict\\wmetafile8\\picw100\\pich100 0100090000}";
        box.setTextRTF("{\\rtf1 A" + meta + "B}");
        // Position 1 is the metafile placeholder between "A" and "B".
        markieren(box, 1, 1);
        std::unique_ptr<QMimeData> kopie(box.createMimeDataFromSelection());
        // A picture has no plain text, so the copy's text is empty.
        QCOMPARE(kopie->text(), QString());
        box.ZumEnde();
        // The copy is pasted at the end, and the metafile group then appears twice, byte for byte.
        box.insertFromMimeData(kopie.get());
        QCOMPARE(box.Text(), QStringLiteral("A B "));
        QCOMPARE(box.TextRTF().count(meta), 2);
        // A locked box ignores the paste, so the text stays "A B ".
        box.setLocked(true);
        box.insertFromMimeData(kopie.get());
        QCOMPARE(box.Text(), QStringLiteral("A B "));
    }

    void dateien() {
        const QString ordner = tmp.path() + QStringLiteral("/klassen");
        // The template is written as "Leer.rtf" but loaded below under another spelling.
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/Leer.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 QuarzN;}}\\f0\\fs50\\par}");
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("alt"));
        // Windows spelling, other case: the file is found
        QVERIFY(box.LoadFile(tmp.path() + QStringLiteral("\\KLASSEN\\leer.RTF")));
        // Loading replaces "alt": the template has no text, but its 25-point QuarzN format becomes
        // the format for typing.
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.SelFontSize(), std::optional<qreal>(25));
        QCOMPARE(box.SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
        box.setSelText(QStringLiteral("Bär"));
        const QString ziel = ordner + QStringLiteral("/Text1.rtf");
        QVERIFY(box.SaveFile(ziel));
        // The saved file holds exactly the bytes TextRTF gives.
        QCOMPARE(Testumgebung::leseDatei(ziel), box.TextRTF());
        // Only Leer.rtf and Text1.rtf are there, so saving left no other file behind.
        QCOMPARE(QDir(ordner).entryList(QDir::Files).size(), 2);  // nothing left over from saving
        RichTextBox zweite(QStringLiteral("rtfText2"));
        QVERIFY(zweite.LoadFile(ziel));
        QCOMPARE(zweite.Text(), QStringLiteral("Bär"));
        // klartextDatei reads the plain text straight from the file, without a box.
        QCOMPARE(Rtf::klartextDatei(ziel), QStringLiteral("Bär"));
        // failures: a German reason, an empty box, and the old file untouched
        QVERIFY(!zweite.LoadFile(ordner + QStringLiteral("/Text9.rtf")));
        QCOMPARE(zweite.Text(), QString());
        QVERIFY(zweite.fehler().contains(QStringLiteral("Text9.rtf")));
        QVERIFY(!box.SaveFile(ordner + QStringLiteral("/fehlt/Text1.rtf")));
        QVERIFY(box.fehler().contains(QStringLiteral("nicht gespeichert")));
        // Text2.rtf is a file, so "Text2.rtf/x" cannot be created; the save fails and the file
        // keeps its bytes.
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/Text2.rtf"), "alt");
        QVERIFY(!box.SaveFile(ordner + QStringLiteral("/Text2.rtf/x")));
        QCOMPARE(Testumgebung::leseDatei(ordner + QStringLiteral("/Text2.rtf")), QByteArray("alt"));
        // a file too large is not read
        QFile gross(ordner + QStringLiteral("/gross.rtf"));
        // resize fills the file with zero bytes up to one byte past the limit.
        QVERIFY(gross.open(QIODevice::WriteOnly));
        QVERIFY(gross.resize(Rtf::MaxDateiGroesse + 1));
        gross.close();
        // The file is refused because of its size, with the message "zu groß".
        QVERIFY(!zweite.LoadFile(gross.fileName()));
        QVERIFY(zweite.fehler().contains(QStringLiteral("zu groß")));
    }

    void schriftenErsetzt() {
        RichTextBox box(QStringLiteral("rtfText"));
        // After a box has been made, each of these four family names resolves to Andika.
        for (const char* name : {"QuarzN", "QuarzS", "QuarzB", "Grundschrift monospace"})
            QCOMPARE(QFontInfo(QFont(QString::fromLatin1(name))).family(), QStringLiteral("Andika"));
    }

    // A printed selection holds only itself with its picture.
    void druckenAuswahl() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelFontName(QStringLiteral("QuarzN"));
        box.setSelText(QStringLiteral("Hund"));
        box.BildEinfuegen(testbild(60, 40));
        box.setSelBold(true);
        box.setSelText(QStringLiteral(" rennt weit\r\nKatze"));
        box.BildEinfuegen(testbild(60, 40, Qt::red));
        // "Hund" takes 0–3, the picture 4, and " rennt" 5–10, so eleven characters stop before
        // "weit".
        markieren(box, 0, 11);  // "Hund", the picture, " rennt"
        const QString pfad = tmp.path() + QStringLiteral("/auswahl.pdf");
        QVERIFY(box.SelPrint(*pdfDrucker(pfad)));
        const Pdf auswahl = pdfLesen(pfad);
        QVERIFY2(auswahl.text.contains(QStringLiteral("Hund")), qPrintable(auswahl.text));
        QVERIFY2(auswahl.text.contains(QStringLiteral("rennt")), qPrintable(auswahl.text));
        QVERIFY2(!auswahl.text.contains(QStringLiteral("weit")), qPrintable(auswahl.text));
        QVERIFY2(!auswahl.text.contains(QStringLiteral("Katze")), qPrintable(auswahl.text));
        QCOMPARE(auswahl.bilder, 1);
        // The PDF embeds Andika, the family that QuarzN resolves to.
        QVERIFY(Testumgebung::leseDatei(pfad).contains("Andika"));
        QCOMPARE(box.SelLength(), 11);  // printing leaves the selection as it was

        // A start with no length leaves nothing selected, so all of the text prints, with both
        // pictures.
        box.setSelStart(0);  // nothing selected: all of it
        QVERIFY(box.SelPrint(*pdfDrucker(pfad)));
        const Pdf alles = pdfLesen(pfad);
        QVERIFY2(alles.text.contains(QStringLiteral("Katze")), qPrintable(alles.text));
        QCOMPARE(alles.bilder, 2);
    }

    void keinDrucker() {
        RichTextBox box(QStringLiteral("rtfText"));
        box.setSelText(QStringLiteral("Hund"));
        // A source that gives no printer makes SelPrint fail.
        Druck::setQuelle([] { return std::unique_ptr<QPrinter>(); });
        QVERIFY(!box.SelPrint());
        // a printer that fails (here: a PDF that cannot be written) is the same error
        Druck::setQuelle([this] { return pdfDrucker(tmp.path() + QStringLiteral("/fehlt/x.pdf")); });
        QVERIFY(!box.SelPrint());
        const QString pfad = tmp.path() + QStringLiteral("/standard.pdf");
        // pfad is captured by reference; it lives until the end of the slot, past the print.
        Druck::setQuelle([&pfad] { return pdfDrucker(pfad); });
        QVERIFY(box.SelPrint());
        QVERIFY(pdfLesen(pfad).text.contains(QStringLiteral("Hund")));
    }
};

QTEST_MAIN(TstRichtext)
#include "tst_richtext.moc"
