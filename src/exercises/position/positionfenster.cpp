/*
 * Registers each window of the sound-position exercise under its name together with a factory, and
 * marks four fonts to be prepared ahead of use.
 */
#include "exercises/position/positionfenster.h"

#include "exercises/position/einstwohoerstdu.h"
#include "exercises/position/wolaut.h"
#include "exercises/position/wolautanlauttab.h"
#include "platform/schriften.h"
#include "platform/steuerelemente.h"

void PositionFensterRegistrieren() {
    // Formular calls a factory only when the name is asked for. The names must match the ones used
    // with Formular::holen and finden, such as "woLautAnlauttab" in WoLaut.
    Formular::registrieren(QStringLiteral("WoLaut"), [] { return new WoLaut; });
    Formular::registrieren(QStringLiteral("woLautAnlauttab"), [] { return new woLautAnlauttab; });
    Formular::registrieren(QStringLiteral("einstwohoerstdu"), [] { return new einstwohoerstdu; });
    // The fonts of its first paint, made while the child picks a tile.
    Schriften::vormerken(QList<QFont>{schrift(QStringLiteral("QuarzN"), 20, true), schrift(QStringLiteral("QuarzN"), 26, true), schrift(QStringLiteral("Arial"), 11, true), schrift(QStringLiteral("Arial"), 13, true)});
}
