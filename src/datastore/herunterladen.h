// Fetching one file over HTTP into a local path: kept only after a complete 200, written through the write
// layer (a temporary file renamed when complete); the window's events keep running meanwhile.
#pragma once

#include <QString>

namespace Herunterladen {

// The package source: http://<host[:port]>/public/binaries/kritzelhafen1/3/payload/, the host from
// the setting ("host", "host:port", "http://host:port/"); empty when none or no valid one is set, and then
// fehler says so in German, naming the setting, the registry file in use (and that KRITZELHAFEN_PAKETQUELLE
// overrides it, when set) and the accepted form.
QString quelle(QString* fehler = nullptr);

// 0 when the file is stored, 1 when it could not be fetched (the address and why go to the log below),
// 2 when it could not be written (schreibfehler says why, in German). Budget: at most maxBytes; timeout:
// seconds without data. The file is not synced on its own: the caller syncs its file system
// (Speichern::Dateisystem) before it counts it as stored.
enum { Gespeichert = 0, NichtGeholt = 1, NichtGeschrieben = 2 };
int datei(const QString& adresse, const QString& lokal, long long maxBytes, int zeitlimitSekunden = 60,
          QString* schreibfehler = nullptr);

// Failed requests and damaged packages are written down with the address and the error, on standard error
// and appended to this file in the user's data folder: LOCALAPPDATA (else ~/.local/share)/Kritzelhafen/download.log.
QString protokollDatei();
void protokollieren(const QString& zeile);
// The line a message about a failed request ends with: where that log stands (empty where there is none).
QString protokollHinweis();

// Tests name the host, in any of the forms of the setting.
void setQuelleHost(const QString& host);

}  // namespace Herunterladen
