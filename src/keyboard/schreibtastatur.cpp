#include "keyboard/schreibtastatur.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "keyboard/tastaturbilder.h"
#include "keyboard/tastaturdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

using namespace Tastentabelle;

namespace {

// Places in an 800 x 600 window, in pixels: the keyboard at the bottom, the mode panel above its top
// right corner, the pad button at the right edge beside it.
const QRect kPad(10, 322, 754, 270);
const QRect kPad2(px(10710), px(3855), px(1215), px(1185));
const QRect kKnopf(770, 380, 26, 90);
const QSize kGross(104, 30);
// The mode switch inside the mode panel.
const QRect kModus(px(210), px(630), kPad2.width() - px(210) - 5, 28);

// The special keys in the keyboard frame: space, . ! ? and new line in the bottom row, backspace and
// delete at the top right.
const QRect kSondertasten[7] = {{127, 204, 350, 46}, {487, 204, 48, 46}, {537, 204, 48, 46}, {587, 204, 48, 46},
                                {637, 204, 110, 46}, {704, 18, 48, 22},  {704, 44, 48, 22}};
const char* const kZeichen[7] = {"", ".", "!", "?", "↵", "⌫", "⌦"};

Rahmen* neuerPadRahmen(Formular* host) {
    auto* r = new Rahmen(host, QStringLiteral("frmPad"));
    r->setGeometry(kPad);
    r->hide();
    return r;
}

Bild* halter(QWidget* eltern, const QString& name, const QPixmap& bild) {
    return neuesBild(eltern, name, {.bild = bild, .versteckt = true});
}

}  // namespace

Schreibtastatur::Schreibtastatur(Formular* host, RichTextBox* rtf)
    : Tastatur(host, neuerPadRahmen(host), TastaturArt::schreiben()), rtfText(rtf) {
    frmPad = static_cast<Rahmen*>(eltern_);

    tastenfeldAnlegen();
    grossschreibungAnlegen(host);
    modusAnlegen(host);
    padknopfAnlegen(host);
}

void Schreibtastatur::tastenfeldAnlegen() {
    // The key field under everything: a frame per key, one for each short vowel with its vowel.
    std::vector<Tastaturbilder::Rahmen> rahmen;
    for (int k = 1; k <= AnzahlTasten; ++k) {
        if (kurzvokal(k)) continue;
        QRect r = tastenRechteck(k);
        if (kurzvokal(k - 1)) r = r.united(tastenRechteck(k - 1));
        rahmen.push_back({r, QString()});
    }
    for (int i = 0; i < 7; ++i) rahmen.push_back({kSondertasten[i], QString::fromUtf8(kZeichen[i])});
    // Drawn once, when a keyboard first shows: every writing window shows the same field, and the
    // story workshop opens with its keyboard hidden.
    auto* feld = new Bild(QStringLiteral("imgPad"), frmPad);
    feld->setPicture(
        [rahmen = std::move(rahmen)] {
            static const QPixmap tastenfeld = Tastaturbilder::tastenfeld(rahmen);
            return tastenfeld;
        },
        Tastaturbilder::Feldgroesse);
    feld->move(0, 0);
    feld->lower();

    for (int i = Leertaste; i <= Entfernen; ++i) {
        auto* t = new Bild(feldName(QStringLiteral("Taste"), i), frmPad);
        t->setStretch(true);
        t->setGeometry(kSondertasten[i - Leertaste]);
        t->setCursor(Formular::zeigeHand());
        Taste[i] = t;
    }
    for (int i = 0; i <= Entfernen; ++i) Taste[i]->MouseDown = [this, i] { Taste_MouseDown(i); };
    // The four labels after the letters carry no caption.
    for (int i = 37; i <= 40; ++i) {
        auto* l = new QLabel(frmPad);
        l->setObjectName(feldName(QStringLiteral("LblBst"), i));
        l->hide();
        Beschriftung.push_back(l);
    }
    for (QLabel* l : lblGiftschrank)
        if (l) l->raise();
}

