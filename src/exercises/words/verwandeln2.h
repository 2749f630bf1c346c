// The word chain: the child changes one letter at a time with levers, the built-in dictionary checks
// every made word, and each accepted word continues the chain.
#pragma once

#include <QPixmap>
#include <functional>

#include "exercises/words/kettenwoerterbuch.h"
#include "exercises/words/wortkettenregeln.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;
class QListWidget;
class QFrame;

// A label that reports a press of the mouse, as the word chain's tiles and letters do.
class KlickLabel;

class Verwandeln2 : public Uebungsfenster {
public:
    Verwandeln2();
    void arbeitSichern() override;

    // State a teacher or a test may look at.
    int aktuelleZeile() const { return aktuelleZeile_; }
    int aufforderungsZustand() const { return Aufforderungszustand; }
    bool buchstabeGesetzt() const { return BuchstabeGesetzt; }
    int buchstabenmodus() const { return Buchstabenmodus; }
    const Wortkette::Zaehler& zaehler() const { return Zaehler; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void vorDerTür() override;

private:
    // building the window, one part each
    void bilderHalten();
    void wortBauen();
    void angebotBauen();
    void hebelBauen();
    void roboterUndTuerBauen();
    void ketteBauen();

    // handlers
    void schalter_MouseDown(int index);
    void LinksRechts_MouseDown(int index);
    void Rückwärts_MouseDown();
    void kontrolle_MouseDown();
    void Neu_MouseDown();
    void imgende_MouseDown();
    void imgAufgabe_Click();
    void Infobot_Click();
    void label1_MouseDown(int index);
    void Label2_MouseDown(int index);

    // routines
    void AnzeigeLeeren();
    void StartwortWählen();
    void WortLaden();
    void WortAnzeigen();
    QString WortZusammensetzen() const;
    void StatistikSpeichern();
    bool AugeBlinzeln();
    bool RoboterAn();
    void RoboterAus();
    bool InfobotBlinzeln();

    // helpers
    void sprich(const QString& text);
    bool hebelZiehen(Bild* hebel, Bild* aktiv, Bild* ruhe);
    void frameSetzen(int links);
    void kachelnFaerben(const QColor& farbe);
    void ketteZaehlen();
    void ketteBeenden();
    bool fliegen(int von, int bis, const QString& buchstabe);
    int wortLaenge() const { return Kachelzahl; }

    // controls
    QFrame* Wortrahmen = nullptr;
    Steuerfeld<KlickLabel*, 1, 6> label1;
    Steuerfeld<KlickLabel*, 1, 6> Label2;
    Steuerfeld<Bild*, 1, 6> schalter;
    Steuerfeld<QLabel*, 0, 15> Label3;
    QLabel* Label4 = nullptr;
    Steuerfeld<Bild*, 0, 1> LinksRechts;
    Bild* Rückwärts = nullptr;
    Bild* kontrolle = nullptr;
    Bild* Neu = nullptr;
    Bild* imgHebel = nullptr;
    Bild* imgAufgabe = nullptr;
    Bild* Infobot = nullptr;
    Bild* imgende = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* lblKind = nullptr;
    // holders of the pictures the controls take
    Bild *BstHebelAktiv, *BstHebelRuhe, *TranspHebelLiAktiv, *TranspHebelLiRuhe, *TranspHebelReAktiv, *TranspHebelReRuhe,
        *RückHebelAktiv, *RückHebelRuhe, *augeZu, *augeAuf, *Image2, *Image3, *imgRobogrün, *imgRoborot, *infobotZu,
        *infobotAuf, *imgTürauf, *imgTürzu;

    // state
    Wortkettenwörterbuch Wörterbuch;
    int Buchstabenmodus = Wortkettenwörterbuch::GrossUndKlein;
    int aktuelleZeile_ = 0;
    QString Wortzeichen[7];      // 1..6
    QString Angebot[7];          // 1..6, the offered letters
    int Kachelzahl = 0;
    int Cursorkachel = 3;
    int Rahmenlinks = 163;
    bool BuchstabeGesetzt = false;
    int GewählterHebel = 0;
    QString GewählterBuchstabe;
    int GefundeneZeile = 0;
    QString ErsterBuchstabeZeigen, ErsterBuchstabeGemerkt;
    int Aufforderungszustand = 0;
    int Kettenlänge = 0;
    int VerschiedeneWörter = 0;
    int gezaehlteLänge_ = 0;  // the chain under way as a save at the program's end counted it
    Wortkette::Zaehler Zaehler;
    bool aktiviert_ = false;
    int laufend_ = 0;  // a handler is animating or waiting: further clicks but the door's are ignored
};

// Makes the word chain's window and its teacher page known by their names.
void WortketteRegistrieren();
