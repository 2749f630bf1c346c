// Small helpers of the tables that write their own files into the sample store.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace Dateihilfen {
// The picture as a BMP file.
QByteArray bmp(const QImage& bild);
// True when the record file is missing or its first records all read as the given value (0 or, for some
// files, 1): a new account's, which the generator may fill with sample values without replacing a child's
// real results.
bool nochNeu(const QString& datei, int saetze, double neuWert = 0);
}  // namespace Dateihilfen
