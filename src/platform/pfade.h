// Windows paths of the program resolved on Linux without regard to letter case; sorted listings.
#pragma once

#include <QString>
#include <QStringList>

namespace Pfad {

// "C:/x\\Klassen\\\\leer.RTF" -> the existing "/.../klassen/Leer.rtf"; components that do not
// exist (yet) are kept as given. Both separators are accepted, doubled ones are tolerated.
QString aufloesen(const QString& pfad);

// Names compared as the file system of the store does: letter case ignored, umlauts included.
bool gleicherName(const QString& a, const QString& b);

// Sorted by name without regard to case, so that "the first entry" is the same everywhere.
void sortieren(QStringList& namen);
QStringList unterordner(const QString& ordner);  // names only
QStringList dateien(const QString& ordner);      // plain files

// A name a user typed that will become a file or folder name: one plain name or a German reason why not.
bool nameErlaubt(const QString& name, QString* grund = nullptr, int maxLaenge = 64);

}  // namespace Pfad

namespace Pfad {
// A program path as a Linux user reads it in a message: forward slashes, no doubled separators.
QString anzeigen(const QString& pfad);
}
