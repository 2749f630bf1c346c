// The few values the windows share: data store, current class and child, teacher code, voice and font.
#pragma once

#include <QString>

#include "konto/ablage.h"

extern QString ProgrammOrdner;
extern QString LehrkraftCode;
extern QString Sprechstimme;
extern QString SchriftName;
extern QString OrdnerPfad;

// The default teacher code, used where the stored code is empty.
QString StandardLehrkraftCode();
// Reads record 5 of "vzrb.dem" into LehrkraftCode; an empty record becomes the default code and is
// written back, so that an empty entry never matches. Throws LaufzeitFehler when the file fails.
void LehrkraftCodeLaden();
