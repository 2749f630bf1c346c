/*
 * Builds the controls both initial-sound windows share, placing them at the twips positions in
 * Anlautlayout, and supplies the helpers their subclasses call. kindLesen loads the child's key
 * layout, font and case mode. buchstabenZeigen sets the letter card and shrinks its font until
 * tinte and buchstabenPassen find that the letters fit. knopfZeigen and look show and read button
 * looks by comparing against the hidden Knöpfe holders, which the constructor creates first
 * because knopfZeigen reads them at once.
 */
#include "exercises/sounds/anlautfenster.h"

#include <QLabel>
#include <QPainter>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/sounds/anlautlayout.h"
#include "exercises/sounds/lautbilder.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

namespace {
Bild* bild(QWidget* eltern, const QString& name, const Anlautlayout::Ort& o) {
    return neuesBild(eltern, name, {.stretch = true, .twips = QRect(o.links, o.oben, o.breite, o.hoehe)});
}

// A letter-card label with a filled cyan background; buchstabenPassen treats a label that fills
// its background as covering its whole rectangle.
QLabel* buchstabe(QWidget* eltern, const QString& name, Qt::Alignment a) {
    QLabel* l = neuesLabel(eltern, name, QString(), schrift(QStringLiteral("Arial"), 27.75, true), QColor(64, 64, 64), a);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    l->setPalette(p);
    return l;
}
}  // namespace

Anlautfenster::Anlautfenster(const QString& name, const QString& titel, const QString& hintergrund)
    : Uebungsfenster(name), hintergrundDatei_(hintergrund) {
    using namespace Anlautlayout;
    setWindowTitle(titel);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    // Hidden holders 0..3 of the four button looks, indexed by Look; they must exist before
    // knopfZeigen runs in the loop below.
    for (int i = 0; i <= 3; ++i) {
        const QString knopf = feldName(QStringLiteral("Knöpfe"), i);
        Knöpfe[i] = neuesBild(this, knopf, {.bild = Anlautbild(knopf), .versteckt = true});
    }
    imgBlitz = neuesBild(this, QStringLiteral("imgBlitz"), {.bild = bilder::bild(QStringLiteral("Blitz")), .versteckt = true});

    roboter = bild(this, QStringLiteral("roboter"), Anlautlayout::roboter);
    roboter->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    roboter->setToolTip(QStringLiteral("Was soll ich tun?"));
    imgHebel = bild(this, QStringLiteral("imgHebel"), Anlautlayout::imgHebel);
    imgHebel->setStretch(false);
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    imgNeu = bild(this, QStringLiteral("imgNeu"), Anlautlayout::imgNeu);
    imgNeu->setToolTip(QStringLiteral("neue Aufgabe"));
    // The door is placed by the corner of its place only.
    imgende = neueTür(Anlautlayout::imgende.links, Anlautlayout::imgende.oben);
    vMeter = bild(this, QStringLiteral("vMeter"), Anlautlayout::vMeter);
    vMeter->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
    for (Bild* b : {roboter, imgNeu}) b->setCursor(zeigeHand());
    for (int i = 1; i <= 4; ++i) {
        imgSprecher[i] = bild(this, feldName(QStringLiteral("imgSprecher"), i), Anlautlayout::imgSprecher[i]);
        imgSprecher[i]->setCursor(zeigeHand());
        imgKnopf[i] = neuesBild(this, feldName(QStringLiteral("imgKnopf"), i), {.stretch = true});
        knopfZeigen(i, Normal);
    }
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    lblKind->setGeometry(px(Anlautlayout::lblKind.links), px(Anlautlayout::lblKind.oben), px(Anlautlayout::lblKind.breite),
                         px(Anlautlayout::lblKind.hoehe));
    LblAnlautGroß = buchstabe(this, QStringLiteral("LblAnlautGroß"), Qt::AlignLeft | Qt::AlignVCenter);
    LblAnlautKlein = buchstabe(this, QStringLiteral("LblAnlautKlein"), Qt::AlignCenter);
    // The designed size is taken once here, so each buchstabenZeigen starts again from it and not
    // from a size shrunk for an earlier sound.
    buchstabengroesse_ = LblAnlautGroß->font().pointSizeF();
}

