/*
 * Keeps a JSON list in a child's folder of which kept steps each pass stored there, so that a step
 * is not stored twice. The constructor reads the list and settles the record files a pass had
 * staged: a staged file that is gone has landed, so its ids count as stored, and one still there
 * has not. It then writes the list back and deletes the leftover staged files. genommen asks which
 * run stored an id, and quittieren drops ids the journal has let go. landen stages a pass's record
 * files, names them in the list and only then renames them over the record files.
 */
#include "konto/nachtragabgleich.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/aufraeumen.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/speichern.h"

namespace Nachtrag {
namespace {

constexpr QLatin1String Liste{".kritzelhafen.nachtrag"};
// Older versions staged record files under this prefix.
constexpr QLatin1String AltBereit{".kritzelhafen.nachtrag."};
// 1 MiB, the cap both for reading the list in lesen and for writing it in schreiben.
constexpr qint64 Budget = 1 << 20;

// A whole number from 0 to 2^53 (a double holds each exactly); nothing for anything else, missing included.
std::optional<qint64> ganzeZahl(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // isfinite comes first because infinity equals its own floor and would otherwise pass.
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 9007199254740992.0) return std::nullopt;
    return qint64(d);
}

// A list of ids: strings of at most 64 characters; nothing where it is not one.
std::optional<QStringList> idListe(const QJsonValue& v) {
    if (!v.isArray()) return std::nullopt;
    QStringList l;
    for (const QJsonValue& x : v.toArray()) {
        if (!x.isString() || x.toString().isEmpty() || x.toString().size() > 64) return std::nullopt;
        l << x.toString();
    }
    return l;
}

// A staged file's name: of this folder, never a path.
bool bereitName(const QString& name) {
    // The length cap and the slash check bound a name read from the list, since pfad() joins it
    // directly below ordner_.
    return name.size() <= 300 && !name.contains(QLatin1Char('/')) && (Speichern::vorlaeufig(name) || name.startsWith(AltBereit));
}

// A temporary file of a record file ("<child>.lg?") or of this list, which only a writer holding the folder's
// lock makes: one there while this program holds it is a killed writer's.
bool unterSperreBereit(const QString& name) {
    // One letter or digit after ".lg" at the end, in any case, for example "Anna.lgv" or
    // "Anna.LG3".
    static const QRegularExpression satzdatei(QStringLiteral("\\.lg[0-9a-z]$"), QRegularExpression::CaseInsensitiveOption);
    QString echt;
    // echt is the name that Speichern::vorlaeufig gives back for the file the temporary one stands
    // for.
    return name.startsWith(AltBereit) || (Speichern::vorlaeufig(name, &echt) && (echt == Liste || satzdatei.match(echt).hasMatch()));
}

}  // namespace

Abgleich::Abgleich(const QString& ordner) : ordner_(ordner) {
    // If the list is damaged or unreadable, fehler_ is set and eintraege_ is empty; no staged file
    // is deleted then, because the list cannot say which ones landed.
    if (!lesen()) return;
    // The list first, then the staged files that did not land: the other way round a kill between them would
    // leave steps counted as stored that never were.
    QStringList nichtGelandet;
    for (Eintrag& e : eintraege_) {
        for (const auto& [bereit, ids] : std::as_const(e.offen)) {
            const QFileInfo f(pfad(bereit));
            // QFileInfo::exists follows links, so a dangling symbolic link is caught by isSymLink.
            // Either one means the staged file was not renamed, and its ids are not counted as
            // stored.
            if (f.exists() || f.isSymLink()) nichtGelandet << bereit;
            else e.ids << ids;
        }
        // Any staged entry changes the list, so the settled list is written back before anything
        // is deleted.
        geaendert_ = geaendert_ || !e.offen.isEmpty();
        e.offen.clear();
    }
    // If that write fails, fehler_ holds the reason and the staged files stay, still named as open
    // in the list on disk.
    if (geaendert_ && !schreiben(&fehler_)) return;
    // Every staged file left now (a kill before the list named it, or one that did not land) is no one's.
    const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System;
    // Hidden is included because every name here starts with a dot.
    for (const QString& name : QDir(ordner_).entryList({Speichern::vorlaeufigMuster(QStringLiteral("*")), AltBereit + QStringLiteral("*")}, filter))
        if (name != Liste && unterSperreBereit(name)) Aufraeumen::restEntfernen(pfad(name), {});
}

