// What the writing windows share beyond the robot: their place, sounds, the door and the ring.
#pragma once

#include <QString>

class Bild;
class Formular;
class QWidget;

namespace Schreibhilfen {

void zentrieren(QWidget* fenster);
void spiele(const QString& name);  // "wav\<name>" of the data store, asynchronously
// The door's sound and its closed picture for 0.3 s; false when the window was closed meanwhile.
bool türBewegen(Formular* fenster, Bild* imgende);
// The ring centred on a story icon.
void kreisAuf(Bild* kreis, const Bild* icon);

}  // namespace Schreibhilfen
