// What a power cut or a killed process leaves of the write layer's work: temporary files, and folders
// that were being made whole or deleted under a temporary name (Speichern::vorlaeufigerName).
// They go when their folder is next written, and only once untouched for more than a day, so that a
// write still under way on another workstation keeps its files. Lock files are never touched.
#pragma once

#include <QString>

namespace Aufraeumen {

// Removes such leftovers directly in the real folder: a leftover folder with everything in it, once
// nothing in it at any depth was touched for a day and no lock in it is held. Only the first call for a
// folder in this process looks; links are never followed.
void ordner(const QString& echterOrdner);

// A leftover folder with more entries than this, at all depths together, is not looked through and stays.
constexpr int HoechstensEintraege = 2000;

}  // namespace Aufraeumen
