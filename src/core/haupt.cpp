/*
 * Builds and runs the main menu: a fixed-size, frameless backdrop with clickable pictures on it
 * and six overlay pages (classes, children, exercise tiles, info, end, teacher code), which all
 * share one rectangle and of which seiteZeigen keeps one visible. The user moves from the class
 * list to the child list to the tiles, and from a tile to its exercise window. Each step stores
 * its choice in the shared AktuelleKlasse and AktuellesKind. Form_Load places the window and opens
 * its picture, and Form_Activate then unloads the start window and fills the lists. MenueModus
 * decides whether an activation shows the class page or the tile page. The code page compares its
 * input with the shared LehrkraftCode before it hands over to the teacher windows.
 */
#include "core/haupt.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

#include "core/bilder.h"
#include "core/temp.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/mm.h"
#include "core/mdlsystem.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/kontopfade.h"
#include "core/sprachausgabe.h"
#include "platform/speech/roboterstimme.h"
#include "core/uebungen.h"
#include "core/wortschatz.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/bmpdatei.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/schriften.h"
#include "platform/speicher.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "platform/vorarbeit.h"
#include "platform/warten.h"
#include "programmversion.h"

// 0 opens the menu on the class page; 1, set when a tile is clicked, reopens it on the tile page
// with the current child. Form_Load resets it to 0, so only an activation without a new load finds
// 1.
int MenueModus = 0;

namespace {
int g_begruessungErfolgt = 0;  // once per run, also across unloading for the teacher mode
const QString kGruss = QStringLiteral("Willkommen im Kritzel, und Seitenhafen.");
const QString kInfoVersion = QStringLiteral("Version " KH_VERSION " vom 15.10.2016");

// Enter in the code box presses OK and inserts nothing.
class PinFeld : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Left empty, Enter reaches QLineEdit as any other key.
    std::function<void()> beiEnter;
    // Its page is hidden at start: the large bold face is loaded when the field first shows, not
    // while the menu is made.
    void setSchrift(const QFont& f) {
        schrift_ = f;
        schriftOffen_ = true;
        // A field that is already shown takes the font at once; otherwise showEvent takes it
        // later.
        if (isVisible()) schriftNehmen();
    }

protected:
    void showEvent(QShowEvent* e) override {
        // The font is set before the base class shows the field, so its first paint already uses
        // it.
        schriftNehmen();
        QLineEdit::showEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Both the main Return key and the keypad Enter count. The early return keeps QLineEdit's
        // own Enter handling from running.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && beiEnter) {
            beiEnter();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    void schriftNehmen() {
        // The flag lets the font be set only once per setSchrift; later shows change nothing.
        if (!schriftOffen_) return;
        schriftOffen_ = false;
        setFont(schrift_);
    }
    QFont schrift_;
    bool schriftOffen_ = false;
};

// Shows every character of the code as "*" (a style sheet would do the same at many times the cost).
class SternStil : public QProxyStyle {
public:
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* w, QStyleHintReturn* r) const override {
        // Every other hint comes from the base style, so the field otherwise looks like the rest
        // of the program.
        if (hinweis == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hinweis, option, w, r);
    }
};

// Every page gets this same rectangle, given in twips and converted by px, so the pages lie on top
// of each other. Alpha 215 lets the backdrop show faintly through the white.
Rahmen* seite(QWidget* eltern, const QString& name) {
    auto* r = new Rahmen(eltern, name);
    r->setGeometry(px(810), px(2325), px(8100), px(5265));
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255, 215));
    r->setPalette(p);
    r->setFrameShape(QFrame::Box);
    r->setLineWidth(3);
    return r;
}

QLabel* ueberschrift(QWidget* eltern, const QString& name, const QString& text) {
    // The heading spans the full page width of px(8100) and is centred in it.
    auto* l = neuesLabel(eltern, name, text, schrift(QStringLiteral("QuarzN"), 22, true), QColor(20, 40, 120), Qt::AlignCenter);
    l->setGeometry(0, 8, px(8100), 44);
    return l;
}

