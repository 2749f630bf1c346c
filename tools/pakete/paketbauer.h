// Packs a data store into the download packages: the list archive QZ3DG.zip (holding QZ3DG.lst)
// and the packages DV<i>.zip (holding D<n>.qz3); the same store always gives the same bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace Paketbauer {

struct Eintrag {
    QByteArray name;  // as stored in the archive
    QByteArray daten;
    QByteArray verweis;  // not empty: a symbolic link to this target instead of a file
};

// A zip archive of the given entries; deflate or stored.
bool zipSchreiben(const QString& datei, const QList<Eintrag>& eintraege, bool komprimieren = true);

// Packs every plain file below `ablage` (dot files at its top left out) into `pakete` packages in `aus`;
// an empty folder gets a line of its own in the list (its path ending in "\", size 0, no entry in a package).
bool packen(const QString& ablage, const QString& aus, int pakete, QString* fehler = nullptr);

}  // namespace Paketbauer
