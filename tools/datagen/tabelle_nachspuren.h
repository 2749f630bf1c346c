// What letter tracing reads from the sample store and no other exercise writes: its three backgrounds and
// its spoken prompts ("Hebelhinweis.wav" and "points.wav" come with the word windows).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Klaenge {
class Sprecher;
}

namespace Nachspurendaten {

struct Datei {
    QString pfad;  // relative to the store, Windows style
    QByteArray daten;
};

QList<Datei> dateien(Klaenge::Sprecher& sprecher);

}  // namespace Nachspurendaten
