// The download's own lock in its target folder: one workstation fills an empty shared folder, the others
// see that one does and wait for it. An OFD lock on ".kritzelhafen.download" (the write layer's prefix, so
// no listing or package shows it), separate from the folder's write lock: a download holds it for minutes
// or hours, and record files of the folder must not wait for that. The system drops it when the holding
// process ends, on a share too, so a crashed download leaves no stale lock.
#pragma once

#include <QString>

class Downloadsperre {
public:
    explicit Downloadsperre(const QString& echterOrdner);
    ~Downloadsperre();
    Downloadsperre(const Downloadsperre&) = delete;
    Downloadsperre& operator=(const Downloadsperre&) = delete;

    // Takes the lock without waiting; true once this object holds it. A folder that holds no lock file or
    // a file system without locks gives true: without a lock, as before.
    bool versuchen();
    void freigeben();

    static QString dateiname();

private:
    QString datei_;
    int fd_ = -1;
    bool gehalten_ = false;
};
