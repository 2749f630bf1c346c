#include "platform/einlesen.h"
#include "platform/richtext/rtfleser.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cp1252.h"
#include "platform/pfade.h"
#include "platform/richtext/rtfbild.h"

// Outside input: every loop advances, nesting, words, numbers and \bin are bounded, pictures are
// measured before they are decoded.

namespace {

// Groups opened deeper than this are jumped over with gruppenEnde, content and all, so the stack
// stays bounded.
constexpr size_t MaxTiefe = 200;         // deeper groups are skipped whole
// A longer control word is dropped, though its parameter is still consumed.
constexpr qsizetype MaxWortLaenge = 32;
// The limit for one picture; groesseErlaubt takes the lower of this and what is left of the
// document's budget.
constexpr qint64 MaxPixel = 40'000'000;  // larger pictures show the placeholder
// Decoded pixels of all pictures of one document (about 190 MB): a story with many huge pictures would
// otherwise take gigabytes. Pictures past it show the placeholder and are written back as they were.
constexpr qint64 MaxPixelDokument = 48'000'000;
// A picture with a side longer than this is refused before it is decoded.
constexpr int MaxSeite = 20000;
// Font names are cut at this many characters.
constexpr int MaxSchriftname = 128;
// A story has some hundred paragraphs and pictures; a file with millions would take minutes and
// gigabytes. Further paragraph marks and pictures are left out.
constexpr int MaxAbsaetze = 100000;
constexpr int MaxBilder = 10000;

// What the characters of the current group feed: story text, the font table, the colour table,
// picture data, an object, or an object's result.
enum class Ziel : quint8 { Text, Schriften, Farben, Bild, Objekt, Ergebnis };

// Compared as a whole to tell where a run of text ends; halbpunkte is in half points as \fs gives
// them (24 is 12 points), farbe an index into the colour table.
struct Zeichen {
    int schrift = -1;  // font number; -1 is the default font
    int halbpunkte = 24;
    int farbe = 0;
    bool fett = false, kursiv = false, unter = false;
    bool operator==(const Zeichen&) const = default;
};

struct Zustand {
    Zeichen z;
    int ausrichtung = 0;  // 0 left, 1 right, 2 centred
    int uc = 1;
    Ziel ziel = Ziel::Text;
    bool stern = false;   // \* seen: the group is skipped unless the next word is one we read
    qsizetype start = 0;  // position of the group's '{'
};

// What a control word does; several words can share one value, such as par, line, page and row,
// which all start a paragraph.
enum class W : quint8 {
    Fonttbl, Colortbl, Pict, Object, Result, Ueberspringen,
    Par, Tab, Zelle, Sonder,
    Plain, Pard, B, I, Ul, Ulnone, F, Fs, Cf, Ql, Qc, Qr, Deff, Uc, U, Bin,
    Picw, Pich, Picwgoal, Pichgoal, Picscalex, Picscaley, Png, Jpeg, Meta, Dib, Ddb, Bpp, Zeilenbytes,
    Objw, Objh, Objscalex, Objscaley, Rot, Gruen, Blau,
};

struct Eintrag {
    W w;
    // The character a W::Sonder word stands for.
    char16_t zeichen = 0;
};

const std::unordered_map<std::string_view, Eintrag>& woerter() {
    // The table is built once, on the first call.
    static const std::unordered_map<std::string_view, Eintrag> t = [] {
        std::unordered_map<std::string_view, Eintrag> m = {
            {"fonttbl", {W::Fonttbl}}, {"colortbl", {W::Colortbl}}, {"pict", {W::Pict}}, {"object", {W::Object}},
            {"result", {W::Result}},
            {"par", {W::Par}}, {"line", {W::Par}}, {"page", {W::Par}}, {"row", {W::Par}},
            {"tab", {W::Tab}}, {"cell", {W::Zelle}}, {"nestcell", {W::Zelle}},
            {"emdash", {W::Sonder, 0x2014}}, {"endash", {W::Sonder, 0x2013}}, {"lquote", {W::Sonder, 0x2018}},
            {"rquote", {W::Sonder, 0x2019}}, {"ldblquote", {W::Sonder, 0x201C}}, {"rdblquote", {W::Sonder, 0x201D}},
            {"bullet", {W::Sonder, 0x2022}}, {"emspace", {W::Sonder, 0x2003}}, {"enspace", {W::Sonder, 0x2002}},
            {"qmspace", {W::Sonder, 0x2005}},
            {"plain", {W::Plain}}, {"pard", {W::Pard}}, {"b", {W::B}}, {"i", {W::I}}, {"ulnone", {W::Ulnone}},
            {"f", {W::F}}, {"fs", {W::Fs}}, {"cf", {W::Cf}}, {"ql", {W::Ql}}, {"qj", {W::Ql}}, {"qc", {W::Qc}},
            {"qr", {W::Qr}}, {"deff", {W::Deff}}, {"uc", {W::Uc}}, {"u", {W::U}}, {"bin", {W::Bin}},
            {"picw", {W::Picw}}, {"pich", {W::Pich}}, {"picwgoal", {W::Picwgoal}}, {"pichgoal", {W::Pichgoal}},
            {"picscalex", {W::Picscalex}}, {"picscaley", {W::Picscaley}}, {"pngblip", {W::Png}},
            {"jpegblip", {W::Jpeg}}, {"wmetafile", {W::Meta}}, {"emfblip", {W::Meta}}, {"macpict", {W::Meta}},
            {"pmmetafile", {W::Meta}}, {"dibitmap", {W::Dib}}, {"wbitmap", {W::Ddb}},
            {"wbmbitspixel", {W::Bpp}}, {"wbmwidthbytes", {W::Zeilenbytes}},
            {"objw", {W::Objw}}, {"objh", {W::Objh}}, {"objscalex", {W::Objscalex}}, {"objscaley", {W::Objscaley}},
            {"red", {W::Rot}}, {"green", {W::Gruen}}, {"blue", {W::Blau}},
        };
        // Every underline kind switches underline on; the kind itself is not kept.
        for (const char* u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                              "ulwave"})
            m.emplace(u, Eintrag{W::Ul});
        // Destinations whose content is not text of the story.
        for (const char* u : {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                              "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "listtable",
                              "listoverridetable", "revtbl", "rsidtbl", "pgdsctbl", "xmlnstbl", "filetbl", "private",
                              "txe", "xe", "tc", "fldinst", "nonshppict", "objdata", "objclass", "objname",
                              "datafield", "template", "comment", "themedata", "colorschememapping", "latentstyles",
                              "datastore", "generator", "bkmkstart", "bkmkend"})
            m.emplace(u, Eintrag{W::Ueberspringen});
        return m;
    }();
    return t;
}

