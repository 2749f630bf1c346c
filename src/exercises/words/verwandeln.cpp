/*
 * Runs the word-changing exercise: the child turns a start word into a target word by swapping one
 * letter. Arrow levers slide the word frame so that one box sits under the marker. A switch sends
 * an offered letter along a flight path into that box, and the old letter is parked in Label4; the
 * back lever undoes this. The eye checks first the position and then the whole word, and the robot
 * gives a hint chosen from platziert_, marker_, letztePruefung_ and hebelBlockiert_. A new task or
 * leaving writes the statistics of a task worked on, and a first solve without failed checks earns
 * points and maybe a new level.
 */
#include "exercises/words/verwandeln.h"

#include <QLabel>
#include <QPainter>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "konto/kindeinstellungen.h"
#include "konto/nachtrag.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/einlesen.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"

using namespace Verwandeln;

namespace {
const QColor kWeiss(255, 255, 255), kRot(255, 0, 0), kGruen(0, 255, 0), kGelb(255, 255, 0);
const QColor kBuchstabe(67, 78, 84);  // letters of the offered column, as inactive window captions
constexpr int kRahmenY = 262;          // top of the sliding frame
// Width of one letter box. The frame holds six boxes, so it is 270 pixels wide.
constexpr int kBox = 45;

// The background colour only shows on labels with autoFillBackground. Painting the text in the
// background colour is how an offered letter is hidden.
void farben(QLabel* l, const QColor& hinter, const QColor& text) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, hinter);
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
}

Bild* knopf(QWidget* eltern, const QString& name, const QRect& r, const QString& tipp = QString()) {
    return neuesBild(eltern, name, {.stretch = true, .pixel = r, .hand = true, .tipp = tipp});
}

Bild* bild(QWidget* eltern, const QString& name, const QRect& r) { return neuesBild(eltern, name, {.stretch = true, .pixel = r}); }

Klicklabel* buchstabenfeld(QWidget* eltern, const QString& name, const QRect& r) {
    auto* l = new Klicklabel(eltern, name);
    l->setFont(schrift(QStringLiteral("QuarzN"), 24));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    farben(l, kWeiss, Qt::black);
    return l;
}
}  // namespace

