/*
 * Produces the writing machine's and the word-turning machine's files, then adjusts the sample
 * children's progress. schreiben() is the one entry point. It draws both 800 x 600 backgrounds and
 * writes, for each vocabulary word, a picture card, the spoken word and files that say its letters
 * one after another. It then writes the machine's sentences and effects, "Q.wav" for the picture
 * sets of key 1, and the word-turning pairs with their sentence pieces. Everything goes out
 * through the Ausgabe passed in, except in lernstaende(), called last, which edits account files
 * that already exist in the store.
 */
#include "datagen/woerter.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "konto/satzdatei.h"
#include "core/wortschatz.h"
#include "exercises/words/verwandelnstand.h"
#include "datagen/bilder.h"
#include "datagen/klaenge.h"
#include "datagen/tabellen.h"
#include "platform/pfade.h"

namespace Woerter {

namespace {

// The picture of each writing word ("" draws the initial letter and the word).
const QHash<QString, const char*>& emojis() {
    // Looked up by the exact word, case included. A word missing here gets "" from value(), so its
    // card draws the initial letter and the word.
    static const QHash<QString, const char*> h = {
        {"Oma", "👵"}, {"Opa", "👴"}, {"Öl", "🛢️"}, {"Tal", "🏞️"}, {"Wal", "🐋"}, {"Bus", "🚌"}, {"Los", "🎟️"},
        {"Mama", "👩"}, {"Papa", "👨"}, {"Mofa", "🛵"}, {"Sofa", "🛋️"}, {"Foto", "📷"}, {"Kino", "🎬"},
        {"Dino", "🦕"}, {"Popo", "🍑"}, {"Judo", "🥋"}, {"Karo", "🔶"}, {"Kanu", "🛶"}, {"Dame", "👸"},
        {"Dose", "🥫"}, {"Löwe", "🦁"}, {"Note", "🎵"}, {"Rose", "🌹"}, {"Hose", "👖"}, {"Rute", "🎣"},
        {"Hüte", "👒"}, {"Lupe", "🔍"}, {"Wabe", "🍯"}, {"Tüte", "🛍️"}, {"Rabe", "🐦‍⬛"}, {"Hupe", "📯"},
        {"Nase", "👃"}, {"Hase", "🐇"}, {"Esel", "🫏"}, {"Igel", "🦔"}, {"Datum", "📅"}, {"Kamin", "🔥"},
        {"Fasan", "🦃"}, {"Pokal", "🏆"}, {"Pedal", "🚲"}, {"Ananas", "🍍"}, {"Kamera", "📷"}, {"Salami", "🍕"},
        {"Amerika", "🌎"}, {"Pelikan", "🦩"}, {"Telefon", "☎️"}, {"Medizin", "💊"}, {"Kamel", "🐫"},
        {"Regal", "📚"}, {"Lawine", "🏔️"}, {"Kanone", "💣"}, {"Rakete", "🚀"}, {"Kapuze", "🧥"},
        {"Tapete", "🖼️"}, {"Karate", "🥋"}, {"Melone", "🍈"}, {"Tomate", "🍅"}, {"Banane", "🍌"},
        {"Rosine", "🍇"}, {"Karawane", "🐪"}, {"Limonade", "🍋"}, {"Faden", "🧵"}, {"Kugel", "🔮"},
        {"Laden", "🏪"}, {"Nagel", "🔩"}, {"Nadel", "🪡"}, {"Nudel", "🍝"}, {"Regen", "🌧️"}, {"Wagen", "🚗"},
        {"Besen", "🧹"}, {"Haken", "🪝"}, {"Nebel", "🌫️"}, {"Hügel", "⛰️"}, {"Kegel", "🎳"}, {"Kabel", "🔌"},
        {"Pudel", "🐩"}, {"Hotel", "🏨"}, {"Bogen", "🏹"}, {"Gabel", "🍴"}, {"Hafen", "⚓"}, {"Segel", "⛵"},
        {"Küken", "🐥"}, {"Pilze", "🍄"}, {"Zebra", "🦓"}, {"Tante", "👩"}, {"Zirkus", "🎪"}, {"Sultan", "👳"},
        {"Kürbis", "🎃"}, {"Tandem", "🚲"}, {"Fotograf", "📸"}, {"Mikrofon", "🎤"}, {"Tulpe", "🌷"},
        {"Salbe", "🧴"}, {"Birne", "🍐"}, {"Kiste", "📦"}, {"Lampe", "💡"}, {"Palme", "🌴"}, {"Weste", "🦺"},
        {"Wunde", "🩹"}, {"Wüste", "🏜️"}, {"Hunde", "🐕"}, {"Taste", "⌨️"}, {"Maske", "🎭"}, {"Bombe", "💣"},
        {"Falke", "🦅"}, {"Ente", "🦆"}, {"Tinte", "🖋️"}, {"Perle", "🦪"}, {"Wolke", "☁️"}, {"Bürste", "🪥"},
        {"Matrose", "⚓"}, {"Sandale", "🩴"}, {"Zitrone", "🍋"}, {"Mandarine", "🍊"}, {"Pampelmuse", "🍊"},
        {"Laterne", "🏮"}, {"Ampel", "🚦"}, {"Insel", "🏝️"}, {"Pinsel", "🖌️"}, {"Tempel", "🛕"},
        {"Nudeln", "🍜"}, {"Felsen", "🪨"}, {"Mantel", "🧥"}, {"Balken", "🪵"}, {"Ferkel", "🐖"},
        {"Korken", "🍾"}, {"Kordel", "🪢"}, {"Lastwagen", "🚛"}, {"Regenbogen", "🌈"}, {"Film", "🎞️"},
        {"Salz", "🧂"}, {"Dorf", "🏘️"}, {"Herz", "❤️"}, {"Holz", "🪵"}, {"Golf", "⛳"}, {"Polizist", "👮"},
        {"Glas", "🥛"}, {"Klo", "🚽"}, {"Gras", "🌱"}, {"Kran", "🏗️"}, {"Oase", "🌴"}, {"Bluse", "👚"},
        {"Kröte", "🐸"}, {"Blume", "🌼"}, {"Krone", "👑"}, {"Brezel", "🥨"}, {"Knoten", "🪢"}, {"Knospe", "🌱"},
        {"Krokus", "🌷"}, {"Praline", "🍫"}, {"Krokodil", "🐊"},
    };
    return h;
}

// What the writing machine says, each file named after its words.
const char* const kSaetze[][2] = {
    {"wav\\kommt erst später in dem Wort vor.wav", "kommt erst später in dem Wort vor."},
    {"wav\\kam schon in dem Wort vor.wav", "kam schon in dem Wort vor."},
    {"wav\\kommt nicht in dem Wort vor.wav", "kommt nicht in dem Wort vor."},
    {"wav\\Du sollst das Wort.wav", "Du sollst das Wort"},
    {"wav\\schreiben.wav", "schreiben."},
    {"wav\\Welchen Laut hörst du am Anfang.wav", "Welchen Laut hörst du am Anfang?"},
    {"wav\\Bis jetzt hast du geschrieben.wav", "Bis jetzt hast du geschrieben:"},
    {"wav\\Was hörst du danach.wav", "Was hörst du danach?"},
    {"wav\\Hebelhinweis.wav", "Zieh am Hebel, dann bekommst du ein neues Wort."},
};

// Short effects of the machine.
const std::pair<const char*, Tabellen::Effektart> kEffekte[] = {
    {"wav\\points.wav", Tabellen::Effektart::Knopf},
    {"wav\\points2.wav", Tabellen::Effektart::Schalter},
};

// The sentence pieces of the word-turning machine ("wav2\<piece>.wav") and what each says.
const char* const kStuecke[][2] = {
    {"verwandle", "Verwandle"}, {"in", "in"}, {"kenneichnicht", "Kenne ich nicht."},
    {"welchestelleindemwort", "Welche Stelle in dem Wort"}, {"andersklingtalsin", "anders klingt als in"},
    {"duhastdaswort", "Du hast das Wort"}, {"nichtin", "nicht in"}, {"verwandeltsondernin", "verwandelt, sondern in"},
    {"stelleschongefunden", "Die Stelle hast du schon gefunden."}, {"hastdu", "Hast du"}, {"verwandelt", "verwandelt?"},
    {"auge", "Dann klick auf das Auge."}, {"lilahebel", "Zieh am lila Hebel."}, {"wortzurückin", "Verwandle das Wort zurück in"},
    {"welcherbuchstabe", "Welcher Buchstabe fehlt, damit das Wort"}, {"heißt", "heißt?"},
    {"sucherichtigenbuchstaben", "Suche den richtigen Buchstaben."}, {"verschiebedaswort", "Verschiebe das Wort."},
    {"dannsucherichtigenbuchstaben", "Dann suche den richtigen Buchstaben."},
};

// Children with a word-turning level of their own: level, points.
struct Turnstand {
    const char* klasse;
    const char* kind;
    int stufe;
    int punkte;
};
// lernstaende() writes these to records 1 and 2 of the child's ".lg5": Jonas gets level 1 with 9
// points, Lea level 6 with none.
const Turnstand kTurnstaende[] = {{"1a", "Jonas", 1, 9}, {"1a", "Lea", 6, 0}};

// Children of the sample classes with a progress of their own: stage, points, capitals only.
struct Lernstand {
    const char* klasse;
    const char* kind;
    int stufe;
    int punkte;
    // When true, record 13 of the child's ".lg1" is set to 2; when false, that file is left
    // untouched.
    bool nurGross;
};
// Stage and points go to records 201 and 202 of the child's ".lg2". For example, Emma in "1a" ends
// with stage 17 and 9 points, and Mia in "2b" is also switched to capitals.
const Lernstand kLernstaende[] = {
    {"1a", "Ben", 3, 4, false},
    {"1a", "Emma", 17, 9, false},
    {"2b", "Finn", 18, 0, false},
    {"2b", "Mia", 1, 0, true},
};

// The sound of each letter, from the keyboard's key of that letter (q by qu).
const Tabellen::Laut* lautVon(QChar buchstabe) {
    // Lower-cases the letter and looks for a key with exactly that name, so only single-letter
    // keys can match. "E" finds "e" with its long "e:" and never the short "ek". "Q" has no key of
    // its own and takes "qu". A letter with no key, such as "ß" or a hyphen, gives null.
    const QString b = QString(buchstabe).toLower();
    const QString name = b == QStringLiteral("q") ? QStringLiteral("qu") : b;
    for (const auto& t : Tabellen::tasten())
        if (QString::fromUtf8(t.name) == name) return &t.laut;
    return nullptr;
}

void lernstaende(const QString& ordner) {
    for (const Lernstand& l : kLernstaende) {
        // The account's stem is the class folder, the child's folder and the child's name, for
        // example "Klassen\\1a\\Ben\\Ben". ordner is prefixed to it exactly as given.
        const QString konto = QStringLiteral("%1Klassen\\%2\\%3\\%3").arg(ordner, QString::fromUtf8(l.klasse), QString::fromUtf8(l.kind));
        // Only an existing account is changed. If the ".lg2" is missing, the child is skipped
        // entirely, including its ".lg1".
        if (!QFileInfo(Pfad::aufloesen(konto + QStringLiteral(".lg2"))).isFile()) continue;
        {
            // The braces end this Satzdatei before the same child's ".lg1" is opened.
            Satzdatei d(Pfad::aufloesen(konto + QStringLiteral(".lg2")));
            // Stage and points are stored as 16-bit integers; the table's small values fit without
            // change.
            d.setWert(201, Wert::int16(qint16(l.stufe)));
            d.setWert(202, Wert::int16(qint16(l.punkte)));
        }
        if (l.nurGross) Satzdatei(Pfad::aufloesen(konto + QStringLiteral(".lg1"))).setWert(13, Wert::int16(2));
    }
    for (const Turnstand& t : kTurnstaende) {
        const QString lg5 = Pfad::aufloesen(
            QStringLiteral("%1Klassen\\%2\\%3\\%3.lg5").arg(ordner, QString::fromUtf8(t.klasse), QString::fromUtf8(t.kind)));
        // Each ".lg5" is checked on its own, so a child can get word-turning progress without
        // writing progress, and the reverse.
        if (!QFileInfo(lg5).isFile()) continue;
        Satzdatei d(lg5);
        d.setWert(1, Wert::int16(qint16(t.stufe)));
        d.setWert(2, Wert::int16(qint16(t.punkte)));
    }
}

// Every frame gets the same 3-pixel dark outline; rund is the corner radius and defaults to 6.
void rahmen(QPainter& p, const QRect& r, const QColor& innen, int rund = 6) {
    p.setPen(QPen(QColor(40, 50, 70), 3));
    p.setBrush(innen);
    p.drawRoundedRect(r, rund, rund);
}

// Writes light, bold, 14-pixel Andika text centred in r. The pen and font stay set on p
// afterwards, but rahmen() sets its own pen each time it is called.
void schild(QPainter& p, const QRect& r, const QString& text) {
    p.setPen(QColor(255, 255, 230));
    QFont f(QStringLiteral("Andika"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

}  // namespace

// Paints in a fixed order: the gradient first, then frames from back to front, so a later frame
// covers an earlier one where they overlap. For example, the picture screen at x 22 lies on the
// body drawn before it.
QImage durchgliedernHintergrund() {
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(120, 170, 215));
    himmel.setColorAt(1, QColor(70, 115, 170));
    p.fillRect(img.rect(), himmel);

    // The machine's body with rivets, and its keyboard desk below.
    rahmen(p, QRect(8, 8, 784, 244), QColor(96, 136, 176), 18);
    p.setBrush(QColor(60, 80, 110));
    // With no pen the rivets have no outline. The next rahmen() call sets its pen again.
    p.setPen(Qt::NoPen);
    // Rivets are spaced every 48 pixels starting at x 24: 24, 72, ..., 744 gives 16 per row,
    // because 792 fails x < 790. The rows at y 18 and y 242 lie inside the body's top and bottom
    // edges at 8 and 252.
    for (int x = 24; x < 790; x += 48) {
        p.drawEllipse(QPoint(x, 18), 3, 3);
        p.drawEllipse(QPoint(x, 242), 3, 3);
    }
    // The keyboard desk spans y 258 to 506, below the body and above the floor frames that start
    // at y 512.
    rahmen(p, QRect(8, 258, 784, 248), QColor(30, 60, 120), 18);

    // The screen of the word picture and the word, the slot of the letter boxes, the lamp rail.
    rahmen(p, QRect(22, 16, 176, 172), QColor(230, 236, 240));
    rahmen(p, QRect(206, 30, 518, 82), QColor(45, 55, 70));
    rahmen(p, QRect(730, 30, 62, 82), QColor(250, 235, 235));
    rahmen(p, QRect(206, 120, 380, 44), QColor(45, 55, 70), 20);
    rahmen(p, QRect(600, 116, 180, 52), QColor(70, 100, 140));
    // These two labels sit on the lamp rail's lower edge, which spans y 116 to 168.
    schild(p, QRect(594, 166, 100, 20), QStringLiteral("Stufe"));
    schild(p, QRect(684, 166, 96, 20), QStringLiteral("Punkte"));
    rahmen(p, QRect(206, 176, 380, 44), QColor(235, 240, 200));

    // The floor with the robot's, the loudspeaker's, the lever's and the door's places.
    rahmen(p, QRect(16, 512, 160, 84), QColor(150, 175, 200));
    rahmen(p, QRect(628, 512, 82, 84), QColor(150, 175, 200));
    return img;
}

// Uses the same layering as durchgliedernHintergrund(): a gradient, one large frame over almost
// the whole image, then the parts on top of it.
QImage verwandelnHintergrund() {
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grund(0, 0, 0, 600);
    grund.setColorAt(0, QColor(150, 200, 150));
    grund.setColorAt(1, QColor(90, 150, 100));
    p.fillRect(img.rect(), grund);
    rahmen(p, QRect(8, 8, 784, 584), QColor(120, 170, 130), 18);
    // the two word screens, the column of offered letters, the frame's track with the marker
    rahmen(p, QRect(16, 16, 176, 190), QColor(230, 236, 240));
    rahmen(p, QRect(608, 16, 176, 190), QColor(230, 236, 240));
    rahmen(p, QRect(292, 10, 112, 216), QColor(70, 100, 80));
    rahmen(p, QRect(96, 254, 516, 66), QColor(45, 60, 50));
    // Two red triangles mark the letter track, one from above with its tip at y 256 and one from
    // below with its tip at y 318. Both are centred on x 351, inside the offered-letter column (x
    // 292 to 404). The track spans y 254 to 320, so both tips reach just inside its edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    QPolygon oben;
    oben << QPoint(336, 240) << QPoint(366, 240) << QPoint(351, 256);
    p.drawPolygon(oben);
    QPolygon unten;
    unten << QPoint(336, 334) << QPoint(366, 334) << QPoint(351, 318);
    p.drawPolygon(unten);
    rahmen(p, QRect(168, 444, 370, 44), QColor(45, 60, 50), 20);
    schild(p, QRect(548, 486, 70, 20), QStringLiteral("Stufe"));
    return img;
}

// klein limits the run to the first 30 vocabulary words and a single picture set for "Q".
// Otherwise the run covers 170 words and one set for each word of the "qu" key.
void schreiben(const QString& ordner, bool klein, Klaenge::Sprecher& sprecher, const Ausgabe& aus) {
    aus.bild(QStringLiteral("Screens\\durchgliedern.bmp"), durchgliedernHintergrund());

    // Letter sounds, once each, for the words spoken sound by sound.
    QHash<QString, Klaenge::Samples> laute;
    // Synthesises each letter's sound only once per run, keyed by the lower-cased letter, so "O"
    // and "o" share one entry. A letter without a key is cached as empty samples and then adds
    // only the pause before it.
    auto lautVonBuchstabe = [&](QChar b) -> const Klaenge::Samples& {
        const QString k = QString(b).toLower();
        auto it = laute.find(k);
        if (it == laute.end()) {
            const Tabellen::Laut* l = lautVon(b);
            it = laute.insert(k, l ? sprecher.laut(*l) : Klaenge::Samples());
        }
        return it.value();
    };
    // 0.12 s of silence between letters, given as a count of zero samples at Klaenge::Abtastrate.
    const Klaenge::Samples pause(size_t(0.12 * Klaenge::Abtastrate), 0);

    const int bis = klein ? 30 : 170;
    // Vocabulary numbers start at 1.
    for (int r = 1; r <= bis; ++r) {
        const QString wort = WortschatzWort(r);
        const QString emoji = QString::fromUtf8(emojis().value(wort, ""));
        aus.bild(QStringLiteral("bilder\\dg_%1.gif").arg(wort), Bilder::karte(wort, emoji, 160, 120));
        const QString ordnerWort = QStringLiteral("wav3\\%1\\dg_%1").arg(wort);
        aus.datei(ordnerWort + QStringLiteral("0.wav"), Klaenge::wave(sprecher.wort(wort)));
        Klaenge::Samples bisher;
        // File k holds the sounds of the first k letters, joined by pauses. k stops one short of
        // the word's length, so no file ends with the last letter. For "Oma": dg_Oma0.wav says the
        // whole word, dg_Oma1.wav the O, and dg_Oma2.wav O, pause, m.
        for (int k = 1; k < wort.size(); ++k) {
            // A pause goes before every letter except the first.
            if (k > 1) bisher.insert(bisher.end(), pause.begin(), pause.end());
            // The reference points into the cache. It is copied into bisher at once, before
            // another lookup can insert into the hash.
            const Klaenge::Samples& l = lautVonBuchstabe(wort.at(k - 1));
            bisher.insert(bisher.end(), l.begin(), l.end());
            aus.datei(ordnerWort + QStringLiteral("%1.wav").arg(k), Klaenge::wave(bisher));
        }
    }
    for (const auto& s : kSaetze) aus.datei(QString::fromUtf8(s[0]), Klaenge::wave(sprecher.wort(QString::fromUtf8(s[1]))));
    for (const auto& [pfad, art] : kEffekte) aus.datei(QString::fromUtf8(pfad), Klaenge::wave(Klaenge::effekt(art)));

    // Key 1 writes "Q": its sound under that name beside "qu.wav" in every picture set of the key.
    const auto& qu = Tabellen::tasten().front();
    // front() is taken as key 1, so the "qu" row must stay first in tasten().
    const QByteArray quLaut = Klaenge::wave(sprecher.laut(qu.laut));
    // One file per picture set, each with the same bytes. The "qu" key has three words, so sets 1
    // to 3 each get "Q.wav"; with klein only set 1 does.
    const int saetze = klein ? 1 : int(qu.woerter.size());
    for (int n = 1; n <= saetze; ++n) aus.datei(QStringLiteral("Zodevivaz\\%1\\Q.wav").arg(n), quLaut);

    // Word turning: the words of all pairs, their pictures and the sentence pieces.
    aus.bild(QStringLiteral("Screens\\verwandeln.bmp"), verwandelnHintergrund());
    // Collects the start words of the first and second task of every template, at level 1. Each
    // word is kept once, in first-seen order, so a word shared by two templates is written only
    // once.
    QStringList paare;
    for (int z = 1; z <= Verwandeln::AnzahlVorlagen; ++z)
        for (int n = 1; n <= 2; ++n) {
            const QString w = Verwandeln::aufgabe(z, n, 1).startwort;
            if (!paare.contains(w)) paare << w;
        }
    for (const QString& w : paare) {
        // Every word picture of the store has its spoken word beside the others: other exercises draw from "bilder".
        const QByteArray gesprochen = Klaenge::wave(sprecher.wort(w));
        aus.datei(QStringLiteral("wav2\\%1.wav").arg(w), gesprochen);
        const QString wortklang = QStringLiteral("wav3\\%1\\dg_%1").arg(w) + QStringLiteral("0.wav");
        // The spoken word goes into the writing machine's folder only if the store under ordner
        // has no such file yet, so an existing file is not replaced. "wav2\\<word>.wav" is written
        // every time.
        if (!QFileInfo::exists(Pfad::aufloesen(ordner + QLatin1Char('/') + wortklang))) aus.datei(wortklang, gesprochen);
        // The card is written for every pair word, even one that is also a writing word and
        // already got a card above.
        aus.bild(QStringLiteral("bilder\\dg_%1.gif").arg(w), Bilder::karte(w, QString::fromUtf8(emojis().value(w, "")), 160, 120));
    }
    // Each piece goes to "wav2\\<stem>.wav" and says its text; for example,
    // "wav2\\kenneichnicht.wav" says "Kenne ich nicht.".
    for (const auto& st : kStuecke)
        aus.datei(QStringLiteral("wav2\\%1.wav").arg(QString::fromUtf8(st[0])), Klaenge::wave(sprecher.wort(QString::fromUtf8(st[1]))));
    // The letters "wav\<letter>.wav", "auge.wav", "hebelkaputt.wav" and "roboter.wav" come with the word chain's files.

    lernstaende(ordner);
}

}  // namespace Woerter
