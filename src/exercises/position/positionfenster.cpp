#include "exercises/position/positionfenster.h"

#include "exercises/position/einstwohoerstdu.h"
#include "exercises/position/wolaut.h"
#include "exercises/position/wolautanlauttab.h"

void PositionFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("WoLaut"), [] { return new WoLaut; });
    Formular::registrieren(QStringLiteral("woLautAnlauttab"), [] { return new woLautAnlauttab; });
    Formular::registrieren(QStringLiteral("einstwohoerstdu"), [] { return new einstwohoerstdu; });
}
