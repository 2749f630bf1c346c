/*
 * Maps paths as the windows write them (backslashes, any letter case) onto the real file system,
 * and lists folders in a German dictionary order. aufloesen walks a path part by part, taking for
 * each the entry of its folder whose case-folded NFC name matches, and keeps the rest as written
 * once a part is missing. The listings and Inhalt resolve their folder that way, drop names that
 * are not simple as well as the write layer's own files, and sort with sortieren. entfernen checks
 * the rights on the whole tree before it removes anything. nameErlaubt tests a typed name for
 * forbidden characters, bad ends and reserved device names.
 */
#include "platform/pfade.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/speichern.h"

namespace {
// Two names count as the same when their NFC forms match after case folding, so a composed "Ä", an
// "A" followed by a combining diaeresis, and "ä" all give one key.
QString schluessel(const QString& s) { return s.normalized(QString::NormalizationForm_C).toCaseFolded(); }

// The order of a German dictionary: accents and case ignored (Ö with O), ß as ss.
QString sortierschluessel(const QString& s) {
    // Compatibility decomposition splits "Ö" into O plus a non-spacing mark, which the loop drops;
    // so "Öl" gets the key "ol", and "Straße" gets "strasse".
    const QString zerlegt = s.normalized(QString::NormalizationForm_KD);
    QString k;
    k.reserve(zerlegt.size());
    for (QChar c : zerlegt) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == QChar(0xDF)) k += QLatin1String("ss");
        else k += c;
    }
    return k.toCaseFolded();
}

QStringList eintraege(const QString& ordner, QDir::Filters filter) {
    // Names beginning with a dot are ordinary names in a data store shared with Windows machines.
    QStringList l = QDir(ordner).entryList(filter | QDir::Hidden | QDir::NoDotAndDotDot);
    // The write layer's locks and temporaries are no part of the store's content.
    l.removeIf([](const QString& n) { return !Pfad::einfacherName(n) || Speichern::eigeneDatei(n); });
    Pfad::sortieren(l);
    return l;
}

bool zugreifbar(const QString& ordner, int modus) { return ::access(QFile::encodeName(ordner).constData(), modus) == 0; }

// Every real folder below (links are not entered) must let its entries be removed.
bool leerbar(const QString& ordner, int tiefe) {
    // A depth beyond 64 counts as not removable, so a very deep tree stops the check; each folder
    // needs read, write and search rights for its entries to be listed and unlinked.
    if (tiefe > 64 || !zugreifbar(ordner, W_OK | X_OK | R_OK)) return false;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo fi = it.nextFileInfo();
        // Links to folders are not followed, since removing a link needs only the rights of its
        // parent.
        if (fi.isDir() && !fi.isSymLink() && !leerbar(fi.filePath(), tiefe + 1)) return false;
    }
    return true;
}

bool wegraeumen(const QString& pfad, int tiefe) {
    const QFileInfo fi(pfad);
    const QByteArray roh = QFile::encodeName(pfad);
    // A link is unlinked itself, even when it points to a folder; its target is never touched.
    if (fi.isSymLink() || !fi.isDir()) return ::unlink(roh.constData()) == 0;
    if (tiefe > 64) return false;
    bool alles = true;
    QDirIterator it(pfad, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) alles = wegraeumen(it.next(), tiefe + 1) && alles;
    return ::rmdir(roh.constData()) == 0 && alles;
}
}  // namespace

namespace {
std::function<void(const QString&)>& zugriffsBeobachter() {
    static std::function<void(const QString&)> b;
    return b;
}
}  // namespace

