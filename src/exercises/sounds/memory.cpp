/*
 * Runs a memory game for two players on a 7 x 7 grid of card places with the centre left free.
 * Form_Activate reads the number of cards from the child's .lg7 file, and NeuerStart deals the
 * pairs: each pair is a letter card with value k (1..24) and a picture card with value k + 24,
 * placed at random among the first n places. img_Click turns cards and plays the letter or word
 * sound. After a second card it scores a pair or passes the turn, and it waits between these steps
 * against the game number, so a new game cuts off an old turn. A 300 ms timer blinks the current
 * player's marker.
 */
#include "exercises/sounds/memory.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/sounds/lautbilder.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

namespace {
// The letters of the cards 1..24: A to W and Z.
const char kBuchstaben[] = "ABCDEFGHIJKLMNOPQRSTUVWZ";

// A letter card and a picture card of the same letter share that letter: 27 gives 27 - 24 = 3 and
// so "C". Values outside 1..48 give an empty string, which lautausgabe takes as no sound.
QString buchstabe(int wert) {
    if (wert > 24) wert -= 24;
    return wert >= 1 && wert <= 24 ? QString(QLatin1Char(kBuchstaben[wert - 1])) : QString();
}

// A score display: one large centred number on a coloured ground, starting at "0".
QLabel* anzeige(QWidget* eltern, int i, const QColor& farbe, QRect wo) {
    QLabel* l = neuesLabel(eltern, feldName(QStringLiteral("LblAnzeige"), i), QStringLiteral("0"), schrift(QStringLiteral("Arial"), 48),
                           Qt::black, Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, farbe);
    l->setPalette(p);
    l->setGeometry(wo);
    return l;
}

// Turns a rectangle given in twips into pixels, because the layout is given in twips.
QRect tw(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }
}  // namespace

// 17.9 gives 17 and then 16, and 60 gives 48. Zero, negative values and NaN fail the v > 0 test
// and give 0, so no cards are dealt.
int Memory::kartenzahl(const Wert& satz) {
    const double v = satz.zahl();
    if (!(v > 0)) return 0;
    const int ganz = v >= 48 ? 48 : int(std::floor(v));
    return ganz - ganz % 2;
}

// Places 1..24 take fields 0..23 and places 25..48 take fields 25..48; each row holds 7 fields of
// 1050 twips. Place 1 sits at (1680, 525). Place 25 is field 25, column 4 of row 3, so it sits at
// (5880, 3675).
QPoint Memory::platz(int index) {
    const int feld = index <= 24 ? index - 1 : index;  // the centre (field 24 of 0..48) stays free
    return QPoint(1680 + 1050 * (feld % 7), 525 + 1050 * (feld / 7));
}

