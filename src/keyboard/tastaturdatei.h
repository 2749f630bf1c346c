// Keyboard layouts ("Zodevivaz\<name>.pad"), the model file "Padmod.mdl" and the files of the picture
// sets, read without a window and without creating anything.
#pragma once

#include <QString>
#include <array>

#include "core/global.h"
#include "konto/wert.h"

namespace Tastaturdatei {

constexpr int Giftschranksatz = 43;  // 1 rare sounds covered, 2 admitted
enum { GiftschrankZu = 1, GiftschrankOffen = 2 };
QString standardName();  // "'Standard.pad"

// A layout as read: records 1..42 (picture set per key) and 43, each the tagged value as it stands.
struct Belegung {
    QString datei;        // the file name that was read; "" when not even the standard layout could be read
    bool ersatz = false;  // the child's own layout was missing, unreadable or unnamed: the standard one stands in
    std::array<Wert, 44> satz{};  // [1]..[42] picture sets, [43] rare sounds; [0] unused

    const Wert& variante(int tastennummer) const;
    const Wert& giftschrank() const { return satz[Giftschranksatz]; }
    // The picture set as a folder number, 0 when the record holds no positive whole number.
    int bildvariante(int tastennummer) const;
};

// A layout name read from disk may name one file in "Zodevivaz" and nothing else.
bool nameZulaessig(const QString& dateiname);

// The layout record (KindFreigaben::Tastatur) of the child's ".lg0", "" when the file or record is missing or the names are unsafe.
QString tastaturName(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);
// Reads one layout file of "Zodevivaz"; false when it is missing, unreadable or its name is not allowed.
// A file shorter than 43 records reads its missing records as empty.
bool lesen(const QString& dateiname, Belegung& belegung);
// The child's layout, or "'Standard.pad" when record 14 is empty or names a missing or unreadable layout.
Belegung laden(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);

// Store paths (Windows style, behind DatenablagePfad) of a key's files in picture set v; "" when v is no
// positive whole number or the key is outside 1..42.
QString bildpfad(int tastennummer, const Wert& variante);                // "Zodevivaz\<v>\<name>.gif"
QString anlautpfad(int tastennummer, const Wert& variante);              // "Zodevivaz\<v>\Anlaut_<name>.wav"
QString klangpfad(const Wert& variante, const QString& tastenbuchstabe);  // "Zodevivaz\<v>\<text>.wav"
// The folder number of a picture-set value, 0 when it is none.
int variantenNummer(const Wert& variante);

// Writing layouts (the editor). Both throw LaufzeitFehler when the file fails or the name is not allowed.
// A new layout: records 1..45 each 1, every key at picture set 1 and the rare sounds covered.
void anlegen(const QString& dateiname);
// One record of a layout as a tagged value (a key's picture set, record 43 the rare sounds).
void satzSchreiben(const QString& dateiname, int satz, const Wert& wert);

// "Padmod.mdl": record k is the number of picture sets of key k (read without creating the file).
QString padmodPfad();
Wert padmodSatz(int tastennummer);
std::array<int, 43> padmodLesen();  // [1]..[42]; 0 where the record is missing or no number
// Writes records 1..42 from the key table; records beyond stay. Throws LaufzeitFehler when the file fails.
void padmodSchreiben();

}  // namespace Tastaturdatei
