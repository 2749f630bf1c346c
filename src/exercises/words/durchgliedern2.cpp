/*
 * Lets a child build a word letter by letter: a picture and the word appear over up to ten letter
 * boxes, and below them is a keyboard of picture keys with letter labels. Form_Activate loads the
 * key pictures, the saved stage and points, and the child's font and letter mode, then calls
 * NeueAufgabe to draw a word. Each key press or label click goes through geschuetzt into
 * tastendruck, which checks the letter against wort_ at position_. A finished word goes to
 * wortFertig, which writes the result and shows any rise in points or stage. beschaeftigt_,
 * position_, fertig_ and wort_ are shared by every handler and by the 500 ms Timer1.
 */
#include "exercises/words/durchgliedern2.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "core/bilder.h"
#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastenbilder.h"
#include "keyboard/tastentabelle.h"
#include "konto/kindeinstellungen.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"

namespace {

// The letter labels 0 to 28 carry one letter each (the label of qu a "Q"); the others the key's letters.
constexpr int kEinzelbuchstaben = 29;

// The key number, counted from 1, that a label belongs to, looked up in the table's label list;
// the helpers below subtract 1 from it to get an index into Taste.
int labelTaste(int i) { return Tastentabelle::lblTasten()[size_t(i)]; }
// A vowel label spans the vowel's short-vowel key before it and acts as that key.
bool vokalLabel(int i) { return Tastentabelle::kurzvokal(labelTaste(i) - 1); }
// The Taste index that a label acts on. A vowel label starts one key earlier, so a label with key
// number 10 gives index 9, or 8 if it is a vowel label.
int labelDruckIndex(int i) { return labelTaste(i) - 1 - (vokalLabel(i) ? 1 : 0); }
QString labelText(int i) {
    const QString t = Tastentabelle::beschriftung(labelTaste(i), Tastentabelle::Schreibweise::Grossanfang);
    // Labels below kEinzelbuchstaben keep only the first character of the capitalised caption, so
    // the caption of qu shows as "Q".
    return i < kEinzelbuchstaben ? t.left(1) : t;
}
// The capital key string of key index 0..41: the key's capitalised form, "Q" for qu.
QString grossString(int index) {
    // Index 0 is qu, and the first character of this string is what tastendruck compares with the
    // word's letter.
    return index == 0 ? QStringLiteral("Q") : Tastentabelle::text(index, Tastentabelle::Schreibweise::Grossanfang);
}

// Geometry in pixels.
constexpr int kTaste = 50;                       // 750 twips
constexpr int kLabelHoehe = 22;
// Each strip of labels sits kLabelHoehe (22 px) above its row, so the first strip's top is at 264.
constexpr int kReiheY[3] = {286, 368, 450};      // top of the keys of each row
// Box i starts at 214 + (i-1)*50, so box 10 spans 664 to 714, which leaves lblEingabe at 736 clear
// of it.
constexpr int kKastenX = 214, kKastenY = 38, kKastenB = 50, kKastenH = 66;

const QColor kWeiss(255, 255, 255), kSchwarz(0, 0, 0), kGrau(128, 128, 128), kGruen(0, 255, 0);

// The other case of a letter: A-Z and a-z, Ä/ä, Ö/ö, Ü/ü; any other character is its own partner.
QChar partner(QChar c) {
    const char16_t u = c.unicode();
    // In Unicode each lowercase partner is 32 above its capital, for ASCII letters and for Ä, Ö
    // and Ü alike (Ä U+00C4 becomes ä U+00E4).
    if ((u >= 'A' && u <= 'Z') || u == u'Ä' || u == u'Ö' || u == u'Ü') return QChar(char16_t(u + 32));
    if ((u >= 'a' && u <= 'z') || u == u'ä' || u == u'ö' || u == u'ü') return QChar(char16_t(u - 32));
    return c;
}

// Compares without regard to case for the letters partner knows, so a typed "H" matches the word
// letter 'h'.
bool gleicherBuchstabe(QChar wortbuchstabe, QChar c) { return wortbuchstabe == c || wortbuchstabe == partner(c); }

QLabel* kasten(QWidget* eltern, const QString& name, const QFont& f) {
    auto* l = neuesLabel(eltern, name, QString(), f, kSchwarz, Qt::AlignCenter);
    // Without an auto-filled background the Window colour that kastenFarben and Timer1 set would
    // not be painted.
    l->setAutoFillBackground(true);
    return l;
}
}  // namespace

