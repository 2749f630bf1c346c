// The data store and whose account is open: the program-wide state the account layer reads itself.
#pragma once

#include <QString>

extern QString DatenablagePfad;  // always ends in a separator
extern QString AktuelleKlasse;
extern QString AktuellesKind;
