// Rules of the story workshop's panels without a window: the six text colours and three sizes, and the
// picture list's entries with the files they stand for.
#pragma once

#include <QColor>
#include <QString>

namespace Schreibregeln {

constexpr int Farbzahl = 6;
QColor farbe(int nummer);                      // colour 1-6 of the format panel
int farbNummer(const QColor& farbe);           // 1-6; 0 for a colour outside the six
constexpr qreal Groesse[4] = {0, 14, 25, 36};  // points of size button 1-3

// The list entry of a file of "bilder": "dg_löwe.gif" gives LÖWE (a-z and ä, ö, ü in capitals, every other
// character as it is); empty for a name not of the form "dg_<word>.gif" or a word no path may hold.
QString bildEintrag(const QString& datei);
// The picture and the spoken word of an entry, program paths found without regard to letter case.
QString bildPfad(const QString& eintrag);       // "bilder\dg_<entry>.gif"
QString wortklangPfad(const QString& eintrag);  // "wav3\<entry>\dg_<entry>0.wav"

}  // namespace Schreibregeln
