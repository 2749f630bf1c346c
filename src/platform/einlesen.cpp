#include "platform/einlesen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/pfade.h"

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
    case Grund::Unlesbar: return QStringLiteral("ist beschädigt oder in einem Format, das das Programm nicht kennt");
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

QImage bild(const QString& datei, qint64 hoechstensPixel, Grund* grund) {
    Grund g = Grund::Keiner;
    auto nein = [&](Grund warum) {
        if (grund) *grund = warum;
        return QImage();
    };
    QFile f;
    if (!oeffnen(f, datei, BildHoechstBytes, &g)) return nein(g);
    // The format its ending names first, then the store's other formats by content, so that a picture saved
    // under another ending is still shown; never a guess among all of the system's plugins, which loads them
    // all (the SVG one with Qt Svg).
    QByteArrayList formate{"jpeg", "png", "gif", "bmp"};
    const QByteArray endung = QFileInfo(datei).suffix().toLower().toLatin1();
    const qsizetype genannt = formate.indexOf(endung == "jpg" ? QByteArray("jpeg") : endung);
    if (genannt > 0) formate.move(genannt, 0);
    QImageReader leser;
    const bool lesbar = std::any_of(formate.cbegin(), formate.cend(), [&](const QByteArray& format) {
        f.seek(0);
        leser.setDevice(&f);
        nurFormat(leser, format.constData());
        return leser.canRead();
    });
    if (!lesbar) return nein(Grund::Unlesbar);
    hoechstensPixel = std::max<qint64>(1, hoechstensPixel);
    // Every format Qt reads tells its size before its pixels.
    const QSize s = leser.size();
    if (!s.isValid()) return nein(Grund::Unlesbar);
    auto pixel = [](QSize q) { return qint64(q.width()) * q.height(); };
    // Cut down as the JPEG decoder scales, so that Qt asks it for exactly that scale.
    auto geteilt = [&](int teiler) { return QSize(std::max(1, s.width() / teiler), std::max(1, s.height() / teiler)); };
    if (pixel(s) > hoechstensPixel && leser.format() == "jpeg") {
        int teiler = 2;
        while (teiler <= 8 && pixel(geteilt(teiler)) > hoechstensPixel) teiler *= 2;
        if (teiler > 8) return nein(Grund::ZuGross);
        leser.setScaledSize(geteilt(teiler));
    } else if (pixel(s) > BildHoechstPixelGanz) {
        return nein(Grund::ZuGross);
    }
    QImage b = leser.read();
    if (b.isNull()) return nein(leser.error() == QImageReader::DeviceError ? Grund::Verweigert : Grund::Unlesbar);
    if (pixel(b.size()) > hoechstensPixel) {
        // A hair over the side, so that a side of a whole number of pixels is not cut to one less.
        const double faktor = std::sqrt(double(hoechstensPixel) / double(pixel(b.size())));
        const QSize ziel(std::max(1, int(b.width() * faktor + 1e-6)), std::max(1, int(b.height() * faktor + 1e-6)));
        b = b.scaled(ziel, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (grund) *grund = Grund::Keiner;
    return b;
}

QString abgelehnt(Medium medium, const QString& datei, Grund grund) {
    return (medium == Medium::Bild ? QStringLiteral("Das Bild „%1“ %2.") : QStringLiteral("Der Klang „%1“ %2."))
        .arg(Pfad::anzeigen(datei), beschreibung(grund));
}

namespace {
// The files named so far, and the lines waiting for their box; a box is posted while lines wait.
std::mutex g_meldeSperre;
QSet<QString> g_gemeldet;
QStringList g_wartend;
bool g_boxUnterwegs = false;
// A box names at most so many files, and how many more there are.
constexpr qsizetype kZeilenHoechstens = 10;

void boxZeigen() {
    QStringList zeilen;
    {
        std::lock_guard l(g_meldeSperre);
        zeilen.swap(g_wartend);
        g_boxUnterwegs = false;
    }
    if (zeilen.isEmpty()) return;
    const qsizetype mehr = zeilen.size() - kZeilenHoechstens;
    if (mehr > 0) {
        zeilen.resize(kZeilenHoechstens);
        zeilen << (mehr == 1 ? QStringLiteral("Dazu eine weitere Datei.") : QStringLiteral("Dazu %1 weitere Dateien.").arg(mehr));
    }
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(zeilen.join(crlf) + crlf + crlf + QStringLiteral("Überprüfen Sie die Datenablage."), vbExclamation);
}
}  // namespace

void melden(Medium medium, const QString& datei, Grund grund) {
    if (grund == Grund::Keiner || grund == Grund::Fehlt) return;
    const QString zeile = abgelehnt(medium, datei, grund);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {  // no window to show it in
        qWarning("%s", qPrintable(zeile));
        return;
    }
    {
        std::lock_guard l(g_meldeSperre);
        if (g_gemeldet.contains(datei)) return;
        g_gemeldet.insert(datei);
        g_wartend << zeile;
        if (std::exchange(g_boxUnterwegs, true)) return;
    }
    QMetaObject::invokeMethod(app, &boxZeigen, Qt::QueuedConnection);
}

QImage bildOderMelden(const QString& datei, qint64 hoechstensPixel) {
    Grund grund = Grund::Keiner;
    QImage b = bild(datei, hoechstensPixel, &grund);
    if (b.isNull()) melden(Medium::Bild, datei, grund);
    return b;
}

}  // namespace Einlesen
