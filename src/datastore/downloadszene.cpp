// The download window's scene: a figure carries data boxes along a walkway and drops them into the
// computer; at the end it falls in itself and the window closes. Every interval is on the program's
// time scale, like every wait.
#include <QFrame>
#include <QTimer>
#include <cmath>

#include "core/bilder.h"
#include "datastore/bildtakt.h"
#include "datastore/frmdatenablagedownload.h"
#include "platform/bild.h"
#include "platform/warten.h"
#include "platform/zufall.h"

namespace {
constexpr int kachel = 720;  // twips, 48 pixels

int spalteLeft(int spalte) { return 1050 + kachel * (spalte - 1); }

void takt(QTimer* t, int ms, int mindestens = 1) { t->setInterval(std::max(mindestens, int(std::lround(ms * Warten::zeitfaktor())))); }

// Switching on a timer that runs already leaves its count alone, so that one timer cannot hold off another.
void einschalten(QTimer* t) {
    if (!t->isActive()) t->start();
}

void bildZeigen(Bild* ziel, const Bild* quelle) { ziel->setPicture(quelle->Picture()); }

Bild* quellbild(QWidget* eltern, const QString& name, const QString& datei) {
    Bild* b = neuesBild(eltern, name, {.versteckt = true});
    KunstbildSetzen(b, QStringLiteral("download/") + datei);
    return b;
}
}  // namespace

