/*
 * Provides two helpers: one turns a picture into BMP bytes, and one checks whether a record file
 * still holds only a fresh account's values before sample data may replace it.
 */
#include "datagen/dateihilfen.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace Dateihilfen {

QByteArray bmp(const QImage& b) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // A failed save is not reported here, so it shows only as an empty array.
    b.save(&puffer, "BMP");
    return daten;
}

bool nochNeu(const QString& datei, int saetze, double neuWert) {
    QFile f(Pfad::aufloesen(datei));
    // A file that is missing or cannot be opened counts as new.
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray alt = f.read(qint64(Satzlaenge) * saetze);
    try {
        // The file is read up to the requested number of records and checked record by record. A
        // shorter tail is decoded as it stands.
        for (int r = 0; r * Satzlaenge < alt.size(); ++r)
            if (Satz::dekodiereWert(alt.mid(r * Satzlaenge, Satzlaenge)).zahl() != neuWert) return false;
    } catch (const LaufzeitFehler&) {
        return false;
    }
    return true;
}

}  // namespace Dateihilfen
