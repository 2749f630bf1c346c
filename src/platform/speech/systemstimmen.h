// The speech voices installed on the system (eSpeak NG German, MBROLA and Pico German where
// installed), listed with their descriptions and spoken with until the text is done.
#pragma once

#include <QList>
#include <QString>

struct Systemstimme {
    enum class Art { Espeak, Pico };
    Art art = Art::Espeak;
    QString name;          // eSpeak voice ("de", "mb-de1") or Pico language ("de-DE")
    QString beschreibung;  // what the teacher sees; the check for a named voice reads it
};

namespace Systemstimmen {

// In the order offered; the first is the default voice.
QList<Systemstimme> installierte();

// Speaks the text and returns when it has been spoken, holding the thread meanwhile.
// lautstaerke 0..100; rate -10..10, each step about a tenth slower or faster.
void sprechen(const Systemstimme& stimme, const QString& text, int lautstaerke, int rate);

// Tests replace what the system offers.
void fuerTestsSetzen(const QList<Systemstimme>& stimmen);
void fuerTestsZuruecksetzen();

}  // namespace Systemstimmen
