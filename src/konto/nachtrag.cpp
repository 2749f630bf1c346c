#include "konto/nachtrag.h"

#include <QCoreApplication>
#include <QDateTime>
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
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/aufraeumen.h"
#include "platform/einlesen.h"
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
    // Its line is in this program's journal (laenge bytes of it): not stored.
    bool imJournal = false;
    qint64 laenge = 0;
};

// Steps stored in one pass of the event loop: the menu answers between passes, however many are kept.
constexpr int JeDurchgang = 32;

// The kept steps of a local file are written and read up to this size: far more than a day of held folders makes.
// A journal also holds the lines of steps done: it is written whole again before those outweigh the rest.
constexpr qint64 Hoechstens = 4 << 20;
constexpr qint64 JournalHoechstens = 3 * Hoechstens;

// A program whose lock file cannot be locked (a home folder on a share without a lock service) shows starts on
// other computers that it runs by touching its local files every Herzschlag; there, files untouched for Verwaist
// count as an ended program's (on its own computer its process tells). In program seconds (the wait layer's time
// scale shortens them).
constexpr double Herzschlag = 60, Verwaist = 600;

// The local files of one running program "<name>" (its process and a random number):
// - "<name>.sperre": locked while it runs; holds "kritzelhafen <boot> <process>" (this computer's boot id), for
//   where the lock cannot be set;
// - "<name>.aufbewahrt": its journal, a line for each kept step and one for the steps each pass is done with,
//   appended and synced, written whole again only now and then;
// - "<name>.uebernahme" ("-json"): a journal (an older version's file) of an ended program it is taking over.
// Older versions wrote "<name>.json", the whole list each time: still taken over. They take only those, so they
// leave this version's files to it.
const QLatin1String SperreEndung(".sperre"), JournalEndung(".aufbewahrt"), UebernahmeEndung(".uebernahme"),
    UebernahmeAltEndung(".uebernahme-json"), AltEndung(".json");

QString lokalerOrdner() {
    const QString basis = Umgebung::variable(QStringLiteral("LOCALAPPDATA"));
    return basis.isEmpty() ? QString() : QDir::cleanPath(basis + QStringLiteral("/Kritzelhafen/Aufbewahrt"));
}

// This program's pair of local files: its name, drawn once, and its lock file, open and locked while the
// pair exists.
struct Eigene {
    QString name;
    int fd = -1;
    bool journalDa = false;     // this program wrote its journal, and nobody has taken it over since
    bool vollstaendig = true;   // every kept step is in the journal: a write failed otherwise, and the next is whole
    qint64 groesse = 0;         // bytes in the journal
    qint64 lebend = 0;          // of them, the lines of steps still kept
    QString basis() const { return lokalerOrdner() + QLatin1Char('/') + name; }
};

