// Small pages of the teacher window: the "Bitte warten..." window and the stand-in of a settings page
// that is not built yet (its caption and nothing else).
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

class Platzhalterseite : public Formular {
public:
    Platzhalterseite(const QString& name, const QString& titel);

protected:
    void Form_Load() override;
};
