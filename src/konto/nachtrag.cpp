#include "konto/nachtrag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <unistd.h>
#include <utility>

#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/formular.h"
#include "platform/installation.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/umgebung.h"
#include "platform/warten.h"

namespace Nachtrag {
namespace {

struct Eintrag {
    QString id, art, datei;
    Werte werte;
    // The identity of the account it was kept for ("" one made before accounts had one); none in files of
    // older versions, whose steps go by the name alone.
    std::optional<QString> konto;
    QString ordner;  // of datei: not stored
};

// Steps stored in one pass of the event loop: the menu answers between passes, however many are kept, and
// a kill in the local file's rewrite after a pass stores no more than these a second time.
constexpr int JeDurchgang = 32;

// A local file is written and read up to this size: far more steps than a day of held folders makes.
constexpr qint64 Hoechstens = 4 << 20;

// The local files: one pair for each running program, "<name>.json" with its kept steps and "<name>.sperre",
// whose lock that program holds while it runs, so that a program starting meanwhile leaves its file alone.
QString lokalerOrdner() {
    const QString basis = Umgebung::variable(QStringLiteral("LOCALAPPDATA"));
    return basis.isEmpty() ? QString() : QDir::cleanPath(basis + QStringLiteral("/Kritzelhafen/Aufbewahrt"));
}

// This program's pair of local files: its name, drawn once, and its lock file, open and locked while the
// pair exists.
struct Eigene {
    QString name;
    int fd = -1;
    QString basis() const { return lokalerOrdner() + QLatin1Char('/') + name; }
};

// Everything the module keeps while the program runs, in one place. Only the functions of this file touch it,
// on the window thread; each member says who changes it.
struct Zustand {
    // The kinds by name: Art's constructor adds each one, before main for the program's constants.
    QHash<QString, const Art*> arten;
    // The kept steps, in their order: aufbewahren and aufbewahrteUebernehmen append, durchgang removes what a
    // pass is done with; sichern writes them into the local file.
    QList<Eintrag> behalten;
    // The reason another workstation's lock gave, by folder (aufbewahren, ordnerSpeichern): for amEnde's message.
    QHash<QString, QString> ursachen;
    // This program's local files: eigeneSperre makes them, sichern removes them with the last kept step.
    Eigene eigene;
    // Why the local file does not hold the kept steps (sichern; empty while it does), and whether lokalMelden
    // has said so: once while the program runs.
    QString lokalerFehler;
    bool lokalGemeldet = false;
    // The idle timer that runs the passes: uhrStellen makes and sets it (a child of the application).
    QPointer<QTimer> uhr;
    // A pass is under way (durchgang): no other one starts inside it.
    bool laeuft = false;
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

bool eigeneSperre(QString* grund) {
    Eigene& eigene = zustand().eigene;
    if (eigene.fd >= 0) return true;
    const QString ordner = lokalerOrdner();
    if (ordner.isEmpty() || Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty()) {
        *grund = QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(ordner);
        return false;
    }
    if (eigene.name.isEmpty())
        eigene.name = QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    Speichern::Sperrdatei sperre(eigene.basis() + QStringLiteral(".sperre"));
    if (!sperre.offen()) {
        *grund = Speichern::fehlertext(sperre.fehler());
        return false;
    }
    if (sperre.versuch() == Speichern::Versuch::Besetzt) {
        *grund = QStringLiteral("Die Datei „%1.sperre“ ist belegt.").arg(eigene.basis());
        return false;
    }
    eigene.fd = sperre.abgeben();
    return true;
}

QByteArray kodieren(const QList<Eintrag>& l) {
    QJsonArray a;
    for (const Eintrag& e : l) {
        QJsonObject o{{QStringLiteral("id"), e.id}, {QStringLiteral("art"), e.art}, {QStringLiteral("datei"), e.datei},
                      {QStringLiteral("werte"), e.werte}};
        if (e.konto) o.insert(QStringLiteral("konto"), *e.konto);
        a.append(o);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("schritte"), a}}).toJson(QJsonDocument::Compact);
}

// A local file as written above; false with the reason for anything else (it is outside input).
bool lesen(const QString& pfad, QList<Eintrag>& liste, QString* grund) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        *grund = f.errorString();
        return false;
    }
    const QByteArray inhalt = f.read(Hoechstens + 1);
    if (inhalt.size() > Hoechstens) {
        *grund = QStringLiteral("Die Datei ist zu groß.");
        return false;
    }
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(inhalt, &fehler);
    const QJsonValue schritte = doc.object().value(QStringLiteral("schritte"));
    if (fehler.error != QJsonParseError::NoError || !schritte.isArray()) {
        *grund = QStringLiteral("Der Inhalt ist keine Liste aufbewahrter Ergebnisse.");
        return false;
    }
    const auto text = [](const QJsonObject& o, const char* name) { return o.value(QLatin1String(name)).toString(); };
    for (const QJsonValue& v : schritte.toArray()) {
        const QJsonObject o = v.toObject();
        Eintrag e{text(o, "id"), text(o, "art"), text(o, "datei"), o.value(QStringLiteral("werte")).toObject(), {}, {}};
        const QJsonValue konto = o.value(QStringLiteral("konto"));
        if (konto.isString()) e.konto = konto.toString();
        if (e.id.isEmpty() || e.id.size() > 64 || e.art.isEmpty() || e.art.size() > 64 || !QDir::isAbsolutePath(e.datei) ||
            !o.value(QStringLiteral("werte")).isObject() || (!konto.isUndefined() && (!konto.isString() || e.konto->size() > 64))) {
            *grund = QStringLiteral("Ein Eintrag ist unvollständig.");
            return false;
        }
        e.ordner = ordnerVon(QDir::cleanPath(e.datei));
        liste.append(e);
    }
    return true;
}