durchgliedern2::durchgliedern2() : Uebungsfenster(QStringLiteral("durchgliedern2")) {
    setWindowTitle(QStringLiteral("Wörter schreiben"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    // The order of building is the stacking order of the controls.
    aufgabeBauen();
    fortschrittBauen();
    tastaturBauen();
    knoepfeBauen();

    // Started by NeueAufgabe and stopped by wortFertig or by an empty word; each tick runs
    // Timer1_Timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// The task's picture and word, the letter boxes and the box of a wrong letter.
void durchgliedern2::aufgabeBauen() {
    imgVorgabe = neuesBild(this, QStringLiteral("imgVorgabe"), {.stretch = true, .pixel = QRect(30, 24, 160, 120)});
    Label1 = neuesLabel(this, QStringLiteral("Label1"), QString(), schrift(QStringLiteral("QuarzN"), 18, true), QColor(0, 0, 90),
                        Qt::AlignCenter);
    Label1->setGeometry(30, 150, 160, 32);

    const QFont boxFont = schrift(QStringLiteral("QuarzN"), 30);
    for (int i = 1; i <= 10; ++i) {
        LblBst[i] = kasten(this, feldName(QStringLiteral("LblBst"), i), boxFont);
        LblBst[i]->setGeometry(kKastenX + (i - 1) * kKastenB, kKastenY, kKastenB, kKastenH);
        LblBst[i]->setFrameShape(QFrame::Box);
        // NeueAufgabe shows only the first laenge_ boxes.
        LblBst[i]->hide();
    }
    lblEingabe = neuesLabel(this, QStringLiteral("lblEingabe"), QString(), boxFont, QColor(255, 0, 0), Qt::AlignCenter);
    lblEingabe->setGeometry(736, kKastenY, 52, kKastenH);
}

// The lamps of the points, the stage and points shown as numbers, and the child's name.
void durchgliedern2::fortschrittBauen() {
    for (int i = 1; i <= 10; ++i)
        Lampe[i] = neuesBild(this, feldName(QStringLiteral("Lampe"), i),
                             {.stretch = true, .pixel = QRect(kKastenX + 6 + (i - 1) * 36, 128, 28, 28)});
    // These two stay hidden and only hold the pictures that are copied into the ten Lampe images.
    LampeAktiv = neuesBild(this, QStringLiteral("LampeAktiv"),
                           {.bild = Kunstbild(QStringLiteral("woerter/LampeAktiv.svg"), QSize(28, 28)), .versteckt = true});
    LampeInaktiv = neuesBild(this, QStringLiteral("LampeInaktiv"),
                             {.bild = Kunstbild(QStringLiteral("woerter/LampeInaktiv.svg"), QSize(28, 28)), .versteckt = true});

    LblKategorie = kasten(this, QStringLiteral("LblKategorie"), schrift(QStringLiteral("Arial"), 18, true));
    QPalette p = LblKategorie->palette();
    p.setColor(QPalette::Window, kWeiss);
    p.setColor(QPalette::WindowText, QColor(0, 160, 0));
    LblKategorie->setPalette(p);
    LblKategorie->setGeometry(626, 124, 44, 36);
    LblPoints = neuesLabel(this, QStringLiteral("LblPoints"), QString(), schrift(QStringLiteral("Arial"), 18, true), kSchwarz,
                           Qt::AlignCenter);
    LblPoints->setGeometry(710, 124, 44, 36);
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 18, true),
                         QColor(0, 0, 90));
    lblKind->setGeometry(kKastenX, 180, 360, 36);
}

// The keyboard: keys in three rows, a strip of letter labels above each row, the rare-letter cabinet.
void durchgliedern2::tastaturBauen() {
    const Tastentabelle::Reihen reihen = Tastentabelle::reihen(Tastentabelle::Anordnung::Durchgliedern);
    QRect tastenRect[42];
    for (int r = 0; r < 3; ++r) {
        const int n = int(reihen.reihe[r].size());
        // Centres each row in the 800 px window: a row of 12 keys starts at (800 - 600) / 2 = 100.
        const int x0 = (800 - n * kTaste) / 2;
        for (int k = 0; k < n; ++k) {
            // The rows hold key numbers counted from 1, so i is the index into Taste and
            // tastenRect.
            const int i = reihen.reihe[r][size_t(k)] - 1;
            tastenRect[i] = QRect(x0 + k * kTaste, kReiheY[r], kTaste, kTaste);
            Taste[i] = neuesBild(this, feldName(QStringLiteral("Taste"), i),
                                 {.stretch = true, .pixel = tastenRect[i].adjusted(1, 1, -1, -1), .hand = true});
            Taste[i]->MouseDown = [this, i] { Taste_MouseDown(i); };
        }
    }
    QFont quarz = schrift(QStringLiteral("QuarzN"), 12);
    // The pixel size replaces the point size given to schrift.
    quarz.setPixelSize(15);
    for (int i = 0; i < 37; ++i) {
        Lbl[i] = new Klicklabel(this, feldName(QStringLiteral("Lbl"), i));
        Lbl[i]->setText(labelText(i));
        Lbl[i]->setFont(quarz);
        Lbl[i]->setAlignment(Qt::AlignCenter);
        QPalette lp = Lbl[i]->palette();
        lp.setColor(QPalette::WindowText, kWeiss);
        Lbl[i]->setPalette(lp);
        const QRect t = tastenRect[labelDruckIndex(i)];
        // A vowel label is twice a key's width, so it spans the short-vowel key and the vowel key.
        Lbl[i]->setGeometry(t.x(), t.y() - kLabelHoehe, t.width() * (vokalLabel(i) ? 2 : 1), kLabelHoehe);
        Lbl[i]->MouseDown = [this, i] { Lbl_MouseDown(i); };
    }
    // The rare-letter cabinet over y, x, c and v and their labels.
    lblGiftschrank = new QLabel(this);
    lblGiftschrank->setObjectName(QStringLiteral("lblGiftschrank"));
    lblGiftschrank->setAutoFillBackground(true);
    QPalette gp = lblGiftschrank->palette();
    gp.setColor(QPalette::Window, QColor(24, 97, 28));
    lblGiftschrank->setPalette(gp);
    // The cabinet reaches from the top of the labels over key index 29 to the bottom-right corner
    // of key index 32; tastaturLaden shows or hides it.
    lblGiftschrank->setGeometry(QRect(tastenRect[29].topLeft() - QPoint(0, kLabelHoehe), tastenRect[32].bottomRight()));
    // Holds a key's own picture while tastendruck shows the flash on that key.
    merkbild = neuesBild(this, QStringLiteral("merkbild"), {.versteckt = true});
}

// The robot, the loudspeaker, the lever for a new word and the door.
void durchgliedern2::knoepfeBauen() {
    imgAufgabe = neuesBild(this, QStringLiteral("imgAufgabe"),
                           {.stretch = true, .pixel = QRect(24, 512, 62, 78), .hand = true, .tipp = QStringLiteral("Aufgabe")});
    imgAufgabe->Click = [this] { imgAufgabe_Click(); };
    speaker = neuesBild(this, QStringLiteral("speaker"),
                        {.bild = Kunstbild(QStringLiteral("woerter/speaker.svg"), QSize(120, 120)),
                         .stretch = true,
                         .pixel = QRect(100, 522, 60, 60),
                         .hand = true,
                         .tipp = QStringLiteral("Wort anhören")});
    speaker->MouseDown = [this] { speaker_MouseDown(); };
    imgHebel = neuesBild(this, QStringLiteral("imgHebel"), {.stretch = true, .pixel = QRect(640, 506, 58, 88)});
    // A transparent clickable area with the lever's geometry; imgNeu_MouseDown swaps the picture
    // of imgHebel beneath it.
    imgNeu = neuesBild(this, QStringLiteral("imgNeu"), {.pixel = imgHebel->geometry(), .hand = true, .tipp = QStringLiteral("neues Wort")});
    imgNeu->MouseDown = [this] { imgNeu_MouseDown(); };
    imgende = neueTür(10920, 7830);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

// ---- lifecycle

void durchgliedern2::Form_Load() {
    zentrieren(this);
    hintergrundLaden(QStringLiteral("\\screens\\durchgliedern.bmp"), QColor(60, 110, 170));
    // The labels get the same hand cursor as the keys.
    for (auto* l : Lbl) l->setCursor(Taste[0]->cursor());
    beschaeftigt_ = false;
}

void durchgliedern2::Form_Activate() {
    // Activation runs guarded as well, so if another handler is busy the whole setup, including
    // the new word, is skipped.
    geschuetzt([this] {
        imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
        imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
        tastaturLaden();
        try {
            stand_ = Durchgliedern::standLesen(Durchgliedern::standPfad());
        } catch (const LaufzeitFehler&) {
            // An unreadable save starts the child at a default-constructed Stand.
            stand_ = {};
        }
        const bool lampen = stand_.stufe < Durchgliedern::HoechsteStufe;
        for (auto* l : Lampe) l->setVisible(lampen);
        LblKategorie->setText(QString::number(stand_.stufe));
        LblPoints->setText(QString::number(stand_.punkte));
        for (int i = 1; i <= 10; ++i) Lampe[i]->setPicture(i <= stand_.punkte ? LampeAktiv->Picture() : LampeInaktiv->Picture());
        imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
        lblKind->setText(AktuellesKind);
        int schriftart = 0;
        // schriftart is set inside the same read, so it stays 0 if that read does not reach it.
        const int modus = gelesenOder(0, [&schriftart] {
            const KindEinstellungen e;
            schriftart = e.zahl(KindEinstellungen::Schriftart);
            return e.zahl(KindEinstellungen::Buchstabenmodus);
        });
        const QString familie = KindEinstellungen::schriftName(schriftart);
        // An empty font name keeps the fonts the controls were built with.
        if (!familie.isEmpty()) {
            auto setze = [&familie](QWidget* w) {
                QFont f = w->font();
                f.setFamily(familie);
                w->setFont(f);
            };
            for (auto* l : Lbl) setze(l);
            for (auto* l : LblBst) setze(l);
            setze(lblKind);
            setze(lblEingabe);
        }
        // The letter mode picks the word list's ending; "dg1" also means every letter after the
        // first is written in lowercase (see tastendruck).
        endung_ = Durchgliedern::listenEndung(modus);
        NeueAufgabe();
    });
}

void durchgliedern2::geschuetzt(const std::function<void()>& ablauf) {
    // A handler's waits let other handlers run, so a click during them is dropped rather than run
    // inside the wait; the flag also makes the window read as busy through beschaeftigt().
    if (beschaeftigt_) return;
    beschaeftigt_ = true;
    ablauf();
    beschaeftigt_ = false;
}

// ---- the word's sound files

QString durchgliedern2::wortDatei(int k) const {
    // For the word "Hund" and k = 2 this gives "wav3\Hund\dg_Hund2.wav"; k = 0 is played as the
    // whole word, and AufgabeVorsprechen plays k = position_-1.
    return QStringLiteral("wav3\\%1\\dg_%1%2.wav").arg(wort_).arg(k);
}

// ---- keyboard

void durchgliedern2::tastaturLaden() {
    const Tastaturdatei::Belegung belegung = Tastaturdatei::laden();
    // Cleared so that each activation looks up the folders again.
    tastenordner_.clear();
    // The loop counts in the members themselves because Tastenbelegung reads AktuelleTaste and
    // AktuelleVariante instead of taking arguments.
    for (AktuelleTaste = 1; AktuelleTaste <= Tastentabelle::AnzahlTasten; ++AktuelleTaste) {
        AktuelleVariante = belegung.variante(AktuelleTaste);
        Tastenvarianten[AktuelleTaste] = AktuelleVariante;
        Tastenbelegung();
    }
    // A value that is neither of the two constants leaves the cabinet as it was.
    if (belegung.giftschrank().gleich(Tastaturdatei::GiftschrankZu)) lblGiftschrank->show();
    else if (belegung.giftschrank().gleich(Tastaturdatei::GiftschrankOffen)) lblGiftschrank->hide();
}

void durchgliedern2::Tastenbelegung() {
    // AktuelleTaste counts from 1, and Taste is indexed from 0.
    if (AktuelleTaste < 1 || AktuelleTaste > Tastentabelle::AnzahlTasten) return;
    // A missing picture leaves the key empty.
    const QString datei = Tastenbilder::datei(AktuelleTaste, AktuelleVariante, tastenordner_);
    Taste[AktuelleTaste - 1]->setPicture(datei.isEmpty() ? QPixmap() : Tastenbilder::bild(datei));
}

void durchgliedern2::kleineLabels(bool klein) {
    // Only the single-letter labels change case; labels with a key's whole string keep it.
    for (int i = 0; i < kEinzelbuchstaben; ++i) {
        const QString t = labelText(i);
        Lbl[i]->setText(klein ? t.toLower() : t);
    }
}

// ---- the task

void durchgliedern2::NeueAufgabe() {
    // A lowercase text on label 0 shows that kleineLabels(true) ran for a "dg1" word, so the
    // labels go back to capitals for the new word's first letter.
    if (Lbl[0]->text() == QStringLiteral("p")) kleineLabels(false);
    imgAufgabe->setEnabled(true);
    speaker->setEnabled(true);
    Timer1->start();
    position_ = 1;
    const bool lampen = stand_.stufe < Durchgliedern::HoechsteStufe;
    for (auto* l : Lampe) l->setVisible(lampen);
    // At the highest stage the word set is drawn with a fresh random value; below it the stage and
    // points alone choose it, with 0.0 passed.
    const bool gezogen = stand_.stufe >= Durchgliedern::HoechsteStufe;
    if (gezogen) zufallSäen();
    satz_ = Durchgliedern::aufgabenSatz(stand_.stufe, stand_.punkte, gezogen ? zufall() : 0.0);
    wort_ = Durchgliedern::wortLesen(endung_, satz_);
    laenge_ = int(wort_.size());
    // The picture is "bilder\dg_<word>.gif" in the data folder; an empty word leaves the picture
    // empty.
    imgVorgabe->setPicture(wort_.isEmpty() ? QPixmap()
                                           : QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(DatenablagePfad + QStringLiteral("bilder\\dg_%1.gif").arg(wort_)))));
    for (int i = 1; i <= 10; ++i) {
        LblBst[i]->clear();
        kastenFarben(i, kWeiss, kSchwarz);
        // Every box is emptied and reset to black on white, and only the first laenge_ are shown.
        LblBst[i]->setVisible(i <= laenge_);
    }
    lblEingabe->clear();
    Label1->setText(wort_);
    // Back to 0, so the robot speaks the task again instead of the lever hint.
    fertig_ = 0;
    for (auto* t : Taste) t->setEnabled(true);
    if (wort_.isEmpty()) {
        // A damaged word list gives no task: the keys stay off, the lever and the door stay live.
        for (auto* t : Taste) t->setEnabled(false);
        imgAufgabe->setEnabled(false);
        speaker->setEnabled(false);
        Timer1->stop();
    }
}

