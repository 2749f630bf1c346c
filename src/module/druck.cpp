/*
 * Fills the print table that the kh_druck library exports: standard opens the system's default
 * printer or else its first, and fehlerfrei checks the state a print job ended in.
 */
#include "module/druck.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {

QPagedPaintDevice* standard() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {  // printers without a default one: the first, as the system would offer it
        const QList<QPrinterInfo> alle = QPrinterInfo::availablePrinters();
        if (alle.isEmpty()) return nullptr;
        info = alle.first();
    }
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!p->isValid()) return nullptr;
    p->setDocName(QStringLiteral("Kritzelhafen"));
    // The caller owns the returned printer.
    return p.release();
}

bool fehlerfrei(QPagedPaintDevice& drucker) {
    const auto* p = dynamic_cast<const QPrinter*>(&drucker);
    // A device that is not a QPrinter always counts as error-free.
    return !p || (p->printerState() != QPrinter::Error && p->printerState() != QPrinter::Aborted);
}

}  // namespace

const DruckTafel* kh_druck_tafel() {
    static const DruckTafel tafel{standard, fehlerfrei};
    return &tafel;
}
