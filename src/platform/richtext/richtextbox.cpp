/*
 * Implements a rich text box on QTextEdit whose positions count each paragraph break as two
 * characters (CR LF), as Text() reports them. ausDok and zuDok convert between those positions and
 * the document's, and the selection properties, Rueckschritt and Entfernen are built on them.
 * Typed keys, pasted text and setText go through normalisiert and ersetzen, which insert plain
 * text in the format of the place typed into. Files, the clipboard and printing go through the Rtf
 * reader and writer, and dateiStand_ keeps a SHA-256 fingerprint of the bytes last loaded or
 * saved.
 */
#include "platform/einlesen.h"
#include "platform/richtext/richtextbox.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/richtext/druck.h"
#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"
#include "platform/schriften.h"

namespace {

// Our own clipboard format: a copy inside the program keeps everything; from outside only text
// and pictures come in.
const QString MimeIntern = QStringLiteral("application/x-kritzelhafen-rtf");

// Maps document text to the CR LF model: a paragraph separator becomes two characters, matching
// ausDok, while a picture's object character and a line separator each stay one character as a
// blank.
QString ausDokText(QString t) {
    t.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    t.replace(QChar::LineSeparator, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

// Text from outside: breaks of any kind become paragraph marks, control characters go.
QString normalisiert(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == '\r') {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            t += QChar::ParagraphSeparator;
        } else if (u == '\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            t += QChar::ParagraphSeparator;
        } else if (Rtf::textZeichen(QChar(u))) {
            t += QChar(u);
        }
    }
    return t;
}

QString schriftVon(const QTextCharFormat& f, const QTextDocument* doc) {
    const QStringList l = f.property(QTextFormat::FontFamilies).toStringList();
    // A format that names no family, or an empty one, reports the document's default family.
    return l.isEmpty() || l.first().isEmpty() ? doc->defaultFont().family() : l.first();
}

qreal groesseVon(const QTextCharFormat& f, const QTextDocument* doc) {
    if (f.hasProperty(QTextFormat::FontPointSize)) return f.fontPointSize();
    const qreal pt = doc->defaultFont().pointSizeF();
    // pointSizeF is not positive when the default font's size is not given in points; 12 is
    // assumed then.
    return pt > 0 ? pt : 12;
}

QColor farbeVon(const QTextCharFormat& f) {
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        return QColor::fromRgb(f.foreground().color().rgb() & 0xffffff);
    return QColor(0, 0, 0);
}

int ausrichtungVon(const QTextBlockFormat& f) {
    const Qt::Alignment a = f.alignment();
    // Right is tested before centred; every other alignment, justified included, counts as left.
    if (a & Qt::AlignRight) return RichTextBox::rtfRight;
    if (a & Qt::AlignHCenter) return RichTextBox::rtfCenter;
    return RichTextBox::rtfLeft;
}

// The paragraphs a selection touches: a selection that ends right after a break does not touch
// the paragraph that follows it.
std::pair<QTextBlock, QTextBlock> beruehrteAbsaetze(const QTextCursor& c) {
    const QTextDocument* doc = c.document();
    const QTextBlock erster = doc->findBlock(c.selectionStart());
    QTextBlock letzter = doc->findBlock(c.selectionEnd());
    // In "abc" / "def", selecting "abc" with its break ends at the position of "def", so only the
    // first paragraph counts.
    if (c.hasSelection() && letzter != erster && c.selectionEnd() == letzter.position()) letzter = letzter.previous();
    return {erster, letzter};
}

}  // namespace

RichTextBox::RichTextBox(const QString& name, QWidget* parent) : QTextEdit(parent) {
    setObjectName(name);
    Schriften::einrichten();
    // The default font is set on the document too, so setTextRTF, druckDokument and groesseVon
    // start from Times New Roman 12 pt.
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(12);
    setFont(f);
    document()->setDefaultFont(f);
    setBackColor(QColor(255, 255, 255));
}

// ---- files and RTF ----

QByteArray RichTextBox::fingerabdruck(const QByteArray& inhalt) {
    // The raw bytes are hashed, so any byte changed gives a different fingerprint.
    return QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256);
}

