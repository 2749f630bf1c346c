/*
 * One Mersenne Twister for the whole process, seeded from random_device on first use and reseeded
 * by the Randomize functions, supplies Rnd's numbers.
 */
#include "platform/zufall.h"

#include <QTime>
#include <chrono>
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
    // The bit pattern of the double becomes the seed, so seeds that differ only in their fraction
    // still give different rows.
    std::memcpy(&bits, &startwert, sizeof bits);
    generator().seed(bits);
}

void Randomize() { Randomize(Timer()); }

void RandomizeGenau() {
    static unsigned long long zaehler = 0;
    const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count());
    // The running counter makes two seeds taken within the same clock reading differ.
    std::seed_seq s{ns & 0xffffffffULL, ns >> 32, ++zaehler};
    generator().seed(s);
}

// 53 random bits: never 1.0, unlike some library distributions.
double Rnd() { return static_cast<double>(generator()() >> 11) * 0x1.0p-53; }
