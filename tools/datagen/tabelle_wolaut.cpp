// What the sound-position exercise reads from the store: picture words with their spoken word and the
// robot's prompts. The letter sounds "wav\<letter>.wav" and the robot's "wav\roboter.wav" come with the
// word chain's files (tabelle_wortkette.cpp), which both exercises use.
#include <deque>
#include <string>

#include "datagen/tabellen.h"

namespace Tabellen {

namespace {
// Each of the 20 letters the exercise asks for has words with the sound at the beginning, in the
// middle and, where German has them, at the end (noted per word; "Eimer" shows the "ei" rule for i).
const Bildwort kWoerter[] = {
    {"Affe", "🐒"},    {"Hase", "🐇"},   {"Pizza", "🍕"},  {"Birne", "🍐"},  {"Robbe", "🦭"},  {"Korb", "🧺"},
    {"Dose", "🥫"},    {"Nadel", "🪡"},  {"Hund", "🐕"},   {"Elch", "🫎"},   {"Hemd", "👕"},   {"Zelt", "⛺"},
    {"Rose", "🌹"},    {"Tasse", "☕"},  {"Fisch", "🐟"},  {"Sofa", "🛋️"},   {"Schaf", "🐑"},  {"Gans", "🪿"},
    {"Vogel", "🐦"},   {"Zug", "🚆"},    {"Hut", "👒"},    {"Ohr", "👂"},    {"Kuh", "🐄"},    {"Igel", "🦔"},
    {"Tiger", "🐯"},   {"Taxi", "🚕"},   {"Sushi", "🍣"},  {"Katze", "🐈"},  {"Socke", "🧦"},  {"Musik", "🎵"},
    {"Lama", "🦙"},    {"Wolke", "☁️"},  {"Esel", "🫏"},   {"Maus", "🐭"},   {"Hammer", "🔨"}, {"Baum", "🌳"},
    {"Nase", "👃"},    {"Banane", "🍌"}, {"Zahn", "🦷"},   {"Oma", "👵"},    {"Auto", "🚗"},   {"Radio", "📻"},
    {"Pilz", "🍄"},    {"Suppe", "🍲"},  {"Jeep", "🚙"},   {"Sonne", "☀️"},  {"Hose", "👖"},   {"Boot", "⛵"},
    {"Uhr", "🕰️"},     {"Kakadu", "🦜"}, {"Kanu", "🛶"},   {"Wal", "🐋"},    {"Schwan", "🦢"}, {"Kiwi", "🥝"},
    {"Herz", "❤️"},    {"Eimer", "🪣"},
};

// Paths are kept here so that the rows can point at them for the whole run (a deque never moves them).
std::deque<std::string>& pfade() {
    static std::deque<std::string> p;
    return p;
}
const char* merke(const std::string& s) {
    pfade().push_back(s);
    return pfade().back().c_str();
}

std::string klein(const char* wort) {
    const QString w = QString::fromUtf8(wort).toLower();
    return w.toStdString();
}

std::vector<Ansage> ansagen() {
    std::vector<Ansage> a = {
        {"wav\\Wo.wav", "Wo", {}},
        {"wav\\hoerstdubeidemwort.wav", "hörst du bei dem Wort", {}},
        {"wav\\diesenlaut.wav", "diesen Laut", {}},
        {"wav\\klickeaufdenpassendenknopf.wav", "Klicke auf den passenden Knopf!", {}},
        {"wav\\Hebelhinweis.wav", "Zieh am Hebel, dann kommt ein neues Wort.", {}},
    };
    for (const Bildwort& w : kWoerter)
        a.push_back({merke("wav3\\" + std::string(w.wort) + "\\dg_" + klein(w.wort) + "0.wav"), w.wort, {}});
    return a;
}

std::vector<Wortbild> bilder() {
    std::vector<Wortbild> b;
    for (const Bildwort& w : kWoerter) b.push_back({merke("bilder\\dg_" + klein(w.wort) + ".gif"), w.wort, w.emoji});
    return b;
}

const Zusatzzeilen kWoLaut({}, ansagen(), bilder());
}  // namespace

}  // namespace Tabellen
