#include "core/mm.h"

#include "core/global.h"
#include "platform/klang.h"
#include "platform/mmcontrol.h"
#include "platform/warten.h"

MMControl& MM::MMC() {
    static MMControl mmc;
    return mmc;
}

int MM::sekundenGerundet(int ms) {
    if (ms <= 0) return 0;
    const int ganz = ms / 1000, rest = ms % 1000;
    if (rest > 500 || (rest == 500 && ganz % 2 == 1)) return ganz + 1;
    return ganz;
}

int MM::WaDa(const QString& datei) {
    // Measured beside the control, not on it: a measurement inside PlaySound's wait (a click
    // handler) would otherwise cut that sound off and read its length instead.
    const int ms = Klang::laengeMs(datei);
    return ms > 0 ? sekundenGerundet(ms) : 0;
}

void MM::Pausi(double sekunden) { Warten::bisErreicht(sekunden); }

void MM::PlaySound(const QString& datei) {
    MMControl& c = MMC();
    c.Command(QStringLiteral("Close"));
    c.Notify = false;
    c.Wait = true;
    c.Shareable = false;
    c.DeviceType = QStringLiteral("Waveaudio");
    c.FileName = datei;
    c.Command(QStringLiteral("Open"));
    const double laenge = c.Length() / 1000.0;
    c.Command(QStringLiteral("Play"));
    // The wait runs on the program clock; under a shortened time scale the close cuts the sound.
    Pausi(laenge);
    c.Command(QStringLiteral("Close"));
}
