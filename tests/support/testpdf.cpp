/*
 * Parses a PDF with regular expressions over a Latin-1 view of its bytes. It collects each
 * object's header and its stream, inflating the stream when needed. It builds glyph-to-text maps
 * from the ToUnicode CMaps and maps font resource names to font objects. It then walks the content
 * streams, turning each Tf font change and hex Tj string into text, and counts image objects along
 * the way. Glyph codes are read as four hex digits each.
 */
#include "testpdf.h"

#include <QHash>
#include <QPrinter>
#include <QRegularExpression>
#include <zlib.h>

#include "testumgebung.h"

namespace Testpdf {

namespace {
QByteArray entpacken(const QByteArray& daten) {
    z_stream z{};
    // When inflate cannot start, the result is empty.
    if (inflateInit(&z) != Z_OK) return {};
    QByteArray aus;
    char puffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(daten.constData()));
    z.avail_in = uInt(daten.size());
    int r = Z_OK;
    // The loop runs until inflate stops returning Z_OK, whether at the stream end or on an error.
    // Each round appends what it produced, so corrupt data yields the part inflated before the
    // error.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        r = inflate(&z, Z_NO_FLUSH);
        aus.append(puffer, qsizetype(sizeof puffer - z.avail_out));
    }
    inflateEnd(&z);
    return aus;
}
}  // namespace

Pdf pdfLesen(const QString& pfad) {
    const QByteArray d = Testumgebung::leseDatei(pfad);
    Pdf pdf;
    QHash<int, QByteArray> koepfe, stroeme;
    const QRegularExpression obj(QStringLiteral("(\\d+) 0 obj(.*?)endobj"),
                                 QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character and back, so toLatin1 below recovers the raw stream
    // bytes.
    const QString latin = QString::fromLatin1(d);
    for (auto it = obj.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const QByteArray inhalt = m.captured(2).toLatin1();
        const int s = int(inhalt.indexOf("stream"));
        QByteArray kopf = s < 0 ? inhalt : inhalt.left(s);
        koepfe[m.captured(1).toInt()] = kopf;
        if (s >= 0) {
            // The code skips the "stream" keyword and its line-end bytes. The data then runs to
            // the object's last "endstream".
            int a = s + 6;
            while (a < inhalt.size() && (inhalt[a] == '\r' || inhalt[a] == '\n')) ++a;
            QByteArray strom = inhalt.mid(a, inhalt.lastIndexOf("endstream") - a);
            if (kopf.contains("/FlateDecode")) strom = entpacken(strom);
            stroeme[m.captured(1).toInt()] = strom;
        }
    }
    auto hex = [](const QString& h) {
        QString t;
        // Every four hex digits give one UTF-16 code unit, so "00410042" gives "AB". A leftover of
        // fewer than four digits is dropped.
        for (int i = 0; i + 4 <= h.size(); i += 4) t += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
        return t;
    };
    // font object -> glyph -> text, from the fonts' ToUnicode maps
    QHash<int, QHash<uint, QString>> karten;
    const QRegularExpression zuUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    const QRegularExpression bereich(
        QStringLiteral("<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)> (\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    const QRegularExpression einzeln(QStringLiteral("<([0-9A-Fa-f]+)> <([0-9A-Fa-f]+)>\\s*$"),
                                     QRegularExpression::MultilineOption);
    const QRegularExpression hexwert(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (auto it = koepfe.cbegin(); it != koepfe.cend(); ++it) {
        const auto m = zuUnicode.match(QString::fromLatin1(it.value()));
        if (!m.hasMatch()) continue;
        const QString cmap = QString::fromLatin1(stroeme.value(m.captured(1).toInt()));
        QHash<uint, QString>& k = karten[it.key()];
        // Each range maps the glyphs from von to bis. An array target gives one string per glyph
        // in order, and a hex target counts up from its value: <0003> <0005> <0041> maps 3, 4 and
        // 5 to A, B and C.
        for (auto b = bereich.globalMatch(cmap); b.hasNext();) {
            const auto r = b.next();
            const uint von = r.captured(1).toUInt(nullptr, 16), bis = r.captured(2).toUInt(nullptr, 16);
            const QString ziel = r.captured(3);
            if (ziel.startsWith(QLatin1Char('['))) {
                uint g = von;
                for (auto h = hexwert.globalMatch(ziel); h.hasNext() && g <= bis; ++g) k[g] = hex(h.next().captured(1));
            } else {
                const uint start = ziel.mid(1, ziel.size() - 2).toUInt(nullptr, 16);
                // The 65536 cap bounds the loop for a very wide range. Only the start value
                // truncated to one code unit is used.
                for (uint g = von; g <= bis && g - von < 65536; ++g) k[g] = QChar(char16_t(start + (g - von)));
            }
        }
        // These matches are applied after the ranges, so they win for any glyph that both assign.
        for (auto e = einzeln.globalMatch(cmap); e.hasNext();) {
            const auto r = e.next();
            k[r.captured(1).toUInt(nullptr, 16)] = hex(r.captured(2));
        }
    }
    // font names of the pages -> font objects
    QHash<QString, int> schriften;
    // Resource names from every header go into one table, so a name used for two fonts keeps the
    // last one seen.
    const QRegularExpression schrift(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    for (const QByteArray& kopf : std::as_const(koepfe))
        for (auto s = schrift.globalMatch(QString::fromLatin1(kopf)); s.hasNext();) {
            const auto r = s.next();
            schriften[r.captured(1)] = r.captured(2).toInt();
        }
    // the drawing: font changes and glyph strings
    const QRegularExpression zug(QStringLiteral("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]+)> Tj"));
    for (auto it = koepfe.cbegin(); it != koepfe.cend(); ++it) {
        if (it.value().contains("/Subtype /Image")) ++pdf.bilder;
        // Content streams are taken to be objects with /Length but without /Length1, which marks
        // embedded font files; CMap streams are skipped next.
        if (!it.value().contains("/Length") || it.value().contains("/Length1")) continue;
        const QString strom = QString::fromLatin1(stroeme.value(it.key()));
        if (strom.contains(QLatin1String("begincmap"))) continue;
        const QHash<uint, QString>* karte = nullptr;
        for (auto z = zug.globalMatch(strom); z.hasNext();) {
            const auto r = z.next();
            if (!r.captured(1).isEmpty()) {
                // An unknown font name selects the empty map of object 0, so its glyphs add
                // nothing. Glyphs drawn before any Tf are dropped because karte is still null.
                karte = &karten[schriften.value(r.captured(1))];
                continue;
            }
            const QString g = r.captured(2);
            for (int i = 0; karte && i + 4 <= g.size(); i += 4)
                pdf.text += karte->value(g.mid(i, 4).toUInt(nullptr, 16));
        }
    }
    return pdf;
}

std::unique_ptr<QPrinter> pdfDrucker(const QString& pfad) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(pfad);
    return p;
}

}  // namespace Testpdf
