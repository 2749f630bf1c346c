// The floating initial-sound table of the sound-position exercise, for now an empty floating window
// that the exercise opens, places, hides and closes.
#pragma once

#include "platform/formular.h"

class woLautAnlauttab : public Formular {
public:
    woLautAnlauttab();
};
