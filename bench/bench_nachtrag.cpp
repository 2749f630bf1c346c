// Kept counts at a start: N visits that a killed program kept (its local file as it left it), spread over C
// children's folders, taken over and stored by the event loop as the program's menu does. Gives the time the
// take-over holds the window thread, the longest pass (the longest the menu or the child list waits for an
// answer), the time until every visit is stored, and the bytes written (handed to write(), and those that reached
// the disk), with a check that each child has each visit exactly once.
//   bench_nachtrag [N [C [FOLDER]]]   (e.g. 10000 1; offscreen; FOLDER a disk's folder, default a temporary one)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/meldung.h"

namespace {
Nachtrag::Werte besuchSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei d(datei);
    d.setInt32(1, d.int32(1) + Nachtrag::zahl(werte, "dazu", 1, 100));
    return {};
}
const Nachtrag::Art Besuch("Bench.Besuch", besuchSchritt);

struct Io {
    qint64 wchar = 0, writeBytes = 0;
};
Io io() {
    Io r;
    QFile f(QStringLiteral("/proc/self/io"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        if (zeile.startsWith("wchar:")) r.wchar = zeile.mid(6).trimmed().toLongLong();
        if (zeile.startsWith("write_bytes:")) r.writeBytes = zeile.mid(12).trimmed().toLongLong();
    }
    return r;
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int c = std::max(1, argc > 2 ? std::atoi(argv[2]) : 1);
    QTemporaryDir tmp(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/bench_nachtrag-XXXXXX") : QString());
    Meldung::testModus(true);
    qputenv("LOCALAPPDATA", QFile::encodeName(tmp.path() + QStringLiteral("/lokal")));
    const QString lokal = tmp.path() + QStringLiteral("/lokal/Kritzelhafen/Aufbewahrt");
    QDir().mkpath(lokal);
    QStringList dateien;
    for (int i = 0; i < c; ++i) {
        const QString ordner = tmp.path() + QStringLiteral("/ablage/Klassen/1a/Kind%1").arg(i);
        QDir().mkpath(ordner);
        dateien << ordner + QStringLiteral("/Kind%1.lg9").arg(i);
    }
    QByteArray inhalt = "{\"schritte\":[";
    for (int i = 0; i < n; ++i) {
        if (i) inhalt += ',';
        inhalt += "{\"id\":\"" + QByteArray::number(0x100000 + i, 16) + "\",\"art\":\"Bench.Besuch\",\"datei\":\"" +
                  dateien.at(i % c).toUtf8() + "\",\"werte\":{\"dazu\":1}}";
    }
    inhalt += "]}";
    QFile f(lokal + QStringLiteral("/4711-beendet.json"));
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) return 1;
    f.close();

    const Io vorher = io();
    QElapsedTimer uhr;
    uhr.start();
    Nachtrag::aufbewahrteUebernehmen();
    const double uebernahme = uhr.nsecsElapsed() / 1e6;
    // The longest the event loop does not answer: a timer due every millisecond, and how late it comes.
    double langste = 0;
    qint64 zuletzt = uhr.nsecsElapsed();
    QTimer fuehler;
    QObject::connect(&fuehler, &QTimer::timeout, [&] {
        const qint64 jetzt = uhr.nsecsElapsed();
        langste = std::max(langste, (jetzt - zuletzt) / 1e6);
        zuletzt = jetzt;
    });
    fuehler.start(1);
    // The program's own event loop, as at the menu (not a wait of the program's, in which no pass runs).
    while (Nachtrag::anzahl() > 0 && uhr.elapsed() < 600000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double alle = uhr.nsecsElapsed() / 1e6;
    const Io nachher = io();
    int gespeichert = 0;
    bool genau = true;
    for (int i = 0; i < c; ++i) {
        const int soll = n / c + (i < n % c ? 1 : 0);
        const int ist = QFile::exists(dateien.at(i)) ? Satzdatei(dateien.at(i)).int32(1) : 0;
        gespeichert += ist;
        genau = genau && ist == soll;
    }
    std::printf("%d visits, %d children: take-over %.1f ms, longest wait of the event loop %.1f ms, all stored after %.0f ms\n"
                "written: %lld bytes handed to write() (%.0f a visit), %lld reached the disk; the kept file %lld bytes\n"
                "stored %d, each exactly once: %s\n",
                n, c, uebernahme, langste, alle, nachher.wchar - vorher.wchar, double(nachher.wchar - vorher.wchar) / n,
                nachher.writeBytes - vorher.writeBytes, qint64(inhalt.size()), gespeichert, genau ? "ja" : "NEIN");
    return genau ? 0 : 1;
}