// Writes the kept steps into this program's local file (and removes it once none is left). A file that
// could not be rewritten after a step was stored would store that step again at the next start: it goes.
bool sichern(bool nachSpeichern) {
    Zustand& z = zustand();
    if (z.behalten.isEmpty() && z.eigene.fd < 0) return true;
    QString grund;
    const QByteArray inhalt = kodieren(z.behalten);
    bool ok = false;
    if (inhalt.size() > Hoechstens) grund = QStringLiteral("Es sind zu viele.");
    else ok = eigeneSperre(&grund) && Speichern::datei(z.eigene.basis() + QStringLiteral(".json"), inhalt, &grund);
    if (!ok && nachSpeichern) QFile::remove(z.eigene.basis() + QStringLiteral(".json"));
    if (ok && z.behalten.isEmpty()) {
        // Written empty first: a power cut that brings the file back brings back nothing to store.
        QFile::remove(z.eigene.basis() + QStringLiteral(".json"));
        QFile::remove(z.eigene.basis() + QStringLiteral(".sperre"));
        ::close(z.eigene.fd);
        z.eigene.fd = -1;
    }
    z.lokalerFehler = ok ? QString() : grund;
    return ok;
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
    const bool noetig = std::any_of(behalten.cbegin(), behalten.cend(), bekannt);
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
    const QString ordner = ordnerVon(echt);
    // The account it is kept for; a folder not there or not readable leaves the name alone to go by.
    const std::optional<QString> konto = QFileInfo(ordner).isDir() ? KontoKennung(ordner) : std::nullopt;
    z.behalten.append({QString::number(QRandomGenerator::system()->generate64(), 16), art.name(), echt, werte, konto, ordner});
    if (!ursache.isEmpty()) z.ursachen.insert(ordner, ursache);
    z.endeGemeldet = false;
    endeAnmelden();
    if (!z.uhr || !z.uhr->isActive()) uhrStellen(false);  // passes under way go on at their pace
    if (!sichern(false)) lokalMelden();
}

// What one pass did: steps that left the list (stored, dropped, set aside), their messages, and whether
// steps ready to be stored are left for the next pass.
struct Ergebnis {
    QSet<QString> fertig;
    QStringList fehler;
    QList<Eintrag> beiseite;
    QStringList beiseiteGruende;
    bool weiter = false;
};

