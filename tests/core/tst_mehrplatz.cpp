// Several workstations on one shared store: real program processes, each with its own home, runtime and
// profile folders, one registry file pointing at one store, started together or playing the same child.
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "konto/ablage.h"
#include "konto/kinderkonto.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "exercises/words/kettenwoerterbuch.h"
#include "exercises/words/verwandeln2.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/speichern.h"
#include "teacher/kontoentfernen.h"
#include "writing/schreiben.h"
#include "testumgebung.h"

// A workstation this test starts as a copy of itself: the program's start-up on the shared registry file, then
// Ben of class 1a in the word chain or the story workshop, opened from the menu's tile. Commands come as lines
// on stdin ("oeffnen" the word chain, "geschichte" story 1, "tippe:TEXT" typed into the story, "ende" the program's
// end as from the menu, with no answer, "einstellungen" the teacher code and voice in force at the menu, "ruhe"
// the program idle until it keeps nothing, "aufbewahrte" what a program of this computer kept taken over at the
// menu (as the program's start does) and the program idle until it keeps nothing, "langsam" a
// store as slow as a busy network share, or a child's moves as in the word chain's own test: 1-6 the letter
// levers, A the eye, T the door), each answered by one line on stdout: "KH-ARBEITSPLATZ ok", or what went
// wrong and the first message shown.
namespace Arbeitsplatz {
QPointer<Formular> fenster;

// Ben of class 1a chosen on the menu: the tile of exercise nr, or null.
Bild* kachelVonBen(int nr) {
    Formular* menue = nullptr;
    if (!QTest::qWaitFor([&] { return (menue = Formular::finden(QStringLiteral("Haupt"))) && menue->isVisible(); }, 60000))
        return nullptr;
    Testumgebung::klickeEintrag(menue->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("1a"));
    if (auto* kinder = menue->findChild<File*>(QStringLiteral("FileKind"))) Testumgebung::klickeEintrag(kinder->List1, QStringLiteral("Ben"));
    auto* kachel = menue->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(nr));
    return kachel && kachel->isVisible() ? kachel : nullptr;
}

QString oeffnen() {
    Bild* kachel = kachelVonBen(10);
    if (!kachel) return QStringLiteral("keine Kachel");
    // the tile shows this instance; its chance picks "Tag", whose moves are known
    auto* kette = static_cast<Verwandeln2*>(Formular::holen(QStringLiteral("Verwandeln2")));
    fenster = kette;
    int tag = 0;
    while (tag + 1 < KettenStartwoerter && InGrossbuchstaben(QString::fromUtf8(KettenRohStart[tag])) != QStringLiteral("TAG")) ++tag;
    Uebungsfenster::zufallsquelleSetzen([tag] { return (tag + 0.5) / KettenStartwoerter; });
    Testumgebung::klick(kachel);
    return QTest::qWaitFor([kette = QPointer<Verwandeln2>(kette)] { return kette && kette->aktuelleZeile() != 0; }, 30000)
               ? QString()
               : QStringLiteral("nicht offen");
}

QString geschichte() {
    Bild* kachel = kachelVonBen(1);
    if (!kachel) return QStringLiteral("keine Kachel");
    Testumgebung::klick(kachel);
    const bool offen = QTest::qWaitFor([] {
        fenster = Formular::finden(QStringLiteral("Schreiben"));
        return fenster && fenster->isVisible() && !fenster->öffnetSich();
    }, 30000);
    return offen ? QString() : QStringLiteral("nicht offen");
}

bool menueDa() {
    return QTest::qWaitFor([] {
        Formular* m = Formular::finden(QStringLiteral("Haupt"));
        return m && m->isVisible();
    }, 60000);
}

QString einstellungen() {
    return menueDa() ? QStringLiteral("Code %1 Stimme %2").arg(LehrkraftCode, Sprechstimme) : QStringLiteral("kein Menü");
}

QString ruhe() { return QTest::qWaitFor([] { return Nachtrag::anzahl() == 0; }, 30000) ? QString() : QStringLiteral("noch behalten"); }

QString tippen(const QString& text) {
    auto* box = fenster ? fenster->findChild<RichTextBox*>(QStringLiteral("rtfText")) : nullptr;
    if (!box) return QStringLiteral("kein Text");
    box->setFocus();
    QTest::keyClicks(box, text);
    return QString();
}

