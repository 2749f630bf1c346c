// "Anlaute vergleichen": four pictures, two of them (two pictures of one key) begin with the same sound;
// the child presses the two buttons under them. Solved tasks go into the child's ".lg8".
#pragma once

#include <array>

#include "exercises/sounds/aufgaben.h"
#include "exercises/sounds/anlautfenster.h"

class AnlautVgl : public Anlautfenster {
public:
    AnlautVgl();

    // Plays the picture word of the sound number in Lautnummer, from the child's picture set of its key.
    void lautausgabe();

    // State a test looks at.
    const Anlautaufgabe::Vergleich& aufgabe() const { return Aufgabe; }
    bool hatAufgabe() const { return Aufgabe.ok; }
    int versuche() const { return Versuche; }
    int gedrueckt() const { return Gedrückt; }
    bool geloest() const { return Gelöst; }
    QString bilddatei(int slot) const { return Bilddatei[size_t(slot)]; }

protected:
    void Form_Activate() override;

private:
    void AufgabeErzeugen();
    void imgKnopf_MouseDown(int index);
    void imgSprecher_MouseDown(int index);
    void roboter_MouseDown();
    void imgNeu_MouseDown();
    void imgende_MouseDown();
    void Erfolg(int aufgabe);
    QString partnerwort() const;

    Steuerfeld<Bild*, 1, 4> Bildauswahl;
    bool live[5] = {};  // speakers that answer

    Anlautaufgabe::Vergleich Aufgabe;
    std::array<QString, 5> Bilddatei;
    int Gedrückt = 0;
    int Versuche = 0;
    bool Gelöst = false;
    int Lautnummer = 0;
};