// A store that cannot be reached (a share not mounted yet, a moved store) lacks the classes' folder above
// the account's: its steps wait. Only where that is there does a missing account count as gone.
bool ablageErreichbar(const QString& kontoordner) { return QFileInfo(QDir::cleanPath(kontoordner + QStringLiteral("/../.."))).isDir(); }

// A path of a local file as a person reads it: control characters shown as such, not acted on.
QString lesbar(const QString& pfad) {
    QString p = Pfad::anzeigen(pfad);
    for (QChar& c : p)
        if (c.unicode() < 32 || c.unicode() == 127) c = QChar::ReplacementCharacter;
    return p;
}

QString unerreichbar(const QString& ablage) { return QStringLiteral("Die Datenablage „%1“ ist nicht erreichbar.").arg(lesbar(ablage)); }

// Where a kept step may be stored. Its file comes back from a local file, which anything of this user may
// have written: it is stored only into a child's record file of the store's own shape,
// "<store>/Klassen/<class>/<child>/<child>.lg?", without "." or "..", with names an account can have, found
// on disk in any letter case and reached without a symbolic link below the store, the store being the one
// the path names. A store without its classes' folder waits; anything else is set aside.
struct Ziel {
    enum Lage { Da, Warten, Beiseite } lage;
    QString datei;  // Da: the real file
    QString grund;  // Warten, Beiseite: why
};

Ziel zielFinden(const QString& datei) {
    const auto beiseite = [&](const QString& warum) { return Ziel{Ziel::Beiseite, QString(), warum.arg(lesbar(datei))}; };
    if (std::any_of(datei.cbegin(), datei.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }))
        return beiseite(QStringLiteral("Der Pfad „%1“ enthält ein Steuerzeichen; dorthin wird nichts gespeichert."));
    const QStringList teile = datei.split(QLatin1Char('/'));
    if (teile.contains(QStringLiteral("..")) || teile.contains(QStringLiteral(".")))
        return beiseite(QStringLiteral("Der Pfad „%1“ enthält „..“ oder „.“ und kann so aus der Datenablage hinausführen; dorthin wird nichts "
                                       "gespeichert."));
    const qsizetype n = teile.size();
    static const QRegularExpression satzdatei(QStringLiteral("^\\.lg[0-9a-z]$"), QRegularExpression::CaseInsensitiveOption);
    const QString name = teile.value(n - 1);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (n < 6 || teile.first() != QString() || teile.mid(1).contains(QString()) || !Pfad::gleicherName(teile[n - 4], QStringLiteral("klassen")) ||
        !KlassennameErlaubt(teile[n - 3]) || !KindernameErlaubt(teile[n - 2]) || punkt <= 0 ||
        !Pfad::gleicherName(name.left(punkt), teile[n - 2]) || !satzdatei.match(name.mid(punkt)).hasMatch())
        return beiseite(QStringLiteral("„%1“ ist keine Ergebnisdatei eines Kindes (Klassen/<Klasse>/<Kind>/<Kind>.lg…); dorthin wird "
                                       "nichts gespeichert."));
    const QString ablage = teile.mid(0, n - 4).join(QLatin1Char('/'));
    const QString klassen = Pfad::eintragImOrdner(ablage, teile[n - 4]);
    if (klassen.isEmpty() || !QFileInfo(klassen).isDir()) return {Ziel::Warten, QString(), unerreichbar(ablage)};
    const QString klasse = Pfad::eintragImOrdner(klassen, teile[n - 3]);
    const QString konto = klasse.isEmpty() ? QString() : Pfad::eintragImOrdner(klasse, teile[n - 2]);
    if (konto.isEmpty() || !QFileInfo(konto).isDir())
        return {Ziel::Beiseite, QString(),
                QStringLiteral("Das Konto „%1“, für das sie aufbewahrt wurden, gibt es nicht mehr: Der Ordner fehlt.")
                    .arg(lesbar(konto.isEmpty() ? klassen + QLatin1Char('/') + teile.mid(n - 3, 2).join(QLatin1Char('/')) : konto))};
    const QString echt = Pfad::eintragImOrdner(konto, name);
    const QString ziel = echt.isEmpty() ? konto + QLatin1Char('/') + name : echt;
    if (Pfad::verweisUnter(ablage, ziel))
        return beiseite(QStringLiteral("Der Weg zu „%1“ geht über einen symbolischen Verweis; dorthin wird nichts gespeichert."));
    return {Ziel::Da, ziel, QString()};
}