namespace Pfad {

void setZugriffsBeobachter(std::function<void(const QString&)> beobachter) { zugriffsBeobachter() = std::move(beobachter); }

QString aufloesen(const QString& pfad) {
    if (zugriffsBeobachter()) zugriffsBeobachter()(pfad);
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolut = p.startsWith(QLatin1Char('/'));
    QString aktuell = absolut ? QStringLiteral("/") : QDir::currentPath();
    bool existiert = true;
    // Parts are taken one at a time: empty ones are skipped, so doubled or trailing slashes change
    // nothing, and ".." takes the parent of what is resolved so far. For "..\Daten\BILD.bmp" in
    // /home/x this gives /home, then /home/daten if such a folder exists under any case, then its
    // entry that matches "BILD.bmp".
    const QStringList teile = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        if (teil == QLatin1String(".")) continue;
        if (teil == QLatin1String("..")) {
            aktuell = QFileInfo(aktuell).path();
            continue;
        }
        QString kandidat = aktuell.endsWith(QLatin1Char('/')) ? aktuell + teil : aktuell + QLatin1Char('/') + teil;
        // Once a part is not found, the parts after it cannot exist either, so they are appended
        // as written without looking; the result then names a path that can still be created.
        if (existiert) {
            const QString gefunden = eintragImOrdner(aktuell, teil);
            if (gefunden.isEmpty()) existiert = false;
            else kandidat = gefunden;
        }
        aktuell = kandidat;
    }
    return aktuell;
}

QString eintragImOrdner(const QString& ordner, const QString& name) {
    const QString genau = ordner.endsWith(QLatin1Char('/')) ? ordner + name : ordner + QLatin1Char('/') + name;
    // The exact name is tried first, so a folder holding both "A" and "a" gives the one asked for;
    // otherwise the first listed entry with a matching key wins, and an empty string means none.
    if (QFileInfo::exists(genau)) return genau;
    const QString k = schluessel(name);
    for (const QString& n : QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (schluessel(n) == k) return ordner.endsWith(QLatin1Char('/')) ? ordner + n : ordner + QLatin1Char('/') + n;
    return QString();
}

bool gleicherName(const QString& a, const QString& b) { return schluessel(a) == schluessel(b); }

QString namensschluessel(const QString& name) { return schluessel(name); }

void sortieren(QStringList& namen) {
    // Each name's keys made once: a folder of pictures would otherwise make them thousands of times.
    struct Eintrag {
        QString sortiert, gefaltet, name;
    };
    std::vector<Eintrag> e;
    e.reserve(size_t(namen.size()));
    for (const QString& n : namen) e.push_back({sortierschluessel(n), schluessel(n), n});
    // Names are ordered by dictionary key, then by case-folded key, then by raw code units, so
    // names that differ only in accents or case still get a fixed order: "Ober" (O before o), then
    // "ober", then "Öber" (its folded key "öber" comes after "ober").
    std::stable_sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) {
        int c = QString::compare(a.sortiert, b.sortiert);
        if (c == 0) c = QString::compare(a.gefaltet, b.gefaltet);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < namen.size(); ++i) namen[i] = std::move(e[size_t(i)].name);
}

bool einfacherName(const QString& name) {
    // Refuses blank names, names holding a slash, a backslash or a control character, and names
    // made only of dots such as "." or "...".
    if (name.trimmed().isEmpty()) return false;
    bool nurPunkte = true;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) return false;
        if (c != QLatin1Char('.')) nurPunkte = false;
    }
    return !nurPunkte;
}

bool verweisUnter(const QString& wurzel, const QString& echt) {
    const QString w = QDir::cleanPath(wurzel);
    const QString e = QDir::cleanPath(echt);
    // Only paths strictly below the root count; the answer is true when any part of the path below
    // the root, the last one included, is a symbolic link.
    if (!e.startsWith(w + QLatin1Char('/'))) return false;
    QString teil = w;
    for (const QString& k : e.mid(w.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        teil += QLatin1Char('/') + k;
        if (QFileInfo(teil).isSymLink()) return true;
    }
    return false;
}

bool entfernen(const QString& echt) {
    const QFileInfo fi(echt);
    // Nothing there counts as success; a dangling link still exists as a link and is removed.
    if (!fi.exists() && !fi.isSymLink()) return true;
    // Unlinking needs write and search rights on the parent; for a real folder, leerbar checks the
    // whole tree first, so that a removal does not stop halfway for lack of rights.
    if (!zugreifbar(fi.path(), W_OK | X_OK)) return false;
    if (fi.isDir() && !fi.isSymLink() && !leerbar(echt, 0)) return false;
    return wegraeumen(echt, 0);
}

QStringList unterordner(const QString& ordner) { return eintraege(aufloesen(ordner), QDir::Dirs); }
QStringList dateien(const QString& ordner) { return eintraege(aufloesen(ordner), QDir::Files); }

Inhalt::Inhalt(const QString& ordner) {
    DIR* d = ::opendir(QFile::encodeName(aufloesen(ordner)).constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (!QUtf8StringView(e->d_name).isValidUtf8()) continue;  // nichtUtf8() names those
        // The kind as the listing gives it; a link (followed, as the other listings do) or a file system that
        // gives none is looked at.
        bool datei = e->d_type == DT_REG, unterordner = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            // Without flags, fstatat follows the link; an entry that cannot be looked at, such as
            // a dangling link, is left out.
            if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0) continue;
            datei = S_ISREG(st.st_mode);
            unterordner = S_ISDIR(st.st_mode);
        }
        const QString name = QFile::decodeName(e->d_name);
        if (!einfacherName(name)) continue;
        // Folders are kept only as keys, for hatOrdner's case-insensitive lookup; files keep their
        // names and are sorted once the listing is done.
        if (unterordner) ordner_.insert(schluessel(name));
        else if (datei && !Speichern::eigeneDatei(name)) dateien_ << name;
    }
    ::closedir(d);
    sortieren(dateien_);
}

