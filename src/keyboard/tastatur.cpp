/*
 * Builds the on-screen key grid that several windows share, then fills it from a layout. A
 * TastaturArt from one of the factories sets the sizes in twips, the row arrangement, which keys
 * get labels, which stay hidden and how many rare-sound panels there are. The constructor stores
 * the key rectangles first, and the labels and panels are placed from them. LayoutZeigen runs
 * every key through Tastenbelegung by way of the globals AktuelleTaste and AktuelleVariante. It
 * records each key's set and picture file, then shows or hides the panels.
 */
#include "keyboard/tastatur.h"

#include <QLabel>
#include <QWidget>

#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastenbilder.h"
#include "platform/bild.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"

using namespace Tastentabelle;

// Sizes not set here keep TastaturArt's defaults. The labels use the prefix LblBst over the keys
// that lblBstTasten lists, and two rare-sound panels are made.
TastaturArt TastaturArt::schreiben() {
    TastaturArt a;
    a.links = 30;
    a.oben = 270;
    a.beschriftung = QStringLiteral("LblBst");
    a.labelTasten = lblBstTasten();
    a.giftschrank = Giftschrank::Zwei;
    return a;
}

namespace {
// The windows with 750-twip keys and 330-twip labels above them.
TastaturArt gross(Anordnung anordnung) {
    TastaturArt a;
    a.anordnung = anordnung;
    a.tastenTwips = 750;
    a.spaltenTwips = 780;
    a.reihenTwips = 1080;
    a.beschriftungTwips = 330;
    // Only the third row is indented, by half a column (390 of 780 twips).
    a.einrueckTwips = {0, 0, 390};
    a.oben = 330;
    a.beschriftung = QStringLiteral("Lbl");
    a.labelTasten = lblTasten();
    return a;
}
}  // namespace

TastaturArt TastaturArt::durchgliedern() {
    TastaturArt a = gross(Anordnung::Durchgliedern);
    a.giftschrank = Giftschrank::Eins;
    a.giftschrankFarbe = QColor(24, 97, 28);
    return a;
}

TastaturArt TastaturArt::anlauttabelle() {
    TastaturArt a = gross(Anordnung::Anlauttabelle);
    a.oben = 900;
    // Tastenbelegung hides this key's label and leaves its picture untouched, whatever set the
    // layout gives it.
    a.ohneBildTaste = TasteJ;
    return a;
}

TastaturArt TastaturArt::nachspuren(int fenster) {
    TastaturArt a = gross(Anordnung::Nachspuren);
    a.giftschrank = Giftschrank::Eins;
    // Window 1 shrinks the keys and their spacing slightly. Any other window labels every key from
    // 1 to AnzahlTasten and hides eight keys along with their labels.
    if (fenster == 1) {
        a.tastenTwips = 720;
        a.spaltenTwips = 750;
        a.einrueckTwips = {0, 0, 375};
    } else {
        a.labelTasten.clear();
        for (int k = 1; k <= AnzahlTasten; ++k) a.labelTasten.push_back(k);
        a.versteckt = {28, 29, 37, 38, 39, 40, 41, 42};
    }
    return a;
}

TastaturArt TastaturArt::editor() {
    // Sized for the board of the layout editor, which must fit the teacher window's page area: 30-pixel keys
    // at 33, rows at 50 pixels with room for each frame's caption, the top-left key inside the board.
    TastaturArt a;
    a.links = 90;
    a.oben = 270;
    a.tastenTwips = 450;
    a.spaltenTwips = 495;
    a.reihenTwips = 750;
    a.einrueckTwips = {0, 0, 240};
    a.beschriftungTwips = 0;
    return a;
}

Tastatur::Tastatur(Formular* host, QWidget* eltern, const TastaturArt& art) : eltern_(eltern), host_(host), art_(art) {
    // Keys come first because the labels and panels take their places from the rectangles this
    // step stores.
    tastenAnlegen();
    beschriftungAnlegen();
    giftschrankAnlegen();
}

Tastatur::~Tastatur() = default;

