// Letters from the Hershey stroke fonts, in the stroke order and direction children learn.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

namespace Hershey {

using Strich = QVector<QPointF>;  // font units, y downwards, baseline at 9

struct Glyphe {
    int links = 0, rechts = 0;  // advance bounds
    QVector<Strich> striche;
};

// One .jhf file: the printable ASCII characters in order, from 32 on.
class Schrift {
public:
    bool laden(const QString& datei);
    Glyphe glyphe(QChar c) const;
    bool leer() const { return glyphen_.isEmpty(); }

private:
    QVector<Glyphe> glyphen_;
};

// Where the Debian package puts the fonts; KH_HERSHEY overrides.
QString ordner();

enum class Duktus { Druck, Schreib };  // print with the pen lifted, or joined cursive

// A letter as the film draws it: strokes in writing order.
struct Schriftzug {
    QVector<Strich> striche;
    int links = 0, rechts = 0;
};

// The writing lines of a face: top of the capitals, top of the small letters, baseline, bottom.
struct Lineatur {
    double oben, mitte, grund, unten;
};

class Gesicht {
public:
    Gesicht(Duktus d, const Schrift& s) : duktus_(d), schrift_(s) {}
    // "a", "ä", "Ä", "qu", "Qu", "QU" ...: one letter or two written one after the other.
    Schriftzug zug(const QString& buchstaben) const;
    Lineatur lineatur() const;
    Duktus duktus() const { return duktus_; }

private:
    Schriftzug einzeln(QChar c) const;
    Duktus duktus_;
    const Schrift& schrift_;
};

}  // namespace Hershey
