// What the story workshop and the story gallery read from the sample store: their backgrounds, their sounds
// and two children, one with stories written and one who writes in capitals only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Schreibdaten {

struct Datei {
    QString pfad;  // relative to the store, Windows style
    QByteArray daten;
};

// ablage: the store's folder; a child's files are written only while they are still those of a new
// account, so that a child's real stories and settings are never replaced.
QList<Datei> dateien(const QString& ablage);

// The sample children.
constexpr const char* kGeschichtenKind = "Jonas";  // stories 1-4, story 2 unpublished, story 3 open
constexpr const char* kGrossKind = "Mehmet";       // capitals only, font 3

}  // namespace Schreibdaten
