// "Padmod-Maker": loading the window writes the keyboard model file "Padmod.mdl" from the key table.
#pragma once

#include "platform/formular.h"

class Padmod : public Formular {
public:
    Padmod();

protected:
    void Form_Load() override;
};
