/*
 * Reads and writes numbered fixed-length records of Satzlaenge bytes. Satz turns one value into
 * one record, a little-endian 16-bit type tag plus its payload, zero-padded, and turns a record
 * back into a value. Datei keeps open files in a table indexed by numbers 1 to 255 and reads or
 * writes record n at byte (n-1)*Satzlaenge, so record 3 starts at 2*Satzlaenge. Satzdatei holds
 * one number for its own lifetime; SatzLeser reads the start of a file into memory and answers
 * empty instead of throwing.
 */
#include "core/satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <memory>

#include "platform/cp1252.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace {

// Always throws; numbers without their own text get the general file access message.
[[noreturn]] void fehler(int nummer) {
    switch (nummer) {
    case LaufzeitFehler::DateinummerFalsch: throw LaufzeitFehler(nummer, QStringLiteral("Dateiname oder -nummer falsch"));
    case LaufzeitFehler::DateiBereitsOffen: throw LaufzeitFehler(nummer, QStringLiteral("Datei bereits geöffnet"));
    case LaufzeitFehler::SatzlaengeFalsch: throw LaufzeitFehler(nummer, QStringLiteral("Falsche Datensatzlänge"));
    case LaufzeitFehler::SatznummerFalsch: throw LaufzeitFehler(nummer, QStringLiteral("Falsche Datensatznummer"));
    case LaufzeitFehler::ZugriffVerweigert: throw LaufzeitFehler(nummer, QStringLiteral("Zugriff verweigert"));
    case LaufzeitFehler::PfadNichtGefunden: throw LaufzeitFehler(nummer, QStringLiteral("Pfad nicht gefunden"));
    default: throw LaufzeitFehler(nummer, QStringLiteral("Fehler beim Dateizugriff"));
    }
}

// Reads two bytes, low byte first; every caller passes a record already padded to Satzlaenge.
quint16 u16(const QByteArray& s, int at) { return quint16(quint8(s[at]) | quint8(s[at + 1]) << 8); }

// Cuts or zero-pads to exactly Satzlaenge, so the decoders can index fixed offsets in short input.
QByteArray aufgefuellt(const QByteArray& roh) {
    QByteArray s = roh.left(Satzlaenge);
    if (s.size() < Satzlaenge) s.append(QByteArray(Satzlaenge - s.size(), '\0'));
    return s;
}

// Unlike aufgefuellt, data longer than a record is an error, never cut.
QByteArray satz(QByteArray daten) {
    if (daten.size() > Satzlaenge) fehler(LaufzeitFehler::SatzlaengeFalsch);
    daten.append(QByteArray(Satzlaenge - daten.size(), '\0'));
    return daten;
}

void le16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void le32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// A text is a 16-bit byte count at laengeAn followed by that many CP1252 bytes; a count reaching
// past the record end throws instead of reading beyond it.
QString textAb(const QByteArray& s, int laengeAn) {
    const int l = u16(s, laengeAn);
    if (laengeAn + 2 + l > Satzlaenge) fehler(LaufzeitFehler::SatzlaengeFalsch);
    return Cp1252::dekodieren(s.constData() + laengeAn + 2, l);
}

struct Offen {
    std::unique_ptr<QFile> datei;
};
// Slot 0 is never used; an empty pointer marks a free number.
Offen g_dateien[256];

QFile& offene(int nummer) {
    if (nummer < 1 || nummer > 255 || !g_dateien[nummer].datei) fehler(LaufzeitFehler::DateinummerFalsch);
    return *g_dateien[nummer].datei;
}

// A record wholly past the end reads as zeros, which decode as tag 0, Empty; a short last record
// is zero-padded.
QByteArray lesen(int nummer, qint64 n) {
    if (n < 1) fehler(LaufzeitFehler::SatznummerFalsch);
    QFile& f = offene(nummer);
    const qint64 ab = (n - 1) * Satzlaenge;
    if (ab >= f.size()) return QByteArray(Satzlaenge, '\0');
    if (!f.seek(ab)) fehler(LaufzeitFehler::PfadDateiZugriff);
    return aufgefuellt(f.read(Satzlaenge));
}

void schreiben(int nummer, qint64 n, const QByteArray& daten) {
    if (n < 1) fehler(LaufzeitFehler::SatznummerFalsch);
    QFile& f = offene(nummer);
    const qint64 ab = (n - 1) * Satzlaenge;
    // Writing beyond the end first grows the file; the gap is zero-filled, so skipped records read
    // back as Empty.
    if (ab > f.size() && !f.resize(ab)) fehler(LaufzeitFehler::PfadDateiZugriff);
    if (!f.seek(ab) || f.write(daten) != Satzlaenge || !f.flush()) fehler(LaufzeitFehler::PfadDateiZugriff);
}

}  // namespace

