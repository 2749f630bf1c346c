/*
 * Builds square-wave test tones and checks whether a mix of the held tracks rises above a loudness
 * threshold.
 */
#include "testklang.h"

#include <algorithm>
#include <cstdlib>

#include "platform/klang.h"

namespace Testklang {
QByteArray ton(int ms) {
    Klang::Pcm pcm;
    pcm.rate = 8000;
    pcm.werte.resize(size_t(std::max(0, ms)) * 8);
    // The wave runs 8 samples high and 8 low, a 16-sample period, which is 500 Hz at 8000 samples
    // a second.
    for (size_t i = 0; i < pcm.werte.size(); ++i) pcm.werte[i] = short((i % 16) < 8 ? 6000 : -6000);
    return Klang::alsWave(pcm);
}

bool hoerbar() {
    const std::vector<qint16> aus = Klang::fuerTestsMischen(441);
    return std::any_of(aus.begin(), aus.end(), [](qint16 w) { return std::abs(int(w)) > 1000; });
}
}  // namespace Testklang
