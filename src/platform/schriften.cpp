#include "platform/schriften.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/faden.h"

namespace {
// Reading the font configuration and the fonts can hang on a home folder or font share that no longer
// answers: the program's end waits for these only so long.
Faden g_leser;
Faden g_waermer;
Faden g_nachwaermer;
QStringList g_vorgemerkt;
QList<QFont> g_fensterschriften;  // the same, at the size their window sets them
// Set once fontconfig has read its configuration.
std::mutex g_sperre;
std::condition_variable g_meldung;
bool g_gelesen = false;

void fontconfigAbwarten() {
    std::unique_lock l(g_sperre);
    g_meldung.wait(l, [] { return g_gelesen; });
}

void waermerBeenden() {
    for (Faden* t : {&g_waermer, &g_nachwaermer})
        if (t->joinable()) t->join();
}

// Measuring once makes Qt read the font list and ask fontconfig for each family's fallbacks, which it
// keeps for all threads: on a thread of its own, once per slot.
void waermen(Faden& faden, const QStringList& familien) {
    if (faden.joinable()) return;
    [[maybe_unused]] static const bool beendenAngemeldet = (qAddPostRoutine(waermerBeenden), true);
    const bool liest = g_leser.joinable();
    faden = Faden([familien, liest] {
        if (liest) fontconfigAbwarten();  // else fontconfig would read its configuration twice at once
        for (const QString& f : familien) QFontMetrics(QFont(f)).height();
    });
}
// Makes the window thread's typeface i, then posts the next.
void fensterschriftMachen(int i) {
    if (i >= g_fensterschriften.size()) return;
    QTimer::singleShot(0, qApp, [i] {
        QFontMetrics(g_fensterschriften[i]).height();
        fensterschriftMachen(i + 1);
    });
}
}  // namespace

namespace Schriften {

void vorladen() {
    if (g_leser.joinable()) return;
    g_leser = Faden([] {
        // Qt's own fontconfig, loaded with Qt: it keeps the configuration it reads for the whole process.
        if (void* fc = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD))
            if (auto lesen = reinterpret_cast<int (*)()>(dlsym(fc, "FcInit"))) lesen();
        std::lock_guard l(g_sperre);
        g_gelesen = true;
        g_meldung.notify_all();
    });
    qAddPostRoutine([] {
        if (g_leser.joinable()) g_leser.join();
    });
}

void bereit() {
    if (g_leser.joinable()) fontconfigAbwarten();
}

void anwaermen(const QStringList& familien) { waermen(g_waermer, familien); }

void vormerken(const QList<QFont>& schriften) {
    for (const QFont& f : schriften) {
        if (!g_vorgemerkt.contains(f.family())) g_vorgemerkt << f.family();
        const bool schon = std::any_of(g_fensterschriften.cbegin(), g_fensterschriften.cend(), [&f](const QFont& g) { return g.key() == f.key(); });
        if (!schon) g_fensterschriften << f;
    }
}

void vormerken(const QStringList& familien, double punkte) {
    QList<QFont> schriften;
    for (const QString& f : familien) {
        if (punkte <= 0) {
            if (!g_vorgemerkt.contains(f)) g_vorgemerkt << f;
            continue;
        }
        QFont schrift(f);
        schrift.setPointSizeF(punkte);
        schriften << schrift;
    }
    vormerken(schriften);
}

void nachwaermen() {
    if (g_vorgemerkt.isEmpty()) return;
    waermen(g_nachwaermer, g_vorgemerkt);
    // The window thread keeps typefaces of its own: each is made there too, one per pass of the event
    // loop, so that a tap meanwhile waits for one at most.
    static bool einmal = false;
    if (einmal || !qApp) return;
    einmal = true;
    fensterschriftMachen(0);
}

void einrichten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    // The school fonts are all shown in Andika, a font made for children learning to read.
    for (const char* n : {"QuarzN", "QuarzS", "QuarzB", "Grundschrift", "Grundschrift monospace", "Grundschrift-Druck monospace", "Comic Sans MS"})
        QFont::insertSubstitutions(QString::fromLatin1(n), {QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});
    for (const char* n : {"MS Sans Serif", "Arial", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(n), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
    // The letter-discrimination board sets its letters in many typefaces; each gets a free face of another
    // kind (typewriter, script, rounded, geometric, narrow, book), so that the shapes differ. Each has
    // small letters of their own shape: a face with capitals only would confuse a child telling them apart.
    // Faces whose capital Y hangs below the line like a small y (Z003, Dancing Script, Leckerli One) are
    // left out for the same reason.
    static const struct {
        const char* name;
        const char* ersatz[2];
    } kBrett[] = {
        {"Courier New", {"Nimbus Mono PS", "DejaVu Sans Mono"}},
        {"Cantabile", {"Kaushan Script", "URW Bookman"}},
        {"Koch Plain", {"URW Gothic", "eurofurence"}},
        {"Cacophony Loud", {"Nimbus Sans Narrow", "URW Gothic"}},
        {"Almonte Woodgrain", {"C059", "P052"}},
        {"fontformerlyknownasFONT", {"eurofurence", "C059"}},
        {"Callistroke", {"Kaushan Script", "P052"}},
        {"Hot Pizza", {"URW Bookman", "P052"}},
    };
    for (const auto& b : kBrett)
        QFont::insertSubstitutions(QString::fromLatin1(b.name), {QString::fromLatin1(b.ersatz[0]), QString::fromLatin1(b.ersatz[1])});
}
}  // namespace Schriften
