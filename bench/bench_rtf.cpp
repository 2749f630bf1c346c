// A long story (30 pages, mixed formats, 20 pictures of 400 x 300): our RTF save and load beside a
// QTextDocument HTML round trip with the pictures as PNG, and the plain-text check beside the load.
//   bench_rtf [ROUNDS]     goals: round trip within 2x of HTML, plain-text check under 0.2x of the load
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"

namespace {

// Each picture is a diagonal gradient between two random hues with 40 antialiased ellipses of
// random place, hue and radii from 5 to 44, so no two pictures are alike and the PNG and RTF
// encoders get varied pixels.
QImage bild(QRandomGenerator& z) {
    QImage b(400, 300, QImage::Format_RGB32);
    QPainter p(&b);
    QLinearGradient g(0, 0, 400, 300);
    g.setColorAt(0, QColor::fromHsv(int(z.bounded(360)), 120, 250));
    g.setColorAt(1, QColor::fromHsv(int(z.bounded(360)), 200, 180));
    p.fillRect(b.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv(int(z.bounded(360)), 200, 230));
        p.drawEllipse(QPointF(z.bounded(400), z.bounded(300)), 5 + z.bounded(40), 5 + z.bounded(40));
    }
    return b;
}

void geschichte(QTextDocument& d) {
    // The fixed seed builds the same story on every run, so figures from different builds compare.
    QRandomGenerator z(7);
    const QStringList woerter = {"der", "Hund", "lief", "über", "die", "Wiese", "und", "bellte", "laut", "Sonne",
                                 "schien", "Bär", "fraß", "Honig", "Öl", "Äpfel", "groß", "klein", "Maus", "Katze"};
    const QStringList schriften = {"QuarzN", "QuarzS", "QuarzB", "Grundschrift monospace"};
    const QColor farben[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255), QColor(192, 192, 0),
                             QColor(255, 0, 255), QColor(0, 192, 0)};
    const qreal groessen[] = {14, 25, 36};
    QTextCursor c(&d);
    // 30 pages x 250 words = 7500 words.
    const int wortZahl = 30 * 250;  // about 250 words a page
    int bilder = 0;
    QTextCharFormat f;
    for (int w = 0; w < wortZahl; ++w) {
        // Every fifth word draws a new format: one of four families, size 14, 25 or 36, bold one
        // time in three, italic one in four, underline one in six, and one of six colours.
        if (w % 5 == 0) {  // a new run every few words
            f = QTextCharFormat();
            f.setFontFamilies({schriften[int(z.bounded(4))]});
            f.setFontPointSize(groessen[z.bounded(3)]);
            f.setFontWeight(z.bounded(3) == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(z.bounded(4) == 0);
            f.setFontUnderline(z.bounded(6) == 0);
            f.setForeground(farben[z.bounded(6)]);
        }
        // A new paragraph every 60 words. Because 180 is tested before 120, word 360 is centred,
        // 240 is right-aligned and 60 is left-aligned.
        if (w > 0 && w % 60 == 0) {
            QTextBlockFormat b;
            b.setAlignment(w % 180 == 0 ? Qt::AlignHCenter : w % 120 == 0 ? Qt::AlignRight : Qt::AlignLeft);
            c.insertBlock(b, f);
        }
        // With 7500 words the test is w % 375 == 187, so pictures fall at words 187, 562, … 7312.
        // That gives exactly 20, and the counter caps it there.
        if (w % (wortZahl / 20) == wortZahl / 40 && bilder < 20) {  // spread over the story
            Rtf::bildEinfuegen(c, bild(z));
            ++bilder;
        }
        c.insertText(woerter[int(z.bounded(int(woerter.size())))] + QLatin1Char(' '), f);
    }
}

// Takes a copy, so the caller's order stays. For an even count this is the upper of the two middle
// values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall-clock time of each call in milliseconds; the median of the rounds keeps one slow round from
// skewing the figure.
double messen(int runden, const std::function<void()>& f) {
    std::vector<double> zeiten;
    for (int i = 0; i < runden; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        zeiten.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(zeiten);
}

// The pictures of a document, by name, as PNG: what an HTML round trip has to carry beside the HTML.
QHash<QString, QByteArray> bilderAlsPng(const QTextDocument& d) {
    QHash<QString, QByteArray> png;
    // Walks every fragment of every block. A picture whose name appears twice is encoded again
    // into the same entry, because opening the buffer write-only empties it first.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QString name = f.toImageFormat().name();
            const QImage i = d.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            QBuffer puffer(&png[name]);
            puffer.open(QIODevice::WriteOnly);
            i.save(&puffer, "PNG");
        }
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Five rounds by default, and at least one even when the argument is 0 or not a number.
    const int runden = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTextDocument d;
    geschichte(d);

    QByteArray rtf;
    const double rtfSpeichern = messen(runden, [&] { rtf = Rtf::schreiben(d); });
    // Each round loads into a new document, so earlier rounds do not grow the one being filled.
    const double rtfLaden = messen(runden, [&] {
        QTextDocument neu;
        QTextCursor c(&neu);
        Rtf::lesen(rtf, c);
    });
    QString text;
    // The plain-text check reads the same RTF as the load, so the two times compare directly.
    const double klartext = messen(runden, [&] { text = Rtf::klartext(rtf); });

    QString html;
    QHash<QString, QByteArray> png;
    // The HTML save includes the PNG encoding, since the pictures must travel beside the HTML.
    const double htmlSpeichern = messen(runden, [&] {
        html = d.toHtml();
        png = bilderAlsPng(d);
    });
    const double htmlLaden = messen(runden, [&] {
        QTextDocument neu;
        neu.setHtml(html);
        // Registers each picture under its name, so the HTML's image references resolve as they do
        // for the loaded RTF.
        for (auto it = png.cbegin(); it != png.cend(); ++it)
            neu.addResource(QTextDocument::ImageResource, QUrl(it.key()), QImage::fromData(it.value(), "PNG"));
    });

    qint64 pngGroesse = 0;
    for (const QByteArray& b : std::as_const(png)) pngGroesse += b.size();
    std::printf("Geschichte: %d Zeichen, %d Absätze, %d Bilder; RTF %.1f MB, HTML %.1f MB + PNG %.1f MB\n",
                d.characterCount(), d.blockCount(), int(png.size()), rtf.size() / 1e6,
                html.toUtf8().size() / 1e6, pngGroesse / 1e6);
    std::printf("RTF  speichern %8.1f ms   laden %8.1f ms   zusammen %8.1f ms\n", rtfSpeichern, rtfLaden,
                rtfSpeichern + rtfLaden);
    std::printf("HTML speichern %8.1f ms   laden %8.1f ms   zusammen %8.1f ms\n", htmlSpeichern, htmlLaden,
                htmlSpeichern + htmlLaden);
    // Ratio of the round-trip totals. For example, RTF 300 + 500 = 800 ms against HTML 200 + 300 =
    // 500 ms gives 1.6, within the goal.
    const double verhaeltnis = (rtfSpeichern + rtfLaden) / (htmlSpeichern + htmlLaden);
    std::printf("RTF / HTML: %.2f (Ziel höchstens 2)\n", verhaeltnis);
    std::printf("Klartextprüfung %.2f ms = %.3f des Ladens (Ziel unter 0.2), %lld Zeichen\n", klartext,
                klartext / rtfLaden, static_cast<long long>(text.size()));
    // The exit status is 0 only when both goals are met, so a script can check the result without
    // reading the output.
    return verhaeltnis <= 2 && klartext / rtfLaden < 0.2 ? 0 : 1;
}
