#include "platform/steuerelemente.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/formular.h"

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

Klicklabel::Klicklabel(QWidget* parent, const QString& name) : QLabel(parent) { setObjectName(name); }

void Klicklabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && MouseDown) MouseDown();
    else QLabel::mousePressEvent(e);
}
