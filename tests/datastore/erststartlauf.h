// The first start as a school meets it: the program runs as a process of its own (the run main() is, with
// its own registry file, home and runtime folders) against a package source on 127.0.0.1. In that process a
// scripted user presses "weiter ..." and answers the message boxes with their default button; the process
// reports what it saw on its standard output, and the test checks the disk. A test's main() runs programm()
// when KH_ERSTSTART_PROGRAMM is set.
#pragma once

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "app/programmlauf.h"
#include "core/frmstart.h"
#include "core/mdlsystem.h"
#include "pakete/erststartwelt.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "testumgebung.h"

namespace Erststart {

// ---- The program's process: the user's part -----------------------------------------------------------

inline void sagen(const QString& zeile) {
    std::fprintf(stdout, "%s\n", qPrintable(zeile));
    std::fflush(stdout);
}

// The teacher's tile on the menu, then each code typed into its field: "CODE <code> ja" when it opens the
// teacher area (the last one tried), "CODE <code> nein" when the field stays.
inline void codesVersuchen(Formular* haupt, const QStringList& codes) {
    auto* pin = haupt->findChild<QLineEdit*>(QStringLiteral("txtPin"));
    haupt->findChild<Bild*>(QStringLiteral("imgLehrkraft"))->MouseDown();
    for (const QString& code : codes) {
        pin->selectAll();
        QTest::keyClicks(pin, code);
        QTest::keyClick(pin, Qt::Key_Return);
        if (haupt->istGeladen() && pin->isVisible()) {
            sagen(QStringLiteral("CODE %1 nein").arg(code));
            continue;
        }
        const bool offen = QTest::qWaitFor([] {
            Formular* lehrer = Formular::finden(QStringLiteral("einst0"));
            return lehrer && lehrer->isVisible();
        }, 30000);
        sagen(QStringLiteral("CODE %1 %2").arg(code, offen ? QStringLiteral("ja") : QStringLiteral("nein")));
        return;
    }
}

// Looks at the windows every few milliseconds, inside every wait of the program too, as a user's eye would.
inline void nutzerSchaut() {
    static int meldungen = 0, dialoge = 0;
    static QPointer<Formular> dialog, download;
    static QPointer<QWidget> figur;
    static int figurX = -1;
    static bool szene = false;

    const QList<Meldung::Eintrag>& p = Meldung::protokoll();
    for (; meldungen < p.size(); ++meldungen) {
        QString text = p[meldungen].text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
        sagen(QStringLiteral("MELDUNG ") + p[meldungen].titel + QLatin1Char('\t') + text);
    }
    if (Programm::beendet()) {
        sagen(QStringLiteral("ENDE %1").arg(Programm::code()));
        std::_Exit(Programm::code());
    }
    Formular* v = Formular::finden(QStringLiteral("frmVerPfad"));
    if (v && v->isVisible() && v != dialog) {
        dialog = v;
        sagen(QStringLiteral("DIALOG ") + v->findChild<QLineEdit*>(QStringLiteral("txtpfadzrbvorschlag"))->text());
        if (++dialoge > 3) std::_Exit(3);  // start-up going round in circles
        // Pressed from the event loop, as a real click arrives, not from inside this look.
        if (qEnvironmentVariable("KH_EINGABE") == QLatin1String("<Titelleiste>")) {
            QTimer::singleShot(0, v, [v] { v->close(); });
        } else {
            v->findChild<QLineEdit*>(QStringLiteral("txtpfadsoll"))->setText(qEnvironmentVariable("KH_EINGABE"));
            QPushButton* weiter = v->findChild<QPushButton*>(QStringLiteral("Command2"));
            QTimer::singleShot(0, weiter, [weiter] { QTest::mouseClick(weiter, Qt::LeftButton); });
        }
    }
    Formular* d = Formular::finden(QStringLiteral("frmDatenAblageDownload"));
    if (d && d->isVisible()) {
        if (d != download) {
            download = d;
            figur = d->findChild<QWidget*>(QStringLiteral("imgPuRechts"));
            figurX = figur ? figur->x() : -1;
            sagen(QStringLiteral("DOWNLOAD"));
        }
        if (!szene && figur && figur->x() != figurX) {
            szene = true;
            sagen(QStringLiteral("SZENE"));
        }
        // Each step as the window shows it done.
        static QStringList schritte;
        for (int i = 1; i <= 5; ++i) {
            const QString schritt = d->findChild<QLabel*>(QStringLiteral("Label%1").arg(i))->text();
            if (schritt.endsWith(QLatin1String("OK!")) && !schritte.contains(schritt)) {
                schritte << schritt;
                sagen(QStringLiteral("SCHRITT ") + schritt);
            }
        }
        const QString zeile = d->findChild<QLabel*>(QStringLiteral("Label10"))->text();
        if (zeile.contains(QLatin1Char('\\')) && zeile.contains(QLatin1Char('/'))) sagen(QStringLiteral("TRENNER ") + zeile);
        // Another computer fills the folder: what this one shows of it, each change once.
        static QString warten;
        const QString stand = zeile + QStringLiteral(" | ") + d->findChild<QLabel*>(QStringLiteral("Label11"))->text();
        if (zeile.contains(QLatin1String("anderer Computer")) && stand != warten) sagen(QStringLiteral("WARTET ") + (warten = stand));
    }
    Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
    static bool menue = false, getippt = false;
    if (haupt && haupt->istGeladen() && haupt->isVisible()) {
        const QStringList codes = qEnvironmentVariable("KH_CODES").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!menue) {
            menue = true;
            sagen(QStringLiteral("MENUE"));
            if (codes.isEmpty()) std::_Exit(0);
        }
        // Keys reach the menu once it has opened.
        if (!getippt && !haupt->öffnetSich()) {
            getippt = true;
            QTimer::singleShot(0, haupt, [haupt, codes] {
                codesVersuchen(haupt, codes);
                std::_Exit(0);
            });
        }
    }
}

