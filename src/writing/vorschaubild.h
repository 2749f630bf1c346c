// The picture panel's preview: a grey box that shows a word picture centred (scaled down when larger)
// and reports presses and mouse moves, as the workshop's picture box does.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class Vorschaubild : public QWidget {
public:
    Vorschaubild(const QString& name, QWidget* parent);
    void setPicture(const QPixmap& bild);
    const QPixmap& Picture() const { return bild_; }

    std::function<void()> MouseDown;
    std::function<void()> MouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QPixmap bild_;
};
