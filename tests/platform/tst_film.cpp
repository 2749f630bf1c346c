// Writing films: the SWF subset read and drawn (pixels worked out by hand from the test films),
// bad films, and every film of the sample store.
#include <QDirIterator>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

#include "films/filme.h"
#include "films/hershey.h"
#include "films/schreibfilm.h"
#include "films/swfschreiber.h"
#include "platform/film/swf.h"
#include "platform/film/swfablauf.h"
#include "testumgebung.h"

using namespace Testumgebung;

namespace {

using FilmZ = std::shared_ptr<const Swf::Film>;

// The test films have a stage of 100 x 100 pixels: a 100 x 100 image shows it 1:1.
QColor farbeBei(const FilmZ& film, int k, QPoint p) { return Swf::bildRendern(film, k, QSize(100, 100)).pixelColor(p); }

bool nahe(const QColor& a, const QColor& b, int toleranz = 2) {
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz &&
           std::abs(a.blue() - b.blue()) <= toleranz;
}

QString farbText(const QColor& c) { return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

// A surface of 100 x 100 pixels that draws nothing and counts the path elements handed to it (fills, lines,
// clips): the work a frame's drawing costs, whatever the machine's speed.
class Zaehlflaeche : public QPaintDevice {
public:
    qint64 elemente = 0;
    QPaintEngine* paintEngine() const override { return &maschine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Maschine : public QPaintEngine {
    public:
        explicit Maschine(qint64* n) : QPaintEngine(AllFeatures), n_(n) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override {
            if (s.state() & DirtyClipPath) *n_ += s.clipPath().elementCount();
        }
        void drawPath(const QPainterPath& pfad) override { *n_ += pfad.elementCount(); }
        void drawPolygon(const QPointF*, int n, PolygonDrawMode) override { *n_ += n; }
        void drawPolygon(const QPoint*, int n, PolygonDrawMode) override { *n_ += n; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        Type type() const override { return User; }

    private:
        qint64* n_;
    };
    mutable Maschine maschine_{&elemente};
};

// Draws a few frames of whatever was read: a bad film must neither crash nor hang.
void durchspielen(const FilmZ& film) {
    if (!film) return;
    Swf::Ablauf a(film);
    QImage bild(40, 30, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    for (int i = 0; i < 3; ++i) {
        a.zeichnen(p, QRectF(0, 0, 40, 30));
        a.takt();
    }
}

SwfBau::Form quadrat(const QColor& c, int seite = 400) {
    SwfBau::Form f(1);
    const int fl = f.fuellung(c);
    f.vieleck({{0, 0}, {seite, 0}, {seite, seite}, {0, seite}}, fl);
    return f;
}

SwfBau::Zeitleiste::Platz neu(uint16_t tiefe, uint16_t zeichen, const QTransform& m = QTransform()) {
    SwfBau::Zeitleiste::Platz p;
    p.tiefe = tiefe;
    p.zeichen = zeichen;
    p.matrix = m;
    return p;
}

}  // namespace

class TstFilm : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString fixtures;
    QString ablage;

    FilmZ fixture(const QString& name) { return Swf::dateiLesen(fixtures + "/" + name); }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        fixtures = tmp.filePath("fixtures");
        testfilmeSchreiben(fixtures);
        ablage = tmp.filePath("ablage");
        filmeSchreiben(ablage, false);
    }

    void pixel_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("bild");
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QColor>("farbe");
        const QColor gelblich(255, 255, 200), weiss(Qt::white);
        for (const QString d : {"form.swf", "form_cws.swf"}) {
            // The square of 20 px scaled by 2 and moved to (40, 30) covers 40..80 x 30..70.
            QTest::addRow("%s matrix inside", qPrintable(d)) << d << 0 << QPoint(60, 50) << QColor(Qt::red);
            QTest::addRow("%s matrix left", qPrintable(d)) << d << 0 << QPoint(36, 50) << gelblich;
            QTest::addRow("%s matrix right", qPrintable(d)) << d << 0 << QPoint(83, 50) << gelblich;
            QTest::addRow("%s matrix below", qPrintable(d)) << d << 0 << QPoint(60, 73) << gelblich;
            // Curves round the shape centred at (20, 80): 10 px to the side, 7.5 px on the diagonal.
            QTest::addRow("%s curve centre", qPrintable(d)) << d << 0 << QPoint(20, 80) << QColor(Qt::blue);
            QTest::addRow("%s curve side", qPrintable(d)) << d << 0 << QPoint(27, 80) << QColor(Qt::blue);
            QTest::addRow("%s curve corner", qPrintable(d)) << d << 0 << QPoint(29, 89) << gelblich;
            QTest::addRow("%s curve beyond its chord", qPrintable(d)) << d << 0 << QPoint(26, 86) << QColor(Qt::blue);
            // Fills from both sides of the edges: the shared edge bounds red and green.
            QTest::addRow("%s left fill", qPrintable(d)) << d << 0 << QPoint(65, 15) << QColor(Qt::red);
            QTest::addRow("%s right fill", qPrintable(d)) << d << 0 << QPoint(75, 25) << QColor(Qt::green);
            QTest::addRow("%s beside both fills", qPrintable(d)) << d << 0 << QPoint(93, 20) << gelblich;
            // Frame 1 moves the square to (0, 0) at its own size; frame 2 is frame 0 again.
            QTest::addRow("%s moved", qPrintable(d)) << d << 1 << QPoint(10, 10) << QColor(Qt::red);
            QTest::addRow("%s moved away", qPrintable(d)) << d << 1 << QPoint(60, 50) << gelblich;
            QTest::addRow("%s loops", qPrintable(d)) << d << 2 << QPoint(60, 50) << QColor(Qt::red);
            QTest::addRow("%s loops back", qPrintable(d)) << d << 2 << QPoint(10, 10) << gelblich;
        }
        // The mask (20..60 px, clip depth 2) lets the blue of depth 2 through only inside; it is
        // not drawn itself; the green of depth 3 is beyond its reach.
        QTest::newRow("mask inside") << "maske.swf" << 0 << QPoint(40, 40) << QColor(Qt::blue);
        QTest::newRow("mask outside") << "maske.swf" << 0 << QPoint(10, 10) << weiss;
        QTest::newRow("mask outside between") << "maske.swf" << 0 << QPoint(65, 65) << weiss;
        QTest::newRow("mask above its depth") << "maske.swf" << 0 << QPoint(80, 80) << QColor(Qt::green);
        // Red (255, 0, 0) * (0.5, 1, 1, 0.5) + (0, 100, 0, 0) = (127, 100, 0) at alpha 127 over white.
        QTest::newRow("colour transform") << "farbe.swf" << 0 << QPoint(25, 25) << QColor(191, 178, 128);
        QTest::newRow("colour transform outside") << "farbe.swf" << 0 << QPoint(75, 75) << weiss;
        // PlaceObject 1: green moved to (50, 50) plus red = yellow; RemoveObject 1 in frame 1.
        QTest::newRow("place 1") << "platz1.swf" << 0 << QPoint(60, 60) << QColor(Qt::yellow);
        QTest::newRow("place 1 elsewhere") << "platz1.swf" << 0 << QPoint(40, 40) << weiss;
        QTest::newRow("remove 1") << "platz1.swf" << 1 << QPoint(60, 60) << weiss;
        // The sprite runs its own three frames while the main timeline has one.
        const QColor sprite[] = {Qt::red, Qt::green, Qt::blue};
        for (int k = 0; k < 7; ++k)
            QTest::addRow("sprite frame %d", k) << "sprite.swf" << k << QPoint(40, 40) << sprite[k % 3];
        QTest::newRow("sprite outside") << "sprite.swf" << 1 << QPoint(70, 70) << weiss;
        // Frames red, green, blue (stop), yellow: the film stays on blue.
        const QColor stopp[] = {Qt::red, Qt::green, Qt::blue, Qt::blue, Qt::blue};
        for (int k : {0, 1, 2, 3, 9}) QTest::addRow("stop frame %d", k) << "stopp.swf" << k << QPoint(50, 50) << stopp[std::min(k, 4)];
        // Unknown tags are skipped; a gradient takes its first colour, a bitmap a plain grey.
        QTest::newRow("gradient plain") << "unbekannt.swf" << 0 << QPoint(10, 10) << QColor(Qt::red);
        QTest::newRow("bitmap plain") << "unbekannt.swf" << 1 << QPoint(50, 50) << QColor(192, 192, 192);
    }
    void pixel() {
        QFETCH(QString, datei);
        QFETCH(int, bild);
        QFETCH(QPoint, punkt);
        QFETCH(QColor, farbe);
        const FilmZ film = fixture(datei);
        QVERIFY(film);
        const QColor ist = farbeBei(film, bild, punkt);
        QVERIFY2(nahe(ist, farbe), qPrintable(farbText(ist) + " instead of " + farbText(farbe)));
    }

    void kopf_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<int>("bilder");
        QTest::addColumn<int>("taktMs");
        QTest::addColumn<QColor>("hintergrund");
        QTest::newRow("FWS") << "form.swf" << 2 << 20 << QColor(255, 255, 200);
        QTest::newRow("CWS") << "form_cws.swf" << 2 << 20 << QColor(255, 255, 200);
        QTest::newRow("rate 0 takes a default") << "stopp.swf" << 4 << 83 << QColor(Qt::white);
        QTest::newRow("unknown tags") << "unbekannt.swf" << 2 << 100 << QColor(Qt::white);
        QTest::newRow("sprite frames not counted") << "sprite.swf" << 1 << 100 << QColor(Qt::white);
    }
    void kopf() {
        QFETCH(QString, datei);
        QFETCH(int, bilder);
        QFETCH(int, taktMs);
        QFETCH(QColor, hintergrund);
        const FilmZ film = fixture(datei);
        QVERIFY(film);
        QCOMPARE(film->bilderzahl(), bilder);
        QCOMPARE(film->taktMs(), taktMs);
        QCOMPARE(film->hintergrund, hintergrund);
        QCOMPARE(film->buehne, QRectF(0, 0, 2000, 2000));
    }

