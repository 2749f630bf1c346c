/*
 * Gives uniform numbers in [0, 1) from a 64-bit Mersenne Twister, or from the scripted function
 * when one is set.
 */
#include "exercises/sounds/zufallsquelle.h"

#include <chrono>

Zufallsquelle::Zufallsquelle() { saeen(); }

void Zufallsquelle::saeen() {
    static unsigned long long zaehler = 0;
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count());
    // The static counter makes two seedings within the same clock tick differ.
    std::seed_seq s{ns & 0xffffffffULL, ns >> 32, ++zaehler};
    g_.seed(s);
}

double Zufallsquelle::operator()() {
    if (skript) {
        const double r = skript();
        return r >= 0 && r < 1 ? r : 0;
    }
    return static_cast<double>(g_() >> 11) * 0x1.0p-53;
}
