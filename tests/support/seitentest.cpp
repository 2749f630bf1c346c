/*
 * Prepares a teacher-page test and closes its page afterwards. einrichten sets the global store
 * path, class and child before it registers pages and makes the account in the copied store.
 * schliessen waits until the page's QPointer has cleared.
 */
#include "seitentest.h"

#include <QTest>

#include "core/global.h"
#include "konto/kinderkonto.h"
#include "platform/formular.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"

namespace Seitentest {

QString einrichten(const QTemporaryDir& tmp, const QString& klasse, const QString& kind, const QString& neuesKonto,
                   const std::function<void()>& registrieren) {
    Testumgebung::einrichten(tmp);
    DatenablagePfad = Testumgebung::ablageKopieren(tmp);
    AktuelleKlasse = klasse;
    AktuellesKind = kind;
    LehrerFensterRegistrieren();
    if (registrieren) registrieren();
    // An empty store path makes the function return before any account is made.
    if (DatenablagePfad.isEmpty() || KinderKontoAnlegen(klasse, neuesKonto) != KontoErgebnis::Angelegt) return QString();
    return DatenablagePfad;
}

bool schliessen(QPointer<Formular>& seite) {
    if (seite) seite->Unload();
    return QTest::qWaitFor([&] { return !seite; });
}

}  // namespace Seitentest