// Only builds the controls; nothing is dealt until Form_Activate calls NeuerStart. The cards start
// hidden, and each one passes its place number to img_Click.
Memory::Memory() : Uebungsfenster(QStringLiteral("Memory")) {
    setWindowTitle(QStringLiteral("Anlaut-Memo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    Image2 = neuesBild(this, feldName(QStringLiteral("Image2"), 0),
                       {.bild = Anlautbild(QStringLiteral("Kartenrücken")), .versteckt = true});
    for (int i = 1; i <= 48; ++i) {
        img[i] = neuesBild(this, feldName(QStringLiteral("img"), i),
                           {.stretch = true, .twips = QRect(platz(i), QSize(720, 720)), .versteckt = true});
        img[i]->Click = [this, i] { img_Click(i); };
    }
    LblAnzeige[1] = anzeige(this, 1, QColor(255, 255, 0), tw(9765, 1440, 1695, 870));
    LblAnzeige[2] = anzeige(this, 2, QColor(0, 255, 255), tw(9720, 3195, 1710, 1185));
    const int oben[3] = {0, 1170, 2925};
    for (int s = 1; s <= 2; ++s) {
        imgAnzeige[s] = neuesBild(this, feldName(QStringLiteral("imgAnzeige"), s),
                                  {.bild = Anlautbild(s == 1 ? QStringLiteral("Vogel") : QStringLiteral("Frosch")),
                                   .stretch = true,
                                   .twips = QRect(9810, oben[s], 480, 480)});
        // Each player's blinking pointer lies over that player's score symbol. Timer1 toggles it,
        // and SpielerAnzeige uses its picture as the mouse cursor.
        imgCursor[s + 2] = neuesBild(this, feldName(QStringLiteral("imgCursor"), s + 2),
                                     {.bild = Anlautbild(s == 1 ? QStringLiteral("VogelZeiger") : QStringLiteral("FroschZeiger")),
                                      .stretch = true,
                                      .twips = QRect(9810, oben[s], 480, 480),
                                      .versteckt = true});
    }
    // The result box is shown only by Geschafft and is hidden again at each new game.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw(1680, 420, 7080, 7170));
    Frame1->setAutoFillBackground(true);
    QPalette gruen = Frame1->palette();
    gruen.setColor(QPalette::Window, QColor(192, 255, 192));
    Frame1->setPalette(gruen);
    Frame1->setFrameShape(QFrame::Box);
    label1 = neuesLabel(Frame1, QStringLiteral("label1"), QString(), schrift(QStringLiteral("QuarzN"), 36, true), QColor(20, 40, 120),
                        Qt::AlignCenter);
    label1->setWordWrap(true);
    label1->setGeometry(tw(1155, 1890, 4950, 3690));
    Frame1->hide();
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    lblKind->setGeometry(tw(9870, 210, 1995, 330));
    imgHebel = neuesBild(this, QStringLiteral("imgHebel"), {.bild = bilder::bild(QStringLiteral("imgHebel"), 0)});
    imgNeu = neuesBild(this, QStringLiteral("imgNeu"), {.stretch = true, .pixel = tw(10605, 4935, 900, 825)});
    // The lever's knob (at 80, 32 in its picture) sits in the middle of the click area; so the whole
    // lever stays inside the window.
    imgHebel->move(imgNeu->geometry().center() - QPoint(80, 32));
    imgNeu->setCursor(zeigeHand());
    imgNeu->setToolTip(QStringLiteral("neues Spiel"));
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
    imgende = neueTür(11250, 8010);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
    // Runs for the whole life of the window: every 300 ms it blinks the current player's marker.
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

void Memory::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("\\screens\\Memo.bmp"), QColor(190, 225, 195));
}

void Memory::Form_Activate() {
    SatzLeser d;
    const QString pfad = KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg7"));
    // A file that does not open gives 0 cards, and NeuerStart then deals nothing.
    n = d.oeffnen(pfad, 1) ? kartenzahl(d.wert(1)) : 0;
    // Unreadable settings keep the designed font.
    const QString name = KindEinstellungen::schriftName(KindEinstellungen().zahlOder(KindEinstellungen::Schriftart, 0));
    if (!name.isEmpty())
        for (QLabel* l : {lblKind, label1}) {
            QFont f = l->font();
            f.setFamily(name);
            l->setFont(f);
        }
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    lblKind->setText(AktuellesKind);
    NeuerStart();
}

void Memory::NeuerStart() {
    // A new game number makes any turn that is still waiting in img_Click stop at its next warten.
    neueAufgabennummer();
    Frame1->hide();
    Punkte[1] = Punkte[2] = 0;
    AktuellerSpieler = 1;
    SpielerAnzeige();
    Umgedreht = 0;
    zufallSäen();
    for (int i = 1; i <= 48; ++i) {
        Kartenwert[i] = 0;
        gefunden_[i] = false;
        img[i]->hide();
        img[i]->setPicture(QPixmap());
    }
    // Draws a place from 1..n; the places above n stay empty and hidden.
    const auto ziehen = [this] { return int(std::floor(n * zufall())) + 1; };
    // Each pair takes two free places by drawing again until a free one comes up, so all n places
    // end up filled. The letter k is drawn once per pair and may repeat, so several pairs can
    // carry the same letter; any letter card then pairs with any picture card of that letter.
    for (int paar = 1; paar <= n / 2; ++paar) {
        int a = ziehen();
        while (Kartenwert[a]) a = ziehen();
        int b = ziehen();
        while (b == a || Kartenwert[b]) b = ziehen();
        const int k = int(std::floor(zufall() * 24)) + 1;
        Kartenwert[a] = k;
        Kartenwert[b] = k + 24;
        for (int p : {a, b}) {
            img[p]->setPicture(Image2->Picture());
            img[p]->show();
        }
    }
}

