// The flash-reading part of the sample store: its word list, the pictures and the sounds it plays.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "datagen/klaenge.h"
#include "datagen/tabellen.h"

namespace Blitzwoerter {

struct Eintrag {
    const char* wort;
    const char* emoji;
    int gruppe;  // words that share a picture share a group
    const char* bild = nullptr;  // picture name when it is not the word in small letters
};
const std::vector<Eintrag>& woerter();

// "Blitzbilder\BlitzWortliste.dat": word;length;picture;group, code page 1252, CR LF.
QByteArray wortliste();
// The pictures the list names, one per picture name (a word sharing a picture adds none).
std::vector<Tabellen::Wortbild> bilder();
// The sounds of the exercise and its teacher page that the store does not have yet.
std::vector<std::pair<QString, Klaenge::Samples>> klaenge();

}  // namespace Blitzwoerter
