/*
 * A caption-only page, sized like any settings page and placed beside the accounts page when it
 * loads.
 */
#include "teacher/platzhalterseite.h"

#include "platform/twips.h"
#include "teacher/lehrerseite.h"

Platzhalterseite::Platzhalterseite(const QString& name, const QString& titel) : Formular(name) {
    setWindowTitle(titel);
    resize(px(SeitenBreite), px(SeitenHoehe));
}

void Platzhalterseite::Form_Load() { SeiteNebenKontenPlatzieren(this); }
