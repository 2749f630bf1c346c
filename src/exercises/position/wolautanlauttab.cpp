/*
 * Shows a frameless floating table of the letters the exercise may ask for, their keys drawn from
 * the child's keyboard layout, each with a switch that turns the letter on or off for practice.
 * The constructor builds the keyboard, labels and edge buttons, Form_Load adds the switches and
 * records the labels' design places, and Aktivieren fills everything from the child's file on each
 * activation. A press on a switch writes the toggled letter to the file, mirrors it into WoLaut's
 * switch, and the release reloads the whole table. The long edge handle drags the window; the two
 * square buttons snap it to the screen's corners.
 */
#include "exercises/position/wolautanlauttab.h"

#include <QCheckBox>
#include <algorithm>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/position/wolaut.h"
#include "exercises/position/wolautstand.h"
#include "keyboard/tastatur.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/twips.h"

using namespace Tastentabelle;

namespace {
constexpr int kBreite = 11700, kHoehe = 4350;  // twips
constexpr int kTastenLinks = 60;               // the first key column; the artwork draws the slots there

// One letter of the table: its label (and switch) index and the keys that show it.
struct Buchstabe {
    int label = -1;
    std::vector<int> tasten;
};

// Letter n (1 = A ... 26 = Z): its key, for a vowel also the short-vowel key before it, for Q the key qu.
const Buchstabe& buchstabe(int n) {
    // Built on first use and kept; entry 0 stays empty so a letter number indexes it directly.
    static const std::array<Buchstabe, 27> tabelle = [] {
        std::array<Buchstabe, 27> t{};
        for (int m = 1; m <= 26; ++m) {
            const QString b(QChar(u'a' + (m - 1)));
            int k = tasteFuerBuchstabe(b);
            // A letter with no key of its own, such as q, falls back to the key for the letter
            // followed by u.
            if (!k) k = tasteFuerBuchstabe(b + QLatin1Char('u'));
            // The short-vowel key sits just before its vowel's key, so both get shown or hidden
            // together.
            if (kurzvokal(k - 1)) t[size_t(m)].tasten.push_back(k - 1);
            t[size_t(m)].tasten.push_back(k);
            const auto& l = lblTasten();
            // The label index is the key's position in the label list, which also indexes the
            // table's switches.
            t[size_t(m)].label = int(std::find(l.begin(), l.end(), k) - l.begin());
        }
        return t;
    }();
    return tabelle[size_t(n)];
}

// The letter whose switch has label index i; 0 for the labels of umlauts and longer sounds.
int buchstabeVonLabel(int i) {
    // Linear search over all 26 letters; at most one letter owns a given label.
    for (int n = 1; n <= 26; ++n)
        if (buchstabe(n).label == i) return n;
    return 0;
}

// Only the letters the exercise can ask for show their keys, and j's key (which gets no picture).
TastaturArt tabellenArt() {
    TastaturArt a = TastaturArt::anlauttabelle();
    a.links = kTastenLinks;
    // Every key starts hidden; only j's key and the keys of letters not barred from the exercise
    // become visible again.
    for (int k = 1; k <= AnzahlTasten; ++k) a.versteckt.insert(k);
    a.versteckt.erase(TasteJ);
    for (int n = 1; n <= 26; ++n)
        if (!WoLautStand::gesperrt(n))
            for (int k : buchstabe(n).tasten) a.versteckt.erase(k);
    return a;
}

QRect inPixel(const QRect& t) {
    // Each edge is converted separately and rounded to the nearest pixel.
    auto r = [](int v) { return int(std::lround(v / double(TwipsProPixel))); };
    return QRect(r(t.x()), r(t.y()), r(t.width()), r(t.height()));
}

// The screen the window stands on, the primary one when it stands on none.
QRect bildschirm(const QWidget* fenster) {
    QScreen* s = QGuiApplication::screenAt(fenster->frameGeometry().center());
    if (!s) s = QGuiApplication::primaryScreen();
    // Falls back to a fixed 800 by 600 area when no screen is reported at all.
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

// A button of the table's edge, its picture drawn at its size when first shown.
Bild* knopf(QWidget* eltern, const QString& name, const QRect& twips, const QString& tooltip) {
    Bild* b = neuesBild(eltern, name, {.stretch = true, .twips = twips, .tipp = tooltip});
    KunstbildSetzen(b, QStringLiteral("wolaut/") + name + QStringLiteral(".svg"), b->size());
    return b;
}
}  // namespace

woLautAnlauttab::woLautAnlauttab() : Formular(QStringLiteral("woLautAnlauttab")) {
    setWindowTitle(QStringLiteral("Anlaut-Tabelle"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(px(kBreite), px(kHoehe));

    // The keyboard is owned by the window and lives as long as it does.
    tastatur_ = std::make_unique<Tastatur>(this, this, tabellenArt());
    for (int i = 0; i <= 36; ++i) {
        QLabel* l = tastatur_->Beschriftung[size_t(i)];
        const int n = buchstabeVonLabel(i);
        // A letter's label shows its capital alone, e.g. the label of a's key shows "A"; other
        // labels show their key's inscription with a capital first letter.
        l->setText(n ? QString(QChar(u'A' + (n - 1))) : beschriftung(lblTasten()[size_t(i)], Schreibweise::Grossanfang));
    }

    Image1 = knopf(this, QStringLiteral("Image1"), QRect(11055, 120, 540, 540), QStringLiteral("nach oben links"));
    Image1->setCursor(zeigeHand());
    Image1->Click = [this] { Image1_Click(); };
    ImgMove = knopf(this, QStringLiteral("ImgMove"), QRect(11055, 780, 540, 2790), QStringLiteral("verschieben"));
    ImgMove->setCursor(Qt::SizeAllCursor);
    ImgMove->installEventFilter(this);
    Image2 = knopf(this, QStringLiteral("Image2"), QRect(11055, 3690, 540, 540), QStringLiteral("nach unten rechts"));
    Image2->setCursor(zeigeHand());
    Image2->Click = [this] { Image2_Click(); };

    // Switch 0 exists from construction; switches 1 to 36 are made in Form_Load.
    ChkLaut[0] = new QCheckBox(this);
    ChkLaut[0]->setObjectName(feldName(QStringLiteral("ChkLaut"), 0));
    ChkLaut[0]->hide();
}

woLautAnlauttab::~woLautAnlauttab() = default;

void woLautAnlauttab::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawPixmap(rect(), Kunstbild(QStringLiteral("wolaut/anlauttab.svg")));  // drawn at the table's size
    Formular::paintEvent(e);
}

void woLautAnlauttab::Form_Load() {
    Ziehen = false;
    for (int i = 0; i <= 36; ++i) {
        if (i > 0) {
            ChkLaut[i] = new QCheckBox(this);
            ChkLaut[i]->setObjectName(feldName(QStringLiteral("ChkLaut"), i));
            // Switches on labels that are not a letter stay hidden, since Aktivieren shows only
            // letter switches.
            ChkLaut[i]->hide();
        }
        QCheckBox* c = ChkLaut[i];
        const QRect l = tastatur_->Beschriftung[size_t(i)]->geometry();
        // Keeping the design place in twips lets schriftSetzen move the label from it without
        // rounding drift.
        lblTwips_[size_t(i)] = QRect(twips(l.x()), twips(l.y()), twips(l.width()), twips(l.height()));
        // Each switch sits at its label's left edge, 45 twips below its top, at a fixed 16 by 16
        // pixels.
        c->setGeometry(l.x(), l.y() + px(45), 16, 16);
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::Base, Qt::white);
        c->setPalette(pal);
        c->setFocusPolicy(Qt::NoFocus);  // the table sets a switch, never a key press
        c->setCursor(zeigeHand());
        c->setToolTip(QStringLiteral("üben oder nicht üben"));
        // Clicks reach the switch through eventFilter, which keeps the box from toggling on its
        // own.
        c->installEventFilter(this);
        c->raise();
    }
}

void woLautAnlauttab::Form_Activate() { Aktivieren(); }

void woLautAnlauttab::Aktivieren() {
    tastatur_->AnlauttastaturLaden();
    schriftSetzen();

    // A missing or short file reads as zeros: no letter on, and no switch.
    const WoLautStand::Stand s = WoLautStand::lesenOderNullen(WoLautStand::pfad(AktuelleKlasse, AktuellesKind));
    for (int n = 1; n <= 26; ++n) {
        const Buchstabe& b = buchstabe(n);
        QCheckBox* c = ChkLaut[b.label];
        if (WoLautStand::gesperrt(n)) {
            c->hide();
            continue;
        }
        c->setChecked(s.aktiv[n]);
        // A letter's keys show only while the letter is on, so the table itself tells which
        // letters are practised.
        for (int k : b.tasten) tastatur_->Taste[k - 1]->setVisible(s.aktiv[n]);
        c->show();
    }
    // When letter choice is not allowed, every switch is hidden, though the keys still follow the
    // file.
    if (s.lautWaehlbar == 0)
        for (QCheckBox* c : ChkLaut) c->hide();
}

void woLautAnlauttab::schriftSetzen() {
    const int schriftart = WoLautStand::schriftartUebernehmen();
    // Only the first call in the window's life may move the labels; later calls change only the
    // font.
    const bool verschieben = !verschoben_;
    verschoben_ = true;
    if (schriftart < 1 || schriftart > 6) return;
    // Taller fonts need taller labels; they grow upwards once, so the labels never creep up the keys.
    const int hoch = schriftart == 5 ? 5 : schriftart == 6 ? 10 : 0;
    const int mehr = schriftart == 4 || schriftart == 5 ? 10 : schriftart == 6 ? 20 : 0;
    for (int i = 0; i <= 36; ++i) {
        QLabel* l = tastatur_->Beschriftung[size_t(i)];
        if (verschieben) {
            QRect& t = lblTwips_[size_t(i)];
            t = QRect(t.x(), t.y() - hoch, t.width(), t.height() + mehr);
            l->setGeometry(inPixel(t));
        }
        QFont f = l->font();
        f.setFamily(SchriftName);
        l->setFont(f);
        l->update();
    }
}

bool woLautAnlauttab::eventFilter(QObject* o, QEvent* e) {
    const auto typ = e->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonRelease && typ != QEvent::MouseMove &&
        typ != QEvent::MouseButtonDblClick)
        return Formular::eventFilter(o, e);
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (o == ImgMove) {
        if (typ == QEvent::MouseButtonPress) ImgMove_MouseDown(p);
        else if (typ == QEvent::MouseMove) ImgMove_MouseMove(p);
        else if (typ == QEvent::MouseButtonRelease) ImgMove_MouseUp();
        // The handle consumes all its mouse events so none reach the picture's own click handling.
        return true;
    }
    for (int i = 0; i <= 36; ++i)
        if (o == ChkLaut[i]) {
            // The switch does not toggle itself: its state is what the file holds.
            if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick) ChkLaut_MouseDown(i);
            else if (typ == QEvent::MouseButtonRelease) ChkLaut_MouseUp(i);
            // Press and double-click both toggle; the release then reloads the table from the
            // file.
            return true;
        }
    return Formular::eventFilter(o, e);
}