QPushButton* knopf(QWidget* eltern, const QString& name, const QString& text) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(name);
    // The caller places the button; only its name, text and hand cursor are set here.
    k->setCursor(Formular::zeigeHand());
    return k;
}
}  // namespace

Haupt::Haupt() : Formular(QStringLiteral("Haupt")) {
    setWindowTitle(QStringLiteral("Kritzel- und Seitenhafen 3"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(Groesse);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // its picture fills it: no background first

    // Made in this order: later pages lie above earlier ones and the tab order follows it.
    kopfAnlegen();
    klassenseiteAnlegen();
    kinderseiteAnlegen();
    kachelseiteAnlegen();
    infoseiteAnlegen();
    endeseiteAnlegen();
    codeseiteAnlegen();
}

// The controls on the backdrop: heading, version, name plate, info, teacher, door, lever, tile name, robot.
void Haupt::kopfAnlegen() {
    // Its picture is set in Form_Activate, not here.
    ImgHead = neuesBild(this, QStringLiteral("ImgHead"), {.stretch = true, .pixel = QRect(150, 8, 500, 120)});
    ImgHead->Click = [this] { ImgHead_Click(); };

    Label3 = neuesLabel(this, QStringLiteral("Label3"), QStringLiteral("Version " KH_VERSION), schrift(QStringLiteral("Arial"), 8),
                        QColor(40, 40, 40));
    Label3->setGeometry(6, 4, 160, 16);
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("Arial"), 12, true), QColor(20, 40, 120),
                         Qt::AlignCenter);
    lblKind->setGeometry(668, 48, 114, 40);  // on the name sign of the background

    // This rectangle is given in twips through px, while the other pictures on the backdrop use
    // plain pixels.
    imgInfo = neuesBild(this, QStringLiteral("imgInfo"), {.stretch = true, .pixel = QRect(px(9690), px(6735), px(1035), px(975))});
    imgInfo->setCursor(zeigeHand());
    imgInfo->setToolTip(QStringLiteral("Info"));
    imgInfo->MouseDown = [this] { imgInfo_MouseDown(); };

    imgLehrkraft = neuesBild(this, QStringLiteral("imgLehrkraft"), {.stretch = true, .pixel = QRect(630, 540, 150, 48)});
    KunstbildSetzen(imgLehrkraft, Startbild::Lehrkraft);
    imgLehrkraft->setCursor(zeigeHand());
    imgLehrkraft->MouseDown = [this] { imgLehrkraft_MouseDown(); };

    imgende = neuesBild(this, QStringLiteral("imgende"), {.stretch = true, .pixel = QRect(690, 300, 90, 130)});
    imgende->setCursor(zeigeHand());
    imgende->setToolTip(QStringLiteral("Ende"));
    imgende->MouseDown = [this] { imgende_MouseDown(); };

    // The lever back to the classes. seiteZeigen shows or hides it through its hebel argument, and
    // it starts hidden because the menu opens on the class page.
    Namen = neuesBild(this, QStringLiteral("Namen"), {.stretch = true, .pixel = QRect(4, 200, 46, 160)});
    KunstbildSetzen(Namen, QStringLiteral("haupt/Namen.svg"), QSize(92, 320));
    Namen->setCursor(zeigeHand());
    Namen->setToolTip(QStringLiteral("zurück zu den Klassen"));
    Namen->MouseDown = [this] { Namen_MouseDown(); };
    Namen->hide();

    Label2 = neuesLabel(this, QStringLiteral("Label2"), QString(), schrift(QStringLiteral("QuarzN"), 20, true), QColor(0, 0, 128),
                        Qt::AlignCenter);
    // Holds the name of the tile under the mouse; Label2_Leeren hides it again on any mouse move
    // outside a tile.
    Label2->setGeometry(0, 536, 630, 40);
    Label2->hide();

    robo1 = neuesBild(this, QStringLiteral("robo1"), {.stretch = true, .pixel = QRect(60, 508, 56, 76)});
    KunstbildSetzen(robo1, Startbild::Roboter);
}

