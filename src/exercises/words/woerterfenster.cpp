#include "exercises/words/woerterfenster.h"

#include "exercises/words/durchgliedern2.h"

void WoerterFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("durchgliedern2"), [] { return new durchgliedern2; });
}
