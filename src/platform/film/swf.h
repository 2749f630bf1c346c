// A writing film: the shapes-over-frames subset of SWF, read into memory once.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Swf {

// Colour transform: c' = c * mul / 256 + add, per channel r, g, b, a.
struct FarbTransform {
    int mul[4]{256, 256, 256, 256};
    int add[4]{0, 0, 0, 0};
    bool neutral() const;
    QColor anwenden(const QColor& c) const;
    // This transform first, then the outer one (a child inside its parent).
    FarbTransform dann(const FarbTransform& aussen) const;
};

struct Fuellung {
    QPainterPath pfad;  // twips of the shape
    QColor farbe;
};
struct Linie {
    QPainterPath pfad;
    double breite = 0;  // twips; 0 is a hairline
    QColor farbe;
};
// Each set of new styles starts a layer drawn over the one before: its fills first, then its lines.
struct Ebene {
    std::vector<Fuellung> fuellungen;
    std::vector<Linie> linien;
};
struct Form {
    std::vector<Ebene> ebenen;
    QPainterPath umriss;  // all fills together: the area a mask lets through
    QRectF grenzen;       // of every edge, with half the widest line around it
    qint64 elemente = 0;  // path elements of its fills and lines: what drawing it costs
};

// One control tag of a timeline.
struct Befehl {
    enum Art : uint8_t { Platzieren, Entfernen, Anhalten, Abspielen };
    Art art = Platzieren;
    uint16_t tiefe = 0;
    bool mitZeichen = false;
    uint16_t zeichen = 0;
    bool verschieben = false;  // PlaceObject2 "move": changes the object already at this depth
    bool mitMatrix = false;
    QTransform matrix;
    bool mitFarbe = false;
    FarbTransform farbe;
    bool mitClip = false;
    uint16_t clipTiefe = 0;
};

struct Zeitleiste {
    std::vector<std::vector<Befehl>> bilder;  // the control tags of each frame
};

struct Film {
    QRectF buehne;            // twips
    double bildrate = 0;      // frames per second as stored; 0 when the header gives none
    int kopfBilderzahl = 0;   // frame count of the header; the frames really read count
    QColor hintergrund = Qt::white;
    std::unordered_map<uint16_t, Form> formen;
    std::unordered_map<uint16_t, Zeitleiste> sprites;
    Zeitleiste haupt;

    int bilderzahl() const { return int(haupt.bilder.size()); }
    int taktMs() const;  // frame interval; a rate of 0 takes a default
};

// Reads a film from its bytes (FWS or zlib CWS). Bad input gives nullptr or the frames read
// before the fault; nothing is read out of bounds, and size, inflation and counts are capped.
std::shared_ptr<const Film> lesen(const QByteArray& daten);
// The same for a file on disk (a Linux path), read up to the size cap.
std::shared_ptr<const Film> dateiLesen(const QString& pfad);

// Caps on outside input.
constexpr qint64 maxDateiBytes = 16 * 1024 * 1024;
constexpr qint64 maxEntpacktBytes = 32 * 1024 * 1024;
constexpr int maxBilder = 65535;          // per timeline, as the header's count can hold
constexpr qint64 maxKanten = 2'000'000;   // edge records of all shapes of one film
constexpr int maxSpriteTiefe = 16;        // sprites inside sprites
constexpr int maxInstanzen = 4096;        // sprite instances alive at once
constexpr int maxObjekte = 50'000;        // objects on all display lists at once
constexpr int maxArbeitProTakt = 200'000; // control tags carried out per frame interval
// Drawing one frame: path elements drawn (each object counts some more for its fill), so that few
// bytes of shapes placed many times cannot stall the program. Objects past it are left out.
constexpr qint64 maxZeichenArbeit = 600'000;
constexpr qint64 zeichenArbeitJeObjekt = 64;

}  // namespace Swf
