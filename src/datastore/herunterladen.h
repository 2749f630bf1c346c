// Fetching one file over HTTP into a local path: kept only after a complete 200, written under a
// temporary name; the window's events keep running meanwhile.
#pragma once

#include <QString>

namespace Herunterladen {

// The package source: http://<host[:port]>/public/binaries/kritzelhafen1/3/payload/, the host from
// the setting ("host", "host:port", "http://host:port/"); empty when none or no valid one is set, and then
// fehler says so in German, naming the setting and the accepted form.
QString quelle(QString* fehler = nullptr);

// 0 when the file is stored, else non-zero. Budget: at most maxBytes; timeout: seconds without data.
int datei(const QString& adresse, const QString& lokal, long long maxBytes, int zeitlimitSekunden = 60);

// Tests name the host, in any of the forms of the setting.
void setQuelleHost(const QString& host);

}  // namespace Herunterladen
