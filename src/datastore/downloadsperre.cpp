#include "datastore/downloadsperre.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Downloadsperre::Downloadsperre(const QString& echterOrdner) : datei_(echterOrdner + QLatin1Char('/') + dateiname()) {}

Downloadsperre::~Downloadsperre() { freigeben(); }

QString Downloadsperre::dateiname() { return QStringLiteral(".kritzelhafen.download"); }

bool Downloadsperre::versuchen() {
    if (gehalten_) return true;
    if (fd_ < 0) {
        const QByteArray pfad = QFile::encodeName(datei_);
        fd_ = ::open(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        // Every account of the school must be able to take it, whatever the umask of the one who made it.
        if (fd_ >= 0) ::fchmod(fd_, 0666);
        else if (errno == EEXIST) fd_ = ::open(pfad.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd_ < 0) return gehalten_ = true;
    }
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_OFD_SETLK, &sperre) == 0) return gehalten_ = true;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR) return false;
    return gehalten_ = true;
}

void Downloadsperre::freigeben() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    gehalten_ = false;
}
