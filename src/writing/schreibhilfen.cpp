#include "writing/schreibhilfen.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"

namespace Schreibhilfen {

void zentrieren(QWidget* fenster) {
    QRect bildschirm(0, 0, 800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen()) bildschirm = s->geometry();
    fenster->move(bildschirm.left() + (bildschirm.width() - fenster->width()) / 2,
                  bildschirm.top() + (bildschirm.height() - fenster->height()) / 2);
}

void spiele(const QString& name) { Klang::spielen(DatenablagePfad + QStringLiteral("wav\\") + name); }

bool türBewegen(Formular* fenster, Bild* imgende) {
    spiele(QStringLiteral("Tür.wav"));
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 1));
    imgende->repaint();
    MM::Pausi(0.3);
    if (!fenster->istGeladen()) return false;
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    imgende->repaint();
    return true;
}

void kreisAuf(Bild* kreis, const Bild* icon) {
    kreis->setTwipsGeometrie(icon->twipsLeft() - (kreis->twipsWidth() - icon->twipsWidth()) / 2,
                             icon->twipsTop() - (kreis->twipsHeight() - icon->twipsHeight()) / 2, kreis->twipsWidth(),
                             kreis->twipsHeight());
}

void textDrucken(RichTextBox* text) {
    if (MsgBox(QStringLiteral("Soll der aktuelle Text wirklich gedruckt werden?"), vbYesNo + vbQuestion,
               QStringLiteral("Drucken")) == vbNo)
        return;
    if (!text->SelPrint())
        MsgBox(QStringLiteral("Es ist kein Drucker an den Computer angeschlossen."), vbOKOnly + vbCritical,
               QStringLiteral("Druckerfehler"));
}

}  // namespace Schreibhilfen
