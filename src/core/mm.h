// The sound window: length of a sound file, waits, and playing a file to its end.
#pragma once

#include <QString>

class MMControl;

class MM {
public:
    static int WaDa(const QString& datei);       // whole seconds (half to even); 0 on failure
    static void Pausi(double sekunden);          // waits, processing window messages at least once
    static void PlaySound(const QString& datei); // plays to the end while processing messages

    // The window's multimedia control, which some windows use directly to measure files.
    static MMControl& MMC();

    // Milliseconds to whole seconds, to the nearest and halves to the even neighbour.
    static int sekundenGerundet(int millisekunden);
};
