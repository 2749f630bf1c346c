/*
 * Provides the flash-reading exercise's data for the sample store: its fixed word table, the word
 * list file, the picture rows and the sound effects. Words that share a group and a picture name,
 * such as "Ei" and "Eier", appear as separate list lines but produce a single picture. bilder()
 * skips picture names that Tabellen::wortbilder() already lists under "Blitzbilder\". klaenge()
 * builds the exercise's sounds from Klaenge effects plus a thunderclap made here.
 */
#include "datagen/blitzwoerter.h"

#include <QSet>
#include <cmath>

#include "platform/cp1252.h"

namespace Blitzwoerter {

// Every initial has at least six words, so that each target finds two distractors outside its group.
const std::vector<Eintrag>& woerter() {
    static const std::vector<Eintrag> w = {
        {"Abend", "🌆", 1}, {"Affe", "🐒", 2}, {"Apfel", "🍎", 3}, {"Ameise", "🐜", 4}, {"Ananas", "🍍", 5},
        {"Auto", "🚗", 6}, {"Anker", "⚓", 7}, {"Astronaut", "🧑‍🚀", 8},
        {"Ball", "⚽", 10}, {"Banane", "🍌", 11}, {"Baum", "🌳", 12}, {"Biene", "🐝", 13}, {"Blume", "🌼", 14},
        {"Brot", "🍞", 15}, {"Bus", "🚌", 16}, {"Besen", "🧹", 17}, {"Brille", "👓", 18}, {"Bleistift", "✏️", 19},
        {"Ei", "🥚", 20, "ei"}, {"Eier", "🥚", 20, "ei"}, {"Eis", "🍦", 21}, {"Eule", "🦉", 22}, {"Esel", "🫏", 23},
        {"Elefant", "🐘", 24}, {"Erdbeere", "🍓", 25}, {"Eimer", "🪣", 26},
        {"Fisch", "🐟", 30}, {"Frosch", "🐸", 31}, {"Feder", "🪶", 32}, {"Fahrrad", "🚲", 33},
        {"Feuerwehrauto", "🚒", 34}, {"Flugzeug", "✈️", 35}, {"Fuchs", "🦊", 36},
        {"Hund", "🐕", 40}, {"Haus", "🏠", 41}, {"Hase", "🐰", 42}, {"Hut", "🎩", 43}, {"Hubschrauber", "🚁", 44},
        {"Herz", "❤️", 45}, {"Honig", "🍯", 46}, {"Hahn", "🐓", 47},
        {"Katze", "🐈", 50, "katze"}, {"Kätzchen", "🐈", 50, "katze"}, {"Käse", "🧀", 51}, {"Kuh", "🐄", 52},
        {"Krone", "👑", 53}, {"Kerze", "🕯️", 54}, {"Kuchen", "🍰", 55}, {"Känguru", "🦘", 56}, {"Kamel", "🐫", 57},
        {"Maus", "🐭", 60, "maus"}, {"Mäuse", "🐭", 60, "maus"}, {"Mond", "🌙", 61}, {"Möhre", "🥕", 62},
        {"Marienkäfer", "🐞", 63}, {"Muschel", "🐚", 64}, {"Mütze", "🧢", 65}, {"Milch", "🥛", 66},
        {"Sonne", "☀️", 70}, {"Schaf", "🐑", 71}, {"Schiff", "🚢", 72}, {"Schnecke", "🐌", 73}, {"Schere", "✂️", 74},
        {"Schmetterling", "🦋", 75}, {"Schlange", "🐍", 76}, {"Schneeballschlacht", "❄️", 77}, {"Schokolade", "🍫", 78},
        {"Stern", "⭐", 79}, {"Sofa", "🛋️", 80},
        {"Tiger", "🐯", 90}, {"Tomate", "🍅", 91}, {"Teddybär", "🧸", 92}, {"Tasse", "☕", 93}, {"Trompete", "🎺", 94},
        {"Traktor", "🚜", 95}, {"Tannenbaum", "🎄", 96}, {"Tür", "🚪", 97},
        {"Wal", "🐳", 100}, {"Wolke", "☁️", 101}, {"Würfel", "🎲", 102}, {"Wurm", "🪱", 103},
        {"Wassermelone", "🍉", 104}, {"Weintrauben", "🍇", 105}, {"Weihnachtsmann", "🎅", 106},
        {"Zebra", "🦓", 110}, {"Zitrone", "🍋", 111}, {"Zug", "🚂", 112}, {"Zahn", "🦷", 113}, {"Zelt", "⛺", 114},
        {"Zauberer", "🧙", 115}, {"Zwiebel", "🧅", 116},
    };
    return w;
}

namespace {
// The picture name is the explicit bild entry when one is given, otherwise the word in lower case.
// So "Eier" maps to "ei" and "Apfel" to "apfel".
QString bildname(const Eintrag& e) { return e.bild ? QString::fromUtf8(e.bild) : QString::fromUtf8(e.wort).toLower(); }

// A thunderclap: a crack, then a low rumble that rolls away (filtered noise, fixed seed).
Klaenge::Samples donner() {
    const int n = int(1.6 * Klaenge::Abtastrate);
    Klaenge::Samples s(size_t(n), 0);
    quint32 zustand = 12345;
    double tief = 0, tiefer = 0;
    for (int i = 0; i < n; ++i) {
        // A linear congruential step from a fixed seed makes the thunder come out with the same
        // samples on every run.
        zustand = zustand * 1664525u + 1013904223u;
        // The top 24 of the 32 state bits are scaled to the range -1 to 1.
        const double rauschen = (double(zustand >> 8) / double(1 << 24)) * 2 - 1;
        const double t = double(i) / Klaenge::Abtastrate;
        // Two one-pole low-passes in a row turn the noise into a dull rumble, while the unfiltered
        // noise supplies the crack.
        tief += 0.04 * (rauschen - tief);
        tiefer += 0.02 * (tief - tiefer);
        // The crack is raw noise fading linearly to silence over the first 80 ms.
        const double knall = t < 0.08 ? rauschen * (1 - t / 0.08) : 0;
        // The rumble decays by exp(-2.2 t), which leaves it at about 3% after the full 1.6 s. A
        // slow sine makes its loudness swell and ebb.
        const double grollen = tiefer * 9 * std::exp(-2.2 * t) * (1 + 0.5 * std::sin(t * 11));
        s[size_t(i)] = qint16(std::clamp((0.45 * knall + grollen) * 26000, -32000.0, 32000.0));
    }
    return s;
}

Klaenge::Samples hintereinander(Klaenge::Samples a, const Klaenge::Samples& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

QByteArray wortliste() {
    QByteArray d;
    for (const Eintrag& e : woerter()) {
        const QString wort = QString::fromUtf8(e.wort);
        // The length field is the QString size, so "Kätzchen" gives the line
        // "Kätzchen;8;katze;50", encoded in code page 1252.
        d += Cp1252::kodieren(QStringLiteral("%1;%2;%3;%4").arg(wort).arg(wort.size()).arg(bildname(e)).arg(e.gruppe));
        d += "\r\n";
    }
    return d;
}

std::vector<Tabellen::Wortbild> bilder() {
    std::vector<Tabellen::Wortbild> b;
    // The returned rows keep const char* paths, so the path bytes live in this static vector,
    // which every call clears and refills.
    static std::vector<QByteArray> pfade;  // the rows point into these
    QSet<QString> schon;
    for (const Tabellen::Wortbild& w : Tabellen::wortbilder())  // pictures the store draws already
        if (QString::fromUtf8(w.pfad).startsWith(QLatin1String("Blitzbilder\\")))
            schon.insert(QString::fromUtf8(w.pfad).mid(12).chopped(4));
    pfade.clear();
    pfade.reserve(woerter().size());
    for (const Eintrag& e : woerter()) {
        const QString name = bildname(e);
        // A name already drawn by the store, or already added for an earlier word of the same
        // group, gets no second row.
        if (schon.contains(name)) continue;
        schon.insert(name);
        pfade.push_back(QStringLiteral("Blitzbilder\\%1.jpg").arg(name).toUtf8());
        b.push_back({pfade.back().constData(), e.wort, e.emoji});
    }
    return b;
}

std::vector<std::pair<QString, Klaenge::Samples>> klaenge() {
    using A = Tabellen::Effektart;
    return {
        {QStringLiteral("wav\\Knopf2.wav"), Klaenge::effekt(A::SchalterGross)},
        {QStringLiteral("wav\\schalter.wav"), Klaenge::effekt(A::Schalter)},
        {QStringLiteral("wav\\kassemachen.wav"), hintereinander(Klaenge::effekt(A::Dreh), Klaenge::effekt(A::Richtig))},
        {QStringLiteral("wav\\Blitzschlag.wav"), donner()},
    };
}

}  // namespace Blitzwoerter
