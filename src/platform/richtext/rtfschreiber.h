// Our RTF writer: a QTextDocument (or a part of it) as the RTF of the stories and mails.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace Rtf {

// Document positions von..bis (bis < 0: to the end). Fonts keep their names; every paragraph ends
// with \par; pictures are written as the group they carry (PNG for pictures put in here).
QByteArray schreiben(const QTextDocument& dokument, int von = 0, int bis = -1);

}  // namespace Rtf
