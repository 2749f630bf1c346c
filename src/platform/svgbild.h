// Draws an SVG picture into an image: the one drawing of our artwork, at build time and at run time alike.
// Qt Svg is loaded with the first drawing (module/svg.h); without it every picture is a null image.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture at the given size (its own size when empty); a null image when the file cannot be read.
QImage SvgZeichnen(const QString& pfad, QSize groesse = QSize());
// The same for a picture held in memory.
QImage SvgDatenZeichnen(const QByteArray& svg, QSize groesse = QSize());
// The picture's own size; an invalid size when the file cannot be read.
QSize SvgGroesse(const QString& pfad);
