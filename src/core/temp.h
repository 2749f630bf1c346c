// The backdrop: covers the whole screen behind the main menu and the teacher window.
#pragma once

#include <QPointer>

#include "platform/formular.h"

class Bild;

class Temp : public Formular {
    static QPointer<Temp>& instanzZeiger();

public:
    Temp();
    // The backdrop, created the first time a window asks; loaded by the first Show or frame placement.
    static Temp& instanz();

    // Places the four frame pictures around the main menu (left L, top T, width W, height H, in screen
    // twips) so that they continue its picture into the screen's margins; loads the backdrop first.
    void RahmenSetzen(int L, int T, int W, int H, int bildschirmBreite);

    Bild* imgRandlinks = nullptr;
    Bild* imgRandrechts = nullptr;
    Bild* imgRandunten = nullptr;
    Bild* imgNamenschildQuasi = nullptr;

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;
};
