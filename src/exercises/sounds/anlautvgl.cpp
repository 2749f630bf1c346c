/*
 * Runs "Anlaute vergleichen" on top of Anlautfenster. The constructor places the four pictures,
 * buttons and speakers and wires their MouseDown handlers, and Form_Activate reads the child's
 * settings before calling AufgabeErzeugen, which draws a Vergleich and loads one picture per slot.
 * Button presses count up to a pair and judge it, and Erfolg records the solved task and plays the
 * reward sequence. Each sequence that waits carries the task number it started under, so it can
 * stop once a new task has been made.
 */
#include "exercises/sounds/anlautvgl.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/sounds/anlautlayout.h"
#include "exercises/sounds/laute.h"
#include "exercises/sounds/lautstatistik.h"
#include "konto/nachtrag.h"
#include "platform/bild.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/twips.h"

namespace {
void setzen(QWidget* w, const Anlautlayout::Ort& o) { w->setGeometry(px(o.links), px(o.oben), px(o.breite), px(o.hoehe)); }
}  // namespace

AnlautVgl::AnlautVgl()
    : Anlautfenster(QStringLiteral("AnlautVgl"), QStringLiteral("Anlaute vergleichen"), QStringLiteral("AnlautVgl.bmp")) {
    for (int i = 1; i <= 4; ++i) {
        Bildauswahl[i] = new Bild(feldName(QStringLiteral("Bildauswahl"), i), this);
        Bildauswahl[i]->setStretch(true);
        setzen(Bildauswahl[i], Anlautlayout::Bildauswahl[i]);
        setzen(imgKnopf[i], Anlautlayout::vglKnopf[i]);
        // i is captured by value, so each handler keeps its own slot.
        imgKnopf[i]->MouseDown = [this, i] { imgKnopf_MouseDown(i); };
        imgSprecher[i]->MouseDown = [this, i] { imgSprecher_MouseDown(i); };
    }
    setzen(LblAnlautGroß, Anlautlayout::vglGross);
    setzen(LblAnlautKlein, Anlautlayout::vglKlein);
    LblAnlautGroß->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // tinte applies this indent the same way when buchstabenZeigen fits the letters.
    LblAnlautGroß->setIndent(px(150));
    LblAnlautKlein->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    LblAnlautKlein->setIndent(px(150));
    // The small letter lies in the lower right of the capital's card: it draws only its glyphs, so that it
    // never covers part of the capital.
    LblAnlautKlein->setAutoFillBackground(false);
    LblAnlautGroß->raise();
    // Raised after the capital, so where the two labels overlap, the small letter's glyphs draw
    // above the capital's label.
    LblAnlautKlein->raise();
    roboter->MouseDown = [this] { roboter_MouseDown(); };
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

void AnlautVgl::Form_Activate() {
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    const int modus = kindLesen();
    // Any other mode leaves the small letter's visibility as it was.
    if (modus == Laute::NurGross) LblAnlautKlein->hide();
    else if (modus == Laute::GrossUndKlein) LblAnlautKlein->show();
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    roboter->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    AufgabeErzeugen();
}

void AnlautVgl::AufgabeErzeugen() {
    neueAufgabennummer();
    // Picture-set counts per key, read for each task. The lambda gives 0 outside keys 1..42, which
    // vergleichZiehen treats as having no second picture.
    const std::array<int, 43> sets = Tastaturdatei::padmodLesen();
    zufallSäen();
    Aufgabe = Anlautaufgabe::vergleichZiehen(
        zufall, [&sets](int taste) { return taste >= 1 && taste <= 42 ? sets[size_t(taste)] : 0; },
        [this](int taste) { return bildvariante(taste); });
    for (int i = 1; i <= 4; ++i) {
        knopfZeigen(i, Normal);
        // When no task could be drawn, the buttons and speakers stay dead and every slot is left
        // empty.
        live[i] = Aufgabe.ok;
        if (Aufgabe.ok) {
            imgKnopf[i]->setCursor(zeigeHand());
            imgSprecher[i]->setCursor(zeigeHand());
        } else {
            imgKnopf[i]->unsetCursor();
            imgSprecher[i]->unsetCursor();
        }
        const int laut = Aufgabe.plaetze.laut[size_t(i)];
        // The partner slot shows the target sound's picture from partnerSet, and every other slot
        // shows its own sound's picture from the child's set for its key. For example, with
        // partnerSlot 3, slot 3 gets Laute::bild(ziel, partnerSet).
        Bilddatei[size_t(i)] = !Aufgabe.ok ? QString()
                               : i == Aufgabe.partnerSlot ? Laute::bild(Aufgabe.ziel, Aufgabe.partnerSet)
                                                          : Laute::bild(laut, bildvariante(Laute::taste(laut)));
        const QString& datei = Bilddatei[size_t(i)];
        // An empty name clears the picture without reading a file.
        Bildauswahl[i]->setPicture(datei.isEmpty() ? QPixmap() : QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(DatenablagePfad + datei))));
    }
    Gelöst = false;
    Versuche = 0;
    Gedrückt = 0;
    vMeter->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
    // The card shows "?" with no small letter until Erfolg reveals the sound.
    buchstabenZeigen(QStringLiteral("?"), QString());
}

