// What the window demos share: they work on a copy of a sample store, so a demo never changes the store.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/global.h"

namespace Demo {

inline void kopieren(const QString& von, const QString& nach) {
    QDir().mkpath(nach);
    for (const QFileInfo& f : QDir(von).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir()) kopieren(f.filePath(), nach + QLatin1Char('/') + f.fileName());
        else QFile::copy(f.filePath(), nach + QLatin1Char('/') + f.fileName());
    }
}

// Copies the store into the temporary folder and makes the copy the data store in use.
inline void ablageKopieren(const QString& quelle, const QTemporaryDir& tmp) {
    kopieren(quelle, tmp.path() + QStringLiteral("/ablage"));
    DatenablagePfad = tmp.path() + QStringLiteral("/ablage/");
}

}  // namespace Demo
