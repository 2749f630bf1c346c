/*
 * Draws the picture files of the sample store and writes them as GIF, JPG, BMP or PNG. A word card
 * comes from karte(): it first asks emojiVorhanden() whether the colour emoji font really draws
 * the sequence, then either scales the cropped emoji from emojiRoh() onto a white card or falls
 * back to a letter card. startbild() paints the fixed 800 x 600 menu background. speichern()
 * routes by extension, using gif() with giflib's quantiser for .gif files. kontaktbogen() reads
 * the written key pictures back into one overview sheet.
 */
#include "datagen/bilder.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <vector>

#include "datagen/tabellen.h"
#include "platform/pfade.h"

namespace Bilder {

namespace {

const QString kEmojiSchrift = QStringLiteral("Noto Color Emoji");
const QString kSchrift = QStringLiteral("Andika");
constexpr int kEmojiGroesse = 109;  // the font's own bitmap size: drawn 1:1, then scaled down once

QFont emojiFont() {
    QFont f(kEmojiSchrift);
    f.setPixelSize(kEmojiGroesse);
    // Without font merging, characters this font lacks are not drawn from other fonts, so a
    // missing emoji stays missing and cannot be mistaken for a success.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont schrift(int pixel, bool fett = false) {
    QFont f(kSchrift);
    // The pixel size is kept at 1 or more, because callers compute it from card sizes that may
    // round down to zero.
    f.setPixelSize(std::max(1, pixel));
    f.setBold(fett);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The emoji drawn at the font's size and cropped to its visible pixels.
QImage emojiRoh(const QString& emoji) {
    const QFont f = emojiFont();
    const QFontMetrics fm(f);
    // The 20-pixel border on every side keeps strokes that reach past the advance or the ascent
    // from being clipped before the crop.
    const int b = fm.horizontalAdvance(emoji) + 40, h = fm.height() + 40;
    QImage img(b, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(f);
        p.drawText(20, 20 + fm.ascent(), emoji);
    }
    // This finds the bounding box of all pixels with alpha above 8, so a faint antialiasing fringe
    // does not widen the crop.
    int x0 = b, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < b; ++x)
            if (qAlpha(z[x]) > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // Nothing visible was drawn, so a null image is returned, which karte() treats like a missing
    // emoji.
    if (x1 < 0) return QImage();
    return img.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

QImage weisseKarte(int breite, int hoehe) {
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(0, 0, breite - 1, hoehe - 1);
    return img;
}

QImage buchstabenkarte(const QString& wort, int breite, int hoehe) {
    QImage img = weisseKarte(breite, hoehe);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // For example, a 96-pixel-high card gets a 19-pixel word strip, and the initial below is set
    // at int(77 * 0.85) = 65 pixels in a 74-pixel-high box.
    const int wortHoehe = std::max(7, hoehe / 5);
    // The word below, shrunk until it fits the card's width.
    int px = wortHoehe;
    while (px > 6 && QFontMetrics(schrift(px)).horizontalAdvance(wort) > breite - 4) --px;
    // The word's strip is the bottom wortHoehe + 1 rows, two pixels above the lower edge. Its font
    // shrinks one pixel at a time down to 6, and a word still too wide at 6 is drawn anyway.
    const QRect unten(0, hoehe - wortHoehe - 2, breite, wortHoehe + 1);
    p.setFont(schrift(px));
    p.setPen(QColor(40, 40, 40));
    p.drawText(unten, Qt::AlignCenter, wort);
    // The initial letter, as large as the space above allows.
    const QString b = wort.left(1).toUpper();
    p.setFont(schrift(int((hoehe - wortHoehe) * 0.85), true));
    p.setPen(QColor(200, 40, 40));
    p.drawText(QRect(0, 1, breite, hoehe - wortHoehe - 3), Qt::AlignCenter, b);
    return img;
}

// This is the giflib write callback. UserData is the QByteArray handed to EGifOpen, and returning
// n reports every byte as written.
int gifAusgabe(GifFileType* gif, const GifByteType* daten, int n) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(daten), n);
    return n;
}

}  // namespace

bool emojiVorhanden(const QString& emoji) {
    if (emoji.isEmpty()) return false;
    const QFont f = emojiFont();
    // QRawFont gives the font actually resolved, so a system that substitutes a different family
    // for the emoji font fails the name check.
    const QRawFont roh = QRawFont::fromFont(f);
    if (!roh.isValid() || !roh.familyName().contains(QStringLiteral("Emoji"))) return false;
    // Every grapheme must become exactly one glyph of the font (sequences joined with ZWJ included).
    QTextLayout layout(emoji, f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphen = 0;
    for (const QGlyphRun& lauf : layout.glyphRuns()) {
        if (!lauf.rawFont().familyName().contains(QStringLiteral("Emoji"))) return false;
        for (quint32 g : lauf.glyphIndexes())
            if (g == 0) return false;
        glyphen += int(lauf.glyphIndexes().size());
    }
    // Grapheme clusters are counted as boundaries after position 0. If the font lacks a joined
    // form such as the astronaut sequence, it yields several glyphs for one cluster and the counts
    // differ.
    int cluster = 0;
    QTextBoundaryFinder gr(QTextBoundaryFinder::Grapheme, emoji);
    while (gr.toNextBoundary() > 0) ++cluster;
    return glyphen == cluster;
}

QImage karte(const QString& wort, const QString& emoji, int breite, int hoehe) {
    const QImage roh = emojiVorhanden(emoji) ? emojiRoh(emoji) : QImage();
    if (roh.isNull()) return buchstabenkarte(wort, breite, hoehe);
    QImage img = weisseKarte(breite, hoehe);
    const double rand = 0.08;
    // An 8% margin is left on each side. A 96 x 96 card gives an 80 x 80 area, into which the
    // emoji is scaled keeping its aspect and then centred.
    const QSize platz(int(breite * (1 - 2 * rand)), int(hoehe * (1 - 2 * rand)));
    const QImage klein = roh.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&img);
    p.drawImage((breite - klein.width()) / 2, (hoehe - klein.height()) / 2, klein);
    return img;
}

QImage startbild() {
    // Colours shared with the backdrop's frame pictures, so that the picture runs on into the margins.
    const QColor grund(255, 255, 204), boden(208, 208, 160), pfosten(208, 156, 56);
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(grund);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Water of the harbour behind the quay, a few soft waves; it fades out towards the left and right
    // edges, where the backdrop's plain margins take over on larger screens.
    QImage wasserbild(800, 115, QImage::Format_ARGB32_Premultiplied);
    wasserbild.fill(Qt::transparent);
    {
        QPainter w(&wasserbild);
        w.setRenderHint(QPainter::Antialiasing);
        QLinearGradient tiefe(0, 0, 0, 115);
        tiefe.setColorAt(0, QColor(214, 236, 244));
        tiefe.setColorAt(1, QColor(160, 205, 226));
        w.fillRect(wasserbild.rect(), tiefe);
        w.setPen(QPen(QColor(120, 175, 205), 2));
        // Four wave rows lie 24 pixels apart, with every second row shifted 20 pixels. Each
        // 40-pixel step is one crest and one trough of height 6.
        for (int reihe = 0; reihe < 4; ++reihe) {
            QPainterPath welle;
            const int y = 18 + reihe * 24, x0 = -20 + (reihe % 2) * 20;
            welle.moveTo(x0, y);
            for (int x = x0; x < 820; x += 40) {
                welle.quadTo(x + 10, y - 6, x + 20, y);
                welle.quadTo(x + 30, y + 6, x + 40, y);
            }
            w.drawPath(welle);
        }
        QLinearGradient rand(0, 0, 800, 0);
        rand.setColorAt(0, Qt::transparent);
        rand.setColorAt(0.12, Qt::black);
        rand.setColorAt(0.88, Qt::black);
        rand.setColorAt(1, Qt::transparent);
        // DestinationIn keeps the layer only where the gradient is opaque. It is fully visible
        // from 96 to 704 pixels and fades to nothing at both edges.
        w.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        w.fillRect(wasserbild.rect(), rand);
    }
    // The 115-row layer at y 470 ends exactly at row 585, where the quay's black rows begin.
    p.drawImage(0, 470, wasserbild);
    // Antialiasing is switched off so that the quay, the posts and the sign land on whole pixel
    // rows.
    p.setRenderHint(QPainter::Antialiasing, false);

    // The quay: three black rows over the floor colour, as the backdrop's side strips continue it.
    p.fillRect(QRect(0, 585, 800, 3), Qt::black);
    p.fillRect(QRect(0, 588, 800, 12), boden);

    // Two posts of the name sign, 672 pixels from the left, as the backdrop's strip above the menu shows them.
    auto pfahl = [&](int x, int bis) {
        p.fillRect(QRect(x, 0, 2, bis), Qt::black);
        p.fillRect(QRect(x + 2, 0, 16, bis), pfosten);
        p.fillRect(QRect(x + 18, 0, 2, bis), Qt::black);
    };
    // The posts stand at x 672 and 758, each 20 pixels wide with 2-pixel black sides, and run from
    // the top down to y 100.
    pfahl(672, 100);
    pfahl(672 + 86, 100);
    // The sign between them.
    p.fillRect(QRect(660, 40, 130, 56), Qt::black);
    p.fillRect(QRect(662, 42, 126, 52), pfosten);
    p.fillRect(QRect(668, 48, 114, 40), grund);

    // The information spot the menu watches (646, 449, 69 x 65): a round blue sign with a white "i".
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(20, 40, 90), 3));
    p.setBrush(QColor(60, 130, 220));
    // The 59-pixel circle sits 5 pixels right of and 3 pixels below the corner of the watched 69 x
    // 65 spot.
    p.drawEllipse(QRectF(651, 452, 59, 59));
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(651, 452, 59, 59), Qt::AlignCenter, QStringLiteral("i"));
    return img;
}

