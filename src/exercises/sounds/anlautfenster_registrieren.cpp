/*
 * Registers each initial-sound exercise window and teacher page under its name with a factory, and
 * adds the pre-drawing of their pictures to Vorarbeit.
 */
#include "exercises/sounds/anlautfenster_registrieren.h"

#include "exercises/sounds/anlautvgl.h"
#include "exercises/sounds/bibu.h"
#include "exercises/sounds/einstlautstatistik.h"
#include "exercises/sounds/einstmemory.h"
#include "exercises/sounds/lautbilder.h"
#include "exercises/sounds/memory.h"
#include "platform/vorarbeit.h"

void AnlautfensterRegistrieren() {
    // Each factory builds a new object on every call.
    Formular::registrieren(QStringLiteral("Bibu"), [] { return new Bibu; });
    Formular::registrieren(QStringLiteral("AnlautVgl"), [] { return new AnlautVgl; });
    Formular::registrieren(QStringLiteral("Memory"), [] { return new Memory; });
    Formular::registrieren(QStringLiteral("einstRaduzuz"), [] { return new einstRaduzuz; });
    Formular::registrieren(QStringLiteral("einstAnlautVgl"), [] { return new einstAnlautVgl; });
    Formular::registrieren(QStringLiteral("einstUnterscheiden"), [] { return new einstUnterscheiden; });
    Formular::registrieren(QStringLiteral("einstMemory"), [] { return new einstMemory; });
    // Their buttons, card back and players, drawn while the child picks a tile.
    Vorarbeit::anmelden(AnlautbilderVorzeichnen);
}
