#include "platform/schriften.h"

#include <QFont>
#include <QStringList>

namespace Schriften {
void einrichten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    // The school fonts are all shown in Andika, a font made for children learning to read.
    for (const char* n : {"QuarzN", "QuarzS", "QuarzB", "Grundschrift", "Grundschrift monospace", "Grundschrift-Druck monospace", "Comic Sans MS"})
        QFont::insertSubstitutions(QString::fromLatin1(n), {QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    for (const char* n : {"MS Sans Serif", "Arial", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(n), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
}
}  // namespace Schriften
