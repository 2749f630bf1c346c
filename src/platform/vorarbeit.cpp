/*
 * Keeps the registered work in a function-local list and runs it in registration order whenever
 * beginnen is called.
 */
#include "platform/vorarbeit.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& arbeiten() {
    static std::vector<std::function<void()>> a;
    return a;
}
}  // namespace

namespace Vorarbeit {

void anmelden(std::function<void()> arbeit) { arbeiten().push_back(std::move(arbeit)); }

void beginnen() {
    for (const auto& a : arbeiten()) a();
}

}  // namespace Vorarbeit
