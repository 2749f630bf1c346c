// What letter discrimination reads from the sample store: its background and its spoken prompts.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Klaenge {
class Sprecher;
}

namespace Fontsdaten {

struct Datei {
    QString pfad;  // relative to the store, Windows style
    QByteArray daten;
};

QList<Datei> dateien(Klaenge::Sprecher& sprecher);

}  // namespace Fontsdaten
