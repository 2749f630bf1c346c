/*
 * Builds the "Bitte warten..." window as a page-sized form filled by one centred, bold, 18-point
 * Arial label, and places it beside the accounts page when it loads.
 */
#include "teacher/einstwarten.h"

#include <QLabel>

#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

einstWarten::einstWarten() : Formular(QStringLiteral("einstWarten")) {
    setWindowTitle(QStringLiteral("Bitte warten..."));
    resize(px(SeitenBreite), px(SeitenHoehe));
    Label1 = neuesLabel(this, QStringLiteral("Label1"), QStringLiteral("Bitte warten..."),
                        schrift(QStringLiteral("Arial"), 18, true), Qt::black, Qt::AlignCenter);
    Label1->setGeometry(rect());
}

void einstWarten::Form_Load() { SeiteNebenKontenPlatzieren(this); }
