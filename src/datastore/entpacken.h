// Unpacking a package archive: plain files with plain names only, checked CRCs, budgets for
// entries and bytes, each file written through the write layer and there whole or not at all.
#pragma once

#include <QString>
#include <functional>

#include "platform/speichern.h"

namespace Entpacken {

struct Ergebnis {
    int code = 0;        // -1 the archive does not exist, else 0
    int dateien = 0;     // files written
    int abgelehnt = 0;   // entries refused (links, folders, unsafe names); unpacking goes on past them
    QString beschaedigt;    // not empty: the archive is damaged or holds more than its budgets (German); unpacking stopped there
    QString schreibfehler;  // not empty: a file or the folder could not be written (German); unpacking stopped there
};

// Runs after each file written; false stops unpacking there. Without one, the window's events are handled
// after each file; a thread of its own passes one that touches no window.
using JeDatei = std::function<bool()>;

// Unpacks every file of the archive into the folder (made when missing). With Sync::Gesammelt the caller
// syncs the file system before it counts the files as stored.
Ergebnis archiv(const QString& archivPfad, const QString& ordner, long long maxBytes, int maxEintraege,
                Speichern::Neuschrift::Sync sync = Speichern::Neuschrift::Sync::Einzeln, const JeDatei& jeDatei = {});

}  // namespace Entpacken
