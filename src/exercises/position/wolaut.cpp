/*
 * The child's window for the sound-position exercise. A word picture is drawn from the store's
 * list of pictures, and the child drops the shown letter onto one of three buttons on a staircase:
 * start, middle or end. Form_Load copies the child's counts from the file into members and keeps a
 * snapshot in Geladen. Form_Activate starts the first task once. Aufgabe draws each task through
 * WoLautAufgabe, and ImgWo_Click moves the funnel, the pipe and the letter before showing the
 * result. Lauteputten writes the counts back against the snapshot. Bereit is the busy flag (-1
 * ready, 0 busy). Every animation step waits through warten or a play call, and a false result
 * stops the method and is passed on to its caller.
 */
#include "exercises/position/wolaut.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <cstdlib>

#include "core/bilder.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/mm.h"
#include "exercises/position/wolautaufgabe.h"
#include "exercises/position/wolautstand.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/eingabehalt.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "platform/warten.h"

namespace {
// The resting x positions of the pipe, funnel and letter. imgHebel_Click puts all three back here
// when the pipe has been left further right.
constexpr int kRohrLinks = 69, kTrichterLinks = 32, kBuLinks = 63;
// Einlesen::oeffnen refuses a picture file above this size before anything is decoded.
constexpr qint64 kBildHoechstBytes = 8 * 1024 * 1024;  // a word picture is a small GIF

// The letter's colour at the start of a task; Erscheinen starts its fade from the same values.
const QColor kBlassCyan(204, 254, 252);

// The slider reports the press before it moves and the release after it has moved.
class Regler : public QSlider {
public:
    using QSlider::QSlider;
    // Either callback may be left empty; each one is called only when it is set.
    std::function<void()> MouseDown, MouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (MouseDown) MouseDown();
        QSlider::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QSlider::mouseReleaseEvent(e);
        if (MouseUp) MouseUp();
    }
};

// A picture control at pixel geometry g, with its picture stretched to fill it.
Bild* bild(QWidget* eltern, const QString& name, const QRect& g, const QPixmap& p = QPixmap()) {
    return neuesBild(eltern, name, {.bild = p, .stretch = true, .pixel = g});
}

// Loads an artwork file from the wolaut folder, made at the size asked for.
QPixmap kunst(const QString& datei, QSize groesse) { return Kunstbild(QStringLiteral("wolaut/") + datei, groesse); }

