// A child's mailbox in the data store, without a window: the own mail, ten slots for received mails, the
// sender file "Absender.abs" (records 1-10 the sender lines, 11 the new-mail flag) and sending.
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace Postfach {

constexpr int Plaetze = 10;
constexpr int FlagSatz = 11;
constexpr int ZeilenLaenge = 126;  // what a string record holds
constexpr const char* NeueMail = "ja";

// Program paths in a child's account folder: "Mail<i>.rtf" (0 the own mail, 1-10 received) and the sender file.
QString mail(const QString& klasse, const QString& kind, int i);
QString absenderDatei(const QString& klasse, const QString& kind);

// A plain file of that name exists, in any letter case.
bool vorhanden(const QString& pfad);
// The received mails' slots, [1]..[Plaetze], true where the slot holds a mail: the folder is read once.
std::array<bool, Plaetze + 1> belegt(const QString& klasse, const QString& kind);

// "Diese Mail ist von: <kind> / Klasse: <klasse>", cut to what its record holds.
QString absenderzeile(const QString& klasse, const QString& kind);

// Record satz of the sender file; a missing file or a record that is no string reads as "".
QString absender(const QString& klasse, const QString& kind, int satz);
// Writes one string record (cut to its length); false when it could not be written.
bool absenderSchreiben(const QString& klasse, const QString& kind, int satz, const QString& text);

enum class Ergebnis {
    Verschickt,
    Voll,       // all ten slots filled: nothing written
    KeinKonto,  // no account folder behind the name: nothing written
    Fehler,     // a file could not be read or written: what was written is taken back
};
struct Sendung {
    Ergebnis ergebnis = Ergebnis::Fehler;
    int platz = 0;   // the slot the mail took
    QString grund;   // why it failed (German), where known
};

// Sends the stored own mail of (vonKlasse, vonKind) to (klasse, kind), under the lock of the recipient's
// folder: the sender line and the flag of the lowest free slot are written first, then the complete mail
// appears in that slot at once, so that a mail is never there without its line. A mail another workstation
// put there meanwhile is never replaced (the next slot is taken). What failed is taken back: Fehler.
// 'platzGefunden' runs between the sender line and taking the slot (tests let another sender take it there).
Sendung senden(const QString& vonKlasse, const QString& vonKind, const QString& klasse, const QString& kind,
               const std::function<void(int platz)>& platzGefunden = {});

// The mailbox as its owner opens it: the slots holding a mail, and whether one came since the last look.
// Under the folder's lock the new-mail flag is cleared, and so is every sender line whose mail is not there
// (a send or a delete cut off half way); such a line never counts.
struct Eingang {
    std::array<bool, Plaetze + 1> belegt{};
    bool neu = false;
};
Eingang abholen(const QString& klasse, const QString& kind);

// Removes received mail i and then its sender line; false when the mail is still there.
bool loeschen(const QString& klasse, const QString& kind, int i);

}  // namespace Postfach