// Maps each byte to what Cp1252::dekodieren gives for it alone; built once so raw bytes and \'hh
// need no decoder call each.
const std::array<QChar, 256>& tabelle1252() {
    static const std::array<QChar, 256> t = [] {
        std::array<QChar, 256> a;
        for (int i = 0; i < 256; ++i) {
            const char c = char(i);
            a[i] = Cp1252::dekodieren(&c, 1).at(0);
        }
        return a;
    }();
    return t;
}

inline bool buchstabe(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool ziffer(unsigned char c) { return c >= '0' && c <= '9'; }
// -1 for anything that is not a hex digit; callers use it to stop or skip.
inline int hexwert(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Little-endian, as bitmap headers store their numbers; callers check that the bytes are there
// first.
quint32 le32(const QByteArray& d, int i) {
    return quint32(quint8(d[i])) | quint32(quint8(d[i + 1])) << 8 | quint32(quint8(d[i + 2])) << 16 |
           quint32(quint8(d[i + 3])) << 24;
}
quint16 le16(const QByteArray& d, int i) { return quint16(quint8(d[i]) | quint8(d[i + 1]) << 8); }
void anhaengen32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xff);
}

// Both sides positive and at most MaxSeite, and the area within MaxPixel and the remaining budget:
// 8000 x 6000 is 48 million pixels and is refused.
bool groesseErlaubt(qint64 w, qint64 h, qint64 rest) {
    return w > 0 && h > 0 && w <= MaxSeite && h <= MaxSeite && w * h <= qMin(MaxPixel, rest);
}

// The size is read from the header before any pixels are decoded; a null format lets the content
// decide, which is how PNG and JPEG both come through here.
QImage ausDaten(const QByteArray& daten, const char* format, qint64 rest) {
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader r(&puffer, format);
    r.setDecideFormatFromContent(format == nullptr);
    const QSize s = r.size();
    // QImageReader::size reads only the header; an unknown or refused size fails here before pixel
    // memory is taken.
    if (!groesseErlaubt(s.width(), s.height(), rest)) return {};
    QImage bild;
    if (!r.read(&bild)) return {};
    return bild;
}

// A device-independent bitmap: its header and bits, to which a BMP file header is put in front.
QImage ausDib(const QByteArray& d, qint64 rest) {
    // The shortest header has 12 bytes.
    if (d.size() < 12) return {};
    const quint32 kopf = le32(d, 0);
    // A 12-byte core header or an info header of 40 up to 124 bytes, and it must fit in the data.
    if (kopf < 12 || kopf > 124 || kopf > quint32(d.size())) return {};
    qint64 w, h;
    int bits;
    quint32 kompression = 0, benutzt = 0;
    if (kopf == 12) {
        // The core header holds 16-bit width and height, with the bit count at offset 10.
        w = le16(d, 4);
        h = le16(d, 6);
        bits = le16(d, 10);
    } else {
        if (kopf < 40) return {};
        w = qint32(le32(d, 4));
        // Width and height are signed 32-bit; a negative height means rows top down, hence qAbs in
        // the check.
        h = qint32(le32(d, 8));
        bits = le16(d, 14);
        kompression = le32(d, 16);
        benutzt = le32(d, 32);
    }
    if (!groesseErlaubt(w, qAbs(h), rest)) return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
    // Palette entries: for up to 8 bits the count in use or else 2 to the bits (8 bits with none
    // given: 256); above 8 bits only the count given.
    quint32 farben = bits <= 8 ? (benutzt ? benutzt : 1u << bits) : benutzt;
    if (farben > 256) return {};
    // Where the bits start in the BMP file: 14 bytes of file header, the DIB header, then the
    // palette at 3 bytes an entry for core headers and 4 otherwise. For a 40-byte header, 8 bits
    // and 256 colours: 14 + 40 + 1024 = 1078.
    quint32 versatz = 14 + kopf + farben * (kopf == 12 ? 3 : 4);
    // After a 40-byte header, compression 3 puts 12 more bytes before the bits and compression 6
    // puts 16.
    if (kopf == 40 && kompression == 3) versatz += 12;
    if (kopf == 40 && kompression == 6) versatz += 16;
    // The bits must not start past the end of the data.
    if (versatz > quint32(d.size()) + 14) return {};
    QByteArray bmp("BM");
    // The file size field counts the 14-byte file header plus the DIB; the reserved field stays
    // zero.
    anhaengen32(bmp, quint32(14 + d.size()));
    anhaengen32(bmp, 0);
    anhaengen32(bmp, versatz);
    bmp += d;
    return ausDaten(bmp, "BMP", rest);
}

}  // namespace

