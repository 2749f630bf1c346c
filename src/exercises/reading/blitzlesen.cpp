/*
 * Runs the flash-reading exercise window: a word shows briefly, then three pictures appear and the
 * child clicks the one that matches the word. The constructor builds the controls in four parts,
 * and Form_Load reads the child's saved state into stand_ and sets the counters and switches from
 * it. A task runs from Image2_Click or aufgabeneu_Click through listeLaden (first task only),
 * aufgabeZiehen, bilderZeigen and wortBlitzen, while Blitzregeln does the drawing, adaptation and
 * scoring. Image3_Click scores the answer and writes the record through standSchreiben. Each wait
 * carries the task number from neueAufgabennummer, so a routine of a newer task, or vorDerTür,
 * stops an older one after its wait.
 */
#include "exercises/reading/blitzlesen.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "core/bilder.h"
#include "core/global.h"
#include "core/sprachausgabe.h"
#include "exercises/reading/einstblitzlesen.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

// Static, so they outlive one window within the run; 0 means no target yet, and aufgabeZiehen
// shifts them after each successful draw.
int Blitzlesen::LetztesZiel = 0;
int Blitzlesen::VorletztesZiel = 0;

namespace {
// Appended to every message after which the window leaves.
const QString kAbbruch =
    QStringLiteral("\r\n\r\nDie Übung muss leider abgebrochen werden. Überprüfen Sie die Datenablage.");
const QString kListenMeldung = QStringLiteral("Die Liste der Wörter konnte nicht ordnungsgemäß eingelesen werden.") + kAbbruch;

// A counter: starts at "0", right-aligned, with a translucent background so the frame placed
// behind it shows through.
QLabel* anzeige(QWidget* eltern, const QString& name, const QColor& farbe) {
    QLabel* l = neuesLabel(eltern, name, QStringLiteral("0"), schrift(QStringLiteral("Arial"), 18, true), farbe,
                           Qt::AlignRight | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// Arguments are in twips; px converts each one, so all layout numbers in this file are twips.
void twipsGeometrie(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}
}  // namespace


// Qt stacks later-created siblings above earlier ones, so the board comes first and the word,
// pictures and counters lie on top of it.
Blitzlesen::Blitzlesen() : Uebungsfenster(QStringLiteral("Blitzlesen")) {
    setWindowTitle(QStringLiteral("Blitzlesen"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(px(12000), px(9000));

    tafelAnlegen();
    lesebotAnlegen();
    schalterAnlegen();
    anzeigenAnlegen();

    imgende = neueTür(11295, 8010);
    // The door leaves the window through imgende_MouseDown.
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

// The board with the word, the flash and the three pictures.
void Blitzlesen::tafelAnlegen() {
    Image4 = new Bild(QStringLiteral("Image4"), this);
    Image4->setStretch(true);
    Image4->setTwipsGeometrie(165, 4890, 9480, 3195);
    Image4->setPicture(Kunstbild(QStringLiteral("blitzlesen/Tafel.svg"), QSize(px(9480), px(3195))));

    // Stays hidden; bilderZeigen uses its geometry as the anchor for the three pictures, and its
    // click starts a task like the flash.
    aufgabeneu = new QPushButton(this);
    aufgabeneu->setObjectName(QStringLiteral("aufgabeneu"));
    twipsGeometrie(aufgabeneu, 210, 6405, 9405, 735);
    aufgabeneu->hide();
    QObject::connect(aufgabeneu, &QPushButton::clicked, this, [this] { aufgabeneu_Click(); });

    // The flashed word, hidden until wortBlitzen shows it.
    LBLWort = neuesLabel(this, QStringLiteral("LBLWort"), QString(), schrift(QStringLiteral("QuarzN"), 48, true), Qt::black,
                         Qt::AlignCenter);
    LBLWort->setAttribute(Qt::WA_TranslucentBackground);
    twipsGeometrie(LBLWort, 360, 2040, 9135, 1605);
    LBLWort->hide();

    // The flash picture: clicking it starts a task and hides it, and Image3_Click shows it again
    // after a right answer.
    Image2 = new Bild(QStringLiteral("Image2"), this);
    Image2->setStretch(true);
    Image2->setTwipsGeometrie(4440, 1320, 1200, 2115);
    Image2->setPicture(Kunstbild(QStringLiteral("blitzlesen/Blitz.svg"), QSize(px(1200), px(2115))));
    Image2->setCursor(zeigeHand());
    Image2->Click = [this] { Image2_Click(); };

    // Left edges and sizes of the three answer pictures; their top of 5040 is only provisional,
    // since bilderZeigen moves them.
    const int bildLinks[3] = {360, 3480, 6600};
    const int bildBreite[3] = {2460, 2850, 2850};
    const int bildHoehe[3] = {2850, 2385, 2520};
    for (int i = 0; i <= 2; ++i) {
        Image3[i] = new Bild(feldName(QStringLiteral("Image3"), i), this);
        Image3[i]->setTwipsGeometrie(bildLinks[i], 5040, bildBreite[i], bildHoehe[i]);
        Image3[i]->setCursor(zeigeHand());
        // i is captured by value, so each picture reports its own index.
        Image3[i]->Click = [this, i] { Image3_Click(i); };
    }
}

// The reader and its two hidden lid pictures.
void Blitzlesen::lesebotAnlegen() {
    // Both lid pictures stay hidden; they only supply the pictures that LesebotAnimieren swaps on
    // cmdGliedern.
    LesebotZu = new Bild(QStringLiteral("LesebotZu"), this);
    LesebotZu->setTwipsGeometrie(9120, 780, 525, 540);
    LesebotZu->setPicture(bilder::bild(QStringLiteral("lesebot"), 1));
    LesebotZu->hide();
    LesebotAuf = new Bild(QStringLiteral("LesebotAuf"), this);
    LesebotAuf->setTwipsGeometrie(9210, 600, 600, 510);
    LesebotAuf->setPicture(bilder::bild(QStringLiteral("lesebot"), 0));
    LesebotAuf->hide();
    cmdGliedern = new Bild(QStringLiteral("cmdGliedern"), this);
    cmdGliedern->setStretch(true);
    cmdGliedern->setTwipsGeometrie(10200, 780, 1170, 1155);
    cmdGliedern->setPicture(LesebotAuf->Picture());
    cmdGliedern->setCursor(zeigeHand());
    cmdGliedern->setToolTip(QStringLiteral("Lesebot"));
    cmdGliedern->Click = [this] { cmdGliedern_Click(); };
}

void Blitzlesen::schalterAnlegen() {
    // The switches: the odd pictures show the knob on the left, the even ones on the right.
    const int schalterTop[6] = {6720, 6720, 4920, 4920, 3000, 3000};
    for (int i = 0; i <= 5; ++i) {
        Image1[i] = new Bild(feldName(QStringLiteral("Image1"), i), this);
        Image1[i]->setStretch(true);
        Image1[i]->setTwipsGeometrie(10200, schalterTop[i], 1365, 630);
        // Odd i gets Schalter_0 and even i gets Schalter_1, e.g. i = 3 gives Schalter_0.svg; the
        // pairs 0/1, 2/3 and 4/5 share one top, so each switch is two pictures at the same place,
        // of which Schiebeschalter shows one.
        Image1[i]->setPicture(Kunstbild(QStringLiteral("blitzlesen/Schalter_%1.svg").arg(i % 2 ? 0 : 1), QSize(px(1365), px(630))));
        Image1[i]->setCursor(zeigeHand());
        Image1[i]->Click = [this, i] { Image1_Click(i); };
    }
    struct Beschriftung {
        const char* text;
        int left, top, width, height;
    };
    // Three groups of title, left and right caption: 0 to 2 for words, 3 to 5 for flash and 6 to 8
    // for automatic; Schiebeschalter relies on these indexes.
    static const Beschriftung kLabel[9] = {
        {"Wort", 10080, 6270, 1575, 465}, {"kurz", 9960, 7380, 1020, 540},  {"lang", 10890, 7380, 960, 540},
        {"Blitz", 10080, 4485, 1575, 450}, {"kurz", 9960, 5595, 915, 495},  {"lang", 10860, 5595, 930, 495},
        {"Automatik", 9915, 2565, 1965, 465}, {"aus", 9960, 3675, 735, 555}, {"ein", 11040, 3675, 735, 555},
    };
    for (int i = 0; i <= 8; ++i) {
        const Beschriftung& b = kLabel[i];
        label1[i] = neuesLabel(this, feldName(QStringLiteral("label1"), i), QString::fromUtf8(b.text),
                               schrift(QStringLiteral("Arial"), 18, true), Qt::white, Qt::AlignCenter);
        label1[i]->setAttribute(Qt::WA_TranslucentBackground);
        twipsGeometrie(label1[i], b.left, b.top, b.width, b.height);
    }
    // The longest caption would lose its first and last letter at 18 points in our substitute font.
    label1[6]->setFont(schrift(QStringLiteral("Arial"), 16, true));
}

// The counters and the child's name.
void Blitzlesen::anzeigenAnlegen() {
    // The frames are created before the counters so that the counters lie above them at the same
    // left and top.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    for (QFrame* f : {Shape1, Shape2}) {
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(2);
        f->setStyleSheet(QStringLiteral("QFrame { background: rgba(255,255,255,200); border: 2px solid #2b2d42; border-radius: 6px; }"));
    }
    twipsGeometrie(Shape1, 480, 8280, 1215, 435);
    twipsGeometrie(Shape2, 8280, 8280, 1215, 435);
    // Red shows Maluspunkte and blue shows Bonuspunkte, refreshed from stand_ after each change or
    // write.
    AnzeigeLinks = anzeige(this, QStringLiteral("AnzeigeLinks"), QColor(255, 0, 0));
    twipsGeometrie(AnzeigeLinks, 480, 8280, 1095, 375);
    Anzeigerechts = anzeige(this, QStringLiteral("Anzeigerechts"), QColor(0, 0, 192));
    twipsGeometrie(Anzeigerechts, 8280, 8280, 1095, 375);

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 12), Qt::black,
                         Qt::AlignCenter);
    lblKind->setAttribute(Qt::WA_TranslucentBackground);
    twipsGeometrie(lblKind, 9840, 240, 2115, 330);
}

// The background is painted, not rendered from a picture: an 800 x 600 drawing would cost the first
// opening several times what the window's controls do.
void Blitzlesen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Two sky bands; the following loop draws each of three clouds as four overlapping ellipses.
    p.fillRect(0, 0, 800, 330, QColor(0xa9, 0xd3, 0xff));
    p.fillRect(0, 330, 800, 270, QColor(0xcf, 0xe8, 0xff));
    p.setBrush(Qt::white);
    for (const QPointF& w : {QPointF(70, 60), QPointF(300, 86), QPointF(520, 48)}) {
        p.drawEllipse(w, 44, 20);
        p.drawEllipse(w + QPointF(-30, 6), 26, 16);
        p.drawEllipse(w + QPointF(34, 6), 28, 16);
        p.drawEllipse(w + QPointF(6, -12), 26, 18);
    }
    // A wooden floor with three grain lines, stopping at the right-hand panel.
    p.fillRect(0, 500, 650, 100, QColor(0xde, 0xb8, 0x87));
    p.setPen(QPen(QColor(0xc8, 0xa0, 0x6a), 2));
    for (int y : {530, 560, 590}) p.drawLine(0, y, 650, y);
    // The dark strip from x 648 holds the switches; the rounded box behind them sits inside it.
    p.fillRect(648, 0, 152, 600, QColor(0x1d, 0x35, 0x57));
    p.fillRect(648, 0, 6, 600, QColor(0x45, 0x7b, 0x9d));
    p.setPen(QPen(QColor(0x8e, 0xca, 0xe6), 2));
    p.setBrush(QColor(0x26, 0x4b, 0x73));
    p.drawRoundedRect(QRectF(658, 160, 134, 380), 12, 12);
}

QString Blitzlesen::standPfad() const { return BlitzlesenStand::pfad(AktuelleKlasse, AktuellesKind); }

// If the read fails, stand_ keeps whatever it held before, and ohneDatei_ stops every later write
// while the child can still play.
void Blitzlesen::Form_Load() {
    zufallSäen();
    zentrieren(this);
    lblKind->setText(AktuellesKind);
    try {
        stand_ = BlitzlesenStand::lesen(standPfad());
    } catch (const LaufzeitFehler& f) {
        ohneDatei_ = true;
        MsgBox(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
    // The base against which abgeben later adds this window's counts.
    geschrieben_ = stand_;
    AnzeigeLinks->setText(QString::number(stand_.Maluspunkte));
    Anzeigerechts->setText(QString::number(stand_.Bonuspunkte));
    Schiebeschalter();
    // Treated as a success, so the first task moves the length window up, e.g. MinLaenge 3 and
    // MaxLaenge 8 become 4 and 9.
    LetzteAufAnhieb = true;
    ErsterVersuch = false;
    aufgabeneu->hide();
    for (Bild* b : Image3) b->hide();
}

// The button is hidden first, then the same task routine runs as for the button itself.
void Blitzlesen::Image2_Click() {
    aufgabeneu->hide();
    aufgabeneu_Click();
}

void Blitzlesen::aufgabeneu_Click() {
    // Nothing starts while the door is closing; the list is loaded lazily at the first task.
    if (wirdVerlassen()) return;
    if (!ListeGeladen && !listeLaden()) return;
    // This task's number: any older task routine still waiting sees another number and stops.
    const int meine = neueAufgabennummer();
    // Stays false until the pictures show, so that only a click after the flash can record the
    // task's first click.
    AufgabeOffen = false;
    Image2->hide();
    for (Bild* b : Image3) b->hide();

    const int ziel = aufgabeZiehen();
    // ziel 0 means abbrechen has already run; false from bilderZeigen means the window is already
    // leaving.
    if (ziel == 0 || !bilderZeigen()) return;
    // List entries count from 1, hence the - 1.
    wortBlitzen(liste_[ziel - 1], meine);
}

// The child's font and the word list, at the first task.
bool Blitzlesen::listeLaden() {
    zufallSäen();
    schriftSetzen();
    // On failure ListeGeladen stays false and the window leaves with a message.
    if (!Blitzliste::lesen(Blitzliste::pfad(), liste_)) {
        abbrechen(kListenMeldung);
        return false;
    }
    ListeGeladen = true;
    return true;
}

// The child's font for the word and the labels; without one, the window's own stays.
void Blitzlesen::schriftSetzen() {
    // The font number from the child's settings, 0 when none is set; an empty name keeps the
    // current fonts.
    const QString name = KindEinstellungen::schriftName(
        KindEinstellungen(AktuelleKlasse, AktuellesKind).zahlOder(KindEinstellungen::Schriftart, 0));
    if (name.isEmpty()) return;
    // Only the family changes, so the word keeps 48 points and each caption keeps its own size.
    QFont f = LBLWort->font();
    f.setFamily(name);
    LBLWort->setFont(f);
    for (QLabel* l : label1) {
        QFont g = l->font();  // keeps its size
        g.setFamily(name);
        l->setFont(g);
    }
}

void Blitzlesen::abbrechen(const QString& warum) {
    // If the window is deleted while the message is shown, QPointer turns null and verlassen is
    // skipped.
    QPointer<Blitzlesen> selbst(this);
    MsgBox(warum, vbOKOnly);
    if (selbst && istGeladen()) verlassen();
}

// Draws the target and its two distractors into the three places; the target's number, 0 when the list
// has none left (the window then leaves).
int Blitzlesen::aufgabeZiehen() {
    // The target's place, 0 to 2, is drawn before the rules adapt.
    Zielplatz = Blitzregeln::zufallszahl(zufall, 0, 2);
    // The length window changes before the draw, so passt already tests against the new bounds.
    Blitzregeln::laengenfensterAnpassen(stand_, LetzteAufAnhieb);
    const Blitzregeln::Auswahl a =
        Blitzregeln::ziehen(liste_, stand_, LetztesZiel, VorletztesZiel, zufall);
    if (!a.gefunden()) {
        abbrechen(kListenMeldung);
        return 0;
    }
    Platzeintrag[Zielplatz] = a.ziel;
    // The distractors fill the other places in order; for example Zielplatz 1 gives ablenker[0],
    // ziel, ablenker[1].
    for (int slot = 0, j = 0; slot <= 2; ++slot)
        if (slot != Zielplatz) Platzeintrag[slot] = a.ablenker[j++];
    // The history shifts only after a successful draw.
    VorletztesZiel = LetztesZiel;
    LetztesZiel = a.ziel;
    return a.ziel;
}

// The three places' pictures, hidden yet, in a row over the button; false (the window leaves) when one
// cannot be read: at once when it is missing, after a message naming it when it is there but refused.
bool Blitzlesen::bilderZeigen() {
    for (int slot = 0; slot <= 2; ++slot) {
        // Platzeintrag holds list indexes from 1.
        const Blitzwort& w = liste_[Platzeintrag[slot] - 1];
        const QString datei = Blitzliste::bildpfad(w.bild);
        const QString echt = datei.isEmpty() ? QString() : Pfad::aufloesen(datei);
        // Starts as Fehlt, so a failure that sets no reason counts as a missing file and the
        // window leaves silently.
        Einlesen::Grund grund = Einlesen::Grund::Fehlt;
        const QPixmap bild = QPixmap::fromImage(Einlesen::bild(echt, Einlesen::BildHoechstPixel, &grund));
        if (bild.isNull()) {
            if (grund == Einlesen::Grund::Fehlt) verlassen();
            else abbrechen(Einlesen::abgelehnt(Einlesen::Medium::Bild, echt, grund) + kAbbruch);
            return false;
        }
        Image3[slot]->setPicture(bild);
        Platzwort[slot] = w.wort;
    }
    // Each picture is centred vertically on the button's top edge; the first aligns with its left
    // end, the second with its middle and the third with its right end.
    const int fuehrung = aufgabeneu->x(), oben = aufgabeneu->y(), breite = aufgabeneu->width();
    Image3[0]->move(fuehrung, oben - Image3[0]->height() / 2);
    Image3[1]->move(fuehrung + breite / 2 - Image3[1]->width() / 2, oben - Image3[1]->height() / 2);
    Image3[2]->move(fuehrung + breite - Image3[2]->width(), oben - Image3[2]->height() / 2);
    return true;
}

// The word flashes for the child's time, then after a pause by its length the pictures show.
void Blitzlesen::wortBlitzen(const Blitzwort& ziel, int meine) {
    // Example with Automatik: 600 ms becomes 400 after a first-click success and 900 after a miss.
    Blitzregeln::blitzzeitAnpassen(stand_, LetzteAufAnhieb);
    LBLWort->setText(ziel.wort);
    LBLWort->show();
    // repaint paints at once, so the word is on screen before the wait begins.
    LBLWort->repaint();
    // The door may have closed the window during the flash: then nothing of it is touched again.
    if (!warten(stand_.Blitzzeit / 1000.0, meine)) return;
    LBLWort->clear();
    LBLWort->hide();
    LBLWort->repaint();
    // Pause by list length; e.g. length 6 gives 6 / 15 + 0.8 = 1.2, i.e. 1 second.
    if (!warten(Blitzregeln::pauseSekunden(ziel.laenge), meine)) return;
    for (Bild* b : Image3) {
        // Pictures are re-enabled because Image3_Click disabled the clicked ones in the last task.
        b->setEnabled(true);
        b->show();
    }
    // ErsterVersuch marks that no picture of this task has been clicked yet.
    ErsterVersuch = true;
    AufgabeOffen = true;
}

void Blitzlesen::Image3_Click(int index) {
    // The list is empty after vorDerTür, when Platzeintrag would no longer index anything.
    if (wirdVerlassen() || liste_.isEmpty()) return;  // the door is closing
    // A clicked picture cannot be clicked again in this task.
    Image3[index]->setEnabled(false);
    const Blitzwort& ziel = liste_[Platzeintrag[Zielplatz] - 1];
    const bool richtig = index == Zielplatz;
    if (richtig) {
        for (int i = 0; i <= 2; ++i)
            if (i != index) {
                Image3[i]->hide();
                Image3[i]->repaint();
            }
        // Bonus points only for a right first click; erstRichtigWerten counts the characters of
        // the word text, not the list length.
        if (ErsterVersuch) {
            LetzteAufAnhieb = true;
            Blitzregeln::erstRichtigWerten(stand_, int(ziel.wort.size()));
            Anzeigerechts->setText(QString::number(stand_.Bonuspunkte));
        }
    } else {
        // After a miss no later click counts as first; the word shows again so the child can
        // compare.
        LetzteAufAnhieb = false;
        ErsterVersuch = false;
        spielen(wav("schalter.wav"));
        hochzaehlen(stand_.Maluspunkte);
        AnzeigeLinks->setText(QString::number(stand_.Maluspunkte));
        LBLWort->setText(ziel.wort);
        LBLWort->show();
        LBLWort->repaint();
    }
    // The task's result is written at once, so that leaving during the wait below loses nothing.
    if (AufgabeOffen) {
        AufgabeOffen = false;
        Blitzregeln::ersterKlickVerbuchen(stand_, !richtig, ziel.laenge);
        using S = BlitzlesenStand;
        standSchreiben({S::SatzBlitzzeit, S::SatzBonuspunkte, S::SatzMaluspunkte, S::SatzMinLaenge, S::SatzMaxLaenge,
                        S::SatzMittelBlitzzeit, S::SatzMittelLaenge, S::SatzAufgaben, S::SatzAufAnhieb, S::SatzErsterFalsch});
    }
    // After a miss the task stays open for further clicks.
    if (!richtig) return;
    spielen(wav("kassemachen.wav"));
    // aufgabennummer is the current number, so a new task or the door during these 1.5 seconds
    // stops the clean-up.
    if (!warten(1.5, aufgabennummer())) return;
    Image2->show();
    Image3[index]->hide();
    LBLWort->clear();
    LBLWort->hide();
    LBLWort->repaint();
}

void Blitzlesen::Image1_Click(int index) {
    // Even indexes switch a setting off and odd ones on; the picture shown is the one leading to
    // the other state.
    switch (index) {
    case 0: stand_.LangeWoerter = false; break;
    case 1: stand_.LangeWoerter = true; break;
    case 2: stand_.LangerBlitz = false; break;
    case 3: stand_.LangerBlitz = true; break;
    case 4: stand_.Automatik = false; break;
    case 5: stand_.Automatik = true; break;
    }
    spielen(wav(index % 2 ? "Knopf2.wav" : "Knopf1.wav"));
    Schiebeschalter();
    using S = BlitzlesenStand;
    // Only the three switch records are written.
    standSchreiben({S::SatzAutomatik, S::SatzLangerBlitz, S::SatzLangeWoerter});
}

void Blitzlesen::standSchreiben(std::initializer_list<int> saetze) {
    // Nothing is written once reading or writing has failed.
    if (ohneDatei_) return;
    try {
        stand_.abgeben(standPfad(), saetze, geschrieben_);  // a count not written yet stays this window's to add
    } catch (const LaufzeitFehler& f) {
        ohneDatei_ = true;  // said once; the child plays on
        MsgBox(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht speichern.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
    // The counters show stand_ as abgeben leaves it.
    AnzeigeLinks->setText(QString::number(stand_.Maluspunkte));
    Anzeigerechts->setText(QString::number(stand_.Bonuspunkte));
}

void Blitzlesen::Schiebeschalter() {
    // When KindDarfSchalten is false, all six switch pictures and nine captions are hidden.
    if (!stand_.KindDarfSchalten) {
        for (Bild* b : Image1) b->hide();
        for (QLabel* l : label1) l->hide();
        return;
    }
    // One switch: the picture that switches to the other state shows, and the caption of the current one.
    auto schalter = [this](int titel, int bildAus, int bildEin, int kurz, int lang, bool an) {
        label1[titel]->show();
        Image1[bildAus]->setVisible(!an);
        Image1[bildEin]->setVisible(an);
        label1[lang]->setVisible(an);
        label1[kurz]->setVisible(!an);
    };
    // Example: with LangerBlitz on, picture 2 (back to short) and caption 5 show, while picture 3
    // and caption 4 hide.
    schalter(3, 3, 2, 4, 5, stand_.LangerBlitz);
    schalter(0, 1, 0, 1, 2, stand_.LangeWoerter);
    // The automatic switch's pictures and its captions 7 and 8 follow the same pattern.
    Image1[5]->setVisible(!stand_.Automatik);
    Image1[4]->setVisible(stand_.Automatik);
    label1[8]->setVisible(stand_.Automatik);
    label1[7]->setVisible(!stand_.Automatik);
    label1[6]->show();
    // With Automatik on, the word and flash switches and their captions are hidden, since the
    // adaptation sets those values.
    if (stand_.Automatik) {
        for (int i = 0; i <= 5; ++i) label1[i]->hide();
        for (int i = 0; i <= 3; ++i) Image1[i]->hide();
    }
}

bool Blitzlesen::LesebotAnimieren() {
    // The closed lid shows for 0.1 seconds, then the open one; false when the window closed during
    // the wait.
    bildZeigen(cmdGliedern, LesebotZu->Picture());
    if (!warten(0.1)) return false;
    bildZeigen(cmdGliedern, LesebotAuf->Picture());
    return true;
}

void Blitzlesen::cmdGliedern_Click() {
    if (!LesebotAnimieren()) return;
    // With no word shown or the flash visible, the robot asks for the three picture words while
    // the first click is pending and otherwise gives the instruction; a word on the board is read
    // aloud instead.
    if (LBLWort->text().isEmpty() || Image2->isVisible())
        Sprachausgabe(ErsterVersuch ? Blitzregeln::fragetext(Platzwort[0], Platzwort[1], Platzwort[2]) : Blitzregeln::anleitung());
    else
        Sprachausgabe(LBLWort->text());
}

void Blitzlesen::imgende_MouseDown() {
    // Ignored while the door is already closing.
    if (wirdVerlassen()) return;
    verlassen();
}

void Blitzlesen::verlassen() { türGehen(imgende); }

void Blitzlesen::vorDerTür() {
    neueAufgabennummer();  // a task routine still waiting stops after its wait
    // The list is read again at the next task.
    ListeGeladen = false;
    liste_.clear();
    AufgabeOffen = false;
}

void BlitzlesenRegistrieren() {
    // Factories by name, one for the exercise and one for its settings page.
    Formular::registrieren(QStringLiteral("Blitzlesen"), [] { return new Blitzlesen; });
    Formular::registrieren(QStringLiteral("einstBlitzlesen"), [] { return new einstBlitzlesen; });
    // The artwork sizes, in pixels, are announced ahead of the first opening.
    KunstbilderVormerken({
                          {QStringLiteral("blitzlesen/Tafel.svg"), QSize(632, 213)},
                          {QStringLiteral("blitzlesen/Blitz.svg"), QSize(80, 141)},
                          {QStringLiteral("blitzlesen/Schalter_0.svg"), QSize(91, 42)},
                          {QStringLiteral("blitzlesen/Schalter_1.svg"), QSize(91, 42)}});
}
