// What the writing windows share beyond the robot: their place, sounds, the door and the ring.
#pragma once

#include <QString>

class Bild;
class Formular;
class QWidget;
class RichTextBox;

namespace Schreibhilfen {

void zentrieren(QWidget* fenster);
void spiele(const QString& name);  // "wav\<name>" of the data store, asynchronously
// The door's sound and its closed picture for 0.3 s; false when the window was closed meanwhile.
bool türBewegen(Formular* fenster, Bild* imgende);
// The ring centred on a story icon.
void kreisAuf(Bild* kreis, const Bild* icon);
// The print button's question and printing: the selection, or the whole text when nothing is selected,
// on the default printer; any failure shows the printer message. Nothing in the text changes.
void textDrucken(RichTextBox* text);

}  // namespace Schreibhilfen