QString Abgleich::pfad(const QString& name) const { return ordner_ + QLatin1Char('/') + name; }

bool Abgleich::lesen() {
    Einlesen::Grund warum = Einlesen::Grund::Keiner;
    const std::optional<QByteArray> inhalt = Einlesen::lesen(pfad(Liste), Budget, &warum, Einlesen::Verweis::Nicht);
    // A missing list is an empty one: true, with no entries.
    if (!inhalt && warum == Einlesen::Grund::Fehlt) return true;
    const auto kaputt = [&](const QString& wie) {
        fehler_ = QStringLiteral("Die Datei „%1“ %2; bis sie ersetzt ist, wird in diesen Ordner nichts nachgetragen.")
                      .arg(Pfad::anzeigen(pfad(Liste)), wie);
        eintraege_.clear();
        return false;
    };
    if (!inhalt) return kaputt(Einlesen::beschreibung(warum));
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(*inhalt, &fehler);
    const QJsonValue laeufe = doc.object().value(QStringLiteral("laeufe"));
    if (fehler.error != QJsonParseError::NoError || !doc.isObject() || !laeufe.isArray()) return kaputt(QStringLiteral("ist beschädigt"));
    for (const QJsonValue& v : laeufe.toArray()) {
        const QJsonObject o = v.toObject();
        const QString von = o.value(QStringLiteral("von")).toString();
        const std::optional<qint64> lauf = ganzeZahl(o.value(QStringLiteral("lauf")));
        const QJsonValue zeit = o.value(QStringLiteral("zeit"));
        const std::optional<QStringList> ids = idListe(o.value(QStringLiteral("ids")));
        // One bad entry marks the whole list as damaged. von must be 1 to 200 characters, lauf and
        // ids must be valid, and zeit may be missing.
        if (!v.isObject() || von.isEmpty() || von.size() > 200 || !lauf || !ids || (!zeit.isUndefined() && !ganzeZahl(zeit)))
            return kaputt(QStringLiteral("ist beschädigt"));
        // A missing zeit becomes 0.
        Eintrag e{{von, *lauf}, ganzeZahl(zeit).value_or(0), *ids, {}};
        const QJsonValue offen = o.value(QStringLiteral("offen"));
        if (!offen.isUndefined() && !offen.isArray()) return kaputt(QStringLiteral("ist beschädigt"));
        // A missing "offen" turns into an empty array, so the entry has no staged files.
        for (const QJsonValue& b : offen.toArray()) {
            const QString name = b.toObject().value(QStringLiteral("bereit")).toString();
            const std::optional<QStringList> bids = idListe(b.toObject().value(QStringLiteral("ids")));
            if (!bereitName(name) || !bids) return kaputt(QStringLiteral("ist beschädigt"));
            e.offen.append({name, *bids});
        }
        eintraege_ << e;
    }
    return true;
}

// Only ids that have landed count. Ids still listed under a staged file are not searched.
std::optional<Lauf> Abgleich::genommen(const QString& id) const {
    for (const Eintrag& e : eintraege_)
        if (e.ids.contains(id)) return e.lauf;
    return std::nullopt;
}

// Each receipt applies only to the entry of its own run; runs no longer in the list are skipped.
// This only marks the list as changed, so a later schreiben (landen with an empty gespeichert)
// writes it. For example, a run holding [a,b] with a receipt for [a,b] is removed whole.
void Abgleich::quittieren(const QList<Quittung>& quittungen) {
    for (const Quittung& q : quittungen) {
        auto it = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintrag& e) { return e.lauf == q.lauf; });
        if (it == eintraege_.end()) continue;
        const qsizetype vorher = it->ids.size();
        it->ids.removeIf([&](const QString& id) { return q.ids.contains(id); });
        geaendert_ = geaendert_ || it->ids.size() != vorher;
        if (it->ids.isEmpty() && it->offen.isEmpty()) {
            eintraege_.erase(it);
            geaendert_ = true;
        }
    }
}

