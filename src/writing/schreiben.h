// The story workshop: the child writes, switches and publishes its ten stories, with the writing keyboard
// and the read-aloud robot.
#pragma once

#include <memory>

#include "core/wert.h"
#include "platform/formular.h"

class Bild;
class Lesebot;
class QLabel;
class RichTextBox;
class Schreibtastatur;

class Schreiben : public Formular {
public:
    Schreiben();
    ~Schreiben() override;

    // The keyboard's picture loader and key sound, as the other windows call them.
    void Tastenbelegung();
    void Padausgabe();

    RichTextBox* rtfText = nullptr;
    QLabel* lblKind = nullptr;
    Steuerfeld<Bild*, 1, 10> imgText;
    Bild* imgKreis = nullptr;
    Steuerfeld<Bild*, 1, 10> imgPublizieren;
    Bild* imgRot = nullptr;
    Bild* imgGrün = nullptr;
    Bild* imgende = nullptr;
    std::unique_ptr<Lesebot> lesebot;
    std::unique_ptr<Schreibtastatur> pad;

    Wert AktuellerText;  // the open story, 1-10

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void imgText_Click(int index);
    void imgPublizieren_MouseDown(int index);
    void rtfText_KeyPress(int& KeyAscii);
    void imgende_MouseDown();

    int offeneGeschichte() const;
    void kreisSetzen(int n);
    void geschichteLaden(int n);
    bool geschichteSpeichern();
    bool offenesSpeichernUndMerken();  // the door's save and record 11
    void geschichtenbilderSetzen();
    void geschichtenbildSetzen(int n, bool mitText);
    void schriftAnwenden();

    QPixmap hintergrund_;
    int schriftart_ = 0;       // record 14 as read at the last activation or switch
    bool aktiviert_ = false;   // a story is open
    bool türLäuft_ = false;
    bool verlassen_ = false;   // the door's steps have run
};

void SchreibenRegistrieren();
