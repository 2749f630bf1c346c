/*
 * Draws initial-sound tasks by repeated tries under one budget that every failed try lowers, so
 * each draw ends even when no acceptable task turns up. The budget passes by reference into
 * slotsZiehen, so its inner retries use up the same count.
 */
#include "exercises/sounds/aufgaben.h"

#include <cmath>

#include "exercises/sounds/laute.h"

namespace Anlautaufgabe {

namespace {
// For z() in [0, 1) this gives 1..n; for example, z() = 0.62 and n = 4 give floor(2.48) + 1 = 3.
int ganz(const std::function<double()>& z, int n) { return int(std::floor(z() * n)) + 1; }
}  // namespace

Slots slotsZiehen(const std::function<double()>& z, int& budget) {
    // Built on the first call and kept for every later call.
    static const Laute::Gruppentabelle tabelle = Laute::Lautgruppen();
    Slots s;
    for (;;) {
        for (int i = 1; i <= 4; ++i) s.gruppe[i] = ganz(z, Laute::Gruppen);
        bool verschieden = true;
        for (int i = 1; i <= 4; ++i)
            for (int j = i + 1; j <= 4; ++j) verschieden = verschieden && s.gruppe[i] != s.gruppe[j];
        // Four different groups are wanted; once the budget is used up, the last draw stands even
        // with repeats.
        if (verschieden || --budget <= 0) break;
    }
    for (;;) {
        bool voll = true;
        for (int i = 1; i <= 4; ++i) {
            s.position[i] = ganz(z, Laute::Positionen);
            s.laut[i] = tabelle[size_t(s.gruppe[i])][size_t(s.position[i])];
            voll = voll && s.laut[i] != 0;
        }
        // Positions are redrawn until every slot has a sound; the shared budget ends this too,
        // possibly with a 0 left in a slot.
        if (voll || --budget <= 0) break;
    }
    return s;
}

Buchstabe buchstabeZiehen(const std::function<double()>& z, int& vorheriges, bool seltenAus) {
    Buchstabe b;
    for (int budget = Budget; budget > 0; --budget) {
        b.plaetze = slotsZiehen(z, budget);
        b.zielslot = ganz(z, 4);
        b.ziel = b.plaetze.laut[size_t(b.zielslot)];
        if (b.ziel == vorheriges) continue;
        // Set before the rare check, so a refused rare sound still counts as the previous one.
        vorheriges = b.ziel;
        if (seltenAus && Laute::selten(b.ziel)) continue;
        return b;
    }
    // With the budget spent, the last draw is returned unchecked.
    return b;
}

Vergleich vergleichZiehen(const std::function<double()>& z, const std::function<int(int)>& sets, const std::function<int(int)>& layoutSet) {
    Vergleich v;
    for (int budget = Budget; budget > 0; --budget) {
        v.plaetze = slotsZiehen(z, budget);
        do {
            v.ersterSlot = ganz(z, 4);
            v.partnerSlot = ganz(z, 4);
        } while (v.ersterSlot == v.partnerSlot && --budget > 0);
        v.ziel = v.plaetze.laut[size_t(v.ersterSlot)];
        const int taste = Laute::taste(v.ziel);
        v.layoutSet = layoutSet(taste);
        // Fewer than two sets (also an empty or missing count) leave no second picture: draw again.
        const int anzahl = sets(taste);
        if (anzahl < 2) continue;
        do {
            v.partnerSet = ganz(z, anzahl);
        } while (v.partnerSet == v.layoutSet && --budget > 0);
        if (v.partnerSet == v.layoutSet) continue;
        if (Laute::selten(v.ziel)) continue;
        v.ok = true;
        return v;
    }
    v.ok = false;
    return v;
}

}  // namespace Anlautaufgabe
