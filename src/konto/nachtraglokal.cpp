#include "konto/nachtraglokal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/aufraeumen.h"
#include "platform/einlesen.h"
#include "platform/installation.h"
#include "platform/speichern.h"
#include "platform/umgebung.h"
#include "platform/warten.h"

namespace Nachtrag::Lokal {
namespace {

// This program's lock file, open and locked while it has local files, and the timer that touches them.
struct Eigene {
    QString name;
    int fd = -1;
    QPointer<QTimer> herz;
};

Eigene& eigene() {
    static Eigene e;
    return e;
}

double programmSekunden(double s) { return s * Warten::zeitfaktor(); }

// This computer's boot: a process number means something only within it.
const QByteArray& boot() {
    static const QByteArray b = Einlesen::anfang(QStringLiteral("/proc/sys/kernel/random/boot_id"), 64).value_or(QByteArray()).trimmed();
    return b;
}

// A whole number of at most 18 digits (a file's text is outside input): nothing otherwise.
std::optional<qint64> zahl(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 18 || !std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toLongLong();
}

// When a process began, in clock ticks since its computer's boot; -1 where it is not there.
qint64 beginn(pid_t prozess) {
    const QByteArray stat = Einlesen::anfang(QStringLiteral("/proc/%1/stat").arg(prozess), 4096).value_or(QByteArray());
    if (stat.isEmpty()) return -1;
    // After the name in brackets (which may hold anything): the state is the third field, the start the 22nd.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return felder.size() > 19 ? zahl(felder.at(19)).value_or(-1) : -1;
}

// Who holds this program's lock file, for a start that cannot lock it: "kritzelhafen <boot> <process> <its start>".
QByteArray werHaelt() { return "kritzelhafen " + boot() + ' ' + QByteArray::number(::getpid()) + ' ' + QByteArray::number(beginn(::getpid())) + '\n'; }

void loslassen() {
    Eigene& e = eigene();
    if (e.fd >= 0) ::close(e.fd);
    e.fd = -1;
    if (e.herz) e.herz->stop();
}

// Shows other starts that this program runs, where they cannot see its lock: its lock file and journal touched.
// A lock file removed meanwhile (an older version's start took it for an ended program's) is made again.
void herzschlag() {
    Eigene& e = eigene();
    if (e.fd < 0) return;
    struct stat st {};
    if (::fstat(e.fd, &st) == 0 && st.st_nlink == 0) {
        loslassen();
        QString grund;
        if (!sperren(&grund)) return;
    }
    ::futimens(e.fd, nullptr);
    ::utimensat(AT_FDCWD, QFile::encodeName(basis() + JournalEndung).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

// For a lock file whose lock cannot be set: the condition under which its program has ended, for the one
// clean-up rule; none while it runs.
std::optional<Aufraeumen::Verlassen> endeOhneSperre(const QString& sperre) {
    const QList<QByteArray> wer = Einlesen::anfang(sperre, 200).value_or(QByteArray()).trimmed().split(' ');
    const std::optional<qint64> prozess = wer.size() == 4 ? zahl(wer.at(2)) : std::nullopt;
    const std::optional<qint64> seit = wer.size() == 4 ? zahl(wer.at(3)) : std::nullopt;
    if (prozess && seit && *prozess > 0 && *prozess <= 0x3fffffff && wer.at(0) == "kritzelhafen" && !boot().isEmpty() && wer.at(1) == boot()) {
        const qint64 jetzt = beginn(pid_t(*prozess));
        if (jetzt < 0) return Aufraeumen::Verlassen{.prozess = pid_t(*prozess)};
        if (jetzt == *seit) return std::nullopt;
        return Aufraeumen::Verlassen{};  // that number is another process's now
    }
    return Aufraeumen::Verlassen{.vor = timespec{std::time(nullptr) - time_t(std::ceil(programmSekunden(Verwaist))), 0}};
}

}  // namespace

QString ordner() {
    const QString b = Umgebung::variable(QStringLiteral("LOCALAPPDATA"));
    return b.isEmpty() ? QString() : QDir::cleanPath(b + QStringLiteral("/Kritzelhafen/Aufbewahrt"));
}

const QString& name() {
    QString& n = eigene().name;
    if (n.isEmpty()) n = QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return n;
}

QString basis() { return ordner() + QLatin1Char('/') + name(); }

bool sperren(QString* grund) {
    Eigene& e = eigene();
    if (e.fd >= 0) return true;
    if (ordner().isEmpty() || Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty()) {
        *grund = QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(ordner());
        return false;
    }
    Speichern::Sperrdatei sperre(basis() + SperreEndung);
    if (!sperre.offen()) {
        *grund = Speichern::fehlertext(sperre.fehler());
        return false;
    }
    if (sperre.versuch() == Speichern::Versuch::Besetzt) {
        *grund = QStringLiteral("Die Datei „%1.sperre“ ist belegt.").arg(basis());
        return false;
    }
    e.fd = sperre.abgeben();
    // Who holds it, for a start that cannot lock it; a file left empty counts as ended once untouched for Verwaist.
    const QByteArray wer = werHaelt();
    if (::ftruncate(e.fd, 0) == 0 && ::pwrite(e.fd, wer.constData(), size_t(wer.size()), 0) != wer.size())
        (void)!::ftruncate(e.fd, 0);
    if (!e.herz && QCoreApplication::instance()) {
        auto* t = new QTimer(QCoreApplication::instance());
        QObject::connect(t, &QTimer::timeout, t, [] { herzschlag(); });
        e.herz = t;
    }
    if (e.herz) e.herz->start(std::max(1, int(1000 * programmSekunden(Herzschlag))));
    return true;
}

void aufgeben(bool erneuern) {
    Eigene& e = eigene();
    if (e.fd >= 0) QFile::remove(basis() + SperreEndung);
    loslassen();
    if (erneuern) e.name.clear();
}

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

}  // namespace Nachtrag::Lokal
