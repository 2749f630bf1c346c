// Small controls the windows are built from: a picture that reacts to the mouse, a frame, a label.
#pragma once

#include <QFrame>
#include <QLabel>
#include <functional>

#include "platform/bild.h"

class QGroupBox;
class QPushButton;

// A frame (a page of a window) that reports mouse moves over its free area.
class Rahmen : public QFrame {
public:
    explicit Rahmen(QWidget* parent, const QString& name = QString());
    std::function<void()> MouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

// A label with a given name, font and colours.
QLabel* neuesLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QColor& farbe = Qt::black, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);

// A button with a given name and place that shows the pointing hand.
QPushButton* neuerKnopf(QWidget* parent, const QString& name, const QString& text, const QRect& geometrie);

// A frame with a caption (a group of controls) with a given name and place.
QGroupBox* neueGruppe(QWidget* parent, const QString& name, const QString& titel, const QRect& geometrie);

// A font as the windows give it: name, size in points, bold.
QFont schrift(const QString& name, double punkte, bool fett = false);

// A label that takes mouse presses, as the windows' letter labels do; a disabled or hidden one calls nothing.
class Klicklabel : public QLabel {
public:
    Klicklabel(QWidget* parent, const QString& name);
    std::function<void()> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override;
};
