// What the story workshop, the mailbox and the story gallery share on top of the exercise base: their
// backdrop, and a door that stores only after it has closed.
#pragma once

#include <QColor>
#include <QPixmap>

#include "core/uebungsfenster.h"

class Schreibfenster : public Uebungsfenster {
public:
    Bild* imgende = nullptr;

protected:
    // hintergrund: the backdrop's file in the store; ersatz fills the window when it cannot be read.
    Schreibfenster(const QString& name, const QString& hintergrund, const QColor& ersatz);

    // Centres the window and reads its backdrop; the windows do the rest of their loading after it.
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;

    // The door imgende at its place (twips), its click going to imgende_MouseDown().
    void türAnlegen(int links, int oben);
    // The door: its sound and the closed door first (a second click meanwhile does nothing), then
    // nachDerTür(), then the menu. Storing after the door lets a text that can be stored nowhere keep
    // the window open with the child's work still on screen.
    virtual void imgende_MouseDown();
    // What the window does once its door has closed; false keeps the window open.
    virtual bool nachDerTür() { return true; }

private:
    QString hintergrundDatei_;
    QColor ersatz_;
    QPixmap hintergrund_;
    bool türLäuft_ = false;
};
