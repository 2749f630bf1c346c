// Flash reading's two formats: the word list "Blitzbilder\BlitzWortliste.dat" and the child's ".lgc".
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

// One line of the word list; a word is known by its line number (1 to N).
struct Blitzwort {
    QString wort;
    qint16 laenge = 0;  // as the list states it, not as the word is long
    QString bild;       // base name of "Blitzbilder\<bild>.jpg"
    qint16 gruppe = 0;  // words of one group are never shown together
};

namespace Blitzliste {
constexpr int MaxZeilen = 32767;
constexpr qint64 MaxBytes = 8 * 1024 * 1024;

QString pfad();  // DatenablagePfad & "Blitzbilder\BlitzWortliste.dat"
// The whole list in file order, or false when any of it is unreadable (then the list is empty).
bool lesen(const QString& pfad, QVector<Blitzwort>& liste);
// What the teacher page keeps: the words and their pictures.
bool lesen(const QString& pfad, QStringList& woerter, QStringList& bilder);
// A number field as the list is read: the decimal number at the start, blanks skipped, rounded half to
// even; false when it leaves the 16-bit range.
bool zahl(const QString& feld, qint16& wert);
// The picture file of a picture name; empty when the name could leave the picture folder.
QString bildpfad(const QString& bild);
// The word's initial: its first character as a capital.
QString anlaut(const QString& wort);
}  // namespace Blitzliste

// The child's flash-reading record file: 14 bare integers, records 4, 9 and 10 of 4 bytes.
struct BlitzlesenStand {
    enum Satz {
        SatzAutomatik = 1, SatzLangerBlitz, SatzLangeWoerter, SatzBlitzzeit, SatzBonuspunkte, SatzMaluspunkte,
        SatzMinLaenge, SatzMaxLaenge, SatzMittelBlitzzeit, SatzMittelLaenge, SatzAufgaben, SatzKindDarfSchalten,
        SatzAufAnhieb, SatzErsterFalsch,
    };
    static constexpr int Anzahl = 14;
    static constexpr qint16 ZaehlerMax = 32767;

    bool Automatik = true;
    bool LangerBlitz = true;
    bool LangeWoerter = false;
    qint32 Blitzzeit = 1000;
    qint16 Bonuspunkte = 0;
    qint16 Maluspunkte = 0;
    qint16 MinLaenge = 2;
    qint16 MaxLaenge = 18;
    qint32 MittelBlitzzeit = 0;
    qint32 MittelLaenge = 0;
    qint16 Aufgaben = 0;
    bool KindDarfSchalten = true;
    qint16 AufAnhieb = 0;
    qint16 ErsterFalsch = 0;

    static QString pfad(const QString& klasse, const QString& kind);  // the child's ".lgc"
    // Another workstation may have counted for the same child since `vorher` was read or written: each
    // counter (points, tasks, first answers) becomes what the file holds now (`jetzt`) plus what this
    // window counted since.
    void zaehlerAbgleichen(const BlitzlesenStand& jetzt, const BlitzlesenStand& vorher);
    // This window's records `saetze` handed to the child's file in one step: each counter as the file holds it
    // now plus what the window counted since `geschrieben` (the file as last read or written), every other
    // record as the window has it. Afterwards the counters include another workstation's and `geschrieben`
    // is the file as written. False when another workstation holds the folder: the step is kept for later
    // (konto/nachtrag.h) and `geschrieben` takes this window's records as handed over. Throws LaufzeitFehler
    // when the file fails otherwise.
    bool abgeben(const QString& pfad, std::initializer_list<int> saetze, BlitzlesenStand& geschrieben);
    static bool istInt32(int satz);
    // A missing file is created empty and a short one reads as zeros, as every record file does.
    static BlitzlesenStand lesen(const QString& pfad);
    // Writes just these records, each in its type; the file is open only for this call.
    void schreiben(const QString& pfad, std::initializer_list<int> saetze) const;
    void alleSchreiben(const QString& pfad) const;

    qint32 wert(int satz) const;
    void setWert(int satz, qint32 wert);
};

// A 16-bit counter one up, stopping at 32767.
void hochzaehlen(qint16& zaehler, int um = 1);
