// What the story workshop, the mailbox and the story gallery share on top of the exercise base: their
// backdrop, and a door that stores the child's text only after it has closed, as every other close does.
#pragma once

#include <QColor>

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
    // Any other close stores what the door stores; a text that can be stored nowhere keeps the window open.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // The door imgende at its place (twips), its click going to imgende_MouseDown().
    void türAnlegen(int links, int oben);
    // The door (a second click meanwhile does nothing). It stores only after it has closed, so that a
    // text that can be stored nowhere keeps the window open with the child's work still on screen.
    virtual void imgende_MouseDown();
    void vorDerTür() override {}
    // Stores the open text unless the window's opening never loaded one; false keeps the window open.
    bool nachDerTür() override;
    // Stores the open text as the door does; false when it could be stored nowhere, not even as a rescue copy.
    virtual bool sichern() { return true; }

    bool aktiviert_ = false;  // the text is loaded: from now on every close stores it
    QByteArray textStand_;    // Geschichten::stand of the open text as loaded or last stored

private:
    // The door has stored the text and leaves. While it is only closing (its sound and picture), nothing is
    // stored yet: a close then stores.
    bool gespeichertVerlassen() const { return wirdVerlassen() && !türLäuft(); }

    QString hintergrundDatei_;
    QColor ersatz_;
};
