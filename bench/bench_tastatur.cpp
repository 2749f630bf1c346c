// The keyboard's layout load (child's settings, layout file, 42 key pictures onto their keys) beside
// decoding the same 42 GIF files alone.
//   bench_tastatur [STORE] [ROUNDS]     goal: the load within 1.5x of the bare decoding
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QWidget>
#include <cstdio>

#include "core/global.h"
#include "keyboard/tastatur.h"
#include "keyboard/tastaturdatei.h"
#include "platform/anwendung.h"
#include "platform/pfade.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QString ablage = QCoreApplication::applicationDirPath() + QStringLiteral("/../teststore/");
    // The store argument replaces the default only when it names an existing directory, and it
    // gets the trailing slash the default path already has.
    if (args.size() > 1 && QDir(args[1]).exists()) ablage = args[1] + QLatin1Char('/');
    // A missing, zero or non-numeric round count becomes 1, since toInt gives 0 for text that is
    // not a number.
    const int runden = args.size() > 2 ? std::max(1, args[2].toInt()) : 50;
    DatenablagePfad = ablage;
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");

    Formular host(QStringLiteral("Schreiben"));
    Tastatur tastatur(&host, &host, TastaturArt::schreiben());
    const Tastaturdatei::Belegung b = Tastaturdatei::laden();
    QStringList dateien;
    // The 42 picture paths are resolved once, before timing, so each round times only the decoding
    // and the layout load.
    for (int k = 1; k <= 42; ++k) dateien << Pfad::aufloesen(Tastaturdatei::bildpfad(k, b.variante(k)));
    int fehlt = 0;
    // Missing pictures are only reported and the timing still runs.
    for (const QString& d : dateien) fehlt += QFileInfo(d).isFile() ? 0 : 1;
    if (fehlt) std::printf("%d pictures missing in %s\n", fehlt, qPrintable(ablage));

    // Each figure keeps the fastest round; the 1e9 start makes the first round always replace it.
    double laden = 1e9, dekodieren = 1e9;
    for (int r = 0; r < runden; ++r) {
        QElapsedTimer t;
        t.start();
        for (const QString& d : dateien) {
            QImage bild;
            QImageReader(d).read(&bild);
        }
        dekodieren = std::min(dekodieren, t.nsecsElapsed() / 1e6);
        t.restart();
        tastatur.AnlauttastaturLaden();
        laden = std::min(laden, t.nsecsElapsed() / 1e6);
    }
    std::printf("layout load %.2f ms, bare decoding of the 42 GIFs %.2f ms: %.2fx (goal <= 1.5x), best of %d\n", laden,
                dekodieren, laden / dekodieren, runden);
    return 0;
}