namespace {

// Everything read of one \pict group until it closes; halb holds a first hex digit waiting for its
// partner, -1 when none.
struct Bild {
    enum Art { Keine, Png, Jpeg, Dib, Ddb, Meta } art = Keine;
    // The type word with its parameter as read, such as \wmetafile8, for neueGruppe.
    QByteArray typWort;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100, bpp = 0, zeilenbytes = 0;
    QByteArray daten;
    int halb = -1;
    // The picture stands in an object's \result, so the object takes it instead of it being
    // inserted alone.
    bool imErgebnis = false;
    bool eigeneGruppe = false;  // the group holds the picture alone: it can be kept byte for byte
};

// An \object group: its size in twips with scales in percent, and the picture of its result group.
struct Objekt {
    int w = 0, h = 0, scalex = 100, scaley = 100;
    QImage bild;
    QSizeF bildGroesse;
    bool eigeneGruppe = false;
};

// A bitmap that depends on the device: 1, 24 or 32 bits, rows top down.
QImage ausDdb(const Bild& b, qint64 rest) {
    const int w = b.picw, h = b.pich;
    if (!groesseErlaubt(w, h, rest)) return {};
    if (b.bpp != 1 && b.bpp != 24 && b.bpp != 32) return {};
    // The default row length is rounded up to whole 16-bit words: 10 pixels at 24 bits are 240
    // bits, (240 + 15) / 16 * 2 = 30 bytes.
    const qint64 zeile = b.zeilenbytes > 0 ? b.zeilenbytes : ((qint64(w) * b.bpp + 15) / 16) * 2;
    // A row must hold all its pixels, and all h rows must be in the data.
    if (zeile * 8 < qint64(w) * b.bpp || zeile * h > b.daten.size()) return {};
    const uchar* q = reinterpret_cast<const uchar*>(b.daten.constData());
    if (b.bpp == 1) {
        QImage bild(w, h, QImage::Format_Mono);
        bild.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        // One bit per pixel, 0 black and 1 white by the colour table.
        for (int y = 0; y < h; ++y) memcpy(bild.scanLine(y), q + y * zeile, size_t((w + 7) / 8));
        return bild;
    }
    QImage bild(w, h, QImage::Format_RGB32);
    const int n = b.bpp / 8;
    for (int y = 0; y < h; ++y) {
        QRgb* z = reinterpret_cast<QRgb*>(bild.scanLine(y));
        const uchar* s = q + y * zeile;
        // Each pixel's bytes are read as blue, green, red; a fourth byte at 32 bits is not read.
        for (int x = 0; x < w; ++x) z[x] = qRgb(s[x * n + 2], s[x * n + 1], s[x * n]);
    }
    return bild;
}

// Metafiles and pictures of no known kind give a null image, which shows the placeholder.
QImage dekodieren(const Bild& b, qint64 rest) {
    switch (b.art) {
    case Bild::Png:
    case Bild::Jpeg: return ausDaten(b.daten, nullptr, rest);
    case Bild::Dib: return ausDib(b.daten, rest);
    case Bild::Ddb: return ausDdb(b, rest);
    default: return {};
    }
}

// The first size available wins: the goal size in twips divided by 15, the decoded pixels, a
// metafile's extent in hundredths of a millimetre, or picw and pich. The scales apply after:
// \picwgoal3000 with \picscalex50 gives 200 then 100 pixels.
QSizeF anzeigeGroesse(const Bild& b, const QImage& bild) {
    qreal w = 0, h = 0;
    if (b.goalw > 0 && b.goalh > 0) {
        w = b.goalw / 15.0;
        h = b.goalh / 15.0;
    } else if (!bild.isNull()) {
        w = bild.width();
        h = bild.height();
    } else if (b.art == Bild::Meta) {  // metafile sizes are in hundredths of a millimetre
        w = qAbs(qint64(b.picw)) * 96.0 / 2540.0;
        h = qAbs(qint64(b.pich)) * 96.0 / 2540.0;
    } else {
        w = b.picw;
        h = b.pich;
    }
    if (b.scalex > 0) w = w * b.scalex / 100.0;
    if (b.scaley > 0) h = h * b.scaley / 100.0;
    return QSizeF(w, h);
}

// A picture group that ended with the file: written again from what was read of it, so that the
// rewritten file is well formed.
QByteArray neueGruppe(const Bild& b, const QImage& bild, QSizeF groesse) {
    // A decoded picture is written as PNG; otherwise the raw data goes back as hex under its own
    // type word, and sizes that are zero are left out.
    if (!bild.isNull()) return Rtf::pngGruppe(bild, groesse);
    QByteArray g = "{\\pict" + b.typWort;
    auto zahl = [&g](const char* wort, int wert) {
        if (wert) g += QByteArray("\\") + wort + QByteArray::number(wert);
    };
    zahl("picw", b.picw);
    zahl("pich", b.pich);
    zahl("picwgoal", b.goalw);
    zahl("pichgoal", b.goalh);
    if (b.art == Bild::Ddb) {
        zahl("wbmbitspixel", b.bpp);
        zahl("wbmwidthbytes", b.zeilenbytes);
    }
    // toHex writes the data as one line.
    g += "\r\n" + b.daten.toHex() + '}';
    return g;
}

// One pass over RTF bytes. Exactly one of cursor and klar is given: with klar the text goes to a
// string, tables are skipped and each picture or object leaves one object mark. einfuegen means
// the text goes into existing text, so the first block's format is left alone.
class Leser {
public:
    // The budget starts less the pixels of the pictures already in the cursor's document, so
    // pasting into a story with many pictures still keeps the limit.
    Leser(const QByteArray& d, qsizetype start, QTextCursor* cursor, QString* klar, bool einfuegen)
        : d_(d), p_(d.constData()), n_(d.size()), pos_(start), cursor_(cursor), klar_(klar), einfuegen_(einfuegen),
          restPixel_(MaxPixelDokument - (cursor ? Rtf::bildPixel(*cursor->document()) : 0)) {}

