// What the story workshop, the mailbox and the story gallery share on top of the exercise base: their
// backdrop, and a door that stores the child's text only after it has closed, as every other close does.
#pragma once

#include <QColor>
#include <QPixmap>

#include "core/uebungsfenster.h"

class Schreibfenster : public Uebungsfenster {
public:
    Bild* imgende = nullptr;

    // The program ends: the open text is stored as the door stores it.
    void arbeitSichern() override;

protected:
    // hintergrund: the backdrop's file in the store; ersatz fills the window when it cannot be read.
    Schreibfenster(const QString& name, const QString& hintergrund, const QColor& ersatz);

    // Centres the window and reads its backdrop; the windows do the rest of their loading after it.
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;
    // Any other close stores what the door stores; a text that can be stored nowhere keeps the window open.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // The door imgende at its place (twips), its click going to imgende_MouseDown().
    void türAnlegen(int links, int oben);
    // The door: its sound and the closed door first (a second click meanwhile does nothing), then
    // nachDerTür(), then the menu. Storing after the door lets a text that can be stored nowhere keep
    // the window open with the child's work still on screen.
    virtual void imgende_MouseDown();
    // What the window does once its door has closed; false keeps the window open. Stores the open text
    // unless the window's opening never loaded one.
    virtual bool nachDerTür();
    // Stores the open text as the door does; false when it could be stored nowhere, not even as a rescue copy.
    virtual bool sichern() { return true; }

    bool aktiviert_ = false;  // the text is loaded: from now on every close stores it
    bool verlassen_ = false;  // the door's steps have run

private:
    QString hintergrundDatei_;
    QColor ersatz_;
    QPixmap hintergrund_;
    bool türLäuft_ = false;  // this door's own steps: the base's türLäuft() tells only of türGehen()
};
