// Letter discrimination: the child marks every letter on a board of 25 that is the target letter, in
// eleven typefaces, and lets the eye check the marks.
#pragma once

#include <QColor>
#include <QPixmap>
#include <array>

#include "exercises/reading/fontsregeln.h"
#include "keyboard/tastaturdatei.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;

class fonts : public Uebungsfenster {
public:
    fonts();

    void NeueAufgabe();
    void lautausgabe();

    // State the tests read.
    const QString& zielbuchstabe() const { return Zielbuchstabe; }
    int zielLaut() const { return ZielLaut; }
    int zielTaste() const { return ZielTaste; }
    int versuche() const { return Versuche; }
    int richtigeFelder() const { return RichtigeFelder; }
    bool grossschreibung() const { return Grossschreibung; }
    bool giftschrankAn() const { return GiftschrankAn == 1; }
    static QColor farbe(Fontsregeln::Farbe f);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Lbl_MouseDown(int index);
    void padgroß_MouseDown();
    void imgNeu_Click();
    void imgende_MouseDown();
    void lautsprecher_MouseDown();
    void speaker_MouseDown();
    void kontrolle_MouseDown();
    // The eye's check, step by step; false when the window or the task went away meanwhile.
    bool augeBlinzeln(int meine);
    Fontsregeln::Urteil markenBeurteilen();
    void geloestMelden(int meine);
    bool fehlerNennen(const Fontsregeln::Urteil& u, int meine);

    bool markiert(int i) const;
    void faerben(int i, Fontsregeln::Farbe f);
    void cursorSetzen(bool eigener);
    QString tastenpfad(const QString& datei) const;  // "Zodevivaz\<set of the target's key>\<datei>", "" without a set
    QString buchstabenklang() const;                 // the target's letter sound
    QString wortklang() const;                       // the picture word of the target's key

    Steuerfeld<QLabel*, 1, 25> Lbl;
    Bild* imgBild;
    Bild* speaker;
    Bild* lautsprecher;
    Bild* kontrolle;
    Bild* augeAuf;
    Bild* augeZu;
    Bild* vMeter;
    Bild* imgHebel;
    Bild* imgNeu;
    Bild* imgende;
    Steuerfeld<Bild*, 0, 2> padgroß;
    QLabel* lblKind;

    Tastaturdatei::Belegung belegung_;
    QString Zielbuchstabe;
    QString ZielGross;
    int ZielLaut = 0;
    int ZielTaste = 0;
    int GiftschrankAn = 0;
    bool Grossschreibung = false;
    int RichtigeFelder = 0;
    int AufgabeGeloest = 0;
    int Versuche = 0;
};

// Makes the exercise known by its name.
void FontsRegistrieren();
