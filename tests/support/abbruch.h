// Cutting a step off with a kill: child processes stopped as they enter their k-th call that removes or
// renames a folder entry, as a power cut or a killed program leaves a store.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace Abbruch {

// Runs vorbereiten(k), then f(k), for each k of the list in a child process of its own, all at once; child k
// is killed (SIGKILL, nothing cleaned up) as f enters its k-th call that removes or renames a folder entry,
// before that call acts. A seccomp filter stops the children at those calls alone; this process traces them.
// By k: 1 when f ran to its end first, 0 when killed there, -1 when the child failed otherwise.
QHash<int, int> jeSchritt(const QList<int>& ks, const std::function<bool(int k)>& vorbereiten, const std::function<void(int k)>& f);

// The teacher's deletion of a child's account (in the store in force) cut off after its folder has left
// its name, while its marker is still there. False when no step of it leaves that.
bool loeschenNachUmbenennen(const QString& klasse, const QString& kind);

}  // namespace Abbruch
