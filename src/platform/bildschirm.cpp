/*
 * Centres a top-level window on its own screen, or else the primary one, by its frame size, so the
 * window's decorations count.
 */
#include "platform/bildschirm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void zentrieren(QWidget* fenster, Schirmteil teil) {
    QScreen* s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect schirm = teil == Schirmteil::Frei ? s->availableGeometry() : s->geometry();
    const QSize aussen = fenster->frameGeometry().size();
    // A window larger than the area gets a negative offset and starts before the area's edge.
    fenster->move(schirm.left() + (schirm.width() - aussen.width()) / 2,
                  schirm.top() + (schirm.height() - aussen.height()) / 2);
}
