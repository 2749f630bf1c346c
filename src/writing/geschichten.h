// The child's ten stories and its settings file: paths and the story icon rule.
#pragma once

#include <QString>

class RichTextBox;

namespace Geschichten {

constexpr int Anzahl = 10;

// The account folder of the current child ("klassen\<class>\<child>\") and its files, program paths.
QString kontoOrdner();
QString einstellungsDatei();  // <child>.lg1
QString datei(int n);         // Text<n>.rtf

// A story has text when its plain text without pictures is not empty.
bool hatText(int n);
bool hatText(const RichTextBox& box);

// Loads story n into the box. A missing file is an empty story, and so is a file the box cannot read.
// With 'beiseite' (the writer's load) such a file is moved aside under a free name, so that the next save
// cannot replace it; 'beiseite' then names the kept file ("" when it could not be moved).
enum class Laden { Gut, Fehlt, Unlesbar };
Laden laden(RichTextBox& box, int n, QString* beiseite = nullptr);
// The same for any rich-text file of the account (a mail): the kept file is "<name>-unlesbar.rtf".
Laden ladenDatei(RichTextBox& box, const QString& datei, QString* beiseite = nullptr);

// Stores the box's text as the file datei (a story or the own mail), under the lock of its folder. When
// another workstation stored that file after this box read or wrote it, its text is kept first under a
// free name, "<name>-anderer-Computer.rtf" in the same folder, which 'beiseite' then names: neither text is
// lost. False when the store did not take the text; 'grund' says why (the reason alone: the caller knows
// whether the text stays for another try).
bool speichern(RichTextBox& box, const QString& datei, QString* beiseite, QString* grund);

// The box's text as a fingerprint, taken when a window has loaded or stored it: a text the child left as it
// was need not be stored again, and so takes no lock and meets no held one.
QByteArray stand(const RichTextBox& box);

}  // namespace Geschichten
