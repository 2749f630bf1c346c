// What the initial-sound exercises read from the sample store: backgrounds, prompts, effects and children
// with per-sound results and a capitals-only setting.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Klaenge {
class Sprecher;
}

namespace Anlautdaten {

struct Datei {
    QString pfad;  // relative to the store, Windows style
    QByteArray daten;
};

// ablage: the store's folder; a sample child's files are changed only while they are still those of a
// new account, so that a child's real results are never replaced.
QList<Datei> dateien(Klaenge::Sprecher& sprecher, const QString& ablage, bool klein);

}  // namespace Anlautdaten