    // Each branch moves pos_ forward or jumps to a group's end, so the loop ends on any input.
    void lesen() {
        const auto& t1252 = tabelle1252();
        // fertig_ stops reading once the outermost group has closed.
        while (pos_ < n_ && !fertig_) {
            const unsigned char b = uchar(p_[pos_]);
            if (b == '{') {
                gruppeAuf();
            } else if (b == '}') {
                ++pos_;
                gruppeZu(true);
            } else if (b == '\\') {
                steuer();
            } else if (b == '\r' || b == '\n') {
                ++pos_;
            } else {
                Zustand& s = stapel_.back();
                // Inside picture data every other byte is read as hex.
                if (s.ziel == Ziel::Bild && !s.stern) {
                    hexLesen();
                } else if (s.ziel == Ziel::Text && skip_ == 0 && !s.stern && b >= 0x20 && b < 0x7f) {
                    spanne();
                } else {
                    ++pos_;
                    zeichenEin(t1252[b], true);
                }
            }
        }
        while (!stapel_.empty()) gruppeZu(false);  // the file ended inside groups
        ende();
    }

private:
    // ---- groups ----
    void gruppeAuf() {
        skip_ = 0;
        if (!stapel_.empty() && stapel_.back().stern) {  // "{\*{...": nothing we read
            gruppeUeberspringen();
            return;
        }
        if (stapel_.size() >= MaxTiefe) {
            // Too deep: the whole group is jumped over and no state is pushed.
            pos_ = gruppenEnde(pos_ + 1);
            return;
        }
        // A new group inherits the enclosing state apart from stern and start; the first group
        // starts from the defaults.
        Zustand s = stapel_.empty() ? Zustand{} : stapel_.back();
        s.stern = false;
        s.start = pos_;
        stapel_.push_back(s);
        ++pos_;
    }

    // pos_ stands after the '}' (or at the end of the file when 'geschlossen' is false).
    void gruppeZu(bool geschlossen) {
        skip_ = 0;
        if (stapel_.empty()) return;
        const Zustand s = stapel_.back();
        stapel_.pop_back();
        // A picture or object ends when the stack falls back to the depth it had when its word was
        // read, that is, when the group holding \pict or \object closes. A picture in an object's
        // result closes first, so bildFertig hands it to objekt_ before objektFertig runs.
        if (bildAktiv_ && stapel_.size() == bildTiefe_) bildFertig(s.start, geschlossen);
        if (objektAktiv_ && stapel_.size() == objektTiefe_) objektFertig(s.start, geschlossen);
        // The last font entry is taken even without its closing ';'.
        if (s.ziel == Ziel::Schriften) schriftFertig();
        if (stapel_.empty()) {
            // The outermost state is kept for ende(), which formats the last paragraph with it.
            letzter_ = s;
            fertig_ = true;  // anything after the outermost group is not part of the document
        }
    }

    // The rest of the current group is not read: jump to its end and close it.
    void gruppeUeberspringen() {
        bool geschlossen = false;
        pos_ = gruppenEnde(pos_, &geschlossen);
        gruppeZu(geschlossen);
    }

    // From p inside a group to just after its closing brace; \bin data is jumped over.
    qsizetype gruppenEnde(qsizetype p, bool* geschlossen = nullptr) const {
        // Counts braces from depth 1; control symbols are stepped over so \{ and \} do not count,
        // and \bin data is jumped. When the file ends first the result is n_ and *geschlossen
        // stays untouched.
        int tiefe = 1;
        while (p < n_) {
            const unsigned char c = uchar(p_[p]);
            if (c == '\\') {
                ++p;
                if (p >= n_) break;
                if (!buchstabe(uchar(p_[p]))) {
                    ++p;
                    continue;
                }
                const qsizetype w = p;
                while (p < n_ && buchstabe(uchar(p_[p]))) ++p;
                const bool bin = p - w == 3 && memcmp(p_ + w, "bin", 3) == 0;
                const bool neg = p < n_ && p_[p] == '-';
                if (neg) ++p;
                qint64 v = 0;
                int z = 0;
                while (p < n_ && ziffer(uchar(p_[p]))) {
                    // Only the first ten digits count, so v cannot overflow.
                    if (z++ < 10) v = v * 10 + (p_[p] - '0');
                    ++p;
                }
                if (p < n_ && p_[p] == ' ') ++p;
                // Only a positive \bin length is jumped, and never past the end.
                if (bin && !neg && v > 0) p += qMin<qint64>(v, n_ - p);
            } else if (c == '{') {
                ++tiefe;
                ++p;
            } else if (c == '}') {
                ++p;
                if (--tiefe == 0) {
                    if (geschlossen) *geschlossen = true;
                    return p;
                }
            } else {
                ++p;
            }
        }
        return n_;
    }

    // ---- control words and symbols ----
    void steuer() {
        // After the backslash: a non-letter makes a control symbol; otherwise letters, a '-' only
        // when a digit follows, digits, and one space that belongs to the word.
        ++pos_;
        if (pos_ >= n_) return;
        const unsigned char c = uchar(p_[pos_]);
        if (!buchstabe(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype w = pos_;
        while (pos_ < n_ && buchstabe(uchar(p_[pos_]))) ++pos_;
        const qsizetype laenge = pos_ - w;
        bool hat = false, neg = false;
        qint64 v = 0;
        int ziffern = 0;
        if (pos_ + 1 < n_ && p_[pos_] == '-' && ziffer(uchar(p_[pos_ + 1]))) {
            neg = true;
            ++pos_;
        }
        while (pos_ < n_ && ziffer(uchar(p_[pos_]))) {
            if (ziffern++ < 10) v = v * 10 + (p_[pos_] - '0');
            ++pos_;
            hat = true;
        }
        if (pos_ < n_ && p_[pos_] == ' ') ++pos_;
        // The parameter is clamped to int: \fs99999999999 keeps ten digits, 9999999999, and
        // becomes 2147483647.
        const int param = int(qBound<qint64>(qint64(-2147483647), neg ? -v : v, qint64(2147483647)));
        if (laenge > MaxWortLaenge) {
            if (skip_ > 0) --skip_;
            return;
        }
        // The backslash's position, for eigeneGruppe.
        wortAnfang_ = w - 1;
        wort(std::string_view(p_ + w, size_t(laenge)), hat, param);
    }

    void symbol(unsigned char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}': zeichenEin(QChar(c), false); break;
        case '\'': {
            const int h1 = pos_ < n_ ? hexwert(uchar(p_[pos_])) : -1;
            const int h2 = h1 >= 0 && pos_ + 1 < n_ ? hexwert(uchar(p_[pos_ + 1])) : -1;
            if (h2 < 0) {  // not a byte: nothing to show, but it stands for one skipped character
                if (skip_ > 0) --skip_;
                break;
            }
            pos_ += 2;
            zeichenEin(tabelle1252()[h1 * 16 + h2], false);
            break;
        }
        // \~ is a no-break space and \_ a non-breaking hyphen.
        case '~': zeichenEin(QChar(0xA0), false); break;
        case '_': zeichenEin(QChar(0x2011), false); break;
        // \* makes the next word an optional destination; with a fallback pending it counts as the
        // dropped character instead.
        case '*':
            if (skip_ > 0) --skip_;
            else stapel_.back().stern = true;
            break;
        // A backslash before a line break is a paragraph mark.
        case '\r':
        case '\n':
            if (skip_ > 0) --skip_;
            else if (stapel_.back().ziel == Ziel::Text) absatz();
            break;
        default:
            if (skip_ > 0) --skip_;
            break;
        }
    }

