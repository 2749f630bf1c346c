#include "platform/klang.h"

// Placeholder until the sound layer lands: logs only.
namespace {
QList<Klang::Eintrag> g_protokoll;
}

namespace Klang {
void spielen(const QString& pfad) { g_protokoll.append({pfad, false, false}); }
void spielenBlockierend(const QString& pfad) { g_protokoll.append({pfad, true, false}); }
void anhalten() {}
bool spieltGerade() { return false; }
const QList<Eintrag>& protokoll() { return g_protokoll; }
void protokollLeeren() { g_protokoll.clear(); }
}  // namespace Klang
