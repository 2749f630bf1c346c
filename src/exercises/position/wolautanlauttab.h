// The floating initial-sound table of the sound-position exercise: the letters the exercise can ask for,
// each with its key pictures from the child's keyboard layout and a switch by which the child chooses
// whether the exercise uses it. A change is written at once and mirrored into WoLaut's letter switches.
#pragma once

#include <QRect>
#include <array>
#include <memory>

#include "platform/formular.h"

class Bild;
class QCheckBox;
class QLabel;
class Tastatur;

class woLautAnlauttab : public Formular {
public:
    woLautAnlauttab();
    ~woLautAnlauttab() override;

    // Reloads the key pictures, the letter font and the switches from the child's files.
    void Aktivieren();

    Steuerfeld<QCheckBox*, 0, 36> ChkLaut;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ChkLaut_MouseDown(int index);
    void ChkLaut_MouseUp(int index);
    void ImgMove_MouseDown(QPoint p);
    void ImgMove_MouseMove(QPoint p);
    void ImgMove_MouseUp();
    void Image1_Click();
    void Image2_Click();

    void schriftSetzen();

    std::unique_ptr<Tastatur> tastatur_;
    Bild* Image1;
    Bild* Image2;
    Bild* ImgMove;

    bool Ziehen = false;
    QPoint start_;                    // where the handle was pressed, in its own pixels
    bool verschoben_ = false;         // the labels took their font's moves (once per window life)
    std::array<QRect, 37> lblTwips_;  // the labels' design places in twips
};
