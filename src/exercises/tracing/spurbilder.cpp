/*
 * Draws the tracing artwork with QPainter onto transparent pixmaps. One pencil routine is placed
 * by translate and rotate into the pointer picture, the robot's arm and the button faces. tuer
 * builds the door control that the tracing windows share.
 */
#include "exercises/tracing/spurbilder.h"

#include <QPainter>
#include <QPainterPath>

#include "core/bilder.h"
#include "core/global.h"
#include "platform/bild.h"

namespace Spurbilder {

namespace {
const QColor kUmriss(0x2b, 0x2d, 0x42);

// Draws a pencil lying along the local x axis, with its tip at spitze and turned by winkel
// degrees. Lengths are fractions of laenge: the wood cone covers 0..25 %, the dark lead 0..8 %,
// the yellow body 25..100 % and the eraser 92..100 %. save and restore keep the caller's transform
// and pen.
void bleistift(QPainter& p, QPointF spitze, double winkel, double laenge) {
    p.save();
    p.translate(spitze);
    p.rotate(winkel);
    p.setPen(QPen(kUmriss, 1.5));
    p.setBrush(QColor(0xff, 0xd2, 0x3f));
    p.drawRect(QRectF(laenge * 0.25, -laenge * 0.09, laenge * 0.75, laenge * 0.18));
    p.setBrush(QColor(0xff, 0xd6, 0xa5));
    QPolygonF holz{{0, 0}, {laenge * 0.25, -laenge * 0.09}, {laenge * 0.25, laenge * 0.09}};
    p.drawPolygon(holz);
    p.setBrush(kUmriss);
    p.drawPolygon(QPolygonF{{0, 0}, {laenge * 0.08, -laenge * 0.03}, {laenge * 0.08, laenge * 0.03}});
    p.setBrush(QColor(0xef, 0x47, 0x6f));
    p.drawRect(QRectF(laenge * 0.92, -laenge * 0.09, laenge * 0.08, laenge * 0.18));
    p.restore();
}
}  // namespace

QPixmap stift() {
    QPixmap b(32, 32);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    // The tip at (3, 28) is the pointer's hot spot. At -45 degrees, 36 px run up and to the right
    // about 25.5 px each way, ending near (28.5, 2.5) inside the 32 px square.
    bleistift(p, QPointF(3, 28), -45, 36);
    return b;
}

QPixmap roboterBild(int bild) {
    // Frame 0 takes head picture 0 and every other frame takes picture 1.
    const QPixmap kopf = bilder::bild(QStringLiteral("roboter"), bild == 0 ? 0 : 1);
    QPixmap b(150, 156);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    // At rest the robot stands alone: a lowered arm would hang out of the picture, its pencil cut off.
    if (bild <= 0) {
        p.drawPixmap(QRect(0, 0, 124, 156), kopf);
        return b;
    }
    // the arm on the right, raised further frame by frame, holding a pencil
    const double winkel[6] = {70, 60, 35, 10, -20, -45};
    // qBound keeps frames above 5 on -45 degrees. Frames at or below 0 have already returned
    // above.
    const double w = winkel[qBound(0, bild, 5)];
    p.save();
    // The shoulder sits at (104, 128). The arm is drawn before the head, so the head covers the
    // arm's root.
    p.translate(104, 128);
    p.rotate(w);
    p.setPen(QPen(kUmriss, 3));
    p.setBrush(QColor(0xa0, 0xa4, 0xb8));
    p.drawRoundedRect(QRectF(0, -7, 34, 14), 6, 6);
    p.setBrush(QColor(0x8e, 0xca, 0xe6));
    p.drawEllipse(QPointF(36, 0), 8, 8);
    // The pencil is turned by 200 degrees against the arm, so it stands out from the hand.
    bleistift(p, QPointF(52, -14), 200, 26);
    p.restore();
    p.drawPixmap(QRect(0, 0, 124, 156), kopf);
    return b;
}

QPixmap knopf(bool gedrueckt, int zahl) {
    QPixmap b(96, 96);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    // A pressed face moves down 4 px onto its shadow, which is drawn at y 10. The face then sits
    // at y 8 instead of 4.
    const int tief = gedrueckt ? 4 : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(6, 10, 84, 84));
    p.setPen(QPen(kUmriss, 3));
    p.setBrush(gedrueckt ? QColor(0x2b, 0x93, 0x48) : QColor(0x4c, 0xb9, 0x44));
    p.drawEllipse(QRectF(4, 4 + tief, 84, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, gedrueckt ? 40 : 90));
    p.drawEllipse(QRectF(18, 12 + tief, 44, 22));
    // Pencils are drawn 18 px apart: with zahl 2 the tips are at x 26 and 44. With zahl 0 no
    // pencil is drawn.
    for (int i = 0; i < zahl; ++i) bleistift(p, QPointF(26 + i * 18, 70 + tief), -60, 46);
    return b;
}

Bild* tuer(QWidget* fenster) {
    return neuesBild(fenster, QStringLiteral("imgende"),
                     {.bild = bilder::bild(QStringLiteral("imgTür"), 0),
                      .stretch = true,
                      .pixel = QRect(740, 526, 49, 66),
                      .hand = true,
                      .tipp = QStringLiteral("zurück")});
}

}  // namespace Spurbilder
