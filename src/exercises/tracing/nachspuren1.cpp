/*
 * Runs the tracing training on top of Spurfenster. A key press blinks the key, makes its letter
 * current, shows the key's picture, plays the letter's sound and then its writing film. The
 * speaker repeats "wie" and the initial sound, and the robot explains. Every sound goes through
 * Klangschritt, and a false return (the window closed) ends the handler at once.
 */
#include "exercises/tracing/nachspuren1.h"

#include <QPainter>

#include "core/bilder.h"
#include "core/global.h"
#include "keyboard/tastatur.h"
#include "platform/bild.h"
#include "platform/einlesen.h"
#include "platform/pfade.h"

Nachspuren1::Nachspuren1() : Spurfenster(QStringLiteral("Nachspuren1"), 1, QStringLiteral("\\screens\\nachspuren1.bmp")) {
    imgBild = neuesBild(this, QStringLiteral("imgBild"), {.stretch = true, .pixel = QRect(40, 30, 144, 144)});
    speaker = neuesBild(this, QStringLiteral("speaker"),
                        {.pixel = QRect(62, 186, 100, 70), .hand = true, .tipp = QStringLiteral("noch einmal hören")});
    speaker->MouseDown = [this] { speaker_MouseDown(); };
}

void Nachspuren1::NeueAufgabe() {
    Buchstabe = QStringLiteral("A");
    // Must come before AktuelleTaste below, so that the picture set is the one of A's key.
    MerktasteReinholen();
    // the picture of the key a of the child's keyboard (file names are found without regard to case)
    const QPixmap b = QPixmap::fromImage(Einlesen::bildOderMelden(
        Pfad::aufloesen(DatenablagePfad + QStringLiteral("Zodevivaz\\") + bildvariante(AktuelleTaste()) + QStringLiteral("\\A.gif"))));
    imgBild->setPicture(b);
    FilmAb();
}

void Nachspuren1::Taste_MouseDown(int index) {
    if (!Tastenblitz(index)) return;
    // A press on the qu key under capitals only gives "Qugr", which klangname turns back to "Qu"
    // for the sound files.
    Buchstabe = Spurregeln::tastenbuchstabe(index, fall());
    bildZeigen(imgBild, tastatur().Taste[index]->Picture());
    if (!Padausgabe()) return;
    // a press during the sound has set its own letter by now: the last one pressed is shown
    FilmAb();
}

void Nachspuren1::speaker_MouseDown() {
    if (!Padausgabe() || !Klangschritt(wav("wie.wav"))) return;
    // Example: Buchstabe "Qugr" plays the file "Anlaut_Qu.wav" from the key's picture set.
    Klangschritt(DatenablagePfad + QStringLiteral("Zodevivaz\\") + bildvariante(AktuelleTaste()) + QStringLiteral("\\Anlaut_") +
                 Spurregeln::klangname(Buchstabe) + QStringLiteral(".wav"));
}

void Nachspuren1::roboter_MouseDown() {
    // The speaking frame stays up while roboter.wav plays. The rest frame comes back before the
    // explanation.
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 1));
    if (!Klangschritt(wav("roboter.wav"))) return;
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 0));
    Klangschritt(wav("nachspuren1.wav"));
}