void Haupt::klassenseiteAnlegen() {
    frmKlassen = seite(this, QStringLiteral("frmKlassen"));
    ueberschrift(frmKlassen, QStringLiteral("lblKlassen"), QStringLiteral("Wähle deine Klasse!"));
    auto* kinderBild = neuesBild(frmKlassen, QStringLiteral("imgKinder"), {.stretch = true, .pixel = QRect(20, 90, 180, 180)});
    KunstbildSetzen(kinderBild, Startbild::Kinder);
    List1 = new QListWidget(frmKlassen);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(230, 60, 280, 270);
    List1->setFont(schrift(QStringLiteral("Arial"), 18));
    List1->setSortingEnabled(false);
    List1->viewport()->setCursor(zeigeHand());
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { List1_Click(); });
    // itemClicked fires only on items, so a press on an empty list area is caught through the
    // viewport in eventFilter.
    List1->viewport()->installEventFilter(this);
    // Never shown: it only lists the class folders for KlassenlisteFuellen.
    Dir1 = new Dir(frmKlassen);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->hide();
}

void Haupt::kinderseiteAnlegen() {
    frmKinder = seite(this, QStringLiteral("frmKinder"));
    ueberschrift(frmKinder, QStringLiteral("lblKinder"), QStringLiteral("Wähle deinen Namen!"));
    auto* kindBild = neuesBild(frmKinder, QStringLiteral("imgKind"), {.stretch = true, .pixel = QRect(20, 90, 180, 180)});
    KunstbildSetzen(kindBild, QStringLiteral("haupt/kind.svg"), QSize(360, 360));
    FileKind = new File(frmKinder);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    FileKind->setGeometry(230, 60, 280, 270);
    // Only files with this two-character ending are listed. FileKind_Click cuts those two
    // characters off, so "abc._" gives the child "abc".
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->setAuswahl(KindmarkeZeigen);
    FileKind->setZeigeEndung(false);
    FileKind->setFont(schrift(QStringLiteral("Arial"), 18));
    connect(FileKind, &File::Click, this, [this] { FileKind_Click(); });
    frmKinder->hide();
}

void Haupt::kachelseiteAnlegen() {
    frmÜbungen = seite(this, QStringLiteral("frmÜbungen"));
    ueberschrift(frmÜbungen, QStringLiteral("lblÜbungen"), QStringLiteral(" Wähle eine Maschine! "));
    frmÜbungen->MouseMove = [this] { Label2_Leeren(); };
    // Three rows, the first takes what does not divide evenly (five, four, four).
    int reihe = 0, spalte = 0;
    for (int i = 1; i <= AnzahlUebungen; ++i) {
        // With 13 exercises: 13 / 3 = 4 and 13 % 3 = 1, so row 0 takes 5 tiles and rows 1 and 2
        // take 4. The row width is shared evenly among the tiles of each row.
        const int proReihe = AnzahlUebungen / 3 + (reihe < AnzahlUebungen % 3 ? 1 : 0);
        const int abstand = px(8100) / proReihe;
        auto* k = neuesBild(frmÜbungen, feldName(QStringLiteral("imgÜbung"), i),
                            {.stretch = true, .pixel = QRect(spalte * abstand + (abstand - 92) / 2, 56 + reihe * 98, 92, 92)});
        // Once a row is full, the next tile starts the next row at column 0; proReihe is worked
        // out again for that row.
        if (++spalte == proReihe) {
            ++reihe;
            spalte = 0;
        }
        KunstbildSetzen(k, QString::fromUtf8(UebungNr(i).bild), QSize(184, 184));
        k->setToolTip(QString::fromUtf8(UebungNr(i).name));
        k->setCursor(zeigeHand());
        // i is captured by value, so each tile reports its own number.
        k->MouseDown = [this, i] { imgÜbung_MouseDown(i); };
        k->MouseMove = [this, i] { imgÜbung_MouseMove(i); };
        k->Click = [this] { Label2_Leeren(); };
        // All tiles start hidden; KachelnSetzen shows those this child may use.
        k->hide();
        imgÜbung[i] = k;
    }
    // Made after the tiles, so it lies above them when imgÜbung_MouseDown shows it.
    lblWarten = neuesLabel(frmÜbungen, QStringLiteral("lblWarten"), QStringLiteral("Bitte warten!"), schrift(QStringLiteral("Arial"), 36),
                           QColor(128, 0, 0), Qt::AlignCenter);
    lblWarten->setAutoFillBackground(true);
    lblWarten->setStyleSheet(QStringLiteral("background: white;"));
    lblWarten->setGeometry(70, 140, 400, 80);
    lblWarten->hide();
    frmÜbungen->hide();
}

