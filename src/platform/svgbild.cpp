#include "platform/svgbild.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QImage SvgZeichnen(const QString& pfad, QSize groesse) {
    QSvgRenderer svg;
    if (!QFile::exists(pfad) || !svg.load(pfad)) return QImage();
    const QSize s = groesse.isEmpty() ? svg.defaultSize() : groesse;
    if (s.isEmpty()) return QImage();
    QImage bild(s, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
    p.end();
    return bild;
}