void frmDatenAblageDownload::szeneAnlegen() {
    Picture1 = new Bild(QStringLiteral("Picture1"), this);
    KunstbildSetzen(Picture1, QStringLiteral("download/Picture1.svg"));
    Picture1->setTwipsGeometrie(60, 75, 915, 600);
    Picture2 = new Bild(QStringLiteral("Picture2"), this);
    KunstbildSetzen(Picture2, QStringLiteral("download/Picture2.svg"));
    Picture2->setTwipsGeometrie(300, 870, 480, 480);
    Picture3 = new Bild(QStringLiteral("Picture3"), this);
    KunstbildSetzen(Picture3, QStringLiteral("download/Picture3.svg"));
    Picture3->setTwipsGeometrie(300, 870, 480, 480);

    for (int k = 1; k <= 26; ++k) {
        img[k] = new Bild(feldName(QStringLiteral("img"), k), this);
        const int spalte = k <= 13 ? k : k - 13;
        img[k]->setTwipsGeometrie(spalteLeft(spalte), k <= 13 ? 0 : kachel, kachel, kachel);
    }
    imgPlatte = quellbild(this, QStringLiteral("imgPlatte"), QStringLiteral("imgPlatte.svg"));
    imgMauer = quellbild(this, QStringLiteral("imgMauer"), QStringLiteral("imgMauer.svg"));
    imgPC = quellbild(this, QStringLiteral("imgPC"), QStringLiteral("imgPC.svg"));
    for (int i = 1; i <= 6; ++i) imgxy[i] = quellbild(this, feldName(QStringLiteral("imgxy"), i), QStringLiteral("imgxy_%1.svg").arg(i));
    for (int i = 1; i <= 3; ++i) imgwww[i] = quellbild(this, feldName(QStringLiteral("imgwww"), i), QStringLiteral("imgwww_%1.svg").arg(i));
    for (int i = 1; i <= 5; ++i)
        imgwwandel[i] = quellbild(this, feldName(QStringLiteral("imgwwandel"), i), QStringLiteral("imgwwandel_%1.svg").arg(i));
    for (int i = 1; i <= 8; ++i) Dreh[i] = quellbild(this, feldName(QStringLiteral("Dreh"), i), QStringLiteral("Dreh_%1.svg").arg(i));
    imgKiste = quellbild(this, QStringLiteral("imgKiste"), QStringLiteral("imgKiste.svg"));
    imgFahne = quellbild(this, QStringLiteral("imgFahne"), QStringLiteral("imgFahne.svg"));
    // The box and the figure walk over the tiles.
    imgKisteDaten = quellbild(this, QStringLiteral("imgKisteDaten"), QStringLiteral("imgKisteDaten.svg"));
    imgPuRechts = quellbild(this, QStringLiteral("imgPuRechts"), QStringLiteral("imgPuRechts.svg"));
    imgPuLinks = quellbild(this, QStringLiteral("imgPuLinks"), QStringLiteral("imgPuLinks.svg"));
    imgPuRunter = quellbild(this, QStringLiteral("imgPuRunter"), QStringLiteral("imgPuRunter.svg"));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(1);
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setGeometry(1050 / 15, 0, 9375 / 15, 1455 / 15);

    auto timer = [this](QTimer*& t, const char* name, void (frmDatenAblageDownload::*handler)()) {
        t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        QObject::connect(t, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    timer(Timer1, "Timer1", &frmDatenAblageDownload::Timer1_Timer);
    timer(Timer2, "Timer2", &frmDatenAblageDownload::Timer2_Timer);
    timer(Timer3, "Timer3", &frmDatenAblageDownload::Timer3_Timer);
    timer(Timer4, "Timer4", &frmDatenAblageDownload::Timer4_Timer);
    timer(Timer5, "Timer5", &frmDatenAblageDownload::Timer5_Timer);
    timer(Timer6, "Timer6", &frmDatenAblageDownload::Timer6_Timer);
    timer(Timer7, "Timer7", &frmDatenAblageDownload::Timer7_Timer);
    timer(Timer8, "Timer8", &frmDatenAblageDownload::Timer8_Timer);
    timer(Timer9, "Timer9", &frmDatenAblageDownload::Timer9_Timer);
}

void frmDatenAblageDownload::szeneLaden() {
    Randomize();
    FigurSpalte = 2;
    NachRechts = true;
    DrehBild = 0;
    WwwBild = 0;
    Fallweg = 0;
    WandelZaehler = -10;
    TitelPunkte = 0;
    const int intervalle[9] = {1000, 200, 300, 80, 150, 750, 2000, 80, 1500};
    QTimer* timer[9] = {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9};
    for (int i = 0; i < 9; ++i) takt(timer[i], intervalle[i]);
    // The caption's dots change at most once a frame: a screen shows no more, and under a shortened time
    // scale a new caption every millisecond kept the window system busy throughout the download.
    takt(Timer6, intervalle[5], Bildtakt::kBildMs);
    for (QTimer* t : {Timer1, Timer4, Timer8}) t->stop();
    for (QTimer* t : {Timer2, Timer3, Timer5, Timer6, Timer7, Timer9}) einschalten(t);

    for (Bild* b : {imgPuLinks, imgPuRechts, imgKisteDaten}) b->setTwipsGeometrie(spalteLeft(4), img[1]->twipsTop(), kachel, kachel);
    figurAn(3);
    imgPuRechts->show();
    for (int k = 2; k <= 12; ++k) bildZeigen(img[k], imgPlatte);
    for (int k : {1, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26}) bildZeigen(img[k], imgMauer);
    bildZeigen(img[25], imgPC);
    Shape1->raise();
}

void frmDatenAblageDownload::figurAn(int spalte) {
    for (Bild* b : {imgPuRechts, imgPuLinks}) b->move(img[spalte]->x(), img[1]->y());
}

// The walking figure: right with the box ahead of it, left alone and faster.
void frmDatenAblageDownload::Timer1_Timer() {
    if (NachRechts) {
        imgPuLinks->hide();
        imgPuRechts->show();
        if (FigurSpalte == 10) {
            const int f = 1 + int(6 * Rnd());
            if (!DownloadFertig) bildZeigen(img[3], imgxy[f]);  // a new item lies at the start
        }
        ++FigurSpalte;
        if (FigurSpalte == 4) {
            bildZeigen(img[4], imgwww[1]);
            WwwBild = 1;
        }
        figurAn(FigurSpalte);
        imgKisteDaten->move(imgPuRechts->x() + imgPuRechts->width(), imgKisteDaten->y());
        imgKisteDaten->show();
        imgKisteDaten->raise();
        if (imgKisteDaten->x() == img[12]->x()) einschalten(Timer4);
    } else {
        imgPuRechts->hide();
        imgPuLinks->show();
        --FigurSpalte;
        if (FigurSpalte == 3) bildZeigen(img[3], imgPlatte);  // the item is taken away
        figurAn(FigurSpalte);
        if (imgPuLinks->x() == img[3]->x()) {
            Timer1->stop();
            Timer3->stop();
            if (!DownloadFertig) einschalten(Timer5);
        }
    }
    if (FigurSpalte >= 11 && DownloadFertig) {
        // The closing walk: a last step over the computer, and down.
        Timer1->stop();
        Pause(1);
        if (!weiter()) return;
        imgPuRechts->move(img[12]->x(), imgPuRechts->y());
        Pause(0.4);
        if (!weiter()) return;
        imgPuRunter->move(imgPuRechts->pos());
        imgPuRechts->hide();
        imgPuRunter->show();
        imgPuRunter->raise();
        Fallweg = 0;
        einschalten(Timer8);
        return;
    }
    if (FigurSpalte >= 11) {
        NachRechts = false;
        takt(Timer1, 200);
    }
    if (FigurSpalte <= 3) {
        NachRechts = true;
        takt(Timer1, 500);
    }
}

// The rotating picture on column 2.
void frmDatenAblageDownload::Timer2_Timer() {
    if (DownloadFertig) return;
    if (++DrehBild == 9) DrehBild = 1;
    bildZeigen(img[2], Dreh[DrehBild]);
}

// The web picture on column 4 sends while the figure is away from it.
void frmDatenAblageDownload::Timer3_Timer() {
    if (imgPuLinks->x() > img[4]->x() && imgPuRechts->x() != img[4]->x() && !DownloadFertig) {
        if (++WwwBild >= 4) WwwBild = 1;
        bildZeigen(img[4], imgwww[WwwBild]);
    }
}

// One step of a fall, faster on every tick, behind the computer; true once it is in.
bool frmDatenAblageDownload::faellt(Bild* b) {
    Fallweg += 30;
    b->move(b->x(), b->y() + Fallweg / 15);
    img[25]->raise();
    Shape1->raise();
    return b->y() >= img[25]->y();
}

// The data box falls into the computer.
void frmDatenAblageDownload::Timer4_Timer() {
    if (faellt(imgKisteDaten)) {
        Timer4->stop();
        imgKisteDaten->move(imgKisteDaten->x(), img[1]->y());
        imgKisteDaten->hide();
        Fallweg = 0;
    }
}

// At the start the figure waits, turns right, and the web picture changes; then the walk begins.
void frmDatenAblageDownload::Timer5_Timer() {
    if (DownloadFertig) return;
    if (WandelZaehler < 0) {
        if (WandelZaehler == -10) {
            imgPuLinks->hide();
            imgPuRechts->show();
            imgPuRechts->repaint();
        }
        ++WandelZaehler;
        return;
    }
    ++WandelZaehler;
    bildZeigen(img[4], imgwwandel[WandelZaehler]);
    if (WandelZaehler == 5) {
        WandelZaehler = -14;
        Timer5->stop();
        einschalten(Timer1);
        einschalten(Timer3);
    }
}

void frmDatenAblageDownload::Timer6_Timer() {
    static const char* const titel[4] = {"Datenablage", "Datenablage .", "Datenablage . .", "Datenablage . . ."};
    ++TitelPunkte;
    setWindowTitle(QString::fromLatin1(titel[TitelPunkte - 1]));
    if (TitelPunkte == 4) TitelPunkte = 0;
}

// The closing fall: the figure drops into the computer, and the backdrop and the menu come up.
void frmDatenAblageDownload::Timer8_Timer() {
    if (faellt(imgPuRunter)) {
        Timer8->stop();
        imgPuRunter->hide();
        Pause(1);
        if (!weiter()) return;
        Unload();  // no question once the steps are done; the backdrop and the menu follow
    }
}

// Sends the figure off for the closing walk when the steps end while it waits at the start.
void frmDatenAblageDownload::Timer9_Timer() {
    if (DownloadFertig && FigurSpalte <= 3) {
        NachRechts = true;
        einschalten(Timer1);
    }
}
