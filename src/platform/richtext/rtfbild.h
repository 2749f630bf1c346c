// Pictures inside a story document: each carries the RTF group it is written back as.
#pragma once

#include <QByteArray>
#include <QSizeF>

class QImage;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextFormat;

namespace Rtf {

// The picture at the cursor, in place of its selection; stored as PNG, shown at its own size in pixels
// unless a size is given.
void bildEinfuegen(QTextCursor& cursor, const QImage& bild, QSizeF groesse = QSizeF());

// A picture read from a file: shown as 'anzeige' (a null image shows the placeholder) at 'groesse'
// pixels and written back as 'gruppe', byte for byte.
void gruppeEinfuegen(QTextCursor& cursor, const QByteArray& gruppe, const QImage& anzeige, QSizeF groesse);

bool istBild(const QTextFormat& format);
// Decoded pixels of the pictures in a document (placeholders count nothing).
qint64 bildPixel(const QTextDocument& doc);
// The character format at a picture's place without the picture: what text typed there takes.
QTextCharFormat ohneBild(const QTextCharFormat& format);
// The RTF group of a picture (empty for anything else).
QByteArray bildGruppe(const QTextFormat& format);
// The {\pict\pngblip ...} group of an image shown at 'groesse' pixels.
QByteArray pngGruppe(const QImage& bild, QSizeF groesse);

// An empty metafile group: what keeps the place of a picture of which nothing else is left.
QByteArray platzhalterGruppe(QSizeF groesse);

// Grey box shown for metafiles, embedded objects and pictures that cannot be decoded.
const QImage& platzhalter();

}  // namespace Rtf
