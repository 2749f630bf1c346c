// Speech output: speaks a text with the robot voice or, where chosen and installed, a system voice.
#pragma once

#include <QList>
#include <QString>

class Roboterstimme;

void Sprachausgabe(QString text);
bool SapiStimmeVorhanden();

// The robot voice of the hidden speech window: prepared by the main menu, asked by the
// read-aloud robot whether it still speaks, stopped before the program ends.
Roboterstimme& Logox();

namespace Sprache {
struct Eintrag {
    QString text;
    QString stimme;  // "Roboter" or the system voice's description
};
const QList<Eintrag>& protokoll();
void protokollLeeren();
}  // namespace Sprache
