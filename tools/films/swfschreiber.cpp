/*
 * Builds SWF byte streams from parts. Bits packs fields most significant bit first, and the
 * helpers write rectangles, matrices and colour transforms each at the smallest bit width that
 * holds their values. Form records absolute points as deltas from its current pen position and
 * serialises its style layers and records in tag(). Zeitleiste appends finished tags to its buffer
 * and counts frames. Film adds the defining tags and, in fertig(), wraps everything in the header,
 * either plain or with the body zlib-compressed.
 */
#include "films/swfschreiber.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace SwfBau {

namespace {

// Writes SWF bit fields into daten; bit_ is the number of bits already used in the last byte.
class Bits {
public:
    void ub(uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            // A fresh zero byte starts each group of eight bits, so bits left unused at the end of
            // a byte stay zero.
            if (bit_ == 0) daten.append('\0');
            // Bit i of v lands bit_ places below the byte's top bit. For example, ub(5, 3) on an
            // empty buffer gives 0xA0.
            if ((v >> i) & 1u) daten[daten.size() - 1] = char(uchar(daten.back()) | (0x80 >> bit_));
            bit_ = (bit_ + 1) % 8;
        }
    }
    // Keeps the low n bits of the two's complement, so sb(-1, 3) writes 111.
    void sb(int32_t v, int n) { ub(uint32_t(v) & (n >= 32 ? ~0u : ((1u << n) - 1)), n); }
    void ausrichten() { bit_ = 0; }
    // Byte fields always start on a new byte after any bit fields; u16 and u32 write the low byte
    // first.
    void u8(int v) {
        ausrichten();
        daten.append(char(v));
    }
    void u16(int v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
    }
    void farbe(const QColor& c, bool alpha) {
        u8(c.red());
        u8(c.green());
        u8(c.blue());
        if (alpha) u8(c.alpha());
    }
    QByteArray daten;

private:
    int bit_ = 0;
};

// Bits a signed field needs to hold every value.
int sBits(std::initializer_list<qint64> werte) {
    int n = 1;
    for (qint64 v : werte) {
        int b = 1;
        while (b < 32 && (v < -(qint64(1) << (b - 1)) || v >= (qint64(1) << (b - 1)))) ++b;
        n = std::max(n, b);
    }
    return n;
}
// Counts the significant bits: 0 gives 0, 5 gives 3.
int uBits(uint32_t v) {
    int n = 0;
    while (n < 32 && (v >> n) != 0) ++n;
    return n;
}

// Writes an SWF RECT: a 5-bit width, then xmin, xmax, ymin and ymax in that width. A 2000-twip
// stage from 0 needs 12 bits.
void rechteck(Bits& b, const QRect& r) {
    b.ausrichten();
    const int x0 = r.left(), x1 = r.left() + r.width(), y0 = r.top(), y1 = r.top() + r.height();
    const int n = sBits({x0, x1, y0, y1});
    b.ub(n, 5);
    b.sb(x0, n);
    b.sb(x1, n);
    b.sb(y0, n);
    b.sb(y1, n);
    b.ausrichten();
}

// Writes an SWF MATRIX in 16.16 fixed point. The scale and rotate pairs are written only when they
// differ from identity; an untranslated matrix has a translate width of 0 and no translate bits.
void matrix(Bits& b, const QTransform& m) {
    b.ausrichten();
    // A scale of 2 becomes 131072, which needs 19 bits.
    const qint64 sx = std::llround(m.m11() * 65536), sy = std::llround(m.m22() * 65536);
    const qint64 r0 = std::llround(m.m12() * 65536), r1 = std::llround(m.m21() * 65536);
    if (sx != 65536 || sy != 65536) {
        const int n = sBits({sx, sy});
        b.ub(1, 1);
        b.ub(n, 5);
        b.sb(int32_t(sx), n);
        b.sb(int32_t(sy), n);
    } else {
        b.ub(0, 1);
    }
    if (r0 != 0 || r1 != 0) {
        const int n = sBits({r0, r1});
        b.ub(1, 1);
        b.ub(n, 5);
        b.sb(int32_t(r0), n);
        b.sb(int32_t(r1), n);
    } else {
        b.ub(0, 1);
    }
    const qint64 tx = std::llround(m.dx()), ty = std::llround(m.dy());
    const int n = (tx == 0 && ty == 0) ? 0 : sBits({tx, ty});
    b.ub(n, 5);
    b.sb(int32_t(tx), n);
    b.sb(int32_t(ty), n);
    b.ausrichten();
}

