// The teacher page of the memory: the number of cards of the selected child, 14 to 48 in steps of 2,
// saved at every change into its ".lg7". A change that is not stored is said, and the page shows again
// what is stored.
#pragma once

#include "konto/wert.h"
#include "platform/formular.h"

class QFrame;
class QLabel;
class QPushButton;

class einstMemory : public Formular {
public:
    einstMemory();

    // Shows the number and saves it.
    void Anzeige();
    const Wert& zahl() const { return Zahl; }

protected:
    void Form_Load() override;

private:
    void cmdPlus_MouseDown();
    void cmdMinus_MouseDown();
    QString pfad() const;
    void lesen();
    void zeigen();

    QFrame* Frame1 = nullptr;
    Steuerfeld<QLabel*, 1, 48> Lbl;
    QPushButton* cmdMinus = nullptr;
    QPushButton* cmdPlus = nullptr;
    QLabel* lblZahl = nullptr;
    Wert Zahl;
};
