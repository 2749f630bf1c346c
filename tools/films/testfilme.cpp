// Small films for the player's tests. Stage 100 x 100 pixels (2000 twips), so that a rendered
// frame of 100 x 100 pixels shows each twip position divided by 20.
#include <QDir>
#include <QFile>

#include "films/filme.h"
#include "films/swfschreiber.h"

using namespace SwfBau;

namespace {

const QRect buehne(0, 0, 2000, 2000);

Form quadrat(const QColor& c, int seite = 400, int version = 1) {
    Form f(version);
    const int fl = f.fuellung(c);
    f.vieleck({{0, 0}, {seite, 0}, {seite, seite}, {0, seite}}, fl);
    return f;
}

Zeitleiste::Platz neu(uint16_t tiefe, uint16_t zeichen, const QTransform& m = QTransform()) {
    Zeitleiste::Platz p;
    p.tiefe = tiefe;
    p.zeichen = zeichen;
    p.matrix = m;
    return p;
}

Zeitleiste::Platz tausch(uint16_t tiefe, uint16_t zeichen) {
    Zeitleiste::Platz p;
    p.tiefe = tiefe;
    p.zeichen = zeichen;
    p.verschieben = true;
    return p;
}

void ablegen(const QString& ordner, const QString& name, const QByteArray& daten) {
    QFile f(QDir(ordner).filePath(name));
    if (f.open(QIODevice::WriteOnly)) f.write(daten);
}

// A red square (shape 1) scaled to 40 px at (40, 30), a blue round shape of curves (shape 3,
// RGBA) with its centre at (20, 80) and a red and a green square at 50..70 and 70..90 x 10..30
// (shape 4); in frame 1 the first square moves to (0, 0) at its own size.
Film form() {
    Film f(buehne, 50);
    f.hintergrund(QColor(255, 255, 200));
    f.form(1, quadrat(Qt::red));
    Form rund(3);
    const int blau = rund.fuellung(QColor(0, 0, 255, 255));
    rund.bewegen(200, 0);
    rund.stil(0, blau, 0);
    rund.kurveZu(400, 0, 400, 200);
    rund.kurveZu(400, 400, 200, 400);
    rund.kurveZu(0, 400, 0, 200);
    rund.kurveZu(0, 0, 200, 0);
    f.form(3, rund);
    // Two squares side by side sharing one edge, red left of it and green right of it (shape 4):
    // each edge carries the fills of both its sides.
    Form seiten(2);
    const int rot = seiten.fuellung(Qt::red), gruen = seiten.fuellung(Qt::green);
    seiten.bewegen(0, 0);
    seiten.stil(0, rot, 0);
    seiten.linieZu(400, 0);
    seiten.stil(0, gruen, -1);
    seiten.linieZu(800, 0);
    seiten.linieZu(800, 400);
    seiten.linieZu(400, 400);
    seiten.stil(rot, gruen, -1);
    seiten.linieZu(400, 0);
    seiten.bewegen(400, 400);
    seiten.stil(0, rot, -1);
    seiten.linieZu(0, 400);
    seiten.linieZu(0, 0);
    f.form(4, seiten);
    f.platzieren(neu(1, 1, QTransform(2, 0, 0, 2, 800, 600)));
    f.platzieren(neu(2, 3, QTransform::fromTranslate(200, 1400)));
    f.platzieren(neu(3, 4, QTransform::fromTranslate(1000, 200)));
    f.bildZeigen();
    Zeitleiste::Platz p;
    p.tiefe = 1;
    p.verschieben = true;
    p.matrix = QTransform();
    f.platzieren(p);
    f.bildZeigen();
    return f;
}

}  // namespace