// Multipliers are in 1/256, so 256 leaves a channel unchanged. The shared width takes every
// channel into account, including parts that are not written. For example, any mul of 256 forces n
// = 10.
void farbTransform(Bits& b, const Farbe& f, bool alpha) {
    b.ausrichten();
    const int k = alpha ? 4 : 3;
    bool mul = false, add = false;
    int n = 1;
    for (int i = 0; i < k; ++i) {
        mul = mul || f.mul[i] != 256;
        add = add || f.add[i] != 0;
        n = std::max(n, sBits({f.mul[i], f.add[i]}));
    }
    b.ub(add, 1);
    b.ub(mul, 1);
    b.ub(n, 4);
    if (mul)
        for (int i = 0; i < k; ++i) b.sb(f.mul[i], n);
    if (add)
        for (int i = 0; i < k; ++i) b.sb(f.add[i], n);
    b.ausrichten();
}

}  // namespace

// The short form holds lengths up to 62 and is used unless lang is set. The code takes the top 10
// bits of the first u16, so ShowFrame (code 1, length 0) becomes bytes 40 00.
QByteArray tagKopf(int code, qsizetype laenge, bool lang) {
    Bits b;
    if (laenge < 0x3F && !lang) {
        b.u16((code << 6) | int(laenge));
    } else {
        b.u16((code << 6) | 0x3F);
        b.u32(uint32_t(laenge));
    }
    return b.daten;
}

// ---- Form --------------------------------------------------------------------------------

int Form::fuellung(const QColor& farbe, FuellArt art) {
    // Adds the fill to the newest style layer and returns its 1-based index within that layer.
    stile_.back().fuellungen.push_back({farbe, art});
    return int(stile_.back().fuellungen.size());
}

int Form::linie(int breite, const QColor& farbe) {
    stile_.back().linien.push_back({breite, farbe});
    return int(stile_.back().linien.size());
}

// A value of -1 leaves that style unchanged: tag() sets a flag only for values >= 0.
void Form::stil(int f0, int f1, int l) {
    Satz s{Satz::Stil};
    s.stil0 = f0;
    s.stil1 = f1;
    s.linie = l;
    saetze_.push_back(s);
}

// Stored absolute, as SWF move-to requires. The new position makes the following edges relative to
// it.
void Form::bewegen(int x, int y) {
    Satz s{Satz::Bewegen};
    s.a = x;
    s.b = y;
    saetze_.push_back(s);
    pos_ = QPoint(x, y);
}

// Stores the delta from the pen position.
void Form::linieZu(int x, int y) {
    Satz s{Satz::Gerade};
    s.a = x - pos_.x();
    s.b = y - pos_.y();
    saetze_.push_back(s);
    pos_ = QPoint(x, y);
}

// The control point is stored relative to the pen and the anchor relative to the control point.
void Form::kurveZu(int kx, int ky, int x, int y) {
    Satz s{Satz::Kurve};
    s.a = kx - pos_.x();
    s.b = ky - pos_.y();
    s.c = x - kx;
    s.d = y - ky;
    saetze_.push_back(s);
    pos_ = QPoint(x, y);
}

// The record marks where tag() writes the new arrays. Later fuellung/linie calls fill this layer.
void Form::neueStile() {
    stile_.push_back(Stile{});
    saetze_.push_back(Satz{Satz::NeueStile});
}

// The fill goes in fill-style 1 with fill 0 cleared, and a final edge back to the first corner
// closes the polygon. An empty list adds nothing.
void Form::vieleck(const std::vector<QPoint>& ecken, int f, int l) {
    if (ecken.empty()) return;
    bewegen(ecken[0].x(), ecken[0].y());
    stil(0, f, l);
    for (size_t i = 1; i < ecken.size(); ++i) linieZu(ecken[i].x(), ecken[i].y());
    linieZu(ecken[0].x(), ecken[0].y());
}

