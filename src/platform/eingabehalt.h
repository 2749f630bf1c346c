// Input meant for a window that cannot take it yet, held back and handed on when it can.
#pragma once

#include <QPointer>

class Formular;
class QWidget;

// Holds input meant for a window for as long as it lives (while the window opens, or waits for something
// before it may act on a click): the first click on the window once it is on screen and every key typed
// to it are kept and handed on in the order they came, from the event loop once the last hold of the
// window has ended; other clicks, wheel turns and touches are dropped. The window's own controls (a teacher
// page's included) are held back; a message box or another window of its own is not.
//
//     Eingabehalt halt(this);  // nothing reaches the window's controls until halt ends
//
// Holds nest (a window held twice is free when both have ended); a null window holds nothing.
class Eingabehalt {
public:
    explicit Eingabehalt(Formular* fenster);
    ~Eingabehalt();
    Eingabehalt(const Eingabehalt&) = delete;
    Eingabehalt& operator=(const Eingabehalt&) = delete;

    // Whether the window is held, or still has kept input to hand on: once false, every click and key kept
    // for it has been handed on (or dropped).
    static bool hältNoch(const Formular* fenster);
    // A control of a held window whose handler may already run: its clicks go through at once, until the
    // window's holds have ended.
    static void durchlassen(QWidget* steuerelement);

private:
    QPointer<Formular> fenster_;
};
