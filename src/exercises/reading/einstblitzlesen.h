// The teacher page of flash reading: the child's settings and counters, the reset, the words and pictures.
#pragma once

#include <QStringList>

#include "exercises/reading/blitzdaten.h"
#include "platform/formular.h"

class Bild;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// This is the teacher page for one child's flash-reading settings. The settings are written one
// record at a time as the buttons are pressed, and the counters are reread on each StandAnzeigen.
class einstBlitzlesen : public Formular {
public:
    einstBlitzlesen();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The constructor's parts.
    void schalterAnlegen();
    void listeAnlegen();
    void zaehlerAnlegen();
    void bildansichtAnlegen();

    void StandAnzeigen();
    void OptAuto_MouseDown(int index);
    void OptZeit_MouseDown(int index);
    void Optlaenge_MouseDown(int index);
    void Optkind_MouseDown(int index);
    void CmdNullen_Click();
    void BilderListe_Click();
    void Command1_Click();
    void Image2_Click();
    // Stores the bool in record satz and writes only that record.
    void einstellen(int satz, bool wert);

    // Each pair uses only indexes 1 and 2; which index means on differs by pair, as StandAnzeigen
    // shows.
    Steuerfeld<QRadioButton*, 1, 2> Optkind;
    Steuerfeld<QRadioButton*, 1, 2> OptAuto;
    Steuerfeld<QRadioButton*, 1, 2> OptZeit;
    Steuerfeld<QRadioButton*, 1, 2> Optlaenge;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QListWidget* BilderListe;
    QGroupBox* Bildansicht;
    Bild* Image1;
    Bild* Image2;
    QPushButton* Command1;
    // There are nine counter rows: the caption is in label1 and the value in LblAnlautGesamt at
    // the same index.
    Steuerfeld<QLabel*, 1, 9> label1;
    Steuerfeld<QLabel*, 1, 9> LblAnlautGesamt;
    QPushButton* CmdNullen;

    // This in-memory copy is replaced by StandAnzeigen and edited by einstellen.
    BlitzlesenStand stand_;
    // One entry per list row, in the same order, filled by Form_Load.
    QStringList bilder_;
};
