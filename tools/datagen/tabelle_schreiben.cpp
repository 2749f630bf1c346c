/*
 * Collects the files the writing screen and the story gallery read from the sample store: two
 * backgrounds, four effect sounds and files for two sample children. Stories are QTextDocuments
 * written as RTF; one holds an embedded picture and one mixes fonts, colours and styles. A
 * settings file is 17 16-bit records that a new account holds as 1, built by einstellungen with
 * chosen records changed. A child's files are added only when the store shows them still unused,
 * so later runs keep what children wrote.
 */
#include "datagen/tabelle_schreiben.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "datagen/dateihilfen.h"
#include "datagen/klaenge.h"
#include "konto/satzdatei.h"
#include "platform/richtext/rtfbild.h"
#include "platform/richtext/rtfleser.h"
#include "platform/richtext/rtfschreiber.h"

namespace Schreibdaten {

namespace {

struct Geraeusch {
    const char* pfad;
    Tabellen::Effektart art;
};
const Geraeusch kGeraeusche[] = {
    {"wav\\papier.wav", Tabellen::Effektart::Dreh},      // a sheet turned over
    {"wav\\Brille.wav", Tabellen::Effektart::Schalter},  // a story shown or hidden in the gallery
    {"wav\\Knopf2.wav", Tabellen::Effektart::Knopf},     // a child chosen in the gallery, a format button
    {"wav\\klecks.wav", Tabellen::Effektart::Leertaste}, // a blob of colour: a soft, low tap
};

// 800 x 600: a writing desk, the paper area, the shelf of story sheets and the keyboard's place.
QImage hintergrund() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient holz(0, 0, 0, 600);
    holz.setColorAt(0, QColor(255, 236, 179));
    holz.setColorAt(1, QColor(240, 200, 140));
    p.fillRect(b.rect(), holz);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(14, 12, 635, 306), 12, 12);    // around the paper
    p.setBrush(QColor(200, 150, 100));
    p.drawRoundedRect(QRectF(20, 335, 600, 100), 10, 10);   // the shelf of the story sheets
    p.setBrush(QColor(170, 215, 245));
    p.drawRoundedRect(QRectF(650, 12, 140, 250), 12, 12);   // the machine side
    return b;
}

// 800 x 600: a wall with the reading board, the sheets' rail and the list of children.
QImage galerie() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wand(0, 0, 0, 600);
    wand.setColorAt(0, QColor(205, 230, 250));
    wand.setColorAt(1, QColor(235, 245, 225));
    p.fillRect(b.rect(), wand);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(16, 18, 618, 405), 12, 12);   // around the story box
    p.setBrush(QColor(200, 150, 100));
    p.drawRoundedRect(QRectF(10, 445, 640, 90), 10, 10);   // the rail of the sheets
    p.setBrush(QColor(255, 236, 179));
    p.drawRoundedRect(QRectF(656, 145, 136, 355), 12, 12); // behind the list of children
    return b;
}

// A character format with one font family, point size and colour, black unless a colour is given.
QTextCharFormat zeichen(const char* schrift, qreal groesse, QColor farbe = Qt::black) {
    QTextCharFormat f;
    f.setFontFamilies({QString::fromUtf8(schrift)});
    f.setFontPointSize(groesse);
    f.setForeground(farbe);
    return f;
}

