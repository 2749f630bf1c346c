// The tracing training: each key shows its picture, says its letter and plays the letter's writing film.
#pragma once

#include "exercises/tracing/spurfenster.h"

class Nachspuren1 : public Spurfenster {
public:
    Nachspuren1();
    void NeueAufgabe() override;

protected:
    void Taste_MouseDown(int index) override;
    void roboter_MouseDown() override;

private:
    void speaker_MouseDown();

    Bild* imgBild = nullptr;
    Bild* speaker = nullptr;
};
