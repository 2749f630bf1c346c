#include "konto/nachtrag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "konto/kinderkonto.h"
#include "konto/nachtragbeiseite.h"
#include "konto/nachtragordner.h"
#include "konto/nachtragjournal.h"
#include "konto/nachtraglokal.h"
#include "konto/nachtragziel.h"
#include "konto/nachtragzustand.h"
#include "konto/satzdatei.h"
#include "platform/aufraeumen.h"
#include "platform/formular.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/warten.h"

// The passes over the kept steps: when they run, and the program's start and end. The parts: the state they share
// (nachtragzustand.h), a folder's steps stored under its lock (nachtragordner.h), the local files and when a
// program has ended (nachtraglokal.h), the journal (nachtragjournal.h), each child folder's list of what was stored
// (nachtragabgleich.h), where a step may be stored (nachtragziel.h) and setting aside (nachtragbeiseite.h).
namespace Nachtrag {
namespace {

void lokalMelden() {
    Zustand& z = zustand();
    if (z.lokalerFehler.isEmpty() || z.lokalGemeldet) return;
    z.lokalGemeldet = true;
    MsgBox(QStringLiteral("Ergebnisse, die auf die Datenablage warten, lassen sich auf diesem Computer nicht aufbewahren.\n%1\n"
                          "Sie werden gespeichert, sobald die Datenablage frei ist, solange das Programm läuft.")
               .arg(z.lokalerFehler),
           vbExclamation);
}

bool durchgang();

// Tries the kept steps while the program is idle: outside every wait and with no record file open.
// sofort: the next pass at the next turn of the event loop (steps are ready to be stored), else after a
// second (only held folders left).
void uhrStellen(bool sofort) {
    QPointer<QTimer>& uhr = zustand().uhr;
    const QList<Eintrag>& behalten = zustand().behalten;
    const bool noetig = std::any_of(behalten.cbegin(), behalten.cend(), bekannt) || !zustand().quittungen.isEmpty();
    if (!noetig || !QCoreApplication::instance()) {
        if (uhr) uhr->stop();
        return;
    }
    if (!uhr) {
        auto* t = new QTimer(QCoreApplication::instance());
        QObject::connect(t, &QTimer::timeout, t, [] {
            // Not inside a wait, a message or a pass, nor while a record file is open: at its own pace until then.
            if (Warten::tiefe() > 0 || zustand().laeuft || !Datei::ruhig()) uhrStellen(false);
            else durchgang();
        });
        uhr = t;
    }
    const int abstand = sofort ? 0 : std::max(1, int(1000 * Warten::zeitfaktor()));
    if (!uhr->isActive() || uhr->interval() != abstand) uhr->start(abstand);
}

void endeAnmelden() {
    if (zustand().endeAngemeldet) return;
    zustand().endeAngemeldet = true;
    Formular::danachSichern([] { amEnde(); });
}

void aufbewahren(const Art& art, const QString& echt, const Werte& werte, const QString& ursache) {
    Zustand& z = zustand();
    eigeneFortsetzen();
    const QString ordner = ordnerVon(echt);
    // The account it is kept for; a folder not there or not readable leaves the name alone to go by.
    const std::optional<QString> konto = QFileInfo(ordner).isDir() ? KontoKennung(ordner) : std::nullopt;
    z.behalten.append({QString::number(QRandomGenerator::system()->generate64(), 16), art.name(), echt, werte, konto, ordner});
    if (!ursache.isEmpty()) z.ursachen.insert(ordner, ursache);
    z.endeGemeldet = false;
    endeAnmelden();
    if (!z.uhr || !z.uhr->isActive()) uhrStellen(false);  // passes under way go on at their pace
    if (journalFuehren(z.behalten.size() - 1, {}, false) != Journal::Stand::Gefuehrt) lokalMelden();
}

// One pass: the kept steps of the folders in the order of their first one, up to JeDurchgang steps, each
// folder once and without waiting; then one line in the journal for the steps done, and only then the folders'
// entries of those steps go. True when more are ready to store.
bool durchgang() {
    Zustand& z = zustand();
    if (z.laeuft || (z.behalten.isEmpty() && z.quittungen.isEmpty()) || !Datei::ruhig()) return false;
    eigeneFortsetzen();
    z.laeuft = true;
    ++z.lauf;
    Ergebnis r;
    QSet<QString> erreicht;
    {
        // One look at the list: the folders in order, each with its steps.
        QStringList reihe;
        QHash<QString, QList<Eintrag>> jeOrdner;
        QSet<QString> mehr;  // folders with more steps than a pass takes
        for (const Eintrag& e : std::as_const(z.behalten)) {
            // A kind this program does not know (a newer version's) stays in the local file for one that does.
            if (!bekannt(e)) continue;
            auto it = jeOrdner.find(e.ordner);
            if (it == jeOrdner.end()) {
                reihe << e.ordner;
                it = jeOrdner.insert(e.ordner, {});
            }
            if (it->size() < JeDurchgang) it->append(e);
            else mehr.insert(e.ordner);
        }
        int frei = JeDurchgang;
        for (const QString& ordner : std::as_const(reihe)) {
            if (frei <= 0) {
                r.weiter = true;
                break;
            }
            const QList<Eintrag>& alle = jeOrdner[ordner];
            const int vorher = int(r.fertig.size());
            ordnerSpeichern(ordner, alle.mid(0, frei), r);
            if (r.genommen) break;
            erreicht.insert(ordner);
            const int erledigt = int(r.fertig.size()) - vorher;
            frei -= std::max(erledigt, 1);
            if (erledigt > 0 && (alle.size() > erledigt || mehr.contains(ordner))) r.weiter = true;
        }
        for (const QString& echt : z.quittungen.keys()) {
            if (r.genommen || frei <= 0) break;
            if (erreicht.contains(echt)) continue;
            nurQuittieren(echt);
            --frei;
        }
    }
    if (r.genommen) {
        // What this pass stored goes; what the journal held is the taker's (stored ones are in the folders' lists).
        z.behalten.removeIf([&](const Eintrag& e) { return r.fertig.contains(e.id) && !e.imJournal; });
        Journal::fortsetzen(z.behalten);
        journalFuehren(0, {}, false);
        r.weiter = !z.behalten.isEmpty();
    } else if (!r.fertig.isEmpty()) {
        // Set aside first, then out of the journal, then said: a kill at any point sets each aside once.
        const QString beiseite = beiseiteSchreiben(r.beiseite, r.beiseiteGruende);
        QStringList erledigt;
        z.behalten.removeIf([&](const Eintrag& e) {
            if (!r.fertig.contains(e.id)) return false;
            erledigt << e.id;
            return true;
        });
        // Stored, then out of the journal; only a journal that says so (or none that could store them again)
        // lets the folders' entries go.
        if (journalFuehren(z.behalten.size(), erledigt, true) != Journal::Stand::Genommen)
            for (auto it = r.quittungen.cbegin(); it != r.quittungen.cend(); ++it) z.quittungen[it.key()] << it.value();
        if (!beiseite.isEmpty()) MsgBox(beiseite, vbExclamation);
    }
    z.laeuft = false;
    uhrStellen(r.weiter);
    if (!r.fehler.isEmpty())
        MsgBox(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1").arg(r.fehler.join(QLatin1Char('\n'))), vbExclamation);
    return r.weiter;
}

}  // namespace

std::optional<Werte> Art::ausfuehren(const QString& datei, const Werte& werte) const {
    const QString echt = QDir::cleanPath(QFileInfo(Pfad::aufloesen(datei)).absoluteFilePath());
    if (ordnerBehalten(ordnerVon(echt))) {
        // Held when last tried: behind the steps before it, with one try and no wait.
        aufbewahren(*this, echt, werte, QString());
        nachholen();
        return std::nullopt;
    }
    if (!QFileInfo(ordnerVon(echt)).isDir() && !ablageErreichbar(ordnerVon(echt))) {
        // The store is away (a share unmounted while the child plays): kept like a held folder's step, and said
        // once, so that nobody looks for a missing folder.
        const QString grund = unerreichbar(QDir::cleanPath(ordnerVon(echt) + QStringLiteral("/../../..")));
        aufbewahren(*this, echt, werte, grund);
        if (!zustand().gesagt.contains(grund)) {
            zustand().gesagt.insert(grund);
            MsgBox(QStringLiteral("Ergebnisse lassen sich gerade nicht speichern.\n%1\nSie sind auf diesem Computer aufbewahrt und werden "
                                  "gespeichert, sobald die Datenablage wieder erreichbar ist.")
                       .arg(grund),
                   vbExclamation);
        }
        return std::nullopt;
    }
    try {
        return jetzt(echt, werte);
    } catch (const SperreBesetzt& f) {
        ++zustand().vergeblich;
        aufbewahren(*this, echt, werte, f.ursache());
        return std::nullopt;
    }
}

int zahl(const Werte& werte, const char* name, int von, int bis) {
    const QJsonValue v = werte.value(QLatin1String(name));
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d) || d < von || d > bis)
        throw LaufzeitFehler(5, QStringLiteral("Ein aufbewahrter Wert („%1“) passt nicht.").arg(QLatin1String(name)));
    return int(d);
}

