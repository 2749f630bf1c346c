// A first start in a world of its own: the program's home, runtime and settings folders below one folder,
// so that a run neither sees nor changes the machine's own (download tests and benchmarks share it).
#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment with each of those folders made (owner only) below `welt`/env.
QProcessEnvironment erststartUmgebung(const QString& welt);
