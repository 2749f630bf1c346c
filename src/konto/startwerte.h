// The start values of a new child's account, one table per record file: the account is written from
// them. The tests keep a table of their own (tests/teacher/kontotabelle.h): a value changed here must be
// changed there too.
#pragma once

#include <QString>
#include <span>

#include "konto/kindeinstellungen.h"

namespace Startwerte {

// A 16-bit number with its type mark (as Wert::int16), one without (a bare 16-bit record), or a text.
enum class Art { Markiert16, Bar16, Text };

// Records von..bis hold the same value.
struct Saetze {
    int von, bis;
    Art art;
    qint16 zahl = 0;
    const char* text = "";  // ASCII
};

// Each table names the exercise that owns its file (the tile's name and the window).
// .lg0: no exercise's: the main menu's tiles and the teacher's general page (records 1-13, which exercises the
// child sees), and the on-screen keyboard's layout (record 14). All seen, then the standard layout.
inline constexpr Saetze lg0[] = {
    {1, KindFreigaben::Tastatur - 1, Art::Markiert16, KindFreigaben::Startwert},
    {KindFreigaben::Tastatur, KindFreigaben::Tastatur, Art::Text, 0, KindFreigaben::StandardTastaturDatei},
};
// .lg1: no single exercise's: the choices several read (capitals, font, the reading robot's switches), set on
// the teacher's pages; records 1-11 are "Geschichten schreiben" (Schreiben): stories published, the open one.
inline constexpr Saetze lg1[] = {{1, KindEinstellungen::Anzahl, Art::Markiert16, KindEinstellungen::Startwert}};
// Absender.abs: "E-Mails" (Mail), the sender of each mail in the child's box.
inline constexpr Saetze absender[] = {{1, 11, Art::Text}};
// .lg2: "Wörter schreiben" (durchgliedern2), words done and the level.
inline constexpr Saetze lg2[] = {{1, 200, Art::Markiert16, 0}, {201, 201, Art::Markiert16, 1}, {202, 202, Art::Markiert16, 0}};
// .lg3: "Buchstaben unterscheiden" (fonts), counts per sound.
inline constexpr Saetze lg3[] = {{1, 70, Art::Markiert16, 0}};
// .lg4: "Buchstaben lernen" (Bibu), counts per sound.
inline constexpr Saetze lg4[] = {{1, 70, Art::Markiert16, 0}};
// .lg5: "Wörter verwandeln" (verwandeln), level, points and statistics.
inline constexpr Saetze lg5[] = {{1, 1, Art::Markiert16, 1}, {2, 11, Art::Markiert16, 0}};
// .lg6: "Buchstaben nachspuren" (Nachspuren), counts per sound of the tracing test.
inline constexpr Saetze lg6[] = {{1, 70, Art::Markiert16, 0}};
// .lg7: "Anlaut-Memo" (Memory), the number of cards.
inline constexpr Saetze lg7[] = {{1, 1, Art::Markiert16, 48}};
// .lg8: "Anlaute vergleichen" (AnlautVgl), counts per sound.
inline constexpr Saetze lg8[] = {{1, 70, Art::Markiert16, 0}};
// .lg9: "Wörterkette" (Verwandeln2), the chains' statistics.
inline constexpr Saetze lg9[] = {{1, 5, Art::Markiert16, 0}};
// .lgc: "Blitzlesen" (Blitzlesen): all bare 16-bit; records 4, 9 and 10 are read as 32-bit and still give
// 1000, 0, 0.
inline constexpr Saetze lgc[] = {
    {1, 2, Art::Bar16, -1}, {3, 3, Art::Bar16, 0},  {4, 4, Art::Bar16, 1000},  {5, 6, Art::Bar16, 0},
    {7, 7, Art::Bar16, 2},  {8, 8, Art::Bar16, 18}, {9, 11, Art::Bar16, 0},    {12, 12, Art::Bar16, -1},
    {13, 14, Art::Bar16, 0},
};
// .lgd: "Wo hörst du den Laut?" (WoLaut), the letters on and the counts per position.
inline constexpr Saetze lgd[] = {{1, 26, Art::Markiert16, 1}, {27, 80, Art::Bar16, 0}, {81, 81, Art::Bar16, -1}};

struct Datei {
    const char* name;  // "<kind>" stands for the child's name
    std::span<const Saetze> saetze;
};

// The account's record files in the order they are written: the switches and settings first, the others
// after the stories and the mail.
inline constexpr Datei vorDenGeschichten[] = {{"<kind>.lg0", lg0}, {"<kind>.lg1", lg1}};
inline constexpr Datei nachDenGeschichten[] = {
    {"Absender.abs", absender}, {"<kind>.lg2", lg2}, {"<kind>.lg3", lg3}, {"<kind>.lg4", lg4},
    {"<kind>.lg5", lg5},        {"<kind>.lg6", lg6}, {"<kind>.lg7", lg7}, {"<kind>.lg8", lg8},
    {"<kind>.lg9", lg9},        {"<kind>.lgc", lgc}, {"<kind>.lgd", lgd},
};

QString name(const Datei& d, const QString& kind);

// Writes the table into the record file at pfad (a program path), in one opening.
void schreiben(const QString& pfad, std::span<const Saetze> saetze);

}  // namespace Startwerte
