#include "platform/zufall.h"

#include <QTime>
#include <cstring>
#include <random>

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g(std::random_device{}());
    return g;
}
}  // namespace

double Timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void Randomize(double startwert) {
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof startwert);
    std::memcpy(&bits, &startwert, sizeof bits);
    generator().seed(bits);
}

void Randomize() { Randomize(Timer()); }

// 53 random bits: never 1.0, unlike some library distributions.
double Rnd() { return static_cast<double>(generator()() >> 11) * 0x1.0p-53; }
