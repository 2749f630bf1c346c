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
#include "konto/nachtragabgleich.h"
#include "konto/nachtragbeiseite.h"
#include "konto/nachtragjournal.h"
#include "konto/nachtraglokal.h"
#include "konto/nachtragziel.h"
#include "konto/satzdatei.h"
#include "platform/aufraeumen.h"
#include "platform/formular.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/warten.h"

// The passes over the kept steps: when they run, how a folder's steps are stored under its lock, and the
// program's start and end. The parts: the local files and when a program has ended (nachtraglokal.h), the
// journal (nachtragjournal.h), each child folder's list of what was stored (nachtragabgleich.h), where a step may
// be stored (nachtragziel.h) and setting aside (nachtragbeiseite.h).
namespace Nachtrag {
namespace {

// Steps stored in one pass of the event loop: the menu answers between passes, however many are kept.
constexpr int JeDurchgang = 32;

// Everything the passes keep while the program runs, in one place. Only the functions of this file touch it,
// on the window thread; each member says who changes it.
struct Zustand {
    // The kinds by name: Art's constructor adds each one, before main for the program's constants.
    QHash<QString, const Art*> arten;
    // The kept steps, in their order: aufbewahren and aufbewahrteUebernehmen append, durchgang removes what a
    // pass is done with; journalFuehren writes them into the journal.
    QList<Eintrag> behalten;
    // The reason another workstation's lock gave, by folder (aufbewahren, ordnerSpeichern): for amEnde's message.
    QHash<QString, QString> ursachen;
    // Ids of child folders' lists (by the folder's real path) that this program's journal says are done, to be
    // removed there at the next pass that reaches the folder: durchgang adds them once the journal says so.
    QHash<QString, QList<Quittung>> quittungen;
    // The programs whose journals this one took over (aufbewahrteUebernehmen): their entries are its to remove.
    QSet<QString> uebernommen;
    // Why the journal does not hold the kept steps (journalFuehren; empty while it does), and whether lokalMelden
    // has said so: once while the program runs.
    QString lokalerFehler;
    bool lokalGemeldet = false;
    // The idle timer that runs the passes: uhrStellen makes and sets it (a child of the application).
    QPointer<QTimer> uhr;
    // A pass is under way (durchgang): no other one starts inside it.
    bool laeuft = false;
    // The passes so far (durchgang counts them): a pass's steps are one entry in a folder's list.
    qint64 lauf = 0;
    // Lock waits that ran out in steps: ausfuehren counts them, vergeblicheWartezeiten tells them.
    int vergeblich = 0;
    // amEnde has said what stays kept; a step kept after it (aufbewahren) is said again at the next end.
    bool endeGemeldet = false;
    // amEnde runs at the program's end: endeAnmelden hooks it once.
    bool endeAngemeldet = false;
    // The reasons fehlerMelden has said: each once while the program runs.
    QSet<QString> gesagt;
};

// Made at its first use, which for the kinds is before main: no order of static initialisation to heed.
Zustand& zustand() {
    static Zustand z;
    return z;
}

QString ordnerVon(const QString& echt) { return QFileInfo(echt).absolutePath(); }

bool ordnerBehalten(const QString& ordner) {
    const QList<Eintrag>& behalten = zustand().behalten;
    // In any letter case: a step kept while the store was away names its folders as the program does.
    return std::any_of(behalten.cbegin(), behalten.cend(), [&](const Eintrag& e) { return Pfad::gleicherName(e.ordner, ordner); });
}

bool bekannt(const Eintrag& e) { return zustand().arten.contains(e.art); }

// The journal was taken while this program slept: its steps are the taker's now.
void eigeneFortsetzen() {
    if (Journal::genommen()) Journal::fortsetzen(zustand().behalten);
}

// Brings the journal up to date (Journal::fuehren); a journal taken meanwhile leaves this program with the steps
// only it held, in a journal under its new name. How the first try went: a pass's entries are this program's to
// remove unless its journal was taken.
Journal::Stand journalFuehren(qsizetype ab, const QStringList& erledigt, bool nachSpeichern) {
    Zustand& z = zustand();
    QString grund;
    const Journal::Stand stand = Journal::fuehren(z.behalten, ab, erledigt, nachSpeichern, &grund);
    Journal::Stand jetzt = stand;
    if (stand == Journal::Stand::Genommen) {
        Journal::fortsetzen(z.behalten);
        jetzt = Journal::fuehren(z.behalten, 0, {}, false, &grund);
    }
    z.lokalerFehler = jetzt == Journal::Stand::Gefuehrt ? QString() : grund;
    return stand;
}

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

// What one pass did: steps that left the list (stored, dropped, set aside), their messages, the folders' list
// entries the journal is to say are done, and whether steps ready to be stored are left for the next pass.
struct Ergebnis {
    QSet<QString> fertig;
    QStringList fehler;
    QList<Eintrag> beiseite;
    QStringList beiseiteGruende;
    QHash<QString, QList<Quittung>> quittungen;
    bool weiter = false;
    bool genommen = false;  // the journal was found taken: the pass stopped
};

// A store that cannot be reached (a share not mounted yet, a moved store) lacks the classes' folder above
// the account's: its steps wait. Only where that is there does a missing account count as gone.
bool ablageErreichbar(const QString& kontoordner) { return QFileInfo(QDir::cleanPath(kontoordner + QStringLiteral("/../.."))).isDir(); }

void beiseitelegen(const QList<Eintrag>& schritte, const QString& grund, Ergebnis& r) {
    for (const Eintrag& e : schritte) {
        r.beiseite << e;
        r.fertig.insert(e.id);
    }
    if (!r.beiseiteGruende.contains(grund)) r.beiseiteGruende << grund;
}

void quittungDazu(QList<Quittung>& l, const Lauf& lauf, const QString& id) {
    auto it = std::find_if(l.begin(), l.end(), [&](const Quittung& q) { return q.lauf == lauf; });
    if (it == l.end()) it = l.insert(l.end(), Quittung{lauf, {}});
    it->ids << id;
}

// The kept steps of one folder, in their order, under one lock with one write of each file: all of them
// stored, or (a step that fails) each alone; steps for another account than the folder's, or for a file
// that is no child's record file of its store (zielFinden), are set aside, and steps the folder's list has as
// stored already (before a kill, or by a start that took the journal) are done. The list's entries the journal
// says are done go with the same write.
// A held or unreachable folder keeps them all: its lock is tried once, without a wait, and the steps read
// only files of that folder, which join that lock. Steps that were in the journal are stored only while the
// journal stands, looked at under the lock: a start elsewhere takes a journal before it stores from it.
void ordnerSpeichern(const QString& ordner, const QList<Eintrag>& aufbewahrt, Ergebnis& r) {
    Zustand& z = zustand();
    QList<Eintrag> stapel;  // with their real files
    QHash<QString, Ziel> ziele;  // one look for each file
    for (const Eintrag& e : aufbewahrt) {
        auto it = ziele.find(e.datei);
        if (it == ziele.end()) it = ziele.insert(e.datei, zielFinden(e.datei));
        if (it->lage == Ziel::Warten) {
            z.ursachen.insert(ordner, it->grund);
            return;
        }
        if (it->lage == Ziel::Beiseite) {
            beiseitelegen({e}, it->grund, r);
            continue;
        }
        Eintrag mitDatei = e;
        mitDatei.datei = it->datei;
        stapel << mitDatei;
    }
    if (stapel.isEmpty()) return;
    const QString echt = ordnerVon(stapel.first().datei);
    Ergebnis hier;
    bool imSchritt = false;
    try {
        Schreibvorgang vorgang(stapel.first().datei, false);  // one try
        if (std::any_of(stapel.cbegin(), stapel.cend(), [](const Eintrag& e) { return e.imJournal; }) && Journal::genommen()) {
            r.genommen = true;
            return;
        }
        Abgleich abgleich(echt);
        if (!abgleich.fehler().isEmpty()) {
            z.ursachen.insert(ordner, abgleich.fehler());
            return;
        }
        const QList<Quittung> offen = z.quittungen.value(echt);
        abgleich.quittieren(offen);
        // Read under the lock: a deletion and a new account of the name take the class's lock, not this one,
        // but the new folder's lock is another file.
        // An identity file gone, emptied, damaged or unreadable (a restore that left out dot files) leaves the
        // account as one from before identities: by its name. Only another identity is another account.
        const QString kennung = KontoKennung(echt).value_or(QString());
        QList<QPair<QString, QString>> gespeichert;
        for (const Eintrag& e : stapel) {
            if (e.konto && !kennung.isEmpty() && *e.konto != kennung) {
                beiseitelegen({e}, QStringLiteral("Das Konto „%1“ wurde gelöscht und neu angelegt; sie gehören zum gelöschten.")
                                       .arg(Pfad::anzeigen(echt)),
                              hier);
                continue;
            }
            hier.fertig.insert(e.id);
            if (const std::optional<Lauf> von = abgleich.genommen(e.id)) {
                // Stored before: by this program, or by one whose journal it took (their entries are its to remove).
                if (von->von == Lokal::name() || z.uebernommen.contains(von->von)) quittungDazu(hier.quittungen[echt], *von, e.id);
                continue;
            }
            imSchritt = true;
            z.arten.value(e.art)->jetzt(e.datei, e.werte);
            imSchritt = false;
            gespeichert << qMakePair(e.id, e.datei);
        }
        const Lauf dieser{Lokal::name(), z.lauf};
        abgleich.landen(vorgang.abnehmen(), gespeichert, dieser);
        z.quittungen.remove(echt);
        for (const auto& [id, datei] : std::as_const(gespeichert)) quittungDazu(hier.quittungen[echt], dieser, id);
    } catch (const SperreBesetzt& f) {
        z.ursachen.insert(ordner, f.ursache());  // the folder's steps wait behind the first
        return;
    } catch (const LaufzeitFehler& f) {
        if (imSchritt && stapel.size() > 1) {
            // Nothing of the batch is stored: each alone, so that only the step that fails is dropped.
            for (const Eintrag& e : stapel) ordnerSpeichern(ordner, {e}, r);
            return;
        }
        // The step failed, or the write of the batch did: dropped, never stored twice.
        r.fehler << f.text();
        for (const Eintrag& e : stapel) r.fertig.insert(e.id);
        return;
    }
    r.fertig.unite(hier.fertig);
    r.beiseite << hier.beiseite;
    for (const QString& g : std::as_const(hier.beiseiteGruende))
        if (!r.beiseiteGruende.contains(g)) r.beiseiteGruende << g;
    for (auto it = hier.quittungen.cbegin(); it != hier.quittungen.cend(); ++it) r.quittungen[it.key()] << it.value();
}

// The list entries of a folder no step of this pass reached: removed with one try of its lock; a held folder
// keeps them for a later pass.
void nurQuittieren(const QString& echt) {
    Zustand& z = zustand();
    try {
        Schreibvorgang vorgang(echt + QStringLiteral("/.kritzelhafen.nachtrag"), false);
        Abgleich abgleich(echt);
        if (!abgleich.fehler().isEmpty()) return;
        abgleich.quittieren(z.quittungen.value(echt));
        if (abgleich.schreiben()) z.quittungen.remove(echt);
    } catch (const SperreBesetzt&) {
    } catch (const LaufzeitFehler&) {
    }
    // A folder gone meanwhile (a child deleted, a store moved) has nothing left to remove.
    if (!QFileInfo(echt).isDir()) z.quittungen.remove(echt);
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

Art::Art(const char* name, Schritt schritt) : name_(QString::fromUtf8(name)), schritt_(schritt) {
    // A second kind of a name would take the first one's kept steps and store them with its own step: no
    // program starts with one, and the message names it.
    if (zustand().arten.contains(name_))
        qFatal("Nachtrag::Art „%s“ gibt es zweimal: jede Art braucht einen eigenen Namen.", name);
    zustand().arten.insert(name_, this);
}

Werte Art::jetzt(const QString& datei, const Werte& werte) const {
    // A child deleted meanwhile, or a store gone: nothing to store, and no lock to wait for.
    if (!QFileInfo(ordnerVon(datei)).isDir())
        throw LaufzeitFehler(LaufzeitFehler::PfadNichtGefunden, QStringLiteral("Der Ordner „%1“ fehlt.").arg(Pfad::anzeigen(ordnerVon(datei))));
    Werte antwort;
    {
        Schreibvorgang vorgang(datei);
        antwort = schritt_(datei, werte);
    }  // written here, or thrown
    return antwort;
}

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
            // Claimed by a rename to this program's name: of two starts at once, one takes it.
            const bool alt = endung == Lokal::UebernahmeAltEndung || endung == Lokal::AltEndung;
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
