/*
 * Puts pictures into a QTextDocument as image formats that name a document resource and carry, in
 * a user property, the RTF group that is written back for them. The groups are built here either
 * as hex-encoded PNG or as an empty metafile group. Every insertion goes through einsetzen, which
 * registers the image under a new kh-bild: name (or the one shared placeholder name), clamps the
 * shown size and copies the character format at the cursor without its picture properties.
 * bildPixel and bildGruppe read the same resource names and property back, so these tie insertion,
 * measuring and writing together.
 */
#include "platform/richtext/rtfbild.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// The RTF group of a picture, kept on its format so that a rewrite writes exactly what was read.
constexpr int EigenschaftGruppe = QTextFormat::UserProperty + 0x4b01;
// begrenzt clamps each side into 1..MaxSeite: a width of 0 becomes 1, a height of 50000 becomes
// 10000.
constexpr qreal MaxSeite = 10000;  // pixels; a bogus size in a file must not make the layout explode

// Every picture that cannot be shown shares this one resource name, and bildPixel skips it, so
// placeholders add nothing to the pixel count.
const QUrl PlatzhalterName(QStringLiteral("kh-bild:platzhalter"));

QSizeF begrenzt(QSizeF s) {
    return QSizeF(qBound<qreal>(1, s.width(), MaxSeite), qBound<qreal>(1, s.height(), MaxSeite));
}

void einsetzen(QTextCursor& c, const QByteArray& gruppe, const QImage& bild, QSizeF groesse) {
    QTextDocument* doc = c.document();
    QUrl name;
    if (bild.isNull()) {
        name = PlatzhalterName;
        // The placeholder image is added to a document once; later placeholders in it reuse the
        // resource.
        if (!doc->resource(QTextDocument::ImageResource, name).isValid())
            doc->addResource(QTextDocument::ImageResource, name, Rtf::platzhalter());
        // An empty size means the image's own size in pixels.
        if (groesse.isEmpty()) groesse = Rtf::platzhalter().size();
    } else {
        // One counter for the whole process gives each call its own resource name;
        // fetchAndAddRelaxed keeps two threads from drawing the same number.
        static QAtomicInt zaehler;
        name = QUrl(QStringLiteral("kh-bild:%1").arg(zaehler.fetchAndAddRelaxed(1)));
        doc->addResource(QTextDocument::ImageResource, name, bild);
        if (groesse.isEmpty()) groesse = bild.size();
    }
    groesse = begrenzt(groesse);
    // The picture keeps the format of the text around it, so that text typed after it looks the same.
    QTextImageFormat f;
    // ohneBild strips the picture properties from the cursor's format, so the title, alt text or
    // quality of a neighbouring picture do not carry over to this one.
    f.merge(Rtf::ohneBild(c.charFormat()));
    f.setName(name.toString());
    f.setWidth(groesse.width());
    f.setHeight(groesse.height());
    // The group travels on the format; bildGruppe reads it back when the document is written.
    f.setProperty(EigenschaftGruppe, gruppe);
    c.insertImage(f);
}

}  // namespace

namespace Rtf {

QByteArray pngGruppe(const QImage& bild, QSizeF groesse) {
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    if (groesse.isEmpty()) groesse = bild.size();
    QByteArray g;
    // Room for two hex digits per byte, a CR LF per 64 bytes (png.size() / 32 bytes of breaks) and
    // the control words.
    g.reserve(png.size() * 2 + png.size() / 32 + 128);
    // \picw and \pich give the image's pixels, the goal sizes the shown size in twips, 15 per
    // pixel: shown at 200 x 100 this writes \picwgoal3000\pichgoal1500.
    g += "{\\pict\\pngblip\\picw" + QByteArray::number(bild.width()) + "\\pich" + QByteArray::number(bild.height()) +
         "\\picwgoal" + QByteArray::number(qRound(groesse.width() * 15)) + "\\pichgoal" +
         QByteArray::number(qRound(groesse.height() * 15)) + "\r\n";
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < png.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(png[i]);
        g += hex[b >> 4];
        g += hex[b & 15];
        // A line break after every 64 bytes, that is every 128 hex digits.
        if (i % 64 == 63) g += "\r\n";
    }
    g += '}';
    return g;
}

QByteArray platzhalterGruppe(QSizeF groesse) {
    // With no data the reader takes this as a metafile that decodes to nothing, so it shows the
    // placeholder again.
    QByteArray g = "{\\pict\\wmetafile8";
    if (!groesse.isEmpty()) {
        groesse = begrenzt(groesse);
        g += "\\picwgoal" + QByteArray::number(qRound(groesse.width() * 15)) + "\\pichgoal" +
             QByteArray::number(qRound(groesse.height() * 15));
    }
    return g + '}';
}

void bildEinfuegen(QTextCursor& cursor, const QImage& bild, QSizeF groesse) {
    // The size is clamped before the group is built, so the goal size written matches the size
    // shown.
    if (groesse.isEmpty()) groesse = bild.size();
    groesse = begrenzt(groesse);
    einsetzen(cursor, pngGruppe(bild, groesse), bild, groesse);
}

void gruppeEinfuegen(QTextCursor& cursor, const QByteArray& gruppe, const QImage& anzeige, QSizeF groesse) {
    einsetzen(cursor, gruppe, anzeige, groesse);
}

bool istBild(const QTextFormat& format) { return format.isImageFormat(); }

// Consecutive pictures with the same format form one fragment, so a fragment's pixels are
// multiplied by its length: the same picture twice in a row counts twice.
qint64 bildPixel(const QTextDocument& doc) {
    qint64 summe = 0;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl name(f.toImageFormat().name());
            if (name == PlatzhalterName) continue;
            const QImage bild = doc.resource(QTextDocument::ImageResource, name).value<QImage>();
            summe += qint64(bild.width()) * bild.height() * it.fragment().length();
        }
    }
    return summe;
}

QTextCharFormat ohneBild(const QTextCharFormat& format) {
    QTextCharFormat f = format;
    // Every property that makes a character format a picture, including the kept RTF group.
    for (int p : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                  int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality), int(QTextFormat::ImageTitle),
                  int(QTextFormat::ImageAltText), EigenschaftGruppe})
        f.clearProperty(p);
    return f;
}

QByteArray bildGruppe(const QTextFormat& format) {
    return format.isImageFormat() ? format.property(EigenschaftGruppe).toByteArray() : QByteArray();
}

const QImage& platzhalter() {
    // Drawn once on the first call; the initialisation of a function-local static is thread-safe
    // in C++.
    static const QImage bild = [] {
        QImage b(96, 72, QImage::Format_RGB32);
        b.fill(QColor(224, 224, 224));
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(128, 128, 128), 2));
        p.drawRect(QRectF(1, 1, 94, 70));
        // A small landscape: the sign of "a picture is here".
        p.setBrush(QColor(160, 160, 160));
        p.setPen(Qt::NoPen);
        const QPointF berg[] = {{14, 58}, {38, 26}, {54, 46}, {64, 36}, {82, 58}};
        p.drawPolygon(berg, 5);
        p.drawEllipse(QPointF(68, 20), 7, 7);
        return b;
    }();
    return bild;
}

}  // namespace Rtf