QList<int> zahlen(const Werte& werte, const char* name, int anzahl, int von, int bis) {
    const QJsonArray a = werte.value(QLatin1String(name)).toArray();
    if (a.size() != anzahl) throw LaufzeitFehler(5, QStringLiteral("Ein aufbewahrter Wert („%1“) passt nicht.").arg(QLatin1String(name)));
    QList<int> l;
    for (const QJsonValue& v : a) l << zahl(QJsonObject{{QLatin1String(name), v}}, name, von, bis);
    return l;
}

QJsonArray liste(const QList<int>& zahlen) {
    QJsonArray a;
    for (int z : zahlen) a.append(z);
    return a;
}

void fehlerMelden(const LaufzeitFehler& fehler) {
    QSet<QString>& gesagt = zustand().gesagt;
    if (gesagt.contains(fehler.text())) return;
    gesagt.insert(fehler.text());
    MsgBox(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1").arg(fehler.text()), vbExclamation);
}

void nachholen() { durchgang(); }

void amEnde() {
    while (durchgang()) {
    }
    Zustand& z = zustand();
    QStringList gruende;
    for (const Eintrag& e : std::as_const(z.behalten)) {
        const QString u = z.ursachen.value(ordnerVon(e.datei));
        if (bekannt(e) && !gruende.contains(u)) gruende << u;
    }
    if (gruende.isEmpty() || z.endeGemeldet) return;
    z.endeGemeldet = true;
    gruende.removeAll(QString());
    const QString warum = gruende.join(QLatin1Char('\n'));
    if (z.lokalerFehler.isEmpty())
        MsgBox(QStringLiteral("Ergebnisse konnten noch nicht gespeichert werden.\n%1\nSie sind auf diesem Computer aufbewahrt und "
                              "werden beim nächsten Start gespeichert.")
                   .arg(warum),
               vbExclamation);
    else
        MsgBox(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1\nAuf diesem Computer ließen sie sich auch nicht "
                              "aufbewahren: %2")
                   .arg(warum, z.lokalerFehler),
               vbExclamation);
}

