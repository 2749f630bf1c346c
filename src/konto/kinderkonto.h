// Classes and children's accounts in the data store, without a window: names, creation, completion.
// The menu, the accounts page and the sample store generator use this; removal is the accounts page's.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "konto/kontopfade.h"

namespace Pfad {
class Inhalt;
}

constexpr int KlassennameLaenge = 12;  // what the class name box takes
constexpr int KindernameLaenge = 40;

// The characters a child's name may hold: letters a-z, A-Z, umlauts, ß, digits, space, "-", "_".
bool KindernameZeichen(QChar c);
// One plain folder name (no separators, no forbidden or control characters, not only dots, no trailing
// dot or space, within the length); otherwise false and a German reason.
bool KlassennameErlaubt(const QString& name, QString* grund = nullptr);
bool KindernameErlaubt(const QString& name, QString* grund = nullptr);

bool KlasseVorhanden(const QString& klasse);
// Its marker and its account folder exist, any letter case. A marker whose folder is gone is what a deletion
// cut off after the folder left its name leaves behind: no child, not listed, and never made anew by
// choosing it (the next deletion in its class removes it).
bool KindVorhanden(const QString& klasse, const QString& kind);
// For the lists of children (File::setAuswahl over a class folder, a program path): a marker is listed
// unless it names a child whose account folder is gone. A marker that names no account (".._") stays
// listed, so that the accounts page can remove it.
bool KindmarkeZeigen(const Pfad::Inhalt& klassenordner, const QString& marke);

// Creates the class folder (and "klassen" when the store has none). True when it exists afterwards.
bool KlasseAnlegen(const QString& klasse, QString* fehler = nullptr);

enum class KontoErgebnis { Angelegt, Vorhanden, Fehler };

// Points at which the accounts page lets its window work while an account is written.
struct KontoAnlageSchritte {
    std::function<void()> ereignisse;       // after the class is taken and after the first record file
    std::function<void()> markeOffen;       // right before the new marker is written
    std::function<void()> nachGeschichten;  // once the ten stories are there
};

// Creates a child's account in an existing class: folder, record files with their start values, the ten
// stories and the unsent mail (copies of "klassen\Leer.rtf"), the sender file, and last the marker. All or
// nothing: the folder is made complete under a temporary name and appears at once; when a step fails,
// what was written is removed again and the reason given. A child of that name (any letter case) is left
// as it is: Vorhanden, after the files an earlier crash left out were written with their start values.
KontoErgebnis KinderKontoAnlegen(const QString& klasse, const QString& kind, QString* fehler = nullptr,
                                 const KontoAnlageSchritte& schritte = {});
// Completes a listed child's account that an earlier crash left half made (missing or empty files get
// their start values). True when the account is complete afterwards.
bool KontoErgaenzen(const QString& klasse, const QString& kind, QString* fehler = nullptr);

// The identity of the account in the real folder echterOrdner: a random word written into a new account's
// folder (".kritzelhafen.konto", the program's own kind of file, so no listing, package or record code sees
// it), so that kept counts go only to the account they were kept for, not to a later one of the same name.
// "" for an account made before there was one, and where the file holds no identity (emptied, damaged);
// nothing where the file is there but cannot be read.
std::optional<QString> KontoKennung(const QString& echterOrdner);

// When the access rights of the real folder echterOrdner keep this account from making anything in it (a
// store filled by another account under umask 022): which folder, whose it is, its rights and where the
// repair stands; "" otherwise. RechteOder gives that, or sonst when the rights are not the cause.
QString RechteVerbieten(const QString& echterOrdner);
QString RechteOder(const QString& echterOrdner, const QString& sonst);

// The template of every new story and mail; the smallest rich-text document when the store lacks it.
QByteArray LeereGeschichte();
