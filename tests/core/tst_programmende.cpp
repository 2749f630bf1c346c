// Every road out of a window or the program stores the open work, exactly once: real program processes
// with a story, a mail, the word chain, the sound position exercise or word turning open, ended by the
// window system's close, SIGHUP, SIGINT, SIGTERM while a message box is open, and the display going away.
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#include "app/programmlauf.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/uebungen.h"
#include "exercises/position/wolautstand.h"
#include "exercises/words/kettenwoerterbuch.h"
#include "exercises/words/verwandeln.h"
#include "exercises/words/verwandeln2.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
const QString kText = QStringLiteral("Nicht verlieren");

// The windows that store, by their menu tile: the story, the mail, the word chain, the sound position
// exercise and word turning.
constexpr int kKacheln[] = {1, 11, 10, 13, 7};
}  // namespace

// ---- The workstation: the program's own start-up and menu in a process of its own, driven by lines on
// stdin ("anmelden:NAME" the child of class 1a on the menu, "oeffnen:N" its tile N, "arbeiten" a first
// piece of work in the window, "schliessen" the window system's close, "frage" a message box left open,
// "meldungen" the program's own boxes shown from now on, "beenden" the menu's exit), each answered by one
// line "KH-ENDE ok" or what went wrong; a box that shows then says its text the same way.
namespace Platz {
QPointer<Formular> fenster;
QByteArray eingabe;

void antworten(const QString& fehler) {
    QString zeile = fehler.isEmpty() ? QStringLiteral("ok") : fehler;
    if (!fehler.isEmpty() && !Meldung::protokoll().isEmpty()) zeile += QStringLiteral(" Meldung: ") + Meldung::protokoll().first().text;
    std::fputs(qPrintable(QStringLiteral("KH-ENDE ") + zeile + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

Formular* menue() {
    Formular* m = Formular::finden(QStringLiteral("Haupt"));
    return m && m->isVisible() ? m : nullptr;
}

QString anmelden(const QString& kind) {
    Formular* m = nullptr;
    if (!QTest::qWaitFor([&] { return (m = menue()) != nullptr; }, 60000)) return QStringLiteral("kein Menü");
    Testumgebung::klickeEintrag(m->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("1a"));
    if (auto* kinder = m->findChild<File*>(QStringLiteral("FileKind"))) Testumgebung::klickeEintrag(kinder->List1, kind);
    return AktuellesKind == kind ? QString() : QStringLiteral("nicht angemeldet");
}

QString oeffnen(int nr) {
    Formular* m = menue();
    auto* kachel = m ? m->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(nr)) : nullptr;
    if (!kachel || !kachel->isVisible()) return QStringLiteral("keine Kachel");
    Formular* f = Formular::holen(QString::fromUtf8(UebungNr(nr).fenster));
    // draws whose moves are known: the chain starts with "Tag", word turning takes its first rows
    if (auto* kette = dynamic_cast<Verwandeln2*>(f)) {
        int tag = 0;
        while (tag + 1 < KettenStartwoerter && InGrossbuchstaben(QString::fromUtf8(KettenRohStart[tag])) != QStringLiteral("TAG")) ++tag;
        Uebungsfenster::zufallsquelleSetzen([tag] { return (tag + 0.5) / KettenStartwoerter; });
    } else if (dynamic_cast<verwandeln*>(f)) {
        Uebungsfenster::zufallsquelleSetzen([] { return 0.0; });
    }
    fenster = f;
    Testumgebung::klick(kachel);
    if (!QTest::qWaitFor([] { return fenster && fenster->isVisible() && !fenster->öffnetSich(); }, 30000))
        return QStringLiteral("nicht offen");
    if (nr == 11) Testumgebung::klick(fenster->findChild<QWidget*>(QStringLiteral("imgText(0)")));  // the own mail
    return QString();
}

Bild* bild(const QString& name) { return fenster ? fenster->findChild<Bild*>(name) : nullptr; }
int zahl(const QString& label) {
    auto* l = fenster ? fenster->findChild<QLabel*>(label) : nullptr;
    return l ? l->text().trimmed().toInt() : -1;
}

// What a child does first in each window; every handler has run to its end on return.
QString arbeiten() {
    if (!fenster) return QStringLiteral("kein Fenster");
    const QString name = fenster->objectName();
    if (name == QLatin1String("Schreiben") || name == QLatin1String("Mail")) {
        auto* box = fenster->findChild<RichTextBox*>(QStringLiteral("rtfText"));
        if (!box) return QStringLiteral("kein Text");
        box->setFocus();
        QTest::keyClicks(box, kText);
    } else if (name == QLatin1String("Verwandeln2")) {
        for (const char* hebel : {"schalter(2)", "kontrolle", "schalter(2)", "kontrolle"}) bild(QString::fromLatin1(hebel))->MouseDown();
        if (fenster->findChild<QListWidget*>(QStringLiteral("List1"))->count() != 2) return QStringLiteral("keine Kette");
    } else if (name == QLatin1String("WoLaut")) {
        // the funnel's own place does nothing: one of the others is a first answer
        const int vorher = zahl(QStringLiteral("AnzeigeLinks")) + zahl(QStringLiteral("Anzeigerechts"));
        for (int i = 0; i <= 2 && fenster && zahl(QStringLiteral("AnzeigeLinks")) + zahl(QStringLiteral("Anzeigerechts")) == vorher; ++i)
            bild(QStringLiteral("ImgWo(%1)").arg(i))->Click();
        if (zahl(QStringLiteral("AnzeigeLinks")) + zahl(QStringLiteral("Anzeigerechts")) != vorher + 1) return QStringLiteral("keine Antwort");
    } else if (name == QLatin1String("verwandeln")) {
        bild(QStringLiteral("schalter(1)"))->MouseDown();
        bild(QStringLiteral("kontrolle"))->MouseDown();
    }
    return fenster && fenster->istGeladen() ? QString() : QStringLiteral("Fenster zu");
}

// The close of the window system: the window's close event, as Alt+F4 or the task bar send it.
QString schliessen() {
    if (!fenster) return QStringLiteral("kein Fenster");
    fenster->close();
    if (!QTest::qWaitFor([] { return !fenster || !fenster->istGeladen(); }, 10000)) return QStringLiteral("Fenster bleibt");
    return menue() && Formular::aktives() == menue() ? QString() : QStringLiteral("kein Menü");
}

// The menu's exit, as a child leaves: its door, then "ja". The program ends, with no answer.
QString beenden() {
    Formular* m = menue();
    if (!m) return QStringLiteral("kein Menü");
    Testumgebung::klick(m->findChild<Bild*>(QStringLiteral("imgende")));
    auto* ja = m->findChild<QPushButton*>(QStringLiteral("cmdJa"));
    if (!QTest::qWaitFor([ja] { return ja->isVisible(); }, 10000)) return QStringLiteral("keine Frage");
    ja->click();
    return QStringLiteral("nicht beendet");
}

// Answers with the text of the next message box once it shows; the box stays open.
void meldungAbwarten() {
    auto* blick = new QTimer(qApp);
    QObject::connect(blick, &QTimer::timeout, blick, [blick] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        blick->deleteLater();
        std::fputs(qPrintable(QStringLiteral("KH-ENDE Meldung: ") + box->text() + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    });
    blick->start(5);
}

// A message box of the program left open.
void frage() {
    QTimer::singleShot(0, qApp, [] {
        Meldung::testModus(false);
        MsgBox(QStringLiteral("Möchtest du wirklich aufhören?"), vbYesNo | vbQuestion);
    });
    meldungAbwarten();
}

void befehl(const QString& b) {
    if (b.startsWith(QLatin1String("anmelden:"))) antworten(anmelden(b.mid(9)));
    else if (b.startsWith(QLatin1String("oeffnen:"))) antworten(oeffnen(b.mid(8).toInt()));
    else if (b == QLatin1String("arbeiten")) antworten(arbeiten());
    else if (b == QLatin1String("schliessen")) antworten(schliessen());
    else if (b == QLatin1String("frage")) frage();
    else if (b == QLatin1String("meldungen")) {  // the program's boxes show from now on
        Meldung::testModus(false);
        meldungAbwarten();
        antworten(QString());
    }
    else if (b == QLatin1String("beenden")) antworten(beenden());
    else antworten(QStringLiteral("unbekannt: ") + b);
}

int laufen(int argc, char** argv) {
    // Started as from a terminal: a test runner in the background may have left these ignored.
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    return Programmlauf(argc, argv, [] {
        Meldung::testModus(true);  // a box would wait for a click nobody gives; its text is answered instead
        auto* leser = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
        QObject::connect(leser, &QSocketNotifier::activated, qApp, [leser] {
            char puffer[512];
            const auto n = ::read(STDIN_FILENO, puffer, sizeof puffer);
            if (n > 0) eingabe.append(puffer, n);
            else {
                leser->setEnabled(false);
                eingabe.append("\x04\n");  // the end, after the commands before it
            }
        });
        // A command runs as a click arrives: from the outermost loop only, not inside a wait of the program
        // (the start window's, a handler's) that could end only once the command has.
        auto* takt = new QTimer(qApp);
        QObject::connect(takt, &QTimer::timeout, qApp, [] {
            static bool läuft = false;
            const qsizetype ende = eingabe.indexOf('\n');
            if (läuft || ende < 0 || Warten::tiefe() > 0) return;
            const QString zeile = QString::fromUtf8(eingabe.left(ende)).trimmed();
            eingabe.remove(0, ende + 1);
            if (zeile == QLatin1String("\x04")) {
                QCoreApplication::exit(0);
                return;
            }
            läuft = true;
            befehl(zeile);
            läuft = false;
        });
        takt->start(5);
    });
}
}  // namespace Platz

class TstProgrammende : public QObject {
    Q_OBJECT
    // The ways of ending besides the signals, by numbers no signal has.
    enum { Fenstersystem = -1, AnzeigeWeg = -2, OhneMeldung = -3 };
    QTemporaryDir tmp;
    QString ablage;
    QString registry;
    int kinder = 0;

    struct Lauf {
        std::unique_ptr<Testumgebung::Kindprozess> p;
        QString kind;
        int kachel = 0;
    };
    // The workstations of each way of ending, all started at once and at work before the first test.
    std::map<int, std::vector<Lauf>> plaetze;
    std::unique_ptr<Testumgebung::Kindprozess> xserver;
    QString xserverFehler;

    QString konto(const QString& kind) const { return ablage + QStringLiteral("Klassen/1a/%1/").arg(kind); }

    // A new child with every exercise given, on a workstation of its own (the program on the display given,
    // offscreen when empty) that chooses it on its menu, opens the window of the tile and works there.
    Lauf starten(int kachel, const QString& anzeige) {
        Lauf l{nullptr, QStringLiteral("Ende%1").arg(++kinder), kachel};
        if (KinderKontoAnlegen(QStringLiteral("1a"), l.kind) != KontoErgebnis::Angelegt) qWarning("account %s not made", qPrintable(l.kind));
        Satzdatei lg0(konto(l.kind) + l.kind + QStringLiteral(".lg0"));
        for (int i = 1; i <= 13; ++i) lg0.setWert(i, Wert::int16(1));
        const QString platz = tmp.path() + QStringLiteral("/platz%1").arg(kinder);
        QProcessEnvironment env = Testumgebung::arbeitsplatzUmgebung(platz, registry);
        env.insert(QStringLiteral("KH_PROGRAMMENDE_PLATZ"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), anzeige.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!anzeige.isEmpty()) env.insert(QStringLiteral("DISPLAY"), anzeige);
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        l.p = std::make_unique<Testumgebung::Kindprozess>(QCoreApplication::applicationFilePath(), env, false, QStringList(), platz);
        if (!l.p->gestartet()) qWarning("workstation %s did not start", qPrintable(l.kind));
        l.p->schreiben("anmelden:" + l.kind.toUtf8() + "\noeffnen:" + QByteArray::number(kachel) + "\narbeiten\n");
        return l;
    }

    // The answers to what starten() asked: all "ok ok ok" when every window is open and worked in.
    static QStringList beiDerArbeit(std::vector<Lauf>& laeufe) {
        QStringList antworten;
        for (Lauf& l : laeufe) antworten << antwort(*l.p) + QLatin1Char(' ') + antwort(*l.p) + QLatin1Char(' ') + antwort(*l.p);
        return antworten;
    }

    // One command to every workstation at once, then their answers in turn.
    static QStringList sagen(std::vector<Lauf>& laeufe, const QByteArray& befehl) {
        for (Lauf& l : laeufe) l.p->schreiben(befehl + '\n');
        QStringList antworten;
        for (Lauf& l : laeufe) antworten << antwort(*l.p);
        return antworten;
    }
    static QString antwort(Testumgebung::Kindprozess& p) { return QString::fromUtf8(p.antwort("KH-ENDE ")); }

    // What the store holds of the work of the window of the tile.
    QString gespeichert(const Lauf& l) const {
        const QString k = konto(l.kind) + l.kind;
        auto saetze = [](const QString& datei, std::initializer_list<int> nummern) {
            Satzdatei d(datei);
            QStringList s;
            for (int r : nummern) s << QString::number(d.wert(r).ganzzahl());
            return s.join(QLatin1Char(' '));
        };
        switch (l.kachel) {
        case 1: return Rtf::klartextDatei(konto(l.kind) + QStringLiteral("Text1.rtf"));
        case 11: return Rtf::klartextDatei(konto(l.kind) + QStringLiteral("Mail0.rtf"));
        case 10: return saetze(k + QStringLiteral(".lg9"), {1, 2, 3, 4, 5});  // started, counted, longest, sum, failed
        case 13: {  // first answers right and wrong
            Satzdatei d(WoLautStand::pfad(QStringLiteral("1a"), l.kind));
            return QString::number(d.int16(WoLautStand::SatzAnzahlRichtig) + d.int16(WoLautStand::SatzAnzahlFalsch));
        }
        case 7: return saetze(k + QStringLiteral(".lg5"), {9});  // tasks worked on
        }
        return QString();
    }
    static QString erwartet(int kachel) {
        switch (kachel) {
        case 1:
        case 11: return kText;
        case 10: return QStringLiteral("1 1 2 2 0");  // the chain under way (Tat Tag) counts
        }
        return QStringLiteral("1");
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!ablage.isEmpty(), "the small sample store was not generated");
        DatenablagePfad = ablage;
        registry = tmp.path() + QStringLiteral("/registry.ini");
        Testumgebung::schreibeDatei(registry, "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + ablage.toUtf8() + "\n");
        QString anzeige;
        if (!QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            // the server picks a free display number and writes it on fd 1
            xserver = std::make_unique<Testumgebung::Kindprozess>(
                QStringLiteral("Xvfb"), QProcessEnvironment::systemEnvironment(), false,
                QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
            // No deadline of its own: on a loaded machine the server takes longer than any fixed wait; a server
            // that cannot start ends, and the test's own timeout bounds the rest.
            const QByteArray nummer = xserver->antwort("", std::numeric_limits<int>::max());
            if (xserver->laeuft() && !nummer.isEmpty() && !nummer.startsWith("keine Antwort"))
                anzeige = QLatin1Char(':') + QString::fromLatin1(nummer);
            else xserverFehler = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(xserver->fehler());
        }
        for (int weg : {int(Fenstersystem), SIGHUP, SIGINT, SIGTERM, int(AnzeigeWeg)})
            if (weg != AnzeigeWeg || !anzeige.isEmpty())
                for (int kachel : kKacheln) plaetze[weg].push_back(starten(kachel, weg == AnzeigeWeg ? anzeige : QString()));
        plaetze[OhneMeldung].push_back(starten(1, QString()));
    }

    void cleanupTestCase() {
        plaetze.clear();  // each killed and waited for
        xserver.reset();
    }

    // Each way of ending with each window that stores open: afterwards the store holds the typed text or the
    // visit's counts exactly once, and the program ended without an abort.
    void endeStehtImSpeicher_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("Fenstersystem schließt") << int(Fenstersystem);
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM bei offener Meldung") << SIGTERM;
        QTest::newRow("Anzeige weg") << int(AnzeigeWeg);
    }
    void endeStehtImSpeicher() {
        QFETCH(int, weg);
        if (weg == AnzeigeWeg && !xserverFehler.isEmpty()) QFAIL(qPrintable(xserverFehler));
        if (weg == AnzeigeWeg && !(xserver && xserver->laeuft())) QSKIP("Xvfb is not installed");
        std::vector<Lauf>& laeufe = plaetze[weg];
        const QStringList ok(int(laeufe.size()), QStringLiteral("ok"));
        QCOMPARE(beiDerArbeit(laeufe), QStringList(int(laeufe.size()), QStringLiteral("ok ok ok")));

        int code = 0;
        if (weg == Fenstersystem) {
            QCOMPARE(sagen(laeufe, "schliessen"), ok);  // the menu shows
            for (Lauf& l : laeufe) l.p->schreiben("beenden\n");  // and the child leaves the program
        } else if (weg == AnzeigeWeg) {
            xserver->toeten();
            code = 1;
        } else {
            if (weg == SIGTERM)
                QCOMPARE(sagen(laeufe, "frage"), QStringList(int(laeufe.size()), QStringLiteral("Meldung: Möchtest du wirklich aufhören?")));
            for (Lauf& l : laeufe) ::kill(l.p->pid(), weg);
        }
        for (Lauf& l : laeufe) {
            const QString fenster = QString::fromUtf8(UebungNr(l.kachel).fenster);
            QVERIFY2(l.p->warten(30000), qPrintable(fenster));
            const QByteArray& fehler = l.p->fehler();
            QVERIFY2(!l.p->abgebrochen() && !fehler.contains("terminate called"),
                     qPrintable(fenster + QStringLiteral(": ") + QString::fromUtf8(fehler.right(400))));
            QCOMPARE(l.p->code(), code);
            QCOMPARE(gespeichert(l), erwartet(l.kachel));
        }
    }

    // A signal's end shows no message box nobody may answer: with the open story changed on another
    // workstation meanwhile, the program stores it, keeps the other text beside it, says so on its error
    // output and ends.
    void signalOhneMeldung() {
        std::vector<Lauf>& laeufe = plaetze[OhneMeldung];
        Lauf& l = laeufe.front();
        QCOMPARE(beiDerArbeit(laeufe), QStringList{"ok ok ok"});
        Testumgebung::schreibeDatei(konto(l.kind) + QStringLiteral("Text1.rtf"), "{\\rtf1\\ansi Anderer Text\\par}");
        QCOMPARE(sagen(laeufe, "meldungen"), QStringList{"ok"});
        ::kill(l.p->pid(), SIGTERM);
        const bool fertig = l.p->warten(10000);
        const QByteArray ausgabe = l.p->ausgabe() + l.p->fehler();
        QVERIFY2(fertig, ausgabe.right(400).constData());
        QCOMPARE(l.p->code(), 0);
        QVERIFY2(!ausgabe.contains("KH-ENDE Meldung") && ausgabe.contains("wurde inzwischen an einem anderen Computer"),
                 ausgabe.right(400).constData());
        QCOMPARE(gespeichert(l), kText);
        QCOMPARE(Rtf::klartextDatei(konto(l.kind) + QStringLiteral("Text1-anderer-Computer.rtf")), QStringLiteral("Anderer Text"));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_PROGRAMMENDE_PLATZ")) return Platz::laufen(argc, argv);
    QApplication app(argc, argv);
    TstProgrammende tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_programmende.moc"
