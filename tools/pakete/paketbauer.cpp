#include "pakete/paketbauer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <archive.h>
#include <archive_entry.h>
#include <algorithm>

#include "platform/cp1252.h"
#include "platform/speichern.h"

namespace Paketbauer {

namespace {
// A fixed time for every entry, so that the packages are byte for byte the same each time.
constexpr time_t festeZeit = 1767225600;  // 2026-01-01

bool fehlerMelden(QString* fehler, const QString& text) {
    if (fehler) *fehler = text;
    return false;
}
}  // namespace

bool zipSchreiben(const QString& datei, const QList<Eintrag>& eintraege, bool komprimieren) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    if (komprimieren) archive_write_zip_set_compression_deflate(a);
    else archive_write_zip_set_compression_store(a);
    if (archive_write_open_filename(a, QFile::encodeName(datei).constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    bool gut = true;
    for (const Eintrag& e : eintraege) {
        archive_entry* ae = archive_entry_new();
        archive_entry_set_pathname(ae, e.name.constData());
        archive_entry_set_mtime(ae, festeZeit, 0);
        archive_entry_set_uid(ae, 0);
        archive_entry_set_gid(ae, 0);
        if (!e.verweis.isEmpty()) {
            archive_entry_set_filetype(ae, AE_IFLNK);
            archive_entry_set_perm(ae, 0777);
            archive_entry_set_symlink(ae, e.verweis.constData());
            archive_entry_set_size(ae, 0);
        } else {
            archive_entry_set_filetype(ae, AE_IFREG);
            archive_entry_set_perm(ae, 0644);
            archive_entry_set_size(ae, e.daten.size());
        }
        gut = archive_write_header(a, ae) == ARCHIVE_OK;
        if (gut && e.verweis.isEmpty() && !e.daten.isEmpty())
            gut = archive_write_data(a, e.daten.constData(), e.daten.size()) == e.daten.size();
        archive_entry_free(ae);
        if (!gut) break;
    }
    gut = archive_write_close(a) == ARCHIVE_OK && gut;
    archive_write_free(a);
    return gut;
}

bool packen(const QString& ablageAngabe, const QString& ausAngabe, int pakete, QString* fehler) {
    // Relative folders are taken from the working folder, once: the walk below names files by absolute paths.
    const QString ablage = QDir(ablageAngabe).absolutePath();
    const QString aus = QDir(ausAngabe).absolutePath();
    const QDir wurzel(ablage);
    if (!wurzel.exists()) return fehlerMelden(fehler, QStringLiteral("Ablage fehlt: ") + ablage);
    // Markers of the run command at the top, and the write layer's locks and leftovers anywhere (a folder
    // left half made by a power cut too, with what is in it), are no part of the store.
    auto auslassen = [](const QString& r) {
        const QStringList teile = r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        return r.startsWith(QLatin1Char('.')) || std::any_of(teile.cbegin(), teile.cend(), Speichern::eigeneDatei);
    };
    QStringList relativ;
    QSet<QString> gefuellt;  // folders that hold a packed file somewhere below
    QDirIterator it(ablage, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString r = wurzel.relativeFilePath(it.next());
        if (auslassen(r)) continue;
        relativ << r;
        for (int i = r.indexOf(QLatin1Char('/')); i >= 0; i = r.indexOf(QLatin1Char('/'), i + 1)) gefuellt.insert(r.left(i + 1));
    }
    if (relativ.isEmpty() || pakete < 1) return fehlerMelden(fehler, QStringLiteral("nichts zu packen"));
    // Empty folders (a class without children yet) get a line of their own, their path ending in a separator:
    // the download makes them. Only the innermost of nested empty folders needs one.
    QStringList leer;
    QDirIterator ordner(ablage, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (ordner.hasNext()) {
        const QString r = wurzel.relativeFilePath(ordner.next()) + QLatin1Char('/');
        if (gefuellt.contains(r) || auslassen(r)) continue;
        leer << r;
    }
    leer.removeIf([&leer](const QString& o) {
        return std::any_of(leer.cbegin(), leer.cend(), [&o](const QString& tiefer) { return tiefer != o && tiefer.startsWith(o); });
    });
    const int dateiZahl = static_cast<int>(relativ.size());
    pakete = std::min(pakete, dateiZahl);
    relativ << leer;
    std::sort(relativ.begin(), relativ.end());
    QDir().mkpath(aus);

    QByteArray liste;
    QList<Eintrag> inhalt;
    int paket = 1;
    int dateiNr = 0;  // files so far: they alone are shared out among the packages
    for (int i = 0; i < relativ.size(); ++i) {
        const bool istOrdner = relativ[i].endsWith(QLatin1Char('/'));
        QByteArray daten;
        if (!istOrdner) {
            // Whole files in order; package p takes the p-th share, so the last line lies in the last package.
            const int p = 1 + static_cast<int>(static_cast<long long>(dateiNr++) * pakete / dateiZahl);
            if (p != paket) {
                if (!zipSchreiben(aus + QStringLiteral("/DV%1.zip").arg(paket), inhalt))
                    return fehlerMelden(fehler, QStringLiteral("DV%1.zip lässt sich nicht schreiben").arg(paket));
                inhalt.clear();
                paket = p;
            }
            QFile f(wurzel.filePath(relativ[i]));
            if (!f.open(QIODevice::ReadOnly)) return fehlerMelden(fehler, QStringLiteral("nicht lesbar: ") + relativ[i]);
            daten = f.readAll();
        }
        QString windows = relativ[i];
        windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QByteArray name = Cp1252::kodieren(windows);
        if (Cp1252::dekodieren(name) != windows || daten.size() > 999999999)
            return fehlerMelden(fehler, QStringLiteral("passt nicht in die Liste: ") + relativ[i]);
        const int n = i + 1;
        liste += QStringLiteral("%1;%2;%3;").arg(paket, 3).arg(n, 6).arg(daten.size(), 9).toLatin1() + name + "\r\n";
        if (!istOrdner) inhalt.append({QByteArray("D") + QByteArray::number(n) + ".qz3", daten, {}});
    }
    if (!zipSchreiben(aus + QStringLiteral("/DV%1.zip").arg(paket), inhalt))
        return fehlerMelden(fehler, QStringLiteral("DV%1.zip lässt sich nicht schreiben").arg(paket));
    QFile lst(aus + QStringLiteral("/QZ3DG.lst"));
    if (!lst.open(QIODevice::WriteOnly | QIODevice::Truncate) || lst.write(liste) != liste.size())
        return fehlerMelden(fehler, QStringLiteral("QZ3DG.lst lässt sich nicht schreiben"));
    lst.close();
    if (!zipSchreiben(aus + QStringLiteral("/QZ3DG.zip"), {{QByteArrayLiteral("QZ3DG.lst"), liste, {}}}))
        return fehlerMelden(fehler, QStringLiteral("QZ3DG.zip lässt sich nicht schreiben"));
    return true;
}

}  // namespace Paketbauer
