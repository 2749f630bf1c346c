// Kept counts: the one road for every step that reads a child's counts from a record file and writes them
// back (a task's tries, a visit's counts, a reward point, a finished word, a button pressed). Such a step
// must go through here, never through its own Schreibvorgang: what it writes depends on what it read, and
// another workstation may hold the child's folder past the lock's wait. Settings written as given (a
// teacher's page, a switch) do not: they store or say that they did not.
//
// A step is data: a kind (Art, by a name that is stored), the child's file and the values it adds. It runs
// inside a Schreibvorgang holding that file's folder. When another workstation holds the folder past the
// wait, the step is kept and counts as handed over:
// - it waits in a journal of the workstation's user, outside the shared store (LOCALAPPDATA, else the user's
//   data folder: Kritzelhafen/Aufbewahrt, one for each running program; a kept step is a line appended and
//   synced, and so is each pass's list of steps done; written whole again only once the done lines outweigh
//   the rest), so that an end, a kill, a full home folder or a power cut loses nothing;
// - once a folder's lock has failed, later steps for that folder are kept at once, behind the ones before
//   them (one try, no wait), until the lock is seen free: a held folder costs one wait;
// - a timer tries the kept steps whenever the program is idle (the menu too), and stores them as soon as
//   the lock frees; the program's end tries once more and says in one message what stays kept;
// - the next start takes over what a program of this user left when it ended or was killed
//   (aufbewahrteUebernehmen, called once the menu shows) and stores it from the next turn of the event loop
//   on: a pass stores at most a few dozen steps, a folder's under one lock with one write of each file, then
//   appends one line to the journal, so that the menu answers at once and the work grows with their number.
//   A program has ended when its lock file's lock is free; where no lock can be set (a home folder on a share
//   without a lock service) when, on its computer in this boot, its process is gone, or, seen from another
//   computer, when its local files were not touched for ten minutes (a running program touches them every
//   minute). A program that slept longer (a suspended computer) finds its journal taken and drops what was in
//   it: the other start stores it;
// - a step for a store that cannot be reached (a share not mounted yet or gone while a child plays, a moved
//   store: its classes' folder is not there) is kept, said once ("nicht erreichbar"), and waits for it;
// - a step goes only to the account it was kept for (the identity of its folder, KontoKennung; an account
//   whose identity file is gone, emptied or damaged goes by its name, as one made before identities): one
//   whose account is gone (the store there, the folder not) or was deleted and made again under its name is
//   set aside in a file beside the local files ("*.json.beiseite"), then taken out of the journal, then said:
//   a kill at any point sets it aside once;
// - a step is stored only into a child's record file of its store's own shape,
//   "<store>/Klassen/<class>/<child>/<child>.lg?" (a new exercise's file ends in ".lg" and one letter or
//   digit), with no "..", no symbolic link below the store, into the class and child the store lists under
//   those names (in any letter case or Unicode form); none of the name, or two of it, and any other file named
//   in a local file, is set aside and said, and nothing is made there.
// Exactly once: under the child's folder lock, a file of the program's own there (".kritzelhafen.nachtrag")
// names the steps each pass stored, so that a pass that a kill or a sleep kept out of the journal is not
// stored again; an entry goes only once the journal that held its steps says they are done, whatever clocks,
// other programs or other accounts do. A pass stages each record file it changes and names it there before
// renaming it over the record file, so that the next look knows which landed. A program stores a step of its
// journal only while that journal still stands under its name (looked at under the folder's lock). A step that
// fails otherwise (a full disk) stores nothing and is dropped with a message. Where the journal cannot be
// written (a full home folder) that is said once; kept steps then wait in memory only, and a journal that cannot
// say a pass was stored goes, so as not to store twice. The parts and their rules: nachtraglokal.h,
// nachtragjournal.h, nachtragabgleich.h, nachtragziel.h, nachtragbeiseite.h, nachtragordner.h.
//
// A new exercise (src/exercises/vorlage does this):
//
//     namespace {
//     Nachtrag::Werte gedruecktSchritt(const QString& datei, const Nachtrag::Werte& werte) {
//         Satzdatei d(datei);  // the lock is held already
//         d.setInt16(1, qint16(d.int16(1) + Nachtrag::zahl(werte, "dazu", 1, 100)));
//         return {};
//     }
//     const Nachtrag::Art Gedrueckt("Vorlage.Gedrueckt", gedruecktSchritt);
//     }  // namespace
//     ...
//     Gedrueckt.ausfuehren(KontoDatei(AktuelleKlasse, AktuellesKind, ".lgv"), {{"dazu", 1}});
//
// A kind's name is "<exercise>.<step>"; its constant is named as the name's last part and its step function
// as that with a small first letter and "Schritt" (Gedrueckt, gedruecktSchritt). The step reads only its file
// and its values (the window that gave them may be gone when it runs), and checks each value it takes (they
// come back from a local file): zahl() and zahlen() throw where one does not fit. A kind's name is stored
// with every kept step: never rename one that has been released. A name another kind of the program has
// already ends the program before main, with a message naming it (so does every test that links both).
// All of this runs on the window thread only.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LaufzeitFehler;

namespace Nachtrag {

// The values of a step, as they are kept: numbers and lists of numbers.
using Werte = QJsonObject;

class Art {
public:
    // Reads the counts of datei, adds what werte hold and writes them back; may answer with values (what
    // the file holds now, for the window to show).
    using Schritt = Werte (*)(const QString& datei, const Werte& werte);
    // A constant at namespace scope of the file that does the step; it is known by its name from then on.
    // A name already known ends the process (qFatal), with a message that names it.
    Art(const char* name, Schritt schritt);
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    // The step now; nothing (std::nullopt) when it is kept for later. Other errors pass to the caller,
    // with nothing of the step stored.
    std::optional<Werte> ausfuehren(const QString& datei, const Werte& werte = {}) const;

    const QString& name() const { return name_; }
    // Runs the step inside a Schreibvorgang on datei (a real path); throws as that does.
    Werte jetzt(const QString& datei, const Werte& werte) const;

private:
    QString name_;
    Schritt schritt_;
};

// The whole number `name` of the values, von to bis; LaufzeitFehler otherwise.
int zahl(const Werte& werte, const char* name, int von, int bis);
// The list `name` of exactly `anzahl` whole numbers, each von to bis; LaufzeitFehler otherwise.
QList<int> zahlen(const Werte& werte, const char* name, int anzahl, int von, int bis);
// A list of numbers as values take it.
QJsonArray liste(const QList<int>& zahlen);

// For a window whose step failed otherwise (a full disk, a read-only store): says so in a message, once for
// each reason while the program runs, so that a child is not stopped at every task.
void fehlerMelden(const LaufzeitFehler& fehler);

// One pass over the kept steps (each folder once without waiting, a few dozen steps at most); nothing while a
// record file is open.
void nachholen();
// The program's end: one more try, then one message for what stays kept (or is lost).
void amEnde();
// The start: takes over the kept steps of programs of this user that have ended; they are tried from the
// next turn of the event loop on.
void aufbewahrteUebernehmen();

int anzahl();               // steps kept
int vergeblicheWartezeiten();  // lock waits that ran out in steps (for tests: a held folder costs one)
QStringList arten();        // the names of the kinds known, sorted (for tests)

}  // namespace Nachtrag
