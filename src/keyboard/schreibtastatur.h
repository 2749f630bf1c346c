// The keyboard of the writing windows (story workshop, mailbox): 49 keys that write into the host's rich
// text box, the write and sound modes, the case switch, the pad button and the key sounds.
#pragma once

#include <functional>

#include "keyboard/tastatur.h"

class RichTextBox;
class Rahmen;

class Schreibtastatur : public Tastatur {
public:
    // Builds frmPad (hidden) with the keys, frmPad2 (visible) with the mode switch, the hidden picture
    // holders and the pad button PadKnopf on the host window, placed for an 800 x 600 window.
    Schreibtastatur(Formular* host, RichTextBox* rtfText);

    // At each activation of the host: the child's layout, the labels, the case from Buchstabenmodus
    // (1 upper and lower case, 2 capitals only), mode 2, direction +1, Padseite 2. frmPad and frmPad2 stay.
    void einrichten(int buchstabenmodus);

    // The handlers of the host's controls.
    void Taste_MouseDown(int index);
    void Padausgabe();
    void PadEinst_MouseDown(int index);
    void padgroß_MouseDown(int index);
    void PadKnopf_MouseDown();

    // What differs between the hosts.
    std::function<bool()> darfSchreiben;        // the mailbox writes only into its own white mail
    std::function<void(int index)> vorTaste;    // the mailbox hides its delete question first
    enum class Schalter { Modus, Gross, Knopf };
    std::function<void(Schalter)> vorSchalter;  // the mailbox hides its panels first
    std::function<void()> nachEinfuegen;        // the story workshop updates the open story's icon

    Rahmen* frmPad = nullptr;
    Rahmen* frmPad2 = nullptr;
    Steuerfeld<Bild*, 0, 2> padgroß;   // (0) the switch, (1) lower-case and (2) capital picture, hidden
    Steuerfeld<Bild*, 0, 3> PadEinst;  // (0) the switch, (1)..(3) the pictures of the modes, hidden
    Steuerfeld<Bild*, 1, 2> Dreh;      // (1) keyboard shown, (2) hidden: pictures of the pad button
    Bild* PadKnopf = nullptr;
    RichTextBox* rtfText;

    // The keyboard state of the host.
    int Padmodus = 2;    // 1 write, 2 write and sound, 3 sound only
    int Padrichtung = 1;
    int Padseite = 2;    // 1 shown, 2 hidden
    Tastentabelle::Schreibweise Schreibweise = Tastentabelle::Schreibweise::Kleinbuchstaben;
    QString Tastenbuchstabe;

private:
    // The constructor's parts; host is the writing window.
    void tastenfeldAnlegen();
    void grossschreibungAnlegen(Formular* host);
    void modusAnlegen(Formular* host);
    void padknopfAnlegen(Formular* host);

    void schreibweiseSetzen(Tastentabelle::Schreibweise weise);
    void klick(const QString& datei);
};
