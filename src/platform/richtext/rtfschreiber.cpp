#include "platform/richtext/rtfschreiber.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <vector>

#include "platform/cp1252.h"
#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"

namespace {

// One run's formatting as the writer tracks it; the defaults are what the writer assumes right
// after \plain, with the size in half points.
struct Lauf {
    int schrift = 0;
    int halbpunkte = 24;
    int farbe = 0;
    bool fett = false, kursiv = false, unter = false;
};

class Schreiber {
public:
    explicit Schreiber(const QTextDocument& doc) : doc_(doc) {
        standardName_ = doc.defaultFont().family();
        standardGroesse_ = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12.0;
    }

    QByteArray schreiben(int von, int bis) {
        // characterCount counts the document's final paragraph separator, so a document "ab" has 3
        // and ende is 2.
        const int ende = doc_.characterCount() - 1;
        if (bis < 0 || bis > ende) bis = ende;
        // von is clamped into 0..bis, so the span is never negative.
        von = qBound(0, von, bis);

        // Tables first: fonts and colours in the order they are used.
        const QTextBlock erster = doc_.findBlock(von);
        // This pass must visit exactly the fragments the writing pass visits, so every font and
        // colour number is fixed before the tables are written.
        for (QTextBlock b = erster; b.isValid() && b.position() <= bis; b = b.next()) {
            // An empty block (length 1, only its separator) has no fragments; its own char format
            // still supplies a font.
            if (b.length() == 1) lauf(b.charFormat());
            forFragmente(b, von, bis, [this](const QTextFragment& f, int, int) {
                if (!f.charFormat().isImageFormat()) lauf(f.charFormat());
            });
        }
        // The header declares \deff0, so font 0 must exist even when the span holds no text.
        if (schriften_.isEmpty()) schriftNummer(standardName_);

        QByteArray o;
        o.reserve((bis - von) * 2 + 256);
        o += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (int i = 0; i < schriften_.size(); ++i) {
            o += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            // Font names are escaped with the font-table flag, so a ';' inside a name cannot end
            // the entry.
            textAnhaengen(o, schriften_[i], true);
            o += ";}";
        }
        o += "}\r\n";
        if (farben_.size() > 0) {
            // The leading empty entry is colour 0, the automatic colour; lauf numbers real colours
            // from 1.
            o += "{\\colortbl ;";
            for (const QColor& c : farben_)
                o += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                     QByteArray::number(c.blue()) + ';';
            o += "}\r\n";
        }
        o += "\\uc1\\plain";
        // The current run is reset to match \plain, so the first run writes every attribute that
        // differs from the defaults.
        aktuell_ = Lauf{};
        neuesWort_ = true;

        for (QTextBlock b = erster; b.isValid() && b.position() <= bis; b = b.next()) {
            const Qt::Alignment a = b.blockFormat().alignment();
            o += "\\pard";
            o += (a & Qt::AlignRight) ? "\\qr" : (a & Qt::AlignHCenter) ? "\\qc" : "\\ql";
            // neuesWort_ tells whether a control word was just written and needs a space before
            // letters that follow it.
            neuesWort_ = true;
            if (b.length() == 1) formatWechsel(o, lauf(b.charFormat()));
            forFragmente(b, von, bis, [this, &o](const QTextFragment& f, int a, int e) {
                const QTextCharFormat cf = f.charFormat();
                if (cf.isImageFormat()) {
                    // Each character of a picture fragment is one picture, so each gets its own
                    // group.
                    for (int i = a; i < e; ++i) bildAnhaengen(o, cf);
                    return;
                }
                formatWechsel(o, lauf(cf));
                if (neuesWort_) o += ' ';
                neuesWort_ = false;
                textAnhaengen(o, f.text().mid(a - f.position(), e - a), false);
            });
            o += "\\par\r\n";
            // The CR LF after \par already ends the word, so no space is needed.
            neuesWort_ = false;
        }
        o += "}\r\n";
        return o;
    }

private:
    template <typename F>
    void forFragmente(const QTextBlock& b, int von, int bis, F&& f) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Clips the fragment to von..bis; a fragment at 10..20 with von 15 is passed as a=15,
            // e=20, and a fragment with no overlap is skipped.
            const int a = qMax(fr.position(), von);
            const int e = qMin(fr.position() + fr.length(), bis);
            if (a < e) f(fr, a, e);
        }
    }

    // Returns the existing index for a repeated name, so fonts are numbered in order of first use.
    int schriftNummer(const QString& name) {
        const auto it = schriftIndex_.constFind(name);
        if (it != schriftIndex_.constEnd()) return *it;
        schriften_.append(name);
        schriftIndex_.insert(name, int(schriften_.size()) - 1);
        return int(schriften_.size()) - 1;
    }

    // Besides building the run, this registers its font and colour in the tables, which is why the
    // first pass calls it.
    Lauf lauf(const QTextCharFormat& f) {
        Lauf l;
        l.schrift = schriftNummer(schriftname(f));
        const qreal pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : standardGroesse_;
        // Half points are rounded: 11.3 pt gives qRound(22.6) = 23, then bounded to 2..3276.
        l.halbpunkte = qBound(2, qRound(pt * 2), 3276);
        l.fett = f.fontWeight() > QFont::Medium;
        l.kursiv = f.fontItalic();
        l.unter = f.fontUnderline();
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            // Alpha is masked off, so colours that differ only in transparency share one table
            // entry.
            const QRgb c = f.foreground().color().rgb() & 0xffffff;
            auto it = farbIndex_.constFind(c);
            if (it == farbIndex_.constEnd()) {
                farben_.push_back(QColor::fromRgb(c));
                // The stored index is the table size after the push, so the first colour gets 1,
                // matching the empty entry 0.
                it = farbIndex_.insert(c, int(farben_.size()));
            }
            l.farbe = *it;
        }
        return l;
    }

    // A font name as the reader will see it again: only characters of text, no outer spaces.
    QString schriftname(const QTextCharFormat& f) const {
        const QStringList familien = f.property(QTextFormat::FontFamilies).toStringList();
        QString name;
        for (QChar c : familien.value(0))
            if (Rtf::textZeichen(c)) name += c;
        name = name.trimmed();
        return name.isEmpty() ? standardName_ : name;
    }

    // Only attributes that changed from the current run are written, and each written word sets
    // neuesWort_.
    void formatWechsel(QByteArray& o, const Lauf& l) {
        auto wort = [&](const char* w) {
            o += w;
            neuesWort_ = true;
        };
        auto zahl = [&](const char* w, int n) {
            o += w;
            o += QByteArray::number(n);
            neuesWort_ = true;
        };
        if (l.schrift != aktuell_.schrift) zahl("\\f", l.schrift);
        if (l.halbpunkte != aktuell_.halbpunkte) zahl("\\fs", l.halbpunkte);
        if (l.fett != aktuell_.fett) wort(l.fett ? "\\b" : "\\b0");
        if (l.kursiv != aktuell_.kursiv) wort(l.kursiv ? "\\i" : "\\i0");
        if (l.unter != aktuell_.unter) wort(l.unter ? "\\ul" : "\\ulnone");
        if (l.farbe != aktuell_.farbe) zahl("\\cf", l.farbe);
        aktuell_ = l;
    }

    void bildAnhaengen(QByteArray& o, const QTextCharFormat& f) {
        QByteArray g = Rtf::bildGruppe(f);
        // A picture that carries no group is written from the document's image resource, or as a
        // placeholder when that resource has no image.
        if (g.isEmpty()) {  // a picture that came in without its group: write it as PNG
            const QTextImageFormat bf = f.toImageFormat();
            const QImage bild = doc_.resource(QTextDocument::ImageResource, QUrl(bf.name())).value<QImage>();
            g = bild.isNull() ? Rtf::platzhalterGruppe(QSizeF(bf.width(), bf.height()))
                              : Rtf::pngGruppe(bild, QSizeF(bf.width(), bf.height()));
        }
        o += g;
        // A picture group ends with '}', which delimits what follows.
        neuesWort_ = false;
    }

    static void textAnhaengen(QByteArray& o, const QString& t, bool schriftname) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const char16_t u = t[i].unicode();
            if (u == '\\' || u == '{' || u == '}') {
                o += '\\';
                o += char(u);
            } else if (u == '\t') {
                o += "\\tab ";
            } else if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
                o += "\\par ";
            } else if (u == ';' && schriftname) {
                o += "\\'3b";
            } else if (u >= 0x20 && u < 0x80) {
                o += char(u);
            } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
                // control characters are no text of a story
            } else {
                const char b = Cp1252::zeichen(QChar(u));
                // Every character reaching here is 0x80 or above, so '?' can only mean that
                // Cp1252::zeichen found no byte; a byte 0xe9 becomes \'e9.
                if (b != '?') {
                    static const char hex[] = "0123456789abcdef";
                    o += "\\'";
                    o += hex[uchar(b) >> 4];
                    o += hex[uchar(b) & 15];
                } else {
                    o += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
        }
    }

    // Held by reference: the document must outlive the writer.
    const QTextDocument& doc_;
    QString standardName_;
    qreal standardGroesse_ = 12;
    QStringList schriften_;
    QHash<QString, int> schriftIndex_;
    std::vector<QColor> farben_;
    QHash<QRgb, int> farbIndex_;
    Lauf aktuell_;
    bool neuesWort_ = false;
};

}  // namespace

namespace Rtf {

// A fresh writer per call, so the tables never carry over between calls.
QByteArray schreiben(const QTextDocument& dokument, int von, int bis) { return Schreiber(dokument).schreiben(von, bis); }

}  // namespace Rtf