    void stopUndWeiter() {
        Swf::Ablauf a(fixture("stopp.swf"));
        a.gehe(2);
        QVERIFY(!a.spielt());
        QVERIFY(!a.bewegtSich());
        a.takt();
        QCOMPARE(a.bild(), 2);
        a.setSpielt(true);
        a.takt();
        QCOMPARE(a.bild(), 3);
        a.takt();
        QCOMPARE(a.bild(), 0);  // loops, and the stop of frame 2 will halt it again
        QVERIFY(a.spielt());
    }

    // ---- bad films -------------------------------------------------------------------------

    void keinFilm_data() {
        QTest::addColumn<QByteArray>("daten");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray("FWS");
        QTest::newRow("other signature") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00", 12);
        QTest::newRow("LZMA") << QByteArray("ZWS\x0d\x20\x00\x00\x00\x00\x00\x00\x00", 12);
        QTest::newRow("header only") << QByteArray("FWS\x06\x08\x00\x00\x00", 8);
        QTest::newRow("no frame") << QByteArray("FWS\x06\x0f\x00\x00\x00\x00\x00\x0c\x01\x00\x00\x00", 15);
        QTest::newRow("CWS garbage") << QByteArray("CWS\x06\x40\x00\x00\x00garbagegarbage", 22);
    }
    void keinFilm() {
        QFETCH(QByteArray, daten);
        QVERIFY(!Swf::lesen(daten));
    }

