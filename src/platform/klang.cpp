#include "platform/einlesen.h"
#include "platform/klang.h"

#include <SDL2/SDL.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/faden.h"
#include "platform/nachladen.h"
#include "platform/pfade.h"
#include "platform/warten.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// SDL's core audio, opened by the device thread when the first sound is prepared. The mixer is our own:
// sounds keep their source's rate and channels (as 16-bit samples) and are converted a buffer at a time while
// they play.
#define KH_SDL(X)                                                                                               \
    X(SDL_SetHint) X(SDL_SetHintWithPriority) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError)         \
    X(SDL_OpenAudioDevice) X(SDL_CloseAudioDevice)                                                              \
    X(SDL_PauseAudioDevice) X(SDL_NewAudioStream) X(SDL_AudioStreamPut) X(SDL_AudioStreamGet)                  \
    X(SDL_AudioStreamAvailable) X(SDL_AudioStreamFlush) X(SDL_FreeAudioStream) X(SDL_MixAudioFormat)       \
    X(SDL_TLSCleanup)
// nullptr when SDL2 is not installed: then no device opens and tracks only keep their time.
KH_NACHLADEN(SdlApi, sdlLaden, "libSDL2-2.0.so.0", KH_SDL)

// SDL keeps data of its own for each thread that calls it (the thread's error text) and frees it only for
// the threads it started itself: for ours (the device's opener, the robot voice's worker) when they end.
struct SdlFadendaten {
    ~SdlFadendaten() { sdlLaden()->SDL_TLSCleanup(); }
};

// Only where the library is loaded (the device is open, or being opened).
const SdlApi& sdl() {
    thread_local SdlFadendaten freigeben;
    return *sdlLaden();
}

// libsndfile, which reads wave files: their lengths, and their samples a piece at a time.
#define KH_SNDFILE(X) X(sf_open_fd) X(sf_close) X(sf_readf_short) X(sf_readf_float)
KH_NACHLADEN(SndfileApi, sndfileLaden, "libsndfile.so.1", KH_SNDFILE)
const SndfileApi& sf() { return *sndfileLaden(); }

constexpr int kMaxKanaele = 64;
// A prompt or word of the store is seconds long. A wave file is decoded straight from the file, a piece at a
// time, so that only its samples are held: it may have at most kMaxWaveBytes on disk, and at most kMaxKlangBytes
// once decoded to 16-bit samples (some 50 minutes of stereo at 44100 Hz), which a sound holds while it plays.
constexpr qint64 kMaxWaveBytes = 1024LL * 1024 * 1024;
constexpr qint64 kMaxKlangBytes = 512LL * 1024 * 1024;
constexpr sf_count_t kLeseFrames = 8192;
// What the mixer's converter takes: up to 8 channels, and a rate it resamples without a buffer that
// grows beyond bounds (a rate of a few hertz would turn each piece into a second of the device's).
constexpr int kMaxKanaeleEin = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
// The device's format, which the mixer works in.
constexpr int kRate = 44100;
constexpr int kKanaeleAus = 2;
// Source frames handed to a sound's converter at a time: a piece of a buffer, so that no converted
// copy of a whole sound ever exists.
constexpr Uint32 kStueckFrames = 256;
// How long a sound may run past its length on the program clock before a track counts it as
// over: the mixer works a buffer ahead and the device starts a little late.
constexpr double kNachlauf = 0.25;

// A sound as 16-bit samples at its source's rate and channels, with the converter that turns it into the
// device's format.
struct Klangdaten {
    SDL_AudioSpec spec{};
    std::unique_ptr<short[]> proben;  // null when the memory was not there
    const Uint8* daten = nullptr;
    Uint32 bytes = 0;
    Uint32 frameBytes = 0;
    SDL_AudioStream* strom = nullptr;
    // The mixer's own, while the sound is on a channel.
    Uint32 gegeben = 0;
    bool geleert = false;

