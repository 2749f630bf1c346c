// The teacher area's windows by name. The teacher window knows no page class: its toolbar opens a page
// by the name in the key table (seitenknoepfe.cpp), through the registration below.
//
// Adding a settings page:
//   1. The page in its own files (an exercise's page beside its exercise): a class derived from Formular
//      whose window name is the page's name; its Form_Load first calls SeiteNebenKontenPlatzieren(this)
//      (teacher/lehrerseite.h, the only teacher header a page needs), then reads the chosen child's files.
//   2. One line in LehrerFensterRegistrieren below, with the page's header included above it:
//          seite<einstMemory>("einstMemory");
//      Nothing else: the build takes new files up by itself, the stand-in page goes by itself, and the
//      toolbar, the timer and the accounts page's reload already know every page by name. A page that opens
//      another window or page does it by name too (Formular::holen, LehrerSeiteZeigen).
#include "teacher/lehrerfenster.h"

#include "exercises/reading/einstblitzlesen.h"
#include "exercises/words/einstdurchgliedern.h"
#include "exercises/words/einstverwandeln1.h"
#include "exercises/words/einstverwandeln2.h"
#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/einstallgemein.h"
#include "teacher/einstcode.h"
#include "teacher/einstkonten.h"
#include "teacher/einstwarten.h"
#include "teacher/platzhalterseite.h"
#include "teacher/seitenknoepfe.h"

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
    seite<einstDurchgliedern>("einstDurchgliedern");
    seite<einstVerwandeln1>("einstVerwandeln1");
    seite<einstVerwandeln2>("einstVerwandeln2");
    seite<einstCode>("einstCode");
    seite<einstAllgemein>("einstAllgemein");
    seite<einstBlitzlesen>("einstBlitzlesen");

    // A page that is registered, here or by another part of the program, keeps its registration.
    for (int i = 0; i < AnzahlSeitenknoepfe; ++i) {
        const QString name = QString::fromLatin1(SeitenknopfNr(i).seite);
        const QString titel = QString::fromUtf8(SeitenknopfNr(i).titel);
        if (!Formular::registriert(name))
            Formular::registrieren(name, [name, titel] { return new Platzhalterseite(name, titel); });
    }
}
