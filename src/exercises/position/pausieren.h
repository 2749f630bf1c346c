// The pause of the sound-position exercise, which other windows borrow as a plain pause.
#pragma once

// Waits until at least this many seconds have passed while window events go on being processed;
// pending events run at least once, so 0 or less returns after one pass. Needs no loaded window.
void Pausieren(double sekunden);
