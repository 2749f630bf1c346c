/*
 * Holds the sample store's tables as function-local statics, each built on its first call and then
 * returned by reference for the rest of the run. Exercises that keep rows in a table file of their
 * own register them through static Zusatzzeilen objects, which append to one shared Zusatz.
 * effekte(), ansagen() and wortbilder() copy those registered rows behind their own fixed rows the
 * first time they are called. Every registration must therefore have run before that first call,
 * because rows added later never reach a vector that is already built.
 */
#include "datagen/tabellen.h"

namespace Tabellen {

namespace {
// Collects the rows that every Zusatzzeilen object registers, in the order the objects are
// constructed. Between table files that order follows static initialisation, which C++ leaves
// unspecified across translation units, so no row may depend on coming before a row of another
// file.
struct Zusatz {
    std::vector<Effekt> effekte;
    std::vector<Ansage> ansagen;
    std::vector<Wortbild> wortbilder;
};
// A function-local static, so that it exists whenever the first Zusatzzeilen constructor runs, in
// whichever file that object lives. A namespace-scope object could still be unconstructed at that
// moment.
Zusatz& zusatz() {
    static Zusatz z;
    return z;
}
// Takes the fixed rows by value and appends the registered ones to that copy, so the fixed rows
// always come first. For example, ansagen() gives its own three rows, then the five prompts and
// one word file per picture word from tabelle_wolaut.cpp.
template <typename T>
std::vector<T> mitZusatz(std::vector<T> eigene, const std::vector<T>& dazu) {
    eigene.insert(eigene.end(), dazu.begin(), dazu.end());
    return eigene;
}
}  // namespace

// Any of the three vectors may be empty; the sound-position table passes no effects. It only
// appends and never removes or merges rows, so a path registered twice appears twice in the merged
// table.
Zusatzzeilen::Zusatzzeilen(std::vector<Effekt> effekte, std::vector<Ansage> ansagen, std::vector<Wortbild> wortbilder) {
    Zusatz& z = zusatz();
    z.effekte.insert(z.effekte.end(), effekte.begin(), effekte.end());
    z.ansagen.insert(z.ansagen.end(), ansagen.begin(), ansagen.end());
    z.wortbilder.insert(z.wortbilder.end(), wortbilder.begin(), wortbilder.end());
}

// Letter sounds: continuants are held (m hums), stops get a short schwa so that they can be heard.
// Short-vowel keys say the short vowel, their long neighbours the long one. v sounds as in "Vogel",
// y as in "Yacht"; the words of both keys are chosen to match.
const std::vector<Taste>& tasten() {
    // Built on the first call. A key's number is its place in this list, so reordering rows
    // renumbers keys; woerter.cpp takes front(), the "qu" row, as key 1. Some keys share a sound:
    // "y" uses "j:", "v" uses "f:" and "c" uses "k@". For example, "w" is held for 0.8 s and,
    // being voiced, is spoken before a schwa that is then cut off; "t" has halten 0 and is not
    // held. A word with "" as emoji, such as "Quark", gets a card with its initial letter and the
    // word.
    static const std::vector<Taste> t = {
        {"qu", {"kv", 0.7, true}, {{"Qualle", "🪼"}, {"Quadrat", "🟥"}, {"Quark", ""}}},
        {"w", {"v:", 0.8, true},
         {{"Wal", "🐋"}, {"Wolke", "☁️"}, {"Wurm", "🪱"}, {"Wolf", "🐺"}, {"Würfel", "🎲"}, {"Wecker", "⏰"},
          {"Welle", "🌊"}, {"Wassermelone", "🍉"}}},
        {"ek", {"E", 0, false}, {{"Ente", "🦆"}}},
        {"e", {"e:", 0, false}, {{"Esel", "🫏"}, {"Erdbeere", "🍓"}}},
        {"r", {"R:", 0.7, true},
         {{"Rakete", "🚀"}, {"Regenbogen", "🌈"}, {"Rose", "🌹"}, {"Ring", "💍"}, {"Roller", "🛴"}, {"Radio", "📻"},
          {"Raupe", "🐛"}, {"Robbe", "🦭"}, {"Roboter", "🤖"}, {"Rucksack", "🎒"}, {"Regenschirm", "☂️"}}},
        {"t", {"t@", 0, false},
         {{"Tiger", "🐯"}, {"Tomate", "🍅"}, {"Tasse", "☕"}, {"Trommel", "🥁"}, {"Teddy", "🧸"}, {"Tulpe", "🌷"},
          {"Telefon", "☎️"}, {"Traktor", "🚜"}, {"Tür", "🚪"}, {"Trompete", "🎺"}}},
        {"z", {"ts", 0.7, false},
         {{"Zebra", "🦓"}, {"Zitrone", "🍋"}, {"Zug", "🚆"}, {"Zelt", "⛺"}, {"Zahn", "🦷"}, {"Zauberer", "🧙"},
          {"Ziege", "🐐"}, {"Zwiebel", "🧅"}, {"Zirkus", "🎪"}, {"Zahnbürste", "🪥"}, {"Zeitung", "📰"},
          {"Zylinder", "🎩"}, {"Zauberstab", "🪄"}}},
        {"uk", {"U", 0, false},
         {{"Unterhose", "🩲"}, {"Umschlag", "✉️"}, {"Ungeheuer", "👹"}, {"Unwetter", "⛈️"}, {"Umzug", "🚚"}}},
        {"u", {"u:", 0, false}, {{"Uhr", "🕰️"}, {"Ufo", "🛸"}, {"U-Bahn", "🚇"}, {"Urlaub", "🏖️"}}},
        {"ik", {"I", 0, false}, {{"Insel", "🏝️"}, {"Insekt", "🦗"}}},
        {"i", {"i:", 0, false}, {{"Igel", "🦔"}, {"Iglu", ""}}},
        {"ok", {"O", 0, false}, {{"Otter", "🦦"}, {"Ochse", "🐂"}, {"Oktopus", "🐙"}, {"Orange", "🍊"}}},
        {"o", {"o:", 0, false},
         {{"Ohr", "👂"}, {"Oma", "👵"}, {"Opa", "👴"}, {"Obst", "🍐"}, {"Ostern", "🐣"}, {"Ofen", ""}}},
        {"p", {"p@", 0, false},
         {{"Pinguin", "🐧"}, {"Pilz", "🍄"}, {"Panda", "🐼"}, {"Papagei", "🦜"}, {"Pizza", "🍕"}, {"Pinsel", "🖌️"},
          {"Palme", "🌴"}, {"Paket", "📦"}, {"Pommes", "🍟"}}},
        {"ü", {"y:", 0, false}, {{"Übergang", "🚸"}, {"Überraschung", "🎉"}, {"Übelkeit", "🤢"}, {"Übernachtung", "🛏️"}}},
        {"ak", {"a", 0, false}, {{"Affe", "🐒"}, {"Apfel", "🍎"}, {"Ampel", "🚦"}, {"Anker", "⚓"}}},
        {"a", {"A:", 0, false}, {{"Ameise", "🐜"}, {"Adler", "🦅"}}},
        {"s", {"z:", 0.8, true},
         {{"Sonne", "☀️"}, {"Sofa", "🛋️"}, {"Socke", "🧦"}, {"Säge", "🪚"}, {"Seife", "🧼"}, {"Saft", "🧃"},
          {"Segelboot", "⛵"}, {"Salat", "🥗"}}},
        {"d", {"d@", 0, false},
         {{"Dino", "🦕"}, {"Delfin", "🐬"}, {"Drache", "🐉"}, {"Dose", "🥫"}, {"Daumen", "👍"}, {"Dusche", "🚿"},
          {"Diamant", "💎"}}},
        {"f", {"f:", 0.8, false},
         {{"Fisch", "🐟"}, {"Frosch", "🐸"}, {"Feuer", "🔥"}, {"Fuchs", "🦊"}, {"Fahrrad", "🚲"},
          {"Flugzeug", "✈️"}, {"Feder", "🪶"}, {"Fußball", "⚽"}}},
        {"g", {"g@", 0, false},
         {{"Giraffe", "🦒"}, {"Gabel", "🍴"}, {"Gans", "🪿"}, {"Gurke", "🥒"}, {"Gitarre", "🎸"}, {"Glocke", "🔔"},
          {"Geist", "👻"}, {"Gorilla", "🦍"}, {"Geige", "🎻"}, {"Geschenk", "🎁"}}},
        {"h", {"h:", 0.6, false},
         {{"Haus", "🏠"}, {"Hund", "🐕"}, {"Hase", "🐇"}, {"Hut", "👒"}, {"Herz", "❤️"}, {"Hammer", "🔨"},
          {"Huhn", "🐔"}, {"Hubschrauber", "🚁"}, {"Honig", "🍯"}, {"Hand", "✋"}, {"Hai", "🦈"},
          {"Hamster", "🐹"}}},
        {"j", {"j:", 0.7, false},
         {{"Jacke", "🧥"}, {"Jo-Jo", "🪀"}, {"Junge", "👦"}, {"Jaguar", "🐆"}, {"Joker", "🃏"},
          {"Jahrmarkt", "🎡"}, {"Joghurt", ""}, {"Jubel", "🙌"}}},
        {"k", {"k@", 0, false},
         {{"Katze", "🐈"}, {"Kuh", "🐄"}, {"Käse", "🧀"}, {"Krone", "👑"}, {"Kerze", "🕯️"}, {"Kamel", "🐫"},
          {"Känguru", "🦘"}, {"Koala", "🐨"}, {"Kirsche", "🍒"}, {"Kuchen", "🍰"}, {"Keks", "🍪"},
          {"Kaktus", "🌵"}, {"Krokodil", "🐊"}, {"Koffer", "🧳"}}},
        {"l", {"l:", 0.8, false},
         {{"Löwe", "🦁"}, {"Leiter", "🪜"}, {"Lutscher", "🍭"}, {"Löffel", "🥄"}, {"Lama", "🦙"},
          {"Luftballon", "🎈"}, {"Laterne", "🏮"}, {"Lastwagen", "🚛"}}},
        {"ö", {"Y:", 0, false}, {{"Öl", "🛢️"}, {"Öllampe", "🪔"}, {"Österreich", "🇦🇹"}, {"Öffner", ""}}},
        {"ä", {"E:", 0, false}, {{"Ähre", "🌾"}, {"Äpfel", "🍎🍎"}, {"Ärztin", "👩‍⚕️"}, {"Äffchen", "🐵"}}},
        {"sp", {"Sp@", 0, false}, {{"Spinne", "🕷️"}, {"Spiegel", "🪞"}, {"Spaghetti", "🍝"}, {"Spritze", "💉"}}},
        {"st", {"St@", 0, false},
         {{"Stern", "⭐"}, {"Stiefel", "👢"}, {"Stuhl", "🪑"}, {"Stift", "✏️"}, {"Stein", "🪨"},
          {"Stoppschild", "🛑"}}},
        {"y", {"j:", 0.7, false},
         {{"Yacht", "🛥️"}, {"Yoga", "🧘"}, {"Yo-Yo", "🪀"}, {"Yucca", "🪴"}, {"Yak", ""}, {"Yeti", ""},
          {"Yams", "🍠"}, {"Yoghurt", ""}}},
        {"x", {"ks", 0.7, false}, {{"Xylophon", ""}}},
        {"c", {"k@", 0, false}, {{"Clown", "🤡"}, {"Computer", "💻"}, {"Cowboy", "🤠"}, {"Cola", "🥤"}, {"Camping", "🏕️"}}},
        {"v", {"f:", 0.8, false},
         {{"Vogel", "🐦"}, {"Vater", "👨"}, {"Vogelnest", "🪺"}, {"Vier", "4️⃣"}, {"Vollmond", "🌕"},
          {"Veilchen", "🪻"}}},
        {"b", {"b@", 0, false},
         {{"Banane", "🍌"}, {"Bär", "🐻"}, {"Baum", "🌳"}, {"Biene", "🐝"}, {"Buch", "📖"}, {"Blume", "🌼"},
          {"Brot", "🍞"}, {"Bus", "🚌"}, {"Brille", "👓"}, {"Besen", "🧹"}}},
        {"n", {"n:", 0.8, false},
         {{"Nase", "👃"}, {"Nest", "🪹"}, {"Nashorn", "🦏"}, {"Nilpferd", "🦛"}, {"Nadel", "🪡"}, {"Nuss", "🥜"},
          {"Nudeln", "🍜"}}},
        {"m", {"m:", 0.8, false}, {{"Maus", "🐭"}, {"Mond", "🌙"}, {"Möhre", "🥕"}, {"Marienkäfer", "🐞"}, {"Muschel", "🐚"}}},
        {"pf", {"pF", 0.7, false}, {{"Pferd", "🐴"}, {"Pfau", "🦚"}, {"Pfanne", "🍳"}, {"Pflaster", "🩹"}}},
        {"au", {"aU", 0, false}, {{"Auto", "🚗"}, {"Auge", "👁️"}, {"Autobahn", "🛣️"}}},
        {"ei", {"aI", 0, false}, {{"Eis", "🍦"}, {"Ei", "🥚"}, {"Eichhörnchen", "🐿️"}, {"Eimer", "🪣"}}},
        {"eu", {"OY", 0, false}, {{"Eule", "🦉"}, {"Euro", "💶"}, {"Euter", ""}}},
        {"ch", {"C:", 0.8, false}, {{"China", "🇨🇳"}, {"Chemie", "🧪"}, {"Chinakohl", "🥬"}, {"Chirurg", "🧑‍⚕️"}}},
        {"sch", {"S:", 0.8, false},
         {{"Schaf", "🐑"}, {"Schiff", "🚢"}, {"Schnecke", "🐌"}, {"Schere", "✂️"}, {"Schmetterling", "🦋"},
          {"Schlange", "🐍"}, {"Schildkröte", "🐢"}, {"Schuh", "👟"}, {"Schlüssel", "🔑"}, {"Schwein", "🐷"},
          {"Schneemann", "⛄"}}},
    };
    return t;
}

// Nine fixed rows, one for each Effektart value, followed by registered rows. Because the vector
// is frozen on its first call, effects registered after that call are missing from it.
const std::vector<Effekt>& effekte() {
    static const std::vector<Effekt> e = mitZusatz<Effekt>({
        {"wav\\Knopf1.wav", Effektart::Knopf},
        {"wav\\Leertaste.wav", Effektart::Leertaste},
        {"wav\\Tür.wav", Effektart::Tuer},
        {"wav\\hebel.wav", Effektart::Hebel},
        {"wav\\Pad.wav", Effektart::Schalter},
        {"wav\\PadGroß.wav", Effektart::SchalterGross},
        {"wav\\Dreh.wav", Effektart::Dreh},
        {"wav\\richtig.wav", Effektart::Richtig},
        {"wav\\falsch.wav", Effektart::Falsch},
    }, zusatz().effekte);
    return e;
}

const std::vector<Ansage>& ansagen() {
    // "wav\\A.wav" has no text but carries a Laut, so it is spoken as the long a. The word chain
    // compares its letter paths against these rows case-insensitively, so it skips writing its own
    // "wav\\A.wav". Rows given {} as their Laut have a null phoneme and are spoken from their
    // text.
    static const std::vector<Ansage> a = mitZusatz<Ansage>({
        {"wav\\A.wav", "", {"A:", 0, false}},
        {"wav2\\auge.wav", "Auge", {}},
        {"wav3\\Amerika\\dg_amerika0.wav", "Amerika", {}},
    }, zusatz().ansagen);
    return a;
}

const std::vector<Wortbild>& wortbilder() {
    // The extension picks the output format, so "abend.jpg" is written as JPEG and the "bilder"
    // path as GIF. Both paths also appear in pflichtdateien().
    static const std::vector<Wortbild> b = mitZusatz<Wortbild>({
        {"bilder\\dg_amerika.gif", "Amerika", "🌎"},
        {"Blitzbilder\\abend.jpg", "Abend", "🌆"},
    }, zusatz().wortbilder);
    return b;
}

// Paths relative to the store, in Windows style. Several of them are also rows of the tables
// above: the A sound, "wav2\\auge.wav", the Amerika sound and picture, and "abend.jpg". Moving one
// of those rows changes whether the required file is still produced.
const std::vector<const char*>& pflichtdateien() {
    static const std::vector<const char*> p = {
        "bilder\\dg_amerika.gif", "data\\Musterklasse\\Musterkind._", "Klassen\\Leer.rtf",
        "Screens\\Start.bmp",     "swf\\ae-gr-1.swf",                 "wav\\A.wav",
        "wav2\\auge.wav",         "wav3\\Amerika\\dg_amerika0.wav",   "Zodevivaz\\'Standard.pad",
        "Blitzbilder\\abend.jpg",
    };
    return p;
}

// One extra layout. "'Alle Laute.pad" asks for picture set 2 on every key, clamped to the sets the
// key has. The "x" key has a single word, so it stays at set 1. Record 43 is set to 2, which
// admits the rare sounds.
const std::vector<Vorlage>& vorlagen() {
    static const std::vector<Vorlage> v = {
        {"Zodevivaz\\'Alle Laute.pad", 2, 2},
    };
    return v;
}

const std::vector<Musterklasse>& musterklassen() {
    // Each kinder list ends at its first null. The array holds eight pointers, so a class can list
    // at most seven children before its terminator. Other tables find children here by name: Emma,
    // Jonas and Mehmet in "1a", and Ben, Lea, Finn and Mia through woerter.cpp. A renamed child
    // must therefore be renamed there too. "3c" starts with the terminator, so its list is empty.
    static const std::vector<Musterklasse> k = {
        {"1a", {"Anna", "Ben", "Emma", "Jonas", "Lea", "Mehmet", nullptr}},
        {"2b", {"Finn", "Mia", "Paul", "Sofia", nullptr}},
        {"3c", {nullptr}},  // a class without children yet
    };
    return k;
}

}  // namespace Tabellen