bool Inhalt::hatOrdner(const QString& name) const { return ordner_.contains(schluessel(name)); }

QList<NichtUtf8> nichtUtf8(const QString& ordner) {
    QList<NichtUtf8> l;
    const QByteArray roh = QFile::encodeName(aufloesen(ordner));
    DIR* d = ::opendir(roh.constData());
    if (!d) return l;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        // Only names that are not valid UTF-8 are listed; fromUtf8 turns the bad bytes into
        // replacement characters, so the name can be shown but not used to open the entry.
        if (QUtf8StringView(name).isValidUtf8()) continue;
        struct stat st {};
        // With AT_SYMLINK_NOFOLLOW, a link to a folder is not counted as a folder.
        const bool ordnerEintrag = ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        l.append({QString::fromUtf8(name), ordnerEintrag});
    }
    ::closedir(d);
    std::sort(l.begin(), l.end(), [](const NichtUtf8& a, const NichtUtf8& b) { return a.name < b.name; });
    return l;
}

bool nameErlaubt(const QString& name, QString* grund, int maxLaenge) {
    auto nein = [&](const QString& g) {
        if (grund) *grund = g;
        return false;
    };
    if (name.trimmed().isEmpty()) return nein(QStringLiteral("Bitte geben Sie einen Namen ein."));
    if (name.size() > maxLaenge)
        return nein(QStringLiteral("Der Name ist zu lang (höchstens %1 Zeichen).").arg(maxLaenge));
    for (QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return nein(QStringLiteral("Der Name darf keines dieser Zeichen enthalten:\n\\ / : * ? \" < > |"));
    }
    // The message names the end that is wrong and what stands there, so that the fault is found at once.
    const auto zeichen = [](QChar c) { return c == QLatin1Char(' ') ? QStringLiteral("Leerzeichen") : QStringLiteral("Punkt"); };
    const auto falsch = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('.'); };
    const bool vorn = falsch(name.front()), hinten = falsch(name.back());
    // A single space or dot is both ends at once; the size check sends it to the one-end
    // "beginnen" message instead.
    if (vorn && hinten && name.size() > 1)
        return nein(QStringLiteral("Der Name darf nicht mit einem %1 beginnen und nicht mit einem %2 enden.")
                        .arg(zeichen(name.front()), zeichen(name.back())));
    if (vorn) return nein(QStringLiteral("Der Name darf nicht mit einem %1 beginnen.").arg(zeichen(name.front())));
    if (hinten) return nein(QStringLiteral("Der Name darf nicht mit einem %1 enden.").arg(zeichen(name.back())));
    static const QStringList reserviert = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    // Only the part before the first dot counts, in any case: "con.txt" and "Nul" are refused, but
    // "Konto" is not.
    if (reserviert.contains(name.section(QLatin1Char('.'), 0, 0).toUpper()))
        return nein(QStringLiteral("Dieser Name ist für das System reserviert."));
    return true;
}

}  // namespace Pfad

namespace Pfad {
QString anzeigen(const QString& pfad) {
    QString p = pfad;
    // Backslashes become slashes and runs of slashes collapse into one, so two backslashes in a
    // row show as one slash; nothing is resolved on disk.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.contains(QLatin1String("//"))) p.replace(QLatin1String("//"), QLatin1String("/"));
    return p;
}
}  // namespace Pfad