QString AnlautVgl::partnerwort() const { return Laute::wortklang(Aufgabe.ziel, Aufgabe.partnerSet); }

void AnlautVgl::lautausgabe() {
    spielenUndWarten(ablage(Laute::wortklang(Lautnummer, bildvariante(Laute::taste(Lautnummer)))));
}

void AnlautVgl::imgKnopf_MouseDown(int i) {
    if (Gelöst || !Aufgabe.ok) return;
    const int aufgabe = aufgabennummer();
    // A count of 2 means a pair was already pressed, either judged wrong and shown red or not yet
    // judged, so this press first clears every button. A press on a red button does only that; any
    // other press then counts as the first of a new pair.
    if (Gedrückt == 2) {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));
        const bool warRot = look(i) == Falsch;
        for (int k = 1; k <= 4; ++k) knopfZeigen(k, Normal);
        Gedrückt = 0;
        if (warRot) return;
    }
    // The click's length is read before it plays, so the wait below lasts exactly as long as the
    // click.
    const double knopf = länge(wav(QStringLiteral("knopf.wav")));
    // After the clearing above, only Normal and Gedrueckt can show here, so the press toggles both
    // the button and the count.
    if (look(i) == Normal) {
        ++Gedrückt;
        spielen(wav(QStringLiteral("knopf.wav")));
        knopfZeigen(i, Gedrueckt);
    } else {
        --Gedrückt;
        spielen(wav(QStringLiteral("knopf.wav")));
        knopfZeigen(i, Normal);
    }
    if (!warten(knopf, aufgabe)) return;
    // A press during the wait may have released the pair: then there is nothing to judge.
    if (Gedrückt != 2 || Gelöst) return;
    int imPaar = 0;
    for (int k = 1; k <= 4; ++k)
        if (look(k) == Gedrueckt && (k == Aufgabe.ersterSlot || k == Aufgabe.partnerSlot)) ++imPaar;
    // Capped at 4, so the meter frame and the recorded tries stay at 4 or below.
    Versuche = qMin(Versuche + 1, 4);
    bildZeigen(vMeter, bilder::bild(QStringLiteral("vMeter"), Versuche));
    if (imPaar == 2) {
        Erfolg(aufgabe);
        return;
    }
    // Marked before the sound, so that a press during it finds the pair red.
    for (int k = 1; k <= 4; ++k)
        if (look(k) == Gedrueckt) knopfZeigen(k, Falsch);
    // Gedrückt stays 2, so the next press goes through the clearing branch above.
    spielenUndWarten(wav(QStringLiteral("falsch.wav")), 0, aufgabe);
}

