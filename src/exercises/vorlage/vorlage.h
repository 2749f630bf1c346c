// The template of an exercise, to copy for a new one (doc/developer.md, "To add an exercise"): a window with
// the child's name, one task (a button that praises each press and counts it into the child's record file, as
// every exercise stores a result: konto/nachtrag.h) and its door, and its teacher page. No record names it,
// so no tile, switch or key leads to it until a copy takes an exercise's place.
// A copy changes: this comment, to what its own exercise is; and what the comments "A copy changes" name:
// the names Vorlage, einstVorlage and VorlageRegistrieren everywhere, the record file's extension, the
// kept-counts kind's name.
#pragma once

#include "core/uebungsfenster.h"
#include "platform/formular.h"

class Bild;
class QLabel;

class Vorlage : public Uebungsfenster {
public:
    Vorlage();

    // The child's record file "<child>.lgv": record 1 counts the presses of every visit. No account has it
    // until the first press (a missing file reads as the start value 0), so it needs no start values.
    // A copy changes: the extension, to one no other file of an account has (konto/startwerte.h lists them);
    // two exercises on one file would count into each other's records.
    static QString datei(const QString& klasse, const QString& kind);
    static constexpr int SatzGedrueckt = 1;

    // State the tests read: the presses of this visit.
    int gedrueckt() const { return gedrueckt_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void imgKnopf_Click();

    QLabel* lblKind;
    Bild* imgKnopf;
    Bild* imgende;
    int gedrueckt_ = 0;
};

// Its teacher page: the chosen child's name and font.
class einstVorlage : public Formular {
public:
    einstVorlage();

protected:
    void Form_Load() override;

private:
    QLabel* lblKind;
    QLabel* lblSchrift;
};

// Makes the exercise and its teacher page known by their names.
// A copy changes: the function's name, called in alleFensterRegistrieren() (app/programmlauf.h).
void VorlageRegistrieren();
