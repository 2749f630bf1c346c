// The film player control as the windows drive it: Movie, Playing, visibility, scaling.
#include <QTemporaryDir>
#include <QtTest>

#include "films/filme.h"
#include "platform/film/shockwaveflash.h"
#include "testumgebung.h"

using namespace Testumgebung;

namespace {

// Each of red, green and blue may differ by at most 2 and alpha is not compared, so (253, 0, 0)
// counts as red but (252, 0, 0) does not.
bool nahe(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// The tests compare pixels against this colour to show that the player painted nothing there.
const QColor fensterFarbe(255, 0, 255);

// A window of 100 x 100 with a magenta background and a player filling it.
struct Fenster {
    QWidget w;
    ShockwaveFlash* flash;
    // The player is created with w as its parent, so it is destroyed with w. Auto-filled
    // background makes a grab show the magenta wherever the player draws nothing.
    Fenster() {
        w.resize(100, 100);
        QPalette p = w.palette();
        p.setColor(QPalette::Window, fensterFarbe);
        w.setPalette(p);
        w.setAutoFillBackground(true);
        flash = new ShockwaveFlash(QStringLiteral("Flash1"), &w);
        flash->setGeometry(0, 0, 100, 100);
    }
    // Grabs the whole window on every call, so the result includes whatever the player child has
    // painted by then.
    QColor bei(QPoint p) { return w.grab().toImage().pixelColor(p); }
};

}  // namespace

class TstFilmspieler : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;  // as DatenablagePfad: ends in a separator

private slots:
    void initTestCase() {
        einrichten(tmp);
        // Keeps the trailing separator, so the tests can append relative paths like
        // "swf\\Test\\form.swf" directly.
        ablage = tmp.path() + "/Ablage/";
        testfilmeSchreiben(ablage + "swf/Test");
    }

    void spieltPfadInAndererSchreibung() {
        Fenster f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // The films are written under "swf/Test", but this path uses other letter case and
        // backslashes; Movie() must still return the string exactly as assigned.
        const QString pfad = ablage + "SWF\\test\\FORM.SWF";
        f.flash->setMovie(pfad);
        QCOMPARE(f.flash->Movie(), pfad);
        QVERIFY(f.flash->filmGeladen());
        QVERIFY(f.flash->Playing());
        QVERIFY(f.flash->arbeitet());
        QCOMPARE(f.flash->bilderzahl(), 2);
        QCOMPARE(f.flash->taktMs(), 20);
        // Accepts red at either point, since with 20 ms frames the film may already have moved on
        // before the grab.
        QVERIFY(nahe(f.bei({60, 50}), Qt::red) || nahe(f.bei({10, 10}), Qt::red));
        // Frames of 20 ms: it moves on by itself and comes back to the start.
        QTRY_COMPARE_WITH_TIMEOUT(f.flash->aktuellesBild(), 1, 2000);
        // Reaching 0 after 1 with two frames shows that playback wraps round rather than stopping
        // at the last frame.
        QTRY_COMPARE_WITH_TIMEOUT(f.flash->aktuellesBild(), 0, 2000);
    }

