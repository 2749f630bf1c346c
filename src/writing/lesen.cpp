/*
 * Runs the story gallery, where a child picks a classmate and reads that classmate's stories in a
 * locked rich text box, with the read-aloud robot beside it. Form_Load fills List1 with the names
 * that kindAusMarke finds in the class folder's "*._" files. Choosing a child, from List1 or from
 * the hidden FileKind, goes through kindWählen, which sets AktuellesKind and shows only the story
 * icons whose flag is set and whose text exists. Clicking an icon rings it and loads its story.
 * Form_Activate saves the own child in EigenesKind once per visit, and leaving through the door or
 * closing the window restores it.
 */
#include "writing/lesen.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include "core/bilder.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "writing/einstschreiben.h"
#include "writing/geschichten.h"
#include "writing/lesebot.h"
#include "writing/schreibhilfen.h"

namespace {
using Schreibhilfen::kindAusMarke;

// A record of a child's settings file; a missing account folder is not created.
Wert lg1Satz(const QString& kind, int satz) {
    // Without the account folder the empty Wert is returned and no file is opened; gelesenOder
    // gets that same empty Wert as the fallback for the read.
    if (!QFileInfo(Pfad::aufloesen(Geschichten::kontoOrdner())).isDir()) return Wert();
    // Reads record 'satz' from the child's ".lg1" file in the current class.
    return gelesenOder(Wert(), [&] { return Satzdatei(KontoDatei(AktuelleKlasse, kind, QStringLiteral(".lg1")), 1).wert(satz); });
}
}  // namespace

Lesen::Lesen() : Schreibfenster(QStringLiteral("Lesen"), QStringLiteral("\\screens\\Textgalerie.bmp"), QColor(220, 235, 250)) {
    setWindowTitle(QStringLiteral("Geschichten lesen"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    rtfText->setGeometry(px(360), px(405), px(9030), px(5775));
    rtfText->setBackColor(Qt::white);
    // Locked because the gallery only shows other children's stories.
    rtfText->setLocked(true);

    // The ring starts hidden and gets its place from kreisAuf when an icon is clicked.
    imgKreis = neuesBild(this, QStringLiteral("imgKreis"),
                         {.bild = Kunstbild(QStringLiteral("schreiben/imgKreisBlau.svg")), .stretch = true,
                          .twips = QRect(270, 6975, 900, 945), .versteckt = true});
    // The ring lies over an icon, so it lets clicks pass through to that icon.
    imgKreis->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ten icons in steps of 945 twips from 270: icon 3 starts at 270 + 2 × 945 = 2160. The tenth
    // sits 30 twips higher than the others (6825 instead of 6855).
    for (int i = 1; i <= 10; ++i) {
        imgText[i] = neuesBild(this, feldName(QStringLiteral("imgText"), i),
                               {.bild = bilder::bild(QStringLiteral("txt2"), i), .stretch = true,
                                .twips = QRect(270 + 945 * (i - 1), i == 10 ? 6825 : 6855, 855, 1095), .hand = true});
        imgText[i]->Click = [this, i] { imgText_Click(i); };
    }
    // Raised after the icons exist, so that the ring is drawn above them.
    imgKreis->raise();

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(px(9960), px(2355), px(1800), px(5010));
    List1->setFont(schrift(QStringLiteral("Arial"), 12));
    // a click or the arrow keys
    connect(List1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // Row -1 comes from clearing or resetting the list and must not select a child.
        if (zeile >= 0) List1_Click();
    });

    FileKind = new File(this);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    FileKind->setGeometry(px(10350), px(2670), px(945), px(1620));
    // Hidden, but still used as the list of mark files in Form_Load and Form_Activate.
    FileKind->hide();
    connect(FileKind, &File::Click, this, [this] { FileKind_Click(); });

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 12));
    lblKind->setGeometry(px(9870), px(210), px(1995), px(330));

    Lesebot::Art art = Lesebot::lesen();
    lesebot = std::make_unique<Lesebot>(this, rtfText, art, QRect(10290, 780, 1170, 1155));
    // Stays hidden until schalter decides at activation whether to show it.
    lesebot->cmdGliedern->hide();

    türAnlegen(11250, 8010);
}

Lesen::~Lesen() = default;

void Lesen::Form_Load() {
    Schreibfenster::Form_Load();
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->setPath(KlassenOrdner(AktuelleKlasse));
    // Blocks currentRowChanged so that refilling the list does not select a child and play its
    // sound.
    const QSignalBlocker still(List1);
    List1->clear();
    for (int i = 0; i < FileKind->ListCount(); ++i) {
        const QString kind = kindAusMarke(FileKind->List(i));
        // Files that yield no name are left out of the list.
        if (!kind.isEmpty()) List1->addItem(kind);
    }
    List1->setCurrentRow(-1);
}

