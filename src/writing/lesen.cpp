#include "writing/lesen.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>

#include "core/bilder.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "core/mm.h"
#include "core/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/kindeinstellungen.h"
#include "writing/einstschreiben.h"
#include "writing/geschichten.h"
#include "writing/lesebot.h"
#include "writing/schreibhilfen.h"

namespace {
using Schreibhilfen::kindAusMarke;
using Schreibhilfen::spiele;

QString klassenOrdner() { return DatenablagePfad + QStringLiteral("klassen\\") + AktuelleKlasse + QLatin1Char('\\'); }

// A record of a child's settings file; a missing account folder is not created.
Wert lg1Satz(const QString& kind, int satz) {
    if (!QFileInfo(Pfad::aufloesen(Geschichten::kontoOrdner())).isDir()) return Wert();
    return gelesenOder(Wert(), [&] { return Satzdatei(Geschichten::kontoOrdner() + kind + QStringLiteral(".lg1"), 1).wert(satz); });
}
}  // namespace

Lesen::Lesen() : Formular(QStringLiteral("Lesen")) {
    setWindowTitle(QStringLiteral("Geschichten lesen"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(800, 600);

    rtfText = new RichTextBox(QStringLiteral("rtfText"), this);
    rtfText->setGeometry(px(360), px(405), px(9030), px(5775));
    rtfText->setBackColor(Qt::white);
    rtfText->setLocked(true);

    imgKreis = new Bild(QStringLiteral("imgKreis"), this);
    imgKreis->setStretch(true);
    imgKreis->setPicture(Kunstbild(QStringLiteral("schreiben/imgKreisBlau.svg")));
    imgKreis->setTwipsGeometrie(270, 6975, 900, 945);
    imgKreis->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgKreis->hide();
    for (int i = 1; i <= 10; ++i) {
        imgText[i] = new Bild(feldName(QStringLiteral("imgText"), i), this);
        imgText[i]->setStretch(true);
        imgText[i]->setPicture(bilder::bild(QStringLiteral("txt2"), i));
        imgText[i]->setTwipsGeometrie(270 + 945 * (i - 1), i == 10 ? 6825 : 6855, 855, 1095);
        imgText[i]->setCursor(zeigeHand());
        imgText[i]->Click = [this, i] { imgText_Click(i); };
    }
    imgKreis->raise();

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(px(9960), px(2355), px(1800), px(5010));
    List1->setFont(schrift(QStringLiteral("Arial"), 12));
    // a click or the arrow keys
    connect(List1, &QListWidget::currentRowChanged, this, [this](int zeile) {
        if (zeile >= 0) List1_Click();
    });

    FileKind = new File(this);
    FileKind->setObjectName(QStringLiteral("FileKind"));
    FileKind->setGeometry(px(10350), px(2670), px(945), px(1620));
    FileKind->hide();
    connect(FileKind, &File::Click, this, [this] { FileKind_Click(); });

    lblKind = neuesLabel(this, QStringLiteral("lblKind"), QString(), schrift(QStringLiteral("QuarzN"), 12));
    lblKind->setGeometry(px(9870), px(210), px(1995), px(330));

    Lesebot::Art art = Lesebot::lesen();
    lesebot = std::make_unique<Lesebot>(this, rtfText, art, QRect(10290, 780, 1170, 1155));
    lesebot->cmdGliedern->hide();

    imgende = Schreibhilfen::neueTür(this, 11250, 8010);
    imgende->MouseDown = [this] { imgende_MouseDown(); };
}

Lesen::~Lesen() = default;

void Lesen::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (!hintergrund_.isNull()) p.drawPixmap(rect(), hintergrund_);
    else p.fillRect(rect(), QColor(220, 235, 250));
    Formular::paintEvent(e);
}

void Lesen::Form_Load() {
    Schreibhilfen::zentrieren(this);
    hintergrund_ = QPixmap(Pfad::aufloesen(DatenablagePfad + QStringLiteral("\\screens\\Textgalerie.bmp")));
    FileKind->setPattern(QStringLiteral("*._"));
    FileKind->setPath(klassenOrdner());
    const QSignalBlocker still(List1);
    List1->clear();
    for (int i = 0; i < FileKind->ListCount(); ++i) {
        const QString kind = kindAusMarke(FileKind->List(i));
        if (!kind.isEmpty()) List1->addItem(kind);
    }
    List1->setCurrentRow(-1);
}

// The opening runs once per visit: later activations keep the chosen child.
void Lesen::Form_Activate() {
    if (geöffnet_) return;
    geöffnet_ = true;
    lesebot->schalter(lg1Satz(AktuellesKind, KindEinstellungen::LesebotLesen));
    imgende->setPicture(bilder::bild(QStringLiteral("imgTür"), 0));
    lblKind->setText(AktuellesKind);
    const Wert schriftart = lg1Satz(AktuellesKind, KindEinstellungen::Schriftart);
    SchriftName = KindEinstellungen::schriftName(schriftart.istZahl() ? schriftart.ganzzahl() : 0);
    if (SchriftName.isEmpty()) SchriftName = QStringLiteral("QuarzN");
    QFont f = lblKind->font();
    f.setFamily(SchriftName);
    lblKind->setFont(f);
    EigenesKind = AktuellesKind;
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
    spiele(QStringLiteral("Knopf2.wav"));
    AktuellesKind = name;
    const bool konto = QFileInfo(Pfad::aufloesen(Geschichten::kontoOrdner())).isDir();
    Wert flag[Geschichten::Anzahl + 1];
    if (konto) {
        try {
            Satzdatei lg1(Geschichten::einstellungsDatei(), 1);
            for (int i = 1; i <= Geschichten::Anzahl; ++i) flag[i] = lg1.wert(KindEinstellungen::Veroeffentlicht1 + i - 1);
        } catch (const LaufzeitFehler&) {
        }
    }
    for (int i = 1; i <= 10; ++i) imgText[i]->setVisible(konto && !flag[i].gleich(0) && !flag[i].istLeer() && Geschichten::hatText(i));
    imgKreis->hide();
    rtfText->setText(QString());
}

void Lesen::imgText_Click(int i) {
    spiele(QStringLiteral("papier.wav"));
    const Bild* icon = imgText[i];
    Schreibhilfen::kreisAuf(imgKreis, icon);
    imgKreis->show();
    Geschichten::laden(*rtfText, i);
}

void Lesen::imgende_MouseDown() {
    if (türLäuft_) return;
    türLäuft_ = true;
    const bool offen = Schreibhilfen::türBewegen(this, imgende);
    türLäuft_ = false;
    if (!offen) return;
    AktuellesKind = EigenesKind;
    Unload();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) haupt->Show();
}

// Whatever closes the gallery, the own child is the current child again, so that nothing later writes
// or sends as a classmate.
void Lesen::Form_QueryUnload(bool& cancel, int unloadMode) {
    Q_UNUSED(cancel);
    if (geöffnet_) AktuellesKind = EigenesKind;
    if (unloadMode == 0)
        if (Formular* haupt = Formular::finden(QStringLiteral("Haupt"))) haupt->Show();
}

void LesenRegistrieren() {
    Formular::registrieren(QStringLiteral("Lesen"), [] { return new Lesen; });
    Formular::registrieren(QStringLiteral("einstLesen"), [] { return new einstLesen; });
}
