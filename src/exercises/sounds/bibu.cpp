/*
 * Runs the letters-by-pictures window. The constructor places four buttons and the word speaker
 * from Anlautlayout and connects every mouse handler. Form_Activate reads the child's letter mode
 * and the rare-sound switch, then calls AufgabeErzeugen, which draws a task with
 * Anlautaufgabe::buchstabeZiehen and shows the letter and its picture. All handlers share the
 * ready flag. Each returns at once while ready is false and clears it while sounds play. It sets
 * ready again only after its whole sequence has run, so a playback or wait that reports false
 * leaves the window blocked.
 */
#include "exercises/sounds/bibu.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/sounds/anlautlayout.h"
#include "exercises/sounds/laute.h"
#include "exercises/sounds/lautbilder.h"
#include "exercises/sounds/lautstatistik.h"
#include "konto/nachtrag.h"
#include "platform/bild.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/twips.h"

namespace {
// Applies a layout place to a widget, passing each of its four values through px.
void setzen(QWidget* w, const Anlautlayout::Ort& o) { w->setGeometry(px(o.links), px(o.oben), px(o.breite), px(o.hoehe)); }
}  // namespace

// Each of the four slots gets a button handler and a speaker handler that capture the slot's
// index.
Bibu::Bibu() : Anlautfenster(QStringLiteral("Bibu"), QStringLiteral("Buchstaben lernen"), QStringLiteral("bibu.bmp")) {
    for (int i = 1; i <= 4; ++i) {
        setzen(imgKnopf[i], Anlautlayout::bibuKnopf[i]);
        imgKnopf[i]->MouseDown = [this, i] { imgKnopf_MouseDown(i); };
        imgSprecher[i]->MouseDown = [this, i] { imgSprecher_MouseDown(i); };
    }
    setzen(LblAnlautGroß, Anlautlayout::bibuGross);
    setzen(LblAnlautKlein, Anlautlayout::bibuKlein);
    LblAnlautGroß->setIndent(px(300));
    Image1 = neuesBild(this, QStringLiteral("Image1"), {.stretch = true});
    setzen(Image1, Anlautlayout::Image1);
    speaker = neuesBild(this, QStringLiteral("speaker"),
                        {.bild = Anlautbild(QStringLiteral("speaker")), .stretch = true, .hand = true, .tipp = QStringLiteral("Wort anhören")});
    setzen(speaker, Anlautlayout::speaker);
    speaker->MouseDown = [this] { speaker_MouseDown(); };
    roboter->MouseDown = [this] { roboter_MouseDown(); };
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

void Bibu::Form_Load() {
    Anlautfenster::Form_Load();
    ready = true;
}

// Form_Load sets ready so that the first activation goes through. Clearing ready here makes any
// activation that arrives during setup return at once.
void Bibu::Form_Activate() {
    if (!ready) return;
    ready = false;
    steuerungAn(false);
    const int modus = kindLesen();
    // A closed cupboard sets Giftschrank, which buchstabeZiehen receives as seltenAus. An open one
    // clears it. Any other entry keeps the earlier setting.
    if (Belegung.giftschrank().gleich(Tastaturdatei::GiftschrankZu)) Giftschrank = true;
    else if (Belegung.giftschrank().gleich(Tastaturdatei::GiftschrankOffen)) Giftschrank = false;
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    // Only these two modes change the labels; any other mode leaves both labels as they were.
    if (modus == Laute::NurGross) {
        LblAnlautGroß->setAlignment(Qt::AlignCenter);
        LblAnlautKlein->hide();
    } else if (modus == Laute::GrossUndKlein) {
        LblAnlautGroß->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        LblAnlautKlein->show();
    }
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    roboter->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    // The controls stay disabled from steuerungAn(false) until the task is drawn. Machwas then
    // enables them.
    AufgabeErzeugen();
    ready = true;
    Machwas();
}

void Bibu::steuerungAn(bool an) {
    for (QWidget* w : {static_cast<QWidget*>(roboter), static_cast<QWidget*>(speaker), static_cast<QWidget*>(imgNeu),
                       static_cast<QWidget*>(Image1)})
        w->setEnabled(an);
    for (int i = 1; i <= 4; ++i) {
        imgSprecher[i]->setEnabled(an);
        imgKnopf[i]->setEnabled(an);
    }
}

void Bibu::Machwas() { steuerungAn(true); }

// Resets every slot to a raised, clickable button before the new draw. Buttons disabled by the
// previous task would otherwise stay dead.
void Bibu::AufgabeErzeugen() {
    roboter->setEnabled(true);
    for (int i = 1; i <= 4; ++i) {
        knopfZeigen(i, Normal);
        aktiv[i] = true;
        imgKnopf[i]->setCursor(zeigeHand());
    }
    zufallSäen();
    // VorherigesZiel is passed by reference, so the next draw sees this draw's target (or the kept
    // previous one, when a rare target was rejected).
    Aufgabe = Anlautaufgabe::buchstabeZiehen(zufall, VorherigesZiel, Giftschrank);
    buchstabenZeigen(Laute::gross(Aufgabe.ziel, Buchstabenmodus), Laute::klein(Aufgabe.ziel));
    // Laute::bild gives an empty name for an invalid sound or a picture set below 1; that is the
    // empty case handled below.
    Bilddatei = Laute::bild(Aufgabe.ziel, bildvariante(Laute::taste(Aufgabe.ziel)));
    // A missing picture leaves the frame empty.
    Image1->setPicture(Bilddatei.isEmpty() ? QPixmap() : QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(DatenablagePfad + Bilddatei))));
    Versuche = 0;
    Gelöst = false;
    vMeter->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
}

