// The task draw of the sound-position exercise: a letter the child practises and a picture word in
// which that letter's sound stands at the beginning, in the middle or at the end.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace WoLautAufgabe {

enum Typ { Anfang = 0, Mitte = 1, Ende = 2 };

// The word of a word picture "dg_<word>.gif"; empty for any other name, and for a word that could
// not stand in a path (separators, "..", control characters).
QString wortAusEintrag(const QString& name);

// w in lower case. The search looks for a word that meets the condition of the position; the draw is
// kept only when the word also passes the checks (the letter nowhere else; for "i" no "ei").
bool bedingung(const QString& w, QChar laut, int typ);
bool pruefung(const QString& w, QChar laut, int typ);
// Both, for a word in any case: the word would be accepted for this letter at this position.
bool passt(const QString& wort, QChar laut, int typ);

// The word as the window shows and names it: capital first letter, the rest small ("Banane").
QString anzeigeWort(const QString& wort);

// The letter the child dropped on answer box typ, from the caption it fell with ("R r"): capital
// in the first box, small in the others.
QString antwortBuchstabe(const QString& beschriftung, int typ);

// The word around the letter once the answer is right: the part before it and the part after it.
// At the beginning the letter is the first, at the end the last; in the middle it is where the
// letter first stands in any case.
struct Teilung {
    QString vorn;
    QString hinten;
};
Teilung teilen(const QString& wort, const QString& laut, int typ);

// The answer's animation: how often a counted loop from von to bis in steps of schritt runs
// (0 when it does not start), each pass moving the controls by one step.
int schritte(int von, int bis, int schritt);

// The result labels (lblErgebnis 0 to 6) of answer box typ: the part of the word before the letter, the
// letter, the part after it; -1 where the box has none. A wrong answer blinks the letter's label.
struct Ergebnisfelder {
    int vorn = -1;
    int buchstabe = -1;
    int hinten = -1;
};
Ergebnisfelder ergebnisfelder(int typ);

// What a wrong answer blinks in box typ: the task's letter, capital in the first box.
QString fehlerBuchstabe(const QString& laut, int typ);

// The tempo slider after an answer: one step faster, unless the child has moved it or it is at its end.
int reglerNachAntwort(int wert, int hoechst, bool selbstGewaehlt);

struct Ziehung {
    int typ = 0;       // also the index of the right answer button
    QChar laut;        // lower case
    QString wort;      // as anzeigeWort gives it
    int index = -1;    // the entry in the list
};

// Draws as the exercise always did: position and letter at random, a random starting entry, the
// first entry from there (wrapping) that meets the condition, redrawn in full when it fails a check
// or is one of the last two task words. The draws are bounded; when none was accepted, the last two
// words are allowed again, and when that fails too there is no task (false).
// aktiv[n] for letters n = 1..26; zufall gives numbers in [0, 1).
bool ziehen(const QStringList& eintraege, const bool aktiv[27], int letztes, int vorletztes,
            const std::function<double()>& zufall, Ziehung& ergebnis);

// Draws of one round before the rule is eased (each draw scans the list at most once).
constexpr int Versuche = 400;

}  // namespace WoLautAufgabe
