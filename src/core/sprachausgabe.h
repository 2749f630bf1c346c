// Speech output: speaks Sprechtext with the robot voice or, where chosen and installed, a system voice.
#pragma once

#include <QList>
#include <QString>

void Sprachausgabe();
bool SapiStimmeVorhanden();

namespace Sprache {
struct Eintrag {
    QString text;
    QString stimme;  // "Roboter" or the system voice's description
};
const QList<Eintrag>& protokoll();
void protokollLeeren();
}  // namespace Sprache
