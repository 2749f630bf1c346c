// Fuzz target: writing films (SWF). Read, played and drawn at the first, a middle and the last frame.
#include <QImage>
#include <QPainter>

#include "fuzz.h"
#include "platform/film/swf.h"
#include "platform/film/swfablauf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    Fuzz::anwendung();
    const auto film = Swf::lesen(QByteArray(reinterpret_cast<const char*>(daten), qsizetype(qMin<size_t>(laenge, Swf::maxDateiBytes))));
    if (!film) return 0;
    Swf::Ablauf a(film);
    const int n = std::min(film->bilderzahl(), 64);
    QImage bild(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int k = 0; k < n; ++k) {
        if (k == 0 || k == n / 2 || k == n - 1) {
            QPainter p(&bild);
            a.zeichnen(p, QRectF(0, 0, 64, 48));
        }
        a.takt();
    }
    return 0;
}
