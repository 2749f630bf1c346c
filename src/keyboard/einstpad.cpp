/*
 * A teacher page for initial-sound keyboards: a list of .pad files in the store folder, a board
 * that shows the selected file's key layout, and a switch for the rare-sound keys. Selecting a
 * file shows it and gives it to the current child. Clicking a key or the switch writes into that
 * file. Three buttons give the file to every child of the class, delete it, or open a name entry
 * that creates a new one. A hidden list of the class folder's "._" files supplies the children's
 * names.
 */
#include "keyboard/einstpad.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/mm.h"
#include "keyboard/tastatur.h"
#include "keyboard/tastaturbilder.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/wert.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "platform/warten.h"
#include "teacher/lehrerseite.h"

using namespace Tastentabelle;

namespace {

// Shown in the selection label until a keyboard is chosen.
const QString kKeineAuswahl = QStringLiteral("keine Anlaut-Tastatur ausgewählt ...");
const QString kHinweis = QStringLiteral("Hinweis");
const QString kTitel = QStringLiteral("Anlaut-Tastatur");

// Places in the page, in pixels: the lists and buttons at the top, the board below, the switch under it.
const QRect kBrett(4, 236, 508, 156);
constexpr int kBeschriftungHoehe = 14;  // the caption strip of a key's frame on the board

// The store folder of keyboard files. The trailing backslash lets a file name be appended
// directly, as delete and create do.
QString zodevivaz() { return DatenablagePfad + QStringLiteral("Zodevivaz\\"); }

// A name that starts with an apostrophe marks a predefined keyboard, which key clicks and deletion
// refuse to change.
bool vordefiniert(const QString& datei) { return datei.startsWith(QLatin1Char('\'')); }

QLabel* dunkelrot(QWidget* eltern, const QString& name, const QString& text, const QRect& g) {
    QLabel* l = neuesLabel(eltern, name, text, schrift(QStringLiteral("Arial"), 9, true), Qt::white, Qt::AlignCenter);
    // Without auto-fill a QLabel does not paint its palette's Window colour, so the dark red would
    // not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(128, 0, 0));
    l->setPalette(p);
    l->setWordWrap(true);
    l->setGeometry(g);
    return l;
}

}  // namespace