void durchgliedern2::kastenFarben(int i, const QColor& hinter, const QColor& text) {
    QPalette p = LblBst[i]->palette();
    p.setColor(QPalette::Window, hinter);
    p.setColor(QPalette::WindowText, text);
    LblBst[i]->setPalette(p);
}

void durchgliedern2::kaestenPacken() {
    // Chains boxes 2 to 10 onto the right edge of the box before each, starting from box 1, and
    // then sets every background back to white.
    for (int i = 2; i <= 10; ++i) LblBst[i]->move(LblBst[i - 1]->x() + LblBst[i - 1]->width(), LblBst[i]->y());
    for (int i = 1; i <= 10; ++i) {
        QPalette p = LblBst[i]->palette();
        p.setColor(QPalette::Window, kWeiss);
        LblBst[i]->setPalette(p);
    }
}

void durchgliedern2::Taste_MouseDown(int index) {
    // Not checked against fertig_, because wortFertig disables the keys and NeueAufgabe disables
    // them for an empty word.
    geschuetzt([this, index] { tastendruck(index, false); });
}

void durchgliedern2::Lbl_MouseDown(int index) {
    if (index < 0 || index > 36) return;
    geschuetzt([this, index] {
        // Labels are not disabled with the keys, so they refuse a finished or empty task
        // themselves.
        if (fertig_ == 1 || wort_.isEmpty()) return;
        tastendruck(labelDruckIndex(index), true);
    });
}

