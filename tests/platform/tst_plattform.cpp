// The platform floor: path resolution, sorted listings, names, environment, waits, windows, messages.
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/umgebung.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
class Probe : public Formular {
public:
    explicit Probe(const QString& n) : Formular(n) {}
    int loads = 0, activates = 0, unloads = 0;
    bool abbrechen = false;
    std::function<void()> beimAktivieren;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override {
        ++activates;
        if (beimAktivieren) beimAktivieren();
    }
    void Form_QueryUnload(bool& cancel, int) override { cancel = abbrechen; }
    void Form_Unload(bool&) override { ++unloads; }
};
}  // namespace

class TstPlattform : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }

    void pfadeAufloesen_data() {
        QTest::addColumn<QString>("gefragt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("case of a folder") << "Klassen\\Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("case of a file") << "KLASSEN\\leer.RTF" << "klassen/Leer.rtf";
        QTest::newRow("umlaut case") << "bilder\\dg_LÖWE.gif" << "bilder/dg_löwe.gif";
        QTest::newRow("doubled backslash") << "klassen\\\\Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("forward slashes") << "Klassen/Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("missing keeps name") << "Klassen\\Neu\\Text1.rtf" << "klassen/Neu/Text1.rtf";
        QTest::newRow("trailing separator") << "KLASSEN\\" << "klassen";
    }
    void pfadeAufloesen() {
        QFETCH(QString, gefragt);
        QFETCH(QString, erwartet);
        const QString basis = tmp.path() + QStringLiteral("/ablage/");
        Testumgebung::schreibeDatei(basis + QStringLiteral("klassen/Leer.rtf"), "{\\rtf1}");
        Testumgebung::schreibeDatei(basis + QStringLiteral("bilder/dg_löwe.gif"), "GIF");
        QString windows = basis;
        windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QCOMPARE(Pfad::aufloesen(windows + gefragt), basis + erwartet);
    }

    void sortierteListen() {
        const QString o = tmp.path() + QStringLiteral("/liste/");
        // as a German reader expects: Ä with A, Ö with O, ß as ss; names no path can reach are left out
        for (const char* n : {"b.txt", "A.txt", "Ärger.txt", "c.txt", ".versteckt", "Öl.txt", "Ofen.txt", "Fust.txt", "Fuß.txt",
                              "a\\b.txt", "tab\t.txt", " "})
            Testumgebung::schreibeDatei(o + QString::fromUtf8(n), "x");
        QDir().mkpath(o + QStringLiteral("Zebra"));
        QDir().mkpath(o + QStringLiteral("affe"));
        QDir().mkpath(o + QStringLiteral("..\\.."));
        QCOMPARE(Pfad::dateien(o), (QStringList{".versteckt", "A.txt", QStringLiteral("Ärger.txt"), "b.txt", "c.txt", QStringLiteral("Fuß.txt"),
                                                "Fust.txt", "Ofen.txt", QStringLiteral("Öl.txt")}));
        QCOMPARE(Pfad::unterordner(o), (QStringList{"affe", "Zebra"}));
    }

    void namen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("plain") << "Klasse 1a" << true;
        QTest::newRow("umlaut") << QStringLiteral("Jörg") << true;
        for (const char* z : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QLatin1String(z)))) << QStringLiteral("a%1b").arg(QLatin1String(z)) << false;
        QTest::newRow("control") << QStringLiteral("a\tb") << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("trailing dot") << "Anna." << false;
        QTest::newRow("trailing space") << "Anna " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("too long") << QString(65, QLatin1Char('x')) << false;
    }
    void namen() {
        QFETCH(QString, name);
        QFETCH(bool, erlaubt);
        QString grund;
        QCOMPARE(Pfad::nameErlaubt(name, &grund), erlaubt);
        QCOMPARE(grund.isEmpty(), erlaubt);
    }

    void umgebung() {
        qputenv("ALLUSERSPROFILE", "/srv/alle");
        QCOMPARE(Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")), QStringLiteral("/srv/alle"));
        qputenv("ALLUSERSPROFILE", "");
        QCOMPARE(Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")), QString());  // set but empty stays empty
        qunsetenv("ALLUSERSPROFILE");
        QVERIFY(!Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")).isEmpty());
        qunsetenv("USERPROFILE");
        QCOMPARE(Umgebung::variable(QStringLiteral("USERPROFILE")), QDir::homePath());
    }

    void wartenLaesstTimerLaufen() {
        int ticks = 0;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] { ++ticks; });
        t.start(1);
        const double vorher = Warten::uhr();
        Warten::mitEreignissen(0.5);  // 5 ms at the test time scale
        QVERIFY(Warten::uhr() - vorher > 0.5);
        QVERIFY(ticks >= 1);
        ticks = 0;
        Warten::blockierend(0.3);
        QCOMPARE(ticks, 0);  // holds the thread
        Warten::bisErreicht(0);
        QVERIFY(ticks >= 1);  // processes at least once
    }

    void aktivierenUndEntladen() {
        auto* a = new Probe(QStringLiteral("A"));
        auto* b = new Probe(QStringLiteral("B"));
        a->Show();
        QCOMPARE(a->loads, 1);
        QCOMPARE(a->activates, 1);
        b->Show();
        QCOMPARE(b->activates, 1);
        a->Show();  // back to the front
        QCOMPARE(a->activates, 2);
        MsgBox(QStringLiteral("Hallo"));  // a message box does not activate anything
        QCOMPARE(a->activates, 2);
        // unloading the active window activates the one behind it
        b->Show();
        b->Unload();
        QCOMPARE(b->unloads, 1);
        QCOMPARE(a->activates, 3);
        QVERIFY(!Formular::finden(QStringLiteral("B")));
        a->abbrechen = true;
        a->Unload();
        QVERIFY(a->istGeladen());
        a->abbrechen = false;
        a->Unload();
        QVERIFY(!a->istGeladen());
        QTRY_VERIFY(Formular::alle().isEmpty());
    }

    void entladenWaehrendWarten() {
        QPointer<Probe> p = new Probe(QStringLiteral("P"));
        p->Show();
        QTimer::singleShot(0, [&] { p->Unload(); });  // due at the first event pass, however loaded the machine
        Warten::mitEreignissen(1);
        QVERIFY(p);  // still there while the waiting handler runs
        QVERIFY(!p->istGeladen());
        QVERIFY(!p->isVisible());
        QTRY_VERIFY(!p);  // destroyed once back in the outer loop
    }

    void meldungen() {
        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({vbNo});
        QCOMPARE(MsgBox(QStringLiteral("Wirklich?"), vbYesNo | vbQuestion, QStringLiteral("Frage")), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Ohne Titel"), vbOKOnly), int(vbOK));
        QCOMPARE(Meldung::protokoll().size(), 2);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Frage"));
        QCOMPARE(Meldung::protokoll()[0].symbol, int(vbQuestion));
        QCOMPARE(Meldung::protokoll()[1].titel, QStringLiteral("Kritzelhafen"));
    }

    void zeigeHand() {
        const QCursor& c = Formular::zeigeHand();
        QCOMPARE(c.hotSpot(), QPoint(8, 1));
        QCOMPARE(c.pixmap().size(), QSize(32, 32));
        QVERIFY(c.pixmap().toImage().pixelColor(8, 2).alpha() > 0);  // the fingertip is drawn
    }
};

QTEST_MAIN(TstPlattform)
#include "tst_plattform.moc"