void Tastatur::tastenAnlegen() {
    const Reihen r = reihen(art_.anordnung);
    const int g = px(art_.tastenTwips);
    for (int zeile = 0; zeile < 3; ++zeile)
        for (size_t j = 0; j < r.reihe[zeile].size(); ++j) {
            const int k = r.reihe[zeile][j];
            // Example with editor(): in the third row (zeile 2), j = 2 gives x = 90 + 240 + 2 *
            // 495 = 1320 twips and y = 270 + 2 * 750 = 1770 twips, before px converts them.
            rechtecke_[size_t(k)] = QRect(px(art_.links + art_.einrueckTwips[size_t(zeile)] + int(j) * art_.spaltenTwips),
                                          px(art_.oben + zeile * art_.reihenTwips), g, g);
        }
    if (r.abseits) {
        // The key set apart stands right of the longer of the first two rows. It sits half a
        // column further out (integer halving, so 495 / 2 = 247 twips in the editor) and half a
        // row down.
        const int rechts = int(std::max(r.reihe[0].size(), r.reihe[1].size()));
        rechtecke_[size_t(r.abseits)] = QRect(px(art_.links + rechts * art_.spaltenTwips + art_.spaltenTwips / 2),
                                              px(art_.oben + art_.reihenTwips / 2), g, g);
    }
    for (int k = 1; k <= AnzahlTasten; ++k) {
        // Widget names and Taste slots are zero-based, so key k is Taste(k - 1).
        auto* t = new Bild(feldName(QStringLiteral("Taste"), k - 1), eltern_);
        t->setStretch(true);
        t->setGeometry(rechtecke_[size_t(k)]);
        t->setCursor(Formular::zeigeHand());
        t->setVisible(!art_.versteckt.count(k));
        // TasteMouseDown is looked up at click time, so it can be set after construction; it
        // receives the zero-based index.
        t->MouseDown = [this, i = k - 1] {
            if (TasteMouseDown) TasteMouseDown(i);
        };
        Taste[k - 1] = t;
    }
}

QRect Tastatur::tastenRechteck(int k) const { return k >= 1 && k <= AnzahlTasten ? rechtecke_[size_t(k)] : QRect(); }

void Tastatur::beschriftungAnlegen() {
    if (art_.beschriftung.isEmpty()) return;
    // 330-twip labels, as in gross(), get 12-point type; smaller ones get 9.75.
    const QFont f = schrift(art_.schriftName, art_.beschriftungTwips >= 300 ? 12 : 9.75, true);
    const int h = px(art_.beschriftungTwips);
    for (size_t i = 0; i < art_.labelTasten.size(); ++i) {
        const int k = art_.labelTasten[i];
        QRect r = tastenRechteck(k);
        // a long vowel's label spans its short-vowel key too, which stands just left of it
        if (!kurzvokal(k) && kurzvokal(k - 1) && tastenRechteck(k - 1).top() == r.top()) r = r.united(tastenRechteck(k - 1));
        // Labels are numbered by their position in labelTasten, not by key number. Beschriftung
        // stays parallel to labelTasten for Tastenbelegung and beschriftungSetzen.
        auto* l = neuesLabel(eltern_, feldName(art_.beschriftung, int(i)), beschriftung(k, Schreibweise::Kleinbuchstaben),
                             f, Qt::white, Qt::AlignCenter);
        l->setGeometry(r.left(), r.top() - h, r.width(), h);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A short-vowel key's own label stays hidden because the long vowel's label spans it.
        l->setVisible(!art_.versteckt.count(k) && !kurzvokal(k));
        Beschriftung.push_back(l);
    }
}

