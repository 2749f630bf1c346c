// Sound output through SDL's audio device and a mixer of our own: short effects (in place of
// sndPlaySound), tracks for the multimedia control and the voices, lengths of wave files, and a log
// of what was played.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <QList>
#include <QString>
#include <vector>

namespace Klang {

// Opens the sound device now, on a thread of its own, so that the first sound does not wait for it.
void vorbereiten();

// Short effects: one effect at a time, a new one replaces the one still playing.
void spielen(const QString& pfad);             // returns at once; a missing or broken file plays nothing
void spielenBlockierend(const QString& pfad);  // holds the thread until the sound has ended
void anhalten();
bool spieltGerade();

// What was asked to play, in order (tests read it).
enum class Quelle {
    Effekt,      // the short-effect player above
    Multimedia,  // "Play" of a multimedia control (MM.PlaySound and the windows' own controls)
};
struct Eintrag {
    QString datei;        // the path as the caller gave it
    bool blockierend = false;
    bool gefunden = false;  // the file existed and could be decoded
    Quelle quelle = Quelle::Effekt;
};
const QList<Eintrag>& protokoll();
void protokollLeeren();
void protokollieren(const Eintrag& eintrag);  // for the players of this layer

// Length of a wave file in milliseconds (whole, cut down), -1 when it is missing or no wave file.
// Windows-style paths are accepted (resolved without regard to letter case).
int laengeMs(const QString& pfad);

// The file on disk for a path of the program, or the path itself when it names nothing.
QString dateiAufDisk(const QString& pfad);

// Mono 16-bit samples, e.g. synthesised speech.
struct Pcm {
    std::vector<short> werte;
    int rate = 22050;
    double sekunden() const { return rate > 0 ? double(werte.size()) / rate : 0.0; }
};
// A RIFF wave file of the samples (PCM, mono, 16 bit).
QByteArray alsWave(const Pcm& pcm);

// One mixer channel with the sound it plays. Playing replaces what the track still played.
// A track may be used from another thread than the window's (the robot voice starts its sound there).
// A track's sound lasts its length on the program clock: under a shortened time scale it is
// cut off when that time has passed, so that waits for it stay short in tests.
class Spur {
public:
    Spur();
    ~Spur();
    Spur(const Spur&) = delete;
    Spur& operator=(const Spur&) = delete;

    // False (and silence) when missing or not decodable. The file is decoded whole, a piece at a time, before
    // it plays; one that is there but refused (broken, or too long) is named in a message, once per file.
    bool datei(const QString& pfad);
    bool pcm(const Pcm& pcm);
    void anhalten();
    bool spielt();
    void bisEnde();            // holds the thread (no messages) until the sound has ended
    void setLautstaerke(int prozent);  // 0..100
    double laenge() const { return m_laenge; }  // seconds of the last sound started

    // Seconds from the last play call to the first buffer the mixer took from it; -1 until then.
    double startVerzug() const;

    // The mixer reported the end of the channel (delivered on the UI thread): free the sound.
    void ausgespielt();

private:
    bool starten(void* chunk, qint64 aufruf);
    void nurZeit(double sekunden);
    int m_kanal;
    void* m_chunk = nullptr;
    bool m_nurZeit = false;  // no device: the sound only keeps its time
    double m_laenge = 0;
    double m_ende = 0;  // program clock when the sound is over at the latest
    int m_lautstaerke = 100;
};

// The start delay of the short-effect player (see Spur::startVerzug).
double startVerzug();

// True when a real device opened; false when the silent dummy driver plays instead.
bool echtesGeraet();

// For tests: while held, the device plays silence and fuerTestsMischen() mixes the tracks' next
// frames instead, as the device would have: stereo, 16 bit, 44100 Hz.
void fuerTestsHalten(bool halten);
std::vector<qint16> fuerTestsMischen(int frames);

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
// For the sanitizer builds' self-test (tests/sanitizer/selbsttest.cpp): the mixer calls aufruf, its lock
// held, right after it posted a channel's end to the window thread. The test plants its race and leak in
// aufruf, as no code of a test runs otherwise inside that posting on SDL's audio thread, where the checks
// must still report a fault of ours; the hook itself does nothing else, and exists only in these builds.
void fuerTestsNachKanalende(void (*aufruf)());
#endif

}  // namespace Klang