QString spielen(const QString& zuege) {
    for (QChar z : zuege) {
        if (!fenster || !fenster->istGeladen()) return QStringLiteral("Fenster zu");
        QString name;
        if (z.isDigit()) name = QStringLiteral("schalter(%1)").arg(z);
        else if (z == QLatin1Char('A')) name = QStringLiteral("kontrolle");
        else if (z == QLatin1Char('T')) name = QStringLiteral("imgende");
        else continue;
        auto* c = fenster->findChild<QWidget*>(name);
        if (!c) return QStringLiteral("kein ") + name;
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    }
    if (zuege.endsWith(QLatin1Char('T')) && !QTest::qWaitFor([] { return !fenster; }, 30000)) return QStringLiteral("Tür bleibt");
    return QString();
}

// A start whose write test is as slow as on a busy share: once its test file stands in the store (the folder
// in KH_SCHREIBTEST_ANHALTEN), the workstation says "KH-ARBEITSPLATZ angehalten" and goes on at the next line
// on stdin, before the test removes its file again.
void schreibtestAnhalten(QObject* eltern) {
    const QString ablage = qEnvironmentVariable("KH_SCHREIBTEST_ANHALTEN");
    if (ablage.isEmpty()) return;
    auto* auge = new QTimer(eltern);
    QObject::connect(auge, &QTimer::timeout, auge, [auge, ablage] {
        const QString eigene = QStringLiteral("check-*-%1-*.tst").arg(QCoreApplication::applicationPid());
        if (QDir(ablage).entryList({eigene}, QDir::Files).isEmpty()) return;
        auge->stop();
        std::fputs("KH-ARBEITSPLATZ angehalten\n", stdout);
        std::fflush(stdout);
        std::string weiter;
        std::getline(std::cin, weiter);
    });
    auge->start(0);  // at every look at the events, so also in the one between the test's write and its removal
}

int laufen(int argc, char** argv) {
    Anwendung app(argc, argv);
    Meldung::testModus(true);  // a box would wait for a click nobody gives; its text is answered instead
    WortketteRegistrieren();
    SchreibenRegistrieren();
    CoreFensterRegistrieren();
    schreibtestAnhalten(&app);
    Formular::holen(QStringLiteral("frmStart"))->Show();
    for (std::string zeile; std::getline(std::cin, zeile);) {
        const QString befehl = QString::fromStdString(zeile).trimmed();
        QString fehler;
        if (befehl == QLatin1String("oeffnen")) fehler = oeffnen();
        else if (befehl == QLatin1String("geschichte")) fehler = geschichte();
        else if (befehl.startsWith(QLatin1String("tippe:"))) fehler = tippen(befehl.mid(6));
        else if (befehl == QLatin1String("einstellungen")) fehler = einstellungen();
        else if (befehl == QLatin1String("ende")) Programm::beenden(0);  // the menu's exit: stores, then ends
        else if (befehl == QLatin1String("ruhe")) fehler = ruhe();  // the program idles (its event loop runs)
        else if (befehl == QLatin1String("aufbewahrte")) {
            if (!menueDa()) fehler = QStringLiteral("kein Menü");
            Nachtrag::aufbewahrteUebernehmen();
            if (fehler.isEmpty()) fehler = ruhe();
        }
        else if (befehl == QLatin1String("langsam"))
            // every path of the word chain's counts takes 100 ms to reach, between the read and the write too
            Pfad::setZugriffsBeobachter([](const QString& p) {
                if (p.endsWith(QLatin1String(".lg9"), Qt::CaseInsensitive)) QThread::msleep(100);
            });
        else fehler = spielen(befehl);
        if (!Meldung::protokoll().isEmpty())  // on the answer's one line
            fehler += QStringLiteral(" Meldung: ") + QString(Meldung::protokoll().first().text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::fputs(qPrintable(QStringLiteral("KH-ARBEITSPLATZ ") + (fehler.isEmpty() ? QStringLiteral("ok") : fehler) + QLatin1Char('\n')),
                   stdout);
        std::fflush(stdout);
    }
    return 0;
}
}  // namespace Arbeitsplatz

