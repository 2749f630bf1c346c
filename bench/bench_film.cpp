// Frame times of the film player: every frame of the heaviest sample film, stepped and drawn as
// the player does, at the film size of the tracing windows and at 800 x 600. Goal: the slowest
// frame under 0.2 of the frame interval, as two players share a screen.
//   bench_film [--ablage DIR] [--runden N]
#include <QCommandLineParser>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "films/filme.h"
#include "platform/film/swf.h"
#include "platform/film/swfablauf.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser cl;
    cl.addOption({"ablage", "data store folder (generated when not given)", "DIR"});
    cl.addOption({"runden", "passes; each frame counts with its fastest pass", "N", "5"});
    cl.process(app);

    QTemporaryDir tmp;
    QString ablage = cl.value("ablage");
    if (ablage.isEmpty()) {
        filmeSchreiben(tmp.path(), false);
        ablage = tmp.path();
    }

    // The heaviest film: the most bytes once inflated, that is the most shapes and edges.
    QString schwerster;
    qint64 meisteKanten = -1;
    std::shared_ptr<const Swf::Film> film;
    QDirIterator it(ablage + "/swf", {"*.swf"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        auto f = Swf::dateiLesen(pfad);
        if (!f) continue;
        qint64 kanten = 0;
        for (const auto& [_, form] : f->formen)
            for (const auto& e : form.ebenen) {
                for (const auto& l : e.linien) kanten += l.pfad.elementCount();
                for (const auto& fl : e.fuellungen) kanten += fl.pfad.elementCount();
            }
        if (kanten > meisteKanten) {
            meisteKanten = kanten;
            schwerster = pfad;
            film = f;
        }
    }
    if (!film) {
        std::fprintf(stderr, "no film found below %s/swf\n", qPrintable(ablage));
        return 1;
    }
    const double takt = film->taktMs();
    std::printf("heaviest film: %s (%d frames, %lld path elements, interval %.1f ms)\n",
                qPrintable(QDir(ablage).relativeFilePath(schwerster)), film->bilderzahl(), meisteKanten, takt);

    const int runden = std::max(1, cl.value("runden").toInt());
    for (const QSize groesse : {QSize(400, 300), QSize(800, 600)}) {
        std::vector<double> ms(film->bilderzahl(), 1e9);
        QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
        for (int r = 0; r < runden; ++r) {
            Swf::Ablauf a(film);
            for (int k = 0; k < film->bilderzahl(); ++k) {
                QElapsedTimer t;
                t.start();
                if (k > 0) a.takt();
                QPainter p(&bild);
                a.zeichnen(p, QRectF(QPointF(0, 0), QSizeF(groesse)));
                p.end();
                ms[k] = std::min(ms[k], t.nsecsElapsed() / 1e6);
            }
        }
        const double langsamst = *std::max_element(ms.begin(), ms.end());
        double summe = 0;
        for (double m : ms) summe += m;
        const double mittel = summe / ms.size();
        std::printf("%4d x %-4d  slowest %.3f ms = %.3f of the interval   mean %.3f ms = %.3f   %s\n", groesse.width(),
                    groesse.height(), langsamst, langsamst / takt, mittel, mittel / takt,
                    langsamst / takt < 0.2 ? "goal met" : "GOAL MISSED");
    }
    return 0;
}
