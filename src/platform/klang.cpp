#include "platform/klang.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/nachladen.h"
#include "platform/pfade.h"
#include "platform/warten.h"

namespace {

// SDL2_mixer with SDL and its codec chain, opened by the device thread when the first sound is prepared.
#define KH_MIXER(X)                                                                                                \
    X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError)            \
    X(SDL_RWFromConstMem) X(SDL_RWFromFile) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec)                     \
    X(Mix_ChannelFinished) X(Mix_HaltChannel) X(Mix_Playing) X(Mix_AllocateChannels) X(Mix_FreeChunk) X(Mix_Volume) \
    X(Mix_UnregisterEffect) X(Mix_RegisterEffect) X(Mix_PlayChannelTimed) X(Mix_LoadWAV_RW)
// nullptr when SDL2_mixer is not installed: then no device opens and tracks only keep their time.
KH_NACHLADEN(MixerApi, mixerLaden, "libSDL2_mixer-2.0.so.0", KH_MIXER)
// Only where the device is open, so the library is loaded.
const MixerApi& mx() { return *mixerLaden(); }

// libsndfile, for the lengths of wave files.
#define KH_SNDFILE(X) X(sf_open) X(sf_close)
KH_NACHLADEN(SndfileApi, sndfileLaden, "libsndfile.so.1", KH_SNDFILE)
const SndfileApi& sf() { return *sndfileLaden(); }

constexpr int kMaxKanaele = 64;
// How long a sound may run past its length on the program clock before a track counts it as
// over: the mixer works a buffer ahead and the device starts a little late.
constexpr double kNachlauf = 0.25;

struct Geraet {
    bool versucht = false;
    bool offen = false;
    bool echt = false;
    int bytesProSekunde = 0;
    int zugeteilt = 0;
};
Geraet g_geraet;

std::vector<int> g_freieKanaele;
int g_naechsterKanal = 0;
std::array<Klang::Spur*, kMaxKanaele> g_spurVon{};
// Written by SDL's audio thread: when the mixer first took a buffer of the channel's sound.
std::array<std::atomic<qint64>, kMaxKanaele> g_ersterPuffer{};
std::array<qint64, kMaxKanaele> g_startZeit{};

QList<Klang::Eintrag> g_protokoll;

// The device and the tracks are used from the window's thread and from the voice's worker; the device
// may still be opening on a thread of its own.
std::recursive_mutex g_sperre;
using Sperre = std::lock_guard<std::recursive_mutex>;
// Held only while the device is being opened: a track waits here for the device, never while it
// holds the lock above, so that nothing else waits for the opening.
std::mutex g_oeffnen;
std::thread g_oeffner;
bool g_aufraeumenEingetragen = false;

qint64 jetztNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void schliessen() {
    if (g_oeffner.joinable()) g_oeffner.join();
    Sperre s(g_sperre);
    if (!g_geraet.offen) return;
    mx().Mix_ChannelFinished(nullptr);
    mx().Mix_HaltChannel(-1);
    mx().Mix_CloseAudio();
    mx().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_geraet.offen = false;
}

void aufraeumen(int kanal) {
    Sperre s(g_sperre);
    Klang::Spur* spur = kanal >= 0 && kanal < kMaxKanaele ? g_spurVon[kanal] : nullptr;
    if (spur && g_geraet.offen && !mx().Mix_Playing(kanal)) spur->ausgespielt();
}

// Called by the mixer, on SDL's audio thread or inside a halt; the chunk is freed on the UI thread.
void kanalFertig(int kanal) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [kanal] { aufraeumen(kanal); }, Qt::QueuedConnection);
}

void ersterPuffer(int kanal, void*, int, void*) {
    if (kanal < 0 || kanal >= kMaxKanaele) return;
    qint64 leer = 0;
    g_ersterPuffer[kanal].compare_exchange_strong(leer, jetztNs());
}

