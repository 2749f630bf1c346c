// The teacher area's windows by name. The teacher window knows no page class: its toolbar opens a page
// by the name its key carries (seitenknoepfe.cpp: the teacher area's own keys there, an exercise's from
// its record in core/uebungen.cpp), through the registration of each page.
//
// Adding a settings page:
//   1. The page in its own files (an exercise's page beside its exercise): a class derived from Formular
//      whose window name is the page's name; its Form_Load first calls SeiteNebenKontenPlatzieren(this)
//      (teacher/lehrerseite.h, the only teacher header a page needs), then reads the chosen child's files.
//   2. One line in the registration of the folder that holds the page (for an exercise's page, beside its
//      exercise's windows, e.g. AnlautfensterRegistrieren; for the teacher area's own, below):
//          Formular::registrieren(QStringLiteral("einstMemory"), [] { return new einstMemory; });
//   3. Its toolbar key: an exercise's page is named in its exercise's record (core/uebungen.cpp), a page
//      of the teacher area's own in kEigene (seitenknoepfe.cpp). Nothing else: the build takes new files up
//      by itself, and the timer and the accounts page's reload know every page by name. A page that opens another window or page does it by
//      name too (Formular::holen, LehrerSeiteZeigen). The teacher area includes no exercise header, so the
//      libraries depend one way only.
#include "teacher/lehrerfenster.h"

#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/einstallgemein.h"
#include "teacher/einstcode.h"
#include "teacher/einstkonten.h"
#include "teacher/einstwarten.h"

namespace {
template <class Seite>
void seite(const char* name) {
    Formular::registrieren(QString::fromLatin1(name), [] { return new Seite; });
}
}  // namespace

void LehrerFensterRegistrieren() {
    seite<einst0>("einst0");
    seite<einstKonten>("einstKonten");
    seite<einstWarten>("einstWarten");
    seite<einstCode>("einstCode");
    seite<einstAllgemein>("einstAllgemein");
}
