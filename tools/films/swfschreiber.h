// Writes films of the SWF subset the player reads: header, shapes, sprites, placing, actions.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

namespace SwfBau {

// SWF colour transform, multipliers in 1/256, per channel r, g, b, a.
struct Farbe {
    int mul[4]{256, 256, 256, 256};
    int add[4]{0, 0, 0, 0};
};

// A shape as SWF stores it: style arrays and records; coordinates in twips.
class Form {
public:
    enum FuellArt { Voll = 0x00, Verlauf = 0x10, Bitmap = 0x41 };
    explicit Form(int version = 1) : version_(version) {}

    int fuellung(const QColor& farbe, FuellArt art = Voll);  // index, from 1
    int linie(int breite, const QColor& farbe);              // index, from 1

    void stil(int fuellung0, int fuellung1, int linie);      // -1 keeps a style
    void bewegen(int x, int y);
    void linieZu(int x, int y);
    void kurveZu(int kx, int ky, int x, int y);
    void neueStile();  // following styles go into new arrays (a layer over the one before)
    // A closed polygon filled with the fill on its right (clockwise on screen), no line.
    void vieleck(const std::vector<QPoint>& ecken, int fuellung, int linie = 0);

    QByteArray tag(uint16_t id) const;  // DefineShape, DefineShape2 or DefineShape3

private:
    struct Stile {
        std::vector<std::pair<QColor, FuellArt>> fuellungen;
        std::vector<std::pair<int, QColor>> linien;
    };
    struct Satz {
        enum Art { Stil, Bewegen, Gerade, Kurve, NeueStile } art;
        int a = 0, b = 0, c = 0, d = 0;
        int stil0 = -1, stil1 = -1, linie = -1;
    };
    int version_;
    std::vector<Stile> stile_{Stile{}};
    std::vector<Satz> saetze_;
    QPoint pos_;
};

// Control tags of a timeline (the main one or a sprite's).
class Zeitleiste {
public:
    struct Platz {
        uint16_t tiefe = 1;
        std::optional<uint16_t> zeichen;
        bool verschieben = false;
        std::optional<QTransform> matrix;  // twips
        std::optional<Farbe> farbe;
        std::optional<uint16_t> clipTiefe;
    };
    void platzieren(const Platz& p);                       // PlaceObject2
    void platzieren1(uint16_t zeichen, uint16_t tiefe, const QTransform& m,
                     const std::optional<Farbe>& farbe = {});  // PlaceObject (version 1)
    void entfernen(uint16_t tiefe);                        // RemoveObject2
    void entfernen1(uint16_t zeichen, uint16_t tiefe);     // RemoveObject
    void anhalten();                                       // DoAction stop
    void abspielen();                                      // DoAction play
    void bildZeigen();                                     // ShowFrame
    void roh(int code, const QByteArray& inhalt, bool langerKopf = false);

    int bilder() const { return bilder_; }
    const QByteArray& daten() const { return daten_; }

protected:
    QByteArray daten_;
    int bilder_ = 0;
};

// A whole film: the main timeline with the defining tags.
class Film : public Zeitleiste {
public:
    Film(const QRect& buehneTwips, double bildrate) : buehne_(buehneTwips), rate_(bildrate) {}
    void hintergrund(const QColor& c);                     // SetBackgroundColor
    void form(uint16_t id, const Form& f);
    void sprite(uint16_t id, const Zeitleiste& inhalt);    // DefineSprite
    QByteArray fertig(bool gepackt) const;                 // End added; FWS or zlib CWS

private:
    QRect buehne_;
    double rate_;
};

// A tag with its record header.
QByteArray tagKopf(int code, qsizetype laenge, bool lang = false);

}  // namespace SwfBau
