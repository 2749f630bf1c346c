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
    Unlesbar,    // read, but no picture or sound the program can decode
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

// A picture of the store (JPEG, PNG, GIF or BMP, known by its content), or a null image with the reason:
// refused as above (a file over BildHoechstBytes), not decodable, or too large to decode at all. A picture of
// more than hoechstensPixel pixels is scaled down to fit, keeping its shape: a JPEG while it is decoded (at
// 1/2, 1/4 or 1/8, by the decoder), any other format after it was decoded whole, which it must fit for: at
// most BildHoechstPixelGanz pixels (128 MiB at 4 bytes a pixel, Qt's own limit for one image). A picture
// whose header claims more than that, or a JPEG that even 1/8 does not bring within hoechstensPixel, is
// refused as too big before a pixel is decoded: a small file can claim a picture that would fill the memory.
constexpr qint64 BildHoechstBytes = 64LL * 1024 * 1024;
constexpr qint64 BildHoechstPixel = 4096LL * 4096;
constexpr qint64 BildHoechstPixelGanz = 8192LL * 4096;
QImage bild(const QString& datei, qint64 hoechstensPixel = BildHoechstPixel, Grund* grund = nullptr);

// What a message says of a picture or sound of the store that was refused: "Das Bild „/ablage/x.jpg“ ist
// zu groß."
enum class Medium { Bild, Klang };
QString abgelehnt(Medium medium, const QString& datei, Grund grund);

// Names a picture or sound of the store that is there but was refused (nothing for one that is missing) in
// a message box on the window thread, once per file while the program runs: a task drawn again, or a sound
// played again, shows no second box. What is refused before the box shows (a window's pictures drawn in a
// loop, a thread's sounds) shares one box. Any thread may call it.
void melden(Medium medium, const QString& datei, Grund grund);

// bild(), and a refused picture named with melden(): for the windows that show an empty place instead.
QImage bildOderMelden(const QString& datei, qint64 hoechstensPixel = BildHoechstPixel);

}  // namespace Einlesen
