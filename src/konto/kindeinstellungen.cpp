/*
 * Reads and writes a child's two record files: .lg0 for exercise visibility and the keyboard
 * layout name, and .lg1 for numbered settings. Each access opens a fresh Satzdatei on the path
 * built from the class and child names the object holds. Only kacheln() checks the names and the
 * file first and catches read errors. The other accessors let errors pass to the caller.
 */
#include "konto/kindeinstellungen.h"

#include <QFileInfo>

#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "konto/startwerte.h"
#include "platform/pfade.h"

KindFreigaben::KindFreigaben(const QString& klasse, const QString& kind) : klasse_(klasse), kind_(kind) {}

QString KindFreigaben::pfad() const { return KontoDatei(klasse_, kind_, QStringLiteral(".lg0")); }

Wert KindFreigaben::freigabe(int uebungsnummer) const { return Satzdatei(pfad()).wert(uebungsnummer); }
// Only a stored 1 counts here, whereas kacheln() shows a tile for any value other than 0 or empty.
bool KindFreigaben::sieht(int uebungsnummer) const { return freigabe(uebungsnummer).gleich(1); }

void KindFreigaben::setFreigabe(int uebungsnummer, bool sichtbar) const {
    Satzdatei(pfad()).setWert(uebungsnummer, Wert::int16(sichtbar ? 1 : 0));
}

std::array<bool, KindFreigaben::Anzahl> KindFreigaben::kacheln() const {
    // Index 0 is never set and stays false; the tiles use 1..13.
    std::array<bool, Anzahl> sichtbar{};
    if (!EinfacherName(klasse_) || !EinfacherName(kind_) || !QFileInfo(Pfad::aufloesen(pfad())).isFile()) return sichtbar;
    try {
        Satzdatei d(pfad(), 1);
        for (int i = 1; i < Anzahl; ++i) {
            try {
                const Wert w = d.wert(i);
                sichtbar[i] = !(w.istLeer() || w.gleich(0));
            } catch (const LaufzeitFehler&) {
                sichtbar[i] = true;
            }
        }
    } catch (const LaufzeitFehler&) {
        sichtbar.fill(false);  // cannot be opened: no tiles rather than a crash
    }
    return sichtbar;
}

QString KindFreigaben::tastatur() const { return Satzdatei(pfad()).text(Tastatur); }
void KindFreigaben::setTastatur(const QString& dateiname) const { Satzdatei(pfad()).setText(Tastatur, dateiname); }

void KindFreigaben::startwerteSchreiben(const QString& datei) const {
    // An empty datei writes to this account's own .lg0 path.
    Startwerte::schreiben(datei.isEmpty() ? pfad() : datei, Startwerte::lg0);
}

QString KindEinstellungen::schriftName(int s) {
    static const char* const namen[] = {"QuarzN", "QuarzS", "QuarzB", "Grundschrift monospace", "Arial", "Comic Sans MS"};
    // Schriftart values outside 1..6 give an empty name.
    return s >= 1 && s <= 6 ? QString::fromLatin1(namen[s - 1]) : QString();
}

QString KindEinstellungen::schriftTitel(int s) {
    static const char* const titel[] = {"Druckschrift Nord", "Druckschrift Süd", "Druckschrift Bayern",
                                        "Grundschrift", "Arial", "Comic Sans MS"};
    // fromUtf8 is used here because the caption "Druckschrift Süd" holds a non-ASCII letter, while
    // the face names are plain ASCII.
    return s >= 1 && s <= 6 ? QString::fromUtf8(titel[s - 1]) : QString();
}

KindEinstellungen::KindEinstellungen(const QString& klasse, const QString& kind) : klasse_(klasse), kind_(kind) {}

QString KindEinstellungen::pfad() const { return KontoDatei(klasse_, kind_, QStringLiteral(".lg1")); }

Wert KindEinstellungen::wert(int satz) const { return Satzdatei(pfad()).wert(satz); }
int KindEinstellungen::zahl(int satz) const { return wert(satz).ganzzahl(); }
int KindEinstellungen::zahlOder(int satz, int ersatz) const {
    return gelesenOder(ersatz, [&] { return zahl(satz); });
}
// Stores the value as a 16-bit integer record.
void KindEinstellungen::setZahl(int satz, qint16 v) const { Satzdatei(pfad()).setWert(satz, Wert::int16(v)); }

void KindEinstellungen::startwerteSchreiben(const QString& datei) const {
    Startwerte::schreiben(datei.isEmpty() ? pfad() : datei, Startwerte::lg1);
}