void Haupt::infoseiteAnlegen() {
    frmInfo = seite(this, QStringLiteral("frmInfo"));
    const QFont info = schrift(QStringLiteral("Arial"), 14);
    neuesLabel(frmInfo, QStringLiteral("lblProgramm"), QStringLiteral("Programm:"), info)->setGeometry(40, 40, 160, 30);
    neuesLabel(frmInfo, QStringLiteral("lblName"), QStringLiteral("Kritzel- u. Seitenhafen"), schrift(QStringLiteral("Arial"), 14, true))
        ->setGeometry(200, 40, 300, 30);
    neuesLabel(frmInfo, QStringLiteral("lblVersion"), kInfoVersion, info)->setGeometry(200, 75, 300, 30);
    neuesLabel(frmInfo, QStringLiteral("lblSpeech"), QStringLiteral("Speechengine:"), info)->setGeometry(40, 130, 160, 30);
    auto* logo = neuesBild(frmInfo, QStringLiteral("imgSpeech"), {.stretch = true, .pixel = QRect(200, 120, 180, 90)});
    KunstbildSetzen(logo, QStringLiteral("haupt/sprachlogo.svg"), QSize(360, 180));
    logo->setToolTip(QStringLiteral("die Roboterstimme"));
    cmdInfoOk = knopf(frmInfo, QStringLiteral("cmdInfoOk"), QStringLiteral("OK"));
    cmdInfoOk->setGeometry(220, 280, 100, 40);
    connect(cmdInfoOk, &QPushButton::clicked, this, [this] { cmdInfoOk_Click(); });
    frmInfo->hide();
}

void Haupt::endeseiteAnlegen() {
    frmEnde = seite(this, QStringLiteral("frmEnde"));
    neuesLabel(frmEnde, QStringLiteral("lblEnde"), QStringLiteral("Kritzel- und Seitenhafen verlassen?"),
               schrift(QStringLiteral("QuarzN"), 22, true), QColor(20, 40, 120), Qt::AlignCenter)
        ->setGeometry(0, 30, px(8100), 50);
    const QFont knopfSchrift = schrift(QStringLiteral("Grundschrift-Druck monospace"), 22, true);
    cmdJa = knopf(frmEnde, QStringLiteral("cmdJa"), QStringLiteral("ja"));
    cmdJa->setFont(knopfSchrift);
    // Wide enough for the robot and the word side by side: at 150 pixels "nein" lost its last letter.
    cmdJa->setGeometry(40, 110, 220, 200);
    connect(cmdJa, &QPushButton::clicked, this, [this] { cmdJa_Click(); });
    cmdNein = knopf(frmEnde, QStringLiteral("cmdNein"), QStringLiteral("nein"));
    cmdNein->setFont(knopfSchrift);
    cmdNein->setGeometry(280, 110, 220, 200);
    connect(cmdNein, &QPushButton::clicked, this, [this] { cmdNein_Click(); });
    frmEnde->hide();
}

