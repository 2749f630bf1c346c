// Draws an SVG picture into an image: the one drawing of our artwork, at build time and at run time alike.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture at the given size (its own size when empty); a null image when the file cannot be read.
QImage SvgZeichnen(const QString& pfad, QSize groesse = QSize());
