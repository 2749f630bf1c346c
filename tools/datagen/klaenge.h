// Sounds of the sample store: espeak-ng German into memory, synthesised effects, mono 16-bit wave files.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "datagen/tabellen.h"

namespace Klaenge {

constexpr int Abtastrate = 22050;
using Samples = std::vector<qint16>;

// A RIFF/WAVE file of 16-bit mono PCM at Abtastrate.
QByteArray wave(const Samples& s);

// espeak-ng with the German voice; not thread-safe, one per process.
class Sprecher {
public:
    Sprecher();
    bool bereit() const { return bereit_; }
    // Text as spoken; "[[...]]" parts are phoneme input. Silence at both ends is cut to a short margin.
    Samples sprich(const QString& text, int tempo = 145);
    // A single sound, spoken slowly and held as the row says ("m" is a hum, not "em").
    Samples laut(const Tabellen::Laut& laut);
    // A word or sentence at a common loudness.
    Samples wort(const QString& text);
    // "m wie Maus": the sound, a short pause, then the word.
    Samples anlaut(const Tabellen::Laut& laut, const QString& wort);

private:
    bool bereit_ = false;
};

Samples effekt(Tabellen::Effektart art);

}  // namespace Klaenge
