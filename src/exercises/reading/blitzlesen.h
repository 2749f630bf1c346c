// The flash-reading exercise: a word flashes, the child picks its picture among three of the same initial.
#pragma once

#include <QVector>

#include "exercises/reading/blitzdaten.h"
#include "exercises/reading/blitzregeln.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;
class QFrame;
class QPushButton;

class Blitzlesen : public Uebungsfenster {
public:
    Blitzlesen();

    // The targets of the last two tasks, kept for the whole run (0 = none).
    static int LetztesZiel;
    static int VorletztesZiel;

    void Schiebeschalter();

    // State the tests read: the values of the record file as play has changed them, and the task.
    const BlitzlesenStand& stand() const { return stand_; }
    int zielplatz() const { return Zielplatz; }
    int platzeintrag(int slot) const { return Platzeintrag[slot]; }
    const QVector<Blitzwort>& liste() const { return liste_; }

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;
    // The door ends the task under way and lets go of the word list.
    void vorDerTür() override;

private:
    // The constructor's parts.
    void tafelAnlegen();
    void lesebotAnlegen();
    void schalterAnlegen();
    void anzeigenAnlegen();

    void Image2_Click();
    void aufgabeneu_Click();
    // A new task's steps.
    bool listeLaden();
    void schriftSetzen();
    void abbrechen(const QString& warum);  // names why, then leaves
    int aufgabeZiehen();
    bool bilderZeigen();
    void wortBlitzen(const Blitzwort& ziel, int meine);
    void Image3_Click(int index);
    void Image1_Click(int index);
    void cmdGliedern_Click();
    bool LesebotAnimieren();  // false when the window was closed during the blink
    void imgende_MouseDown();
    void verlassen();
    QString standPfad() const;
    void standSchreiben(std::initializer_list<int> saetze);

    QLabel* LBLWort;
    Bild* Image2;
    Steuerfeld<Bild*, 0, 2> Image3;
    Bild* Image4;
    QPushButton* aufgabeneu;
    Bild* cmdGliedern;
    Bild* LesebotZu;
    Bild* LesebotAuf;
    Steuerfeld<Bild*, 0, 5> Image1;
    Steuerfeld<QLabel*, 0, 8> label1;
    QLabel* AnzeigeLinks;
    QLabel* Anzeigerechts;
    QFrame* Shape1;
    QFrame* Shape2;
    QLabel* lblKind;
    Bild* imgende;

    BlitzlesenStand stand_;
    BlitzlesenStand geschrieben_;  // the child's file as last read or written: counts since then are this window's
    bool ohneDatei_ = false;       // the child's file could not be read (a deleted child): nothing is written
    bool ListeGeladen = false;
    QVector<Blitzwort> liste_;
    int Zielplatz = 0;
    int Platzeintrag[3] = {0, 0, 0};
    QString Platzwort[3];
    bool ErsterVersuch = false;
    bool LetzteAufAnhieb = false;
    bool AufgabeOffen = false;
};

// Makes the exercise and its teacher page known by their names.
void BlitzlesenRegistrieren();
