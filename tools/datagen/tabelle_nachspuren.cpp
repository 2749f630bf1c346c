/*
 * Collects the files letter tracing reads from the sample store: three backgrounds drawn at 800 x
 * 600 and the spoken prompts. All three backgrounds start from the warm gradient of grund. They
 * are then assembled from the same helpers for the writing board, the speaker and the key field.
 */
#include "datagen/tabelle_nachspuren.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "datagen/dateihilfen.h"
#include "datagen/klaenge.h"

namespace Nachspurendaten {

namespace {

struct Ansage {
    const char* pfad;
    const char* text;
};
// wie.wav is also written by the initial-sound files with the same text.
const Ansage kAnsagen[] = {
    {"wav\\nachspuren01.wav", "Hier lernst du, wie man die Buchstaben schreibt. Beim Üben drückst du eine Taste, "
                              "dann siehst du, wie der Buchstabe geschrieben wird."},
    {"wav\\nachspuren02.wav", "Beim Testen schreibe ich einen Buchstaben. Drücke die Taste mit diesem Buchstaben!"},
    {"wav\\nachspuren1.wav", "Drücke eine Taste. Dann siehst du, wie der Buchstabe geschrieben wird. "
                             "Mit dem Lautsprecher hörst du ihn noch einmal."},
    {"wav\\nachspuren2.wav", "Schau genau hin, welcher Buchstabe geschrieben wird, und drücke seine Taste."},
    {"wav\\wie.wav", "wie"},
};

const QColor kUmriss(43, 45, 66);

QImage grund() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(255, 244, 204));
    himmel.setColorAt(1, QColor(255, 226, 170));
    p.fillRect(b.rect(), himmel);
    return b;
}

// A school board with the four lines of a writing book, behind a film.
void tafel(QPainter& p, const QRect& r) {
    p.setPen(QPen(QColor(139, 90, 43), 8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(-6, -6, 6, 6), 10, 10);
    p.setPen(QPen(QColor(160, 200, 230), 1));
    // Three guide lines at a quarter, a half and three quarters of the height, inset by 8 px; for
    // the 260 px board at top 90 they lie at 155, 220 and 285.
    for (int i = 1; i <= 3; ++i) p.drawLine(r.left() + 8, r.top() + r.height() * i / 4, r.right() - 8, r.top() + r.height() * i / 4);
}

void tastenfeld(QPainter& p, const QRect& r) {
    p.setPen(QPen(kUmriss, 3));
    p.setBrush(QColor(190, 222, 255));
    p.drawRoundedRect(r, 14, 14);
}

// The body sits at a third of r's width; arc i is a square of side 16 i + 8 centred vertically on
// my, so each wave is 16 px larger than the one before.
void lautsprecher(QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kUmriss, 3));
    p.setBrush(QColor(255, 210, 63));
    const int mx = r.left() + r.width() / 3, my = r.center().y();
    p.drawRect(QRect(mx - 22, my - 12, 16, 24));
    p.drawPolygon(QPolygon{{mx - 6, my - 12}, {mx + 14, my - 28}, {mx + 14, my + 28}, {mx - 6, my + 12}});
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) p.drawArc(QRect(mx + 4, my - 8 * i - 4, 16 * i + 8, 16 * i + 8), -50 * 16, 100 * 16);
}

// The entry screen: two boards side by side, labelled Üben and Testen below them in Andika 22
// bold.
QImage einstieg() {
    QImage b = grund();
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    tafel(p, QRect(40, 90, 260, 260));
    tafel(p, QRect(500, 90, 260, 260));
    QFont f(QStringLiteral("Andika"), 22, QFont::Bold);
    p.setFont(f);
    p.setPen(kUmriss);
    p.drawText(QRect(40, 355, 260, 34), Qt::AlignCenter, QStringLiteral("Üben"));
    p.drawText(QRect(500, 355, 260, 34), Qt::AlignCenter, QStringLiteral("Testen"));
    return b;
}

QImage uebung() {
    QImage b = grund();
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    tafel(p, QRect(215, 16, 370, 262));
    p.setPen(QPen(kUmriss, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(34, 24, 156, 156), 10, 10);
    // The speaker sits below the white frame of the key picture.
    lautsprecher(p, QRect(62, 186, 100, 70));
    tastenfeld(p, QRect(16, 292, 768, 244));
    return b;
}

// Like uebung but without the frame and the speaker, with a wider board and the key field 12 px
// lower and 6 px taller.
QImage test() {
    QImage b = grund();
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    tafel(p, QRect(205, 16, 390, 262));
    tastenfeld(p, QRect(16, 304, 768, 250));
    return b;
}

}  // namespace

// The three backgrounds come first, then each prompt is spoken and wrapped as a wave file.
QList<Datei> dateien(Klaenge::Sprecher& sprecher) {
    QList<Datei> d;
    d.append({QStringLiteral("Screens\\Nachspuren0.bmp"), Dateihilfen::bmp(einstieg())});
    d.append({QStringLiteral("Screens\\nachspuren1.bmp"), Dateihilfen::bmp(uebung())});
    d.append({QStringLiteral("Screens\\Nachspuren2.bmp"), Dateihilfen::bmp(test())});
    for (const Ansage& a : kAnsagen)
        d.append({QString::fromUtf8(a.pfad), Klaenge::wave(sprecher.wort(QString::fromUtf8(a.text)))});
    return d;
}

}  // namespace Nachspurendaten
