/*
 * The story-writing window: a rich text box for one of ten stories, ten story icons with a circle
 * on the open one, a publish toggle under each, a writing keyboard and a reading robot.
 * Form_Activate reads the child's settings record (font, robot switch, letter mode, publish flags,
 * open story) and loads the open story; only after that do icon clicks act. Switching stories and
 * sichern both store the text first through geschichteSpeichern, which compares against
 * textStand_, the state taken at load, so unchanged text is never written. A story the store
 * refuses goes to a rescue copy, and the window stays put only when that fails too.
 */
#include "writing/schreiben.h"

#include <QLabel>
#include <QTimer>

#include "core/bilder.h"
#include "core/global.h"
#include "keyboard/schreibtastatur.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "writing/einstschreiben.h"
#include "writing/geschichten.h"
#include "writing/lesebot.h"
#include "writing/schreibhilfen.h"

namespace {
// Left edges in twips of story icons 1 to 10; index 0 is unused because imgText is indexed from 1.
constexpr int kIconLinks[11] = {0, 540, 1380, 2220, 3060, 3915, 4740, 5580, 6420, 7260, 8145};

// Converts a twips rectangle (left, top, width, height) to pixels with px.
void setzeTwips(QWidget* w, int l, int t, int b, int h) { w->setGeometry(px(l), px(t), px(b), px(h)); }
}  // namespace

Schreiben::Schreiben()
    : Schreibfenster(QStringLiteral("Schreiben"), QStringLiteral("\\screens\\Zezovavi.bmp"), QColor(255, 240, 200)) {
    setWindowTitle(QStringLiteral("Geschichten schreiben"));
    setFixedSize(800, 600);

    imgRot = neuesBild(this, QStringLiteral("imgRot"), {.bild = Kunstbild(QStringLiteral("schreiben/imgRot.svg")), .versteckt = true});
    imgGrün =
        neuesBild(this, QStringLiteral("imgGrün"), {.bild = Kunstbild(QStringLiteral("schreiben/imgGruen.svg")), .versteckt = true});

    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    setzeTwips(rtfText, 360, 315, 9075, 4230);
    rtfText->setBackColor(Qt::white);
    rtfText->setFontName(QStringLiteral("Times New Roman"));
    rtfText->KeyPress = [this](int& k) { rtfText_KeyPress(k); };

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true));
    setzeTwips(lblKind, 9870, 210, 2010, 330);

    imgKreis = neuesBild(this, QStringLiteral("imgKreis"),
                         {.bild = Kunstbild(QStringLiteral("schreiben/imgKreis.svg")), .stretch = true, .twips = QRect(0, 0, 900, 945)});
    imgKreis->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Icon n sits at kIconLinks[n] with top 5160, except icon 10 at 5130; its publish button sits
    // at 660 + 840·(n−1), e.g. n = 3 gives 2340 twips.
    for (int n = 1; n <= 10; ++n) {
        imgText[n] = neuesBild(this, feldName(QStringLiteral("imgText"), n),
                               {.bild = bilder::bild(QStringLiteral("txt1"), n), .stretch = true,
                                .twips = QRect(kIconLinks[n], n == 10 ? 5130 : 5160, 855, 1095), .hand = true});
        imgText[n]->Click = [this, n] { imgText_Click(n); };
        imgPublizieren[n] = neuesBild(this, feldName(QStringLiteral("imgPublizieren"), n),
                                      {.stretch = true, .twips = QRect(660 + 840 * (n - 1), 6240, 585, 330), .hand = true,
                                       .tipp = QStringLiteral("in der Textgalerie zeigen")});
        imgPublizieren[n]->MouseDown = [this, n] { imgPublizieren_MouseDown(n); };
    }
    // Raised after the icons so the circle is drawn over them; it lets mouse events through, so
    // clicks still reach the icon beneath.
    imgKreis->raise();

    türAnlegen(11265, 8010);

    lesebot = std::make_unique<Lesebot>(this, rtfText, Lesebot::schreiben(), QRect(10650, 495, 1170, 1155));

    // The keyboard lies over the icon rows when it is shown.
    pad = std::make_unique<Schreibtastatur>(this, rtfText);
    pad->frmPad2->hide();  // here the mode panel too is hidden until the pad button shows the keyboard
    // Text inserted from the keyboard may empty or fill the open story, so its icon is redrawn.
    pad->nachEinfuegen = [this] { geschichtenbildSetzen(offeneGeschichte(), Geschichten::hatText(*rtfText)); };

    formatAnlegen();
    bilderAnlegen();
    // The keyboard, when shown, lies over the picture and print buttons; the panels over everything.
    pad->frmPad->raise();
    pad->frmPad2->raise();
    frmFormat->raise();
    frmBilder->raise();
}

