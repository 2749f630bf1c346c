/*
 * Turns a letter's strokes into an animated SWF film of a pencil writing it. rahmenFuer picks a
 * scale and vertical centre shared by many letters. film smooths each stroke with glatt, maps it
 * to stage twips, draws the writing lines and animates the pencil. The pencil flies lifted between
 * strokes and draws at an even speed along each stroke. Each frame the ink of the current stroke
 * is redrawn as one growing line. geneigt must be applied before rahmenFuer, and the same sheared
 * strokes passed to film.
 */
#include "films/schreibfilm.h"

#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

#include "films/swfschreiber.h"

namespace Schreibfilm {

namespace {

constexpr double tempo = 1.4;             // font units the pen draws per frame (28 per second)
constexpr double flugTempo = 2 * tempo;   // the lifted pen travels faster
constexpr int flugMindestens = 4;         // frames, so that a child sees the pen lift
constexpr int wartenAmAnfang = 5;         // frames the pen rests at the first stroke
constexpr int stehenAmEnde = int(bildrate);  // the finished letter stays a second
constexpr int rand = 300;                 // twips kept free around the letters
// The pencil's depth lies far above the stroke depths, which start at 100, so the pencil is drawn
// over the ink.
constexpr uint16_t stiftTiefe = 30000;
// Fixed ids; the ink shapes take new ids from 3 on.
constexpr uint16_t lineaturId = 1, stiftId = 2;

// Smooths the polyline of a stroke with quadratic curves through the midpoints of its segments,
// keeping sharp corners (the tip of a v, the turn back up a stem) sharp; then samples it densely.
QVector<QPointF> glatt(const Hershey::Strich& s) {
    // Without an interior point there is no corner to round, so short strokes pass unchanged.
    if (s.size() < 3) return s;
    QVector<QPointF> aus{s.front()};
    auto knick = [&](int i) {
        const QPointF a = s[i] - s[i - 1], b = s[i + 1] - s[i];
        const double la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
        if (la == 0 || lb == 0) return true;
        // A zero-length segment also counts as a corner, so repeated points are kept.
        return (a.x() * b.x() + a.y() * b.y()) / (la * lb) < 0.5;  // turns by more than 60 degrees
    };
    auto mitte = [](QPointF p, QPointF q) { return (p + q) / 2; };
    // Each smooth interior point becomes the control point of a curve from the middle of its
    // incoming segment to the middle of its outgoing one. Example: (0,0),(2,0),(4,1) turns by
    // about 27 degrees, and at t = 0.5 the curve passes (2, 0.125).
    for (int i = 1; i + 1 < s.size(); ++i) {
        if (knick(i)) {
            aus.append(s[i]);
            continue;
        }
        const QPointF m1 = mitte(s[i - 1], s[i]), m2 = mitte(s[i], s[i + 1]);
        // The previous curve ended at this same midpoint, so it is not added twice.
        if (aus.back() != m1) aus.append(m1);
        constexpr int teile = 4;
        for (int k = 1; k <= teile; ++k) {
            const double t = double(k) / teile;
            aus.append((1 - t) * (1 - t) * m1 + 2 * (1 - t) * t * s[i] + t * t * m2);
        }
    }
    aus.append(s.back());
    return aus;
}

double laenge(QPointF d) { return std::hypot(d.x(), d.y()); }

// The pale band between the small-letter line and the baseline is filled first, so the four lines
// lie on top of it. The baseline is the darkest and widest.
SwfBau::Form lineaturForm(const Rahmen& r, const std::function<double(double)>& y) {
    SwfBau::Form f(2);
    const int band = f.fuellung(QColor(255, 249, 222));
    const int hell = f.linie(30, QColor(196, 208, 232));
    const int mitte = f.linie(30, QColor(160, 180, 222));
    const int grund = f.linie(40, QColor(90, 120, 190));
    const int x0 = rand, x1 = buehneBreite - rand;
    const int ym = int(std::lround(y(r.linien.mitte))), yg = int(std::lround(y(r.linien.grund)));
    f.vieleck({{x0, ym}, {x1, ym}, {x1, yg}, {x0, yg}}, band);
    auto strich = [&](double hoehe, int stil) {
        const int yy = int(std::lround(y(hoehe)));
        f.bewegen(x0, yy);
        f.stil(0, 0, stil);
        f.linieZu(x1, yy);
    };
    strich(r.linien.oben, hell);
    strich(r.linien.unten, hell);
    strich(r.linien.mitte, mitte);
    strich(r.linien.grund, grund);
    return f;
}

// A pencil with its tip at the origin, pointing down to the left; the body in the ink's colour.
SwfBau::Form stiftForm(const QColor& tinte) {
    SwfBau::Form f(3);
    // The axis runs 50 degrees up to the right from the tip, and p scales by 20. From the tip
    // outwards come the lead (0 to 7), the wood (7 to 20), the shaft in the ink colour (20 to 62),
    // the ferrule and the eraser (to 75).
    const double w = 50 * M_PI / 180;
    const QPointF achse(std::cos(w), -std::sin(w)), quer(std::sin(w), std::cos(w));
    auto p = [&](double laengs, double seit) {
        const QPointF q = (achse * laengs + quer * seit) * 20;
        return QPoint(int(std::lround(q.x())), int(std::lround(q.y())));
    };
    const int kontur = f.linie(20, QColor(60, 60, 60));
    const int mine = f.fuellung(QColor(50, 50, 50));
    const int holz = f.fuellung(QColor(238, 205, 160));
    const int schaft = f.fuellung(tinte);
    const int zwinge = f.fuellung(QColor(190, 190, 200));
    const int radierer = f.fuellung(QColor(240, 140, 150));
    f.vieleck({p(0, 0), p(7, 2.25), p(7, -2.25)}, mine, kontur);
    f.vieleck({p(7, -2.25), p(7, 2.25), p(20, 6.5), p(20, -6.5)}, holz, kontur);
    f.vieleck({p(20, -6.5), p(20, 6.5), p(62, 6.5), p(62, -6.5)}, schaft, kontur);
    f.vieleck({p(62, -6.5), p(62, 6.5), p(67, 6.5), p(67, -6.5)}, zwinge, kontur);
    f.vieleck({p(67, -6.5), p(67, 6.5), p(75, 6.5), p(75, -6.5)}, radierer, kontur);
    return f;
}

QPoint gerundet(QPointF p) { return QPoint(int(std::lround(p.x())), int(std::lround(p.y()))); }

}  // namespace

Hershey::Schriftzug geneigt(const Hershey::Schriftzug& z, double scherung) {
    Hershey::Schriftzug n = z;
    for (Hershey::Strich& s : n.striche)
        for (QPointF& p : s) p.setX(p.x() + scherung * (9 - p.y()));
    return n;
}

Rahmen rahmenFuer(const QVector<Hershey::Schriftzug>& alle, const Hershey::Lineatur& l, const Aussehen& a) {
    // The range starts from the writing lines, so the lines always fit, and it widens for
    // descenders or high strokes.
    double yMin = l.oben, yMax = l.unten, breiteste = 0;
    for (const Hershey::Schriftzug& z : alle) {
        double xMin = 1e9, xMax = -1e9;
        for (const Hershey::Strich& s : z.striche)
            for (const QPointF& p : s) {
                xMin = std::min(xMin, p.x());
                xMax = std::max(xMax, p.x());
                yMin = std::min(yMin, p.y());
                yMax = std::max(yMax, p.y());
            }
        breiteste = std::max(breiteste, xMax - xMin);
    }
    Rahmen r;
    r.linien = l;
    r.yMitte = (yMin + yMax) / 2;
    // The extra pen width leaves half a pen at each edge. The scale is capped at 150 twips per
    // font unit, so small letter sets are not blown up.
    r.einheit = std::min({150.0, (buehneHoehe - 2.0 * rand) / (yMax - yMin + a.stiftBreite),
                          (buehneBreite - 2.0 * rand) / (breiteste + a.stiftBreite)});
    return r;
}

QByteArray film(const Hershey::Schriftzug& zug, const Rahmen& r, const Aussehen& a, bool gepackt) {
    double xMin = 1e9, xMax = -1e9;
    for (const Hershey::Strich& s : zug.striche)
        for (const QPointF& p : s) {
            xMin = std::min(xMin, p.x());
            xMax = std::max(xMax, p.x());
        }
    // Each film is centred horizontally on its own letter, but vertically on the shared centre, so
    // baselines match across films.
    const double xMitte = (xMin + xMax) / 2;
    auto y = [&](double fy) { return (fy - r.yMitte) * r.einheit + buehneHoehe / 2.0; };
    auto abbilden = [&](QPointF p) { return QPointF((p.x() - xMitte) * r.einheit + buehneBreite / 2.0, y(p.y())); };

    QVector<QVector<QPointF>> wege;
    for (const Hershey::Strich& s : zug.striche) {
        QVector<QPointF> w;
        for (const QPointF& p : glatt(s)) w.append(abbilden(p));
        if (!w.isEmpty()) wege.append(w);
    }

    SwfBau::Film f(QRect(0, 0, buehneBreite, buehneHoehe), bildrate);
    f.hintergrund(Qt::white);
    f.form(lineaturId, lineaturForm(r, y));
    f.platzieren({1, lineaturId, false, QTransform(), {}, {}});
    f.form(stiftId, stiftForm(a.tinte));
    // With no strokes the film shows only the lines, for two frames.
    if (wege.isEmpty()) {
        f.bildZeigen();
        f.bildZeigen();
        return f.fertig(gepackt);
    }

    // Both speeds are in twips per frame, so larger letters take as many frames as small ones.
    const double schritt = tempo * r.einheit, flug = flugTempo * r.einheit;
    const int breite = int(std::lround(a.stiftBreite * r.einheit));
    uint16_t naechsteId = stiftId + 1, tiefe = 100;  // one depth per stroke
    bool stiftDa = false;
    // The first call places the pencil, and later calls only move it, so one instance runs through
    // the whole film.
    auto stift = [&](QPointF p, bool gehoben) {
        SwfBau::Zeitleiste::Platz pl;
        pl.tiefe = stiftTiefe;
        if (stiftDa) pl.verschieben = true;
        else pl.zeichen = stiftId;
        stiftDa = true;
        // A lifted pen hovers above the paper, half seen through.
        pl.matrix = QTransform::fromTranslate(std::round(p.x()), std::round(p.y()) - (gehoben ? 160 : 0));
        SwfBau::Farbe fa;
        if (gehoben) fa.mul[3] = 150;
        pl.farbe = fa;
        f.platzieren(pl);
    };
    // The stroke drawn so far, as one line: it replaces the shorter one of the frame before, so
    // that the ink has no seams.
    auto tinte = [&](const QVector<QPointF>& bisher, bool erstes) {
        // Each frame defines a new shape with a new id for the stroke so far. The first frame of a
        // stroke places it at the stroke's depth, and later frames replace it there.
        SwfBau::Form form(1);
        const int l = form.linie(breite, a.tinte);
        form.stil(-1, -1, l);
        const QPoint p0 = gerundet(bisher.front());
        form.bewegen(p0.x(), p0.y());
        QPoint letzter = p0;
        for (int i = 1; i < bisher.size(); ++i) {
            const QPoint q = gerundet(bisher[i]);
            // Rounding can merge close points; skipping them avoids zero-length segments.
            if (q == letzter) continue;
            form.linieZu(q.x(), q.y());
            letzter = q;
        }
        if (letzter == p0) form.linieZu(p0.x() + 1, p0.y());  // a dot: the round caps draw it
        f.form(naechsteId, form);
        SwfBau::Zeitleiste::Platz pl;
        pl.tiefe = tiefe;
        pl.zeichen = naechsteId++;
        pl.verschieben = !erstes;
        if (erstes) pl.matrix = QTransform();
        f.platzieren(pl);
    };

    stift(wege.front().front(), false);
    for (int i = 0; i < wartenAmAnfang; ++i) f.bildZeigen();
    QPointF pos = wege.front().front();
    for (int s = 0; s < wege.size(); ++s) {
        const QVector<QPointF>& w = wege[s];
        if (s > 0) {
            const QPointF ziel = w.front();
            // At least 4 frames, otherwise the distance divided by the flight speed, rounded up.
            // The cosine eases the start and the landing: with n = 10, frame 5 is halfway. The
            // pencil is lifted on every frame but the last, where it lands on the stroke.
            const int n = std::max(flugMindestens, int(std::ceil(laenge(ziel - pos) / flug)));
            for (int j = 1; j <= n; ++j) {
                const double t = (1 - std::cos(M_PI * j / n)) / 2;
                stift(pos + (ziel - pos) * t, j < n);
                f.bildZeigen();
            }
            pos = ziel;
        }
        // Along the stroke at an even speed.
        QVector<QPointF> bisher{w.front()};
        int i = 1;
        QPointF hier = w.front();
        bool erstes = true;
        // Each frame walks one step along the polyline, consuming whole segments and cutting into
        // the next one. With a step of 100 and segments of 60 and 80, the first frame ends 40 into
        // the second segment and the second frame finishes the stroke. The do-while gives even a
        // one-point stroke one frame.
        do {
            double rest = schritt;
            while (i < w.size() && rest > 0) {
                const double d = laenge(w[i] - hier);
                if (d <= rest) {
                    rest -= d;
                    hier = w[i++];
                } else {
                    hier += (w[i] - hier) * (rest / d);
                    rest = 0;
                }
                bisher.append(hier);
            }
            tinte(bisher, erstes);
            erstes = false;
            stift(hier, false);
            f.bildZeigen();
        } while (i < w.size());
        pos = hier;
        // The next stroke gets its own depth, so the finished ink stays below it.
        ++tiefe;
    }
    // The pencil leaves before the pause, so the finished letter is seen alone.
    f.entfernen(stiftTiefe);
    for (int i = 0; i < stehenAmEnde; ++i) f.bildZeigen();
    return f.fertig(gepackt);
}

}  // namespace Schreibfilm
