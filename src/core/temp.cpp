#include "core/temp.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "core/bilder.h"
#include "platform/bild.h"
#include "platform/twips.h"
#include "platform/zufall.h"

namespace {
Bild* rahmenbild(const char* name, const char* datei, int breite, int hoehe, QWidget* fenster) {
    Bild* b = neuesBild(fenster, QString::fromUtf8(name), {.stretch = true, .twips = QRect(0, 0, breite, hoehe), .versteckt = true});
    KunstbildSetzen(b, QString::fromUtf8(datei));
    return b;
}
}  // namespace

Temp::Temp() : Formular(QStringLiteral("Temp")) {
    // Kept behind the program's other windows and never takes the focus from them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(QStringLiteral("Form1"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 204));
    setPalette(pal);
    // Painted by hand, only where no window of the program lies over it: on a small screen the menu
    // hides almost all of it, and untouched parts of its window image take no memory.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Formular::setFreigelegt([](const QRect& bereich) {
        const QPointer<Temp>& t = instanzZeiger();
        if (t && t->isVisible()) t->update(bereich.translated(-t->geometry().topLeft()));
    });
    imgRandlinks = rahmenbild("imgRandlinks", "temp/imgRandlinks.svg", 150, 225, this);
    imgRandrechts = rahmenbild("imgRandrechts", "temp/imgRandlinks.svg", 150, 225, this);
    imgRandunten = rahmenbild("imgRandunten", "temp/imgRandunten.svg", 150, 150, this);
    imgNamenschildQuasi = rahmenbild("imgNamenschildQuasi", "temp/imgNamenschildQuasi.svg", 1590, 150, this);
}

QPointer<Temp>& Temp::instanzZeiger() {
    static QPointer<Temp> t;
    return t;
}

Temp& Temp::instanz() {
    QPointer<Temp>& t = instanzZeiger();
    if (!t || Formular::finden(QStringLiteral("Temp")) != t) t = new Temp();  // none yet, or unloaded
    return *t;
}

void Temp::Form_Load() {
    // Screen twips: the client area starts at the screen's top left corner.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->geometry());
    Randomize(Timer());
}

void Temp::paintEvent(QPaintEvent* e) {
    QRegion frei = e->region();
    for (Formular* f : Formular::alle())
        if (f != this && f->isWindow() && f->isVisible() && !f->testAttribute(Qt::WA_TranslucentBackground))
            frei -= QRect(f->geometry().topLeft() - geometry().topLeft(), f->size());
    QPainter p(this);
    for (const QRect& r : frei) p.fillRect(r, palette().color(QPalette::Window));
}

void Temp::RahmenSetzen(int L, int T, int W, int H, int bildschirmBreite) {
    Load();
    // On a screen lower than the menu T is negative; no picture gets a size below 0.
    const int rand = std::max(0, L);
    const int oben = std::max(0, T);
    for (Bild* b : {imgNamenschildQuasi, imgRandlinks, imgRandrechts, imgRandunten}) b->hide();
    imgNamenschildQuasi->setTwipsGeometrie(L + 10080, 0, imgNamenschildQuasi->twipsWidth(), oben);
    const int randHoehe = imgRandlinks->twipsHeight();
    imgRandlinks->setTwipsGeometrie(0, T + H - randHoehe, rand, randHoehe);
    imgRandrechts->setTwipsGeometrie(L + W, T + H - randHoehe, rand, randHoehe);
    imgRandunten->setTwipsGeometrie(0, T + H, std::max(0, bildschirmBreite), oben);
    for (Bild* b : {imgNamenschildQuasi, imgRandlinks, imgRandrechts, imgRandunten}) b->show();
}
