/*
 * Tries the download lock without waiting: the lock file is opened once and retried on later
 * calls, and freigeben or the destructor drops it.
 */
#include "datastore/downloadsperre.h"

#include "platform/speichern.h"

Downloadsperre::Downloadsperre(const QString& echterOrdner) : datei_(echterOrdner + QLatin1Char('/') + dateiname()) {}

Downloadsperre::~Downloadsperre() { freigeben(); }

QString Downloadsperre::dateiname() { return QStringLiteral(".kritzelhafen.download"); }

bool Downloadsperre::versuchen() {
    if (gehalten_) return true;
    fehler_.clear();
    if (sperre_) {
        sperre_->nochmal();
    } else {
        sperre_.emplace(datei_, &fehler_);
        if (!sperre_->offen()) {
            sperre_.reset();
            // A failed open with no reason counts as held, so the download runs without a lock.
            return gehalten_ = fehler_.isEmpty();
        }
    }
    if (sperre_->versuch() != Speichern::Versuch::Besetzt) return gehalten_ = true;
    fehler_ = Speichern::sperrfehler(datei_, sperre_->fehler());
    return false;
}

void Downloadsperre::freigeben() {
    sperre_.reset();
    gehalten_ = false;
}