void Haupt::codeseiteAnlegen() {
    frmCode = seite(this, QStringLiteral("frmCode"));
    ueberschrift(frmCode, QStringLiteral("lblCode"), QStringLiteral("Zugriff auf Lehrkraft-Modus"));
    LblPin = neuesLabel(frmCode, QStringLiteral("LblPin"),
                        QStringLiteral("Der Zugriff auf den Lehrkraft-Modus ist durch einen vierstelligen Code geschützt. "
                                       "Den Code können Sie im Lehrkraft-Modus ändern."),
                        schrift(QStringLiteral("Arial"), 12));
    LblPin->setWordWrap(true);
    LblPin->setGeometry(40, 60, 460, 70);
    auto* pin = new PinFeld(frmCode);
    // pin keeps the PinFeld type for its font and Enter handler, while txtPin is used as a plain
    // QLineEdit everywhere else.
    txtPin = pin;
    txtPin->setObjectName(QStringLiteral("txtPin"));
    pin->setSchrift(schrift(QStringLiteral("Arial"), 36, true));
    txtPin->setAlignment(Qt::AlignCenter);
    // Four characters, as the label says. cmdPinOk_Click compares the whole text exactly with
    // LehrkraftCode.
    txtPin->setMaxLength(4);
    txtPin->setEchoMode(QLineEdit::Password);
    auto* stern = new SternStil;  // every character shows as "*"
    // QWidget::setStyle does not take ownership of the style; the parent deletes it together with
    // the field.
    stern->setParent(txtPin);
    txtPin->setStyle(stern);
    txtPin->setGeometry(170, 150, 200, 70);
    pin->beiEnter = [this] { cmdPinOk_Click(); };
    cmdPinOk = knopf(frmCode, QStringLiteral("cmdPinOk"), QStringLiteral("OK"));
    cmdPinOk->setGeometry(220, 250, 100, 40);
    connect(cmdPinOk, &QPushButton::clicked, this, [this] { cmdPinOk_Click(); });
    frmCode->hide();
}

bool Haupt::eventFilter(QObject* o, QEvent* e) {
    // The press is only observed, not consumed, so the list still handles it and can select the
    // item.
    if (o == List1->viewport() && e->type() == QEvent::MouseButtonPress) List1_MouseDown();
    return Formular::eventFilter(o, e);
}

// These three forward to the free functions of the same name.
void Haupt::WortschatzErstellen1() { ::WortschatzErstellen1(); }
void Haupt::WortschatzErstellen2() { ::WortschatzErstellen2(); }
void Haupt::AnlautwörterErstellen() { ::AnlautwörterErstellen(); }

// There are three sources in this order: the open bitmap file, painted only over the damaged
// rectangles; else the image in memory, scaled to the window; else a plain fill. With
// WA_OpaquePaintEvent set, each case must cover the whole region.
void Haupt::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor ersatz(150, 200, 240);
    if (hintergrundDatei_.offen()) {
        for (const QRect& r : e->region()) hintergrundDatei_.malen(p, r, ersatz);
    } else if (!hintergrund_.isNull()) {
        p.drawImage(rect(), hintergrund_);
    } else {
        p.fillRect(rect(), ersatz);
    }
    Formular::paintEvent(e);
}

// Every click and door sound comes from the wav folder of the data store.
void Haupt::spiele(const QString& datei) { Klang::spielen(DatenablagePfad + QStringLiteral("wav\\") + datei); }

