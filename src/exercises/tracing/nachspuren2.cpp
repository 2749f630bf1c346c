#include "exercises/tracing/nachspuren2.h"

#include <QFrame>
#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "exercises/sounds/lautstatistik.h"
#include "keyboard/tastatur.h"
#include "konto/nachtrag.h"
#include "platform/bild.h"
#include "platform/laufzeitfehler.h"
#include "platform/steuerelemente.h"

namespace {
constexpr int kLabels = 35;  // Lbl(36) to Lbl(41) belong to hidden keys

// The child's ".lg6" after a solved task. A file that cannot be written costs the child nothing of the
// game: it is said once, and the test goes on.
void statistikEintragen(int lautnummer, int versuche) {
    try {
        Lautstatistik(QString::fromLatin1(Lautstatistik::Nachspuren)).eintragen(lautnummer, versuche);
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);
    }
}
}  // namespace

Nachspuren2::Nachspuren2() : Spurfenster(QStringLiteral("Nachspuren2"), 2, QStringLiteral("\\screens\\Nachspuren2.bmp")) {
    lblGewählt = neuesLabel(this, QStringLiteral("lblGewählt"), QString(), schrift(QStringLiteral("Arial"), 12));
    lblGewählt->hide();

    imgHebel = neuesBild(this, QStringLiteral("imgHebel"),
                         {.bild = bilder::bild(QStringLiteral("imgHebel"), 0), .stretch = true, .pixel = QRect(650, 24, 126, 190)});
    imgNeu = neuesBild(this, QStringLiteral("imgNeu"),
                       {.pixel = imgHebel->geometry(), .hand = true, .tipp = QStringLiteral("neuer Buchstabe")});
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
    vMeter = neuesBild(this, QStringLiteral("vMeter"),
                       {.bild = bilder::bild(QStringLiteral("vMeter"), 0), .stretch = true, .pixel = QRect(658, 222, 110, 58)});
    for (int i = 0; i <= 1; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(feldName(QStringLiteral("Line1"), i));
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setStyleSheet(QStringLiteral("color: #2b2d42;"));
        Line1[i]->setGeometry(i == 0 ? QRect(20, 292, 760, 2) : QRect(20, 296, 760, 2));
    }
}

void Nachspuren2::labelFarbe(int index, const QColor& farbe) {
    QLabel* l = tastatur().Beschriftung[size_t(index)];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    l->repaint();
}

void Nachspuren2::NeueAufgabe() {
    neueAufgabennummer();
    for (int i = 0; i <= kLabels; ++i) labelFarbe(i, Qt::black);
    for (int i = 0; i < Tastentabelle::AnzahlTasten; ++i) tastatur().Taste[i]->setCursor(stiftZeiger());
    zufallSäen();
    const int n = Spurregeln::ziehen(zufall, tastatur().giftschrankSichtbar());
    Gelöst = 0;
    Aufgabenbuchstabe = Spurregeln::lautbuchstabe(n, Spurregeln::gross(fall()));
    Lautnummer = n;
    Versuche = 0;
    vMeter->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
    lblGewählt->setText(Aufgabenbuchstabe);
    FilmAb();
    padgroß[0]->setCursor(stiftZeiger());
}

void Nachspuren2::fallGewechselt() {
    if (Aufgabenbuchstabe.compare(QLatin1String("qu"), Qt::CaseInsensitive) == 0)
        Aufgabenbuchstabe = Spurregeln::gross(fall()) ? QStringLiteral("Qu") : QStringLiteral("qu");
    else
        Aufgabenbuchstabe = Spurregeln::ersterBuchstabeGross(Aufgabenbuchstabe, Spurregeln::gross(fall()));
    lblGewählt->setText(Aufgabenbuchstabe);
}

void Nachspuren2::Taste_MouseDown(int index) {
    if (Gelöst == 1) return;
    const int aufgabe = aufgabennummer();
    if (!Tastenblitz(index)) return;
    // a press during the blink may have solved the task, or the lever started another
    if (Gelöst == 1 || aufgabe != aufgabennummer()) return;
    const bool kurz = Tastentabelle::kurzvokal(index + 1);
    const int j = kurz ? index + 1 : index;
    Buchstabe = tastatur().Beschriftung[size_t(j)]->text();
    if (Buchstabe == QLatin1String("QU")) Buchstabe = QStringLiteral("Qu");
    if (Versuche < 4) {
        ++Versuche;
        bildZeigen(vMeter, bilder::bild(QStringLiteral("vMeter"), Versuche));
    }
    if (Buchstabe != Aufgabenbuchstabe) {
        spielen(wav("falsch.wav"));
        labelFarbe(j, QColor(255, 0, 0));
        return;
    }
    // Solved at once and recorded before any wait: a press or the lever during the feedback below can
    // neither count the task again nor record it under another task.
    Gelöst = 1;
    statistikEintragen(Lautnummer, Versuche);
    // The right letter lights green for a moment; then all letters, it too, turn black for the score sound
    // (the red ones of wrong tries with them) and it blinks back to green.
    labelFarbe(j, QColor(0, 255, 0));
    for (int i = 0; i <= kLabels; ++i) labelFarbe(i, Qt::black);
    if (!Klangschritt(wav("richtig.wav")) || aufgabe != aufgabennummer()) return;
    for (int mal = 0; mal < 5; ++mal) {
        labelFarbe(j, Qt::black);
        spielen(wav("points.wav"));
        if (!warten(0.1, aufgabe)) return;
        labelFarbe(j, QColor(0, 255, 0));
        if (!warten(0.1, aufgabe)) return;
    }
    for (int i = 0; i < Tastentabelle::AnzahlTasten; ++i) tastatur().Taste[i]->setCursor(Qt::ArrowCursor);
    if (kurz) Buchstabe += QLatin1Char('k');
    if (!Padausgabe() || aufgabe != aufgabennummer() || !Klangschritt(wav("wie.wav")) || aufgabe != aufgabennummer()) return;
    Klangschritt(DatenablagePfad + QStringLiteral("Zodevivaz\\") + bildvariante(AktuelleTaste()) + QStringLiteral("\\Anlaut_") +
                 Buchstabe + QStringLiteral(".wav"));
}

void Nachspuren2::imgNeu_MouseDown() {
    if (hebelAnimieren(imgHebel)) NeueAufgabe();
}

void Nachspuren2::roboter_MouseDown() {
    auto erklaeren = [this](const char* datei) {
        bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 1));
        const int dauer = MM::WaDa(wav("roboter.wav"));
        spielen(wav("roboter.wav"));
        bildZeigen(roboter, bilder::bild(QStringLiteral("roboter"), 0));
        return warten(dauer) && Klangschritt(wav(datei));
    };
    if (Gelöst == 0 && !erklaeren("nachspuren2.wav")) return;
    if (Gelöst == 1) erklaeren("Hebelhinweis.wav");
}