void durchgliedern2::tastendruck(int index, bool perLabel) {
    Bild* taste = Taste[index];
    merkbild->setPicture(taste->Picture());
    bildZeigen(taste, bilder::bild(QStringLiteral("Blitz")));
    // The flash lasts 0.1 s; if the window goes away during it, nothing more is done and the flash
    // picture stays.
    if (!warten(0.1)) return;
    bildZeigen(taste, merkbild->Picture());
    // After the last letter, and with an empty word, a press only flashes the key.
    if (wort_.isEmpty() || position_ > laenge_) return;

    const QString gross = grossString(index);
    // For a "dg1" word only the first letter stays capital: at position 2 the key h gives "h".
    // Other lists always use the capitalised form.
    tastenstring_ = position_ == 1 || endung_ != QStringLiteral("dg1") ? gross : gross.toLower();
    const QChar c = tastenstring_.at(0);
    // The key number, counted from 1, whose sound lautausgabe plays.
    tonTaste_ = index + 1;

    if (gleicherBuchstabe(wort_.at(position_ - 1), c)) {
        // The box shows the word's own character, so its case is the word's and not the key's.
        LblBst[position_]->setText(wort_.at(position_ - 1));
        kastenFarben(position_, kWeiss, kSchwarz);
        kaestenPacken();
        if (!lautausgabe()) return;
        ++position_;
        // After the first letter of a "dg1" word the labels switch to lowercase.
        if (endung_ == QStringLiteral("dg1") && position_ == 2) kleineLabels(true);
        if (position_ > laenge_) wortFertig(perLabel);
        return;
    }
    // Only the first match after position_ is shown, in grey, until the spoken hint ends; then the
    // box is emptied again.
    for (int j = position_ + 1; j <= laenge_; ++j) {
        if (!gleicherBuchstabe(wort_.at(j - 1), c)) continue;
        LblBst[j]->setText(wort_.at(j - 1));
        kastenFarben(j, kWeiss, kGrau);
        kaestenPacken();
        if (!lautausgabe()) return;
        const QString spaeter = QStringLiteral("wav\\kommt erst später in dem Wort vor.wav");
        // A label press plays the hint and waits a fixed 2.3 s, while a key press waits for the
        // whole sound.
        if (perLabel) {
            spielen(ablage(spaeter));
            if (!warten(2.3)) return;
        } else if (!spielenUndWartenGanz(ablage(spaeter))) {
            return;
        }
        LblBst[j]->clear();
        // Sets the text back to black and keeps the box's current background.
        kastenFarben(j, LblBst[j]->palette().color(QPalette::Window), kSchwarz);
        return;
    }
    bool frueher = false;
    // The current and later positions did not match, so any match here lies before position_: in
    // "Oma" at position 3, the letter O counts as earlier.
    for (QChar w : wort_) frueher = frueher || gleicherBuchstabe(w, c);
    // The wrong letter shows in red beside the boxes until Timer1's next tick clears it.
    lblEingabe->setText(QString(c));
    if (!lautausgabe()) return;
    if (frueher) {
        spielen(wav(QStringLiteral("kam schon in dem Wort vor.wav")));
        warten(2.33);
    } else {
        spielen(wav(QStringLiteral("kommt nicht in dem Wort vor.wav")));
        warten(2.2);
    }
}