void Haupt::Form_Load() {
    // The memory made ready at start for this window's image (after the controls are made, so that they
    // do not take parts of it); later loads find nothing held.
    Speicher::freigeben();
    cmdJa->setIcon(QIcon(bilder::bild(QStringLiteral("roboter"), 1)));
    cmdJa->setIconSize(QSize(110, 130));
    cmdNein->setIcon(QIcon(bilder::bild(QStringLiteral("roboter"), 0)));
    cmdNein->setIconSize(QSize(110, 130));
    Label2->clear();

    // 800 by 600 stands in when there is no primary screen.
    QRect bildschirm(0, 0, 800, 600);
    if (QScreen* s = QGuiApplication::primaryScreen()) bildschirm = s->geometry();
    // Centring example: a 1024-pixel-wide screen and an 800-pixel window give L = 112. A window
    // larger than the screen gives a negative value, which is clamped to 0 only for the move.
    const int L = (bildschirm.width() - width()) / 2;
    const int T = (bildschirm.height() - height()) / 2;
    move(bildschirm.left() + std::max(0, L), bildschirm.top() + std::max(0, T));

    QString pfad = DatenablagePfad;
    // Makes sure there is a separator before the relative picture path is joined on.
    if (!pfad.endsWith(QLatin1Char('\\')) && !pfad.endsWith(QLatin1Char('/'))) pfad += QLatin1Char('\\');
    // Painted from its file where it fits the window as it is, else from a copy held in memory.
    const QString start = Pfad::aufloesen(pfad + QStringLiteral("screens\\Start.bmp"));
    hintergrund_ = QImage();
    // A file that will not open, or whose size differs from the window's, is closed and read whole
    // into memory; paintEvent then scales it. If that read yields a null image too, the plain fill
    // is painted.
    if (!hintergrundDatei_.oeffnen(start) || hintergrundDatei_.groesse() != size()) {
        hintergrundDatei_.schliessen();
        hintergrund_ = BmpDatei::lesen(start);
    }

    // Only the text before "vom" is kept for the small label. Without "vom", indexOf gives -1 and
    // left(-1) keeps the whole string.
    Label3->setText(kInfoVersion.left(kInfoVersion.indexOf(QStringLiteral("vom"))));

    // The frame pictures of the backdrop around the menu.
    Temp::instanz().RahmenSetzen(twips(L), twips(T), twips(width()), twips(height()), twips(bildschirm.width()));

    // Pending events are handled before and after the preparation, so the window can paint around
    // it.
    Warten::ereignisseVerarbeiten();
    Logox().Vorbereiten();
    Warten::ereignisseVerarbeiten();
    MenueModus = 0;
}

void Haupt::Form_Activate() {
    ImgHead->setPicture(bilder::bild(QStringLiteral("ImgSeitenhafen"), 1));
    ImgHead->setCursor(zeigeHand());
    Label2_Leeren();
    // The start window is unloaded when the menu first becomes active; later activations do not
    // find it.
    if (Formular* start = Formular::finden(QStringLiteral("frmStart"))) start->Unload();
    // The name plate is cleared first; the tile branch writes the current child back into it.
    lblKind->clear();
    if (MenueModus == 0) {
        FileKind->Refresh();
        seiteZeigen(frmKlassen, false, false);
        KlassenlisteFuellen(true);
    } else {
        FileKind->Refresh();
        seiteZeigen(frmÜbungen, true, false);
        lblKind->setText(AktuellesKind);
        KachelnSetzen();
        // The class list is refilled in both modes, so List1_MouseDown later finds it filled and
        // does nothing.
        KlassenlisteFuellen(true);
    }
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    // Spoken only on the first activation of the run; the heading picture can repeat it.
    if (g_begruessungErfolgt == 0) {
        Sprachausgabe(kGruss);
        g_begruessungErfolgt = 1;
    }
}

void Haupt::Form_QueryUnload(bool& cancel, int unloadMode) {
    // The system's close command: ask as the door does instead of leaving only the backdrop behind.
    if (unloadMode == 0) {
        cancel = true;
        imgende_MouseDown();
    }
}

void Haupt::seiteZeigen(Rahmen* s, bool hebel, bool kindLeeren) {
    // Exactly the page s is shown. A pointer that is none of the six hides them all.
    for (Rahmen* r : {frmKlassen, frmKinder, frmÜbungen, frmInfo, frmEnde, frmCode}) r->setVisible(r == s);
    Namen->setVisible(hebel);
    // The wait sign is hidden on every page change, so it cannot outlast a return to the menu.
    lblWarten->hide();
    if (kindLeeren) lblKind->clear();
}

void Haupt::KlassenlisteFuellen(bool leeren) {
    // With leeren false, the entries are appended to what the list already holds.
    if (leeren) List1->clear();
    Dir1->setPath(DatenablagePfad + QStringLiteral("Klassen"));
    Dir1->Refresh();
    const int n = Dir1->Path().size();
    // Each entry loses its first n characters, the length of the folder path, so only the part
    // after the path is listed.
    for (int i = 0; i < Dir1->ListCount(); ++i) List1->addItem(Dir1->List(i).mid(n));
    List1->update();
}

