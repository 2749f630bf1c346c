/*
 * Draws SVG pictures into images for the table that kh_svg_tafel hands out. Both datei and daten
 * load a QSvgRenderer and pass it to zeichnen, which paints onto a transparent image at the asked
 * size, or at the picture's own size when none is asked; groesse only reads that own size.
 */
#include "module/svg.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QImage zeichnen(QSvgRenderer& svg, QSize groesse) {
    const QSize s = groesse.isEmpty() ? svg.defaultSize() : groesse;
    if (!svg.isValid() || s.isEmpty()) return QImage();
    QImage bild(s, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
    p.end();
    return bild;
}

QImage datei(const QString& pfad, QSize groesse) {
    QSvgRenderer svg;
    if (!QFile::exists(pfad) || !svg.load(pfad)) return QImage();
    return zeichnen(svg, groesse);
}

QImage daten(const QByteArray& inhalt, QSize groesse) {
    QSvgRenderer svg(inhalt);
    return zeichnen(svg, groesse);
}

QSize groesse(const QString& pfad) {
    QSvgRenderer svg(pfad);
    return svg.isValid() ? svg.defaultSize() : QSize();
}

}  // namespace

const SvgTafel* kh_svg_tafel() {
    // Built once, at the first call; every caller gets the same table.
    static const SvgTafel tafel{datei, daten, groesse};
    return &tafel;
}
