// Windows paths of the program resolved on Linux without regard to letter case; sorted listings.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace Pfad {

// "C:/x\\Klassen\\\\leer.RTF" -> the existing "/.../klassen/Leer.rtf"; components that do not
// exist (yet) are kept as given. Both separators are accepted, doubled ones are tolerated.
QString aufloesen(const QString& pfad);
// One step of that: the entry `name` of the existing folder `ordner` as found on disk ("ordner/Name"),
// the exact name first; empty when the folder holds no such entry in any letter case.
QString eintragImOrdner(const QString& ordner, const QString& name);

// Told every path before it is resolved: tests make the store slow with it (as a network share is),
// letting clicks arrive while a window reads its files. Empty: nothing is told.
void setZugriffsBeobachter(std::function<void(const QString&)> beobachter);

// Names compared as the file system of the store does: letter case ignored, umlauts included.
bool gleicherName(const QString& a, const QString& b);
// The key by which gleicherName compares, for looking many names up in one listing.
QString namensschluessel(const QString& name);

// Sorted by name as a German reader expects (case ignored, Ö with O, ß with ss), so that "the first
// entry" is the same everywhere.
void sortieren(QStringList& namen);
// Listings leave out names no program path can reach safely (see einfacherName).
QStringList unterordner(const QString& ordner);  // names only
QStringList dateien(const QString& ordner);      // plain files
// One listing of a folder (a program path) for a list that also asks after its subfolders: the plain files
// as dateien() lists them, and whether a subfolder of a name is there (any letter case), with no look at
// the disk per name.
class Inhalt {
public:
    explicit Inhalt(const QString& ordner);
    const QStringList& dateien() const { return dateien_; }
    bool hatOrdner(const QString& name) const;

private:
    QStringList dateien_;
    QSet<QString> ordner_;  // their keys (namensschluessel)
};
// The entries those listings cannot show at all: names that are no valid UTF-8 (written by a system with
// another encoding). Each name as a user reads it (what is no UTF-8 shown as the replacement character),
// and whether it is a folder.
struct NichtUtf8 {
    QString name;
    bool ordner = false;
};
QList<NichtUtf8> nichtUtf8(const QString& ordner);

// One entry of a folder as found on disk: not empty or blank, not dots only, no separator of either
// kind, no control character. Anything else would reach another folder once put into a path.
bool einfacherName(const QString& name);

// True when a component of the real path echt below the folder wurzel (echt itself included) is a
// symbolic link. wurzel itself may be one.
bool verweisUnter(const QString& wurzel, const QString& echt);

// Removes the real path echt with everything in it. A symbolic link is removed itself, never followed,
// at any depth. Checks first that every folder in it can be emptied, so that a read-only part leaves
// everything in place. False when anything is left.
bool entfernen(const QString& echt);

// A name a user typed that will become a file or folder name: one plain name or a German reason why not.
bool nameErlaubt(const QString& name, QString* grund = nullptr, int maxLaenge = 64);

}  // namespace Pfad

namespace Pfad {
// A program path as a Linux user reads it in a message: forward slashes, no doubled separators.
QString anzeigen(const QString& pfad);
}
