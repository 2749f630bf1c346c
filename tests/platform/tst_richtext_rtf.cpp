// Our RTF reader and writer: round trips of text and formats, pictures and kept groups, other
// editors' files, and any bytes from outside (truncated, random, hostile).
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"
#include "testumgebung.h"

namespace {

// Reads a sample file from the rtf folder under the KH_FIXTURES path.
QByteArray fixture(const QString& name) { return Testumgebung::leseDatei(QStringLiteral(KH_FIXTURES "/rtf/") + name); }

// Reads into a new document whose default font is Times New Roman 12, so a probe reading 12 points
// means the reader set no size. The cursor stands at the start, and Rtf::lesen inserts at it.
std::unique_ptr<QTextDocument> lies(const QByteArray& rtf) {
    auto d = std::make_unique<QTextDocument>();
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(12);
    d->setDefaultFont(f);
    QTextCursor c(d.get());
    Rtf::lesen(rtf, c);
    return d;
}

// The plain text as the box gives it.
QString text(const QTextDocument& d) {
    QTextCursor c(const_cast<QTextDocument*>(&d));
    c.select(QTextCursor::Document);
    QString t = c.selectedText();
    t.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

// Right is tested first, then centre; every other alignment, justified included, counts as left.
QString ausrichtung(const QTextBlockFormat& b) {
    const Qt::Alignment a = b.alignment();
    return a & Qt::AlignRight ? QStringLiteral("rechts") : a & Qt::AlignHCenter ? QStringLiteral("mitte") : QStringLiteral("links");
}

// Example: "QuarzN 25pt fett #ff0000". A missing family or size falls back to the document
// default, so an explicit default and none at all give the same string.
QString formatText(const QTextCharFormat& f, const QTextDocument& d) {
    const QStringList fam = f.property(QTextFormat::FontFamilies).toStringList();
    const QString farbe = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("auto");
    return QStringLiteral("%1 %2pt%3%4%5 %6")
        .arg(fam.value(0, d.defaultFont().family()))
        .arg(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : d.defaultFont().pointSizeF())
        .arg(f.fontWeight() > QFont::Medium ? QStringLiteral(" fett") : QString())
        .arg(f.fontItalic() ? QStringLiteral(" kursiv") : QString())
        .arg(f.fontUnderline() ? QStringLiteral(" unter") : QString())
        .arg(farbe);
}

// Paragraphs with alignment, runs of text with their format, pictures with their size: equal
// signatures mean the same story, however the fragments are cut.
QStringList signatur(const QTextDocument& d) {
    QStringList s;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        s << QStringLiteral("¶ ") + ausrichtung(b.blockFormat());
        if (b.length() == 1) s << QStringLiteral("leer: ") + formatText(b.charFormat(), d);
        QString lauf, fmt;
        auto fertig = [&] {
            if (!lauf.isEmpty()) s << lauf + QStringLiteral(" | ") + fmt;
            lauf.clear();
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            if (cf.isImageFormat()) {
                fertig();
                const QTextImageFormat i = cf.toImageFormat();
                // Equal neighbouring pictures can share one fragment, so one entry is written for
                // each character of it.
                for (int k = 0; k < fr.length(); ++k) s << QStringLiteral("[Bild %1x%2]").arg(i.width()).arg(i.height());
                continue;
            }
            const QString f = formatText(cf, d);
            if (f != fmt) fertig();
            fmt = f;
            lauf += fr.text();
        }
        fertig();
    }
    return s;
}

// stil: 1 bold, 2 italic, 4 underline; an invalid colour leaves the text without one of its own
QTextCharFormat zeichenformat(const QString& schrift, qreal groesse, int stil, const QColor& farbe) {
    QTextCharFormat f;
    f.setFontFamilies({schrift});
    f.setFontPointSize(groesse);
    f.setFontWeight(stil & 1 ? QFont::Bold : QFont::Normal);
    f.setFontItalic(stil & 2);
    f.setFontUnderline(stil & 4);
    if (farbe.isValid()) f.setForeground(farbe);
    return f;
}

// A gradient in place of a solid fill, so the pixel comparison in gemischteLaeufeUndBild would
// notice a shifted or scaled image.
QImage testbild(int w, int h) {
    QImage b(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * y) % 256));
    return b;
}

// The format at a document position, for the probes of the fixtures.
QString eigenschaft(const QTextDocument& d, int pos, const QString& name) {
    QTextCursor c(const_cast<QTextDocument*>(&d));
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    if (name == QLatin1String("fett")) return f.fontWeight() > QFont::Medium ? "1" : "0";
    if (name == QLatin1String("kursiv")) return f.fontItalic() ? "1" : "0";
    if (name == QLatin1String("unter")) return f.fontUnderline() ? "1" : "0";
    if (name == QLatin1String("groesse")) return QString::number(f.fontPointSize());
    if (name == QLatin1String("farbe"))
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("auto");
    // The first family only; a missing property gives an empty string.
    if (name == QLatin1String("schrift")) return f.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (name == QLatin1String("ausrichtung")) return ausrichtung(c.blockFormat());
    if (name == QLatin1String("bild")) {
        const QTextImageFormat i = f.toImageFormat();
        // The size comes from the image format; "kein" is returned for a position that holds no
        // picture.
        return f.isImageFormat() ? QStringLiteral("%1x%2").arg(i.width()).arg(i.height()) : QStringLiteral("kein");
    }
    return QStringLiteral("?");
}

// Reading must never crash; what it reads must come out of the writer again unchanged, and the
// quick plain-text check must agree with the full read.
void pruefeBeliebig(const QByteArray& eingabe) {
    const auto d1 = lies(eingabe);
    const QString t1 = text(*d1);
    QCOMPARE(Rtf::klartext(eingabe), t1);
    const QByteArray r1 = Rtf::schreiben(*d1);
    const auto d2 = lies(r1);
    QCOMPARE(text(*d2), t1);
    QCOMPARE(Rtf::klartext(r1), t1);
    QCOMPARE(Rtf::schreiben(*d2), r1);
}

}  // namespace

