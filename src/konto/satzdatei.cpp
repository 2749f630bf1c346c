#include "konto/satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <QHash>
#include <QList>

#include "platform/cp1252.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/speichern.h"

namespace {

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

quint16 u16(const QByteArray& s, int at) { return quint16(quint8(s[at]) | quint8(s[at + 1]) << 8); }

QByteArray aufgefuellt(const QByteArray& roh) {
    QByteArray s = roh.left(Satzlaenge);
    if (s.size() < Satzlaenge) s.append(QByteArray(Satzlaenge - s.size(), '\0'));
    return s;
}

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

QString textAb(const QByteArray& s, int laengeAn) {
    const int l = u16(s, laengeAn);
    if (laengeAn + 2 + l > Satzlaenge) fehler(LaufzeitFehler::SatzlaengeFalsch);
    return Cp1252::dekodieren(s.constData() + laengeAn + 2, l);
}

// A record file is read whole when it is opened and written whole, through the write layer, when its last
// holder closes it: a change is all or nothing, and a file open under two numbers is one buffer, so that
// every read sees every write. None is read beyond SatzdateiHoechstBytes.

struct Puffer {
    QString echt;
    QByteArray daten;
    bool geaendert = false;
    bool neu = false;  // the file did not exist: closing creates it, as opening always did
    int halter = 0;
    std::unique_ptr<Speichern::Sperre> sperre;
};

QHash<QString, std::shared_ptr<Puffer>>& puffer() {
    static QHash<QString, std::shared_ptr<Puffer>> p;
    return p;
}

// Buffers closed inside a Schreibvorgang, written at its end.
int g_vorgaenge = 0;
QList<std::shared_ptr<Puffer>>& zurueckgestellt() {
    static QList<std::shared_ptr<Puffer>> l;
    return l;
}

struct Offen {
    std::shared_ptr<Puffer> puffer;
};
Offen g_dateien[256];

Puffer& offene(int nummer) {
    if (nummer < 1 || nummer > 255 || !g_dateien[nummer].puffer) fehler(LaufzeitFehler::DateinummerFalsch);
    return *g_dateien[nummer].puffer;
}

// The whole file as it is now; false when it is not there. Throws when it cannot be read, and when something
// else than a plain file has its name (a named pipe is not waited on).
bool ganzLesen(const QString& echt, QByteArray& daten) {
    daten.clear();
    if (!QFileInfo::exists(echt) && !QFileInfo(echt).isSymLink()) return false;
    // Read only: a store that has turned read-only still shows everything.
    Einlesen::Grund grund;
    std::optional<QByteArray> gelesen = Einlesen::lesen(echt, SatzdateiHoechstBytes, &grund);
    if (gelesen) {
        daten = std::move(*gelesen);
        return true;
    }
    switch (grund) {
    case Einlesen::Grund::ZuGross:
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Die Datei ist zu groß."));
    case Einlesen::Grund::KeineDatei:
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Die Datei ist keine gewöhnliche Datei."));
    default: fehler(LaufzeitFehler::ZugriffVerweigert);
    }
}

// The lock of the buffer's folder, held until the buffer is written.
void sperren(Puffer& p) {
    if (p.sperre) return;
    auto sperre = std::make_unique<Speichern::Sperre>(QFileInfo(p.echt).absolutePath());
    if (!sperre->erhalten()) throw SperreBesetzt(sperre->ursache());
    p.sperre = std::move(sperre);
}

// A file is replaced only whole, so a reader sees the old or the new one and needs no lock. Inside a
// Schreibvorgang the read is the first half of a write: it is made under the folder's lock.
std::shared_ptr<Puffer> laden(const QString& echt) {
    auto p = std::make_shared<Puffer>();
    p->echt = echt;
    if (g_vorgaenge > 0) sperren(*p);
    p->neu = !ganzLesen(echt, p->daten);
    return p;
}

// The first change of a file read without the lock: the lock now, and the file must still be what was
// read, or the change would be made to a copy another workstation has replaced meanwhile.
void zumSchreibenSperren(Puffer& p) {
    if (p.sperre) return;
    sperren(p);
    QByteArray jetzt;
    const bool da = ganzLesen(p.echt, jetzt);
    if (da == p.neu || jetzt != p.daten) {
        p.sperre.reset();
        throw SperreBesetzt(QStringLiteral("Ein anderer Computer hat die Datei „%1“ gerade geändert.")
                                .arg(QFileInfo(p.echt).fileName()));
    }
}

// Writes a buffer that is no longer held. A file only read and never there before is created as opening it
// always did, but a store that cannot take it is no error for a reader.
void sichern(Puffer& p) {
    if (!p.geaendert && !p.neu) return;
    QString grund;
    const bool warGeaendert = p.geaendert;
    // Only read: made as it was read, never over a file another workstation made meanwhile (no lock needed).
    const bool ok = warGeaendert ? Speichern::datei(p.echt, p.daten, &grund)
                                 : Speichern::neueDatei(p.echt, p.daten, &grund) != Speichern::Neu::Fehler;
    p.geaendert = p.neu = false;
    p.sperre.reset();
    if (!ok && warGeaendert)
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff,
                             QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(QFileInfo(p.echt).fileName(), grund));
}