inline int programm(int argc, char** argv) {
    return Programmlauf(argc, argv, [] {
        Meldung::testModus(true);
        Programm::testModus(true);  // an end is reported first, then the process ends with its code
        setFreierSpeicherSonde([](const QString&) { return 1e12; });  // the machine's free space is not tested here
        // A test ends the process at this step of the write layer, as a kill or a power cut would.
        if (const int k = qEnvironmentVariableIntValue("KH_HAKEN")) Speichern::setFehlerhaken(k, Speichern::Fehlerart::Beenden);
        // Or once every file by which a complete store is known stands in the folder KH_ENDE_KOMPLETT, at the next
        // look at the unpacked packages: the download's very end.
        if (const QString ablage = qEnvironmentVariable("KH_ENDE_KOMPLETT"); !ablage.isEmpty())
            Pfad::setZugriffsBeobachter([ablage](const QString& pfad) {
                if (!pfad.contains(QLatin1String("Dabldown"), Qt::CaseInsensitive)) return;
                for (QString d : frmStart::Musterdateien())
                    if (!QFileInfo::exists(ablage + QLatin1Char('/') + d.replace(QLatin1Char('\\'), QLatin1Char('/')))) return;
                std::_Exit(86);
            });
        auto* auge = new QTimer(qApp);
        QObject::connect(auge, &QTimer::timeout, auge, &nutzerSchaut);
        auge->start(2);
    });
}

// ---- The test ---------------------------------------------------------------------------------------------

// A running program; what it said so far is read while the event loop runs.
struct Prozess {
    Testumgebung::Kindprozess p;
    explicit Prozess(const QProcessEnvironment& env) : p(QCoreApplication::applicationFilePath(), env) {}
    bool sagte(const QString& anfang) const {
        return p.ausgabe().startsWith(anfang.toUtf8()) || p.ausgabe().contains("\n" + anfang.toUtf8());
    }
};

struct Lauf {
    int code = -1;
    QStringList zeilen;
    QString fehlerausgabe;
    int anzahl(const QString& anfang) const {
        int n = 0;
        for (const QString& z : zeilen) n += z.startsWith(anfang);
        return n;
    }
    QString meldung() const {
        for (const QString& z : zeilen)
            if (z.startsWith(QLatin1String("MELDUNG "))) return z.mid(8);
        return QString();
    }
    // A failed request's message: its text, and its last line, which names the log (broken at its folders).
    QString meldungstext() const { return meldung().section(QStringLiteral(" |  | "), 0, 0); }
    QString meldungshinweis() const { return meldung().section(QStringLiteral(" |  | "), -1).remove(QStringLiteral(" | ")); }
};

// ---- Starting and checking -----------------------------------------------------------------------------

