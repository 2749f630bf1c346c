// Start-up speed. Part one starts the program on the sample store with the time scale near zero and,
// alternating in the same run, a floor program that paints one empty Qt window; it prints the times
// from process start to the painted start window, the painted menu and the answering menu, their
// ratios to the floor and the peak memory. Part two opens every exercise window from its tile, in
// this process, and prints the time from the tile to the window's first paint beside an empty window.
//   bench_start [RUNS]   (KH_STORE and KRITZELHAFEN_REGISTRY name a store to use; else one is made;
//                         KH_NUR_START=1 measures the start-up alone; KH_BENCH_ANZEIGE=1 keeps the
//                         platform of the environment, e.g. xcb under xvfb-run, here and in the
//                         programs it starts)
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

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
#include "platform/messpunkt.h"
#include "platform/warten.h"

namespace {

constexpr double kZeitfaktor = 0.0001;  // the mandated waits shrink to a fraction of a millisecond

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- part one: separate processes ----

struct Lauf {
    std::map<QString, double> ms;  // "gemalt Haupt" -> milliseconds from the start of the process
    double spitzeMiB = 0;
    double cpuMs = 0;  // processor time of all its threads up to the last probe
    bool ok = false;
    QByteArray rest;  // the end of what the program wrote, to say why a run failed
};

// Processor time (user and system, all threads, ended ones included): on a busy machine it says more
// than the wall clock, which then mostly measures waiting for a core.
double cpuMs(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray z = f.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> felder = z.mid(z.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 13) return 0;
    return (felder[11].toDouble() + felder[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Runs the program until every awaited probe has come, then reads its peak memory and ends it.
Lauf laufen(const QString& programm, const QStringList& umgebung, const QStringList& erwartet) {
    Lauf lauf;
    Bench::Kindprozess p;
    if (!p.starten(programm, {}, umgebung)) return lauf;
    int offen = int(erwartet.size());
    QByteArray z;
    while (offen > 0 && p.zeile(&z, 20000)) {
        const QList<QByteArray> teile = z.split(' ');
        if (teile.size() != 4 || teile[0] != "KH-MESSPUNKT") continue;
        const QString schluessel = QString::fromUtf8(teile[1] + ' ' + teile[2]);
        if (lauf.ms.count(schluessel)) continue;
        lauf.ms[schluessel] = (teile[3].toLongLong() - p.startNs()) / 1e6;
        if (erwartet.contains(schluessel)) --offen;
    }
    lauf.ok = offen == 0;
    if (!lauf.ok) lauf.rest = p.rest();
    lauf.spitzeMiB = Bench::spitzeMiB(p.pid());
    lauf.cpuMs = cpuMs(p.pid());
    return lauf;
}

void startMessen(int laeufe, const QString& ordner, const QString& registry, const QString& laufzeit) {
    const QString kritzelhafen = QDir(ordner).filePath(QStringLiteral("../src/kritzelhafen"));
    const QString boden = QDir(ordner).filePath(QStringLiteral("bench_boden"));
    // Under a display asked for, the programs show on it; else they run offscreen.
    const bool anzeige = qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE");
    QStringList umgebung = {QStringLiteral("KH_ZEITFAKTOR=%1").arg(kZeitfaktor),
                                  QStringLiteral("KH_MESSPUNKTE=1"),
                                  QStringLiteral("KRITZELHAFEN_REGISTRY=") + registry,
                                  QStringLiteral("XDG_RUNTIME_DIR=") + laufzeit};  // the instance lock of this run alone
    if (!anzeige) umgebung << QStringLiteral("QT_QPA_PLATFORM=offscreen");
    const QStringList programmPunkte = {QStringLiteral("gemalt frmStart"), QStringLiteral("gemalt Haupt"),
                                        QStringLiteral("antwortet Haupt")};
    const QStringList bodenPunkte = {QStringLiteral("gemalt Boden"), QStringLiteral("antwortet Boden")};

    std::map<QString, std::vector<double>> p, b;
    std::vector<double> pSpeicher, bSpeicher, pCpu, bCpu;
    int fehlgeschlagen = 0;
    // The first pair warms the file cache and is not counted.
    for (int r = 0; r <= laeufe; ++r) {
        const Lauf lp = laufen(kritzelhafen, umgebung, programmPunkte);
        const Lauf lb = laufen(boden, umgebung, bodenPunkte);
        if (!lp.ok || !lb.ok) {
            ++fehlgeschlagen;
            std::fprintf(stderr, "run %d failed (%s):\n%s\n", r, lp.ok ? "floor" : "program", (lp.ok ? lb : lp).rest.constData());
            continue;
        }
        if (r == 0) continue;
        for (const auto& [k, v] : lp.ms) p[k].push_back(v);
        for (const auto& [k, v] : lb.ms) b[k].push_back(v);
        pSpeicher.push_back(lp.spitzeMiB);
        bSpeicher.push_back(lb.spitzeMiB);
        pCpu.push_back(lp.cpuMs);
        bCpu.push_back(lb.cpuMs);
    }
    std::printf("Start-up on the sample store, %s, time scale %g, median of %d runs (times from process start)\n",
                anzeige ? qPrintable(QStringLiteral("display %1").arg(qEnvironmentVariable("DISPLAY"))) : "offscreen",
                kZeitfaktor, int(pSpeicher.size()));
    if (fehlgeschlagen) std::printf("  %d runs did not reach every probe and are left out\n", fehlgeschlagen);
    if (pSpeicher.empty()) return;
    std::printf("  %-28s %10s %10s %7s %6s\n", "figure", "program", "floor", "ratio", "goal");
    auto zeile = [&](const char* name, const QString& pk, const QString& bk, const char* ziel) {
        const double mp = median(p[pk]), mb = median(b[bk]);
        std::printf("  %-28s %7.1f ms %7.1f ms %7.2f %6s\n", name, mp, mb, mb > 0 ? mp / mb : 0, ziel);
    };
    zeile("start window painted", QStringLiteral("gemalt frmStart"), QStringLiteral("gemalt Boden"), "");
    zeile("main menu painted", QStringLiteral("gemalt Haupt"), QStringLiteral("gemalt Boden"), "<= 2");
    zeile("main menu answering", QStringLiteral("antwortet Haupt"), QStringLiteral("antwortet Boden"), "<= 3");
    const double sp = median(pSpeicher), sb = median(bSpeicher);
    std::printf("  %-28s %6.1f MiB %6.1f MiB %7.2f %6s\n", "peak memory at the menu", sp, sb, sp / sb, "<= 2");
    const double cp = median(pCpu), cb = median(bCpu);
    std::printf("  %-28s %7.1f ms %7.1f ms %7.2f %6s\n", "processor time to answering", cp, cb, cb > 0 ? cp / cb : 0, "");
}

// ---- part two: exercise windows, in this process ----

std::map<QString, qint64> g_punkte;  // "gemalt Name" -> time of the last report

bool wartenAuf(const QString& schluessel, qint64 seit, qint64* ns) {
    const qint64 frist = Messpunkt::jetztNs() + 10'000'000'000LL;
    while (Messpunkt::jetztNs() < frist) {
        auto it = g_punkte.find(schluessel);
        if (it != g_punkte.end() && it->second >= seit) {
            *ns = it->second;
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}

void ruhen(double ms) {
    const qint64 ende = Messpunkt::jetztNs() + qint64(ms * 1e6);
    while (Messpunkt::jetztNs() < ende) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// An empty window of ours, shown and painted: the floor of every exercise window.
double bodenFenster() {
    // Made inside the measured time, as a tile makes its window.
    const qint64 t0 = Messpunkt::jetztNs();
    auto* f = new Formular(QStringLiteral("Boden"));
    f->resize(800, 600);
    f->Show();
    qint64 t1 = 0;
    const bool ok = wartenAuf(QStringLiteral("gemalt Boden"), t0, &t1);
    f->Unload();
    ruhen(5);
    return ok ? (t1 - t0) / 1e6 : -1;
}

void uebungenMessen(int laeufe, const QString& ablage) {
    Messpunkt::setEmpfaenger([](const QString& art, const QString& fenster, qint64 ns) { g_punkte[art + QLatin1Char(' ') + fenster] = ns; });
    Meldung::testModus(true);  // a message box would wait for a click nobody gives
    alleFensterRegistrieren();  // as the program does
    DatenablagePfad = ablage;
    Formular* temp = Formular::holen(QStringLiteral("Temp"));
    Formular* haupt = Formular::holen(QStringLiteral("Haupt"));
    if (!temp || !haupt) return;
    temp->Show();
    haupt->Show();
    ruhen(50);

    // The floor first: when its window goes, the menu comes back on its class page.
    std::vector<double> boden;
    for (int r = 0; r < laeufe; ++r) boden.push_back(bodenFenster());
    const double b = median(boden);

    // The first class and its first child with an account.
    auto* klassen = haupt->findChild<QListWidget*>(QStringLiteral("List1"));
    auto* kinder = haupt->findChild<File*>(QStringLiteral("FileKind"));
    if (!klassen || !kinder || klassen->count() == 0) {
        std::printf("Exercise windows: the store has no class\n");
        return;
    }
    klassen->setCurrentRow(0);
    emit klassen->itemClicked(klassen->item(0));
    if (kinder->ListCount() == 0) {
        std::printf("Exercise windows: the first class has no child\n");
        return;
    }
    kinder->Selection(0);
    ruhen(20);

    std::printf("\nExercise windows from the tile to the first paint, in one process, median of %d (class %s, child %s)\n",
                laeufe, qPrintable(AktuelleKlasse), qPrintable(AktuellesKind));
    std::printf("  %-3s %-24s %10s %10s %7s %6s\n", "", "window", "time", "floor", "ratio", "goal");
    for (int i = 1; i <= AnzahlUebungen; ++i) {
        const QString fenster = QString::fromUtf8(UebungNr(i).fenster);
        auto* kachel = haupt->findChild<Bild*>(feldName(QStringLiteral("imgÜbung"), i));
        if (!kachel || !kachel->isVisibleTo(haupt)) {
            std::printf("  %-3d %-24s %10s\n", i, qPrintable(fenster), "tile hidden for this child");
            continue;
        }
        std::vector<double> zeiten;
        for (int r = 0; r < laeufe; ++r) {
            const qint64 t0 = Messpunkt::jetztNs();
            Demo::klick(kachel);
            qint64 t1 = 0;
            if (wartenAuf(QStringLiteral("gemalt ") + fenster, t0, &t1)) zeiten.push_back((t1 - t0) / 1e6);
            // Back to the tiles, as the door does.
            if (Formular* f = Formular::finden(fenster)) f->Unload();
            haupt->Show();
            ruhen(10);
        }
        if (zeiten.empty()) {
            std::printf("  %-3d %-24s %10s\n", i, qPrintable(fenster), "never painted");
            continue;
        }
        const double z = median(zeiten);
        std::printf("  %-3d %-24s %7.1f ms %7.1f ms %7.2f %6s\n", i, qPrintable(fenster), z, b, b > 0 ? z / b : 0, "<= 2");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display is asked for: on a real display the floor includes the window system's round trip.
    if (!qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Anwendung app(argc, argv);
    Warten::setZeitfaktor(kZeitfaktor);
    const int laeufe = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 10);
    const QString ordner = QCoreApplication::applicationDirPath();

    QTemporaryDir tmp;
    QString ablage = qEnvironmentVariable("KH_STORE");
    QString registry = qEnvironmentVariable("KRITZELHAFEN_REGISTRY");
    if (ablage.isEmpty() || registry.isEmpty()) {
        ablage = tmp.filePath(QStringLiteral("ablage"));
        registry = tmp.filePath(QStringLiteral("registry.ini"));
        std::printf("Making the full sample store...\n");
        std::fflush(stdout);
        const QString datagen = QDir(ordner).filePath(QStringLiteral("../tools/kh_datagen"));
        const QString befehl = QStringLiteral("QT_QPA_PLATFORM=offscreen '%1' --out '%2' --registry '%3' >/dev/null 2>&1")
                                   .arg(datagen, ablage, registry);
        if (std::system(befehl.toLocal8Bit().constData()) != 0) {
            std::printf("kh_datagen failed\n");
            return 1;
        }
    }
    if (!ablage.endsWith(QLatin1Char('/'))) ablage += QLatin1Char('/');
    const QString laufzeit = tmp.filePath(QStringLiteral("laufzeit"));
    QDir().mkpath(laufzeit);
    QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    startMessen(laeufe, ordner, registry, laufzeit);
    if (qEnvironmentVariableIsSet("KH_NUR_START")) return 0;
    uebungenMessen(std::max(3, laeufe / 2), ablage);
    return 0;
}
