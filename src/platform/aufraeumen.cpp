#include "platform/aufraeumen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pfade.h"
#include "platform/speichern.h"

namespace {

constexpr time_t Frist = 24 * 60 * 60;

QMutex g_schutz;  // the download writes from a second thread too
QSet<QString> g_gesehen;

bool vorher(const struct stat& st, const timespec& t) {
    return st.st_mtim.tv_sec < t.tv_sec || (st.st_mtim.tv_sec == t.tv_sec && st.st_mtim.tv_nsec < t.tv_nsec);
}

// Everything below the open folder fd, at any depth, last changed before vor, and no folder's write lock in it
// held (Speichern::Ordnersperre; the folder goes, its lock file with it).
// Links are looked at, never followed. budget counts the entries looked at; once it is spent, or below 16
// levels, the folder counts as in use: better kept than a walk without end.
bool unberuehrt(int fd, const timespec& vor, int& budget, int tiefe) {
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    bool ja = tiefe <= 16;
    while (ja) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            ja = errno == 0;
            break;
        }
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st {};
        if (--budget < 0 || ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !vorher(st, vor)) {
            ja = false;
        } else if (S_ISDIR(st.st_mode)) {
            const int unten = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ja = unten >= 0 && unberuehrt(unten, vor, budget, tiefe + 1);
        } else if (S_ISREG(st.st_mode) && std::strcmp(e->d_name, Speichern::Ordnersperre) == 0) {
            ja = !Speichern::ordnersperreGehalten(::dirfd(d));
        }
    }
    ::closedir(d);
    return ja;
}

// A folder left half made (or a deleted account's, renamed away): it and everything in it last changed
// before vor, and no lock in it held (a record file written there takes one).
bool ordnerUnberuehrt(const QByteArray& pfad, const timespec& vor) {
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int budget = Aufraeumen::HoechstensEintraege;
    return fd >= 0 && unberuehrt(fd, vor, budget, 0);
}

// Removes the regular file when no living process holds it: only the file that was opened and locked goes,
// not one put under its name meanwhile.
bool ungehaltenEntfernen(const QByteArray& pfad) {
    const int fd = ::open(pfad.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat offen {}, da {};
    const bool weg = ::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) &&
                     Speichern::sperreVersuchen(fd) == Speichern::Versuch::Erhalten && ::lstat(pfad.constData(), &da) == 0 &&
                     da.st_dev == offen.st_dev && da.st_ino == offen.st_ino && ::unlink(pfad.constData()) == 0;
    ::close(fd);
    return weg;
}

}  // namespace

namespace Aufraeumen {

bool restEntfernen(const QString& pfad, const Verlassen& wenn) {
    const QByteArray roh = QFile::encodeName(pfad);
    struct stat st {};
    if (::lstat(roh.constData(), &st) != 0) return false;
    const bool datei = S_ISREG(st.st_mode), ordner = wenn.ordner && wenn.vor && S_ISDIR(st.st_mode);
    if (!datei && !ordner) return false;
    if (wenn.vor && !vorher(st, *wenn.vor)) return false;
    if (wenn.prozess > 0 && (::kill(wenn.prozess, 0) == 0 || errno != ESRCH)) return false;
    if (ordner) return ordnerUnberuehrt(roh, *wenn.vor) && Pfad::entfernen(pfad);
    if (wenn.ungehalten) return ungehaltenEntfernen(roh);
    return ::unlink(roh.constData()) == 0;
}

void ordner(const QString& echterOrdner) {
    const QString o = QDir::cleanPath(echterOrdner);
    {
        QMutexLocker schutz(&g_schutz);
        if (g_gesehen.contains(o)) return;
        g_gesehen.insert(o);
    }
    const timespec vorEinemTag{std::time(nullptr) - Frist, 0};
    QDirIterator it(o, {Speichern::vorlaeufigMuster(QStringLiteral("*"))}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (Speichern::vorlaeufig(it.fileName())) restEntfernen(pfad, {.vor = vorEinemTag, .ordner = true});
    }
}

}  // namespace Aufraeumen
