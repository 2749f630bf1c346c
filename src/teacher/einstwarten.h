// The "Bitte warten..." window that covers the page area while pages are closed and opened.
#pragma once

#include "platform/formular.h"

class QLabel;

class einstWarten : public Formular {
public:
    einstWarten();

protected:
    void Form_Load() override;

private:
    QLabel* Label1;
};
