// Files of the store opened for reading: regular files only, never waiting for a writer, within a budget.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <optional>

class QFile;

namespace Einlesen {

// Any account of the store's group can put a named pipe, a socket or a folder where a file is expected: an
// open() for reading of a pipe would wait for a writer for ever, so every reader of a store file comes here.
enum class Grund {
    Keiner,
    Fehlt,       // nothing of that name
    KeineDatei,  // a named pipe, device, socket or folder
    ZuGross,     // more than the reader's budget
    Verweigert,  // there, but the account may not read it, or reading failed
};

// What went wrong, as a message names it ("ist keine gewöhnliche Datei").
QString beschreibung(Grund grund);

// Opens f read-only on the regular file at the real path `datei` of at most `hoechstens` bytes; f must be
// closed. On false f stays closed and grund says why.
bool oeffnen(QFile& f, const QString& datei, qint64 hoechstens, Grund* grund = nullptr,
             QIODevice::OpenMode art = QIODevice::ReadOnly);

// The whole file, or nothing with the reason; a file that grew past the budget since it was opened counts
// as too big. Verweis::Nicht refuses a symbolic link at datei itself (as KeineDatei), for the program's own
// files whose name another account could take over with a link.
enum class Verweis { Folgen, Nicht };
std::optional<QByteArray> lesen(const QString& datei, qint64 hoechstens, Grund* grund = nullptr, Verweis verweis = Verweis::Folgen);

// The first `hoechstens` bytes of the file, however long it is (readers that need only its beginning).
std::optional<QByteArray> anfang(const QString& datei, qint64 hoechstens, Grund* grund = nullptr);

// A read-only descriptor of the file, for libraries that take one; -1 when refused. The caller closes it.
int deskriptor(const QString& datei, qint64 hoechstens, Grund* grund = nullptr);

// A picture of the store in any format Qt reads (tried first by its ending), or a null image when it is
// refused as above, cannot be decoded, or has more than `hoechstensPixel` pixels.
constexpr qint64 BildHoechstBytes = 64LL * 1024 * 1024;
QImage bild(const QString& datei, qint64 hoechstensPixel = 4096LL * 4096);

}  // namespace Einlesen