    // Room for `werte` samples, filled by the caller, who then says how many hold the sound (setzen).
    Klangdaten(int rate, int kanaele, size_t werte) : proben(new (std::nothrow) short[std::max<size_t>(werte, 1)]) {
        spec.freq = rate;
        spec.format = AUDIO_S16SYS;
        spec.channels = Uint8(kanaele);
        daten = reinterpret_cast<const Uint8*>(proben.get());
        frameBytes = Uint32(sizeof(short) * size_t(kanaele));
    }
    void setzen(size_t werte) { bytes = Uint32(werte * sizeof(short)); }
    Klangdaten(const Klangdaten&) = delete;
    Klangdaten& operator=(const Klangdaten&) = delete;
    ~Klangdaten() {
        if (strom) sdl().SDL_FreeAudioStream(strom);
    }
    double sekunden() const { return frameBytes && spec.freq > 0 ? double(bytes / frameBytes) / spec.freq : 0.0; }
};

// A wave file of the store, opened by libsndfile on a descriptor of the store's reader.
struct Wavedatei {
    int fd = -1;
    SNDFILE* f = nullptr;
    SF_INFO info{};

    Wavedatei() = default;
    Wavedatei(const Wavedatei&) = delete;
    Wavedatei& operator=(const Wavedatei&) = delete;
    ~Wavedatei() {
        if (f) sf().sf_close(f);
        if (fd >= 0) ::close(fd);
    }
    // False, with the reason, when the file is missing, refused or no wave file; without libsndfile false
    // with no reason (nothing of the file is to blame).
    bool oeffnen(const QString& datei, Einlesen::Grund* grund) {
        if (grund) *grund = Einlesen::Grund::Keiner;
        if (!sndfileLaden()) return false;
        fd = Einlesen::deskriptor(datei, kMaxWaveBytes, grund);
        if (fd < 0) return false;
        // The descriptor stays ours (SF_FALSE) and is closed once, above, whether libsndfile took it or not.
        f = sf().sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
        const int typ = info.format & SF_FORMAT_TYPEMASK;
        if (f && (typ == SF_FORMAT_WAV || typ == SF_FORMAT_WAVEX || typ == SF_FORMAT_RF64) && info.samplerate > 0 &&
            info.frames >= 0 && info.channels > 0)
            return true;
        if (grund) *grund = Einlesen::Grund::Unlesbar;
        return false;
    }
};

short probe(float wert) { return short(std::clamp(std::lrint(wert * 32768.0f), -32768L, 32767L)); }

// The whole sound, read a piece at a time straight from the file: besides its samples at most one piece is held.
// Null with the reason when the file is missing, refused, or too long once decoded.
std::unique_ptr<Klangdaten> dekodieren(const QString& datei, Einlesen::Grund* grund) {
    Wavedatei w;
    if (!w.oeffnen(datei, grund)) return nullptr;
    const int kanaele = w.info.channels;
    const sf_count_t frames = w.info.frames;
    if (kanaele > kMaxKanaeleEin || w.info.samplerate < kMinRate || w.info.samplerate > kMaxRate) {
        *grund = Einlesen::Grund::Unlesbar;
        return nullptr;
    }
    if (frames > kMaxKlangBytes / qint64(sizeof(short) * size_t(kanaele))) {
        *grund = Einlesen::Grund::ZuGross;
        return nullptr;
    }
    auto d = std::make_unique<Klangdaten>(w.info.samplerate, kanaele, size_t(frames) * size_t(kanaele));
    if (!d->proben) {
        *grund = Einlesen::Grund::ZuGross;
        return nullptr;
    }
    // Integer samples of any width libsndfile brings to 16 bit itself; floating ones it would not scale.
    const int art = w.info.format & SF_FORMAT_SUBMASK;
    std::vector<float> stueck(art == SF_FORMAT_FLOAT || art == SF_FORMAT_DOUBLE ? size_t(kLeseFrames) * size_t(kanaele) : 0);
    sf_count_t gelesen = 0;
    while (gelesen < frames) {
        short* ziel = d->proben.get() + gelesen * kanaele;
        const sf_count_t stueckFrames = std::min(kLeseFrames, frames - gelesen);
        const sf_count_t n = stueck.empty() ? sf().sf_readf_short(w.f, ziel, stueckFrames)
                                            : sf().sf_readf_float(w.f, stueck.data(), stueckFrames);
        if (n <= 0) break;  // a file cut short plays what it has
        if (!stueck.empty()) std::transform(stueck.begin(), stueck.begin() + n * kanaele, ziel, probe);
        gelesen += n;
    }
    d->setzen(size_t(gelesen) * size_t(kanaele));
    return d;
}

