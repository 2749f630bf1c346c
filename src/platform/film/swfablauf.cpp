/*
 * Plays a film: each timeline instance holds a display list keyed by depth, bildAusfuehren applies
 * one frame's control tags to it, and taktFuer advances every playing timeline, recursing into the
 * sprites on it. One Zaehler shared by all instances counts live instances, live objects and the
 * tags carried out in the current interval. Drawing walks the lists in ascending depth, gathers
 * masks as device-space clip paths, and charges each object against zeichenArbeit_, which zeichnen
 * resets per frame.
 */
#include "platform/film/swfablauf.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace Swf {

namespace {

// Geometry far outside any screen comes only from broken films; drawing it would only cost time.
bool plausibel(const QRectF& r) {
    // Twips, so 1e6 is far beyond any real stage; a rect at x = 2e6 or with an infinite width is
    // dropped.
    constexpr double grenze = 1e6;
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()) &&
           std::abs(r.x()) < grenze && std::abs(r.y()) < grenze && r.width() < 2 * grenze && r.height() < 2 * grenze;
}

}  // namespace

// One entry of a display list; sprite is set only when zeichen names a sprite of the film and the
// caps allow a new instance.
struct Ablauf::Objekt {
    uint16_t zeichen = 0;
    QTransform matrix;
    FarbTransform farbe;
    uint16_t clipTiefe = 0;
    std::unique_ptr<Instanz> sprite;
    bool neu = true;  // placed during this interval: it starts moving with the next one
};

// The display list of one timeline. Objects go in and out only through these members, so that
// the film's count of live objects stays right.
struct Ablauf::Instanz {
    // Destroying an Instanz destroys its objects and their sprites, so nested instances count
    // themselves down too.
    Instanz(const Zeitleiste* z, int s, Zaehler* zaehler) : zl(z), stufe(s), zaehler_(zaehler) { ++zaehler_->instanzen; }
    ~Instanz() {
        zaehler_->objekte -= int(liste.size());
        --zaehler_->instanzen;
    }
    // Replacing at an occupied depth leaves the count unchanged and ignores the cap; it also drops
    // the old object's sprite. A new depth at maxObjekte gives nullptr, and the caller then builds
    // no sprite.
    Objekt* einsetzen(uint16_t tiefe, Objekt o) {
        auto it = liste.find(tiefe);
        if (it != liste.end()) {
            it->second = std::move(o);
            return &it->second;
        }
        if (zaehler_->objekte >= maxObjekte) return nullptr;
        ++zaehler_->objekte;
        return &liste.emplace(tiefe, std::move(o)).first->second;
    }
    // erase returns 0 or 1, so a missing depth changes nothing.
    void entfernen(uint16_t tiefe) { zaehler_->objekte -= int(liste.erase(tiefe)); }
    void leeren() {
        zaehler_->objekte -= int(liste.size());
        liste.clear();
    }

    const Zeitleiste* zl;
    int stufe;  // 0 for the main timeline, 1 for a sprite on it, ...
    int bild = 0;
    bool spielt = true;
    std::map<uint16_t, Objekt> liste;

private:
    Zaehler* zaehler_;
};

Ablauf::Ablauf(std::shared_ptr<const Film> film) : film_(std::move(film)) { zuruecksetzen(); }

Ablauf::~Ablauf() = default;

// The old list is freed before the new one counts up. Clearing neu afterwards lets the first takt
// advance everything that frame 0 placed.
void Ablauf::zuruecksetzen() {
    haupt_.reset();
    haupt_ = std::make_unique<Instanz>(&film_->haupt, 0, &zaehler_);
    zaehler_.arbeit = 0;
    ersterTakt_ = true;
    bildAusfuehren(*haupt_, 0);
    neuVergessen(*haupt_);
}

void Ablauf::neuVergessen(Instanz& i) {
    for (auto& [_, o] : i.liste) {
        o.neu = false;
        if (o.sprite) neuVergessen(*o.sprite);
    }
}

// The old sprite goes first, so its instance no longer counts when the cap is checked. stufe is
// the parent's plus one, so levels up to maxSpriteTiefe are built.
void Ablauf::erzeugen(Objekt& o, int stufe) {
    o.sprite.reset();
    auto it = film_->sprites.find(o.zeichen);
    if (it == film_->sprites.end()) return;
    // Sprites inside sprites: depth and number are capped, so a film cannot multiply itself.
    if (stufe > maxSpriteTiefe || zaehler_.instanzen >= maxInstanzen) return;
    o.sprite = std::make_unique<Instanz>(&it->second, stufe, &zaehler_);
    bildAusfuehren(*o.sprite, 0);
}

