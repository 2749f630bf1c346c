// Fetching one file over HTTP into a local path: kept only after a complete 200, written through the write
// layer (a temporary file renamed when complete); the window's events keep running meanwhile.
#pragma once

#include <QString>

namespace Herunterladen {

// The package source: http://<host[:port]>/public/binaries/kritzelhafen1/3/payload/, the host from
// the setting ("host", "host:port", "http://host:port/"). Where no host is set (KRITZELHAFEN_PAKETQUELLE set
// but empty names none either), the installed packages' folder as a file:// address, when it holds the list
// archive (QZ3/QZ3DG.zip). Empty when neither, or when the setting is no valid host, and then fehler says so
// in German, naming the setting, the registry file in use (and that KRITZELHAFEN_PAKETQUELLE overrides it,
// when set), the accepted form and, without a setting, the package that installs the packages.
QString quelle(QString* fehler = nullptr);
// Whether a source of quelle() is the installed packages' folder.
bool installiert(const QString& quelle);
// How root installs the data package (neu: installs it again), the end of a sentence: from its file of this
// version in the folder of the package files, which is all apt takes where a school installed from the two
// files, or by name from apt's package source. Lines end in CRLF, each command a line of its own.
QString datenpaketAnleitung(bool neu);

// 0 when the file is stored, 1 when it could not be fetched (the address and why go to the log below),
// read from the installed packages' folder alike (a file:// address below it, nowhere else),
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
// Tests name the installed packages' folder (else the one the build names, kh_paketordner in the top
// CMakeLists.txt, where the data package puts them; a test that starts the program names it in KH_PAKETORDNER).
void setPaketOrdner(const QString& ordner);

}  // namespace Herunterladen
