// The runtime's random numbers: windows seed from the clock and draw uniform numbers in [0, 1).
#pragma once

// Seconds since midnight, as the windows' clock seeds use it.
double Timer();
// Seeds the generator; the same seed gives the same row of numbers.
void Randomize(double startwert);
// Seeds the generator from the time of day.
void Randomize();
// Seeds the generator from the clock in nanoseconds and a running count: two seeds in a row never match,
// even within one millisecond.
void RandomizeGenau();
// A uniform number in [0, 1).
double Rnd();