void Schreibtastatur::grossschreibungAnlegen(Formular* host) {
    // The case switch on the keyboard, its two pictures hidden on the window.
    padgroß[1] = halter(host, feldName(QStringLiteral("padgroß"), 1),
                        Tastaturbilder::schieber(kGross, 2, 1, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[2] = halter(host, feldName(QStringLiteral("padgroß"), 2),
                        Tastaturbilder::schieber(kGross, 2, 2, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[0] = new Bild(feldName(QStringLiteral("padgroß"), 0), frmPad);
    padgroß[0]->setPicture(padgroß[1]->Picture());
    padgroß[0]->move(14, 212);
    padgroß[0]->setCursor(Formular::zeigeHand());
    padgroß[0]->MouseDown = [this] { padgroß_MouseDown(0); };
}

void Schreibtastatur::modusAnlegen(Formular* host) {
    // The mode panel with its switch; the pictures of the three modes hidden on the window.
    frmPad2 = new Rahmen(host, QStringLiteral("frmPad2"));
    frmPad2->setGeometry(kPad2);
    auto* modusfeld = new Bild(QStringLiteral("imgPad2"), frmPad2);
    // Its emoji font takes long to load: drawn when the panel first shows.
    modusfeld->setPicture(
        [] {
            static const QPixmap modusbild = Tastaturbilder::modusfeld(kPad2.size(), kModus);
            return modusbild;
        },
        kPad2.size());
    for (int m = 1; m <= 3; ++m)
        PadEinst[m] = halter(host, feldName(QStringLiteral("PadEinst"), m), Tastaturbilder::schieber(kModus.size(), 3, m, {}, {}));
    PadEinst[0] = new Bild(feldName(QStringLiteral("PadEinst"), 0), frmPad2);
    PadEinst[0]->setPicture(PadEinst[2]->Picture());
    PadEinst[0]->move(kModus.topLeft());
    PadEinst[0]->setCursor(Formular::zeigeHand());
    PadEinst[0]->MouseDown = [this] { PadEinst_MouseDown(0); };
}

void Schreibtastatur::padknopfAnlegen(Formular* host) {
    // The pad button.
    for (int d = 1; d <= 2; ++d)
        Dreh[d] = halter(host, feldName(QStringLiteral("Dreh"), d), Tastaturbilder::hebel(kKnopf.size(), d == 1));
    PadKnopf = new Bild(QStringLiteral("PadKnopf"), host);
    PadKnopf->setPicture(Dreh[2]->Picture());
    PadKnopf->move(kKnopf.topLeft());
    PadKnopf->setCursor(Formular::zeigeHand());
    PadKnopf->MouseDown = [this] { PadKnopf_MouseDown(); };
}

void Schreibtastatur::einrichten(int buchstabenmodus) {
    AnlauttastaturLaden();
    beschriftungSetzen(Schreibweise::Kleinbuchstaben);
    const bool nurGross = buchstabenmodus == 2;
    Schreibweise = nurGross ? Schreibweise::Grossbuchstaben : Schreibweise::Kleinbuchstaben;
    padgroß[0]->setPicture(padgroß[nurGross ? 2 : 1]->Picture());
    padgroß[0]->setVisible(!nurGross);
    if (nurGross) beschriftungSetzen(Schreibweise::Grossbuchstaben);
    Padseite = 2;
    PadKnopf->setPicture(Dreh[2]->Picture());
    Padmodus = 2;
    PadEinst[0]->setPicture(PadEinst[2]->Picture());
    Padrichtung = 1;
}

void Schreibtastatur::klick(const QString& datei) { Klang::spielen(DatenablagePfad + QStringLiteral("wav\\") + datei); }

void Schreibtastatur::schreibweiseSetzen(Tastentabelle::Schreibweise weise) {
    Schreibweise = weise;
    padgroß[0]->setPicture(padgroß[weise == Schreibweise::Kleinbuchstaben ? 1 : 2]->Picture());
    beschriftungSetzen(weise);
}

void Schreibtastatur::Taste_MouseDown(int i) {
    if (i < 0 || i > Entfernen || !hostGeladen()) return;
    if (vorTaste) vorTaste(i);

    // Blink; the picture is this press's own, so that a quick second press gets the key's picture back.
    Bild* taste = Taste[i];
    const QPixmap merk = taste->Picture();
    taste->setPicture(bilder::bild(QStringLiteral("Blitz")));
    taste->repaint();
    MM::Pausi(0.1);
    if (!hostGeladen()) return;
    taste->setPicture(merk);
    taste->repaint();

    Tastenbuchstabe = text(i, Schreibweise);
    if (i >= Leertaste) {
        if (i == Rueckschritt && rtfText->SelStart() > 0) {
            rtfText->setSelStart(rtfText->SelStart() - 1);
            rtfText->setSelLength(1);
        } else if (i == Entfernen && rtfText->SelLength() == 0) {
            rtfText->setSelLength(1);
        }
        klick(QStringLiteral("Leertaste.wav"));
    }

    if (Padmodus != 3 && (!darfSchreiben || darfSchreiben())) {
        rtfText->setSelText(kurzvokal(i + 1) ? Tastenbuchstabe.left(1) : Tastenbuchstabe);
        rtfText->repaint();
        if (nachEinfuegen) nachEinfuegen();
    }

    if (Padmodus != 1) {
        AktuelleTaste = i;
        Padausgabe();
        if (!hostGeladen()) return;
    }
    // Back to lower case only now, after the sound: a letter pressed meanwhile still gets its capital.
    if (Schreibweise == Schreibweise::Grossanfang && Padmodus != 3) schreibweiseSetzen(Schreibweise::Kleinbuchstaben);
}

void Schreibtastatur::Padausgabe() {
    if (AktuelleTaste < 0 || AktuelleTaste >= AnzahlTasten) return;
    const QString datei = Tastaturdatei::klangpfad(Tastenvarianten[size_t(AktuelleTaste + 1)], Tastenbuchstabe);
    const int dauer = MM::WaDa(datei);
    if (!datei.isEmpty()) Klang::spielen(datei);
    MM::Pausi(dauer);
}

void Schreibtastatur::PadEinst_MouseDown(int) {
    if (vorSchalter) vorSchalter(Schalter::Modus);
    klick(QStringLiteral("Pad.wav"));
    if (Padrichtung > 0) {
        if (Padmodus == 1) Padmodus = 2;
        else if (Padmodus == 2) Padmodus = 3;
        else Padmodus = 2, Padrichtung = -1;
    } else {
        if (Padmodus == 3) Padmodus = 2;
        else if (Padmodus == 2) Padmodus = 1;
        else Padmodus = 2, Padrichtung = 1;
    }
    PadEinst[0]->setPicture(PadEinst[Padmodus]->Picture());
}

void Schreibtastatur::padgroß_MouseDown(int) {
    if (vorSchalter) vorSchalter(Schalter::Gross);
    klick(QStringLiteral("PadGroß.wav"));
    if (Schreibweise == Schreibweise::Kleinbuchstaben) schreibweiseSetzen(Schreibweise::Grossanfang);
    else if (Schreibweise == Schreibweise::Grossanfang) schreibweiseSetzen(Schreibweise::Kleinbuchstaben);
}

void Schreibtastatur::PadKnopf_MouseDown() {
    if (vorSchalter) vorSchalter(Schalter::Knopf);
    klick(QStringLiteral("Dreh.wav"));
    Padseite = Padseite + 1 > 2 ? 1 : Padseite + 1;
    PadKnopf->setPicture(Dreh[Padseite]->Picture());
    frmPad->setVisible(Padseite == 1);
    frmPad2->setVisible(Padseite == 1);
}