// Everything the module keeps while the program runs, in one place. Only the functions of this file touch it,
// on the window thread; each member says who changes it.
struct Zustand {
    // The kinds by name: Art's constructor adds each one, before main for the program's constants.
    QHash<QString, const Art*> arten;
    // The kept steps, in their order: aufbewahren and aufbewahrteUebernehmen append, durchgang removes what a
    // pass is done with; journalFuehren writes them into the local journal.
    QList<Eintrag> behalten;
    // The reason another workstation's lock gave, by folder (aufbewahren, ordnerSpeichern): for amEnde's message.
    QHash<QString, QString> ursachen;
    // This program's local files: eigeneSperre makes them, journalFuehren removes them with the last kept step.
    Eigene eigene;
    // Why the local file does not hold the kept steps (journalFuehren; empty while it does), and whether lokalMelden
    // has said so: once while the program runs.
    QString lokalerFehler;
    bool lokalGemeldet = false;
    // The idle timer that runs the passes: uhrStellen makes and sets it (a child of the application).
    QPointer<QTimer> uhr;
    // Touches the local files while they exist: eigeneSperre starts it.
    QPointer<QTimer> herz;
    // A pass is under way (durchgang): no other one starts inside it.
    bool laeuft = false;
    // The passes so far (durchgang counts them): a pass's steps are one entry in a folder's list of stored ones.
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

const QString& eigenerName() {
    QString& name = zustand().eigene.name;
    if (name.isEmpty())
        name = QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return name;
}

// This computer's boot: a process number means something only within it.
const QByteArray& boot() {
    static const QByteArray b = [] {
        QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return f.open(QIODevice::ReadOnly) ? f.read(64).trimmed() : QByteArray();
    }();
    return b;
}

double programmSekunden(double s) { return s * Warten::zeitfaktor(); }

void herzschlag();
QByteArray werHaelt();

bool eigeneSperre(QString* grund) {
    Zustand& z = zustand();
    Eigene& eigene = z.eigene;
    if (eigene.fd >= 0) return true;
    const QString ordner = lokalerOrdner();
    if (ordner.isEmpty() || Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty()) {
        *grund = QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(ordner);
        return false;
    }
    eigenerName();
    Speichern::Sperrdatei sperre(eigene.basis() + SperreEndung);
    if (!sperre.offen()) {
        *grund = Speichern::fehlertext(sperre.fehler());
        return false;
    }
    if (sperre.versuch() == Speichern::Versuch::Besetzt) {
        *grund = QStringLiteral("Die Datei „%1.sperre“ ist belegt.").arg(eigene.basis());
        return false;
    }
    eigene.fd = sperre.abgeben();
    // Who holds it, for a start that cannot lock it; a file left empty counts as ended once untouched for Verwaist.
    const QByteArray wer = werHaelt();
    if (::ftruncate(eigene.fd, 0) == 0 && ::pwrite(eigene.fd, wer.constData(), size_t(wer.size()), 0) != wer.size())
        (void)!::ftruncate(eigene.fd, 0);
    if (!z.herz && QCoreApplication::instance()) {
        auto* t = new QTimer(QCoreApplication::instance());
        QObject::connect(t, &QTimer::timeout, t, [] { herzschlag(); });
        z.herz = t;
    }
    if (z.herz) z.herz->start(std::max(1, int(1000 * programmSekunden(Herzschlag))));
    return true;
}

// Closes this program's lock file (its pair is gone, or taken over).
void eigeneLoslassen() {
    Zustand& z = zustand();
    if (z.eigene.fd >= 0) ::close(z.eigene.fd);
    z.eigene.fd = -1;
    if (z.herz) z.herz->stop();
}

// Shows other starts that this program runs, where they cannot see its lock: its lock file and journal touched.
// A lock file removed meanwhile (an older version's start took it for an ended program's) is made again.
void herzschlag() {
    Eigene& eigene = zustand().eigene;
    if (eigene.fd < 0) return;
    struct stat st {};
    if (::fstat(eigene.fd, &st) == 0 && st.st_nlink == 0) {
        eigeneLoslassen();
        QString grund;
        if (!eigeneSperre(&grund)) return;
    }
    ::futimens(eigene.fd, nullptr);
    if (eigene.journalDa) ::utimensat(AT_FDCWD, QFile::encodeName(eigene.basis() + JournalEndung).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

// The journal this program wrote is gone: another start took it over, as this program slept (a suspended computer)
// past Verwaist where locks do not work. Its steps are that start's now: dropped here, so that none is stored twice;
// steps only in memory stay, under a new name.
void eigeneFortsetzen() {
    Zustand& z = zustand();
    Eigene& eigene = z.eigene;
    if (!eigene.journalDa || QFileInfo::exists(eigene.basis() + JournalEndung)) return;
    z.behalten.removeIf([](const Eintrag& e) { return e.imJournal; });
    eigeneLoslassen();
    eigene = Eigene{};
    eigene.vollstaendig = z.behalten.isEmpty();
}

// Nothing is kept: this program's local files go.
void eigeneAufgeben() {
    Eigene& eigene = zustand().eigene;
    if (eigene.journalDa) QFile::remove(eigene.basis() + JournalEndung);
    if (eigene.fd >= 0) QFile::remove(eigene.basis() + SperreEndung);
    eigeneLoslassen();
    eigene.journalDa = false;
    eigene.groesse = eigene.lebend = 0;
}

QJsonObject alsObjekt(const Eintrag& e) {
    QJsonObject o{{QStringLiteral("id"), e.id}, {QStringLiteral("art"), e.art}, {QStringLiteral("datei"), e.datei},
                  {QStringLiteral("werte"), e.werte}};
    if (e.konto) o.insert(QStringLiteral("konto"), *e.konto);
    return o;
}

// The whole list, as older versions wrote their local file (the set-aside files keep that form).
QByteArray kodieren(const QList<Eintrag>& l) {
    QJsonArray a;
    for (const Eintrag& e : l) a.append(alsObjekt(e));
    return QJsonDocument(QJsonObject{{QStringLiteral("schritte"), a}}).toJson(QJsonDocument::Compact);
}

// A journal's line for a kept step, and for steps done.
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
    e.ordner = ordnerVon(QDir::cleanPath(e.datei));
    return true;
}

// A local file: a journal, or (alt) the whole list as older versions and the set-aside files hold it; the steps
// not done, each id once. False with the reason for anything else (it is outside input). A journal's last line
// without its line end is one a kill or power cut cut off while it was appended: it never counted.
bool lesen(const QString& pfad, bool alt, QList<Eintrag>& liste, QString* grund) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        *grund = f.errorString();
        return false;
    }
    const qint64 budget = alt ? Hoechstens : JournalHoechstens;
    const QByteArray inhalt = f.read(budget + 1);
    if (inhalt.size() > budget) {
        *grund = QStringLiteral("Die Datei ist zu groß.");
        return false;
    }
    QList<QJsonObject> objekte;
    if (alt) {
        QJsonParseError fehler;
        const QJsonValue schritte = QJsonDocument::fromJson(inhalt, &fehler).object().value(QStringLiteral("schritte"));
        if (fehler.error != QJsonParseError::NoError || !schritte.isArray()) {
            *grund = QStringLiteral("Der Inhalt ist keine Liste aufbewahrter Ergebnisse.");
            return false;
        }
        for (const QJsonValue& v : schritte.toArray()) objekte << v.toObject();
    } else {
        const QList<QByteArray> zeilen = inhalt.left(inhalt.lastIndexOf('\n') + 1).split('\n');
        for (const QByteArray& z : zeilen) {
            if (z.isEmpty()) continue;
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
    for (const QJsonObject& o : std::as_const(objekte)) {
        if (!alt && o.contains(QStringLiteral("erledigt"))) {
            for (const QJsonValue& v : o.value(QStringLiteral("erledigt")).toArray()) erledigt.insert(v.toString());
            continue;
        }
        Eintrag e;
        if (!schrittLesen(o, e)) {
            *grund = QStringLiteral("Ein Eintrag ist unvollständig.");
            return false;
        }
        schritte << e;
    }
    for (const Eintrag& e : std::as_const(schritte))
        if (!erledigt.contains(e.id) && !gesehen.contains(e.id)) {
            gesehen.insert(e.id);
            liste << e;
        }
    return true;
}

// Brings this program's journal up to date with the kept steps: appends the lines of the steps from behalten[ab]
// on and a line for the ids erledigt; writes it whole instead where it is not there yet, lacks steps (a write
// failed before) or holds more done lines than kept ones (so that its size follows the steps kept). Once none is
// kept, the files go. nachSpeichern: erledigt were stored; a journal that cannot say so goes, so that no later
// start stores them again, and the steps wait in memory only.
bool journalFuehren(qsizetype ab, const QStringList& erledigt, bool nachSpeichern) {
    Zustand& z = zustand();
    Eigene& eigene = z.eigene;
    if (z.behalten.isEmpty() && eigene.fd < 0) return true;
    QByteArray neu;
    qint64 neuLebend = 0;
    for (qsizetype i = ab; i < z.behalten.size(); ++i) {
        Eintrag& e = z.behalten[i];
        const QByteArray l = zeile(e);
        e.laenge = l.size();
        neuLebend += l.size();
        neu += l;
    }
    if (!erledigt.isEmpty()) neu += erledigtZeile(erledigt);
    QString grund;
    bool ok = false;
    eigenerName();
    const QString journal = eigene.basis() + JournalEndung;
    if (eigene.lebend + neuLebend > Hoechstens) {
        grund = QStringLiteral("Es sind zu viele.");
    } else if (eigeneSperre(&grund)) {
        const bool ganz = !eigene.journalDa || !eigene.vollstaendig || eigene.groesse + neu.size() > 2 * (eigene.lebend + neuLebend) + (64 << 10);
        if (ganz) {
            QByteArray alles;
            for (Eintrag& e : z.behalten) {
                const QByteArray l = zeile(e);
                e.laenge = l.size();
                alles += l;
            }
            ok = Speichern::datei(journal, alles, &grund);
            if (ok) {
                for (Eintrag& e : z.behalten) e.imJournal = true;
                eigene.groesse = eigene.lebend = alles.size();
                eigene.journalDa = true;
            }
        } else {
            ok = Speichern::anhaengen(journal, neu, &grund);
            if (ok) {
                for (qsizetype i = ab; i < z.behalten.size(); ++i) z.behalten[i].imJournal = true;
                eigene.groesse += neu.size();
                eigene.lebend += neuLebend;
            }
        }
    }
    if (!ok && nachSpeichern && eigene.journalDa) {
        QFile::remove(journal);
        eigene.journalDa = false;
        eigene.groesse = eigene.lebend = 0;
        for (Eintrag& e : z.behalten) e.imJournal = false;
    }
    eigene.vollstaendig = ok;
    // It says by now that nothing is left: a power cut that brings the file back brings back nothing to store.
    if (ok && z.behalten.isEmpty()) eigeneAufgeben();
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
    eigeneFortsetzen();
    const QString ordner = ordnerVon(echt);
    // The account it is kept for; a folder not there or not readable leaves the name alone to go by.
    const std::optional<QString> konto = QFileInfo(ordner).isDir() ? KontoKennung(ordner) : std::nullopt;
    z.behalten.append({QString::number(QRandomGenerator::system()->generate64(), 16), art.name(), echt, werte, konto, ordner});
    if (!ursache.isEmpty()) z.ursachen.insert(ordner, ursache);
    z.endeGemeldet = false;
    endeAnmelden();
    if (!z.uhr || !z.uhr->isActive()) uhrStellen(false);  // passes under way go on at their pace
    if (!journalFuehren(z.behalten.size() - 1, {}, false)) lokalMelden();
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

// What the kept counts stored into one child's folder, in a file of the program's own there (read and written
// under the folder's lock): for each program that stored there (by the name of its local files) the ids of its
// last pass's steps. A kill after a pass stored them and before its journal says so brings them back at the next
// start: found here, they are not stored again. A pass stages each record file it changes whole beside it, names
// the staged files here with their steps' ids, and then renames them over the record files: a staged file still
// there at the next look did not land, one gone did, whatever was written to the record file since. A program's
// entry is replaced by its next pass; entries older than a year and beyond the newest Eintraege go (so that a pass
// reads and writes at most a few kilobytes here).
class Abgleich {
public:
    explicit Abgleich(const QString& ordner) : ordner_(ordner) {
        lesen();
        // Resolved before anything else is written here: the list first, then the staged files that did not land.
        QStringList nichtGelandet;
        for (Lauf& l : laeufe_) {
            for (const auto& [bereit, ids] : std::as_const(l.offen)) {
                if (QFileInfo(pfad(bereit)).isFile() || QFileInfo(pfad(bereit)).isSymLink()) nichtGelandet << bereit;
                else l.ids << ids;
            }
            l.offen.clear();
        }
        if (!nichtGelandet.isEmpty()) schreiben();
        // Every staged file left now (a kill before the list named it, or one that did not land) is no one's.
        for (const QString& name : QDir(ordner_).entryList({Bereit + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System))
            Aufraeumen::restEntfernen(pfad(name), {});
        for (const Lauf& l : std::as_const(laeufe_))
            for (const QString& id : l.ids) genommen_.insert(id);
    }

    bool genommen(const QString& id) const { return genommen_.contains(id); }

    // Lands the record files a Schreibvorgang would write (dateien), with the ids of the steps stored into them
    // (gespeichert): staged, named in the list, renamed. Throws as a failed write of a record file does; files
    // already renamed then count as stored.
    void landen(const QList<QPair<QString, QByteArray>>& dateien, const QList<Eintrag>& gespeichert) {
        Zustand& z = zustand();
        if (dateien.isEmpty() && gespeichert.isEmpty()) return;  // nothing stored: nothing to name
        auto it = std::find_if(laeufe_.begin(), laeufe_.end(), [&](const Lauf& l) { return l.von == eigenerName(); });
        if (it == laeufe_.end()) it = laeufe_.insert(laeufe_.end(), Lauf{eigenerName(), z.lauf, 0, {}, {}});
        if (it->lauf != z.lauf) it->ids.clear();  // the last pass's are enough: the journal says the ones before
        it->lauf = z.lauf;
        it->zeit = QDateTime::currentSecsSinceEpoch();
        QStringList ohneDatei;
        QHash<QString, QStringList> jeDatei;
        for (const Eintrag& e : gespeichert) {
            const QString name = QFileInfo(e.datei).fileName();
            if (std::any_of(dateien.cbegin(), dateien.cend(), [&](const auto& d) { return QFileInfo(d.first).fileName() == name; }))
                jeDatei[name] << e.id;
            else ohneDatei << e.id;  // changed nothing: nothing to land
        }
        it->ids << ohneDatei;
        QStringList bereit;
        const auto fehlschlag = [&](const QString& datei, const QString& grund) {
            for (const QString& b : std::as_const(bereit)) QFile::remove(pfad(b));
            return LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff,
                                  QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(QFileInfo(datei).fileName(), grund));
        };
        for (const auto& [datei, inhalt] : dateien) {
            const QString b = QStringLiteral("%1%2-%3-%4").arg(Bereit, eigenerName()).arg(z.lauf).arg(bereit.size());
            QString grund;
            if (!Speichern::datei(pfad(b), inhalt, &grund)) throw fehlschlag(datei, grund);
            bereit << b;
            struct stat st {};
            if (::lstat(QFile::encodeName(datei).constData(), &st) == 0 && S_ISREG(st.st_mode))
                ::chmod(QFile::encodeName(pfad(b)).constData(), st.st_mode & 07777);
            it->offen.append({b, jeDatei.value(QFileInfo(datei).fileName())});
        }
        QString grund;
        if (!schreiben(&grund)) throw fehlschlag(ordner_ + QLatin1Char('/') + Liste, grund);
        for (qsizetype i = 0; i < dateien.size(); ++i) {
            // One that fails stays staged: the next look sees it did not land.
            if (!Speichern::ersetzen(pfad(bereit.at(i)), dateien.at(i).first, &grund))
                throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                                                                           .arg(QFileInfo(dateien.at(i).first).fileName(), grund));
        }
    }

private:
    struct Lauf {
        QString von;
        qint64 lauf = 0, zeit = 0;
        QStringList ids;
        QList<QPair<QString, QStringList>> offen;  // a staged file's name and the ids of its steps
    };
    static constexpr QLatin1String Liste{".kritzelhafen.nachtrag"}, Bereit{".kritzelhafen.nachtrag."};
    static constexpr qint64 Budget = 1 << 20;
    // Programs whose last pass is remembered: a killed one's next start comes long before so many others stored
    // passes into one child's folder.
    static constexpr qsizetype Eintraege = 32;

    QString pfad(const QString& name) const { return ordner_ + QLatin1Char('/') + name; }

    static QStringList namen(const QJsonValue& v) {
        QStringList l;
        for (const QJsonValue& x : v.toArray())
            if (x.isString() && x.toString().size() <= 64) l << x.toString();
        return l;
    }

    // Only a regular file, never waiting for a writer, within its budget; anything else counts as empty (and is
    // replaced by the next write).
    void lesen() {
        const QByteArray inhalt = Einlesen::lesen(pfad(Liste), Budget, nullptr, Einlesen::Verweis::Nicht).value_or(QByteArray());
        for (const QJsonValue& v : QJsonDocument::fromJson(inhalt).object().value(QStringLiteral("laeufe")).toArray()) {
            const QJsonObject o = v.toObject();
            Lauf l{o.value(QStringLiteral("von")).toString(), qint64(o.value(QStringLiteral("lauf")).toDouble()),
                   qint64(o.value(QStringLiteral("zeit")).toDouble()), namen(o.value(QStringLiteral("ids"))), {}};
            for (const QJsonValue& b : o.value(QStringLiteral("offen")).toArray()) {
                const QString name = b.toObject().value(QStringLiteral("bereit")).toString();
                // Only a staged file's name of this folder: never a path.
                if (name.startsWith(Bereit) && !name.contains(QLatin1Char('/')) && name.size() <= 200)
                    l.offen.append({name, namen(b.toObject().value(QStringLiteral("ids")))});
            }
            if (!l.von.isEmpty()) laeufe_ << l;
        }
    }

    bool schreiben(QString* grund = nullptr) {
        const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
        laeufe_.removeIf([&](const Lauf& l) { return l.zeit < jetzt - 365 * 24 * 3600 && l.offen.isEmpty(); });
        std::stable_sort(laeufe_.begin(), laeufe_.end(), [](const Lauf& a, const Lauf& b) { return a.zeit > b.zeit; });
        if (laeufe_.size() > Eintraege) laeufe_.resize(Eintraege);
        QJsonArray a;
        for (const Lauf& l : std::as_const(laeufe_)) {
            QJsonArray offen;
            for (const auto& [bereit, ids] : l.offen)
                offen.append(QJsonObject{{QStringLiteral("bereit"), bereit}, {QStringLiteral("ids"), QJsonArray::fromStringList(ids)}});
            a.append(QJsonObject{{QStringLiteral("von"), l.von}, {QStringLiteral("lauf"), double(l.lauf)}, {QStringLiteral("zeit"), double(l.zeit)},
                                 {QStringLiteral("ids"), QJsonArray::fromStringList(l.ids)}, {QStringLiteral("offen"), offen}});
        }
        return Speichern::datei(pfad(Liste), QJsonDocument(QJsonObject{{QStringLiteral("laeufe"), a}}).toJson(QJsonDocument::Compact), grund);
    }

    QString ordner_;
    QList<Lauf> laeufe_;
    QSet<QString> genommen_;
};

// The kept steps of one folder, in their order, under one lock with one write of each file: all of them
// stored, or (a step that fails) each alone; steps for another account than the folder's, or for a file
// that is no child's record file of its store (zielFinden), are set aside, and steps the folder's list has as
// stored already (before a kill) are done.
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
        Abgleich abgleich(echt);
        QList<Eintrag> gespeichert;
        for (const Eintrag& e : stapel) {
            if (e.konto && !kennung.isEmpty() && *e.konto != kennung) {
                beiseitelegen({e}, QStringLiteral("Das Konto „%1“ wurde gelöscht und neu angelegt; sie gehören zum gelöschten.")
                                       .arg(Pfad::anzeigen(echt)),
                              hier);
                continue;
            }
            hier.fertig.insert(e.id);
            if (abgleich.genommen(e.id)) continue;
            imSchritt = true;
            zustand().arten.value(e.art)->jetzt(e.datei, e.werte);
            imSchritt = false;
            gespeichert << e;
        }
        abgleich.landen(vorgang.abnehmen(), gespeichert);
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

// Steps whose account is gone: out of the list into a file of their own beside the local files
// ("<random>.json.beiseite"), for a person to look at; steps a file there holds already (set aside before a kill
// that came before they left the journal) are not written again. The message to show once they have left the
// journal; "" where none was set aside.
QString beiseiteSchreiben(const Ergebnis& r) {
    if (r.beiseite.isEmpty()) return QString();
    const QString ordner = lokalerOrdner();
    QHash<QString, QString> schonDa;  // id, and the file that holds it
    if (!ordner.isEmpty()) {
        // Read within a budget: files a person keeps there for long must not stall the program.
        qint64 budget = 4 * Hoechstens;
        for (const QFileInfo& f : QDir(ordner).entryInfoList({QStringLiteral("*.json.beiseite")}, QDir::Files | QDir::Hidden, QDir::Name)) {
            if ((budget -= f.size()) < 0) break;
            QList<Eintrag> l;
            QString grund;
            if (lesen(f.filePath(), true, l, &grund))
                for (const Eintrag& e : std::as_const(l)) schonDa.insert(e.id, f.filePath());
        }
    }
    QList<Eintrag> neu;
    QStringList dateien;
    for (const Eintrag& e : r.beiseite) {
        const QString da = schonDa.value(e.id);
        if (da.isEmpty()) neu << e;
        else if (!dateien.contains(da)) dateien << da;
    }
    QString grund;
    bool gelegt = true;
    if (!neu.isEmpty()) {
        const QString datei = QStringLiteral("%1/%2.json.beiseite").arg(ordner).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        gelegt = !ordner.isEmpty() && !Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty() &&
                 Speichern::datei(datei, kodieren(neu), &grund);
        if (gelegt) dateien.prepend(datei);
    }
    QStringList angezeigt;
    for (const QString& d : std::as_const(dateien)) angezeigt << QStringLiteral("„%1“").arg(Pfad::anzeigen(d));
    return QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1\n%2")
        .arg(r.beiseiteGruende.join(QLatin1Char('\n')),
             gelegt ? QStringLiteral("Sie liegen beiseite in %1.").arg(angezeigt.join(QStringLiteral(", ")))
                    : QStringLiteral("Sie ließen sich nicht beiseitelegen: %1").arg(grund));
}

// One pass: the kept steps of the folders in the order of their first one, up to JeDurchgang steps, each
// folder once and without waiting; then one line in the journal for the steps done. True when more are ready
// to store.
bool durchgang() {
    Zustand& z = zustand();
    if (z.laeuft || z.behalten.isEmpty() || !Datei::ruhig()) return false;
    eigeneFortsetzen();
    if (z.behalten.isEmpty()) {
        uhrStellen(false);
        return false;
    }
    z.laeuft = true;
    ++z.lauf;
    Ergebnis r;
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
            const int erledigt = int(r.fertig.size()) - vorher;
            frei -= std::max(erledigt, 1);
            if (erledigt > 0 && (alle.size() > erledigt || mehr.contains(ordner))) r.weiter = true;
        }
    }
    if (!r.fertig.isEmpty()) {
        // Set aside first, then out of the journal, then said: a kill at any point sets each aside once.
        const QString beiseite = beiseiteSchreiben(r);
        QStringList erledigt;
        z.behalten.removeIf([&](const Eintrag& e) {
            if (!r.fertig.contains(e.id)) return false;
            if (e.imJournal) z.eigene.lebend -= e.laenge;
            erledigt << e.id;
            return true;
        });
        journalFuehren(z.behalten.size(), erledigt, true);  // stored, then out of the journal
        if (!beiseite.isEmpty()) MsgBox(beiseite, vbExclamation);
    }
    z.laeuft = false;
    uhrStellen(r.weiter);
    if (!r.fehler.isEmpty())
        MsgBox(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1").arg(r.fehler.join(QLatin1Char('\n'))), vbExclamation);
    return r.weiter;
}

// When a process began, in clock ticks since its computer's boot; -1 where it is not there.
qint64 beginn(pid_t prozess) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(prozess));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.read(4096);
    // After the name in brackets (which may hold anything): the state is the third field, the start the 22nd.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 t = felder.size() > 19 ? felder.at(19).toLongLong(&ok) : -1;
    return ok ? t : -1;
}

