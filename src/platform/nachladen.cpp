#include "platform/nachladen.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <mutex>

namespace {
std::mutex g_sperre;
QList<QByteArray> g_fehlend;
}  // namespace

namespace Nachladen {

bool laden(const char* soname, std::initializer_list<Symbol> symbole) {
    {
        std::lock_guard s(g_sperre);
        if (g_fehlend.contains(QByteArray(soname))) return false;
    }
    void* bib = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!bib) {
        qWarning("%s", dlerror());
        return false;
    }
    for (const Symbol& s : symbole) {
        void* f = dlsym(bib, s.name);
        if (!f) {
            qWarning("%s: %s fehlt", soname, s.name);
            for (const Symbol& t : symbole) *t.ziel = nullptr;
            dlclose(bib);
            return false;
        }
        *s.ziel = f;
    }
    // Stays loaded to the end: its threads and callbacks may still run while the program exits.
    return true;
}

void fuerTestsFehlend(const char* soname) {
    std::lock_guard s(g_sperre);
    g_fehlend.append(QByteArray(soname));
}

}  // namespace Nachladen