QByteArray Form::tag(uint16_t id) const {
    Bits b;
    b.u16(id);
    // Bounds of every point, for the header of the shape.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    {
        // Only move targets and anchors count; curve control points and line widths are left out.
        // Without points the bounds are 0,0,0,0.
        QPoint p;
        bool erst = true;
        auto nimm = [&](QPoint q) {
            if (erst) {
                minX = maxX = q.x();
                minY = maxY = q.y();
                erst = false;
            }
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        };
        for (const Satz& s : saetze_) {
            if (s.art == Satz::Bewegen) p = QPoint(s.a, s.b);
            else if (s.art == Satz::Gerade) p += QPoint(s.a, s.b);
            else if (s.art == Satz::Kurve) p += QPoint(s.a + s.c, s.b + s.d);
            else continue;
            nimm(p);
        }
    }
    rechteck(b, QRect(minX, minY, maxX - minX, maxY - minY));
    // DefineShape3 stores colours as RGBA, the older shape tags as RGB.
    const bool alpha = version_ >= 3;
    size_t ebene = 0;
    auto anzahl = [&](int n) {
        // The 0xFF escape followed by a u16 count exists only from DefineShape2 on.
        if (n >= 0xFF && version_ >= 2) {
            b.u8(0xFF);
            b.u16(n);
        } else {
            b.u8(n);
        }
    };
    auto stileSchreiben = [&](const Stile& st) {
        const int nf = int(st.fuellungen.size());
        anzahl(nf);
        for (const auto& [farbe, art] : st.fuellungen) {
            b.u8(art);
            if (art == Voll) {
                b.farbe(farbe, alpha);
            } else if (art == Verlauf) {
                matrix(b, QTransform::fromScale(0.05, 0.05));
                // Gradient from the fill colour at ratio 0 to white at ratio 255.
                b.u8(2);  // pad spread, normal interpolation, two stops
                b.u8(0);
                b.farbe(farbe, alpha);
                b.u8(255);
                b.farbe(Qt::white, alpha);
            } else {
                // Bitmap fill with character id 0xFFFF and an identity matrix.
                b.u16(0xFFFF);
                matrix(b, QTransform());
            }
        }
        const int nl = int(st.linien.size());
        anzahl(nl);
        for (const auto& [breite, farbe] : st.linien) {
            b.u16(breite);
            b.farbe(farbe, alpha);
        }
        // The index fields hold every index the records of this layer use, even one out of range.
        uint32_t hoechsteF = uint32_t(nf), hoechsteL = uint32_t(nl);
        size_t e = 0;
        for (const Satz& s : saetze_) {
            if (s.art == Satz::NeueStile) ++e;
            if (e != ebene || s.art != Satz::Stil) continue;
            hoechsteF = std::max({hoechsteF, uint32_t(std::max(0, s.stil0)), uint32_t(std::max(0, s.stil1))});
            hoechsteL = std::max(hoechsteL, uint32_t(std::max(0, s.linie)));
        }
        const int fb = uBits(hoechsteF), lb = uBits(hoechsteL);
        b.ub(fb, 4);
        b.ub(lb, 4);
        return std::pair{fb, lb};
    };
    // Layer 0 is written before all records. Each NeueStile record replaces fb and lb for the
    // records after it.
    auto [fb, lb] = stileSchreiben(stile_[0]);
    for (const Satz& s : saetze_) {
        switch (s.art) {
        case Satz::Stil:
        case Satz::Bewegen: {
            // Style-change record: type bit 0, the new-styles flag 0, then the line, fill1, fill0
            // and move flags. A Bewegen record keeps its styles at -1, so it carries only the
            // move.
            const bool f0 = s.stil0 >= 0, f1 = s.stil1 >= 0, l = s.linie >= 0, mv = s.art == Satz::Bewegen;
            b.ub(0, 1);
            b.ub(0, 1);
            b.ub(l, 1);
            b.ub(f1, 1);
            b.ub(f0, 1);
            b.ub(mv, 1);
            if (mv) {
                const int n = sBits({s.a, s.b});
                b.ub(n, 5);
                b.sb(s.a, n);
                b.sb(s.b, n);
            }
            if (f0) b.ub(s.stil0, fb);
            if (f1) b.ub(s.stil1, fb);
            if (l) b.ub(s.linie, lb);
            break;
        }
        case Satz::NeueStile: {
            b.ub(0, 1);
            // With the type bit 0, flags 0x10 set only the new-styles flag; the next layer's
            // arrays and widths follow directly.
            b.ub(0x10, 5);
            std::tie(fb, lb) = stileSchreiben(stile_[++ebene]);
            break;
        }
        case Satz::Gerade: {
            // Straight edge: the width is stored minus 2, so at least 2. Both deltas are written
            // only when both are non-zero; otherwise a vertical or horizontal flag and one delta
            // are written. A zero-length edge goes out as vertical with dy 0.
            const int n = std::max(2, sBits({s.a, s.b}));
            b.ub(1, 1);
            b.ub(1, 1);
            b.ub(n - 2, 4);
            if (s.a != 0 && s.b != 0) {
                b.ub(1, 1);
                b.sb(s.a, n);
                b.sb(s.b, n);
            } else if (s.a == 0) {
                b.ub(0, 1);
                b.ub(1, 1);
                b.sb(s.b, n);
            } else {
                b.ub(0, 1);
                b.ub(0, 1);
                b.sb(s.a, n);
            }
            break;
        }
        case Satz::Kurve: {
            // Curved edge: type 1 and straight flag 0, then control and anchor deltas at one
            // shared width.
            const int n = std::max(2, sBits({s.a, s.b, s.c, s.d}));
            b.ub(1, 1);
            b.ub(0, 1);
            b.ub(n - 2, 4);
            b.sb(s.a, n);
            b.sb(s.b, n);
            b.sb(s.c, n);
            b.sb(s.d, n);
            break;
        }
        }
    }
    // Type 0 with all five flags clear ends the records.
    b.ub(0, 6);  // end of shape
    b.ausrichten();
    // 32 DefineShape3, 22 DefineShape2, 2 DefineShape. The long header is always used.
    const int code = version_ >= 3 ? 32 : version_ == 2 ? 22 : 2;
    return tagKopf(code, b.daten.size(), true) + b.daten;
}

