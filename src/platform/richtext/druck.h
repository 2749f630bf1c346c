// Printing a document: on the default printer through Qt's print support (CUPS), or where tests say.
// Qt Print Support is loaded at the first print (module/druck.h); without it there is no printer.
#pragma once

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace Druck {

// Where prints go. Empty (the default): the system's default printer. Tests give a PDF printer,
// or a source that returns nullptr to stand for "no printer".
using Quelle = std::function<std::unique_ptr<QPagedPaintDevice>()>;
void setQuelle(Quelle quelle);

// The printer to print on; nullptr when there is none.
std::unique_ptr<QPagedPaintDevice> drucker();

// Prints the document with 2 cm margins; false on any failure. The document is laid out for the printer.
bool drucken(QTextDocument& dokument, QPagedPaintDevice& drucker);

}  // namespace Druck
