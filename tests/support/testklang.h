// Wave files of a known length for the tests of the sound layer and its callers.
#pragma once

#include <QByteArray>

namespace Testklang {
// A square tone of the given length; 8000 samples a second make every millisecond exact.
QByteArray ton(int millisekunden);
// Whether the tracks give more than silence in their next 10 ms, mixed as the device would while it is held
// (Klang::fuerTestsHalten): a sound that plays there, whatever the clocks say.
bool hoerbar();
}  // namespace Testklang
