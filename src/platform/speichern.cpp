#include "platform/speichern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>
#include <utility>

#include "platform/ablagerechte.h"
#include "platform/aufraeumen.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/warten.h"

namespace {

int g_haken = 0;
Speichern::Fehlerart g_art = Speichern::Fehlerart::KeinPlatz;
std::atomic<int> g_schritte = 0;  // the download writes from a second thread too

// Counts one step of a write. True when the test hook makes it fail (errno set); ends the process where
// the hook says so, leaving everything as a power cut would.
bool gestoert() {
    const int schritt = ++g_schritte;
    if (g_haken == 0 || schritt != g_haken) return false;
    if (g_art == Speichern::Fehlerart::Beenden) ::_exit(86);
    if (g_art == Speichern::Fehlerart::Anhalten) {
        ::raise(SIGSTOP);  // as a suspended computer: on from here once continued
        return false;
    }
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

// Opens a new temporary file that keeps the rights of the one it replaces; -1 and errno on failure.
int vorlaeufigOeffnen(const QString& echt, const QString& vorlaeufig) {
    Aufraeumen::ordner(ordnerVon(echt));
    if (gestoert()) return -1;
    const int fd = ::open(roh(vorlaeufig).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    struct stat alt {};
    if (::lstat(roh(echt).constData(), &alt) == 0 && S_ISREG(alt.st_mode)) ::fchmod(fd, alt.st_mode & 07777);
    else Ablagerechte::anwenden(fd, echt, 0666);
    return fd;
}

// Writes every byte, one step for each MiB (and one for nothing at all); errno tells a failure.
bool allesSchreiben(int fd, const char* p, qint64 rest) {
    do {
        if (gestoert()) return false;
        const ssize_t n = ::write(fd, p, size_t(std::min<qint64>(rest, 1 << 20)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0 && rest > 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        rest -= n;
    } while (rest > 0);
    return true;
}

// Syncs (when asked) and closes; fd is closed in every case, errno tells a failure.
bool schliessen(int fd, bool syncen) {
    // Blocks a file system allocates late fail only here: the sync is what makes a full disk show.
    if (syncen && (gestoert() || ::fsync(fd) != 0)) {
        const int fehler = errno;
        ::close(fd);
        errno = fehler;
        return false;
    }
    const bool gestoertZu = gestoert();
    const int fehler = errno;
    const bool zu = ::close(fd) == 0;
    if (gestoertZu) errno = fehler;
    return zu && !gestoertZu;
}

// Writes and syncs the temporary file; errno tells a failure.
bool vorlaeufigSchreiben(const QString& echt, const QString& vorlaeufig, const QByteArray& inhalt) {
    const int fd = vorlaeufigOeffnen(echt, vorlaeufig);
    if (fd < 0) return false;
    if (!allesSchreiben(fd, inhalt.constData(), inhalt.size())) {
        const int fehler = errno;
        ::close(fd);
        errno = fehler;
        return false;
    }
    return schliessen(fd, true);
}

void meldeGrund(QString* grund, int fehler) {
    if (grund) *grund = Speichern::fehlertext(fehler);
}

// How every lock file is opened: for its lock (an OFD write lock needs a file open for writing), never
// through a link, and never waiting: a named pipe or device that an account of the store's group put in its
// place opens at once (O_NONBLOCK, without becoming the terminal) and is then refused (nurGewoehnlich).
constexpr int SperrdateiFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// fd, a lock file just opened, when it is a regular file, made blocking again; otherwise closed, and -1 with
// errno ENXIO (fehlertext: no regular file).
int nurGewoehnlich(int fd) {
    if (fd < 0) return fd;
    struct stat st {};
    int fehler = 0;
    if (::fstat(fd, &st) != 0) fehler = errno;
    else if (!S_ISREG(st.st_mode)) fehler = ENXIO;
    if (fehler != 0) {
        ::close(fd);
        errno = fehler;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The lock file, made if need be; -1 and errno where it cannot be opened. da tells whether it was there.
// One that goes between the look and the open (its folder deleted) is looked for again. Something there that
// is no regular file is not even opened: opening a device can do something.
int sperrdateiHolen(const QByteArray& pfad, bool* da) {
    for (int runde = 0;; ++runde) {
        // The rights every file of the program gets (the umask, the store's rule): a lock file writable by
        // everyone would let any local user hold a child's folder.
        int fd = ::open(pfad.constData(), SperrdateiFlags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) Ablagerechte::anwenden(fd, QFile::decodeName(pfad), 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (da) *da = false;
            return nurGewoehnlich(fd);
        }
        struct stat st {};
        if (::lstat(pfad.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode)) {
            if (da) *da = true;
            errno = ENXIO;
            return -1;
        }
        fd = ::open(pfad.constData(), SperrdateiFlags);
        if (fd >= 0 || errno != ENOENT || runde == 2) {
            if (da) *da = true;
            return nurGewoehnlich(fd);
        }
    }
}

// Whether this account can write nothing in the folder, so that a lock file it cannot open needs none:
// one that is not there and cannot be made (no rights, a read-only store, no folder) means that a write's
// temporary file cannot be made there either; one that is there, a read-only store or a folder this
// account may not write to. Any other lock file that cannot be opened holds the folder.
bool nichtsZuSchreiben(const QString& ordner, int fehler, bool da) {
    if (!da) return fehler == EACCES || fehler == EPERM || fehler == EROFS || fehler == ENOENT || fehler == ENOTDIR ||
                    fehler == ENAMETOOLONG;
    return fehler == EROFS || ::faccessat(AT_FDCWD, roh(ordner).constData(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Why a lock file cannot be opened or made: the file, whose it is and its rights, and for rights where the
// repair stands.
QString nichtZuOeffnen(const QString& datei, int fehler, bool da) {
    struct stat st {};
    const bool gelesen = da && ::lstat(roh(datei).constData(), &st) == 0;
    const QString wessen = gelesen ? QStringLiteral(" (%1)").arg(Speichern::besitzUndRechte(st)) : QString();
    QString text = QStringLiteral("Die Sperrdatei „%1“%2 lässt sich von diesem Benutzerkonto nicht %3: %4 Ohne ihre Sperre "
                                  "wird in diesem Ordner nichts gespeichert.")
                       .arg(Pfad::anzeigen(datei), wessen, da ? QStringLiteral("öffnen") : QStringLiteral("anlegen"),
                            Speichern::fehlertext(fehler));
    if (fehler == ENXIO) text += QStringLiteral(" Entfernen Sie sie; das Kritzelhafen legt sie neu an.");
    if (fehler == EACCES || fehler == EPERM)
        text += gelesen ? QLatin1Char(' ') + Speichern::rechteUrsache(st, Installation::ablage(), QStringLiteral("sie"))
                        : QStringLiteral(" Ein anderes Konto hat sie wohl mit umask 022 angelegt. ") + Speichern::reparaturHinweis();
    return text;
}

Speichern::Sperrzaehler g_zaehler;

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
    case ELOOP: return QStringLiteral("An dieser Stelle liegt eine Verknüpfung.");
    case ENXIO: return QStringLiteral("An dieser Stelle liegt keine gewöhnliche Datei (etwa eine benannte Pipe oder ein Gerät).");
    default: return QString::fromLocal8Bit(std::strerror(fehler));
    }
}

namespace {
const QLatin1String EigeneVorsilbe(".kritzelhafen."), VorlaeufigeEndung(".neu");
}  // namespace

QString vorlaeufigerName(const QString& echt) {
    const QFileInfo info(echt);
    // The process in the name too: a forked copy of this process draws the same random numbers.
    return info.absolutePath() + QLatin1Char('/') + EigeneVorsilbe + info.fileName().left(80) + QLatin1Char('.') +
           QString::number(::getpid()) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 16) + VorlaeufigeEndung;
}

bool vorlaeufig(const QString& name, QString* echterName) {
    static const QRegularExpression muster(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(EigeneVorsilbe) + QStringLiteral("(.+)\\.[0-9]+-[0-9a-f]+") + QRegularExpression::escape(VorlaeufigeEndung)));
    const QRegularExpressionMatch m = muster.match(name);
    if (!m.hasMatch()) return false;
    if (echterName) *echterName = m.captured(1);
    return true;
}

QString vorlaeufigMuster(const QString& echtMuster) { return EigeneVorsilbe + echtMuster + QStringLiteral(".*") + VorlaeufigeEndung; }

bool eigeneDatei(const QString& name) { return name.startsWith(EigeneVorsilbe); }

bool datei(const QString& echt, const QByteArray& inhalt, QString* grund) {
    Neuschrift n(echt);
    n.schreiben(inhalt.constData(), inhalt.size());
    return n.abschliessen(grund);
}

QString bereitlegen(const QString& echt, const QByteArray& inhalt, QString* grund) {
    Neuschrift n(echt);
    n.schreiben(inhalt.constData(), inhalt.size());
    return n.bereitlegen(grund);
}

Neuschrift::Neuschrift(const QString& echt, Sync sync, Nutzung nutzung)
    : echt_(echt), vorlaeufig_(vorlaeufigerName(echt)), syncen_(sync == Sync::Einzeln) {
    fd_ = vorlaeufigOeffnen(echt_, vorlaeufig_);
    if (fd_ < 0) {
        fehler_ = errno ? errno : EIO;
        return;
    }
    vorlaeufigDa_ = true;
    // A copy of the descriptor keeps the lock of the open file past the close before the rename.
    if (nutzung == Nutzung::Gehalten && sperreVersuchen(fd_) == Versuch::Erhalten) halter_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

Neuschrift::~Neuschrift() {
    if (fd_ >= 0) ::close(fd_);
    if (vorlaeufigDa_) ::unlink(roh(vorlaeufig_).constData());
    if (halter_ >= 0) ::close(halter_);
}

void Neuschrift::scheitern(int fehler) {
    fehler_ = fehler ? fehler : EIO;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (vorlaeufigDa_) ::unlink(roh(vorlaeufig_).constData());
    vorlaeufigDa_ = false;
}

QString Neuschrift::grund() const { return fehler_ ? fehlertext(fehler_) : QString(); }

bool Neuschrift::schreiben(const char* daten, qint64 laenge) {
    if (fd_ < 0) {
        if (!fehler_) fehler_ = EBADF;  // already closed
        return false;
    }
    if (!allesSchreiben(fd_, daten, laenge)) {
        scheitern(errno);
        return false;
    }
    return true;
}

bool Neuschrift::abschliessen(QString* grund) {
    if (fd_ < 0) {
        meldeGrund(grund, fehler_ ? fehler_ : EBADF);
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    struct stat vorher {};
    const bool warDa = ::lstat(roh(echt_).constData(), &vorher) == 0;
    if (!schliessen(fd, syncen_) || gestoert() || ::rename(roh(vorlaeufig_).constData(), roh(echt_).constData()) != 0) {
        scheitern(errno);
        meldeGrund(grund, fehler_);
        return false;
    }
    vorlaeufigDa_ = false;
    // A folder that cannot be synced is still told, as the rename may not last. The old content is gone
    // by now; a file that was not there goes again, so that a caller told of the failure finds nothing.
    if (syncen_ && (gestoert() || !ordnerSyncen(ordnerVon(echt_)))) {
        fehler_ = errno ? errno : EIO;
        if (!warDa) ::unlink(roh(echt_).constData());
        meldeGrund(grund, fehler_);
        return false;
    }
    return true;
}

QString Neuschrift::bereitlegen(QString* grund) {
    if (fd_ < 0) {
        meldeGrund(grund, fehler_ ? fehler_ : EBADF);
        return QString();
    }
    const int fd = std::exchange(fd_, -1);
    if (!schliessen(fd, true)) {
        scheitern(errno);
        meldeGrund(grund, fehler_);
        return QString();
    }
    vorlaeufigDa_ = false;
    return vorlaeufig_;
}

Dateisystem::Dateisystem(const QString& ordner) {
    fd_ = ::open(roh(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) fehler_ = errno;
}

Dateisystem::~Dateisystem() {
    if (fd_ >= 0) ::close(fd_);
}

bool Dateisystem::syncen(QString* grund) {
    if (gestoert() || fd_ < 0) {
        meldeGrund(grund, fd_ < 0 ? fehler_ : errno);
        return false;
    }
    if (::syncfs(fd_) != 0) {
        meldeGrund(grund, errno);
        return false;
    }
    return true;
}

int gewoehnlichOeffnen(const QString& echt, int flags, unsigned rechte) {
    return nurGewoehnlich(::open(roh(echt).constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, mode_t(rechte)));
}

bool umbenennenOhneErsetzen(const QString& von, const QString& nach) {
    const QByteArray a = roh(von), b = roh(nach);
    if (::syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system that cannot rename without replacing (some shares): a plain rename would replace what
    // stands there, so look first.
    struct stat st {};
    if (::lstat(b.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(a.constData(), b.constData()) == 0;
}

bool anhaengen(const QString& echt, const QByteArray& inhalt, QString* grund) {
    int fd = -1;
    if (!gestoert()) fd = ::open(roh(echt).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int fehler = fd < 0 ? errno : EISDIR;
        if (fd >= 0) ::close(fd);
        meldeGrund(grund, fehler);
        return false;
    }
    if (!allesSchreiben(fd, inhalt.constData(), inhalt.size()) || gestoert() || ::fdatasync(fd) != 0) {
        const int fehler = errno;
        if (::ftruncate(fd, st.st_size) == 0) ::fdatasync(fd);
        ::close(fd);
        meldeGrund(grund, fehler);
        return false;
    }
    if (::close(fd) == 0) return true;
    meldeGrund(grund, errno);
    return false;
}

bool ersetzen(const QString& von, const QString& nach, QString* grund) {
    if (gestoert() || ::rename(roh(von).constData(), roh(nach).constData()) != 0 || gestoert() || !ordnerSyncen(ordnerVon(nach))) {
        meldeGrund(grund, errno);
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
            if (errno != EEXIST) return fehlschlag(errno);
            ::unlink(roh(vorlaeufig).constData());
            return Neu::Vorhanden;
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
        meldeGrund(grund, errno);
        return Neu::Fehler;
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

int sperrdateiOeffnen(const QString& pfad, QString* grund) {
    bool da = false;
    const int fd = sperrdateiHolen(roh(pfad), &da);
    if (fd < 0 && grund) {
        const int fehler = errno;
        *grund = nichtsZuSchreiben(QFileInfo(pfad).path(), fehler, da) ? QString() : nichtZuOeffnen(pfad, fehler, da);
        errno = fehler;
    }
    return fd;
}

Versuch sperreVersuchen(int fd) {
    struct flock sperre {};
    sperre.l_type = F_WRLCK;
    sperre.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &sperre) == 0) return Versuch::Erhalten;
    switch (errno) {
    case ENOLCK:  // a share without a lock service
    case EINVAL:
    case ENOTSUP:
    case ENOSYS: return Versuch::OhneSperre;
    default: return Versuch::Besetzt;
    }
}

QString sperrfehler(const QString& datei, int fehler) {
    if (fehler == 0 || fehler == EAGAIN || fehler == EACCES || fehler == EINTR) return QString();
    return QStringLiteral("Die Sperrdatei „%1“ lässt sich nicht sperren: %2").arg(Pfad::anzeigen(datei), fehlertext(fehler));
}

Sperrdatei::Sperrdatei(const QString& pfad, QString* grund) : fd_(sperrdateiOeffnen(pfad, grund)) {
    if (fd_ < 0) fehler_ = errno;
    else nochmal();
}

Sperrdatei::~Sperrdatei() {
    if (fd_ >= 0) ::close(fd_);
}

Versuch Sperrdatei::nochmal() {
    if (fd_ < 0) return versuch_;
    versuch_ = sperreVersuchen(fd_);
    fehler_ = versuch_ == Versuch::Besetzt ? errno : 0;
    return versuch_;
}

int Sperrdatei::abgeben() { return std::exchange(fd_, -1); }

bool ordnersperreGehalten(int ordnerFd) {
    struct stat st {};
    if (::fstatat(ordnerFd, Ordnersperre, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) return true;  // not opened
    const int fd = nurGewoehnlich(::openat(ordnerFd, Ordnersperre, SperrdateiFlags));
    const bool gehalten = fd < 0 || sperreVersuchen(fd) == Versuch::Besetzt;
    if (fd >= 0) ::close(fd);
    return gehalten;
}

// Joins a lock of the same folder this process holds already.
bool Sperre::mitzaehlen() {
    auto& h = gehalten();
    auto it = h.find(ordner_);
    if (it == h.end()) return false;
    ++it->anzahl;
    erhalten_ = gezaehlt_ = true;
    return true;
}

Sperre::Sperre(const QString& echterOrdner, bool warten) : ordner_(QDir::cleanPath(echterOrdner)) {
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread())
        qFatal("Speichern::Sperre außerhalb des Fensterfadens: %s", qPrintable(ordner_));
    if (mitzaehlen()) return;
    ++g_zaehler.versuche;
    const QString datei = ordner_ + QLatin1Char('/') + QLatin1String(Ordnersperre);
    // Opening it tries the lock once.
    Sperrdatei sperre(datei, &ursache_);
    if (!sperre.offen()) {
        // No reason: this account can write nothing here, so the write needs no lock.
        erhalten_ = ursache_.isEmpty();
        return;
    }
    bool verbunden = false;
    const auto versuch = [&] {
        // A step the wait let run may have taken this folder's lock meanwhile: this one joins it.
        if ((verbunden = mitzaehlen())) return true;
        return sperre.nochmal() != Versuch::Besetzt;
    };
    if (sperre.versuch() != Versuch::Besetzt) {
        erhalten_ = true;
    } else if (warten) {
        ++g_zaehler.gewartet;
        erhalten_ = Warten::aufSperre(sperrfrist(), versuch);
    }
    if (!erhalten_) {
        nochmal_ = true;
        ursache_ = sperrfehler(datei, sperre.fehler());
        if (ursache_.isEmpty())
            ursache_ = QStringLiteral("Ein anderer Computer schreibt gerade in den Ordner „%1“.").arg(QFileInfo(ordner_).fileName());
        return;
    }
    // Joined: the file closes with sperre, the lock stays with the holder's.
    if (verbunden) return;
    gehalten().insert(ordner_, Gehalten{sperre.abgeben(), 1});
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
    return nochmal_ ? ursache_ + bitteNochmal() : ursache_;
}

QString besitzUndRechte(const struct ::stat& st) {
    const passwd* besitzer = ::getpwuid(st.st_uid);
    const group* gruppe = ::getgrgid(st.st_gid);
    QString rechte = QStringLiteral("rwxrwxrwx");
    for (int i = 0; i < 9; ++i)
        if (!(st.st_mode & (0400 >> i))) rechte[i] = QLatin1Char('-');
    return QStringLiteral("Besitzer %1, Gruppe %2, Rechte %3")
        .arg(besitzer ? QString::fromLocal8Bit(besitzer->pw_name) : QString::number(st.st_uid),
             gruppe ? QString::fromLocal8Bit(gruppe->gr_name) : QString::number(st.st_gid), rechte);
}

QString reparaturHinweis() {
    return QStringLiteral("Wie ein Administrator die Datenablage repariert, steht in der Anleitung für Schulen (%1) im Abschnitt "
                          "„Die zentrale Datenablage einer Schule“, Schritt 2.")
        .arg(Installation::anleitung());
}

namespace {
bool inGruppe(gid_t gruppe) {
    if (::getegid() == gruppe) return true;
    const int n = ::getgroups(0, nullptr);
    QList<gid_t> gruppen(std::max(n, 0));
    return n > 0 && ::getgroups(n, gruppen.data()) == n && gruppen.contains(gruppe);
}

QString gruppenname(gid_t gruppe) {
    const group* g = ::getgrgid(gruppe);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gruppe);
}
}  // namespace

QString rechteUrsache(const struct ::stat& st, const QString& ablage, const QString& es) {
    const QString CRLF = QStringLiteral("\r\n");
    if (!(st.st_mode & S_IWGRP) || inGruppe(st.st_gid))
        return QStringLiteral("Ein anderes Konto hat %1 wohl mit umask 022 angelegt. ").arg(es) + reparaturHinweis();
    // The group may write, but it is not this account's: the rights are right, the group is wrong.
    struct stat ab {};
    const bool ablageDa = !ablage.isEmpty() && ::stat(QFile::encodeName(ablage).constData(), &ab) == 0;
    const passwd* p = ::getpwuid(::geteuid());
    const QString konto = Meldung::shellWort(p ? QString::fromLocal8Bit(p->pw_name) : QString::number(::geteuid()));
    QString text = QStringLiteral("Schreiben darf dort nur die Gruppe „%1“, und in ihr ist dieses Benutzerkonto nicht.").arg(gruppenname(st.st_gid));
    if (!ablageDa) return text + QLatin1Char(' ') + reparaturHinweis();
    const QString g = gruppenname(ab.st_gid);
    const QString o = Meldung::shellWort(ablage);
    if (ab.st_gid == st.st_gid)
        return text + QStringLiteral(" Die Datenablage gehört dieser Gruppe: Ein Administrator nimmt das Benutzerkonto in sie auf, als root "
                                     "in einer Befehlszeile:") +
               CRLF + CRLF + Meldung::befehlszeile(QStringLiteral("usermod -aG %1 %2").arg(g, konto)) + CRLF + CRLF +
               QStringLiteral("Danach meldet sich das Benutzerkonto ab und wieder an.");
    return text + QStringLiteral(" Die Datenablage gehört aber der Gruppe „%1“: Angelegt hat das ein Konto mit seiner eigenen Gruppe, weil "
                                 "der Ordner darüber die Gruppe der Datenablage nicht weitergibt (ihm fehlt das setgid-Bit, oder das "
                                 "Dateisystem hält es nicht, wie manche SMB- und NFS-Freigaben). Ein Administrator gibt alles in der "
                                 "Datenablage ihrer Gruppe zurück und lässt jeden Ordner die Gruppe weitergeben, als root in einer "
                                 "Befehlszeile:").arg(g) +
           CRLF + CRLF + Meldung::befehlszeile(QStringLiteral("chgrp -R %1 %2").arg(g, o)) + CRLF +
           Meldung::befehlszeile(QStringLiteral("find %1 -type d -exec chmod g+s {} +").arg(o)) + CRLF + CRLF +
           QStringLiteral("Wo das Dateisystem das setgid-Bit nicht hält, bekommt außerdem jedes Benutzerkonto, das das Kritzelhafen "
                          "startet, die Gruppe „%1“ als Hauptgruppe (danach ab- und wieder anmelden), dieses so:").arg(g) +
           CRLF + CRLF + Meldung::befehlszeile(QStringLiteral("usermod -g %1 %2").arg(g, konto));
}

QString bitteNochmal() { return QStringLiteral(" Bitte versuchen Sie es gleich noch einmal."); }

void setFehlerhaken(int schritt, Fehlerart art) {
    g_haken = schritt;
    g_art = art;
    g_schritte = 0;
}

int schritteSeitHaken() { return g_schritte; }

Sperrzaehler sperrzaehler() { return g_zaehler; }
void sperrzaehlerNullen() { g_zaehler = {}; }

}  // namespace Speichern