verwandeln::verwandeln() : Uebungsfenster(QStringLiteral("verwandeln")) {
    setWindowTitle(QStringLiteral("Wörter verwandeln"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    woerterAnlegen();
    buchstabenAnlegen();
    knoepfeAnlegen();
    lampenAnlegen();
    imgende = neueTür(10920, 7830);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

// The start and target pictures with their ears.
void verwandeln::woerterAnlegen() {
    StartZielBild[0] = bild(this, QStringLiteral("StartZielBild(0)"), QRect(24, 24, 160, 120));
    StartZielBild[1] = bild(this, QStringLiteral("StartZielBild(1)"), QRect(616, 24, 160, 120));
    const QPixmap ohr = Kunstbild(QStringLiteral("woerter/ohr.svg"), QSize(96, 96));
    HörenStartwort = knopf(this, QStringLiteral("HörenStartwort"), QRect(80, 150, 48, 48), QStringLiteral("Startwort anhören"));
    HörenZielwort = knopf(this, QStringLiteral("HörenZielwort"), QRect(672, 150, 48, 48), QStringLiteral("Zielwort anhören"));
    HörenStartwort->setPicture(ohr);
    HörenZielwort->setPicture(ohr);
    HörenStartwort->MouseDown = [this] { HörenStartwort_MouseDown(); };
    HörenZielwort->MouseDown = [this] { HörenZielwort_MouseDown(); };
}

void verwandeln::buchstabenAnlegen() {
    // The offered letters in a column with their switches, above the frame.
    for (int k = 1; k <= 4; ++k) {
        // Rows lie 52 pixels apart: switch 1 at y 16, switch 4 at y 172.
        const int y = 16 + (k - 1) * 52;
        schalter[k] = knopf(this, feldName(QStringLiteral("schalter"), k), QRect(300, y, 44, 48));
        schalter[k]->MouseDown = [this, k] { schalter_MouseDown(k); };
        Label2[k] = buchstabenfeld(this, feldName(QStringLiteral("Label2"), k), QRect(350, y + 2, 44, 44));
        Label2[k]->setCursor(zeigeHand());
        Label2[k]->MouseDown = [this, k] { Label2_MouseDown(k); };
    }
    // The flight path: three labels beside each offered letter, then down to the marker.
    for (int i = 0; i < 14; ++i) {
        Label3[i] = neuesLabel(this, feldName(QStringLiteral("Label3"), i), QString(), schrift(QStringLiteral("QuarzN"), 24),
                               Qt::black, Qt::AlignCenter);
        Label3[i]->setTextFormat(Qt::PlainText);
        // Path index i belongs to offered letter i / 3 + 1, with three columns at x 400, 430 and
        // 460, each 12 pixels lower. For example, i = 5 sits at (460, 94). Indices 12 and 13 lead
        // left along y 214 towards Label4.
        const QPoint ort = i < 12 ? QPoint(400 + (i % 3) * 30, 18 + (i / 3) * 52 + (i % 3) * 12)
                                  : QPoint(i == 12 ? 420 : 378, 214);
        Label3[i]->setGeometry(QRect(ort, QSize(44, 44)));
        Label3[i]->hide();
    }
    // Holds the letter that the placed letter replaced, so the back lever can return it.
    Label4 = buchstabenfeld(this, QStringLiteral("Label4"), QRect(262, 214, 44, 44));
    farben(Label4, QColor(255, 250, 220), Qt::black);

    Wortrahmen = new QFrame(this);
    Wortrahmen->setObjectName(QStringLiteral("Wortrahmen"));
    Wortrahmen->setGeometry(MitteLinks, kRahmenY, 6 * kBox, 50);
    for (int j = 1; j <= 6; ++j) {
        // The boxes are children of the frame, so moving the frame moves the whole word.
        label1[j] = buchstabenfeld(Wortrahmen, feldName(QStringLiteral("label1"), j), QRect((j - 1) * kBox, 2, kBox, 46));
        label1[j]->setCursor(zeigeHand());
        label1[j]->MouseDown = [this, j] { label1_MouseDown(j); };
    }
}

// The arrows, back, check, task and lever.
void verwandeln::knoepfeAnlegen() {
    LinksRechts[0] = knopf(this, QStringLiteral("LinksRechts(0)"), QRect(170, 330, 50, 76), QStringLiteral("nach rechts"));
    LinksRechts[1] = knopf(this, QStringLiteral("LinksRechts(1)"), QRect(480, 330, 50, 76), QStringLiteral("nach links"));
    LinksRechts[0]->MouseDown = [this] { LinksRechts_MouseDown(0); };
    LinksRechts[1]->MouseDown = [this] { LinksRechts_MouseDown(1); };
    Rückwärts = knopf(this, QStringLiteral("Rückwärts"), QRect(326, 330, 50, 76), QStringLiteral("zurück"));
    Rückwärts->MouseDown = [this] { Rückwärts_MouseDown(); };
    kontrolle = knopf(this, QStringLiteral("kontrolle"), QRect(630, 256, 90, 60), QStringLiteral("prüfen"));
    kontrolle->MouseDown = [this] { kontrolle_MouseDown(); };
    imgAufgabe = knopf(this, QStringLiteral("imgAufgabe"), QRect(14, 300, 62, 78), QStringLiteral("Aufgabe"));
    imgAufgabe->Click = [this] { imgAufgabe_Click(); };
    Image5 = bild(this, QStringLiteral("Image5"), QRect(616, 206, 88, 46));
    imgHebel = bild(this, QStringLiteral("imgHebel"), QRect(722, 160, 50, 76));
    // Neu has the same geometry as imgHebel and takes its clicks, while imgHebel only shows the
    // lever pictures.
    Neu = knopf(this, QStringLiteral("Neu"), imgHebel->geometry(), QStringLiteral("neue Aufgabe"));
    Neu->MouseDown = [this] { Neu_MouseDown(); };
}

// The lamps of the stage, the stage and the child's name.
void verwandeln::lampenAnlegen() {
    LampeAktiv = Kunstbild(QStringLiteral("woerter/LampeAktiv.svg"), QSize(28, 28));
    LampeInaktiv = Kunstbild(QStringLiteral("woerter/LampeInaktiv.svg"), QSize(28, 28));
    augeAuf = Kunstbild(QStringLiteral("woerter/augeAuf.svg"), QSize(180, 120));
    augeZu = Kunstbild(QStringLiteral("woerter/augeZu.svg"), QSize(180, 120));
    for (int i = 1; i <= 10; ++i) Lampe[i] = bild(this, feldName(QStringLiteral("Lampe"), i), QRect(180 + (i - 1) * 36, 452, 28, 28));
    lblLevel = neuesLabel(this, QStringLiteral("lblLevel"), QString(), schrift(QStringLiteral("Arial"), 18, true), QColor(0, 160, 0),
                          Qt::AlignCenter);
    lblLevel->setAutoFillBackground(true);
    farben(lblLevel, kWeiss, QColor(0, 160, 0));
    lblLevel->setGeometry(560, 448, 44, 36);
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 16, true), QColor(0, 0, 90));
    lblKind->setGeometry(180, 500, 300, 32);
}

// The frame's x is the slide state that the arrow bounds are checked against.
int verwandeln::rahmenLinks() const { return Wortrahmen->x(); }

// ---- lifecycle

void verwandeln::Form_Load() {
    // Loads the saved state, then the level range and lamps, and only then empties the machine and
    // draws the first task.
    zentrieren(this);
    hintergrundLaden(QStringLiteral("screens\\verwandeln.bmp"), QColor(90, 140, 90));
    lblKind->setText(AktuellesKind);
    buchstabenmodus_ = KindEinstellungen().zahlOder(KindEinstellungen::Buchstabenmodus, KindEinstellungen::GrossUndKlein);
    imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    kontrolle->setPicture(augeAuf);
    for (int k = 1; k <= 4; ++k) schalter[k]->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    // The right arrow rests on lever picture 2 and switches to 3 while pulled. The other levers
    // use 0 and 1.
    LinksRechts[0]->setPicture(bilder::bild(QStringLiteral("imgHebel"), 2));
    LinksRechts[1]->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    Rückwärts->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    try {
        stand_ = standLesen(standPfad());
    } catch (const LaufzeitFehler&) {
        stand_ = {};
    }
    StufenbereichLaden();
    const int stufe = stufeImBereich(stand_.stufe);
    // The lamps are hidden altogether at the highest level.
    for (auto* l : Lampe) l->setVisible(stufe < HoechsteStufe);
    const int punkte = stand_.punkte.ganzzahl();
    for (int i = 1; i <= 10; ++i) Lampe[i]->setPicture(i <= punkte ? LampeAktiv : LampeInaktiv);
    lblLevel->setText(QString::number(stufe));
    MaschineLeeren();
    AufgabeWechseln();
}

void verwandeln::Form_Activate() {
    // Only the font family changes; each label keeps its own size. An empty setting name falls
    // back to QuarzN.
    SchriftName = KindEinstellungen::schriftName(KindEinstellungen().zahlOder(KindEinstellungen::Schriftart, 0));
    if (SchriftName.isEmpty()) SchriftName = QStringLiteral("QuarzN");
    auto setze = [](QWidget* w) {
        QFont f = w->font();
        f.setFamily(SchriftName);
        w->setFont(f);
    };
    for (auto* l : Label2) setze(l);
    for (auto* l : label1) setze(l);
    for (auto* l : Label3) setze(l);
    setze(Label4);
    setze(lblKind);
}

// Plays the pieces in order and stops at the first one that fails. False means the sequence was
// cut short.
bool verwandeln::stuecke(std::initializer_list<QString> namen) {
    for (const QString& n : namen)
        if (!stueck(n)) return false;
    return true;
}

double verwandeln::ziehen() {
    zufallSäen();
    return zufall();
}

// ---- the task

void verwandeln::StufenbereichLaden() { bereich_ = stufenbereich(stufeImBereich(stand_.stufe)); }

void verwandeln::rahmenSetzen(int links) { Wortrahmen->move(links, kRahmenY); }

// Marker 3 is the box that lies under the marker when the frame is at MitteLinks. Every box and
// the parked letter are cleared, and the offered letters get their visible colour back.
void verwandeln::MaschineLeeren() {
    marker_ = 3;
    rahmenSetzen(MitteLinks);
    StufenbereichLaden();
    for (auto* l : label1) {
        l->hide();
        l->clear();
        farben(l, kWeiss, Qt::black);
    }
    for (auto* l : Label2) {
        l->clear();
        farben(l, kWeiss, kBuchstabe);
    }
    for (auto* l : Label3) {
        l->clear();
        l->hide();
    }
    for (QString& d : a_.ablenker) d.clear();
    Label4->clear();
    platziert_ = false;
}

void verwandeln::AufgabeWechseln() {
    // The finished task's counters are written before they are reset below, since
    // StatistikSchreiben reads them.
    if (bearbeitet_) StatistikSchreiben();
    geloest_ = bearbeitet_ = false;
    fehlversuche_ = stellenfehler_ = buchstabenfehler_ = 0;
    letztePruefung_ = 0;
    hebelBlockiert_ = 0;
    AufgabeWählen();
    WörterBilden();
    AufgabeZeigen();
}

void verwandeln::AufgabeWählen() {
    MaschineLeeren();
    const int stufe = stufeImBereich(stand_.stufe);
    int zeile = zeileZiehen(stufe, ziehen());
    // Redraws up to 1000 times to avoid repeating the previous row. If the same row still comes
    // up, it steps to the next row, wrapping from bereich_.letzte back to bereich_.erste.
    for (int versuche = 0; zeile == vorherigeZeile_ && versuche < 1000; ++versuche) zeile = zeileZiehen(stufe, ziehen());
    if (zeile == vorherigeZeile_) zeile = zeile == bereich_.letzte ? bereich_.erste : zeile + 1;
    vorherigeZeile_ = zeile;
    a_.zeile = zeile;
    // floor(2 × r) + 1 gives 1 or 2. WörterBilden treats every value other than 2 as 1.
    startNr_ = int(std::floor(2 * ziehen())) + 1;
    gesprochen_ = false;
}

void verwandeln::WörterBilden() {
    a_ = Verwandeln::aufgabe(a_.zeile, startNr_ == 2 ? 2 : 1, buchstabenmodus_);
    wortlaenge_ = int(a_.startwort.size());
    // The left bound of the frame depends on the start word's length.
    linkeGrenze_ = linkeGrenze(wortlaenge_);
}

void verwandeln::AufgabeZeigen() {
    Image5->setPicture(bilder::bild(QStringLiteral("vMeter"), 0));
    for (int j = 1; j <= 6; ++j) {
        // Boxes beyond the word's length get empty text and are hidden, so WortAblesen reads only
        // the word.
        label1[j]->setText(j <= wortlaenge_ ? a_.startwort.mid(j - 1, 1) : QString());
        label1[j]->setVisible(j <= wortlaenge_);
    }
    marker_ = 3;
    // Picks the switch for the target letter. The three distractors fill the other switches in
    // order.
    const int k = std::clamp(int(std::floor(4 * ziehen())) + 1, 1, 4);
    Label2[k]->setText(a_.zielbuchstabe);
    int d = 0;
    for (int i = 1; i <= 4; ++i)
        if (i != k) Label2[i]->setText(a_.ablenker[d++]);
    StartZielBild[0]->setPicture(QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder\\dg_%1.gif").arg(a_.startwort)))));
    StartZielBild[1]->setPicture(QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder\\dg_%1.gif").arg(a_.zielwort)))));
}

void verwandeln::WortAblesen() {
    aktuellesWort_.clear();
    // Joins the texts of all six boxes. Empty boxes add nothing, so wortlaenge_ becomes the
    // current word's length.
    for (auto* l : label1) aktuellesWort_ += l->text();
    wortlaenge_ = int(aktuellesWort_.size());
}

void verwandeln::kaestenFaerben(const QColor& farbe) {
    for (int j = 1; j <= wortlaenge_ && j <= 6; ++j) farben(label1[j], farbe, Qt::black);
}

void verwandeln::buchstabeFarbe(int k, bool sichtbar) {
    // Hides the letter by giving its text the white background colour. Label2_MouseDown reads this
    // as no letter.
    farben(Label2[k], kWeiss, sichtbar ? kBuchstabe : kWeiss);
}

// ---- the machine's handlers

void verwandeln::LinksRechts_MouseDown(int index) {
    // While a letter is placed the arrows refuse, and hebelBlockiert_ makes the robot tell the
    // child to turn the word back.
    if (platziert_) {
        spielen(ablage(QStringLiteral("wav\\hebelkaputt.wav")));
        hebelBlockiert_ = 1;
        return;
    }
    const int links = rahmenLinks();
    // Index 1 slides the word left, down to linkeGrenze_; index 0 slides it right, up to
    // RechteGrenze.
    const bool geht = index == 1 ? links > linkeGrenze_ : links < RechteGrenze;
    if (!geht) {
        spielenUndWartenGanz(ablage(QStringLiteral("wav\\hebelkaputt.wav")));
        return;
    }
    spielen(ablage(QStringLiteral("wav\\hebel.wav")));
    LinksRechts[index]->setPicture(bilder::bild(QStringLiteral("imgHebel"), index == 1 ? 1 : 3));
    // If the wait fails, the frame stays where it is and the lever keeps its pulled picture.
    if (!warten(0.3)) return;
    LinksRechts[index]->setPicture(bilder::bild(QStringLiteral("imgHebel"), index == 1 ? 0 : 2));
    if (index == 1) {
        rahmenSetzen(rahmenLinks() - Schritt);
        // Sliding left brings the next box under the marker. For example, marker 3 becomes 4.
        ++marker_;
    } else {
        rahmenSetzen(rahmenLinks() + Schritt);
        --marker_;
    }
}

void verwandeln::schalter_MouseDown(int k) {
    if (platziert_) {
        spielen(ablage(QStringLiteral("wav\\hebelkaputt.wav")));
        hebelBlockiert_ = 1;
        return;
    }
    spielen(ablage(QStringLiteral("wav\\hebel.wav")));
    schalter[k]->setPicture(bilder::bild(QStringLiteral("imgHebel"), 1));
    if (!warten(0.3)) return;
    schalter[k]->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    // Set before the flight, so the other levers are blocked while its waits run.
    platziert_ = true;
    gewaehlterSchalter_ = k;
    gewaehlterBuchstabe_ = Label2[k]->text();
    buchstabeFarbe(k, false);
    // For switch 2 the letter flies through path labels 3 to 13.
    for (int i = 3 * (k - 1); i <= 13; ++i) {
        Label3[i]->setText(gewaehlterBuchstabe_);
        Label3[i]->show();
        if (!warten(0.05)) return;
        Label3[i]->hide();
        Label3[i]->clear();
    }
    const int m = std::clamp(marker_, 1, 6);
    // The box's old letter is parked in Label4 before the new letter goes in.
    Label4->setText(label1[m]->text());
    label1[m]->clear();
    if (!warten(0.05)) return;
    label1[m]->setText(gewaehlterBuchstabe_);
    // The second blink runs only if every earlier wait finished.
    if (!warten(0.1) || !AugeBlinzeln()) return;
    AugeBlinzeln();
}

bool verwandeln::AugeBlinzeln() {
    kontrolle->setPicture(augeZu);
    if (!warten(0.1)) return false;
    kontrolle->setPicture(augeAuf);
    return warten(0.2);
}

void verwandeln::Rückwärts_MouseDown() {
    if (!platziert_) {
        spielen(ablage(QStringLiteral("wav\\hebelkaputt.wav")));
        return;
    }
    // Undoing a placement clears the last check result and the lever block, so the robot's hints
    // start over.
    letztePruefung_ = 0;
    hebelBlockiert_ = 0;
    spielen(ablage(QStringLiteral("wav\\hebel.wav")));
    Rückwärts->setPicture(bilder::bild(QStringLiteral("imgHebel"), 1));
    if (!warten(0.3)) return;
    Rückwärts->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    kaestenFaerben(kWeiss);
    // The marker cannot move while a letter is placed, so this is the same box the letter went
    // into.
    const int m = std::clamp(marker_, 1, 6);
    const QString zurueck = Label4->text();
    Label4->clear();
    if (!warten(0.05)) return;
    label1[m]->setText(zurueck);
    const int k = std::clamp(gewaehlterSchalter_, 1, 4);
    // The flight runs in reverse, from 13 back to the switch's first path label.
    for (int i = 13; i >= 3 * (k - 1); --i) {
        Label3[i]->setText(gewaehlterBuchstabe_);
        Label3[i]->show();
        if (!warten(0.05)) return;
        Label3[i]->hide();
        Label3[i]->clear();
    }
    buchstabeFarbe(k, true);
    platziert_ = false;
}

void verwandeln::kontrolle_MouseDown() {
    spielen(ablage(QStringLiteral("wav\\auge.wav")));
    if (!AugeBlinzeln()) return;
    // With nothing placed, the eye only has the robot repeat the task.
    if (!platziert_) {
        if (!RoboterSpricht() || !warten(MM::WaDa(DatenablagePfad + QStringLiteral("wav\\roboter.wav"))) ||
            !AufgabeVorsprechen())
            return;
        RoboterFertig();
        return;
    }
    // Marks the task as worked on, so its statistics are written when the task changes or the
    // program ends.
    bearbeitet_ = true;
    if (marker_ != a_.stelle) {
        kaestenFaerben(kRot);
        // After a solve, further wrong checks no longer count. The meter picture stops at 4.
        if (!geloest_) {
            ++fehlversuche_;
            ++stellenfehler_;
            Image5->setPicture(bilder::bild(QStringLiteral("vMeter"), std::min(fehlversuche_, 4)));
        }
        // 1 means a wrong position and 2 a wrong letter. imgAufgabe_Click picks its hint from
        // these values.
        letztePruefung_ = 1;
        stuecke({QStringLiteral("kenneichnicht"), QStringLiteral("welchestelleindemwort"), a_.startwort,
                 QStringLiteral("andersklingtalsin"), a_.zielwort});
        return;
    }
    WortAblesen();
    if (aktuellesWort_ != a_.zielwort) {
        kaestenFaerben(kRot);
        if (!geloest_) {
            ++fehlversuche_;
            ++buchstabenfehler_;
            Image5->setPicture(bilder::bild(QStringLiteral("vMeter"), std::min(fehlversuche_, 4)));
        }
        letztePruefung_ = 2;
        stuecke({QStringLiteral("duhastdaswort"), a_.startwort, QStringLiteral("nichtin"), a_.zielwort,
                 QStringLiteral("verwandeltsondernin"), aktuellesWort_, QStringLiteral("stelleschongefunden")});
        return;
    }
    kaestenFaerben(kGruen);
    letztePruefung_ = 0;
    // Read before geloest_ is set: only a first solve without any failed check earns points.
    const bool belohnen = !geloest_ && fehlversuche_ == 0;
    geloest_ = true;
    if (!spielenUndWartenGanz(ablage(QStringLiteral("wav\\richtig.wav"))) || !wort(a_.zielwort)) return;
    // this-> is needed because the local bool hides the method's name.
    if (belohnen) this->belohnen();
}

bool verwandeln::belohnen() {
    // The file is written and closed before the animation, whose waits let other handlers run.
    bool aufstieg = false;
    try {
        // Updates stand_ and its file, and returns whether the level rose. On failure the error is
        // reported and no animation runs.
        aufstieg = Verwandeln::belohnen(standPfad(), stand_);
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);
        return true;
    }
    // At the highest level, without a rise, the display stays as it is.
    if (stufeImBereich(stand_.stufe) >= HoechsteStufe && !aufstieg) return true;
    if (aufstieg) {
        belohnung_ = true;
        struct Ende {
            bool& b;
            // Resets belohnung_ on every return, early ones included. Neu and the door ignore
            // clicks while it is set.
            ~Ende() { b = false; }
        } ende{belohnung_};
        // The old level stays on show while the lamps go out; the new one comes with the blinking.
        Lampe[10]->setPicture(LampeAktiv);
        for (int i = 1; i <= 10; ++i) {
            bildZeigen(Lampe[i], LampeInaktiv);
            Klang::spielenBlockierend(DatenablagePfad + QStringLiteral("wav\\points.wav"));
            if (!warten(0.1)) return false;
        }
        for (int i = 0; i < 5; ++i) {
            lblLevel->clear();
            if (!warten(0.1)) return false;
            lblLevel->setText(QString::number(stufeImBereich(stand_.stufe)));
            lblLevel->repaint();
            Klang::spielenBlockierend(DatenablagePfad + QStringLiteral("wav\\points2.wav"));
            if (!warten(0.1)) return false;
        }
        StufenbereichLaden();
    }
    // Shows the new points below the highest level, or after a rise.
    if (stufeImBereich(stand_.stufe) < HoechsteStufe || aufstieg) return LEDAnzeige();
    return true;
}

bool verwandeln::LEDAnzeige() {
    lblLevel->setText(QString::number(stufeImBereich(stand_.stufe)));
    const int punkte = stand_.punkte.ganzzahl();
    // All lamps go out, then lamps 1 to punkte are lit.
    for (auto* l : Lampe) l->setPicture(LampeInaktiv);
    for (int i = 1; i <= punkte && i <= 10; ++i) Lampe[i]->setPicture(LampeAktiv);
    // With 0 points, or more than 10, no lamp blinks.
    if (punkte <= 0 || punkte > 10) return true;
    for (int i = 0; i < 3; ++i) {
        // The newest lit lamp blinks three times.
        Lampe[punkte]->setPicture(LampeInaktiv);
        spielen(ablage(QStringLiteral("wav\\Points.wav")));
        if (!warten(0.1)) return false;
        Lampe[punkte]->setPicture(LampeAktiv);
        spielen(ablage(QStringLiteral("wav\\Points.wav")));
        if (!warten(0.1)) return false;
    }
    return true;
}

bool verwandeln::AufgabeVorsprechen() {
    // Set before speaking, so the robot does not start with the task again even if the speech is
    // cut short.
    gesprochen_ = true;
    return stuecke({QStringLiteral("verwandle"), a_.startwort, QStringLiteral("in"), a_.zielwort});
}

bool verwandeln::RoboterSpricht() {
    imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 1));
    return spielenUndWartenGanz(ablage(QStringLiteral("wav\\roboter.wav")));
}