    void fehlenderFilm_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("inhalt");  // written to the path first when not empty
        QTest::newRow("missing file") << "swf\\Test\\fehlt.swf" << QByteArray();
        QTest::newRow("missing folder") << "swf\\QuarzX\\ag\\a-kl-1.swf" << QByteArray();
        QTest::newRow("not a film") << "swf\\Test\\kaputt.swf" << QByteArray("kein Film, nur Text");
        QTest::newRow("cut off") << "swf\\Test\\kurz.swf" << QByteArray("FWS\x06\x40\x00\x00\x00\x50", 9);
        QTest::newRow("empty path") << "" << QByteArray();
    }
    void fehlenderFilm() {
        QFETCH(QString, pfad);
        QFETCH(QByteArray, inhalt);
        // Copies pfad before replacing backslashes, so pfad keeps its backslash form for the path
        // handed to the player below.
        if (!inhalt.isEmpty()) schreibeDatei(ablage + QString(pfad).replace('\\', '/'), inhalt);
        Fenster f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        // An empty row stays empty instead of becoming the bare store folder.
        const QString voll = pfad.isEmpty() ? QString() : ablage + pfad;
        f.flash->setMovie(voll);
        QCOMPARE(f.flash->Movie(), voll);
        QVERIFY(!f.flash->filmGeladen());
        QVERIFY(!f.flash->Playing());
        QVERIFY(!f.flash->arbeitet());
        // Asking to play with no film loaded must not start any work.
        f.flash->setPlaying(true);
        QVERIFY(!f.flash->arbeitet());
        QCOMPARE(f.bei({50, 50}), fensterFarbe);  // the area stays empty
    }

    void neuerFilmErsetztDenAlten() {
        Fenster f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.flash->setMovie(ablage + "swf\\Test\\form.swf");
        // Steps one frame by hand.
        f.flash->weiter();
        QCOMPARE(f.flash->aktuellesBild(), 1);
        f.flash->setMovie(ablage + "swf\\Test\\sprite.swf");
        QCOMPARE(f.flash->Movie(), ablage + "swf\\Test\\sprite.swf");
        // Assigning a new film resets the frame counter to 0 rather than keeping the old film's
        // frame 1.
        QCOMPARE(f.flash->aktuellesBild(), 0);
        QCOMPARE(f.flash->bilderzahl(), 1);
        QVERIFY(f.flash->arbeitet());  // one frame, but its sprite moves
        QVERIFY(nahe(f.bei({40, 40}), Qt::red));
        QVERIFY(nahe(f.bei({10, 10}), Qt::white));
        f.flash->weiter();
        QVERIFY(nahe(f.bei({40, 40}), Qt::green));
        // A film that cannot be loaded also drops the previous one, so the area goes back to the
        // window colour.
        f.flash->setMovie(ablage + "swf\\Test\\fehlt.swf");
        QVERIFY(!f.flash->arbeitet());
        QCOMPARE(f.bei({40, 40}), fensterFarbe);
    }

    void verstecktArbeitetNicht() {
        Fenster f;
        // Assigned while hidden: loaded, but nothing ticks until it is shown.
        f.flash->setMovie(ablage + "swf\\Test\\form.swf");
        QVERIFY(f.flash->filmGeladen());
        QVERIFY(!f.flash->arbeitet());
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        QVERIFY(f.flash->arbeitet());
        f.flash->hide();
        QVERIFY(!f.flash->arbeitet());
        const int bild = f.flash->aktuellesBild();
        // 80 ms is four 20 ms frames; an unchanged frame shows that no timer ticks while the
        // player is hidden.
        QTest::qWait(80);
        QCOMPARE(f.flash->aktuellesBild(), bild);
        f.flash->show();
        QVERIFY(f.flash->arbeitet());
        f.w.hide();  // the window hides: its player stops too
        QVERIFY(!f.flash->arbeitet());
        f.w.show();
        QVERIFY(f.flash->arbeitet());
        f.flash->setMovie(QString());  // unloaded
        QVERIFY(!f.flash->filmGeladen());
        QVERIFY(!f.flash->arbeitet());
    }

    // A stop in the first frame holds it, also when the window starts the film right after assigning it.
    void stopImErstenBild() {
        Fenster f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.flash->setMovie(ablage + "swf\\Test\\stopp1.swf");
        // Starting the film straight after assigning it must not override the stop in frame 0, so
        // Playing stays false.
        f.flash->setPlaying(true);
        QVERIFY(!f.flash->Playing());
        QVERIFY(!f.flash->arbeitet());
        // Three manual steps still leave frame 0, because the stop holds the film there.
        for (int i = 0; i < 3; ++i) f.flash->weiter();
        QCOMPARE(f.flash->aktuellesBild(), 0);
        QVERIFY(nahe(f.bei({50, 50}), Qt::red));
        // started again later, it plays on
        f.flash->setPlaying(true);
        f.flash->weiter();
        QCOMPARE(f.flash->aktuellesBild(), 1);
        QVERIFY(nahe(f.bei({50, 50}), Qt::green));
    }

    void stopUndPlaying() {
        Fenster f;
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.flash->setMovie(ablage + "swf\\Test\\stopp.swf");
        QCOMPARE(f.flash->taktMs(), 83);  // no rate in the header
        // Two steps reach frame 2, where a stop halts playback and clears Playing.
        f.flash->weiter();
        f.flash->weiter();
        QCOMPARE(f.flash->aktuellesBild(), 2);
        QVERIFY(!f.flash->Playing());
        QVERIFY(!f.flash->arbeitet());  // halted: nothing left to move
        QVERIFY(nahe(f.bei({50, 50}), Qt::blue));
        f.flash->setPlaying(true);
        QVERIFY(f.flash->Playing());
        QVERIFY(f.flash->arbeitet());
        f.flash->weiter();
        QVERIFY(nahe(f.bei({50, 50}), Qt::yellow));
        f.flash->weiter();
        // From yellow in frame 3, one more step wraps to frame 0, so this film has four frames.
        QCOMPARE(f.flash->aktuellesBild(), 0);
        QVERIFY(nahe(f.bei({50, 50}), Qt::red));
        f.flash->setPlaying(false);
        QVERIFY(!f.flash->arbeitet());
    }

    void ganzSichtbarSkaliert() {
        // A stage of 100 x 100 in an area of 200 x 100: whole, centred, the sides in its background.
        Fenster f;
        // Both the window and the player are resized, because Fenster fixes both at 100 x 100.
        f.w.resize(200, 100);
        f.flash->setGeometry(0, 0, 200, 100);
        f.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.flash->setMovie(ablage + "swf\\Test\\form.swf");
        const QImage bild = f.w.grab().toImage();
        const QColor hintergrund(255, 255, 200);
        // The scale is min(200/100, 100/100) = 1 and the horizontal offset is (200 - 100) / 2 =
        // 50, so stage point (60, 50) lands at x = 110.
        QVERIFY(nahe(bild.pixelColor(50 + 60, 50), Qt::red));
        // Stage x = 36 falls on the film's own background colour inside the stage.
        QVERIFY(nahe(bild.pixelColor(50 + 36, 50), hintergrund));
        // x = 20 and x = 180 lie outside the centred stage, yet show the film's background rather
        // than the window's magenta.
        QVERIFY(nahe(bild.pixelColor(20, 50), hintergrund));
        QVERIFY(nahe(bild.pixelColor(180, 50), hintergrund));
        // Renders frame 1 at 100 x 100 on its own, apart from the window's current frame.
        QVERIFY(nahe(f.flash->bild(1, QSize(100, 100)).pixelColor(10, 10), Qt::red));
    }
};

// QTEST_MAIN makes a full application object, which the widgets and grabs need.
QTEST_MAIN(TstFilmspieler)
#include "tst_filmspieler.moc"
