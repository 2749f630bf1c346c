// The teacher page of the word chain: the selected child's chains, longest chain and averages.
#pragma once

#include "konto/wert.h"
#include "platform/formular.h"

class QLabel;

class einstVerwandeln2 : public Formular {
public:
    einstVerwandeln2();

    // An average as the page shows it: two decimals with a decimal comma, halves rounded up.
    static QString durchschnitt(const Wert& zaehler, const Wert& nenner);

protected:
    void Form_Load() override;

private:
    void StatistikAnzeigen();

    // 1..5 the values; 0, 13, 14, 15, 21 the questions
    Steuerfeld<QLabel*, 0, 21> LblVerwandeln;
};