    void wort(std::string_view w, bool hat, int p) {
        Zustand& s = stapel_.back();
        // After \*, only shppict is read further, its content as usual; any other destination is
        // skipped.
        if (s.stern) {
            s.stern = false;
            if (w != "shppict") gruppeUeberspringen();
            return;
        }
        const auto& t = woerter();
        const auto it = t.find(w);
        // Unknown words are ignored below, apart from counting as a fallback character.
        const W art = it == t.end() ? W::Ueberspringen : it->second.w;
        // \bin is handled before the fallback skip, so its bytes are never read as characters.
        if (it != t.end() && art == W::Bin) {  // binary data is jumped over whatever else happens
            binaer(hat ? p : 0);
            return;
        }
        if (skip_ > 0 && !(it != t.end() && art == W::U)) {
            --skip_;
            return;
        }
        if (it == t.end()) return;
        // Output to a string needs no tables and no picture data.
        const bool nurText = klar_ != nullptr;
        switch (art) {
        case W::Fonttbl:
            // A font table inside another destination is skipped.
            if (nurText || s.ziel != Ziel::Text) gruppeUeberspringen();
            else {
                s.ziel = Ziel::Schriften;
                schriftName_.clear();
            }
            break;
        case W::Colortbl:
            if (nurText || s.ziel != Ziel::Text) gruppeUeberspringen();
            else {
                s.ziel = Ziel::Farben;
                farbeBegonnen_ = false;
                rot_ = gruen_ = blau_ = 0;
            }
            break;
        case W::Pict:
            if (nurText) {
                // As a string, each picture in the story leaves one mark and its content is
                // skipped.
                if (s.ziel == Ziel::Text) bildZeichen();
                gruppeUeberspringen();
            } else if (bildAktiv_ || (s.ziel != Ziel::Text && s.ziel != Ziel::Objekt && s.ziel != Ziel::Ergebnis)) {
                gruppeUeberspringen();
            } else {
                bildAktiv_ = true;
                bild_ = Bild{};
                bild_.imErgebnis = s.ziel != Ziel::Text;
                bild_.eigeneGruppe = eigeneGruppe();
                // The stack index of the group that holds \pict, which gruppeZu compares against.
                bildTiefe_ = stapel_.size() - 1;
                s.ziel = Ziel::Bild;
            }
            break;
        case W::Object:
            if (nurText) {
                if (s.ziel == Ziel::Text) bildZeichen();
                gruppeUeberspringen();
            } else if (objektAktiv_ || bildAktiv_ || s.ziel != Ziel::Text) {
                gruppeUeberspringen();
            } else {
                objektAktiv_ = true;
                objekt_ = Objekt{};
                objekt_.eigeneGruppe = eigeneGruppe();
                objektTiefe_ = stapel_.size() - 1;
                s.ziel = Ziel::Objekt;
            }
            break;
        case W::Result:
            // Only inside an object does \result open the result, where a picture is read.
            if (s.ziel == Ziel::Objekt) s.ziel = Ziel::Ergebnis;
            break;
        case W::Ueberspringen: gruppeUeberspringen(); break;
        case W::Par:
            if (s.ziel == Ziel::Text) absatz();
            break;
        case W::Tab:
        case W::Zelle: zeichenEin(QChar('\t'), false); break;
        case W::Sonder: zeichenEin(QChar(it->second.zeichen), false); break;
        // Back to the defaults, font -1 included, which means the default font.
        case W::Plain: s.z = Zeichen{}; break;
        case W::Pard: s.ausrichtung = 0; break;
        // \b and \b1 switch on, \b0 off; the same for \i and the underlines.
        case W::B: s.z.fett = !hat || p != 0; break;
        case W::I: s.z.kursiv = !hat || p != 0; break;
        case W::Ul: s.z.unter = !hat || p != 0; break;
        case W::Ulnone: s.z.unter = false; break;
        case W::F:
            if (s.ziel == Ziel::Schriften) {
                // In the font table \fN starts a new entry: the previous name is stored under its
                // number first.
                schriftFertig();
                schriftNummer_ = p;
            } else {
                s.z.schrift = hat ? p : -1;
            }
            break;
        // Half points clamped to 2..3276; \fs0 or no parameter gives 24, 12 points.
        case W::Fs: s.z.halbpunkte = hat && p > 0 ? qBound(2, p, 3276) : 24; break;
        case W::Cf: s.z.farbe = hat ? p : 0; break;
        case W::Ql: s.ausrichtung = 0; break;
        case W::Qr: s.ausrichtung = 1; break;
        case W::Qc: s.ausrichtung = 2; break;
        case W::Deff: deff_ = p; break;
        case W::Uc: s.uc = hat ? qBound(0, p, 10) : 1; break;
        case W::U: {
            skip_ = 0;
            if (!hat) break;
            int v = p < 0 ? p + 65536 : p;
            if (v < 0 || v > 0xffff) v = '?';
            zeichenEin(QChar(char16_t(v)), false);
            // The next uc characters are the fallback for readers without Unicode and are dropped.
            skip_ = s.uc;
            break;
        }
        case W::Rot:
        case W::Gruen:
        case W::Blau:
            if (s.ziel == Ziel::Farben) {
                (art == W::Rot ? rot_ : art == W::Gruen ? gruen_ : blau_) = qBound(0, p, 255);
                farbeBegonnen_ = true;
            }
            break;
        default:
            // Words that mean something only inside a picture or an object.
            if (s.ziel == Ziel::Bild) bildWort(art, w, hat, p);
            else if (s.ziel == Ziel::Objekt) objektWort(art, p);
            break;
        }
    }