void verwandeln::RoboterFertig() { imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 0)); }

void verwandeln::imgAufgabe_Click() {
    if (!RoboterSpricht()) return;
    WortAblesen();
    // The first matching branch wins. The word is already right and not yet checked: tell the
    // child to use the eye. Already solved: play the lilahebel piece.
    if (aktuellesWort_ == a_.zielwort && hebelBlockiert_ == 0 && !geloest_) {
        if (!stuecke({QStringLiteral("hastdu"), a_.startwort, QStringLiteral("in"), a_.zielwort, QStringLiteral("verwandelt"),
                      QStringLiteral("auge")}))
            return;
    } else if (aktuellesWort_ == a_.zielwort && hebelBlockiert_ == 0) {
        if (!stueck(QStringLiteral("lilahebel"))) return;
    } else if (!gesprochen_ && !platziert_) {
        if (!AufgabeVorsprechen()) return;
    } else if (hebelBlockiert_ == 1 && platziert_) {
        if (!stuecke({QStringLiteral("wortzurückin"), a_.startwort})) return;
        hebelBlockiert_ = 0;
    } else if (letztePruefung_ == 0 && marker_ == a_.stelle) {
        QLabel* k = label1[std::clamp(a_.stelle, 1, 6)];
        farben(k, kGelb, Qt::black);
        if (!stuecke({QStringLiteral("welcherbuchstabe"), a_.zielwort, QStringLiteral("heißt")})) return;
        farben(k, kWeiss, Qt::black);
        if (!stueck(QStringLiteral("sucherichtigenbuchstaben"))) return;
    } else if (letztePruefung_ == 0) {
        if (!stuecke({QStringLiteral("welchestelleindemwort"), a_.zielwort, QStringLiteral("andersklingtalsin"), a_.startwort,
                      QStringLiteral("verschiebedaswort")}))
            return;
    } else if (letztePruefung_ == 1) {
        if (!stuecke({QStringLiteral("wortzurückin"), a_.startwort})) return;
    } else {
        if (!stuecke({QStringLiteral("wortzurückin"), a_.startwort, QStringLiteral("dannsucherichtigenbuchstaben")})) return;
    }
    RoboterFertig();
}

