#include "datagen/klaenge.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

namespace Klaenge {

namespace {

void le16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void le32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

Samples* g_ziel = nullptr;

int sammeln(short* wav, int anzahl, espeak_EVENT*) {
    if (wav && g_ziel) g_ziel->insert(g_ziel->end(), wav, wav + anzahl);
    return 0;
}

Samples stille(double sekunden) { return Samples(size_t(sekunden * Abtastrate), 0); }

// Leading and trailing silence cut to a few milliseconds, so that measured lengths match what is heard.
Samples beschnitten(const Samples& s) {
    const int schwelle = 300;
    const size_t rand = Abtastrate / 50;
    size_t a = 0, e = s.size();
    while (a < e && std::abs(int(s[a])) < schwelle) ++a;
    while (e > a && std::abs(int(s[e - 1])) < schwelle) --e;
    if (a >= e) return stille(0.1);
    a = a > rand ? a - rand : 0;
    e = std::min(s.size(), e + rand);
    return Samples(s.begin() + qsizetype(a), s.begin() + qsizetype(e));
}

void anhaengen(Samples& a, const Samples& b) { a.insert(a.end(), b.begin(), b.end()); }

// Scales to a common peak, so that a quiet "f" is heard as well as a loud "a".
Samples normiert(Samples s, double spitze = 0.7) {
    int max = 1;
    for (qint16 v : s) max = std::max(max, std::abs(int(v)));
    const double faktor = spitze * 32767.0 / max;
    for (qint16& v : s) v = qint16(std::clamp(std::lround(v * faktor), -32767L, 32767L));
    return s;
}

// The consonant of "v:@" without its schwa: cut where the loudness first rises well above the
// consonant's own (the vowel is many times louder), with a short fade.
Samples vorVokal(const Samples& s) {
    const size_t fenster = Abtastrate / 100;
    std::vector<double> rms;
    for (size_t i = 0; i + fenster <= s.size(); i += fenster) {
        double e = 0;
        for (size_t j = i; j < i + fenster; ++j) e += double(s[j]) * s[j];
        rms.push_back(std::sqrt(e / fenster));
    }
    if (rms.size() < 5) return s;
    double mittel = 0;
    const size_t anfang = std::max<size_t>(2, rms.size() * 4 / 10);
    for (size_t i = 0; i < anfang; ++i) mittel += rms[i];
    mittel /= double(anfang);
    size_t schnitt = rms.size();
    for (size_t i = 2; i < rms.size(); ++i)
        if (rms[i] > 1.5 * mittel) {
            schnitt = i;
            break;
        }
    Samples aus(s.begin(), s.begin() + qsizetype(schnitt * fenster));
    const size_t blende = std::min(aus.size(), size_t(Abtastrate / 200));
    for (size_t i = 0; i < blende; ++i) {
        qint16& v = aus[aus.size() - blende + i];
        v = qint16(std::lround(v * double(blende - i) / double(blende)));
    }
    return aus;
}

// Holds a sound to the given length: the steady later part of it is repeated, each repeat joined where
// it matches the sound so far best and cross-faded, so that a hum stays a hum (m:, n:, s:).
Samples gehalten(const Samples& s, double sekunden) {
    const size_t ziel = size_t(sekunden * Abtastrate), n = s.size();
    if (n >= ziel) return s;
    // The steady part: the later half of where the sound is at least a quarter as loud as its loudest.
    const size_t fenster = Abtastrate / 200;
    std::vector<double> rms;
    for (size_t i = 0; i + fenster <= n; i += fenster) {
        double e = 0;
        for (size_t j = i; j < i + fenster; ++j) e += double(s[j]) * s[j];
        rms.push_back(std::sqrt(e / fenster));
    }
    if (rms.empty()) return s;
    const double schwelle = *std::max_element(rms.begin(), rms.end()) / 4;
    size_t erstes = 0, letztes = 0;
    while (rms[erstes] < schwelle) ++erstes;
    for (size_t i = 0; i < rms.size(); ++i)
        if (rms[i] >= schwelle) letztes = i;
    const size_t a = (erstes + (letztes - erstes) / 2) * fenster, b = (letztes + 1) * fenster;
    const size_t ueber = std::min<size_t>(Abtastrate / 100, (b - a) / 4);  // up to 10 ms of cross-fade
    if (b <= a || ueber < 16) return s;
    Samples aus(s.begin(), s.begin() + qsizetype(b));
    while (aus.size() + (n - b) < ziel) {
        // The jump target p: s[p - ueber, p) resembles the last ueber samples of aus.
        size_t bestes = a + ueber;
        double bestWert = -1e300;
        for (size_t p = a + ueber; p + ueber < b; ++p) {
            double k = 0;
            for (size_t i = 0; i < ueber; ++i) k += double(s[p - ueber + i]) * aus[aus.size() - ueber + i];
            if (k > bestWert) bestWert = k, bestes = p;
        }
        const size_t ende = aus.size() - ueber;
        for (size_t i = 0; i < ueber; ++i) {
            const double w = double(i) / ueber;
            aus[ende + i] = qint16(std::lround(aus[ende + i] * (1 - w) + s[bestes - ueber + i] * w));
        }
        aus.insert(aus.end(), s.begin() + qsizetype(bestes), s.begin() + qsizetype(b));
    }
    aus.insert(aus.end(), s.begin() + qsizetype(b), s.end());
    return aus;
}

// A fixed noise source, so that effects come out the same on every run.
struct Rauschen {
    quint32 z = 0x2545F491u;
    double naechstes() {
        z = z * 1664525u + 1013904223u;
        return double(z >> 8) / double(1u << 23) - 1.0;
    }
};

// Mixes floating samples (about -1..1) into 16-bit with a gentle limiter.
Samples pcm(const std::vector<double>& f, double lautstaerke = 0.6) {
    Samples s(f.size());
    for (size_t i = 0; i < f.size(); ++i) s[i] = qint16(std::lround(std::tanh(f[i] * lautstaerke) * 30000.0));
    return s;
}

constexpr double Pi = 3.14159265358979323846;

void ton(std::vector<double>& f, double ab, double dauer, double hz, double hzEnde, double abklingen, double pegel,
         int obertoene = 1) {
    const size_t start = size_t(ab * Abtastrate), n = size_t(dauer * Abtastrate);
    if (f.size() < start + n) f.resize(start + n, 0.0);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / Abtastrate;
        const double hzJetzt = hz + (hzEnde - hz) * double(i) / double(n);
        phase += 2 * Pi * hzJetzt / Abtastrate;
        double v = 0;
        for (int k = 1; k <= obertoene; ++k) v += std::sin(phase * k) / k;
        const double anschlag = std::min(1.0, double(i) / (0.003 * Abtastrate));
        const double ende = std::min(1.0, double(n - i) / (0.005 * Abtastrate));
        f[start + i] += pegel * v * std::exp(-t * abklingen) * anschlag * ende;
    }
}

void knacken(std::vector<double>& f, Rauschen& r, double ab, double dauer, double pegel, double glaettung) {
    const size_t start = size_t(ab * Abtastrate), n = size_t(dauer * Abtastrate);
    if (f.size() < start + n) f.resize(start + n, 0.0);
    double tief = 0;
    for (size_t i = 0; i < n; ++i) {
        tief += (r.naechstes() - tief) * glaettung;  // a one-pole low-pass makes it duller
        f[start + i] += pegel * tief * std::exp(-double(i) / double(n) * 5.0);
    }
}

}  // namespace

