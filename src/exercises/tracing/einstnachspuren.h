// The teacher page of letter tracing: the child's test results per sound and its writing style.
#pragma once

#include "platform/formular.h"

class QLabel;
class QRadioButton;
class ShockwaveFlash;

class einstNachspuren : public Formular {
public:
    einstNachspuren();

protected:
    void Form_Load() override;

private:
    void optDuktus_Click();

    Steuerfeld<QLabel*, 1, 35> LblNachspuren1;
    Steuerfeld<QLabel*, 1, 35> LblNachspuren2;
    Steuerfeld<QLabel*, 1, 35> LblNachspuren3;
    Steuerfeld<QLabel*, 1, 2> LblNachspurenGesamt;
    Steuerfeld<QRadioButton*, 1, 2> optDuktus;
    ShockwaveFlash* Flash1;
    ShockwaveFlash* Flash2;
};

// The overall mean of the page: the means above 0, averaged and cut to one decimal; 0 for none.
double NachspurenGesamtmittel(const double (&mittel)[35]);
// A number as the page shows it, with a decimal comma.
QString NachspurenZahl(double wert);
