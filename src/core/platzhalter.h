// The window of an exercise that is not built yet: its name, a note and the door back to the menu.
#pragma once

#include "platform/formular.h"

class Platzhalterfenster : public Formular {
public:
    Platzhalterfenster(const QString& name, const QString& titel);

private:
    void imgende_MouseDown();
};
