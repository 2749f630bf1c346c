#include "platform/richtext/druck.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextFrame>

#include "platform/schriften.h"

namespace {
Druck::Quelle& quelle() {
    static Druck::Quelle q;
    return q;
}
}  // namespace

namespace Druck {

void setQuelle(Quelle q) { quelle() = std::move(q); }

std::unique_ptr<QPrinter> drucker() {
    if (quelle()) return quelle()();
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {  // printers without a default one: the first, as the system would offer it
        const QList<QPrinterInfo> alle = QPrinterInfo::availablePrinters();
        if (alle.isEmpty()) return nullptr;
        info = alle.first();
    }
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!p->isValid()) return nullptr;
    p->setDocName(QStringLiteral("Kritzelhafen"));
    return p;
}

bool drucken(QTextDocument& dok, QPrinter& drucker) {
    Schriften::einrichten();
    QPainter p;
    if (!p.begin(&drucker)) return false;
    dok.documentLayout()->setPaintDevice(p.device());
    // Margins are given in screen units; the layout scales them to the printer as it does the pictures.
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const int rand = int((2 / 2.54) * (schirm ? qRound(schirm->logicalDotsPerInchY()) : 96));
    QTextFrameFormat ff = dok.rootFrame()->frameFormat();
    ff.setMargin(rand);
    dok.rootFrame()->setFrameFormat(ff);
    const QSizeF seite(p.device()->width(), p.device()->height());
    dok.setPageSize(seite);
    const int seiten = dok.pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0 && !drucker.newPage()) {
            p.end();
            return false;
        }
        p.save();
        const QRectF sicht(0, i * seite.height(), seite.width(), seite.height());
        p.translate(0, -sicht.top());
        p.setClipRect(sicht);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = sicht;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        dok.documentLayout()->draw(&p, ctx);
        p.restore();
    }
    const bool ok = p.end();
    return ok && drucker.printerState() != QPrinter::Error && drucker.printerState() != QPrinter::Aborted;
}

}  // namespace Druck
