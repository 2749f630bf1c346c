// Teacher page "Wörter verwandeln 1": the child's word-turning statistics, a proposed level from the
// sound-by-sound writing, and the assignment of a level.
#pragma once

#include "platform/formular.h"

class QLabel;
class QPushButton;
class QSlider;

class einstVerwandeln1 : public Formular {
public:
    einstVerwandeln1();

    void EinstellungenLaden();

    // A number as the page shows it: shortest form of a single with a decimal comma, or "#0.00".
    static QString kurz(float wert);
    static QString zweiStellen(float wert);

protected:
    void Form_Load() override;

private:
    void cmdVerwandeln1_Click();
    void cmdVerwandeln2_Click();
    void SliderVerwandeln1_Scroll();
    void stufeZeigen(int stufe);

    Steuerfeld<QLabel*, 0, 23> LblVerwandeln;
    QLabel* lblVerwandelnLabel7;
    QLabel* lblVerwandeln8;
    QSlider* SliderVerwandeln1;
    QPushButton* cmdVerwandeln1;
    QPushButton* cmdVerwandeln2;
    QLabel* Label6;
    QLabel* Label8;
    float werte_[12] = {};
};
