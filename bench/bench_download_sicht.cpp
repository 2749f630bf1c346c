// The whole first-start download as a teacher sees it: the program starts on an empty store on a real
// display (an Xvfb of its own), "weiter ..." is pressed, and the time runs to the painted main menu; the
// packages come from a server on 127.0.0.1 in this process. Beside it, in interleaved rounds, curl fetches
// the same packages from the same server and bsdtar unpacks them. Prints the medians and their ratio.
//   bench_download_sicht [RUNDEN]   (KH_PAKETE names a folder of packages; else the full sample store is
//                                    made and packed for the run; KH_ZEITFAKTOR the program's time scale)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <map>
#include <cstdio>
#include <vector>

#include "app/programmlauf.h"
#include "pakete/erststartwelt.h"
#include "pakete/paketserver.h"
#include "platform/meldung.h"
#include "platform/messpunkt.h"
#include "xvfb.h"

namespace {

const char* const kProgrammModus = "KH_SICHT_PROGRAMM";
constexpr double kZeitfaktor = 0.0001;  // the steps' waits shrink to a fraction of a millisecond

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- the program's process: a teacher who presses "weiter ..." once the dialog is there ----

int programm(int argc, char** argv) {
    return Programmlauf(argc, argv, [] {
        Meldung::testModus(true);  // a message box would wait for nobody; the run then fails visibly
        auto* auge = new QTimer(qApp);
        QObject::connect(auge, &QTimer::timeout, auge, [auge] {
            Formular* dialog = Formular::finden(QStringLiteral("frmVerPfad"));
            if (!dialog || !dialog->isVisible()) return;
            auge->stop();
            auto* weiter = dialog->findChild<QPushButton*>(QStringLiteral("Command2"));
            // Once the dialog has been painted, pressed from the event loop as a click arrives.
            QTimer::singleShot(100, weiter, [weiter] {
                Messpunkt::melden(QStringLiteral("weiter"), QStringLiteral("frmVerPfad"));
                weiter->click();
            });
        });
        auge->start(5);
        // Each step's end as the window shows it ("... OK!"), for the breakdown.
        auto* schritte = new QTimer(qApp);
        QObject::connect(schritte, &QTimer::timeout, schritte, [] {
            static int fertig = 0;
            Formular* d = Formular::finden(QStringLiteral("frmDatenAblageDownload"));
            if (!d || fertig >= 5) return;
            auto* l = d->findChild<QLabel*>(QStringLiteral("Label%1").arg(fertig + 1));
            if (l && l->text().contains(QLatin1String("OK"))) Messpunkt::melden(QStringLiteral("schritt"), QString::number(++fertig));
        });
        schritte->start(5);
    });
}

// ---- the measuring process ----

// Runs a process to its end while this process's event loop (the package server) keeps answering.
bool ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &schleife, &QEventLoop::quit);
    p.start(programm, argumente);
    if (p.state() != QProcess::NotRunning) schleife.exec();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One first start in a world of its own: milliseconds from "weiter ..." to the painted menu, or -1.
