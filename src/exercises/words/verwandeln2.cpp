/*
 * The word-chain exercise window: the child changes one letter of a word at a time and the
 * dictionary decides whether the result continues the chain. The constructor builds the controls
 * in stacking order from hidden picture holders. Form_Load reads the letter mode and the stored
 * statistics, and Form_Activate builds the dictionary and picks a start word. After that, schalter
 * drops a letter into the cursor tile, Rückwärts takes it back, kontrolle checks the word and on
 * success appends it to List1 and makes the found row the current word, and Neu starts over.
 * Handlers share the laufend_ counter so that clicks arriving during an animation are ignored.
 */
#include "exercises/words/verwandeln2.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/bilder.h"
#include "core/global.h"
#include "core/sprachausgabe.h"
#include "exercises/words/einstverwandeln2.h"
#include "exercises/words/wortkettenbilder.h"
#include "konto/kindeinstellungen.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/schriften.h"
#include "platform/steuerelemente.h"
#include "platform/vorarbeit.h"

// A QLabel that calls MouseDown on a left-button press and then passes the event on to QLabel, so
// the label's normal handling still runs.
class KlickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && MouseDown) MouseDown();
        QLabel::mousePressEvent(e);
    }
};

namespace {
// Tile colours: white at rest, yellow for an unchanged word, red for an unknown word, green for an
// accepted one.
const QColor kWeiss(255, 255, 255), kGrau(128, 128, 128), kGelb(255, 255, 0), kRot(255, 0, 0), kGruen(0, 255, 0);
// Each tile is 41 pixels wide with a 4-pixel gap, so one lever pull shifts the frame by exactly
// one tile.
constexpr int kKachelAbstand = 45;
constexpr int kRahmenStart = 163;                            // left edge of the frame with the cursor on tile 3
// Tile n's left edge lies at Rahmenlinks + (n-1)·45. With the frame at 163, tile 3 is at 163 + 90
// = 253 (the drop point); at 28, tile 6 is at 28 + 225 = 253; at 253, tile 1 is.
constexpr int kRahmenRechtsGrenze = 28, kRahmenLinksGrenze = 253;  // tile 6 and tile 1 under the drop point
constexpr int kAbwurfX = 253;                                // the drop point
// Flight slot k lies at y = 40 + 15·k for k = 0..15. Lever i starts its letter at slot (i-1)·3, so
// lever 6 starts at slot 15, directly above the word.
constexpr int kFlugOben = 40, kFlugAbstand = 15;             // flight positions 0..15; six levers fit the panel
constexpr int kRahmenOben = 316;
// StartwortWählen draws a position in 0..155 from this count.
constexpr int kStartwoerter = 156;                           // the highest start position plus one

// Copies the label's palette, changes one role and writes it back. For the Window role the colour
// shows only when autoFillBackground is on, which kachel and wertLabel set.
void faerben(QLabel* l, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette p = l->palette();
    p.setColor(rolle, farbe);
    l->setPalette(p);
}

// Holds a count up for the length of a handler.
struct Laeuft {
    int& n;
    explicit Laeuft(int& z) : n(z) { ++n; }
    ~Laeuft() { --n; }
};

// A letter tile: centred bold text, white background, black text. Its parent sets where it sits.
KlickLabel* kachel(QWidget* eltern, const QString& name, int punkte) {
    auto* l = new KlickLabel(eltern);
    l->setObjectName(name);
    l->setFont(schrift(QStringLiteral("QuarzN"), punkte, true));
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    faerben(l, QPalette::Window, kWeiss);
    faerben(l, QPalette::WindowText, Qt::black);
    return l;
}

Bild* bild(QWidget* eltern, const QString& name, const QPixmap& p, QRect wo) {
    return neuesBild(eltern, name, {.bild = p, .stretch = true, .pixel = wo});
}

// A counter display with a slightly translucent white background, starting at "0".
QLabel* wertLabel(QWidget* eltern, const QString& name, QRect wo) {
    auto* l = neuesLabel(eltern, name, QStringLiteral("0"), schrift(QStringLiteral("Arial"), 16, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    l->setAutoFillBackground(true);
    faerben(l, QPalette::Window, QColor(255, 255, 255, 220));
    l->setGeometry(wo);
    return l;
}
}  // namespace

Verwandeln2::Verwandeln2() : Uebungsfenster(QStringLiteral("Verwandeln2")) {
    setWindowTitle(QStringLiteral("Wörterkette"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    // The order of building is the stacking order of the controls.
    bilderHalten();
    wortBauen();
    angebotBauen();
    hebelBauen();
    roboterUndTuerBauen();
    ketteBauen();
}

// The hidden holders of the pictures the controls take.
void Verwandeln2::bilderHalten() {
    // Each holder is a hidden Bild kept only to carry a picture. Handlers swap pictures by reading
    // from these holders.
    auto halter = [this](const char* name, const QPixmap& p) {
        return neuesBild(this, QString::fromUtf8(name), {.bild = p, .versteckt = true});
    };
    const auto eigen = [](const char* n) { return Wortkettenbild(QString::fromUtf8(n)); };
    BstHebelAktiv = halter("BstHebelAktiv", eigen("BstHebelAktiv"));
    BstHebelRuhe = halter("BstHebelRuhe", eigen("BstHebelRuhe"));
    TranspHebelLiAktiv = halter("TranspHebelLiAktiv", eigen("TranspHebelLiAktiv"));
    TranspHebelLiRuhe = halter("TranspHebelLiRuhe", eigen("TranspHebelLiRuhe"));
    TranspHebelReAktiv = halter("TranspHebelReAktiv", eigen("TranspHebelReAktiv"));
    TranspHebelReRuhe = halter("TranspHebelReRuhe", eigen("TranspHebelReRuhe"));
    RückHebelAktiv = halter("RückHebelAktiv", eigen("RückHebelAktiv"));
    RückHebelRuhe = halter("RückHebelRuhe", eigen("RückHebelRuhe"));
    augeZu = halter("augeZu", eigen("augeZu"));
    augeAuf = halter("augeAuf", eigen("augeAuf"));
    infobotZu = halter("infobotZu", eigen("infobotZu"));
    infobotAuf = halter("infobotAuf", eigen("infobotAuf"));
    Image2 = halter("Image2", bilder::bild(QStringLiteral("imgHebel"), 1));
    Image3 = halter("Image3", bilder::bild(QStringLiteral("imgHebel"), 0));
    imgRobogrün = halter("imgRobogrün", bilder::bild(QStringLiteral("roboter"), 1));
    imgRoborot = halter("imgRoborot", bilder::bild(QStringLiteral("roboter"), 0));
    imgTürauf = halter("imgTürauf", bilder::bild(QStringLiteral("imgTür"), 0));
    imgTürzu = halter("imgTürzu", bilder::bild(QStringLiteral("imgTür"), 1));
}

// The word: six tiles in a frame that slides under the drop point, and the tile that takes the old letter.
void Verwandeln2::wortBauen() {
    // The frame is 6·45 = 270 wide. The tiles are its children, so moving the frame moves all six
    // tiles together.
    Wortrahmen = new QFrame(this);
    Wortrahmen->setObjectName(QStringLiteral("Wortrahmen"));
    Wortrahmen->setGeometry(kRahmenStart, kRahmenOben, 6 * kKachelAbstand, 58);
    for (int i = 1; i <= 6; ++i) {
        label1[i] = kachel(Wortrahmen, feldName(QStringLiteral("label1"), i), 30);
        label1[i]->setGeometry((i - 1) * kKachelAbstand, 0, 41, 58);
        label1[i]->setCursor(zeigeHand());
        // i is captured by value, so each tile reports its own index.
        label1[i]->MouseDown = [this, i] { label1_MouseDown(i); };
    }
    // Sits below the drop point and shows the letter that the dropped one displaced, so that
    // Rückwärts can put it back.
    Label4 = kachel(this, QStringLiteral("Label4"), 22);
    Label4->setGeometry(kAbwurfX + 2, kRahmenOben + 76, 38, 44);
    faerben(Label4, QPalette::Window, QColor(230, 230, 230));
}

// The offered letters with their levers, and the column the letters fly down.
void Verwandeln2::angebotBauen() {
    for (int k = 0; k <= 15; ++k) {
        Label3[k] = kachel(this, feldName(QStringLiteral("Label3"), k), 22);
        // Each slot is 34 high with a 15-pixel spacing, so neighbouring slots overlap. fliegen
        // shows only one slot at a time.
        Label3[k]->setGeometry(kAbwurfX + 2, kFlugOben + k * kFlugAbstand - 4, 38, 34);
        Label3[k]->hide();
    }
    for (int i = 1; i <= 6; ++i) {
        // Levers are 45 pixels apart. For example, i = 2 gives y = 85, the same height as flight
        // slot 3, where that lever's letter starts falling.
        const int y = kFlugOben + (i - 1) * 3 * kFlugAbstand;
        Label2[i] = kachel(this, feldName(QStringLiteral("Label2"), i), 24);
        Label2[i]->setGeometry(kAbwurfX + 52, y - 6, 40, 40);
        faerben(Label2[i], QPalette::WindowText, kGrau);
        Label2[i]->setCursor(zeigeHand());
        Label2[i]->MouseDown = [this, i] { Label2_MouseDown(i); };
        schalter[i] = bild(this, feldName(QStringLiteral("schalter"), i), BstHebelRuhe->Picture(), QRect(kAbwurfX + 98, y - 10, 70, 48));
        schalter[i]->setCursor(zeigeHand());
        schalter[i]->MouseDown = [this, i] { schalter_MouseDown(i); };
    }
}

// The levers below the word, the eye and the lever for a new chain.
void Verwandeln2::hebelBauen() {
    LinksRechts[0] = bild(this, feldName(QStringLiteral("LinksRechts"), 0), TranspHebelLiRuhe->Picture(), QRect(150, 440, 60, 90));
    LinksRechts[1] = bild(this, feldName(QStringLiteral("LinksRechts"), 1), TranspHebelReRuhe->Picture(), QRect(336, 440, 60, 90));
    Rückwärts = bild(this, QStringLiteral("Rückwärts"), RückHebelRuhe->Picture(), QRect(450, 440, 60, 90));
    LinksRechts[0]->setToolTip(QStringLiteral("nach links"));
    LinksRechts[1]->setToolTip(QStringLiteral("nach rechts"));
    Rückwärts->setToolTip(QStringLiteral("zurücknehmen"));
    for (int i = 0; i <= 1; ++i) {
        LinksRechts[i]->setCursor(zeigeHand());
        LinksRechts[i]->MouseDown = [this, i] { LinksRechts_MouseDown(i); };
    }
    Rückwärts->setCursor(zeigeHand());
    Rückwärts->MouseDown = [this] { Rückwärts_MouseDown(); };

    kontrolle = bild(this, QStringLiteral("kontrolle"), augeAuf->Picture(), QRect(560, 318, 90, 56));
    kontrolle->setCursor(zeigeHand());
    kontrolle->setToolTip(QStringLiteral("prüfen"));
    kontrolle->MouseDown = [this] { kontrolle_MouseDown(); };

    imgHebel = bild(this, QStringLiteral("imgHebel"), Image3->Picture(), QRect(690, 300, 63, 95));
    // Neu has an empty picture and the same rectangle as imgHebel. Because it is built later it
    // lies on top, takes the clicks, and lets imgHebel's picture show through.
    Neu = bild(this, QStringLiteral("Neu"), QPixmap(), QRect(690, 300, 63, 95));
    Neu->setCursor(zeigeHand());
    Neu->setToolTip(QStringLiteral("neue Kette"));
    Neu->MouseDown = [this] { Neu_MouseDown(); };
}

// The prompt robot, the word's explaining robot and the door.
void Verwandeln2::roboterUndTuerBauen() {
    imgAufgabe = bild(this, QStringLiteral("imgAufgabe"), imgRoborot->Picture(), QRect(24, 24, 62, 78));
    imgAufgabe->setCursor(zeigeHand());
    // The robots react to Click, while the levers, tiles and door react to MouseDown.
    imgAufgabe->Click = [this] { imgAufgabe_Click(); };
    Infobot = bild(this, QStringLiteral("Infobot"), infobotAuf->Picture(), QRect(26, 150, 60, 75));
    Infobot->setCursor(zeigeHand());
    Infobot->Click = [this] { Infobot_Click(); };
    // Hidden until WortAnzeigen finds an explanation for the current row.
    Infobot->hide();

    imgende = bild(this, QStringLiteral("imgende"), imgTürauf->Picture(), QRect(700, 480, 80, 110));
    imgende->setCursor(zeigeHand());
    imgende->setToolTip(QStringLiteral("zurück"));
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

// The chain's words, its counters and the child's name.
void Verwandeln2::ketteBauen() {
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(560, 56, 140, 230);
    List1->setFont(schrift(QStringLiteral("Arial"), 14));
    // Without focus the list takes no keyboard input, so its rows only display the chain.
    List1->setFocusPolicy(Qt::NoFocus);

    const QFont klein = schrift(QStringLiteral("Arial"), 9);
    const auto beschriftung = [&](const char* name, const char* text, QRect wo) {
        QLabel* l = neuesLabel(this, QString::fromUtf8(name), QString::fromUtf8(text), klein, QColor(20, 40, 120), Qt::AlignCenter);
        l->setGeometry(wo);
    };
    beschriftung("lblKette", "Kette", QRect(708, 56, 80, 16));
    Label7 = wertLabel(this, QStringLiteral("Label7"), QRect(718, 74, 60, 30));
    beschriftung("lblVerschieden", "verschiedene", QRect(708, 116, 80, 16));
    Label5 = wertLabel(this, QStringLiteral("Label5"), QRect(718, 134, 60, 30));
    beschriftung("lblRekord", "längste Kette", QRect(708, 176, 80, 16));
    Label8 = wertLabel(this, QStringLiteral("Label8"), QRect(718, 194, 60, 30));

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 16, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    lblKind->setGeometry(560, 14, 220, 34);
}

// ---- loading and activating

void Verwandeln2::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("\\screens\\verwandeln2.bmp"), QColor(200, 225, 245));
    lblKind->setText(AktuellesKind);
    // Only the two letter modes have a dictionary; anything else plays in upper and lower case.
    const int modus = KindEinstellungen().zahlOder(KindEinstellungen::Buchstabenmodus, Wortkettenwörterbuch::GrossUndKlein);
    // If the setting is missing, the mode defaults to upper and lower case.
    Buchstabenmodus = modus == Wortkettenwörterbuch::NurGross ? modus : int(Wortkettenwörterbuch::GrossUndKlein);
    imgende->setPicture(imgTürauf->Picture());
    // If reading fails, a message is shown and Zaehler keeps whatever it held before.
    try {
        Verwandeln2Statistik(AktuelleKlasse, AktuellesKind).laden(Zaehler);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
}

void Verwandeln2::Form_Activate() {
    if (aktiviert_) return;  // coming back from another window keeps the chain
    aktiviert_ = true;
    const QString name = KindEinstellungen::schriftName(KindEinstellungen().zahlOder(KindEinstellungen::Schriftart, 0));
    // An empty name from the settings keeps the current SchriftName. setFamily changes only the
    // family, so each label keeps its size and weight.
    if (!name.isEmpty()) SchriftName = name;
    if (!SchriftName.isEmpty()) {
        const auto schriftSetzen = [](QLabel* l) {
            QFont f = l->font();
            f.setFamily(SchriftName);
            l->setFont(f);
        };
        for (int i = 1; i <= 6; ++i) {
            schriftSetzen(Label2[i]);
            schriftSetzen(label1[i]);
        }
        for (int k = 0; k <= 15; ++k) schriftSetzen(Label3[k]);
        schriftSetzen(Label4);
        schriftSetzen(lblKind);
    }
    // The dictionary is built in the chosen mode before StartwortWählen and WortLaden read rows
    // from it.
    Wörterbuch.WörterbuchAufbauen(Buchstabenmodus);
    AnzeigeLeeren();
    Label8->setText(QString::number(Zaehler.laengste.ganzzahl()));
    // The order matters: StartwortWählen sets aktuelleZeile_, WortLaden fills Wortzeichen and
    // Angebot from that row, and WortAnzeigen shows them.
    StartwortWählen();
    Zaehler.begonnen = 1;
    Kettenlänge = 0;
    VerschiedeneWörter = 0;
    WortLaden();
    WortAnzeigen();
}

// ---- the routines

void Verwandeln2::AnzeigeLeeren() {
    // Cursor tile 3 and frame position 163 are reset together, which keeps tile 3 under the drop
    // point.
    Cursorkachel = 3;
    frameSetzen(kRahmenStart);
    for (int i = 1; i <= 6; ++i) {
        Wortzeichen[i].clear();
        Angebot[i].clear();
        label1[i]->hide();
        faerben(label1[i], QPalette::Window, kWeiss);
        label1[i]->clear();
        Label2[i]->clear();
        faerben(Label2[i], QPalette::WindowText, kGrau);
    }
    for (int k = 0; k <= 15; ++k) {
        Label3[k]->clear();
        Label3[k]->hide();
    }
    Label4->clear();
    // Clearing the placed-letter flag makes the move levers and letter levers usable again.
    BuchstabeGesetzt = false;
    GewählterBuchstabe.clear();
    ErsterBuchstabeZeigen.clear();
    ErsterBuchstabeGemerkt.clear();
    Infobot->hide();
    Label5->setText(QString::number(VerschiedeneWörter));
}

void Verwandeln2::StartwortWählen() {
    AnzeigeLeeren();
    zufallSäen();
    // floor(156·r) maps r in [0,1) to 0..155; for example r = 0.5 gives 78. The clamp keeps r = 1
    // or any out-of-range draw inside the positions.
    const int position = std::clamp(int(std::floor(kStartwoerter * zufall())), 0, kStartwoerter - 1);
    aktuelleZeile_ = Wörterbuch.startzeile(position);
}

void Verwandeln2::WortLaden() {
    const KettenEintrag& e = Wörterbuch.zeile(aktuelleZeile_);
    // Words longer than six letters are cut to six tiles. Tiles beyond the word's length stay
    // empty and hidden.
    Kachelzahl = int(std::min<qsizetype>(e.wort.size(), 6));
    for (int i = 1; i <= 6; ++i) {
        // Tile i takes the word's i-th character. Angebot takes the row's i-th offered letter, and
        // an empty string hides that lever.
        Wortzeichen[i] = i <= Kachelzahl ? e.wort.mid(i - 1, 1) : QString();
        Angebot[i] = i <= e.buchstaben.size() ? e.buchstaben.mid(i - 1, 1) : QString();
    }
}

void Verwandeln2::WortAnzeigen() {
    // "*" is the empty letter. It is shown as a space, and kontrolle turns a trailing space back
    // into "*".
    const auto zeigen = [](const QString& z) { return z == QLatin1String("*") ? QStringLiteral(" ") : z; };
    for (int i = 1; i <= 6; ++i) {
        label1[i]->setText(zeigen(Wortzeichen[i]));
        label1[i]->setVisible(!Wortzeichen[i].isEmpty());
        Label2[i]->setText(zeigen(Angebot[i]));
        Label2[i]->setVisible(!Angebot[i].isEmpty());
        schalter[i]->setVisible(!Angebot[i].isEmpty());
    }
    Label5->setText(QString::number(VerschiedeneWörter));
    Label7->setText(QString::number(Kettenlänge));
    Infobot->setVisible(!Wörterbuch.zeile(aktuelleZeile_).erklaerung.isEmpty());
}

// Builds the word from the tiles' shown texts rather than from Wortzeichen, so a dropped letter
// and a rewritten first letter count. Empty hidden tiles add nothing.
QString Verwandeln2::WortZusammensetzen() const {
    QString wort;
    for (int i = 1; i <= 6; ++i) wort += label1[i]->text();
    return wort;
}

void Verwandeln2::StatistikSpeichern() {
    try {
        Verwandeln2Statistik(AktuelleKlasse, AktuellesKind).speichern(Zaehler);
        // Written: a later save (the door after the session's end) adds only what follows.
        Zaehler.begonnen = Zaehler.gezaehlt = Zaehler.fehlversuche = 0;
        // summeBesuch is reset as well, while summe and laengste are kept.
        Zaehler.summeBesuch = 0;
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht speichern.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
}

bool Verwandeln2::AugeBlinzeln() {
    kontrolle->setPicture(augeZu->Picture());
    // Returns false when the wait fails, and callers then leave their handler at once.
    if (!warten(0.1)) return false;
    kontrolle->setPicture(augeAuf->Picture());
    return warten(0.2);
}

bool Verwandeln2::RoboterAn() {
    bildZeigen(imgAufgabe, imgRobogrün->Picture());
    // Shows the green robot and waits for the whole sound before returning.
    return spielenUndWartenGanz(wav(QStringLiteral("roboter.wav")));
}

void Verwandeln2::RoboterAus() { bildZeigen(imgAufgabe, imgRoborot->Picture()); }

bool Verwandeln2::InfobotBlinzeln() {
    Infobot->setPicture(infobotZu->Picture());
    if (!warten(0.1)) return false;
    Infobot->setPicture(infobotAuf->Picture());
    // Unlike AugeBlinzeln, there is no wait after the eye reopens.
    return true;
}

// ---- helpers

void Verwandeln2::sprich(const QString& text) {
    Sprachausgabe(text);
}

bool Verwandeln2::hebelZiehen(Bild* hebel, Bild* aktiv, Bild* ruhe) {
    // The sound is started without waiting for it. Only the 0.3 s of the active picture is waited
    // for, and a failed wait makes callers stop before moving anything.
    spielen(wav(QStringLiteral("hebel.wav")));
    bildZeigen(hebel, aktiv->Picture());
    if (!warten(0.3)) return false;
    bildZeigen(hebel, ruhe->Picture());
    return true;
}

void Verwandeln2::frameSetzen(int links) {
    // Rahmenlinks always mirrors the frame's x. The bounds in LinksRechts_MouseDown read it.
    Rahmenlinks = links;
    Wortrahmen->move(links, kRahmenOben);
}

void Verwandeln2::kachelnFaerben(const QColor& farbe) {
    // Colours only the word's own tiles, 1..Kachelzahl.
    for (int i = 1; i <= Kachelzahl; ++i) faerben(label1[i], QPalette::Window, farbe);
}

// Shows the letter in each slot from von to bis, both included, for 0.05 s each. For example,
// lever 2 flies 3..15, which is 13 steps of about 0.65 s. Callers pass slots within 0..15.
bool Verwandeln2::fliegen(int von, int bis, const QString& buchstabe) {
    const int schritt = von <= bis ? 1 : -1;
    for (int k = von;; k += schritt) {
        Label3[k]->setText(buchstabe);
        Label3[k]->show();
        Label3[k]->repaint();
        if (!warten(0.05)) return false;
        Label3[k]->hide();
        Label3[k]->clear();
        if (k == bis) return true;
    }
}

// The chain under way counts as far as it has come. One the program's end counted already (the session's
// end may still be cancelled, and the child goes on with it) adds only what it has grown by since.
void Verwandeln2::ketteZaehlen() {
    // Example: a save at the program's end counted the chain at 3 and the child grew it to 5.
    // ketteBeenden(5) is called, then gezaehlt drops by one and summeBesuch and summe each drop by
    // 3, and 5 is remembered. Without growth nothing happens, so repeated saves do not count the
    // chain twice.
    Kettenlänge = List1->count();
    if (Kettenlänge <= gezaehlteLänge_) return;
    Zaehler.ketteBeenden(Kettenlänge);
    // The counts are taken back only when the earlier count was longer than 1.
    if (gezaehlteLänge_ > 1) {
        --Zaehler.gezaehlt;
        Zaehler.summeBesuch -= gezaehlteLänge_;
        Zaehler.summe = Wortkette::ganzeZahl(Zaehler.summe.zahl() - gezaehlteLänge_);
    }
    gezaehlteLänge_ = Kettenlänge;
}

void Verwandeln2::ketteBeenden() {
    ketteZaehlen();
    // Resets to 0 so that the next chain is counted from nothing.
    gezaehlteLänge_ = 0;
}

// ---- handlers

void Verwandeln2::LinksRechts_MouseDown(int index) {
    if (laufend_) return;
    Laeuft l(laufend_);
    // While a letter is placed the frame must not move. The refusal also sets the state the prompt
    // robot reads next.
    if (BuchstabeGesetzt) {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));
        Aufforderungszustand = 1;
        return;
    }
    // Moving right shifts the frame left by one tile and the cursor one tile on. For example, with
    // a four-letter word, cursor 3 and frame 163, one pull gives 118 and cursor 4, and the next
    // pull is refused because the cursor equals Kachelzahl.
    if (index == 1 && Rahmenlinks > kRahmenRechtsGrenze && Cursorkachel < Kachelzahl) {
        if (!hebelZiehen(LinksRechts[1], TranspHebelReAktiv, TranspHebelReRuhe)) return;
        frameSetzen(Rahmenlinks - kKachelAbstand);
        ++Cursorkachel;
    } else if (index == 0 && Rahmenlinks < kRahmenLinksGrenze) {
        if (!hebelZiehen(LinksRechts[0], TranspHebelLiAktiv, TranspHebelLiRuhe)) return;
        frameSetzen(Rahmenlinks + kKachelAbstand);
        --Cursorkachel;
    } else {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));
    }
}

void Verwandeln2::schalter_MouseDown(int i) {
    if (laufend_) return;
    Laeuft l(laufend_);
    if (BuchstabeGesetzt) {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));
        Aufforderungszustand = 3;
        return;
    }
    if (Angebot[i] == QLatin1String("*") && Cursorkachel < Kachelzahl) {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));  // the empty letter fits only the last tile
        return;
    }
    spielen(wav(QStringLiteral("hebel.wav")));
    bildZeigen(schalter[i], BstHebelAktiv->Picture());
    // The letter counts as placed from here, so that levers pulled during the flight are refused.
    BuchstabeGesetzt = true;
    Infobot->hide();
    GefundeneZeile = 0;
    Aufforderungszustand = 0;
    GewählterHebel = i;
    GewählterBuchstabe = Label2[i]->text();
    // From here, a failed wait leaves the handler with the letter counted as placed.
    if (!warten(0.3)) return;
    bildZeigen(schalter[i], BstHebelRuhe->Picture());

    QStringList kacheln;
    for (int k = 1; k <= Kachelzahl; ++k) kacheln << label1[k]->text();
    // The made word is the tiles' current texts with the chosen letter at the cursor. A found row
    // of 0 means the dictionary does not know it, which kontrolle reads as unknown.
    const QString gemacht = Wortkette::gemachtesWort(kacheln, Cursorkachel, GewählterBuchstabe);
    GefundeneZeile = Wörterbuch.WortSuchen(gemacht, Buchstabenmodus);
    const QString ersterAlt = Wortzeichen[1];
    // In mixed case the first tile follows the found word's capital. If no word is found, it shows
    // the chosen letter (when it replaces tile 1) or the old first letter. The old first letter is
    // kept for Rückwärts.
    if (Buchstabenmodus == Wortkettenwörterbuch::GrossUndKlein) {
        if (GefundeneZeile > 0) ErsterBuchstabeZeigen = Wörterbuch.zeile(GefundeneZeile).wort.left(1);
        else ErsterBuchstabeZeigen = Cursorkachel == 1 ? GewählterBuchstabe : ersterAlt;
        ErsterBuchstabeGemerkt = ersterAlt;
    }

    // the flight from the lever down to the word
    faerben(Label2[i], QPalette::WindowText, Label2[i]->palette().color(QPalette::Window));
    if (!fliegen((i - 1) * 3, 15, GewählterBuchstabe)) return;
    KlickLabel* ziel = label1[Cursorkachel];
    // The displaced letter moves to Label4 before the new one appears, so it can be restored.
    Label4->setText(ziel->text());
    ziel->clear();
    Label4->repaint();
    if (!warten(0.05)) return;
    ziel->setText(GewählterBuchstabe);
    ziel->repaint();
    if (Buchstabenmodus == Wortkettenwörterbuch::GrossUndKlein) label1[1]->setText(ErsterBuchstabeZeigen);
    if (!warten(0.1)) return;
    if (!AugeBlinzeln()) return;
    // The second blink's result is ignored because nothing follows it.
    AugeBlinzeln();
}

