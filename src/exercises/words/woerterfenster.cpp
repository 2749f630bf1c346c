#include "exercises/words/woerterfenster.h"

#include "exercises/words/durchgliedern2.h"
#include "exercises/words/einstdurchgliedern.h"
#include "exercises/words/einstverwandeln1.h"
#include "exercises/words/verwandeln.h"

void WoerterFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("durchgliedern2"), [] { return new durchgliedern2; });
    Formular::registrieren(QStringLiteral("verwandeln"), [] { return new verwandeln; });
    Formular::registrieren(QStringLiteral("einstDurchgliedern"), [] { return new einstDurchgliedern; });
    Formular::registrieren(QStringLiteral("einstVerwandeln1"), [] { return new einstVerwandeln1; });
}
