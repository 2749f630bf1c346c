// "Wörter verwandeln": the child turns a word into another by exchanging one letter.
#pragma once

#include <initializer_list>

#include "exercises/words/verwandelnstand.h"
#include "core/uebungsfenster.h"

class Bild;
class Klicklabel;
class QFrame;
class QLabel;

class verwandeln : public Uebungsfenster {
public:
    verwandeln();
    void arbeitSichern() override;

    // The robot says the task; false when the window went away during it.
    bool AufgabeVorsprechen();
    // The lamps show the points, the last one blinking; false as above.
    bool LEDAnzeige();

    // What tests and the demo look at.
    const Verwandeln::Aufgabe& aufgabe() const { return a_; }
    int markerPosition() const { return marker_; }
    int rahmenLinks() const;
    bool belohnungLaeuft() const { return belohnung_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The constructor's parts.
    void woerterAnlegen();
    void buchstabenAnlegen();
    void knoepfeAnlegen();
    void lampenAnlegen();

    void HörenStartwort_MouseDown();
    void HörenZielwort_MouseDown();
    void label1_MouseDown(int index);
    void Label2_MouseDown(int index);
    void LinksRechts_MouseDown(int index);
    void schalter_MouseDown(int index);
    void Rückwärts_MouseDown();
    void kontrolle_MouseDown();
    void imgAufgabe_Click();
    void Neu_MouseDown();
    void imgende_MouseDown();

    void StufenbereichLaden();
    void MaschineLeeren();
    void AufgabeWechseln();
    void AufgabeWählen();
    void WörterBilden();
    void AufgabeZeigen();
    bool AugeBlinzeln();
    void WortAblesen();
    bool RoboterSpricht();
    void RoboterFertig();
    void StatistikSchreiben();
    bool belohnen();

    // A recorded piece of a word, waited for to its end; false when the window went away meanwhile.
    bool stueck(const QString& name) { return spielenUndWartenGanz(ablage(QStringLiteral("wav2\\") + name + QStringLiteral(".wav"))); }
    bool wort(const QString& w) { return stueck(w); }
    bool stuecke(std::initializer_list<QString> namen);  // one after the other
    double ziehen();
    void kaestenFaerben(const QColor& farbe);
    void buchstabeFarbe(int k, bool sichtbar);
    void rahmenSetzen(int links);

    Steuerfeld<Bild*, 0, 1> StartZielBild;
    Bild* HörenStartwort;
    Bild* HörenZielwort;
    QFrame* Wortrahmen;
    Steuerfeld<Klicklabel*, 1, 6> label1;
    Steuerfeld<Bild*, 0, 1> LinksRechts;
    Steuerfeld<Klicklabel*, 1, 4> Label2;
    Steuerfeld<Bild*, 1, 4> schalter;
    Steuerfeld<QLabel*, 0, 13> Label3;
    QLabel* Label4;
    Bild* Rückwärts;
    Bild* kontrolle;
    Bild* imgAufgabe;
    Bild* Neu;
    Bild* imgHebel;
    Steuerfeld<Bild*, 1, 10> Lampe;
    QLabel* lblLevel;
    Bild* Image5;
    QLabel* lblKind;
    Bild* imgende;
    QPixmap LampeAktiv, LampeInaktiv, augeZu, augeAuf;

    int buchstabenmodus_ = 1;
    Verwandeln::Stand stand_;
    int skipsOffen_ = 0;  // tasks skipped since the last write of record 10
    Verwandeln::Bereich bereich_{1, 8};
    int vorherigeZeile_ = 0;
    int startNr_ = 1;
    Verwandeln::Aufgabe a_;
    int wortlaenge_ = 0;
    QString aktuellesWort_;
    int gewaehlterSchalter_ = 0;
    QString gewaehlterBuchstabe_;
    int marker_ = 3;
    int linkeGrenze_ = 148;
    bool platziert_ = false, gesprochen_ = false, geloest_ = false, bearbeitet_ = false;
    int fehlversuche_ = 0, stellenfehler_ = 0, buchstabenfehler_ = 0;
    int letztePruefung_ = 0;
    int hebelBlockiert_ = 0;
    bool belohnung_ = false;  // the reward's animation runs: the door and the new-task lever wait for it
};
