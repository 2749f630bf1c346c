// Wave files of a known length for the tests of the sound layer and its callers.
#pragma once

#include <QByteArray>

namespace Testklang {
// A square tone of the given length; 8000 samples a second make every millisecond exact.
QByteArray ton(int millisekunden);
}  // namespace Testklang
