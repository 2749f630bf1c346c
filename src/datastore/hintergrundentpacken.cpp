/*
 * One worker thread, started on the first handover, takes jobs from a mutex-guarded queue in
 * handover order, unpacks each with Entpacken::archiv and files the result under its package
 * number. The window's thread polls for that result in abwarten and runs a nested event loop
 * between looks. A halt flag, checked between jobs and after every file through the archiv
 * callback, ends the work; anhalten also joins the thread.
 */
#include "datastore/hintergrundentpacken.h"

#include <QEventLoop>
#include <QTimer>

#include "platform/warten.h"

Hintergrundentpacken::~Hintergrundentpacken() { anhalten(); }

void Hintergrundentpacken::uebergeben(const Auftrag& auftrag) {
    if (halt_) return;
    {
        std::lock_guard<std::mutex> l(m_);
        auftraege_.push_back(auftrag);
        // Recorded so that abwarten can tell a package never handed over from one still being
        // unpacked.
        uebergeben_.insert(auftrag.paket);
    }
    neu_.notify_one();
    // The thread starts with the first handover and then serves every later one.
    if (!faden_.joinable()) faden_ = Faden([this] { arbeiten(); });
}

void Hintergrundentpacken::arbeiten() {
    for (;;) {
        Auftrag a;
        {
            std::unique_lock<std::mutex> l(m_);
            neu_.wait(l, [this] { return halt_ || !auftraege_.empty(); });
            if (halt_) return;
            a = auftraege_.front();
            auftraege_.pop_front();
        }
        // No window is touched here: the window's own loop handles its events meanwhile.
        const Entpacken::Ergebnis e = Entpacken::archiv(a.archiv, a.ordner, a.maxBytes, a.maxEintraege, a.sync, [this] {
            if (nachJederDatei_) nachJederDatei_();
            return !halt_;
        });
        // A result that finishes after a halt is dropped.
        if (halt_) return;
        std::lock_guard<std::mutex> l(m_);
        fertig_.insert(a.paket, e);
    }
}

std::optional<Entpacken::Ergebnis> Hintergrundentpacken::abwarten(int paket, const std::function<bool()>& weiterWarten) {
    for (;;) {
        {
            std::lock_guard<std::mutex> l(m_);
            if (halt_ || !uebergeben_.contains(paket)) return std::nullopt;
            // take hands the result out and removes it from fertig_.
            if (fertig_.contains(paket)) return fertig_.take(paket);
        }
        if (!weiterWarten()) return std::nullopt;
        // A nested loop of our own that wakes every millisecond to look.
        Warten::Verschachtelt v;
        QEventLoop schleife;
        QTimer::singleShot(1, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
}

void Hintergrundentpacken::haltAnfordern() {
    {
        std::lock_guard<std::mutex> l(m_);
        halt_ = true;
    }
    neu_.notify_one();
}

void Hintergrundentpacken::anhalten() {
    haltAnfordern();
    if (faden_.joinable()) faden_.join();
}