einstPad::einstPad() : Formular(QStringLiteral("einstPad")) {
    setWindowTitle(QStringLiteral("Anlaut-Tastatur"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    const QFont text = schrift(QStringLiteral("Arial"), 9);

    // Built in this order because giftschrankAnlegen centres the switch on the width set by resize
    // and places it below kBrett. The clicks are connected once their widgets exist.
    listeAnlegen(text);
    brettAnlegen();
    giftschrankAnlegen();

    connect(FilePad, &File::Click, this, [this] { FilePad_Click(); });
    connect(cmdPadZuweisen, &QPushButton::clicked, this, [this] { cmdPadZuweisen_Click(); });
    connect(cmdPadLöschen, &QPushButton::clicked, this, [this] { cmdPadLöschen_Click(); });
    connect(cmdPadErzeugen, &QPushButton::clicked, this, [this] { cmdPadErzeugen_Click(); });
    connect(cmdPadOk, &QPushButton::clicked, this, [this] { cmdPadOk_Click(); });
}

// The keyboards of the store, the buttons on the selected one and the name of a new one.
void einstPad::listeAnlegen(const QFont& text) {
    Label3 = neuesLabel(this, QStringLiteral("Label3"), QStringLiteral("Anlauttastatur auswählen:"), schrift(QStringLiteral("Arial"), 9, true));
    Label3->setGeometry(12, 8, 250, 18);
    FilePad = new File(this);
    FilePad->setObjectName(QStringLiteral("FilePad"));
    FilePad->setGeometry(12, 28, 176, 140);
    // FilePad lists the store's .pad files, and the ending is not shown.
    FilePad->setPattern(QStringLiteral("*.pad"));
    FilePad->setZeigeEndung(false);
    // Never shown. Its entries give kinder() the class's children once Form_Load has pointed it at
    // the class folder.
    FileKind = new File(this);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->hide();

    lblAktPad = dunkelrot(this, QStringLiteral("lblAktPad"), kKeineAuswahl, QRect(198, 28, 306, 40));
    cmdPadZuweisen = neuerKnopf(this, QStringLiteral("cmdPadZuweisen"), QStringLiteral("Markierte Anlauttastatur allen Kindern zuweisen"),
                                QRect(198, 74, 306, 28));
    cmdPadLöschen = neuerKnopf(this, QStringLiteral("cmdPadLöschen"), QStringLiteral("Markierte Anlauttastatur löschen"),
                               QRect(198, 106, 306, 28));
    cmdPadErzeugen = neuerKnopf(this, QStringLiteral("cmdPadErzeugen"), QStringLiteral("Neue Anlauttastatur erzeugen"),
                                QRect(198, 138, 306, 28));
    for (QPushButton* k : {cmdPadZuweisen, cmdPadLöschen, cmdPadErzeugen}) k->setFont(text);

    lblPad = neuesLabel(this, QStringLiteral("lblPad"), QStringLiteral("Geben Sie einen Namen für eine neue Anlauttastatur ein:"), text);
    lblPad->setGeometry(12, 178, 492, 18);
    txtPad = new QLineEdit(this);
    txtPad->setObjectName(QStringLiteral("txtPad"));
    txtPad->setFont(text);
    txtPad->setGeometry(12, 198, 400, 26);
    // The page filters txtPad's keys in eventFilter so it can refuse the full stop.
    txtPad->installEventFilter(this);
    cmdPadOk = neuerKnopf(this, QStringLiteral("cmdPadOk"), QStringLiteral("OK"), QRect(420, 198, 84, 26));
}

void einstPad::brettAnlegen() {
    // The board: the keys lie in it, each in a frame with its letters; a short vowel shares its vowel's frame.
    Image1 = new Bild(QStringLiteral("Image1"), this);
    Image1->setStretch(true);
    Image1->setGeometry(kBrett);
    tastatur_ = std::make_unique<Tastatur>(this, Image1, TastaturArt::editor());
    std::vector<Tastaturbilder::Rahmen> rahmen;
    for (int k = 1; k <= AnzahlTasten; ++k) {
        // A short vowel gets no frame of its own; the key after it takes a frame that spans both.
        // Example: if key 7 is a short vowel, key 8's frame covers keys 7 and 8 and carries key
        // 8's name in capitals.
        if (kurzvokal(k)) continue;
        QRect r = tastatur_->Taste[k - 1]->geometry();
        if (kurzvokal(k - 1)) r = r.united(tastatur_->Taste[k - 2]->geometry());
        rahmen.push_back({r, name(k).toUpper()});
    }
    // Static, so the labelled board is drawn once, from the first page's key positions, and every
    // later page reuses it.
    static const QPixmap brett = Tastaturbilder::beschriftetesFeld(kBrett.size(), rahmen, kBeschriftungHoehe);
    Image1->setPicture(brett);
    // Key presses on the board come back as a 0-based index.
    tastatur_->TasteMouseDown = [this](int i) { Taste_MouseDown(i); };

    // The frames that mark the rare sounds: y x c v, and ch; the keys stay clickable through them.
    auto markierung = [this](int index, const std::vector<int>& tasten) {
        QRect r;
        // The box encloses every key of the group. It is a child of Image1, raised above the keys,
        // and grown by 4 px all round plus the caption strip on top, so the keys' captions lie
        // inside it.
        for (int k : tasten) r = r.united(tastatur_->Taste[k - 1]->geometry());
        auto* l = new QLabel(Image1);
        l->setObjectName(feldName(QStringLiteral("lblGiftschrank"), index));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(3);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 192));
        l->setPalette(p);
        l->setGeometry(r.adjusted(-4, -kBeschriftungHoehe - 4, 4, 4));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->raise();
        lblGiftschrank[index] = l;
    };
    // Index 0 marks the group of rare keys and index 1 the ch key alone. giftschrankZeigen shows
    // or hides both together.
    markierung(0, giftschrankTasten());
    markierung(1, {TasteCh});
}