bool RichTextBox::LoadFile(const QString& pfad) {
    fehler_.clear();
    // Cleared first, so a failed load leaves no fingerprint from an earlier file.
    dateiStand_.clear();
    const QString echt = Pfad::aufloesen(pfad);
    const QString name = QFileInfo(echt).fileName();
    Einlesen::Grund grund;
    const std::optional<QByteArray> gelesen = Einlesen::lesen(echt, Rtf::MaxDateiGroesse, &grund);
    // On failure the data stay empty and setTextRTF still runs, so the box is emptied and no old
    // text remains under the new name.
    const QByteArray daten = gelesen.value_or(QByteArray());
    if (!gelesen) {
        switch (grund) {
        case Einlesen::Grund::ZuGross: fehler_ = QStringLiteral("Die Datei „%1“ ist zu groß.").arg(name); break;
        case Einlesen::Grund::KeineDatei: fehler_ = QStringLiteral("„%1“ ist keine gewöhnliche Datei.").arg(name); break;
        default: fehler_ = QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden.").arg(name); break;
        }
    }
    setTextRTF(daten);
    // Fingerprint of the bytes exactly as read, and only when reading succeeded.
    if (fehler_.isEmpty()) dateiStand_ = fingerabdruck(daten);
    return fehler_.isEmpty();
}

bool RichTextBox::SaveFile(const QString& pfad) {
    fehler_.clear();
    const QByteArray daten = TextRTF();
    const QString echt = Pfad::aufloesen(pfad);
    QString grund;
    if (!Speichern::datei(echt, daten, &grund)) {
        fehler_ = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(QFileInfo(echt).fileName(), grund);
        return false;
    }
    // Fingerprint of exactly the bytes handed to Speichern::datei; a failed save leaves the
    // earlier one.
    dateiStand_ = fingerabdruck(daten);
    return true;
}

QByteArray RichTextBox::TextRTF() const { return Rtf::schreiben(*document()); }

void RichTextBox::setTextRTF(const QByteArray& rtf) {
    QTextDocument* doc = document();
    const QFont standard = doc->defaultFont();
    // Undo is off while clearing and reading, so loading can't be undone step by step; the default
    // font is set again after clear() so the reader starts from the box's font.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    doc->setDefaultFont(standard);
    QTextCursor c(doc);
    Rtf::lesen(rtf, c);
    doc->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(doc));
}

// ---- positions ----

int RichTextBox::ausDok(int dok) const {
    const QTextDocument* doc = document();
    dok = qBound(0, dok, doc->characterCount() - 1);
    // Adds one for each break before the position. In "ab" / "cd", document position 3 ('c' in
    // block 1) gives 3 + 1 = 4, its index in "ab\r\ncd". Out-of-range values are clamped to the
    // last valid position.
    return dok + doc->findBlock(dok).blockNumber();
}

int RichTextBox::zuDok(int pos, bool aufrunden) const {
    const QTextDocument* doc = document();
    pos = qBound(0, pos, Laenge());
    int lo = 0, hi = doc->blockCount() - 1;
    // Binary search over the paragraphs' starts in the CR LF model (position + block number),
    // which grow with the block number.
    while (lo < hi) {  // the last paragraph that starts at or before pos
        const int mitte = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mitte).position() + mitte <= pos) lo = mitte;
        else hi = mitte - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int versatz = pos - (b.position() + lo);
    const int textLaenge = b.length() - 1;
    // In "ab\r\ncd", pos 2 (the CR) has offset 2 = textLaenge and maps to the end of "ab". Pos 3
    // (the LF) has offset 3, which lies between CR and LF. Rounded up it maps to 3, the start of
    // "cd"; otherwise it maps to 2.
    if (versatz <= textLaenge) return b.position() + versatz;
    // between CR and LF
    if (aufrunden && b.next().isValid()) return b.next().position();
    return b.position() + textLaenge;
}

// characterCount counts the final separator, hence -1; each of the blockCount-1 breaks adds one
// more. For "ab" / "cd": (6-1)+(2-1) = 6, the length of "ab\r\ncd".
int RichTextBox::Laenge() const { return document()->characterCount() - 1 + document()->blockCount() - 1; }

QString RichTextBox::Text() const {
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    return ausDokText(c.selectedText());
}

void RichTextBox::setText(const QString& text) {
    AllesMarkieren();
    // mitBasis false: the whole text keeps the typing format, not the font set through
    // setFontName. The cursor then goes to the start.
    ersetzen(normalisiert(text), false);
    setTextCursor(QTextCursor(document()));
}

int RichTextBox::SelStart() const { return ausDok(textCursor().selectionStart()); }

void RichTextBox::setSelStart(int start) {
    QTextCursor c = textCursor();
    c.setPosition(zuDok(start, false));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    // A selected break counts 2, as in Text().
    return ausDok(c.selectionEnd()) - ausDok(c.selectionStart());
}

