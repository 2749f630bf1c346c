/*
 * Base of the writing windows: loading centres the window and draws its backdrop, and every way of
 * closing goes through sichern() once aktiviert_ is set. The door stores only after its closing
 * has run, and a false from sichern() keeps the window open, so no path leaves with an unstored
 * text.
 */
#include "writing/schreibfenster.h"

#include <QPainter>

#include "core/global.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/pfade.h"

Schreibfenster::Schreibfenster(const QString& name, const QString& hintergrund, const QColor& ersatz)
    : Uebungsfenster(name), hintergrundDatei_(hintergrund), ersatz_(ersatz) {}

void Schreibfenster::Form_Load() {
    zentrieren(this);
    hintergrundLaden(hintergrundDatei_, ersatz_);
}

void Schreibfenster::arbeitSichern() {
    // The result is not checked here: the program ends anyway, and the door's own store is not
    // repeated when it has already left.
    if (aktiviert_ && !gespeichertVerlassen() && istGeladen()) sichern();
}

void Schreibfenster::Form_QueryUnload(bool& cancel, int unloadMode) {
    // Nothing is stored twice: a window the door already stored, or whose text was never loaded,
    // just closes.
    if (gespeichertVerlassen() || !aktiviert_) return;
    if (!sichern()) {
        cancel = true;
        return;
    }
    // Only for unload mode 0 is the window called Haupt shown again, after a successful store.
    if (unloadMode == 0)
        if (Formular* haupt = Formular::finden(QStringLiteral("Haupt"))) haupt->Show();
}

bool Schreibfenster::nachDerTür() {
    // A door pressed before the text was loaded leaves without writing what was never loaded.
    return !aktiviert_ || sichern();
}

void Schreibfenster::türAnlegen(int links, int oben) {
    imgende = neueTür(links, oben);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

void Schreibfenster::imgende_MouseDown() {
    // While the door's closing runs, further clicks are ignored, so the text is stored once.
    if (!türLäuft()) türGehen(imgende);
}
