// What the program knows of where it is installed, and the settings a school makes for every account.
#pragma once

#include <QString>

namespace Installation {

// The school's guide as installed beside the program (PREFIX/share/doc/kritzelhafen/school.md, PREFIX being the
// folder above the one the running program lies in); in a build folder, the source tree's.
QString anleitung();

// KRITZELHAFEN_UMASK (octal, e.g. 002 or 00002: what the program makes in the store, its group may change)
// as the umask of what the program makes in the store once it is known (ablageBekannt); the process keeps
// the umask it was started with, for everything outside the store. A value that is no umask, or one that
// would let every account on the computer change the files, is not used: the returned text says so and where
// the variable is set (empty when there is nothing to say). Called once, at the start, before the first thread.
QString umaskSetzen();

// The store's folder is known (its write test passed, or the first-start dialog moved it). Without a
// KRITZELHAFEN_UMASK in use, a folder its group shares (setgid and group-writable) gives the group write
// rights on all the program makes in it from here on (platform/ablagerechte.h); in any other folder files
// are made as the umask the program was started with says. A KRITZELHAFEN_UMASK that shuts the group out of
// such a folder is used, and said once in a message.
void ablageBekannt(const QString& echterOrdner);
// The folder last given to ablageBekannt (empty before): messages name it in an administrator's commands.
QString ablage();

// The account's own folder of the program (LOCALAPPDATA, else ~/.local/share, /Kritzelhafen) or a folder
// below it, made where missing: each of them this account's alone (0700), whatever the umask, so that
// nothing kept there is anyone else's to change. Empty when it cannot be made.
QString eigenerOrdner(const QString& unterordner = QString());

// Tests name the folder that stands for /etc where the messages look for the variable.
void setEtcWurzel(const QString& ordner);

}  // namespace Installation
