/*
 * Collects the files the initial-sound exercises read from the sample store, each as a
 * Windows-style path relative to the store together with its bytes. Backgrounds are drawn on an
 * 800 x 600 gradient at the Anlautlayout places, prompts are spoken by the shared Sprecher and
 * effects are synthesised. The small store also gets the second picture set of the keys in
 * kZweiteSets. Sample children's files are first read back from the store and added only in the
 * cases checked below, so a later run leaves files that have changed alone.
 */
#include "datagen/tabelle_anlaute.h"

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "datagen/bilder.h"
#include "datagen/dateihilfen.h"
#include "datagen/klaenge.h"
#include "datagen/tabellen.h"
#include "exercises/sounds/anlautlayout.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/twips.h"

namespace Anlautdaten {

namespace {

struct Ansage {
    const char* pfad;
    const char* text;
};
const Ansage kAnsagen[] = {
    {"wav\\wie.wav", "wie"},
    {"wav\\bibu.wav", "Welcher Lautsprecher sagt diesen Laut? Drücke den Knopf darunter!"},
    {"wav\\Hebelhinweis.wav", "Prima! Ziehe am Hebel, dann bekommst du eine neue Aufgabe."},
    {"wav\\Welchen Laut hörst du bei dem Wort.wav", "Welchen Laut hörst du bei dem Wort"},
    {"wav\\Am Anfang.wav", "am Anfang?"},
    {"wav\\und.wav", "und"},
    {"wav\\anlautvgl.wav", "Welche zwei Bilder fangen mit dem gleichen Laut an? Drücke die Knöpfe unter den beiden Bildern!"},
};

struct Geraeusch {
    const char* pfad;
    Tabellen::Effektart art;
};
const Geraeusch kGeraeusche[] = {
    {"wav\\knopf.wav", Tabellen::Effektart::Knopf},
    {"wav\\points.wav", Tabellen::Effektart::Schalter},
};

// Keys of the sound groups whose second picture set the small store holds as well, so that the comparing
// exercise finds pairs there too (the full store holds every set).
const char* const kZweiteSets[] = {"t", "d", "u", "o", "b", "p", "n", "m", "w", "f"};

// A child whose memory deals 16 cards.
const char kMemoKind[] = "Klassen\\2b\\Sofia\\Sofia.lg7";

// Sample children: one with results in every per-sound file, one who writes only capitals.
const char kErgebnisKind[] = "Klassen\\2b\\Mia\\Mia";
const char kGrossKind[] = "Klassen\\2b\\Paul\\Paul.lg1";
// A per-sound result: record laut holds the mean as a double, and record 35 + laut holds the count
// as a 16-bit number.
struct Ergebnis {
    int laut;
    double mittel;
    qint16 anzahl;
};
// Example: {8, 2.5, 4} puts 2.5 in record 8 and 4 in record 43; the four rows fill records 1, 4,
// 8, 28 and 36, 39, 43, 63.
const Ergebnis kErgebnisse[] = {{1, 1, 3}, {4, 2, 2}, {8, 2.5, 4}, {28, 2.6, 5}};
const char* const kErgebnisDateien[] = {".lg4", ".lg8", ".lg3"};

// Passes left, top, width and height each through px, so the drawing sits on the same Anlautlayout
// places the exercise reads.
QRectF ort(const Anlautlayout::Ort& o) { return QRectF(px(o.links), px(o.oben), px(o.breite), px(o.hoehe)); }

// Every point is a fraction of r's width and height, so the speaker scales with its box; both arcs
// run from -60 to +60 degrees, since Qt counts angles in sixteenths of a degree.
void lautsprecher(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(255, 209, 102));
    const double w = r.width(), h = r.height();
    QPainterPath k;
    k.moveTo(r.left() + w * 0.1, r.top() + h * 0.35);
    k.lineTo(r.left() + w * 0.35, r.top() + h * 0.35);
    k.lineTo(r.left() + w * 0.6, r.top() + h * 0.12);
    k.lineTo(r.left() + w * 0.6, r.top() + h * 0.88);
    k.lineTo(r.left() + w * 0.35, r.top() + h * 0.65);
    k.lineTo(r.left() + w * 0.1, r.top() + h * 0.65);
    k.closeSubpath();
    p.drawPath(k);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(r.left() + w * 0.45, r.top() + h * 0.3, w * 0.3, h * 0.4), -60 * 16, 120 * 16);
    p.drawArc(QRectF(r.left() + w * 0.45, r.top() + h * 0.15, w * 0.5, h * 0.7), -60 * 16, 120 * 16);
}

