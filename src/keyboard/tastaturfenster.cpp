#include "keyboard/tastaturfenster.h"

#include "keyboard/padmod.h"

void TastaturFensterRegistrieren() { Formular::registrieren(QStringLiteral("Padmod"), [] { return new Padmod; }); }
