// Unpacking the download's packages in a thread of its own while the next ones are fetched: the fetching
// step hands each package over once it is stored whole and checked; the unpacking step takes the results
// in the packages' order, and the window shows them as it always did.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "datastore/entpacken.h"
#include "platform/faden.h"

class Hintergrundentpacken {
public:
    struct Auftrag {
        int paket = 0;
        QString archiv, ordner;  // paths on disk
        long long maxBytes = 0;
        int maxEintraege = 0;
        Speichern::Neuschrift::Sync sync = Speichern::Neuschrift::Sync::Einzeln;
    };

    Hintergrundentpacken() = default;
    ~Hintergrundentpacken();  // anhalten()
    Hintergrundentpacken(const Hintergrundentpacken&) = delete;
    Hintergrundentpacken& operator=(const Hintergrundentpacken&) = delete;

    void uebergeben(const Auftrag& auftrag);
    // The package's result, waited for while the window's events are handled as long as weiterWarten says
    // so; nothing when the package was not handed over, unpacking was stopped or the wait was given up.
    std::optional<Entpacken::Ergebnis> abwarten(int paket, const std::function<bool()>& weiterWarten);
    // Stops after the file being written and waits for the thread; no result comes any more.
    void anhalten();
    // The same stop, without waiting for the thread.
    void haltAnfordern();
    // For tests: runs on the unpacking thread after each file written, before the stop is looked at.
    void setNachJederDatei(std::function<void()> f) { nachJederDatei_ = std::move(f); }

private:
    void arbeiten();

    std::mutex m_;
    std::condition_variable neu_;
    std::deque<Auftrag> auftraege_;
    QSet<int> uebergeben_;
    QHash<int, Entpacken::Ergebnis> fertig_;
    std::atomic<bool> halt_{false};
    std::function<void()> nachJederDatei_;
    Faden faden_;
};
