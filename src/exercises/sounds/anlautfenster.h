// What the two initial-sound windows share: robot, lever, door, meter, slot speakers and answer buttons,
// the child's layout and case mode.
#pragma once

#include <QPixmap>

#include "keyboard/tastaturdatei.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;

class Anlautfenster : public Uebungsfenster {
public:
    int buchstabenmodus() const { return Buchstabenmodus; }
    // The picture set the child's layout gives a key, 0 when none.
    int bildvariante(int tastennummer) const { return Belegung.bildvariante(tastennummer); }

    // Button looks, the index of the holder Knöpfe(i).
    enum Look { Gedrueckt = 0, Normal = 1, Falsch = 2, Richtig = 3 };
    int look(int knopf) const;

    // Shows a sound's capital and small letter on the card in the designed size or, where that does not
    // fit (a sound of two or three letters), the largest size at which the capital shows whole and the
    // small letter whole and apart from it.
    void buchstabenZeigen(const QString& gross, const QString& klein);

protected:
    Anlautfenster(const QString& name, const QString& titel, const QString& hintergrund);

    void Form_Load() override;

    // The child's layout, font and case mode (records 14 and 13 of its settings); returns the case mode read.
    int kindLesen();
    void knopfZeigen(int knopf, Look l);
    // The door leaves once: a second click during its wait does nothing more.
    void türEinmal();
    // The lever pulled and back (0.3 s); false when the window was unloaded meanwhile.
    bool hebelZiehen(double nachSekunden);

    // controls
    Bild* roboter = nullptr;
    Bild* imgHebel = nullptr;
    Bild* imgNeu = nullptr;
    Bild* imgende = nullptr;
    Bild* vMeter = nullptr;
    Bild* imgBlitz = nullptr;
    QLabel* lblKind = nullptr;
    QLabel* LblAnlautGroß = nullptr;
    QLabel* LblAnlautKlein = nullptr;
    Steuerfeld<Bild*, 1, 4> imgSprecher;
    Steuerfeld<Bild*, 1, 4> imgKnopf;
    Steuerfeld<Bild*, 0, 3> Knöpfe;

    Tastaturdatei::Belegung Belegung;
    int Buchstabenmodus = 0;

private:
    bool buchstabenPassen() const;

    qreal buchstabengroesse_ = 0;  // the letters' designed point size
    QString hintergrundDatei_;
};