void woLautAnlauttab::ChkLaut_MouseDown(int index) {
    Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Knopf2.wav"));
    const int n = buchstabeVonLabel(index);
    if (!n) return;
    const QString datei = WoLautStand::pfad(AktuelleKlasse, AktuellesKind);
    bool an = false;
    try {
        // umschalten returns the letter's new state as written; on failure the message shows and
        // no switch changes.
        an = WoLautStand::umschalten(datei, n);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Auswahl der Laute konnte nicht gespeichert werden.\n%1\n(%2)").arg(Pfad::anzeigen(datei), f.text()),
               vbExclamation);
        return;
    }
    ChkLaut[index]->setChecked(an);
    // The exercise window's switch follows only when that window exists and its switch for this
    // letter has been made.
    if (auto* wo = dynamic_cast<WoLaut*>(Formular::finden(QStringLiteral("WoLaut"))); wo && wo->ChkLaut[n])
        wo->ChkLaut[n]->setChecked(an);
}

void woLautAnlauttab::ChkLaut_MouseUp(int) { Aktivieren(); }

void woLautAnlauttab::ImgMove_MouseDown(QPoint p) {
    Ziehen = true;
    start_ = p;
}

void woLautAnlauttab::ImgMove_MouseMove(QPoint p) {
    if (!Ziehen) return;
    // The press point is in the handle's own pixels and the handle moves with the window, so
    // adding the pointer's offset from it keeps that point under the pointer.
    move(x() + p.x() - start_.x(), y() + p.y() - start_.y());
}

void woLautAnlauttab::ImgMove_MouseUp() { Ziehen = false; }

void woLautAnlauttab::Image1_Click() { move(bildschirm(this).topLeft()); }

void woLautAnlauttab::Image2_Click() {
    const QRect s = bildschirm(this);
    // Uses the frame size so the window's outer edge, not its content, meets the screen's
    // bottom-right corner.
    move(s.x() + s.width() - frameGeometry().width(), s.y() + s.height() - frameGeometry().height());
}