// What the mixer plays on a channel, guarded by g_misch. The data belongs to the track: it is only freed
// after the track took it off its channel under that lock, so the mixer never reads freed memory.
struct Kanal {
    Klangdaten* klang = nullptr;
    int lautstaerke = SDL_MIX_MAXVOLUME;
    bool fertig = false;
};
std::array<Kanal, kMaxKanaele> g_kanal;
// Held by the mixer on SDL's audio thread, and briefly by a track; nothing else is waited for under it.
std::mutex g_misch;
std::vector<Uint8> g_zwischen;  // one channel's converted buffer
bool g_fuerTestsGehalten = false;

struct Geraet {
    bool versucht = false;
    bool offen = false;
    bool echt = false;
    SDL_AudioDeviceID id = 0;
};
Geraet g_geraet;

std::vector<int> g_freieKanaele;
int g_naechsterKanal = 0;
std::array<Klang::Spur*, kMaxKanaele> g_spurVon{};
// Written by the mixer: when it first took a buffer of the channel's sound.
std::array<std::atomic<qint64>, kMaxKanaele> g_ersterPuffer{};
std::array<qint64, kMaxKanaele> g_startZeit{};

QList<Klang::Eintrag> g_protokoll;

// The device and the tracks are used from the window's thread and from the voice's worker; the device
// may still be opening on a thread of its own.
std::recursive_mutex g_sperre;
using Sperre = std::lock_guard<std::recursive_mutex>;
// Held while the device is being opened, and for its state: a track waits here for the device, never while
// it holds the lock above, so that nothing else waits for the opening (only the program's end takes it inside
// the lock above, once the opening is over).
std::mutex g_oeffnen;
// Opening a device can hang on a sound server that no longer answers: the program's end waits for it only so long.
Faden g_oeffner;
bool g_aufraeumenEingetragen = false;

qint64 jetztNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void schliessen() {
    if (g_oeffner.joinable()) g_oeffner.join();
    Sperre s(g_sperre);
    {
        // The voice's worker may still ask whether the device is open (under g_oeffnen) while the program ends:
        // from here on its tracks keep time on the clock alone.
        std::lock_guard o(g_oeffnen);
        if (!g_geraet.offen) return;
        g_geraet.offen = false;
    }
    sdl().SDL_CloseAudioDevice(g_geraet.id);  // returns when the mixer has run for the last time
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard m(g_misch);
    for (Kanal& k : g_kanal) k.fertig = true;
}

bool kanalSpielt(int kanal) {
    std::lock_guard m(g_misch);
    return g_kanal[kanal].klang && !g_kanal[kanal].fertig;
}

void aufraeumen(int kanal) {
    Sperre s(g_sperre);
    Klang::Spur* spur = g_spurVon[kanal];
    // The channel may play a newer sound by now: that one reports its own end.
    if (spur && !kanalSpielt(kanal)) spur->ausgespielt();
}

// The mixer posts a channel's end to the window thread through Qt's event queue, which hands it over under
// Qt's own lock; the thread checks do not see that lock (Qt is not built with them). The call tells them
// itself, each posted end at its own address: Qt moves it into the object it posts as the last step of
// making that object, and the window thread takes over that end alone where it runs it or frees it (uncalled
// at the end). A later end's handover orders nothing for this one, so their own races still show.
#if defined(__SANITIZE_THREAD__)
void uebergeben(const void* ende) { __tsan_release(const_cast<void*>(ende)); }
void uebernehmen(const void* ende) { __tsan_acquire(const_cast<void*>(ende)); }
#else
void uebergeben(const void*) {}
void uebernehmen(const void*) {}
#endif
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
void (*g_nachKanalende)() = nullptr;  // Klang::fuerTestsNachKanalende; guarded by g_misch
#endif

struct KanalEnde {
    int kanal;
    explicit KanalEnde(int k) : kanal(k) {}
    KanalEnde(const KanalEnde& e) : kanal(e.kanal) { uebergeben(this); }
    KanalEnde(KanalEnde&& e) noexcept : kanal(e.kanal) { uebergeben(this); }
    KanalEnde& operator=(const KanalEnde&) = delete;
    ~KanalEnde() { uebernehmen(this); }
    void operator()() const {
        uebernehmen(this);
        aufraeumen(kanal);
    }
};

