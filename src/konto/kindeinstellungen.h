// A child's two general settings files: which exercises it sees and its keyboard (.lg0), and its
// switches and choices (.lg1). Every access opens the file, reads or writes one record and closes it.
#pragma once

#include <QString>
#include <array>

#include "konto/ablage.h"
#include "konto/wert.h"

class KindFreigaben {
public:
    static constexpr int Anzahl = 14;
    static constexpr int Tastatur = 14;  // record of the keyboard layout's file name
    static constexpr qint16 Startwert = 1;
    static constexpr char StandardTastaturDatei[] = "'Standard.pad";
    static QString StandardTastatur() { return QString::fromLatin1(StandardTastaturDatei); }

    explicit KindFreigaben(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);
    QString pfad() const;

    // Record i of 1..13: 1 when the child sees exercise i, 0 when not.
    Wert freigabe(int uebungsnummer) const;
    bool sieht(int uebungsnummer) const;
    void setFreigabe(int uebungsnummer, bool sichtbar) const;
    // The main menu's tiles, index 1..13: a record 0 or empty hides its tile, one that cannot be read
    // shows it, so that one damaged record does not take the child's other exercises away. A missing
    // file, one that cannot be opened or names that leave the class folder show none; nothing is created.
    std::array<bool, Anzahl> kacheln() const;
    QString tastatur() const;
    void setTastatur(const QString& dateiname) const;

    // A new account's file (Startwerte::lg0): the switches 1, the standard layout, in one opening. datei:
    // another place for it (an account folder still being made).
    void startwerteSchreiben(const QString& datei = QString()) const;

private:
    QString klasse_, kind_;
};

class KindEinstellungen {
public:
    static constexpr int Anzahl = 17;
    static constexpr qint16 Startwert = 1;
    enum Satz {
        Veroeffentlicht1 = 1,  // 1..10: story i published to the gallery
        OffeneGeschichte = 11,
        LesebotSchreiben = 12,
        Buchstabenmodus = 13,
        Schriftart = 14,
        Schreibduktus = 15,
        LesebotMail = 16,
        LesebotLesen = 17,
    };
    enum { GrossUndKlein = 1, NurGross = 2 };
    enum { Abgesetzt = 1, Durchgehend = 2 };

    // Font face of Schriftart 1..6 and the caption of its option on the general settings page.
    static QString schriftName(int schriftart);
    static QString schriftTitel(int schriftart);

    explicit KindEinstellungen(const QString& klasse = AktuelleKlasse, const QString& kind = AktuellesKind);
    QString pfad() const;

    Wert wert(int satz) const;
    int zahl(int satz) const;
    int zahlOder(int satz, int ersatz) const;  // 'ersatz' when the file or the record cannot be read
    void setZahl(int satz, qint16 wert) const;

    // A new account's file (Startwerte::lg1): all 17 records 1, in one opening (datei as above).
    void startwerteSchreiben(const QString& datei = QString()) const;

private:
    QString klasse_, kind_;
};
