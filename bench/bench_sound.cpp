// Sound timings: how soon an effect reaches the mixer after the play call, and what measuring
// a wave file with MM::WaDa costs beside reading its header with libsndfile alone.
#include <sndfile.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/mm.h"
#include "platform/klang.h"

namespace {

QString tonDatei(const QTemporaryDir& tmp, double sekunden) {
    Klang::Pcm pcm;
    pcm.rate = 22050;
    pcm.werte.resize(size_t(sekunden * pcm.rate));
    for (size_t i = 0; i < pcm.werte.size(); ++i)
        pcm.werte[i] = short(8000 * std::sin(2 * M_PI * 440 * double(i) / pcm.rate));
    const QString pfad = tmp.filePath(QStringLiteral("ton.wav"));
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(Klang::alsWave(pcm));
    return pfad;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    const QString datei = tonDatei(tmp, 1.0);

    // Start delay: from the play call to the first buffer the mixer takes from the effect.
    Klang::spielen(datei);  // opens the device
    Klang::anhalten();
    std::vector<double> verzug;
    for (int i = 0; i < 40; ++i) {
        Klang::spielen(datei);
        QElapsedTimer t;
        t.start();
        while (Klang::startVerzug() < 0 && t.elapsed() < 1000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (Klang::startVerzug() >= 0) verzug.push_back(Klang::startVerzug() * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * (i % 5)));  // start at varied phases
    }
    Klang::anhalten();
    std::printf("Gerät: %s\n", Klang::echtesGeraet() ? "echtes Audiogerät" : "SDL dummy");
    std::printf("Start eines Effekts bis zum ersten Puffer: Median %.1f ms, höchstens %.1f ms (%zu von 40), Ziel <= 30 ms\n",
                median(verzug), verzug.empty() ? 0.0 : *std::max_element(verzug.begin(), verzug.end()), verzug.size());

    // WaDa beside the bare header read, on the same one-second file.
    const int n = 5000;
    const QByteArray name = QFile::encodeName(datei);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
        SF_INFO info{};
        if (SNDFILE* f = sf_open(name.constData(), SFM_READ, &info)) sf_close(f);
    }
    const double kopf = t.nsecsElapsed() / 1e3 / n;
    t.restart();
    int summe = 0;
    for (int i = 0; i < n; ++i) summe += MM::WaDa(datei);
    const double wada = t.nsecsElapsed() / 1e3 / n;
    std::printf("WaDa: %.1f µs je Aufruf (Ergebnis %d s), Kopf mit libsndfile allein: %.1f µs, Verhältnis %.2f, Ziel <= 2\n",
                wada, summe / n, kopf, wada / kopf);
    return 0;
}
