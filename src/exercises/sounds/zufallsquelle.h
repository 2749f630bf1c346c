// The random numbers of a window's draws: seeded anew from the clock at the start of every draw, finely
// enough (nanoseconds and a running count) that a redraw never repeats the numbers of the one before.
#pragma once

#include <functional>
#include <random>

class Zufallsquelle {
public:
    Zufallsquelle();
    void saeen();
    double operator()();  // uniform in [0, 1)

    // Tests script the numbers; seeding then does nothing.
    std::function<double()> skript;

private:
    std::mt19937_64 g_;
};