void einstPad::giftschrankAnlegen() {
    // The switch and its two faces; it starts with a picture that is neither face.
    const QSize sg = Tastaturbilder::Giftschaltergroesse;
    // Only face 0 is shown and clickable. Faces 1 (closed) and 2 (open) stay hidden and serve as
    // the pictures copied onto face 0 and compared with it.
    Giftschrank[0] = new Bild(feldName(QStringLiteral("Giftschrank"), 0), this);
    Giftschrank[0]->setPicture(Tastaturbilder::giftschalter(Tastaturbilder::Giftschalter::Anfang));
    // Centred under the board, 12 px below its bottom edge.
    Giftschrank[0]->setGeometry((width() - sg.width()) / 2, kBrett.bottom() + 12, sg.width(), sg.height());
    Giftschrank[0]->setCursor(Formular::zeigeHand());
    Giftschrank[0]->MouseDown = [this] { Giftschrank_MouseDown(0); };
    for (int i = 1; i <= 2; ++i) {
        Giftschrank[i] = new Bild(feldName(QStringLiteral("Giftschrank"), i), this);
        Giftschrank[i]->setPicture(
            Tastaturbilder::giftschalter(i == 1 ? Tastaturbilder::Giftschalter::Zu : Tastaturbilder::Giftschalter::Offen));
        Giftschrank[i]->hide();
    }
}

einstPad::~einstPad() = default;

void einstPad::Form_Load() {
    // FileKind must point at the class folder before kinder() reads it.
    FileKind->setPath(KlassenOrdner(AktuelleKlasse));
    // The variant counts by key number, which bound the cycle in Taste_MouseDown.
    Variantenzahlen = Tastaturdatei::padmodLesen();
    SeiteNebenKontenPlatzieren(this);
    namenseingabeZeigen(false);
    FilePad->setPath(zodevivaz());

    // Looks for the child's own keyboard name in the list and selects it when found.
    const QString eigene = Tastaturdatei::tastaturName(AktuelleKlasse, AktuellesKind);
    for (int i = 0; i < FilePad->ListCount(); ++i) {
        if (FilePad->List(i) != eigene) continue;
        // Pending events run first, and the page may be closed while they do; in that case nothing
        // more may touch it.
        Warten::ereignisseVerarbeiten();
        if (!istGeladen()) return;
        FilePad->Selection(i);
        lblAktPad->setText(QStringLiteral("Anlaut-Tastatur ") + eigene + QStringLiteral(" ist ausgewählt."));
    }
    // The choice above has drawn the child's layout and given it to the child; a layout that has gone
    // leaves nothing marked: the child gets the standard layout.
    if (!markierteTastatur().isEmpty()) return;
    const QString standard = Tastaturdatei::standardName();
    layoutZeigen(standard);
    tastaturGeben(AktuellesKind, standard);
}

QString einstPad::markierteTastatur() const {
    const QString datei = FilePad->FileName();
    // Every action treats an empty result as no keyboard selected.
    return Tastaturdatei::nameZulaessig(datei) ? datei : QString();
}

void einstPad::Tastenbelegung() { tastatur_->Tastenbelegung(); }

void einstPad::layoutZeigen(const QString& datei) {
    Tastaturdatei::Belegung b;
    // A file that cannot be read shows empty keys and leaves the switch as it is.
    if (!Tastaturdatei::lesen(datei, b)) b = Tastaturdatei::Belegung{};
    tastatur_->LayoutZeigen(b);
    giftschrankZeigen(b.giftschrank());
}

void einstPad::giftschrankZeigen(const Wert& w) {
    // Closed shows face 1 together with the marks, open shows face 2 and hides the marks, and any
    // other value changes nothing.
    const bool zu = w.gleich(Tastaturdatei::GiftschrankZu);
    if (!zu && !w.gleich(Tastaturdatei::GiftschrankOffen)) return;
    Giftschrank[0]->setPicture(Giftschrank[zu ? 1 : 2]->Picture());
    for (QLabel* l : lblGiftschrank) l->setVisible(zu);
}

void einstPad::namenseingabeZeigen(bool an) {
    // The name entry is hidden at load and after OK, and shown by the create button.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPad, cmdPadOk, lblPad}) w->setVisible(an);
}

bool einstPad::tastaturGeben(const QString& kind, const QString& datei) {
    // A child with an unusable name or no account folder is skipped without a message, giving
    // false. A failed save reports the child and the reason, then also gives false.
    if (!EinfacherName(kind) || !QFileInfo(Pfad::aufloesen(KontoOrdner(AktuelleKlasse, kind))).isDir()) return false;
    try {
        KindFreigaben(AktuelleKlasse, kind).setTastatur(datei);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Anlauttastatur von %1 konnte nicht gespeichert werden (%2).").arg(kind, f.text()), vbExclamation,
               kTitel);
        return false;
    }
    return true;
}

