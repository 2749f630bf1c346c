#include "platform/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ablagerechte.h"
#include "platform/einlesen.h"
#include "platform/meldung.h"
#include "platform/umgebung.h"

namespace {
const char* const kVariable = "KRITZELHAFEN_UMASK";

std::optional<mode_t> g_gestartet;  // the umask the program was started with
std::optional<mode_t> g_variable;   // KRITZELHAFEN_UMASK, where it is used
QString g_geschrieben;              // and as it was written, for messages
QString g_ablage;                   // the store's folder, once known
bool g_ausgesperrtGesagt = false;
QString g_etc = QStringLiteral("/etc");

// The umask in effect: read, not set and set back, which would leave it 0 for a moment.
mode_t jetzigeUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& zeile : status.readAll().split('\n'))
            if (zeile.startsWith("Umask:")) return mode_t(zeile.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

mode_t gestartet() {
    if (!g_gestartet) g_gestartet = jetzigeUmask();
    return *g_gestartet;
}

// Any count of octal digits (00002 too) with a value of a umask; nothing else.
std::optional<mode_t> umaskAus(const QString& wert) {
    if (wert.isEmpty()) return std::nullopt;
    for (const QChar c : wert)
        if (c < QLatin1Char('0') || c > QLatin1Char('7')) return std::nullopt;
    QString ziffern = wert;
    while (ziffern.size() > 1 && ziffern.startsWith(QLatin1Char('0'))) ziffern.remove(0, 1);
    if (ziffern.size() > 3) return std::nullopt;
    return mode_t(ziffern.toUInt(nullptr, 8));
}

// The files where a login sets variables, in the order they are read; /etc/profile.d's scripts sorted.
QStringList ueblicheDateien() {
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    QStringList dateien{g_etc + QStringLiteral("/environment"), g_etc + QStringLiteral("/security/pam_env.conf"),
                        g_etc + QStringLiteral("/profile")};
    for (const QString& n : QDir(g_etc + QStringLiteral("/profile.d")).entryList(QDir::Files, QDir::Name))
        dateien << g_etc + QStringLiteral("/profile.d/") + n;
    for (const char* n : {"/.pam_environment", "/.profile", "/.bashrc"}) dateien << home + QLatin1String(n);
    return dateien;
}

// Where the variable is set, for the message: the files among those above with a line naming it (not as a
// comment), or that it comes from the environment the program was started with.
QString woGesetzt() {
    QStringList fundorte;
    for (const QString& datei : ueblicheDateien()) {
        // A named pipe in the home folder is not waited on.
        const std::optional<QByteArray> anfang = Einlesen::anfang(datei, 1 << 20);
        if (!anfang) continue;
        for (const QByteArray& zeile : anfang->split('\n'))
            if (zeile.contains(kVariable) && !zeile.trimmed().startsWith('#')) {
                fundorte << datei;
                break;
            }
    }
    if (!fundorte.isEmpty())
        return QStringLiteral("Gesetzt wird sie in: %1. Ändern oder entfernen Sie die Zeile dort und melden Sie sich neu an.")
            .arg(fundorte.join(QStringLiteral(", ")));
    return QStringLiteral("Sie steht in keiner der üblichen Dateien (/etc/environment, /etc/security/pam_env.conf, /etc/profile, "
                          "/etc/profile.d/, ~/.pam_environment, ~/.profile, ~/.bashrc), sondern kommt aus der Umgebung, mit der das "
                          "Kritzelhafen gestartet wurde (etwa aus einem Startskript).");
}

QString einleitung(const QString& wert) {
    return QStringLiteral("Die Umgebungsvariable KRITZELHAFEN_UMASK hat den Wert „%1“.").arg(wert);
}

// A folder one's own alone: made where missing; one this account owns loses every right of others.
bool eigen(const QString& ordner) {
    const QByteArray roh = QFile::encodeName(ordner);
    if (::mkdir(roh.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::stat(roh.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid == ::geteuid() && (st.st_mode & 07077)) ::chmod(roh.constData(), 0700);
    return true;
}
}  // namespace

namespace Installation {

QString anleitung() {
    // Through /proc: the program's own file, not the link it may have been started by.
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installiert =
        QDir::cleanPath(QFileInfo(programm).absolutePath() + QStringLiteral("/../share/doc/kritzelhafen/school.md"));
#ifdef KH_ANLEITUNG_QUELLE
    if (!QFileInfo::exists(installiert) && QFileInfo::exists(QStringLiteral(KH_ANLEITUNG_QUELLE)))
        return QStringLiteral(KH_ANLEITUNG_QUELLE);
#endif
    return installiert;
}

QString umaskSetzen() {
    g_gestartet = jetzigeUmask();
    g_variable.reset();
    g_ausgesperrtGesagt = false;
    Ablagerechte::setzen(QString(), std::nullopt);
    const QString wert = qEnvironmentVariable(kVariable).trimmed();
    if (wert.isEmpty()) return QString();
    const std::optional<mode_t> maske = umaskAus(wert);
    QString grund;
    if (!maske)
        grund = QStringLiteral("Das ist keine umask (erwartet werden Oktalziffern wie 002).");
    else if (*maske & 0700)
        grund = QStringLiteral("Damit könnte das Kritzelhafen seine eigenen Dateien nicht mehr lesen und schreiben.");
    else if (!(*maske & S_IWOTH))
        grund = QStringLiteral("Damit dürfte jedes Benutzerkonto dieses Computers die Dateien der Datenablage ändern.");
    if (grund.isEmpty()) {
        g_variable = *maske;
        g_geschrieben = wert;
        return QString();
    }
    return einleitung(wert) + QLatin1Char(' ') + grund +
           QStringLiteral(" Das Kritzelhafen verwendet ihn deshalb nicht, als wäre die Variable nicht gesetzt. ") + woGesetzt();
}

void ablageBekannt(const QString& echterOrdner) {
    g_ablage = echterOrdner;
    struct stat st {};
    if (::stat(QFile::encodeName(echterOrdner).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // setgid passes the group on to all made below; its write right says the group is to change it too.
    const bool geteilt = (st.st_mode & S_ISGID) && (st.st_mode & S_IWGRP);
    if (!g_variable) {
        // The group gets what the owner has; others keep what the account's umask gives them.
        Ablagerechte::setzen(echterOrdner, geteilt ? std::optional<mode_t>(gestartet() & ~mode_t(S_IRWXG)) : std::nullopt);
        return;
    }
    Ablagerechte::setzen(echterOrdner, *g_variable);
    if (!geteilt || !(*g_variable & S_IRWXG) || g_ausgesperrtGesagt) return;
    g_ausgesperrtGesagt = true;
    const group* g = ::getgrgid(st.st_gid);
    const QString gruppe = g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
    MsgBox(einleitung(g_geschrieben) +
               QStringLiteral(" Die Datenablage %1 ist für die Gruppe „%2“ freigegeben, aber mit dieser umask dürfen die anderen "
                              "Benutzerkonten der Gruppe nicht ändern, was das Kritzelhafen dort anlegt (Kinderkonten, Ergebnisse, "
                              "Klassen). Das Kritzelhafen verwendet den Wert trotzdem, weil er ausdrücklich gesetzt ist. ")
                   .arg(echterOrdner, gruppe) +
               woGesetzt() +
               QStringLiteral(" Ohne die Variable dürfen die Konten der Gruppe ändern, was das Kritzelhafen in dieser Datenablage anlegt."),
           vbExclamation, QStringLiteral("KRITZELHAFEN_UMASK"));
}

QString ablage() { return g_ablage; }

QString eigenerOrdner(const QString& unterordner) {
    const QString daten = Umgebung::variable(QStringLiteral("LOCALAPPDATA"));
    // A missing data folder is the account's alone, as the XDG base directories say.
    if (!QDir::isAbsolutePath(daten) || !Ablagerechte::ordnerPfadAnlegen(daten, 0700)) return QString();
    QString ordner = QDir::cleanPath(daten + QStringLiteral("/Kritzelhafen"));
    if (!eigen(ordner)) return QString();
    for (const QString& teil : unterordner.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (!eigen(ordner += QLatin1Char('/') + teil)) return QString();
    return ordner;
}

void setEtcWurzel(const QString& ordner) { g_etc = ordner; }

}  // namespace Installation
