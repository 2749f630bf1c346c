#include "core/sprachausgabe.h"

#include "core/global.h"

// Placeholder until the speech layer lands: logs only.
namespace {
QList<Sprache::Eintrag> g_protokoll;
}

void Sprachausgabe() { g_protokoll.append({Sprechtext, QStringLiteral("Roboter")}); }
bool SapiStimmeVorhanden() { return false; }

namespace Sprache {
const QList<Eintrag>& protokoll() { return g_protokoll; }
void protokollLeeren() { g_protokoll.clear(); }
}  // namespace Sprache