void textfarbe(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// A word picture fitted into its control, centred, without distortion; empty when it cannot be read.
QPixmap wortbild(const QString& datei, QSize feld) {
    QFile f;
    if (!Einlesen::oeffnen(f, Pfad::aufloesen(datei), kBildHoechstBytes)) return QPixmap();
    QImageReader r(&f);
    const QSize s = r.size();
    // The size is read from the file header, so an invalid image or one over 4000 px on either
    // side is refused before it is decoded.
    if (!s.isValid() || s.width() > 4000 || s.height() > 4000) return QPixmap();
    const QImage b = r.read();
    if (b.isNull()) return QPixmap();
    // The result always has the control's size and is transparent where the picture does not
    // reach. For example, a 400x200 picture in a 200x140 field is scaled to 200x100 and drawn at
    // (0, 20).
    QPixmap aus(feld);
    aus.fill(Qt::transparent);
    QPainter p(&aus);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage g = b.scaled(feld, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((feld.width() - g.width()) / 2, (feld.height() - g.height()) / 2, g);
    return aus;
}
}  // namespace

// The window is frameless with a fixed size of 800x600. File1 stays hidden; it only lists the
// picture files. ChkLaut[0] is a hidden extra, while boxes 1 to 26 are made in Form_Load.
WoLaut::WoLaut() : Uebungsfenster(QStringLiteral("WoLaut")) {
    setWindowTitle(QStringLiteral("Wo hörst du den Laut?"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    aufgabeAnlegen();
    knoepfeAnlegen();
    anzeigenAnlegen();
    reglerAnlegen();

    Maske = neuesBild(this, QStringLiteral("Maske"), {.stretch = true, .versteckt = true});
    Maske->MouseDown = [this] { Maske_MouseDown(); };
    Maske->Click = [this] { Maske_Click(); };

    File1 = new File(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(QStringLiteral("*.gif"));
    File1->setZeigeEndung(true);
    File1->hide();

    ChkLaut[0] = new QCheckBox(QStringLiteral("A a"), this);
    ChkLaut[0]->setObjectName(feldName(QStringLiteral("ChkLaut"), 0));
    ChkLaut[0]->hide();
}

// The task: word picture, answer buttons with their lamps and result labels, funnel, pipe and letter.
void WoLaut::aufgabeAnlegen() {
    ImgBildchen = bild(this, QStringLiteral("ImgBildchen"), QRect(188, 22, 200, 140));
    // Button i stands for the position its tooltip names. ImgWo_Click compares this index with the
    // task type.
    const QRect wo[3] = {{174, 270, 97, 81}, {359, 361, 104, 80}, {553, 450, 95, 81}};
    const char* const woTip[3] = {"am Anfang", "in der Mitte", "am Ende"};
    for (int i = 0; i <= 2; ++i) {
        ImgWo[i] = bild(this, feldName(QStringLiteral("ImgWo"), i), wo[i], kunst(QStringLiteral("stufe_%1.svg").arg(i), wo[i].size()));
        ImgWo[i]->setCursor(zeigeHand());
        ImgWo[i]->setToolTip(QString::fromUtf8(woTip[i]));
        ImgWo[i]->Click = [this, i] { ImgWo_Click(i); };
    }
    // Lamp i+1 sits under button i; richtigZeigen and falschZeigen both use this offset. Image1[0]
    // is hidden.
    const QPoint lampe[4] = {{0, 0}, {181, 317}, {368, 407}, {559, 495}};
    for (int i = 0; i <= 3; ++i) Image1[i] = bild(this, feldName(QStringLiteral("Image1"), i), QRect(lampe[i], QSize(84, 28)));
    Image1[0]->hide();
    // Hidden holders for the three lamp pictures: index 0 is used at the start of a task, 1 for
    // right and 2 for wrong.
    for (int i = 0; i <= 2; ++i) {
        Image2[i] = bild(this, feldName(QStringLiteral("Image2"), i), QRect(0, 0, 84, 28),
                         kunst(QStringLiteral("lampe_%1.svg").arg(i), QSize(84, 28)));
        Image2[i]->hide();
    }
    // Up to three of these labels show the split word for a button, as chosen by
    // WoLautAufgabe::ergebnisfelder. Their three rows, at y 276, 366 and 455, lie beside the three
    // buttons.
    const QRect ergebnis[7] = {{195, 276, 67, 51},  {274, 276, 440, 51}, {157, 366, 199, 51}, {370, 366, 80, 51},
                               {468, 366, 248, 51}, {33, 455, 518, 51},  {570, 455, 56, 51}};
    const Qt::Alignment buendig[7] = {Qt::AlignHCenter, Qt::AlignLeft,   Qt::AlignRight, Qt::AlignHCenter,
                                      Qt::AlignLeft,    Qt::AlignRight, Qt::AlignHCenter};
    for (int i = 0; i <= 6; ++i) {
        lblErgebnis[i] = neuesLabel(this, feldName(QStringLiteral("lblErgebnis"), i), QString(),
                                    schrift(QStringLiteral("QuarzN"), 26, true), QColor(0, 0, 255), buendig[i] | Qt::AlignVCenter);
        lblErgebnis[i]->setGeometry(ergebnis[i]);
        lblErgebnis[i]->hide();
    }
    // The pipe starts only 8 px high and its picture is stretched; the animations grow and shrink
    // its height.
    ImgRohr = bild(this, QStringLiteral("ImgRohr"), QRect(kRohrLinks, 214, 70, 8), kunst(QStringLiteral("rohr.svg"), QSize(70, 40)));
    ImgTrichter = bild(this, QStringLiteral("ImgTrichter"), QRect(kTrichterLinks, 178, 144, 36),
                       kunst(QStringLiteral("trichter.svg"), QSize(144, 36)));
    LblBu = neuesLabel(this, QStringLiteral("LblBu"), QStringLiteral("B b"), schrift(QStringLiteral("QuarzN"), 20, true), Qt::black,
                       Qt::AlignCenter);
    LblBu->setGeometry(kBuLinks, 177, 82, 35);
    // The letter and the spelled-out word lie over the buttons; clicks go through them.
    LblBu->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel* l : lblErgebnis) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Robot, reader, lever, door and the table icon.
void WoLaut::knoepfeAnlegen() {
    imgRoboter = bild(this, QStringLiteral("imgRoboter"), QRect(34, 297, 124, 155));
    imgRoboter->setCursor(zeigeHand());
    imgRoboter->setToolTip(QStringLiteral("Was soll ich tun?"));
    imgRoboter->Click = [this] { imgRoboter_Click(); };
    lesebot = bild(this, QStringLiteral("lesebot"), QRect(20, 47, 78, 77));
    lesebot->setCursor(zeigeHand());
    lesebot->setToolTip(QStringLiteral("Wort anhören"));
    lesebot->Click = [this] { lesebot_Click(); };
    imgRoboArm = bild(this, QStringLiteral("imgRoboArm"), QRect(12, 452, 114, 66), kunst(QStringLiteral("roboarm.svg"), QSize(114, 66)));
    imgHebel = bild(this, QStringLiteral("imgHebel"), QRect(423, 28, 126, 190));
    imgHebel->setCursor(zeigeHand());
    imgHebel->setToolTip(QStringLiteral("nächstes Wort"));
    imgHebel->Click = [this] { imgHebel_Click(); };
    imgende = neueTür(11265, 8010);
    imgende->Click = [this] { imgende_Click(); };
    ImgMiniAnlaut = bild(this, QStringLiteral("ImgMiniAnlaut"), QRect(579, 56, 210, 62));
    ImgMiniAnlaut->setToolTip(QStringLiteral("Anlaut-Tabelle"));
    ImgMiniAnlaut->Click = [this] { ImgMiniAnlaut_Click(); };
}

// The child's name and the counters of right and wrong first answers.
void WoLaut::anzeigenAnlegen() {
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("Arial"), 11, true), Qt::black, Qt::AlignCenter);
    lblKind->setGeometry(656, 16, 141, 22);
    lblKind->setAutoFillBackground(true);
    QPalette weiss = lblKind->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    lblKind->setPalette(weiss);
    AnzeigeLinks = neuesLabel(this, QStringLiteral("AnzeigeLinks"), QStringLiteral(" 0"), schrift(QStringLiteral("Arial"), 13, true),
                              QColor(255, 0, 0), Qt::AlignCenter);
    AnzeigeLinks->setGeometry(92, 550, 73, 25);
    Anzeigerechts = neuesLabel(this, QStringLiteral("Anzeigerechts"), QStringLiteral(" 0"), schrift(QStringLiteral("Arial"), 13, true),
                               QColor(0, 0, 192), Qt::AlignCenter);
    Anzeigerechts->setGeometry(552, 550, 73, 25);
    for (QLabel* l : {AnzeigeLinks, Anzeigerechts}) {
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
}

// The tempo slider.
void WoLaut::reglerAnlegen() {
    // Slider values run from 2 to 18 and start at 8. tempoAusRegler turns the value into Tempo,
    // which scales every animation wait.
    auto* regler = new Regler(Qt::Horizontal, this);
    Slider1 = regler;
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(216, 547, 293, 35);
    Slider1->setRange(2, 18);
    Slider1->setValue(8);
    Slider1->setPageStep(3);
    Slider1->setSingleStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(1);
    Slider1->setToolTip(QStringLiteral("TEMPO - REGLER"));
    Slider1->setCursor(zeigeHand());
    regler->MouseDown = [this] { Slider1_MouseDown(); };
    regler->MouseUp = [this] { Slider1_MouseUp(); };
}

// The background is drawn here rather than from a picture: a full-size picture would cost more to make
// than the window may take to open, and each animation step repaints only a small part of it.
void WoLaut::paintEvent(QPaintEvent* e) {
    static const QColor umriss(0x2b, 0x2d, 0x42);
    QPainter p(this);
    // Only the damaged region is painted again. The form's own painting runs after the background
    // has been drawn.
    p.setClipRegion(e->region());
    p.fillRect(rect(), QColor(0xcf, 0xe8, 0xf7));
    for (int x = 100; x < 800; x += 100) p.fillRect(x - 1, 0, 2, 540, QColor(0xa9, 0xd3, 0xee));
    p.fillRect(0, 540, 800, 60, QColor(0x8d, 0x99, 0xae));
    p.fillRect(0, 539, 800, 3, umriss);
    // the staircase on which the three answer buttons stand
    const QPolygon treppe({{160, 540}, {160, 351}, {352, 351}, {352, 441}, {545, 441}, {545, 531}, {660, 531}, {660, 540}});
    p.setPen(QPen(umriss, 3));
    p.setBrush(QColor(0xe9, 0xc4, 0x6a));
    p.drawPolygon(treppe);
    p.setPen(QPen(QColor(0xd4, 0xa3, 0x73), 2));
    p.drawLine(162, 390, 350, 390);
    p.drawLine(162, 480, 543, 480);
    p.setRenderHint(QPainter::Antialiasing);
    // the frame of the word picture
    p.setPen(QPen(umriss, 4));
    p.setBrush(Qt::white);
    // Drawn 8 px outside the word picture on each side: the picture is 200x140 at (188, 22), and
    // the frame is 216x156 at (180, 14).
    p.drawRoundedRect(QRectF(180, 14, 216, 156), 8, 8);
    // the counters: wrong on the left, right on the right
    p.setPen(QPen(umriss, 2.5));
    p.setBrush(QColor(0xef, 0x47, 0x6f));
    // A red circle with a cross beside the wrong counter, and a green circle with a tick beside
    // the right counter.
    p.drawEllipse(QPointF(70, 562), 14, 14);
    p.setBrush(QColor(0x4c, 0xb9, 0x44));
    p.drawEllipse(QPointF(645, 562), 14, 14);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(63, 555, 77, 569);
    p.drawLine(77, 555, 63, 569);
    p.drawPolyline(QPolygon({{637, 562}, {643, 569}, {654, 555}}));
    p.setPen(QColor(0x3a, 0x86, 0xff));
    static const QFont titel = schrift(QStringLiteral("QuarzN"), 18, true);
    p.setFont(titel);
    p.drawText(QRect(580, 130, 220, 80), Qt::AlignCenter, QStringLiteral("Wo hörst du\nden Laut?"));
    Formular::paintEvent(e);
}


// Builds the word's sound path with backslashes under the store path. For example, Wort "Hund"
// gives wav3\Hund\dg_Hund0.wav.
QString WoLaut::wortKlang() const {
    return DatenablagePfad + QStringLiteral("wav3\\") + Wort + QStringLiteral("\\dg_") + Wort + QStringLiteral("0.wav");
}

// A higher slider value gives a smaller Tempo and so shorter waits: the value 8 gives 1.0, 18
// gives 0.0 and 2 gives 1.6.
void WoLaut::tempoAusRegler() { Tempo = float(std::abs(Slider1->maximum() - Slider1->value())) / 10.0f; }

void WoLaut::Form_Load() {
    // -1 means ready; every handler that can start an action checks it.
    Bereit = -1;
    // The mask covers the whole window but stays hidden. While the table is open it is shown, so a
    // click anywhere closes the table. The slider is raised above the mask, and its press closes
    // the table as well.
    Maske->setGeometry(rect());
    Maske->raise();
    Slider1->raise();
    ImgMiniAnlaut->setPicture(bilder::bild(QStringLiteral("pad")));
    imgHebel->setPicture(bilder::bild(QStringLiteral("imgHebel"), 2));
    lesebot->setPicture(bilder::bild(QStringLiteral("lesebot"), 0));
    zufallSäen();
    zentrieren(this);
    // On a screen smaller than the window its top left corner stays on the screen.
    if (QScreen* s = screen()) move(std::max(x(), s->geometry().left()), std::max(y(), s->geometry().top()));
    // At load, Tempo is the slider value divided by ten (0.8 for 8). TempoGewaehlt 0 records that
    // the child has not moved the slider yet.
    Tempo = float(Slider1->value()) / 10.0f;
    TempoGewaehlt = 0;
    lblKind->setText(AktuellesKind);
    // -1 means no word has been drawn yet. Both values are handed to WoLautAudgabe::ziehen and
    // then moved along with each draw.
    LetztesWort = -1;
    VorletztesWort = -1;
    // Aufgabe draws from this listing and loads a picture from File1->Path() plus the chosen
    // entry.
    File1->setPath(DatenablagePfad + QStringLiteral("bilder\\"));
    imgRoboter->setPicture(bilder::bild(QStringLiteral("roboter"), 0));

    // Each box text, such as "B b", is what WoLautStand::nummer turns back into a letter number.
    // Blocked letters are disabled and are never checked from the file.
    for (int n = 1; n <= 26; ++n) {
        const QChar b(u'A' + (n - 1));
        ChkLaut[n] = new QCheckBox(QString(b) + QLatin1Char(' ') + b.toLower(), this);
        ChkLaut[n]->setObjectName(feldName(QStringLiteral("ChkLaut"), n));
        ChkLaut[n]->hide();
    }
    for (int n = 1; n <= 26; ++n)
        if (WoLautStand::gesperrt(WoLautStand::nummer(ChkLaut[n]->text()))) ChkLaut[n]->setEnabled(false);

    // The child's font for the letter and the spelled-out word.
    const int schriftart = WoLautStand::schriftartUebernehmen();
    // Only values 1 to 6 switch the family to SchriftName. Values 4 to 6 make the result labels
    // taller, and 5 and 6 also move them up by half the added height, so the text centre stays
    // put.
    if (schriftart >= 1 && schriftart <= 6) {
        for (QLabel* l : lblErgebnis) {
            QRect g = l->geometry();
            if (schriftart == 4) g.setHeight(g.height() + 10);
            if (schriftart == 5) g = QRect(g.x(), g.y() - 5, g.width(), g.height() + 10);
            if (schriftart == 6) g = QRect(g.x(), g.y() - 10, g.width(), g.height() + 20);
            l->setGeometry(g);
            QFont f = l->font();
            f.setFamily(SchriftName);
            l->setFont(f);
        }
        QFont f = LblBu->font();
        f.setFamily(SchriftName);
        LblBu->setFont(f);
    }

    // The child's file; one that cannot be read counts as all zeros.
    const WoLautStand::Stand s = WoLautStand::lesenOderNullen(WoLautStand::pfad(AktuelleKlasse, AktuellesKind));
    for (int n = 1; n <= 26; ++n) {
        if (ChkLaut[n]->isEnabled()) ChkLaut[n]->setChecked(s.aktiv[n]);
        RichtigJeLaut[n] = s.richtig[n];
        FalschJeLaut[n] = s.falsch[n];
    }
    AnzahlFalsch = s.anzahlFalsch;
    AnzeigeLinks->setText(WoLautStand::zahlText(AnzahlFalsch));
    AnzahlRichtig = s.anzahlRichtig;
    Anzeigerechts->setText(WoLautStand::zahlText(AnzahlRichtig));
    LautWaehlbar = s.lautWaehlbar;
    Geladen = s;  // the door writes back what this visit adds to it

    // Makes sure that at least one letter is checked before the first draw.
    Mindestens();
    for (int n = 1; n <= 26; ++n) ChkLaut[n]->hide();
    // The table's background is decoded while the child looks at the first task, so that the table opens at once.
    QTimer::singleShot(300, this, [] { Kunstbild(QStringLiteral("wolaut/anlauttab.svg")); });
}

void WoLaut::Mindestens() {
    for (int n = 1; n <= 26; ++n)
        if (ChkLaut[n]->isChecked()) return;
    ChkLaut[1]->setChecked(true);
}

void WoLaut::Form_Activate() {
    update();
    // Gestartet is set before Aufgabe runs, because Aufgabe processes events while it waits. An
    // activation arriving then does not start a second task. imgende_Click sets it back to 0.
    if (Gestartet == 0) {
        Gestartet = -1;
        Warten::ereignisseVerarbeiten();  // the window shows before the first word is drawn and its picture read
        // The robots change nothing of the task or the child's file: they speak already during the first
        // fade. The rest waits for the opening's end: an answer then would be open again once the fade ends.
        Eingabehalt::durchlassen(imgRoboter);
        Eingabehalt::durchlassen(lesebot);
        // The window may be unloaded or deleted while Aufgabe processes events, so it is checked
        // before any member is touched again.
        QPointer<WoLaut> selbst(this);
        Aufgabe();
        if (!selbst || !istGeladen()) return;
        Maske->setCursor(zeigeHand());
        ImgMiniAnlaut->setCursor(zeigeHand());
    }
}

// Runs no messages: it also stores at a close by the window system and when the display has gone.
void WoLaut::Lauteputten() {
    Datei::CloseAll();
    WoLautStand::Stand s;
    for (int n = 1; n <= 26; ++n) {
        // Boxes that are not there yet, or are unchecked, count as inactive.
        s.aktiv[n] = ChkLaut[n] && ChkLaut[n]->isChecked();
        s.richtig[n] = RichtigJeLaut[n];
        s.falsch[n] = FalschJeLaut[n];
    }
    s.anzahlFalsch = AnzahlFalsch;
    s.anzahlRichtig = AnzahlRichtig;
    s.lautWaehlbar = LautWaehlbar;
    const QString datei = WoLautStand::pfad(AktuelleKlasse, AktuellesKind);
    try {
        WoLautStand::besuchSchreiben(datei, Geladen, s);
        Geladen = s;  // written: a later save (the door after the session's end) adds only what follows
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Ergebnisse von „Wo hörst du den Laut?“ konnten nicht gespeichert werden.\n%1\n(%2)")
                   .arg(Pfad::anzeigen(Pfad::aufloesen(datei)), f.text()),  // as the store names it
               vbExclamation);
    }
}

void WoLaut::Aufgabe() {
    // 0 means the next answer is this task's first, which ersteAntwortZaehlen counts.
    Fehlversuch = 0;
    textfarbe(LblBu, kBlassCyan);
    LblBu->move(58, 177);
    // All three lamps go back to the picture held in Image2[0].
    for (int i = 1; i <= 3; ++i) Image1[i]->setPicture(Image2[0]->Picture());
    for (QLabel* l : lblErgebnis) {
        l->clear();
        l->hide();
    }

    QStringList eintraege;
    for (int i = 0; i < File1->ListCount(); ++i) eintraege << File1->List(i);
    // Indexed 1 to 26 like ChkLaut; index 0 stays false.
    bool aktiv[27] = {};
    for (int n = 1; n <= 26; ++n) aktiv[n] = ChkLaut[n]->isChecked();
    WoLautAufgabe::Ziehung z;
    ohneAufgabe_ = !WoLautAufgabe::ziehen(eintraege, aktiv, LetztesWort, VorletztesWort, zufall, z);
    if (ohneAufgabe_) {
        // Nothing fits the chosen letters: no picture and no answer; lever and door still work.
        ImgBildchen->setPicture(QPixmap());
        LblBu->clear();
        for (Bild* b : ImgWo) b->setEnabled(false);
        Geloest = 0;
        return;
    }
    for (Bild* b : ImgWo) b->setEnabled(true);
    Aufgabentyp = z.typ;
    Laut = QString(z.laut);
    Wort = z.wort;
    // The history moves along: the previous word becomes the one before it, and the drawn index
    // becomes the last word.
    VorletztesWort = LetztesWort;
    LetztesWort = z.index;
    ImgBildchen->setPicture(wortbild(File1->Path() + eintraege[z.index], ImgBildchen->size()));
    LblBu->setText(Laut.toUpper() + QLatin1Char(' ') + Laut);
    // Geloest is cleared only after the fade. While the letter fades in, ImgWo_Click still sees
    // the old value and refuses answers.
    Erscheinen();
    Geloest = 0;
}

void WoLaut::Erscheinen() {
    // Over 22 steps, step k takes k away from each channel, clamped at 0. Red reaches 0 at step
    // 20, since 1 to 20 add up to 210. Green ends at 1, since 1 to 22 add up to 253. The label is
    // then set to black. With Tempo 1.0 the fade lasts 22 × 0.04 = 0.88 s.
    int r = 204, g = 254, b = 252;
    textfarbe(LblBu, QColor(r, g, b));
    QPointer<WoLaut> selbst(this);
    for (int k = 1; k <= 22; ++k) {
        r = std::max(0, r - k);
        g = std::max(0, g - k);
        b = std::max(0, b - k);
        textfarbe(LblBu, QColor(r, g, b));
        LblBu->repaint();
        if (!warten(double(Tempo) * 0.04)) return;
    }
    textfarbe(LblBu, Qt::black);
}

void WoLaut::imgRoboter_Click() {
    // Refused while busy or when there is no task. Bereit 0 holds off the other handlers while the
    // sounds play.
    if (Bereit != -1 || ohneAufgabe_) return;
    Bereit = 0;
    setCursor(Qt::WaitCursor);
    auto pose = [this](int i) {
        bildZeigen(imgRoboter, bilder::bild(QStringLiteral("roboter"), i));
    };
    // After a solved task only the lever hint plays. Otherwise the full prompt plays, with the
    // word's sound and the letter's sound in the middle.
    if (Geloest == -1) {
        pose(1);
        if (!spielenÜberSteuerung(wav(QStringLiteral("roboter.wav"))) || !warten(0.2)) return;
        pose(0);
        if (!spielenÜberSteuerung(wav(QStringLiteral("Hebelhinweis.wav"))) || !warten(0.2)) return;
    } else {
        pose(1);
        if (!spielenÜberSteuerung(wav(QStringLiteral("roboter.wav"))) || !warten(0.29)) return;
        pose(0);
        if (!spielenÜberSteuerung(wav(QStringLiteral("Wo.wav")))) return;
        if (!spielenÜberSteuerung(wav(QStringLiteral("hoerstdubeidemwort.wav"))) || !warten(0.4)) return;
        if (!spielenÜberSteuerung(wortKlang())) return;
        if (!spielenÜberSteuerung(wav(QStringLiteral("diesenlaut.wav"))) || !warten(0.3)) return;
        // The letter's sound file is named after Laut; for example, "b" gives b.wav.
        if (!spielenÜberSteuerung(wav(Laut + QStringLiteral(".wav"))) || !warten(0.3)) return;
        if (!spielenÜberSteuerung(wav(QStringLiteral("klickeaufdenpassendenknopf.wav"))) || !warten(0.2)) return;
    }
    Bereit = -1;
    unsetCursor();
}

void WoLaut::lesebot_Click() {
    if (Bereit != -1 || ohneAufgabe_) return;
    Bereit = 0;
    setCursor(Qt::WaitCursor);
    // The reader shows pose 1 for 0.2 s, then goes back to pose 0 before the word is heard.
    bildZeigen(lesebot, bilder::bild(QStringLiteral("lesebot"), 1));
    if (!warten(0.2)) return;
    bildZeigen(lesebot, bilder::bild(QStringLiteral("lesebot"), 0));
    if (!spielenÜberSteuerung(wortKlang())) return;
    unsetCursor();
    Bereit = -1;
}

void WoLaut::imgHebel_Click() {
    // The lever has no check for a missing task, so a new draw can be started even when no task is
    // open.
    if (Bereit != -1) return;
    Bereit = 0;
    setCursor(Qt::WaitCursor);
    spielen(wav(QStringLiteral("hebel.wav")));
    bildZeigen(imgHebel, bilder::bild(QStringLiteral("imgHebel"), 3));
    if (!warten(0.3)) return;
    bildZeigen(imgHebel, bilder::bild(QStringLiteral("imgHebel"), 2));
    // After a wrong answer the pipe is left over a button. For button 0, that puts it at x 222 -
    // 35 = 187, which is past 69, so all three parts go back to their resting place.
    if (ImgRohr->x() > kRohrLinks) {
        ImgRohr->move(kRohrLinks, ImgRohr->y());
        ImgTrichter->move(kTrichterLinks, ImgTrichter->y());
        LblBu->move(kBuLinks, LblBu->y());
    }
    QPointer<WoLaut> selbst(this);
    Aufgabe();
    // Aufgabe may process events, so the window is checked before it is released.
    if (!selbst || !istGeladen()) return;
    Bereit = -1;
    unsetCursor();
}

// The program ends: the door's counters.
void WoLaut::arbeitSichern() { Lauteputten(); }

void WoLaut::imgende_Click() {
    if (Bereit != -1) return;
    Bereit = 0;
    // If the door walk reports false, the method returns with Bereit left at 0. Otherwise
    // Gestartet 0 lets the next activation start a fresh task.
    if (!türGehen(imgende)) return;
    Gestartet = 0;
    Bereit = -1;
}

// The door closes the floating table and writes the counters back.
void WoLaut::vorDerTür() {
    // The table is fetched, loaded and hidden before the counts are written back.
    if (Formular* tabelle = Formular::holen(QStringLiteral("woLautAnlauttab"))) {
        tabelle->Load();
        tabelle->Hide();
    }
    Lauteputten();
}

void WoLaut::tabelleSchliessen() {
    Maske->hide();
    // Uses finden rather than the holen that ImgMiniAnlaut_Click uses, and only unloads a table
    // that finden returns.
    if (Formular* tabelle = Formular::finden(QStringLiteral("woLautAnlauttab"))) tabelle->Unload();
    ImgMiniAnlaut->setPicture(bilder::bild(QStringLiteral("pad")));
}

void WoLaut::ImgMiniAnlaut_Click() {
    spielen(wav(QStringLiteral("Knopf1.wav")));
    // The icon's picture is the open or closed state: "pad" means the table is closed, so the
    // click opens it; otherwise it closes it.
    if (ImgMiniAnlaut->zeigt(bilder::bild(QStringLiteral("pad")))) {
        Maske->show();
        ImgMiniAnlaut->setPicture(bilder::bild(QStringLiteral("wo")));
        Formular* tabelle = Formular::holen(QStringLiteral("woLautAnlauttab"));
        if (!tabelle) return;
        tabelle->Load();
        int bildschirmBreite = 800;
        if (QScreen* s = QGuiApplication::primaryScreen()) bildschirmBreite = s->geometry().width();
        tabelle->setTwipsPos(twips(bildschirmBreite) / 2 - 6000 + 105, twipsTop() + 3765);
        tabelle->Show();
    } else {
        tabelleSchliessen();
    }
}

void WoLaut::Maske_MouseDown() { spielen(wav(QStringLiteral("Knopf1.wav"))); }

void WoLaut::Maske_Click() { tabelleSchliessen(); }

void WoLaut::Slider1_MouseDown() {
    // -1 records that the child has chosen a tempo, and ImgWo_Click passes this on to
    // reglerNachAntwort.
    TempoGewaehlt = -1;
    tabelleSchliessen();
}

// Regler calls this after the slider has handled the release, so the value read is already the new
// one.
void WoLaut::Slider1_MouseUp() { tempoAusRegler(); }

void WoLaut::ImgWo_Click(int Index) {
    // Refused when the task is already solved, while busy, or when there is no task. The buttons
    // stay disabled during the funnel trip.
    if (Geloest != 0 || Bereit == 0 || ohneAufgabe_) return;
    Bereit = 0;
    setCursor(Qt::WaitCursor);
    for (Bild* b : ImgWo) b->setEnabled(false);

    // The funnel is already over this button, as a wrong answer leaves it. Nothing happens except
    // that the buttons are enabled again.
    if (trichterZiel(ImgWo[Index]) == ImgTrichter->x()) {
        knoepfeFreigeben();
        Bereit = -1;
        return;
    }
    if (!zumKnopfFahren(ImgWo[Index])) return;
    LblBu->setText(WoLautAufgabe::antwortBuchstabe(LblBu->text(), Index));
    // The answer is right only when the button index equals the task type.
    if (!(Index == Aufgabentyp ? richtigZeigen(Index) : falschZeigen(Index))) return;

    knoepfeFreigeben();
    // The slider is set, and Tempo worked out again, only when reglerNachAntwort returns a
    // different value.
    const int tempo = WoLautAufgabe::reglerNachAntwort(Slider1->value(), Slider1->maximum(), TempoGewaehlt != 0);
    if (tempo != Slider1->value()) {
        Slider1->setValue(tempo);
        tempoAusRegler();
    }
    Bereit = -1;
}

// The funnel's x that centres it over the button. For button 1 this is 359 + 52 - 72 = 339.
int WoLaut::trichterZiel(Bild* knopf) const { return knopf->x() + knopf->width() / 2 - ImgTrichter->width() / 2; }

void WoLaut::knoepfeFreigeben() {
    unsetCursor();
    for (Bild* b : ImgWo) b->setEnabled(true);
}

bool WoLaut::rohrEinziehen() {
    // The pipe shrinks 6 px per step toward a height of 10, and each step waits Tempo × 0.03 s.
    for (int k = WoLautAufgabe::schritte(ImgRohr->height(), 10, -6); k > 0; --k) {
        if (!warten(double(Tempo) * 0.03)) return false;
        ImgRohr->resize(ImgRohr->width(), ImgRohr->height() - 6);
        ImgRohr->repaint();
    }
    return true;
}

// The funnel moves over the button, the pipe reaches down to it and the letter falls through.
bool WoLaut::zumKnopfFahren(Bild* knopf) {
    using WoLautAufgabe::schritte;
    // c is the button's centre x and B its top edge. The pipe grows until its bottom reaches B,
    // and the letter falls until its top reaches B.
    const int c = knopf->x() + knopf->width() / 2;
    const int B = knopf->y();
    const int T = trichterZiel(knopf);
    if (!rohrEinziehen()) return false;
    // The letter, funnel and pipe move together in 4 px steps toward the button's side. The funnel
    // is then set exactly on T, because a distance such as 118 px is not a multiple of 4.
    const int d = ImgTrichter->x() > T ? -4 : 4;
    for (int k = schritte(ImgTrichter->x(), T, d); k > 0; --k) {
        if (!warten(double(Tempo) * 0.02)) return false;
        for (QWidget* w : std::initializer_list<QWidget*>{LblBu, ImgTrichter, ImgRohr}) {
            w->move(w->x() + d, w->y());
            w->repaint();
        }
    }
    ImgTrichter->move(T, ImgTrichter->y());
    ImgRohr->move(c - ImgRohr->width() / 2, ImgRohr->y());
    for (int k = schritte(ImgRohr->height(), B - ImgRohr->y(), 6); k > 0; --k) {
        if (!warten(double(Tempo) * 0.03)) return false;
        ImgRohr->resize(ImgRohr->width(), ImgRohr->height() + 6);
        ImgRohr->repaint();
    }
    for (int k = schritte(LblBu->y(), B, 6); k > 0; --k) {
        if (!warten(double(Tempo) * 0.02)) return false;
        LblBu->move(LblBu->x(), LblBu->y() + 6);
        LblBu->repaint();
    }
    return true;
}

bool WoLaut::richtigZeigen(int Index) {
    // Set first, so no further answer is taken and the robot gives the lever hint.
    Geloest = -1;
    Image1[Index + 1]->setPicture(Image2[1]->Picture());
    ergebnisZeigen(Index);
    if (!spielenUndWartenGanz(wortKlang())) return false;
    bildZeigen(lesebot, bilder::bild(QStringLiteral("lesebot"), 1));
    if (!warten(0.8)) return false;
    bildZeigen(lesebot, bilder::bild(QStringLiteral("lesebot"), 0));
    // Counted only after the word has played in full, and only if no wrong answer came first in
    // this task.
    ersteAntwortZaehlen(true);
    if (!rohrEinziehen()) return false;
    // The funnel and pipe move left 4 px per step toward funnel x 100 - 72 = 28, which centres the
    // funnel on x 100.
    for (int k = WoLautAufgabe::schritte(ImgTrichter->x(), 100 - ImgTrichter->width() / 2, -4); k > 0; --k) {
        if (!warten(double(Tempo) * 0.02)) return false;
        for (QWidget* w : std::initializer_list<QWidget*>{ImgTrichter, ImgRohr}) {
            w->move(w->x() - 4, w->y());
            w->repaint();
        }
    }
    return true;
}

// The word split around the dropped letter, in the labels of its box.
void WoLaut::ergebnisZeigen(int Index) {
    const WoLautAufgabe::Teilung t = WoLautAufgabe::teilen(Wort, Laut, Index);
    const WoLautAufgabe::Ergebnisfelder f = WoLautAufgabe::ergebnisfelder(Index);
    // A negative field index means that part of the word gets no label.
    if (f.vorn >= 0) lblErgebnis[f.vorn]->setText(t.vorn);
    lblErgebnis[f.buchstabe]->setText(LblBu->text());
    if (f.hinten >= 0) lblErgebnis[f.hinten]->setText(t.hinten);
    LblBu->clear();
    LblBu->repaint();
    for (int i : {f.vorn, f.buchstabe, f.hinten}) {
        if (i < 0) continue;
        lblErgebnis[i]->show();
        lblErgebnis[i]->repaint();
    }
}

bool WoLaut::falschZeigen(int Index) {
    Image1[Index + 1]->setPicture(Image2[2]->Picture());
    LblBu->hide();
    LblBu->repaint();
    spielen(wav(QStringLiteral("falsch.wav")));
    // The button's letter field blinks the text from fehlerBuchstabe, and only after that is the
    // wrong answer counted.
    if (!lautBlinken(lblErgebnis[WoLautAufgabe::ergebnisfelder(Index).buchstabe], WoLautAufgabe::fehlerBuchstabe(Laut, Index)))
        return false;
    ersteAntwortZaehlen(false);
    // Setting this after counting keeps a later right answer in the same task from being counted.
    Fehlversuch = -1;
    if (!rohrEinziehen()) return false;
    // The letter is put just above the pipe, centred on it, and faded in again so the child can
    // try another button.
    LblBu->move(ImgRohr->x() + ImgRohr->width() / 2 - LblBu->width() / 2, ImgRohr->y() - LblBu->height());
    LblBu->show();
    LblBu->setText(Laut.toUpper() + QLatin1Char(' ') + Laut);
    QPointer<WoLaut> selbst(this);
    Erscheinen();
    return selbst && istGeladen();
}

bool WoLaut::lautBlinken(QLabel* l, const QString& text) {
    const QColor vorher = l->palette().color(QPalette::WindowText);
    l->setText(text);
    l->show();
    // Four red and yellow cycles, each colour held for Tempo × 0.1 s, which makes 0.8 s at Tempo
    // 1.0. The label is then hidden and its colour restored.
    for (int i = 1; i <= 4; ++i) {
        textfarbe(l, QColor(255, 0, 0));
        l->repaint();
        if (!warten(double(Tempo) * 0.1)) return false;
        textfarbe(l, QColor(255, 255, 0));
        l->repaint();
        if (!warten(double(Tempo) * 0.1)) return false;
    }
    l->hide();
    textfarbe(l, vorher);
    return true;
}

// Only a task's first answer counts.
void WoLaut::ersteAntwortZaehlen(bool richtig) {
    // Fehlversuch is non-zero once a wrong answer has been counted in this task. The per-letter
    // counter is chosen by Laut inside WoLautStand::ersteAntwortZaehlen.
    if (Fehlversuch != 0) return;
    if (richtig) {
        WoLautStand::ersteAntwortZaehlen(AnzahlRichtig, RichtigJeLaut, Laut);
        Anzeigerechts->setText(WoLautStand::zahlText(AnzahlRichtig));
    } else {
        WoLautStand::ersteAntwortZaehlen(AnzahlFalsch, FalschJeLaut, Laut);
        AnzeigeLinks->setText(WoLautStand::zahlText(AnzahlFalsch));
    }
}
