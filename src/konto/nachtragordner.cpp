#include "konto/nachtragordner.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "konto/kinderkonto.h"
#include "konto/nachtraglokal.h"
#include "konto/nachtragziel.h"
#include "konto/nachtragzustand.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace Nachtrag {
namespace {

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

}  // namespace

bool ablageErreichbar(const QString& kontoordner) { return QFileInfo(QDir::cleanPath(kontoordner + QStringLiteral("/../.."))).isDir(); }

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

}  // namespace Nachtrag
