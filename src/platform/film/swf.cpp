/*
 * Parses SWF data into a Film. It checks the FWS or CWS signature, inflates a CWS body with zlib
 * up to maxEntpacktBytes, reads the stage rectangle, frame rate and stored frame count, then walks
 * the tag stream with Leser. tagsLesen turns shape tags into Form entries, place, remove and
 * action tags into per-frame Befehl lists, and sprite tags into nested Zeitleiste entries. One
 * Zustand counts edges, commands and frames across all timelines, so these limits hold for the
 * whole film. Shapes become QPainterPath layers: edges are grouped per fill style and joined into
 * closed contours.
 */
#include "platform/einlesen.h"
#include "platform/film/swf.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <zlib.h>

namespace Swf {

namespace {

constexpr int standardTaktMs = 1000 / 12;  // the usual rate of films that give none
constexpr int maxBefehle = 200'000;        // control tags of all timelines
constexpr int maxBilderGesamt = 262'144;   // frames of all timelines

// Bounded little-endian reader with SWF's bit fields. A read past the end sets the fault and gives 0.
class Leser {
public:
    // A negative size becomes 0, so such a reader faults on its first read.
    Leser(const uint8_t* d, qint64 n) : d_(d), n_(std::max<qint64>(0, n)) {}

    bool fehler() const { return fehler_; }
    // A partly read byte counts as used: after three bits of a 10-byte reader, rest is 9. After a
    // fault rest is 0, which ends every loop that runs while rest() > 0.
    qint64 rest() const { return fehler_ ? 0 : n_ - pos_ - (bit_ ? 1 : 0); }
    void ausrichten() {
        if (bit_) {
            bit_ = 0;
            ++pos_;
        }
    }
    // Reads n bits, most significant first. For n = 0 it returns 0 and moves nothing. E.g. byte
    // 0b10110000 with bit_ 0 and n = 3 gives 0b101 = 5 and leaves bit_ at 3.
    uint32_t ub(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (pos_ >= n_) {
                fehler_ = true;
                return 0;
            }
            v = (v << 1) | ((d_[pos_] >> (7 - bit_)) & 1u);
            if (++bit_ == 8) {
                bit_ = 0;
                ++pos_;
            }
        }
        return v;
    }
    int32_t sb(int n) {
        if (n <= 0) return 0;
        uint32_t v = ub(n);
        // Sign-extends from bit n-1: for n = 4 and bits 1110 (14), bit 8 is set, the higher bits
        // are filled and the result is -2; n = 32 needs no extension.
        if (n < 32 && (v & (1u << (n - 1)))) v |= ~0u << n;
        return int32_t(v);
    }
    // Sixteen-dot-sixteen fixed point: an sb value of 98304 gives 1.5.
    double fb(int n) { return sb(n) / 65536.0; }
    // Whole-byte reads first drop any partly read byte, so bit fields and byte fields can follow
    // each other inside a tag.
    uint8_t u8() {
        ausrichten();
        // A short read moves to the end through fehlt(), so every later read fails too.
        if (pos_ + 1 > n_) return fehlt();
        return d_[pos_++];
    }
    uint16_t u16() {
        ausrichten();
        if (pos_ + 2 > n_) return fehlt();
        const uint16_t v = uint16_t(d_[pos_] | (d_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t u32() {
        ausrichten();
        if (pos_ + 4 > n_) return fehlt();
        const uint32_t v = uint32_t(d_[pos_]) | (uint32_t(d_[pos_ + 1]) << 8) | (uint32_t(d_[pos_ + 2]) << 16) |
                           (uint32_t(d_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    void ueberspringen(qint64 k) {
        ausrichten();
        // A negative or too long skip leaves the reader at its end with the fault set, as a short
        // read does.
        if (k < 0 || k > n_ - pos_) {
            fehler_ = true;
            pos_ = n_;
        } else {
            pos_ += k;
        }
    }
    // The next k bytes as a reader of their own; this one moves past them.
    Leser teil(qint64 k) {
        ausrichten();
        if (k < 0 || k > n_ - pos_) {
            fehler_ = true;
            // The sub-reader handed back is empty, so the tag code that uses it faults on its
            // first read.
            return Leser(d_, 0);
        }
        Leser t(d_ + pos_, k);
        pos_ += k;
        return t;
    }

private:
    uint8_t fehlt() {
        fehler_ = true;
        pos_ = n_;
        bit_ = 0;
        return 0;
    }
    const uint8_t* d_;
    qint64 n_;
    qint64 pos_ = 0;
    int bit_ = 0;
    bool fehler_ = false;
};

// Five bits give the width nb of the four signed fields that follow, in the order xmin, xmax,
// ymin, ymax; normalized() swaps a pair given with min above max.
QRectF rechteck(Leser& l) {
    l.ausrichten();
    const int nb = int(l.ub(5));
    const double x0 = l.sb(nb), x1 = l.sb(nb), y0 = l.sb(nb), y1 = l.sb(nb);
    return QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized();
}

// The scale pair and the rotate-skew pair are each read only when their flag bit is set, else the
// identity values stay. The translation is always read. QTransform takes (m11, m12, m21, m22, dx,
// dy), so r0 goes to m12 and r1 to m21.
QTransform matrix(Leser& l) {
    l.ausrichten();
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (l.ub(1)) {
        const int nb = int(l.ub(5));
        sx = l.fb(nb);
        sy = l.fb(nb);
    }
    if (l.ub(1)) {
        const int nb = int(l.ub(5));
        r0 = l.fb(nb);
        r1 = l.fb(nb);
    }
    const int nb = int(l.ub(5));
    const double tx = l.sb(nb), ty = l.sb(nb);
    return QTransform(sx, r0, r1, sy, tx, ty);
}

// The add flag comes before the multiply flag in the bits, but multiply terms come first in the
// data. Channels not read (alpha when mitAlpha is false) keep the values FarbTransform starts
// with.
FarbTransform farbTransform(Leser& l, bool mitAlpha) {
    l.ausrichten();
    FarbTransform f;
    const bool add = l.ub(1), mul = l.ub(1);
    const int nb = int(l.ub(4));
    const int kanaele = mitAlpha ? 4 : 3;
    if (mul)
        for (int i = 0; i < kanaele; ++i) f.mul[i] = l.sb(nb);
    if (add)
        for (int i = 0; i < kanaele; ++i) f.add[i] = l.sb(nb);
    return f;
}

QColor farbe(Leser& l, bool mitAlpha) {
    const int r = l.u8(), g = l.u8(), b = l.u8();
    const int a = mitAlpha ? l.u8() : 255;
    return QColor(r, g, b, a);
}

// ---- shapes -------------------------------------------------------------------------------

struct Punkt {
    // Coordinates in the file's own units. operator< orders by x, then y, so edges can be sorted
    // and searched by start point.
    qint64 x = 0, y = 0;
    bool operator==(const Punkt& o) const { return x == o.x && y == o.y; }
    bool operator<(const Punkt& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// fuellung0 and fuellung1 are the fill style indices on the edge's two sides and linie is its line
// style index, all 1-based with 0 for none, as the shape records set them.
struct Kante {
    Punkt a, b, c;  // start, end, control point of a curve
    bool kurve = false;
    int fuellung0 = 0, fuellung1 = 0, linie = 0;
    // Only start and end are swapped: a quadratic curve's control point is the same in both
    // directions, so the curve keeps its shape.
    Kante umgedreht() const {
        Kante k = *this;
        std::swap(k.a, k.b);
        return k;
    }
};

struct LinienStil {
    double breite = 0;
    QColor farbe;
};

void kanteAnhaengen(QPainterPath& p, const Kante& k) {
    if (k.kurve) p.quadTo(QPointF(k.c.x, k.c.y), QPointF(k.b.x, k.b.y));
    else p.lineTo(QPointF(k.b.x, k.b.y));
}

// Fill edges oriented with the fill on one side, joined end to start into contours.
QPainterPath konturen(const std::vector<Kante>& kanten) {
    QPainterPath pfad;
    pfad.setFillRule(Qt::WindingFill);
    const int n = int(kanten.size());
    std::vector<int> nachStart(n);
    for (int i = 0; i < n; ++i) nachStart[i] = i;
    // The index breaks ties, so edges with the same start keep their record order within their
    // group.
    std::sort(nachStart.begin(), nachStart.end(), [&](int x, int y) {
        return kanten[x].a < kanten[y].a || (kanten[x].a == kanten[y].a && x < y);
    });
    // Per group of equal starts, the next edge not yet used: each edge is taken once.
    std::vector<int> naechste(n);
    for (int i = 0; i < n; ++i) naechste[i] = i;
    std::vector<char> benutzt(n, 0);
    auto nehmen = [&](const Punkt& p) -> int {
        auto it = std::lower_bound(nachStart.begin(), nachStart.end(), p,
                                   [&](int idx, const Punkt& q) { return kanten[idx].a < q; });
        if (it == nachStart.end() || !(kanten[*it].a == p)) return -1;
        // gruppe is the position of the group's first edge in nachStart. naechste at that position
        // remembers how far the group has been used, so later calls skip used edges without
        // scanning from the front again.
        const int gruppe = int(it - nachStart.begin());
        int j = naechste[gruppe];
        while (j < n && kanten[nachStart[j]].a == p && benutzt[nachStart[j]]) ++j;
        naechste[gruppe] = j;
        if (j >= n || !(kanten[nachStart[j]].a == p)) return -1;
        benutzt[nachStart[j]] = 1;
        return nachStart[j];
    };
    // Each unused edge, in record order, starts a contour. It is followed end to matching start
    // until it returns to its start or no unused edge starts there. The subpath is closed either
    // way, so an open chain is filled as if a straight line closed it.
    for (int i = 0; i < n; ++i) {
        if (benutzt[i]) continue;
        benutzt[i] = 1;
        const Punkt anfang = kanten[i].a;
        pfad.moveTo(QPointF(anfang.x, anfang.y));
        kanteAnhaengen(pfad, kanten[i]);
        Punkt ende = kanten[i].b;
        while (!(ende == anfang)) {
            const int j = nehmen(ende);
            if (j < 0) break;
            kanteAnhaengen(pfad, kanten[j]);
            ende = kanten[j].b;
        }
        pfad.closeSubpath();
    }
    return pfad;
}

void ebeneBauen(Form& form, const std::vector<Kante>& kanten, const std::vector<QColor>& fuellStile,
                const std::vector<LinienStil>& linienStile) {
    // Called for each style set in formLesen, so every new style set yields its own Ebene; no
    // edges, no layer.
    if (kanten.empty()) return;
    Ebene ebene;
    std::unordered_map<int, std::vector<Kante>> proFuellung;
    for (const Kante& k : kanten) {
        // An edge bounds fill1 as recorded and fill0 on its other side, so it is reversed for
        // fill0. That gives all edges of one fill the same orientation, which konturen needs to
        // join end to start. Indices outside the style list are dropped, and an edge with the same
        // fill on both sides is added once.
        if (k.fuellung1 > 0 && k.fuellung1 <= int(fuellStile.size())) proFuellung[k.fuellung1].push_back(k);
        if (k.fuellung0 > 0 && k.fuellung0 <= int(fuellStile.size()) && k.fuellung0 != k.fuellung1)
            proFuellung[k.fuellung0].push_back(k.umgedreht());
    }
    std::vector<int> stile;
    for (const auto& [stil, _] : proFuellung) stile.push_back(stil);
    // unordered_map order is unspecified; sorting makes fills draw in style index order, e.g.
    // style 1 under style 2.
    std::sort(stile.begin(), stile.end());
    for (int stil : stile) {
        QPainterPath p = konturen(proFuellung[stil]);
        form.umriss.addPath(p);
        ebene.fuellungen.push_back({std::move(p), fuellStile[stil - 1]});
    }
    // Lines in record order; a gap starts a new subpath.
    std::unordered_map<int, QPainterPath> proLinie;
    std::vector<int> reihenfolge;
    for (const Kante& k : kanten) {
        if (k.linie <= 0 || k.linie > int(linienStile.size())) continue;
        auto [it, neu] = proLinie.try_emplace(k.linie);
        if (neu) reihenfolge.push_back(k.linie);
        QPainterPath& p = it->second;
        // The pen moves wherever an edge does not start at the end of the previous one: edges
        // (0,0)-(10,0) then (20,0)-(30,0) become two subpaths.
        if (p.isEmpty() || p.currentPosition() != QPointF(k.a.x, k.a.y)) p.moveTo(QPointF(k.a.x, k.a.y));
        kanteAnhaengen(p, k);
    }
    // Lines are added in style index order, after all fills of this layer, so they draw on top of
    // them.
    std::sort(reihenfolge.begin(), reihenfolge.end());
    for (int stil : reihenfolge)
        ebene.linien.push_back({std::move(proLinie[stil]), linienStile[stil - 1].breite, linienStile[stil - 1].farbe});
    form.ebenen.push_back(std::move(ebene));
}

// A count byte of 0xFF means a 16-bit count follows, from shape version 2 on. Solid, gradient and
// bitmap styles each become one colour; any other type code fails the shape.
bool fuellStileLesen(Leser& l, int version, std::vector<QColor>& stile) {
    stile.clear();
    int n = l.u8();
    if (n == 0xFF && version >= 2) n = l.u16();
    for (int i = 0; i < n && !l.fehler(); ++i) {
        const int art = l.u8();
        if (art == 0x00) {
            stile.push_back(farbe(l, version >= 3));
        } else if (art == 0x10 || art == 0x12 || art == 0x13) {
            // Gradients are drawn in the colour of their first stop.
            matrix(l);
            const int kopf = l.u8();
            // The low four bits of the header byte are the stop count; each stop is a ratio byte,
            // read and dropped, and a colour. With no stops the style stays grey. Type 0x13 has
            // one more 16-bit value after the stops, also dropped.
            const int stopps = kopf & 0x0F;
            QColor erste = Qt::gray;
            for (int s = 0; s < stopps; ++s) {
                l.u8();
                const QColor c = farbe(l, version >= 3);
                if (s == 0) erste = c;
            }
            if (art == 0x13) l.u16();
            stile.push_back(erste);
        } else if (art >= 0x40 && art <= 0x43) {
            // Bitmaps are not part of the subset: a plain grey stands in.
            l.u16();
            matrix(l);
            stile.push_back(QColor(192, 192, 192));
        } else {
            return false;
        }
    }
    return !l.fehler();
}

// Width as a 16-bit value in the shape's units, then a colour; the count follows the same 0xFF
// rule as the fill styles.
bool linienStileLesen(Leser& l, int version, std::vector<LinienStil>& stile) {
    stile.clear();
    int n = l.u8();
    if (n == 0xFF && version >= 2) n = l.u16();
    for (int i = 0; i < n && !l.fehler(); ++i) {
        LinienStil s;
        s.breite = l.u16();
        s.farbe = farbe(l, version >= 3);
        stile.push_back(s);
    }
    return !l.fehler();
}

// ---- the whole film ------------------------------------------------------------------------

struct Zustand {
    Film& film;
    qint64 kanten = 0;
    int befehle = 0;
    int bilder = 0;
    bool hintergrundGesetzt = false;
    // An id is taken once a shape or a sprite has it; both kinds share one id space.
    bool definiert(uint16_t id) const { return film.formen.count(id) || film.sprites.count(id); }
};

bool formLesen(Leser& l, int version, Zustand& z) {
    const uint16_t id = l.u16();
    // A duplicate or unreadable id rejects the shape. The stored bounds rectangle is read and
    // discarded, and the bounds are worked out from the edges instead.
    if (l.fehler() || z.definiert(id)) return false;
    rechteck(l);
    std::vector<QColor> fuellStile;
    std::vector<LinienStil> linienStile;
    if (!fuellStileLesen(l, version, fuellStile) || !linienStileLesen(l, version, linienStile)) return false;
    // Widths of the style index fields in the change records below; a later style set brings its
    // own widths.
    int fuellBits = int(l.ub(4)), linienBits = int(l.ub(4));

    Form form;
    std::vector<Kante> kanten;
    Punkt pos;
    int f0 = 0, f1 = 0, ln = 0;
    double breiteste = 0;
    for (const LinienStil& s : linienStile) breiteste = std::max(breiteste, s.breite);
    qint64 minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool leer = true;
    auto erfassen = [&](const Punkt& p) {
        if (leer) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            leer = false;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    for (;;) {
        if (l.fehler()) return false;
        // A record starting with bit 0 is a style change. One whose five flag bits are all zero
        // ends the shape.
        if (l.ub(1) == 0) {
            const uint32_t flags = l.ub(5);
            if (flags == 0) break;
            // Flag 1 moves the pen absolutely, 2 and 4 set fill0 and fill1, 8 sets the line style,
            // and 16 brings a new style set.
            if (flags & 1) {
                const int nb = int(l.ub(5));
                pos.x = l.sb(nb);
                pos.y = l.sb(nb);
            }
            if (flags & 2) f0 = int(l.ub(fuellBits));
            if (flags & 4) f1 = int(l.ub(fuellBits));
            if (flags & 8) ln = int(l.ub(linienBits));
            // The indices after a new style set refer to the new lists, so the edges so far are
            // built into a layer first. In version 1 this flag is ignored. breiteste keeps growing
            // across all sets.
            if ((flags & 16) && version >= 2) {
                ebeneBauen(form, kanten, fuellStile, linienStile);
                kanten.clear();
                if (!fuellStileLesen(l, version, fuellStile) || !linienStileLesen(l, version, linienStile)) return false;
                for (const LinienStil& s : linienStile) breiteste = std::max(breiteste, s.breite);
                fuellBits = int(l.ub(4));
                linienBits = int(l.ub(4));
            }
            continue;
        }
        // Counted across every shape of the film; once the count passes maxKanten, the shape being
        // read is dropped.
        if (++z.kanten > maxKanten) return false;
        Kante k;
        k.a = pos;
        k.fuellung0 = f0;
        k.fuellung1 = f1;
        k.linie = ln;
        const bool gerade = l.ub(1);
        // Edge fields are four bits plus 2 wide, so 2 to 17 bits.
        const int nb = int(l.ub(4)) + 2;
        // A general-line bit gives both deltas; otherwise one more bit chooses dy alone or dx
        // alone. E.g. pen (100,50) with dy = -20 ends at (100,30).
        if (gerade) {
            qint64 dx = 0, dy = 0;
            if (l.ub(1)) {
                dx = l.sb(nb);
                dy = l.sb(nb);
            } else if (l.ub(1)) {
                dy = l.sb(nb);
            } else {
                dx = l.sb(nb);
            }
            k.b = {pos.x + dx, pos.y + dy};
        } else {
            // The control point is stored relative to the pen and the anchor relative to the
            // control point: pen (0,0), control delta (10,0), anchor delta (5,5) gives control
            // (10,0) and end (15,5).
            const qint64 cx = l.sb(nb), cy = l.sb(nb), ax = l.sb(nb), ay = l.sb(nb);
            k.kurve = true;
            k.c = {pos.x + cx, pos.y + cy};
            k.b = {k.c.x + ax, k.c.y + ay};
            // The control point counts in the bounds, so they may be larger than the drawn curve.
            erfassen(k.c);
        }
        erfassen(k.a);
        erfassen(k.b);
        pos = k.b;
        kanten.push_back(k);
    }
    ebeneBauen(form, kanten, fuellStile, linienStile);
    for (const Ebene& e : form.ebenen) {
        for (const Fuellung& f : e.fuellungen) form.elemente += f.pfad.elementCount();
        for (const Linie& li : e.linien) form.elemente += li.pfad.elementCount();
    }
    // Bounds grow by half the widest line width, so thick strokes at the rim fit. A shape without
    // edges keeps the grenzen its Form starts with.
    if (!leer)
        form.grenzen = QRectF(QPointF(minX, minY), QPointF(maxX, maxY))
                           .adjusted(-breiteste / 2, -breiteste / 2, breiteste / 2, breiteste / 2);
    z.film.formen.emplace(id, std::move(form));
    return true;
}

// Version 1 always names a character and a matrix, and has a colour transform only when bytes
// remain in the tag. Version 2 reads only the parts its flag byte announces.
bool platzierenLesen(Leser& l, int version, Zustand& z, Befehl& b) {
    b.art = Befehl::Platzieren;
    if (version == 1) {
        b.mitZeichen = true;
        b.zeichen = l.u16();
        b.tiefe = l.u16();
        b.mitMatrix = true;
        b.matrix = matrix(l);
        l.ausrichten();
        if (l.rest() > 0) {
            b.mitFarbe = true;
            b.farbe = farbTransform(l, false);
        }
    } else {
        const int flags = l.u8();
        b.tiefe = l.u16();
        b.verschieben = flags & 0x01;
        if (flags & 0x02) {
            b.mitZeichen = true;
            b.zeichen = l.u16();
        }
        if (flags & 0x04) {
            b.mitMatrix = true;
            b.matrix = matrix(l);
        }
        if (flags & 0x08) {
            b.mitFarbe = true;
            b.farbe = farbTransform(l, true);
        }
        if (flags & 0x10) l.u16();  // ratio: morph shapes are not part of the subset
        // A zero-terminated name, read and dropped.
        if (flags & 0x20) {
            while (!l.fehler() && l.u8() != 0) {
            }
        }
        if (flags & 0x40) {
            b.mitClip = true;
            b.clipTiefe = l.u16();
        }
        // A version-2 placement that neither names a character nor moves one is dropped.
        if (!b.mitZeichen && !b.verschieben) return false;
    }
    if (l.fehler()) return false;
    // A character must exist before it is placed.
    if (b.mitZeichen && !z.definiert(b.zeichen)) return false;
    return true;
}

// Action codes 0x80 and above carry a 16-bit length, and their data is skipped. Code 0x07 becomes
// Anhalten and 0x06 Abspielen, any other code is passed over, and code 0 ends the list.
void aktionenLesen(Leser& l, std::vector<Befehl>& bild) {
    while (l.rest() > 0) {
        const int code = l.u8();
        if (code == 0) break;
        if (code >= 0x80) l.ueberspringen(l.u16());
        if (l.fehler()) break;
        Befehl b;
        if (code == 0x07) b.art = Befehl::Anhalten;
        else if (code == 0x06) b.art = Befehl::Abspielen;
        else continue;
        bild.push_back(b);
    }
}

// Commands collect in bild until a frame tag (code 1) stores them as one frame. Commands after the
// last frame tag are not stored.
void tagsLesen(Leser& l, Zeitleiste& zl, bool imSprite, Zustand& z) {
    std::vector<Befehl> bild;
    auto befehl = [&](const Befehl& b) {
        if (z.befehle >= maxBefehle) return;
        ++z.befehle;
        bild.push_back(b);
    };
    while (l.rest() >= 2) {
        const uint16_t kopf = l.u16();
        // Upper ten bits are the tag code and lower six the length, where 0x3F means a 32-bit
        // length follows. E.g. 0x0040 is code 1 with length 0.
        const int code = kopf >> 6;
        qint64 laenge = kopf & 0x3F;
        if (laenge == 0x3F) laenge = l.u32();
        if (l.fehler() || laenge > l.rest()) return;  // cut off: keep the frames read so far
        // Each tag is parsed from its own sub-reader, so a tag that reads too little or faults
        // still leaves the outer reader on the next tag.
        Leser t = l.teil(laenge);
        switch (code) {
        case 0: return;
        case 1:
            // Reaching the limit per timeline (maxBilder) or for the whole film ends this timeline
            // with the frames it has.
            if (int(zl.bilder.size()) >= maxBilder || z.bilder >= maxBilderGesamt) return;
            ++z.bilder;
            zl.bilder.push_back(std::move(bild));
            bild.clear();
            break;
        case 2:
        case 22:
        case 32:
            // Codes 2, 22 and 32 are shape versions 1, 2 and 3; ignored inside a sprite.
            if (!imSprite) formLesen(t, code == 2 ? 1 : code == 22 ? 2 : 3, z);
            break;
        case 4:
        case 26: {
            Befehl b;
            if (platzierenLesen(t, code == 4 ? 1 : 2, z, b)) befehl(b);
            break;
        }
        case 5:
        case 28: {
            Befehl b;
            b.art = Befehl::Entfernen;
            // Code 5 has a character id before the depth; only the depth is kept.
            if (code == 5) t.u16();
            b.tiefe = t.u16();
            if (!t.fehler()) befehl(b);
            break;
        }
        case 9: {
            const QColor c = farbe(t, false);
            // Only the first background colour outside sprites counts.
            if (!imSprite && !z.hintergrundGesetzt && !t.fehler()) {
                z.film.hintergrund = c;
                z.hintergrundGesetzt = true;
            }
            break;
        }
        case 12: {
            std::vector<Befehl> aktionen;
            aktionenLesen(t, aktionen);
            for (const Befehl& b : aktionen) befehl(b);
            break;
        }
        case 39:
            if (!imSprite) {
                const uint16_t id = t.u16();
                t.u16();  // the frame count stored; the frames read count
                if (t.fehler() || z.definiert(id)) break;
                Zeitleiste sprite;
                // The sprite body is parsed with imSprite true, so it can define no shapes or
                // sprites and set no background; sprites therefore nest one level at most.
                tagsLesen(t, sprite, true, z);
                z.film.sprites.emplace(id, std::move(sprite));
            }
            break;
        default: break;  // not part of the subset: skipped by its length
        }
    }
}

// Inflates in 64 KiB steps into a result of at most obergrenze bytes. A stream that ends, breaks
// or stops producing ends the loop with what came so far. A failed init gives an empty array.
QByteArray entpacken(const uint8_t* d, qint64 n, qint64 obergrenze) {
    QByteArray aus;
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return aus;
    constexpr int stueck = 64 * 1024;
    std::vector<uint8_t> puffer(stueck);
    s.next_in = const_cast<uint8_t*>(d);
    // avail_in is an unsigned int, so at most that many input bytes are offered.
    s.avail_in = uInt(std::min<qint64>(n, std::numeric_limits<uInt>::max()));
    for (;;) {
        s.next_out = puffer.data();
        s.avail_out = stueck;
        const int r = inflate(&s, Z_NO_FLUSH);
        const qint64 neu = stueck - s.avail_out;
        const qint64 platz = obergrenze - aus.size();
        aus.append(reinterpret_cast<const char*>(puffer.data()), qsizetype(std::min(neu, platz)));
        // E.g. 10 bytes of room and 64 KiB produced: 10 are appended and the loop stops.
        if (neu >= platz) break;                     // the cap: keep what fits
        if (r == Z_STREAM_END || r != Z_OK) break;   // the end, or a broken stream: keep what came
        if (neu == 0) break;
    }
    inflateEnd(&s);
    return aus;
}

}  // namespace

// True only when all four channels have mul 256 and add 0, which is factor 1 and offset 0 on the
// 256 scale.
bool FarbTransform::neutral() const {
    for (int i = 0; i < 4; ++i)
        if (mul[i] != 256 || add[i] != 0) return false;
    return true;
}

// Each channel becomes v * mul / 256 + add, clamped to 0..255: red 200 with mul 128 and add 10
// gives 110.
QColor FarbTransform::anwenden(const QColor& c) const {
    const int v[4] = {c.red(), c.green(), c.blue(), c.alpha()};
    int e[4];
    for (int i = 0; i < 4; ++i) e[i] = std::clamp(int((qint64(v[i]) * mul[i]) / 256 + add[i]), 0, 255);
    return QColor(e[0], e[1], e[2], e[3]);
}

// This transform is applied first and aussen after it. The mul values multiply on the 256 scale,
// and this add is scaled by aussen's mul before aussen's add. E.g. mul 128, add 10 followed by mul
// 512, add 0 gives mul 256, add 20.
FarbTransform FarbTransform::dann(const FarbTransform& aussen) const {
    constexpr int grenze = 1 << 20;  // keeps deep nesting from overflowing
    FarbTransform f;
    for (int i = 0; i < 4; ++i) {
        f.mul[i] = int(std::clamp<qint64>(qint64(mul[i]) * aussen.mul[i] / 256, -grenze, grenze));
        f.add[i] = int(std::clamp<qint64>(qint64(add[i]) * aussen.mul[i] / 256 + aussen.add[i], -grenze, grenze));
    }
    return f;
}

// Frame time rounded to whole milliseconds and kept within 8..10000: 12 frames a second give 83
// ms, 24 give 42 ms.
int Film::taktMs() const {
    if (bildrate <= 0) return standardTaktMs;
    return std::clamp(int(1000.0 / bildrate + 0.5), 8, 10000);
}

std::shared_ptr<const Film> lesen(const QByteArray& daten) {
    if (daten.size() < 8) return nullptr;
    const auto* d = reinterpret_cast<const uint8_t*>(daten.constData());
    // 'C' marks a zlib-packed body after the 8-byte header, 'F' an unpacked one; the version byte
    // is not read.
    const bool gepackt = d[0] == 'C';
    if ((d[0] != 'F' && d[0] != 'C') || d[1] != 'W' || d[2] != 'S') return nullptr;
    // The little-endian length counts the 8 header bytes too.
    const qint64 laenge = qint64(d[4]) | (qint64(d[5]) << 8) | (qint64(d[6]) << 16) | (qint64(d[7]) << 24);

    QByteArray entpackt;
    const uint8_t* rumpf = d + 8;
    qint64 rumpfLaenge = daten.size() - 8;
    if (gepackt) {
        entpackt = entpacken(rumpf, rumpfLaenge, maxEntpacktBytes);
        rumpf = reinterpret_cast<const uint8_t*>(entpackt.constData());
        rumpfLaenge = entpackt.size();
    }
    // The body is cut to length - 8 when that is shorter than what is there; a length below 8 is
    // ignored.
    if (laenge >= 8 && laenge - 8 < rumpfLaenge) rumpfLaenge = laenge - 8;

    auto film = std::make_shared<Film>();
    Leser l(rumpf, rumpfLaenge);
    film->buehne = rechteck(l);
    const int rate = l.u16();
    // The rate is 8.8 fixed point: 0x0C00 = 3072 gives 12.0.
    film->bildrate = rate / 256.0;
    film->kopfBilderzahl = l.u16();
    if (l.fehler()) return nullptr;
    Zustand z{*film};
    tagsLesen(l, film->haupt, false, z);
    // A film whose main timeline has no complete frame is refused.
    if (film->haupt.bilder.empty()) return nullptr;
    return film;
}

std::shared_ptr<const Film> dateiLesen(const QString& pfad) {
    // At most maxDateiBytes from the file's start are read, so a longer file is parsed from its
    // beginning; a refused file gives nullptr.
    const std::optional<QByteArray> daten = Einlesen::anfang(pfad, maxDateiBytes);
    return daten ? lesen(*daten) : nullptr;
}

}  // namespace Swf