// One holder lets go. The last one writes the file, unless a Schreibvorgang keeps it for its end; when
// verwerfen, the changes are dropped (a scope left by an error stores nothing of what it began).
void loslassen(std::shared_ptr<Puffer> p, bool verwerfen) {
    if (verwerfen) p->geaendert = false;
    if (--p->halter > 0) return;
    puffer().remove(p->echt);
    if (g_vorgaenge > 0) {
        if (!zurueckgestellt().contains(p)) zurueckgestellt().append(p);
        return;
    }
    sichern(*p);
}

QByteArray lesen(int nummer, qint64 n) {
    if (n < 1) fehler(LaufzeitFehler::SatznummerFalsch);
    const Puffer& p = offene(nummer);
    const qint64 ab = (n - 1) * Satzlaenge;
    if (ab >= p.daten.size()) return QByteArray(Satzlaenge, '\0');
    return aufgefuellt(p.daten.mid(ab, Satzlaenge));
}

void schreiben(int nummer, qint64 n, const QByteArray& daten) {
    if (n < 1 || n > SatzdateiHoechstBytes / Satzlaenge) fehler(LaufzeitFehler::SatznummerFalsch);
    Puffer& p = offene(nummer);
    const qint64 ab = (n - 1) * Satzlaenge;
    // A record that already holds these bytes changes nothing: no file is written for it, so that a
    // store that takes no writes sees none where nothing changed.
    if (p.daten.size() >= ab + Satzlaenge && std::memcmp(p.daten.constData() + ab, daten.constData(), Satzlaenge) == 0) return;
    zumSchreibenSperren(p);
    if (p.daten.size() < ab + Satzlaenge) {
        const qint64 alt = p.daten.size();
        p.daten.resize(ab + Satzlaenge);
        std::memset(p.daten.data() + alt, 0, size_t(ab + Satzlaenge - alt));
    }
    std::memcpy(p.daten.data() + ab, daten.constData(), Satzlaenge);
    p.geaendert = true;
}

}  // namespace

