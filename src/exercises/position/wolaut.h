// The sound-position exercise "Wo hörst du den Laut?": a picture word and a letter; the child tells
// whether the letter's sound stands at the beginning, in the middle or at the end of the word.
#pragma once

#include <functional>

#include "exercises/position/wolautstand.h"
#include "core/uebungsfenster.h"

class Bild;
class File;
class QCheckBox;
class QLabel;
class QSlider;

class WoLaut : public Uebungsfenster {
public:
    WoLaut();
    void arbeitSichern() override;

    void Aufgabe();
    void Mindestens();
    void Lauteputten();
    void Erscheinen();

    // The letter switches (1 = A ... 26 = Z, never shown): the window's record of the letters the child
    // practises, which the floating table also sets.
    Steuerfeld<QCheckBox*, 0, 26> ChkLaut;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void paintEvent(QPaintEvent* e) override;
    void vorDerTür() override;

private:
    // The constructor's parts.
    void aufgabeAnlegen();
    void knoepfeAnlegen();
    void anzeigenAnlegen();
    void reglerAnlegen();

    void ImgMiniAnlaut_Click();
    void lesebot_Click();
    void imgRoboter_Click();
    void imgHebel_Click();
    void imgende_Click();
    void ImgWo_Click(int index);
    // The steps of an answer; those that wait return false when the child has left meanwhile.
    int trichterZiel(Bild* knopf) const;
    void knoepfeFreigeben();
    bool rohrEinziehen();
    bool zumKnopfFahren(Bild* knopf);
    bool richtigZeigen(int index);
    void ergebnisZeigen(int index);
    bool falschZeigen(int index);
    bool lautBlinken(QLabel* l, const QString& text);
    void ersteAntwortZaehlen(bool richtig);
    void Maske_Click();
    void Maske_MouseDown();
    void Slider1_MouseDown();
    void Slider1_MouseUp();

    void tabelleSchliessen();
    QString wortKlang() const;
    void tempoAusRegler();

    Bild* ImgBildchen;
    QLabel* LblBu;
    Bild* ImgTrichter;
    Bild* ImgRohr;
    Steuerfeld<Bild*, 0, 2> ImgWo;
    Steuerfeld<Bild*, 0, 3> Image1;
    Steuerfeld<Bild*, 0, 2> Image2;
    Steuerfeld<QLabel*, 0, 6> lblErgebnis;
    Bild* imgRoboter;
    Bild* lesebot;
    Bild* imgRoboArm;
    Bild* imgHebel;
    Bild* imgende;
    Bild* ImgMiniAnlaut;
    QLabel* lblKind;
    QLabel* AnzeigeLinks;
    QLabel* Anzeigerechts;
    QSlider* Slider1;
    Bild* Maske;
    File* File1;

    int Bereit = -1;
    int Gestartet = 0;
    float Tempo = 0.8f;
    int TempoGewaehlt = 0;
    qint16 LautWaehlbar = 0;
    WoLautStand::Stand Geladen;  // the child's file as this visit found it
    qint16 AnzahlRichtig = 0;
    qint16 AnzahlFalsch = 0;
    int Aufgabentyp = 0;
    QString Wort;
    QString Laut;
    int Geloest = 0;
    int Fehlversuch = 0;
    int LetztesWort = -1;
    int VorletztesWort = -1;
    bool ohneAufgabe_ = true;  // before the first task, or no word fits the chosen letters: no answer
};
