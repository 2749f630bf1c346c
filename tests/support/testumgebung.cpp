/*
 * Provides test machinery: a per-test environment and store copy, file helpers, a checker of
 * document references in messages, widget clicks, and child processes run with fork and execve and
 * piped standard streams. It also provides scoped guards that change the process's situation: a
 * read-only tmpfs, a watchdog thread, suspended waits, effective user ids, a lock held from
 * another process and an unwritable folder. Each guard undoes its change in its destructor.
 * Kindprozess fills its output buffers both from its own poll loop and, where an event loop
 * exists, from socket notifiers.
 */
#include "testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/warten.h"

namespace Testumgebung {

void einrichten(const QTemporaryDir& tmp) {
    Meldung::testModus(true);
    Meldung::protokollLeeren();
    qputenv("KRITZELHAFEN_REGISTRY", (tmp.path() + QStringLiteral("/registry.ini")).toLocal8Bit());
    // Kept counts wait in the user's data folder: the test's own unless the test names one.
    if (!qEnvironmentVariableIsSet("LOCALAPPDATA")) qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/lokal")).toLocal8Bit());
    // The time factor is set to 0.01 only when KH_ZEITFAKTOR gives none.
    if (qEnvironmentVariableIsEmpty("KH_ZEITFAKTOR")) Warten::setZeitfaktor(0.01);
    // The data store packages this machine may have installed are not the test's: none unless it names some.
    if (!qEnvironmentVariableIsSet("KH_PAKETORDNER")) qputenv("KH_PAKETORDNER", (tmp.path() + QStringLiteral("/keine_pakete")).toLocal8Bit());
}

// The result is "" when the compiled-in test store path is not a folder. Otherwise the copy
// includes hidden entries, and the returned folder path ends in a slash.
QString ablageKopieren(const QTemporaryDir& tmp, const QString& name) {
    const QString quelle = QStringLiteral(KH_TESTSTORE);
    if (!QFileInfo(quelle).isDir()) return QString();
    const QString ziel = tmp.path() + QLatin1Char('/') + name;
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    // The target is made before any copying, so an empty source still yields an existing folder.
    QDir().mkpath(ziel);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = QDir(quelle).relativeFilePath(p);
        if (it.fileInfo().isDir()) QDir().mkpath(ziel + QLatin1Char('/') + rel);
        else schreibeDatei(ziel + QLatin1Char('/') + rel, leseDatei(p));  // QFile::copy syncs every file to disk
    }
    return ziel + QLatin1Char('/');
}

// Parent folders are made first. When the file cannot be opened, nothing is written and no error
// is reported.
void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

QString neuerOrdner(const QTemporaryDir& tmp) {
    // The counter is shared by every call in the process, so names go f1, f2, ... even across
    // different temporary folders.
    static int nr = 0;
    const QString o = tmp.path() + QStringLiteral("/f%1").arg(++nr);
    QDir().mkpath(o);
    return o;
}

QByteArray leseDatei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The pattern finds references in two forms: "/path) im Abschnitt „X“[, Schritt N]" or "in /path,
// Abschnitt „X“[, Schritt N]". Each reference must name a readable file with heading X, and when a
// step is given, a line "N. " inside that section. The result is the errors found, "" when all
// references resolve, or a fixed note when there are none.
QString verweisFehler(const QString& text) {
    static const QRegularExpression verweis(
        QStringLiteral("(/[^ ()\\r\\n]+)\\)? im Abschnitt „([^“]+)“(?:, Schritt (\\d+))?|in (/[^ ,]+), Abschnitt „([^“]+)“(?:, Schritt (\\d+))?"));
    QString fehler;
    int gefunden = 0;
    for (auto it = verweis.globalMatch(text); it.hasNext(); ++gefunden) {
        const QRegularExpressionMatch m = it.next();
        // Example: "in /d/a.md, Abschnitt „Start“, Schritt 2" matches the second form and leaves
        // group 1 empty, so groups 4, 5 and 6 give the file, section and step.
        const int g = m.captured(1).isEmpty() ? 4 : 1;
        const QString datei = m.captured(g), abschnitt = m.captured(g + 1), schritt = m.captured(g + 2);
        const QString inhalt = QString::fromUtf8(leseDatei(datei));
        // The section runs from its heading to the next heading of any level.
        const QRegularExpression kopf(QStringLiteral("(^|\n)#+ ") + QRegularExpression::escape(abschnitt) + QStringLiteral("\n"));
        const QRegularExpressionMatch k = kopf.match(inhalt);
        if (inhalt.isEmpty()) {
            fehler += QStringLiteral("%1: no such file, or empty\n").arg(datei);
        } else if (!k.hasMatch()) {
            fehler += QStringLiteral("%1: no heading \"%2\"\n").arg(datei, abschnitt);
        } else if (!schritt.isEmpty()) {
            // With no later heading, the section runs to the end of the file.
            const int ende = inhalt.indexOf(QRegularExpression(QStringLiteral("\n#+ ")), k.capturedEnd());
            const QString teil = inhalt.mid(k.capturedEnd(), ende < 0 ? -1 : ende - k.capturedEnd());
            if (!teil.contains(QRegularExpression(QStringLiteral("(^|\n)") + schritt + QStringLiteral("\\. "))))
                fehler += QStringLiteral("%1, \"%2\": no step %3\n").arg(datei, abschnitt, schritt);
        }
    }
    return gefunden ? fehler : QStringLiteral("names no file and section");
}

