#include "platform/einhaengung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/einlesen.h"
#include "platform/meldung.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

// What is read here has budgets: a table of mounts far beyond any school's machine is not read at all.
constexpr qint64 kFstabBytes = 1 << 20;
constexpr qint64 kMountinfoBytes = 16 << 20;
constexpr qint64 kEinheitBytes = 64 << 10;
constexpr int kEintraegeJeOrdner = 20000;
constexpr int kEinheitenJeOrdner = 1000;

QString wurzel() {
    // A test hook: tests that start the program give it their own fstab, units and mount table.
    const QString test = qEnvironmentVariable("KH_EINHAENGWURZEL");
    return test.isEmpty() ? QString() : QDir::cleanPath(test);
}

// "\040" and the like, as fstab and the mount table write blanks, tabs, line feeds and backslashes in a field.
QString oktalLesen(const QByteArray& feld) {
    QByteArray b;
    b.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        const auto oktal = [&](qsizetype j) { return j < feld.size() && feld[j] >= '0' && feld[j] <= '7'; };
        if (feld[i] == '\\' && oktal(i + 1) && oktal(i + 2) && oktal(i + 3)) {
            b.append(char(((feld[i + 1] - '0') << 6) | ((feld[i + 2] - '0') << 3) | (feld[i + 3] - '0')));
            i += 3;
        } else {
            b.append(feld[i]);
        }
    }
    return QFile::decodeName(b);
}

QList<QByteArray> felder(const QByteArray& zeile) { return zeile.simplified().split(' '); }

// The real path: links resolved as far as the path exists, the rest kept as given.
QString echterPfad(const QString& pfad) {
    const QString sauber = QDir::cleanPath(pfad);
    QString teil = sauber, rest;
    while (!teil.isEmpty()) {
        if (const QString echt = QFileInfo(teil).canonicalFilePath(); !echt.isEmpty()) return QDir::cleanPath(echt + rest);
        if (teil == QLatin1String("/")) break;
        rest.prepend(QLatin1Char('/') + QFileInfo(teil).fileName());
        teil = QFileInfo(teil).path();
    }
    return sauber;
}

// punkt is ordner or a folder above it.
bool enthaelt(const QString& punkt, const QString& ordner) {
    return punkt == QLatin1String("/") || ordner == punkt || ordner.startsWith(punkt + QLatin1Char('/'));
}

void ausFstab(const QString& w, QList<Einhaengung::Freigabe>& l) {
    const std::optional<QByteArray> inhalt = Einlesen::lesen(w + QStringLiteral("/etc/fstab"), kFstabBytes);
    if (!inhalt) return;
    for (const QByteArray& zeile : inhalt->split('\n')) {
        const QByteArray z = zeile.trimmed();
        if (z.isEmpty() || z.startsWith('#')) continue;
        const QList<QByteArray> f = felder(z);
        if (f.size() < 2 || !f[1].startsWith('/') || (f.size() > 2 && f[2] == "swap")) continue;
        l.append({oktalLesen(f[0]), oktalLesen(f[1]), QStringLiteral("/etc/fstab"), QString()});
    }
}

// A unit's name back to its path, as systemd makes it ("srv-kritzel\x2dhafen.mount" -> "/srv/kritzel-hafen").
QString pfadAusEinheit(const QString& stamm) {
    if (stamm == QLatin1String("-")) return QStringLiteral("/");
    QByteArray b;
    const QByteArray s = stamm.toUtf8();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '-') {
            b.append('/');
        } else if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x') {
            bool ok = false;
            const int c = s.mid(i + 2, 2).toInt(&ok, 16);
            b.append(ok ? char(c) : '\\');
            if (ok) i += 3;
        } else {
            b.append(s[i]);
        }
    }
    return QLatin1Char('/') + QString::fromUtf8(b);
}

// A unit file that masks its unit, as systemd takes it: a link to /dev/null or an empty file.
bool maskiert(const QString& datei) {
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0) return false;
    return (S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3)) || (S_ISREG(st.st_mode) && st.st_size == 0);
}

void ausEinheiten(const QString& w, QList<Einhaengung::Freigabe>& l) {
    QSet<QString> gelesenOrdner;
    // The first file of a unit's name in the folders' order is the unit; a mask there leaves it unable to start.
    QHash<QString, QString> masken;
    QSet<QString> definiert;
    for (const char* o : {"/etc/systemd/system", "/run/systemd/system", "/usr/lib/systemd/system", "/lib/systemd/system"}) {
        const QString ordner = w + QLatin1String(o);
        // Where /lib is /usr/lib (Debian 12), that folder once.
        const QString echt = QFileInfo(ordner).canonicalFilePath();
        if (echt.isEmpty() || gelesenOrdner.contains(echt)) continue;
        gelesenOrdner.insert(echt);
        DIR* d = ::opendir(QFile::encodeName(ordner).constData());
        if (!d) continue;
        int gesehen = 0, gelesen = 0;
        while (const dirent* e = ::readdir(d)) {
            if (++gesehen > kEintraegeJeOrdner || gelesen >= kEinheitenJeOrdner) break;
            const QString name = QFile::decodeName(e->d_name);
            const bool automount = name.endsWith(QLatin1String(".automount"));
            if ((!automount && !name.endsWith(QLatin1String(".mount"))) || name.contains(QLatin1Char('@'))) continue;
            if (definiert.contains(name)) continue;
            ++gelesen;
            const QString datei = ordner + QLatin1Char('/') + name;
            if (maskiert(datei)) {
                if (!masken.contains(name)) masken.insert(name, datei.mid(w.size()));
                continue;
            }
            const std::optional<QByteArray> inhalt = Einlesen::lesen(datei, kEinheitBytes);
            if (!inhalt) continue;
            definiert.insert(name);
            QByteArray abschnitt, was, wo;
            for (const QByteArray& zeile : inhalt->split('\n')) {
                const QByteArray z = zeile.trimmed();
                if (z.startsWith('[')) abschnitt = z;
                const qsizetype gleich = z.indexOf('=');
                if (gleich < 0 || abschnitt != (automount ? "[Automount]" : "[Mount]")) continue;
                const QByteArray schluessel = z.left(gleich).trimmed(), wert = z.mid(gleich + 1).trimmed();
                if (schluessel == "What") was = wert;
                if (schluessel == "Where") wo = wert;
            }
            const QString stamm = name.left(name.lastIndexOf(QLatin1Char('.')));
            const QString punkt = wo.isEmpty() ? pfadAusEinheit(stamm) : QFile::decodeName(wo);
            if (punkt.startsWith(QLatin1Char('/')))
                l.append({QFile::decodeName(was), punkt, datei.mid(w.size()), name, masken.value(name)});
        }
        ::closedir(d);
    }
}

