// Removing a child's account: the accounts page's step, kept apart so that it can be run and cut off
// without a window.
#pragma once

#include <QString>

enum class Entfernt { Ganz, Teilweise, Nichts };

// Removes the account under the class folder's lock (nested in a lock the caller holds), so that nothing of
// it passes to a new account of that name: the folder leaves its name in one step (renamed to a leftover
// name of the write layer, which the clean-up knows), then the marker goes, then the renamed folder.
// A process ended at any point leaves the old account whole or nothing a new one would find.
// Ganz: nothing of it is left. Teilweise: no account of that name is left, but the marker or some files
// of the renamed folder stayed. Nichts: nothing was deleted (the lock, a folder that cannot be renamed).
// grund says why (German) unless Ganz. Links are never followed: a linked account folder goes as a link,
// and nothing is deleted when the class is reached through one.
Entfernt KinderKontoEntfernen(const QString& klasse, const QString& kind, QString* grund = nullptr);
