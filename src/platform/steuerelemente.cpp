/*
 * Builds the small controls the windows are made of: the helper functions create a label, button
 * or group box as a child of the given parent, name it, set its font, colour or geometry and
 * return it for the caller to use. Rahmen and Klicklabel pass mouse moves and left presses on to
 * callbacks that a window assigns after construction.
 */
#include "platform/steuerelemente.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/formular.h"

Rahmen::Rahmen(QWidget* parent, const QString& name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // Without mouse tracking Qt reports moves only while a button is held, so MouseMove would not
    // fire on plain hovering.
    setMouseTracking(true);
}

void Rahmen::mouseMoveEvent(QMouseEvent* e) {
    // MouseMove stays empty until a window assigns it, and the event still goes on to QFrame.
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

QPushButton* neuerKnopf(QWidget* parent, const QString& name, const QString& text, const QRect& geometrie) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometrie);
    b->setCursor(Formular::zeigeHand());
    return b;
}

QGroupBox* neueGruppe(QWidget* parent, const QString& name, const QString& titel, const QRect& geometrie) {
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(name);
    g->setGeometry(geometrie);
    return g;
}

QFont schrift(const QString& name, double punkte, bool fett) {
    QFont f(name);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}

Klicklabel::Klicklabel(QWidget* parent, const QString& name) : QLabel(parent) { setObjectName(name); }

void Klicklabel::mousePressEvent(QMouseEvent* e) {
    // A left press is consumed only when a callback is set; any other press, or one with no
    // MouseDown, goes to QLabel's own handling.
    if (e->button() == Qt::LeftButton && MouseDown) MouseDown();
    else QLabel::mousePressEvent(e);
}
