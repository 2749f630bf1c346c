/*
 * Reads and writes the child's sound-position record file through Satzdatei. Records 1 to 26 hold
 * the letters' active tags, 27 to 52 and 53 to 78 the right and wrong counts per letter, and 79 to
 * 81 the totals and the choice flag. lesen and schreiben move a whole Stand. besuchSchreiben hands
 * only the differences counted in a visit to a Nachtrag step, which rereads the file, adds them
 * and writes the result back, so that counts from another workstation stay. Single-record writers
 * serve the teacher page and the floating table, and the counting helpers stop at 32767.
 */
#include "exercises/position/wolautstand.h"

#include <algorithm>
#include <limits>

#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "core/global.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"

// Indexed by nummer; a caption that is no letter a to z is counted at index 0.
qint16 RichtigJeLaut[28] = {};
qint16 FalschJeLaut[28] = {};

namespace WoLautStand {

namespace {
// A record that cannot be decoded counts as 0, like one past the end of the file.
bool istEins(const Satzdatei& d, int satz) {
    try {
        return d.wert(satz).gleich(1);
    } catch (const LaufzeitFehler&) {
        return false;
    }
}

qint16 zahl(const Satzdatei& d, int satz) {
    try {
        return d.int16(satz);
    } catch (const LaufzeitFehler&) {
        return 0;
    }
}
}  // namespace

bool gesperrt(int n) { return n == 3 || n == 10 || n == 17 || n == 22 || n == 24 || n == 25; }

int nummer(const QString& text) {
    if (text.isEmpty()) return 0;
    // Only the first character counts, lowered: "R r" gives 18, while "ä" or a digit gives 0.
    const ushort c = text.at(0).toLower().unicode();
    return (c >= 'a' && c <= 'z') ? c - 'a' + 1 : 0;
}

QString pfad(const QString& klasse, const QString& kind) { return KontoDatei(klasse, kind, QStringLiteral(".lgd")); }

Stand lesen(const QString& datei) {
    Stand s;
    Satzdatei d(datei);
    // Each record is read on its own through istEins or zahl, so one undecodable record reads as 0
    // without spoiling the rest.
    for (int n = 1; n <= Buchstaben; ++n) {
        s.aktiv[n] = istEins(d, n);
        s.richtig[n] = zahl(d, SatzRichtig + n);
        s.falsch[n] = zahl(d, SatzFalsch + n);
    }
    s.anzahlFalsch = zahl(d, SatzAnzahlFalsch);
    s.anzahlRichtig = zahl(d, SatzAnzahlRichtig);
    s.lautWaehlbar = zahl(d, SatzLautWaehlbar);
    return s;
}

Stand lesenOderNullen(const QString& datei) {
    try {
        return lesen(datei);
    } catch (const LaufzeitFehler&) {
        // A file that cannot be opened gives a Stand with all letters off and all counts 0.
        return Stand();
    }
}

int schriftartUebernehmen() {
    // no settings file: 0, the design fonts stay
    const int schriftart = KindEinstellungen(AktuelleKlasse, AktuellesKind).zahlOder(KindEinstellungen::Schriftart, 0);
    // Values outside 1 to 6 are returned but leave SchriftName as it is.
    if (schriftart >= 1 && schriftart <= 6) SchriftName = KindEinstellungen::schriftName(schriftart);
    return schriftart;
}

void schreiben(const QString& datei, const Stand& s) {
    Satzdatei d(datei);
    for (int n = 1; n <= Buchstaben; ++n) {
        d.setWert(n, Wert::int16(s.aktiv[n] ? 1 : 0));
        d.setInt16(SatzRichtig + n, s.richtig[n]);
        d.setInt16(SatzFalsch + n, s.falsch[n]);
    }
    d.setInt16(SatzAnzahlFalsch, s.anzahlFalsch);
    d.setInt16(SatzAnzahlRichtig, s.anzahlRichtig);
    d.setInt16(SatzLautWaehlbar, s.lautWaehlbar);
}

namespace {
// The door's step: the counts read and the sums written as one step, so that another workstation's door
// waits for it.
Nachtrag::Werte besuchSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    // The difference of two qint16 values lies within ±65535: a window value of 32767 against a
    // loaded -32768 gives 65535, which still passes.
    constexpr int grenze = 2 * Hoechstwert + 1;
    const QList<int> aktiv = Nachtrag::zahlen(werte, "aktiv", Buchstaben, 0, 1);
    const QList<int> richtig = Nachtrag::zahlen(werte, "richtig", Buchstaben, -grenze, grenze);
    const QList<int> falsch = Nachtrag::zahlen(werte, "falsch", Buchstaben, -grenze, grenze);
    const auto dazu = [](qint16 nun, int mehr) {
        // The sum is capped at Hoechstwert and at the qint16 minimum: 32000 plus 1000 gives 32767.
        return qint16(std::clamp(int(nun) + mehr, int(std::numeric_limits<qint16>::min()), int(Hoechstwert)));
    };
    // The file is read inside the step, so counts written by another workstation since the window
    // loaded are included.
    Stand s = lesen(datei);
    for (int n = 1; n <= Buchstaben; ++n) {
        // Active tags are taken as the window shows them, not merged.
        s.aktiv[n] = aktiv[n - 1] != 0;
        s.richtig[n] = dazu(s.richtig[n], richtig[n - 1]);
        s.falsch[n] = dazu(s.falsch[n], falsch[n - 1]);
    }
    s.anzahlFalsch = dazu(s.anzahlFalsch, Nachtrag::zahl(werte, "anzahlFalsch", -grenze, grenze));
    s.anzahlRichtig = dazu(s.anzahlRichtig, Nachtrag::zahl(werte, "anzahlRichtig", -grenze, grenze));
    // lautWaehlbar is written back exactly as it was read.
    schreiben(datei, s);
    return {};
}
const Nachtrag::Art Besuch("WoLaut.Besuch", besuchSchritt);
}  // namespace