// Called by the mixer, g_misch held; the sound is freed on the UI thread.
void kanalFertig(int kanal) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, KanalEnde(kanal), Qt::QueuedConnection);
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    if (g_nachKanalende) g_nachKanalende();
#endif
}

// Adds the next bytes (stereo, 16 bit) of every playing channel to ziel, clipping as it sums. g_misch held.
void mischen(Uint8* ziel, int bytes) {
    if (g_zwischen.size() < size_t(bytes)) g_zwischen.resize(size_t(bytes));
    for (int i = 0; i < kMaxKanaele; ++i) {
        Kanal& k = g_kanal[i];
        Klangdaten* d = k.klang;
        if (!d || k.fertig) continue;
        while (d->gegeben < d->bytes && sdl().SDL_AudioStreamAvailable(d->strom) < bytes) {
            const Uint32 n = std::min(kStueckFrames * d->frameBytes, d->bytes - d->gegeben);
            // A converter that fails ends the sound rather than the mixing.
            d->gegeben = sdl().SDL_AudioStreamPut(d->strom, d->daten + d->gegeben, int(n)) == 0 ? d->gegeben + n : d->bytes;
        }
        if (d->gegeben >= d->bytes && !d->geleert) {
            sdl().SDL_AudioStreamFlush(d->strom);  // the resampler's last frames
            d->geleert = true;
        }
        const int n = sdl().SDL_AudioStreamGet(d->strom, g_zwischen.data(), bytes);
        if (n > 0) {
            qint64 leer = 0;
            g_ersterPuffer[i].compare_exchange_strong(leer, jetztNs());
            sdl().SDL_MixAudioFormat(ziel, g_zwischen.data(), AUDIO_S16SYS, Uint32(n), k.lautstaerke);
        }
        if (n < bytes && d->geleert) {
            k.fertig = true;
            kanalFertig(i);
        }
    }
}

void SDLCALL geraetRuft(void*, Uint8* ziel, int bytes) {
    std::memset(ziel, 0, size_t(bytes));
    std::lock_guard m(g_misch);
    if (!g_fuerTestsGehalten) mischen(ziel, bytes);
}

bool oeffnenMit(const char* treiber) {
    if (treiber) sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, treiber, SDL_HINT_OVERRIDE);
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec soll{};
    soll.freq = kRate;
    soll.format = AUDIO_S16SYS;
    soll.channels = kKanaeleAus;
    soll.samples = 512;  // keeps the start of an effect within about 12 ms
    soll.callback = geraetRuft;
    // No changes allowed: where the hardware wants another format, SDL converts the mixed buffer.
    g_geraet.id = sdl().SDL_OpenAudioDevice(nullptr, 0, &soll, nullptr, 0);
    if (g_geraet.id == 0) {
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (!sdlLaden()) {
        qWarning("Klang: SDL2 fehlt, es erklingt nichts");
        return false;
    }
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool nurDummy = qgetenv("SDL_AUDIODRIVER") == "dummy";
    if (!nurDummy && oeffnenMit(nullptr)) {
        g_geraet.echt = true;
    } else if (!oeffnenMit("dummy")) {
        // No sound at all: tracks still keep time on the clock.
        qWarning("Klang: kein Audiogerät: %s", sdl().SDL_GetError());
        return false;
    }
    g_geraet.offen = true;
    aufraeumenEintragen();
    sdl().SDL_PauseAudioDevice(g_geraet.id, 0);
    return true;
}