namespace {
// Where a label draws the ink of its one line of text, in its parent's coordinates: laid out as QLabel
// does (indent at the aligned edges, then the line placed in what is left).
QRectF tinte(const QLabel* l) {
    const QString text = l->text();
    // An empty caption draws no ink and gives an empty rectangle.
    if (text.isEmpty()) return {};
    QRect r = l->contentsRect();
    const Qt::Alignment a = l->alignment();
    // The indent moves only the edges the text is aligned to, matching the label's own layout.
    if (const int m = l->indent(); m > 0) {
        if (a & Qt::AlignLeft) r.setLeft(r.left() + m);
        if (a & Qt::AlignRight) r.setRight(r.right() - m);
        if (a & Qt::AlignTop) r.setTop(r.top() + m);
        if (a & Qt::AlignBottom) r.setBottom(r.bottom() - m);
    }
    const QFontMetricsF fm(l->font());
    const qreal breite = fm.horizontalAdvance(text), hoehe = fm.ascent() + fm.descent();
    qreal x = r.left(), y = r.top();
    // For example, a 100-pixel-wide area, a 40-pixel advance and AlignHCenter give x = left + 30.
    if (a & Qt::AlignRight) x += r.width() - breite;
    else if (a & Qt::AlignHCenter) x += (r.width() - breite) / 2;
    if (a & Qt::AlignBottom) y += r.height() - hoehe;
    else if (a & Qt::AlignVCenter) y += (r.height() - hoehe) / 2;
    // The tight glyph box is measured from the baseline, so it is moved to the line's baseline at
    // y + ascent and into parent coordinates by the label's position. It is then grown by one
    // pixel on each side.
    return fm.tightBoundingRect(text).translated(l->pos() + QPointF(x, y + fm.ascent())).adjusted(-1, -1, 1, 1);
}
}  // namespace

void Anlautfenster::buchstabenZeigen(const QString& gross, const QString& klein) {
    LblAnlautGroß->setText(gross);
    LblAnlautKlein->setText(klein);
    QFont f = LblAnlautGroß->font();
    // Steps down by 0.75 pt from the designed size. Starting from 27.75 pt, a pair that never fits
    // stops after 7.5 pt, the first size at or below 8.
    for (qreal pt = buchstabengroesse_;; pt -= 0.75) {
        f.setPointSizeF(pt);
        LblAnlautGroß->setFont(f);
        LblAnlautKlein->setFont(f);
        if (buchstabenPassen() || pt <= 8) return;
    }
}

// The capital lies whole in its label, and so does the small letter; the small letter's background, or
// its ink when it draws none, leaves the capital's ink free.
bool Anlautfenster::buchstabenPassen() const {
    const QRectF gross = tinte(LblAnlautGroß);
    if (!QRectF(LblAnlautGroß->geometry()).contains(gross)) return false;
    // A hidden or empty small letter leaves only the capital to check.
    if (LblAnlautKlein->isHidden() || LblAnlautKlein->text().isEmpty()) return true;
    const QRectF klein = tinte(LblAnlautKlein);
    if (!QRectF(LblAnlautKlein->geometry()).contains(klein)) return false;
    // A small letter that fills its background must keep its whole label off the capital's ink.
    // One that draws only glyphs needs to keep only its ink, grown by another pixel, apart from
    // the capital.
    return !gross.intersects(LblAnlautKlein->autoFillBackground() ? QRectF(LblAnlautKlein->geometry()) : klein.adjusted(-1, -1, 1, 1));
}

int Anlautfenster::look(int knopf) const {
    // Compares the button's picture with each holder; knopf must be 1..4, and the result is -1
    // when no holder matches.
    for (int i = 0; i <= 3; ++i)
        if (imgKnopf[knopf]->zeigt(Knöpfe[i]->Picture())) return i;
    return -1;
}

void Anlautfenster::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("\\screens\\") + hintergrundDatei_, QColor(205, 230, 245));
}

int Anlautfenster::kindLesen() {
    Belegung = Tastaturdatei::laden();
    lblKind->setText(AktuellesKind);
    // Unreadable settings keep the designed fonts and the case mode as it was.
    return gelesenOder(Buchstabenmodus, [this] {
        const KindEinstellungen e;
        const QString name = KindEinstellungen::schriftName(e.zahl(KindEinstellungen::Schriftart));
        // An empty face name leaves the families of the three labels unchanged.
        if (!name.isEmpty())
            for (QLabel* l : {lblKind, LblAnlautGroß, LblAnlautKlein}) {
                QFont f = l->font();
                f.setFamily(name);
                l->setFont(f);
            }
        const int modus = e.zahl(KindEinstellungen::Buchstabenmodus);
        // Only the two known modes are adopted; any other value is still returned but leaves
        // Buchstabenmodus as it was.
        if (modus == KindEinstellungen::GrossUndKlein || modus == KindEinstellungen::NurGross) Buchstabenmodus = modus;
        return modus;
    });
}

// The Look value indexes Knöpfe directly, so Gedrueckt is holder 0 and Richtig is holder 3.
void Anlautfenster::knopfZeigen(int knopf, Look l) { bildZeigen(imgKnopf[knopf], Knöpfe[l]->Picture()); }

void Anlautfenster::türEinmal() {
    if (!türLäuft()) türGehen(imgende);
}

bool Anlautfenster::hebelZiehen(double nachSekunden) {
    bildZeigen(imgHebel, bilder::bild(QStringLiteral("imgHebel"), 1));
    // Frame 1 stays for the given time plus 0.3 s. When a wait fails, the lever is left in frame 1
    // and false is returned.
    if (!warten(nachSekunden)) return false;
    if (!warten(0.3)) return false;
    bildZeigen(imgHebel, bilder::bild(QStringLiteral("imgHebel"), 0));
    return true;
}
