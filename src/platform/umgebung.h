// Environment variables of the program, with the Linux counterparts of the Windows folders.
#pragma once

#include <QString>

namespace Umgebung {
// The variable's value where it is set (even empty); for ALLUSERSPROFILE, LOCALAPPDATA and
// USERPROFILE the platform's counterpart where it is not: a shared data folder, the user's
// data folder, the home folder.
QString variable(const QString& name);
}
