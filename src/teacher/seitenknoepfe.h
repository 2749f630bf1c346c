// The teacher window's toolbar keys, left to right in five groups, with the page each opens by name.
#pragma once

struct Seitenknopf {
    const char* key;
    const char* tooltip;
    const char* seite;  // the page's window name
    int gruppe;
    const char* bild;  // the emoji of the button's picture
};
constexpr int AnzahlSeitenknoepfe = 16;
const Seitenknopf& SeitenknopfNr(int i);  // 0..15
const Seitenknopf* SeitenknopfZuKey(const char* key);
