// A thread of the program's own that its end waits for, but not for ever: a write or a sync on a share that
// no longer answers can hang in the kernel, and nothing ends such a thread. Until the program's end begins,
// join() waits as std::thread's does; from then on (Programm::endetGerade()) at most endfrist() seconds, and
// then the program ends at once without it (Programm::ohneWartenEnden()): the children's work is stored
// before any such wait, and a file being written is whole or not there.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class Faden {
public:
    Faden() = default;
    template <class F>
    explicit Faden(F arbeit) : zustand_(std::make_shared<Zustand>()) {
        faden_ = std::thread([arbeit = std::move(arbeit), z = zustand_]() mutable {
            arbeit();
            z->melden();
        });
    }
    Faden(Faden&&) noexcept = default;
    // Waits for the thread held so far first.
    Faden& operator=(Faden&& anderer) noexcept;
    ~Faden() { join(); }

    bool joinable() const { return faden_.joinable(); }
    void join();

    // Real seconds, 5 unless a test sets another.
    static double endfrist();
    static void setEndfrist(double sekunden);

private:
    struct Zustand {
        std::mutex m;
        std::condition_variable cv;
        bool fertig = false;
        void melden();
        bool abwarten(double sekunden);
    };
    std::shared_ptr<Zustand> zustand_;
    std::thread faden_;
};
