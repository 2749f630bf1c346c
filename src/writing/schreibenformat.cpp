// The story workshop's format panel: styles, sizes, alignments and colours for the selection, and the
// mirror that shows ten times a second which of them are in force at the cursor.
#include <QTimer>

#include "core/bilder.h"
#include "core/global.h"
#include "platform/bild.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "writing/schreiben.h"
#include "writing/schreibenregeln.h"
#include "writing/schreibhilfen.h"

namespace {
using Dreiwert = RichTextBox::Dreiwert;

// Places of the colour buttons in the panel (twips); each picture is centred on its place, since the
// chosen picture is a little larger than the plain one.
constexpr int kFarbOrt[7][2] = {{0, 0}, {1020, 1110}, {585, 1185}, {120, 1200}, {1140, 405}, {1140, 750}, {975, 45}};
// Size of the plain colour picture in twips; a place in kFarbOrt is the top-left corner of a cell
// this size, and the centring uses that cell's middle.
constexpr int kFarbBreite = 405, kFarbHoehe = 330;

// The picture is set only when it differs, since the mirror calls this for every button ten times
// a second.
void zeige(Bild* knopf, const Bild* halter) {
    if (!knopf->zeigt(halter->Picture())) knopf->setPicture(halter->Picture());
}

// Holder 1 carries the in-force picture and holder 0 the not-in-force one.
void stilSpiegeln(Bild* knopf, const Steuerfeld<Bild*, 0, 1>& halter, bool an) { zeige(knopf, halter[an ? 1 : 0]); }

// True becomes false; false and mixed become true.
bool umgeschaltet(Dreiwert jetzt) { return jetzt != Dreiwert::Ja; }
}  // namespace

