// The first click on a window the child sees counts: on the menu right after it shows at start-up and after
// every exercise's door, while it still reads its files from a slow store or just after. A click that comes
// while the window opens is taken once its opening is over, once.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/programmlauf.h"
#include "core/frmstart.h"
#include "core/global.h"
#include "core/haupt.h"
#include "core/listensteuerung.h"
#include "core/mdlsystem.h"
#include "core/uebungen.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/eingabehalt.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
constexpr double kLesen = 0.015;  // program seconds a file of the slow store takes

// Runs the event loop until a condition holds (at most five seconds), in steps of a millisecond.
bool bis(const std::function<bool()>& bedingung) {
    QElapsedTimer t;
    t.start();
    while (!bedingung() && t.elapsed() < 5000) QTest::qWait(1);
    return bedingung();
}

// Until no window holds input back or still has kept input to hand on, and no wait runs: a click or key
// kept while a window opened has been handed on then, however often.
bool eingabenAbgegeben() {
    return bis([] {
        const QList<Formular*> fenster = Formular::alle();
        return Warten::tiefe() == 0 && std::none_of(fenster.cbegin(), fenster.cend(), Eingabehalt::hältNoch);
    });
}

// Clicks a window once, a given program time after a moment (a window's event), and counts from then on the
// events of one kind a window of a name gets. The store is slow from the moment until the click.
class Klicker : public QObject {
public:
    QString momentFenster;   // whose event marks the moment
    QEvent::Type momentArt = QEvent::Show;
    double nach = 0;         // program seconds after the moment
    std::function<void()> klick;
    QString öffnendesFenster = QStringLiteral("Haupt");  // whether it still opened at the click
    QString gezähltesFenster;
    QEvent::Type gezählteArt = QEvent::Show;

    double moment = -1;
    bool geklickt = false, beimÖffnen = false;
    int gezählt = 0;

    Klicker() {
        qApp->installEventFilter(this);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] { vielleichtKlicken(); });
        timer_.start();
        Pfad::setZugriffsBeobachter([this](const QString&) {
            if (moment < 0 || geklickt) return;
            Warten::blockierend(kLesen);
            vielleichtKlicken();
        });
    }
    ~Klicker() override { Pfad::setZugriffsBeobachter({}); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* f = qobject_cast<Formular*>(o);
        if (f && f->isWindow()) {
            if (moment < 0 && e->type() == momentArt && f->objectName() == momentFenster) moment = Warten::uhr();
            if (moment >= 0 && e->type() == gezählteArt && f->objectName() == gezähltesFenster) ++gezählt;
        }
        return false;
    }

private:
    void vielleichtKlicken() {
        if (moment < 0 || geklickt || Warten::uhr() < moment + nach) return;
        geklickt = true;
        if (Formular* f = Formular::finden(öffnendesFenster)) beimÖffnen = f->öffnetSich();
        klick();
    }
    QTimer timer_;
};
}  // namespace

