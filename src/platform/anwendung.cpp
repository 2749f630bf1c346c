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

#include <cstdio>
#include <cstdlib>

#include "platform/formular.h"

namespace {
bool g_beendet = false;
int g_code = 0;
bool g_programmTest = false;
}  // namespace

namespace Programm {
void beenden(int code) {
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
bool beendet() { return g_beendet; }
int code() { return g_code; }
void testModus(bool an) { g_programmTest = an; }
void zuruecksetzen() {
    g_beendet = false;
    g_code = 0;
}
}  // namespace Programm