void Schreiben::formatAnlegen() {
    cmdFormat[0] = neuerBildknopf(this, feldName(QStringLiteral("cmdFormat"), 0),
                                  QStringLiteral("schreiben/cmdFormat_0.svg"), {9660, 1350, 1050, 1020});
    cmdFormat[0]->setToolTip(QStringLiteral("Schrift und Farbe"));
    frmFormat = neuesPanel(this, QStringLiteral("frmFormat"), {9705, 1200, 2325, 2520}, QColor(255, 255, 192));
    // At -45, 150 inside the panel at 9705, 1200, this button lands at 9660, 1350, exactly over
    // cmdFormat[0], so opening and closing happen at the same spot.
    cmdFormat[1] = neuerBildknopf(frmFormat, feldName(QStringLiteral("cmdFormat"), 1),
                                  QStringLiteral("schreiben/cmdFormat_1.svg"), {-45, 150, 1050, 1020});
    // i is captured by value, so each button reports its own index.
    for (int i = 0; i <= 1; ++i) cmdFormat[i]->MouseDown = [this, i] { cmdFormat_MouseDown(i); };

    // A button with its two hidden holders; the button starts with the not-in-force picture.
    auto knopf = [this](Steuerfeld<Bild*, 0, 1>& halter, const char* name, const QString& haltername, const char* datei,
                        const QRect& twips, void (Schreiben::*klick)()) {
        for (int i = 0; i <= 1; ++i) {
            halter[i] = neuesBild(frmFormat, feldName(haltername, i), {.versteckt = true});
            // The file stem gives the holders' pictures, e.g. "fett" gives schreiben/fett_0.svg
            // and schreiben/fett_1.svg.
            KunstbildSetzen(halter[i], QStringLiteral("schreiben/%1_%2.svg").arg(QLatin1String(datei)).arg(i));
        }
        Bild* k = neuerBildknopf(frmFormat, QString::fromUtf8(name),
                                 QStringLiteral("schreiben/%1_0.svg").arg(QLatin1String(datei)), twips);
        // The member pointer is called on this window, so one lambda serves all nine buttons.
        k->Click = [this, klick] { (this->*klick)(); };
        return k;
    };
    cmdFett = knopf(fett, "cmdFett", QStringLiteral("fett"), "fett", {135, 1575, 450, 435}, &Schreiben::cmdFett_Click);
    cmdKursiv = knopf(kursiv, "cmdKursiv", QStringLiteral("kursiv"), "kursiv", {585, 1575, 435, 450},
                      &Schreiben::cmdKursiv_Click);
    cmdUnterstrichen = knopf(unter, "cmdUnterstrichen", QStringLiteral("unter"), "unter", {990, 1560, 435, 450},
                             &Schreiben::cmdUnterstrichen_Click);
    cmdLinks =
        knopf(links, "cmdLinks", QStringLiteral("links"), "links", {1710, 1110, 435, 450}, &Schreiben::cmdLinks_Click);
    cmdZentriert = knopf(zentriert, "cmdZentriert", QStringLiteral("zentriert"), "zentriert", {1710, 1575, 435, 450},
                         &Schreiben::cmdZentriert_Click);
    cmdRechts = knopf(rechts, "cmdRechts", QStringLiteral("rechts"), "rechts", {1710, 2010, 435, 450},
                      &Schreiben::cmdRechts_Click);
    cmdSchriftgröße1 = knopf(klein, "cmdSchriftgröße1", QStringLiteral("klein"), "klein", {135, 2025, 435, 450},
                             &Schreiben::cmdSchriftgröße1_Click);
    cmdSchriftgröße2 = knopf(mittel, "cmdSchriftgröße2", QStringLiteral("mittel"), "mittel", {570, 2025, 435, 450},
                             &Schreiben::cmdSchriftgröße2_Click);
    // The size-3 holders are named "groß", but their artwork uses the stem "gross".
    cmdSchriftgröße3 = knopf(groß, "cmdSchriftgröße3", QStringLiteral("groß"), "gross", {1020, 2025, 435, 450},
                             &Schreiben::cmdSchriftgröße3_Click);

    // Only 1 to Farbzahl are made; slot 0 of the array stays unused.
    for (int i = 1; i <= Schreibregeln::Farbzahl; ++i) {
        cmdFarbe[i] = neuesBild(frmFormat, feldName(QStringLiteral("cmdFarbe"), i), {.hand = true});
        cmdFarbe[i]->Click = [this, i] { cmdFarbe_Click(i); };
        // Every colour button starts unchosen; the mirror marks one once the cursor stands in one
        // of the six colours.
        farbknopfSetzen(i, false);
    }

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // The tick is ignored until the window is loaded, so the mirror never reads the story box
        // before it exists.
        if (istGeladen()) Timer2_Timer();
    });
}

void Schreiben::farbknopfSetzen(int i, bool gewählt) {
    // Button i shows picture i of the set "farbegew" when chosen, else of "farbe"; the two differ
    // in size.
    const QPixmap bild = bilder::bild(gewählt ? QStringLiteral("farbegew") : QStringLiteral("farbe"), i);
    Bild* k = cmdFarbe[i];
    k->setPicture(bild);
    // A missing picture falls back to the plain cell size, so the button keeps a place in the
    // panel.
    const QSize g = bild.isNull() ? QSize(px(kFarbBreite), px(kFarbHoehe)) : bild.deviceIndependentSize().toSize();
    // The picture is centred on its cell's middle: colour 1 at (1020, 1110) has its middle at
    // (1020 + 202, 1110 + 165) = (1222, 1275) twips, and the button's left is that middle in
    // pixels minus half the picture's width.
    k->setGeometry(px(kFarbOrt[i][0] + kFarbBreite / 2) - g.width() / 2,
                   px(kFarbOrt[i][1] + kFarbHoehe / 2) - g.height() / 2, g.width(), g.height());
}

void Schreiben::cmdFormat_MouseDown(int index) {
    if (!spielenUndWartenGanz(wav(QStringLiteral("Knopf2.wav")), 0.2)) return;
    // Index 0 shows the panel and raises it above the story; index 1 hides it.
    frmFormat->setVisible(index == 0);
    if (index == 0) frmFormat->raise();
}

