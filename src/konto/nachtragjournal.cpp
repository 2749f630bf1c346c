#include "konto/nachtragjournal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "konto/nachtraglokal.h"
#include "platform/einlesen.h"
#include "platform/speichern.h"

namespace Nachtrag {
namespace {

// A journal also holds the lines of steps done: it is written whole again before those outweigh the rest.
constexpr qint64 JournalHoechstens = 3 * Hoechstens;

QJsonObject alsObjekt(const Eintrag& e) {
    QJsonObject o{{QStringLiteral("id"), e.id}, {QStringLiteral("art"), e.art}, {QStringLiteral("datei"), e.datei},
                  {QStringLiteral("werte"), e.werte}};
    if (e.konto) o.insert(QStringLiteral("konto"), *e.konto);
    return o;
}

QByteArray zeile(const Eintrag& e) { return QJsonDocument(alsObjekt(e)).toJson(QJsonDocument::Compact) + '\n'; }
QByteArray erledigtZeile(const QStringList& ids) {
    return QJsonDocument(QJsonObject{{QStringLiteral("erledigt"), QJsonArray::fromStringList(ids)}}).toJson(QJsonDocument::Compact) + '\n';
}

// One kept step as a local file holds it; false where it is not one (outside input).
bool schrittLesen(const QJsonObject& o, Eintrag& e) {
    const auto text = [&](const char* name) { return o.value(QLatin1String(name)).toString(); };
    e = Eintrag{text("id"), text("art"), text("datei"), o.value(QStringLiteral("werte")).toObject(), {}, {}};
    const QJsonValue konto = o.value(QStringLiteral("konto"));
    if (konto.isString()) e.konto = konto.toString();
    if (e.id.isEmpty() || e.id.size() > 64 || e.art.isEmpty() || e.art.size() > 64 || !QDir::isAbsolutePath(e.datei) ||
        !o.value(QStringLiteral("werte")).isObject() || (!konto.isUndefined() && (!konto.isString() || e.konto->size() > 64)))
        return false;
    e.ordner = QFileInfo(QDir::cleanPath(e.datei)).absolutePath();
    return true;
}

// This program's journal as it stands.
struct Stand_ {
    bool da = false;            // written, and not taken since
    bool vollstaendig = true;   // every kept step is in it: a write failed otherwise, and the next is whole
    qint64 groesse = 0;         // bytes in it
    qint64 lebend = 0;          // of them, the lines of steps still kept
};
Stand_& stand() {
    static Stand_ s;
    return s;
}

QString journalPfad() { return Lokal::basis() + Lokal::JournalEndung; }

bool steht() {
    struct stat st {};
    return ::lstat(QFile::encodeName(journalPfad()).constData(), &st) == 0;
}

// The journal written whole (see the header: claimed, replaced, the old one removed last).
Journal::Stand ganzSchreiben(const QByteArray& alles, QString* grund) {
    const QString bereit = Speichern::bereitlegen(journalPfad(), alles, grund);
    if (bereit.isEmpty()) return Journal::Stand::Fehler;
    const QByteArray journal = QFile::encodeName(journalPfad()), alt = QFile::encodeName(Lokal::basis() + Lokal::AbgeloestEndung);
    const bool hatte = stand().da;
    if (hatte && ::rename(journal.constData(), alt.constData()) != 0) {
        const int fehler = errno;
        QFile::remove(bereit);
        if (fehler == ENOENT) return Journal::Stand::Genommen;
        *grund = Speichern::fehlertext(fehler);
        return Journal::Stand::Fehler;
    }
    if (!Speichern::ersetzen(bereit, journalPfad(), grund)) {
        QFile::remove(bereit);
        if (hatte) (void)::rename(alt.constData(), journal.constData());
        return Journal::Stand::Fehler;
    }
    if (hatte && ::unlink(alt.constData()) != 0 && errno == ENOENT) {
        // The old one was taken after the claim: its steps are the taker's, and so are those of the new one.
        ::unlink(journal.constData());
        return Journal::Stand::Genommen;
    }
    return Journal::Stand::Gefuehrt;
}

// Nothing is kept: this program's local files go.
void aufgeben() {
    Stand_& s = stand();
    if (s.da) QFile::remove(journalPfad());
    Lokal::aufgeben(false);
    s = Stand_{};
}

}  // namespace

QByteArray kodieren(const QList<Eintrag>& l) {
    QJsonArray a;
    for (const Eintrag& e : l) a.append(alsObjekt(e));
    return QJsonDocument(QJsonObject{{QStringLiteral("schritte"), a}}).toJson(QJsonDocument::Compact);
}

bool lesen(const QString& pfad, bool alt, QList<Eintrag>& liste, QString* grund) { return lesen(pfad, alt, liste, grund, nullptr); }

bool lesen(const QString& pfad, bool alt, QList<Eintrag>& liste, QString* grund, qint64* ende) {
    Einlesen::Grund warum = Einlesen::Grund::Keiner;
    const std::optional<QByteArray> gelesen = Einlesen::lesen(pfad, alt ? Hoechstens : JournalHoechstens, &warum, Einlesen::Verweis::Nicht);
    if (!gelesen) {
        *grund = QStringLiteral("Die Datei %1.").arg(Einlesen::beschreibung(warum));
        return false;
    }
    const QByteArray& inhalt = *gelesen;
    QList<QJsonObject> objekte;
    QList<qint64> laengen;  // of each line, in a journal
    if (alt) {
        QJsonParseError fehler;
        const QJsonValue schritte = QJsonDocument::fromJson(inhalt, &fehler).object().value(QStringLiteral("schritte"));
        if (fehler.error != QJsonParseError::NoError || !schritte.isArray()) {
            *grund = QStringLiteral("Der Inhalt ist keine Liste aufbewahrter Ergebnisse.");
            return false;
        }
        for (const QJsonValue& v : schritte.toArray()) objekte << v.toObject();
    } else {
        if (ende) *ende = inhalt.lastIndexOf('\n') + 1;
        const QList<QByteArray> zeilen = inhalt.left(inhalt.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray& z : zeilen) {
            if (z.isEmpty()) continue;
            laengen << z.size() + 1;
            QJsonParseError fehler;
            const QJsonDocument doc = QJsonDocument::fromJson(z, &fehler);
            if (fehler.error != QJsonParseError::NoError || !doc.isObject()) {
                *grund = QStringLiteral("Der Inhalt ist keine Liste aufbewahrter Ergebnisse.");
                return false;
            }
            objekte << doc.object();
        }
    }
    QSet<QString> erledigt, gesehen;
    QList<Eintrag> schritte;
    for (qsizetype i = 0; i < objekte.size(); ++i) {
        const QJsonObject& o = objekte.at(i);
        if (!alt && o.contains(QStringLiteral("erledigt"))) {
            for (const QJsonValue& v : o.value(QStringLiteral("erledigt")).toArray()) erledigt.insert(v.toString());
            continue;
        }
        Eintrag e;
        if (!schrittLesen(o, e)) {
            *grund = QStringLiteral("Ein Eintrag ist unvollständig.");
            return false;
        }
        e.laenge = laengen.value(i);
        schritte << e;
    }
    for (const Eintrag& e : std::as_const(schritte))
        if (!erledigt.contains(e.id) && !gesehen.contains(e.id)) {
            gesehen.insert(e.id);
            liste << e;
        }
    return true;
}

namespace Journal {

bool genommen() { return stand().da && !steht(); }

QString pfad() { return journalPfad(); }

void ganzNeu() { stand().vollstaendig = false; }

Annahme annehmen(const QString& datei, QList<Eintrag>& behalten, QString* grund) {
    Stand_& s = stand();
    if (s.da || !behalten.isEmpty()) return Annahme::Nicht;
    if (!Speichern::umbenennenOhneErsetzen(datei, journalPfad())) return Annahme::Fehlt;
    QList<Eintrag> gelesen;
    qint64 ende = 0;
    if (!lesen(journalPfad(), false, gelesen, grund, &ende)) return Annahme::Beschaedigt;
    // A line a kill cut off at its end goes, so that the next line appended stands on its own.
    struct stat st {};
    if (::lstat(QFile::encodeName(journalPfad()).constData(), &st) == 0 && st.st_size > ende &&
        ::truncate(QFile::encodeName(journalPfad()).constData(), ende) != 0)
        ganzNeu();
    for (Eintrag& e : gelesen) e.imJournal = true;
    behalten = gelesen;
    s.da = true;
    s.groesse = ende;
    return Annahme::Angenommen;
}

void fortsetzen(QList<Eintrag>& behalten) {
    behalten.removeIf([](const Eintrag& e) { return e.imJournal; });
    Lokal::aufgeben(true);
    stand() = Stand_{};
    stand().vollstaendig = behalten.isEmpty();
}

Stand fuehren(QList<Eintrag>& behalten, qsizetype ab, const QStringList& erledigt, bool nachSpeichern, QString* grund) {
    Stand_& s = stand();
    if (behalten.isEmpty() && !s.da) {
        Lokal::aufgeben(false);
        return Stand::Gefuehrt;
    }
    if (genommen()) return Stand::Genommen;
    s.lebend = 0;
    for (const Eintrag& e : std::as_const(behalten))
        if (e.imJournal) s.lebend += e.laenge;
    QByteArray neu;
    qint64 neuLebend = 0;
    for (qsizetype i = ab; i < behalten.size(); ++i) {
        Eintrag& e = behalten[i];
        const QByteArray l = zeile(e);
        e.laenge = l.size();
        neuLebend += l.size();
        neu += l;
    }
    if (!erledigt.isEmpty()) neu += erledigtZeile(erledigt);
    bool ok = false;
    if (s.lebend + neuLebend > Hoechstens) {
        *grund = QStringLiteral("Es sind zu viele.");
    } else if (Lokal::sperren(grund)) {
        const bool ganz = !s.da || !s.vollstaendig || s.groesse + neu.size() > 2 * (s.lebend + neuLebend) + (64 << 10);
        if (ganz) {
            QByteArray alles;
            for (Eintrag& e : behalten) {
                const QByteArray l = zeile(e);
                e.laenge = l.size();
                alles += l;
            }
            const Stand geschrieben = ganzSchreiben(alles, grund);
            if (geschrieben == Stand::Genommen) return Stand::Genommen;
            ok = geschrieben == Stand::Gefuehrt;
            if (ok) {
                for (Eintrag& e : behalten) e.imJournal = true;
                s.groesse = s.lebend = alles.size();
                s.da = true;
            }
        } else {
            ok = Speichern::anhaengen(journalPfad(), neu, grund);
            // Counted only where the journal still stands: a line appended to a file taken meanwhile is not.
            if (ok && !steht()) return Stand::Genommen;
            if (ok) {
                for (qsizetype i = ab; i < behalten.size(); ++i) behalten[i].imJournal = true;
                s.groesse += neu.size();
                s.lebend += neuLebend;
            }
        }
    }
    // A write that failed because the journal is gone (taken while this program slept): its steps are the taker's.
    if (!ok && genommen()) return Stand::Genommen;
    if (!ok && nachSpeichern && s.da) {
        // It cannot say that erledigt were stored: it goes, so that no later start stores them again. Gone before
        // this removal, it was taken.
        if (!QFile::remove(journalPfad()) && !steht()) return Stand::Genommen;
        s.da = false;
        s.groesse = s.lebend = 0;
        for (Eintrag& e : behalten) e.imJournal = false;
    }
    s.vollstaendig = ok;
    // It says by now that nothing is left: a power cut that brings the file back brings back nothing to store.
    if (ok && behalten.isEmpty()) aufgeben();
    return ok ? Stand::Gefuehrt : Stand::Fehler;
}

}  // namespace Journal
}  // namespace Nachtrag
