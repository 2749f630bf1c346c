#include "platform/nachladen.h"

#include <dlfcn.h>
#include <link.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QtGlobal>
#include <cstddef>
#include <mutex>
#include <vector>

namespace {
std::mutex g_sperre;
QList<QByteArray> g_fehlend;

bool fehlt(const char* soname) {
    std::lock_guard s(g_sperre);
    return g_fehlend.contains(QByteArray(soname));
}

// The full path of one of our own libraries: beside the program, else in the first folder holding it that
// the loader searches for the program itself (its RPATH first). Opened by bare name, the loader would
// search for the object that called dlopen: under the sanitizers that is their run-time library, which
// has no RPATH.
QByteArray eigenerPfad(const char* datei) {
    if (QCoreApplication::instance()) {
        const QString daneben = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(datei);
        if (QFile::exists(daneben)) return QFile::encodeName(daneben);
    }
    QByteArray gefunden = datei;
    void* programm = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo groesse{};
    if (programm && dlinfo(programm, RTLD_DI_SERINFOSIZE, &groesse) == 0) {
        std::vector<std::max_align_t> puffer(groesse.dls_size / sizeof(std::max_align_t) + 1);
        auto* info = reinterpret_cast<Dl_serinfo*>(puffer.data());
        *info = groesse;
        if (dlinfo(programm, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i) {
                const QByteArray pfad = QByteArray(info->dls_serpath[i].dls_name) + '/' + datei;
                if (QFile::exists(QFile::decodeName(pfad))) {
                    gefunden = pfad;
                    break;
                }
            }
        }
    }
    if (programm) dlclose(programm);
    return gefunden;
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
    const QByteArray pfad = eigenerPfad(datei);
    // Stays loaded as every library here: what it made (printers, network replies) lives on in the program.
    void* f = nullptr;
    return laden(pfad.constData(), {Symbol{&f, eintrag}}) ? f : nullptr;
}

void fuerTestsFehlend(const char* soname) {
    std::lock_guard s(g_sperre);
    g_fehlend.append(QByteArray(soname));
}

}  // namespace Nachladen
