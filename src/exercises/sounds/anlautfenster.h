// What the two initial-sound windows share: robot, lever, door, meter, slot speakers and answer buttons,
// the child's layout and case mode, and the routines to play a sound and wait for it.
#pragma once

#include <QPixmap>

#include "exercises/sounds/zufallsquelle.h"
#include "keyboard/tastaturdatei.h"
#include "platform/formular.h"

class Bild;
class QLabel;

// Waits while window events run; false when the window was unloaded meanwhile.
bool WartenGeladen(Formular* fenster, double sekunden);
// The door of an exercise: its sound, closed for 0.3 s, the window unloads and the main menu shows.
void TürGehen(Formular* fenster, Bild* tür);

class Anlautfenster : public Formular {
public:
    // Draws of the tasks; tests script Zufall.skript.
    Zufallsquelle Zufall;

    int buchstabenmodus() const { return Buchstabenmodus; }
    // The picture set the child's layout gives a key, 0 when none.
    int bildvariante(int tastennummer) const { return Belegung.bildvariante(tastennummer); }

    // Button looks, the index of the holder Knöpfe(i).
    enum Look { Gedrueckt = 0, Normal = 1, Falsch = 2, Richtig = 3 };
    int look(int knopf) const;

protected:
    Anlautfenster(const QString& name, const QString& titel, const QString& hintergrund);

    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;

    // Length of a wave file in milliseconds, 0 when it is missing or unreadable.
    static int WaveLänge(const QString& pfad);
    // Waits while window events run; false when the window was unloaded meanwhile.
    bool Abwarten(double sekunden);
    // Starts a store file (a path behind DatenablagePfad; "" plays nothing).
    void starten(const QString& datei);
    // Plays a store file and waits its length; false when the window was unloaded meanwhile.
    bool spielenUndWarten(const QString& datei);
    // The child's layout, font and case mode (records 14 and 13 of its settings); returns the case mode read.
    int kindLesen();
    void knopfZeigen(int knopf, Look l);
    void bildZeigen(Bild* b, const QPixmap& p);
    // The door: its sound, closed for 0.3 s, the window unloads and the main menu shows.
    void türGehen();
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
    QString hintergrundDatei_;
    bool türLäuft_ = false;
    QPixmap hintergrund_;
};