// Story n: 1 and 2 are plain Arial 12, 3 is a title with a drawn 64 x 64 house in a new block, and
// any other n is one sentence in three fonts, sizes and colours with bold, italic and underline.
QByteArray geschichte(int n) {
    QTextDocument dok;
    QTextCursor c(&dok);
    const QTextCharFormat normal = zeichen("Arial", 12);
    switch (n) {
    case 1:
        c.insertText(QStringLiteral("Ich habe einen Hund. Er heißt Bello."), normal);
        break;
    case 2:
        c.insertText(QStringLiteral("Das ist mein Geheimnis."), normal);
        break;
    case 3: {
        c.insertText(QStringLiteral("Mein Haus"), normal);
        c.insertBlock();
        QImage haus(64, 64, QImage::Format_ARGB32);
        haus.fill(Qt::transparent);
        QPainter p(&haus);
        p.setPen(QPen(QColor(43, 45, 66), 3));
        p.setBrush(QColor(240, 120, 80));
        p.drawPolygon(QPolygonF({QPointF(6, 30), QPointF(32, 6), QPointF(58, 30)}));
        p.setBrush(QColor(255, 236, 179));
        p.drawRect(12, 30, 40, 30);
        // The painter is ended before the image goes to Rtf::bildEinfuegen, so the house is fully
        // drawn.
        p.end();
        Rtf::bildEinfuegen(c, haus);
        break;
    }
    default: {
        c.insertText(QStringLiteral("Der "), zeichen("Comic Sans MS", 20, QColor(255, 0, 0)));
        QTextCharFormat fett = zeichen("Arial", 12, QColor(0, 0, 255));
        fett.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("große "), fett);
        QTextCharFormat schraeg = zeichen("Times New Roman", 28);
        schraeg.setFontItalic(true);
        schraeg.setFontUnderline(true);
        c.insertText(QStringLiteral("Drache"), schraeg);
        break;
    }
    }
    return Rtf::schreiben(dok);
}

// The settings file of a new account (records 1-17 all 1) with the given records changed.
QByteArray einstellungen(std::initializer_list<std::pair<int, qint16>> anders) {
    // w[0] is never written out, so records run from 1 to 17 and each changed record number must
    // lie in that range; {{2, 0}, {11, 3}} gives 1, 0, 1, ... with 3 at record 11.
    qint16 w[18];
    for (qint16& x : w) x = 1;
    for (const auto& [satz, wert] : anders) w[satz] = wert;
    QByteArray d;
    for (int i = 1; i <= 17; ++i) d += Satz::kodiereWert(Wert::int16(w[i]));
    return d;
}

}  // namespace

QList<Datei> dateien(const QString& ablage) {
    QList<Datei> d;
    d.append({QStringLiteral("screens\\Zezovavi.bmp"), Dateihilfen::bmp(hintergrund())});
    d.append({QStringLiteral("screens\\Textgalerie.bmp"), Dateihilfen::bmp(galerie())});
    for (const Geraeusch& g : kGeraeusche) d.append({QString::fromUtf8(g.pfad), Klaenge::wave(Klaenge::effekt(g.art))});

    const QString basis = ablage.endsWith(QLatin1Char('/')) ? ablage : ablage + QLatin1Char('/');
    const QString jonas = QStringLiteral("Klassen\\1a\\%1\\").arg(QString::fromUtf8(kGeschichtenKind));
    // The stories count as empty only when none of the four has text apart from pictures, as
    // Rtf::textOhneBilderDatei reads them.
    bool leer = true;
    for (int n = 1; n <= 4; ++n)
        leer = leer && Rtf::textOhneBilderDatei(basis + jonas + QStringLiteral("Text%1.rtf").arg(n)).isEmpty();
    const QString jonasLg1 = jonas + QString::fromUtf8(kGeschichtenKind) + QStringLiteral(".lg1");
    // Stories and settings are added in one branch, only when both checks pass, so they are
    // written together or not at all.
    if (leer && Dateihilfen::nochNeu(basis + jonasLg1, 17, 1)) {
        for (int n = 1; n <= 4; ++n) d.append({jonas + QStringLiteral("Text%1.rtf").arg(n), geschichte(n)});
        // Record 2 becomes 0 and record 11 becomes 3; all others stay 1.
        d.append({jonasLg1, einstellungen({{2, 0}, {11, 3}})});
    }
    const QString mehmetLg1 = QStringLiteral("Klassen\\1a\\%1\\%1.lg1").arg(QString::fromUtf8(kGrossKind));
    // The second child gets a settings file alone, with record 13 set to 2 and record 14 set to 3,
    // under the same new-account check.
    if (Dateihilfen::nochNeu(basis + mehmetLg1, 17, 1)) d.append({mehmetLg1, einstellungen({{13, 2}, {14, 3}})});
    return d;
}

}  // namespace Schreibdaten
