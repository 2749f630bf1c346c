// What a power cut or a killed process leaves: the write layer's temporary files, folders that were being
// made whole or deleted under a temporary name (Speichern::vorlaeufigerName), and the files of work that a
// process holds while it runs. Each goes only once nothing shows that someone may still be writing it.
#pragma once

#include <QString>
#include <ctime>
#include <optional>
#include <sys/types.h>

namespace Aufraeumen {

// What shows that nobody writes a leftover any more. Every clean-up of what a killed process left removes
// through restEntfernen, which takes only a regular file (or, where asked, a folder) itself, never through a
// link, and only where every condition named holds. The callers and what each adds:
// - ordner() below, in every folder the write layer writes, on any workstation: untouched for a day, as the
//   process in a temporary name means nothing on another computer and a write under way touches its file;
//   a folder only with nothing in it touched for a day and no folder's write lock in it held.
// - the start's write test (SchreibtestRestEntfernen): its name says its computer and process, so its file
//   goes once that process has ended, yet only from before this program's start and while nobody holds the
//   file, as a computer cloned from the same image has the same name and process numbers.
// - the download's leftovers (DownloadresteEntfernen): nothing beyond the download lock the caller holds, so
//   that no download writes there, and for the teacher settings' temporaries the folder's write lock.
// - the kept counts (Nachtrag): an ended program's lock file in the user's local folder, once its lock is free
//   (ungehalten) or, where no lock can be set, once its process on this computer has ended (prozess) or nobody
//   touched it for ten minutes (vor); the files it kept, once this program has taken them over; and in a
//   child's folder, under that folder's lock, the record files a pass staged that will never land.
struct Verlassen {
    std::optional<timespec> vor;  // last changed before this
    pid_t prozess = 0;            // this process of this computer has ended (0: none named)
    bool ungehalten = false;      // no living process holds the file (Speichern::Neuschrift::Nutzung::Gehalten):
                                  // its lock is taken without waiting and kept through the removal; where that
                                  // cannot be known (a file system without locks) the file stays
    bool ordner = false;          // a folder goes too, with everything in it (needs vor, which all of it meets)
};

// Removes the leftover at pfad where wenn holds for it. True when it went.
bool restEntfernen(const QString& pfad, const Verlassen& wenn);

// Removes the write layer's leftovers directly in the real folder (names Speichern::vorlaeufig knows), each
// untouched for a day: a temporary file, or a folder with everything in it once nothing in it at any depth was
// touched for a day and no folder's write lock in it is held (its lock file goes with it). Nothing else in the
// folder is touched, its own lock file neither. Only the first call for a folder in this process looks.
void ordner(const QString& echterOrdner);

// A leftover folder with more entries than this, at all depths together, is not looked through and stays.
constexpr int HoechstensEintraege = 2000;

}  // namespace Aufraeumen
