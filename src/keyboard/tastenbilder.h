// The keys' pictures of the picture sets ("Zodevivaz\<set>\<key>.gif"), shared by every keyboard.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include "konto/wert.h"

namespace Tastenbilder {

// Where key k's picture of set v lies on disk, "" when nowhere. ordner keeps the sets' folders as found
// on disk, so that a layout looks each up once.
QString datei(int taste, const Wert& variante, QHash<int, QString>& ordner);

// The picture of a key file, decoded once while the file is unchanged; a picture decoded ahead is taken.
// Null when the file is missing or no picture; one that is there but refused is named in a message, once.
QPixmap bild(const QString& datei);

// Decodes the pictures of the chosen child's layout on a thread of its own.
void vorladen();

}  // namespace Tastenbilder