    // The destination word stands first in its group (not the document's): the group can be kept whole.
    bool eigeneGruppe() const {
        // The destination word must come first after its group's '{', line breaks aside; then the
        // bytes from '{' to '}' are the picture alone. With fewer than two groups the group is the
        // document itself.
        if (stapel_.size() < 2) return false;
        for (qsizetype i = stapel_.back().start + 1; i < wortAnfang_; ++i)
            if (p_[i] != '\r' && p_[i] != '\n') return false;  // a space would be text
        return true;
    }

    void bildWort(W art, std::string_view w, bool hat, int p) {
        auto positiv = [p] { return qBound(0, p, 1000000000); };
        switch (art) {
        // picw and pich may be negative, as metafile extents; anzeigeGroesse uses their absolute
        // value.
        case W::Picw: bild_.picw = qBound(-1000000000, p, 1000000000); break;
        case W::Pich: bild_.pich = qBound(-1000000000, p, 1000000000); break;
        case W::Picwgoal: bild_.goalw = positiv(); break;
        case W::Pichgoal: bild_.goalh = positiv(); break;
        case W::Picscalex: bild_.scalex = qBound(0, p, 10000); break;
        case W::Picscaley: bild_.scaley = qBound(0, p, 10000); break;
        case W::Png: bild_.art = Bild::Png; break;
        case W::Jpeg: bild_.art = Bild::Jpeg; break;
        case W::Meta: bild_.art = Bild::Meta; break;
        case W::Dib: bild_.art = Bild::Dib; break;
        case W::Ddb: bild_.art = Bild::Ddb; break;
        case W::Bpp: bild_.bpp = positiv(); break;
        case W::Zeilenbytes: bild_.zeilenbytes = positiv(); break;
        default: return;
        }
        // The type word is kept with its parameter for neueGruppe.
        if (art == W::Png || art == W::Jpeg || art == W::Meta || art == W::Dib || art == W::Ddb) {
            bild_.typWort = "\\" + QByteArray(w.data(), qsizetype(w.size()));
            if (hat) bild_.typWort += QByteArray::number(p);
        }
    }

    void objektWort(W art, int p) {
        switch (art) {
        case W::Objw: objekt_.w = qBound(0, p, 1000000000); break;
        case W::Objh: objekt_.h = qBound(0, p, 1000000000); break;
        case W::Objscalex: objekt_.scalex = qBound(0, p, 10000); break;
        case W::Objscaley: objekt_.scaley = qBound(0, p, 10000); break;
        default: break;
        }
    }

    // \bin bytes join the data only in a picture; halb is reset because raw bytes end any hex
    // pair. The length is cut at the end of the file.
    void binaer(int laenge) {
        const qint64 n = qMin<qint64>(qMax(laenge, 0), n_ - pos_);
        if (bildAktiv_ && stapel_.back().ziel == Ziel::Bild) {
            bild_.daten.append(p_ + pos_, n);
            bild_.halb = -1;
        }
        pos_ += n;
        if (skip_ > 0) --skip_;
    }

    // ---- characters ----
    void zeichenEin(QChar c, bool roh) {
        // A pending fallback drops this character.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Zustand& s = stapel_.back();
        // Text straight after \*, with no word, means an unknown destination: it is skipped.
        if (s.stern) {
            gruppeUeberspringen();
            return;
        }
        switch (s.ziel) {
        case Ziel::Text: ausgeben(c); break;
        case Ziel::Schriften:
            // Only a raw ';' ends a font or colour entry; an escaped one such as \'3b comes with
            // roh false.
            if (roh && c == QLatin1Char(';')) schriftFertig();
            else if (schriftName_.size() < MaxSchriftname && Rtf::textZeichen(c)) schriftName_ += c;
            break;
        case Ziel::Farben:
            if (roh && c == QLatin1Char(';')) {
                // An entry without \red, \green or \blue is an invalid colour: the automatic
                // colour, which format() leaves unset.
                farben_.push_back(farbeBegonnen_ ? QColor(rot_, gruen_, blau_) : QColor());
                farbeBegonnen_ = false;
                rot_ = gruen_ = blau_ = 0;
            }
            break;
        default: break;
        }
    }

    // The longest run of printable ASCII up to a control byte, backslash or brace, taken as
    // Latin-1, which agrees with code page 1252 in this range.
    void spanne() {
        const qsizetype a = pos_;
        while (pos_ < n_) {
            const unsigned char b = uchar(p_[pos_]);
            if (b < 0x20 || b >= 0x7f || b == '\\' || b == '{' || b == '}') break;
            ++pos_;
        }
        // A held paragraph mark is placed before the run.
        umbruchEinloesen();
        if (klar_) {
            klar_->append(QLatin1StringView(p_ + a, pos_ - a));
            return;
        }
        pufferPruefen();
        puffer_.append(QLatin1StringView(p_ + a, pos_ - a));
    }

    // Two hex digits make a byte; a lone first digit stays in halb until the next call.
    void hexLesen() {
        while (pos_ < n_) {
            const unsigned char b = uchar(p_[pos_]);
            if (b == '\\' || b == '{' || b == '}') return;
            ++pos_;
            const int v = hexwert(b);
            if (v < 0) continue;  // line breaks and stray characters in picture data
            if (bild_.halb < 0) {
                bild_.halb = v;
            } else {
                bild_.daten.append(char(bild_.halb << 4 | v));
                bild_.halb = -1;
            }
        }
    }

