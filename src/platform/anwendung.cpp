#include "platform/anwendung.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/schriften.h"

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kritzelhafen"));
    setOrganizationName(QStringLiteral("Kritzelhafen"));
    Schriften::einrichten();
    // Qt spreads large translucent fills and image conversions over its global pool, and makes a thread
    // for each part at the first one (up to one per core, each costing the window's thread about half a
    // millisecond on a virtual machine). Our windows are no larger than the screen: two are plenty.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThread::idealThreadCount(), 2));
    Programm::endeAbfangen();
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Laufzeitfehler %1:\n\n%2").arg(f.nummer()).arg(f.text()), vbCritical);
    } catch (const std::exception& f) {
        MsgBox(QStringLiteral("Unerwarteter Fehler:\n\n%1").arg(QString::fromLocal8Bit(f.what())), vbCritical);
    }
    return false;
}

#include <QSessionManager>
#include <atomic>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/formular.h"

namespace {
bool g_beendet = false;
int g_code = 0;
std::atomic<bool> g_endetGerade{false};
bool g_ohneWarten = false;
bool g_programmTest = false;
int g_signalPaar[2] = {-1, -1};
QtMessageHandler g_weitereAusgabe = nullptr;

// Only a write is safe in a signal handler: the event loop reads the byte and ends the program there.
void beiSignal(int) {
    const int alt = errno;
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPaar[1], &c, 1);
    errno = alt;
}

void enden(int code) {
    g_beendet = true;
    g_code = code;
    if (g_programmTest) {
        for (Formular* f : Formular::alle()) f->hide();
        return;
    }
    // Every file is written and closed within its handler, so nothing is lost by ending here.
    std::fflush(nullptr);
    std::_Exit(code);
}

// The end from outside: nobody may be there to answer a message box (the session ends, the terminal has
// gone) and without a display none can show, so what one would say goes to the error output instead.
void ohneMeldungenBeenden(int code) {
    g_endetGerade = true;
    g_code = code;
    const bool vorher = Meldung::imTestModus();
    Meldung::testModus(true);
    const qsizetype gesagt = Meldung::protokoll().size();
    try {
        Formular::alleArbeitSichern();
    } catch (const std::exception& f) {  // no handler of Qt's is left to take it, and the program ends anyway
        std::fprintf(stderr, "Unerwarteter Fehler beim Speichern: %s\n", f.what());
    }
    for (qsizetype i = gesagt; i < Meldung::protokoll().size(); ++i)
        std::fprintf(stderr, "%s\n", qPrintable(Meldung::protokoll()[i].text));
    Meldung::testModus(vorher);
    enden(code);
}

// Qt's X11 platform calls exit(1) right after this warning when the connection to the display breaks
// (the X server gone, a remote display dropped). That exit would destroy the threads start-up leaves
// running (fonts, pictures, the sound device), which are joined only when the application object goes:
// std::terminate and an abort, with the open work lost. The work is stored here first and the program
// ends at once.
void beiQtMeldung(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (g_weitereAusgabe) g_weitereAusgabe(art, ort, text);
    else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(art, ort, text)));
    if (art == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")) && qApp &&
        QThread::currentThread() == qApp->thread())
        Programm::anzeigeVerloren();
}
}  // namespace

namespace Programm {
void endeAbfangen() {
    if (g_signalPaar[0] >= 0 || !qApp) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPaar) != 0) return;
    auto* melder = new QSocketNotifier(g_signalPaar[0], QSocketNotifier::Read, qApp);
    QObject::connect(melder, &QSocketNotifier::activated, qApp, [] {
        char c[16];
        while (::read(g_signalPaar[0], c, sizeof c) > 0) {
        }
        ohneMeldungenBeenden(0);
    });
    struct sigaction sa = {};
    sa.sa_handler = beiSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // The terminal or remote session closing (SIGHUP) and Ctrl+C (SIGINT) end the program as SIGTERM does;
    // one that whoever started the program ignores (nohup, a background job) stays ignored.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction bisher = {};
        if (signal != SIGTERM && ::sigaction(signal, nullptr, &bisher) == 0 && bisher.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &sa, nullptr);
    }
    g_weitereAusgabe = qInstallMessageHandler(beiQtMeldung);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
        g_endetGerade = true;
        Formular::alleArbeitSichern();
    });
#if QT_CONFIG(sessionmanager)
    // The session may still be cancelled: the work is stored, the windows stay.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) { Formular::alleArbeitSichern(); });
#endif
}

void beenden(int code) {
    g_endetGerade = true;
    g_code = code;
    Formular::alleArbeitSichern();
    enden(code);
}
void anzeigeVerloren() {
    ohneMeldungenBeenden(1);
    // Returning would let Qt's exit() abort.
    std::fflush(nullptr);
    std::_Exit(1);
}
bool beendet() { return g_beendet; }
int code() { return g_code; }
bool endetGerade() { return g_endetGerade; }
void ohneWartenEnden() {
    g_ohneWarten = true;
    if (g_programmTest) return;
    std::fflush(nullptr);
    std::_Exit(g_code);
}
bool ohneWartenBeendet() { return g_ohneWarten; }
void testModus(bool an) { g_programmTest = an; }
void zuruecksetzen() {
    g_beendet = false;
    g_code = 0;
    g_endetGerade = false;
    g_ohneWarten = false;
}
}  // namespace Programm
