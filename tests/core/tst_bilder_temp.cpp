// The backdrop: its window, its four frame pixel pictures, and the frame placed around the main menu
// on screens of several sizes, checked on the drawn window.
#include <QtTest>

#include "core/temp.h"
#include <QBackingStore>

#include "platform/bild.h"
#include "platform/twips.h"
#include "platform/zufall.h"

namespace {
const QColor schwarz(0, 0, 0), sand(208, 208, 160), posten(208, 156, 56), grund(255, 255, 204);
}

class TstBilderTemp : public QObject {
    Q_OBJECT

private slots:
    void fenster() {
        Temp& t = Temp::instanz();
        QCOMPARE(&Temp::instanz(), &t);
        QCOMPARE(t.objectName(), QStringLiteral("Temp"));
        QCOMPARE(t.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(t.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(t.palette().color(QPalette::Window), grund);
        // At design the four pictures are hidden and have their design sizes (that they stretch shows in aussehen).
        const struct {
            Bild* b;
            const char* name;
            int w, h;
        } design[] = {{t.imgRandlinks, "imgRandlinks", 150, 225},
                      {t.imgRandrechts, "imgRandrechts", 150, 225},
                      {t.imgRandunten, "imgRandunten", 150, 150},
                      {t.imgNamenschildQuasi, "imgNamenschildQuasi", 1590, 150}};
        for (const auto& d : design) {
            QCOMPARE(d.b->objectName(), QString::fromUtf8(d.name));
            QCOMPARE(t.findChild<Bild*>(QString::fromUtf8(d.name)), d.b);
            QVERIFY(d.b->isHidden());
            QCOMPARE(d.b->twipsWidth(), d.w);
            QCOMPARE(d.b->twipsHeight(), d.h);
        }
        // Loading covers the whole screen from its top left corner.
        t.Show();
        QVERIFY(t.istGeladen());
        QCOMPARE(t.geometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(Formular::finden(QStringLiteral("Temp")), &t);
    }

    // The pictures pixel by pixel: x, y and the colour there.
    void rahmenbilder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QList<int>>("spalten");  // x positions to test (y: every row)
        QTest::addColumn<QList<QColor>>("farben");  // colour per tested x, or per row for the side strips
        QTest::newRow("imgRandlinks") << "imgRandlinks" << QSize(10, 15) << QList<int>{0, 9}
                                      << QList<QColor>{schwarz, schwarz, schwarz, sand, sand, sand, sand, sand,
                                                       sand, sand, sand, sand, sand, sand, sand};
        QTest::newRow("imgRandrechts") << "imgRandrechts" << QSize(10, 15) << QList<int>{0, 9}
                                       << QList<QColor>{schwarz, schwarz, schwarz, sand, sand, sand, sand, sand,
                                                        sand, sand, sand, sand, sand, sand, sand};
        QTest::newRow("imgRandunten") << "imgRandunten" << QSize(10, 10) << QList<int>{0, 5, 9}
                                      << QList<QColor>{sand, sand, sand};
        QTest::newRow("imgNamenschildQuasi")
            << "imgNamenschildQuasi" << QSize(106, 10)
            << QList<int>{0, 1, 2, 17, 18, 19, 20, 85, 86, 87, 88, 103, 104, 105}
            << QList<QColor>{schwarz, schwarz, posten, posten, schwarz, schwarz, grund, grund, schwarz, schwarz,
                             posten, posten, schwarz, schwarz};
    }
    void rahmenbilder() {
        QFETCH(QString, name);
        QFETCH(QSize, groesse);
        QFETCH(QList<int>, spalten);
        QFETCH(QList<QColor>, farben);
        auto* b = Temp::instanz().findChild<Bild*>(name);
        QVERIFY(b);
        const QImage img = b->Picture().toImage();
        QCOMPARE(img.size(), groesse);
        const bool zeilenweise = farben.size() == groesse.height() && name != QStringLiteral("imgNamenschildQuasi");
        for (int y = 0; y < img.height(); ++y)
            for (int i = 0; i < spalten.size(); ++i) {
                const QColor soll = zeilenweise ? farben[y] : farben[i];
                QCOMPARE(img.pixelColor(spalten[i], y), soll);
            }
    }

    // Placement around the menu (left L, top T, 12000 x 9000 twips) in screen twips.
    void platzieren_data() {
        QTest::addColumn<QSize>("schirm");  // pixels
        QTest::addColumn<QRect>("schild");
        QTest::addColumn<QRect>("links");
        QTest::addColumn<QRect>("rechts");
        QTest::addColumn<QRect>("unten");
        QTest::newRow("800x600: nothing seen") << QSize(800, 600) << QRect(10080, 0, 1590, 0)
                                               << QRect(0, 8775, 0, 225) << QRect(12000, 8775, 0, 225)
                                               << QRect(0, 9000, 12000, 0);
        QTest::newRow("1024x768") << QSize(1024, 768) << QRect(11760, 0, 1590, 1260) << QRect(0, 10035, 1680, 225)
                                  << QRect(13680, 10035, 1680, 225) << QRect(0, 10260, 15360, 1260);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QRect(18480, 0, 1590, 3600)
                                   << QRect(0, 12375, 8400, 225) << QRect(20400, 12375, 8400, 225)
                                   << QRect(0, 12600, 28800, 3600);
        // Lower than the menu: the top is negative, no size below 0.
        QTest::newRow("1024x560") << QSize(1024, 560) << QRect(11760, 0, 1590, 0) << QRect(0, 8475, 1680, 225)
                                  << QRect(13680, 8475, 1680, 225) << QRect(0, 8700, 15360, 0);
    }
    void platzieren() {
        QFETCH(QSize, schirm);
        QFETCH(QRect, schild);
        QFETCH(QRect, links);
        QFETCH(QRect, rechts);
        QFETCH(QRect, unten);
        Temp& t = Temp::instanz();
        const int sw = twips(schirm.width()), sh = twips(schirm.height());
        const int L = (sw - 12000) / 2, T = (sh - 9000) / 2;
        t.RahmenSetzen(L, T, 12000, 9000, sw);
        auto twipsRect = [](Bild* b) { return QRect(b->twipsLeft(), b->twipsTop(), b->twipsWidth(), b->twipsHeight()); };
        QCOMPARE(twipsRect(t.imgNamenschildQuasi), schild);
        QCOMPARE(twipsRect(t.imgRandlinks), links);
        QCOMPARE(twipsRect(t.imgRandrechts), rechts);
        QCOMPARE(twipsRect(t.imgRandunten), unten);
        for (Bild* b : {t.imgNamenschildQuasi, t.imgRandlinks, t.imgRandrechts, t.imgRandunten}) QVERIFY(!b->isHidden());
    }

    // What a child sees on a 1024 x 768 screen around the menu (the menu's own area is not drawn here).
    void aussehen() {
        Temp& t = Temp::instanz();
        t.Show();
        t.setGeometry(0, 0, 1024, 768);
        t.RahmenSetzen(1680, 1260, 12000, 9000, 15360);
        const QImage bild = t.grab().toImage();
        QCOMPARE(bild.size(), QSize(1024, 768));
        QCOMPARE(bild.pixelColor(10, 10), grund);            // margin above the strip
        QCOMPARE(bild.pixelColor(1010, 600), grund);
        QCOMPARE(bild.pixelColor(50, 669), schwarz);         // strip of the left margin: 3 black rows
        QCOMPARE(bild.pixelColor(50, 671), schwarz);
        QCOMPARE(bild.pixelColor(50, 672), sand);            // then sand down to the menu's lower edge
        QCOMPARE(bild.pixelColor(111, 683), sand);
        QCOMPARE(bild.pixelColor(1000, 670), schwarz);       // the right margin the same
        QCOMPARE(bild.pixelColor(1000, 680), sand);
        QCOMPARE(bild.pixelColor(0, 684), sand);             // band below the menu, full width
        QCOMPARE(bild.pixelColor(1023, 767), sand);
        QCOMPARE(bild.pixelColor(784, 5), schwarz);          // two posts above the menu from the top
        QCOMPARE(bild.pixelColor(790, 83), posten);
        QCOMPARE(bild.pixelColor(803, 40), schwarz);
        QCOMPARE(bild.pixelColor(830, 40), grund);
        QCOMPARE(bild.pixelColor(880, 40), posten);
        QCOMPARE(bild.pixelColor(889, 40), schwarz);
        QCOMPARE(bild.pixelColor(890, 40), grund);
    }

    // The backdrop paints only where no window of the program covers it, and paints what a window
    // leaves bare when it hides, moves or shrinks.
    void freigelegt() {
        Temp& t = Temp::instanz();
        t.Show();
        t.setGeometry(0, 0, 800, 600);
        Formular deckel(QStringLiteral("Deckel"));
        deckel.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        deckel.setGeometry(100, 100, 300, 200);
        deckel.Show();
        t.update();
        QCoreApplication::processEvents();
        auto farbe = [&](int x, int y) {
            QCoreApplication::processEvents();
            auto* bild = dynamic_cast<QImage*>(t.backingStore()->paintDevice());
            return bild ? bild->pixelColor(x, y) : QColor();
        };
        QCOMPARE(farbe(50, 50), grund);
        QCOMPARE(farbe(450, 150), grund);
        deckel.move(500, 300);  // the old place is bare now
        QCOMPARE(farbe(150, 150), grund);
        deckel.resize(100, 100);  // shrunk: its old lower right part is bare
        QCOMPARE(farbe(650, 450), grund);
        deckel.hide();
        QCOMPARE(farbe(550, 350), grund);
    }

    // The generator the backdrop seeds: a seed gives its row again, every number lies in [0, 1).
    void zufall() {
        Randomize(1234.5);
        QList<double> a;
        for (int i = 0; i < 5; ++i) a << Rnd();
        Randomize(1234.5);
        for (int i = 0; i < 5; ++i) QCOMPARE(Rnd(), a[i]);
        for (int i = 0; i < 10000; ++i) {
            const double r = Rnd();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
        const double t = Timer();
        QVERIFY(t >= 0.0 && t < 86400.0);
    }
};

QTEST_MAIN(TstBilderTemp)
#include "tst_bilder_temp.moc"
