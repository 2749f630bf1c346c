// The exercise base on its own, on a small window of its own: its waits (window gone, newer task), its
// sounds (folder, missing file, the three ways of waiting for one), its door and a close by the window
// system, and its one source of draws.
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/global.h"
#include "core/mm.h"
#include "core/uebungen.h"
#include "core/uebungsfenster.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "platform/warten.h"
#include "platform/zufall.h"
#include "testumgebung.h"
#include "uebungstest.h"

namespace {
class Probefenster : public Uebungsfenster {
public:
    Probefenster() : Uebungsfenster(QStringLiteral("Probefenster")) {
        resize(200, 200);
        tür = neueTür(0, 0);
        tür->MouseDown = [this] { türGehen(tür); };
    }
    using Uebungsfenster::ablage;
    using Uebungsfenster::neueAufgabennummer;
    using Uebungsfenster::spielen;
    using Uebungsfenster::spielenÜberSteuerung;
    using Uebungsfenster::spielenUndWarten;
    using Uebungsfenster::spielenUndWartenGanz;
    using Uebungsfenster::warten;
    using Uebungsfenster::wav;
    using Uebungsfenster::wirdVerlassen;
    using Uebungsfenster::zufall;
    using Uebungsfenster::zufallSäen;

    Bild* tür;
    QStringList schritte;  // what the door's steps did, in order
    bool bleiben = false;  // nachDerTür keeps the window open

protected:
    void vorDerTür() override { schritte << (wirdVerlassen() ? QStringLiteral("vor, verlässt") : QStringLiteral("vor")); }
    bool nachDerTür() override {
        schritte << QStringLiteral("nach");
        return !bleiben;
    }
};

enum class Klangweg { Starten, Warten, WartenGanz, Steuerung };
}  // namespace
Q_DECLARE_METATYPE(Klangweg)