void Memory::SpielerAnzeige() {
    // The mouse cursor becomes the current player's pointer picture, scaled to 32 x 32.
    setCursor(QCursor(imgCursor[AktuellerSpieler + 2]->Picture().scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    LblAnzeige[1]->setText(QString::number(Punkte[1]));
    LblAnzeige[2]->setText(QString::number(Punkte[2]));
}

void Memory::Geschafft() {
    Frame1->show();
    Frame1->raise();
    // A tie in points names the frog as the winner.
    label1->setText(Punkte[1] > Punkte[2] ? QStringLiteral("Der Vogel hat gewonnen.") : QStringLiteral("Der Frosch hat gewonnen."));
}

void Memory::Timer1_Timer() {
    // Blinks the current player's marker and hides the other one, so a change of player shows at
    // the next tick.
    Bild* dran = imgCursor[AktuellerSpieler + 2];
    dran->setVisible(!dran->isVisible());
    imgCursor[(AktuellerSpieler == 1 ? 2 : 1) + 2]->hide();
}

void Memory::lautausgabe() {
    const QString b = buchstabe(AktuellerWert);
    if (!b.isEmpty()) spielen(wav(b + QStringLiteral(".wav")));
}

void Memory::Wortausgabe() {
    if (AktuellerWert < 25 || AktuellerWert > 48) return;
    const QString b = buchstabe(AktuellerWert);
    // Picture words come from picture set 1, and for the card letter Q the file is named after
    // "Qu".
    spielen(ablage(QStringLiteral("Zodevivaz\\1\\Anlaut_") + (b == QLatin1String("Q") ? QStringLiteral("Qu") : b) +
                   QStringLiteral(".wav")));
}

void Memory::aufdecken(int index) {
    bildZeigen(img[index], bilder::bild(QStringLiteral("Image2"), Kartenwert[index]));
}

void Memory::img_Click(int index) {
    // A card of a pair already found is on its way out: clicked during the wait it would score again.
    if (!Kartenwert[index] || gefunden_[index]) return;
    // The click sound and the card's own sound play on every accepted click, also when the first
    // card is clicked again.
    spielen(wav(QStringLiteral("knopf1.wav")));
    ++Umgedreht;
    AktuellerWert = Kartenwert[index];
    if (AktuellerWert <= 24) lautausgabe();
    else Wortausgabe();
    // Umgedreht is 1 after the first card of a turn; that card is turned over and remembered.
    if (Umgedreht != 2) {
        aufdecken(index);
        ErsteKarte = index;
        return;
    }
    // Clicking the first card again sets the count back to one turned card and waits for a
    // different card.
    if (index == ErsteKarte) {
        Umgedreht = 1;
        return;
    }
    aufdecken(index);
    // The turn holds its own two cards and game: a click during its waits starts a new turn, a new game
    // is never touched by it.
    const int erste = ErsteKarte, zweite = index, spiel = aufgabennummer();
    Umgedreht = 0;
    // Values 24 apart are a letter card and the picture card of the same letter: 3 and 27 pair,
    // while 3 and 28, or two letter cards, do not.
    const bool paar = Kartenwert[erste] - 24 == Kartenwert[zweite] || Kartenwert[erste] + 24 == Kartenwert[zweite];
    if (paar) {
        gefunden_[erste] = gefunden_[zweite] = true;
        // Scoring and hiding come after the pair has been shown for 1 s; if the game changed in
        // the meantime, the turn ends here.
        if (!warten(1.0, spiel)) return;
        spielen(wav(QStringLiteral("richtig.wav")));
        ++Punkte[AktuellerSpieler];
        LblAnzeige[AktuellerSpieler]->setText(QString::number(Punkte[AktuellerSpieler]));
        img[erste]->hide();
        img[zweite]->hide();
    }
    if (!warten(1.5, spiel)) return;
    // Only a miss passes the turn; a found pair lets the same player go again.
    if (!paar) AktuellerSpieler = AktuellerSpieler == 1 ? 2 : 1;
    SpielerAnzeige();
    Umgedreht = 0;
    // Turns every card that still has a value back to its card back, including found cards that
    // are hidden.
    for (int i = 1; i <= 48; ++i)
        if (Kartenwert[i] && !img[i]->zeigt(Image2->Picture())) img[i]->setPicture(Image2->Picture());
    // The game ends when every pair has been scored; with 16 cards it ends at 8 points in total.
    if (n > 0 && Punkte[1] + Punkte[2] == n / 2) {
        unsetCursor();
        Geschafft();
    }
}

void Memory::imgNeu_MouseDown() {
    // A new game is dealt only when hebelAnimieren returns true.
    if (hebelAnimieren(imgHebel)) NeuerStart();
}

void Memory::imgende_MouseDown() {
    // A click while the door is already moving is ignored.
    if (!türLäuft()) türGehen(imgende);
}