QByteArray gif(const QImage& bild) {
    const QImage rgb = bild.convertToFormat(QImage::Format_RGB32);
    const int b = rgb.width(), h = rgb.height();
    // GifQuantizeBuffer takes separate red, green and blue planes and writes one palette index per
    // pixel into index.
    std::vector<GifByteType> r(size_t(b) * h), g(r.size()), bl(r.size()), index(r.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < b; ++x) {
            const size_t i = size_t(y) * b + x;
            r[i] = GifByteType(qRed(z[x]));
            g[i] = GifByteType(qGreen(z[x]));
            bl[i] = GifByteType(qBlue(z[x]));
        }
    }
    // farben goes in as the wanted palette size and comes back as the number of colours used. The
    // zero-filled palette leaves unused entries black.
    int farben = 256;
    GifColorType palette[256] = {};
    if (GifQuantizeBuffer(unsigned(b), unsigned(h), &farben, r.data(), g.data(), bl.data(), index.data(), palette) ==
        GIF_ERROR)
        return QByteArray();
    QByteArray aus;
    int fehler = 0;
    GifFileType* datei = EGifOpen(&aus, gifAusgabe, &fehler);
    if (!datei) return QByteArray();
    ColorMapObject* karte = GifMakeMapObject(256, palette);
    // Setting the version flag makes giflib write the GIF89a signature.
    EGifSetGifVersion(datei, true);
    bool gut = EGifPutScreenDesc(datei, b, h, 8, 0, karte) == GIF_OK &&
               EGifPutImageDesc(datei, 0, 0, b, h, false, nullptr) == GIF_OK;
    // Rows are written one by one, and the loop stops at the first failing row.
    for (int y = 0; gut && y < h; ++y) gut = EGifPutLine(datei, index.data() + size_t(y) * b, b) == GIF_OK;
    GifFreeMapObject(karte);
    // The file is closed even after a failure so giflib frees its handle. Any failure turns the
    // result into an empty array.
    if (EGifCloseFile(datei, &fehler) != GIF_OK) gut = false;
    return gut ? aus : QByteArray();
}

