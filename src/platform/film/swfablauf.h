// A film in play: the display lists of the main timeline and of every sprite, advanced frame by
// frame and drawn with QPainter.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <memory>

#include "platform/film/swf.h"

class QPainter;

namespace Swf {

class Ablauf {
public:
    explicit Ablauf(std::shared_ptr<const Film> film);
    ~Ablauf();
    Ablauf(const Ablauf&) = delete;
    Ablauf& operator=(const Ablauf&) = delete;

    const Film& film() const { return *film_; }
    const std::shared_ptr<const Film>& filmZeiger() const { return film_; }

    void zuruecksetzen();  // frame 0 of everything, playing
    void takt();           // one frame interval: every playing timeline moves on, the film loops
    void gehe(int k);      // the state after k frame intervals from the start

    int bild() const;      // current frame of the main timeline
    bool spielt() const;   // the main timeline plays (a stop action halts it)
    // true plays on; right after the start the first frame's own stop still holds, as its actions
    // run once that frame shows, after whoever started the film.
    void setSpielt(bool an);
    bool bewegtSich() const;  // a frame interval would change something

    // Fills the area with the background and draws the stage into it, whole and centred.
    void zeichnen(QPainter& p, const QRectF& ziel) const;

private:
    struct Instanz;
    struct Objekt;
    void bildAusfuehren(Instanz& i, int k);
    void erzeugen(Objekt& o, int stufe);
    void taktFuer(Instanz& i);
    void neuVergessen(Instanz& i);
    bool bewegt(const Instanz& i) const;
    void instanzZeichnen(QPainter& p, const Instanz& i, const QTransform& t, const FarbTransform& f) const;
    void objektZeichnen(QPainter& p, const Objekt& o, const QTransform& t, const FarbTransform& f) const;
    QPainterPath maske(const Objekt& o, const QTransform& t) const;

    struct Zaehler {
        int instanzen = 0;  // sprite instances alive
        int objekte = 0;    // objects on all display lists
        int arbeit = 0;     // control tags carried out in this frame interval
    };
    bool ersterTakt_ = true;             // no frame interval since the start
    mutable qint64 zeichenArbeit_ = 0;  // of the frame being drawn
    bool zeichnenErlaubt(qint64 kosten) const;
    Zaehler zaehler_;  // declared before haupt_: the display lists count down into it when destroyed
    std::shared_ptr<const Film> film_;
    std::unique_ptr<Instanz> haupt_;
};

// Frame k of a film (counted from the start, looping) drawn into an image of the given size.
QImage bildRendern(const std::shared_ptr<const Film>& film, int k, const QSize& groesse);

}  // namespace Swf
