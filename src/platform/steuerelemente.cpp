#include "platform/steuerelemente.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/formular.h"

Bild::Bild(QWidget* parent, const QString& name) : QLabel(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setMouseTracking(true);
}

void Bild::setBild(const QPixmap& pm) {
    bild_ = pm;
    update();
}

void Bild::setZeigeHand(bool an) {
    if (an) setCursor(Formular::zeigeHand());
    else unsetCursor();
}

void Bild::mousePressEvent(QMouseEvent* e) {
    gedrueckt_ = true;
    if (MouseDown) MouseDown(e->button());
    else QLabel::mousePressEvent(e);
}

void Bild::mouseReleaseEvent(QMouseEvent* e) {
    const bool war = gedrueckt_;
    gedrueckt_ = false;
    if (war && rect().contains(e->position().toPoint()) && Click && isEnabled()) Click();
}

void Bild::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove) MouseMove();
    QLabel::mouseMoveEvent(e);
}

void Bild::paintEvent(QPaintEvent* e) {
    if (bild_.isNull()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), bild_);
}

Rahmen::Rahmen(QWidget* parent, const QString& name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setMouseTracking(true);
}

void Rahmen::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove) MouseMove();
    QFrame::mouseMoveEvent(e);
}

QLabel* neuesLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font, const QColor& farbe,
                   Qt::Alignment ausrichtung) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    l->setAlignment(ausrichtung);
    return l;
}

QFont schrift(const QString& name, double punkte, bool fett) {
    QFont f(name);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}
