#include "core/corefenster.h"

#include "core/frmstart.h"

void CoreFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("frmStart"), [] { return new frmStart; });
}