QImage grund(const QColor& oben, const QColor& unten) {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, oben);
    g.setColorAt(1, unten);
    p.fillRect(b.rect(), g);
    return b;
}

// Letters by pictures: four speakers on a shelf, the card with the letter and its picture below.
QImage bibuBild() {
    QImage b = grund(QColor(255, 240, 200), QColor(250, 215, 160));
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(168, 218, 220));
    p.drawRoundedRect(QRectF(70, 150, 560, 130), 18, 18);
    for (int i = 1; i <= 4; ++i) {
        const QRectF r = ort(Anlautlayout::imgSprecher[i]);
        p.setPen(QPen(QColor(43, 45, 66), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(-6, -6, 6, 6));
        lautsprecher(p, r);
    }
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(245, 340, 390, 140), 18, 18);
    p.end();
    return b;
}

// Comparing initial sounds: four speakers, four picture frames and a sign for the letter.
QImage vergleichBild() {
    QImage b = grund(QColor(215, 240, 255), QColor(190, 230, 200));
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    // For each place: the speaker, a line down to a frame 14 px larger than Bildauswahl[i], and a
    // line from the frame's bottom centre to the top of button vglKnopf[i].
    for (int i = 1; i <= 4; ++i) {
        const QRectF s = ort(Anlautlayout::imgSprecher[i]);
        p.setPen(QPen(QColor(43, 45, 66), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(s.adjusted(-6, -6, 6, 6));
        lautsprecher(p, s);
        const QRectF r = ort(Anlautlayout::Bildauswahl[i]).adjusted(-14, -14, 14, 14);
        p.setPen(QPen(QColor(43, 45, 66), 3));
        p.drawLine(QPointF(s.center().x(), s.bottom() + 6), QPointF(r.center().x(), r.top()));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(r, 10, 10);
        const QRectF k = ort(Anlautlayout::vglKnopf[i]);
        p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(k.center().x(), k.top()));
    }
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(ort(Anlautlayout::vglGross).adjusted(-8, -8, 8, 8), 12, 12);
    p.end();
    return b;
}

// The memory: a board under the 7 x 7 card places, the players' corner.
QImage memoBild() {
    QImage b = grund(QColor(200, 235, 200), QColor(160, 210, 170));
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(120, 80, 50));
    // Six steps of 1050 plus 720 give a span of 7020 across seven places, starting from the first
    // at (1680, 525); the board reaches 14 px beyond on each side, hence -14 and +28.
    p.drawRoundedRect(QRectF(px(1680) - 14, px(525) - 14, px(6 * 1050 + 720) + 28, px(6 * 1050 + 720) + 28), 16, 16);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(640, 60, 130, 260), 14, 14);
    p.end();
    return b;
}

// For each of the 70 records the loop looks for a row whose laut, or laut + 35, equals the record
// number, and otherwise keeps a 16-bit 0; a laut above 35 would land among the counts.
QByteArray ergebnisse() {
    QByteArray s;
    for (int r = 1; r <= 70; ++r) {
        Wert w = Wert::int16(0);
        for (const Ergebnis& e : kErgebnisse) {
            if (r == e.laut) w = Wert::dbl(e.mittel);
            if (r == 35 + e.laut) w = Wert::int16(e.anzahl);
        }
        s += Satz::kodiereWert(w);
    }
    return s;
}

}  // namespace