bool oeffnenMit(const char* treiber) {
    if (treiber) mx().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, treiber, SDL_HINT_OVERRIDE);
    if (mx().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // 512 frames keep the start of an effect within about 12 ms.
    if (mx().Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 512) != 0) {
        mx().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The device thread must stop before the application object goes away.
void aufraeumenEintragen() {
    if (g_aufraeumenEingetragen) return;
    g_aufraeumenEingetragen = true;
    if (QCoreApplication::instance()) qAddPostRoutine(schliessen);
    else std::atexit(schliessen);
}

bool geraetOffen() {
    std::lock_guard o(g_oeffnen);
    if (g_geraet.versucht) return g_geraet.offen;
    g_geraet.versucht = true;
    if (!mixerLaden()) {
        qWarning("Klang: SDL2_mixer fehlt, es erklingt nichts");
        return false;
    }
    mx().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool nurDummy = qgetenv("SDL_AUDIODRIVER") == "dummy";
    if (!nurDummy && oeffnenMit(nullptr)) {
        g_geraet.echt = true;
    } else if (!oeffnenMit("dummy")) {
        // No sound at all: tracks still keep time on the clock.
        qWarning("Klang: kein Audiogerät: %s", mx().SDL_GetError());
        return false;
    }
    int freq = 0, kanaele = 0;
    Uint16 format = 0;
    mx().Mix_QuerySpec(&freq, &format, &kanaele);
    g_geraet.bytesProSekunde = freq * kanaele * (SDL_AUDIO_BITSIZE(format) / 8);
    g_geraet.offen = true;
    mx().Mix_ChannelFinished(kanalFertig);
    aufraeumenEintragen();
    return true;
}

bool kanalBereit(int kanal) {
    if (kanal < 0 || !geraetOffen()) return false;
    if (g_geraet.zugeteilt <= kanal) g_geraet.zugeteilt = mx().Mix_AllocateChannels(std::max(16, kanal + 1));
    return kanal < g_geraet.zugeteilt;
}

Klang::Spur& effekte() {
    static Klang::Spur spur;
    return spur;
}

}  // namespace

