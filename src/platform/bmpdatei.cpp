#include "platform/bmpdatei.h"

#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <cstring>
#include <unistd.h>
#include <utility>

#include "platform/bild.h"
#include "platform/einlesen.h"

namespace {

constexpr int kMaxSeite = 10000;                   // pixels per side
constexpr qint64 kMaxDatei = 256LL * 1024 * 1024;  // bytes
constexpr int kStreifenHoehe = 32;                 // rows read and drawn at a time

QImage allgemein(QIODevice* datei) {
    QImageReader leser(datei);
    nurFormat(leser, "bmp");
    const QSize s = leser.size();
    if (!s.isValid() || s.width() > kMaxSeite || s.height() > kMaxSeite) return QImage();
    QImage bild = leser.read();
    if (!bild.isNull() && !bild.hasAlphaChannel()) bild.convertTo(QImage::Format_RGB888);
    return bild;
}

using BmpDatei::Aufbau;

// The layout of the file, checked against its size.
Aufbau aufbauLesen(QFile& f) {
    Aufbau a;
    if (f.size() > kMaxDatei) return a;
    uchar kopf[54];
    const qint64 gelesen = f.read(reinterpret_cast<char*>(kopf), sizeof kopf);
    if (gelesen < 2 || kopf[0] != 'B' || kopf[1] != 'M') return a;
    a.art = Aufbau::Andere;
    if (gelesen != qint64(sizeof kopf)) return a;
    const quint32 datenAb = qFromLittleEndian<quint32>(kopf + 10);
    const quint32 kopfLaenge = qFromLittleEndian<quint32>(kopf + 14);
    const qint32 breite = qFromLittleEndian<qint32>(kopf + 18);
    const qint32 hoehe = qFromLittleEndian<qint32>(kopf + 22);
    const quint16 ebenen = qFromLittleEndian<quint16>(kopf + 26);
    const quint16 bits = qFromLittleEndian<quint16>(kopf + 28);
    const quint32 kompression = qFromLittleEndian<quint32>(kopf + 30);
    if (kopfLaenge < 40 || ebenen != 1 || bits != 24 || kompression != 0) return a;
    a.art = Aufbau::Keine;
    const qint64 h = hoehe > 0 ? hoehe : -qint64(hoehe);
    if (breite <= 0 || breite > kMaxSeite || h <= 0 || h > kMaxSeite) return a;
    a.zeile = (qint64(breite) * 3 + 3) & ~qint64(3);
    if (datenAb < 14 + qint64(kopfLaenge) || datenAb + a.zeile * h > f.size()) return a;
    a.art = Aufbau::Rgb24;
    a.datenAb = datenAb;
    a.vonUnten = hoehe > 0;
    a.groesse = QSize(breite, int(h));
    return a;
}

// Reads count pixels of the picture's row y from column x into ziel, red first; false when the file
// has them no more.
bool zeileLesen(QFile& f, const Aufbau& a, int y, int x, int anzahl, uchar* ziel) {
    const qint64 reihe = a.vonUnten ? a.groesse.height() - 1 - y : y;
    const qint64 laenge = qint64(anzahl) * 3;
    if (::pread(f.handle(), ziel, size_t(laenge), a.datenAb + reihe * a.zeile + qint64(x) * 3) != laenge) return false;
    for (qint64 i = 0; i < laenge; i += 3) std::swap(ziel[i], ziel[i + 2]);  // stored blue first
    return true;
}

// A row of the file (blue, green, red) in the window's pixel form, which keeps the same bytes in that
// order with an opaque fourth: four pixels from three words at a time, the first paint of a window
// converts half a million of them.
void zeileWandeln(const uchar* q, QRgb* z, int anzahl) {
    int x = 0;
    for (; x + 4 <= anzahl; x += 4, q += 12) {
        quint32 w[3];
        std::memcpy(w, q, sizeof w);
        w[0] = qFromLittleEndian(w[0]);
        w[1] = qFromLittleEndian(w[1]);
        w[2] = qFromLittleEndian(w[2]);
        z[x] = 0xff000000u | (w[0] & 0xffffffu);
        z[x + 1] = 0xff000000u | (w[0] >> 24) | ((w[1] & 0xffffu) << 8);
        z[x + 2] = 0xff000000u | (w[1] >> 16) | ((w[2] & 0xffu) << 16);
        z[x + 3] = 0xff000000u | (w[2] >> 8);
    }
    for (; x < anzahl; ++x, q += 3) z[x] = qRgb(q[2], q[1], q[0]);
}

}  // namespace

