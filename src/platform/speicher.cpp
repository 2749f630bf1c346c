#include "platform/speicher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/faden.h"

namespace {
// Below the heap threshold set in vorwaermen(), so the parts come from the heap.
constexpr std::size_t kTeilGroesse = 2u << 20;

std::mutex g_mutex;
std::condition_variable g_fertig;
bool g_laeuft = false;  // the thread is writing
bool g_freigegeben = false;
std::vector<char*> g_gehalten;

void alleFrei(std::vector<char*>& teile) {
    for (char* t : teile) std::free(t);
    teile.clear();
}

// The writer, joined when the program's data goes after main() has returned (it is destroyed before what
// it uses, declared above): told to stop there, it leaves the pages still unwritten and only hands back
// its memory, so that the end does not wait for the writing.
struct Schreiber {
    std::atomic<bool> aufhoeren{false};
    Faden faden;
    ~Schreiber() {
        aufhoeren = true;
        faden.join();
        // Memory still held when the program ends before freigeben() (a start cut short) is handed back here,
        // unless the writer still runs, left behind by the end's bounded wait: it hands it back itself.
        std::lock_guard<std::mutex> l(g_mutex);
        if (!g_laeuft) alleFrei(g_gehalten);
    }
} g_schreiber;

void schreiben(char* t, std::size_t groesse) {
    const std::size_t seite = std::size_t(std::max(4096L, sysconf(_SC_PAGESIZE)));
    // volatile: the writes are the point, though nothing reads them before the memory is freed
    volatile char* v = t;
    for (std::size_t i = 0; i < groesse; i += seite) v[i] = 0;
}

std::vector<std::pair<char*, std::size_t>> nehmen(std::size_t bytes) {
    std::vector<std::pair<char*, std::size_t>> teile;
    while (bytes > 0) {
        const std::size_t n = std::min(bytes, kTeilGroesse);
        if (void* p = std::malloc(n)) teile.emplace_back(static_cast<char*>(p), n);
        bytes -= n;
    }
    return teile;
}

}  // namespace

void Speicher::vorwaermen(std::size_t sofort, std::size_t spaeter) {
#ifdef __GLIBC__
    // Allocations up to the size of a whole menu window image (800 x 600 x 4 bytes) come from the heap,
    // where freed memory is used again, not from a fresh mapping each; larger ones (the backdrop as wide as
    // the screen, painted only where no window covers it) keep a mapping of their own, which takes memory
    // only where written. Without it the menu answers about a quarter later (bench_start); the trim
    // threshold, measured the same way, gained nothing and stays at glibc's default.
    mallopt(M_MMAP_THRESHOLD, int(kTeilGroesse + (64u << 10)));
    auto frei = nehmen(sofort);
    auto gehalten = nehmen(spaeter);
    {
        std::lock_guard<std::mutex> l(g_mutex);
        for (const auto& t : gehalten) g_gehalten.push_back(t.first);
        g_laeuft = true;
    }
    g_schreiber.faden = Faden([frei = std::move(frei), gehalten = std::move(gehalten)] {
        for (const auto& t : frei) {
            if (!g_schreiber.aufhoeren) schreiben(t.first, t.second);
            std::free(t.first);
        }
        for (const auto& t : gehalten)
            if (!g_schreiber.aufhoeren) schreiben(t.first, t.second);
        std::lock_guard<std::mutex> l(g_mutex);
        if (g_freigegeben || g_schreiber.aufhoeren) alleFrei(g_gehalten);
        g_laeuft = false;
        g_fertig.notify_all();
    });
#else
    (void)sofort;
    (void)spaeter;
#endif
}

void Speicher::freigeben() {
    std::lock_guard<std::mutex> l(g_mutex);
    g_freigegeben = true;
    // Still being written: the thread hands it back when it is done.
    if (!g_laeuft) alleFrei(g_gehalten);
}

void Speicher::abwarten() {
    std::unique_lock<std::mutex> l(g_mutex);
    g_fertig.wait(l, [] { return !g_laeuft; });
}
