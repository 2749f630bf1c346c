// "Buchstaben lernen": a letter with the picture of a word that begins with its sound; the child finds
// which of four speakers says the letter's sound. Solved tasks go into the child's ".lg4".
#pragma once

#include "exercises/sounds/aufgaben.h"
#include "exercises/sounds/anlautfenster.h"

class Bibu : public Anlautfenster {
public:
    Bibu();

    // Plays the letter sound of the sound number in Lautnummer from the child's picture set of its key.
    void lautausgabe();
    // Lets the robot, speakers, buttons, lever and picture react to the mouse.
    void Machwas();

    // State a test looks at.
    bool bereit() const { return ready; }
    const Anlautaufgabe::Buchstabe& aufgabe() const { return Aufgabe; }
    int versuche() const { return Versuche; }
    bool geloest() const { return Gelöst; }
    bool seltenAus() const { return Giftschrank; }
    QString bilddatei() const { return Bilddatei; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void AufgabeErzeugen();
    void imgKnopf_MouseDown(int index);
    void imgSprecher_MouseDown(int index);
    void speaker_MouseDown();
    void roboter_MouseDown();
    void imgNeu_MouseDown();
    void imgende_MouseDown();
    void steuerungAn(bool an);
    QString bildwort() const;  // the target's picture word

    Bild* Image1 = nullptr;
    Bild* speaker = nullptr;

    bool ready = false;
    bool Giftschrank = false;
    Anlautaufgabe::Buchstabe Aufgabe;
    int VorherigesZiel = 0;
    bool aktiv[5] = {};
    int Versuche = 0;
    bool Gelöst = false;
    int Lautnummer = 0;  // the sound lautausgabe plays
    QString Bilddatei;
};
