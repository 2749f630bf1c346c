/*
 * Shows the start screen of letter tracing, where a child chooses between practising and testing.
 * Clicking the robot plays a help sequence of frames and sounds, and two movie previews show a
 * letter being traced. Each mode button closes this screen and shows the practice or test screen
 * by its registered name. NachspurenRegistrieren registers the three tracing screens and the
 * teacher page by name, so Formular::holen can create them.
 */
#include "exercises/tracing/nachspuren0.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/tracing/einstnachspuren.h"
#include "exercises/tracing/nachspuren1.h"
#include "exercises/tracing/nachspuren2.h"
#include "exercises/tracing/spurbilder.h"
#include "exercises/tracing/spurregeln.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/film/shockwaveflash.h"
#include "platform/steuerelemente.h"

Nachspuren0::Nachspuren0() : Uebungsfenster(QStringLiteral("Nachspuren0")) {
    setWindowTitle(QStringLiteral("Buchstaben nachspuren"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    // Six robot frames are kept hidden; Image1 shows whichever frame is current.
    for (int i = 0; i <= 5; ++i) {
        Image2[i] = neuesBild(this, feldName(QStringLiteral("Image2"), i), {.bild = Spurbilder::roboterBild(i), .versteckt = true});
    }
    Image1 = new Bild(QStringLiteral("Image1"), this);
    Image1->setPicture(Image2[0]->Picture());
    Image1->move(325, 150);
    // Image3 takes Image1's place and is created after it, so it lies on top and receives the
    // clicks that start the help.
    Image3 = new Bild(QStringLiteral("Image3"), this);
    Image3->setGeometry(Image1->geometry());
    Image3->setCursor(zeigeHand());
    Image3->setToolTip(QStringLiteral("Hilfe"));
    Image3->MouseDown = [this] { Image3_MouseDown(); };

    for (int i = 0; i <= 1; ++i) {
        // Image4[0] holds the released button picture and Image4[1] the pressed one.
        Image4[i] = neuesBild(this, feldName(QStringLiteral("Image4"), i), {.bild = Spurbilder::knopf(i == 1, 1), .versteckt = true});
    }
    Flash1 = new ShockwaveFlash(QStringLiteral("Flash1"), this);
    Flash1->setGeometry(40, 90, 260, 260);
    Flash2 = new ShockwaveFlash(QStringLiteral("Flash2"), this);
    Flash2->setGeometry(500, 90, 260, 260);
    for (int i = 1; i <= 2; ++i) {
        imgOk[i] = new Bild(feldName(QStringLiteral("imgOk"), i), this);
        imgOk[i]->setPicture(Image4[0]->Picture());
        imgOk[i]->move(i == 1 ? 122 : 582, 388);
        imgOk[i]->setCursor(zeigeHand());
        imgOk[i]->setToolTip(i == 1 ? QStringLiteral("Üben") : QStringLiteral("Testen"));
        imgOk[i]->MouseDown = [this, i] { imgOk_MouseDown(i); };
    }

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 16, true), Qt::black,
                         Qt::AlignCenter);
    lblKind->setAttribute(Qt::WA_TranslucentBackground);
    lblKind->setGeometry(250, 20, 300, 40);
    // Shown only while switching to a mode screen.
    lblWarten = neuesLabel(this, QStringLiteral("lblWarten"), QStringLiteral("Bitte warten..."),
                           schrift(QStringLiteral("QuarzN"), 24, true), Qt::black, Qt::AlignCenter);
    lblWarten->setAttribute(Qt::WA_TranslucentBackground);
    lblWarten->setGeometry(200, 500, 400, 50);
    lblWarten->hide();

    imgende = Spurbilder::tuer(this);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

void Nachspuren0::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("\\screens\\Nachspuren0.bmp"), Spurbilder::Grund);
}

