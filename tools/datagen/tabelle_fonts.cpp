#include "datagen/tabelle_fonts.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "datagen/dateihilfen.h"
#include "datagen/klaenge.h"

namespace Fontsdaten {

namespace {

struct Ansage {
    const char* pfad;
    const char* text;
};
// The robot's instruction is "Klicke jedes" + the letter + "an", then the hint to the eye. "wie.wav" and
// the lever hint "Hebelhinweis.wav" come with the initial-sound exercises' files.
const Ansage kAnsagen[] = {
    {"wav\\Klicke jedes.wav", "Klicke jedes"},
    {"wav\\an.wav", "an."},
    {"wav\\fontsAuge.wav", "Wenn du fertig bist, klicke auf das Auge."},
    {"wav\\Es fehlt noch.wav", "Es fehlt noch"},
    {"wav\\Es fehlen noch.wav", "Es fehlen noch"},
    {"wav\\Keiner der roten Buchstaben ist ein.wav", "Keiner der roten Buchstaben ist ein"},
    {"wav\\dik_ein.wav", "ein"},
    {"wav\\dik_zwei.wav", "zwei"},
    {"wav\\dik_drei.wav", "drei"},
    {"wav\\dik_vier.wav", "vier"},
    {"wav\\dik_fünf.wav", "fünf"},
    {"wav\\dik_sechs.wav", "sechs"},
    {"wav\\dik_sieben.wav", "sieben"},
    {"wav\\dik_acht.wav", "acht"},
    {"wav\\dik_neun.wav", "neun"},
    {"wav\\dik_zehn.wav", "zehn"},
    {"wav\\dik_elf.wav", "elf"},
    {"wav\\dik_zwölf.wav", "zwölf"},
    {"wav\\dik_dreizehn.wav", "dreizehn"},
    {"wav\\dik_vierzehn.wav", "vierzehn"},
    {"wav\\dik_fünfzehn.wav", "fünfzehn"},
    {"wav\\dik_sechzehn.wav", "sechzehn"},
    {"wav\\dik_siebzehn.wav", "siebzehn"},
    {"wav\\dik_achtzehn.wav", "achtzehn"},
    {"wav\\dik_neunzehn.wav", "neunzehn"},
    {"wav\\dik_zwanzig.wav", "zwanzig"},
};

// 800 x 600: the letter board in the middle, the key picture's frame and the loudspeaker on the left, the
// eye's and the lever's panel on the right.
QImage hintergrund() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(255, 243, 214));
    himmel.setColorAt(1, QColor(214, 238, 222));
    p.fillRect(b.rect(), himmel);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    // the board the letters lie on
    p.setBrush(QColor(255, 255, 250));
    p.drawRoundedRect(QRectF(158, 28, 490, 470), 22, 22);
    // left: the key picture's frame, the loudspeaker
    p.setBrush(QColor(168, 218, 220));
    p.drawRoundedRect(QRectF(12, 20, 134, 238), 14, 14);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(46, 43, 62, 62), 8, 8);
    p.setBrush(QColor(69, 123, 157));
    p.drawRect(QRectF(72, 196, 16, 30));
    QPainterPath trichter;
    trichter.moveTo(88, 196);
    trichter.lineTo(108, 180);
    trichter.lineTo(108, 242);
    trichter.lineTo(88, 226);
    trichter.closeSubpath();
    p.drawPath(trichter);
    p.setBrush(Qt::NoBrush);
    for (int r : {8, 15}) p.drawArc(QRectF(108 - r, 211 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    // right: the panel of the meter, the eye and the lever
    p.setBrush(QColor(69, 123, 157));
    p.drawRoundedRect(QRectF(656, 8, 136, 500), 16, 16);
    // the child's name box, with room above and below the name; the case switch brings its own picture and
    // needs no strip, which would stay empty where the switch is hidden
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(662, 10, 124, 30), 8, 8);
    p.end();
    return b;
}

}  // namespace

QList<Datei> dateien(Klaenge::Sprecher& sprecher) {
    QList<Datei> d;
    d.append({QStringLiteral("screens\\fonts.bmp"), Dateihilfen::bmp(hintergrund())});
    for (const Ansage& a : kAnsagen)
        d.append({QString::fromUtf8(a.pfad), Klaenge::wave(sprecher.wort(QString::fromUtf8(a.text)))});
    return d;
}

}  // namespace Fontsdaten