void testfilmeSchreiben(const QString& ordner) {
    QDir().mkpath(ordner);
    ablegen(ordner, "form.swf", form().fertig(false));
    ablegen(ordner, "form_cws.swf", form().fertig(true));

    {  // A mask (depth 1, clip depth 2, 20..60 px) over a blue stage-wide square (depth 2);
       // a green square at 70..90 px (depth 3) is above the mask's reach.
        Film f(buehne, 10);
        f.hintergrund(Qt::white);
        f.form(1, quadrat(Qt::blue, 2000));
        f.form(2, quadrat(Qt::red, 800, 2));
        f.form(3, quadrat(Qt::green));
        Zeitleiste::Platz maske = neu(1, 2, QTransform::fromTranslate(400, 400));
        maske.clipTiefe = 2;
        f.platzieren(maske);
        f.platzieren(neu(2, 1));
        f.platzieren(neu(3, 3, QTransform::fromTranslate(1400, 1400)));
        f.bildZeigen();
        ablegen(ordner, "maske.swf", f.fertig(false));
    }
    {  // A red square of 50 px with the colour transform r * 0.5, g + 100, alpha * 0.5.
        Film f(buehne, 10);
        f.hintergrund(Qt::white);
        f.form(1, quadrat(Qt::red, 1000));
        Zeitleiste::Platz p = neu(1, 1);
        Farbe fa;
        fa.mul[0] = 128;
        fa.mul[3] = 128;
        fa.add[1] = 100;
        p.farbe = fa;
        f.platzieren(p);
        f.bildZeigen();
        ablegen(ordner, "farbe.swf", f.fertig(false));
    }
    {  // PlaceObject and RemoveObject of version 1: a green square at (50, 50) turned yellow by
       // adding red; gone in frame 1.
        Film f(buehne, 10);
        f.hintergrund(Qt::white);
        f.form(1, quadrat(Qt::green));
        Farbe fa;
        fa.add[0] = 255;
        f.platzieren1(1, 1, QTransform::fromTranslate(1000, 1000), fa);
        f.bildZeigen();
        f.entfernen1(1, 1);
        f.bildZeigen();
        ablegen(ordner, "platz1.swf", f.fertig(false));
    }
    {  // A sprite of three frames (red, green, blue) on a main timeline of one frame, at 20..60 px.
        Film f(buehne, 10);
        f.hintergrund(Qt::white);
        f.form(1, quadrat(Qt::red));
        f.form(2, quadrat(Qt::green));
        f.form(3, quadrat(Qt::blue));
        Zeitleiste s;
        s.platzieren(neu(1, 1));
        s.bildZeigen();
        s.platzieren(tausch(1, 2));
        s.bildZeigen();
        s.platzieren(tausch(1, 3));
        s.bildZeigen();
        f.sprite(10, s);
        f.platzieren(neu(1, 10, QTransform(2, 0, 0, 2, 400, 400)));
        f.bildZeigen();
        ablegen(ordner, "sprite.swf", f.fertig(false));
    }
    {  // Four frames red, green, blue, yellow with a stop in the blue one; no frame rate given.
        Film f(buehne, 0);
        f.hintergrund(Qt::white);
        const QColor farben[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) f.form(uint16_t(i + 1), quadrat(farben[i], 2000));
        f.platzieren(neu(1, 1));
        f.bildZeigen();
        f.platzieren(tausch(1, 2));
        f.bildZeigen();
        f.platzieren(tausch(1, 3));
        f.anhalten();
        f.bildZeigen();
        f.platzieren(tausch(1, 4));
        f.bildZeigen();
        ablegen(ordner, "stopp.swf", f.fertig(false));
    }
    {  // Red with a stop in the first frame, then green: it holds red.
        Film f(buehne, 12);
        f.hintergrund(Qt::white);
        f.form(1, quadrat(Qt::red, 2000));
        f.form(2, quadrat(Qt::green, 2000));
        f.platzieren(neu(1, 1));
        f.anhalten();
        f.bildZeigen();
        f.platzieren(tausch(1, 2));
        f.bildZeigen();
        ablegen(ordner, "stopp1.swf", f.fertig(false));
    }
    {  // Tags outside the subset between the ones it reads: skipped by their length. A gradient
       // fill (first stop red) at 0..20 px and a bitmap fill at 40..60 px, drawn plain.
        Film f(buehne, 10);
        f.hintergrund(Qt::white);
        f.roh(777, QByteArray("\x01\x02\x03", 3));
        f.form(1, [] {
            Form v(2);
            const int fl = v.fuellung(Qt::red, Form::Verlauf);
            v.vieleck({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, fl);
            return v;
        }());
        f.roh(56, QByteArray(100, '\x55'), true);
        f.form(2, [] {
            Form b(2);
            const int fl = b.fuellung(Qt::black, Form::Bitmap);
            b.vieleck({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, fl);
            return b;
        }());
        f.roh(21, QByteArray(70, '\xFF'));
        f.platzieren(neu(1, 1));
        f.platzieren(neu(2, 2, QTransform::fromTranslate(800, 800)));
        f.bildZeigen();
        f.roh(1000, QByteArray());
        f.bildZeigen();
        ablegen(ordner, "unbekannt.swf", f.fertig(true));
    }
}
