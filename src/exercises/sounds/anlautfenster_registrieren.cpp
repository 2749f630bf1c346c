#include "exercises/sounds/anlautfenster_registrieren.h"

#include "exercises/sounds/anlautvgl.h"
#include "exercises/sounds/bibu.h"
#include "exercises/sounds/memory.h"

void AnlautfensterRegistrieren() {
    Formular::registrieren(QStringLiteral("Bibu"), [] { return new Bibu; });
    Formular::registrieren(QStringLiteral("AnlautVgl"), [] { return new AnlautVgl; });
    Formular::registrieren(QStringLiteral("Memory"), [] { return new Memory; });
}
