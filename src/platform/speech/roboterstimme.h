// The robot voice: German speech from eSpeak NG in a robot colour, played as a sound of its own,
// so that "is speaking" is "its sound still plays".
#pragma once

#include <QString>

#include "platform/klang.h"

class Roboterstimme {
public:
    static constexpr const char* kStimme = "de+robosoft2";

    void Vorbereiten();                                    // loads the voice ahead of the first word
    void Lautstaerke(int wert);                            // 0..100
    void Tonhoehe(int wert);                               // -100..100; 0 is the robot's normal pitch
    void Tempo(int wert);                                  // per mille faster (+) or slower (-) than normal
    void Sprechen(const QString& text, int schalter = 0);  // returns at once while the voice speaks
    bool Spricht();                                        // true while the voice speaks
    void Anhalten();                                       // stops speaking at once

    // The samples of the last text spoken.
    const Klang::Pcm& letzterKlang() const { return m_klang; }

private:
    Klang::Spur m_spur;
    Klang::Pcm m_klang;
    int m_tonhoehe = 0;
    int m_tempo = 0;
};
