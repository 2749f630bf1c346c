// Everything the sample store says and shows, as rows: adding a file to the store is adding a row here.
#pragma once

#include <QString>
#include <vector>

namespace Tabellen {

// A picture word: the German noun and the emoji that shows it ("" draws the initial letter and the word).
struct Bildwort {
    const char* wort;
    const char* emoji;
};

// A sound as espeak phonemes. halten > 0: held for that many seconds (a hum, a hiss). stimmhaft: spoken
// before a schwa that is then cut off, since German devoices a voiced sound at the end of a word.
struct Laut {
    const char* phoneme;
    double halten;
    bool stimmhaft;
};

// One key of the initial-sound keyboard, in key-number order. Its picture sets are its words: set n
// ("Zodevivaz\<n>\") shows word n - 1, so the number of words is the key's count in "Padmod.mdl".
struct Taste {
    const char* name;  // stem of the key's files ("sch", "ü", "ek")
    Laut laut;         // the sound the key writes
    std::vector<Bildwort> woerter;
};
const std::vector<Taste>& tasten();

// Sound effects, synthesised.
enum class Effektart { Knopf, Leertaste, Tuer, Hebel, Schalter, SchalterGross, Dreh, Richtig, Falsch };
struct Effekt {
    const char* pfad;  // relative to the store, Windows style
    Effektart art;
};
const std::vector<Effekt>& effekte();

// Spoken files, named after what they say; a row with a sound instead of a text says the sound.
struct Ansage {
    const char* pfad;
    const char* text;
    Laut laut;
};
const std::vector<Ansage>& ansagen();

// Pictures of words outside the keyboard (word exercises, flash reading); the extension picks the format.
struct Wortbild {
    const char* pfad;
    const char* wort;
    const char* emoji;
};
const std::vector<Wortbild>& wortbilder();

// Rows that an exercise keeps in a table file of its own (tabelle_<exercise>.cpp): a static object of
// this type there adds them to effekte(), ansagen() and wortbilder().
struct Zusatzzeilen {
    Zusatzzeilen(std::vector<Effekt> effekte, std::vector<Ansage> ansagen, std::vector<Wortbild> wortbilder);
};

// Files that must exist for the store to count as complete.
const std::vector<const char*>& pflichtdateien();

// Predefined keyboard layouts besides "'Standard.pad": the picture set each key asks for
// (clamped to the sets the store holds) and the rare-sound switch.
struct Vorlage {
    const char* datei;
    int bildvariante;   // wished picture set for every key
    int giftschrank;    // record 43: 1 rare sounds covered, 2 admitted
};
const std::vector<Vorlage>& vorlagen();

// Sample classes with their children (a null ends the list of children).
struct Musterklasse {
    const char* name;
    const char* kinder[8];
};
const std::vector<Musterklasse>& musterklassen();

}  // namespace Tabellen
