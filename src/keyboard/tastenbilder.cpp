#include "keyboard/tastenbilder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QSet>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "platform/pfade.h"

namespace {

// A picture is known by its file as it is now: a file replaced is decoded anew.
QString schluessel(const QFileInfo& info) {
    return QStringLiteral("taste|%1|%2|%3").arg(info.filePath()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

// In the form a pixmap keeps, so that making one on the window thread takes the pixels as they are.
QImage lesen(const QString& datei) {
    QImage bild;
    if (!QImageReader(datei).read(&bild)) return QImage();
    bild.convertTo(bild.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return bild;
}

// Pictures decoded ahead on a thread of their own, until a keyboard takes them.
struct Vorrat {
    std::mutex sperre;
    std::condition_variable fertigMeldung;
    QHash<QString, QImage> fertig;
    QSet<QString> offen;  // listed, not yet decoded
    std::thread faden;
};
Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

void fadenBeenden() {
    if (vorrat().faden.joinable()) vorrat().faden.join();
}

}  // namespace

namespace Tastenbilder {

QString datei(int taste, const Wert& variante, QHash<int, QString>& ordner) {
    const QString pfad = Tastaturdatei::bildpfad(taste, variante);
    if (pfad.isEmpty()) return QString();
    const int n = Tastaturdatei::variantenNummer(variante);
    auto o = ordner.constFind(n);
    if (o == ordner.cend()) o = ordner.insert(n, Pfad::aufloesen(DatenablagePfad + QStringLiteral("Zodevivaz\\") + QString::number(n)));
    const QString genau = *o + QLatin1Char('/') + Tastentabelle::name(taste) + QStringLiteral(".gif");
    if (QFileInfo(genau).isFile()) return genau;
    // Only when the file name's letter case differs on disk.
    const QString gefunden = Pfad::aufloesen(pfad);
    return QFileInfo(gefunden).isFile() ? gefunden : QString();
}

QPixmap bild(const QString& datei) {
    const QFileInfo info(datei);
    if (!info.isFile()) return QPixmap();
    const QString s = schluessel(info);
    QPixmap ergebnis;
    if (QPixmapCache::find(s, &ergebnis)) return ergebnis;
    QImage gelesen;
    {
        Vorrat& v = vorrat();
        std::unique_lock l(v.sperre);
        // The thread is at it: waiting costs less than decoding it twice.
        v.fertigMeldung.wait(l, [&] { return !v.offen.contains(s); });
        gelesen = v.fertig.take(s);
    }
    if (gelesen.isNull()) gelesen = lesen(datei);
    if (gelesen.isNull()) return QPixmap();
    ergebnis = QPixmap::fromImage(std::move(gelesen));
    QPixmapCache::insert(s, ergebnis);
    return ergebnis;
}

void vorladen() {
    const Tastaturdatei::Belegung belegung = Tastaturdatei::laden();
    QHash<int, QString> ordner;
    QList<QPair<QString, QString>> liste;  // file, key
    for (int k = 1; k <= Tastentabelle::AnzahlTasten; ++k) {
        const QString d = datei(k, belegung.variante(k), ordner);
        if (d.isEmpty()) continue;
        const QString s = schluessel(QFileInfo(d));
        QPixmap schon;
        if (!QPixmapCache::find(s, &schon)) liste << qMakePair(d, s);
    }
    Vorrat& v = vorrat();
    fadenBeenden();
    {
        std::lock_guard l(v.sperre);
        for (auto it = liste.begin(); it != liste.end();) {
            if (v.fertig.contains(it->second) || v.offen.contains(it->second)) {
                it = liste.erase(it);
                continue;
            }
            v.offen.insert(it->second);
            ++it;
        }
    }
    if (liste.isEmpty()) return;
    [[maybe_unused]] static const bool angemeldet = (qAddPostRoutine(fadenBeenden), true);
    v.faden = std::thread([liste] {
        Vorrat& v = vorrat();
        for (const auto& [d, s] : liste) {
            QImage b = lesen(d);
            std::lock_guard l(v.sperre);
            if (!b.isNull()) v.fertig.insert(s, std::move(b));
            v.offen.remove(s);
            v.fertigMeldung.notify_all();
        }
    });
}

}  // namespace Tastenbilder
