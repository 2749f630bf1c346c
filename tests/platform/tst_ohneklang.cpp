// Sound, speech and packages on a machine without SDL2, eSpeak NG and libarchive, and without our
// libraries for Qt Svg, Print Support and Network: all are opened when first used, so the program still
// starts; sounds only keep their time, the voice stays silent, a package counts as broken, pictures stay
// empty, there is no printer and downloads fail.
#include <QTemporaryDir>
#include <QtTest>

#include "datastore/entpacken.h"
#include "datastore/herunterladen.h"
#include "platform/klang.h"
#include "platform/nachladen.h"
#include "platform/richtext/richtextbox.h"
#include "platform/speech/roboterstimme.h"
#include "platform/speech/sprachsynthese.h"
#include "platform/speech/systemstimmen.h"
#include "platform/svgbild.h"
#include "platform/warten.h"
#include "testklang.h"
#include "testumgebung.h"

using namespace Testumgebung;

class TstOhneKlang : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() {
        // Before anything of the layers runs: this process has neither library.
        Nachladen::fuerTestsFehlend("libSDL2-2.0.so.0");
        Nachladen::fuerTestsFehlend("libespeak-ng.so.1");
        Nachladen::fuerTestsFehlend("libarchive.so.13");
        for (const char* eigene : {"libkh_svg.so", "libkh_druck.so", "libkh_netz.so"}) Nachladen::fuerTestsFehlend(eigene);
        einrichten(tmp);
        qputenv("LOCALAPPDATA", tmp.filePath("lokal").toLocal8Bit());  // the failed download's log stays in here
        schreibeDatei(tmp.filePath("eins.wav"), Testklang::ton(1000));
        Warten::setZeitfaktor(0.01);
    }

    void paketOhneArchivbibliothek() {
        schreibeDatei(tmp.filePath("paket.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));  // an empty zip
        const Entpacken::Ergebnis e = Entpacken::archiv(tmp.filePath("paket.zip"), tmp.filePath("ziel"), 1 << 20, 10);
        QCOMPARE(e.abgelehnt, 1);
        QCOMPARE(e.dateien, 0);
        QVERIFY(QDir(tmp.filePath("ziel")).isEmpty());
    }

    void ohneQtModule() {
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>";
        schreibeDatei(tmp.filePath("bild.svg"), svg);
        QVERIFY(SvgZeichnen(tmp.filePath("bild.svg")).isNull());
        QVERIFY(SvgDatenZeichnen(svg).isNull());
        QVERIFY(!SvgGroesse(tmp.filePath("bild.svg")).isValid());

        RichTextBox box(QStringLiteral("rtfText"));
        box.setText(QStringLiteral("Hallo"));
        QVERIFY(!box.SelPrint());

        QCOMPARE(Herunterladen::datei(QStringLiteral("http://127.0.0.1:9/x.zip"), tmp.filePath("x.zip"), 1000), 1);
        QVERIFY(!QFile::exists(tmp.filePath("x.zip")));
        QVERIFY(!QFile::exists(tmp.filePath("x.zip.teil")));
    }

    void effekteHaltenNurIhreZeit() {
        Klang::vorbereiten();
        QVERIFY(!Klang::echtesGeraet());
        QCOMPARE(Klang::laengeMs(tmp.filePath("eins.wav")), 1000);  // libsndfile is there
        Klang::protokollLeeren();
        Klang::spielen(tmp.filePath("eins.wav"));
        Klang::spielen(tmp.filePath("fehlt.wav"));
        QCOMPARE(Klang::protokoll().size(), 2);
        QVERIFY(Klang::protokoll()[0].gefunden);
        QVERIFY(!Klang::protokoll()[1].gefunden);
        Klang::spielen(tmp.filePath("eins.wav"));
        QVERIFY(Klang::spieltGerade());
        QTRY_VERIFY_WITH_TIMEOUT(!Klang::spieltGerade(), 2000);  // its second on the shortened clock
        Klang::Spur spur;
        Klang::Pcm pcm;
        pcm.werte.assign(22050, 100);
        QVERIFY(spur.pcm(pcm));
        QVERIFY(spur.spielt());
        spur.bisEnde();
        QVERIFY(!spur.spielt());
    }

    void stimmeBleibtStumm() {
        QVERIFY(!Sprachsynthese::verfuegbar());
        QVERIFY(Sprachsynthese::sprechen(QStringLiteral("Hallo"), {}).werte.empty());
        QVERIFY(Sprachsynthese::deutscheStimmen().isEmpty());
        for (const Systemstimme& s : Systemstimmen::installierte()) QVERIFY(s.art != Systemstimme::Art::Espeak);
        Roboterstimme robo;
        robo.Vorbereiten();
        robo.Sprechen(QStringLiteral("Hallo Kinder"));
        QVERIFY(robo.letzterKlang().werte.empty());
        QTRY_VERIFY_WITH_TIMEOUT(!robo.Spricht(), 2000);
    }
};

QTEST_MAIN(TstOhneKlang)
#include "tst_ohneklang.moc"
