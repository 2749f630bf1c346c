/*
 * Builds the shared frame of the tracing training (fenster 1) and test (fenster 2). The
 * constructor places the keyboard, the case switch, the name, the robot, the door and the film
 * player. Form_Activate reads the child's settings, sets fonts, folders and case, and then starts
 * the first task. The subclasses supply the key and robot handlers, the task and the film letter.
 * They reach the keyboard, its letter sound and the film through Padausgabe, Klangschritt and
 * FilmAb.
 */
#include "exercises/tracing/spurfenster.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/tracing/spurbilder.h"
#include "keyboard/tastatur.h"
#include "keyboard/tastaturbilder.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/film/shockwaveflash.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

using Spurregeln::Fall;

namespace {
// The size of both case switch faces.
const QSize kSchalter(104, 30);

// Hidden controls that only hold a picture for others to copy.
Bild* halter(QWidget* eltern, const QString& name, const QPixmap& bild) {
    return neuesBild(eltern, name, {.bild = bild, .versteckt = true});
}

// The keyboard's layout differs per window. The training also hides the eight multi-letter keys.
TastaturArt art(int fenster) {
    TastaturArt a = TastaturArt::nachspuren(fenster);
    a.schriftName = QStringLiteral("Arial");
    if (fenster == 1) {
        a.links = 450;
        a.oben = 4770;
        a.versteckt = {28, 29, 37, 38, 39, 40, 41, 42};  // sp st pf au ei eu ch sch
    } else {
        a.links = 420;
        a.oben = 4950;
    }
    return a;
}
}  // namespace

// Built once on the first call and shared by every tracing window. Its hot spot (3, 28) is the
// pencil's tip.
const QCursor& Spurfenster::stiftZeiger() {
    static const QCursor zeiger(Spurbilder::stift(), 3, 28);
    return zeiger;
}