QStringList einstPad::kinder() const {
    QStringList k;
    for (int i = 0; i < FileKind->ListCount(); ++i) {
        const QString marke = FileKind->List(i);
        // Drops the last two characters, the "._" that the pattern requires. An entry of two
        // characters or fewer gives no child.
        const QString kind = marke.left(marke.size() - 2);
        if (marke.size() > 2 && EinfacherName(kind)) k << kind;
    }
    return k;
}

void einstPad::FilePad_Click() {
    const QString datei = markierteTastatur();
    if (datei.isEmpty()) return;
    lblAktPad->setText(QStringLiteral("Anlaut-Tastatur ") + datei + QStringLiteral("' ist ausgewählt."));
    // The wait page is painted at once, so it shows while the layout loads and is given to the
    // child; afterwards it is removed.
    if (Formular* warten = LehrerSeiteZeigen(QStringLiteral("einstWarten"))) warten->repaint();
    layoutZeigen(datei);
    tastaturGeben(AktuellesKind, datei);
    if (Formular* warten = Formular::finden(QStringLiteral("einstWarten"))) warten->Unload();
}

void einstPad::Taste_MouseDown(int index) {
    const QString datei = markierteTastatur();
    // Ignored when nothing is selected or when the index lies outside the keys.
    if (datei.isEmpty() || index < 0 || index >= AnzahlTasten) return;
    if (vordefiniert(datei)) {
        MsgBox(QStringLiteral("Die vordefinierten Anlauttastaturen (mit einem Apostroph am Anfang des Namens) sind nicht "
                              "veränderbar. Sie können eine neue Anlauttastatur erzeugen und diese frei belegen."),
               vbCritical, kHinweis);
        return;
    }
    const int k = index + 1;
    Tastaturdatei::Belegung b;
    Tastaturdatei::lesen(datei, b);
    const Wert alt = b.variante(k);
    // Set 1, 2, ... up to the key's count, then 1 again; a value that is no number counts as 0.
    int neu = (alt.istZahl() ? alt.ganzzahl() : 0) + 1;
    // Example: with a key count of 3, the value 3 becomes 4 and wraps to 1. An empty value becomes
    // 1, and a negative one also wraps to 1.
    if (neu > Variantenzahlen[size_t(k)] || neu < 1) neu = 1;
    const Wert variante = Wert::int16(qint16(neu));
    try {
        // The file is written first, so when that fails the board and the sound stay as they were.
        Tastaturdatei::satzSchreiben(datei, k, variante);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Anlauttastatur \"%1\" konnte nicht gespeichert werden (%2).").arg(datei, f.text()), vbExclamation,
               kTitel);
        return;
    }
    // The new variant becomes the current key's variant before the board is refreshed, and then
    // its sound plays.
    tastatur_->AktuelleTaste = k;
    tastatur_->AktuelleVariante = variante;
    Tastenbelegung();
    Klang::spielen(Tastaturdatei::anlautpfad(k, variante));
}

void einstPad::Giftschrank_MouseDown(int index) {
    if (index != 0) return;
    const QString datei = markierteTastatur();
    if (datei.isEmpty()) return;
    int neu;
    // The state is read from the picture on face 0: open flips to closed and closed to open. The
    // starting picture matches neither face, so a click does nothing until a layout has set the
    // switch.
    if (Giftschrank[0]->zeigt(Giftschrank[2]->Picture())) neu = Tastaturdatei::GiftschrankZu;
    else if (Giftschrank[0]->zeigt(Giftschrank[1]->Picture())) neu = Tastaturdatei::GiftschrankOffen;
    else return;
    try {
        // Written before the face changes, so a failed save leaves the switch showing its previous
        // state.
        Tastaturdatei::satzSchreiben(datei, Tastaturdatei::Giftschranksatz, Wert::int16(qint16(neu)));
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Anlauttastatur \"%1\" konnte nicht gespeichert werden (%2).").arg(datei, f.text()), vbExclamation,
               kTitel);
        return;
    }
    giftschrankZeigen(Wert::int16(qint16(neu)));
}

