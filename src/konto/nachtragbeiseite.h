// Kept steps that can never be stored where they were kept for (an account gone or made again, a file that is no
// child's record file): set aside in a file of their own beside the local files ("<random>.json.beiseite", the
// whole-list form), for a person to look at.
//
// Rules:
// - Set aside first, then out of the journal, then said: a kill at any point sets each step aside once. A step
//   whose id a set-aside file holds already is not written again (those files are read within a budget).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "konto/nachtragjournal.h"

namespace Nachtrag {

// Writes the steps aside; the message to show once they have left the journal ("" where there are none).
QString beiseiteSchreiben(const QList<Eintrag>& schritte, const QStringList& gruende);

}  // namespace Nachtrag
