// The draws of the two initial-sound tasks, without a window: four slots from four different sound
// groups, one of them the target (letters by pictures) or the pair's sound (comparing initial sounds).
#pragma once

#include <array>
#include <functional>

namespace Anlautaufgabe {

struct Slots {
    std::array<int, 5> gruppe{};    // [1..4]
    std::array<int, 5> position{};  // [1..4]
    std::array<int, 5> laut{};      // [1..4]
};
// Every draw takes its numbers in [0, 1) from z.
// Steps shared by both: groups drawn together until they differ, positions until every cell holds a sound.
// Every redraw takes one from budget; at 0 the draw stops where it is.
Slots slotsZiehen(const std::function<double()>& z, int& budget);

// Letters by pictures. vorheriges: the previous target (0 when none), updated as the draw goes:
// a target rejected as a rare sound stays the previous one.
struct Buchstabe {
    Slots plaetze;
    int zielslot = 0;
    int ziel = 0;
};
Buchstabe buchstabeZiehen(const std::function<double()>& z, int& vorheriges, bool seltenAus);

// Comparing initial sounds. sets(taste): the picture sets of a key ("Padmod.mdl"); layoutSet(taste): the
// child's set of the key. ok false when no pair could be found within the redraw budget.
struct Vergleich {
    Slots plaetze;
    int ersterSlot = 0, partnerSlot = 0;
    int ziel = 0;          // the pair's sound: the first slot's
    int layoutSet = 0, partnerSet = 0;
    bool ok = false;
};
Vergleich vergleichZiehen(const std::function<double()>& z, const std::function<int(int)>& sets, const std::function<int(int)>& layoutSet);

// The most redraws one task may take, all steps together: a draw that can never succeed ends there.
constexpr int Budget = 1000000;

}  // namespace Anlautaufgabe