bool durchgliedern2::lautausgabe() {
    const int k = tonTaste_;
    // A key number outside 1 to 42 plays nothing and lets the handler go on.
    if (k < 1 || k > 42) return true;
    // A key without a picture set plays nothing and waits 0 s.
    const QString datei = Tastaturdatei::klangpfad(Tastenvarianten[k], tastenstring_);
    // No sound file counts as done; otherwise false means the window went away during the sound.
    return datei.isEmpty() || spielenUndWartenGanz(datei);
}

void durchgliedern2::wortFertig(bool perLabel) {
    for (auto* t : Taste) t->setEnabled(false);
    // fertig_ = 1 makes the labels refuse presses and the robot give the lever hint until
    // NeueAufgabe.
    fertig_ = 1;
    Timer1->stop();
    // Every box turns green and keeps its text colour.
    for (int i = 1; i <= 10; ++i) kastenFarben(i, kGruen, LblBst[i]->palette().color(QPalette::WindowText));
    spielen(wav(QStringLiteral("richtig.wav")));
    if (!warten(1.55)) return;
    // At the highest stage the whole word is also spoken after the praise.
    if (stand_.stufe >= Durchgliedern::HoechsteStufe) {
        spielen(ablage(wortDatei(0)));
        if (!warten(1.5)) return;
    }
    // Written before the rise is shown, whose waits let other handlers run; a folder held by another
    // workstation keeps the word for later.
    const bool aufstieg = Durchgliedern::weiter(stand_);
    try {
        Durchgliedern::wortSchreiben(Durchgliedern::standPfad(), satz_);
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);  // the child goes on
    }
    // A false result means the window went away during the rise, and then the points are not
    // shown.
    if (aufstieg && !stufenaufstieg(perLabel)) return;
    if (stand_.stufe < Durchgliedern::HoechsteStufe) Anzeige();
}

