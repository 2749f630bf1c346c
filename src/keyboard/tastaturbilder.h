// The writing keyboard's own artwork, drawn at run time: the key field, the two sliders and the lever.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

namespace Tastaturbilder {

constexpr QSize Feldgroesse(754, 270);

// A frame for every key on the blue ground; a frame can hold several keys (a short vowel and its vowel).
// Keys with a sign (the special keys) get it drawn in their frame.
struct Rahmen {
    QRect flaeche;
    QString zeichen;
};
QPixmap tastenfeld(const std::vector<Rahmen>& rahmen);

// A slider of n positions with its knob at position 1..n, with a word at each end (may be empty).
QPixmap schieber(QSize groesse, int stellungen, int stellung, const QString& links, const QString& rechts);
// The mode panel's background: pencil, ear and pencil, ear above a slider track.
QPixmap modusfeld(QSize groesse);
// The pad button: a lever with its knob down (keyboard shown) or up (hidden).
QPixmap hebel(QSize groesse, bool unten);

}  // namespace Tastaturbilder
