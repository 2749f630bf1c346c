// What the writing windows and their teacher pages share beyond the robot and the window base: the ring,
// printing, the letter font, rescue copies and the children of a class.
#pragma once

#include <QString>

class Bild;
class QLabel;
class RichTextBox;
class Schreibtastatur;

namespace Schreibhilfen {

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
