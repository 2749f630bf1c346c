// The teacher pages' tests: the test world with a copy of the small store, the teacher window's pages and a
// folder's own registered, a new child's account made; the page unloaded after each test.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class Formular;
class QTemporaryDir;

namespace Seitentest {

// Scripted messages, shortened waits, a fresh store copy as DatenablagePfad, the class and child chosen, the
// teacher window's pages and those of registrieren known, and the account neuesKonto made in the class.
// The store's folder; "" when the store is missing or the account could not be made.
QString einrichten(const QTemporaryDir& tmp, const QString& klasse, const QString& kind, const QString& neuesKonto,
                   const std::function<void()>& registrieren);

// Unloads the page, if one is open; false when it is still there after a while.
bool schliessen(QPointer<Formular>& seite);

}  // namespace Seitentest
