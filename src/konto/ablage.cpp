/*
 * Holds the program-wide store path and the open account's class and child.
 */
#include "konto/ablage.h"

QString DatenablagePfad;
QString AktuelleKlasse;
QString AktuellesKind;