class TstUebungsfenster : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<Probefenster> w;

    Probefenster* öffnen() {
        w = new Probefenster;
        w->Show();
        Klang::protokollLeeren();
        Warten::protokollLeeren();
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY(!Uebungstest::einrichten(tmp).isEmpty());
        QVERIFY(Uebungstest::anmelden());
    }
    void cleanup() {
        if (w) Uebungstest::schliessen(w);
        Uebungstest::zufallSäen(42);
    }

    // A wait says false once the window is gone or, for a task number, once a newer task has begun.
    void warten_data() {
        QTest::addColumn<QString>("waehrenddessen");
        QTest::addColumn<bool>("eigeneAufgabe");
        QTest::addColumn<bool>("weiter");
        QTest::newRow("nothing, any task") << "" << false << true;
        QTest::newRow("nothing, own task") << "" << true << true;
        QTest::newRow("unloaded") << "entladen" << false << false;
        QTest::newRow("unloaded, own task") << "entladen" << true << false;
        QTest::newRow("new task, own task") << "aufgabe" << true << false;
        QTest::newRow("new task, any task") << "aufgabe" << false << true;
    }
    void warten() {
        QFETCH(QString, waehrenddessen);
        QFETCH(bool, eigeneAufgabe);
        QFETCH(bool, weiter);
        Probefenster* f = öffnen();
        const int aufgabe = eigeneAufgabe ? f->neueAufgabennummer() : -1;
        QTimer::singleShot(0, f, [f, waehrenddessen] {
            if (waehrenddessen == QStringLiteral("entladen")) f->Unload();
            if (waehrenddessen == QStringLiteral("aufgabe")) f->neueAufgabennummer();
        });
        QCOMPARE(f->warten(0.5, aufgabe), weiter);
        QCOMPARE(Warten::protokoll().size(), 1);
        QCOMPARE(Warten::protokoll().first().sekunden, 0.5);
    }

    // The path names the folder; a missing file is asked for and waits nothing; each way waits as it says.
    void klaenge_data() {
        QTest::addColumn<Klangweg>("weg");
        QTest::addColumn<QString>("pfad");  // "wav:NAME" for the sounds folder, "ablage:PATH" for the store
        QTest::addColumn<QString>("imLog");  // the logged path inside the store, "" for nothing logged
        QTest::addColumn<bool>("multimedia");
        QTest::newRow("start, sounds folder") << Klangweg::Starten << "wav:Tür.wav" << "wav\\Tür.wav" << false;
        QTest::newRow("start, store") << Klangweg::Starten << "ablage:wav\\hebel.wav" << "wav\\hebel.wav" << false;
        QTest::newRow("start, nothing") << Klangweg::Starten << "ablage:" << "" << false;
        QTest::newRow("wait, exact length") << Klangweg::Warten << "wav:Tür.wav" << "wav\\Tür.wav" << false;
        QTest::newRow("wait, missing file") << Klangweg::Warten << "wav:fehlt.wav" << "wav\\fehlt.wav" << false;
        QTest::newRow("wait, whole seconds") << Klangweg::WartenGanz << "wav:Tür.wav" << "wav\\Tür.wav" << false;
        QTest::newRow("media control") << Klangweg::Steuerung << "wav:Tür.wav" << "wav\\Tür.wav" << true;
    }
    void klaenge() {
        QFETCH(Klangweg, weg);
        QFETCH(QString, pfad);
        QFETCH(QString, imLog);
        QFETCH(bool, multimedia);
        Probefenster* f = öffnen();
        const QString datei = pfad.section(QLatin1Char(':'), 1);
        const QString voll = pfad.startsWith(QStringLiteral("wav:")) ? f->wav(datei) : f->ablage(datei);
        const int ms = voll.isEmpty() ? -1 : Klang::laengeMs(voll);
        double erwartet = -1;  // the wait asked for; -1 for none
        switch (weg) {
        case Klangweg::Starten: f->spielen(voll); break;
        case Klangweg::Warten:
            QVERIFY(f->spielenUndWarten(voll, 0.25));
            erwartet = qMax(0, ms) / 1000.0 + 0.25;
            break;
        case Klangweg::WartenGanz:
            QVERIFY(f->spielenUndWartenGanz(voll));
            erwartet = MM::WaDa(voll);
            break;
        case Klangweg::Steuerung:
            QVERIFY(f->spielenÜberSteuerung(voll));
            erwartet = ms / 1000.0;
            break;
        }
        QStringList gespielt;
        for (const auto& e : Klang::protokoll()) {
            gespielt << e.datei.mid(DatenablagePfad.size());
            QCOMPARE(e.quelle == Klang::Quelle::Multimedia, multimedia);
        }
        QCOMPARE(gespielt, imLog.isEmpty() ? QStringList() : QStringList{imLog});
        if (erwartet < 0) {
            QVERIFY(Warten::protokoll().isEmpty());
        } else {
            QVERIFY(!Warten::protokoll().isEmpty());
            QCOMPARE(Warten::protokoll().last().sekunden, erwartet);
        }
        if (imLog.endsWith(QStringLiteral("Tür.wav"))) QVERIFY(ms > 0);  // the store's sound is really measured
    }

    // The door: its steps in order, its sound, the menu once, the window gone; a window that keeps itself
    // open stays and is no longer being left. A close by the window system takes the same steps silently.
    void tuer_data() {
        QTest::addColumn<bool>("perTuer");
        QTest::addColumn<bool>("bleiben");
        QTest::newRow("door") << true << false;
        QTest::newRow("door, window stays") << true << true;
        QTest::newRow("window system") << false << false;
        QTest::newRow("window system, window stays") << false << true;
    }
    void tuer() {
        QFETCH(bool, perTuer);
        QFETCH(bool, bleiben);
        Probefenster* f = öffnen();
        f->bleiben = bleiben;
        const int menü = Uebungstest::menüGezeigt();
        if (perTuer) Testumgebung::klick(f->tür);
        else f->close();
        QCOMPARE(f->schritte, (QStringList{QStringLiteral("vor, verlässt"), QStringLiteral("nach")}));
        QCOMPARE(Testumgebung::gespielt(QStringLiteral("Tür.wav")), perTuer ? 1 : 0);
        if (perTuer) QVERIFY(!Warten::protokoll().isEmpty() && Warten::protokoll().first().sekunden == 0.3);
        QCOMPARE(Uebungstest::menüGezeigt(), menü + (bleiben ? 0 : 1));
        if (bleiben) {
            QVERIFY(f->istGeladen());
            QVERIFY(!f->wirdVerlassen());
            return;
        }
        Formular::aufgeschobeneZerstoeren();
        QTRY_VERIFY(!w);
    }

    // One source for every exercise window: a test's numbers as given (outside [0, 1) as 0), seeding leaves
    // them alone; without them the runtime's generator, seeded anew so finely that two seeds differ.
    void zufall() {
        Uebungsfenster::zufallsquelleSetzen(Uebungstest::gesaet(7));
        QList<double> a;
        for (int i = 0; i < 5; ++i) {
            Probefenster::zufallSäen();
            a << Probefenster::zufall();
        }
        Uebungsfenster::zufallsquelleSetzen(Uebungstest::gesaet(7));
        for (double x : a) QCOMPARE(Probefenster::zufall(), x);
        Uebungstest::zufallVorgeben({0.25, -0.5, 1.0, 0.75});
        QCOMPARE((QList<double>{Probefenster::zufall(), Probefenster::zufall(), Probefenster::zufall(), Probefenster::zufall()}),
                 (QList<double>{0.25, 0, 0, 0.75}));
        Uebungsfenster::zufallsquelleSetzen({});
        QSet<double> gesehen;
        for (int i = 0; i < 50; ++i) {
            Probefenster::zufallSäen();
            const double r = Probefenster::zufall();
            QVERIFY(r >= 0 && r < 1);
            gesehen << r;
        }
        QCOMPARE(gesehen.size(), 50);
    }

    // Every exercise window opened from its tile shows its store's backdrop where no control lies over it,
    // and its own colour there when the file is missing or damaged; a window the picture does not fit
    // shows it stretched over the whole window.
    void hintergrund_data() {
        QTest::addColumn<int>("nummer");
        for (int n = 1; n <= AnzahlUebungen; ++n) QTest::newRow(UebungNr(n).fenster) << n;
    }
    void hintergrund() {
        QFETCH(int, nummer);
        auto* f = dynamic_cast<Uebungsfenster*>(Uebungstest::kachel(nummer));
        QVERIFY(f);
        const QString datei = f->hintergrundDatei();
        const QColor ersatz = f->hintergrundErsatz();
        const QPoint p = [f] {
            for (int y = 2; y < f->height(); y += 37)
                for (int x = 2; x < f->width(); x += 41)
                    if (!f->childAt(x, y)) return QPoint(x, y);
            return QPoint(-1, -1);
        }();
        Uebungstest::schliessen(f);
        if (datei.isEmpty()) QSKIP("the window paints no backdrop of the store");
        QVERIFY(p.x() >= 0);
        const QString bmp = Pfad::aufloesen(DatenablagePfad + datei);
        const QImage bild(bmp);
        QVERIFY2(!bild.isNull(), qPrintable(bmp));
        // The picture's pixel that lies at p once it is stretched over the window (as it is, when it fits).
        const auto unterP = [&](const QImage& b, QSize fenster) {
            return b.pixelColor(p.x() * b.width() / fenster.width(), p.y() * b.height() / fenster.height());
        };
        const auto gemalt = [&](const QImage& b) {
            f = dynamic_cast<Uebungsfenster*>(Uebungstest::kachel(nummer));
            if (!f) return false;
            const QColor ist = f->grab().toImage().pixelColor(p);
            const QColor soll = b.isNull() ? ersatz : unterP(b, f->size());
            Uebungstest::schliessen(f);
            if (ist == soll) return true;
            qWarning("at %d,%d: %s, expected %s", p.x(), p.y(), qPrintable(ist.name()), qPrintable(soll.name()));
            return false;
        };
        QVERIFY(gemalt(bild));
        const QImage halb = bild.scaled(bild.size() / 2);
        QVERIFY(halb.save(bmp, "BMP"));
        QVERIFY(gemalt(halb));
        for (const QByteArray& inhalt : {QByteArray(), QByteArray("BM kaputt")}) {
            QFile::remove(bmp);
            if (!inhalt.isEmpty()) Testumgebung::schreibeDatei(bmp, inhalt);
            QVERIFY(gemalt(QImage()));
        }
        QVERIFY(bild.save(bmp, "BMP"));
    }
};

QTEST_MAIN(TstUebungsfenster)
#include "tst_uebungsfenster.moc"
