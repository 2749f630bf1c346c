// The tracing test: a writing film shows a drawn letter, the child finds its key; right answers go into
// the child's per-sound statistics.
#pragma once

#include <functional>

#include "exercises/tracing/spurfenster.h"
#include "konto/wert.h"

class QFrame;

class Nachspuren2 : public Spurfenster {
public:
    Nachspuren2();
    void NeueAufgabe() override;

    QString Aufgabenbuchstabe;
    int lautnummer() const { return Lautnummer; }
    int Versuche = 0;
    int Gelöst = 0;

protected:
    void Taste_MouseDown(int index) override;
    void roboter_MouseDown() override;
    QString filmBuchstabe() const override { return Aufgabenbuchstabe; }
    void fallGewechselt() override;

private:
    void imgNeu_MouseDown();
    void labelFarbe(int index, const QColor& farbe);

    QLabel* lblGewählt = nullptr;
    Bild* vMeter = nullptr;
    Bild* imgHebel = nullptr;
    Bild* imgNeu = nullptr;
    Steuerfeld<QFrame*, 0, 1> Line1;
    int Lautnummer = 0;
};
