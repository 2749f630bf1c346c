// Artwork of the tracing windows, drawn at run time: the pencil pointer, the entry screen's robot frames
// and its mode button faces.
#pragma once

#include <QColor>
#include <QPixmap>

class Bild;
class QWidget;

namespace Spurbilder {

QPixmap stift();                         // 32 x 32, tip at (3, 28)
QPixmap roboterBild(int bild);           // frames 0..5: 0 at rest, 1 speaking, 2..5 the arm waving up
QPixmap knopf(bool gedrueckt, int zahl); // a round mode button, released or pressed, 1 or 2 pencils

// What the three tracing windows share: the door at the lower right and the ground where their
// background picture is missing.
Bild* tuer(QWidget* fenster);
inline const QColor Grund(255, 246, 214);

}  // namespace Spurbilder
