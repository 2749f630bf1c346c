// What the program knows of where it is installed, and the settings a school makes for every account.
#pragma once

#include <QString>

namespace Installation {

// The README as installed beside the program (PREFIX/share/doc/kritzelhafen/README.md, PREFIX being the
// folder above the one the running program lies in); in a build folder, the source tree's.
QString readme();

// KRITZELHAFEN_UMASK (octal, e.g. 002: what the program makes, its group may change) as the program's umask.
// Unset or empty, the umask stays as the program was started with. A value that is no umask, or one that
// would let every account on the computer change the files, is not used: the returned text says so (empty
// when there is nothing to say).
QString umaskSetzen();

}  // namespace Installation