bool speichern(const QImage& bild, const QString& datei) {
    // The format comes from the text after the last dot, in lower case. "jpg" is saved as JPG at
    // quality 90, and any other extension is upper-cased and given Qt's default quality.
    const QString endung = datei.section(QLatin1Char('.'), -1).toLower();
    QByteArray daten;
    if (endung == QLatin1String("gif")) {
        daten = gif(bild);
    } else {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        const QByteArray format = endung == QLatin1String("jpg") ? QByteArray("JPG") : endung.toUpper().toLatin1();
        if (!bild.save(&puffer, format.constData(), endung == QLatin1String("jpg") ? 90 : -1)) return false;
    }
    // An empty result, such as a failed gif(), is reported as a failure before any file is
    // touched.
    if (daten.isEmpty()) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(daten);
    return f.commit();
}

QImage kontaktbogen(const QString& ablage) {
    const auto& tasten = Tabellen::tasten();
    int spalten = 0;
    // There is one column per picture set, and as many columns as the key with the most words.
    for (const auto& t : tasten) spalten = std::max(spalten, int(t.woerter.size()));
    const int zelle = 96, beschriftung = 16, links = 44, rand = 6;
    // Each cell is 96 pixels plus a 6-pixel gap, and each row also has a 16-pixel caption. Three
    // columns make a sheet 44 + 3 * 102 = 350 pixels wide.
    QImage img(links + spalten * (zelle + rand), int(tasten.size()) * (zelle + beschriftung + rand),
               QImage::Format_RGB32);
    img.fill(QColor(230, 230, 230));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int k = 0; k < int(tasten.size()); ++k) {
        const auto& t = tasten[size_t(k)];
        const int y = k * (zelle + beschriftung + rand);
        p.setPen(Qt::black);
        p.setFont(schrift(16, true));
        p.drawText(QRect(0, y, links, zelle), Qt::AlignCenter, QString::fromUtf8(t.name));
        for (int n = 0; n < int(t.woerter.size()); ++n) {
            const QString pfad = Pfad::aufloesen(ablage + QStringLiteral("/Zodevivaz/%1/").arg(n + 1) +
                                                 QString::fromUtf8(t.name) + QStringLiteral(".gif"));
            const QImage bild(pfad);
            const int x = links + n * (zelle + rand);
            // A picture that is missing or unreadable shows as a grey square without a caption.
            if (bild.isNull()) {
                p.fillRect(QRect(x, y, zelle, zelle), QColor(180, 180, 180));
                continue;
            }
            p.drawImage(QRect(x, y, zelle, zelle), bild);
            p.setFont(schrift(11));
            p.drawText(QRect(x, y + zelle, zelle, beschriftung), Qt::AlignCenter,
                       QString::fromUtf8(t.woerter[size_t(n)].wort));
        }
    }
    return img;
}

}  // namespace Bilder