void aufbewahrteUebernehmen() {
    const QString ordner = Lokal::ordner();
    if (ordner.isEmpty()) return;
    Zustand& z = zustand();
    QList<Eintrag>& behalten = z.behalten;
    eigeneFortsetzen();
    const QList<QLatin1String> journale{Lokal::JournalEndung, Lokal::AbgeloestEndung, Lokal::UebernahmeEndung, Lokal::UebernahmeAltEndung,
                                        Lokal::AltEndung};
    QStringList namen;
    for (const QString& datei : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = datei.section(QLatin1Char('.'), 0, 0);
        const QString endung = datei.mid(name.size());
        if (!name.isEmpty() && name != Lokal::name() && !namen.contains(name) && (endung == Lokal::SperreEndung || journale.contains(endung)))
            namen << name;
    }
    QStringList defekt;
    QSet<QString> ids;
    for (const Eintrag& e : std::as_const(behalten)) ids.insert(e.id);
    for (const QString& name : std::as_const(namen)) {
        const QString basis = ordner + QLatin1Char('/') + name;
        // That program still runs (or its lock cannot be had): its steps are its own.
        if (!Lokal::beendet(basis + Lokal::SperreEndung)) continue;
        for (const QLatin1String& endung : journale) {
            const QString datei = basis + endung;
            if (!QFileInfo(datei).isFile()) continue;
            QString grund;
            if (!Lokal::sperren(&grund)) break;  // left where they are for a later start
            const bool alt = endung == Lokal::UebernahmeAltEndung || endung == Lokal::AltEndung;
            // A journal of this version becomes this program's own while it keeps nothing: renamed, nothing written,
            // so that a start with many kept steps answers at once.
            if (!alt) {
                const Journal::Annahme annahme = Journal::annehmen(datei, behalten, &grund);
                if (annahme == Journal::Annahme::Fehlt) continue;
                if (annahme == Journal::Annahme::Angenommen) {
                    z.uebernommen.insert(name);
                    for (const Eintrag& e : std::as_const(behalten)) ids.insert(e.id);
                    continue;
                }
                if (annahme == Journal::Annahme::Beschaedigt) {
                    const QString beiseite = datei + QStringLiteral(".beschädigt");
                    QFile::remove(beiseite);
                    defekt << QStringLiteral("%1 (%2)").arg(Pfad::anzeigen(QFile::rename(Journal::pfad(), beiseite) ? beiseite : Journal::pfad()), grund);
                    continue;
                }
            }
            // Claimed by a rename to this program's name: of two starts at once, one takes it.
            const QString anspruch = Lokal::basis() + (alt ? Lokal::UebernahmeAltEndung : Lokal::UebernahmeEndung);
            if (!Speichern::umbenennenOhneErsetzen(datei, anspruch)) continue;
            z.uebernommen.insert(name);
            QList<Eintrag> gelesen;
            if (!lesen(anspruch, alt, gelesen, &grund)) {
                // Kept aside under its own name for a person to look at; the other files go on.
                const QString beiseite = datei + QStringLiteral(".beschädigt");
                QFile::remove(beiseite);
                defekt << QStringLiteral("%1 (%2)").arg(Pfad::anzeigen(QFile::rename(anspruch, beiseite) ? beiseite : anspruch), grund);
                continue;
            }
            // Into this program's journal first, then the claimed file goes: a kill between them leaves each step
            // in both files under one id, and that id is taken once.
            const qsizetype vorher = behalten.size();
            for (const Eintrag& e : std::as_const(gelesen))
                if (!ids.contains(e.id)) {
                    ids.insert(e.id);
                    behalten.append(e);
                }
            if (journalFuehren(vorher, {}, false) == Journal::Stand::Gefuehrt) {
                // Gone meanwhile: another start took the claimed file while this program slept, and stores its steps.
                if (!Aufraeumen::restEntfernen(anspruch, {}) && !QFileInfo(anspruch).isFile()) {
                    for (qsizetype i = vorher; i < behalten.size(); ++i) ids.remove(behalten.at(i).id);
                    behalten.resize(vorher);
                    Journal::ganzNeu();
                    journalFuehren(behalten.size(), {}, false);
                }
            } else {
                for (qsizetype i = vorher; i < behalten.size(); ++i) ids.remove(behalten.at(i).id);
                behalten.resize(vorher);
                QFile::rename(anspruch, datei);  // back for a later start
            }
        }
    }
    if (!defekt.isEmpty())
        MsgBox(QStringLiteral("Aufbewahrte Ergebnisse dieses Computers sind beschädigt und werden nicht gespeichert:\n%1")
                   .arg(defekt.join(QLatin1Char('\n'))),
               vbExclamation);
    if (!behalten.isEmpty()) {
        z.endeGemeldet = false;  // said again at the end
        endeAnmelden();
    } else {
        journalFuehren(0, {}, false);
    }  // taken only damaged files: no files of its own to keep
    // Stored from the next turn of the event loop on, a pass at a time: the menu answers at once.
    uhrStellen(true);
}

int anzahl() { return int(zustand().behalten.size()); }
int vergeblicheWartezeiten() { return zustand().vergeblich; }

QStringList arten() {
    QStringList namen = zustand().arten.keys();
    namen.sort();
    return namen;
}

}  // namespace Nachtrag
