// The child's record file of the sound-position exercise (".lgd"): active letters, counts of first
// answers per letter and in total, and whether the child may choose the letters itself.
#pragma once

#include <QString>
#include <QtGlobal>

// Right and wrong first answers per letter while the exercise window is loaded; index n is letter n
// (a = 1 ... z = 26), indexes 0 and 27 are unused.
extern qint16 RichtigJeLaut[28];
extern qint16 FalschJeLaut[28];

namespace WoLautStand {

constexpr int Buchstaben = 26;
constexpr int SatzRichtig = 26;       // + n: right first answers of letter n
constexpr int SatzFalsch = 52;        // + n: wrong first answers of letter n
constexpr int SatzAnzahlFalsch = 79;
constexpr int SatzAnzahlRichtig = 80;
constexpr int SatzLautWaehlbar = 81;
constexpr int Saetze = 81;
constexpr qint16 Hoechstwert = 32767;

// C, J, Q, V, X and Y are not spelled as they sound: never practised.
bool gesperrt(int buchstabe);
// The number of the letter a caption begins with (1 for "A a" or "a"), 0 for anything else.
int nummer(const QString& text);

// The child's file: klassen\<class>\<child>\<child>.lgd behind DatenablagePfad.
QString pfad(const QString& klasse, const QString& kind);

// Everything the file holds. Records that are missing or cannot be decoded read as 0.
struct Stand {
    bool aktiv[Buchstaben + 1] = {};  // record n holds the tagged 1
    qint16 richtig[Buchstaben + 1] = {};
    qint16 falsch[Buchstaben + 1] = {};
    qint16 anzahlFalsch = 0;
    qint16 anzahlRichtig = 0;
    qint16 lautWaehlbar = 0;
};

// Reads the whole file; throws LaufzeitFehler when it cannot be opened (a missing file is created empty).
Stand lesen(const QString& datei);
// The same for the windows, which go on without the file: one that cannot be read counts as all zeros.
Stand lesenOderNullen(const QString& datei);
// Writes all 81 records: letters tagged 1 or 0, everything else bare.
void schreiben(const QString& datei, const Stand& s);
// The door's write of all 81 records: the letters as the window shows them; each counter as the file holds it
// now plus what this visit counted (the window's value less the loaded one), so that another workstation's
// counts on the same child stay; record 81 as the file holds it now. Throws LaufzeitFehler when the file fails;
// a folder held by another workstation past the wait keeps the step for later (Nachtrag), stored once.
void besuchSchreiben(const QString& datei, const Stand& geladen, const Stand& fenster);

// Single records, each in its own opening, as the teacher page writes them.
void buchstabeSchreiben(const QString& datei, int buchstabe, bool aktiv);
void lautWaehlbarSchreiben(const QString& datei, qint16 wert);
// The child switches letter n in the floating table: record n from 0 (or empty) to 1, from anything else
// to 0, written at once; when none of the letters that can be practised would stay on, n stays on.
// Returns whether n is on afterwards. Throws LaufzeitFehler when the file fails.
bool umschalten(const QString& datei, int buchstabe);
// Records 27 to 80 back to 0; the letters and record 81 stay.
void zaehlerNullen(const QString& datei);

// The child's Schriftart (record 14 of its settings; 0 when they cannot be read); 1 to 6 also set SchriftName.
int schriftartUebernehmen();

// One more, up to the largest value a record holds.
void hochzaehlen(qint16& zaehler);
// A first answer counted: the total and the count of the letter laut begins with (index 0 for
// anything that is no letter a to z), each by hochzaehlen.
void ersteAntwortZaehlen(qint16& anzahl, qint16 (&jeLaut)[28], const QString& laut);

// The number as the windows show a count: one leading blank for the sign place (" 7", "-3").
QString zahlText(int wert);

}  // namespace WoLautStand
