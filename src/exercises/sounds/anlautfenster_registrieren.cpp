#include "exercises/sounds/anlautfenster_registrieren.h"

#include "exercises/sounds/bibu.h"

void AnlautfensterRegistrieren() {
    Formular::registrieren(QStringLiteral("Bibu"), [] { return new Bibu; });
}
