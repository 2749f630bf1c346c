/*
 * Implements the bounded join. The thread's wrapper signals its Zustand when the work returns.
 * join() waits on that signal with a deadline once the program has begun to end. The deadline is
 * read from one atomic that every Faden shares.
 */
#include "platform/faden.h"

#include <atomic>
#include <chrono>

#include "platform/anwendung.h"

namespace {
std::atomic<double> g_endfrist{5.0};
}

Faden& Faden::operator=(Faden&& anderer) noexcept {
    if (this != &anderer) {
        join();
        zustand_ = std::move(anderer.zustand_);
        faden_ = std::move(anderer.faden_);
    }
    return *this;
}

void Faden::join() {
    // A default-built or moved-from Faden has no thread and no zustand_, so this early return also
    // keeps zustand_ from being dereferenced while null.
    if (!faden_.joinable()) return;
    if (Programm::endetGerade() && !zustand_->abwarten(endfrist())) {
        // The detached thread's lambda still holds its own shared_ptr to Zustand, so a signal sent
        // after this return lands in live memory.
        faden_.detach();
        Programm::ohneWartenEnden();
        return;
    }
    faden_.join();
}

double Faden::endfrist() { return g_endfrist; }
void Faden::setEndfrist(double sekunden) { g_endfrist = sekunden; }

void Faden::Zustand::melden() {
    std::lock_guard l(m);
    fertig = true;
    cv.notify_all();
}

bool Faden::Zustand::abwarten(double sekunden) {
    std::unique_lock l(m);
    return cv.wait_for(l, std::chrono::duration<double>(sekunden), [this] { return fertig; });
}
