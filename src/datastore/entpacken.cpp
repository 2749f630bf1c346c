/*
 * Unpacks one ZIP archive into one folder through libarchive, which is loaded on first use. Each
 * entry must be a regular file with a plain name. It is written through Speichern::Neuschrift and
 * counted only once it is finished. Refused entries are counted and skipped. Damage, an overrun
 * budget or a write failure stops the loop, and the reason is left in the result.
 */
#include "datastore/entpacken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <limits>
#include <QScopeGuard>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

#include "platform/ablagerechte.h"
#include "platform/cp1252.h"
#include "platform/einlesen.h"
#include "platform/nachladen.h"
#include "platform/pfade.h"
#include "platform/warten.h"

namespace Entpacken {

namespace {
// libarchive and its chain (XML, compression, ACL libraries) only when a package is unpacked, not at every start.
#define KH_ARCHIV(X)                                                                                          \
    X(archive_read_new) X(archive_read_free) X(archive_read_support_format_zip) X(archive_read_open_fd) \
    X(archive_read_next_header) X(archive_read_data) X(archive_entry_filetype) X(archive_entry_hardlink)      \
    X(archive_entry_pathname) X(archive_entry_pathname_w)
// archivLaden gives null when the library cannot be loaded; ar() dereferences it, so any use of
// ar() must follow the check in archiv.
KH_NACHLADEN(ArchivApi, archivLaden, "libarchive.so.13", KH_ARCHIV)
const ArchivApi& ar() { return *archivLaden(); }

// A package entry is one plain name: no separator, no drive, no dots alone, nothing unprintable.
bool schlichterName(const QString& n) {
    // A name that is just "." or "..", or is longer than 255 characters, would not stay one file
    // once it is joined to the folder.
    if (n.isEmpty() || n.size() > 255 || n == QLatin1String(".") || n == QLatin1String("..")) return false;
    for (QChar c : n) {
        if (c.unicode() < 32 || c.unicode() == 127) return false;
        // These separators would let "../x" or "C:x" reach outside the target folder.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')) return false;
    }
    return true;
}

QString eintragName(archive_entry* e) {
    // The wide name is preferred; without one, the raw bytes are read as CP1252.
    if (const wchar_t* w = ar().archive_entry_pathname_w(e)) return QString::fromWCharArray(w);
    const char* roh = ar().archive_entry_pathname(e);
    return roh ? Cp1252::dekodieren(QByteArray(roh)) : QString();
}

struct ArchivLoeschen {
    void operator()(archive* a) const { ar().archive_read_free(a); }
};
}  // namespace

Ergebnis archiv(const QString& archivPfad, const QString& ordner, long long maxBytes, int maxEintraege, Speichern::Neuschrift::Sync sync,
                const JeDatei& jeDatei) {
    Ergebnis erg;
    const QString datei = Pfad::aufloesen(archivPfad);
    if (!QFileInfo(datei).isFile()) {
        erg.code = -1;
        return erg;
    }
    const QString ziel = Pfad::aufloesen(ordner);
    // A link as the target folder refuses the whole archive before anything is read.
    if (QFileInfo(ziel).isSymLink()) {
        erg.abgelehnt = 1;
        return erg;
    }
    if (!QFileInfo(ziel).isDir() && !Ablagerechte::ordnerPfadAnlegen(ziel)) {
        erg.schreibfehler = QStringLiteral("Der Ordner „%1“ konnte nicht angelegt werden.").arg(Pfad::anzeigen(ziel));
        return erg;
    }
    // Checked again because the path may exist as something other than a folder, such as a file.
    if (!QFileInfo(ziel).isDir()) {
        erg.abgelehnt = 1;
        return erg;
    }

    if (!archivLaden()) {  // no libarchive on this machine: the package counts as broken
        erg.abgelehnt = 1;
        erg.beschaedigt = QStringLiteral("Die Bibliothek libarchive.so.13 zum Entpacken lässt sich nicht laden.");
        return erg;
    }
    // Freed before the descriptor is closed: declared after it.
    const int fd = Einlesen::deskriptor(datei, std::numeric_limits<qint64>::max());
    const auto schliessen = qScopeGuard([fd] {
        if (fd >= 0) ::close(fd);
    });
    std::unique_ptr<archive, ArchivLoeschen> a(ar().archive_read_new());
    ar().archive_read_support_format_zip(a.get());
    // A descriptor that could not be opened is reported the same way as an unreadable archive.
    if (fd < 0 || ar().archive_read_open_fd(a.get(), fd, 64 * 1024) != ARCHIVE_OK) {
        erg.beschaedigt = QStringLiteral("Es ist kein lesbares ZIP-Archiv.");
        return erg;
    }
    long long geschrieben = 0;
    int eintraege = 0;
    archive_entry* e = nullptr;
    for (;;) {
        const int r = ar().archive_read_next_header(a.get(), &e);
        if (r == ARCHIVE_EOF) break;
        // Warnings go on; only errors below ARCHIVE_WARN stop.
        if (r < ARCHIVE_WARN) {
            erg.beschaedigt = QStringLiteral("Das Archiv ist nach %1 Einträgen beschädigt.").arg(eintraege);
            break;
        }
        // Counted before the entry is read: with maxEintraege 16, the 17th header stops the loop.
        if (++eintraege > maxEintraege) {
            erg.beschaedigt = QStringLiteral("Es enthält mehr Einträge, als die Paketliste angibt.");
            break;
        }
        const QString name = eintragName(e);
        if (ar().archive_entry_filetype(e) != AE_IFREG || ar().archive_entry_hardlink(e) || !schlichterName(name)) {
            ++erg.abgelehnt;
            continue;
        }
        const QString endgueltig = ziel + QLatin1Char('/') + name;
        const QFileInfo da(endgueltig);
        // A link or folder already standing at the target is not written through or over.
        if (da.isSymLink() || da.isDir()) {
            ++erg.abgelehnt;
            continue;
        }
        // Whole or not at all: a broken entry or a failed write leaves what stood there as it was.
        Speichern::Neuschrift aus(endgueltig, sync);
        // If the file cannot be prepared, the read loop is skipped and the check below reports the
        // reason.
        bool gut = aus.fehlerfrei();
        char puffer[64 * 1024];
        while (gut) {
            const la_ssize_t n = ar().archive_read_data(a.get(), puffer, sizeof puffer);
            if (n == 0) break;
            // A bad CRC or a broken stream comes back as a warning or an error.
            if (n < 0) {
                erg.beschaedigt = QStringLiteral("Der Eintrag „%1“ ist beschädigt.").arg(name);
                gut = false;
                break;
            }
            geschrieben += n;
            // geschrieben runs over all entries, so the budget covers the whole archive: with 100
            // bytes allowed, two 60-byte files stop in the second.
            if (geschrieben > maxBytes) {
                erg.beschaedigt = QStringLiteral("Es enthält mehr Daten, als die Paketliste angibt.");
                gut = false;
                break;
            }
            gut = aus.schreiben(puffer, n);
        }
        // The file is finished only when everything was read and written; otherwise it is left
        // unfinished.
        if (gut) gut = aus.abschliessen();
        // A write failure outranks damage and ends the loop with its own reason.
        if (!aus.fehlerfrei()) {
            erg.schreibfehler = QStringLiteral("„%1“: %2").arg(Pfad::anzeigen(endgueltig), aus.grund());
            break;
        }
        // Damage alone leaves the file unfinished and uncounted.
        if (!erg.beschaedigt.isEmpty()) break;  // what follows a damaged entry cannot be trusted
        ++erg.dateien;
        // A callback that returns false ends the loop without setting any error.
        if (!jeDatei) Warten::ereignisseVerarbeiten();
        else if (!jeDatei()) break;
    }
    return erg;
}

}  // namespace Entpacken
