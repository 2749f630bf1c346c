// Short sound effects (in place of sndPlaySound): asynchronous play, a new sound replaces the
// one still playing; blocking play for the few sounds that must end before a handler goes on.
#pragma once

#include <QList>
#include <QString>

namespace Klang {

void spielen(const QString& pfad);             // returns at once; a missing or broken file plays nothing
void spielenBlockierend(const QString& pfad);  // holds the thread until the sound has ended
void anhalten();
bool spieltGerade();

// What was asked to play, in order (tests read it).
struct Eintrag {
    QString datei;        // the path as the caller gave it
    bool blockierend = false;
    bool gefunden = false;  // the file existed and could be decoded
};
const QList<Eintrag>& protokoll();
void protokollLeeren();

}  // namespace Klang
