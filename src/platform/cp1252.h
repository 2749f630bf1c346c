// Windows code page 1252, one byte per character; "?" for what it cannot hold.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1252 {
QByteArray kodieren(const QString& text);
QString dekodieren(const QByteArray& bytes);
QString dekodieren(const char* bytes, int laenge);
char zeichen(QChar c);  // '?' where the code page has no such character
}