// ---- Zeitleiste --------------------------------------------------------------------------

void Zeitleiste::platzieren(const Platz& p) {
    // PlaceObject2 flag byte. The optional fields follow in the order of their flags, and the
    // colour transform includes alpha.
    Bits b;
    int flags = 0;
    if (p.verschieben) flags |= 0x01;
    if (p.zeichen) flags |= 0x02;
    if (p.matrix) flags |= 0x04;
    if (p.farbe) flags |= 0x08;
    if (p.clipTiefe) flags |= 0x40;
    b.u8(flags);
    b.u16(p.tiefe);
    if (p.zeichen) b.u16(*p.zeichen);
    if (p.matrix) matrix(b, *p.matrix);
    if (p.farbe) farbTransform(b, *p.farbe, true);
    if (p.clipTiefe) b.u16(*p.clipTiefe);
    daten_ += tagKopf(26, b.daten.size()) + b.daten;
}

// PlaceObject (code 4): character, depth, matrix and an optional RGB-only colour transform.
void Zeitleiste::platzieren1(uint16_t zeichen, uint16_t tiefe, const QTransform& m, const std::optional<Farbe>& f) {
    Bits b;
    b.u16(zeichen);
    b.u16(tiefe);
    matrix(b, m);
    if (f) farbTransform(b, *f, false);
    daten_ += tagKopf(4, b.daten.size()) + b.daten;
}

void Zeitleiste::entfernen(uint16_t tiefe) {
    Bits b;
    b.u16(tiefe);
    daten_ += tagKopf(28, 2) + b.daten;
}

void Zeitleiste::entfernen1(uint16_t zeichen, uint16_t tiefe) {
    Bits b;
    b.u16(zeichen);
    b.u16(tiefe);
    daten_ += tagKopf(5, 4) + b.daten;
}

// DoAction (code 12) with stop (0x07) or play (0x06), each followed by the 0 end action.
void Zeitleiste::anhalten() { daten_ += tagKopf(12, 2) + QByteArray("\x07\x00", 2); }

void Zeitleiste::abspielen() { daten_ += tagKopf(12, 2) + QByteArray("\x06\x00", 2); }

void Zeitleiste::bildZeigen() {
    daten_ += tagKopf(1, 0);
    // The count goes into the header frame count of a sprite or film.
    ++bilder_;
}

void Zeitleiste::roh(int code, const QByteArray& inhalt, bool lang) { daten_ += tagKopf(code, inhalt.size(), lang) + inhalt; }

// ---- Film --------------------------------------------------------------------------------

void Film::hintergrund(const QColor& c) {
    Bits b;
    b.farbe(c, false);
    daten_ += tagKopf(9, 3) + b.daten;
}

void Film::form(uint16_t id, const Form& f) { daten_ += f.tag(id); }

void Film::sprite(uint16_t id, const Zeitleiste& inhalt) {
    Bits b;
    b.u16(id);
    b.u16(inhalt.bilder());
    // DefineSprite body: id, frame count, the sprite's own tags and an End tag.
    const QByteArray rumpf = b.daten + inhalt.daten() + tagKopf(0, 0);
    daten_ += tagKopf(39, rumpf.size(), true) + rumpf;
}

QByteArray Film::fertig(bool gepackt) const {
    Bits kopf;
    rechteck(kopf, buehne_);
    // Frame rate in 8.8 fixed point: 20 becomes 5120. A rate of 0 writes 0.
    kopf.u16(int(std::lround(rate_ * 256)));
    kopf.u16(bilder_);
    const QByteArray rumpf = kopf.daten + daten_ + tagKopf(0, 0);
    Bits b;
    b.u8(gepackt ? 'C' : 'F');
    b.u8('W');
    b.u8('S');
    b.u8(8);
    // File length counts the 8 header bytes plus the uncompressed body, even when packed.
    b.u32(uint32_t(8 + rumpf.size()));
    if (!gepackt) return b.daten + rumpf;
    // Only the part after the 8 header bytes is compressed, at level 9. n arrives as the buffer
    // size and returns as the compressed length.
    uLongf n = compressBound(uLong(rumpf.size()));
    QByteArray z(qsizetype(n), '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(rumpf.constData()),
              uLong(rumpf.size()), 9);
    z.resize(qsizetype(n));
    return b.daten + z;
}

}  // namespace SwfBau
