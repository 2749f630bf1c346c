// Writes the sample data store: folders, record files, pictures, sounds, films and licence notes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Ablage {

// ordner: the store's folder (created when missing). klein: picture set 1 of every key only.
// Files that a teacher may have changed ("vzrb.dem") are kept when present. Returns false on a failure,
// with the reasons on stderr.
bool schreiben(const QString& ordner, bool klein);

// The required files that are missing under ordner (empty: the store is complete).
QStringList fehlendePflichtdateien(const QString& ordner);

// A one-frame SWF with a white stage, for a store whose films are not written yet.
QByteArray leererFilm();

// An empty rich-text document in code page 1252.
QByteArray leeresRtf();

}  // namespace Ablage
