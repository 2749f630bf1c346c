// Record files: numbered records of 128 bytes, opened under file numbers 1 to 255.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <utility>

#include "konto/wert.h"
#include "platform/laufzeitfehler.h"

constexpr int Satzlaenge = 128;
// A record file larger than this is not read (a file of records is small; a bigger one is not ours).
constexpr qint64 SatzdateiHoechstBytes = 16 << 20;

namespace Speichern {
class Sperre;
QString bitteNochmal();
}

namespace Satz {
// Encoding of one record (exactly 128 bytes) and decoding from any bytes (missing ones count as zero).
// Decoding and encoding throw LaufzeitFehler 59 (bad record length) where the value does not fit.
QByteArray kodiereWert(const Wert& w);
QByteArray kodiereInt16(qint16 v);
QByteArray kodiereInt32(qint32 v);
QByteArray kodiereText(const QString& s);
Wert dekodiereWert(const QByteArray& satz);
qint16 dekodiereInt16(const QByteArray& satz);
qint32 dekodiereInt32(const QByteArray& satz);
QString dekodiereText(const QByteArray& satz);
}  // namespace Satz

// The numbered files, as the handlers use them: Open under a number, Get/Put records, Close.
// A file is read whole at Open and written whole, all or nothing, when its last number is closed; a write
// that fails throws there (75, with the reason). A file is only ever replaced whole, so a read needs no
// lock: where a value written is worked out from one read (counts added), a Schreibvorgang takes the
// folder's lock before the read; a value written as given (a setting) takes it at the file's first change,
// which then finds the file as it was read or throws SperreBesetzt. Bytes that do not change take none.
// Error 70 when another workstation holds a folder's lock past the wait, or changed a file between this
// program's read and its first change: nothing of that step is stored, and it can be tried again.
// text() asks the person to try again; ursache() is the reason alone, for where nobody can.
class SperreBesetzt : public LaufzeitFehler {
public:
    explicit SperreBesetzt(const QString& ursache)
        : LaufzeitFehler(ZugriffVerweigert, ursache + Speichern::bitteNochmal()), ursache_(ursache) {}
    const QString& ursache() const { return ursache_; }

private:
    QString ursache_;
};

namespace Datei {
int FreeFile();  // lowest number not in use (55: none free)
void Open(int nummer, const QString& pfad);  // a missing file is created at Close; errors 52, 55, 70, 76
void Close(int nummer);
void CloseAll();  // closes every number, then throws the first failed write
bool istOffen(int nummer);
bool ruhig();  // no file open under a number and no Schreibvorgang running

Wert GetWert(int nummer, qint64 satz);
qint16 GetInt16(int nummer, qint64 satz);
qint32 GetInt32(int nummer, qint64 satz);
QString GetText(int nummer, qint64 satz);

void PutWert(int nummer, qint64 satz, const Wert& w);
void PutInt16(int nummer, qint64 satz, qint16 v);
void PutInt32(int nummer, qint64 satz, qint32 v);
void PutText(int nummer, qint64 satz, const QString& s);
}  // namespace Datei

// A record file open for the length of a scope, under the lowest free number or a given one.
class Satzdatei {
public:
    explicit Satzdatei(const QString& pfad, int nummer = 0);
    // Writes what was changed; throws when that fails. A scope left by an error stores none of its changes.
    ~Satzdatei() noexcept(false);
    Satzdatei(const Satzdatei&) = delete;
    Satzdatei& operator=(const Satzdatei&) = delete;

    int nummer() const { return nummer_; }
    Wert wert(qint64 satz) const { return Datei::GetWert(nummer_, satz); }
    qint16 int16(qint64 satz) const { return Datei::GetInt16(nummer_, satz); }
    qint32 int32(qint64 satz) const { return Datei::GetInt32(nummer_, satz); }
    QString text(qint64 satz) const { return Datei::GetText(nummer_, satz); }
    void setWert(qint64 satz, const Wert& w) { Datei::PutWert(nummer_, satz, w); }
    void setInt16(qint64 satz, qint16 v) { Datei::PutInt16(nummer_, satz, v); }
    void setInt32(qint64 satz, qint32 v) { Datei::PutInt32(nummer_, satz, v); }
    void setText(qint64 satz, const QString& s) { Datei::PutText(nummer_, satz, s); }

private:
    int nummer_;
    int ausnahmen_;
};

// A read and the write that depends on it as one step: every record file read meanwhile is read under the
// lock of its folder, held to the end, so that other workstations wait; every record file closed meanwhile is
// written only at its end, so that a count and its total land together. With a path (a program path of a
// file) that folder's lock is taken at once. Throws SperreBesetzt when a lock is not granted in time; its
// end throws when a write fails, and stores nothing when it is left by an error. A step of a child's counts
// goes through Nachtrag (konto/nachtrag.h), which runs it in one of these and keeps it when the lock is held.
// warten is the folder lock's own (Speichern::Sperre): without it, that folder's lock is tried once (kept
// steps tried again), and the files of that folder read meanwhile join it.
class Schreibvorgang {
public:
    Schreibvorgang();
    explicit Schreibvorgang(const QString& pfad, bool warten = true);
    ~Schreibvorgang() noexcept(false);
    Schreibvorgang(const Schreibvorgang&) = delete;
    Schreibvorgang& operator=(const Schreibvorgang&) = delete;

    // What the end would write, taken out so that it writes none of it: each changed record file's real path and
    // new content, for a caller that lands them itself while this still holds the locks (the kept counts stage
    // them first, so that a kill shows which landed). Files still open under a number stay.
    QList<QPair<QString, QByteArray>> abnehmen();

private:
    std::unique_ptr<Speichern::Sperre> sperre_;
    int ausnahmen_;
};

// A record file only read: never created, no file number taken, at most a given number of records read.
// For files that may be missing or broken (a child's keyboard layout): a record that is missing or does
// not decode reads as the empty value.
class SatzLeser {
public:
    // False when the path names no readable plain file.
    bool oeffnen(const QString& pfad, int hoechstensSaetze);
    bool offen() const { return offen_; }
    int anzahl() const;  // records present; a cut-off last one counts
    Wert wert(qint64 satz) const;
    QString text(qint64 satz) const;  // a length-prefixed string

private:
    QByteArray satzbytes(qint64 satz) const;
    QByteArray daten_;
    bool offen_ = false;
};

// A read with a fallback: what 'lesen' returns, or 'ersatz' when the file cannot be opened or a record
// does not decode. For settings a window can do without.
template <typename T, typename Lesen>
T gelesenOder(T ersatz, Lesen&& lesen) {
    try {
        return std::forward<Lesen>(lesen)();
    } catch (const LaufzeitFehler&) {
        return ersatz;
    }
}
