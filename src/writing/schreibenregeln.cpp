/*
 * Maps the format panel's colour numbers 1 to 6 to colours and back, and turns file names of the
 * picture store into list entries and those entries into picture and sound paths. The entry is the
 * one key that links a list row, its picture and its spoken word, so all three must be built from
 * the same upper-cased word.
 */
#include "writing/schreibenregeln.h"

#include "core/global.h"
#include "platform/pfade.h"

namespace Schreibregeln {

namespace {
// Slot 0 is an invalid colour, so the numbers stay 1-based and 0 can mean "none of the six" in
// farbNummer.
const QColor kFarben[Farbzahl + 1] = {QColor(),          QColor(0, 0, 0),     QColor(255, 0, 0),
                                      QColor(0, 0, 255), QColor(192, 192, 0), QColor(255, 0, 255),
                                      QColor(0, 192, 0)};
}

QColor farbe(int nummer) { return nummer >= 1 && nummer <= Farbzahl ? kFarben[nummer] : QColor(); }

int farbNummer(const QColor& f) {
    if (!f.isValid()) return 0;
    for (int j = 1; j <= Farbzahl; ++j)
        if (kFarben[j].rgb() == f.rgb()) return j;
    return 0;
}

QString bildEintrag(const QString& datei) {
    if (!datei.startsWith(QLatin1String("dg_"), Qt::CaseInsensitive) ||
        !datei.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return QString();
    // Strips the 3 characters of "dg_" and the 4 of ".gif": "dg_löwe.gif" has 11 characters, so
    // mid(3, 4) gives "löwe".
    QString wort = datei.mid(3, datei.size() - 7);
    if (wort.isEmpty() || !Pfad::einfacherName(wort)) return QString();
    for (QChar& c : wort) {
        const char16_t u = c.unicode();
        // Only a-z and ä, ö, ü are raised; ß, digits and other letters stay as they are, which
        // keeps the entry equal to the word used in the sound path.
        if (u == u'ä' || u == u'ö' || u == u'ü' || (u >= u'a' && u <= u'z')) c = c.toUpper();
    }
    return wort;
}

QString bildPfad(const QString& eintrag) {
    return DatenablagePfad + QStringLiteral("bilder\\dg_") + eintrag + QStringLiteral(".gif");
}

QString wortklangPfad(const QString& eintrag) {
    return DatenablagePfad + QStringLiteral("wav3\\") + eintrag + QStringLiteral("\\dg_") + eintrag +
           QStringLiteral("0.wav");
}

}  // namespace Schreibregeln