namespace Satz {

// The decoder's switch fixes which tag numbers can be read back: 0, 1, 2, 3, 4, 5, 8 and 11. A
// Double goes out as two 32-bit halves, low half first, which gives the same eight little-endian
// bytes the decoder rebuilds from four 16-bit words.
QByteArray kodiereWert(const Wert& w) {
    QByteArray b;
    le16(b, quint16(w.typ()));
    switch (w.typ()) {
    case VarTyp::Empty:
    case VarTyp::Null: break;
    case VarTyp::Integer:
    case VarTyp::Boolean: le16(b, quint16(w.rohInt16())); break;
    case VarTyp::Long: le32(b, quint32(w.rohInt32())); break;
    case VarTyp::Single: {
        float f = w.rohSingle();
        quint32 u;
        std::memcpy(&u, &f, 4);
        le32(b, u);
        break;
    }
    case VarTyp::Double: {
        double d = w.rohDouble();
        quint64 u;
        std::memcpy(&u, &d, 8);
        le32(b, quint32(u));
        le32(b, quint32(u >> 32));
        break;
    }
    case VarTyp::String: {
        const QByteArray t = Cp1252::kodieren(w.rohText());
        if (t.size() > 0xFFFF) fehler(LaufzeitFehler::SatzlaengeFalsch);
        le16(b, quint16(t.size()));
        b.append(t);
        break;
    }
    }
    return satz(b);
}

// No type tag: such a record is only meaningful when read with dekodiereInt16.
QByteArray kodiereInt16(qint16 v) {
    QByteArray b;
    le16(b, quint16(v));
    return satz(b);
}

QByteArray kodiereInt32(qint32 v) {
    QByteArray b;
    le32(b, quint32(v));
    return satz(b);
}

// The limit leaves room for the 2-byte length that shares the record.
QByteArray kodiereText(const QString& s) {
    const QByteArray t = Cp1252::kodieren(s);
    if (t.size() > Satzlaenge - 2) fehler(LaufzeitFehler::SatzlaengeFalsch);
    QByteArray b;
    le16(b, quint16(t.size()));
    b.append(t);
    return satz(b);
}

// Example: bytes 03 00 78 56 34 12 give tag 3 and the 32-bit value 0x12345678. An unknown tag
// throws 458.
Wert dekodiereWert(const QByteArray& roh) {
    const QByteArray s = aufgefuellt(roh);
    switch (u16(s, 0)) {
    case 0: return Wert::leer();
    case 1: return Wert::null();
    case 2: return Wert::int16(qint16(u16(s, 2)));
    case 3: return Wert::int32(qint32(u16(s, 2) | quint32(u16(s, 4)) << 16));
    case 4: {
        quint32 u = u16(s, 2) | quint32(u16(s, 4)) << 16;
        float f;
        std::memcpy(&f, &u, 4);
        return Wert::single(f);
    }
    case 5: {
        quint64 u = u16(s, 2) | quint64(u16(s, 4)) << 16 | quint64(u16(s, 6)) << 32 | quint64(u16(s, 8)) << 48;
        double d;
        std::memcpy(&d, &u, 8);
        return Wert::dbl(d);
    }
    case 8: return Wert::text(textAb(s, 2));
    case 11: return Wert::wahrheit(u16(s, 2) != 0);
    default: throw LaufzeitFehler(458, QStringLiteral("Unbekannter Datentyp im Datensatz"));
    }
}

qint16 dekodiereInt16(const QByteArray& roh) { return qint16(u16(aufgefuellt(roh), 0)); }

qint32 dekodiereInt32(const QByteArray& roh) {
    const QByteArray s = aufgefuellt(roh);
    return qint32(u16(s, 0) | quint32(u16(s, 2)) << 16);
}

QString dekodiereText(const QByteArray& roh) { return textAb(aufgefuellt(roh), 0); }

}  // namespace Satz

