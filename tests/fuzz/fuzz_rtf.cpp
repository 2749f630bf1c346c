// Fuzz target: stories (RTF). Read into a document, written, read again; the plain-text check too.
#include <QTextCursor>
#include <QTextDocument>

#include "fuzz.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    Fuzz::anwendung();
    const QByteArray rtf(reinterpret_cast<const char*>(daten), qsizetype(qMin<size_t>(laenge, 4 << 20)));
    QTextDocument d;
    QTextCursor c(&d);
    Rtf::lesen(rtf, c);
    const QByteArray geschrieben = Rtf::schreiben(d);
    QTextDocument wieder;
    QTextCursor w(&wieder);
    Rtf::lesen(geschrieben, w);
    Rtf::klartext(rtf);
    return 0;
}
