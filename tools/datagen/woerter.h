// What the word exercises read from the sample store: the machine's background, a picture and the
// sounds of every word of the writing list, its spoken sentences, and children at chosen stages.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

namespace Klaenge {
class Sprecher;
}

namespace Woerter {

struct Ausgabe {
    std::function<void(const QString& pfad, const QByteArray& daten)> datei;
    std::function<void(const QString& pfad, const QImage& bild)> bild;
};

// Writes the files below `ordner`; the small store holds the words of stages 1 to 3 only. The sample
// accounts must exist already: some of them get a progress of their own.
void schreiben(const QString& ordner, bool klein, Klaenge::Sprecher& sprecher, const Ausgabe& aus);

// The background of "Wörter schreiben", 800 x 600, drawn around the window's controls.
QImage durchgliedernHintergrund();
// The background of "Wörter verwandeln", 800 x 600, with the marker over the frame's letter 3.
QImage verwandelnHintergrund();

}  // namespace Woerter