void RichTextBox::setSelLength(int laenge) {
    QTextCursor c = textCursor();
    const int start = ausDok(c.selectionStart());
    const int von = zuDok(start, false);
    // The start rounds down and the end rounds up, so a length ending between CR and LF takes the
    // whole break. In "ab\r\ncd", start 2 with length 1 selects from 2 to 3, the break itself.
    const int bis = laenge > 0 ? zuDok(start + laenge, true) : von;
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const { return ausDokText(textCursor().selectedText()); }

void RichTextBox::setSelText(const QString& text) { ersetzen(normalisiert(text), true); }

void RichTextBox::AllesMarkieren() {
    QTextCursor c = textCursor();
    c.select(QTextCursor::Document);
    setTextCursor(c);
}

void RichTextBox::ZumEnde() {
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
}

void RichTextBox::Rueckschritt() {
    if (SelLength() == 0) {
        const int s = SelStart();
        if (s == 0) return;
        // Just after a break, s-1 lies between CR and LF. setSelStart rounds it down to the end of
        // the paragraph before, and setSelLength(1) selects the break, so deleting joins the two
        // paragraphs.
        setSelStart(s - 1);
        setSelLength(1);
    }
    setSelText(QString());
}

void RichTextBox::Entfernen() {
    // At the end of the text the length is clamped to Laenge, the selection stays empty and
    // nothing is removed.
    if (SelLength() == 0) setSelLength(1);
    setSelText(QString());
}

// What text put in here takes: the format set for the text typed next, else that of the character
// before the cursor; in place of a selection, that of its first character.
QTextCharFormat RichTextBox::tippFormat() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return Rtf::ohneBild(c.charFormat());
    QTextCursor k(document());
    const int s = c.selectionStart();
    k.setPosition(s);
    const QTextBlock b = k.block();
    // A cursor's char format is that of the character before it, so k moves one past the selection
    // start to read the first selected character. At a paragraph's end there is none, and the
    // format at the start is used.
    if (s < b.position() + b.length() - 1) k.setPosition(s + 1);
    return Rtf::ohneBild(k.charFormat());
}

void RichTextBox::ersetzen(const QString& text, bool mitBasis) {
    QTextCharFormat f = tippFormat();
    // basis_, set through setFontName, only replaces the font family of text typed or pasted,
    // never of what is there already.
    if (mitBasis && !basis_.isEmpty()) f.setFontFamilies({basis_});
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    // Each paragraph separator starts a new block in the current block format, with f as its
    // character format. Empty parts insert nothing, so a lone separator only splits the paragraph.
    // The edit block makes the whole replacement one undo step.
    const QStringList teile = text.split(QChar::ParagraphSeparator);
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) c.insertBlock(c.blockFormat(), f);
        if (!teile[i].isEmpty()) c.insertText(teile[i], f);
    }
    c.endEditBlock();
    setTextCursor(c);
}

// ---- formats ----

RichTextBox::Format RichTextBox::SelFormat() const {
    const QTextDocument* doc = document();
    const QTextCursor c = textCursor();
    Format f;
    bool erster = true;
    auto nimm = [&](const QTextCharFormat& cf) {
        // Any weight above Medium counts as bold, DemiBold included.
        const Dreiwert b = cf.fontWeight() > QFont::Medium ? Dreiwert::Ja : Dreiwert::Nein;
        const Dreiwert i = cf.fontItalic() ? Dreiwert::Ja : Dreiwert::Nein;
        const Dreiwert u = cf.fontUnderline() ? Dreiwert::Ja : Dreiwert::Nein;
        const qreal g = groesseVon(cf, doc);
        const QColor farbe = farbeVon(cf);
        const QString s = schriftVon(cf, doc);
        // The first format fills every field. A later one that differs makes a flag Gemischt or
        // empties an optional field, meaning "not the same throughout".
        if (erster) {
            f.fett = b, f.kursiv = i, f.unter = u, f.groesse = g, f.farbe = farbe, f.schrift = s;
            erster = false;
            return;
        }
        if (f.fett != b) f.fett = Dreiwert::Gemischt;
        if (f.kursiv != i) f.kursiv = Dreiwert::Gemischt;
        if (f.unter != u) f.unter = Dreiwert::Gemischt;
        if (f.groesse && !qFuzzyCompare(*f.groesse, g)) f.groesse.reset();
        if (f.farbe && *f.farbe != farbe) f.farbe.reset();
        if (f.schrift && *f.schrift != s) f.schrift.reset();
    };
    if (c.hasSelection()) {
        const int von = c.selectionStart(), bis = c.selectionEnd();
        for (QTextBlock b = doc->findBlock(von); b.isValid() && b.position() < bis; b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                // Only fragments that overlap [von, bis) are taken; fragments after bis end the
                // paragraph's loop.
                if (fr.position() + fr.length() <= von) continue;
                if (fr.position() >= bis) break;
                if (!fr.charFormat().isImageFormat()) nimm(fr.charFormat());  // pictures have no text format
            }
        }
    }
    // With no selection, or one of pictures only, the format for text typed next is reported.
    if (erster) nimm(tippFormat());

    const auto [a, z] = beruehrteAbsaetze(c);
    f.ausrichtung = ausrichtungVon(a.blockFormat());
    // Alignment is only reported when every touched paragraph has the same one.
    for (QTextBlock b = a.next(); b.isValid() && b.blockNumber() <= z.blockNumber(); b = b.next()) {
        if (ausrichtungVon(b.blockFormat()) != *f.ausrichtung) {
            f.ausrichtung.reset();
            break;
        }
    }
    return f;
}