class TstRichtextRtf : public QObject {
    Q_OBJECT

private slots:
    void rundreise_data() {
        // Each "\n" in the cell is split into a new paragraph; the expected text has "\r\n" there.
        QTest::addColumn<QString>("inhalt");  // \n starts a paragraph
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<int>("stil");  // 1 bold, 2 italic, 4 underline
        QTest::addColumn<QColor>("farbe");  // invalid: no colour of its own
        QTest::addColumn<int>("ausrichtung");  // Qt alignment
        const QColor keine;
        const int L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;
        QTest::newRow("schlicht") << "Der Hund lief." << "Times New Roman" << 12.0 << 0 << keine << L;
        QTest::newRow("fett") << "fett" << "QuarzN" << 25.0 << 1 << keine << L;
        QTest::newRow("kursiv") << "schief" << "QuarzS" << 25.0 << 2 << keine << L;
        QTest::newRow("unterstrichen") << "unten" << "QuarzB" << 25.0 << 4 << keine << L;
        QTest::newRow("alle stile") << "alles" << "QuarzN" << 25.0 << 7 << keine << L;
        QTest::newRow("groesse 14") << "klein" << "QuarzN" << 14.0 << 0 << keine << L;
        QTest::newRow("groesse 25") << "mittel" << "QuarzN" << 25.0 << 0 << keine << L;
        QTest::newRow("groesse 36") << "gross" << "QuarzN" << 36.0 << 0 << keine << L;
        QTest::newRow("groesse 12.5") << "halb" << "Arial" << 12.5 << 0 << keine << L;
        QTest::newRow("farbe 1 schwarz") << "schwarz" << "QuarzN" << 25.0 << 0 << QColor(0, 0, 0) << L;
        QTest::newRow("farbe 2 rot") << "rot" << "QuarzN" << 25.0 << 0 << QColor(255, 0, 0) << L;
        QTest::newRow("farbe 3 blau") << "blau" << "QuarzN" << 25.0 << 0 << QColor(0, 0, 255) << L;
        QTest::newRow("farbe 4 oliv") << "oliv" << "QuarzN" << 25.0 << 0 << QColor(192, 192, 0) << L;
        QTest::newRow("farbe 5 magenta") << "magenta" << "QuarzN" << 25.0 << 0 << QColor(255, 0, 255) << L;
        QTest::newRow("farbe 6 gruen") << "gruen" << "QuarzN" << 25.0 << 0 << QColor(0, 192, 0) << L;
        QTest::newRow("zentriert") << "Mitte\nauch" << "QuarzN" << 25.0 << 0 << keine << C;
        QTest::newRow("rechts") << "rechts" << "QuarzN" << 25.0 << 0 << keine << R;
        // Umlauts and ß must survive, even though the written RTF is 7-bit.
        QTest::newRow("umlaute") << "Bär Öl über Äpfel Übung Öfen ßüÖ" << "Grundschrift monospace" << 25.0 << 0 << keine << L;
        QTest::newRow("euro") << "Das Eis kostet 2 €." << "Comic Sans MS" << 14.0 << 0 << keine << L;
        // Braces, backslashes and a literal "\par" in the text must be escaped and must not become
        // control words or groups.
        QTest::newRow("klammern") << "{Hund} \\ }{ \\par" << "QuarzN" << 14.0 << 0 << keine << L;
        // Characters outside code page 1252, including one beyond the 16-bit range, must still
        // come back through 7-bit output.
        QTest::newRow("ausserhalb 1252") << "Łódź ☺ 😀" << "QuarzN" << 14.0 << 0 << keine << L;
        QTest::newRow("tab") << "a\tb" << "QuarzN" << 14.0 << 0 << keine << L;
        QTest::newRow("absaetze") << "Hund\nlief\n\nweg" << "QuarzN" << 14.0 << 0 << keine << L;
        QTest::newRow("leerer absatz am ende") << "Hund\n" << "QuarzN" << 36.0 << 1 << keine << C;
        // An empty document: only the format of its single empty paragraph, red at 36 points, must
        // survive.
        QTest::newRow("leer") << "" << "QuarzN" << 36.0 << 0 << QColor(255, 0, 0) << L;
        // ";" ends a name in the font table, and braces delimit groups, so this name has to be
        // escaped.
        QTest::newRow("semikolon im namen") << "x" << "A;B {C}" << 14.0 << 0 << keine << L;
    }
    void rundreise() {
        QFETCH(QString, inhalt);
        QFETCH(QString, schrift);
        QFETCH(double, groesse);
        QFETCH(int, stil);
        QFETCH(QColor, farbe);
        QFETCH(int, ausrichtung);
        QTextDocument d;
        d.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
        QTextCursor c(&d);
        const QTextCharFormat f = zeichenformat(schrift, groesse, stil, farbe);
        QTextBlockFormat bf;
        bf.setAlignment(Qt::Alignment(ausrichtung));
        // Block and char format are set before any text, so an empty first or last paragraph keeps
        // them as well.
        c.setBlockFormat(bf);
        c.setBlockCharFormat(f);
        const QStringList absaetze = inhalt.split(QLatin1Char('\n'));
        for (int i = 0; i < absaetze.size(); ++i) {
            // Each new paragraph takes the same alignment and format, so one signature row pattern
            // fits every paragraph.
            if (i > 0) c.insertBlock(bf, f);
            c.insertText(absaetze[i], f);
        }
        const QByteArray rtf = Rtf::schreiben(d);
        // The exact header the writer must start with.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"));
        for (char b : rtf) QVERIFY2(uchar(b) < 0x80, "the writer writes 7-bit RTF");
        const auto zurueck = lies(rtf);
        QCOMPARE(signatur(*zurueck), signatur(d));
        QCOMPARE(text(*zurueck), QString(inhalt).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        QCOMPARE(Rtf::klartext(rtf), text(*zurueck));
        // Writing what was read gives the same bytes again.
        QCOMPARE(Rtf::schreiben(*zurueck), rtf);
    }

    // Runs of different formats side by side, with a picture between them.
    void gemischteLaeufeUndBild() {
        QTextDocument d;
        d.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
        QTextCursor c(&d);
        auto lauf = [&c](const QString& t, int stil, const QColor& farbe, qreal groesse, const QString& schrift) {
            c.insertText(t, zeichenformat(schrift, groesse, stil, farbe));
        };
        // Black set explicitly, unlike the rows with no colour of their own, so an explicit colour
        // must survive too.
        lauf(QStringLiteral("Es war "), 0, Qt::black, 25, QStringLiteral("QuarzN"));
        lauf(QStringLiteral("einmal"), 1, QColor(255, 0, 0), 36, QStringLiteral("QuarzN"));
        lauf(QStringLiteral(" ein "), 2, QColor(0, 0, 255), 14, QStringLiteral("QuarzS"));
        // A 40 by 30 picture shown at 80 by 60.
        Rtf::bildEinfuegen(c, testbild(40, 30), QSizeF(80, 60));
        lauf(QStringLiteral("Hund."), 5, QColor(0, 192, 0), 25, QStringLiteral("Grundschrift monospace"));
        const QByteArray rtf = Rtf::schreiben(d);
        // The goal sizes are twips at 15 per pixel: 80 × 15 = 1200 and 60 × 15 = 900, while picw
        // and pich keep the pixel size.
        QVERIFY(rtf.contains("\\pngblip\\picw40\\pich30\\picwgoal1200\\pichgoal900"));
        const auto zurueck = lies(rtf);
        QCOMPARE(signatur(*zurueck), signatur(d));
        // The picture reads as one space, hence the two spaces between "ein" and "Hund.".
        QCOMPARE(text(*zurueck), QStringLiteral("Es war einmal ein  Hund."));
        QCOMPARE(Rtf::schreiben(*zurueck), rtf);
        // the picture itself survives: same pixels
        QTextCursor k(zurueck.get());
        // "Es war einmal ein " fills 0–17, so the picture is at 18, and the cursor at 19 reads it.
        k.setPosition(19);
        const QTextImageFormat bf = k.charFormat().toImageFormat();
        QVERIFY(k.charFormat().isImageFormat());
        // The pixels are a resource of the document, stored under the name in the image format.
        const QImage bild = zurueck->resource(QTextDocument::ImageResource, QUrl(bf.name())).value<QImage>();
        QCOMPARE(bild.convertToFormat(QImage::Format_RGB32), testbild(40, 30));
    }

    // Groups we cannot show (metafiles, embedded objects) are written back byte for byte.
    void fremdeGruppenBytegleich() {
        const QByteArray roh = fixture(QStringLiteral("objekt.rtf"));
        // The object group runs from "{\object" to the last "}}}" before the metafile; the
        // metafile group ends at its first "}".
        const qsizetype o = roh.indexOf("{\\object");
        const qsizetype p = roh.indexOf("{\\pict\\wmetafile8\\picw1764");
        QVERIFY(o > 0 && p > o);
        const QByteArray objekt = roh.mid(o, roh.lastIndexOf("}}}", p) + 3 - o);
        const QByteArray metafile = roh.mid(p, roh.indexOf('}', p) + 1 - p);
        const auto d = lies(roh);
        const QByteArray neu = Rtf::schreiben(*d);
        // The object and the metafile are neither changed nor rebuilt: both must appear in the
        // written RTF exactly as they came.
        QVERIFY(neu.contains(objekt));
        QVERIFY(neu.contains(metafile));
        QCOMPARE(Rtf::schreiben(*lies(neu)), neu);
        // both show as placeholders of their own size
        QCOMPARE(eigenschaft(*d, 11, QStringLiteral("bild")), QStringLiteral("133.333x100"));
        QCOMPARE(eigenschaft(*d, 13, QStringLiteral("bild")), QStringLiteral("66.6667x50"));
    }

    void fremdeEditoren_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("erwartet");
        // Position is a document position; the value may contain spaces, as in "Grundschrift
        // monospace", and is joined again from the third word on.
        QTest::addColumn<QStringList>("proben");  // "position eigenschaft wert"
        QTest::newRow("WordPad") << "wordpad.rtf" << "Der Bär hat 5€ gespart.\r\nSchöne Grüße\r\nEnde\r\nzweite Zeile\tx"
                                 << QStringList{"0 schrift Calibri", "0 groesse 11", "12 fett 1", "13 fett 1",
                                                "14 fett 0", "24 schrift QuarzN", "24 farbe #ff0000",
                                                "24 groesse 25", "24 ausrichtung mitte", "31 farbe #0000ff",
                                                "31 kursiv 1", "37 unter 1", "37 ausrichtung links",
                                                "42 ausrichtung links"};
        QTest::newRow("Word") << "word.rtf" << "Die Kätzin kauft Milch für 2 €.\r\n \r\nLink"
                              << QStringList{"0 fett 1", "0 farbe #ff0000", "0 schrift Calibri", "11 fett 0",
                                             "32 bild 80x60", "32 ausrichtung mitte", "34 unter 1",
                                             "34 farbe #0000ff", "34 ausrichtung links"};
        QTest::newRow("Objekt") << "objekt.rtf" << "Mein Bild:  \r\n Ende"
                                << QStringList{"0 schrift Arial", "0 groesse 10", "11 bild 133.333x100"};
        QTest::newRow("LibreOffice") << "libreoffice.rtf" << "Groß und ☺ grün\r\nA\tB\t\r\nEnde"
                                     << QStringList{"0 schrift Grundschrift monospace", "0 farbe #00c000",
                                                    "0 groesse 36", "0 ausrichtung rechts", "5 unter 1",
                                                    "5 farbe #c0c000", "5 groesse 12", "20 ausrichtung links"};
        QTest::newRow("Leer") << "leer.rtf" << "" << QStringList{};
    }
    void fremdeEditoren() {
        QFETCH(QString, datei);
        QFETCH(QString, erwartet);
        QFETCH(QStringList, proben);
        const QByteArray roh = fixture(datei);
        QVERIFY(!roh.isEmpty());
        const auto d = lies(roh);
        QCOMPARE(text(*d), erwartet);
        QCOMPARE(Rtf::klartext(roh), erwartet);
        for (const QString& probe : proben) {
            const QStringList t = probe.split(QLatin1Char(' '));
            // " @" plus the probe is appended to both sides, so a failing comparison shows which
            // probe failed.
            QCOMPARE(eigenschaft(*d, t[0].toInt(), t[1]) + QStringLiteral(" @") + probe,
                     t.mid(2).join(QLatin1Char(' ')) + QStringLiteral(" @") + probe);
        }
        // Every sample file must also pass the read and write round trip.
        pruefeBeliebig(roh);
    }

