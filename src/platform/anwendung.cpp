#include "platform/anwendung.h"

#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kritzelhafen"));
    setOrganizationName(QStringLiteral("Kritzelhafen"));
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Laufzeitfehler %1:\n\n%2").arg(f.nummer()).arg(f.text()), vbCritical);
    } catch (const std::exception& f) {
        MsgBox(QStringLiteral("Unerwarteter Fehler:\n\n%1").arg(QString::fromLocal8Bit(f.what())), vbCritical);
    }
    return false;
}
