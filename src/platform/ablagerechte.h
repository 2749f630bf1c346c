// The rights of what the program makes in the store. The process keeps the umask the account started it
// with, so that files and folders outside the store (the account's own, and what libraries make in the
// home) are made as the account says; only what lies in the store is given the store's rule afterwards, by
// the file or folder's own descriptor. Safe from any thread (the download unpacks in a second one).
#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

namespace Ablagerechte {

// The store's folder (resolved here, links too) and the umask for what is made below it; none: as the
// account's umask gives, nothing to change.
void setzen(const QString& ordner, std::optional<mode_t> maske);

// A file or folder this program has just made at pfad, open as fd: below the store it gets the mode asked
// at its making (0666 for a file, 0777 for a folder) less the store's umask, a folder keeping its setgid;
// elsewhere it stays as made.
void anwenden(int fd, const QString& pfad, mode_t angefragt);

// One folder made (as mkdir: false where it was there already or cannot be made, errno set), with mode
// neu before the umask, then the store's rule.
bool ordnerAnlegen(const QString& pfad, mode_t neu = 0777);

// The folder and every missing one above it made, each as ordnerAnlegen does; true where it is a folder
// afterwards.
bool ordnerPfadAnlegen(const QString& pfad, mode_t neu = 0777);

}  // namespace Ablagerechte
