// A writing film: a pencil draws a letter along its strokes over the writing lines, at an even
// speed; the letter stays a second, then the film starts again.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QVector>

#include "films/hershey.h"

namespace Schreibfilm {

constexpr int buehneBreite = 8000;  // twips: 400 x 300 pixels
constexpr int buehneHoehe = 6000;
constexpr double bildrate = 20;

struct Aussehen {
    QColor tinte;
    double stiftBreite = 1.4;  // font units
    double scherung = 0;       // x moves by scherung * (height above the baseline)
};

// Size and place of the letters of one face: the same for all its films, so that letters
// keep their size from film to film.
struct Rahmen {
    double einheit = 150;  // twips per font unit
    double yMitte = 0;     // font y at the middle of the stage
    Hershey::Lineatur linien{};
};

Hershey::Schriftzug geneigt(const Hershey::Schriftzug& z, double scherung);
Rahmen rahmenFuer(const QVector<Hershey::Schriftzug>& alle, const Hershey::Lineatur& l, const Aussehen& a);
QByteArray film(const Hershey::Schriftzug& zug, const Rahmen& r, const Aussehen& a, bool gepackt = true);

}  // namespace Schreibfilm