bool durchgliedern2::stufenaufstieg(bool perLabel) {
    // Lamp 10 lights first, then all ten go dark one by one with a sound: 0.3 s each after a label
    // press and 0.15 s after a key press. Then the stage number blinks five times.
    Lampe[10]->setPicture(LampeAktiv->Picture());
    for (int i = 1; i <= 10; ++i) {
        Lampe[i]->setPicture(LampeInaktiv->Picture());
        spielen(wav(QStringLiteral("points.wav")));
        if (!warten(perLabel ? 0.3 : 0.15)) return false;
    }
    for (int i = 0; i < 5; ++i) {
        LblKategorie->clear();
        if (!warten(0.1)) return false;
        LblKategorie->setText(QString::number(stand_.stufe));
        spielen(wav(QStringLiteral("points2.wav")));
        if (!warten(0.15)) return false;
    }
    return true;
}

void durchgliedern2::Anzeige() {
    LblKategorie->setText(QString::number(stand_.stufe));
    LblPoints->setText(QString::number(stand_.punkte));
    for (auto* l : Lampe) l->setPicture(LampeInaktiv->Picture());
    // Lights lamps 1 to punkte, at most 10; with 4 points lamp 4 then blinks three times. With 0
    // points, or more than 10, nothing blinks.
    for (int i = 1; i <= stand_.punkte && i <= 10; ++i) Lampe[i]->setPicture(LampeAktiv->Picture());
    if (stand_.punkte <= 0 || stand_.punkte > 10) return;
    Bild* letzte = Lampe[stand_.punkte];
    for (int i = 0; i < 3; ++i) {
        letzte->setPicture(LampeInaktiv->Picture());
        spielen(wav(QStringLiteral("Points.wav")));
        if (!warten(0.1)) return;
        letzte->setPicture(LampeAktiv->Picture());
        spielen(wav(QStringLiteral("Points.wav")));
        if (!warten(0.1)) return;
    }
}

