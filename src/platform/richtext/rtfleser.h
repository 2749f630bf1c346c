// Our RTF reader: any bytes in (stories, mails, a classmate's file), a document or plain text out.
#pragma once

#include <QChar>

class QByteArray;
class QString;
class QTextCursor;

namespace Rtf {

// Reads RTF into the cursor's document in place of its selection; the cursor ends after the new
// content. With 'einfuegen' (a paste) the paragraphs the cursor already stood in keep their format.
// Bytes without an RTF header are read as code page 1252 text.
void lesen(const QByteArray& rtf, QTextCursor& cursor, bool einfuegen = false);

// The plain text the box would show for these bytes (CR LF per break, a space per picture), found
// without building a document or decoding picture data.
QString klartext(const QByteArray& rtf);
// The same for a file; empty when it is missing or unreadable.
QString klartextDatei(const QString& pfad);
// The same without the pictures: a story of pictures alone has no text.
QString textOhneBilder(const QByteArray& rtf);
QString textOhneBilderDatei(const QString& pfad);

// Whether a character can stand in the text of a story: not a control character (the tab is one),
// and none of the characters the document uses for its own marks (pictures, paragraphs, frames).
bool textZeichen(QChar c);

// Files larger than this are not read (a story with twenty pictures is a few megabytes).
constexpr qint64 MaxDateiGroesse = 64 * 1024 * 1024;

}  // namespace Rtf
