#include "platform/speichern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/warten.h"

namespace {

int g_haken = 0;
Speichern::Fehlerart g_art = Speichern::Fehlerart::KeinPlatz;
int g_schritte = 0;

// Counts one step of a write. True when the test hook makes it fail (errno set); ends the process where
// the hook says so, leaving everything as a power cut would.
bool gestoert() {
    ++g_schritte;
    if (g_haken == 0 || g_schritte != g_haken) return false;
    if (g_art == Speichern::Fehlerart::Beenden) ::_exit(86);
    errno = g_art == Speichern::Fehlerart::KeinPlatz ? ENOSPC : EIO;
    return true;
}

QByteArray roh(const QString& pfad) { return QFile::encodeName(pfad); }

QString ordnerVon(const QString& echt) { return QFileInfo(echt).absolutePath(); }

// A folder's own sync; file systems that cannot sync a folder (some shares) say EINVAL and count as done.
bool ordnerSyncen(const QString& ordner) {
    const int fd = ::open(roh(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
    const int fehler = errno;
    ::close(fd);
    errno = fehler;
    return ok;
}

// Writes and syncs the temporary file; fd is closed afterwards in every case. errno tells a failure.
bool vorlaeufigSchreiben(const QString& echt, const QString& vorlaeufig, const QByteArray& inhalt) {
    int fd = -1;
    if (!gestoert()) fd = ::open(roh(vorlaeufig).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    auto scheitern = [&fd] {
        const int fehler = errno;
        if (fd >= 0) ::close(fd);
        errno = fehler;
        return false;
    };
    // The new file keeps the rights of the one it replaces.
    struct stat alt {};
    if (::lstat(roh(echt).constData(), &alt) == 0 && S_ISREG(alt.st_mode)) ::fchmod(fd, alt.st_mode & 07777);
    const char* p = inhalt.constData();
    qint64 rest = inhalt.size();
    do {
        if (gestoert()) return scheitern();
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(rest, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return scheitern();
        }
        if (n == 0 && rest > 0) {
            errno = ENOSPC;
            return scheitern();
        }
        p += n;
        rest -= n;
    } while (rest > 0);
    // Blocks a file system allocates late fail only here: the sync is what makes a full disk show.
    if (gestoert() || ::fsync(fd) != 0) return scheitern();
    const bool zu = !gestoert() && ::close(fd) == 0;
    fd = -1;
    return zu;
}

void meldeGrund(QString* grund, int fehler) {
    if (grund) *grund = Speichern::fehlertext(fehler);
}

// renameat2 with RENAME_NOREPLACE: false with EEXIST when the target is there; EINVAL where the file
// system does not know it.
bool umbenennenOhneErsetzen(const QString& von, const QString& nach) {
    return ::syscall(SYS_renameat2, AT_FDCWD, roh(von).constData(), AT_FDCWD, roh(nach).constData(), RENAME_NOREPLACE) == 0;
}

struct Gehalten {
    int fd = -1;
    int anzahl = 0;
};
QHash<QString, Gehalten>& gehalten() {
    static QHash<QString, Gehalten> h;
    return h;
}

}  // namespace

namespace Speichern {

QString fehlertext(int fehler) {
    switch (fehler) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("Der Ordner wurde nicht gefunden.");
    case EISDIR: return QStringLiteral("An dieser Stelle liegt ein Ordner.");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang.");
    case EEXIST: return QStringLiteral("Die Datei ist schon vorhanden.");
    default: return QString::fromLocal8Bit(std::strerror(fehler));
    }
}

QString vorlaeufigerName(const QString& echt) {
    const QFileInfo info(echt);
    // The process in the name too: a forked copy of this process draws the same random numbers.
    return info.absolutePath() + QStringLiteral("/.kritzelhafen.") + info.fileName().left(80) + QLatin1Char('.') +
           QString::number(::getpid()) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 16) + QStringLiteral(".neu");
}

bool eigeneDatei(const QString& name) { return name.startsWith(QLatin1String(".kritzelhafen.")); }

bool datei(const QString& echt, const QByteArray& inhalt, QString* grund) {
    const QString vorlaeufig = vorlaeufigerName(echt);
    if (!vorlaeufigSchreiben(echt, vorlaeufig, inhalt)) {
        const int fehler = errno;
        ::unlink(roh(vorlaeufig).constData());
        meldeGrund(grund, fehler);
        return false;
    }
    struct stat vorher {};
    const bool warDa = ::lstat(roh(echt).constData(), &vorher) == 0;
    if (gestoert() || ::rename(roh(vorlaeufig).constData(), roh(echt).constData()) != 0) {
        const int fehler = errno;
        ::unlink(roh(vorlaeufig).constData());
        meldeGrund(grund, fehler);
        return false;
    }
    // A folder that cannot be synced is still told, as the rename may not last. The old content is gone
    // by now; a file that was not there goes again, so that a caller told of the failure finds nothing.
    if (gestoert() || !ordnerSyncen(ordnerVon(echt))) {
        const int fehler = errno;
        if (!warDa) ::unlink(roh(echt).constData());
        meldeGrund(grund, fehler);
        return false;
    }
    return true;
}

Neu neueDatei(const QString& echt, const QByteArray& inhalt, QString* grund) {
    const QString vorlaeufig = vorlaeufigerName(echt);
    auto fehlschlag = [&](int fehler) {
        ::unlink(roh(vorlaeufig).constData());
        meldeGrund(grund, fehler);
        return Neu::Fehler;
    };
    if (!vorlaeufigSchreiben(echt, vorlaeufig, inhalt)) return fehlschlag(errno);
    if (gestoert()) return fehlschlag(errno);
    // A hard link appears complete under its name or not at all, and never replaces (also on shares);
    // where a file system has none, a rename that does not replace.
    if (::link(roh(vorlaeufig).constData(), roh(echt).constData()) != 0) {
        const int fehler = errno;
        if (fehler == EEXIST) {
            ::unlink(roh(vorlaeufig).constData());
            return Neu::Vorhanden;
        }
        if (fehler != EPERM && fehler != ENOTSUP && fehler != ENOSYS && fehler != EMLINK) return fehlschlag(fehler);
        if (!umbenennenOhneErsetzen(vorlaeufig, echt)) {
            if (errno == EEXIST) {
                ::unlink(roh(vorlaeufig).constData());
                return Neu::Vorhanden;
            }
            if (errno != EINVAL) return fehlschlag(errno);
            // Neither: the caller's folder lock keeps others out between the look and the rename.
            if (QFileInfo::exists(echt) || QFileInfo(echt).isSymLink()) {
                ::unlink(roh(vorlaeufig).constData());
                return Neu::Vorhanden;
            }
            if (::rename(roh(vorlaeufig).constData(), roh(echt).constData()) != 0) return fehlschlag(errno);
        }
    }
    ::unlink(roh(vorlaeufig).constData());
    // Told as failed, so not there either (the caller's lock keeps it ours until then).
    if (gestoert() || !ordnerSyncen(ordnerVon(echt))) {
        const int fehler = errno;
        ::unlink(roh(echt).constData());
        meldeGrund(grund, fehler);
        return Neu::Fehler;
    }
    return Neu::Angelegt;
}

Neu ordnerEinsetzen(const QString& vorlaeufig, const QString& echt, QString* grund) {
    if (gestoert() || !ordnerSyncen(vorlaeufig)) {
        meldeGrund(grund, errno);
        return Neu::Fehler;
    }
    if (gestoert()) {
        meldeGrund(grund, errno);
        return Neu::Fehler;
    }
    if (!umbenennenOhneErsetzen(vorlaeufig, echt)) {
        if (errno == EEXIST || errno == ENOTEMPTY) return Neu::Vorhanden;
        if (errno != EINVAL) {
            meldeGrund(grund, errno);
            return Neu::Fehler;
        }
        // A plain rename would replace an empty folder of that name: look first (the caller holds the lock).
        if (QFileInfo::exists(echt) || QFileInfo(echt).isSymLink()) return Neu::Vorhanden;
        if (::rename(roh(vorlaeufig).constData(), roh(echt).constData()) != 0) {
            meldeGrund(grund, errno);
            return Neu::Fehler;
        }
    }
    // Told as failed: back under its temporary name, which the caller removes.
    if (gestoert() || !ordnerSyncen(ordnerVon(echt))) {
        const int fehler = errno;
        ::rename(roh(echt).constData(), roh(vorlaeufig).constData());
        meldeGrund(grund, fehler);
        return Neu::Fehler;
    }
    return Neu::Angelegt;
}

double sperrfrist() { return 5.0; }

Sperre::Sperre(const QString& echterOrdner) : ordner_(QDir::cleanPath(echterOrdner)) {
    auto& h = gehalten();
    if (auto it = h.find(ordner_); it != h.end()) {
        ++it->anzahl;
        erhalten_ = gezaehlt_ = true;
        return;
    }
    const QByteArray pfad = roh(ordner_ + QStringLiteral("/.kritzelhafen.sperre"));
    int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    // Every account of the school must be able to take it, whatever the umask of the one who made it.
    if (fd >= 0) ::fchmod(fd, 0666);
    else if (errno == EEXIST) fd = ::open(pfad.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        erhalten_ = true;  // a folder that holds no lock file takes no other file either
        return;
    }
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    const auto start = std::chrono::steady_clock::now();
    const double frist = std::max(2.0, sperrfrist() * Warten::zeitfaktor());
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &sperre) == 0) {
            erhalten_ = true;
            break;
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            erhalten_ = true;  // a file system without locks: as before, without one
            break;
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= frist) break;
        ::usleep(2000);
    }
    if (!erhalten_) {
        ::close(fd);
        return;
    }
    h.insert(ordner_, Gehalten{fd, 1});
    gezaehlt_ = true;
}

Sperre::~Sperre() {
    if (!gezaehlt_) return;
    auto& h = gehalten();
    auto it = h.find(ordner_);
    if (it == h.end() || --it->anzahl > 0) return;
    ::close(it->fd);
    h.erase(it);
}

QString Sperre::grund() const {
    if (erhalten_) return QString();
    return QStringLiteral("Ein anderer Computer schreibt gerade in den Ordner „%1“. Bitte versuchen Sie es gleich noch einmal.")
        .arg(QFileInfo(ordner_).fileName());
}

void setFehlerhaken(int schritt, Fehlerart art) {
    g_haken = schritt;
    g_art = art;
    g_schritte = 0;
}

int schritteSeitHaken() { return g_schritte; }

}  // namespace Speichern