void AnlautVgl::Erfolg(int aufgabe) {
    // Set first, so button presses during the sequence below are ignored.
    Gelöst = true;
    // Recorded when judged: a lever or the door during the sequence neither loses nor doubles it.
    try {
        Lautstatistik(QString::fromLatin1(Lautstatistik::AnlautVgl)).eintragen(Aufgabe.ziel, Versuche);
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);  // an unwritable file keeps what it held
    }
    // The pair turns green, and the other two slots lose their picture, speaker and hand cursor;
    // no button keeps a hand cursor.
    for (int k = 1; k <= 4; ++k) {
        if (look(k) == Gedrueckt) {
            knopfZeigen(k, Richtig);
        } else {
            bildZeigen(Bildauswahl[k], QPixmap());
            live[k] = false;
            imgSprecher[k]->unsetCursor();
        }
        imgKnopf[k]->unsetCursor();
    }
    if (Buchstabenmodus == Laute::GrossUndKlein) LblAnlautKlein->show();
    const QString gross = Laute::gross(Aufgabe.ziel), klein = Laute::klein(Aufgabe.ziel);
    buchstabenZeigen(gross, klein);
    const double punkte = länge(wav(QStringLiteral("points.wav")));
    // Flashes the letters four times: hidden for 0.1 s, then shown while points.wav plays for its
    // length. repaint draws each change at once rather than after the wait.
    for (int n = 0; n < 4; ++n) {
        LblAnlautGroß->clear();
        LblAnlautKlein->clear();
        LblAnlautGroß->repaint();
        LblAnlautKlein->repaint();
        if (!warten(0.1, aufgabe)) return;
        LblAnlautGroß->setText(gross);
        LblAnlautKlein->setText(klein);
        LblAnlautGroß->repaint();
        LblAnlautKlein->repaint();
        spielen(wav(QStringLiteral("points.wav")));
        if (!warten(punkte, aufgabe)) return;
    }
    if (!spielenUndWarten(wav(QStringLiteral("richtig.wav")), 0, aufgabe)) return;
    if (!spielenUndWarten(ablage(Laute::buchstabenklang(Aufgabe.ziel, 1)), 0, aufgabe)) return;
    if (!spielenUndWarten(wav(QStringLiteral("wie.wav")), 0, aufgabe)) return;
    // The first slot's word is played through lautausgabe from the child's set, followed by "und"
    // and the partner's word from partnerSet.
    Lautnummer = Aufgabe.plaetze.laut[size_t(Aufgabe.ersterSlot)];
    lautausgabe();
    // lautausgabe reports no failure, so the window and the task number are checked after it.
    if (!istGeladen() || aufgabe != aufgabennummer()) return;
    if (!spielenUndWarten(wav(QStringLiteral("und.wav")), 0, aufgabe)) return;
    spielenUndWarten(ablage(partnerwort()), 0, aufgabe);
}

void AnlautVgl::imgSprecher_MouseDown(int i) {
    if (!live[i]) return;
    bildZeigen(imgSprecher[i], imgBlitz->Picture());
    // The partner slot's picture comes from partnerSet, so its word is played from that set
    // instead of through lautausgabe.
    if (i != Aufgabe.partnerSlot) {
        Lautnummer = Aufgabe.plaetze.laut[size_t(i)];
        lautausgabe();
        if (!istGeladen() || !warten(0.2)) return;
    } else {
        if (!spielenUndWarten(ablage(partnerwort())) || !warten(0.1)) return;
    }
    // Reached only when no wait failed; otherwise the flash picture stays.
    bildZeigen(imgSprecher[i], QPixmap());
}

void AnlautVgl::roboter_MouseDown() {
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 1));
    if (!spielenUndWarten(wav(QStringLiteral("roboter.wav")))) return;
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 0));
    // After solving, the robot points to the lever; before that, it explains the task.
    spielenUndWarten(wav(Gelöst ? QStringLiteral("Hebelhinweis.wav") : QStringLiteral("anlautvgl.wav")));
}

void AnlautVgl::imgNeu_MouseDown() {
    const double hebel = länge(wav(QStringLiteral("hebel.wav")));
    spielen(wav(QStringLiteral("hebel.wav")));
    // A new task is made only when the lever's waits completed.
    if (!hebelZiehen(hebel)) return;
    AufgabeErzeugen();
}

void AnlautVgl::imgende_MouseDown() { türEinmal(); }