// The opening runs once per visit: later activations keep the chosen child.
void Lesen::Form_Activate() {
    // geöffnet_ also tells Form_QueryUnload whether EigenesKind holds the own child.
    if (geöffnet_) return;
    geöffnet_ = true;
    lesebot->schalter(lg1Satz(AktuellesKind, KindEinstellungen::LesebotLesen));
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    lblKind->setText(AktuellesKind);
    const Wert schriftart = lg1Satz(AktuellesKind, KindEinstellungen::Schriftart);
    // A setting that is not a number counts as font 0; an empty name falls back to QuarzN below.
    SchriftName = KindEinstellungen::schriftName(schriftart.istZahl() ? schriftart.ganzzahl() : 0);
    if (SchriftName.isEmpty()) SchriftName = QStringLiteral("QuarzN");
    QFont f = lblKind->font();
    f.setFamily(SchriftName);
    lblKind->setFont(f);
    // At the first activation AktuellesKind is still the own child; kindWählen overwrites it
    // later.
    EigenesKind = AktuellesKind;
    // Selects the first mark file that yields a child name.
    for (int i = 0; i < FileKind->ListCount(); ++i)
        if (!kindAusMarke(FileKind->List(i)).isEmpty()) {
            FileKind->Selection(i);
            break;
        }
}

void Lesen::List1_Click() {
    if (QListWidgetItem* item = List1->currentItem()) kindWählen(item->text());
}

void Lesen::FileKind_Click() {
    const QString kind = kindAusMarke(FileKind->FileName());
    if (!kind.isEmpty()) kindWählen(kind);
}

void Lesen::kindWählen(const QString& name) {
    spielen(wav(QStringLiteral("Knopf2.wav")));
    // Set before the account check and the flag read below, neither of which takes a child
    // argument.
    AktuellesKind = name;
    const bool konto = QFileInfo(Pfad::aufloesen(Geschichten::kontoOrdner())).isDir();
    // Indexed from 1; slot 0 is unused. Every flag stays an empty Wert when there is no account
    // folder or the read throws, and then every icon is hidden.
    Wert flag[Geschichten::Anzahl + 1];
    if (konto) {
        try {
            Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
            for (int i = 1; i <= Geschichten::Anzahl; ++i) flag[i] = lg1.wert(KindEinstellungen::Veroeffentlicht1 + i - 1);
        } catch (const LaufzeitFehler&) {
        }
    }
    // An icon shows only when the account exists, its flag is neither 0 nor empty, and
    // Geschichten::hatText finds a text for it.
    for (int i = 1; i <= 10; ++i) imgText[i]->setVisible(konto && !flag[i].gleich(0) && !flag[i].istLeer() && Geschichten::hatText(i));
    // The ring and the text of the previously chosen child are cleared, so nothing of it stays on
    // screen.
    imgKreis->hide();
    rtfText->setText(QString());
}

void Lesen::imgText_Click(int i) {
    spielen(wav(QStringLiteral("papier.wav")));
    const Bild* icon = imgText[i];
    Schreibhilfen::kreisAuf(imgKreis, icon);
    imgKreis->show();
    // Loads story i into the locked box; the ring already marks its icon.
    Geschichten::laden(*rtfText, i);
}

bool Lesen::nachDerTür() {
    // Restores the own child before the door leads away from the gallery.
    AktuellesKind = EigenesKind;
    return true;
}

// Whatever closes the gallery, the own child is the current child again, so that nothing later writes
// or sends as a classmate.
void Lesen::Form_QueryUnload(bool& cancel, int unloadMode) {
    Q_UNUSED(cancel);
    // Without an activation EigenesKind was never set, so AktuellesKind is left as it is.
    if (geöffnet_) AktuellesKind = EigenesKind;
    // Only when unloadMode is 0 is the main window "Haupt" shown again, and only if it exists.
    if (unloadMode == 0)
        if (Formular* haupt = Formular::finden(QStringLiteral("Haupt"))) haupt->Show();
}

void LesenRegistrieren() {
    // Registers both windows by name so that Formular can create them later.
    Formular::registrieren(QStringLiteral("Lesen"), [] { return new Lesen; });
    Formular::registrieren(QStringLiteral("einstLesen"), [] { return new einstLesen; });
    KunstbilderVormerken({{QStringLiteral("schreiben/imgKreisBlau.svg"), QSize()}});
}