QByteArray wave(const Samples& s) {
    QByteArray b;
    const quint32 daten = quint32(s.size() * 2);
    b.append("RIFF");
    le32(b, 36 + daten);
    b.append("WAVEfmt ");
    le32(b, 16);
    le16(b, 1);  // PCM
    le16(b, 1);  // mono
    le32(b, Abtastrate);
    le32(b, Abtastrate * 2);
    le16(b, 2);
    le16(b, 16);
    b.append("data");
    le32(b, daten);
    for (qint16 v : s) le16(b, quint16(v));
    return b;
}

Sprecher::Sprecher() {
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 500, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate != Abtastrate) return;
    espeak_SetSynthCallback(sammeln);
    bereit_ = espeak_SetVoiceByName("de") == EE_OK;
}

Samples Sprecher::sprich(const QString& text, int tempo) {
    Samples s;
    if (!bereit_) return stille(0.3);
    espeak_SetParameter(espeakRATE, tempo, 0);
    g_ziel = &s;
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakPHONEMES | espeakENDPAUSE, nullptr, nullptr);
    espeak_Synchronize();
    g_ziel = nullptr;
    return beschnitten(s);
}

Samples Sprecher::laut(const Tabellen::Laut& laut) {
    const QString p = QString::fromUtf8(laut.phoneme);
    if (!laut.stimmhaft) return normiert(gehalten(sprich(QStringLiteral("[[") + p + QStringLiteral("]]"), 80), laut.halten));
    return normiert(gehalten(vorVokal(sprich(QStringLiteral("[[") + p + QStringLiteral("@]]"), 80)), laut.halten));
}

