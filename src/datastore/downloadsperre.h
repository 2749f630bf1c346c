// The download's own lock in its target folder: one workstation fills an empty shared folder, the others
// see that one does and wait for it. An OFD lock on ".kritzelhafen.download" (the write layer's prefix, so
// no listing or package shows it), separate from the folder's write lock: a download holds it for minutes
// or hours, and record files of the folder must not wait for that. The system drops it when the holding
// process ends, on a share too, so a crashed download leaves no stale lock.
#pragma once

#include <QString>
#include <optional>

#include "platform/speichern.h"

class Downloadsperre {
public:
    explicit Downloadsperre(const QString& echterOrdner);
    ~Downloadsperre();
    Downloadsperre(const Downloadsperre&) = delete;
    Downloadsperre& operator=(const Downloadsperre&) = delete;

    // Takes the lock without waiting; true once this object holds it. A file system without locks, or a
    // folder this account can write nothing in, gives true: without a lock, as before (the download's own
    // writes then fail with their reason). False while another computer holds it, and also where the lock
    // cannot be taken (a lock file of another account, made under umask 022): then fehler() says why, and
    // no wait changes it.
    bool versuchen();
    QString fehler() const { return fehler_; }
    void freigeben();

    static QString dateiname();

private:
    QString datei_;
    QString fehler_;
    std::optional<Speichern::Sperrdatei> sperre_;
    bool gehalten_ = false;
};
