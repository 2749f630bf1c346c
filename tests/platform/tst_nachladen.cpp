// Our own libraries (Qt Svg, Print Support, Network) are found from a program that does not sit beside
// them, as a test does: also under the sanitizers, whose dlopen would search only their own RPATH.
#include <QtTest>

#include "platform/nachladen.h"
#include "platform/svgbild.h"

class TstNachladen : public QObject {
    Q_OBJECT
private slots:
    void eigeneBibliotheken_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QByteArray>("eintrag");
        QTest::newRow("svg") << QByteArray("libkh_svg.so") << QByteArray("kh_svg_tafel");
        QTest::newRow("druck") << QByteArray("libkh_druck.so") << QByteArray("kh_druck_tafel");
        QTest::newRow("netz") << QByteArray("libkh_netz.so") << QByteArray("kh_netz_tafel");
    }
    void eigeneBibliotheken() {
        QFETCH(QByteArray, datei);
        QFETCH(QByteArray, eintrag);
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(datei)));
        QVERIFY(Nachladen::eigenerEintrag(datei.constData(), eintrag.constData()));
    }

    // Drawn through the loaded library, not its failure path (a null image).
    void svgGezeichnet() {
        const QImage bild = SvgDatenZeichnen(
            QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                              "<rect width='4' height='4' fill='#ff0000'/></svg>"),
            QSize(8, 8));
        QCOMPARE(bild.size(), QSize(8, 8));
        QCOMPARE(QColor(bild.pixel(4, 4)), QColor(Qt::red));
    }

    void fehlendeBibliothek() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("libkh_gibtsnicht\\.so"));
        QVERIFY(!Nachladen::eigenerEintrag("libkh_gibtsnicht.so", "kh_gibtsnicht_tafel"));
    }
};

QTEST_MAIN(TstNachladen)
#include "tst_nachladen.moc"