void Ablauf::bildAusfuehren(Instanz& i, int k) {
    // An empty timeline or out-of-range frame does nothing.
    if (k < 0 || k >= int(i.zl->bilder.size())) return;
    for (const Befehl& b : i.zl->bilder[k]) {
        // Work per frame interval is capped: a film cannot stall the program by multiplying it.
        if (++zaehler_.arbeit > maxArbeitProTakt) return;
        switch (b.art) {
        case Befehl::Anhalten: i.spielt = false; break;
        case Befehl::Abspielen: i.spielt = true; break;
        case Befehl::Entfernen: i.entfernen(b.tiefe); break;
        case Befehl::Platzieren: {
            auto it = i.liste.find(b.tiefe);
            // A plain place, or a move onto an empty depth, builds a new object and needs a
            // character; without one the tag does nothing.
            if (!b.verschieben || it == i.liste.end()) {
                if (!b.mitZeichen) break;
                Objekt o;
                o.zeichen = b.zeichen;
                if (b.mitMatrix) o.matrix = b.matrix;
                if (b.mitFarbe) o.farbe = b.farbe;
                if (b.mitClip) o.clipTiefe = b.clipTiefe;
                if (Objekt* drin = i.einsetzen(b.tiefe, std::move(o))) erzeugen(*drin, i.stufe + 1);
                break;
            }
            Objekt& o = it->second;
            // A move to another character rebuilds the sprite and marks it new; the same character
            // keeps the sprite's running state.
            if (b.mitZeichen && b.zeichen != o.zeichen) {
                o.zeichen = b.zeichen;
                o.neu = true;
                erzeugen(o, i.stufe + 1);
            }
            if (b.mitMatrix) o.matrix = b.matrix;
            if (b.mitFarbe) o.farbe = b.farbe;
            if (b.mitClip) o.clipTiefe = b.clipTiefe;
            break;
        }
        }
    }
}

// A one-frame timeline never re-runs its frame. Children placed in this interval only lose neu: a
// sprite placed during interval 3 shows its frame 0 then and its frame 1 at interval 4.
void Ablauf::taktFuer(Instanz& i) {
    const int n = int(i.zl->bilder.size());
    if (i.spielt && n > 1) {
        int k = i.bild + 1;
        if (k >= n) {
            // Back to the start: the timeline is rebuilt from its first frame.
            i.leeren();
            k = 0;
        }
        i.bild = k;
        bildAusfuehren(i, k);
    }
    for (auto& [_, o] : i.liste) {
        if (o.neu) {
            o.neu = false;
            if (o.sprite) neuVergessen(*o.sprite);
        } else if (o.sprite) {
            taktFuer(*o.sprite);
        }
    }
}

void Ablauf::takt() {
    zaehler_.arbeit = 0;
    ersterTakt_ = false;
    taktFuer(*haupt_);
}

// Replays from the start, so the cost grows with k; k <= 0 gives the state after zuruecksetzen.
void Ablauf::gehe(int k) {
    zuruecksetzen();
    for (int i = 0; i < k; ++i) takt();
}

int Ablauf::bild() const { return haupt_->bild; }
bool Ablauf::spielt() const { return haupt_->spielt; }
// Before the first interval, frame 0's stop and play tags are applied again in order, the last one
// winning.
void Ablauf::setSpielt(bool an) {
    haupt_->spielt = an;
    if (!an || !ersterTakt_ || film_->haupt.bilder.empty()) return;
    for (const Befehl& b : film_->haupt.bilder.front()) {
        if (b.art == Befehl::Anhalten) haupt_->spielt = false;
        else if (b.art == Befehl::Abspielen) haupt_->spielt = true;
    }
}

// Each call also charges zeichenArbeitJeObjekt, so even shapes costing nothing stop after 600000 /
// 64 = 9375 objects; once over, every later call in this frame is refused.
bool Ablauf::zeichnenErlaubt(qint64 kosten) const {
    zeichenArbeit_ += kosten + zeichenArbeitJeObjekt;
    return zeichenArbeit_ <= maxZeichenArbeit;
}

// True when any playing timeline has more than one frame, even if its frames would leave the
// picture unchanged.
bool Ablauf::bewegt(const Instanz& i) const {
    if (i.spielt && i.zl->bilder.size() > 1) return true;
    for (const auto& [_, o] : i.liste)
        if (o.sprite && bewegt(*o.sprite)) return true;
    return false;
}

bool Ablauf::bewegtSich() const { return bewegt(*haupt_); }