void verwandeln::HörenStartwort_MouseDown() { wort(a_.startwort); }

void verwandeln::HörenZielwort_MouseDown() { wort(a_.zielwort); }

void verwandeln::label1_MouseDown(int j) {
    const QString b = label1[j]->text();
    // Plays the sound file named after the box's letter.
    if (!b.isEmpty()) spielenUndWartenGanz(ablage(QStringLiteral("wav\\") + b + QStringLiteral(".wav")));
}

void verwandeln::Label2_MouseDown(int k) {
    const QPalette p = Label2[k]->palette();
    // Empty letters and hidden letters (text colour equal to the background) play nothing.
    if (Label2[k]->text().isEmpty() || p.color(QPalette::WindowText) == p.color(QPalette::Window)) return;
    spielen(ablage(QStringLiteral("wav\\") + Label2[k]->text() + QStringLiteral(".wav")));
}

void verwandeln::Neu_MouseDown() {
    if (belohnung_) return;
    spielen(ablage(QStringLiteral("wav\\hebel.wav")));
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 1));
    if (!warten(0.3)) return;
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
    // Checked again after the wait, because a reward may have started during it.
    if (belohnung_) return;
    // Counts skipped unsolved tasks. The count is reset only after a successful write, so a failed
    // write carries it to the next one.
    if (!geloest_) ++skipsOffen_;
    AufgabeWechseln();
}

void verwandeln::StatistikSchreiben() {
    Aufgabenstatistik s;
    s.geloest = geloest_;
    s.fehlversuche = fehlversuche_;
    s.stellenfehler = stellenfehler_;
    s.buchstabenfehler = buchstabenfehler_;
    try {
        Verwandeln::statistikSchreiben(standPfad(), s, skipsOffen_);
        skipsOffen_ = 0;
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);  // the task goes on
    }
    // Cleared even when writing fails, so this task's statistics are not written again.
    bearbeitet_ = false;
}

// The program ends: the door's statistics of a task worked on.
void verwandeln::arbeitSichern() {
    if (bearbeitet_) StatistikSchreiben();
}

// Before its sound the door stores the statistics of a task worked on (arbeitSichern()).
void verwandeln::imgende_MouseDown() {
    // The door cannot be used while the reward animation runs.
    if (belohnung_) return;
    türGehen(imgende);
}