QList<Datei> dateien(Klaenge::Sprecher& sprecher, const QString& ablage, bool klein) {
    QList<Datei> d;
    d.append({QStringLiteral("screens\\bibu.bmp"), Dateihilfen::bmp(bibuBild())});
    d.append({QStringLiteral("screens\\AnlautVgl.bmp"), Dateihilfen::bmp(vergleichBild())});
    d.append({QStringLiteral("screens\\Memo.bmp"), Dateihilfen::bmp(memoBild())});
    // For each key named in kZweiteSets that has at least two words, the second word's 48 x 48
    // card, the key's held sound and the sound-then-word wave go to folder 2; keys with only one
    // word are skipped.
    if (klein)
        for (const Tabellen::Taste& t : Tabellen::tasten())
            for (const char* zweit : kZweiteSets)
                if (qstrcmp(t.name, zweit) == 0 && t.woerter.size() >= 2) {
                    const Tabellen::Bildwort& w = t.woerter[1];
                    const QString name = QString::fromUtf8(t.name);
                    d.append({QStringLiteral("Zodevivaz\\2\\%1.gif").arg(name),
                              Bilder::gif(Bilder::karte(QString::fromUtf8(w.wort), QString::fromUtf8(w.emoji), 48, 48))});
                    d.append({QStringLiteral("Zodevivaz\\2\\%1.wav").arg(name), Klaenge::wave(sprecher.laut(t.laut))});
                    d.append({QStringLiteral("Zodevivaz\\2\\Anlaut_%1.wav").arg(name),
                              Klaenge::wave(sprecher.anlaut(t.laut, QString::fromUtf8(w.wort)))});
                }
    for (const Ansage& a : kAnsagen) d.append({QString::fromUtf8(a.pfad), Klaenge::wave(sprecher.wort(QString::fromUtf8(a.text)))});
    for (const Geraeusch& g : kGeraeusche) d.append({QString::fromUtf8(g.pfad), Klaenge::wave(Klaenge::effekt(g.art))});

    const QString basis = ablage.endsWith(QLatin1Char('/')) ? ablage : ablage + QLatin1Char('/');
    for (const char* endung : kErgebnisDateien) {
        const QString pfad = QString::fromUtf8(kErgebnisKind) + QLatin1String(endung);
        // Each of the three files is checked on its own, so one that a child has changed does not
        // stop the others.
        if (Dateihilfen::nochNeu(basis + pfad, 70)) d.append({pfad, ergebnisse()});
    }
    {
        // Only a new account's 48 becomes 16.
        SatzLeser memo;
        // Written when the file cannot be opened or record 1 is 48; after that it holds 16, so
        // later runs leave it alone, as they do any other value already there.
        if (!memo.oeffnen(basis + QString::fromUtf8(kMemoKind), 1) || memo.wert(1).gleich(48))
            d.append({QString::fromUtf8(kMemoKind), Satz::kodiereWert(Wert::int16(16))});
    }
    // Paul writes only capitals: record 13 of his settings is 2, the others as a new account has them.
    {
        QFile f(Pfad::aufloesen(basis + QString::fromUtf8(kGrossKind)));
        // At most 17 records are read; a missing file gives an empty array, the loop below then
        // never runs, neu stays true and the settings are written.
        QByteArray einstellungen = f.open(QIODevice::ReadOnly) ? f.read(Satzlaenge * 17) : QByteArray();
        bool neu = true;
        try {
            // The && stops decoding at the first record that is not 1; a record that fails to
            // decode throws, and the file is then left as it is.
            for (int r = 0; r * Satzlaenge < einstellungen.size(); ++r)
                neu = neu && Satz::dekodiereWert(einstellungen.mid(r * Satzlaenge, Satzlaenge)).zahl() == 1;
        } catch (const LaufzeitFehler&) {
            neu = false;
        }
        if (neu) {
            QByteArray s;
            // Record 13 gets 2 and all others 1; the file then no longer holds only 1s, so later
            // runs skip it.
            for (int r = 1; r <= 17; ++r) s += Satz::kodiereWert(Wert::int16(r == 13 ? 2 : 1));
            d.append({QString::fromUtf8(kGrossKind), s});
        }
    }
    return d;
}

}  // namespace Anlautdaten