Samples Sprecher::wort(const QString& text) { return normiert(sprich(text)); }

Samples Sprecher::anlaut(const Tabellen::Laut& l, const QString& wort) {
    Samples s = laut(l);
    anhaengen(s, stille(0.25));
    anhaengen(s, this->wort(QStringLiteral("wie ") + wort));
    return s;
}

Samples effekt(Tabellen::Effektart art) {
    using A = Tabellen::Effektart;
    std::vector<double> f;
    Rauschen r;
    switch (art) {
    case A::Knopf:  // a bright click
        knacken(f, r, 0, 0.012, 1.2, 0.9);
        ton(f, 0, 0.07, 2100, 1900, 60, 0.7);
        break;
    case A::Leertaste:  // a soft, low tap
        knacken(f, r, 0, 0.02, 0.8, 0.3);
        ton(f, 0, 0.08, 700, 500, 50, 0.6);
        break;
    case A::Tuer:  // a creak, then the door falls shut
        for (int k = 0; k < 14; ++k) ton(f, 0.03 * k, 0.035, 180 + 25 * std::sin(k * 1.3), 160, 20, 0.35, 6);
        knacken(f, r, 0.45, 0.25, 1.6, 0.08);
        ton(f, 0.45, 0.3, 85, 60, 12, 1.2, 2);
        break;
    case A::Hebel:  // a ratchet and a clunk
        for (int k = 0; k < 5; ++k) knacken(f, r, 0.04 * k, 0.015, 0.9, 0.7);
        knacken(f, r, 0.22, 0.12, 1.4, 0.15);
        ton(f, 0.22, 0.18, 140, 110, 18, 0.9, 2);
        break;
    case A::Schalter:  // a switch: two clicks
        knacken(f, r, 0, 0.01, 1.0, 0.8);
        ton(f, 0, 0.04, 1500, 1400, 80, 0.5);
        knacken(f, r, 0.05, 0.01, 0.8, 0.8);
        ton(f, 0.05, 0.04, 1200, 1100, 80, 0.4);
        break;
    case A::SchalterGross:  // a rising blip
        ton(f, 0, 0.16, 420, 940, 6, 0.8, 2);
        break;
    case A::Dreh:  // something turns: a row of ticks
        for (int k = 0; k < 9; ++k) {
            knacken(f, r, 0.045 * k, 0.012, 0.8, 0.6);
            ton(f, 0.045 * k, 0.03, 900 + 40 * k, 900 + 40 * k, 90, 0.3);
        }
        break;
    case A::Richtig:  // a bright chime going up
        ton(f, 0.00, 0.45, 523.25, 523.25, 5, 0.5, 3);
        ton(f, 0.12, 0.45, 659.25, 659.25, 5, 0.5, 3);
        ton(f, 0.24, 0.60, 783.99, 783.99, 4, 0.6, 3);
        break;
    case A::Falsch:  // two low buzzes going down
        ton(f, 0.00, 0.22, 220, 210, 3, 0.5, 7);
        ton(f, 0.25, 0.32, 165, 150, 3, 0.5, 7);
        break;
    }
    return pcm(f);
}

}  // namespace Klaenge