// An empty paragraph keeps the format for what is typed into it, as the paragraph mark of another
// editor does: "select all" in an empty story and a font chosen is the font of the story.
void RichTextBox::formatSetzen(const QTextCharFormat& f) {
    const auto [erster, letzter] = beruehrteAbsaetze(textCursor());
    QTextCursor k(document());
    k.beginEditBlock();
    for (QTextBlock b = erster; b.isValid() && b.blockNumber() <= letzter.blockNumber(); b = b.next()) {
        // Only empty paragraphs (length 1, the break alone) get the format as their block char
        // format, so text typed there later takes it. Text elsewhere gets it from
        // mergeCurrentCharFormat below.
        if (b.length() != 1) continue;
        k.setPosition(b.position());
        k.mergeBlockCharFormat(f);
    }
    k.endEditBlock();
    mergeCurrentCharFormat(f);
}

void RichTextBox::setSelBold(bool an) {
    QTextCharFormat f;
    f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    formatSetzen(f);
}

void RichTextBox::setSelItalic(bool an) {
    QTextCharFormat f;
    f.setFontItalic(an);
    formatSetzen(f);
}

void RichTextBox::setSelUnderline(bool an) {
    QTextCharFormat f;
    f.setFontUnderline(an);
    formatSetzen(f);
}

void RichTextBox::setSelFontSize(qreal punkte) {
    // Zero, negative values and NaN are ignored; larger sizes are capped at 1638 points.
    if (!(punkte > 0)) return;
    QTextCharFormat f;
    f.setFontPointSize(qMin<qreal>(punkte, 1638));
    formatSetzen(f);
}

void RichTextBox::setSelColor(const QColor& farbe) {
    QTextCharFormat f;
    f.setForeground(farbe);
    formatSetzen(f);
}