// A folder held by another workstation keeps the visit for later: it counts as handed over.
void besuchSchreiben(const QString& datei, const Stand& geladen, const Stand& fenster) {
    QList<int> aktiv, richtig, falsch;
    for (int n = 1; n <= Buchstaben; ++n) {
        aktiv << (fenster.aktiv[n] ? 1 : 0);
        // Only the differences are sent, so a step kept and run later adds this visit's counts on
        // top of whatever the file holds by then.
        richtig << fenster.richtig[n] - geladen.richtig[n];
        falsch << fenster.falsch[n] - geladen.falsch[n];
    }
    using Nachtrag::liste;
    Besuch.ausfuehren(datei, {{QStringLiteral("aktiv"), liste(aktiv)},
                              {QStringLiteral("richtig"), liste(richtig)},
                              {QStringLiteral("falsch"), liste(falsch)},
                              {QStringLiteral("anzahlFalsch"), fenster.anzahlFalsch - geladen.anzahlFalsch},
                              {QStringLiteral("anzahlRichtig"), fenster.anzahlRichtig - geladen.anzahlRichtig}});
}

void buchstabeSchreiben(const QString& datei, int buchstabe, bool aktiv) {
    Satzdatei d(datei);
    d.setWert(buchstabe, Wert::int16(aktiv ? 1 : 0));
}

bool umschalten(const QString& datei, int buchstabe) {
    Schreibvorgang vorgang;
    Satzdatei d(datei);
    Wert alt;
    try {
        alt = d.wert(buchstabe);
    } catch (const LaufzeitFehler&) {
        // -1 matches neither 0 nor 1 below, so the letter is switched off.
        alt = Wert::int16(-1);  // undecodable: neither 0 nor 1, so it goes off
    }
    bool an = alt.gleich(0);
    if (!an) {
        bool andere = false;
        // Locked letters that are on do not count as others. For example, if only b is on and the
        // child switches b, no other letter is found and b stays on.
        for (int n = 1; n <= Buchstaben && !andere; ++n) andere = n != buchstabe && !gesperrt(n) && istEins(d, n);
        an = !andere;
    }
    d.setWert(buchstabe, Wert::int16(an ? 1 : 0));
    return an;
}

void lautWaehlbarSchreiben(const QString& datei, qint16 wert) {
    Satzdatei d(datei);
    d.setInt16(SatzLautWaehlbar, wert);
}

void zaehlerNullen(const QString& datei) {
    Satzdatei d(datei);
    // These are records 27 to 78; records 79 and 80 follow.
    for (int k = 1; k <= Buchstaben; ++k) {
        d.setInt16(SatzRichtig + k, 0);
        d.setInt16(SatzFalsch + k, 0);
    }
    d.setInt16(SatzAnzahlFalsch, 0);
    d.setInt16(SatzAnzahlRichtig, 0);
}

void hochzaehlen(qint16& z) {
    // The counter stops at the largest value instead of wrapping to negative.
    if (z < Hoechstwert) ++z;
}

void ersteAntwortZaehlen(qint16& anzahl, qint16 (&jeLaut)[28], const QString& laut) {
    hochzaehlen(anzahl);
    hochzaehlen(jeLaut[nummer(laut)]);
}

// Zero shows as " 0", like any other non-negative number.
QString zahlText(int wert) { return (wert >= 0 ? QStringLiteral(" ") : QString()) + QString::number(wert); }

}  // namespace WoLautStand