namespace BmpDatei {

QImage lesen(const QString& datei) {
    QFile f;
    if (!Einlesen::oeffnen(f, datei, kMaxDatei, nullptr, QIODevice::Unbuffered)) return QImage();
    const Aufbau a = aufbauLesen(f);
    if (a.art == Aufbau::Andere) return f.seek(0) ? allgemein(&f) : QImage();
    if (a.art != Aufbau::Rgb24) return QImage();
    QImage bild(a.groesse, QImage::Format_RGB888);
    if (bild.isNull()) return QImage();
    for (int y = 0; y < a.groesse.height(); ++y)
        if (!zeileLesen(f, a, y, 0, a.groesse.width(), bild.scanLine(y))) return QImage();
    return bild;
}

bool Streifen::oeffnen(const QString& datei) {
    datei_.close();
    if (!Einlesen::oeffnen(datei_, datei, kMaxDatei, nullptr, QIODevice::Unbuffered)) return false;
    aufbau_ = aufbauLesen(datei_);
    if (aufbau_.art != Aufbau::Rgb24) datei_.close();
    return offen();
}

void Streifen::malen(QPainter& p, const QRect& bereich, const QColor& ersatz) {
    const QRect r = bereich & QRect(QPoint(0, 0), aufbau_.groesse);
    if (r.isEmpty() || !offen()) return;
    // A strip of whole rows is read with one call and turned into the window's own pixel form, so that
    // drawing it is a copy. Both buffers are kept: painting makes no new memory.
    const qint64 zeile = aufbau_.zeile;
    if (roh_.size() < kStreifenHoehe * zeile) roh_.resize(kStreifenHoehe * zeile);
    if (puffer_.isNull()) puffer_ = QImage(aufbau_.groesse.width(), kStreifenHoehe, QImage::Format_RGB32);
    const QRgb leer = ersatz.rgb();
    for (int y = r.top(); y <= r.bottom(); y += kStreifenHoehe) {
        const int n = std::min(kStreifenHoehe, r.bottom() + 1 - y);
        // Bottom-up files keep these rows in the opposite order, ending with row y.
        const qint64 ersteReihe = aufbau_.vonUnten ? aufbau_.groesse.height() - (y + n) : y;
        const qint64 gelesen = ::pread(datei_.handle(), roh_.data(), size_t(n * zeile), aufbau_.datenAb + ersteReihe * zeile);
        for (int i = 0; i < n; ++i) {
            const qint64 imBlock = aufbau_.vonUnten ? n - 1 - i : i;
            auto* z = reinterpret_cast<QRgb*>(puffer_.scanLine(i));
            if ((imBlock + 1) * zeile > gelesen) {  // the file has this row no more
                std::fill(z, z + r.width(), leer);
                continue;
            }
            zeileWandeln(reinterpret_cast<const uchar*>(roh_.constData()) + imBlock * zeile + qint64(r.left()) * 3, z, r.width());
        }
        p.drawImage(QPoint(r.left(), y), puffer_, QRect(0, 0, r.width(), n));
    }
}

void Hintergrund::laden(const QString& datei, QSize fenster) {
    bild_ = QImage();
    if (!streifen_.oeffnen(datei) || streifen_.groesse() != fenster) {
        streifen_.schliessen();
        bild_ = lesen(datei);
    }
}

void Hintergrund::malen(QPainter& p, const QRegion& bereich, const QRect& fenster, const QColor& ersatz) {
    if (streifen_.offen()) {
        for (const QRect& r : bereich) streifen_.malen(p, r, ersatz);
    } else if (!bild_.isNull()) {
        p.drawImage(fenster, bild_);
    } else {
        p.fillRect(fenster, ersatz);
    }
}

}  // namespace BmpDatei