void durchgliedern2::Timer1_Timer() {
    // Outside the ten boxes there is no current box to mark.
    if (position_ < 1 || position_ > 10) return;
    // Each tick repacks the boxes, sets the current box's background by the test below while
    // keeping its text colour, and clears the wrong-letter box.
    kaestenPacken();
    QLabel* k = LblBst[position_];
    const bool schwarz = k->palette().color(QPalette::Window) == kSchwarz;
    kastenFarben(position_, schwarz ? kWeiss : kSchwarz, k->palette().color(QPalette::WindowText));
    lblEingabe->clear();
}

// ---- robot, loudspeaker, lever, door

void durchgliedern2::imgAufgabe_Click() {
    geschuetzt([this] {
        imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 1));
        spielen(wav(QStringLiteral("roboter.wav")));
        if (!warten(0.29)) return;
        imgAufgabe->setPicture(bilder::bild(QStringLiteral("roboter"), 0));
        if (wort_.isEmpty()) return;
        // While the word is unfinished the robot speaks the task; after it is finished, the robot
        // points to the lever.
        if (fertig_ == 0) {
            AufgabeVorsprechen();
        } else {
            spielen(wav(QStringLiteral("Hebelhinweis.wav")));
            warten(3.15);
        }
    });
}

bool durchgliedern2::AufgabeVorsprechen() {
    // At the start it plays the whole word (k = 0) and asks for the first sound; later it plays
    // the part written so far and asks what comes next. Each step stops with false if the window
    // went away.
    if (position_ == 1) {
        spielen(wav(QStringLiteral("Du sollst das Wort.wav")));
        if (!warten(2.1) || !spielenUndWartenGanz(ablage(wortDatei(0)))) return false;
        spielen(wav(QStringLiteral("schreiben.wav")));
        if (!warten(1.1)) return false;
        spielen(wav(QStringLiteral("Welchen Laut hörst du am Anfang.wav")));
        return warten(2.68);
    }
    spielen(wav(QStringLiteral("Bis jetzt hast du geschrieben.wav")));
    if (!warten(2.1) || !spielenUndWartenGanz(ablage(wortDatei(position_ - 1)))) return false;
    spielen(wav(QStringLiteral("Was hörst du danach.wav")));
    return warten(2.3);
}

void durchgliedern2::speaker_MouseDown() {
    geschuetzt([this] {
        if (wort_.isEmpty()) return;
        // Plays the whole word and waits a fixed 1.5 s.
        spielen(ablage(wortDatei(0)));
        warten(1.5);
    });
}

void durchgliedern2::imgNeu_MouseDown() {
    geschuetzt([this] {
        spielen(wav(QStringLiteral("hebel.wav")));
        imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 1));
        if (!warten(0.3)) return;
        imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 0));
        // Gives a new word even mid-word or when the list gave none, because the lever is never
        // disabled.
        NeueAufgabe();
    });
}

void durchgliedern2::imgende_MouseDown() {
    // The door runs guarded too, so it does nothing while another handler is busy.
    geschuetzt([this] { türGehen(imgende); });
}
