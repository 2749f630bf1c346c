#include "datagen/tabelle_wortkette.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "datagen/dateihilfen.h"
#include "datagen/klaenge.h"
#include "datagen/tabellen.h"
#include "konto/satzdatei.h"

namespace Wortkettendaten {

namespace {

// The prompt robot's hints, one per prompt state, and the eye's word for an unchanged word.
struct Hinweis {
    const char* pfad;
    const char* text;
};
const Hinweis kHinweise[] = {
    {"wav\\verwandeln2_0.wav", "Verwandle das Wort! Ziehe an einem Buchstabenhebel, dann fällt der Buchstabe in das Wort."},
    {"wav\\verwandeln2_1.wav", "Mit den gelben Hebeln schiebst du das Wort nach links oder nach rechts. So wählst du den Buchstaben, "
                               "der getauscht wird."},
    {"wav\\verwandeln2_2.wav", "Ziehe an einem Buchstabenhebel. Der Buchstabe fällt in das Feld unter dem Trichter."},
    {"wav\\verwandeln2_3-1.wav", "Du hast schon einen Buchstaben eingesetzt. Prüfe das Wort mit dem Auge, oder nimm den Buchstaben "
                                 "mit dem grünen Hebel zurück."},
    {"wav\\verwandeln2_3-2.wav", "Klicke auf das Auge. Dann sage ich dir, ob ich das Wort kenne."},
    {"wav\\verwandeln2_4.wav", "Prima! Das Wort gehört jetzt zu deiner Kette. Verwandle es weiter!"},
    {"wav\\verwandeln2_5.wav", "Versuche es mit einem anderen Buchstaben, oder an einer anderen Stelle."},
    {"wav\\verwandeln2_6.wav", "Nimm den Buchstaben zuerst mit dem grünen Hebel zurück."},
    {"wav2\\unverändert.wav", "Du hast das Wort noch nicht verändert."},
};

struct Geraeusch {
    const char* pfad;
    Tabellen::Effektart art;
};
const Geraeusch kGeraeusche[] = {
    {"wav\\hebelkaputt.wav", Tabellen::Effektart::Falsch},  // a refused lever
    {"wav\\auge.wav", Tabellen::Effektart::Knopf},          // the eye blinks
    {"wav\\roboter.wav", Tabellen::Effektart::Schalter},    // the prompt robot switches on
};

// The sample child with chains played: records 1 to 5 of its ".lg9".
const char kKind[] = "Klassen\\1a\\Emma\\Emma.lg9";
constexpr qint16 kKetten[5] = {10, 4, 6, 15, 7};

// The letters a tile or an offered letter can show, and the key whose sound each makes.
struct Buchstabe {
    const char* name;
    const char* taste;
};
const Buchstabe kBuchstaben[] = {
    {"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"E", "e"}, {"F", "f"}, {"G", "g"}, {"H", "h"}, {"I", "i"}, {"J", "j"},
    {"K", "k"}, {"L", "l"}, {"M", "m"}, {"N", "n"}, {"O", "o"}, {"P", "p"}, {"Q", "qu"}, {"R", "r"}, {"S", "s"}, {"T", "t"},
    {"U", "u"}, {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"}, {"Z", "z"}, {"Ä", "ä"}, {"Ö", "ö"}, {"Ü", "ü"},
};

// 800 x 600: sky, the letter machine with its funnel over the drop point, the word track and the chain board.
QImage hintergrund() {
    QImage b(800, 600, QImage::Format_RGB32);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(170, 215, 245));
    himmel.setColorAt(1, QColor(235, 245, 225));
    p.fillRect(b.rect(), himmel);
    p.setPen(QPen(QColor(43, 45, 66), 3));
    // the letter machine: the column, the levers' panel
    p.setBrush(QColor(255, 236, 179));
    p.drawRoundedRect(QRectF(236, 20, 200, 290), 16, 16);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(248, 30, 50, 268), 8, 8);
    // the funnel over the drop point
    QPainterPath trichter;
    trichter.moveTo(240, 290);
    trichter.lineTo(306, 290);
    trichter.lineTo(284, 314);
    trichter.lineTo(262, 314);
    trichter.closeSubpath();
    p.setBrush(QColor(239, 71, 111));
    p.drawPath(trichter);
    // the word track the tiles slide on, and the slot below the drop point
    p.setBrush(QColor(69, 123, 157));
    p.drawRoundedRect(QRectF(16, 378, 540, 10), 4, 4);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(250, 388, 44, 52), 6, 6);
    // the levers' floor and the chain board
    p.setBrush(QColor(168, 218, 220));
    p.drawRoundedRect(QRectF(130, 430, 400, 110), 14, 14);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(550, 8, 242, 284), 14, 14);
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRectF(16, 548, 500, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Wörterkette"));
    p.end();
    return b;
}

const Tabellen::Laut* tastenlaut(const char* taste) {
    for (const auto& t : Tabellen::tasten())
        if (qstrcmp(t.name, taste) == 0) return &t.laut;
    return nullptr;
}

bool schonAngesagt(const QString& pfad) {
    for (const auto& a : Tabellen::ansagen())
        if (QString::fromUtf8(a.pfad).compare(pfad, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QList<Datei> dateien(Klaenge::Sprecher& sprecher, const QString& ablage) {
    QList<Datei> d;
    d.append({QStringLiteral("screens\\verwandeln2.bmp"), Dateihilfen::bmp(hintergrund())});
    for (const Hinweis& h : kHinweise)
        d.append({QString::fromUtf8(h.pfad), Klaenge::wave(sprecher.wort(QString::fromUtf8(h.text)))});
    for (const Geraeusch& g : kGeraeusche) d.append({QString::fromUtf8(g.pfad), Klaenge::wave(Klaenge::effekt(g.art))});
    for (const Buchstabe& b : kBuchstaben) {
        const QString pfad = QStringLiteral("wav\\%1.wav").arg(QString::fromUtf8(b.name));
        const Tabellen::Laut* laut = tastenlaut(b.taste);
        if (laut && !schonAngesagt(pfad)) d.append({pfad, Klaenge::wave(sprecher.laut(*laut))});
    }
    const QString basis = ablage.endsWith(QLatin1Char('/')) ? ablage : ablage + QLatin1Char('/');
    if (Dateihilfen::nochNeu(basis + QString::fromUtf8(kKind), 6)) {
        QByteArray saetze;
        for (qint16 w : kKetten) saetze += Satz::kodiereWert(Wert::int16(w));
        d.append({QString::fromUtf8(kKind), saetze});
    }
    return d;
}

}  // namespace Wortkettendaten
