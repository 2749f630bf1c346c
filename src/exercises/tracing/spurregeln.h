// The rules of letter tracing that need no window: case forms of the letters, the film path, the draw of
// the test's task and the per-sound statistics of the test.
#pragma once

#include <QString>
#include <functional>

namespace Spurregeln {

// The case the window is in: lower case, capitals the child may switch back, capitals only.
enum class Fall { Klein, Gross, GrossFest };
inline bool gross(Fall f) { return f != Fall::Klein; }

// The child's settings as the windows read them from ".lg1" (records 13 to 15).
struct Einstellungen {
    int schriftart = 0;        // 1..3 as read, 4..6 and above count as 1; other values: none
    int schreibduktus = 0;     // 1 or 2; other values: none
    Fall fall = Fall::Klein;   // Buchstabenmodus 2: capitals only; every other value lower case
};
Einstellungen lesen(const QString& klasse, const QString& kind);

// "QuarzN\", "QuarzS\", "QuarzB\" for Schriftart 1..3 (above 3 counts as 1), "" otherwise.
QString schriftordner(double schriftart);
// The font of the letter labels for a Schriftart, "" to keep the design font.
QString schriftname(double schriftart);
// "ag\" for 1, "dg\" for 2, "" otherwise.
QString duktusordner(double schreibduktus);

// The letter of a film: short vowels as their vowel ("ak" -> "a", "Ek" -> "E"); in the test under capitals
// only the task qu as "Qugr". Every other letter unchanged.
QString filmbuchstabe(const QString& buchstabe, int fenster, Fall fall);
// Store path + "swf\" + font + style + film letter + "-kl-<fenster>.swf" / "-gr-<fenster>.swf".
QString filmpfad(const QString& schriftordner, const QString& duktusordner, const QString& buchstabe, int fenster, Fall fall);

// What a press of key index 0..41 makes the training's letter: the key's name, its capitalised form, and
// under capitals only "Qugr" for qu.
QString tastenbuchstabe(int index, Fall fall);
// The sound file's stem of a letter ("Qugr" is spoken as "Qu").
QString klangname(const QString& buchstabe);

// The first character of a caption moved to capitals or back (p <-> P, ü <-> Ü, qu -> Q).
QString ersterBuchstabeGross(const QString& beschriftung, bool gross);

// The test's tasks by Lautnummer 1..35.
constexpr int AnzahlLaute = 35;
QString lautbuchstabe(int lautnummer, bool gross);  // "a"/"A", "qu"/"Qu"; "" outside 1..35
// The sounds the test asks: never au ch ei eu pf sch; c v x y not while the rare-sound panel shows.
bool gefragt(int lautnummer, bool giftschrank);
// A draw: whole numbers 1..35 from the source until one is asked.
int ziehen(const std::function<double()>& zufall, bool giftschrank);

}  // namespace Spurregeln
