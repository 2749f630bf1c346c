// Set-up shared by the tests of the word exercises: a copy of the small store with a chosen child.
#pragma once

#include <QTemporaryDir>

#include "core/global.h"
#include "testumgebung.h"

namespace Woertertest {
// Scripted messages, shortened waits, a fresh store copy as DatenablagePfad and the child chosen;
// the store's folder, empty when the store generator did not run.
inline QString einrichten(const QTemporaryDir& tmp, const QString& klasse, const QString& kind) {
    Testumgebung::einrichten(tmp);
    DatenablagePfad = Testumgebung::ablageKopieren(tmp);
    AktuelleKlasse = klasse;
    AktuellesKind = kind;
    return DatenablagePfad;
}
}  // namespace Woertertest