// Matching is by suffix, so "a.wav" also counts plays of "xa.wav".
int gespielt(const QString& name) {
    int n = 0;
    for (const Klang::Eintrag& e : Klang::protokoll()) n += e.datei.endsWith(name);
    return n;
}

// Only files are listed, hidden ones included. Their paths are relative to ordner and sorted,
// which lets tests compare trees.
QStringList dateienUnter(const QString& ordner) {
    QStringList l;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(ordner).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The click lands at (3, 3), near the widget's top-left corner, not at its centre.
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

// Nothing happens for a null list or when no item matches exactly. Otherwise the first match is
// clicked at its centre in viewport coordinates.
void klickeEintrag(QListWidget* liste, const QString& text) {
    const auto eintraege = liste ? liste->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (!eintraege.isEmpty()) QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(eintraege.first()).center());
}

// Each of the six variables gets its own owner-only folder under platz, made when missing. The
// rest of the environment is inherited from this process.
QProcessEnvironment arbeitsplatzUmgebung(const QString& platz, const QString& registry) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* ordner : {"HOME", "XDG_RUNTIME_DIR", "ALLUSERSPROFILE", "LOCALAPPDATA", "USERPROFILE", "XDG_CONFIG_HOME"}) {
        const QString p = platz + QLatin1Char('/') + QLatin1String(ordner);
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QLatin1String(ordner), p);
    }
    env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), registry);
    return env;
}

// The thread-leak setting is appended only when TSAN_OPTIONS is already set.
void endeWennMenueAntwortet(QProcessEnvironment& env) {
    env.insert(QStringLiteral("KH_MESSPUNKTE"), QStringLiteral("ende"));
    if (env.contains(QStringLiteral("TSAN_OPTIONS")))
        env.insert(QStringLiteral("TSAN_OPTIONS"), env.value(QStringLiteral("TSAN_OPTIONS")) + QStringLiteral(":report_thread_leaks=0"));
}

