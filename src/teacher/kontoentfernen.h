// Removing a child's account: the accounts page's step, kept here because it deletes folders through the
// program's folder services.
#pragma once

#include <QString>

// Deletes the marker and the files in the account folder; missing parts are no failure.
// True when neither is left (the folder itself is the caller's: OrdnerLöschen or KinderKontoEntfernen).
bool KontoDateienLoeschen(const QString& klasse, const QString& kind);
// Removes the whole account quietly, under the class folder's lock (nested in a lock the caller holds);
// true when nothing of it is left.
bool KinderKontoEntfernen(const QString& klasse, const QString& kind);
