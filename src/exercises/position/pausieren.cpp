/*
 * Pausieren hands the whole pause straight to MM::Pausi.
 */
#include "exercises/position/pausieren.h"

#include "core/mm.h"

void Pausieren(double sekunden) { MM::Pausi(sekunden); }