// The mount points of this process's mount table; false where it cannot be read or names none.
bool eingehaengte(const QString& w, QSet<QString>& punkte) {
    const std::optional<QByteArray> inhalt = Einlesen::lesen(w + QStringLiteral("/proc/self/mountinfo"), kMountinfoBytes);
    if (!inhalt) return false;
    for (const QByteArray& zeile : inhalt->split('\n')) {
        const QList<QByteArray> f = felder(zeile);
        if (f.size() > 4 && f[4].startsWith('/')) punkte.insert(QDir::cleanPath(oktalLesen(f[4])));
    }
    return !punkte.isEmpty();
}
}  // namespace

namespace Einhaengung {

std::optional<Freigabe> nichtEingehaengt(const QString& ordner) {
    const QString w = wurzel();
    QList<Freigabe> benannt;
    ausFstab(w, benannt);
    ausEinheiten(w, benannt);
    if (benannt.isEmpty()) return std::nullopt;
    QSet<QString> eingehaengt;
    if (!eingehaengte(w, eingehaengt)) return std::nullopt;
    const QString o = echterPfad(ordner);
    // The deepest mount point named above the folder, each named one as the system resolves it (a trailing
    // slash, a link on the way); one that is mounted is not looked up further, so a share that hangs is not asked.
    std::optional<Freigabe> tiefster;
    QString tiefsterPunkt;
    QList<QString> echt;
    for (const Freigabe& f : benannt) {
        QString p = QDir::cleanPath(f.punkt);
        if (!eingehaengt.contains(p)) p = echterPfad(p);
        echt.append(p);
        if (enthaelt(p, o) && p.size() > tiefsterPunkt.size()) {
            tiefster = f;
            tiefsterPunkt = p;
        }
    }
    if (!tiefster || eingehaengt.contains(tiefsterPunkt)) return std::nullopt;
    // Something mounted further down carries the folder after all.
    for (const QString& m : eingehaengt)
        if (m.size() > tiefsterPunkt.size() && enthaelt(m, o)) return std::nullopt;
    // An automount unit names no source: the mount unit or fstab entry of the same point does.
    for (qsizetype i = 0; i < benannt.size() && tiefster->quelle.isEmpty(); ++i)
        if (echt[i] == tiefsterPunkt) tiefster->quelle = benannt[i].quelle;
    return tiefster;
}

QString hinweis(const QString& ordner, const Freigabe& f) {
    const QString quelle = f.quelle.isEmpty() ? QStringLiteral("(die Freigabe der Einheit %1)").arg(f.einheit) : f.quelle;
    QString befehle = Meldung::befehlszeile(f.einheit.isEmpty() ? QStringLiteral("mount ") + Meldung::shellWort(QDir::cleanPath(f.punkt))
                                                                 : QStringLiteral("systemctl start ") + Meldung::shellWort(f.einheit));
    // A masked unit does not start: its mask goes first.
    QString maskiert;
    if (!f.maske.isEmpty()) {
        befehle = Meldung::befehlszeile(QStringLiteral("systemctl unmask ") + Meldung::shellWort(f.einheit)) + CRLF + befehle;
        maskiert = QStringLiteral("Die Einheit %1 ist maskiert (%2) und startet erst, wenn die Maske entfernt ist. ").arg(f.einheit, f.maske);
    }
    return QStringLiteral("Der Ordner der Datenablage gehört zu einer Freigabe, die zurzeit nicht eingehängt ist:") + CRLF + CRLF +
           QStringLiteral("Freigabe: ") + quelle + CRLF + QStringLiteral("Einhängepunkt: ") + QDir::cleanPath(f.punkt) + CRLF +
           QStringLiteral("eingetragen in: ") + f.eintrag + CRLF + QStringLiteral("Ordner der Datenablage: ") + ordner + CRLF + CRLF +
           QStringLiteral("Ohne die Freigabe ist dieser Ordner nur ein leerer Ordner auf diesem Computer. Das Kritzelhafen hat nichts "
                          "hineingeschrieben, damit dort keine zweite Datenablage entsteht.") +
           CRLF + CRLF + maskiert + QStringLiteral("Hängen Sie die Freigabe ein, als root (etwa nach „su -“) in einer Befehlszeile:") +
           CRLF + CRLF + befehle + CRLF + CRLF +
           QStringLiteral("Lässt sie sich nicht einhängen, prüfen Sie, ob der Server eingeschaltet und über das Netzwerk zu erreichen ist.");
}

}  // namespace Einhaengung
