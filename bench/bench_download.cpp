// Steps 3 to 5 of the data store download (unpack, arrange, sort in) on a packed store, pauses scaled
// to zero, beside bsdtar unpacking the same packages.
//   bench_download STORE [PAKETE]     times both and prints the ratio
//   bench_download --zeigen STORE     shows the download window running at its real pace
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/global.h"
#include "datastore/datenablage.h"
#include "datastore/frmdatenablagedownload.h"
#include "datastore/herunterladen.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/anwendung.h"
#include "platform/warten.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool zeigen = args.removeAll(QStringLiteral("--zeigen")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "Aufruf: bench_download [--zeigen] ABLAGE [PAKETZAHL]\n");
        return 2;
    }
    QTemporaryDir tmp;
    const QString pakete = tmp.path() + QStringLiteral("/pakete");
    QString fehler;
    if (!Paketbauer::packen(args[0], pakete, args.value(1, QStringLiteral("8")).toInt(), &fehler)) {
        std::fprintf(stderr, "bench_download: %s\n", qPrintable(fehler));
        return 1;
    }
    Paketserver server(pakete);
    Herunterladen::setQuelleHost(server.host());
    const QString ziel = tmp.path() + QStringLiteral("/ablage/");
    QDir().mkpath(ziel);
    DatenablagePfad = ziel;
    ZielOrdner = ziel;
    AlternativPfad = ziel;
    Programm::testModus(true);

    auto* f = new frmDatenAblageDownload;
    if (zeigen) {
        f->Show();
        QTimer::singleShot(600000, &app, &QApplication::quit);
        return app.exec();
    }
    Warten::setZeitfaktor(1e-9);  // the pauses vanish; 0 would mean "not set"
    f->Load();
    f->findChild<QTimer*>(QStringLiteral("Timer7"))->stop();
    if (!f->da2paketeholen()) return 1;
    QElapsedTimer uhr;
    uhr.start();
    bool gut = f->da3auspacken();
    const double t3 = uhr.nsecsElapsed() / 1e6;
    gut = gut && f->da4anordnen();
    const double t4 = uhr.nsecsElapsed() / 1e6;
    gut = gut && f->da5einsortieren() == 0;
    const double schritte = uhr.nsecsElapsed() / 1e6;
    std::printf("entpacken %.1f ms, anordnen %.1f ms, einsortieren %.1f ms\n", t3, t4 - t3, schritte - t4);
    if (!gut) std::fprintf(stderr, "bench_download: Schritte 3 bis 5 nicht fehlerfrei\n");

    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    std::printf("Schritte 3-5 (entpacken, anordnen, einsortieren): %.1f ms\n", schritte);
    if (bsdtar.isEmpty()) {
        std::printf("bsdtar fehlt (Debian-Paket libarchive-tools): kein Vergleich\n");
        return gut ? 0 : 1;
    }
    // bsdtar gets the same archives, fetched again, each into a folder of its own.
    const QString vergleich = tmp.path() + QStringLiteral("/bsdtar");
    const QStringList zips = QDir(pakete).entryList({QStringLiteral("DV*.zip")}, QDir::Files);
    uhr.restart();
    for (const QString& z : zips) {
        const QString o = vergleich + QLatin1Char('/') + z;
        QDir().mkpath(o);
        QProcess::execute(bsdtar, {QStringLiteral("-xf"), pakete + QLatin1Char('/') + z, QStringLiteral("-C"), o});
    }
    const double tar = uhr.nsecsElapsed() / 1e6;
    std::printf("bsdtar, %lld Pakete: %.1f ms\nVerhältnis: %.2f\n", static_cast<long long>(zips.size()), tar, schritte / tar);
    return gut ? 0 : 1;
}
