// Globals of the data store download and its registration.
#pragma once

#include <QString>

extern QString ZielOrdner;      // where the download fetches, unpacks and sorts in; ends in a separator
extern QString AlternativPfad;  // the central folder named at first start, empty when none
extern QString DownloadUrl;     // the address about to be fetched

void DatenablageFensterRegistrieren();

// A file of the store (path as the package list names it) that holds a school's own settings, the teacher
// code among them: the download never replaces it where it is there already.
bool Schuleinstellungen(const QString& pfad);
// A file of the store that is the school's own where it is there: its settings, and everything below
// Klassen (its classes and children's accounts), the folder's name in any letter case. The download fills
// in only what is missing of these.
bool Schuldaten(const QString& pfad);

// What a download or a first start cut off (a kill, a power cut) left in the store's real folder, removed
// while the caller holds the folder's download lock, so that no download runs there: the unpacked packages
// (Dabldown), the temporary files of the list and the packages; the temporary files of the teacher
// settings while the folder's write lock is free; and the files of this computer's write tests whose
// process has ended.
void DownloadresteEntfernen(const QString& echteAblage);
// The same in a store that is complete, where no download looks any more, when a download cut off at its very
// end left its unpacked packages there: only while this process can take the download lock, so that another
// computer's download still at work keeps its files.
void DownloadresteImKomplettenOrdner(const QString& echteAblage);

// Replaces a file with a copy of another through the write layer, so a failed copy leaves the old one; never
// onto itself, through a link or into a folder that is not there (true: nothing to do). False and grund
// (German) when it could not be copied.
bool DateiErsetzen(const QString& von, const QString& nach, QString* grund = nullptr);