void Verwandeln2::Rückwärts_MouseDown() {
    if (laufend_) return;
    Laeuft l(laufend_);
    // Without a placed letter there is nothing to take back.
    if (!BuchstabeGesetzt) {
        spielen(wav(QStringLiteral("hebelkaputt.wav")));
        return;
    }
    if (!hebelZiehen(Rückwärts, RückHebelAktiv, RückHebelRuhe)) return;
    // Removes any colour left by a check, since the restored word has not been judged.
    kachelnFaerben(kWeiss);
    const QString zurueck = Label4->text();
    Label4->clear();
    Label4->repaint();
    if (!warten(0.05)) return;
    label1[Cursorkachel]->setText(zurueck);
    if (Buchstabenmodus == Wortkettenwörterbuch::GrossUndKlein) label1[1]->setText(ErsterBuchstabeGemerkt);
    // The letter flies back up from slot 15 to its lever's slot, (GewählterHebel-1)·3.
    if (!fliegen(15, (GewählterHebel - 1) * 3, GewählterBuchstabe)) return;
    faerben(Label2[GewählterHebel], QPalette::WindowText, kGrau);
    BuchstabeGesetzt = false;
    Aufforderungszustand = 5;
    // The info robot was hidden when the letter was placed. It returns only if the current row has
    // an explanation.
    Infobot->setVisible(!Wörterbuch.zeile(aktuelleZeile_).erklaerung.isEmpty());
}