// One start of the program in the world below `welt`; `quelle` goes into the registry file, `umgebung`
// into KRITZELHAFEN_PAKETQUELLE (each only when not empty; "<leer>" sets the variable empty). The packages
// installed on this computer are those below `welt`/installiert (none unless the test puts them there).
// `codes` are typed into the teacher's field at the menu; `haken` ends the program at that step of the write layer,
// -1 at the download's very end (KH_ENDE_KOMPLETT above). The variables named in `ohne` are not set.
inline std::unique_ptr<Prozess> starten(const QString& welt, const QString& eingabe, const QString& quelle, const QString& umgebung,
                                        const QString& codes = QString(), int haken = 0, const QStringList& ohne = {}) {
    QProcessEnvironment env = erststartUmgebung(welt);
    for (const QString& v : ohne) env.remove(v);
    if (!codes.isEmpty()) env.insert(QStringLiteral("KH_CODES"), codes);
    if (haken > 0) env.insert(QStringLiteral("KH_HAKEN"), QString::number(haken));
    if (haken < 0) env.insert(QStringLiteral("KH_ENDE_KOMPLETT"), welt + QStringLiteral("/leer"));
    env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), welt + QStringLiteral("/registry.ini"));
    env.remove(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"));
    if (!umgebung.isEmpty())
        env.insert(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"), umgebung == QLatin1String("<leer>") ? QString() : umgebung);
    env.insert(QStringLiteral("KH_PAKETORDNER"), welt + QStringLiteral("/installiert"));
    env.insert(QStringLiteral("KH_EINGABE"), eingabe);
    env.insert(QStringLiteral("KH_ERSTSTART_PROGRAMM"), QStringLiteral("1"));
    env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    QByteArray ini = "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + welt.toUtf8() + "/leer/\n";
    if (!quelle.isEmpty()) ini += "Paketquelle=" + quelle.toUtf8() + "\n";
    Testumgebung::schreibeDatei(welt + QStringLiteral("/registry.ini"), ini);
    QDir().mkpath(welt + QStringLiteral("/leer"));

    return std::make_unique<Prozess>(env);
}
// Its end: the package server answers from this process's event loop while the program runs.
inline Lauf abwarten(Prozess& prozess) {
    Testumgebung::Kindprozess& p = prozess.p;
    Lauf l;
    // It may have ended already, while another was waited for.
    if (!p.gestartet() || !QTest::qWaitFor([&] { return !p.laeuft(); }, 120000)) {
        p.toeten();
        return l;
    }
    l.code = p.code();
    l.zeilen = QString::fromUtf8(p.ausgabe()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    l.fehlerausgabe = QString::fromUtf8(p.fehler());
    return l;
}
inline Lauf lauf(const QString& welt, const QString& eingabe, const QString& quelle, const QString& umgebung) {
    return abwarten(*starten(welt, eingabe, quelle, umgebung));
}
// Every file of the sample store lies in the folder, with its size.
inline void komplett(const QString& ablage, const QString& muster = QStringLiteral(KH_TESTSTORE), const QString& ausser = QString()) {
    for (const QString& d : Testumgebung::dateienUnter(muster)) {
        if (d.startsWith(QLatin1Char('.')) || d == ausser) continue;
        QVERIFY2(QFileInfo(ablage + QLatin1Char('/') + d).size() == QFileInfo(muster + QLatin1Char('/') + d).size(), qPrintable(d));
    }
    QVERIFY(QFileInfo(ablage + QStringLiteral("/Klassen/3c")).isDir());  // the class without children yet
    QVERIFY(QDir(ablage).entryList({QStringLiteral("dabldown")}, QDir::AllEntries).isEmpty());  // in any letter case
}

// The files by which the program knows a complete store, taken from the sample store, and an empty class:
// a store that downloads quickly.
inline void kennungsablage(const QString& ordner) {
    for (QString d : frmStart::Musterdateien()) {
        d.replace(QLatin1Char('\\'), QLatin1Char('/'));
        Testumgebung::schreibeDatei(ordner + QLatin1Char('/') + d, Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/") + d));
    }
    QDir().mkpath(ordner + QStringLiteral("/Klassen/3c"));
}

// A test's main(): the program when started as one, else the test.
template <class Test>
int ausfuehren(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_ERSTSTART_PROGRAMM")) return programm(argc, argv);
    QApplication app(argc, argv);
    Test t;
    return QTest::qExec(&t, argc, argv);
}

}  // namespace Erststart