    void ausgeben(QChar c) {
        const char16_t u = c.unicode();
        // Unicode line and paragraph separators become paragraph marks.
        if (u == 0x2028 || u == 0x2029) {
            absatz();
            return;
        }
        // Control characters and the marks textZeichen refuses are dropped.
        if (!Rtf::textZeichen(c)) return;
        umbruchEinloesen();
        if (klar_) {
            klar_->append(c);
            return;
        }
        pufferPruefen();
        puffer_.append(c);
    }

    void pufferPruefen() {
        const Zeichen& z = stapel_.back().z;
        // A change of character format sends the run in, so each insertText carries one format.
        if (!puffer_.isEmpty() && !(pufferZ_ == z)) pufferLeeren();
        if (puffer_.isEmpty()) pufferZ_ = z;
    }

    void pufferLeeren() {
        // With no cursor there is nothing to insert into.
        if (puffer_.isEmpty() || !cursor_) return;
        cursor_->insertText(puffer_, format(pufferZ_));
        puffer_.clear();
    }

    // ---- paragraphs ----
    // A paragraph mark is held back until something follows it: the mark that ends the file
    // closes the last paragraph and makes no empty one.
    void absatz() {
        // Once MaxAbsaetze breaks are made, a mark that finds another still held is dropped, so
        // runs of marks make one paragraph.
        if (umbruchOffen_ && absaetze_ >= MaxAbsaetze) return;
        umbruchEinloesen();
        pufferLeeren();
        // The paragraph the mark ends takes the group's alignment and format before the next block
        // is opened.
        absatzFormatieren(stapel_.back());
        umbruchOffen_ = true;
    }

    void umbruchEinloesen() {
        if (!umbruchOffen_) return;
        umbruchOffen_ = false;
        if (klar_) {
            klar_->append(QLatin1String("\r\n"));
            ++absaetze_;
            return;
        }
        pufferLeeren();
        cursor_->insertBlock();
        ++blockNr_;
        ++absaetze_;
    }

    void absatzFormatieren(const Zustand& s) {
        // When inserting, the first block is the one pasted into; its format stays as it was.
        if (!cursor_ || (einfuegen_ && blockNr_ == 0)) return;
        QTextBlockFormat bf = cursor_->blockFormat();
        const Qt::Alignment a = s.ausrichtung == 1 ? Qt::AlignRight : s.ausrichtung == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        if (bf.alignment() != a) {
            bf.setAlignment(a);
            cursor_->setBlockFormat(bf);
        }
        // An empty paragraph (only its separator, length 1) takes the state's character format, so
        // text typed in it later gets it.
        if (cursor_->block().length() == 1) cursor_->setBlockCharFormat(format(s.z));
    }

    void ende() {
        if (klar_) return;
        pufferLeeren();
        // A held mark has formatted its paragraph already; otherwise the last one gets the
        // outermost state's format.
        if (!umbruchOffen_ && !einfuegen_) absatzFormatieren(letzter_);
    }

    // ---- pictures ----
    void bildZeichen() {
        // The count is shared with bildSetzen; past MaxBilder a picture leaves nothing.
        if (++bilder_ > MaxBilder) return;
        umbruchEinloesen();
        if (klar_) klar_->append(QChar::ObjectReplacementCharacter);
    }

    void bildFertig(qsizetype start, bool geschlossen) {
        bildAktiv_ = false;
        const QImage bild = dekodieren(bild_, restPixel_);
        // The budget shrinks by what was decoded; a null image takes nothing from it.
        restPixel_ -= qint64(bild.width()) * bild.height();
        const QSizeF groesse = anzeigeGroesse(bild_, bild);
        // A picture in an object's result becomes the object's picture; objektFertig inserts it.
        if (bild_.imErgebnis && objektAktiv_) {
            objekt_.bild = bild;
            objekt_.bildGroesse = groesse;
            return;
        }
        // A closed group holding only the picture is kept byte for byte, pos_ standing after its
        // '}'; otherwise it is written anew.
        const QByteArray gruppe = geschlossen && bild_.eigeneGruppe ? QByteArray(p_ + start, pos_ - start)
                                                                   : neueGruppe(bild_, bild, groesse);
        bildSetzen(gruppe, bild, groesse);
    }

    void objektFertig(qsizetype start, bool geschlossen) {
        objektAktiv_ = false;
        QSizeF groesse = objekt_.bildGroesse;
        // The object's own size wins when both sides are set: \objw1500 with \objscalex200 gives
        // 1500 / 15 * 2 = 200 pixels.
        if (objekt_.w > 0 && objekt_.h > 0)
            groesse = QSizeF(objekt_.w / 15.0 * objekt_.scalex / 100.0, objekt_.h / 15.0 * objekt_.scaley / 100.0);
        QByteArray gruppe;
        if (geschlossen && objekt_.eigeneGruppe) gruppe = QByteArray(p_ + start, pos_ - start);
        else if (!objekt_.bild.isNull()) gruppe = Rtf::pngGruppe(objekt_.bild, groesse);
        else gruppe = Rtf::platzhalterGruppe(groesse);
        bildSetzen(gruppe, objekt_.bild, groesse);
    }

    void bildSetzen(const QByteArray& gruppe, const QImage& bild, QSizeF groesse) {
        if (++bilder_ > MaxBilder) return;
        umbruchEinloesen();
        pufferLeeren();
        Rtf::gruppeEinfuegen(*cursor_, gruppe, bild, groesse);
    }

    // ---- tables ----
    void schriftFertig() {
        const QString name = schriftName_.trimmed();
        // The first name given to a number wins; empty names are not stored.
        if (!name.isEmpty() && !schriften_.contains(schriftNummer_)) schriften_.insert(schriftNummer_, name);
        schriftName_.clear();
    }