void Schreiben::cmdFett_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    // The current state is toggled: bold text becomes plain, and a mixed selection becomes all
    // bold.
    rtfText->setSelBold(umgeschaltet(rtfText->SelBold()));
}

void Schreiben::cmdKursiv_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelItalic(umgeschaltet(rtfText->SelItalic()));
}

void Schreiben::cmdUnterstrichen_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelUnderline(umgeschaltet(rtfText->SelUnderline()));
}

void Schreiben::cmdSchriftgröße1_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    // Sizes 1 to 3 are 14, 25 and 36 points from Schreibregeln::Groesse.
    rtfText->setSelFontSize(Schreibregeln::Groesse[1]);
}

void Schreiben::cmdSchriftgröße2_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelFontSize(Schreibregeln::Groesse[2]);
}

void Schreiben::cmdSchriftgröße3_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelFontSize(Schreibregeln::Groesse[3]);
}

void Schreiben::cmdLinks_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelAlignment(RichTextBox::rtfLeft);
}

void Schreiben::cmdZentriert_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelAlignment(RichTextBox::rtfCenter);
}

void Schreiben::cmdRechts_Click() {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    rtfText->setSelAlignment(RichTextBox::rtfRight);
}

// The buttons' pictures are left to the mirror.
void Schreiben::cmdFarbe_Click(int index) {
    // Only the text changes here; the next mirror tick moves the chosen picture to this colour.
    spielen(wav(QStringLiteral("klecks.wav")));
    rtfText->setSelColor(Schreibregeln::farbe(index));
}

void Schreiben::Timer2_Timer() {
    // The format is read once per tick, and every button below is lit from this one snapshot.
    const RichTextBox::Format f = rtfText->SelFormat();
    stilSpiegeln(cmdFett, fett, f.fett == Dreiwert::Ja);
    stilSpiegeln(cmdKursiv, kursiv, f.kursiv == Dreiwert::Ja);
    stilSpiegeln(cmdUnterstrichen, unter, f.unter == Dreiwert::Ja);
    // Each alignment button is lit only for its own value, so an alignment matching none of the
    // three leaves all three unlit.
    stilSpiegeln(cmdLinks, links, f.ausrichtung == RichTextBox::rtfLeft);
    stilSpiegeln(cmdRechts, rechts, f.ausrichtung == RichTextBox::rtfRight);
    stilSpiegeln(cmdZentriert, zentriert, f.ausrichtung == RichTextBox::rtfCenter);
    // A selection without a single size has no value, so no size button lights; the sizes are
    // qreal and compared with qFuzzyCompare.
    auto groesse = [&f](int n) { return f.groesse && qFuzzyCompare(*f.groesse, Schreibregeln::Groesse[n]); };
    stilSpiegeln(cmdSchriftgröße1, klein, groesse(1));
    stilSpiegeln(cmdSchriftgröße2, mittel, groesse(2));
    stilSpiegeln(cmdSchriftgröße3, groß, groesse(3));

    // The colour button currently showing its chosen picture is found; when none shows it, the
    // earlier value stays.
    for (int i = 1; i <= Schreibregeln::Farbzahl; ++i)
        if (cmdFarbe[i]->zeigt(bilder::bild(QStringLiteral("farbegew"), i))) hervorgehobeneFarbe_ = i;
    // A mixed selection or a colour outside the six leaves the remembered colour as it is.
    const int jetzt = f.farbe ? Schreibregeln::farbNummer(*f.farbe) : 0;
    if (jetzt) auswahlFarbe_ = jetzt;
    // Pictures are redrawn only when the chosen button is not the selection's colour: moving from
    // red text (2) into blue (3) gives 3 against 2, so all are reset and 3 chosen; on the next
    // tick button 3 shows it and nothing changes.
    if (auswahlFarbe_ != hervorgehobeneFarbe_) {
        for (int i = 1; i <= Schreibregeln::Farbzahl; ++i) farbknopfSetzen(i, false);
        if (jetzt) farbknopfSetzen(jetzt, true);
    }
}
