// The few values the windows share: data store, current class and child, teacher code, voice and font.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "konto/ablage.h"

extern QString ProgrammOrdner;
extern QString LehrkraftCode;
extern QString Sprechstimme;
extern QString SchriftName;
extern QString OrdnerPfad;

// The Linux account this program runs as, as messages name it (its number where it has no name).
QString Benutzerkonto();

// The default teacher code, used where the stored code is empty.
QString StandardLehrkraftCode();
// A record of "vzrb.dem" that holds a default while it is empty (the teacher code, the voice).
struct Vorgabe {
    int satz;
    QString wert;
};
// The values of these records, in this order. Where one reads empty, it is read again under the store's lock
// and the default written only if it still is empty: a value another workstation wrote meanwhile stays and is
// the one returned. While another workstation holds the store past the lock's wait, an empty record gives its
// default without writing it (a later load does), and so does every load with schreiben false. Throws
// LaufzeitFehler when the file cannot be read or written.
QStringList EinstellungenMitVorgabe(const QList<Vorgabe>& vorgaben, bool schreiben = true);
// Reads record 5 of "vzrb.dem" into LehrkraftCode; an empty record becomes the default code and is
// written back as above, so that an empty entry never matches. Throws LaufzeitFehler when the file fails.
void LehrkraftCodeLaden();