// Who holds this program's lock file, for a start that cannot lock it: "kritzelhafen <boot> <process> <its start>".
QByteArray werHaelt() { return "kritzelhafen " + boot() + ' ' + QByteArray::number(::getpid()) + ' ' + QByteArray::number(beginn(::getpid())) + '\n'; }

// For a lock file whose lock cannot be set (a share without a lock service): the condition under which its
// program has ended, for the one clean-up rule; none while it runs. On this computer in this boot, by its process
// (gone, or its number now another's); otherwise (another computer, an older version's empty file) once nobody
// has touched it for Verwaist.
std::optional<Aufraeumen::Verlassen> endeOhneSperre(const QString& sperre) {
    QFile f(sperre);
    const QList<QByteArray> wer = f.open(QIODevice::ReadOnly) ? f.read(200).trimmed().split(' ') : QList<QByteArray>();
    bool zahlen = wer.size() == 4;
    const pid_t prozess = zahlen ? pid_t(wer.at(2).toInt(&zahlen)) : 0;
    const qint64 seit = zahlen ? wer.at(3).toLongLong(&zahlen) : 0;
    if (zahlen && wer.at(0) == "kritzelhafen" && !boot().isEmpty() && wer.at(1) == boot() && prozess > 0) {
        const qint64 jetzt = beginn(prozess);
        if (jetzt < 0) return Aufraeumen::Verlassen{.prozess = prozess};
        if (jetzt == seit) return std::nullopt;
        return Aufraeumen::Verlassen{};  // that number is another process's now
    }
    return Aufraeumen::Verlassen{.vor = timespec{std::time(nullptr) - time_t(std::ceil(programmSekunden(Verwaist))), 0}};
}

