// The word chain's built-in dictionary: its entries and start words in the child's letter mode, and the
// lookup of a word the child has made.
#pragma once

#include <QHash>
#include <QString>
#include <array>

// The dictionary's text as generated from its table (mixed-case variant, UTF-8).
struct KettenRohEintrag {
    const char* wort;
    const char* buchstaben;
    const char* erklaerung;
};
constexpr int KettenEintraege = 247;
constexpr int KettenStartwoerter = 156;
extern const KettenRohEintrag KettenRohdaten[KettenEintraege];
extern const char* const KettenRohStart[KettenStartwoerter];

// One row: the word (a final "*" marks an empty slot), the letters offered for it (a "*" is the empty
// letter) and the sentence the info robot speaks (may be empty).
struct KettenEintrag {
    QString wort;
    QString buchstaben;
    QString erklaerung;
};

// A small letter (a-z, ä, ö, ü) one step of 32 down in code page 1252 to its capital, and back; every other
// character (ß, "*", blanks, punctuation) stays.
QChar Grossbuchstabe(QChar c);
QChar Kleinbuchstabe(QChar c);
QString InGrossbuchstaben(const QString& text);
QString InKleinbuchstaben(const QString& text);

class Wortkettenwörterbuch {
public:
    enum { GrossUndKlein = 1, NurGross = 2 };
    static constexpr int Zeilenplatz = 250;  // rows 0..250; row 0 stays empty
    static constexpr int Startplatz = 200;   // start positions 0..200

    // Mode 1 the mixed-case variant, mode 2 the capitals variant; any other mode leaves both lists empty.
    void WörterbuchAufbauen(int buchstabenmodus);
    // The row of a made word (a final blank stands for the empty slot), 0 when it is no entry: the lowest
    // row whose word equals one of the word's forms exactly.
    int WortSuchen(const QString& wort, int buchstabenmodus) const;

    int anzahl() const { return anzahl_; }                   // 247, or 0 when empty
    int hoechsterStart() const { return hoechsterStart_; }   // 155, or -1 when empty
    const KettenEintrag& zeile(int row) const;                // row 0..250; outside: row 0
    QString startwort(int position) const;                    // position 0..200
    int startzeile(int position) const;                       // the row of a start word, 0 when none

private:
    std::array<KettenEintrag, Zeilenplatz + 1> Kettenwörterbuch;
    std::array<QString, Startplatz + 1> Startwörter;
    std::array<int, Startplatz + 1> startzeilen_{};
    int anzahl_ = 0;
    int hoechsterStart_ = -1;
    QHash<QString, int> index_;  // word -> lowest row with that word
};