void Nachspuren0::Form_Activate() {
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    lblKind->setText(AktuellesKind);
    // Only the three Quarz fonts show here; the others read as QuarzN.
    SatzLeser l;
    l.oeffnen(KindEinstellungen(AktuelleKlasse, AktuellesKind).pfad(), KindEinstellungen::Anzahl);
    QString name = Spurregeln::schriftname(l.wert(KindEinstellungen::Schriftart).zahl());
    if (name.isEmpty()) name = QStringLiteral("QuarzN");
    for (QLabel* lbl : {lblKind, lblWarten}) {
        QFont f = lbl->font();
        f.setFamily(name);
        lbl->setFont(f);
    }
    using Spurregeln::Fall;
    // Both previews trace a capital A from the same folder, one in variant 1 and the other in
    // variant 2.
    Flash1->setMovie(Spurregeln::filmpfad(QStringLiteral("QuarzN\\"), QStringLiteral("ag\\"), QStringLiteral("A"), 1, Fall::Gross));
    Flash2->setMovie(Spurregeln::filmpfad(QStringLiteral("QuarzN\\"), QStringLiteral("ag\\"), QStringLiteral("A"), 2, Fall::Gross));
}

// Returns false only when the wait is cut short; a time of 0 or less shows the frame and returns
// true at once.
bool Nachspuren0::Bildzeigen(int bild, double sekunden) {
    bildZeigen(Image1, Image2[bild]->Picture());
    return sekunden <= 0 || warten(sekunden);
}

// A mode button or the door may close the screen while the robot speaks: then the rest is dropped.
void Nachspuren0::Image3_MouseDown() {
    if (!Bildzeigen(1, 0) || !spielenUndWarten(wav("roboter.wav"))) return;
    for (int b : {2, 3})
        if (!Bildzeigen(b, 0.1)) return;
    if (!spielenUndWarten(wav("nachspuren01.wav"))) return;
    for (int b : {3, 2, 1, 4, 5})
        if (!Bildzeigen(b, 0.1)) return;
    if (!spielenUndWarten(wav("nachspuren02.wav"))) return;
    for (int b : {5, 4})
        if (!Bildzeigen(b, 0.1)) return;
    // Goes back to the resting frame 0.
    Bildzeigen(0, 0);
}

void Nachspuren0::imgOk_MouseDown(int index) {
    // The button shows pressed while the click sound plays and is shown released again before the
    // switch.
    bildZeigen(imgOk[index], Image4[1]->Picture());
    if (!spielenUndWarten(wav("knopf1.wav"))) return;
    bildZeigen(imgOk[index], Image4[0]->Picture());
    if (!warten(0.05)) return;
    // The waiting label is shown and the movies hidden, and repaint draws this at once, before
    // Unload and before the next screen loads.
    lblWarten->show();
    Flash1->hide();
    Flash2->hide();
    repaint();
    Unload();
    // Index 1 opens practising and 2 opens testing; if no form exists under that name, nothing is
    // shown.
    if (Formular* f = Formular::holen(index == 1 ? QStringLiteral("Nachspuren1") : QStringLiteral("Nachspuren2"))) f->Show();
}

// This door lets its sound play out before it closes.
void Nachspuren0::imgende_MouseDown() {
    if (!spielenUndWarten(wav("Tür.wav")) || !türSchließen(imgende)) return;
    // The menu opens only after both the sound and the closing door have finished.
    zumMenü();
}

// The factories create each screen by its name; Nachspuren0 itself opens the other two tracing
// screens through these names.
void NachspurenRegistrieren() {
    Formular::registrieren(QStringLiteral("Nachspuren0"), [] { return new Nachspuren0; });
    Formular::registrieren(QStringLiteral("Nachspuren1"), [] { return new Nachspuren1; });
    Formular::registrieren(QStringLiteral("Nachspuren2"), [] { return new Nachspuren2; });
    Formular::registrieren(QStringLiteral("einstNachspuren"), [] { return new einstNachspuren; });
}
