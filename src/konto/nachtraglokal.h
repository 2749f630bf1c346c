// The kept counts' local files of one running program, in the user's own folder outside the store
// (LOCALAPPDATA/Kritzelhafen/Aufbewahrt), and when another program's count as ended.
//
// Rules:
// - Each running program has a name of its own ("<process>-<random>") and files "<name>.<ending>": its lock file
//   ".sperre", locked while it runs, and its journal (see nachtragjournal.h).
// - A program has ended when its lock file's lock is free. Where no lock can be set (a home folder on a share
//   without a lock service), the lock file holds "kritzelhafen <boot> <process> <its start>": on this computer in
//   this boot the program has ended once that process is gone or its number is another's; seen from another
//   computer, once its files were untouched for Verwaist (ten minutes). A running program touches them every
//   Herzschlag (a minute), so a longer pause is only a sleeping computer's.
// - Only a regular file is read as a lock file, never waiting: a named pipe or a device there counts as a
//   program that runs (its steps stay where they are).
// - A program that gives up its name (its journal was taken while it slept) draws a new one and removes its
//   old lock file, so that no later start waits for it.
#pragma once

#include <QLatin1String>
#include <QString>

namespace Nachtrag::Lokal {

// A running program touches its files every Herzschlag; untouched for Verwaist, another computer's count as
// ended. In program seconds (the wait layer's time scale shortens them).
constexpr double Herzschlag = 60, Verwaist = 600;

// The lock file; the journal; the journal before a whole rewrite, until the new one stands; a journal of an ended
// program being taken over, and one in the form of older versions; older versions' own files ("<name>.json").
inline constexpr QLatin1String SperreEndung(".sperre"), JournalEndung(".aufbewahrt"), AbgeloestEndung(".abgeloest"),
    UebernahmeEndung(".uebernahme"), UebernahmeAltEndung(".uebernahme-json"), AltEndung(".json");

// The folder of the local files; "" where the user has none.
QString ordner();
// This program's name, drawn at its first use, and "<folder>/<name>" without an ending.
const QString& name();
QString basis();

// Makes and locks this program's lock file (once); false with the reason where it cannot be made.
bool sperren(QString* grund);
// This program gives up its files: its lock file goes (and its name with erneuern, for a new one).
void aufgeben(bool erneuern);

// Whether the program of the lock file sperre has ended: its lock file then goes, and what it kept is free.
bool beendet(const QString& sperre);

}  // namespace Nachtrag::Lokal
