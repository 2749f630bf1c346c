// Printing a document: on the default printer through Qt's print support (CUPS), or where tests say.
#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;

namespace Druck {

// Where prints go. Empty (the default): the system's default printer. Tests give a PDF printer,
// or a source that returns nullptr to stand for "no printer".
using Quelle = std::function<std::unique_ptr<QPrinter>()>;
void setQuelle(Quelle quelle);

// The printer to print on; nullptr when there is none.
std::unique_ptr<QPrinter> drucker();

// Prints the document with 2 cm margins; false on any failure. The document is laid out for the printer.
bool drucken(QTextDocument& dokument, QPrinter& drucker);

}  // namespace Druck
