// Several workstations on one shared store: real program processes, each with its own home, runtime and
// profile folders, one registry file pointing at one store, started together or playing the same child.
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/satzdatei.h"
#include "exercises/words/kettenwoerterbuch.h"
#include "exercises/words/verwandeln2.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "testumgebung.h"

// A workstation this test starts as a copy of itself: the program's start-up on the shared registry file, then
// Ben of class 1a in the word chain, opened from the menu's tile. Commands come as lines on stdin ("oeffnen",
// or a child's moves as in the word chain's own test: 1-6 the letter levers, A the eye, T the door), each
// answered by one line on stdout: "KH-ARBEITSPLATZ ok", or what went wrong and the first message shown.
namespace Arbeitsplatz {
QPointer<Verwandeln2> fenster;

void klicke(QListWidget* liste, const QString& text) {
    const auto eintraege = liste ? liste->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (!eintraege.isEmpty()) QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(eintraege.first()).center());
}

QString oeffnen() {
    Formular* menue = nullptr;
    if (!QTest::qWaitFor([&] { return (menue = Formular::finden(QStringLiteral("Haupt"))) && menue->isVisible(); }, 60000))
        return QStringLiteral("kein Menü");
    klicke(menue->findChild<QListWidget*>(QStringLiteral("List1")), QStringLiteral("1a"));
    if (auto* kinder = menue->findChild<File*>(QStringLiteral("FileKind"))) klicke(kinder->List1, QStringLiteral("Ben"));
    auto* kachel = menue->findChild<Bild*>(QStringLiteral("imgÜbung(10)"));
    if (!kachel || !kachel->isVisible()) return QStringLiteral("keine Kachel");
    // the tile shows this instance; its chance picks "Tag", whose moves are known
    fenster = static_cast<Verwandeln2*>(Formular::holen(QStringLiteral("Verwandeln2")));
    int tag = 0;
    while (tag + 1 < KettenStartwoerter && InGrossbuchstaben(QString::fromUtf8(KettenRohStart[tag])) != QStringLiteral("TAG")) ++tag;
    fenster->Zufall = [tag] { return (tag + 0.5) / KettenStartwoerter; };
    Testumgebung::klick(kachel);
    return QTest::qWaitFor([] { return fenster && fenster->aktuelleZeile() != 0; }, 30000) ? QString() : QStringLiteral("nicht offen");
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

int laufen(int argc, char** argv) {
    Anwendung app(argc, argv);
    Meldung::testModus(true);  // a box would wait for a click nobody gives; its text is answered instead
    WortketteRegistrieren();
    CoreFensterRegistrieren();
    Formular::holen(QStringLiteral("frmStart"))->Show();
    for (std::string zeile; std::getline(std::cin, zeile);) {
        const QString befehl = QString::fromStdString(zeile).trimmed();
        QString fehler = befehl == QLatin1String("oeffnen") ? oeffnen() : spielen(befehl);
        if (!Meldung::protokoll().isEmpty()) fehler += QStringLiteral(" Meldung: ") + Meldung::protokoll().first().text;
        std::fputs(qPrintable(QStringLiteral("KH-ARBEITSPLATZ ") + (fehler.isEmpty() ? QStringLiteral("ok") : fehler) + QLatin1Char('\n')),
                   stdout);
        std::fflush(stdout);
    }
    return 0;
}
}  // namespace Arbeitsplatz

class TstMehrplatz : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QString registry;

    // A workstation of its own on the shared registry file: the program, or this test as a workstation.
    std::unique_ptr<QProcess> arbeitsplatz(int nr, bool programm = true) {
        const QString platz = tmp.path() + QStringLiteral("/platz%1").arg(nr);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* ordner : {"HOME", "XDG_RUNTIME_DIR", "ALLUSERSPROFILE", "LOCALAPPDATA", "USERPROFILE", "XDG_CONFIG_HOME"}) {
            const QString p = platz + QLatin1Char('/') + QLatin1String(ordner);
            QDir().mkpath(p);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QLatin1String(ordner), p);
        }
        env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), registry);
        if (programm) env.insert(QStringLiteral("KH_MESSPUNKTE"), QStringLiteral("ende"));  // ends once the menu answers
        else env.insert(QStringLiteral("KH_ARBEITSPLATZ"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(platz);
        p->setProgram(programm ? QStringLiteral(KH_PROGRAMM) : QCoreApplication::applicationFilePath());
        return p;
    }

    // One command to a workstation of this test, and its answer.
    static QByteArray sagen(QProcess& platz, const QByteArray& befehl) {
        platz.write(befehl + '\n');
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 90000) {
            while (platz.canReadLine()) {
                const QByteArray zeile = platz.readLine().trimmed();
                if (zeile.startsWith("KH-ARBEITSPLATZ ")) return zeile.mid(16);
            }
            if (platz.state() != QProcess::Running || !platz.waitForReadyRead(int(90000 - uhr.elapsed()))) break;
        }
        return "keine Antwort: " + platz.readAllStandardError().right(400);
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
            std::vector<std::unique_ptr<QProcess>> laeufe;
            for (int i = 0; i < plaetze; ++i) laeufe.push_back(arbeitsplatz(runde * plaetze + i));
            for (auto& p : laeufe) p->start();
            QElapsedTimer uhr;
            uhr.start();
            for (auto& p : laeufe) {
                const bool fertig = p->waitForFinished(int(std::max<qint64>(1, 90000 - uhr.elapsed())));
                const QByteArray ausgabe = p->readAllStandardError();
                if (!fertig) p->kill();
                p->waitForFinished(5000);
                QVERIFY2(fertig, "a start hung, most likely on a message box");
                QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                QCOMPARE(p->exitCode(), 0);
                QVERIFY2(ausgabe.contains("KH-MESSPUNKT antwortet Haupt"), ausgabe.right(400).constData());
            }
        }
        // every test file went again; the leftover folder stays as it was
        QCOMPARE(QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        QVERIFY(QFileInfo(ablage + QStringLiteral("check.tst/fremd")).isDir());
    }

    // The same child in the word chain on two workstations: A opens the window, B opens it, plays and leaves;
    // A's door adds its visit to what B left, so both visits' chains count and the longer one stays the longest.
    void wortketteAufZweiPlaetzen() {
        const QString kind = ablage + QStringLiteral("Klassen/1a/Ben/Ben");
        Satzdatei(kind + QStringLiteral(".lg0")).setWert(10, Wert::int16(1));  // the teacher gave Ben the word chain
        QFile::remove(kind + QStringLiteral(".lg9"));
        auto a = arbeitsplatz(20, false), b = arbeitsplatz(21, false);
        for (auto* p : {a.get(), b.get()}) {
            p->start();
            QVERIFY(p->waitForStarted());
        }
        QCOMPARE(sagen(*a, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(*b, "oeffnen"), QByteArray("ok"));
        QCOMPARE(sagen(*b, "2A 2A 2A 2A T"), QByteArray("ok"));  // Tat Tag Tat Tag
        QCOMPARE(sagen(*a, "2A 2A T"), QByteArray("ok"));        // Tat Tag
        for (auto* p : {a.get(), b.get()}) {
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
        }
        Satzdatei d(kind + QStringLiteral(".lg9"));
        QList<double> statistik;
        for (int r = 1; r <= 5; ++r) statistik << d.wert(r).zahl();
        // started, counted, longest, sum of the lengths, failed checks
        QCOMPARE(statistik, (QList<double>{2, 2, 4, 6, 0}));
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