class TstErsterKlick : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    static Haupt* menü() { return static_cast<Haupt*>(Formular::finden(QStringLiteral("Haupt"))); }
    template <typename T = QWidget>
    static T* ctl(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }
    static void allesZu() {
        for (Formular* w : Formular::alle()) w->Unload();
        for (int i = 0; i < 100 && Warten::tiefe() > 0; ++i) QTest::qWait(10);
        Formular::aufgeschobeneZerstoeren();
    }
    // The program started as at a school: the start picture, then the menu on the class page.
    void starten() {
        allesZu();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        auto* start = new frmStart;
        start->Show();
    }
    // The menu on Jonas's tiles: the one of the row before, else a new start with Jonas chosen as a child
    // chooses him.
    Haupt* zuJonas() {
        for (Formular* w : Formular::alle())
            if (w != menü() && w->objectName() != QLatin1String("Temp")) w->Unload();
        if (menü() && AktuellesKind == QLatin1String("Jonas")) return menü();
        starten();
        Haupt* h = menü();
        if (!h || !h->isVisible()) return nullptr;
        auto* klassen = ctl<QListWidget>(h, QStringLiteral("List1"));
        QTest::mouseClick(klassen->viewport(), Qt::LeftButton, {}, klassen->visualItemRect(klassen->item(0)).center());
        File* kinder = ctl<File>(h, QStringLiteral("FileKind"));
        for (int i = 0; i < kinder->ListCount(); ++i)
            if (kinder->List(i) == QStringLiteral("Jonas._")) kinder->Selection(i);
        return AktuellesKind == QLatin1String("Jonas") ? h : nullptr;
    }
    // Leaves through the door, as often as the window needs (a turn may still be running); the bound is only for
    // a door that never leaves.
    static void verlassen(Formular* f) {
        QPointer<Formular> w(f);
        const QDeadlineTimer frist(60000);
        while (w && w->istGeladen() && !frist.hasExpired()) {
            Testumgebung::klick(ctl(w, QStringLiteral("imgende")));
            QTest::qWait(5);
        }
        QVERIFY(!w || !w->istGeladen());
    }
    // A row's expectations of when the click came: for 0 ms always while the window opened.
    static void zeitpunkt(const Klicker& k) {
        QVERIFY(k.geklickt);
        if (k.nach == 0) QVERIFY2(k.beimÖffnen, "the click came after the window had opened: the store is not slow enough");
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        Programm::endeAbfangen();
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), ablage, false,
                         true);
        Satzdatei lg0(ablage + QStringLiteral("Klassen/1a/Jonas/Jonas.lg0"));
        for (int i = 1; i <= AnzahlUebungen; ++i) lg0.setWert(i, Wert::int16(1));
        alleFensterRegistrieren();
    }
    void cleanupTestCase() {
        allesZu();
        frmStart::InstanzFreigeben();
    }

    // At start-up the class list is read while the menu already shows: the first class, clicked in it,
    // opens once.
    void beimStart_data() {
        QTest::addColumn<double>("ms");
        for (double ms : {0.0, 20.0, 50.0, 100.0}) QTest::addRow("%g ms", ms) << ms;
    }
    void beimStart() {
        QFETCH(double, ms);
        AktuelleKlasse.clear();
        AktuellesKind.clear();
        Klang::protokollLeeren();
        Klicker k;
        k.momentFenster = QStringLiteral("Haupt");
        k.nach = ms / 1000;
        k.klick = [] {
            auto* liste = ctl<QListWidget>(menü(), QStringLiteral("List1"));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        };
        starten();
        QVERIFY(bis([&k] { return k.geklickt; }));
        zeitpunkt(k);
        QVERIFY(bis([] { return AktuelleKlasse == QLatin1String("1a"); }));
        QVERIFY(eingabenAbgegeben());
        QVERIFY(ctl(menü(), QStringLiteral("frmKinder"))->isVisibleTo(menü()));
        QCOMPARE(Testumgebung::gespielt(QStringLiteral("Knopf1.wav")), 1);
    }

    // Back from an exercise the menu reads the child's tiles again: the tile clicked opens its exercise
    // once more, once.
    void nachDerTuer_data() {
        QTest::addColumn<int>("übung");
        QTest::addColumn<double>("ms");
        for (int n = 1; n <= AnzahlUebungen; ++n)
            for (double ms : {0.0, 20.0, 50.0, 100.0}) QTest::addRow("%s, %g ms", UebungNr(n).fenster, ms) << n << ms;
    }
    void nachDerTuer() {
        QFETCH(int, übung);
        QFETCH(double, ms);
        Haupt* h = zuJonas();
        QVERIFY(h);
        const QString name = QString::fromUtf8(UebungNr(übung).fenster);
        Bild* kachel = ctl<Bild>(h, QStringLiteral("imgÜbung(%1)").arg(übung));
        Testumgebung::klick(kachel);
        QPointer<Formular> f = Formular::finden(name);
        QVERIFY(f && f->isVisible() && !f->öffnetSich());

        Klicker k;
        k.momentFenster = name;
        k.momentArt = QEvent::Hide;
        k.nach = ms / 1000;
        k.klick = [kachel] { Testumgebung::klick(kachel); };
        k.gezähltesFenster = name;
        verlassen(f);
        QVERIFY(bis([&k] { return k.geklickt; }));
        zeitpunkt(k);
        QVERIFY(bis([&name] { return Formular::finden(name) && Formular::finden(name)->isVisible(); }));
        QVERIFY(eingabenAbgegeben());
        QCOMPARE(k.gezählt, 1);
    }

    // The story window reads the child's settings and story while it already shows: its door clicked then
    // is taken once the story is loaded, and leaves once.
    void geschichte_data() {
        QTest::addColumn<double>("ms");
        for (double ms : {0.0, 20.0, 50.0, 100.0}) QTest::addRow("%g ms", ms) << ms;
    }
    void geschichte() {
        QFETCH(double, ms);
        Haupt* h = zuJonas();
        QVERIFY(h);
        Klang::protokollLeeren();
        Klicker k;
        k.momentFenster = k.öffnendesFenster = QStringLiteral("Schreiben");
        k.gezähltesFenster = QStringLiteral("Haupt");
        k.gezählteArt = Formular::Aktiviert;
        k.nach = ms / 1000;
        k.klick = [] { Testumgebung::klick(ctl(Formular::finden(QStringLiteral("Schreiben")), QStringLiteral("imgende"))); };
        Testumgebung::klick(ctl<Bild>(h, QStringLiteral("imgÜbung(1)")));
        QVERIFY(bis([&k] { return k.geklickt; }));
        zeitpunkt(k);
        QPointer<Formular> f = Formular::finden(QStringLiteral("Schreiben"));
        QVERIFY(bis([&f] { return !f || !f->istGeladen(); }));
        QVERIFY(eingabenAbgegeben());
        QCOMPARE(Testumgebung::gespielt(QStringLiteral("Tür.wav")), 1);
        QCOMPARE(k.gezählt, 1);  // the menu came back once
    }

    // Keys typed while the story window still reads the child's story are kept and typed into the loaded
    // story once it is there, in the order they came.
    void tastenInDieGeschichte_data() {
        QTest::addColumn<double>("ms");
        for (double ms : {0.0, 20.0, 50.0, 70.0, 100.0}) QTest::addRow("%g ms", ms) << ms;
    }
    void tastenInDieGeschichte() {
        QFETCH(double, ms);
        Haupt* h = zuJonas();
        QVERIFY(h);
        Satzdatei(ablage + QStringLiteral("Klassen/1a/Jonas/Jonas.lg1")).setWert(KindEinstellungen::OffeneGeschichte, Wert::int16(1));
        QFile text(Pfad::aufloesen(ablage + QStringLiteral("Klassen/1a/Jonas/Text1.rtf")));
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write("{\\rtf1\\ansi Es war einmal}");
        text.close();
        Klicker k;
        k.momentFenster = k.öffnendesFenster = QStringLiteral("Schreiben");
        k.nach = ms / 1000;
        k.klick = [] {
            QWidget* text = ctl(Formular::finden(QStringLiteral("Schreiben")), QStringLiteral("rtfText"));
            for (QChar c : QStringLiteral(" ein Bär"))
                QTest::sendKeyEvent(QTest::Click, text, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        };
        Testumgebung::klick(ctl<Bild>(h, QStringLiteral("imgÜbung(1)")));
        QVERIFY(bis([&k] { return k.geklickt; }));
        zeitpunkt(k);
        QPointer<Formular> f = Formular::finden(QStringLiteral("Schreiben"));
        QVERIFY(bis([&f] { return f && !f->öffnetSich(); }));
        QVERIFY(eingabenAbgegeben());
        QCOMPARE(ctl<RichTextBox>(f, QStringLiteral("rtfText"))->Text(), QStringLiteral("Es war einmal ein Bär"));
    }
};

QTEST_MAIN(TstErsterKlick)
#include "tst_ersterklick.moc"
