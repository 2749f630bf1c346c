/*
 * Loading the window sets ProgrammOrdner to the working directory and writes Padmod.mdl; a failure
 * is reported in a message box.
 */
#include "keyboard/padmod.h"

#include <QDir>

#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"

Padmod::Padmod() : Formular(QStringLiteral("Padmod")) { setWindowTitle(QStringLiteral("Padmod-Maker")); }

void Padmod::Form_Load() {
    // Ends in a slash so that file names can be appended directly.
    ProgrammOrdner = QDir::currentPath() + QLatin1Char('/');
    try {
        Tastaturdatei::padmodSchreiben();
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Padmod.mdl konnte nicht geschrieben werden:\n") + f.text(), vbCritical);
    }
}
