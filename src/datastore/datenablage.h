// Globals of the data store download and its registration.
#pragma once

#include <QString>

extern QString ZielOrdner;      // where the download fetches, unpacks and sorts in; ends in a separator
extern QString AlternativPfad;  // the central folder named at first start, empty when none
extern QString DownloadUrl;     // the address about to be fetched

void DatenablageFensterRegistrieren();

// Replaces a file with a copy of another through the write layer, so a failed copy leaves the old one; never
// onto itself, through a link or into a folder that is not there (true: nothing to do). False and grund
// (German) when it could not be copied.
bool DateiErsetzen(const QString& von, const QString& nach, QString* grund = nullptr);
