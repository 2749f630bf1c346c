// "Anlaut-Memo": a memory for two players, the bird and the frog. Letter cards pair with the pictures of
// words that begin with their letter; every turned card speaks. The number of cards is the child's ".lg7".
#pragma once

#include <QPixmap>

#include "konto/wert.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;
class QFrame;
class QTimer;

class Memory : public Uebungsfenster {
public:
    Memory();

    void NeuerStart();
    void SpielerAnzeige();
    void Geschafft();
    void lautausgabe();
    void Wortausgabe();

    // The number of cards a stored value deals: odd gives the even number below, more than 48 gives 48,
    // below 0 or empty 0.
    static int kartenzahl(const Wert& satz);
    // Twips of a card place 1..48 (7 x 7 grid, the centre left free).
    static QPoint platz(int index);

    // State a test looks at.
    int karten() const { return n; }
    int wert(int platz) const { return Kartenwert[platz]; }
    int spieler() const { return AktuellerSpieler; }
    int punkte(int spieler) const { return Punkte[spieler]; }
    int umgedreht() const { return Umgedreht; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void img_Click(int index);
    void Timer1_Timer();
    void imgNeu_MouseDown();
    void imgende_MouseDown();
    void aufdecken(int index);

    Steuerfeld<Bild*, 1, 48> img;
    Bild* Image2 = nullptr;  // the card back, Image2(0)
    Steuerfeld<QLabel*, 1, 2> LblAnzeige;
    Steuerfeld<Bild*, 1, 2> imgAnzeige;
    Steuerfeld<Bild*, 3, 4> imgCursor;
    QTimer* Timer1 = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* lblKind = nullptr;
    Bild* imgNeu = nullptr;
    Bild* imgHebel = nullptr;
    Bild* imgende = nullptr;

    int n = 0;
    int Kartenwert[49] = {};
    bool gefunden_[49] = {};  // cards of pairs found in this game
    int AktuellerSpieler = 1;
    int Punkte[3] = {};
    int Umgedreht = 0;
    int ErsteKarte = 0;
    int AktuellerWert = 0;
};
