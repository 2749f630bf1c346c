#include "platform/aufraeumen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <ctime>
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

// A folder left half made: it and everything directly in it untouched for a day, and its lock (a record
// file written there takes one) free.
bool ordnerVerlassen(const QString& pfad, time_t jetzt) {
    QDirIterator it(pfad, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QByteArray roh = QFile::encodeName(it.next());
        struct stat st {};
        if (::lstat(roh.constData(), &st) != 0 || !lange(st, jetzt)) return false;
        if (it.fileName() != QLatin1String(".kritzelhafen.sperre") || !S_ISREG(st.st_mode)) continue;
        const int fd = ::open(roh.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return false;
        const bool frei = Speichern::sperreVersuchen(fd) != Speichern::Versuch::Besetzt;
        ::close(fd);
        if (!frei) return false;
    }
    return true;
}

}  // namespace

namespace Aufraeumen {

bool vorlaeufig(const QString& name) {
    static const QRegularExpression muster(QStringLiteral("^\\.kritzelhafen\\..+\\.[0-9]+-[0-9a-f]+\\.neu$"));
    return muster.match(name).hasMatch();
}

void ordner(const QString& echterOrdner) {
    const QString o = QDir::cleanPath(echterOrdner);
    {
        QMutexLocker schutz(&g_schutz);
        if (g_gesehen.contains(o)) return;
        g_gesehen.insert(o);
    }
    const time_t jetzt = std::time(nullptr);
    QDirIterator it(o, {QStringLiteral(".kritzelhafen.*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (!vorlaeufig(it.fileName())) continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !lange(st, jetzt)) continue;
        if (S_ISREG(st.st_mode)) ::unlink(QFile::encodeName(pfad).constData());
        else if (S_ISDIR(st.st_mode) && ordnerVerlassen(pfad, jetzt)) Pfad::entfernen(pfad);
    }
}

}  // namespace Aufraeumen
