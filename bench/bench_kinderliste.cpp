// The menu's child list of a large class: the file list control over the class folder with the choice that
// hides a marker without its account folder (one listing of the folder for files and folders), against the
// list as it was filled before that choice came (files listed by Pfad::dateien, no choice), the same control
// without a choice, and the choice as it first was (each child's folder resolved from the store's top, which
// the program path "klassen" misses on a store with "Klassen"). Prints the thread's processor time per fill in
// milliseconds (median; on a busy machine it says more than the clock) and the ratios to the list before the
// choice; then the folder's listing alone, by Pfad::dateien and Pfad::Inhalt.
//   bench_kinderliste [CHILDREN [FILLS]]              default 1000 children, 15 fills per kind
//   bench_kinderliste CHILDREN FILLS vorher|ohne|je-kind|ein-blick   only that kind, for strace -c -f
//   goal: ein-blick within 1.1x of vorher, and no more system calls per child
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "core/global.h"
#include "core/listensteuerung.h"
#include "konto/kinderkonto.h"
#include "konto/kontopfade.h"
#include "platform/pfade.h"
#include "platform/warten.h"

namespace {

// Processor time of this thread, system calls included.
double cpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

using Auswahl = std::function<bool(const Pfad::Inhalt&, const QString&)>;

// The choice as it first was: a path resolved from the store's top for every child.
Auswahl jeKind(const QString& klassenordner) {
    return [klassenordner](const Pfad::Inhalt&, const QString& marke) {
        if (!marke.endsWith(QLatin1String("._"))) return true;
        const QString kind = marke.chopped(2);
        return !EinfacherName(kind) || QFileInfo(Pfad::aufloesen(klassenordner + kind)).isDir();
    };
}

Auswahl auswahl(const QString& art, const QString& klassenordner) {
    if (art == QLatin1String("je-kind")) return jeKind(klassenordner);
    if (art == QLatin1String("ein-blick")) return KindmarkeZeigen;
    return {};
}

// The list as it was filled before the choice came: the files alone listed (Pfad::dateien), no choice.
double vorherFuellen(const QString& klassenordner, int mal, int kinder) {
    QListWidget liste;
    std::vector<double> ms;
    for (int i = 0; i < mal; ++i) {
        const double anfang = cpuMs();
        liste.clear();
        QStringList namen;  // as the control keeps the file names beside the shown ones
        for (const QString& n : Pfad::dateien(klassenordner)) {
            Warten::ereignisseVerarbeiten();
            if (!File::passt(klassenordner + n, QStringLiteral("*._"))) continue;
            liste.addItem(n.left(n.lastIndexOf(QLatin1Char('.'))));
            namen.append(n);
        }
        ms.push_back(cpuMs() - anfang);
        if (liste.count() != kinder) std::fprintf(stderr, "vorher: %d listed, %d expected\n", int(liste.count()), kinder);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double fuellen(File& liste, const QString& art, const QString& klassenordner, int mal, int kinder) {
    liste.setAuswahl(auswahl(art, klassenordner));
    std::vector<double> ms;
    for (int i = 0; i < mal; ++i) {
        const double anfang = cpuMs();
        liste.Refresh();
        ms.push_back(cpuMs() - anfang);
        if (liste.ListCount() != kinder) std::fprintf(stderr, "%s: %d listed, %d expected\n", qPrintable(art), liste.ListCount(), kinder);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kinder = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int mal = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    const QString nur = argc > 3 ? QString::fromLatin1(argv[3]) : QString();

    QTemporaryDir tmp;
    const QString klasse = tmp.path() + QStringLiteral("/Klassen/1a/");
    QDir().mkpath(klasse);
    for (int i = 0; i < kinder; ++i) {
        const QString n = QStringLiteral("Kind%1").arg(i, 5, 10, QLatin1Char('0'));
        QDir().mkpath(klasse + n);
        QFile f(klasse + n + QStringLiteral("._"));
        f.open(QIODevice::WriteOnly);
    }
    QFile(klasse + QStringLiteral("Geist._")).open(QIODevice::WriteOnly);  // its folder gone: never listed
    DatenablagePfad = tmp.path() + QLatin1Char('/');
    const QString klassenordner = KlassenOrdner(QStringLiteral("1a"));

    File liste;
    liste.resize(200, 300);
    liste.setPattern(QStringLiteral("*._"));
    liste.setZeigeEndung(false);
    liste.setPath(klassenordner);
    if (nur == QLatin1String("vorher")) {
        vorherFuellen(klassenordner, mal, kinder + 1);
        return 0;
    }
    if (!nur.isEmpty()) {
        fuellen(liste, nur, klassenordner, mal, kinder + (nur == QLatin1String("ohne")));
        return 0;
    }
    const double vorher = vorherFuellen(klassenordner, mal, kinder + 1);
    const double ohne = fuellen(liste, QStringLiteral("ohne"), klassenordner, mal, kinder + 1);
    const double jeKindMs = fuellen(liste, QStringLiteral("je-kind"), klassenordner, mal, kinder);
    const double einBlick = fuellen(liste, QStringLiteral("ein-blick"), klassenordner, mal, kinder);
    std::printf("Kinderliste, %d Kinder (Median aus %d Füllungen):\n", kinder, mal);
    std::printf("  vorher (ohne Auswahl, Pfad::dateien) %8.2f ms\n", vorher);
    std::printf("  ohne Auswahl                         %8.2f ms  (%.2fx)\n", ohne, ohne / vorher);
    std::printf("  je Kind ein Pfad (die Auswahl bisher) %7.2f ms  (%.2fx)\n", jeKindMs, jeKindMs / vorher);
    std::printf("  ein Blick (die Auswahl jetzt)        %8.2f ms  (%.2fx)\n", einBlick, einBlick / vorher);
    const auto median = [mal](const std::function<void()>& f) {
        std::vector<double> ms;
        for (int i = 0; i < mal; ++i) {
            const double anfang = cpuMs();
            f();
            ms.push_back(cpuMs() - anfang);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    const double dateien = median([&] { Pfad::dateien(klassenordner); });
    const double inhalt = median([&] { Pfad::Inhalt{klassenordner}; });
    std::printf("Auflistung allein: Pfad::dateien %.2f ms, Pfad::Inhalt %.2f ms (%.2fx)\n", dateien, inhalt, inhalt / dateien);
    return 0;
}
