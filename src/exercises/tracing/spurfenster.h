// The frame of the tracing training and test: the keyboard with its letter labels, the case switch, the
// writing film, the child's name, robot and door; the set-up from the child's files and the letter sound.
#pragma once

#include <memory>
#include <vector>

#include "exercises/tracing/spurregeln.h"
#include "core/uebungsfenster.h"

class Bild;
class QLabel;
class ShockwaveFlash;
class Tastatur;

class Spurfenster : public Uebungsfenster {
public:
    ~Spurfenster() override;

    // Plays the writing film of the current letter in the current case.
    void FilmAb();
    // The key of Buchstabe becomes the current key; its sound plays and is waited for. False when the
    // window closed during the wait.
    bool Padausgabe();
    void Tastenbelegung();
    void MerktasteReinholen();
    virtual void NeueAufgabe() = 0;

    QString Buchstabe;
    Spurregeln::Fall fall() const { return fall_; }
    Tastatur& tastatur() { return *tastatur_; }
    // The current key (1..42) and the picture set of a key, as the set-up read them.
    int AktuelleTaste() const;
    QString bildvariante(int tastennummer) const;

    // The custom pointer over the keys.
    static const QCursor& stiftZeiger();

protected:
    // fenster: 1 training, 2 test; the background picture's store path and the keyboard's place.
    Spurfenster(const QString& name, int fenster, const QString& hintergrund);

    void Form_Load() override;
    void Form_Activate() override;

    virtual void Taste_MouseDown(int index) = 0;
    virtual void roboter_MouseDown() = 0;
    // The letter the film shows: the training's Buchstabe, the test's task letter.
    virtual QString filmBuchstabe() const { return Buchstabe; }
    // The test also turns its task letter with the case; called after the labels have turned.
    virtual void fallGewechselt() {}

    // Shows Blitz on the key for 0.1 s; false when the window closed meanwhile.
    bool Tastenblitz(int index);
    // Plays a sound and waits for it: the training by its milliseconds, the test in whole seconds.
    // False when the window closed during the wait.
    bool Klangschritt(const QString& pfad);

    // Sets every letter label from its design caption in the current case.
    void beschriftungSetzen();

    int fenster_;
    std::unique_ptr<Tastatur> tastatur_;
    std::vector<QString> entwurf_;     // the labels' design captions
    int beschriftungBis_ = 0;          // labels 0..this change case
    int quLabel_ = 0;                  // the qu label's index
    Steuerfeld<Bild*, 0, 2> padgroß;
    Bild* merkbild = nullptr;
    QLabel* lblKind = nullptr;
    Bild* roboter = nullptr;
    Bild* imgende = nullptr;
    ShockwaveFlash* ShockwaveFlash1 = nullptr;
    QString Schriftordner;
    QString Duktusordner;

private:
    void padgroß_MouseDown();
    void imgende_MouseDown();

    QString hintergrund_;
    Spurregeln::Fall fall_ = Spurregeln::Fall::Klein;
};
