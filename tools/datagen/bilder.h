// Pictures of the sample store: emoji on a white card, letter cards, the main menu's background, GIF output.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Bilder {

// True when the colour emoji font has a glyph for every character of the sequence.
bool emojiVorhanden(const QString& emoji);
// The emoji centred on a white card; without a usable emoji, the word's initial letter large and the word below.
QImage karte(const QString& wort, const QString& emoji, int breite, int hoehe);
// The main menu's background, 800 x 600, drawn to continue into the backdrop's margins.
QImage startbild();
// GIF89a with a palette quantised from the picture (same picture, same bytes).
QByteArray gif(const QImage& bild);
// Writes the picture by the file's extension: .gif via gif(), .jpg/.bmp/.png via Qt.
bool speichern(const QImage& bild, const QString& datei);
// One sheet of all key pictures of a store: a row per key, a column per picture set.
QImage kontaktbogen(const QString& ablage);

}  // namespace Bilder
