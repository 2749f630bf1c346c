// The initial-sound windows' own pictures: button looks, the word speaker, the memory's card back and players.
#pragma once

#include <QPixmap>
#include <QString>

// "Knöpfe(0)" pressed, "Knöpfe(1)" raised, "Knöpfe(2)" marked wrong, "Knöpfe(3)" marked right, "speaker";
// the memory's "Kartenrücken", the players "Vogel" and "Frosch" and their turn markers "VogelZeiger",
// "FroschZeiger"; a null picture for another name.
QPixmap Anlautbild(const QString& name);
// Draws them all on a thread of their own, ahead of the windows' first opening (once).
void AnlautbilderVorzeichnen();
