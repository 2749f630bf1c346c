// The three teacher pages of per-sound results: letters by pictures (.lg4), comparing initial sounds
// (.lg8) and letter discrimination (.lg3). One design; they differ in caption, file and control names.
#pragma once

#include <QString>

#include "platform/formular.h"

class QLabel;

class Lautstatistikseite : public Formular {
public:
    struct Art {
        const char* fenster;
        const char* titel;
        const char* endung;
        const char* namen;    // sound names
        const char* mittel;   // mean tries
        const char* anzahl;   // times solved
        const char* gesamt;   // (1) total solved, (2) overall mean
    };

    // A number as the page shows it: German format, no grouping ("1,5", "32768"); a single-precision
    // value with the digits it holds.
    static QString zahl(double v, bool einfach = false);

protected:
    explicit Lautstatistikseite(const Art& art);
    void Form_Load() override;

private:
    void LautstatistikAnzeigen();

    const Art& art_;
    Steuerfeld<QLabel*, 1, 35> namen_;
    Steuerfeld<QLabel*, 1, 35> mittel_;
    Steuerfeld<QLabel*, 1, 35> anzahl_;
    Steuerfeld<QLabel*, 1, 2> gesamt_;
};

class einstRaduzuz : public Lautstatistikseite {
public:
    einstRaduzuz();
};

class einstAnlautVgl : public Lautstatistikseite {
public:
    einstAnlautVgl();
};

class einstUnterscheiden : public Lautstatistikseite {
public:
    einstUnterscheiden();
};
