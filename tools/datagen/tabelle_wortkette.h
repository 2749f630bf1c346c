// What the word chain reads from the sample store: its background, prompts, effects, letter sounds and a
// child with chains played.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Klaenge {
class Sprecher;
}

namespace Wortkettendaten {

struct Datei {
    QString pfad;  // relative to the store, Windows style
    QByteArray daten;
};

// ablage: the store's folder; the sample child's statistics are written only while they are still those
// of a new account, so that a child's real results are never replaced.
QList<Datei> dateien(Klaenge::Sprecher& sprecher, const QString& ablage);

}  // namespace Wortkettendaten
