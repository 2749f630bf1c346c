// Window backgrounds from BMP files.
#pragma once

#include <QFile>
#include <QImage>
#include <QRegion>
#include <QString>

class QPainter;

namespace BmpDatei {

// The picture of an uncompressed 24-bit BMP file as QImage::Format_RGB888 (a third less memory than the
// 32-bit images the general reader makes, and no second copy while converting); any other BMP through
// the general reader. A null image when the file is missing, damaged or larger than the budget.
QImage lesen(const QString& datei);

// Where an uncompressed 24-bit BMP file keeps its pixels.
struct Aufbau {
    enum Art { Keine, Andere, Rgb24 } art = Keine;  // Andere: a BMP of another kind
    qint64 datenAb = 0;
    qint64 zeile = 0;  // bytes a row takes in the file
    bool vonUnten = true;
    QSize groesse;
};

// A background painted straight from its uncompressed 24-bit BMP file, the rows a paint needs read
// then: the window keeps no copy of the picture in memory.
class Streifen {
public:
    bool oeffnen(const QString& datei);  // false for any other kind of file
    bool offen() const { return datei_.isOpen(); }
    void schliessen() { datei_.close(); }
    QSize groesse() const { return aufbau_.groesse; }
    // Paints the picture's pixels of the area at the same place; rows the file no longer has in the colour.
    void malen(QPainter& p, const QRect& bereich, const QColor& ersatz);

private:
    QFile datei_;
    Aufbau aufbau_;
    QByteArray roh_;
    QImage puffer_;
};

// A window's background: painted from its file where the picture fits the window as it is, else decoded
// once when loaded (decoding the whole picture before the first paint took longer than loading the rest).
class Hintergrund {
public:
    void laden(const QString& datei, QSize fenster);
    // The area of the window, the picture stretched over `fenster`; the colour where there is none.
    void malen(QPainter& p, const QRegion& bereich, const QRect& fenster, const QColor& ersatz);

private:
    Streifen streifen_;
    QImage bild_;
};

}  // namespace BmpDatei
