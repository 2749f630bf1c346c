// The sound-by-sound writing's word lists and the child's progress file (.lg2): the word of a task and
// the rule by which a completed word advances the child.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "core/global.h"

namespace Durchgliedern {

constexpr int AnzahlWoerter = 170;
constexpr int AnzahlSaetze = 200;  // list records and counts; 171 to 200 are fillers
constexpr int HoechsteStufe = 18;
constexpr int SatzStufe = 201;
constexpr int SatzPunkte = 202;
constexpr int MaxLaenge = 10;      // the window has ten letter boxes

// "dg2" for capitals only (Buchstabenmodus 2), "dg1" for everything else.
QString listenEndung(int buchstabenmodus);
// "data\wortschatz.<endung>" below the store.
QString listenPfad(const QString& endung);

// A word a task can use: 1 to 10 letters of A-Z, a-z, Ä, Ö, Ü, ä, ö, ü (it names files and folders).
bool wortTauglich(const QString& wort);
// Record r of the list; empty when the list is missing or damaged or the record is no usable word.
// A missing list is never created.
QString wortLesen(const QString& endung, int satz);
// Records 1 to 200 of the list as they stand (index 0 is record 1); a record that cannot be read is empty,
// a missing list gives 200 empty entries and is not created.
QStringList listeLesen(const QString& endung);
// The record of a task: 10·s − 9 + p below stage 18; in stage 18 one of 1 to 170 from a number in [0, 1).
int aufgabenSatz(int stufe, int punkte, double zufall);

// The child's progress file: "klassen\<class>\<child>\<child>.lg2".
QString standPfad(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);

struct Stand {
    int stufe = 1;   // 1 to 18
    int punkte = 0;  // 0 to 9
};
// Stage and points, any numeric tag, brought into range. Throws LaufzeitFehler when the file fails.
Stand standLesen(const QString& pfad);
// How often each word was written, index 1 to 200 (index 0 unused). Throws LaufzeitFehler.
QVector<int> zaehlerLesen(const QString& pfad);

// The progress rule after the last letter of the task word: below stage 18 the points grow, and the tenth
// point raises the stage and clears the points; true when the stage rose.
bool weiter(Stand& stand);
// The task word written into the file: the word's count one more and weiter() applied to the stage and
// points the file holds, every value written back with its stored tag (a 16-bit count that passes 32767
// goes on as 32-bit); while another workstation holds the folder, later (konto/nachtrag.h). The window
// applies weiter() to its own stand. Throws LaufzeitFehler when the file fails otherwise.
void wortSchreiben(const QString& pfad, int satz);

// The teacher's assignment, in two steps: points := 0 (16-bit), stage := s (32-bit).
void punkteLoeschen(const QString& pfad);
void stufeSchreiben(const QString& pfad, int stufe);

}  // namespace Durchgliedern
