// Shows a formatted story in the rich text box, to look at (screenshot under Xvfb).
//   bench_rtf_demo                 the window
//   bench_rtf_demo --pdf OUT.pdf   prints the story (or with --auswahl its second paragraph) to a PDF
//   bench_rtf_demo --rtf OUT.rtf   writes the story as RTF
//   bench_rtf_demo --drucken       prints on the default printer (or says that there is none)
#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

#include "platform/richtext/richtextbox.h"

namespace {

// Draws a 160x120 picture: a sky gradient from top to bottom, a yellow sun with radius 30 centred
// at (80, 55), and a green strip covering rows 95 to 119.
QImage sonne() {
    QImage b(160, 120, QImage::Format_RGB32);
    QPainter p(&b);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, QColor(120, 190, 255));
    g.setColorAt(1, QColor(230, 245, 255));
    p.fillRect(b.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 210, 0));
    p.setPen(QPen(QColor(230, 150, 0), 3));
    p.drawEllipse(QPointF(80, 55), 30, 30);
    p.fillRect(0, 95, 160, 25, QColor(60, 170, 60));
    return b;
}

// Builds the story as a title, a paragraph, the picture and a closing line.
void geschichte(RichTextBox& box) {
    auto absatz = [&box](int ausrichtung) {
        box.setSelAlignment(ausrichtung);
    };
    // Every run sets all six attributes before its text, so no run takes bold, italic, underline,
    // colour or font from the run before it.
    auto text = [&box](const QString& t, qreal groesse, const QColor& farbe, bool fett = false, bool kursiv = false,
                       bool unter = false, const QString& schrift = QStringLiteral("QuarzN")) {
        box.setSelFontName(schrift);
        box.setSelFontSize(groesse);
        box.setSelColor(farbe);
        box.setSelBold(fett);
        box.setSelItalic(kursiv);
        box.setSelUnderline(unter);
        box.setSelText(t);
    };
    const QColor schwarz(0, 0, 0), rot(255, 0, 0), blau(0, 0, 255), oliv(192, 192, 0), magenta(255, 0, 255),
        gruen(0, 192, 0);
    text(QStringLiteral("Der Hund und die Sonne"), 36, blau, true);
    // Each alignment call comes after a paragraph's text has been inserted.
    absatz(RichTextBox::rtfCenter);
    text(QStringLiteral("\r\n"), 25, schwarz);
    absatz(RichTextBox::rtfLeft);
    text(QStringLiteral("Es war einmal ein "), 25, schwarz);
    text(QStringLiteral("kleiner Hund"), 25, rot, true);
    text(QStringLiteral(". Er lief über die Wiese und bellte: "), 25, schwarz);
    text(QStringLiteral("„Wuff!“"), 25, magenta, false, true);
    text(QStringLiteral("\r\n"), 25, schwarz);
    box.BildEinfuegen(sonne());
    absatz(RichTextBox::rtfCenter);
    text(QStringLiteral("\r\n"), 14, schwarz);
    absatz(RichTextBox::rtfRight);
    text(QStringLiteral("Die Sonne schien gelb. "), 14, oliv, false, false, true);
    text(QStringLiteral("Das Eis kostet 2 €."), 14, gruen, false, false, false, QStringLiteral("Grundschrift monospace"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    RichTextBox box(QStringLiteral("rtfText"));
    box.resize(700, 520);  // larger than in the story workshop (9075 x 4230 twips), to see it all
    geschichte(box);
    const QStringList args = app.arguments();
    // A result of 0 would be the program name and -1 means the flag is absent, so both are
    // rejected below. With "bench --rtf a.rtf", rtf is 1 and 2 < 3, so a file name follows the
    // flag.
    const int pdf = int(args.indexOf(QStringLiteral("--pdf")));
    const int rtf = int(args.indexOf(QStringLiteral("--rtf")));
    // The RTF export is checked first, then the default printer, then the PDF, so only the first
    // matching mode runs.
    if (rtf > 0 && rtf + 1 < args.size()) {
        QFile f(args[rtf + 1]);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(box.TextRTF());
        return 0;
    }
    if (args.contains(QStringLiteral("--drucken"))) {
        const bool ok = box.SelPrint();
        std::printf("%s\n", ok ? "gedruckt" : "Es ist kein Drucker an den Computer angeschlossen.");
        return ok ? 0 : 1;
    }
    if (pdf > 0 && pdf + 1 < args.size()) {
        if (args.contains(QStringLiteral("--auswahl"))) {  // the second paragraph only
            // The selection runs from "Es war" up to, but not including, the next line break,
            // which covers the second paragraph without its line break.
            box.setSelStart(int(box.Text().indexOf(QStringLiteral("Es war"))));
            box.setSelLength(int(box.Text().indexOf(QStringLiteral("\r\n"), box.SelStart())) - box.SelStart());
        }
        // In the PDF mode, the selection, or the whole story when --auswahl is absent, is printed
        // into the given file.
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(args[pdf + 1]);
        const bool ok = box.SelPrint(drucker);
        std::printf("%s\n", ok ? "gedruckt" : "Druckerfehler");
        return ok ? 0 : 1;
    }
    // With no export flag, the window is shown with the selection start at position 0.
    box.setSelStart(0);
    box.show();
    return app.exec();
}
