// The robot voice: German speech from eSpeak NG in a robot colour, played as a sound of its own,
// so that "is speaking" is "its sound is being made or still plays". The text is synthesised on a
// worker and its sound started there, so the window's thread goes on (also through a wait that holds it).
#pragma once

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/klang.h"

class QThreadPool;

class Roboterstimme {
public:
    Roboterstimme();
    ~Roboterstimme();

    static constexpr const char* kStimme = "de+robosoft2";

    void Vorbereiten();                                    // loads the voice ahead of the first word (on the worker)
    void Lautstaerke(int wert);                            // 0..100
    void Tonhoehe(int wert);                               // -100..100; 0 is the robot's normal pitch
    void Tempo(int wert);                                  // per mille faster (+) or slower (-) than normal
    void Sprechen(const QString& text, int schalter = 0);  // returns at once while the voice speaks
    bool Spricht();                                        // true while the voice speaks
    void Anhalten();                                       // stops speaking at once

    // The samples of the last text spoken; waits until it is synthesised.
    const Klang::Pcm& letzterKlang();

private:
    std::mutex m_sperre;
    std::condition_variable m_fertigSignal;
    quint64 m_auftrag = 0;  // the text being made; a result of an older one is dropped
    bool m_fertig = true;   // nothing is being synthesised
    Klang::Spur m_spur;
    Klang::Pcm m_klang;
    std::unique_ptr<QThreadPool> m_arbeiter;  // one thread: texts are made in the order given
    int m_tonhoehe = 0;
    int m_tempo = 0;
};
