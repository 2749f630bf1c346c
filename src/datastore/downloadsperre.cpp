#include "datastore/downloadsperre.h"

#include <unistd.h>

#include "platform/speichern.h"

Downloadsperre::Downloadsperre(const QString& echterOrdner) : datei_(echterOrdner + QLatin1Char('/') + dateiname()) {}

Downloadsperre::~Downloadsperre() { freigeben(); }

QString Downloadsperre::dateiname() { return QStringLiteral(".kritzelhafen.download"); }

bool Downloadsperre::versuchen() {
    if (gehalten_) return true;
    fehler_.clear();
    if (fd_ < 0) {
        fd_ = Speichern::sperrdateiOeffnen(datei_, &fehler_);
        if (fd_ < 0) return gehalten_ = fehler_.isEmpty();
    }
    if (Speichern::sperreVersuchen(fd_) != Speichern::Versuch::Besetzt) return gehalten_ = true;
    fehler_ = Speichern::sperrfehler(datei_, errno);
    return false;
}

void Downloadsperre::freigeben() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    gehalten_ = false;
}