    void abgeschnitten() {
        // Every length of the small films, and many of a store film, FWS and CWS.
        QStringList dateien = {"form.swf", "form_cws.swf", "maske.swf", "farbe.swf", "platz1.swf", "sprite.swf",
                               "stopp.swf", "unbekannt.swf"};
        int mitBildern = 0;
        for (const QString& d : dateien) {
            const QByteArray ganz = leseDatei(fixtures + "/" + d);
            const int ganzeBilder = Swf::lesen(ganz)->bilderzahl();
            for (int n = 0; n < ganz.size(); ++n) {
                const FilmZ film = Swf::lesen(ganz.left(n));
                if (film) {
                    ++mitBildern;
                    QVERIFY(film->bilderzahl() <= ganzeBilder);
                }
                durchspielen(film);
            }
        }
        QVERIFY(mitBildern > 0);  // the frames read before the cut are kept
        for (const QString& d : {"swf/QuarzN/ag/M-gr-1.swf", "swf/QuarzN/dg/qu-kl-2.swf"}) {
            const QByteArray ganz = leseDatei(ablage + "/" + d);
            for (int n = 0; n < ganz.size(); n += 7) durchspielen(Swf::lesen(ganz.left(n)));
        }
    }

    void veraendert() {
        // Random bytes changed in uncompressed films: every structure gets hit somewhere.
        Hershey::Schrift druck;
        QVERIFY(druck.laden(Hershey::ordner() + "/futural.jhf"));
        const Hershey::Gesicht g(Hershey::Duktus::Druck, druck);
        Schreibfilm::Aussehen aus;
        aus.tinte = Qt::blue;
        const auto zug = g.zug("Ä");
        const QByteArray store = Schreibfilm::film(zug, Schreibfilm::rahmenFuer({zug}, g.lineatur(), aus), aus, false);
        const QList<QByteArray> vorlagen = {store, leseDatei(fixtures + "/sprite.swf"), leseDatei(fixtures + "/maske.swf"),
                                            leseDatei(fixtures + "/form.swf"), leseDatei(fixtures + "/farbe.swf")};
        QRandomGenerator zufall(20240917);
        for (const QByteArray& vorlage : vorlagen) {
            for (int runde = 0; runde < 400; ++runde) {
                QByteArray d = vorlage;
                const int wie = int(zufall.bounded(8)) + 1;
                for (int i = 0; i < wie; ++i) {
                    const int stelle = 8 + int(zufall.bounded(d.size() - 8));
                    d[stelle] = zufall.bounded(4) == 0 ? char(0xFF) : char(zufall.bounded(256));
                }
                durchspielen(Swf::lesen(d));
            }
        }
    }