    QTextCharFormat format(const Zeichen& z) {
        // The format of the last Zeichen asked for is cached, since consecutive runs mostly share
        // one.
        if (formatGueltig_ && z == formatZ_) return format_;
        QTextCharFormat f;
        // a font number missing from the table means the default font
        QString name = schriften_.value(z.schrift < 0 ? deff_ : z.schrift);
        if (name.isEmpty()) name = schriften_.value(deff_);
        if (!name.isEmpty()) f.setFontFamilies({name});
        f.setFontPointSize(z.halbpunkte / 2.0);
        f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
        f.setFontItalic(z.kursiv);
        f.setFontUnderline(z.unter);
        // A colour index outside the table or an automatic entry leaves the foreground unset.
        if (z.farbe >= 0 && size_t(z.farbe) < farben_.size() && farben_[size_t(z.farbe)].isValid())
            f.setForeground(farben_[size_t(z.farbe)]);
        format_ = f;
        formatZ_ = z;
        formatGueltig_ = true;
        return f;
    }

    // Only a reference: the bytes must outlive the Leser.
    const QByteArray& d_;
    const char* p_;
    qsizetype n_;
    qsizetype pos_;
    QTextCursor* cursor_;
    QString* klar_;
    bool einfuegen_;
    bool fertig_ = false;

    std::vector<Zustand> stapel_;
    Zustand letzter_;
    int skip_ = 0;
    qsizetype wortAnfang_ = 0;

    QHash<int, QString> schriften_;
    int deff_ = 0;
    int schriftNummer_ = 0;
    QString schriftName_;
    std::vector<QColor> farben_;
    int rot_ = 0, gruen_ = 0, blau_ = 0;
    bool farbeBegonnen_ = false;

    QString puffer_;
    Zeichen pufferZ_;
    // A paragraph mark is held until something follows it.
    bool umbruchOffen_ = false;
    int absaetze_ = 0;
    int bilder_ = 0;
    qint64 restPixel_;
    // Blocks this reader opened; 0 means it is still in the first one.
    int blockNr_ = 0;
    QTextCharFormat format_;
    Zeichen formatZ_;
    bool formatGueltig_ = false;

    Bild bild_;
    bool bildAktiv_ = false;
    size_t bildTiefe_ = 0;
    Objekt objekt_;
    bool objektAktiv_ = false;
    size_t objektTiefe_ = 0;
};

// Where the RTF starts (after white space and a UTF-8 mark), or -1 for plain text.
qsizetype rtfAnfang(const QByteArray& d) {
    // A UTF-8 mark and two spaces before {\rtf1 give 5.
    qsizetype i = d.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n')) ++i;
    return d.mid(i, 5) == "{\\rtf" ? i : -1;
}

// Bytes without an RTF header: code page 1252 text (UTF-8 when it carries the mark), one
// paragraph per line.
QStringList textZeilen(const QByteArray& d) {
    // With the UTF-8 mark the text is UTF-8, otherwise code page 1252.
    QString t = d.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(d.mid(3)) : Cp1252::dekodieren(d);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar(0x2028), QLatin1Char('\n'));
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    QString sauber;
    sauber.reserve(t.size());
    for (QChar c : t) {
        // Line ends stay; other characters textZeichen refuses are dropped.
        if (c == QLatin1Char('\n') || Rtf::textZeichen(c)) sauber.append(c);
    }
    QStringList zeilen = sauber.split(QLatin1Char('\n'));
    // From line MaxAbsaetze on, all lines are joined by spaces into one last line: at most
    // MaxAbsaetze + 1 paragraphs.
    if (zeilen.size() > MaxAbsaetze + 1) {  // the rest joins the last paragraph
        const QString rest = zeilen.mid(MaxAbsaetze).join(QLatin1Char(' '));
        zeilen.erase(zeilen.begin() + MaxAbsaetze, zeilen.end());
        zeilen.append(rest);
    }
    return zeilen;
}

}  // namespace

namespace Rtf {

// Control characters other than tab, DEL, the object mark, the line and paragraph separators and
// U+FDD0..U+FDEF are not text.
bool textZeichen(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20) return u == '\t';
    return u != 0x7f && u != QChar::ObjectReplacementCharacter && u != QChar::LineSeparator &&
           u != QChar::ParagraphSeparator && !(u >= 0xfdd0 && u <= 0xfdef);
}

// The whole read is one edit block, so it undoes in one step; a selection is replaced.
void lesen(const QByteArray& rtf, QTextCursor& cursor, bool einfuegen) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const qsizetype start = rtfAnfang(rtf);
    if (start < 0) {
        const QStringList zeilen = textZeilen(rtf);
        for (int i = 0; i < zeilen.size(); ++i) {
            // One block per line, the first going into the cursor's block.
            if (i > 0) cursor.insertBlock();
            cursor.insertText(zeilen[i]);
        }
    } else {
        Leser(rtf, start, &cursor, nullptr, einfuegen).lesen();
    }
    cursor.endEditBlock();
}

namespace {
// Pictures come out as the object mark; the callers decide what stands for them.
QString textMitBildmarken(const QByteArray& rtf) {
    const qsizetype start = rtfAnfang(rtf);
    if (start < 0) return textZeilen(rtf).join(QLatin1String("\r\n"));
    QString text;
    Leser(rtf, start, nullptr, &text, false).lesen();
    return text;
}

// A file that cannot be read or is larger than MaxDateiGroesse gives no bytes, which read as empty
// text.
QByteArray dateiInhalt(const QString& pfad) { return Einlesen::lesen(Pfad::aufloesen(pfad), MaxDateiGroesse).value_or(QByteArray()); }
}  // namespace

// Each picture becomes a space.
QString klartext(const QByteArray& rtf) {
    return textMitBildmarken(rtf).replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
}

QString klartextDatei(const QString& pfad) { return klartext(dateiInhalt(pfad)); }

// Pictures leave nothing.
QString textOhneBilder(const QByteArray& rtf) { return textMitBildmarken(rtf).remove(QChar::ObjectReplacementCharacter); }

QString textOhneBilderDatei(const QString& pfad) { return textOhneBilder(dateiInhalt(pfad)); }

}  // namespace Rtf