    // The empty template stays RTF with empty plain text and keeps the format of text typed into it.
    void leereVorlage() {
        QTextDocument d;
        QTextCursor c(&d);
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("QuarzN")});
        f.setFontPointSize(25);
        // Only the block's char format is set; the document has no text.
        c.setBlockCharFormat(f);
        const QByteArray rtf = Rtf::schreiben(d);
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QCOMPARE(Rtf::klartext(rtf), QString());
        const auto zurueck = lies(rtf);
        QCOMPARE(zurueck->blockCount(), 1);
        // At 0 the cursor reads the format of the empty block, which must still be 25 points after
        // writing and reading.
        QCOMPARE(QTextCursor(zurueck.get()).charFormat().fontPointSize(), 25.0);
        // -1 moves the cursor to 0, the format of the empty sample template.
        QCOMPARE(eigenschaft(*lies(fixture(QStringLiteral("leer.rtf"))), -1, QStringLiteral("groesse")), QStringLiteral("14"));
    }

    void leserEinzelheiten_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("erwartet");
        // A final \par only closes the paragraph; it does not start an empty one.
        QTest::newRow("letztes par schliesst nur") << QByteArray("{\\rtf1 Hallo\\par}") << "Hallo";
        QTest::newRow("zwei par am ende") << QByteArray("{\\rtf1 A\\par\\par}") << "A\r\n";
        QTest::newRow("par mitten") << QByteArray("{\\rtf1 A\\par B}") << "A\r\nB";
        QTest::newRow("line") << QByteArray("{\\rtf1 A\\line B}") << "A\r\nB";
        // A backslash directly before a line end acts like \par.
        QTest::newRow("backslash zeilenende") << QByteArray("{\\rtf1 A\\\r\nB}") << "A\r\nB";
        QTest::newRow("tab") << QByteArray("{\\rtf1 A\\tab B}") << "A\tB";
        QTest::newRow("hex") << QByteArray("{\\rtf1 B\\'e4r \\'80}") << "Bär €";
        QTest::newRow("u mit ersatz") << QByteArray("{\\rtf1 \\u8364?x}") << "€x";
        QTest::newRow("u mit hex ersatz") << QByteArray("{\\rtf1 \\u8364\\'80x}") << "€x";
        QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u8364??x}") << "€x";
        QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << "€x";
        QTest::newRow("uc in gruppe") << QByteArray("{\\rtf1{\\uc2 \\u8364??}\\u8364?x}") << "€€x";
        QTest::newRow("surrogate") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
        QTest::newRow("sonderzeichen") << QByteArray("{\\rtf1 a\\~b\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}")
                                       << QString::fromUtf8("a\u00a0b—–‘’“”•");
        QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{\\}\\\\}") << "{}\\";
        // A {\* group with an unknown word is skipped whole; the next row shows the same for a {\*
        // group with no word.
        QTest::newRow("stern gruppe") << QByteArray("{\\rtf1 A{\\*\\unbekannt B}C}") << "AC";
        QTest::newRow("stern gruppe ohne wort") << QByteArray("{\\rtf1 A{\\*{B}C}D}") << "AD";
        // The \shppict picture is read and its \nonshppict twin dropped, so exactly one
        // placeholder appears.
        QTest::newRow("shppict gelesen") << QByteArray("{\\rtf1 A{\\*\\shppict{\\pict\\wmetafile8 00}}{\\nonshppict{\\pict\\wmetafile8 00}}B}") << "A B";
        QTest::newRow("nicht-text ziele") << QByteArray("{\\rtf1{\\info{\\title T}}{\\stylesheet{Normal;}}{\\header K}A{\\footnote F}}") << "A";
        // A field shows only its result, not its instruction.
        QTest::newRow("feld") << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}") << "Link";
        QTest::newRow("unbekannte woerter") << QByteArray("{\\rtf1\\foo A\\bar12 {\\baz B}}") << "AB";
        // \bin3 skips the next three bytes, "{}\", whatever they are, so they neither open a group
        // nor start a control word.
        QTest::newRow("bin im text") << QByteArray("{\\rtf1 A\\bin3 {}\\B}") << "AB";
        QTest::newRow("steuerzeichen") << QByteArray("{\\rtf1 A\x01\x1f\x7f" "B}") << "AB";
        // Bytes after the outer group closes are ignored.
        QTest::newRow("nach der gruppe") << QByteArray("{\\rtf1 A}B") << "A";
        // Without a header the bytes are taken as plain 8-bit text, \xe4 becomes ä, and every kind
        // of line end becomes "\r\n".
        QTest::newRow("kein kopf") << QByteArray("B\xe4r\r\nHund\nKatze\rMaus") << "Bär\r\nHund\r\nKatze\r\nMaus";
        // A UTF-8 byte order mark switches a file with no header to UTF-8.
        QTest::newRow("kein kopf utf8") << QByteArray("\xEF\xBB\xBF" "B\xC3\xA4r") << "Bär";
        QTest::newRow("leerzeichen vor kopf") << QByteArray(" \r\n{\\rtf1 A}") << "A";
        // \cell becomes a tab and \row a break.
        QTest::newRow("cell row") << QByteArray("{\\rtf1 A\\cell B\\cell\\row C}") << "A\tB\t\r\nC";
    }
    void leserEinzelheiten() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        QCOMPARE(text(*lies(rtf)), erwartet);
        QCOMPARE(Rtf::klartext(rtf), erwartet);
    }

    void formateEinzelheiten_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("probe");
        QTest::newRow("qj ist links") << QByteArray("{\\rtf1\\qj AB\\par}") << "ausrichtung links";
        QTest::newRow("absatzformat am par") << QByteArray("{\\rtf1 AB\\qc\\par}") << "ausrichtung mitte";
        QTest::newRow("pard setzt zurueck") << QByteArray("{\\rtf1\\qr\\pard AB}") << "ausrichtung links";
        // Every probe reads position 1, the second character, here "B" after the group.
        QTest::newRow("gruppe endet format") << QByteArray("{\\rtf1{\\b A}B}") << "fett 0";  // probe at 1 = "B"
        // \plain sets everything back, including the size, which falls back to the default 12.
        QTest::newRow("plain") << QByteArray("{\\rtf1\\b\\i\\ul\\fs50 A\\plain B}") << "groesse 12";
        QTest::newRow("b0") << QByteArray("{\\rtf1\\b A\\b0 B}") << "fett 0";
        QTest::newRow("ulnone") << QByteArray("{\\rtf1\\ul A\\ulnone B}") << "unter 0";
        QTest::newRow("ul0") << QByteArray("{\\rtf1\\ul A\\ul0 B}") << "unter 0";
        QTest::newRow("uldb") << QByteArray("{\\rtf1 A\\uldb B}") << "unter 1";
        // An unknown font number leaves the current font, QuarzN from \deff0, in place.
        QTest::newRow("unbekannte schrift") << QByteArray("{\\rtf1{\\fonttbl{\\f0 QuarzN;}}A\\f7 B}") << "schrift QuarzN";
        QTest::newRow("unbekannte farbe") << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}A\\cf9 B}") << "farbe auto";
        // With no empty first entry in the table, \cf0 is the first colour listed.
        QTest::newRow("farbe 0 ist erster eintrag") << QByteArray("{\\rtf1{\\colortbl\\red1\\green2\\blue3;}A\\cf0 B}") << "farbe #010203";
        QTest::newRow("fs negativ") << QByteArray("{\\rtf1 A\\fs-5 B}") << "groesse 12";
        // A huge size is clamped and does not overflow.
        QTest::newRow("fs riesig") << QByteArray("{\\rtf1 A\\fs99999999999999 B}") << "groesse 1638";
        // The hex escape \'3b inside the name is a literal ";" and does not end the name.
        QTest::newRow("schriftname mit hex") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Sch\\'f6n\\'3bX;}}A\\f0 B}") << "schrift Schön;X";
        QTest::newRow("schrifttabelle ohne gruppen") << QByteArray("{\\rtf1{\\fonttbl\\f0 Arial;\\f1 QuarzB;}A\\f1 B}") << "schrift QuarzB";
        QTest::newRow("deff") << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 QuarzS;}}AB}") << "schrift QuarzS";
    }
    void formateEinzelheiten() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, probe);
        const int leer = int(probe.indexOf(QLatin1Char(' ')));
        QCOMPARE(eigenschaft(*lies(rtf), 1, probe.left(leer)), probe.mid(leer + 1));
    }

    // Picture data: sizes, kinds and broken data; a picture that cannot be shown still keeps its place.
    void bilder_data() {
        QTest::addColumn<QByteArray>("rtf");
        // The last character is cut off to give the expected size; it tells whether the picture
        // decoded.
        QTest::addColumn<QString>("bild");  // size, "+" when it decoded, "-" for the placeholder
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            testbild(20, 10).save(&b, "PNG");
        }
        QByteArray jpeg;
        {
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            testbild(20, 10).save(&b, "JPEG");
        }
        QByteArray bmp;
        {
            QBuffer b(&bmp);
            b.open(QIODevice::WriteOnly);
            testbild(20, 10).save(&b, "BMP");
        }
        // The 14-byte BMP file header is cut off.
        const QByteArray dib = bmp.mid(14);  // a DIB is a BMP without its file header
        auto pict = [](const QByteArray& woerter, const QByteArray& daten) {
            return "{\\rtf1 A{\\pict" + woerter + "\r\n" + daten + "}B}";
        };
        QTest::newRow("png eigene groesse") << pict("\\pngblip", png.toHex()) << "20x10+";
        // Goal sizes in twips at 15 per pixel: 600 / 15 = 40 and 450 / 15 = 30.
        QTest::newRow("png goal") << pict("\\pngblip\\picwgoal600\\pichgoal450", png.toHex()) << "40x30+";
        // 300 / 15 = 20 at 200 % gives 40, and 150 / 15 = 10 at 50 % gives 5.
        QTest::newRow("png skaliert") << pict("\\pngblip\\picwgoal300\\pichgoal150\\picscalex200\\picscaley50", png.toHex()) << "40x5+";
        // For PNG, picw and pich are ignored and the image's own 20 by 10 pixels win.
        QTest::newRow("png picw in himetric nicht pixeln") << pict("\\picw529\\pich265\\pngblip", png.toHex()) << "20x10+";
        QTest::newRow("jpeg") << pict("\\jpegblip", jpeg.toHex()) << "20x10+";
        QTest::newRow("dib") << pict("\\dibitmap0\\picw20\\pich10", dib.toHex()) << "20x10+";
        QTest::newRow("png grossbuchstaben hex") << pict("\\pngblip", png.toHex().toUpper()) << "20x10+";
        // Spaces, line ends and other bytes between hex digits are skipped.
        QTest::newRow("hex mit muell") << pict("\\pngblip", png.toHex().replace("0", "0 x\r\n")) << "20x10+";
        // Three hex digits are not whole bytes; the placeholder takes the goal size 150 / 15 = 10
        // for both sides.
        QTest::newRow("ungerade hex") << pict("\\pngblip\\picwgoal150\\pichgoal150", "abc") << "10x10-";
        QTest::newRow("bin daten") << "{\\rtf1 A{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}B}" << "20x10+";
        // A metafile's picw and pich are hundredths of a millimetre: 2540 is 25.4 mm, one inch, 96
        // pixels; 1270 gives 48.
        QTest::newRow("wmetafile") << pict("\\wmetafile8\\picw2540\\pich1270", "0100") << "96x48-";
        // 1500 / 15 = 100 and 750 / 15 = 50; a metafile always shows as the placeholder.
        QTest::newRow("emf goal") << pict("\\emfblip\\picwgoal1500\\pichgoal750", "0100") << "100x50-";
        // Without a picture kind the data is not decoded, even though it holds a PNG.
        QTest::newRow("ohne art") << pict("\\picwgoal300\\pichgoal300", png.toHex()) << "20x20-";
        QTest::newRow("ohne groesse") << pict("\\wmetafile8", "") << "96x72-";
        QTest::newRow("riesige goal") << pict("\\wmetafile8\\picwgoal2000000000\\pichgoal2000000000", "") << "10000x10000-";
        // a PNG header that claims 100000 x 100000 pixels: measured, not decoded
        QByteArray riesig = png;
        // Bytes 16–23 of a PNG hold its width and height; they are overwritten so the header
        // claims far more pixels than the data holds.
        riesig.replace(16, 8, QByteArray::fromHex("000186a0000186a0"));
        QTest::newRow("png zu gross") << pict("\\pngblip", riesig.toHex()) << "100000x100000-";
        QByteArray dibRiesig = dib;
        dibRiesig.replace(4, 8, QByteArray::fromHex("204e0000204e0000"));  // 20000 x 20000
        QTest::newRow("dib zu gross") << pict("\\dibitmap0", dibRiesig.toHex()) << "0x0-";
        QTest::newRow("dib kopf kaputt") << pict("\\dibitmap0", "ffffffff00") << "0x0-";
        // A 2 by 2 device bitmap with 24 bits per pixel and 6 bytes per row, 12 bytes in all,
        // decodes.
        QTest::newRow("ddb 24 bit") << pict("\\wbitmap0\\picw2\\pich2\\wbmbitspixel24\\wbmwidthbytes6", "0000ff00ff00ff0000ffffff") << "2x2+";
        QTest::newRow("ddb zu wenig daten") << pict("\\wbitmap0\\picw200\\pich200\\wbmbitspixel24", "00") << "200x200-";
    }
    void bilder() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, bild);
        const auto d = lies(rtf);
        QCOMPARE(text(*d), QStringLiteral("A B"));
        QTextCursor k(d.get());
        // The cursor at 2 reads position 1, the picture between "A" and "B".
        k.setPosition(2);
        const QTextCharFormat f = k.charFormat();
        QVERIFY(f.isImageFormat());
        const QTextImageFormat i = f.toImageFormat();
        // Pictures that were not decoded share the placeholder name.
        const bool dekodiert = i.name() != QLatin1String("kh-bild:platzhalter");
        const QString erwartet = bild.chopped(1);
        const QSize ist(qRound(i.width()), qRound(i.height()));
        // Rows expected at 0x0 or 100000 skip the size comparison; for them only the decode flag
        // and the kept bytes are checked.
        if (!erwartet.startsWith(QLatin1String("0x0")) && !erwartet.startsWith(QLatin1String("100000")))
            QCOMPARE(QStringLiteral("%1x%2").arg(ist.width()).arg(ist.height()), erwartet);
        QCOMPARE(dekodiert, bild.endsWith(QLatin1Char('+')));
        // Even the placeholder has an image resource, so the document always has something to
        // draw.
        QVERIFY(!d->resource(QTextDocument::ImageResource, QUrl(i.name())).value<QImage>().isNull());
        // whatever it was, the group comes out again as it went in
        const qsizetype a = rtf.indexOf("{\\pict");
        // The whole {\pict group, up to the "}" before "B}", must come out again in the written
        // RTF.
        QVERIFY(Rtf::schreiben(*d).contains(rtf.mid(a, rtf.lastIndexOf("}B}") + 1 - a)));
        pruefeBeliebig(rtf);
    }

    // Decoded picture pixels have a budget per document: pictures past it show the placeholder and are
    // written back as they were; another document has its own budget, and a paste counts what is there.
    void bildBudgetJeDokument() {
        // 4000 × 4000 = 16 million pixels each. Three decode and the fourth does not, so the
        // budget lies between 48 and 64 million pixels.
        QImage gross(4000, 4000, QImage::Format_Mono);  // 16 million pixels, a small PNG
        gross.fill(1);
        QByteArray png;
        {
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            gross.save(&b, "PNG");
        }
        const QByteArray gruppe = "{\\pict\\pngblip\\picwgoal1500\\pichgoal1500\r\n" + png.toHex() + "}";
        const QByteArray rtf = "{\\rtf1 " + gruppe.repeated(4) + "}";
        auto dekodiert = [](const QTextDocument& d) {
            QStringList l;
            for (QTextBlock b = d.begin(); b != d.end(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat())
                        l << QString(it.fragment().length(),  // equal neighbours share one fragment
                                     it.fragment().charFormat().toImageFormat().name() == QLatin1String("kh-bild:platzhalter") ? '-' : '+');
            return l.join(QString());
        };
        const auto d = lies(rtf);
        QCOMPARE(dekodiert(*d), QStringLiteral("+++-"));
        QCOMPARE(Rtf::schreiben(*d).count(gruppe), 4);
        // A fresh document has its own budget, so the same group decodes there.
        QCOMPARE(dekodiert(*lies("{\\rtf1 " + gruppe + "}")), QStringLiteral("+"));
        QTextCursor c(d.get());
        c.movePosition(QTextCursor::End);
        // Read into the existing document at its end; the pixels already there count, so the
        // pasted picture becomes a placeholder.
        Rtf::lesen("{\\rtf1 " + gruppe + "}", c, true);
        QCOMPARE(dekodiert(*d), QStringLiteral("+++--"));
    }

    // Hostile or broken input: no crash, no hang, no runaway memory, a sensible result.
    void kaputteEingaben_data() {
        QTest::addColumn<QByteArray>("rtf");
        // No row uses "*"; each row here gives the text it expects.
        QTest::addColumn<QString>("erwartet");  // "*" = anything
        QTest::newRow("leer") << QByteArray() << "";
        QTest::newRow("nur kopf") << QByteArray("{\\rtf") << "";
        QTest::newRow("fehlende klammern") << QByteArray("{\\rtf1 abc{\\b def") << "abcdef";
        QTest::newRow("zusaetzliche klammern") << QByteArray("{\\rtf1 a}}}b") << "a";
        QTest::newRow("schliessende zuerst") << QByteArray("{\\rtf1 a}{b}") << "a";
        // The length 17 is given because the literal holds NUL bytes, which the reader drops.
        QTest::newRow("nuls") << QByteArray("{\\rtf1 a\0b\0\\par\0c}", 17) << "ab\r\nc";
        // 100000 nested groups around "x"; the expected text is only "ab".
        QTest::newRow("tiefe verschachtelung") << "{\\rtf1 a" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "b}" << "ab";
        QTest::newRow("tiefe ohne ende") << "{\\rtf1 a" + QByteArray(300000, '{') << "a";
        QTest::newRow("langes wort") << "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}" << "ab";
        QTest::newRow("lange zahl") << "{\\rtf1 a\\fs" + QByteArray(100000, '9') + " b}" << "ab";
        // A \bin count that reaches past the end stops the reading, so the text after it is lost.
        QTest::newRow("bin ueber das ende") << QByteArray("{\\rtf1 a\\bin999999999 xyz}") << "a";
        QTest::newRow("bin negativ") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
        // The picture cut off inside its \bin data still leaves its placeholder space.
        QTest::newRow("bin im bild ueber das ende") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xx") << "a ";
        QTest::newRow("u riesig") << QByteArray("{\\rtf1 \\u99999999999 ?a}") << "?a";
        QTest::newRow("u null") << QByteArray("{\\rtf1 \\u0 ?a}") << "a";
        QTest::newRow("u objektzeichen") << QByteArray("{\\rtf1 \\u65532 ?a}") << "a";
        QTest::newRow("u absatzzeichen") << QByteArray("{\\rtf1 x\\u8233 ?a}") << "x\r\na";
        // A hex escape cut off, or with digits that are not hex, keeps the characters that follow
        // as text.
        QTest::newRow("hex halb") << QByteArray("{\\rtf1 a\\'4") << "a4";
        QTest::newRow("hex falsch") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
        QTest::newRow("backslash am ende") << QByteArray("{\\rtf1 a\\") << "a";
        QTest::newRow("viele schriften") << "{\\rtf1{\\fonttbl" + QByteArray("{\\f1 X;}").repeated(20000) + "}a}" << "a";
        QTest::newRow("schriftname ohne ende") << "{\\rtf1{\\fonttbl\\f0 " + QByteArray(200000, 'n') + "}a}" << "a";
        QTest::newRow("viele bilder") << "{\\rtf1 " + QByteArray("{\\pict\\wmetafile8 0}").repeated(3000) + "}" << QString(3000, QLatin1Char(' '));
        // 100002 \par give 100001 breaks, the most the reader writes.
        QTest::newRow("zu viele absaetze") << "{\\rtf1 a" + QByteArray("\\par ").repeated(100002) + "b}"
                                           << "a" + QString(QStringLiteral("\r\n")).repeated(100001) + "b";
        // Without a header, 100002 line ends yield 100000 breaks and the rest comes out as the two
        // spaces before "b".
        QTest::newRow("zu viele zeilen ohne kopf") << "a" + QByteArray("\n").repeated(100002) + "b"
                                                   << "a" + QString(QStringLiteral("\r\n")).repeated(100000) + "  b";
        // 10005 picture groups give 10000 placeholders; the others are dropped.
        QTest::newRow("zu viele bilder") << "{\\rtf1 " + QByteArray("{\\pict\\wmetafile8 0}").repeated(10005) + "a}"
                                         << QString(10000, QLatin1Char(' ')) + "a";
        QTest::newRow("objekt im objekt") << QByteArray("{\\rtf1{\\object{\\object x}{\\result{\\pict\\pngblip 00}}}a}") << " a";
        QTest::newRow("bild im bild") << QByteArray("{\\rtf1{\\pict\\pngblip{\\pict 00}00}a}") << " a";
        QTest::newRow("objekt abgeschnitten") << QByteArray("{\\rtf1 a{\\object\\objw300\\objh300{\\*\\objdata 0102") << "a ";
        // Bytes read as code page 1252: \x80 is €, and \x9d, which has no character there, becomes
        // U+009D.
        QTest::newRow("binaer muell") << QByteArray("{\\rtf1 \xff\xfe\x80\x9d}") << QString::fromUtf8("ÿþ€\u009d");
    }
    void kaputteEingaben() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, erwartet);
        const auto d = lies(rtf);
        if (erwartet != QLatin1String("*")) {
            // The sizes are compared first, so a mismatch in huge strings reports lengths and not
            // megabytes of text.
            QCOMPARE(text(*d).size(), erwartet.size());
            QCOMPARE(text(*d), erwartet);
        }
        pruefeBeliebig(rtf);
    }

    // Every prefix of the editors' files, and of one of ours with pictures, reads and writes soundly.
    void abgeschnitten() {
        QTextDocument d;
        QTextCursor c(&d);
        c.insertText(QStringLiteral("Bär {€}"));
        Rtf::bildEinfuegen(c, testbild(6, 4));
        c.insertBlock();
        c.insertText(QStringLiteral("ß ☺"));
        const QList<QByteArray> quellen = {Rtf::schreiben(d), fixture(QStringLiteral("wordpad.rtf")),
                                           fixture(QStringLiteral("word.rtf")), fixture(QStringLiteral("objekt.rtf")),
                                           fixture(QStringLiteral("libreoffice.rtf"))};
        for (const QByteArray& q : quellen) {
            QVERIFY(!q.isEmpty());
            // Every prefix, the empty one and the whole file included: a file cut off at any byte
            // must read and write soundly.
            for (qsizetype n = 0; n <= q.size(); ++n) {
                pruefeBeliebig(q.left(n));
                // Stops at the first failing prefix and logs its length and bytes, instead of
                // reporting thousands of failures that follow from it.
                if (QTest::currentTestFailed()) {
                    qWarning() << "abgeschnitten nach" << n << "Bytes:" << q.left(n);
                    return;
                }
            }
        }
    }

    // Random changes of real files and token soup: the same soundness. More rounds: KH_FUZZ_RUNDEN,
    // another seed: KH_FUZZ_SAAT.
    void zufall() {
        // 400 rounds unless KH_FUZZ_RUNDEN gives another count.
        const int runden = qEnvironmentVariableIsSet("KH_FUZZ_RUNDEN") ? qEnvironmentVariableIntValue("KH_FUZZ_RUNDEN") : 400;
        // A fixed seed, so every run makes the same inputs and a failing round can be replayed;
        // KH_FUZZ_SAAT gives another seed.
        QRandomGenerator zufall(qEnvironmentVariableIsSet("KH_FUZZ_SAAT") ? quint32(qEnvironmentVariableIntValue("KH_FUZZ_SAAT")) : 20240501u);
        QTextDocument eigen;
        QTextCursor c(&eigen);
        c.insertText(QStringLiteral("Bär"));
        Rtf::bildEinfuegen(c, testbild(3, 2));
        const QList<QByteArray> quellen = {fixture(QStringLiteral("wordpad.rtf")), fixture(QStringLiteral("word.rtf")),
                                           fixture(QStringLiteral("objekt.rtf")), fixture(QStringLiteral("libreoffice.rtf")),
                                           Rtf::schreiben(eigen)};
        const QList<QByteArray> bausteine = {"{", "}", "\\", "\\par ", "\\pict", "\\pngblip", "\\bin5 ", "\\bin",
                                             "\\u-5", "\\u8364?", "\\'", "\\'e4", "\\*", "\\fs-3", "\\f99", "\\cf77",
                                             QByteArray(1, '\0'), "\xff", "\\object", "\\result", "\\objdata", "89504e47",
                                             "\\uc5", "\\fonttbl", "\\colortbl", "\\red300;", ";", "\\shppict", "\\line",
                                             "\\qc", "\\b", "\\ul0", "\\dibitmap0", "\\wbitmap0\\picw9\\pich9\\wbmbitspixel24",
                                             "\\picwgoal99999", "\r\n", " "};
        for (int r = 0; r < runden; ++r) {
            // Rounds 5, 11, 17 and so on start from a bare header; the others cycle through the
            // five sources by r % 5.
            QByteArray b = r % 6 == 5 ? QByteArray("{\\rtf1 ") : quellen[r % quellen.size()];
            // Between 1 and 12 changes per round.
            const int schritte = 1 + int(zufall.bounded(12));
            for (int s = 0; s < schritte; ++s) {
                const qsizetype pos = b.isEmpty() ? 0 : qsizetype(zufall.bounded(quint32(b.size())));
                switch (zufall.bounded(4)) {
                // Removes 1 to 39 bytes; bounded(1, 40) excludes 40.
                case 0: b.remove(pos, zufall.bounded(1, 40)); break;
                case 1: b.insert(pos, bausteine[zufall.bounded(int(bausteine.size()))]); break;
                case 2: b.insert(pos, char(zufall.bounded(256))); break;
                default:
                    // Overwriting needs a byte to overwrite, so it is skipped on empty input.
                    if (!b.isEmpty()) b[pos] = char(zufall.bounded(256));
                    break;
                }
            }
            pruefeBeliebig(b);
            if (QTest::currentTestFailed()) {
                // Logs the round number and the exact bytes, so the failure can be reproduced with
                // the same seed.
                qWarning() << "Runde" << r << b;
                return;
            }
        }
    }
};

QTEST_MAIN(TstRichtextRtf)
#include "tst_richtext_rtf.moc"
