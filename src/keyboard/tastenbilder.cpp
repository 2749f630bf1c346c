/*
 * Finds and decodes the key pictures of a layout, with two caches in between: QPixmapCache for
 * finished pixmaps and a Bildvorrat for images decoded ahead. vorladen queues, for the child's
 * layout, every picture not yet held as a pixmap. bild later takes the pixmap from QPixmapCache,
 * else the pre-decoded image from the Bildvorrat, else decodes the file itself, then stores the
 * pixmap. Both use the same key of path, modification time and size.
 */
#include "keyboard/tastenbilder.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "platform/bildvorrat.h"
#include "platform/einlesen.h"
#include "platform/pfade.h"

namespace {

// A picture is known by its file as it is now: a file replaced is decoded anew.
QString schluessel(const QFileInfo& info) {
    // A replaced file with a different time or size gets a new key, so the old pixmap is missed
    // rather than shown.
    return QStringLiteral("taste|%1|%2|%3").arg(info.filePath()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

// In the form a pixmap keeps, so that making one on the window thread takes the pixels as they are.
QImage lesen(const QString& datei) {
    QImage bild = Einlesen::bildOderMelden(datei);
    if (bild.isNull()) return QImage();
    bild.convertTo(bild.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return bild;
}

Bildvorrat& vorrat() {
    // Made on first use and shared by vorladen and bild.
    static Bildvorrat v;
    return v;
}

}  // namespace

namespace Tastenbilder {

QString datei(int taste, const Wert& variante, QHash<int, QString>& ordner) {
    const QString pfad = Tastaturdatei::bildpfad(taste, variante);
    if (pfad.isEmpty()) return QString();
    const int n = Tastaturdatei::variantenNummer(variante);
    auto o = ordner.constFind(n);
    // Each picture set's folder is resolved on disk once per ordner map and reused for that set's
    // other keys.
    if (o == ordner.cend()) o = ordner.insert(n, Pfad::aufloesen(DatenablagePfad + QStringLiteral("Zodevivaz\\") + QString::number(n)));
    const QString genau = *o + QLatin1Char('/') + Tastentabelle::name(taste) + QStringLiteral(".gif");
    if (QFileInfo(genau).isFile()) return genau;
    // Only when the file name's letter case differs on disk.
    const QString gefunden = Pfad::aufloesen(pfad);
    // "" when no file exists under either name.
    return QFileInfo(gefunden).isFile() ? gefunden : QString();
}

QPixmap bild(const QString& datei) {
    const QFileInfo info(datei);
    // Not a file: a null pixmap, and nothing is cached.
    if (!info.isFile()) return QPixmap();
    const QString s = schluessel(info);
    QPixmap ergebnis;
    if (QPixmapCache::find(s, &ergebnis)) return ergebnis;
    // nehmen hands over an image decoded ahead under the same key, if there is one; decoding here
    // is the fallback.
    QImage gelesen = vorrat().nehmen(s);
    if (gelesen.isNull()) gelesen = lesen(datei);
    if (gelesen.isNull()) return QPixmap();
    ergebnis = QPixmap::fromImage(std::move(gelesen));
    QPixmapCache::insert(s, ergebnis);
    return ergebnis;
}

void vorladen() {
    const Tastaturdatei::Belegung belegung = Tastaturdatei::laden();
    QHash<int, QString> ordner;
    QList<QPair<QString, Bildvorrat::Macher>> liste;
    for (int k = 1; k <= Tastentabelle::AnzahlTasten; ++k) {
        const QString d = datei(k, belegung.variante(k), ordner);
        if (d.isEmpty()) continue;
        const QString s = schluessel(QFileInfo(d));
        QPixmap schon;
        // Pictures already held as pixmaps are skipped; the others are queued with a job that
        // decodes the file when it runs.
        if (!QPixmapCache::find(s, &schon)) liste << qMakePair(s, Bildvorrat::Macher([d] { return lesen(d); }));
    }
    vorrat().anlegen(liste);
}

}  // namespace Tastenbilder
