/*
 * Finds the teacher window and the accounts page by their window names; pages go into the teacher
 * window's page area when it is loaded, else stand alone.
 */
#include "teacher/lehrerseite.h"

#include "platform/formular.h"

Seitenrahmen* LehrerRahmen() { return dynamic_cast<Seitenrahmen*>(Formular::finden(QStringLiteral("einst0"))); }

int einstKontenBreite() {
    Formular* k = Formular::finden(QStringLiteral("einstKonten"));
    return k ? k->twipsWidth() : KontenBreite;
}

void SeiteNebenKontenPlatzieren(Formular* seite) {
    // The teacher window is never taken into its own page area.
    if (Seitenrahmen* rahmen = LehrerRahmen(); rahmen && dynamic_cast<Formular*>(rahmen) != seite) rahmen->aufnehmen(seite);
    seite->setTwipsPos(einstKontenBreite() - 50, 0);
}

Formular* LehrerSeiteZeigen(const QString& name) {
    if (Seitenrahmen* rahmen = LehrerRahmen()) return rahmen->seiteZeigen(name);
    Formular* f = Formular::holen(name);
    if (f) f->Show();
    return f;
}