void einstPad::cmdPadZuweisen_Click() {
    const QString datei = markierteTastatur();
    const QStringList alle = kinder();
    // Does nothing when no keyboard is selected or the class has no children.
    if (datei.isEmpty() || alle.isEmpty()) return;
    const QString gewaehlt = AktuellesKind;
    for (const QString& kind : alle) {
        // AktuellesKind is set to each child in turn while that child is given the keyboard, and
        // afterwards it is restored to the child chosen before.
        AktuellesKind = kind;
        tastaturGeben(kind, datei);
    }
    AktuellesKind = gewaehlt;
    MM::Pausi(0.5);
}

void einstPad::cmdPadLöschen_Click() {
    const QString datei = markierteTastatur();
    if (datei.isEmpty()) return;
    if (vordefiniert(datei)) {
        MsgBox(QStringLiteral("Die vordefinierten Anlauttastaturen (mit einem Apostroph am Anfang des Namens) können nicht "
                              "gelöscht werden."),
               vbCritical, kHinweis);
        return;
    }
    // The file goes first: when it cannot be removed, no child loses its layout.
    const QString pfad = Pfad::aufloesen(zodevivaz() + datei);
    if (QFileInfo::exists(pfad) && !QFile::remove(pfad)) {
        MsgBox(QStringLiteral("Die Anlauttastatur \"%1\" konnte nicht gelöscht werden.").arg(datei), vbExclamation, kTitel);
        return;
    }
    const QString gewaehlt = AktuellesKind;
    // Only children whose keyboard was the deleted file fall back to the standard keyboard. The
    // list then reloads and its first entry is selected.
    for (const QString& kind : kinder()) {
        AktuellesKind = kind;
        if (Tastaturdatei::tastaturName(AktuelleKlasse, kind) == datei) tastaturGeben(kind, Tastaturdatei::standardName());
    }
    AktuellesKind = gewaehlt;
    FilePad->Refresh();
    FilePad->Selection(0);
}

void einstPad::cmdPadErzeugen_Click() {
    // Opens an empty name entry with the focus in it; cmdPadOk_Click finishes the creation.
    namenseingabeZeigen(true);
    txtPad->clear();
    txtPad->setFocus();
}

// Returning true for the full stop swallows the key, so it never reaches txtPad; every other event
// takes the usual path.
bool einstPad::eventFilter(QObject* o, QEvent* e) {
    // txtPad_KeyPress: the full stop would end the name before ".pad".
    if (o == txtPad && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("."))
        return true;
    return Formular::eventFilter(o, e);
}

void einstPad::cmdPadOk_Click() {
    // The entry is hidden first, so an empty name or any refusal ends with it hidden.
    namenseingabeZeigen(false);
    const QString name = txtPad->text();
    if (name.isEmpty()) return;
    // The name as typed, plus ".pad", is the file to create. Pfad::nameErlaubt decides on the name
    // and supplies the reason shown when it refuses.
    const QString datei = name + QStringLiteral(".pad");
    QString grund;
    if (!Pfad::nameErlaubt(name, &grund)) {
        MsgBox(QStringLiteral("Unter dem Namen \"%1\" kann keine Anlauttastatur angelegt werden.\n\n%2").arg(name, grund), vbExclamation,
               kTitel);
        return;
    }
    // The file system ignores letter case: "test" would overwrite "Test.pad".
    if (QFileInfo::exists(Pfad::aufloesen(zodevivaz() + datei))) {
        MsgBox(QStringLiteral("Eine Anlauttastatur mit dem Namen \"%1\" gibt es schon. Bitte wählen Sie einen anderen Namen.").arg(name),
               vbExclamation, kTitel);
        return;
    }
    try {
        Tastaturdatei::anlegen(datei);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Anlauttastatur \"%1\" konnte nicht angelegt werden (%2).").arg(name, f.text()), vbExclamation, kTitel);
        return;
    }
    // The list is reloaded, and the new file is selected and named in the label.
    FilePad->Refresh();
    for (int i = 0; i < FilePad->ListCount(); ++i) {
        if (FilePad->List(i) != datei) continue;
        FilePad->Selection(i);
        lblAktPad->setText(QStringLiteral("Anlaut-Tastatur ") + FilePad->List(i) + QStringLiteral(" ist ausgewählt."));
    }
}
