// The checks themselves: a fault of our own must be reported also where Qt's code is on the stack. Under the
// thread checks an unlocked counter changed by a timer's slot and by a std::thread (the suppressions of Qt's
// own reports must not hide it), under the undefined-behaviour checks a double cast to an int it does not fit.
// With the argument "mischer", faults planted in the sound mixer on SDL's audio thread, which a suppression
// of the mixer's function or of SDL's library would hide: under the thread checks a race inside the posting
// of a channel's end (which hands its call to the window thread), under the address checks a leak. With
// "uebergabe" (thread checks), a field the mixer writes after one channel's end is handed over, read where
// that end runs after a later end was posted: the later handover must not stand in for the earlier one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

int zaehler = 0;
volatile double gross = 1e20;

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#include "platform/klang.h"
#include "platform/klang_selbsttest.h"

int gepflanzt = 0;  // counted into by the mixer's thread, read here with no lock

namespace {
// A sound of zehntel tenths of a second on a track of its own; false when no device opened.
bool spielen(Klang::Spur& spur, int zehntel = 1) {
    Klang::Pcm pcm;
    pcm.werte.assign(size_t(pcm.rate / 10 * zehntel), 0);
    return spur.pcm(pcm);
}
}  // namespace
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool mischer = app.arguments().contains(QStringLiteral("mischer"));
#if defined(__SANITIZE_THREAD__)
    if (app.arguments().contains(QStringLiteral("uebergabe"))) {
        static int feld = 0;
        std::atomic<int> gepostet{0};
        Klang::fuerSelbsttestUebergabePflanzen(&feld, &gepostet);
        Klang::Spur kurz, lang;
        if (!spielen(kurz) || !spielen(lang, 3)) return 2;
        // No events run until both ends are posted; waiting on the relaxed count orders nothing.
        QElapsedTimer uhr;
        uhr.start();
        while (gepostet.load(std::memory_order_relaxed) < 2 && uhr.elapsed() < 20000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (gepostet.load(std::memory_order_relaxed) < 2) {
            qWarning("the mixer never ended both sounds");
            return 1;
        }
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
        return 0;
    }
    if (mischer) {
        Klang::fuerSelbsttestRennenPflanzen(&gepflanzt);
        Klang::Spur spur;
        if (!spielen(spur)) return 2;
        // Read after the last lock this thread shares with the mixer: the mixer's count comes after it in
        // time, with nothing between that orders the two.
        int gelesen = gepflanzt;
        QElapsedTimer uhr;
        uhr.start();
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, &app, [&] {
            gelesen = gepflanzt;
            if (gelesen > 0 || uhr.elapsed() > 20000) app.quit();
        });
        takt.start(1);
        app.exec();
        if (gelesen == 0) qWarning("the mixer never ended the sound");
        return gelesen == 0;
    }
    std::thread faden([] { for (int i = 0; i < 1000; ++i) ++zaehler; });
    QTimer::singleShot(0, &app, [&] { for (int i = 0; i < 1000; ++i) ++zaehler; app.quit(); });
    app.exec();
    faden.join();
#else
#if defined(__SANITIZE_ADDRESS__)
    if (mischer) {
        Klang::fuerSelbsttestLeckPflanzen();
        Klang::Spur spur;
        if (!spielen(spur)) return 2;
        QElapsedTimer uhr;
        uhr.start();
        while (spur.spielt() && uhr.elapsed() < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
#endif
    QTimer::singleShot(0, &app, [&] { zaehler = int(gross); app.quit(); });
    app.exec();
#endif
    return zaehler == 0;
}
