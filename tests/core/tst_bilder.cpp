// The picture store: every picture the windows borrow loads at its size, borrowing keeps the picture,
// the described colours hold, and the program's other artwork is all there.
#include <QDirIterator>
#include <QtTest>

#include "core/bilder.h"
#include "core/frmstart.h"
#include "core/haupt.h"
#include "core/temp.h"
#include "platform/bild.h"
#include "platform/svgbild.h"

namespace {
// Share of pixels (0..1) whose colours differ by more than a small tolerance.
double abweichung(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    int anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) +
                    std::abs(p.alpha() - q.alpha()) > 60)
                ++anders;
        }
    return double(anders) / (a.width() * a.height());
}

QColor farbeBei(const QString& name, int x, int y) { return bilder::bild(name).toImage().pixelColor(x, y); }
}  // namespace

class TstBilder : public QObject {
    Q_OBJECT

private slots:
    // Start-up pictures decoded ahead on a thread of their own: taken in another order than decoded, the
    // same pixels as read now, and a name without a picture waits for nothing. First, before any other
    // test has asked for these pictures.
    void vorladen() {
        KunstbilderVorladen({{QStringLiteral("haupt/imgLehrkraft.svg"), QSize(300, 96)},
                             {QStringLiteral("haupt/gibtsnicht.svg"), QSize()},
                             {QStringLiteral("start/Image1.svg"), QSize(800, 92)}});
        QVERIFY(Kunstbild(QStringLiteral("haupt/gibtsnicht.svg")).isNull());
        auto argb = [](const QImage& b) { return b.convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(argb(Kunstbild(QStringLiteral("start/Image1.svg"), QSize(800, 92)).toImage()),
                 argb(QImage(QStringLiteral(":/vorgezeichnet/start/Image1@800x92.png"))));
        QCOMPARE(argb(Kunstbild(QStringLiteral("haupt/imgLehrkraft.svg"), QSize(300, 96)).toImage()),
                 argb(QImage(QStringLiteral(":/vorgezeichnet/haupt/imgLehrkraft@300x96.png"))));
        QCOMPARE(KunstbilderGezeichnet(), 0);
        QCOMPARE(KunstbilderUngenommen(), QStringList());
        // Another size of a file decoded ahead is named: its decoding ahead was in vain.
        QVERIFY(!Kunstbild(QStringLiteral("haupt/imgLehrkraft.svg"), QSize(150, 48)).isNull());
        QVERIFY(!Kunstbild(QStringLiteral("haupt/kind.svg"), QSize(180, 180)).isNull());
        QCOMPARE(KunstbilderVerfehlt(), QStringList{QStringLiteral("haupt/imgLehrkraft.svg@150x48")});
    }

    // The story sheets decoded ahead while the menu shows its tiles: the same pixels as read now, a
    // sheet taken before the thread reached it decoded once all the same, a second call does nothing,
    // and none of them is counted among the start's pictures.
    void nachladen() {
        const int gezeichnet = KunstbilderGezeichnet();
        QVERIFY(!bilder::bild(QStringLiteral("txt1(4)")).isNull());
        SpeicherbilderNachladen();
        SpeicherbilderNachladen();
        auto argb = [](const QImage& b) { return b.convertToFormat(QImage::Format_ARGB32); };
        for (const char* name : {"txt1(1)", "txt2(10)", "txt1(4)"}) {
            const QString n = QString::fromLatin1(name);
            const QString png = QStringLiteral(":/vorgezeichnet/bilder/%1_%2.png").arg(n.section(QLatin1Char('('), 0, 0), n.section(QLatin1Char('('), 1).chopped(1));
            QCOMPARE(argb(bilder::bild(n).toImage()), argb(QImage(png)));
        }
        QCOMPARE(KunstbilderUngenommen(), QStringList());
        QCOMPARE(KunstbilderGezeichnet(), gezeichnet);
    }

    void jedesBild_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("groesse");
        auto feld = [](const char* name, int von, int bis, QSize s) {
            for (int i = von; i <= bis; ++i) {
                const QString n = feldName(QString::fromUtf8(name), i);
                QTest::newRow(n.toUtf8().constData()) << n << s;
            }
        };
        feld("imgTür", 0, 1, {49, 66});
        feld("imgHebel", 0, 3, {126, 190});
        feld("roboter", 0, 1, {124, 156});
        feld("vMeter", 0, 4, {110, 58});
        QTest::newRow("Blitz") << QStringLiteral("Blitz") << QSize(48, 48);
        feld("farbe", 1, 6, {27, 22});
        feld("farbegew", 1, 6, {30, 24});
        feld("txt1", 1, 10, {97, 120});
        feld("txt2", 1, 10, {97, 120});
        feld("Image2", 1, 24, {32, 32});
        feld("Image2", 25, 49, {48, 48});
        QTest::newRow("pad") << QStringLiteral("pad") << QSize(210, 86);
        QTest::newRow("wo") << QStringLiteral("wo") << QSize(210, 86);
        feld("lesebot", 0, 1, {78, 77});
        QTest::newRow("ImgSeitenhafen(1)") << QStringLiteral("ImgSeitenhafen(1)") << QSize(359, 79);
        QTest::newRow("ImgSeitenhafen(2)") << QStringLiteral("ImgSeitenhafen(2)") << QSize(1000, 79);
    }
    // Each picture loads at its size, sits in a control of that name, and is the same picture at every ask.
    void jedesBild() {
        QFETCH(QString, name);
        QFETCH(QSize, groesse);
        const QPixmap b = bilder::bild(name);
        QVERIFY(!b.isNull());
        QCOMPARE(b.size(), groesse);
        auto* steuer = bilder::instanz().findChild<Bild*>(name);
        QVERIFY(steuer);
        QVERIFY(steuer->zeigt(b));
        QCOMPARE(bilder::bild(name).cacheKey(), b.cacheKey());
        QVERIFY(bilder::namen().contains(name));
        // Not an empty canvas: something is drawn in the middle third.
        const QImage img = b.toImage();
        QVERIFY(img.pixelColor(img.width() / 2, img.height() / 2).alpha() > 0 ||
                img.pixelColor(img.width() / 3, img.height() / 3).alpha() > 0);
    }

