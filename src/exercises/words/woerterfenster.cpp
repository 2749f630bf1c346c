/*
 * Makes the word exercises' windows and teacher pages known by name, each with a function that
 * builds a new one, and queues the fonts and art pictures their first paint uses.
 */
#include "exercises/words/woerterfenster.h"

#include "core/bilder.h"
#include "exercises/words/durchgliedern2.h"
#include "exercises/words/einstdurchgliedern.h"
#include "exercises/words/einstverwandeln1.h"
#include "exercises/words/verwandeln.h"
#include "platform/schriften.h"
#include "platform/steuerelemente.h"

void WoerterFensterRegistrieren() {
    // Each name maps to a lambda that makes a new window whenever that name is requested.
    Formular::registrieren(QStringLiteral("durchgliedern2"), [] { return new durchgliedern2; });
    Formular::registrieren(QStringLiteral("verwandeln"), [] { return new verwandeln; });
    Formular::registrieren(QStringLiteral("einstDurchgliedern"), [] { return new einstDurchgliedern; });
    Formular::registrieren(QStringLiteral("einstVerwandeln1"), [] { return new einstVerwandeln1; });
    // The fonts of their first paint, made while the child picks a tile.
    Schriften::vormerken(QList<QFont>{schrift(QStringLiteral("Arial"), 18, true), schrift(QStringLiteral("QuarzN"), 30), schrift(QStringLiteral("QuarzN"), 18, true), schrift(QStringLiteral("QuarzN"), 24), schrift(QStringLiteral("QuarzN"), 16, true)});
    // Each art picture is paired with the size it is wanted at: for example, both eye faces at 180
    // by 120 and the speaker at 120 by 120.
    KunstbilderVormerken({
                          {QStringLiteral("woerter/LampeAktiv.svg"), QSize(28, 28)},
                          {QStringLiteral("woerter/LampeInaktiv.svg"), QSize(28, 28)},
                          {QStringLiteral("woerter/speaker.svg"), QSize(120, 120)},
                          {QStringLiteral("woerter/ohr.svg"), QSize(96, 96)},
                          {QStringLiteral("woerter/augeAuf.svg"), QSize(180, 120)},
                          {QStringLiteral("woerter/augeZu.svg"), QSize(180, 120)}});
}