void Abgleich::landen(const QList<QPair<QString, QByteArray>>& dateien, const QList<QPair<QString, QString>>& gespeichert,
                      const Lauf& lauf) {
    const auto fehlschlag = [](const QString& datei, const QString& grund) {
        return LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff,
                              QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(QFileInfo(datei).fileName(), grund));
    };
    QString grund;
    // With no stored steps, only pending changes such as those from quittieren are written, and
    // nothing is written if there are none.
    if (gespeichert.isEmpty()) {
        if (!schreiben(&grund)) throw fehlschlag(pfad(Liste), grund);
        return;
    }
    auto it = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const Eintrag& e) { return e.lauf == lauf; });
    // A run seen for the first time gets a new entry stamped with the current seconds since the
    // epoch.
    if (it == eintraege_.end()) it = eintraege_.insert(eintraege_.end(), Eintrag{lauf, QDateTime::currentSecsSinceEpoch(), {}, {}});
    QHash<QString, QStringList> jeDatei;
    // Steps are matched to files by file name only. With gespeichert [(x, Anna.lgv), (y,
    // Anna.lgw)] and only Anna.lgv in dateien, x waits under Anna.lgv's staged file while y goes
    // straight into ids, since nothing of its file changes.
    for (const auto& [id, datei] : gespeichert) {
        const QString name = QFileInfo(datei).fileName();
        if (std::any_of(dateien.cbegin(), dateien.cend(), [&](const auto& d) { return QFileInfo(d.first).fileName() == name; }))
            jeDatei[name] << id;
        else it->ids << id;  // changed nothing: nothing to land
    }
    QStringList bereit;
    for (const auto& [datei, inhalt] : dateien) {
        // An empty name back means staging failed. The files staged so far are removed, so the
        // list never names them.
        const QString b = Speichern::bereitlegen(datei, inhalt, &grund);
        if (b.isEmpty()) {
            for (const QString& x : std::as_const(bereit)) QFile::remove(x);
            throw fehlschlag(datei, grund);
        }
        bereit << b;
        // jeDatei.value gives an empty list for a changed file that no stored step named.
        it->offen.append({QFileInfo(b).fileName(), jeDatei.value(QFileInfo(datei).fileName())});
    }
    geaendert_ = true;
    // The list that names the staged files is on disk before any rename. A kill after some renames
    // then leaves the next constructor to see which files landed.
    if (!schreiben(&grund)) {
        for (const QString& x : std::as_const(bereit)) QFile::remove(x);
        throw fehlschlag(pfad(Liste), grund);
    }
    // A failed rename throws, so it and the renames after it stay staged. The next constructor
    // drops their ids and deletes those files.
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        // One that fails stays staged: the next look sees it did not land.
        if (!Speichern::ersetzen(bereit.at(i), dateien.at(i).first, &grund)) throw fehlschlag(dateien.at(i).first, grund);
    }
}

// The list is rejected above Budget so that lesen can read it back. geaendert_ is cleared only
// after a successful write, so a failed write is tried again at the next call.
bool Abgleich::schreiben(QString* grund) {
    if (!geaendert_) return true;
    QJsonArray a;
    for (const Eintrag& e : std::as_const(eintraege_)) {
        QJsonArray offen;
        for (const auto& [bereit, ids] : e.offen)
            offen.append(QJsonObject{{QStringLiteral("bereit"), bereit}, {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}});
        // lauf and zeit are stored as JSON numbers (doubles), which ganzeZahl reads back exactly
        // up to 2^53.
        a.append(QJsonObject{{QStringLiteral("von"), e.lauf.von}, {QStringLiteral("lauf"), double(e.lauf.lauf)},
                             {QStringLiteral("zeit"), double(e.zeit)}, {QStringLiteral("ids"), QJsonArray::fromStringList(e.ids)},
                             {QStringLiteral("offen"), offen}});
    }
    const QByteArray inhalt = QJsonDocument(QJsonObject{{QStringLiteral("laeufe"), a}}).toJson(QJsonDocument::Compact);
    if (inhalt.size() > Budget) {
        if (grund) *grund = QStringLiteral("Die Liste der nachgetragenen Ergebnisse ist zu groß.");
        return false;
    }
    if (!Speichern::datei(pfad(Liste), inhalt, grund)) return false;
    geaendert_ = false;
    return true;
}

}  // namespace Nachtrag