void Haupt::List1_MouseDown() {
    // The refill only happens when the list is empty.
    if (List1->count() > 0) return;
    KlassenlisteFuellen(false);
    seiteZeigen(frmKlassen, false, true);
}

void Haupt::List1_Click() {
    QListWidgetItem* it = List1->currentItem();
    if (!it) return;
    spiele(QStringLiteral("Knopf1.wav"));
    AktuelleKlasse = it->text();
    // The child list now shows the files of the chosen class folder.
    FileKind->setPath(KlassenOrdner(AktuelleKlasse));
    FileKind->Refresh();
    frmKlassen->hide();
    frmCode->hide();
    frmKinder->show();
    Namen->show();
}

void Haupt::KachelnSetzen() {
    // The visibility list is indexed from 1, like imgÜbung.
    const auto sichtbar = KindFreigaben(AktuelleKlasse, AktuellesKind).kacheln();
    for (int i = 1; i <= AnzahlUebungen; ++i) imgÜbung[i]->setVisible(sichtbar[i]);
    // While the child chooses: the typefaces and pictures the exercise windows show first.
    Schriften::nachwaermen();
    SpeicherbilderNachladen();
    Vorarbeit::beginnen();
}

void Haupt::FileKind_Click() {
    const QString name = FileKind->FileName();
    // Empty when no file is selected: nothing changes.
    if (name.isEmpty()) return;
    spiele(QStringLiteral("Knopf1.wav"));
    AktuellesKind = name.left(name.size() - 2);
    lblKind->setText(AktuellesKind);
    // An account that an earlier crash left half made is completed when the child is chosen; one that cannot
    // be (something else than a file in its place) is named, so that a teacher can mend it.
    QString fehler;
    // A message appears only when the account could not be completed and a reason came back; a
    // failure without a reason stays silent.
    if (!KontoErgaenzen(AktuelleKlasse, AktuellesKind, &fehler) && !fehler.isEmpty())
        MsgBox(QStringLiteral("Das Kinderkonto von '%1' ist unvollständig und konnte nicht ergänzt werden.\n\n%2").arg(AktuellesKind, fehler),
               vbExclamation);
    // Without its account folder the child cannot work: stay on the child page, create nothing.
    const QString ordner = KontoOrdner(AktuelleKlasse, AktuellesKind);
    // The child is refused when its name is not a simple name or its account folder is not a
    // directory, so no path outside the class can be built from it.
    if (!Pfad::einfacherName(AktuellesKind) || !QFileInfo(Pfad::aufloesen(ordner)).isDir()) {
        for (int i = 1; i <= AnzahlUebungen; ++i) imgÜbung[i]->hide();
        FileKind->Refresh();  // a child deleted meanwhile leaves the list
        return;
    }
    KachelnSetzen();
    frmKinder->hide();
    frmCode->hide();
    frmÜbungen->show();
    Namen->show();
}

void Haupt::imgÜbung_MouseDown(int index) {
    // Set first, so the next activation reopens the menu on the tile page.
    MenueModus = 1;
    spiele(QStringLiteral("Knopf1.wav"));
    for (int k = 1; k <= 13; ++k) imgÜbung[k]->hide();
    lblWarten->show();
    // One paint of the tile page shows it without its tiles and with the wait sign before the window
    // loads: the rest of the menu has not changed.
    frmÜbungen->repaint();
    // The exercise table gives the window name. If holen finds no window, nothing opens and the
    // wait sign stays.
    if (Formular* f = Formular::holen(QString::fromUtf8(UebungNr(index).fenster))) f->Show();
}

void Haupt::imgÜbung_MouseMove(int index) {
    Label2->setText(QString::fromUtf8(UebungNr(index).name));
    Label2->show();
}

