#include "platform/ablagerechte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QMutex g_schutz;  // the download unpacks in a second thread
QString g_ablage;  // resolved; empty: no store known
std::optional<mode_t> g_maske;

QString echt(const QString& ordner) {
    char puffer[PATH_MAX];
    return ::realpath(QFile::encodeName(ordner).constData(), puffer) ? QFile::decodeName(puffer) : QString();
}

// Whether the path's folder is the store or lies below it.
bool unter(const QString& pfad, const QString& ablage) {
    if (ablage.isEmpty()) return false;
    const QString ordner = echt(QFileInfo(QDir::cleanPath(pfad)).absolutePath());
    return !ordner.isEmpty() && (ordner == ablage || ordner.startsWith(ablage == QLatin1String("/") ? ablage : ablage + QLatin1Char('/')));
}

// Whether a chmod by this process keeps a folder's setgid: the kernel drops it for a group the process is
// not in.
bool inGruppe(gid_t gruppe) {
    if (::geteuid() == 0 || ::getegid() == gruppe) return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> gruppen(static_cast<size_t>(n));
    const int m = ::getgroups(n, gruppen.data());
    for (int i = 0; i < m; ++i)
        if (gruppen[size_t(i)] == gruppe) return true;
    return false;
}

}  // namespace

namespace Ablagerechte {

void setzen(const QString& ordner, std::optional<mode_t> maske) {
    const QString aufgeloest = ordner.isEmpty() ? QString() : echt(ordner);
    QMutexLocker l(&g_schutz);
    g_ablage = aufgeloest;
    g_maske = aufgeloest.isEmpty() ? std::nullopt : maske;
}

void anwenden(int fd, const QString& pfad, mode_t angefragt) {
    if (fd < 0) return;
    QString ablage;
    std::optional<mode_t> maske;
    {
        QMutexLocker l(&g_schutz);
        ablage = g_ablage;
        maske = g_maske;
    }
    if (!maske || !unter(pfad, ablage)) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    mode_t ziel = angefragt & 0777 & ~*maske;
    if (S_ISDIR(st.st_mode)) ziel |= st.st_mode & S_ISGID;  // what passes the group on to all made below
    if ((st.st_mode & 07777) == ziel || ((ziel & S_ISGID) && !inGruppe(st.st_gid))) return;
    ::fchmod(fd, ziel);
}

bool ordnerAnlegen(const QString& pfad, mode_t neu) {
    const QByteArray roh = QFile::encodeName(pfad);
    if (::mkdir(roh.constData(), neu) != 0) return false;
    const int fd = ::open(roh.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        anwenden(fd, pfad, neu);
        ::close(fd);
    }
    return true;
}

bool ordnerPfadAnlegen(const QString& pfad, mode_t neu) {
    const QString p = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    if (QFileInfo(p).isDir()) return true;
    const QString oben = QFileInfo(p).path();
    if (oben != p && !ordnerPfadAnlegen(oben, neu)) return false;
    return ordnerAnlegen(p, neu) || (errno == EEXIST && QFileInfo(p).isDir());
}

}  // namespace Ablagerechte