void beiseitelegen(const QList<Eintrag>& schritte, const QString& grund, Ergebnis& r) {
    for (const Eintrag& e : schritte) {
        r.beiseite << e;
        r.fertig.insert(e.id);
    }
    if (!r.beiseiteGruende.contains(grund)) r.beiseiteGruende << grund;
}

// The kept steps of one folder, in their order, under one lock with one write of each file: all of them
// stored, or (a step that fails) each alone; steps for another account than the folder's, or for a file
// that is no child's record file of its store (zielFinden), are set aside.
// A held or unreachable folder keeps them all: its lock is tried once, without a wait, and the steps read
// only files of that folder, which join that lock.
void ordnerSpeichern(const QString& ordner, const QList<Eintrag>& aufbewahrt, Ergebnis& r) {
    QList<Eintrag> stapel;  // with their real files
    for (const Eintrag& e : aufbewahrt) {
        const Ziel ziel = zielFinden(e.datei);
        if (ziel.lage == Ziel::Warten) {
            zustand().ursachen.insert(ordner, ziel.grund);
            return;
        }
        if (ziel.lage == Ziel::Beiseite) beiseitelegen({e}, ziel.grund, r);
        else stapel << Eintrag{e.id, e.art, ziel.datei, e.werte, e.konto, ordner};
    }
    if (stapel.isEmpty()) return;
    const QString echt = ordnerVon(stapel.first().datei);
    Ergebnis hier;
    bool imSchritt = false;
    try {
        Schreibvorgang vorgang(stapel.first().datei, false);  // one try
        // Read under the lock: a deletion and a new account of the name take the class's lock, not this one,
        // but the new folder's lock is another file.
        // An identity file gone, emptied, damaged or unreadable (a restore that left out dot files) leaves the
        // account as one from before identities: by its name. Only another identity is another account.
        const QString kennung = KontoKennung(echt).value_or(QString());
        for (const Eintrag& e : stapel) {
            if (e.konto && !kennung.isEmpty() && *e.konto != kennung) {
                beiseitelegen({e}, QStringLiteral("Das Konto „%1“ wurde gelöscht und neu angelegt; sie gehören zum gelöschten.")
                                       .arg(Pfad::anzeigen(echt)),
                              hier);
                continue;
            }
            imSchritt = true;
            zustand().arten.value(e.art)->jetzt(e.datei, e.werte);
            imSchritt = false;
            hier.fertig.insert(e.id);
        }
    } catch (const SperreBesetzt& f) {
        zustand().ursachen.insert(ordner, f.ursache());  // the folder's steps wait behind the first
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
}

// Steps whose account is gone: out of the list into a file of their own beside the local files, for a
// person to look at, and said.
void beiseiteMelden(const Ergebnis& r) {
    if (r.beiseite.isEmpty()) return;
    QString grund;
    const QString datei = QStringLiteral("%1/%2.json.beiseite").arg(lokalerOrdner()).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    const bool gelegt = !lokalerOrdner().isEmpty() && !Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty() &&
                        Speichern::datei(datei, kodieren(r.beiseite), &grund);
    MsgBox(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1\n%2")
               .arg(r.beiseiteGruende.join(QLatin1Char('\n')),
                    gelegt ? QStringLiteral("Sie liegen beiseite in „%1“.").arg(Pfad::anzeigen(datei))
                           : QStringLiteral("Sie ließen sich nicht beiseitelegen: %1").arg(grund)),
           vbExclamation);
}

// One pass: the kept steps of the folders in the order of their first one, up to JeDurchgang steps, each
// folder once and without waiting; then one rewrite of the local file. True when more are ready to store.
bool durchgang() {
    Zustand& z = zustand();
    if (z.laeuft || z.behalten.isEmpty() || !Datei::ruhig()) return false;
    z.laeuft = true;
    Ergebnis r;
    {
        // One look at the list: the folders in order, each with its steps.
        QStringList reihe;
        QHash<QString, QList<Eintrag>> jeOrdner;
        for (const Eintrag& e : std::as_const(z.behalten)) {
            // A kind this program does not know (a newer version's) stays in the local file for one that does.
            if (!bekannt(e)) continue;
            auto it = jeOrdner.find(e.ordner);
            if (it == jeOrdner.end()) {
                reihe << e.ordner;
                it = jeOrdner.insert(e.ordner, {});
            }
            it->append(e);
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
            const int erledigt = int(r.fertig.size()) - vorher;
            frei -= std::max(erledigt, 1);
            if (erledigt > 0 && alle.size() > erledigt) r.weiter = true;
        }
    }
    if (!r.fertig.isEmpty()) {
        beiseiteMelden(r);  // set aside before they leave the local file
        z.behalten.removeIf([&](const Eintrag& e) { return r.fertig.contains(e.id); });
        sichern(true);  // stored, then out of the local file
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
    const QString ordner = lokalerOrdner();
    if (ordner.isEmpty()) return;
    QList<Eintrag>& behalten = zustand().behalten;
    QStringList namen;
    for (const QFileInfo& f : QDir(ordner).entryInfoList({QStringLiteral("*.json"), QStringLiteral("*.sperre")}, QDir::Files))
        if (f.completeBaseName() != zustand().eigene.name && !namen.contains(f.completeBaseName())) namen << f.completeBaseName();
    QStringList defekt;
    QSet<QString> ids;
    for (const Eintrag& e : std::as_const(behalten)) ids.insert(e.id);
    for (const QString& name : std::as_const(namen)) {
        const QString basis = ordner + QLatin1Char('/') + name;
        const Speichern::Sperrdatei sperre(basis + QStringLiteral(".sperre"));
        // That program still runs (or its lock cannot be had): its steps are its own.
        if (sperre.versuch() == Speichern::Versuch::Besetzt) continue;
        const QString datei = basis + QStringLiteral(".json");
        bool erledigt = true;
        QList<Eintrag> gelesen;
        QString grund;
        if (!QFileInfo::exists(datei)) {
            // only the lock file of a program that had stored everything
        } else if (!lesen(datei, gelesen, &grund)) {
            // Kept aside for a person to look at; the other files go on.
            const QString beiseite = datei + QStringLiteral(".beschädigt");
            QFile::remove(beiseite);
            defekt << QStringLiteral("%1 (%2)").arg(Pfad::anzeigen(QFile::rename(datei, beiseite) ? beiseite : datei), grund);
        } else {
            // Into this program's own file first, then out of the old one: a kill between them leaves each step
            // in both files under one id, and that id is taken once.
            const qsizetype vorher = behalten.size();
            for (const Eintrag& e : std::as_const(gelesen))
                if (!ids.contains(e.id)) {
                    ids.insert(e.id);
                    behalten.append(e);
                }
            erledigt = sichern(false);
            if (erledigt) QFile::remove(datei);
            else {
                for (qsizetype i = vorher; i < behalten.size(); ++i) ids.remove(behalten.at(i).id);
                behalten.resize(vorher);  // left where they were for a later start
            }
        }
        if (erledigt) QFile::remove(basis + QStringLiteral(".sperre"));
    }
    if (!defekt.isEmpty())
        MsgBox(QStringLiteral("Aufbewahrte Ergebnisse dieses Computers sind beschädigt und werden nicht gespeichert:\n%1")
                   .arg(defekt.join(QLatin1Char('\n'))),
               vbExclamation);
    if (!behalten.isEmpty()) endeAnmelden();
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
