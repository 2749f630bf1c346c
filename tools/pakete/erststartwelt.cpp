/*
 * Builds a process environment in which each listed home, runtime, settings, data and cache
 * variable points to its own folder below welt/env, named after the variable.
 */
#include "pakete/erststartwelt.h"

#include <QDir>
#include <QFile>

QProcessEnvironment erststartUmgebung(const QString& welt) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* n : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ALLUSERSPROFILE",
                          "LOCALAPPDATA", "USERPROFILE"}) {
        const QString ordner = welt + QStringLiteral("/env/") + QString::fromLatin1(n);
        QDir().mkpath(ordner);
        // Owner-only rights are set even on folders that already exist.
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QString::fromLatin1(n), ordner);
    }
    return env;
}