namespace Klang {

void vorbereiten() {
    {
        std::lock_guard o(g_oeffnen);
        if (g_geraet.versucht || g_oeffner.joinable()) return;
        aufraeumenEintragen();
    }
    // Trying each driver takes a while: done on a thread of its own; the first sound waits for it.
    // Wave lengths come from libsndfile, which the mixer has loaded by then.
    g_oeffner = std::thread([] {
        geraetOffen();
        sndfileLaden();
    });
}

// ---- tracks ----

Spur::Spur() {
    Sperre s(g_sperre);
    if (!g_freieKanaele.empty()) {
        m_kanal = g_freieKanaele.back();
        g_freieKanaele.pop_back();
    } else {
        m_kanal = g_naechsterKanal < kMaxKanaele ? g_naechsterKanal++ : -1;
    }
    if (m_kanal >= 0) g_spurVon[m_kanal] = this;
}

Spur::~Spur() {
    Sperre s(g_sperre);
    anhalten();
    if (m_kanal >= 0) {
        g_spurVon[m_kanal] = nullptr;
        g_freieKanaele.push_back(m_kanal);
    }
}

bool Spur::starten(void* chunk, qint64 aufruf) {
    auto* c = static_cast<Mix_Chunk*>(chunk);
    anhalten();
    if (!c) return false;
    if (!kanalBereit(m_kanal)) {
        mx().Mix_FreeChunk(c);
        return false;
    }
    m_chunk = c;
    m_laenge = g_geraet.bytesProSekunde > 0 ? double(c->alen) / g_geraet.bytesProSekunde : 0.0;
    m_ende = Warten::uhr() + m_laenge + kNachlauf;
    mx().Mix_Volume(m_kanal, m_lautstaerke * MIX_MAX_VOLUME / 100);
    g_ersterPuffer[m_kanal] = 0;
    // The mixer drops a channel's effects when it ends; unregistering first keeps it at one anyway.
    mx().Mix_UnregisterEffect(m_kanal, ersterPuffer);
    mx().Mix_RegisterEffect(m_kanal, ersterPuffer, nullptr, nullptr);
    g_startZeit[m_kanal] = aufruf;
    if (mx().Mix_PlayChannelTimed(m_kanal, c, 0, -1) < 0) {
        mx().Mix_UnregisterEffect(m_kanal, ersterPuffer);
        anhalten();
        return false;
    }
    return true;
}

void Spur::nurZeit(double sekunden) {
    anhalten();
    m_nurZeit = true;
    m_laenge = sekunden;
    m_ende = Warten::uhr() + sekunden;
}

bool Spur::datei(const QString& pfad) {
    const qint64 aufruf = jetztNs();
    const bool offen = geraetOffen();
    Sperre s(g_sperre);
    if (!offen) {
        const int ms = laengeMs(pfad);
        if (ms < 0) {
            anhalten();
            return false;
        }
        nurZeit(ms / 1000.0);
        return true;
    }
    const QByteArray name = QFile::encodeName(dateiAufDisk(pfad));
    return starten(mx().Mix_LoadWAV_RW(mx().SDL_RWFromFile(name.constData(), "rb"), 1), aufruf);
}

bool Spur::pcm(const Pcm& pcm) {
    const qint64 aufruf = jetztNs();
    const bool offen = geraetOffen();
    Sperre s(g_sperre);
    if (pcm.werte.empty()) {
        anhalten();
        return false;
    }
    if (!offen) {
        nurZeit(pcm.sekunden());
        return true;
    }
    const QByteArray wave = alsWave(pcm);
    return starten(mx().Mix_LoadWAV_RW(mx().SDL_RWFromConstMem(wave.constData(), int(wave.size())), 1), aufruf);
}

void Spur::anhalten() {
    Sperre s(g_sperre);
    m_ende = 0;
    m_nurZeit = false;
    if (!m_chunk) return;
    if (g_geraet.offen && m_kanal >= 0) mx().Mix_HaltChannel(m_kanal);
    mx().Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
    m_chunk = nullptr;
}

bool Spur::spielt() {
    Sperre s(g_sperre);
    if (m_ende <= 0) return false;
    if (Warten::uhr() >= m_ende) {
        anhalten();
        return false;
    }
    if (m_nurZeit) return true;
    return m_chunk && mx().Mix_Playing(m_kanal) != 0;
}

void Spur::ausgespielt() {
    Sperre s(g_sperre);
    if (!m_chunk) return;
    mx().Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
    m_chunk = nullptr;
}

void Spur::bisEnde() {
    while (spielt()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    anhalten();
}

void Spur::setLautstaerke(int prozent) {
    Sperre s(g_sperre);
    m_lautstaerke = std::clamp(prozent, 0, 100);
    if (m_chunk && g_geraet.offen) mx().Mix_Volume(m_kanal, m_lautstaerke * MIX_MAX_VOLUME / 100);
}

double Spur::startVerzug() const {
    Sperre s(g_sperre);
    if (m_kanal < 0) return -1;
    const qint64 erster = g_ersterPuffer[m_kanal];
    return erster ? (erster - g_startZeit[m_kanal]) / 1e9 : -1;
}

// ---- short effects ----

void spielen(const QString& pfad) {
    const bool ok = effekte().datei(pfad);
    protokollieren({pfad, false, ok, Quelle::Effekt});
}

void spielenBlockierend(const QString& pfad) {
    const bool ok = effekte().datei(pfad);
    protokollieren({pfad, true, ok, Quelle::Effekt});
    effekte().bisEnde();
}

void anhalten() { effekte().anhalten(); }
bool spieltGerade() { return effekte().spielt(); }
double startVerzug() { return effekte().startVerzug(); }
bool echtesGeraet() { return geraetOffen() && g_geraet.echt; }

// ---- log ----

const QList<Eintrag>& protokoll() { return g_protokoll; }
void protokollLeeren() { g_protokoll.clear(); }
void protokollieren(const Eintrag& eintrag) {
    // A long session must not grow without end.
    if (g_protokoll.size() >= 20000) g_protokoll.remove(0, 10000);
    g_protokoll.append(eintrag);
}

// ---- files ----

QString dateiAufDisk(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo::exists(p) ? p : Pfad::aufloesen(pfad);
}

namespace {
int laengeVon(const QString& datei) {
    if (!sndfileLaden()) return -1;
    SF_INFO info{};
    SNDFILE* f = sf().sf_open(QFile::encodeName(datei).constData(), SFM_READ, &info);
    if (!f) return -1;
    sf().sf_close(f);
    const int typ = info.format & SF_FORMAT_TYPEMASK;
    if (typ != SF_FORMAT_WAV && typ != SF_FORMAT_WAVEX && typ != SF_FORMAT_RF64) return -1;
    if (info.samplerate <= 0 || info.frames < 0) return -1;
    return int(std::min<sf_count_t>(info.frames * 1000 / info.samplerate, INT_MAX));
}
}  // namespace

int laengeMs(const QString& pfad) {
    if (pfad.isEmpty()) return -1;
    // The path as given first: most callers name the file exactly, and resolving costs a listing.
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int ms = laengeVon(p);
    if (ms >= 0) return ms;
    const QString aufgeloest = Pfad::aufloesen(pfad);
    return aufgeloest != p ? laengeVon(aufgeloest) : -1;
}

QByteArray alsWave(const Pcm& pcm) {
    const quint32 daten = quint32(pcm.werte.size() * sizeof(short));
    QByteArray w(44, '\0');
    char* k = w.data();
    auto u32 = [&](int pos, quint32 v) { qToLittleEndian(v, k + pos); };
    auto u16 = [&](int pos, quint16 v) { qToLittleEndian(v, k + pos); };
    memcpy(k, "RIFF", 4);
    u32(4, 36 + daten);
    memcpy(k + 8, "WAVEfmt ", 8);
    u32(16, 16);
    u16(20, 1);  // PCM
    u16(22, 1);  // mono
    u32(24, quint32(pcm.rate));
    u32(28, quint32(pcm.rate) * 2);
    u16(32, 2);
    u16(34, 16);
    memcpy(k + 36, "data", 4);
    u32(40, daten);
    for (short s : pcm.werte) {
        const qint16 le = qToLittleEndian(qint16(s));
        w.append(reinterpret_cast<const char*>(&le), 2);
    }
    return w;
}

}  // namespace Klang

