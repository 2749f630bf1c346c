// Libraries that only sound, speech, packages, downloads, printing and SVG drawing need are opened when
// first used, not before main: each drags in a chain of codecs, drivers or Qt modules that cost every start
// time and memory although the start window uses none. When a library is missing, its layer takes its
// "no sound" / "no speech" / failure path.
#pragma once

#include <initializer_list>

namespace Nachladen {

struct Symbol {
    void** ziel;
    const char* name;
};

// Opens the library by its run-time name (soname) and fills every symbol (found in it or in the
// libraries it depends on). False, with nothing filled, when the library or one symbol is missing.
bool laden(const char* soname, std::initializer_list<Symbol> symbole);

// Our own libraries that carry a Qt module (module/*.h): beside the program, else where its RPATH points.
// Returns the table its entry function gives, nullptr when the library or the entry is missing.
void* eigenerEintrag(const char* datei, const char* eintrag);
template <class Tafel>
const Tafel* eigene(const char* datei, const char* eintrag) {
    const auto f = reinterpret_cast<const Tafel* (*)()>(eigenerEintrag(datei, eintrag));
    return f ? f() : nullptr;
}

// For tests: libraries named here count as not installed (set before the layer first uses them).
void fuerTestsFehlend(const char* soname);

}  // namespace Nachladen

// A table Typ of the library's functions (LISTE(X) names each as X(function)) with their declared types,
// so that the headers still check every call, and a function funktion() that opens the library once,
// thread-safe, and returns the table, or nullptr when the library is missing.
#define KH_NACHLADEN_FELD(name) decltype(&::name) name = nullptr;
#define KH_NACHLADEN_SYMBOL(name) Nachladen::Symbol{reinterpret_cast<void**>(&api.name), #name},
#define KH_NACHLADEN(Typ, funktion, soname, LISTE)                                                             \
    struct Typ {                                                                                            \
        LISTE(KH_NACHLADEN_FELD)                                                                            \
    };                                                                                                      \
    const Typ* funktion() {                                                                                 \
        static const Typ* geladen = [] {                                                                    \
            static Typ api;                                                                                 \
            return Nachladen::laden(soname, {LISTE(KH_NACHLADEN_SYMBOL)}) ? &api : nullptr;                 \
        }();                                                                                                \
        return geladen;                                                                                     \
    }
