// What the writing windows share beyond the robot: their place, sounds, the door and the ring.
#pragma once

#include <QString>

class Bild;
class Formular;
class QLabel;
class QWidget;
class RichTextBox;
class Schreibtastatur;

namespace Schreibhilfen {

void zentrieren(QWidget* fenster);
void spiele(const QString& name);  // "wav\<name>" of the data store, asynchronously
// The door's sound and its closed picture for 0.3 s; false when the window was closed meanwhile.
bool türBewegen(Formular* fenster, Bild* imgende);
// The door imgende at its place (twips), showing the open door.
Bild* neueTür(Formular* fenster, int links, int oben);
// The ring centred on a story icon.
void kreisAuf(Bild* kreis, const Bild* icon);
// The print button's question and printing: the selection, or the whole text when nothing is selected,
// on the default printer; any failure shows the printer message. Nothing in the text changes.
void textDrucken(RichTextBox* text);

// The child's letter font (empty: none) on the keyboard's letter labels and the name label.
void beschriftungsSchrift(Schreibtastatur& pad, QLabel* lblKind, const QString& schrift);
// The letter font (empty: none) over the whole text, sizes, colours and styles kept, and for the letters
// typed next; then the cursor at the end with nothing selected.
void schriftAnwenden(RichTextBox* text, const QString& schrift);

// A text that could not be stored in the store goes into a rescue copy in the user's own data folder
// ("<class>_<child>_<what>_<time>.rtf" under "Kritzelhafen/Gerettete Texte"). The copy's path, empty when
// that failed too.
QString retten(RichTextBox& text, const QString& was);
// The line a failed-save message ends with: where the rescue copy lies, or that there is none.
QString rettungsZeile(const QString& kopie);

// The child of a marker file "<child>._"; empty for a marker whose name could not be an account folder.
QString kindAusMarke(const QString& datei);

}  // namespace Schreibhilfen
