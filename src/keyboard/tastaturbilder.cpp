/*
 * Draws the writing keyboard's artwork at run time, one pixmap per call: each function makes a
 * fresh pixmap, paints it with its own QPainter and returns it, sharing only the three colour
 * constants. The key field and the editor board take frames whose rectangles are already in the
 * pixmap's pixels. The rare-sound switch has a fixed size, while the slider, mode panel and lever
 * take their size from the caller. Slider and lever start transparent so they can lie over another
 * picture; the others fill their whole area first.
 */
#include "keyboard/tastaturbilder.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace Tastaturbilder {

namespace {
const QColor kGrund(0, 0, 207);
const QColor kRahmen(150, 170, 255);
const QColor kTaste(230, 236, 255);

// Transparent start for the pieces that are laid over another picture (slider, lever).
QPixmap leer(QSize g) {
    QPixmap p(g);
    p.fill(Qt::transparent);
    return p;
}
}  // namespace

QPixmap tastenfeld(const std::vector<Rahmen>& rahmen) {
    QPixmap bild(Feldgroesse);
    bild.fill(kGrund);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    for (const Rahmen& r : rahmen) {
        // The frame grows by 1.5 pixels on every side, so the 2-pixel pen runs around the key's
        // rectangle rather than across it.
        const QRectF a = QRectF(r.flaeche).adjusted(-1.5, -1.5, 1.5, 1.5);
        p.setPen(QPen(kRahmen, 2));
        // A frame without a sign is filled dark; one with a sign is filled light so its dark text
        // reads.
        p.setBrush(r.zeichen.isEmpty() ? QColor(20, 20, 160) : kTaste);
        p.drawRoundedRect(a, 5, 5);
        if (!r.zeichen.isEmpty()) {
            p.setPen(QColor(0, 0, 120));
            p.drawText(a, Qt::AlignCenter, r.zeichen);
        }
    }
    return bild;
}

QPixmap beschriftetesFeld(QSize groesse, const std::vector<Rahmen>& rahmen, int h) {
    QPixmap bild(groesse);
    bild.fill(QColor(80, 120, 235));  // lighter than the writing keyboard's: the dark blue rare-sound frames must show on it
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Andika"));
    // The caption font is 3 pixels under the strip height but never under 8: h = 16 gives 13, h =
    // 10 gives 8.
    f.setPixelSize(std::max(8, h - 3));
    f.setBold(true);
    p.setFont(f);
    for (const Rahmen& r : rahmen) {
        // The frame reaches h + 1.5 pixels above the key area; that band is the caption strip, and
        // the caption is drawn in white in the top h + 1 pixels of the frame.
        const QRectF a = QRectF(r.flaeche).adjusted(-2.5, -h - 1.5, 2.5, 2.5);
        p.setPen(QPen(kRahmen, 2));
        p.setBrush(QColor(20, 20, 160));
        p.drawRoundedRect(a, 4, 4);
        p.setPen(Qt::white);
        p.drawText(QRectF(a.left(), a.top(), a.width(), h + 1), Qt::AlignCenter, r.zeichen);
    }
    return bild;
}

