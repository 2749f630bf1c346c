// Per-sound results of a child: 70 records, 1..35 the running mean of tries (cut to one decimal),
// 36..70 the number of solved tasks. Letters by pictures (.lg4), comparing initial sounds (.lg8), letter
// discrimination (.lg3) and the tracing test (.lg6) all write through eintragen().
#pragma once

#include <QString>

#include "core/global.h"
#include "konto/wert.h"

class Lautstatistik {
public:
    static constexpr int Saetze = 70;
    // The files by their extension.
    static constexpr const char* Unterscheiden = ".lg3";
    static constexpr const char* Buchstaben = ".lg4";
    static constexpr const char* Nachspuren = ".lg6";
    static constexpr const char* AnlautVgl = ".lg8";

    explicit Lautstatistik(const QString& endung, const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);
    QString pfad() const;

    // One solved task of sound 1..35 with 1..4 tries: the count grows by one (16-bit, 32-bit past 32767),
    // the mean becomes Int(((n - 1) * m + t) / n * 10) / 10 in double precision. A missing file is created.
    // Throws LaufzeitFehler when the file cannot be opened or a record does not decode; nothing is written then.
    // A folder held by another workstation past the wait keeps the result for later (Nachtrag), stored once.
    void eintragen(int laut, int versuche) const;

    // The new mean from the new count, the stored mean and the tries.
    static double neuerMittelwert(double anzahl, double mittel, int versuche);

    // The file as read for a page: never created; a missing file, a missing or broken record is empty.
    struct Stand {
        Wert mittel[36];  // [1..35]
        Wert anzahl[36];  // [1..35]
    };
    Stand lesen() const;

private:
    QString endung_, klasse_, kind_;
};
