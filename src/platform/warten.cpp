#include "platform/warten.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/formular.h"
#include "platform/klang.h"

namespace {
std::atomic<double> g_faktor = -1;  // the clock is also read by the voice's worker
int g_tiefe = 0;

double realSekunden() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

using Tiefe = Warten::Verschachtelt;

// Runs the event loop until the real deadline, waking for events as they come. A timer wakes at whole
// milliseconds at best: a rest shorter than that handles events until the deadline instead, so that a
// wait under a shortened time scale lasts its own length and not a millisecond or more.
void schleifeBis(double endeReal) {
    for (;;) {
        double rest = endeReal - realSekunden();
        if (rest <= 0) return;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        rest = endeReal - realSekunden();
        if (rest <= 0) return;
        if (rest < 0.001) {
            while (realSekunden() < endeReal) QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(std::max(1, std::min(20, int(rest * 1000))), &loop, &QEventLoop::quit);
        loop.exec();
    }
}
QList<Warten::Eintrag>& liste() {
    static QList<Warten::Eintrag> l;
    return l;
}

void protokollieren(double sekunden) {
    auto& l = liste();
    if (l.size() >= 10000) l.removeFirst();
    l.append({sekunden, int(Klang::protokoll().size())});
}
}  // namespace

namespace Warten {

const QList<Eintrag>& protokoll() { return liste(); }
void protokollLeeren() { liste().clear(); }


double zeitfaktor() {
    double f = g_faktor;
    if (f < 0) {
        bool ok = false;
        f = qEnvironmentVariable("KH_ZEITFAKTOR").toDouble(&ok);
        if (!ok || f <= 0) f = 1.0;
        g_faktor = f;
    }
    return f;
}

void setZeitfaktor(double faktor) { g_faktor = faktor > 0 ? faktor : 1.0; }

double uhr() { return realSekunden() / zeitfaktor(); }

void ereignisseVerarbeiten() {
    Tiefe t;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void mitEreignissen(double sekunden) {
    Tiefe t;
    protokollieren(sekunden);
    const double start = realSekunden();
    const double ende = start + std::max(0.0, sekunden) * zeitfaktor();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    schleifeBis(ende);
    // strictly greater: with 0 the clock must have moved on at least once
    while (realSekunden() <= ende) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void blockierend(double sekunden) {
    const double ende = realSekunden() + std::max(0.0, sekunden) * zeitfaktor();
    for (;;) {
        double rest = ende - realSekunden();
        if (rest < 0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(rest, 0.005) + 1e-6));
    }
}

void bisErreicht(double sekunden) {
    Tiefe t;
    protokollieren(sekunden);
    const double ende = realSekunden() + std::max(0.0, sekunden) * zeitfaktor();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    schleifeBis(ende);
}

bool aufSperre(double sekunden, const std::function<bool()>& versuchen) {
    if (versuchen()) return true;
    const double ende = realSekunden() + std::max(2.0, sekunden * zeitfaktor());
    Tiefe t;
    for (;;) {
        QEventLoop schleife;
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
        if (versuchen()) return true;
        if (realSekunden() >= ende) return false;
    }
}

int tiefe() { return g_tiefe; }

Verschachtelt::Verschachtelt() { ++g_tiefe; }
Verschachtelt::~Verschachtelt() {
    // The handler that waited is still running: destroy from the outer loop only.
    if (--g_tiefe == 0) Formular::zerstoerenEinplanen();
}

}  // namespace Warten
