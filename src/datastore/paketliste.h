// The package list of the data store download: reading its fixed columns, checking its paths,
// and the texts the download window shows (shortened paths, elapsed time, the count warning).
#pragma once

#include <QString>
#include <QStringList>

namespace Paketliste {

// The numeric value of a text read from its start as the program has always read numbers:
// blanks, tabs and line feeds are skipped wherever they stand, digits and one decimal point are
// taken, the first other character ends the number; no digits give 0.
double zahl(const QString& text);

struct Zeile {
    int paket = 0;       // columns 1-4
    long long datei = 0; // columns 5-11
    long long groesse = 0;  // columns 12-21
    QString pfad;        // column 22 to the end, backslashes as separators
    bool vollstaendig = false;  // at least 21 characters
};
Zeile zerlegen(const QString& zeile);

// A list path that may be sorted into the store: relative, each part a plain name.
// Refused: empty, "." or ".." parts, absolute, drive ("C:") and UNC forms, control characters.
bool pfadSicher(const QString& pfad);

// A line that stands for an empty folder of the store: complete, its path ends with a separator and is safe
// without it. The download makes the folder; no package holds an entry for it.
bool ordnerZeile(const Zeile& zeile);

// Whether a listed file may be sorted in: its line is complete, its path is safe, and the unpacked
// file `quelle` (a path on disk) is a plain file, no link, of the listed size.
bool einsortierbar(const Zeile& zeile, const QString& quelle);

// The folder prefixes of a path, shortest first: "wav3\A\x.wav" -> "wav3\", "wav3\A\".
QStringList ordnerPraefixe(const QString& pfad);

// Reads the list (code page 1252, CR LF); false with a German reason when it is missing,
// unreadable or past the budgets.
bool lesen(const QString& datei, QStringList& zeilen, QString* grund = nullptr);

// A text longer than max shows as its first `vorne` characters, "..." and its last `hinten`.
QString kuerzen(const QString& text, int max, int vorne, int hinten);

// A message box cannot wrap a word, and a long path is one: the box grows to the screen's width and cuts it.
// Every run without blanks longer than `breite` is broken into lines (CR LF) after a separator, inside a
// longer name where it must; the rest of the text stays as it is.
QString umbrechen(const QString& text, int breite = 60);

// The elapsed-time line; the download step writes commas after hours and minutes, the later steps not.
QString verstrichen(double sekunden, bool mitKommas);

// The warning when the list's line count differs from the count in its last line.
QString anzahlWarnung(long long differenz);

// The package count and the file count carried by the last line.
int paketAnzahl(const QString& letzteZeile);
long long dateiAnzahl(const QString& letzteZeile);

}  // namespace Paketliste
