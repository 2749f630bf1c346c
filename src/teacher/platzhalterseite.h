// The stand-in of a settings page that is not built yet: the page's caption and nothing else.
#pragma once

#include "platform/formular.h"

class Platzhalterseite : public Formular {
public:
    Platzhalterseite(const QString& name, const QString& titel);

protected:
    void Form_Load() override;
};
