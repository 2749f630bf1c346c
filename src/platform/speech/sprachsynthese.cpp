#include "platform/speech/sprachsynthese.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

#include "platform/nachladen.h"

namespace {

// eSpeak NG, opened by the first caller (the robot voice's worker prepares it while the start window shows).
#define KH_ESPEAK(X)                                                                                       \
    X(espeak_Initialize) X(espeak_SetSynthCallback) X(espeak_SetVoiceByName) X(espeak_SetParameter) X(espeak_Synth) \
    X(espeak_ListVoices)
KH_NACHLADEN(EspeakApi, espeakLaden, "libespeak-ng.so.1", KH_ESPEAK)

// eSpeak keeps one state for the whole process: one caller at a time (the robot voice speaks from a worker).
std::recursive_mutex g_espeak;
using Sperre = std::lock_guard<std::recursive_mutex>;

int g_rate = 0;  // samples per second; -1 when eSpeak could not start
Klang::Pcm* g_ziel = nullptr;

int sammeln(short* werte, int anzahl, espeak_EVENT*) {
    if (g_ziel && werte && anzahl > 0) g_ziel->werte.insert(g_ziel->werte.end(), werte, werte + anzahl);
    return 0;
}

bool starten() {
    if (g_rate == 0) {
        const EspeakApi* api = espeakLaden();
        // DONT_EXIT: without its data eSpeak would end the whole program.
        g_rate = api ? api->espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) : -1;
        if (g_rate <= 0) g_rate = -1;
        else api->espeak_SetSynthCallback(sammeln);
    }
    return g_rate > 0;
}

}  // namespace

namespace Sprachsynthese {

bool verfuegbar() {
    Sperre sperre(g_espeak);
    return starten();
}

Klang::Pcm sprechen(const QString& text, const Einstellung& e) {
    Sperre sperre(g_espeak);
    Klang::Pcm pcm;
    if (!starten() || text.trimmed().isEmpty()) return pcm;
    pcm.rate = g_rate;
    if (espeakLaden()->espeak_SetVoiceByName(e.stimme.constData()) != EE_OK) {
        // A missing variant still speaks German, only without its colour.
        const QByteArray sprache = e.stimme.left(e.stimme.indexOf('+'));
        if (sprache == e.stimme || espeakLaden()->espeak_SetVoiceByName(sprache.constData()) != EE_OK) return pcm;
    }
    espeakLaden()->espeak_SetParameter(espeakRATE, std::clamp(e.woerterProMinute, 80, 450), 0);
    espeakLaden()->espeak_SetParameter(espeakPITCH, std::clamp(e.tonhoehe, 0, 100), 0);
    const QByteArray utf8 = text.toUtf8();
    g_ziel = &pcm;
    espeakLaden()->espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    g_ziel = nullptr;
    return pcm;
}

QList<Stimme> deutscheStimmen() {
    Sperre sperre(g_espeak);
    // eSpeak reads its voice folder at every listing; what it holds does not change while the program runs,
    // and every spoken text asks which voices there are.
    static QList<Stimme> liste;
    static bool gelesen = false;
    if (gelesen || !starten()) return liste;
    gelesen = true;
    espeak_VOICE spec{};
    spec.languages = "de";
    const espeak_VOICE** v = espeakLaden()->espeak_ListVoices(&spec);
    for (int i = 0; v && v[i]; ++i) {
        const QByteArray id = v[i]->identifier;
        Stimme s;
        s.name = id.mid(id.lastIndexOf('/') + 1);
        s.anzeigename = QString::fromUtf8(v[i]->name);
        s.weiblich = v[i]->gender == 2;
        s.mbrola = id.startsWith("mb/");
        liste.append(s);
    }
    return liste;
}

}  // namespace Sprachsynthese
