// Fetching one file over HTTP into a local path: kept only after a complete 200, written under a
// temporary name; the window's events keep running meanwhile.
#pragma once

#include <QString>

namespace Herunterladen {

// The package source: http://<host[:port]>/public/binaries/kritzelhafen1/3/payload/, the host from
// the setting; empty when no valid host is set (then every download fails).
QString quelle();

// 0 when the file is stored, else non-zero. Budget: at most maxBytes; timeout: seconds without data.
int datei(const QString& adresse, const QString& lokal, long long maxBytes, int zeitlimitSekunden = 60);

// Tests and installations name the host: "host" or "host:port".
void setQuelleHost(const QString& host);

}  // namespace Herunterladen
