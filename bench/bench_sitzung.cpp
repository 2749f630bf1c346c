// A scripted session on a copy of a store, to compare what two builds leave on disk: the first child of the
// first class opens every exercise from its tile, clicks every picture of the window once in the order of
// their names, types a few letters where a text takes them, and leaves by the door. Then every file of the
// copy is listed with its size and a hash of its bytes (the program's own lock and temporary files left out).
//   bench_sitzung STORE REGISTRY > list.txt   (KH_SITZUNG_BEHALTEN=1 keeps the copy and names it)
// On its error output it also gives the peak memory at the menu with the child's tiles and over the whole
// session, beside that of bench_boden, an empty Qt window started in the same run on the same platform.
// The exercises draw from a fixed row of numbers, started anew for each window; what else seeds from the
// clock wants a frozen wall clock to compare two builds, e.g.
//   FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f '2026-12-15 10:00:00' bench_sitzung STORE REGISTRY
// It builds against the program before and after the exercises' draws came from one source, so that the
// two can be compared.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "demoablage.h"
#include "kindprozess.h"
#include "app/programmlauf.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/uebungen.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/warten.h"
#if __has_include("exercises/sounds/zufallsquelle.h")
#include "exercises/position/wolaut.h"
#include "exercises/reading/blitzlesen.h"
#include "exercises/reading/fonts.h"
#include "exercises/sounds/anlautfenster.h"
#include "exercises/sounds/memory.h"
#include "exercises/tracing/nachspuren2.h"
#include "exercises/words/durchgliedern2.h"
#include "exercises/words/verwandeln.h"
#include "exercises/words/verwandeln2.h"
#define KH_ZUFALL_JE_FENSTER 1
#else
#include "core/uebungsfenster.h"
#endif

