// The entry screen of letter tracing: two writing films, the robot's explanation, the way into the
// training or the test, and the door back.
#pragma once

#include "core/uebungsfenster.h"

class Bild;
class QLabel;
class ShockwaveFlash;

class Nachspuren0 : public Uebungsfenster {
public:
    Nachspuren0();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Image3_MouseDown();
    void imgOk_MouseDown(int index);
    void imgende_MouseDown();
    bool Bildzeigen(int bild, double sekunden);

    Bild* Image1;
    Steuerfeld<Bild*, 0, 5> Image2;
    Bild* Image3;
    Steuerfeld<Bild*, 0, 1> Image4;
    Steuerfeld<Bild*, 1, 2> imgOk;
    Bild* imgende;
    QLabel* lblKind;
    QLabel* lblWarten;
    ShockwaveFlash* Flash1;
    ShockwaveFlash* Flash2;
};

// Makes the tracing windows and their teacher page known by their names.
void NachspurenRegistrieren();
