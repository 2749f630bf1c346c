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

// The layout editor's board of the given size: a frame per key (rahmen.flaeche: the key or keys) with
// its caption (rahmen.zeichen) in a strip above.
QPixmap beschriftetesFeld(QSize groesse, const std::vector<Rahmen>& rahmen, int beschriftungHoehe);

// The editor's rare-sound switch (155 x 43): covered (raised grey, "nicht zulassen"), admitted (sunken
// light grey, "zulassen"); the starting picture reads like the admitted face.
enum class Giftschalter { Anfang, Zu, Offen };
constexpr QSize Giftschaltergroesse(155, 43);
QPixmap giftschalter(Giftschalter stellung);

// A slider of n positions with its knob at position 1..n, with a word at each end (may be empty).
QPixmap schieber(QSize groesse, int stellungen, int stellung, const QString& links, const QString& rechts);
// The mode panel's background: pencil, ear and pencil, ear above the three stops of the slider that lies
// at `schieber` in it.
QPixmap modusfeld(QSize groesse, const QRect& schieber);
// The pad button: a lever with its knob down (keyboard shown) or up (hidden).
QPixmap hebel(QSize groesse, bool unten);

}  // namespace Tastaturbilder