// Takes the track's sound off its channel, then frees it.
void loesen(int kanal, void*& klang) {
    if (!klang) return;
    if (kanal >= 0) {
        std::lock_guard m(g_misch);
        g_kanal[kanal] = {nullptr, g_kanal[kanal].lautstaerke, false};
    }
    delete static_cast<Klangdaten*>(klang);
    klang = nullptr;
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
    // Wave lengths come from libsndfile, which SDL's sound server client has loaded by then.
    g_oeffner = Faden([] {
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

bool Spur::starten(void* klang, qint64 aufruf) {
    std::unique_ptr<Klangdaten> d(static_cast<Klangdaten*>(klang));
    anhalten();
    if (!d || m_kanal < 0 || !d->frameBytes) return false;
    d->strom = sdl().SDL_NewAudioStream(d->spec.format, d->spec.channels, d->spec.freq, AUDIO_S16SYS, kKanaeleAus,
                                        kRate);
    if (!d->strom) return false;
    m_laenge = d->sekunden();
    m_ende = Warten::uhr() + m_laenge + kNachlauf;
    g_startZeit[m_kanal] = aufruf;
    g_ersterPuffer[m_kanal] = 0;
    m_chunk = d.release();
    std::lock_guard m(g_misch);
    g_kanal[m_kanal] = {static_cast<Klangdaten*>(m_chunk), m_lautstaerke * SDL_MIX_MAXVOLUME / 100, false};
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
    if (!geraetOffen()) {
        Sperre s(g_sperre);
        const int ms = laengeMs(pfad);
        if (ms < 0) {
            anhalten();
            return false;
        }
        nurZeit(ms / 1000.0);
        return true;
    }
    // Decoded before the lock: a long sound takes a while, and the other tracks and the voice go on meanwhile.
    const QString echt = dateiAufDisk(pfad);
    Einlesen::Grund grund = Einlesen::Grund::Keiner;
    std::unique_ptr<Klangdaten> d = dekodieren(echt, &grund);
    if (!d) Einlesen::melden(Einlesen::Medium::Klang, echt, grund);
    Sperre s(g_sperre);
    return starten(d.release(), aufruf);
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
    if (pcm.rate <= 0) return starten(nullptr, aufruf);
    auto d = std::make_unique<Klangdaten>(pcm.rate, 1, pcm.werte.size());
    if (!d->proben) return starten(nullptr, aufruf);
    std::copy(pcm.werte.begin(), pcm.werte.end(), d->proben.get());
    d->setzen(pcm.werte.size());
    return starten(d.release(), aufruf);
}

void Spur::anhalten() {
    Sperre s(g_sperre);
    m_ende = 0;
    m_nurZeit = false;
    loesen(m_kanal, m_chunk);
}

bool Spur::spielt() {
    Sperre s(g_sperre);
    if (m_ende <= 0) return false;
    if (Warten::uhr() >= m_ende) {
        anhalten();
        return false;
    }
    if (m_nurZeit) return true;
    return m_chunk && kanalSpielt(m_kanal);
}

void Spur::ausgespielt() {
    Sperre s(g_sperre);
    loesen(m_kanal, m_chunk);
}

void Spur::bisEnde() {
    while (spielt()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    anhalten();
}

void Spur::setLautstaerke(int prozent) {
    Sperre s(g_sperre);
    m_lautstaerke = std::clamp(prozent, 0, 100);
    if (m_kanal < 0) return;
    std::lock_guard m(g_misch);
    g_kanal[m_kanal].lautstaerke = m_lautstaerke * SDL_MIX_MAXVOLUME / 100;
}

double Spur::startVerzug() const {
    Sperre s(g_sperre);
    if (m_kanal < 0) return -1;
    const qint64 erster = g_ersterPuffer[m_kanal];
    return erster ? (erster - g_startZeit[m_kanal]) / 1e9 : -1;
}

void fuerTestsHalten(bool halten) {
    std::lock_guard m(g_misch);
    g_fuerTestsGehalten = halten;
}

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
void fuerTestsNachKanalende(void (*aufruf)()) {
    std::lock_guard m(g_misch);
    g_nachKanalende = aufruf;
}
#endif

std::vector<qint16> fuerTestsMischen(int frames) {
    std::vector<qint16> aus(size_t(std::max(0, frames)) * kKanaeleAus, 0);
    std::lock_guard m(g_misch);
    mischen(reinterpret_cast<Uint8*>(aus.data()), int(aus.size() * sizeof(qint16)));
    return aus;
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
    Wavedatei w;
    if (!w.oeffnen(datei, nullptr)) return -1;
    if (w.info.frames > std::numeric_limits<sf_count_t>::max() / 1000) return INT_MAX;
    return int(std::min<sf_count_t>(w.info.frames * 1000 / w.info.samplerate, INT_MAX));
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

