/*
 * Registers Andika as the substitute for four font names, once per process: the static initialiser
 * runs the loop only on the first call.
 */
#include "platform/richtext/schriften.h"

#include <QFont>
#include <QStringList>

namespace Schriften {

void ersetzungenEinrichten() {
    static const bool eingerichtet = [] {
        for (const char* name : {"QuarzN", "QuarzS", "QuarzB", "Grundschrift monospace"})
            QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Andika"));
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

}  // namespace Schriften
