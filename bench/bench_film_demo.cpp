// Looks at the writing films: plays films in players (for a screenshot), or draws a contact
// sheet of frames of many films into one PNG.
//   bench_film_demo [--ablage DIR] [FILM...]        players of the given store paths
//   bench_film_demo [--ablage DIR] --blatt OUT.png  contact sheet
//   bench_film_demo [--ablage DIR] --blatt OUT.png --ordner swf/QuarzN/dg
//                                                   the last frame of every film of one folder
// Without --ablage the films are generated into a temporary folder first.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>

#include "films/filme.h"
#include "platform/film/shockwaveflash.h"
#include "platform/film/swf.h"
#include "platform/film/swfablauf.h"
#include "platform/pfade.h"

namespace {

// Draws one band per listed film: a white header line with its path and frame count, then six
// frames side by side, each with its frame number in the lower left corner.
int blatt(const QString& ablage, const QString& aus) {
    const QStringList filme = {
        "swf/QuarzN/ag/a-kl-1.swf",  "swf/QuarzN/ag/ä-kl-1.swf",  "swf/QuarzN/ag/f-kl-1.swf",
        "swf/QuarzN/ag/k-kl-1.swf",  "swf/QuarzN/ag/qu-kl-1.swf", "swf/QuarzN/ag/z-kl-1.swf",
        "swf/QuarzN/ag/A-gr-1.swf",  "swf/QuarzN/ag/M-gr-2.swf",  "swf/QuarzN/ag/Ö-gr-1.swf",
        "swf/QuarzN/ag/Qugr-gr-1.swf", "swf/QuarzN/dg/a-kl-1.swf", "swf/QuarzN/dg/d-kl-1.swf",
        "swf/QuarzN/dg/ü-kl-1.swf",  "swf/QuarzN/dg/qu-kl-2.swf", "swf/QuarzN/dg/t-kl-1.swf",
        "swf/QuarzN/dg/A-gr-1.swf",  "swf/QuarzN/dg/Ä-gr-1.swf",  "swf/QuarzN/dg/W-gr-1.swf",
        "swf/QuarzS/ag/n-kl-1.swf",  "swf/QuarzS/dg/Qu-gr-1.swf", "swf/QuarzB/ag/Ü-gr-2.swf",
        "swf/QuarzB/dg/k-kl-1.swf",
    };
    constexpr int spalten = 6, w = 200, h = 150, kopf = 16;
    // Six columns of 200 make 1200 pixels in width; 22 films at 150 + 16 make 3652 pixels in
    // height.
    QImage bild(spalten * w, filme.size() * (h + kopf), QImage::Format_RGB32);
    bild.fill(Qt::darkGray);
    QPainter p(&bild);
    for (int z = 0; z < filme.size(); ++z) {
        auto film = Swf::dateiLesen(Pfad::aufloesen(QDir(ablage).filePath(filme[z])));
        const int y = z * (h + kopf);
        p.setPen(Qt::white);
        // A film that cannot be read gets only its header line with "(fehlt)", and its band stays
        // grey.
        if (!film) {
            p.drawText(4, y + 12, filme[z] + "  (fehlt)");
            continue;
        }
        const int n = film->bilderzahl();
        p.drawText(4, y + 12, QStringLiteral("%1  (%2 Bilder)").arg(filme[z]).arg(n));
        for (int s = 0; s < spalten; ++s) {
            // The last column always shows the last frame. The others are spread over the first
            // four fifths of the film. For example, with n = 51: 0, 10·4/5 = 8, 16, 24, 32, then
            // 50. The integer division happens before the scaling by 4/5.
            const int k = s == spalten - 1 ? n - 1 : s * (n - 1) / (spalten - 1) * 4 / 5;
            // The frames are rendered two pixels smaller than their cell, so a grey gap stays
            // between neighbours.
            p.drawImage(s * w, y + kopf, Swf::bildRendern(film, k, QSize(w - 2, h - 2)));
            p.setPen(Qt::black);
            p.drawText(s * w + 4, y + kopf + h - 6, QString::number(k));
        }
    }
    p.end();
    return bild.save(aus) ? 0 : 1;
}

// Shows the last frame of every .swf of one store folder, ten per row with the file name above it,
// in the order Pfad::sortieren gives.
int letzteBilder(const QString& ablage, const QString& ordner, const QString& aus) {
    const QString pfad = Pfad::aufloesen(QDir(ablage).filePath(ordner));
    QStringList namen = QDir(pfad).entryList({"*.swf"}, QDir::Files);
    Pfad::sortieren(namen);
    constexpr int spalten = 10, w = 120, h = 90, kopf = 14;
    // This is a rounding-up division: 23 films give (23 + 9) / 10 = 3 rows. An empty folder still
    // gets one row of height, so the image is never zero pixels high.
    const int zeilen = int((namen.size() + spalten - 1) / spalten);
    QImage bild(spalten * w, std::max(1, zeilen) * (h + kopf), QImage::Format_RGB32);
    bild.fill(Qt::darkGray);
    QPainter p(&bild);
    for (int i = 0; i < namen.size(); ++i) {
        const int x = (i % spalten) * w, y = (i / spalten) * (h + kopf);
        p.setPen(Qt::white);
        p.drawText(x + 2, y + 11, namen[i]);
        auto film = Swf::dateiLesen(pfad + "/" + namen[i]);
        // An unreadable film leaves only its name in its cell.
        if (film) p.drawImage(x, y + kopf, Swf::bildRendern(film, film->bilderzahl() - 1, QSize(w - 2, h - 2)));
    }
    p.end();
    return bild.save(aus) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser cl;
    cl.addOption({"ablage", "data store folder", "DIR"});
    cl.addOption({"blatt", "contact sheet PNG", "OUT"});
    cl.addOption({"ordner", "with --blatt: last frames of the films of this store folder", "ORDNER"});
    cl.addPositionalArgument("film", "store paths of films to play");
    cl.process(app);

    QTemporaryDir tmp;
    QString ablage = cl.value("ablage");
    if (ablage.isEmpty()) {
        QElapsedTimer t;
        t.start();
        // The films go into the temporary folder, which lives until main returns. The players
        // opened below can therefore still read from it.
        filmeSchreiben(tmp.path(), false);
        ablage = tmp.path();
        std::printf("films written in %lld ms\n", qint64(t.elapsed()));
        std::fflush(stdout);
    }
    // "--ordner" counts only together with "--blatt". Otherwise the plain contact sheet is drawn.
    if (cl.isSet("blatt") && cl.isSet("ordner")) return letzteBilder(ablage, cl.value("ordner"), cl.value("blatt"));
    if (cl.isSet("blatt")) return blatt(ablage, cl.value("blatt"));

    QStringList filme = cl.positionalArguments();
    // Without film arguments, two QuarzN films are played, written with backslashes and in mixed
    // letter case as given. They are joined to the store path without change.
    if (filme.isEmpty()) filme = {"swf\\QuarzN\\ag\\A-GR-1.SWF", "swf\\quarzn\\dg\\a-kl-2.swf"};
    QWidget fenster;
    fenster.setWindowTitle("Schreibfilme");
    auto* reihe = new QHBoxLayout(&fenster);
    for (const QString& f : filme) {
        auto* spalte = new QVBoxLayout;
        // Each player belongs to the window, and each column is added to the row layout, so both
        // go when the window does.
        auto* spieler = new ShockwaveFlash(QStringLiteral("Flash"), &fenster);
        spieler->setMinimumSize(400, 300);
        spieler->setMovie(QDir(ablage).path() + "/" + f);
        spieler->setPlaying(true);
        spalte->addWidget(spieler);
        spalte->addWidget(new QLabel(f));
        reihe->addLayout(spalte);
    }
    fenster.show();
    return app.exec();
}
