// A small reader of the PDF files Qt writes (the text drawn and the pictures placed), and a PDF printer.
#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace Testpdf {

struct Pdf {
    QString text;
    int bilder = 0;
};
Pdf pdfLesen(const QString& pfad);

// A printer that writes a PDF file.
std::unique_ptr<QPrinter> pdfDrucker(const QString& pfad);

}  // namespace Testpdf