// Whether the program of this lock file has ended: its lock file then goes, through the one clean-up rule, and
// what it kept is free to take. One that still runs keeps it, and so does one whose lock fails otherwise.
bool beendet(const QString& sperre) {
    Speichern::Versuch versuch;
    {
        const Speichern::Sperrdatei probe(sperre);
        versuch = probe.versuch();
    }  // closed: the clean-up takes the lock again and keeps it through the removal
    if (versuch == Speichern::Versuch::Erhalten) return Aufraeumen::restEntfernen(sperre, {.ungehalten = true});
    if (versuch != Speichern::Versuch::OhneSperre) return false;
    const std::optional<Aufraeumen::Verlassen> wenn = endeOhneSperre(sperre);
    return wenn && Aufraeumen::restEntfernen(sperre, *wenn);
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
    Zustand& z = zustand();
    QList<Eintrag>& behalten = z.behalten;
    eigeneFortsetzen();
    const QList<QLatin1String> journale{JournalEndung, UebernahmeEndung, UebernahmeAltEndung, AltEndung};
    QStringList namen;
    for (const QString& datei : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString name = datei.section(QLatin1Char('.'), 0, 0);
        const QString endung = datei.mid(name.size());
        if (!name.isEmpty() && name != z.eigene.name && !namen.contains(name) && (endung == SperreEndung || journale.contains(endung)))
            namen << name;
    }
    QStringList defekt;
    QSet<QString> ids;
    for (const Eintrag& e : std::as_const(behalten)) ids.insert(e.id);
    for (const QString& name : std::as_const(namen)) {
        const QString basis = ordner + QLatin1Char('/') + name;
        // That program still runs (or its lock cannot be had): its steps are its own.
        if (!beendet(basis + SperreEndung)) continue;
        for (const QLatin1String& endung : journale) {
            const QString datei = basis + endung;
            if (!QFileInfo(datei).isFile()) continue;
            QString grund;
            if (!eigeneSperre(&grund)) break;  // left where they are for a later start
            // Claimed by a rename to this program's name: of two starts at once, one takes it.
            const bool alt = endung == UebernahmeAltEndung || endung == AltEndung;
            const QString anspruch = z.eigene.basis() + (alt ? UebernahmeAltEndung : UebernahmeEndung);
            if (!Speichern::umbenennenOhneErsetzen(datei, anspruch)) continue;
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
            if (journalFuehren(vorher, {}, false)) {
                Aufraeumen::restEntfernen(anspruch, {});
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
    if (!behalten.isEmpty()) endeAnmelden();
    else if (!z.eigene.journalDa) eigeneAufgeben();  // taken only damaged files: no pair of its own to keep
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