Schreiben::~Schreiben() = default;

void Schreiben::Tastenbelegung() { pad->Tastenbelegung(); }
void Schreiben::Padausgabe() { pad->Padausgabe(); }

void Schreiben::Form_Load() {
    Schreibfenster::Form_Load();
    Timer2->start();
}

int Schreiben::offeneGeschichte() const {
    // Any value outside 1..Anzahl, e.g. 0 or 12, counts as story 1.
    const int n = AktuellerText.ganzzahl();
    return n >= 1 && n <= Geschichten::Anzahl ? n : 1;
}

void Schreiben::Form_Activate() {
    // A second activation would reload the open story from its file: what was typed is stored first.
    if (aktiviert_ && !geschichteSpeichern()) return;
    unsetCursor();
    bilderListeFüllen();  // reading the folder lets clicks through: the door may have closed the window
    // The door may have closed the window while the picture list was read; nothing further is set
    // up then.
    if (!istGeladen()) return;
    // Indexed by setting number, index 0 unused; only records 1 through Schriftart are read, and
    // after a read error the remaining steps go on with the values s already holds.
    Wert s[KindEinstellungen::Anzahl + 1];
    try {
        Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
        for (int i = 1; i <= KindEinstellungen::Schriftart; ++i) s[i] = lg1.wert(i);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Einstellungen von %1 lassen sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
    const Wert& schriftart = s[KindEinstellungen::Schriftart];
    // A font setting that is not a number gives font 0.
    schriftart_ = schriftart.istZahl() ? schriftart.ganzzahl() : 0;
    const QString schriftname = KindEinstellungen::schriftName(schriftart_);
    Schreibhilfen::beschriftungsSchrift(*pad, lblKind, schriftname);
    lesebot->schalter(s[KindEinstellungen::LesebotSchreiben]);
    // The layout, the labels and the case from Buchstabenmodus; mode 2, direction +1, keyboard hidden.
    pad->einrichten(s[KindEinstellungen::Buchstabenmodus].gleich(KindEinstellungen::NurGross) ? 2 : 1);
    lblKind->setText(AktuellesKind);
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    for (int n = 1; n <= Geschichten::Anzahl; ++n) {
        const Wert& veroeffentlicht = s[KindEinstellungen::Veroeffentlicht1 + n - 1];
        // 0 shows the red picture and 1 the green one; any other value leaves the button's picture
        // as it is.
        if (veroeffentlicht.gleich(0)) imgPublizieren[n]->setPicture(imgRot->Picture());
        else if (veroeffentlicht.gleich(1)) imgPublizieren[n]->setPicture(imgGrün->Picture());
    }
    AktuellerText = s[KindEinstellungen::OffeneGeschichte];
    // A stored value that is no number or out of range is replaced by 1: 15 gives
    // offeneGeschichte() == 1, which differs, so it resets.
    if (AktuellerText.ganzzahl() != offeneGeschichte() || !AktuellerText.istZahl()) AktuellerText = Wert::int16(1);
    kreisSetzen(offeneGeschichte());
    geschichteLaden(offeneGeschichte());
    // Set only after the story is loaded: until then icon clicks are ignored and no reload-time
    // store happens.
    aktiviert_ = true;
    geschichtenbilderSetzen();
    // All colours plain; forgetting the highlighted one lets the next tick of the mirror mark the colour
    // at the cursor even when it is the one it marked before.
    for (int i = 1; i <= 6; ++i) farbknopfSetzen(i, false);
    hervorgehobeneFarbe_ = 0;
}

void Schreiben::kreisSetzen(int n) {
    const Bild* icon = imgText[n];
    Schreibhilfen::kreisAuf(imgKreis, icon);
}

void Schreiben::schriftAnwenden() { Schreibhilfen::schriftAnwenden(rtfText, KindEinstellungen::schriftName(schriftart_)); }

void Schreiben::geschichteLaden(int n) {
    QString beiseite;
    if (Geschichten::laden(*rtfText, n, &beiseite) == Geschichten::Laden::Unlesbar) {
        // beiseite is non-empty only when the unreadable file was kept under another name, and
        // then the message names it.
        const QString text = beiseite.isEmpty()
            ? QStringLiteral("Die Geschichte %1 lässt sich nicht lesen. Sie wird als leere Geschichte geöffnet.").arg(n)
            : QStringLiteral("Die Geschichte %1 lässt sich nicht lesen. Sie wird als leere Geschichte geöffnet; "
                             "die alte Datei bleibt als „%2“ erhalten.").arg(n).arg(beiseite);
        MsgBox(text, vbExclamation);
    }
    schriftAnwenden();
    // The state the story was loaded with; geschichteSpeichern writes only when the text differs
    // from it.
    textStand_ = Geschichten::stand(*rtfText);
}

// A story the store does not take goes into a rescue copy, so that the child can go on or leave;
// false only when that failed too. A story left as it was is not stored: no lock, nothing to say.
bool Schreiben::geschichteSpeichern() {
    if (Geschichten::stand(*rtfText) == textStand_) return true;
    QString beiseite, grund;
    if (Geschichten::speichern(*rtfText, Geschichten::datei(offeneGeschichte()), &beiseite, &grund)) {
        // The stored text becomes the new comparison state, so a second call right after stores
        // nothing.
        textStand_ = Geschichten::stand(*rtfText);
        if (!beiseite.isEmpty())
            MsgBox(QStringLiteral("Die Geschichte %1 wurde inzwischen an einem anderen Computer geändert. Deine Geschichte "
                                  "ist gespeichert; die andere bleibt als „%2“ erhalten.").arg(offeneGeschichte()).arg(beiseite),
                   vbInformation);
        return true;
    }
    const QString kopie = Schreibhilfen::retten(*rtfText, QStringLiteral("Geschichte%1").arg(offeneGeschichte()));
    MsgBox(QStringLiteral("Die Geschichte %1 konnte nicht gespeichert werden.\n%2\n%3")
               .arg(offeneGeschichte())
               .arg(grund, Schreibhilfen::rettungsZeile(kopie)),
           vbExclamation);
    // An empty rescue path means the rescue failed too: false keeps the caller on this story.
    return !kopie.isEmpty();
}

void Schreiben::geschichtenbildSetzen(int n, bool mitText) {
    imgText[n]->setPicture(bilder::bild(mitText ? QStringLiteral("txt2") : QStringLiteral("txt1"), n));
}

void Schreiben::geschichtenbilderSetzen() {
    for (int n = 1; n <= 10; ++n) geschichtenbildSetzen(n, Geschichten::hatText(n));
}

void Schreiben::imgText_Click(int index) {
    // Order matters: the old story is stored before the circle moves and the new one is loaded,
    // and a failed store leaves everything on the old story.
    if (!aktiviert_) return;  // no story is open yet: nothing to store or switch from
    spielen(wav(QStringLiteral("papier.wav")));
    if (!geschichteSpeichern()) return;
    kreisSetzen(index);
    // The font is read again from the settings record; a value that is no number gives font 0, as
    // in Form_Activate.
    const Wert schriftart = gelesenOder(Wert(), [] {
        return Satzdatei(Geschichten::einstellungsDatei(), 1).wert(KindEinstellungen::Schriftart);
    });
    schriftart_ = schriftart.istZahl() ? schriftart.ganzzahl() : 0;
    geschichteLaden(index);
    AktuellerText = Wert::int16(qint16(index));
    geschichtenbilderSetzen();
}

void Schreiben::imgPublizieren_MouseDown(int index) {
    spielen(wav(QStringLiteral("Brille.wav")));
    int neu;
    // Green switches to 0 (not shown) and red to 1; a button showing neither picture is left
    // alone.
    if (imgPublizieren[index]->zeigt(imgGrün->Picture())) neu = 0;
    else if (imgPublizieren[index]->zeigt(imgRot->Picture())) neu = 1;
    else return;
    try {
        Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
        lg1.setWert(KindEinstellungen::Veroeffentlicht1 + index - 1, Wert::int16(qint16(neu)));
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Einstellung konnte nicht gespeichert werden.\n%1").arg(f.text()), vbExclamation);
        return;
    }
    // The picture changes only after the setting was written, so it always shows what the record
    // holds.
    imgPublizieren[index]->setPicture(neu ? imgGrün->Picture() : imgRot->Picture());
}

void Schreiben::rtfText_KeyPress(int& KeyAscii) {
    Q_UNUSED(KeyAscii);
    // The child's font is set again on each key, so a character typed anywhere in the text takes
    // it.
    const QString name = KindEinstellungen::schriftName(schriftart_);
    if (!name.isEmpty()) rtfText->setFontName(name);
    rtfText->setFocus();
    // The character is not in the box yet: the icon shows the text as it was before this key.
    geschichtenbildSetzen(offeneGeschichte(), Geschichten::hatText(*rtfText));
}

bool Schreiben::sichern() {
    // False only when the story was neither stored nor rescued; failing to record which story is
    // open only warns.
    if (!geschichteSpeichern()) return false;
    try {
        Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
        lg1.setWert(KindEinstellungen::OffeneGeschichte, Wert::int16(qint16(offeneGeschichte())));
    } catch (const LaufzeitFehler& f) {
        // The story is kept (stored or rescued); only which one was open is lost, so the child may still leave.
        MsgBox(QStringLiteral("Die Einstellung konnte nicht gespeichert werden.\n%1").arg(f.text()), vbExclamation);
    }
    return true;
}

Rahmen* Schreiben::neuesPanel(QWidget* fenster, const QString& name, const QRect& twips, const QColor& farbe) {
    auto* r = new Rahmen(fenster, name);
    // The twips rectangle is converted to pixels; the panel is filled with farbe, framed as a box
    // and starts hidden.
    r->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, farbe);
    r->setPalette(pal);
    r->setFrameShape(QFrame::Box);
    r->hide();
    return r;
}

// Without Stretch: the button takes its picture's size at its place.
Bild* Schreiben::neuerBildknopf(QWidget* eltern, const QString& name, const QString& kunst, const QRect& twips) {
    Bild* b = neuesBild(eltern, name, {.twips = twips, .hand = true});
    KunstbildSetzen(b, kunst);
    return b;
}

void SchreibenRegistrieren() {
    // Both windows are created by name through the registered factories; the art pictures of this
    // window are queued for loading, each with an empty QSize.
    Formular::registrieren(QStringLiteral("Schreiben"), [] { return new Schreiben; });
    Formular::registrieren(QStringLiteral("einstTexte"), [] { return new einstTexte; });
    KunstbilderVormerken({
                          {QStringLiteral("schreiben/imgRot.svg"), QSize()},
                          {QStringLiteral("schreiben/imgGruen.svg"), QSize()},
                          {QStringLiteral("schreiben/imgKreis.svg"), QSize()},
                          {QStringLiteral("schreiben/cmdFormat_0.svg"), QSize()},
                          {QStringLiteral("schreiben/cmdBilder.svg"), QSize()},
                          {QStringLiteral("schreiben/Print.svg"), QSize()}});
}
