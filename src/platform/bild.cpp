/*
 * A picture control that holds either a pixmap or a function that decodes one later. Picture()
 * calls that function once, keeps its result and drops the function, so the first paint or zeigt
 * call does the decoding. Without stretch the control resizes to its picture, or to the size given
 * for a pending one; with stretch the picture fills the control. Mouse events go to the window's
 * handlers, and Click fires only for a left press and a release inside the control.
 */
#include "platform/bild.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include "platform/formular.h"
#include "platform/twips.h"

void nurFormat(QImageReader& leser, const char* format) {
    leser.setFormat(format);
    leser.setAutoDetectImageFormat(false);
}

Bild::Bild(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void Bild::setPicture(const QPixmap& bild) {
    // Drops any pending source, so Picture() cannot later replace this picture with a decoded one.
    quelle_ = nullptr;
    bild_ = bild;
    if (!bild_.isNull()) groesseUebernehmen(bild_.deviceIndependentSize().toSize());
    update();
}

void Bild::setPicture(std::function<QPixmap()> quelle, QSize groesse) {
    bild_ = QPixmap();
    quelle_ = std::move(quelle);
    // Kept so that setStretch can resize the control to it while the picture is still undecoded.
    wartendeGroesse_ = groesse;
    groesseUebernehmen(groesse);
    update();
}

const QPixmap& Bild::Picture() const {
    if (quelle_) {
        bild_ = quelle_();
        quelle_ = nullptr;
    }
    return bild_;
}

void Bild::groesseUebernehmen(QSize groesse) {
    if (!stretch_ && !groesse.isEmpty()) resize(groesse);
}

// Picture() is called first, so a pending source is decoded before the cache keys are compared; a
// null picture never matches.
bool Bild::zeigt(const QPixmap& bild) const { return !Picture().isNull() && bild_.cacheKey() == bild.cacheKey(); }

void Bild::setStretch(bool an) {
    stretch_ = an;
    if (quelle_) groesseUebernehmen(wartendeGroesse_);
    else if (!bild_.isNull()) groesseUebernehmen(bild_.deviceIndependentSize().toSize());
    update();
}

void Bild::setTwipsGeometrie(int left, int top, int width, int height) {
    setGeometry(px(left), px(top), px(width), px(height));
}
int Bild::twipsLeft() const { return twips(x()); }
int Bild::twipsTop() const { return twips(y()); }
int Bild::twipsWidth() const { return twips(width()); }
int Bild::twipsHeight() const { return twips(height()); }

void Bild::paintEvent(QPaintEvent*) {
    if (Picture().isNull()) return;
    QPainter p(this);
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);  // the frame pictures are pixel patterns
        p.drawPixmap(rect(), bild_);
    } else {
        p.drawPixmap(0, 0, bild_);
    }
}

void Bild::mousePressEvent(QMouseEvent* e) {
    gedrueckt_ = e->button() == Qt::LeftButton;
    if (MouseDown) MouseDown();
}

void Bild::mouseReleaseEvent(QMouseEvent* e) {
    // For example, a left press inside followed by a drag out and a release outside gives no
    // Click.
    const bool klick = gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    gedrueckt_ = false;
    if (klick && Click) Click();
}

void Bild::mouseMoveEvent(QMouseEvent*) {
    if (MouseMove) MouseMove();
}

Bild* neuesBild(QWidget* eltern, const QString& name, const Bildangaben& a) {
    auto* b = new Bild(name, eltern);
    if (a.stretch) b->setStretch(true);
    // Set before the geometry, so that a given twips or pixel place overrides the picture's size.
    if (!a.bild.isNull()) b->setPicture(a.bild);
    if (!a.twips.isNull()) b->setTwipsGeometrie(a.twips.left(), a.twips.top(), a.twips.width(), a.twips.height());
    else if (!a.pixel.isNull()) b->setGeometry(a.pixel);
    if (a.hand) b->setCursor(Formular::zeigeHand());
    if (!a.tipp.isEmpty()) b->setToolTip(a.tipp);
    if (a.versteckt) b->hide();
    return b;
}
