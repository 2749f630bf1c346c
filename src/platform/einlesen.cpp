#include "platform/einlesen.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Einlesen {

namespace {
// hoechstens < 0: no budget on the size (the caller reads only a beginning).
int oeffnenRoh(const QString& datei, qint64 hoechstens, Grund* grund, qint64* groesse = nullptr, Verweis verweis = Verweis::Folgen) {
    auto nein = [&](Grund g) {
        if (grund) *grund = g;
        return -1;
    };
    if (datei.isEmpty()) return nein(Grund::Fehlt);
    // O_NONBLOCK: a pipe opens at once instead of waiting for a writer, and is refused below.
    const int fd = ::open(QFile::encodeName(datei).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (verweis == Verweis::Nicht ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return nein(Grund::Fehlt);
        if (errno == ELOOP) return nein(Grund::KeineDatei);  // a link where none is followed
        if (errno == ENXIO || errno == ENODEV) return nein(Grund::KeineDatei);  // a socket, a device without driver
        return nein(Grund::Verweigert);
    }
    struct stat st {};
    Grund g = Grund::Keiner;
    if (::fstat(fd, &st) != 0) g = Grund::Verweigert;
    else if (!S_ISREG(st.st_mode)) g = Grund::KeineDatei;
    else if (hoechstens >= 0 && st.st_size > hoechstens) g = Grund::ZuGross;
    if (g != Grund::Keiner) {
        ::close(fd);
        return nein(g);
    }
    if (grund) *grund = Grund::Keiner;
    if (groesse) *groesse = st.st_size;
    return fd;
}

// Up to `bis` bytes (bis < 0: to the end, however far), or nothing when a read fails.
std::optional<QByteArray> lesenBis(int fd, qint64 bis, qint64 erwartet, Grund* grund) {
    QByteArray daten;
    // What fstat showed, plus one byte to see the end; a file that grew meanwhile is read on.
    daten.resize(bis >= 0 ? std::min(bis, erwartet + 1) : erwartet + 1);
    qint64 gelesen = 0;
    for (;;) {
        if (gelesen == daten.size()) {
            if (bis >= 0 && gelesen >= bis) break;
            const qint64 mehr = std::max<qint64>(2 * gelesen, 4096);
            daten.resize(bis >= 0 ? std::min(bis, mehr) : mehr);
        }
        const ssize_t n = ::read(fd, daten.data() + gelesen, size_t(daten.size() - gelesen));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            if (grund) *grund = Grund::Verweigert;
            return std::nullopt;
        }
        if (n == 0) break;
        gelesen += n;
    }
    ::close(fd);
    daten.resize(gelesen);
    return daten;
}

}  // namespace

QString beschreibung(Grund grund) {
    switch (grund) {
    case Grund::Keiner: return QString();
    case Grund::Fehlt: return QStringLiteral("fehlt");
    case Grund::KeineDatei: return QStringLiteral("ist keine gewöhnliche Datei");
    case Grund::ZuGross: return QStringLiteral("ist zu groß");
    case Grund::Verweigert: return QStringLiteral("lässt sich nicht lesen");
    }
    return QString();
}

bool oeffnen(QFile& f, const QString& datei, qint64 hoechstens, Grund* grund, QIODevice::OpenMode art) {
    const int fd = oeffnenRoh(datei, std::max<qint64>(0, hoechstens), grund);
    if (fd < 0) return false;
    if (f.open(fd, art | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    if (grund) *grund = Grund::Verweigert;
    return false;
}

std::optional<QByteArray> lesen(const QString& datei, qint64 hoechstens, Grund* grund, Verweis verweis) {
    hoechstens = std::max<qint64>(0, hoechstens);
    qint64 groesse = 0;
    const int fd = oeffnenRoh(datei, hoechstens, grund, &groesse, verweis);
    if (fd < 0) return std::nullopt;
    std::optional<QByteArray> daten = lesenBis(fd, hoechstens + 1, groesse, grund);
    if (daten && daten->size() > hoechstens) {
        if (grund) *grund = Grund::ZuGross;
        return std::nullopt;
    }
    return daten;
}

std::optional<QByteArray> anfang(const QString& datei, qint64 hoechstens, Grund* grund) {
    qint64 groesse = 0;
    const int fd = oeffnenRoh(datei, -1, grund, &groesse);
    if (fd < 0) return std::nullopt;
    return lesenBis(fd, std::max<qint64>(0, hoechstens), groesse, grund);
}

int deskriptor(const QString& datei, qint64 hoechstens, Grund* grund) {
    return oeffnenRoh(datei, std::max<qint64>(0, hoechstens), grund);
}

QImage bild(const QString& datei, qint64 hoechstensPixel) {
    QFile f;
    if (!oeffnen(f, datei, BildHoechstBytes)) return QImage();
    QImageReader leser(&f, QFileInfo(datei).suffix().toLower().toLatin1());
    const QSize s = leser.size();
    if (s.isValid() && qint64(s.width()) * s.height() > hoechstensPixel) return QImage();
    return leser.read();
}

}  // namespace Einlesen
