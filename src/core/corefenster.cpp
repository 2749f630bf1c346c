#include "core/corefenster.h"

#include "core/bilder.h"
#include "core/frmstart.h"
#include "core/haupt.h"
#include "core/platzhalter.h"
#include "core/temp.h"
#include "core/uebungen.h"

void CoreFensterRegistrieren() {
    Formular::registrieren(QStringLiteral("frmStart"), [] { return new frmStart; });
    Formular::registrieren(QStringLiteral("Haupt"), [] { return new Haupt; });
    Formular::registrieren(QStringLiteral("Temp"), [] { return &Temp::instanz(); });
    Formular::registrieren(QStringLiteral("bilder"), [] { return &bilder::instanz(); });
    // Exercises and the teacher window that are not built yet open a window with the door back.
    for (int i = 1; i <= AnzahlUebungen; ++i) {
        const QString name = QString::fromUtf8(UebungNr(i).fenster);
        const QString titel = QString::fromUtf8(UebungNr(i).name);
        if (!Formular::registriert(name))
            Formular::registrieren(name, [name, titel] { return new Platzhalterfenster(name, titel); });
    }
    if (!Formular::registriert(QStringLiteral("einst0")))
        Formular::registrieren(QStringLiteral("einst0"), [] { return new Platzhalterfenster(QStringLiteral("einst0"), QStringLiteral("Lehrkraft-Modus")); });
}