void Haupt::Label2_Leeren() {
    Label2->clear();
    Label2->hide();
    // Painted at once, so the name disappears even while the mouse keeps moving.
    Label2->repaint();
}

void Haupt::mouseMoveEvent(QMouseEvent* e) {
    // The tiles set the label again in their own MouseMove, so it only stays while the mouse is
    // over a tile.
    Label2_Leeren();
    Formular::mouseMoveEvent(e);
}

void Haupt::Namen_MouseDown() {
    spiele(QStringLiteral("Knopf1.wav"));
    seiteZeigen(frmKlassen, false, true);
}

void Haupt::imgInfo_MouseDown() {
    spiele(QStringLiteral("Knopf1.wav"));
    if (!frmInfo->isVisible()) seiteZeigen(frmInfo, true, true);
    else seiteZeigen(frmKlassen, false, true);
}

void Haupt::cmdInfoOk_Click() {
    spiele(QStringLiteral("Knopf1.wav"));
    seiteZeigen(frmKlassen, false, true);
}

void Haupt::imgende_MouseDown() {
    spiele(QStringLiteral("Tür.wav"));
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 1));
    imgende->repaint();
    // If the window is deleted or unloaded during the 0.3-second pause, the method returns without
    // touching its controls.
    QPointer<Haupt> selbst(this);
    MM::Pausi(0.3);
    if (!selbst || !istGeladen()) return;
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    imgende->repaint();
    seiteZeigen(frmEnde, false, true);
}

void Haupt::cmdJa_Click() {
    spiele(QStringLiteral("Knopf1.wav"));
    // Logox is stopped before the window unloads and the program ends.
    Logox().Anhalten();
    Unload();
    Programm::beenden();
}

void Haupt::cmdNein_Click() {
    spiele(QStringLiteral("Knopf1.wav"));
    FileKind->Refresh();
    seiteZeigen(frmKlassen, false, false);  // the name plate keeps its text
}

void Haupt::imgLehrkraft_MouseDown() {
    spiele(QStringLiteral("Knopf1.wav"));
    try {
        // The code is read again on every click, so the stored value counts; a read failure keeps
        // the code already in LehrkraftCode.
        LehrkraftCodeLaden();
    } catch (const LaufzeitFehler&) {
        // keep the code read at start-up
    }
    // A second click closes the code page and returns to the classes.
    if (!frmCode->isVisible()) {
        frmKlassen->hide();
        frmCode->show();
        Namen->show();
        txtPin->setFocus();
    } else {
        frmCode->hide();
        frmKlassen->show();
        Namen->hide();
    }
    // The input is cleared on both opening and closing, so no earlier attempt stays.
    txtPin->clear();
    // The initializer_list is spelled out because the pages and the label have different pointer
    // types.
    for (QWidget* w : std::initializer_list<QWidget*>{frmEnde, frmInfo, frmÜbungen, frmKinder, lblWarten}) w->hide();
}

void Haupt::cmdPinOk_Click() {
    // An empty stored code never matches, even an empty input. A wrong code selects the text so
    // the next typing replaces it.
    if (LehrkraftCode.isEmpty() || txtPin->text() != LehrkraftCode) {
        spiele(QStringLiteral("falsch.wav"));
        txtPin->setFocus();
        txtPin->setSelection(0, 5);
        return;
    }
    spiele(QStringLiteral("richtig.wav"));
    txtPin->clear();
    // Temp is shown, this window unloaded, and then einst0 shown, in that order.
    if (Formular* temp = Formular::holen(QStringLiteral("Temp"))) temp->Show();
    Unload();
    if (Formular* lehrer = Formular::holen(QStringLiteral("einst0"))) lehrer->Show();
}

void Haupt::ImgHead_Click() {
    // The heading is disabled while the greeting plays and during the 3.3-second wait, so clicks
    // cannot start it again meanwhile.
    ImgHead->setEnabled(false);
    Sprachausgabe(kGruss);
    WartenBlockierend(3.3);
    ImgHead->setEnabled(true);
}
