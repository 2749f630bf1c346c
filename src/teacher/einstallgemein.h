// The general settings page: which exercises the chosen child sees in the main menu, upper and lower
// case or capitals only, and the letter font, saved into the child's files at every change.
#pragma once

#include "core/uebungen.h"
#include "platform/formular.h"

// The tooltip of switch i of this page (the main menu's tile tooltips are UebungNr).
QString UebungSchalterTooltip(int uebungsnummer);

class Bild;
class QGroupBox;
class QLabel;
class QRadioButton;

class einstAllgemein : public Formular {
public:
    einstAllgemein();

    void EinstellungenLaden();
    // What a change writes: one exercise switch (its number, 1 to AnzahlUebungen), the letter case or the
    // font; Alles writes every record the page shows.
    enum Teil { Alles = 0, Buchstaben = AnzahlUebungen + 1, Schrift = AnzahlUebungen + 2 };
    void EinstellungenSpeichern(int teil = Alles);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void chkÜbung_Click(int index);
    void optGroß_MouseDown(int index);
    void optSchriftart_MouseDown(int index);

    bool einstellungenLesen();  // false when a file could not be opened

    QGroupBox* Frame1;
    Steuerfeld<Bild*, 1, AnzahlUebungen> imgÜbung;
    Steuerfeld<Bild*, 1, AnzahlUebungen> chkÜbung;
    Steuerfeld<Bild*, 0, 1> Kreuz;  // (0) the red cross, (1) the green tick
    QGroupBox* Frame2;
    Steuerfeld<QRadioButton*, 1, 6> optSchriftart;
    QGroupBox* Frame3;
    Steuerfeld<QRadioButton*, 1, 2> optGroß;
    Steuerfeld<QLabel*, 0, 1> LabelMuster;  // (0) the case sample, (1) the font sample
};
