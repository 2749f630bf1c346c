// Whether a folder lies on a share that this system mounts but has not mounted: then the folder is only the
// empty mount point on the local disk, and whatever is written there is lost to the share.
#pragma once

#include <QString>
#include <optional>

namespace Einhaengung {

// A file system the system mounts at a folder, as /etc/fstab or a systemd mount or automount unit names it.
struct Freigabe {
    QString quelle;   // what is mounted ("//server/kritzel", "server:/export"); empty where an automount unit alone names it
    QString punkt;    // the mount point, as the entry gives it
    QString eintrag;  // the file that names it: /etc/fstab or the unit's file
    QString einheit;  // the unit's name where a unit names it
    QString maske;    // the file that masks that unit (a link to /dev/null or an empty file): it cannot start
};

// The share whose mount point is the folder `ordner` (a path of this system) or lies above it, while that share
// is not mounted there; nothing where the folder lies on what is mounted, where no entry names a mount point
// above it, or where the mounted file systems cannot be read.
// A test hook: KH_EINHAENGWURZEL names a folder that stands for "/" for the files read here.
std::optional<Freigabe> nichtEingehaengt(const QString& ordner);

// A message's middle part: that the folder `ordner` (as shown) lies on the share f, which is not mounted, that
// nothing was written there, and how to mount it; lines end in CRLF.
QString hinweis(const QString& ordner, const Freigabe& f);

}  // namespace Einhaengung