namespace Satz {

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

QByteArray kodiereText(const QString& s) {
    const QByteArray t = Cp1252::kodieren(s);
    if (t.size() > Satzlaenge - 2) fehler(LaufzeitFehler::SatzlaengeFalsch);
    QByteArray b;
    le16(b, quint16(t.size()));
    b.append(t);
    return satz(b);
}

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

int FreeFile() {
    for (int i = 1; i <= 255; ++i)
        if (!g_dateien[i].puffer) return i;
    throw LaufzeitFehler(67, QStringLiteral("Zu viele Dateien geöffnet"));
}

void Open(int nummer, const QString& pfad) {
    if (nummer < 1 || nummer > 255) fehler(LaufzeitFehler::DateinummerFalsch);
    if (g_dateien[nummer].puffer) fehler(LaufzeitFehler::DateiBereitsOffen);
    const QString echt = Pfad::aufloesen(pfad);
    const QFileInfo info(echt);
    if (pfad.trimmed().isEmpty() || !QFileInfo(info.path()).isDir()) fehler(LaufzeitFehler::PfadNichtGefunden);
    if (info.isDir()) fehler(LaufzeitFehler::PfadDateiZugriff);
    const QString schluessel = QDir::cleanPath(info.absoluteFilePath());
    std::shared_ptr<Puffer> p = puffer().value(schluessel);
    if (!p) {
        // A file closed inside a running Schreibvorgang is still its buffer.
        for (const auto& z : zurueckgestellt())
            if (z->echt == schluessel) p = z;
        if (!p) p = laden(schluessel);
        puffer().insert(schluessel, p);
    }
    ++p->halter;
    g_dateien[nummer].puffer = std::move(p);
}

namespace {
void schliessen(int nummer, bool verwerfen) {
    if (nummer < 1 || nummer > 255 || !g_dateien[nummer].puffer) return;
    std::shared_ptr<Puffer> p = std::move(g_dateien[nummer].puffer);
    g_dateien[nummer].puffer.reset();
    loslassen(std::move(p), verwerfen);
}
}  // namespace

void Close(int nummer) { schliessen(nummer, false); }

void CloseAll() {
    std::optional<LaufzeitFehler> erster;
    for (int i = 1; i <= 255; ++i) {
        try {
            schliessen(i, false);
        } catch (const LaufzeitFehler& f) {
            if (!erster) erster = f;
        }
    }
    if (erster) throw *erster;
}

bool istOffen(int nummer) { return nummer >= 1 && nummer <= 255 && g_dateien[nummer].puffer != nullptr; }

bool ruhig() { return g_vorgaenge == 0 && puffer().isEmpty() && zurueckgestellt().isEmpty(); }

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

Satzdatei::Satzdatei(const QString& pfad, int nummer)
    : nummer_(nummer > 0 ? nummer : Datei::FreeFile()), ausnahmen_(std::uncaught_exceptions()) {
    Datei::Open(nummer_, pfad);
}

Satzdatei::~Satzdatei() noexcept(false) {
    // Left by an error: nothing of what this scope began is stored. Otherwise a failed write is told
    // like any other error of the handler.
    const bool fehlerUnterwegs = std::uncaught_exceptions() > ausnahmen_;
    if (fehlerUnterwegs) {
        try {
            Datei::schliessen(nummer_, true);
        } catch (const LaufzeitFehler&) {
        }
        return;
    }
    Datei::schliessen(nummer_, false);
}

Schreibvorgang::Schreibvorgang() : ausnahmen_(std::uncaught_exceptions()) { ++g_vorgaenge; }

Schreibvorgang::Schreibvorgang(const QString& pfad, bool warten) : ausnahmen_(std::uncaught_exceptions()) {
    const QFileInfo info(Pfad::aufloesen(pfad));
    sperre_ = std::make_unique<Speichern::Sperre>(info.absolutePath(), warten);
    if (!sperre_->erhalten()) throw SperreBesetzt(sperre_->ursache());
    ++g_vorgaenge;
}

Schreibvorgang::~Schreibvorgang() noexcept(false) {
    if (--g_vorgaenge > 0) return;
    QList<std::shared_ptr<Puffer>> liste;
    liste.swap(zurueckgestellt());
    const bool fehlerUnterwegs = std::uncaught_exceptions() > ausnahmen_;
    std::optional<LaufzeitFehler> erster;
    for (const auto& p : liste) {
        if (p->halter > 0) continue;  // still open under a number: its own close writes it
        // Left by an error: nothing of it, not even a file new to the disk holding what the scope began.
        if (fehlerUnterwegs) p->geaendert = p->neu = false;
        try {
            sichern(*p);
        } catch (const LaufzeitFehler& f) {
            if (!erster) erster = f;
        }
    }
    liste.clear();
    sperre_.reset();
    if (erster && !fehlerUnterwegs) throw *erster;
}

QList<QPair<QString, QByteArray>> Schreibvorgang::abnehmen() {
    QList<QPair<QString, QByteArray>> l;
    for (const auto& p : std::as_const(zurueckgestellt())) {
        if (p->halter > 0 || !p->geaendert) continue;
        l.append({p->echt, p->daten});
        p->geaendert = p->neu = false;
    }
    return l;
}

bool SatzLeser::oeffnen(const QString& pfad, int hoechstensSaetze) {
    daten_.clear();
    offen_ = false;
    if (pfad.trimmed().isEmpty()) return false;
    std::optional<QByteArray> gelesen = Einlesen::anfang(Pfad::aufloesen(pfad), qint64(qMax(0, hoechstensSaetze)) * Satzlaenge);
    if (!gelesen) return false;
    daten_ = std::move(*gelesen);
    offen_ = true;
    return true;
}

int SatzLeser::anzahl() const { return int((daten_.size() + Satzlaenge - 1) / Satzlaenge); }

QByteArray SatzLeser::satzbytes(qint64 satz) const {
    if (satz < 1 || satz > anzahl()) return QByteArray();
    return daten_.mid(int((satz - 1) * Satzlaenge), Satzlaenge);
}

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
