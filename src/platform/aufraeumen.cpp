#include "platform/aufraeumen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <cerrno>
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

bool lange(const struct stat& st, time_t jetzt) { return jetzt - st.st_mtime > Frist; }

// Everything below the open folder fd, at any depth, untouched for a day, and no lock file in it held.
// Links are looked at, never followed. budget counts the entries looked at; once it is spent, or below 16
// levels, the folder counts as in use: better kept than a walk without end.
bool verlassen(int fd, time_t jetzt, int& budget, int tiefe) {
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
        if (--budget < 0 || ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !lange(st, jetzt)) {
            ja = false;
        } else if (S_ISDIR(st.st_mode)) {
            const int unten = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ja = unten >= 0 && verlassen(unten, jetzt, budget, tiefe + 1);
        } else if (S_ISREG(st.st_mode) && std::strcmp(e->d_name, ".kritzelhafen.sperre") == 0) {
            const int sperre = ::openat(::dirfd(d), e->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            ja = sperre >= 0 && Speichern::sperreVersuchen(sperre) != Speichern::Versuch::Besetzt;
            if (sperre >= 0) ::close(sperre);
        }
    }
    ::closedir(d);
    return ja;
}

// A folder left half made (or a deleted account's, renamed away): it and everything in it untouched for a
// day, and no lock in it held (a record file written there takes one).
bool ordnerVerlassen(const QString& pfad, time_t jetzt) {
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int budget = Aufraeumen::HoechstensEintraege;
    return fd >= 0 && verlassen(fd, jetzt, budget, 0);
}

}  // namespace

namespace Aufraeumen {

void ordner(const QString& echterOrdner) {
    const QString o = QDir::cleanPath(echterOrdner);
    {
        QMutexLocker schutz(&g_schutz);
        if (g_gesehen.contains(o)) return;
        g_gesehen.insert(o);
    }
    const time_t jetzt = std::time(nullptr);
    QDirIterator it(o, {Speichern::vorlaeufigMuster(QStringLiteral("*"))}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!Speichern::vorlaeufig(it.fileName())) continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !lange(st, jetzt)) continue;
        if (S_ISREG(st.st_mode)) ::unlink(QFile::encodeName(pfad).constData());
        else if (S_ISDIR(st.st_mode) && ordnerVerlassen(pfad, jetzt)) Pfad::entfernen(pfad);
    }
}

}  // namespace Aufraeumen
