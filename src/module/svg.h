// Qt Svg in a library of its own (kh_svg), opened when the program first draws an SVG picture:
// platform/svgbild.h is the front the program calls.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

struct SvgTafel {
    // The picture at the given size (its own size when empty); a null image when it cannot be read.
    QImage (*datei)(const QString& pfad, QSize groesse);
    QImage (*daten)(const QByteArray& svg, QSize groesse);
    // The picture's own size; an invalid size when it cannot be read.
    QSize (*groesse)(const QString& pfad);
};

extern "C" Q_DECL_EXPORT const SvgTafel* kh_svg_tafel();
