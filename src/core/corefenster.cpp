/*
 * Registers the core windows with Formular by name: each factory call builds a new start window or
 * menu, while Temp and bilder hand back their single instance.
 */
#include "core/corefenster.h"

#include "core/bilder.h"
#include "core/frmstart.h"
#include "core/haupt.h"
#include "core/temp.h"

void CoreFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("frmStart"), [] { return new frmStart; });
    Formular::registrieren(QStringLiteral("Haupt"), [] { return new Haupt; });
    Formular::registrieren(QStringLiteral("Temp"), [] { return &Temp::instanz(); });
    Formular::registrieren(QStringLiteral("bilder"), [] { return &bilder::instanz(); });
}