    void boeseFilme() {
        const QRect buehne(0, 0, 2000, 2000);
        {  // A zlib stream that inflates far beyond the cap (100 MB of empty unknown tags after one
           // frame): read up to the cap, the frame kept.
            QByteArray rumpf("\x00\x00\x19\x01\x00\x40\x00", 7);  // empty stage, rate 25, one frame
            const QByteArray fuellung = SwfBau::tagKopf(777, 0).repeated(1 << 19);
            z_stream z{};
            QVERIFY(deflateInit(&z, 9) == Z_OK);
            QByteArray gepackt;
            char puffer[1 << 16];
            auto hinein = [&](const QByteArray& d, int flush) {
                z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.constData()));
                z.avail_in = uInt(d.size());
                do {
                    z.next_out = reinterpret_cast<Bytef*>(puffer);
                    z.avail_out = sizeof puffer;
                    deflate(&z, flush);
                    gepackt.append(puffer, qsizetype(sizeof puffer - z.avail_out));
                } while (z.avail_out == 0);
            };
            hinein(rumpf, Z_NO_FLUSH);
            for (int i = 0; i < 100; ++i) hinein(fuellung, Z_NO_FLUSH);
            hinein(QByteArray(), Z_FINISH);
            deflateEnd(&z);
            const FilmZ film = Swf::lesen(QByteArray("CWS\x06\xff\xff\xff\x7f", 8) + gepackt);
            QVERIFY(film);
            QCOMPARE(film->bilderzahl(), 1);
            QCOMPARE(film->bildrate, 25.0);
        }
        {  // More frames than a header can count: the film keeps the first 65535.
            QByteArray d = QByteArray("\x00\x00\x19\xff\xff", 5) + SwfBau::tagKopf(1, 0).repeated(70000);
            d = QByteArray("FWS\x06", 4) + QByteArray("\0\0\0\0", 4) + d;
            const FilmZ film = Swf::lesen(d);
            QVERIFY(film);
            QCOMPARE(film->bilderzahl(), Swf::maxBilder);
        }
        {  // A tag longer than the file: the frames before it stay.
            SwfBau::Film f(buehne, 10);
            f.form(1, quadrat(Qt::red));
            f.platzieren(neu(1, 1));
            f.bildZeigen();
            f.bildZeigen();
            QByteArray d = f.fertig(false);
            d.chop(2);  // the End tag
            d += SwfBau::tagKopf(2, 100000, true) + QByteArray(50, '\0');
            const FilmZ film = Swf::lesen(d);
            QVERIFY(film);
            QCOMPARE(film->bilderzahl(), 2);
        }
        {  // A style index beyond the style arrays draws nothing of that style.
            SwfBau::Film f(buehne, 10);
            SwfBau::Form s(2);
            const int rot = s.fuellung(Qt::red);
            s.linie(20, Qt::black);
            s.vieleck({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, 7, 9);
            s.vieleck({{0, 0}, {400, 0}, {400, 400}, {0, 400}}, rot);
            f.form(1, s);
            f.platzieren(neu(1, 1));
            f.bildZeigen();
            const FilmZ film = Swf::lesen(f.fertig(false));
            QVERIFY(film);
            QVERIFY(nahe(farbeBei(film, 0, {10, 10}), Qt::red));
            QVERIFY(nahe(farbeBei(film, 0, {50, 50}), Qt::white));
        }
        {  // A character placed before it is defined is left out; placed after, it shows.
            SwfBau::Film f(buehne, 10);
            f.platzieren(neu(1, 5));
            f.bildZeigen();
            f.form(5, quadrat(Qt::red));
            f.form(5, quadrat(Qt::green));  // the same id again: the first definition stays
            f.platzieren(neu(1, 5));
            f.bildZeigen();
            const FilmZ film = Swf::lesen(f.fertig(false));
            QVERIFY(film);
            QVERIFY(nahe(farbeBei(film, 0, {10, 10}), Qt::white));
            QVERIFY(nahe(farbeBei(film, 1, {10, 10}), Qt::red));
        }
        {  // Sprites: one placing itself, and a chain where each holds the one before twice.
            SwfBau::Film f(buehne, 10);
            f.form(1, quadrat(Qt::red, 40));
            SwfBau::Zeitleiste selbst;
            selbst.platzieren(neu(1, 2));
            selbst.bildZeigen();
            f.sprite(2, selbst);
            for (uint16_t id = 3; id < 40; ++id) {
                SwfBau::Zeitleiste s;
                s.platzieren(neu(1, id - 1));
                s.platzieren(neu(2, id - 1, QTransform::fromTranslate(20, 0)));
                s.bildZeigen();
                s.platzieren(neu(3, 1));
                s.bildZeigen();
                f.sprite(id, s);
            }
            f.platzieren(neu(1, 2));
            f.platzieren(neu(2, 39));
            f.bildZeigen();
            const FilmZ film = Swf::lesen(f.fertig(false));
            QVERIFY(film);
            QVERIFY(film->sprites.count(2));
            durchspielen(film);
            Swf::Ablauf a(film);
            for (int k = 0; k < 10; ++k) a.takt();
        }
        {  // Thousands of objects in each of a thousand instances: objects and work per frame are capped.
            SwfBau::Film f(buehne, 10);
            f.form(1, quadrat(Qt::red, 40));
            SwfBau::Zeitleiste viele;
            for (uint16_t t = 1; t <= 5000; ++t) viele.platzieren(neu(t, 1, QTransform::fromTranslate(t % 50, 0)));
            viele.bildZeigen();
            f.sprite(40, viele);
            for (uint16_t id = 41; id < 51; ++id) {
                SwfBau::Zeitleiste s;
                s.platzieren(neu(1, id - 1));
                s.platzieren(neu(2, id - 1));
                s.bildZeigen();
                s.bildZeigen();
                f.sprite(id, s);
            }
            f.platzieren(neu(1, 50));
            f.bildZeigen();
            durchspielen(Swf::lesen(f.fertig(false)));
        }
        {  // A small film of a shape with thousands of edges placed fifty thousand times through a sprite:
           // drawing one frame has a budget, so the frame comes at once instead of after many seconds.
            SwfBau::Film f(buehne, 10);
            SwfBau::Form zacken(1);
            const int fl = zacken.fuellung(Qt::red);
            std::vector<QPoint> ecken;
            for (int i = 0; i < 3000; ++i) ecken.push_back(QPoint(i % 2 ? 0 : 400, i / 2 % 400));
            zacken.vieleck(ecken, fl);
            f.form(1, zacken);
            SwfBau::Zeitleiste hundert;
            for (uint16_t t = 1; t <= 100; ++t) hundert.platzieren(neu(t, 1, QTransform::fromTranslate(t * 10, 0)));
            hundert.bildZeigen();
            f.sprite(2, hundert);
            for (uint16_t t = 1; t <= 500; ++t) f.platzieren(neu(t, 2, QTransform::fromTranslate(0, t * 2)));
            f.bildZeigen();
            const QByteArray daten = f.fertig(true);
            QVERIFY(daten.size() < 64 * 1024);
            const FilmZ film = Swf::lesen(daten);
            QVERIFY(film);
            // Unbounded, this frame takes minutes: what it hands the painter stays within the budget.
            Zaehlflaeche flaeche;
            {
                Swf::Ablauf a(film);
                QPainter p(&flaeche);
                a.zeichnen(p, QRectF(0, 0, 100, 100));
            }
            QVERIFY2(flaeche.elemente > 0 && flaeche.elemente <= Swf::maxZeichenArbeit,
                     qPrintable(QString::number(flaeche.elemente)));
            const QImage bild = Swf::bildRendern(film, 0, QSize(100, 100));
            int rot = 0;  // what fits the budget is drawn
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x) rot += nahe(bild.pixelColor(x, y), Qt::red);
            QVERIFY(rot > 0);
        }
        {  // Huge coordinates, scales and counts.
            SwfBau::Film f(buehne, 10);
            SwfBau::Form s(3);
            const int fl = s.fuellung(Qt::red);
            s.linie(65535, Qt::black);
            s.vieleck({{-(1 << 29), -(1 << 29)}, {1 << 29, -(1 << 29)}, {1 << 29, 1 << 29}}, fl, 1);
            s.bewegen(0, 0);
            s.kurveZu(1 << 29, 0, 1 << 29, 1 << 29);
            f.form(1, s);
            f.platzieren(neu(1, 1, QTransform(30000, 0, 0, -30000, -(1 << 30), 1 << 30)));
            f.platzieren(neu(2, 1, QTransform(0.0001, 30000, -30000, 0.0001, 0, 0)));
            f.platzieren(neu(3, 1));
            f.bildZeigen();
            durchspielen(Swf::lesen(f.fertig(false)));
            // Style counts of 65535 in a tiny tag: the shape is cut off and left out.
            SwfBau::Film g(buehne, 10);
            g.roh(32, QByteArray("\x01\x00\x00\xff\xff\xff", 6));
            g.platzieren(neu(1, 1));
            g.bildZeigen();
            const FilmZ film = Swf::lesen(g.fertig(false));
            QVERIFY(film);
            QVERIFY(film->formen.empty());
        }
    }

    // ---- the films of the sample store -----------------------------------------------------

    void ablageFilme() {
        const QStringList buchstaben = {"a", "ä", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                        "o", "ö", "p", "qu", "r", "s", "t", "u", "ü", "v", "w", "x", "y", "z"};
        QStringList erwartet = {"swf/ae-gr-1.swf"};
        for (const QString o : {"QuarzN", "QuarzS", "QuarzB"})
            for (const QString d : {"ag", "dg"})
                for (const QString n : {"1", "2"}) {
                    for (const QString& b : buchstaben) {
                        erwartet << QStringLiteral("swf/%1/%2/%3-kl-%4.swf").arg(o, d, b, n)
                                 << QStringLiteral("swf/%1/%2/%3-gr-%4.swf").arg(o, d, b.left(1).toUpper() + b.mid(1), n);
                    }
                    erwartet << QStringLiteral("swf/%1/%2/Qugr-gr-%3.swf").arg(o, d, n);
                }
        QStringList da;
        QDirIterator it(ablage, {"*.swf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) da << QDir(ablage).relativeFilePath(it.next());
        da.sort();
        erwartet.sort();
        QCOMPARE(da, erwartet);
        QVERIFY(leseDatei(ablage + "/swf/LIZENZ.txt").contains("Dr. A. V. Hershey"));

        const QColor tinten[] = {QColor(20, 70, 200), QColor(150, 30, 150)};
        for (const QString& d : erwartet) {
            const FilmZ film = Swf::dateiLesen(ablage + "/" + d);
            QVERIFY2(film, qPrintable(d));
            QVERIFY2(film->bilderzahl() > 1, qPrintable(d));
            const QImage letztes = Swf::bildRendern(film, film->bilderzahl() - 1, QSize(160, 120));
            const QColor tinte = tinten[d.endsWith("-2.swf") ? 1 : 0];
            int tintig = 0;
            for (int y = 0; y < letztes.height(); ++y)
                for (int x = 0; x < letztes.width(); ++x) tintig += nahe(letztes.pixelColor(x, y), tinte, 24);
            QVERIFY2(tintig > 60, qPrintable(QStringLiteral("%1: %2 ink pixels").arg(d).arg(tintig)));
        }
    }

    void kleineAblage() {
        QTemporaryDir klein;
        filmeSchreiben(klein.path(), true);
        QStringList ordner = QDir(klein.filePath("swf")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(ordner, QStringList{"QuarzN"});
        QVERIFY(QFile::exists(klein.filePath("swf/ae-gr-1.swf")));
        QCOMPARE(QDir(klein.filePath("swf/QuarzN/dg")).entryList(QDir::Files).size(), 29 * 4 + 2);
    }

    void strichfolge_data() {
        // The first stroke of a letter and how many there are, as first-graders write them.
        QTest::addColumn<bool>("druck");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("striche");
        QTest::addColumn<QPointF>("anfang");
        QTest::addColumn<QPointF>("ende");
        QTest::newRow("a: bowl first, from the top right") << true << "a" << 2 << QPointF(6, -2) << QPointF(6, 6);
        QTest::newRow("d: bowl first") << true << "d" << 2 << QPointF(6, -2) << QPointF(6, 6);
        QTest::newRow("i: stem before the dot") << true << "i" << 2 << QPointF(0, -5) << QPointF(0, 9);
        QTest::newRow("v: one line, down and up") << true << "v" << 1 << QPointF(-6, -5) << QPointF(6, -5);
        QTest::newRow("z: top line first") << true << "z" << 1 << QPointF(-5, -5) << QPointF(6, 9);
        QTest::newRow("A: from the top down") << true << "A" << 3 << QPointF(0, -12) << QPointF(-8, 9);
        QTest::newRow("M: stem, then one line") << true << "M" << 2 << QPointF(-8, -12) << QPointF(-8, 9);
        QTest::newRow("ä: dots after the letter") << true << "ä" << 4 << QPointF(6, -2) << QPointF(6, 6);
        QTest::newRow("qu: four strokes") << true << "qu" << 4 << QPointF(6, -2) << QPointF(6, 6);
        QTest::newRow("cursive d: up and back down") << false << "d" << 1 << QPointF(3, 3) << QPointF(10, 4);
        QTest::newRow("cursive i: dot last") << false << "i" << 2 << QPointF(-2, 4) << QPointF(5, 4);
        QTest::newRow("cursive t: bar last") << false << "t" << 2 << QPointF(-3, 4) << QPointF(6, 4);
        QTest::newRow("cursive qu: joined") << false << "qu" << 1 << QPointF(3, 3) << QPointF(24, 4);
        QTest::newRow("cursive W: one line") << false << "W" << 1 << QPointF(-10, -5) << QPointF(15, -12);
        // an oval closed at the top, then a tail: a Q, not the font's figure that reads as a 2
        QTest::newRow("cursive Q: an O with a tail") << false << "Q" << 2 << QPointF(2, -12) << QPointF(2, -12);
        QTest::newRow("cursive Qu: the u after the tail") << false << "Qu" << 3 << QPointF(2, -12) << QPointF(2, -12);
    }
    void strichfolge() {
        QFETCH(bool, druck);
        QFETCH(QString, text);
        QFETCH(int, striche);
        QFETCH(QPointF, anfang);
        QFETCH(QPointF, ende);
        Hershey::Schrift s;
        QVERIFY(s.laden(Hershey::ordner() + (druck ? "/futural.jhf" : "/scripts.jhf")));
        const Hershey::Gesicht g(druck ? Hershey::Duktus::Druck : Hershey::Duktus::Schreib, s);
        const Hershey::Schriftzug z = g.zug(text);
        QCOMPARE(z.striche.size(), striche);
        QCOMPARE(z.striche.front().front(), anfang);
        QCOMPARE(z.striche.front().back(), ende);
    }
};

QTEST_MAIN(TstFilm)
#include "tst_film.moc"
