#include "exercises/vorlage/vorlage.h"

#include <QLabel>

#include "core/bilder.h"
#include "core/global.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/bildschirm.h"
#include "platform/laufzeitfehler.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

// A copy changes: the window's name here and in the registration below, which the exercise's record names.
Vorlage::Vorlage() : Uebungsfenster(QStringLiteral("Vorlage")) {
    setWindowTitle(QStringLiteral("Vorlage"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 14, true),
                         QColor(20, 40, 120), Qt::AlignCenter);
    lblKind->setGeometry(600, 14, 180, 24);
    imgKnopf = neuesBild(this, QStringLiteral("imgKnopf"),
                         {.bild = bilder::bild(QStringLiteral("imgHebel"), 0), .stretch = true, .pixel = QRect(340, 240, 120, 120), .hand = true});
    imgKnopf->Click = [this] { imgKnopf_Click(); };
    imgende = neueTür(11250, 8010);
    imgende->MouseDown = [this] { türGehen(imgende); };
}

void Vorlage::Form_Load() { zentrieren(this); }

// The child's settings are read when the window shows, as every exercise does.
void Vorlage::Form_Activate() {
    lblKind->setText(AktuellesKind);
    const QString name = KindEinstellungen::schriftName(KindEinstellungen().zahlOder(KindEinstellungen::Schriftart, 0));
    if (!name.isEmpty()) {
        QFont f = lblKind->font();
        f.setFamily(name);
        lblKind->setFont(f);
    }
}

namespace {
// The step that stores a press: the child's count read and written back under the folder's lock. It reads
// only its file and its values (they may come back from the local file at the next start) and checks them.
Nachtrag::Werte gedruecktSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei d(datei);
    const Wert alt = d.wert(Vorlage::SatzGedrueckt);
    const Wert bisher = alt.istZahl() ? alt : Wert::int16(0);  // a file not there yet holds the start value 0
    d.setWert(Vorlage::SatzGedrueckt, bisher.plus(Wert::int16(qint16(Nachtrag::zahl(werte, "dazu", 1, 100)))));
    return {};
}
// A copy changes: the kind's name, "<window>.<step>": kept steps are stored by it, and a name another
// exercise has already stops the program before main.
const Nachtrag::Art Gedrueckt("Vorlage.Gedrueckt", gedruecktSchritt);
}  // namespace

// A copy changes: the extension (see the header).
QString Vorlage::datei(const QString& klasse, const QString& kind) { return KontoDatei(klasse, kind, QStringLiteral(".lgv")); }

void Vorlage::imgKnopf_Click() {
    if (wirdVerlassen()) return;
    const int meine = neueAufgabennummer();
    // Stored at once, before the wait: a door or the program's end during it loses nothing.
    try {
        Gedrueckt.ausfuehren(datei(AktuelleKlasse, AktuellesKind), {{QStringLiteral("dazu"), 1}});
    } catch (const LaufzeitFehler& f) {
        Nachtrag::fehlerMelden(f);
    }
    ++gedrueckt_;
    spielenUndWarten(wav(QStringLiteral("richtig.wav")), 0, meine);
}

// A copy changes: the page's name here and in the registration below, which the exercise's record names.
einstVorlage::einstVorlage() : Formular(QStringLiteral("einstVorlage")) {
    setWindowTitle(QStringLiteral("Vorlage"));
    resize(px(7110), px(4425));
    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("Arial"), 12, true), Qt::black,
                         Qt::AlignCenter);
    lblKind->setGeometry(px(300), px(300), px(6510), px(500));
    lblSchrift = neuesLabel(this, QStringLiteral("lblSchrift"), QString(), schrift(QStringLiteral("Arial"), 10), Qt::black,
                            Qt::AlignCenter);
    lblSchrift->setGeometry(px(300), px(1000), px(6510), px(500));
}

// A page reads the child's files when it opens (what it shows is the child's now).
void einstVorlage::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    lblKind->setText(AktuellesKind);
    lblSchrift->setText(KindEinstellungen::schriftTitel(KindEinstellungen().zahlOder(KindEinstellungen::Schriftart, 0)));
}

void VorlageRegistrieren() {
    Formular::registrieren(QStringLiteral("Vorlage"), [] { return new Vorlage; });
    Formular::registrieren(QStringLiteral("einstVorlage"), [] { return new einstVorlage; });
}
