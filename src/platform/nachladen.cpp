#include "platform/nachladen.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QtGlobal>
#include <mutex>

namespace {
std::mutex g_sperre;
QList<QByteArray> g_fehlend;

bool fehlt(const char* soname) {
    std::lock_guard s(g_sperre);
    return g_fehlend.contains(QByteArray(soname));
}
}  // namespace

namespace Nachladen {

bool laden(const char* soname, std::initializer_list<Symbol> symbole) {
    if (fehlt(soname)) return false;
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

void* eigenerEintrag(const char* datei, const char* eintrag) {
    if (fehlt(datei)) return nullptr;
    QByteArray pfad = datei;
    if (QCoreApplication::instance()) {
        const QString daneben = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(datei);
        if (QFile::exists(daneben)) pfad = QFile::encodeName(daneben);
    }
    // Stays loaded as every library here: what it made (printers, network replies) lives on in the program.
    void* f = nullptr;
    return laden(pfad.constData(), {Symbol{&f, eintrag}}) ? f : nullptr;
}

void fuerTestsFehlend(const char* soname) {
    std::lock_guard s(g_sperre);
    g_fehlend.append(QByteArray(soname));
}

}  // namespace Nachladen
