#include "platform/speech/roboterstimme.h"

#include <algorithm>

#include "platform/speech/sprachsynthese.h"

namespace {
constexpr int kGrundtempo = 175;  // eSpeak's words per minute at tempo 0
// A little above the variant's own pitch (50): a lighter, friendlier robot for children.
constexpr int kGrundton = 65;
}

void Roboterstimme::Vorbereiten() {
    Sprachsynthese::Einstellung e;
    e.stimme = kStimme;
    // A word synthesised and dropped: the voice and its dictionary are loaded from now on.
    Sprachsynthese::sprechen(QStringLiteral("a"), e);
}

void Roboterstimme::Lautstaerke(int wert) { m_spur.setLautstaerke(std::clamp(wert, 0, 100)); }
void Roboterstimme::Tonhoehe(int wert) { m_tonhoehe = std::clamp(wert, -100, 100); }
void Roboterstimme::Tempo(int wert) { m_tempo = std::clamp(wert, -500, 1000); }

void Roboterstimme::Sprechen(const QString& text, int) {
    Sprachsynthese::Einstellung e;
    e.stimme = kStimme;
    e.tonhoehe = kGrundton + m_tonhoehe * 35 / 100;
    e.woerterProMinute = kGrundtempo * (1000 + m_tempo) / 1000;
    m_klang = Sprachsynthese::sprechen(text, e);
    m_spur.pcm(m_klang);
}

bool Roboterstimme::Spricht() { return m_spur.spielt(); }
void Roboterstimme::Anhalten() { m_spur.anhalten(); }