QString Bibu::bildwort() const { return Laute::wortklang(Aufgabe.ziel, bildvariante(Laute::taste(Aufgabe.ziel))); }

void Bibu::lautausgabe() {
    spielenUndWarten(ablage(Laute::buchstabenklang(Lautnummer, bildvariante(Laute::taste(Lautnummer)))));
}

// Works only while idle and only on a slot not pressed before. Each press counts one try. Example:
// two wrong presses and then the target give Versuche 3, vMeter frame 3, and a statistics entry of
// 3 tries.
void Bibu::imgKnopf_MouseDown(int i) {
    if (!ready || !aktiv[i]) return;
    ready = false;
    if (!spielenUndWarten(wav(QStringLiteral("knopf.wav")))) return;
    knopfZeigen(i, Gedrueckt);
    if (!warten(0.2)) return;
    aktiv[i] = false;
    imgKnopf[i]->unsetCursor();
    ++Versuche;
    bildZeigen(vMeter, bilder::bild(QStringLiteral("vMeter"), Versuche));
    // The slot is right when its sound equals the target's sound number.
    if (Aufgabe.plaetze.laut[size_t(i)] == Aufgabe.ziel) {
        Gelöst = true;
        knopfZeigen(i, Richtig);
        // After a success every slot is disabled, so further presses are refused by aktiv even
        // though ready comes back.
        for (int k = 1; k <= 4; ++k) {
            aktiv[k] = false;
            imgKnopf[k]->unsetCursor();
        }
        // Recorded when judged, so that nothing of the sequence below can lose it.
        try {
            Lautstatistik(QString::fromLatin1(Lautstatistik::Buchstaben)).eintragen(Aufgabe.ziel, Versuche);
        } catch (const LaufzeitFehler& f) {
            Nachtrag::fehlerMelden(f);  // an unwritable file keeps what it held
        }
        if (!spielenUndWarten(wav(QStringLiteral("richtig.wav")))) return;
        // lautausgabe plays whatever Lautnummer holds, so the target is stored there first.
        Lautnummer = Aufgabe.ziel;
        lautausgabe();
        // lautausgabe reports no result, so the window's loaded state decides whether the sequence
        // goes on.
        if (!istGeladen()) return;
        if (!spielenUndWarten(wav(QStringLiteral("wie.wav")))) return;
        if (!spielenUndWarten(ablage(bildwort()))) return;
    } else {
        if (!spielenUndWarten(wav(QStringLiteral("falsch.wav")))) return;
        // A wrong slot stays disabled and is shown as wrong, so each wrong answer can cost only
        // one try.
        knopfZeigen(i, Falsch);
    }
    ready = true;
}

void Bibu::imgSprecher_MouseDown(int i) {
    if (!ready) return;
    ready = false;
    // The speaker shows the flash picture while its sound plays and is cleared 0.2 s later.
    bildZeigen(imgSprecher[i], imgBlitz->Picture());
    Lautnummer = Aufgabe.plaetze.laut[size_t(i)];
    lautausgabe();
    if (!istGeladen() || !warten(0.2)) return;
    bildZeigen(imgSprecher[i], QPixmap());
    ready = true;
}

void Bibu::speaker_MouseDown() {
    if (!ready) return;
    ready = false;
    if (!spielenUndWarten(ablage(bildwort()))) return;
    ready = true;
}

void Bibu::roboter_MouseDown() {
    if (!ready) return;
    ready = false;
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 1));
    if (!spielenUndWarten(wav(QStringLiteral("roboter.wav")))) return;
    bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 0));
    // Once the task is solved, only the lever hint plays. Before that, the question plays with the
    // picture word placed between its parts.
    const QStringList folge = Gelöst ? QStringList{QStringLiteral("wav\\Hebelhinweis.wav")}
                                     : QStringList{QStringLiteral("wav\\Welchen Laut hörst du bei dem Wort.wav"), bildwort(),
                                                   QStringLiteral("wav\\Am Anfang.wav"), QStringLiteral("wav\\bibu.wav")};
    // The first playback that reports false ends the hint and leaves ready cleared.
    for (const QString& datei : folge)
        if (!spielenUndWarten(ablage(datei))) return;
    ready = true;
}

void Bibu::imgNeu_MouseDown() {
    if (!ready) return;
    ready = false;
    if (!spielenUndWarten(wav(QStringLiteral("hebel.wav")))) return;
    // The new task is drawn only after the lever animation completes.
    if (!hebelZiehen(0)) return;
    AufgabeErzeugen();
    ready = true;
}

void Bibu::imgende_MouseDown() {
    if (!ready) return;
    ready = false;
    // ready stays cleared, so no handler runs after the door is used.
    türEinmal();
}