namespace {

void ruhen(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

void tippen(const QString& text) {
    for (const QChar c : text) {
        QWidget* ziel = QApplication::focusWidget();
        if (!ziel) return;
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &los);
        ruhen(2);
    }
}

int g_zug = 0;
double zug() { return std::fmod(++g_zug * 0.6180339887498949, 1.0); }

// The window about to open draws the row from its start.
void zuegeSetzen(const QString& name) {
    g_zug = 0;
#ifdef KH_ZUFALL_JE_FENSTER
    fonts::zufallsquelle() = zug;
    Blitzlesen::zufallsquelle() = zug;
    Nachspuren2::zufallsquelle() = zug;
    WoLaut::zufallsquelle() = zug;
    Formular* f = Formular::holen(name);
    if (auto* m = dynamic_cast<Memory*>(f)) m->Zufall.skript = zug;
    if (auto* a = dynamic_cast<Anlautfenster*>(f)) a->Zufall.skript = zug;
    if (auto* v = dynamic_cast<verwandeln*>(f)) v->zufall = zug;
    if (auto* d = dynamic_cast<durchgliedern2*>(f)) d->zufall = zug;
    if (auto* v2 = dynamic_cast<Verwandeln2*>(f)) v2->Zufall = zug;
#else
    Q_UNUSED(name);
    Uebungsfenster::zufallsquelleSetzen(zug);
#endif
}

// The window's pictures by name, the door last.
QList<QPointer<Bild>> bilderVon(Formular* f) {
    QList<Bild*> alle = f->findChildren<Bild*>();
    std::sort(alle.begin(), alle.end(), [](Bild* a, Bild* b) { return a->objectName() < b->objectName(); });
    QList<QPointer<Bild>> r;
    Bild* tür = nullptr;
    for (Bild* b : alle) {
        if (b->objectName() == QStringLiteral("imgende")) tür = b;
        else r.append(b);
    }
    if (tür) r.append(tür);
    return r;
}

// The floor: an empty Qt window on the same platform, painted and answering.
double bodenMiB() {
    Bench::Kindprozess p;
    if (!p.starten(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_boden"), {}, {})) return 0;
    QByteArray z;
    while (p.zeile(&z, 20000))
        if (z.startsWith("KH-MESSPUNKT antwortet Boden")) return Bench::spitzeMiB(p.pid());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display is asked for (KH_BENCH_ANZEIGE=1, e.g. under xvfb-run), for the floor too.
    if (!qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: bench_sitzung ABLAGE REGISTRY\n");
        return 2;
    }
    QTemporaryDir tmp;
    tmp.setAutoRemove(!qEnvironmentVariableIsSet("KH_SITZUNG_BEHALTEN"));  // to look at the files afterwards
    // The session may write settings: it gets a copy of the registry too.
    const QString registry = tmp.filePath(QStringLiteral("registry.ini"));
    QFile::copy(QString::fromLocal8Bit(argv[2]), registry);
    qputenv("KRITZELHAFEN_REGISTRY", registry.toLocal8Bit());
    Anwendung app(argc, argv);
    Warten::setZeitfaktor(1e-6);  // each handler runs to its end inside the click: the same steps on a busy machine
    Meldung::testModus(true);
    Demo::ablageKopieren(QString::fromLocal8Bit(argv[1]), tmp);
    alleFensterRegistrieren();
    Formular* temp = Formular::holen(QStringLiteral("Temp"));
    Formular* haupt = Formular::holen(QStringLiteral("Haupt"));
    if (!temp || !haupt) return 1;
    temp->Show();
    haupt->Show();
    ruhen(50);
    auto* klassen = haupt->findChild<QListWidget*>(QStringLiteral("List1"));
    auto* kinder = haupt->findChild<File*>(QStringLiteral("FileKind"));
    if (!klassen || !kinder || klassen->count() == 0) return 1;
    klassen->setCurrentRow(0);
    emit klassen->itemClicked(klassen->item(0));
    if (kinder->ListCount() == 0) return 1;
    kinder->Selection(0);
    ruhen(50);
    const double menue = Bench::spitzeMiB(getpid());  // the menu with the child's tiles, no window opened yet
    std::fprintf(stderr, "store %s\n", qPrintable(DatenablagePfad));
    std::fprintf(stderr, "class %s, child %s\n", qPrintable(AktuelleKlasse), qPrintable(AktuellesKind));

    for (int i = 1; i <= AnzahlUebungen; ++i) {
        const QString name = QString::fromUtf8(UebungNr(i).fenster);
        auto* kachel = haupt->findChild<Bild*>(feldName(QStringLiteral("imgÜbung"), i));
        if (!kachel || !kachel->isVisibleTo(haupt)) continue;
        zuegeSetzen(name);
        Demo::klick(kachel);
        ruhen(300);
        Formular* f = Formular::finden(name);
        int klicks = 0;
        if (f) {
            for (const QPointer<Bild>& b : bilderVon(f)) {
                if (!Formular::finden(name)) break;
                if (!b || !b->isVisible()) continue;
                Demo::klick(b);
                ++klicks;
                ruhen(60);
                tippen(QStringLiteral("Ab"));
            }
        }
        if (Formular* offen = Formular::finden(name)) offen->Unload();
        ruhen(100);
        haupt->Show();
        ruhen(50);
        std::fprintf(stderr, "%-16s %d clicks\n", qPrintable(name), klicks);
    }

    const double sitzung = Bench::spitzeMiB(getpid()), boden = bodenMiB();
    std::fprintf(stderr, "peak memory: menu with the child's tiles %.1f MiB, session %.1f MiB, empty Qt window %.1f MiB, ratio %.2f\n",
                 menue, sitzung, boden, boden > 0 ? sitzung / boden : 0);

    QStringList zeilen;
    QDirIterator it(DatenablagePfad, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (it.fileName().startsWith(QStringLiteral(".kritzelhafen."))) continue;
        QFile d(pfad);
        if (!d.open(QIODevice::ReadOnly)) continue;
        zeilen << QStringLiteral("%1 %2 %3")
                      .arg(pfad.mid(DatenablagePfad.size()), QString::number(d.size()),
                           QString::fromLatin1(QCryptographicHash::hash(d.readAll(), QCryptographicHash::Sha1).toHex()));
    }
    zeilen.sort();
    for (const QString& z : zeilen) std::printf("%s\n", qPrintable(z));
    return 0;
}
