// Programs a benchmark starts and watches: environment variables set or replaced, the error output (where
// the probes write) read line by line, ended with SIGKILL when the benchmark has what it needs.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Bench {

inline qint64 jetztNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Peak resident memory of a process in MiB.
inline double spitzeMiB(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmHWM:")) return z.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

class Kindprozess {
public:
    Kindprozess() = default;
    Kindprozess(const Kindprozess&) = delete;
    Kindprozess& operator=(const Kindprozess&) = delete;
    ~Kindprozess() { beenden(); }

    // umgebung: "NAME=value" entries that replace or add to this process's environment.
    bool starten(const QString& programm, const QStringList& argumente, const QStringList& umgebung) {
        std::vector<QByteArray> env;
        for (char** e = environ; *e; ++e) {
            const QByteArray z(*e);
            bool ersetzt = false;
            for (const QString& u : umgebung) ersetzt |= z.startsWith(u.section(QLatin1Char('='), 0, 0).toUtf8() + '=');
            if (!ersetzt) env.push_back(z);
        }
        for (const QString& u : umgebung) env.push_back(u.toUtf8());
        std::vector<char*> envp;
        for (QByteArray& z : env) envp.push_back(z.data());
        envp.push_back(nullptr);
        std::vector<QByteArray> args{QFile::encodeName(programm)};
        for (const QString& a : argumente) args.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int rohr[2];
        if (pipe(rohr) != 0) return false;
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 2);
        posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
        start_ = jetztNs();
        const int fehler = posix_spawn(&pid_, args[0].constData(), &aktionen, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&aktionen);
        close(rohr[1]);
        if (fehler != 0) {
            close(rohr[0]);
            pid_ = -1;
            return false;
        }
        fd_ = rohr[0];
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        return true;
    }

    pid_t pid() const { return pid_; }
    qint64 startNs() const { return start_; }
    // The end of what it wrote, to say why a run failed.
    QByteArray rest() const { return alles_.right(600); }

    // The next line of its error output, waiting at most ms; false when none came in time or it ended.
    bool zeile(QByteArray* z, int ms) {
        const qint64 frist = jetztNs() + qint64(ms) * 1000000;
        for (;;) {
            const int nl = int(puffer_.indexOf('\n'));
            if (nl >= 0) {
                *z = puffer_.left(nl);
                puffer_.remove(0, nl + 1);
                return true;
            }
            const int rest = int((frist - jetztNs()) / 1000000);
            if (fd_ < 0 || rest <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, rest) <= 0) return false;
            if (!abholen()) return false;
        }
    }

    // Reads what has come without waiting, so that a full pipe never holds the program up; false at its end.
    bool abholen() {
        char b[4096];
        for (;;) {
            const ssize_t n = fd_ < 0 ? 0 : read(fd_, b, sizeof b);
            if (n > 0) {
                puffer_.append(b, n);
                alles_.append(b, n);
                continue;
            }
            return n < 0 && errno == EAGAIN;
        }
    }

    void beenden() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
        pid_ = -1;
        fd_ = -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    qint64 start_ = 0;
    QByteArray puffer_, alles_;
};

}  // namespace Bench
