// Unpacking a package archive: plain files with plain names only, checked CRCs, budgets for
// entries and bytes, each file written under a temporary name and renamed when complete.
#pragma once

#include <QString>

namespace Entpacken {

struct Ergebnis {
    int code = 0;        // -1 the archive does not exist, else 0
    int dateien = 0;     // files written
    int abgelehnt = 0;   // entries refused or broken (links, folders, unsafe names, bad CRC, past a budget)
};

// Unpacks every file of the archive into the folder (made when missing).
Ergebnis archiv(const QString& archivPfad, const QString& ordner, long long maxBytes, int maxEintraege);

}  // namespace Entpacken