QPixmap giftschalter(Giftschalter stellung) {
    const QSize g = Giftschaltergroesse;
    QPixmap bild(g);
    // Anfang and Offen both take the not-covered branch, so they paint the same sunken face; only
    // Zu is raised.
    const bool zu = stellung == Giftschalter::Zu;
    bild.fill(zu ? QColor(192, 192, 192) : QColor(224, 224, 224));
    QPainter p(&bild);
    // Raised: light top-left, dark bottom-right; sunken the other way round.
    const QColor hell = Qt::white, dunkel(96, 96, 96);
    const QRect r(0, 0, g.width() - 1, g.height() - 1);
    p.setPen(QPen(zu ? hell : dunkel, 2));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QPen(zu ? dunkel : hell, 2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    const int versatz = zu ? 0 : 1;  // a pressed button's text moves down right
    p.drawText(QRect(versatz, 3 + versatz, g.width(), 18), Qt::AlignCenter, QStringLiteral("Die Laute Y, X, C, V, CH"));
    const QRect zeile(versatz, 21 + versatz, g.width(), 18);
    // Not covered: one plain line "zulassen" and done.
    if (!zu) {
        p.drawText(zeile, Qt::AlignCenter, QStringLiteral("zulassen"));
        return bild;
    }
    QFont fett = f;
    fett.setBold(true);
    fett.setUnderline(true);
    const QString nicht = QStringLiteral("nicht"), rest = QStringLiteral(" zulassen");
    // Covered: "nicht" in bold underline and " zulassen" in plain type are measured separately and
    // centred as one run; with widths 30 and 50 in the 155-pixel switch, x = (155 - 80) / 2 = 37.
    const int b1 = QFontMetrics(fett).horizontalAdvance(nicht), b2 = QFontMetrics(f).horizontalAdvance(rest);
    int x = (g.width() - b1 - b2) / 2;
    p.setFont(fett);
    p.drawText(QRect(x, zeile.top(), b1, zeile.height()), Qt::AlignVCenter | Qt::AlignLeft, nicht);
    p.setFont(f);
    // The plain part starts where the bold word ends, with two spare pixels of width.
    p.drawText(QRect(x + b1, zeile.top(), b2 + 2, zeile.height()), Qt::AlignVCenter | Qt::AlignLeft, rest);
    return bild;
}

QPixmap schieber(QSize g, int stellungen, int stellung, const QString& links, const QString& rechts) {
    QPixmap bild = leer(g);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(std::max(9, g.height() * 2 / 5));
    f.setBold(true);
    p.setFont(f);
    // Without a left word the track runs with a 4-pixel margin; with one, each end word gets a
    // quarter of the width. The right word uses the same margin as the left.
    const int rand = links.isEmpty() ? 4 : g.width() / 4;
    const QRectF bahn(rand, g.height() / 2.0 - 4, g.width() - 2 * rand, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawRoundedRect(bahn, 4, 4);
    p.setPen(Qt::white);
    if (!links.isEmpty()) p.drawText(QRectF(0, 0, rand, g.height()), Qt::AlignCenter, links);
    if (!rechts.isEmpty()) p.drawText(QRectF(g.width() - rand, 0, rand, g.height()), Qt::AlignCenter, rechts);
    const double r = g.height() / 2.0 - 2;
    // Positions 1..n spread evenly between the track ends, inset by the knob radius. In a 200 x 30
    // slider without words (track 4..196, r = 13) with 3 positions, position 2 lands at 17 + 166 /
    // 2 = 100. A single position puts the knob in the track's centre.
    const double x = stellungen > 1 ? bahn.left() + r + (bahn.width() - 2 * r) * (stellung - 1) / (stellungen - 1) : bahn.center().x();
    p.setPen(QPen(QColor(120, 60, 0), 2));
    p.setBrush(QColor(255, 200, 40));
    // The clamp keeps the whole knob inside the pixmap, even for a position outside 1..n.
    p.drawEllipse(QPointF(std::clamp(x, r + 1, g.width() - r - 1), g.height() / 2.0), r, r);
    return bild;
}

QPixmap modusfeld(QSize g, const QRect& schieber) {
    QPixmap bild(g);
    bild.fill(QColor(0, 0, 160));
    QPainter p(&bild);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Colour emoji come as large bitmaps: drawn big, then scaled into the panel, one above each of the
    // slider's three stops.
    const QString zeichen[3] = {QStringLiteral("✏️"), QStringLiteral("👂✏️"), QStringLiteral("👂")};
    // Each cell is a third of the slider's width and reaches from the top down to 2 pixels above
    // the slider.
    const int zelle = schieber.width() / 3, hoehe = schieber.top() - 2;
    for (int i = 0; i < 3; ++i) {
        QImage gross(zelle * 4, hoehe * 4, QImage::Format_ARGB32_Premultiplied);
        gross.fill(Qt::transparent);
        QPainter q(&gross);
        QFont f(QStringLiteral("Noto Color Emoji"));
        // The middle cell holds two emoji, so its font is capped at half the large image's width;
        // all three are capped at three quarters of its height. With zelle 60 and hoehe 40, the
        // 240 x 160 image gets 120 pixels for each cell.
        f.setPixelSize(std::min(hoehe * 3, zelle * 4 / (i == 1 ? 2 : 1)));
        q.setFont(f);
        q.drawText(gross.rect(), Qt::AlignCenter, zeichen[i]);
        // Painting into the large image must end before p draws from it.
        q.end();
        p.drawImage(QRect(schieber.left() + i * zelle, 1, zelle, hoehe), gross);
    }
    return bild;
}

QPixmap hebel(QSize g, bool unten) {
    QPixmap bild = leer(g);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const double mitte = g.width() / 2.0;
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(150, 150, 150));
    // An 8-pixel groove runs down the middle, 4 pixels short of the top and bottom.
    p.drawRoundedRect(QRectF(mitte - 4, 4, 8, g.height() - 8), 4, 4);
    const double r = g.width() / 2.0 - 2;
    // The knob fills the width less 2 pixels on each side. It sits 2 pixels from the bottom when
    // down (green) or 2 pixels from the top when up (red).
    const double y = unten ? g.height() - r - 2 : r + 2;
    p.setBrush(unten ? QColor(40, 170, 40) : QColor(220, 40, 40));
    p.drawEllipse(QPointF(mitte, y), r, r);
    return bild;
}

}  // namespace Tastaturbilder
