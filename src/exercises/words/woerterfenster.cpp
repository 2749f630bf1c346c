#include "exercises/words/woerterfenster.h"

#include "exercises/words/durchgliedern2.h"
#include "exercises/words/einstdurchgliedern.h"

void WoerterFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("durchgliedern2"), [] { return new durchgliedern2; });
    Formular::registrieren(QStringLiteral("einstDurchgliedern"), [] { return new einstDurchgliedern; });
}