    void namenUndFelder() {
        QCOMPARE(bilder::namen().size(), 101);
        QCOMPARE(bilder::namen().removeDuplicates(), 0);
        bilder& s = bilder::instanz();
        QCOMPARE(&bilder::instanz(), &s);
        QCOMPARE(s.objectName(), QStringLiteral("bilder"));
        QCOMPARE(Formular::finden(QStringLiteral("bilder")), &s);
        QVERIFY(s.istGeladen());
        QVERIFY(!s.isVisible());
        // Members are the named controls.
        QCOMPARE(s.imgTür[1]->objectName(), QStringLiteral("imgTür(1)"));
        QCOMPARE(s.Image2[49]->objectName(), QStringLiteral("Image2(49)"));
        QCOMPARE(s.Blitz->objectName(), QStringLiteral("Blitz"));
        QCOMPARE(s.ImgSeitenhafen[2]->objectName(), QStringLiteral("ImgSeitenhafen(2)"));
        QVERIFY(s.imgTür[0]->zeigt(bilder::bild(QStringLiteral("imgTür"), 0)));
    }

    void unbekannteNamen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("index too high") << QStringLiteral("imgTür(2)");
        QTest::newRow("array without index") << QStringLiteral("imgTür");
        QTest::newRow("index on a single picture") << QStringLiteral("Blitz(0)");
        QTest::newRow("Image2(0), the memory's own card back") << QStringLiteral("Image2(0)");
        QTest::newRow("letter case counts") << QStringLiteral("imgtür(0)");
        QTest::newRow("empty") << QString();
    }
    void unbekannteNamen() {
        QFETCH(QString, name);
        QVERIFY(bilder::bild(name).isNull());
    }

    // A window borrows a picture: its control shows that very picture, and the state test by comparison works.
    void ausleihen() {
        QWidget fenster;
        Bild tuer(QStringLiteral("imgende"), &fenster);
        tuer.setPicture(bilder::bild(QStringLiteral("imgTür(1)")));
        QVERIFY(tuer.zeigt(bilder::bild(QStringLiteral("imgTür(1)"))));
        QVERIFY(!tuer.zeigt(bilder::bild(QStringLiteral("imgTür(0)"))));
        QCOMPARE(tuer.size(), QSize(49, 66));  // a picture control without stretch takes the picture's size
        tuer.setPicture(bilder::bild(QStringLiteral("imgTür(0)")));
        QVERIFY(tuer.zeigt(bilder::bild(QStringLiteral("imgTür(0)"))));
        // Equal-looking pictures of another load are not the same picture.
        QVERIFY(!tuer.zeigt(bilder::bild(QStringLiteral("imgTür(0)")).copy()));
    }

    // The two pictures of a pair differ; the mirrored levers are the levers mirrored.
    void paare_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("gespiegelt");
        QTest::newRow("door open/closed") << "imgTür(0)" << "imgTür(1)" << false;
        QTest::newRow("lever rest/pulled") << "imgHebel(0)" << "imgHebel(1)" << false;
        QTest::newRow("lever mirrored rest") << "imgHebel(0)" << "imgHebel(2)" << true;
        QTest::newRow("lever mirrored pulled") << "imgHebel(1)" << "imgHebel(3)" << true;
        QTest::newRow("robot mouths") << "roboter(0)" << "roboter(1)" << false;
        QTest::newRow("eyes open/closed") << "lesebot(0)" << "lesebot(1)" << false;
        QTest::newRow("story empty/written") << "txt1(4)" << "txt2(4)" << false;
        QTest::newRow("meter 0/4") << "vMeter(0)" << "vMeter(4)" << false;
        QTest::newRow("pad/wo") << "pad" << "wo" << false;
    }
    void paare() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, gespiegelt);
        const QImage ia = bilder::bild(a).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage ib = bilder::bild(b).toImage().convertToFormat(QImage::Format_ARGB32);
        if (gespiegelt) QVERIFY2(abweichung(ia.mirrored(true, false), ib) < 0.01, qPrintable(a + " ~ " + b));
        else QVERIFY2(abweichung(ia, ib) > 0.005, qPrintable(a + " differs from " + b));
    }

    // Colours the windows rely on: the robot's mouth (the exit question's "ja" is green, "nein" red),
    // the yellow flash, the colour drops in the six text colours on the format panel's yellow.
    void farben_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("robot 0 red mouth") << "roboter(0)" << QPoint(62, 94) << "rot";
        QTest::newRow("robot 1 green mouth") << "roboter(1)" << QPoint(62, 94) << "grün";
        QTest::newRow("flash yellow") << "Blitz" << QPoint(6, 6) << "gelb";
        QTest::newRow("flash yellow corner") << "Blitz" << QPoint(44, 40) << "gelb";
        const char* farben[] = {"schwarz", "rot", "blau", "olivgelb", "magenta", "grün"};
        for (int i = 1; i <= 6; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("farbe(%1)").arg(i)))
                << feldName(QStringLiteral("farbe"), i) << QPoint(15, 14) << farben[i - 1];
            QTest::newRow(qPrintable(QStringLiteral("farbegew(%1)").arg(i)))
                << feldName(QStringLiteral("farbegew"), i) << QPoint(16, 14) << farben[i - 1];
            QTest::newRow(qPrintable(QStringLiteral("farbe(%1) ground").arg(i)))
                << feldName(QStringLiteral("farbe"), i) << QPoint(1, 1) << "hellgelb";
            QTest::newRow(qPrintable(QStringLiteral("farbegew(%1) ring").arg(i)))
                << feldName(QStringLiteral("farbegew"), i) << QPoint(15, 2) << "dunkel";
        }
    }
    void farben() {
        QFETCH(QString, name);
        QFETCH(QPoint, punkt);
        QFETCH(QString, erwartet);
        const QColor c = farbeBei(name, punkt.x(), punkt.y());
        const int r = c.red(), g = c.green(), b = c.blue();
        bool ok = false;
        if (erwartet == "rot") ok = r > 180 && g < 110 && b < 120;
        else if (erwartet == "grün") ok = g > r + 50 && g > b + 50;
        else if (erwartet == "blau") ok = b > r + 80 && b > g + 40;
        else if (erwartet == "gelb") ok = r > 220 && g > 200 && b < 120;
        else if (erwartet == "schwarz") ok = r < 50 && g < 50 && b < 50;
        else if (erwartet == "olivgelb") ok = r > 150 && g > 150 && std::abs(r - g) < 30 && b < 60;
        else if (erwartet == "magenta") ok = r > 200 && b > 200 && g < 60;
        else if (erwartet == "hellgelb") ok = r > 240 && g > 240 && b > 150 && b < 220;
        else if (erwartet == "dunkel") ok = r < 90 && g < 90 && b < 110;
        QVERIFY2(ok, qPrintable(QStringLiteral("%1 at %2,%3 is %4, not %5")
                                    .arg(name).arg(punkt.x()).arg(punkt.y()).arg(c.name(), erwartet)));
    }

    // The rest of the artwork: every resource picture is a valid drawing, and the names the menu,
    // the teacher window and the start window use exist.
    void kunstbilder() {
        int anzahl = 0;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString d = it.next();
            QVERIFY2(SvgGroesse(d).isValid(), qPrintable(d));
            ++anzahl;
        }
        QVERIFY(anzahl >= 140);
        QStringList noetig;
        for (int i = 1; i <= 13; ++i) noetig << QStringLiteral("haupt/imgUebung_%1.svg").arg(i);
        noetig << "haupt/Namen.svg" << "haupt/imgLehrkraft.svg" << "haupt/robo1.svg" << "haupt/kinder.svg"
               << "haupt/kind.svg" << "haupt/sprachlogo.svg" << "start/Image1.svg" << "kritzelhafen.svg";
        for (const char* taste : {"Code", "Allgemein", "Pad", "Memory", "Raduzuz", "Nachspuren", "Unterscheiden",
                                  "AnlautVgl", "Wohoerstdu", "Durchgliedern", "Verwandeln1", "Verwandeln2",
                                  "Blitzlesen", "Mails", "Texte", "Lesen"})
            noetig << QStringLiteral("einst0/%1.svg").arg(QLatin1String(taste));
        for (const QString& d : noetig) QVERIFY2(!Kunstbild(d).isNull(), qPrintable(d));
        QCOMPARE(Kunstbild(QStringLiteral("start/Image1.svg")).size(), QSize(800, 92));
        // Drawn at a requested size, and the same picture again at the next ask.
        const QPixmap k = Kunstbild(QStringLiteral("haupt/imgUebung_5.svg"), QSize(150, 150));
        QCOMPARE(k.size(), QSize(150, 150));
        QCOMPARE(Kunstbild(QStringLiteral("haupt/imgUebung_5.svg"), QSize(150, 150)).cacheKey(), k.cacheKey());
        QVERIFY(Kunstbild(QStringLiteral("haupt/gibtsnicht.svg")).isNull());
    }

    // The pictures drawn at build time are the drawings of today's SVG, pixel for pixel, at their size.
    void vorgezeichnet() {
        int anzahl = 0;
        QDirIterator it(QStringLiteral(":/vorgezeichnet"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString png = it.next();
            QString svg = png.mid(QStringLiteral(":/vorgezeichnet/").size()).chopped(4);
            QSize groesse;
            if (const int at = svg.lastIndexOf(QLatin1Char('@')); at >= 0) {
                const QStringList wh = svg.mid(at + 1).split(QLatin1Char('x'));
                groesse = QSize(wh.value(0).toInt(), wh.value(1).toInt());
                svg.truncate(at);
            }
            svg += QStringLiteral(".svg");
            const QImage gezeichnet = SvgZeichnen(QStringLiteral(":/") + svg, groesse).convertToFormat(QImage::Format_ARGB32);
            const QImage geladen = QImage(png).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!gezeichnet.isNull(), qPrintable(svg));
            QVERIFY2(geladen == gezeichnet, qPrintable(png + " is not " + svg + " as drawn now"));
            QCOMPARE(Kunstbild(svg, groesse).size(), gezeichnet.size());
            ++anzahl;
        }
        QVERIFY(anzahl >= 140);
    }

    // Start window, menu, backdrop and store: every picture they show comes from the build, none is drawn now.
    void keinSvgBeimStart() {
        const int vorher = KunstbilderGezeichnet();
        {
            frmStart start;
            Haupt haupt;
            // Bild has no meta object of its own, so findChildren<Bild*> would take every widget.
            for (QWidget* w : haupt.findChildren<QWidget*>() + Temp::instanz().findChildren<QWidget*>())
                if (auto* b = dynamic_cast<Bild*>(w)) b->Picture();
        }
        for (const QString& name : bilder::namen()) QVERIFY(!bilder::bild(name).isNull());
        QCOMPARE(KunstbilderGezeichnet(), vorher);
        // A picture asked for at its own size is the one drawn at build time, too.
        const QSize eigen = KunstbildGroesse(QStringLiteral("haupt/kind.svg"));
        QVERIFY(!Kunstbild(QStringLiteral("haupt/kind.svg"), eigen).isNull());
        QCOMPARE(KunstbildGroesse(QStringLiteral("haupt/kind.svg"), eigen), eigen);
        QCOMPARE(KunstbilderGezeichnet(), vorher);
    }
};

QTEST_MAIN(TstBilder)
#include "tst_bilder.moc"