void Verwandeln2::kontrolle_MouseDown() {
    if (laufend_) return;
    Laeuft l(laufend_);
    spielen(wav(QStringLiteral("auge.wav")));
    if (!AugeBlinzeln()) return;
    // With nothing placed, the current word is spoken and the robot then says that it is
    // unchanged. The word is not checked.
    if (!BuchstabeGesetzt) {
        sprich(WortZusammensetzen());
        if (!warten(1.0)) return;
        if (!RoboterAn()) return;
        if (!spielenUndWartenGanz(ablage(QStringLiteral("wav2\\unverändert.wav")))) return;
        RoboterAus();
        return;
    }
    const QString gezeigt = WortZusammensetzen();
    QString vergleich = gezeigt;
    // A trailing space stands for the empty letter, so it becomes "*" again for comparison with
    // the dictionary's form.
    if (vergleich.endsWith(QLatin1Char(' '))) vergleich[vergleich.size() - 1] = QLatin1Char('*');
    // The word shown before the change counts as neither new nor wrong. Only an unknown word
    // raises fehlversuche.
    if (vergleich == Wörterbuch.zeile(aktuelleZeile_).wort) {
        kachelnFaerben(kGelb);
        sprich(gezeigt + QStringLiteral(". . .") + QStringLiteral("Das stand schon vorher da!"));
        Aufforderungszustand = 5;
        return;
    }
    if (GefundeneZeile == 0) {
        kachelnFaerben(kRot);
        // In mixed case the compared form is spoken; otherwise the shown word is spoken in lower
        // case.
        const QString gesprochen = Buchstabenmodus == Wortkettenwörterbuch::GrossUndKlein ? vergleich : InKleinbuchstaben(gezeigt);
        sprich(gesprochen + QStringLiteral(". . .") + QStringLiteral("Dieses Wort kenne ich nicht."));
        Aufforderungszustand = 5;
        ++Zaehler.fehlversuche;
        return;
    }
    kachelnFaerben(kGruen);
    spielen(wav(QStringLiteral("richtig.wav")));
    if (!warten(1.0)) return;
    sprich(gezeigt);
    // The check runs before addItem, and matching is exact and case-sensitive, so only words not
    // already in the list raise VerschiedeneWörter.
    if (List1->findItems(gezeigt, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) ++VerschiedeneWörter;
    List1->addItem(gezeigt);
    Kettenlänge = List1->count();
    Label7->setText(QString::number(Kettenlänge));
    Label7->repaint();
    List1->setCurrentRow(List1->count() - 1);
    Label5->setText(QString::number(VerschiedeneWörter));
    Label5->repaint();
    // The found row becomes the current word. AnzeigeLeeren then resets the cursor and frame and
    // clears the placed letter before the new word is loaded.
    aktuelleZeile_ = GefundeneZeile;
    Aufforderungszustand = 4;
    AnzeigeLeeren();
    WortLaden();
    WortAnzeigen();
}

void Verwandeln2::Neu_MouseDown() {
    if (laufend_) return;
    Laeuft l(laufend_);
    if (!hebelZiehen(imgHebel, Image2, Image3)) return;
    // Must run before List1 is cleared, because ketteZaehlen takes the chain's length from the
    // list.
    ketteBeenden();
    Label8->setText(QString::number(Zaehler.laengste.ganzzahl()));
    List1->clear();
    Kettenlänge = 0;
    VerschiedeneWörter = 0;
    Label7->setText(QString::number(Kettenlänge));
    Label5->setText(QString::number(VerschiedeneWörter));
    AnzeigeLeeren();
    StartwortWählen();
    WortLaden();
    WortAnzeigen();
    // Each new chain is counted as begun. Form_Activate counts the first one.
    ++Zaehler.begonnen;
}

// The program ends: the door's statistics, with the chain under way.
void Verwandeln2::arbeitSichern() {
    // Uses ketteZaehlen, not ketteBeenden, so the counted length stays remembered and a chain the
    // child continues later adds only its growth.
    ketteZaehlen();
    StatistikSpeichern();
}

// The door works also while another handler waits: that handler stops after its wait, and what was
// counted before the click is stored.
void Verwandeln2::imgende_MouseDown() {
    // Guarded by türLäuft rather than laufend_, so the door answers even while another handler
    // waits.
    if (türLäuft()) return;
    Laeuft l(laufend_);
    türGehen(imgende);
}

// The door ends the chain under way and stores the statistics.
void Verwandeln2::vorDerTür() {
    // Ends the chain, so gezaehlteLänge_ returns to 0 after it is counted, and then writes the
    // statistics.
    ketteBeenden();
    StatistikSpeichern();
}

void Verwandeln2::imgAufgabe_Click() {
    if (laufend_) return;
    Laeuft l(laufend_);
    if (!RoboterAn()) return;
    // The sound files are chosen from the prompt state and the placed flag, and the state then
    // moves on by the same rule.
    for (const QString& datei : Wortkette::aufforderung(Aufforderungszustand, BuchstabeGesetzt)) spielen(wav(datei));
    RoboterAus();
    Aufforderungszustand = Wortkette::zustandNachAufforderung(Aufforderungszustand, BuchstabeGesetzt);
}

void Verwandeln2::Infobot_Click() {
    if (laufend_) return;
    Laeuft l(laufend_);
    if (!InfobotBlinzeln()) return;
    sprich(Wörterbuch.zeile(aktuelleZeile_).erklaerung);
}

void Verwandeln2::label1_MouseDown(int i) {
    if (laufend_) return;
    // Plays the file named after the tile's text. It does not wait, so it does not take the
    // laufend_ count.
    spielen(wav(label1[i]->text() + QStringLiteral(".wav")));
}

void Verwandeln2::Label2_MouseDown(int i) {
    if (laufend_) return;
    const QPalette& p = Label2[i]->palette();
    if (p.color(QPalette::WindowText) == p.color(QPalette::Window)) return;  // the letter has left its lever
    spielen(wav(Label2[i]->text() + QStringLiteral(".wav")));
}

void WortketteRegistrieren() {
    // Each window is created from its name by its own factory.
    Formular::registrieren(QStringLiteral("Verwandeln2"), [] { return new Verwandeln2; });
    Formular::registrieren(QStringLiteral("einstVerwandeln2"), [] { return new einstVerwandeln2; });
    // Its levers, eye and info robot, drawn while the child picks a tile.
    Vorarbeit::anmelden(WortkettenbilderVorzeichnen);
    // These are the fonts the builders ask for: QuarzN at 30, 24, 22 and 16 bold, and Arial at 16
    // bold, 14 and 9.
    Schriften::vormerken(QList<QFont>{schrift(QStringLiteral("QuarzN"), 30, true), schrift(QStringLiteral("Arial"), 16, true), schrift(QStringLiteral("Arial"), 9), schrift(QStringLiteral("QuarzN"), 24, true), schrift(QStringLiteral("QuarzN"), 16, true), schrift(QStringLiteral("QuarzN"), 22, true), schrift(QStringLiteral("Arial"), 14)});
}
