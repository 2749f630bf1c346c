/*
 * Carries out the shared behaviour of exercise windows: waits guarded by a QPointer and the task
 * counter, one replaceable random source, sound helpers built on the store path, the painted
 * backdrop and the door sequence. türGehen and Form_QueryUnload share the flags türLäuft_ and
 * wirdVerlassen_, so whichever begins leaving first does the storing and the other skips it.
 */
#include "core/uebungsfenster.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "konto/nachtrag.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "platform/warten.h"
#include "platform/zufall.h"

namespace {
// One function shared by every exercise window; while it is empty, zufallSäen and zufall use the
// runtime's generator.
std::function<double()>& testquelle() {
    static std::function<double()> q;
    return q;
}
}  // namespace

Uebungsfenster::Uebungsfenster(const QString& name, QWidget* parent) : Formular(name, parent) {}

void Uebungsfenster::hintergrundLaden(const QString& datei, const QColor& ersatz) {
    mitHintergrund_ = true;
    hintergrundDatei_ = datei;
    hintergrundErsatz_ = ersatz;
    // Loaded for the size the window has at this call.
    hintergrund_.laden(Pfad::aufloesen(DatenablagePfad + datei), size());
}

void Uebungsfenster::paintEvent(QPaintEvent* e) {
    if (!mitHintergrund_) return;
    QPainter p(this);
    hintergrund_.malen(p, e->region(), rect(), hintergrundErsatz_);
}

// The QPointer notices a window destroyed during the wait. Example: a handler passes task 3, a
// click meanwhile calls neueAufgabennummer making it 4, so the result is false.
bool Uebungsfenster::warten(double sekunden, int aufgabe) {
    QPointer<Uebungsfenster> selbst(this);
    Warten::bisErreicht(sekunden);
    return selbst && selbst->istGeladen() && (aufgabe == JedeAufgabe || aufgabe == selbst->aufgabennummer_);
}

void Uebungsfenster::zufallsquelleSetzen(std::function<double()> quelle) { testquelle() = std::move(quelle); }

void Uebungsfenster::zufallSäen() {
    if (!testquelle()) RandomizeGenau();
}

double Uebungsfenster::zufall() {
    if (!testquelle()) return Rnd();
    const double r = testquelle()();
    // A test value of 1.0 or -0.2 gives 0, keeping the result in [0, 1).
    return r >= 0 && r < 1 ? r : 0;
}

QString Uebungsfenster::wav(const QString& datei) { return DatenablagePfad + QStringLiteral("wav\\") + datei; }

QString Uebungsfenster::ablage(const QString& datei) { return datei.isEmpty() ? QString() : DatenablagePfad + datei; }

void Uebungsfenster::spielen(const QString& pfad) {
    if (!pfad.isEmpty()) Klang::spielen(pfad);
}

// Negative lengths from Klang count as 0; 1500 ms gives 1.5 s.
double Uebungsfenster::länge(const QString& pfad) { return pfad.isEmpty() ? 0 : qMax(0, Klang::laengeMs(pfad)) / 1000.0; }

bool Uebungsfenster::spielenUndWarten(const QString& pfad, double extra, int aufgabe) {
    const double sekunden = länge(pfad);
    spielen(pfad);
    return warten(sekunden + extra, aufgabe);
}

bool Uebungsfenster::spielenUndWartenGanz(const QString& pfad, double extra, int aufgabe) {
    // dauer is whole seconds: a measured 2 with extra 0.5 waits 2.5 s.
    const int dauer = pfad.isEmpty() ? 0 : MM::WaDa(pfad);
    spielen(pfad);
    return warten(dauer + extra, aufgabe);
}

bool Uebungsfenster::spielenÜberSteuerung(const QString& pfad) {
    QPointer<Uebungsfenster> selbst(this);
    MM::PlaySound(pfad);
    return selbst && selbst->istGeladen();
}

Bild* Uebungsfenster::neueTür(int links, int oben) {
    return neuesBild(this, QStringLiteral("imgende"),
                     {.bild = bilder::bild(QStringLiteral("imgTür"), 0),
                      .stretch = true,
                      .twips = QRect(links, oben, 735, 990),
                      .hand = true,
                      .tipp = QStringLiteral("zurück")});
}

bool Uebungsfenster::türGehen(Bild* tür) {
    // Both flags are set before anything waits, so a second click or a close by the window system
    // during the door sees the door running and nothing is stored twice.
    türLäuft_ = wirdVerlassen_ = true;
    vorDerTür();
    Nachtrag::nachholen();  // what waited for another workstation's lock, also from an earlier visit
    spielen(wav(QStringLiteral("Tür.wav")));
    QPointer<Uebungsfenster> selbst(this);
    const bool offen = türSchließen(tür);
    // A destroyed window has no member touched; a window only unloaded has türLäuft_ cleared while
    // wirdVerlassen_ stays set.
    if (!selbst) return false;
    türLäuft_ = false;
    if (!offen) return false;
    if (!nachDerTür()) {
        // nachDerTür kept the window open, so handlers may act again.
        wirdVerlassen_ = false;
        return false;
    }
    zumMenü();
    return true;
}

bool Uebungsfenster::türSchließen(Bild* tür, const QPixmap& zu, const QPixmap& auf) {
    bildZeigen(tür, zu.isNull() ? bilder::bild(QStringLiteral("imgTür"), 1) : zu);
    if (!warten(0.3)) return false;
    bildZeigen(tür, auf.isNull() ? bilder::bild(QStringLiteral("imgTür"), 0) : auf);
    return true;
}

void Uebungsfenster::zumMenü() {
    // Raised before Unload, so handlers waiting with the current task number also see a newer one.
    neueAufgabennummer();
    Unload();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) haupt->Show();
}

void Uebungsfenster::Form_QueryUnload(bool& cancel, int unloadMode) {
    if (unloadMode != 0) return;  // the door's own unload, or the program's
    // A window still opening has loaded nothing to store; a door under way has stored already.
    if (!öffnetSich() && !türLäuft_) {
        QPointer<Uebungsfenster> selbst(this);
        türLäuft_ = wirdVerlassen_ = true;
        vorDerTür();
        Nachtrag::nachholen();
        // nachDerTür may wait, so the QPointer is checked before it and again after; a destroyed
        // window returns without touching anything.
        const bool gehen = selbst && nachDerTür();
        if (!selbst) return;
        türLäuft_ = false;
        if (!gehen) {
            wirdVerlassen_ = false;
            cancel = true;
            return;
        }
    }
    neueAufgabennummer();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) haupt->Show();
}

void Uebungsfenster::bildZeigen(Bild* b, const QPixmap& p) {
    // repaint paints at once rather than at the next pass of the event loop.
    b->setPicture(p);
    b->repaint();
}

bool Uebungsfenster::hebelAnimieren(Bild* hebel) {
    spielen(wav(QStringLiteral("hebel.wav")));
    bildZeigen(hebel, bilder::bild(QStringLiteral("imgHebel"), 1));
    if (!warten(0.3)) return false;
    bildZeigen(hebel, bilder::bild(QStringLiteral("imgHebel"), 0));
    return true;
}
