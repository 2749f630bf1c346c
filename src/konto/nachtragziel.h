// Where a kept step may be stored. Its file comes back from a local file, which anything of this user may have
// written, so it is checked as outside input each time it is stored.
//
// Rules:
// - Only a child's record file of the store's own shape: "<store>/Klassen/<class>/<child>/<child>.lg?" (one
//   letter or digit), with no "." or "..", no control character and no empty part; anything else is set aside.
// - The class and the child are the ones the store lists under those names (its listing: any letter case, any
//   Unicode form, as folders written by other systems hold them). None of that name: the account is gone, set
//   aside. More than one (names that differ only in letter case or form): set aside, as nobody can tell which
//   was meant.
// - No symbolic link below the store on the way to the file.
// - A store without its classes' folder (a share not mounted, a moved store) is not reachable: the step waits.
#pragma once

#include <QString>

namespace Nachtrag {

struct Ziel {
    enum Lage { Da, Warten, Beiseite } lage;
    QString datei;  // Da: the real file
    QString grund;  // Warten, Beiseite: why, for a message
};

Ziel zielFinden(const QString& datei);

// A path of a local file as a person reads it: control characters shown as such, not acted on.
QString lesbar(const QString& pfad);
// Why the steps for a store wait: "Die Datenablage „…“ ist nicht erreichbar."
QString unerreichbar(const QString& ablage);

}  // namespace Nachtrag