void Ablauf::zeichnen(QPainter& p, const QRectF& ziel) const {
    zeichenArbeit_ = 0;
    p.fillRect(ziel, film_->hintergrund);
    const QRectF b = film_->buehne;
    if (b.width() <= 0 || b.height() <= 0 || ziel.isEmpty()) return;
    // Fits the stage whole and centres it: an 8000 x 6000 twip stage into a 400 x 400 area gives s
    // = 0.05, drawn at 400 x 300, offset 50 down.
    const double s = std::min(ziel.width() / b.width(), ziel.height() / b.height());
    const QTransform basis = QTransform::fromTranslate(-b.x(), -b.y()) * QTransform::fromScale(s, s) *
                             QTransform::fromTranslate(ziel.x() + (ziel.width() - b.width() * s) / 2,
                                                       ziel.y() + (ziel.height() - b.height() * s) / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    instanzZeichnen(p, *haupt_, basis, FarbTransform());
    p.restore();
}

// std::map yields depths in ascending order, so a mask at depth 2 with clip depth 5 limits depths
// 3 to 5 and is dropped at depth 6. When the budget runs out, the rest of this instance is
// skipped.
void Ablauf::instanzZeichnen(QPainter& p, const Instanz& i, const QTransform& t, const FarbTransform& f) const {
    struct Clip {
        uint16_t bis;
        QPainterPath pfad;  // device coordinates
    };
    std::vector<Clip> clips;
    for (const auto& eintrag : i.liste) {
        const uint16_t tiefe = eintrag.first;
        const Objekt& o = eintrag.second;
        clips.erase(std::remove_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.bis < tiefe; }),
                    clips.end());
        const QTransform m = o.matrix * t;
        if (o.clipTiefe > 0) {
            // A mask is not drawn; it limits the depths above it up to its clip depth.
            if (o.clipTiefe > tiefe) clips.push_back({o.clipTiefe, maske(o, m)});
            continue;
        }
        const FarbTransform fo = o.farbe.dann(f);
        if (clips.empty()) {
            objektZeichnen(p, o, m, fo);
            continue;
        }
        qint64 clipKosten = 0;
        for (const Clip& c : clips) clipKosten += c.pfad.elementCount();
        if (!zeichnenErlaubt(clipKosten)) return;
        p.save();
        // Clip paths are in device coordinates; several masks are intersected.
        p.resetTransform();
        for (const Clip& c : clips) p.setClipPath(c.pfad, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        objektZeichnen(p, o, m, fo);
        p.restore();
    }
}

// setTransform replaces the painter's transform with the full object-to-device one built by the
// callers.
void Ablauf::objektZeichnen(QPainter& p, const Objekt& o, const QTransform& t, const FarbTransform& f) const {
    if (o.sprite) {
        instanzZeichnen(p, *o.sprite, t, f);
        return;
    }
    auto it = film_->formen.find(o.zeichen);
    if (it == film_->formen.end()) return;
    const Form& form = it->second;
    if (!plausibel(t.mapRect(form.grenzen)) || !zeichnenErlaubt(form.elemente)) return;
    p.setTransform(t);
    for (const Ebene& e : form.ebenen) {
        for (const Fuellung& fl : e.fuellungen) p.fillPath(fl.pfad, f.anwenden(fl.farbe));
        for (const Linie& l : e.linien) {
            QPen stift(f.anwenden(l.farbe), l.breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            // Width 0 becomes a cosmetic pen, one device pixel whatever the scale.
            stift.setCosmetic(l.breite <= 0);
            p.strokePath(l.pfad, stift);
        }
    }
}

// A sprite mask is the union of its children's outlines under their matrices, child masks
// included; colours are ignored. A missing or implausible shape, or an exhausted budget, gives an
// empty path.
QPainterPath Ablauf::maske(const Objekt& o, const QTransform& t) const {
    QPainterPath pfad;
    pfad.setFillRule(Qt::WindingFill);
    if (o.sprite) {
        for (const auto& [_, kind] : o.sprite->liste) pfad.addPath(maske(kind, kind.matrix * t));
        return pfad;
    }
    auto it = film_->formen.find(o.zeichen);
    if (it == film_->formen.end() || !plausibel(t.mapRect(it->second.grenzen)) ||
        !zeichnenErlaubt(it->second.umriss.elementCount()))
        return pfad;
    return t.map(it->second.umriss);
}

// A fresh Ablauf each call, so every image replays from the start; a null film gives a transparent
// image.
QImage bildRendern(const std::shared_ptr<const Film>& film, int k, const QSize& groesse) {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    if (!film) return bild;
    Ablauf a(film);
    a.gehe(k);
    QPainter p(&bild);
    a.zeichnen(p, QRectF(QPointF(0, 0), QSizeF(groesse)));
    return bild;
}

}  // namespace Swf
