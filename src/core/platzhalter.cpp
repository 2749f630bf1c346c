/*
 * Builds a fixed 800 by 600 frameless window with a pale background, the title as a large centred
 * label and a door picture near the lower right corner. Pressing the door plays the door sound
 * from the data store, unloads this window and shows the form "Haupt" when one is registered under
 * that name.
 */
#include "core/platzhalter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/bilder.h"
#include "core/global.h"
#include "platform/klang.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

Platzhalterfenster::Platzhalterfenster(const QString& name, const QString& titel) : Formular(name) {
    setWindowTitle(titel);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 250, 230));
    setPalette(p);
    auto* l = neuesLabel(this, QStringLiteral("lblTitel"), titel, schrift(QStringLiteral("QuarzN"), 28, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    l->setGeometry(0, 200, 800, 80);
    auto* tuer = new Bild(QStringLiteral("imgende"), this);
    tuer->setStretch(true);
    tuer->setGeometry(700, 480, 80, 110);
    tuer->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    tuer->setCursor(zeigeHand());
    tuer->setToolTip(QStringLiteral("zurück"));
    // The handler captures this, so it relies on the picture being a child that goes with the
    // window.
    tuer->MouseDown = [this] { imgende_MouseDown(); };
    // In front of the menu, which stands centred on the screen.
    if (QScreen* bildschirm = QGuiApplication::primaryScreen()) move(bildschirm->geometry().center() - rect().center());
}

void Platzhalterfenster::imgende_MouseDown() {
    Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Tür.wav"));
    Unload();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) haupt->Show();
}
