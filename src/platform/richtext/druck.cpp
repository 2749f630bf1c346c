/*
 * Picks the device to print on and paints a text document onto it page by page. drucker() calls
 * the source set through setQuelle when there is one, else the table from libkh_druck.so.
 * drucken() lays the document out for the device, sets the margins, and draws each page through a
 * shifted, clipped painter. Only a real printer is then asked, through the same table, whether the
 * job went through.
 */
#include "platform/richtext/druck.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

#include "module/druck.h"
#include "platform/nachladen.h"
#include "platform/schriften.h"

namespace {
Druck::Quelle& quelle() {
    static Druck::Quelle q;
    return q;
}

const DruckTafel* tafel() {
    // Looked up once per run, and a null result stays null: drucker() then yields nullptr and a
    // printer's final check fails.
    static const DruckTafel* t = Nachladen::eigene<DruckTafel>("libkh_druck.so", "kh_druck_tafel");
    return t;
}
}  // namespace

namespace Druck {

void setQuelle(Quelle q) { quelle() = std::move(q); }

std::unique_ptr<QPagedPaintDevice> drucker() {
    if (quelle()) return quelle()();
    const DruckTafel* t = tafel();
    return std::unique_ptr<QPagedPaintDevice>(t ? t->standard() : nullptr);
}

bool drucken(QTextDocument& dok, QPagedPaintDevice& drucker) {
    Schriften::einrichten();
    QPainter p;
    if (!p.begin(&drucker)) return false;
    dok.documentLayout()->setPaintDevice(p.device());
    // Margins are given in screen units; the layout scales them to the printer as it does the pictures.
    const QScreen* schirm = QGuiApplication::primaryScreen();
    // Two centimetres in the screen's logical dots, truncated: at 96 dpi, (2/2.54)*96 ≈ 75.6 gives
    // 75. Without a primary screen, 96 is assumed.
    const int rand = int((2 / 2.54) * (schirm ? qRound(schirm->logicalDotsPerInchY()) : 96));
    QTextFrameFormat ff = dok.rootFrame()->frameFormat();
    ff.setMargin(rand);
    dok.rootFrame()->setFrameFormat(ff);
    const QSizeF seite(p.device()->width(), p.device()->height());
    dok.setPageSize(seite);
    // The page count follows from the page size and the margins, so both must be set before it is
    // read.
    const int seiten = dok.pageCount();
    for (int i = 0; i < seiten; ++i) {
        if (i > 0 && !drucker.newPage()) {
            p.end();
            return false;
        }
        p.save();
        // Page i is the band of the laid-out document from i·height to (i+1)·height. With pages
        // 1000 high, page 2 draws y 2000 to 3000 moved up to 0, and the clip keeps the next page's
        // lines off the sheet.
        const QRectF sicht(0, i * seite.height(), seite.width(), seite.height());
        p.translate(0, -sicht.top());
        p.setClipRect(sicht);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = sicht;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        dok.documentLayout()->draw(&p, ctx);
        p.restore();
    }
    if (!p.end()) return false;
    // Only a printer reports errors after the last page; a PDF writer is done when its painter is.
    if (drucker.devType() != QInternal::Printer) return true;
    const DruckTafel* t = tafel();
    return t && t->fehlerfrei(drucker);
}

}  // namespace Druck
