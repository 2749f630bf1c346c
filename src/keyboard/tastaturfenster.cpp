#include "keyboard/tastaturfenster.h"

#include "keyboard/einstpad.h"
#include "keyboard/padmod.h"
#include "keyboard/tastenbilder.h"
#include "platform/vorarbeit.h"

void TastaturFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("Padmod"), [] { return new Padmod; });
    Formular::registrieren(QStringLiteral("einstPad"), [] { return new einstPad; });
    // The keys' pictures of the child's layout, decoded while the child picks a tile.
    Vorarbeit::anmelden(Tastenbilder::vorladen);
}