void Tastatur::giftschrankAnlegen() {
    if (art_.giftschrank == TastaturArt::Giftschrank::Keins) return;
    auto panel = [this](const QString& name, const std::vector<int>& tasten) {
        QRect r;
        for (int k : tasten) r = r.united(tastenRechteck(k));
        auto* l = new QLabel(eltern_);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, art_.giftschrankFarbe);
        l->setPalette(p);
        // The panel grows one pixel left, right and below, and up by the label height, so it
        // covers the keys' labels too. raise puts it above the keys.
        l->setGeometry(r.adjusted(-1, -px(art_.beschriftungTwips), 1, 1));
        l->raise();
        return l;
    };
    if (art_.giftschrank == TastaturArt::Giftschrank::Zwei) {
        lblGiftschrank[0] = panel(feldName(QStringLiteral("lblGiftschrank"), 0), giftschrankTasten());
        lblGiftschrank[1] = panel(feldName(QStringLiteral("lblGiftschrank"), 1), {TasteCh});
    } else {
        lblGiftschrank[0] = panel(QStringLiteral("lblGiftschrank"), giftschrankTasten());
    }
}

// Only the first panel is checked; a keyboard without panels reports false.
bool Tastatur::giftschrankSichtbar() const { return lblGiftschrank[0] && !lblGiftschrank[0]->isHidden(); }

void Tastatur::AnlauttastaturLaden() { LayoutZeigen(Tastaturdatei::laden(AktuelleKlasse, AktuellesKind)); }

void Tastatur::LayoutZeigen(const Tastaturdatei::Belegung& b) {
    ordner_.clear();
    // The loop runs on the globals because Tastenbelegung reads them. Afterwards AktuelleTaste is
    // left at AnzahlTasten + 1.
    for (AktuelleTaste = 1; AktuelleTaste <= AnzahlTasten; ++AktuelleTaste) {
        AktuelleVariante = b.variante(AktuelleTaste);
        Tastenvarianten[size_t(AktuelleTaste)] = AktuelleVariante;
        Tastenbelegung();
    }
    const Wert& gift = b.giftschrank();
    for (QLabel* l : lblGiftschrank) {
        if (!l) continue;
        // A record that matches neither value leaves the panels as they were.
        if (gift.gleich(Tastaturdatei::GiftschrankZu)) l->show();
        else if (gift.gleich(Tastaturdatei::GiftschrankOffen)) l->hide();
    }
}

void Tastatur::Tastenbelegung() {
    const int k = AktuelleTaste;
    if (k < 1 || k > AnzahlTasten) return;
    if (k == art_.ohneBildTaste) {
        for (size_t i = 0; i < art_.labelTasten.size() && i < Beschriftung.size(); ++i)
            if (art_.labelTasten[i] == k) Beschriftung[i]->hide();
        return;
    }
    // A key that stays hidden is never seen: its picture is not decoded.
    if (art_.versteckt.count(k)) {
        bildpfade_[size_t(k)].clear();
        Taste[k - 1]->setPicture(QPixmap());
        return;
    }
    // A missing set, folder or picture leaves the key empty. Every activation shows the layout's pictures
    // again: a picture is decoded once while its file is unchanged.
    QString datei = Tastenbilder::datei(k, AktuelleVariante, ordner_);
    const QPixmap bild = datei.isEmpty() ? QPixmap() : Tastenbilder::bild(datei);
    // A failed decode clears the path as well, so a key left empty here reports "" through
    // bildpfad.
    if (bild.isNull()) datei.clear();
    bildpfade_[size_t(k)] = datei;
    Taste[k - 1]->setPicture(bild);
}

void Tastatur::MerktasteReinholen(const QString& buchstabe) {
    // A zero result leaves AktuelleTaste unchanged.
    if (const int k = tasteFuerBuchstabe(buchstabe)) AktuelleTaste = k;
}

QString Tastatur::bildpfad(int k) const { return k >= 1 && k <= AnzahlTasten ? bildpfade_[size_t(k)] : QString(); }

void Tastatur::beschriftungSetzen(Schreibweise weise) {
    // Both lengths bound the loop, since Beschriftung can hold more labels than labelTasten lists.
    for (size_t i = 0; i < art_.labelTasten.size() && i < Beschriftung.size(); ++i)
        Beschriftung[i]->setText(beschriftung(art_.labelTasten[i], weise));
}