// A workstation, done with when its test ends: stopped if it still runs and, if the test failed, its error output
// shown (a sanitizer's report, Qt's warnings, the messages of an end from outside), as it is the only trace of why
// a workstation failed.
class Platzprozess : public Testumgebung::Kindprozess {
public:
    Platzprozess(const QString& name, const QString& programm, const QProcessEnvironment& env, const QStringList& argumente,
                 const QString& ordner)
        : Kindprozess(programm, env, false, argumente, ordner), name_(name) {}
    ~Platzprozess() {
        if (!QTest::currentTestFailed() || fehler().isEmpty()) return;
        toeten();
        warten(5000);
        std::cerr << "--- error output of " << qPrintable(name_) << " ---\n"
                  << fehler().constData() << (fehler().endsWith('\n') ? "" : "\n") << "--- end of " << qPrintable(name_) << " ---\n";
    }

private:
    QString name_;
};
using Platz = std::unique_ptr<Platzprozess>;

class TstMehrplatz : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QString registry;

    // The environment of a workstation of its own on the shared registry file: for the program, or for this test
    // as a workstation.
    QProcessEnvironment umgebung(int nr, bool programm) const {
        QProcessEnvironment env = Testumgebung::arbeitsplatzUmgebung(platzordner(nr), registry);
        if (programm) {
            Testumgebung::endeWennMenueAntwortet(env);
        } else {
            env.insert(QStringLiteral("KH_ARBEITSPLATZ"), QStringLiteral("1"));
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        return env;
    }
    QString platzordner(int nr) const { return tmp.path() + QStringLiteral("/platz%1").arg(nr); }
    static QString programmpfad(bool programm) { return programm ? QStringLiteral(KH_PROGRAMM) : QCoreApplication::applicationFilePath(); }
    Platz starten(int nr, const QString& programm, const QProcessEnvironment& env, const QStringList& argumente = {}) const {
        return std::make_unique<Platzprozess>(QStringLiteral("workstation %1").arg(nr), programm, env, argumente, platzordner(nr));
    }
    // Workstation nr started: the program, or this test as a workstation.
    Platz arbeitsplatz(int nr, bool programm = true) const { return starten(nr, programmpfad(programm), umgebung(nr, programm)); }

    // Workstation nr of this test started on a computer cloned from this one's image: the same host name, and the
    // process number pid, which no process here has (it runs in a process namespace of its own), as on another
    // machine. Null where this system gives no such namespace to this account.
    Platz geklont(int nr, qint64 pid, const QProcessEnvironment& env) const {
        const QStringList unshare{QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--pid"),
                                  QStringLiteral("--fork"), QStringLiteral("--mount-proc")};
        const QProcessEnvironment hier = QProcessEnvironment::systemEnvironment();
        if (Testumgebung::ausfuehren(QStringLiteral("unshare"), hier, unshare + QStringList{QStringLiteral("true")}, 30000).code != 0) return nullptr;
        return starten(nr, QStringLiteral("unshare"), env,
                       unshare + QStringList{QStringLiteral("--kill-child"), QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("echo \"$1\" > /proc/sys/kernel/ns_last_pid && \"$0\"; exit $?"), programmpfad(false),
                                             QString::number(pid - 1)});
    }

    // A process number that no process on this computer has.
    static qint64 freieProzessnummer() {
        const qint64 hoechste = Testumgebung::leseDatei(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed().toLongLong();
        for (qint64 pid = hoechste - 100; pid > 1000; --pid)
            if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return pid;
        return 0;
    }

    // One command to a workstation of this test, and its answer.
    static QByteArray sagen(Platzprozess& platz, const QByteArray& befehl) {
        platz.schreiben(befehl + '\n');
        return antwort(platz);
    }
    static QByteArray antwort(Platzprozess& platz) { return platz.antwort("KH-ARBEITSPLATZ "); }

    // Whether the process has the file open (it waits for that lock file's lock, or holds it).
    static bool hatOffen(qint64 pid, const QString& datei) {
        const QString gesucht = QFileInfo(datei).canonicalFilePath();
        const QString ordner = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(ordner).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (QFileInfo(ordner + QLatin1Char('/') + fd).symLinkTarget() == gesucht) return true;
        return false;
    }

    // The word chain's statistics of a child (path without extension): started, counted, longest, sum of the
    // lengths, failed checks.
    static QList<double> kettenstatistik(const QString& kind) {
        Satzdatei d(kind + QStringLiteral(".lg9"));
        QList<double> statistik;
        for (int r = 1; r <= 5; ++r) statistik << d.wert(r).zahl();
        return statistik;
    }

    // Ben with the word chain given by the teacher and no statistics yet; his file without extension.
    QString bensKette() {
        const QString kind = ablage + QStringLiteral("Klassen/1a/Ben/Ben");
        Satzdatei(kind + QStringLiteral(".lg0")).setWert(10, Wert::int16(1));
        QFile::remove(kind + QStringLiteral(".lg9"));
        return kind;
    }

    // A workstation of this test plays Ben's chain (Tat Tag) and meets his folder held by another workstation
    // at the door: the visit is kept, nothing is stored yet. Killed (`killen`) before the folder frees.
    void besuchBeiBesetztemOrdner(Platzprozess& a, const QString& kind, bool killen) {
        QVERIFY(a.gestartet());
        QCOMPARE(sagen(a, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(a, "2A 2A"), QByteArray("ok"));
        Testumgebung::FremdeSperre anderer(QFileInfo(kind).path());
        QVERIFY(anderer.gehalten());
        QCOMPARE(sagen(a, "T"), QByteArray("ok"));
        QCOMPARE(kettenstatistik(kind), (QList<double>{0, 0, 0, 0, 0}));
        if (!killen) return;
        a.toeten();
        QVERIFY(a.warten(30000));
    }

private slots:
    void initTestCase() {
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!ablage.isEmpty());
        registry = tmp.path() + QStringLiteral("/registry.ini");
        Testumgebung::schreibeDatei(registry, "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + ablage.toUtf8() + "\n");
    }

    // Workstations started together all reach their menus: no write test meets another one's file, and
    // what another user left behind ("check.tst" as a folder this user cannot remove) stops none.
    void gleichzeitigeStarts() {
        QVERIFY(QDir().mkpath(ablage + QStringLiteral("check.tst/fremd")));
        const QStringList vorher = QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        constexpr int runden = 2, plaetze = 6;
        for (int runde = 0; runde < runden; ++runde) {
            std::vector<Platz> laeufe;
            for (int i = 0; i < plaetze; ++i) laeufe.push_back(arbeitsplatz(runde * plaetze + i));
            QElapsedTimer uhr;
            uhr.start();
            for (auto& p : laeufe) {
                QVERIFY2(p->warten(int(std::max<qint64>(1, 90000 - uhr.elapsed()))), "a start hung, most likely on a message box");
                QVERIFY(!p->abgebrochen());
                QCOMPARE(p->code(), 0);
                QVERIFY2(p->fehler().contains("KH-MESSPUNKT antwortet Haupt"), p->fehler().right(400).constData());
            }
        }
        // every test file went again; the leftover folder stays as it was
        QCOMPARE(QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        QVERIFY(QFileInfo(ablage + QStringLiteral("check.tst/fremd")).isDir());
    }

    // A store without a teacher code or without a voice: a workstation reads the record empty and waits for the
    // store's lock to write its default, which another workstation holds while it writes its own value. The
    // first keeps what the other wrote and reaches its menu: no false "kein Schreibrecht", no end.
    void vorgabeVonAnderemPlatz_data() {
        QTest::addColumn<int>("satz");
        QTest::addColumn<QString>("fremd");
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("teacher code") << 5 << QStringLiteral("2468") << QByteArray("Code 2468 Stimme HEDDA");
        QTest::newRow("voice") << 6 << QStringLiteral("LOGOX") << QByteArray("Code 1357 Stimme LOGOX");
    }
    void vorgabeVonAnderemPlatz() {
        QFETCH(int, satz);
        QFETCH(QString, fremd);
        QFETCH(QByteArray, antwort);
        const QString datei = ablage + QStringLiteral("vzrb.dem");
        {
            Satzdatei d(datei);
            d.setText(5, satz == 5 ? QString() : QStringLiteral("1357"));
            d.setText(6, satz == 6 ? QString() : QStringLiteral("HEDDA"));
        }
        Testumgebung::FremdeSperre anderer(ablage);
        QVERIFY(anderer.gehalten());
        auto a = arbeitsplatz(27, false);
        // The lock file open: the record has been read, and the lock waited for (2 s at least before it gives up).
        const QString sperrdatei = ablage + QStringLiteral(".kritzelhafen.sperre");
        QVERIFY(QTest::qWaitFor([&] { return hatOffen(a->pid(), sperrdatei) || !a->laeuft(); }, 60000));
        QVERIFY(a->laeuft());
        QByteArray inhalt = Testumgebung::leseDatei(datei);
        inhalt.replace((satz - 1) * Satzlaenge, Satzlaenge, Satz::kodiereText(fremd));
        QVERIFY(Speichern::datei(datei, inhalt));
        anderer.loslassen();
        QCOMPARE(sagen(*a, "einstellungen"), antwort);
        a->eingabeSchliessen();
        QVERIFY(a->warten(30000));
        QCOMPARE(a->code(), 0);
        QCOMPARE(Satzdatei(datei).text(satz), fremd);
    }

    // The same child in the word chain on two workstations: A opens the window, B opens it, plays and leaves;
    // A's door adds its visit to what B left, so both visits' chains count and the longer one stays the longest.
    void wortketteAufZweiPlaetzen() {
        const QString kind = ablage + QStringLiteral("Klassen/1a/Ben/Ben");
        Satzdatei(kind + QStringLiteral(".lg0")).setWert(10, Wert::int16(1));  // the teacher gave Ben the word chain
        QFile::remove(kind + QStringLiteral(".lg9"));
        auto a = arbeitsplatz(20, false), b = arbeitsplatz(21, false);
        QCOMPARE(sagen(*a, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(*b, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(*b, "2A 2A 2A 2A T"), QByteArray("ok"));  // Tat Tag Tat Tag
        QCOMPARE(sagen(*a, "2A 2A T"), QByteArray("ok"));        // Tat Tag
        for (auto* p : {a.get(), b.get()}) {
            p->eingabeSchliessen();
            QVERIFY(p->warten(30000));
            QCOMPARE(p->code(), 0);
        }
        QCOMPARE(kettenstatistik(kind), (QList<double>{2, 2, 4, 6, 0}));
    }

    // Both doors at the same moment, on a store as slow as a busy network share: each door reads the counts
    // and adds its visit under the folder's lock, so neither visit is lost.
    void wortketteZweiTuerenZugleich() {
        const QString kind = ablage + QStringLiteral("Klassen/1a/Ben/Ben");
        Satzdatei(kind + QStringLiteral(".lg0")).setWert(10, Wert::int16(1));
        QFile::remove(kind + QStringLiteral(".lg9"));
        auto a = arbeitsplatz(22, false), b = arbeitsplatz(23, false);
        for (auto* p : {a.get(), b.get()}) {
            QCOMPARE(sagen(*p, "oeffnen"), QByteArray("ok"));
            QCOMPARE(sagen(*p, "langsam"), QByteArray("ok"));
            QCOMPARE(sagen(*p, "2A 2A 2A"), QByteArray("ok"));  // Tat Tag Tat
        }
        a->schreiben("T\n");
        b->schreiben("T\n");  // both doors at once
        QCOMPARE(antwort(*a), QByteArray("ok"));
        QCOMPARE(antwort(*b), QByteArray("ok"));
        for (auto* p : {a.get(), b.get()}) {
            p->eingabeSchliessen();
            QVERIFY(p->warten(30000));
        }
        QCOMPARE(kettenstatistik(kind), (QList<double>{2, 2, 3, 6, 0}));
    }

    // Another workstation holds Ben's folder past the lock's wait (a hung computer): the door keeps the visit
    // and says nothing; once the folder is free the next door stores it with its own visit, and the
    // program's end stores nothing twice.
    void wortketteTuerBeiBesetztemOrdner() {
        const QString kind = bensKette();
        auto a = arbeitsplatz(26, false);
        besuchBeiBesetztemOrdner(*a, kind, false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(sagen(*a, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(*a, "T"), QByteArray("ok"));
        a->schreiben("ende\n");
        QVERIFY(a->warten(30000));
        QCOMPARE(a->code(), 0);
        QCOMPARE(kettenstatistik(kind), (QList<double>{2, 1, 2, 2, 0}));
    }

    // The door meets Ben's folder held by another workstation and keeps the visit; the workstation then only
    // shows its menu, and the visit is stored as soon as the folder is free.
    void gespeichertBeiOffenemMenue() {
        const QString kind = bensKette();
        auto a = arbeitsplatz(27, false);
        besuchBeiBesetztemOrdner(*a, kind, false);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(sagen(*a, "ruhe"), QByteArray("ok"));
        QCOMPARE(kettenstatistik(kind), (QList<double>{1, 1, 2, 2, 0}));
        a->eingabeSchliessen();
        QVERIFY(a->warten(30000));
        QCOMPARE(kettenstatistik(kind), (QList<double>{1, 1, 2, 2, 0}));
    }

    // The workstation that kept the visit is killed before the folder frees: the program started next on that
    // computer stores the visit once its menu has answered, and keeps no copy of it; the start after that
    // stores nothing twice. Each program is ended as the session ends it (SIGTERM).
    void nachAbbruchBeimNaechstenStart() {
        const QString kind = bensKette();
        auto a = arbeitsplatz(28, false);
        besuchBeiBesetztemOrdner(*a, kind, true);
        if (QTest::currentTestFailed()) return;
        const QString lokal = tmp.path() + QStringLiteral("/platz28/LOCALAPPDATA/Kritzelhafen/Aufbewahrt");
        for (int start = 0; start < 2; ++start) {
            QProcessEnvironment env = umgebung(28, true);
            env.insert(QStringLiteral("KH_MESSPUNKTE"), QStringLiteral("1"));  // the probes, and the program stays
            const Platz neu = starten(28, programmpfad(true), env);
            QVERIFY(QTest::qWaitFor([&] { return neu->fehler().contains("KH-MESSPUNKT antwortet Haupt"); }, 90000));
            QTRY_COMPARE_WITH_TIMEOUT(QDir(lokal).entryList({QStringLiteral("*.aufbewahrt"), QStringLiteral("*.json")}), QStringList(), 30000);
            QCOMPARE(kettenstatistik(kind), (QList<double>{1, 1, 2, 2, 0}));
            ::kill(neu->pid(), SIGTERM);
            QVERIFY(neu->warten(30000));
            QCOMPARE(neu->code(), 0);
            QCOMPARE(kettenstatistik(kind), (QList<double>{1, 1, 2, 2, 0}));
        }
    }

    // Two workstations cloned from one image: the same computer name, and a process number of one says nothing on
    // the other. B starts while A's write test waits on a slow share, and to B A's test file looks like one of
    // this computer's, from before B started, of a process that has ended. A's test holds its file: it stays,
    // and A opens its menu.
    void geklonterArbeitsplatz() {
        const qint64 fremd = freieProzessnummer();
        QVERIFY(fremd > 0);
        QProcessEnvironment env = umgebung(31, false);
        env.insert(QStringLiteral("KH_SCHREIBTEST_ANHALTEN"), ablage);
        Platz a = geklont(31, fremd, env);
        if (!a) QSKIP("no process namespace for a cloned workstation (unshare --user --pid)");
        QCOMPARE(antwort(*a), QByteArray("angehalten"));
        const QStringList test = QDir(ablage).entryList({QStringLiteral("check-*-%1-*.tst").arg(fremd)}, QDir::Files);
        QCOMPARE(test.size(), 1);

        auto b = arbeitsplatz(32);
        QVERIFY(b->warten(90000));
        QCOMPARE(b->code(), 0);
        QVERIFY2(::kill(pid_t(fremd), 0) != 0 && errno == ESRCH, "A's process number must be nobody's here");
        QVERIFY2(QFileInfo::exists(ablage + test.first()), "B removed A's running write test");

        a->schreiben("weiter\n");
        const QByteArray menue = sagen(*a, "einstellungen");
        QVERIFY2(menue.startsWith("Code ") && !menue.contains("Meldung"), menue.constData());
        a->eingabeSchliessen();
        QVERIFY(a->warten(30000));
        QCOMPARE(a->code(), 0);
        QVERIFY(!QFileInfo::exists(ablage + test.first()));
    }

    // A workstation keeps Ben's visit at his held folder and is killed; the teacher then deletes Ben and makes
    // him again under that name. The next start on that computer gives the old Ben's visit not to the new
    // one: it says so and sets it aside.
    void neuesKontoGleichenNamens() {
        const QString kind = bensKette();
        auto a = arbeitsplatz(29, false);
        besuchBeiBesetztemOrdner(*a, kind, true);
        if (QTest::currentTestFailed()) return;
        DatenablagePfad = ablage;
        QCOMPARE(KinderKontoEntfernen(QStringLiteral("1a"), QStringLiteral("Ben")), Entfernt::Ganz);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        const QByteArray neu = Testumgebung::leseDatei(kind + QStringLiteral(".lg9"));
        auto b = arbeitsplatz(29, false);
        const QByteArray antwort = sagen(*b, "aufbewahrte");
        QVERIFY2(antwort.trimmed().startsWith("Meldung: Ergebnisse konnten nicht gespeichert werden") &&
                     antwort.contains(QStringLiteral("wurde gelöscht und neu angelegt").toUtf8()),
                 antwort.constData());
        QCOMPARE(Testumgebung::leseDatei(kind + QStringLiteral(".lg9")), neu);
        const QString lokal = tmp.path() + QStringLiteral("/platz29/LOCALAPPDATA/Kritzelhafen/Aufbewahrt");
        QCOMPARE(QDir(lokal).entryList({QStringLiteral("*.beiseite")}).size(), 1);
        b->eingabeSchliessen();
        QVERIFY(b->warten(30000));
        QCOMPARE(b->code(), 0);
        QCOMPARE(Testumgebung::leseDatei(kind + QStringLiteral(".lg9")), neu);
    }

    // The user's file on a computer holds 1,000 kept visits of Ben: once the menu shows they are stored, each
    // exactly once, and the file goes.
    void tausendBesucheAmStart() {
        const QString kind = bensKette();
        const QByteArray datei = Pfad::aufloesen(kind + QStringLiteral(".lg9")).toUtf8();
        QByteArrayList besuche;
        for (int i = 1; i <= 1000; ++i)
            besuche << "{\"id\":\"" + QByteArray::number(i) + "\",\"art\":\"Wortkette.Besuch\",\"datei\":\"" + datei +
                           "\",\"werte\":{\"begonnen\":1,\"gezaehlt\":1,\"laengste\":2,\"summe\":2,\"fehlversuche\":0}}";
        const QString lokal = tmp.path() + QStringLiteral("/platz30/LOCALAPPDATA/Kritzelhafen/Aufbewahrt");
        Testumgebung::schreibeDatei(lokal + QStringLiteral("/vorher.json"), "{\"schritte\":[" + besuche.join(',') + "]}");
        auto a = arbeitsplatz(30, false);
        QCOMPARE(sagen(*a, "aufbewahrte"), QByteArray("ok"));
        QCOMPARE(kettenstatistik(kind), (QList<double>{1000, 1000, 2, 2000, 0}));
        QCOMPARE(Testumgebung::dateienUnter(lokal), QStringList());
        a->eingabeSchliessen();
        QVERIFY(a->warten(30000));
        QCOMPARE(a->code(), 0);
    }

    // The same story open on two workstations: the later door stores its text and keeps the other one
    // beside it, and says so.
    void geschichteAufZweiPlaetzen() {
        const QString ordner = ablage + QStringLiteral("Klassen/1a/Ben/");
        Satzdatei(ordner + QStringLiteral("Ben.lg0")).setWert(1, Wert::int16(1));
        Satzdatei(ordner + QStringLiteral("Ben.lg1")).setWert(11, Wert::int16(1));  // story 1 opens
        auto a = arbeitsplatz(24, false), b = arbeitsplatz(25, false);
        for (auto* p : {a.get(), b.get()}) {
            QCOMPARE(sagen(*p, "geschichte"), QByteArray("ok"));
        }
        QCOMPARE(sagen(*a, "tippe:Anna war da"), QByteArray("ok"));
        QCOMPARE(sagen(*b, "tippe:Bert war da"), QByteArray("ok"));
        QCOMPARE(sagen(*a, "T"), QByteArray("ok"));
        const QByteArray zweite = sagen(*b, "T");
        QVERIFY2(zweite.contains("anderen Computer") && zweite.contains("Text1-anderer-Computer.rtf"), zweite.constData());
        for (auto* p : {a.get(), b.get()}) {
            p->eingabeSchliessen();
            QVERIFY(p->warten(30000));
        }
        QVERIFY(Testumgebung::leseDatei(ordner + QStringLiteral("Text1.rtf")).contains("Bert war da"));
        QVERIFY(Testumgebung::leseDatei(ordner + QStringLiteral("Text1-anderer-Computer.rtf")).contains("Anna war da"));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_ARBEITSPLATZ")) return Arbeitsplatz::laufen(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstMehrplatz tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_mehrplatz.moc"
