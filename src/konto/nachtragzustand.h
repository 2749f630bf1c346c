// The state the kept counts' passes share while the program runs, and what every part of them does with it:
// the kinds known, the steps kept, the journal kept up to date with them.
// Only the window thread touches it.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "konto/nachtrag.h"
#include "konto/nachtragabgleich.h"
#include "konto/nachtragjournal.h"

namespace Nachtrag {

// Steps stored in one pass of the event loop: the menu answers between passes, however many are kept.
constexpr int JeDurchgang = 32;

// Everything the passes keep while the program runs, in one place; each member says who changes it.
struct Zustand {
    // The kinds by name: Art's constructor adds each one, before main for the program's constants.
    QHash<QString, const Art*> arten;
    // The kept steps, in their order: aufbewahren and aufbewahrteUebernehmen append, durchgang removes what a
    // pass is done with; journalFuehren writes them into the journal.
    QList<Eintrag> behalten;
    // The reason another workstation's lock gave, by folder (aufbewahren, ordnerSpeichern): for amEnde's message.
    QHash<QString, QString> ursachen;
    // Ids of child folders' lists (by the folder's real path) that this program's journal says are done, to be
    // removed there at the next pass that reaches the folder: durchgang adds them once the journal says so.
    QHash<QString, QList<Quittung>> quittungen;
    // The programs whose journals this one took over (aufbewahrteUebernehmen): their entries are its to remove.
    QSet<QString> uebernommen;
    // Why the journal does not hold the kept steps (journalFuehren; empty while it does), and whether lokalMelden
    // has said so: once while the program runs.
    QString lokalerFehler;
    bool lokalGemeldet = false;
    // The idle timer that runs the passes: uhrStellen makes and sets it (a child of the application).
    QPointer<QTimer> uhr;
    // A pass is under way (durchgang): no other one starts inside it.
    bool laeuft = false;
    // The passes so far (durchgang counts them): a pass's steps are one entry in a folder's list.
    qint64 lauf = 0;
    // Lock waits that ran out in steps: ausfuehren counts them, vergeblicheWartezeiten tells them.
    int vergeblich = 0;
    // amEnde has said what stays kept; a step kept after it (aufbewahren) is said again at the next end.
    bool endeGemeldet = false;
    // amEnde runs at the program's end: endeAnmelden hooks it once.
    bool endeAngemeldet = false;
    // The reasons fehlerMelden has said: each once while the program runs.
    QSet<QString> gesagt;
};

// Made at its first use, which for the kinds is before main: no order of static initialisation to heed.
Zustand& zustand();

QString ordnerVon(const QString& echt);
// Steps of a folder are kept already (compared in any letter case).
bool ordnerBehalten(const QString& ordner);
// A kind this program knows.
bool bekannt(const Eintrag& e);
// The journal was taken while this program slept: its steps are the taker's now.
void eigeneFortsetzen();
// Brings the journal up to date (Journal::fuehren); a journal taken meanwhile leaves this program with the steps
// only it held, in a journal under its new name. How the first try went: a pass's entries are this program's to
// remove unless its journal was taken.
Journal::Stand journalFuehren(qsizetype ab, const QStringList& erledigt, bool nachSpeichern);

}  // namespace Nachtrag