namespace Datei {

// Returns the lowest free number, so numbers freed by Close are reused first.
int FreeFile() {
    for (int i = 1; i <= 255; ++i)
        if (!g_dateien[i].datei) return i;
    throw LaufzeitFehler(67, QStringLiteral("Zu viele Dateien geöffnet"));
}

// The checks run in order: number range, number in use, blank path or missing parent folder, a
// folder as the path. Opening read-write creates a missing file.
void Open(int nummer, const QString& pfad) {
    if (nummer < 1 || nummer > 255) fehler(LaufzeitFehler::DateinummerFalsch);
    if (g_dateien[nummer].datei) fehler(LaufzeitFehler::DateiBereitsOffen);
    const QString echt = Pfad::aufloesen(pfad);
    const QFileInfo info(echt);
    if (pfad.trimmed().isEmpty() || !QFileInfo(info.path()).isDir()) fehler(LaufzeitFehler::PfadNichtGefunden);
    if (info.isDir()) fehler(LaufzeitFehler::PfadDateiZugriff);
    auto f = std::make_unique<QFile>(echt);
    // Unbuffered: the same file may be open under another number, and every read must see every write.
    if (!f->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) fehler(LaufzeitFehler::ZugriffVerweigert);
    g_dateien[nummer].datei = std::move(f);
}

// An out-of-range or unused number is ignored.
void Close(int nummer) {
    if (nummer >= 1 && nummer <= 255) g_dateien[nummer].datei.reset();
}

void CloseAll() {
    for (auto& d : g_dateien) d.datei.reset();
}

bool istOffen(int nummer) { return nummer >= 1 && nummer <= 255 && g_dateien[nummer].datei != nullptr; }

Wert GetWert(int nummer, qint64 satz) { return Satz::dekodiereWert(lesen(nummer, satz)); }
qint16 GetInt16(int nummer, qint64 satz) { return Satz::dekodiereInt16(lesen(nummer, satz)); }
qint32 GetInt32(int nummer, qint64 satz) { return Satz::dekodiereInt32(lesen(nummer, satz)); }
QString GetText(int nummer, qint64 satz) { return Satz::dekodiereText(lesen(nummer, satz)); }

// Encode first: a value that does not fit leaves the file as it was.
void PutWert(int nummer, qint64 satz, const Wert& w) { const QByteArray d = Satz::kodiereWert(w); schreiben(nummer, satz, d); }
void PutInt16(int nummer, qint64 satz, qint16 v) { const QByteArray d = Satz::kodiereInt16(v); schreiben(nummer, satz, d); }
void PutInt32(int nummer, qint64 satz, qint32 v) { const QByteArray d = Satz::kodiereInt32(v); schreiben(nummer, satz, d); }
void PutText(int nummer, qint64 satz, const QString& s) { const QByteArray d = Satz::kodiereText(s); schreiben(nummer, satz, d); }

}  // namespace Datei

// A number of 0 or less takes the lowest free one. When Open throws, the constructor fails, the
// destructor never runs and the number stays free.
Satzdatei::Satzdatei(const QString& pfad, int nummer) : nummer_(nummer > 0 ? nummer : Datei::FreeFile()) {
    Datei::Open(nummer_, pfad);
}

Satzdatei::~Satzdatei() { Datei::Close(nummer_); }

// Reads at most hoechstensSaetze records, a negative count reading none; an empty file still
// counts as opened.
bool SatzLeser::oeffnen(const QString& pfad, int hoechstensSaetze) {
    daten_.clear();
    offen_ = false;
    if (pfad.trimmed().isEmpty()) return false;
    QFile f(Pfad::aufloesen(pfad));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return false;
    daten_ = f.read(qint64(qMax(0, hoechstensSaetze)) * Satzlaenge);
    offen_ = true;
    return true;
}

// Rounds up: a file of two and a half records counts 3, the last one short.
int SatzLeser::anzahl() const { return int((daten_.size() + Satzlaenge - 1) / Satzlaenge); }

QByteArray SatzLeser::satzbytes(qint64 satz) const {
    if (satz < 1 || satz > anzahl()) return QByteArray();
    // The last record may come back shorter than Satzlaenge; the decoders pad it.
    return daten_.mid(int((satz - 1) * Satzlaenge), Satzlaenge);
}

// Any decode failure, such as an unknown tag or an overlong text length, yields Empty.
Wert SatzLeser::wert(qint64 satz) const {
    const QByteArray b = satzbytes(satz);
    if (b.isEmpty()) return Wert::leer();
    try {
        return Satz::dekodiereWert(b);
    } catch (const LaufzeitFehler&) {
        return Wert::leer();
    }
}

QString SatzLeser::text(qint64 satz) const {
    const QByteArray b = satzbytes(satz);
    if (b.isEmpty()) return QString();
    try {
        return Satz::dekodiereText(b);
    } catch (const LaufzeitFehler&) {
        return QString();
    }
}
