// The checks themselves: a fault of our own must be reported also where Qt's code is on the stack. Under the
// thread checks an unlocked counter changed by a timer's slot and by a std::thread (the suppressions of Qt's
// own reports must not hide it), under the undefined-behaviour checks a double cast to an int it does not fit.
// With the argument "mischer", faults planted in the sound mixer's posting of a channel's end on SDL's audio
// thread (through Klang::fuerTestsNachKanalende), which a suppression of the mixer's function or of SDL's
// library would hide: under the thread checks a race, under the address checks a leak. With "uebergabe"
// (thread checks), a field written on the mixing thread after one channel's end is handed over, read on the
// window thread once that end has run while a later end was posted: the later handover must not stand in
// for the earlier one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

int zaehler = 0;
volatile double gross = 1e20;

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#include "platform/klang.h"

std::atomic<int> enden{0};  // channel ends the mixer posted; relaxed, so waiting on it orders nothing

namespace {
// A sound of zehntel tenths of a second on a track of its own.
bool spielen(Klang::Spur& spur, int zehntel = 1) {
    Klang::Pcm pcm;
    pcm.werte.assign(size_t(pcm.rate / 10 * zehntel), 0);
    return spur.pcm(pcm);
}

// Holds this thread until the mixer has posted so many channel ends, at most 20 s.
bool endenAbwarten(int anzahl) {
    QElapsedTimer uhr;
    uhr.start();
    while (enden.load(std::memory_order_relaxed) < anzahl && uhr.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (enden.load(std::memory_order_relaxed) >= anzahl) return true;
    qWarning("the mixer never ended the sounds");
    return false;
}
}  // namespace
#endif

#if defined(__SANITIZE_THREAD__)
int gepflanzt = 0;         // counted into on SDL's audio thread, read on the window thread with no lock
int feld = 0;              // written on the mixing thread between two posted ends
volatile int gelesen = 0;  // the window thread's read of feld goes here, never left out

namespace {
int mischerRennen(QCoreApplication& app) {
    Klang::fuerTestsNachKanalende([] { ++gepflanzt; });
    Klang::Spur spur;
    spielen(spur);
    // Read after the last lock this thread shares with the mixer: the mixer's count comes after it in
    // time, with nothing between that orders the two.
    int gesehen = gepflanzt;
    QElapsedTimer uhr;
    uhr.start();
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, &app, [&] {
        gesehen = gepflanzt;
        if (gesehen > 0 || uhr.elapsed() > 20000) app.quit();
    });
    takt.start(1);
    app.exec();
    if (gesehen == 0) qWarning("the mixer never ended the sound");
    return gesehen == 0;
}

// The test mixes on a thread of its own (the device plays silence meanwhile), so that the short sound's
// track is gone before the field is written: that end's call then takes no lock the mixing thread held
// after the write. The read comes in a call of its own, posted between the two ends.
int uebergabe(QCoreApplication& app) {
    Klang::fuerTestsNachKanalende([] { enden.fetch_add(1, std::memory_order_relaxed); });
    Klang::fuerTestsHalten(true);
    auto kurz = std::make_unique<Klang::Spur>();
    Klang::Spur lang;
    spielen(*kurz);
    spielen(lang, 3);
    constexpr int kFrames = 44100 / 5;  // 0.2 s at the device's rate: past the short sound only
    std::thread mischfaden([&] {
        Klang::fuerTestsMischen(kFrames);
        kurz.reset();
        QMetaObject::invokeMethod(&app, [] { gelesen = feld; }, Qt::QueuedConnection);
        feld = 1;
        Klang::fuerTestsMischen(2 * kFrames);
    });
    // No events run until both ends are posted.
    const bool gepostet = endenAbwarten(2);
    if (gepostet) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
    }
    mischfaden.join();
    return gepostet ? 0 : 1;
}
}  // namespace
#endif

#if defined(__SANITIZE_ADDRESS__)
void* volatile leck = nullptr;

namespace {
int mischerLeck() {
    Klang::fuerTestsNachKanalende([] {
        leck = std::malloc(64);
        leck = nullptr;
        enden.fetch_add(1, std::memory_order_relaxed);
    });
    Klang::Spur spur;
    spielen(spur);
    return endenAbwarten(1) ? 0 : 1;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool mischer = app.arguments().contains(QStringLiteral("mischer"));
#if defined(__SANITIZE_THREAD__)
    if (app.arguments().contains(QStringLiteral("uebergabe"))) return uebergabe(app);
    if (mischer) return mischerRennen(app);
    std::thread faden([] { for (int i = 0; i < 1000; ++i) ++zaehler; });
    QTimer::singleShot(0, &app, [&] { for (int i = 0; i < 1000; ++i) ++zaehler; app.quit(); });
    app.exec();
    faden.join();
#else
#if defined(__SANITIZE_ADDRESS__)
    if (mischer) return mischerLeck();
#endif
    QTimer::singleShot(0, &app, [&] { zaehler = int(gross); app.quit(); });
    app.exec();
#endif
    return zaehler == 0;
}