Kindprozess::Kindprozess(const QString& programm, const QProcessEnvironment& umgebung, bool ohneAbbild, const QStringList& argumente,
                         const QString& ordner) {
    // Everything the child needs is made before the fork: after it, only calls that are safe there.
    const QString gefunden = programm.contains(QLatin1Char('/')) ? programm : QStandardPaths::findExecutable(programm);
    // A program that is not found on PATH keeps its given name, so execve fails and the child ends
    // with 127.
    const QByteArray pfad = QFile::encodeName(gefunden.isEmpty() ? programm : gefunden);
    const QByteArray arbeitsordner = QFile::encodeName(ordner);
    QList<QByteArray> env;
    for (const QString& v : umgebung.toStringList()) env << v.toLocal8Bit();
    std::vector<char*> envp;
    for (QByteArray& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    QList<QByteArray> args{pfad};
    for (const QString& a : argumente) args << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A child that has ended must not end this process at the next write to it.
    ::signal(SIGPIPE, SIG_IGN);
    // The pipes are stdin [0]/[1], stdout [2]/[3] and stderr [4]/[5]. There is no fork unless all
    // three pipes were made.
    int rohre[6];
    int n = 0;
    while (n < 6 && ::pipe2(rohre + n, O_CLOEXEC) == 0) n += 2;
    if (n == 6) pid_ = ::fork();
    // All pipe ends are close-on-exec, so only the dup2 copies, which do not carry that flag,
    // survive into the program.
    if (pid_ == 0) {
        if (ohneAbbild) {
            const struct rlimit keinAbbild {0, 0};
            ::setrlimit(RLIMIT_CORE, &keinAbbild);
        }
        ::signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored in the program
        ::dup2(rohre[0], STDIN_FILENO);
        ::dup2(rohre[3], STDOUT_FILENO);
        ::dup2(rohre[5], STDERR_FILENO);
        // A failed chdir or execve ends the child with 127.
        if (arbeitsordner.isEmpty() || ::chdir(arbeitsordner.constData()) == 0) ::execve(pfad.constData(), argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent closes the child's ends 0, 3 and 5 and keeps 1, 2 and 4. If the fork failed, it
    // closes every end made.
    for (int i = 0; i < n; ++i)
        if (pid_ < 0 || i == 0 || i == 3 || i == 5) ::close(rohre[i]);
    if (pid_ < 0) return;
    ein_ = rohre[1];
    aus_ = rohre[2];
    err_ = rohre[4];
    // Read from the event loop too, where this thread has one.
    if (QThread::currentThread()->eventDispatcher()) {
        leserAus_ = std::make_unique<QSocketNotifier>(aus_, QSocketNotifier::Read);
        leserErr_ = std::make_unique<QSocketNotifier>(err_, QSocketNotifier::Read);
        // Both notifiers call lesen(0), which reads whichever pipe is ready without waiting.
        for (QSocketNotifier* l : {leserAus_.get(), leserErr_.get()}) QObject::connect(l, &QSocketNotifier::activated, l, [this] { lesen(0); });
    }
}

// A child still running is killed and reaped, so none is left behind. The notifiers go before
// their descriptors are closed.
Kindprozess::~Kindprozess() {
    if (pid_ > 0 && !beendet_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    leserAus_.reset();
    leserErr_.reset();
    for (int fd : {ein_, aus_, err_})
        if (fd >= 0) ::close(fd);
}

void Kindprozess::schreiben(const QByteArray& daten) {
    // Only a single write is made; a partial write is not continued. Since SIGPIPE is ignored, a
    // write to an ended child fails instead of ending this process.
    if (ein_ >= 0) [[maybe_unused]] const ssize_t n = ::write(ein_, daten.constData(), size_t(daten.size()));
}

void Kindprozess::eingabeSchliessen() {
    if (ein_ >= 0) ::close(ein_);
    ein_ = -1;
}

void Kindprozess::toeten() {
    if (pid_ > 0 && !beendet_) ::kill(pid_, SIGKILL);
}

// A pipe at its end: closed, and no longer watched.
void Kindprozess::schliessen(int& fd) {
    // The notifier is chosen by which descriptor is being closed.
    QSocketNotifier* leser = (fd == aus_ ? leserAus_ : leserErr_).get();
    if (leser) leser->setEnabled(false);
    ::close(fd);
    fd = -1;
}

// Whatever its output and error output hold now or within ms.
void Kindprozess::lesen(int ms) {
    pollfd fds[2];
    int n = 0;
    for (int fd : {aus_, err_})
        if (fd >= 0) fds[n++] = {fd, POLLIN, 0};
    // With no open pipe, nothing ready within ms, or a poll error, nothing is read.
    if (n == 0 || ::poll(fds, nfds_t(n), ms) <= 0) return;
    for (int i = 0; i < n; ++i) {
        if (!fds[i].revents) continue;
        char puffer[4096];
        // Each call reads at most 4096 bytes from each ready pipe.
        const ssize_t gelesen = ::read(fds[i].fd, puffer, sizeof puffer);
        int& fd = fds[i].fd == aus_ ? aus_ : err_;
        // End of file or any error other than EINTR closes the pipe; after EINTR it stays open for
        // a later read.
        if (gelesen > 0) (fd == aus_ ? ausgabe_ : fehler_).append(puffer, gelesen);
        else if (gelesen == 0 || errno != EINTR) schliessen(fd);
    }
}

// Complete stdout lines are consumed and trimmed. Lines that do not start with anfang are dropped,
// and the first that does is returned without that start: with anfang "ok ", the line "ok 42"
// gives "42". Reads wait at most a second each.
QByteArray Kindprozess::antwort(const QByteArray& anfang, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (true) {
        qsizetype ende;
        while ((ende = ausgabe_.indexOf('\n')) >= 0) {
            const QByteArray zeile = ausgabe_.left(ende).trimmed();
            ausgabe_.remove(0, ende + 1);
            if (zeile.startsWith(anfang)) return zeile.mid(anfang.size());
        }
        if (aus_ < 0 || uhr.elapsed() >= ms) break;
        lesen(int(std::min<qint64>(ms - uhr.elapsed(), 1000)));
    }
    // This is reached on timeout or closed stdout, with the last 400 bytes of stderr for context.
    return "keine Antwort: " + fehler_.right(400);
}

bool Kindprozess::warten(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (pid_ > 0 && !beendet_) {
        // The exit is checked without blocking about every 10 ms. Once it is seen, both pipes are
        // drained until they close.
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
            beendet_ = true;
            while (aus_ >= 0 || err_ >= 0) lesen(1000);  // what it wrote before its end
            break;
        }
        // A timeout returns false while the child still runs.
        if (uhr.elapsed() >= ms) return false;
        // Its pipes keep being read, so that a child writing much never waits for us.
        if (aus_ >= 0 || err_ >= 0) lesen(10);
        else ::poll(nullptr, 0, 10);
    }
    return beendet_;
}

bool Kindprozess::abgebrochen() const { return beendet_ && WIFSIGNALED(status_); }
// The code is -1 while the child runs or when it ended by a signal.
int Kindprozess::code() const { return beendet_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

Ausgang ausfuehren(const QString& programm, const QProcessEnvironment& umgebung, const QStringList& argumente, int ms, bool ohneAbbild) {
    Kindprozess p(programm, umgebung, ohneAbbild, argumente);
    // Standard input is closed at once, so the program reads end of file instead of waiting for
    // input.
    p.eingabeSchliessen();
    Ausgang a;
    if (!p.gestartet()) {
        a.fehler = "nicht gestartet: " + QFile::encodeName(programm);
        return a;
    }
    // After a timeout the child is killed and waited for without limit, so it is reaped before
    // returning.
    if (!p.warten(ms)) {
        p.toeten();
        p.warten(std::numeric_limits<int>::max());
        // The seconds are whole by integer division: 1500 ms reports "1 s".
        a.fehler = p.fehler() + QByteArray("\nnach ") + QByteArray::number(ms / 1000) + " s nicht beendet";
        return a;
    }
    a.abgebrochen = p.abgebrochen();
    a.code = p.code();
    a.ausgabe = p.ausgabe();
    a.fehler = p.fehler();
    return a;
}

// Reruns this same test program with one variable added, allowing 60 s and no core dumps.
Ausgang nochEinmal(const char* variable, const QString& wert) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), wert);
    return ausfuehren(QCoreApplication::applicationFilePath(), env, {}, 60000, true);
}

NurLesenOrdner::NurLesenOrdner(const QString& ordner) : ordner_(ordner) {
    QDir().mkpath(ordner);
    // A 1 MiB tmpfs is mounted over the folder. This takes mount privileges, and eingehaengt_
    // stays false without them. The destructor detaches it lazily.
    eingehaengt_ = ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
}

NurLesenOrdner::~NurLesenOrdner() {
    if (eingehaengt_) ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
}

// The mounted tmpfs is remounted read-only. The result is false when nothing was mounted or the
// remount failed.
bool NurLesenOrdner::sperren() {
    return eingehaengt_ &&
           ::mount(nullptr, QFile::encodeName(ordner_).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

// The timer asks waehrend_ about every millisecond. Once it holds, the timer stops and a repaint
// is requested, and the filter records whether the condition still holds at the window's next
// paint.
Malbeobachter::Malbeobachter(QWidget* fenster, std::function<bool()> waehrend)
    : fenster_(fenster), waehrend_(std::move(waehrend)), takt_(new QTimer(this)) {
    fenster->installEventFilter(this);
    // A pass of its own at every millisecond: the wait's own passes take it along, however seldom they come.
    takt_->setInterval(1);
    connect(takt_, &QTimer::timeout, this, [this] {
        if (!waehrend_()) return;
        takt_->stop();
        gefragt_ = true;
        if (fenster_) fenster_->update();
    });
    takt_->start();
}

bool Malbeobachter::eventFilter(QObject* ziel, QEvent* e) {
    // Events are only observed and never consumed.
    if (gefragt_ && !gemalt_ && ziel == fenster_ && e->type() == QEvent::Paint) gemalt_ = waehrend_();
    return false;
}

// The state lives on the heap under z_, so the pointer the thread captures stays valid until the
// destructor has joined it.
struct Wachhund::Zustand {
    std::mutex m;
    std::condition_variable cv;
    bool vorbei = false;
    std::thread waechter;
};

Wachhund::Wachhund(const char* was) : z_(std::make_unique<Zustand>()) {
    z_->waechter = std::thread([z = z_.get(), was] {
        std::unique_lock l(z->m);
        // The predicate makes a spurious wake-up keep waiting. After a full minute, qFatal ends
        // the whole test run, naming was.
        if (!z->cv.wait_for(l, std::chrono::minutes(1), [&] { return z->vorbei; }))
            qFatal("%s: still waiting after a minute", was);
    });
}

// The flag is set under the lock before the notify, so the waiting thread cannot miss it. The join
// comes before the state is freed.
Wachhund::~Wachhund() {
    {
        std::lock_guard l(z_->m);
        z_->vorbei = true;
    }
    z_->cv.notify_all();
    z_->waechter.join();
}

// The earlier factor is saved so the destructor can restore it. The Wachhund base, destroyed last,
// aborts a test that hangs meanwhile.
OhneWarten::OhneWarten(const char* was) : Wachhund(was), faktor_(Warten::zeitfaktor()) {
    Warten::setZeitfaktor(1e6);
    Klang::fuerTestsHalten(true);
}

OhneWarten::~OhneWarten() {
    Klang::fuerTestsHalten(false);
    Warten::setZeitfaktor(faktor_);
}

// The screens JSON is written into the config folder, and Qt's offscreen platform is pointed at
// it. This affects a Qt GUI application created afterwards.
bool bildschirmeVorgeben(QTemporaryDir& konfig, const QByteArray& schirme) {
    const QString datei = konfig.filePath(QStringLiteral("schirme.json"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write("{\"screens\": " + schirme + "}") < 0 || !f.flush()) return false;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + datei).toLocal8Bit());
    return true;
}

// There is no time limit. fehler must not be null. A shell ended by a signal gives -1.
int shAusfuehren(const QString& befehl, QByteArray* fehler) {
    const Ausgang a = ausfuehren(QStringLiteral("/bin/sh"), QProcessEnvironment::systemEnvironment(), {QStringLiteral("-c"), befehl},
                                 std::numeric_limits<int>::max());
    fehler->append(a.fehler);
    return a.code;
}

// Only effective ids change. Supplementary groups are saved and replaced only when weitere lists
// some, and ok reports whether every step worked.
AlsKonto::AlsKonto(unsigned konto, unsigned gruppe, const QList<unsigned>& weitere) : ok(true) {
    if (!weitere.isEmpty()) {
        vorher_.resize(std::max(::getgroups(0, nullptr), 0));
        const QList<gid_t> neu(weitere.cbegin(), weitere.cend());
        weitere_ = ::getgroups(int(vorher_.size()), vorher_.data()) == int(vorher_.size()) && ::setgroups(neu.size(), neu.data()) == 0;
        ok = weitere_;
    }
    // The group is set before the user, since a process whose effective id has left root can no
    // longer change its group.
    ok = ok && ::setegid(gruppe) == 0 && ::seteuid(konto) == 0;
}

// The user id goes back to root first, because setting the group needs it; the saved groups are
// restored last.
AlsKonto::~AlsKonto() {
    [[maybe_unused]] const int u = ::seteuid(0), g = ::setegid(0);
    if (weitere_) ::setgroups(vorher_.size(), vorher_.data());
}

// The folder and everything under it are given to konto:gruppe, folders with 0755 and files with
// 0644. The first failure returns false and leaves earlier entries changed.
bool alsFremdesKonto(const QString& ordner, unsigned konto, unsigned gruppe) {
    QStringList pfade{ordner};
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) pfade << it.next();
    for (const QString& p : pfade) {
        const QByteArray roh = QFile::encodeName(p);
        const mode_t rechte = QFileInfo(p).isDir() ? 0755 : 0644;
        if (::chown(roh.constData(), konto, gruppe) != 0 || ::chmod(roh.constData(), rechte) != 0) return false;
    }
    return true;
}

// A helper process opens or creates the lock file and takes an OFD write lock on the whole file,
// since l_len of 0 covers all of it. It reports "1" or "0" through bereit and then holds the lock
// until the read end of halt sees end of file.
FremdeSperre::FremdeSperre(const QString& ordner, std::optional<Konto> konto) {
    const QByteArray datei = QFile::encodeName(ordner + QStringLiteral("/.kritzelhafen.sperre"));
    int halt[2], bereit[2];
    if (::pipe2(halt, O_CLOEXEC) != 0) return;
    if (::pipe2(bereit, O_CLOEXEC) != 0) {
        ::close(halt[0]);
        ::close(halt[1]);
        return;
    }
    const pid_t pid = ::fork();
    // With an account given, the helper drops its groups and switches group, then user, before
    // creating the file with that account's umask.
    if (pid == 0) {  // only system calls here: the parent has threads
        // None of the parent's files: an inherited lock or pipe end would outlive the parent's release.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != halt[0] && fd != bereit[1]) ::close(fd);
        if (konto) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(konto->gid) != 0 || ::setuid(konto->uid) != 0) ::_exit(1);
            ::umask(konto->umask);
        }
        const int fd = ::open(datei.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        struct flock f {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        const bool ok = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &f) == 0;
        ::write(bereit[1], ok ? "1" : "0", 1);
        char c;
        while (::read(halt[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(halt[0]);
    ::close(bereit[1]);
    char c = '0';
    // A failed fork, or a helper that ended before writing, gives no "1" and the lock is released.
    const bool ok = pid > 0 && ::read(bereit[0], &c, 1) == 1 && c == '1';
    ::close(bereit[0]);
    schreibende_ = halt[1];
    pid_ = pid;
    if (!ok) loslassen();
}

// Closing the write end ends the helper's read loop. The helper exits, its descriptor closes, the
// lock goes with it, and waitpid reaps the helper.
void FremdeSperre::loslassen() {
    if (schreibende_ >= 0) ::close(schreibende_);
    schreibende_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// There are two ways to make the folder unwritable: a lock held by a helper process, or ownership
// by 4001:4000 with 0755.
Unbeschreibbar::Unbeschreibbar(const QString& ordner, bool fremdesKonto)
    : ordner_(QDir::cleanPath(ordner)), fremdesKonto_(fremdesKonto) {
    if (!fremdesKonto) {
        sperre_.emplace(ordner_);
        ok_ = sperre_->gehalten();
        return;
    }
    ok_ = alsFremdesKonto(ordner_, 4001, 4000);
    // Every folder on the way may be passed, as on a school's store; a test's temporary folder is root's alone.
    for (QDir d(QFileInfo(ordner_).path()); ok_ && !d.isRoot(); d.cdUp()) {
        const QByteArray roh = QFile::encodeName(d.path());
        struct stat st {};
        // Group and others each need the execute bit to pass. A folder already having both is left
        // alone; otherwise they are added to its mode, so 0700 becomes 0711.
        ok_ = ::stat(roh.constData(), &st) == 0 && ((st.st_mode & 0011) == 0011 || ::chmod(roh.constData(), (st.st_mode & 07777) | 0011) == 0);
    }
}

QString Unbeschreibbar::ursache() const {
    return fremdesKonto_ ? QStringLiteral("Die Zugriffsrechte des Ordners „%1“ verbieten diesem Benutzerkonto, darin etwas "
                                          "anzulegen (Besitzer 4001, Gruppe 4000, Rechte rwxr-xr-x).").arg(ordner_)
                         : QStringLiteral("Ein anderer Computer schreibt gerade in den Ordner „%1“.").arg(QFileInfo(ordner_).fileName());
}

// Account 4002 in group 4000 gets the group's r-x on the folder but no w, so it cannot create
// anything there.
std::optional<AlsKonto> Unbeschreibbar::als() const {
    if (!fremdesKonto_) return std::nullopt;
    return std::optional<AlsKonto>(std::in_place, 4002u, 4000u);
}

// The lock is released, and ownership goes back to 0:0 only if the handover worked. The 0755 and
// 0644 modes stay.
void Unbeschreibbar::freigeben() {
    sperre_.reset();
    if (fremdesKonto_ && ok_) alsFremdesKonto(ordner_, 0, 0);
    ok_ = false;
}

// These rows let one data-driven test run both cases through the fremdesKonto column.
void Unbeschreibbar::faelle() {
    QTest::addColumn<bool>("fremdesKonto");
    QTest::newRow("held by another workstation") << false;
    QTest::newRow("folder of another account") << true;
}

}  // namespace Testumgebung
