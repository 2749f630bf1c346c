/*
 * Runs a function in forked children, each traced by this process behind a seccomp filter that
 * traps only the calls that remove or rename a folder entry. The parent counts each child's traps
 * and kills the child at the one matching its step number. loeschenNachUmbenennen uses this one
 * step at a time on a child's account deletion and then checks the marker and folder left on disk.
 * A child shares with the parent only what the fork copies.
 */
#include "abbruch.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "konto/kinderkonto.h"
#include "platform/pfade.h"
#include "teacher/kontoentfernen.h"

namespace Abbruch {

QHash<int, int> jeSchritt(const QList<int>& ks, const std::function<bool(int k)>& vorbereiten, const std::function<void(int k)>& f) {
    QHash<pid_t, int> laufend, schritte;
    QSet<pid_t> getoetet;
    QHash<int, int> ergebnis;
    for (const int k : ks) {
        ergebnis[k] = -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The filter loads the call number and, for each listed call, compares it and returns
            // TRACE on a match; on no match it jumps past that RET to the next comparison, so any
            // other call falls through to ALLOW.
            std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
            for (const long nr : {
#ifdef SYS_unlink
                     long(SYS_unlink),
#endif
#ifdef SYS_rmdir
                     long(SYS_rmdir),
#endif
#ifdef SYS_rename
                     long(SYS_rename),
#endif
#ifdef SYS_renameat
                     long(SYS_renameat),
#endif
                     long(SYS_unlinkat), long(SYS_renameat2)}) {
                filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, quint32(nr), 0, 1));
                filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
            }
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
            const sock_fprog programm{static_cast<unsigned short>(filter.size()), filter.data()};
            // Any failed setup ends the child with 90, which counts as -1. The raised SIGSTOP
            // holds the child until the parent has set its trace options, before f makes any call.
            if (!vorbereiten(k) || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 ||
                ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programm) != 0)
                ::_exit(90);
            ::raise(SIGSTOP);
            f(k);
            ::_exit(0);
        }
        // A child draws its leftover names from a copy of this process's random generator: skip past them.
        QRandomGenerator::global()->discard(10000);
        // A failed fork leaves that step at -1 and unwatched.
        if (pid > 0) laufend.insert(pid, k);
    }
    while (!laufend.isEmpty()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        if (!laufend.contains(pid)) continue;
        const int k = laufend[pid];
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            // Exit 0 gives 1, any other exit gives -1, death by this process's SIGKILL gives 0,
            // and death by another signal gives -1.
            ergebnis[k] = WIFEXITED(status) ? (WEXITSTATUS(status) == 0 ? 1 : -1) : (getoetet.contains(pid) ? 0 : -1);
            laufend.remove(pid);
            continue;
        }
        int signal = 0;
        // A seccomp stop reports SIGTRAP with the event in the next byte. Each stop counts one
        // trapped call, and the kill comes while the call is still at its entry, so it never runs.
        // Example: with k = 2, the first unlink continues and the second is killed.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
            if (++schritte[pid] == k) {
                ::kill(pid, SIGKILL);
                getoetet.insert(pid);
                continue;
            }
        } else if (WSTOPSIG(status) == SIGSTOP && !schritte.contains(pid)) {
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
            schritte[pid] = 0;
        } else {
            signal = WSTOPSIG(status);  // the child's own signal, passed on
        }
        ::ptrace(PTRACE_CONT, pid, nullptr, signal);
    }
    return ergebnis;
}

bool loeschenNachUmbenennen(const QString& klasse, const QString& kind) {
    const QString marke = Pfad::aufloesen(KindmarkePfad(klasse, kind));
    const QString ordner = Pfad::aufloesen(KontoOrdner(klasse, kind));
    // Each cut leaves the account whole until the one after the folder's rename.
    for (int k = 1; k <= 20; ++k) {
        // The store is not restored between rounds, so round k starts from whatever the previous
        // cut left.
        const QHash<int, int> ergebnis = jeSchritt({k}, [](int) { return true; }, [&](int) { KinderKontoEntfernen(klasse, kind); });
        // The result is false when the child was not cut at step k or the marker is already gone;
        // it is true at the first cut that leaves the folder gone with the marker still present.
        if (ergebnis.value(k) != 0 || !QFileInfo::exists(marke)) return false;
        if (!QFileInfo::exists(ordner)) return true;
    }
    return false;
}

}  // namespace Abbruch
