#include "core/mm.h"

#include "core/global.h"
#include "platform/klang.h"
#include "platform/warten.h"

// Placeholder until the sound layer lands.
int MM::WaDa(const QString&) {
    WaveDauer = 0;
    return 0;
}
void MM::Pausi(double sekunden) { Warten::bisErreicht(sekunden); }
void MM::PlaySound(const QString& datei) { Klang::spielen(datei); }
