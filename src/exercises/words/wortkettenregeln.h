// Rules of the word chain without a window: the made word, the prompt robot's table, the counts of a
// visit and the child's statistics file.
#pragma once

#include <QString>
#include <QStringList>

#include "konto/wert.h"

namespace Wortkette {

// The word a placed letter makes: the shown tiles (a blank tile is the empty slot and is left out), the
// letter replacing the character at the cursor tile (1-based) or appended when the cursor lies beyond the end.
QString gemachtesWort(const QStringList& kacheln, int cursor, const QString& buchstabe);

// The prompt files ("verwandeln2_0.wav"...) that a click on the prompt robot plays, in order; of two the
// second cuts the first off. And the prompt state after the click.
QStringList aufforderung(int zustand, bool buchstabeGesetzt);
int zustandNachAufforderung(int zustand, bool buchstabeGesetzt);

// The counts of one visit and the child's standing records, as the chain ends update them.
struct Zaehler {
    int begonnen = 0;       // chains started, added to record 1
    int gezaehlt = 0;       // chains counted, added to record 2
    int fehlversuche = 0;   // failed checks, added to record 5
    Wert laengste;          // record 3 as read, then the longest chain
    Wert summe;             // record 4 as read, then grown by every counted chain
    int laengsteBesuch = 0; // the longest chain of this visit alone
    qint64 summeBesuch = 0; // the lengths of this visit's counted chains

    // A chain of at least two words counts; a shorter one only as started.
    void ketteBeenden(int laenge);
};

// A whole number as the record files store counts: 16-bit while it fits, else 32-bit.
Wert ganzeZahl(double wert);

}  // namespace Wortkette

// The child's statistics file "<child>.lg9": chains started, counted, the longest, the sum of the counted
// chains' lengths, failed checks.
class Verwandeln2Statistik {
public:
    enum Satz { Begonnen = 1, Gezaehlt = 2, Laengste = 3, Summe = 4, Fehlversuche = 5 };
    static constexpr int Anzahl = 5;

    explicit Verwandeln2Statistik(const QString& klasse, const QString& kind);
    QString pfad() const;

    // Records 3 and 4 into the counts, as the window does when it loads.
    void laden(Wortkette::Zaehler& z) const;
    // Adds the visit's counts to what the file holds now (records 1, 2, 4 and 5; record 3 the larger of the
    // file's and this visit's longest chain), so that another workstation's counts on the same child stay.
    // A folder held by another workstation keeps them for later (Nachtrag): they count as handed over.
    void speichern(const Wortkette::Zaehler& z) const;
    // All five records, for the statistics page.
    void lesen(Wert (&saetze)[Anzahl + 1]) const;

private:
    QString klasse_, kind_;
};