double ersterStart(const QString& welt, const QString& host, const QString& anzeige) {
    QProcessEnvironment env = erststartUmgebung(welt);
    QDir().mkpath(welt + QStringLiteral("/leer"));
    QFile ini(welt + QStringLiteral("/registry.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return -1;
    ini.write("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + welt.toUtf8() + "/leer/\nPaketquelle=" + host.toUtf8() +
              "\n");
    ini.close();
    env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), ini.fileName());
    env.remove(QStringLiteral("KRITZELHAFEN_PAKETQUELLE"));
    env.insert(QString::fromLatin1(kProgrammModus), QStringLiteral("1"));
    env.insert(QStringLiteral("KH_MESSPUNKTE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("KH_ZEITFAKTOR"))) env.insert(QStringLiteral("KH_ZEITFAKTOR"), QString::number(kZeitfaktor));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), anzeige);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    QByteArray fehler, zeile;  // the end of its error output; the line being read
    qint64 weiter = 0, menue = 0;
    std::map<int, qint64> schritte;
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::readyReadStandardError, &schleife, [&] {
        const QByteArray neu = p.readAllStandardError();
        zeile += neu;
        fehler = (fehler + neu).right(4000);
        for (qsizetype nl; (nl = zeile.indexOf('\n')) >= 0; zeile.remove(0, nl + 1)) {
            const QList<QByteArray> t = zeile.left(nl).split(' ');
            if (t.size() != 4 || t[0] != "KH-MESSPUNKT") continue;
            if (t[1] == "weiter" && !weiter) weiter = t[3].toLongLong();
            if (t[1] == "gemalt" && t[2] == "Haupt" && weiter) menue = t[3].toLongLong();
            if (t[1] == "schritt" && weiter) schritte[t[2].toInt()] = t[3].toLongLong();
        }
        if (menue) schleife.quit();
    });
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QTimer::singleShot(300000, &schleife, &QEventLoop::quit);
    p.start(QCoreApplication::applicationFilePath(), {});
    schleife.exec();
    p.kill();
    p.waitForFinished();
    if (!menue) {
        std::fprintf(stderr, "bench_download_sicht: the program did not reach the menu:\n%s\n", fehler.right(1500).constData());
        return -1;
    }
    // Where the time went: each step's end, then the scene's closing walk and the menu.
    QString zeilen;
    qint64 vorher = weiter;
    for (const auto& [n, ns] : schritte) {
        zeilen += QStringLiteral(" %1:%2").arg(n).arg((ns - vorher) / 1e6, 0, 'f', 0);
        vorher = ns;
    }
    std::printf("    steps (ms):%s, to the menu %.0f\n", qPrintable(zeilen), (menue - vorher) / 1e6);
    return (menue - weiter) / 1e6;
}

// curl fetches the list and every package in one call, bsdtar unpacks each into a folder: milliseconds, or -1.
double vergleich(const QString& ordner, const QString& host, const QStringList& pakete, const QString& curl, const QString& bsdtar) {
    QDir().mkpath(ordner);
    QStringList args{QStringLiteral("-sS"), QStringLiteral("--fail")};
    for (const QString& z : pakete)
        args << QStringLiteral("-o") << ordner + QLatin1Char('/') + z
             << QStringLiteral("http://%1/public/binaries/kritzelhafen1/3/payload/QZ3/%2").arg(host, z);
    QElapsedTimer uhr;
    uhr.start();
    if (!ausfuehren(curl, args)) return -1;
    for (const QString& z : pakete) {
        const QString aus = ordner + QStringLiteral("/aus/") + z;
        QDir().mkpath(aus);
        if (!ausfuehren(bsdtar, {QStringLiteral("-xf"), ordner + QLatin1Char('/') + z, QStringLiteral("-C"), aus})) return -1;
    }
    return uhr.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kProgrammModus)) return programm(argc, argv);
    QCoreApplication app(argc, argv);
    const int runden = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    if (curl.isEmpty() || bsdtar.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::fprintf(stderr, "bench_download_sicht: needs curl, bsdtar and Xvfb (Debian: curl libarchive-tools xvfb)\n");
        return 2;
    }
    QTemporaryDir tmp;
    QString pakete = qEnvironmentVariable("KH_PAKETE");
    if (pakete.isEmpty()) {
        pakete = tmp.filePath(QStringLiteral("pakete"));
        std::printf("Making and packing the full sample store...\n");
        std::fflush(stdout);
        const QString datagen = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/kh_datagen"));
        QProcess g;
        g.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        g.setStandardOutputFile(QProcess::nullDevice());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        g.setProcessEnvironment(env);
        g.start(datagen, {QStringLiteral("--out"), tmp.filePath(QStringLiteral("muster")), QStringLiteral("--pakete"), pakete});
        if (!g.waitForFinished(600000) || g.exitCode() != 0) {
            std::fprintf(stderr, "bench_download_sicht: kh_datagen failed\n");
            return 1;
        }
    }
    const QStringList namen = QDir(pakete).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    qint64 bytes = 0;
    for (const QString& n : namen) bytes += QFileInfo(pakete + QLatin1Char('/') + n).size();

    Bench::Xvfb x;
    const QString anzeige = x.starten();
    if (anzeige.isEmpty()) {
        std::fprintf(stderr, "bench_download_sicht: Xvfb did not start\n");
        return 1;
    }
    Paketserver server(pakete);
    std::vector<double> prog, ref;
    // Interleaved; the first pair warms the caches and is not counted.
    for (int r = 0; r <= runden; ++r) {
        const QString welt = tmp.filePath(QStringLiteral("welt%1").arg(r));
        const double p = ersterStart(welt, server.host(), anzeige);
        QDir(welt).removeRecursively();
        const QString ordner = tmp.filePath(QStringLiteral("vergleich%1").arg(r));
        const double v = vergleich(ordner, server.host(), namen, curl, bsdtar);
        QDir(ordner).removeRecursively();
        if (p < 0 || v < 0) {
            std::fprintf(stderr, "round %d failed\n", r);
            continue;
        }
        std::printf("  round %d: program %.0f ms, curl + bsdtar %.0f ms%s\n", r, p, v, r == 0 ? " (warm-up)" : "");
        std::fflush(stdout);
        if (r == 0) continue;
        prog.push_back(p);
        ref.push_back(v);
    }
    if (prog.empty()) return 1;
    const double mp = median(prog), mr = median(ref);
    std::printf("First-start download, %lld packages (%.1f MB), display %s, time scale %s, median of %d rounds\n",
                static_cast<long long>(namen.size()), bytes / 1e6, qPrintable(anzeige),
                qPrintable(qEnvironmentVariable("KH_ZEITFAKTOR", QString::number(kZeitfaktor))), int(prog.size()));
    std::printf("  \"weiter ...\" to the painted menu  %8.0f ms\n", mp);
    std::printf("  curl + bsdtar                    %8.0f ms\n", mr);
    std::printf("  ratio                            %8.2f   (goal <= 1.5)\n", mp / mr);
    return 0;
}
