#include "datastore/downloadsperre.h"

#include <unistd.h>

#include "platform/speichern.h"

Downloadsperre::Downloadsperre(const QString& echterOrdner) : datei_(echterOrdner + QLatin1Char('/') + dateiname()) {}

Downloadsperre::~Downloadsperre() { freigeben(); }

QString Downloadsperre::dateiname() { return QStringLiteral(".kritzelhafen.download"); }

bool Downloadsperre::versuchen() {
    if (gehalten_) return true;
    if (fd_ < 0) {
        fd_ = Speichern::sperrdateiOeffnen(datei_);
        if (fd_ < 0) return gehalten_ = true;
    }
    if (Speichern::sperreVersuchen(fd_) == Speichern::Versuch::Besetzt) return false;
    return gehalten_ = true;
}

void Downloadsperre::freigeben() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    gehalten_ = false;
}
