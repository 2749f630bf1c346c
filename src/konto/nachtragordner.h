// One pass's work in one child's folder: its kept steps stored under the folder's lock with one write of each
// file, and the folder's list of stored steps kept (nachtragabgleich.h).
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "konto/nachtragabgleich.h"
#include "konto/nachtragjournal.h"

namespace Nachtrag {

// What one pass did: steps that left the list (stored, dropped, set aside), their messages, the folders' list
// entries the journal is to say are done, and whether steps ready to be stored are left for the next pass.
struct Ergebnis {
    QSet<QString> fertig;
    QStringList fehler;
    QList<Eintrag> beiseite;
    QStringList beiseiteGruende;
    QHash<QString, QList<Quittung>> quittungen;
    bool weiter = false;
    bool genommen = false;  // the journal was found taken: the pass stopped
};

// A store that cannot be reached (a share not mounted yet, a moved store) lacks the classes' folder above
// the account's: its steps wait. Only where that is there does a missing account count as gone.
bool ablageErreichbar(const QString& kontoordner);

// The kept steps of one folder, in their order, under one lock with one write of each file: all of them
// stored, or (a step that fails) each alone; steps for another account than the folder's, or for a file
// that is no child's record file of its store (zielFinden), are set aside, and steps the folder's list has as
// stored already (before a kill, or by a start that took the journal) are done. The list's entries the journal
// says are done go with the same write.
// A held or unreachable folder keeps them all: its lock is tried once, without a wait, and the steps read
// only files of that folder, which join that lock. Steps that were in the journal are stored only while the
// journal stands, looked at under the lock: a start elsewhere takes a journal before it stores from it.
void ordnerSpeichern(const QString& ordner, const QList<Eintrag>& aufbewahrt, Ergebnis& r);

// The list entries of a folder no step of this pass reached: removed with one try of its lock; a held folder
// keeps them for a later pass.
void nurQuittieren(const QString& echt);

}  // namespace Nachtrag