Spurfenster::Spurfenster(const QString& name, int fenster, const QString& hintergrund)
    : Uebungsfenster(name), fenster_(fenster), hintergrund_(hintergrund) {
    setWindowTitle(QStringLiteral("Buchstaben nachspuren"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(px(12000), px(9000));

    tastatur_ = std::make_unique<Tastatur>(this, this, art(fenster));
    tastatur_->TasteMouseDown = [this](int i) { Taste_MouseDown(i); };
    // Every key starts with the pencil pointer. Nachspuren2 resets it on each task and turns it to
    // an arrow once a task is solved.
    for (int i = 0; i < Tastentabelle::AnzahlTasten; ++i) tastatur_->Taste[i]->setCursor(stiftZeiger());
    const auto& tasten = tastatur_->art().labelTasten;
    // entwurf_ holds one design caption per label index. quLabel_ is the index of the label whose
    // key number is 1. Without such a label it stays 0.
    for (size_t i = 0; i < tasten.size(); ++i) {
        const int k = tasten[i];
        // the test's hidden short-vowel labels read as their vowel
        entwurf_.push_back(Tastentabelle::kurzvokal(k) ? Tastentabelle::name(k).left(1) : Tastentabelle::name(k));
        if (k == 1) quLabel_ = int(i);
    }
    // The training changes the case of labels 0..28 and the test that of labels 0..35.
    beschriftungBis_ = fenster == 1 ? 28 : 35;
    // Labels start black because the test colours them red and green.
    for (QLabel* l : tastatur_->Beschriftung) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }

    // padgroß[1] holds the lower-case face and padgroß[2] the capitals face. Only padgroß[0] is
    // shown, and it copies one of them.
    padgroß[1] = halter(this, feldName(QStringLiteral("padgroß"), 1),
                        Tastaturbilder::schieber(kSchalter, 2, 1, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[2] = halter(this, feldName(QStringLiteral("padgroß"), 2),
                        Tastaturbilder::schieber(kSchalter, 2, 2, QStringLiteral("abc"), QStringLiteral("ABC")));
    padgroß[0] = new Bild(feldName(QStringLiteral("padgroß"), 0), this);
    padgroß[0]->setPicture(padgroß[1]->Picture());
    padgroß[0]->move(fenster == 1 ? 560 : 580, fenster == 1 ? 472 : 488);
    padgroß[0]->setCursor(zeigeHand());
    padgroß[0]->setToolTip(QStringLiteral("kleine oder große Buchstaben"));
    padgroß[0]->MouseDown = [this] { padgroß_MouseDown(); };

    // Keeps a key's own picture while Tastenblitz shows the flash on it.
    merkbild = halter(this, QStringLiteral("merkbild"), QPixmap());

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true), Qt::black,
                         Qt::AlignCenter);
    lblKind->setAttribute(Qt::WA_TranslucentBackground);
    lblKind->setGeometry(fenster == 1 ? QRect(600, 8, 190, 30) : QRect(10, 8, 190, 30));

    roboter = neuesBild(this, QStringLiteral("roboter"),
                        {.bild = bilder::bild(QStringLiteral("roboter"), 0),
                         .stretch = true,
                         .pixel = fenster == 1 ? QRect(640, 70, 124, 156) : QRect(40, 70, 124, 156),
                         .hand = true,
                         .tipp = QStringLiteral("Hilfe")});
    roboter->MouseDown = [this] { roboter_MouseDown(); };

    imgende = Spurbilder::tuer(this);
    imgende->MouseDown = [this] { imgende_MouseDown(); };

    ShockwaveFlash1 = new ShockwaveFlash(QStringLiteral("ShockwaveFlash1"), this);
    ShockwaveFlash1->setGeometry(fenster == 1 ? QRect(215, 16, 370, 262) : QRect(205, 16, 390, 262));
}

Spurfenster::~Spurfenster() = default;

void Spurfenster::Form_Load() {
    zentrieren(this);
    // Spurbilder::Grund is the ground where the background picture is missing.
    hintergrundLaden(hintergrund_, Spurbilder::Grund);
    lblKind->setText(AktuellesKind);
}

// Runs on every activation. The case comes back from the settings, so a switch the child made is
// reset: the settings give only Klein or GrossFest.
void Spurfenster::Form_Activate() {
    tastatur_->AnlauttastaturLaden();
    const Spurregeln::Einstellungen e = Spurregeln::lesen(AktuelleKlasse, AktuellesKind);
    const QString name = Spurregeln::schriftname(e.schriftart);
    for (QLabel* l : tastatur_->Beschriftung) {
        QFont f = l->font();
        // An empty font name keeps the design font.
        f.setFamily(name.isEmpty() ? QStringLiteral("Arial") : name);
        l->setFont(f);
    }
    QFont f = lblKind->font();
    f.setFamily(name.isEmpty() ? QStringLiteral("QuarzN") : name);
    lblKind->setFont(f);
    Schriftordner = Spurregeln::schriftordner(e.schriftart);
    if (e.schreibduktus) Duktusordner = Spurregeln::duktusordner(e.schreibduktus);
    fall_ = e.fall;
    padgroß[0]->setPicture(padgroß[fall_ == Fall::Klein ? 1 : 2]->Picture());
    // Under capitals only, the switch is hidden and shows the capitals face.
    padgroß[0]->setVisible(fall_ != Fall::GrossFest);
    beschriftungSetzen();
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    roboter->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
    // Last of all, because the task's film path and captions depend on the folders, case and
    // labels set above.
    NeueAufgabe();
}

// Each caption comes from its design caption, never from what the label shows: so a re-activation after a
// case switch cannot turn a capital twice.
void Spurfenster::beschriftungSetzen() {
    const bool gross = Spurregeln::gross(fall_);
    // Stops at beschriftungBis_ or at the end of entwurf_, whichever comes first. In capitals only
    // the first character is kept: "sch" becomes "S" and "ü" becomes "Ü".
    for (int i = 0; i <= beschriftungBis_ && i < int(entwurf_.size()); ++i)
        tastatur_->Beschriftung[size_t(i)]->setText(gross ? Spurregeln::ersterBuchstabeGross(entwurf_[size_t(i)], true)
                                                          : entwurf_[size_t(i)]);
    // Overwrites whatever the loop gave the qu label: "QU" under capitals only, "Qu" under
    // capitals and "qu" otherwise.
    tastatur_->Beschriftung[size_t(quLabel_)]->setText(fall_ == Fall::GrossFest ? QStringLiteral("QU")
                                                       : fall_ == Fall::Gross   ? QStringLiteral("Qu")
                                                                                : QStringLiteral("qu"));
}

void Spurfenster::FilmAb() {
    // filmBuchstabe is virtual, so the training films Buchstabe and the test films its task
    // letter.
    ShockwaveFlash1->setMovie(Spurregeln::filmpfad(Schriftordner, Duktusordner, filmBuchstabe(), fenster_, fall_));
    ShockwaveFlash1->setPlaying(true);
}

int Spurfenster::AktuelleTaste() const { return tastatur_->AktuelleTaste; }

QString Spurfenster::bildvariante(int k) const {
    // Key numbers run 1..AnzahlTasten and index Tastenvarianten directly. Outside that range the
    // result is empty.
    if (k < 1 || k > Tastentabelle::AnzahlTasten) return QString();
    return tastatur_->Tastenvarianten[size_t(k)].text();
}

void Spurfenster::Tastenbelegung() { tastatur_->Tastenbelegung(); }

// klangname makes "Qugr" look up the qu key.
void Spurfenster::MerktasteReinholen() { tastatur_->MerktasteReinholen(Spurregeln::klangname(Buchstabe)); }

bool Spurfenster::Padausgabe() {
    MerktasteReinholen();
    const int k = tastatur_->AktuelleTaste;
    // Example: Buchstabe "b" with picture set V plays "Zodevivaz\V\b.wav" under the store path.
    const Wert v = k >= 1 && k <= Tastentabelle::AnzahlTasten ? tastatur_->Tastenvarianten[size_t(k)] : Wert();
    return Klangschritt(DatenablagePfad + QStringLiteral("Zodevivaz\\") + v.text() + QLatin1Char('\\') +
                 Spurregeln::klangname(Buchstabe) + QStringLiteral(".wav"));
}

bool Spurfenster::Klangschritt(const QString& pfad) {
    // The training waits by the sound's milliseconds and the test in whole seconds.
    return fenster_ == 1 ? spielenUndWarten(pfad) : spielenUndWartenGanz(pfad);
}

bool Spurfenster::Tastenblitz(int index) {
    Bild* t = tastatur_->Taste[index];
    const QPixmap blitz = bilder::bild(QStringLiteral("Blitz"));
    // a second press during the blink keeps the key's own picture
    if (!t->zeigt(blitz)) merkbild->setPicture(t->Picture());
    bildZeigen(t, blitz);
    if (!warten(0.1)) return false;
    bildZeigen(t, merkbild->Picture());
    return true;
}

void Spurfenster::padgroß_MouseDown() {
    if (fenster_ == 1) {
        // The training waits for the sound, but the test only starts it.
        if (!Klangschritt(wav("PadGroß.wav"))) return;
    } else {
        spielen(wav("PadGroß.wav"));
    }
    // The GrossFest check comes after the sound, because the wait may run through a re-activation.
    if (fall_ == Fall::GrossFest) return;  // hidden: only a press already under way
    // Flips only between Klein and Gross. The labels turn first, then the test's task letter
    // (fallGewechselt), so that the film starts in the new case.
    fall_ = fall_ == Fall::Klein ? Fall::Gross : Fall::Klein;
    padgroß[0]->setPicture(padgroß[fall_ == Fall::Klein ? 1 : 2]->Picture());
    beschriftungSetzen();
    fallGewechselt();
    FilmAb();
}

void Spurfenster::imgende_MouseDown() { türGehen(imgende); }