void RichTextBox::setSelFontName(const QString& name) {
    if (name.isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({name});
    formatSetzen(f);
}

void RichTextBox::setSelAlignment(int ausrichtung) {
    // Any value other than rtfRight or rtfCenter sets left alignment.
    const Qt::Alignment a = ausrichtung == rtfRight    ? Qt::AlignRight
                            : ausrichtung == rtfCenter ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    const auto [erster, letzter] = beruehrteAbsaetze(textCursor());
    QTextCursor c(document());
    c.beginEditBlock();
    for (QTextBlock b = erster; b.isValid() && b.blockNumber() <= letzter.blockNumber(); b = b.next()) {
        c.setPosition(b.position());
        QTextBlockFormat bf = b.blockFormat();
        bf.setAlignment(a);
        c.setBlockFormat(bf);
    }
    c.endEditBlock();
}

// ---- pictures ----

void RichTextBox::BildEinfuegen(const QImage& bild) {
    // A null image changes nothing, not even the selection.
    if (bild.isNull()) return;
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    Rtf::bildEinfuegen(c, bild);
    c.endEditBlock();
    setTextCursor(c);
}

// ---- the box ----

QColor RichTextBox::BackColor() const { return palette().color(QPalette::Base); }

void RichTextBox::setBackColor(const QColor& farbe) {
    QPalette p = palette();
    p.setColor(QPalette::Base, farbe);
    setPalette(p);
}

void RichTextBox::setLocked(bool gesperrt) {
    setReadOnly(gesperrt);
    // A locked box stays selectable by mouse and keyboard, so its text can still be copied.
    if (gesperrt) setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setFontName(const QString& name) {
    // An empty name leaves the earlier one; the name only affects text typed or pasted afterwards.
    if (!name.isEmpty()) basis_ = name;
}

// ---- printing ----

std::unique_ptr<QTextDocument> RichTextBox::druckDokument() const {
    const QTextCursor c = textCursor();
    auto d = std::make_unique<QTextDocument>();
    d->setDefaultFont(document()->defaultFont());
    QTextCursor k(d.get());
    // The copy goes through the RTF writer and reader, so laying it out for the printer never
    // touches the box's own document. With a selection, only the selected part is copied.
    Rtf::lesen(c.hasSelection() ? Rtf::schreiben(*document(), c.selectionStart(), c.selectionEnd())
                                : Rtf::schreiben(*document()),
               k);
    return d;
}

bool RichTextBox::SelPrint() {
    const std::unique_ptr<QPagedPaintDevice> drucker = Druck::drucker();
    // With no printer this returns false without building the print document.
    return drucker && SelPrint(*drucker);
}

bool RichTextBox::SelPrint(QPagedPaintDevice& drucker) {
    const std::unique_ptr<QTextDocument> d = druckDokument();
    return Druck::drucken(*d, drucker);
}

// ---- keys and the clipboard ----

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    int code = 0;
    const QString text = e->text();
    // Return and Enter give 13, Backspace 8, Delete 0 (so KeyPress is not asked), any other key
    // the first character of its text.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) code = 13;
    else if (e->key() == Qt::Key_Backspace) code = 8;
    else if (e->key() == Qt::Key_Delete) code = 0;  // gives no character
    else if (!text.isEmpty()) code = text.at(0).unicode();

    if (code != 0 && KeyPress) {
        const int vorher = code;
        KeyPress(code);
        // The KeyPress handler may change code: 0 swallows the key. Another value is acted on
        // here: 13 a paragraph, 8 a backspace, 32 and above inserted as text, anything else
        // dropped. An unchanged code goes on to the normal handling below.
        if (code == 0) {
            e->accept();
            return;
        }
        if (code != vorher) {  // the handler put another character in its place
            if (!isReadOnly()) {
                if (code == 13) ersetzen(QString(QChar::ParagraphSeparator), true);
                else if (code == 8) Rueckschritt();
                else if (code >= 32) ersetzen(normalisiert(QString(QChar(char16_t(code)))), true);
            }
            e->accept();
            return;
        }
    }
    if (!isReadOnly() && code == 13) {  // also Shift+Enter: a paragraph, never a line break inside one
        ersetzen(QString(QChar::ParagraphSeparator), true);
        e->accept();
        return;
    }
    const Qt::KeyboardModifiers m = e->modifiers();
    // Ctrl with Alt is AltGr, which types characters, so only Meta or Ctrl without Alt marks a
    // shortcut that QTextEdit handles.
    const bool kurzbefehl = (m & Qt::MetaModifier) || ((m & Qt::ControlModifier) && !(m & Qt::AltModifier));  // AltGr is Ctrl+Alt
    // Printable characters are inserted through ersetzen, so typed text gets the typing format and
    // the font from setFontName.
    if (!isReadOnly() && code >= 32 && code != 127 && !kurzbefehl) {
        ersetzen(normalisiert(text), true);
        ensureCursorVisible();
        e->accept();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* quelle) const {
    return quelle->hasFormat(MimeIntern) || quelle->hasImage() || quelle->hasText();
}

void RichTextBox::insertFromMimeData(const QMimeData* quelle) {
    if (isReadOnly()) return;
    // The program's own format is taken before a picture, and a picture before plain text.
    if (quelle->hasFormat(MimeIntern)) {
        QTextCursor c = textCursor();
        Rtf::lesen(quelle->data(MimeIntern), c, true);
        setTextCursor(c);
    } else if (quelle->hasImage()) {
        BildEinfuegen(qvariant_cast<QImage>(quelle->imageData()));
    } else if (quelle->hasText()) {
        ersetzen(normalisiert(quelle->text()), true);
    }
    ensureCursorVisible();
}

QMimeData* RichTextBox::createMimeDataFromSelection() const {
    const QTextCursor c = textCursor();
    auto* m = new QMimeData;
    QString t = c.selectedText();
    // Plain text for other programs: picture characters removed, paragraphs ended by LF alone.
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    m->setText(t);
    // The same RTF bytes go out under the program's own type and as text/rtf.
    const QByteArray rtf = Rtf::schreiben(*document(), c.selectionStart(), c.selectionEnd());
    m->setData(MimeIntern, rtf);
    m->setData(QStringLiteral("text/rtf"), rtf);
    return m;
}
