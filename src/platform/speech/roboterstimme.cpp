#include "platform/speech/roboterstimme.h"

#include <QThreadPool>
#include <algorithm>
#include <functional>

#include "platform/speech/sprachsynthese.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {
constexpr int kGrundtempo = 175;  // eSpeak's words per minute at tempo 0
// A little above the variant's own pitch (50): a lighter, friendlier robot for children.
constexpr int kGrundton = 65;

// The pool hands a job to its thread under Qt's own lock, which the thread checks do not see (Qt is not
// built with them): told here, what the job was given counts as handed over, and its own races still show.
#if defined(__SANITIZE_THREAD__)
char g_uebergabe;
void uebergeben() { __tsan_release(&g_uebergabe); }
void uebernehmen() { __tsan_acquire(&g_uebergabe); }
#else
void uebergeben() {}
void uebernehmen() {}
#endif
}

Roboterstimme::Roboterstimme() : m_arbeiter(std::make_unique<QThreadPool>()) {
    m_arbeiter->setMaxThreadCount(1);
    m_arbeiter->setExpiryTimeout(-1);
}

Roboterstimme::~Roboterstimme() {
    Anhalten();
    m_arbeiter->clear();
    m_arbeiter->waitForDone();
}

void Roboterstimme::Vorbereiten() {
    m_arbeiter->start([] {
        Sprachsynthese::Einstellung e;
        e.stimme = kStimme;
        // A word synthesised and dropped: the voice and its dictionary are loaded from now on.
        Sprachsynthese::sprechen(QStringLiteral("a"), e);
    });
}

void Roboterstimme::Lautstaerke(int wert) { m_spur.setLautstaerke(std::clamp(wert, 0, 100)); }
void Roboterstimme::Tonhoehe(int wert) { m_tonhoehe = std::clamp(wert, -100, 100); }
void Roboterstimme::Tempo(int wert) { m_tempo = std::clamp(wert, -500, 1000); }

void Roboterstimme::Sprechen(const QString& text, int) {
    Sprachsynthese::Einstellung e;
    e.stimme = kStimme;
    e.tonhoehe = kGrundton + m_tonhoehe * 35 / 100;
    e.woerterProMinute = kGrundtempo * (1000 + m_tempo) / 1000;
    quint64 auftrag;
    {
        std::lock_guard l(m_sperre);
        auftrag = ++m_auftrag;
        m_fertig = false;
        m_spur.anhalten();  // a new text replaces the one still spoken
    }
    std::function<void()> sprechen = [this, text, e, auftrag] {
        uebernehmen();
        Klang::Pcm klang = Sprachsynthese::sprechen(text, e);
        Klang::echtesGeraet();  // waits for the device here, not while the window's thread may need the lock
        std::lock_guard l(m_sperre);
        if (auftrag != m_auftrag) return;  // stopped or replaced meanwhile
        m_klang = std::move(klang);
        m_spur.pcm(m_klang);
        m_fertig = true;
        m_fertigSignal.notify_all();
    };
    uebergeben();
    m_arbeiter->start(std::move(sprechen));
}

bool Roboterstimme::Spricht() {
    std::lock_guard l(m_sperre);
    return !m_fertig || m_spur.spielt();
}

void Roboterstimme::Anhalten() {
    std::lock_guard l(m_sperre);
    ++m_auftrag;
    m_fertig = true;
    m_spur.anhalten();
    m_fertigSignal.notify_all();
}

const Klang::Pcm& Roboterstimme::letzterKlang() {
    std::unique_lock l(m_sperre);
    m_fertigSignal.wait(l, [this] { return m_fertig; });
    return m_klang;
}
