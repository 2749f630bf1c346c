#include "keyboard/tastaturfenster.h"

#include "keyboard/einstpad.h"
#include "keyboard/padmod.h"

void TastaturFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("Padmod"), [] { return new Padmod; });
    Formular::registrieren(QStringLiteral("einstPad"), [] { return new einstPad; });
}
