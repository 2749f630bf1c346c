// The story workshop's picture panel: the word pictures of the store in a list, a preview with the spoken
// word, pasting the preview into the story; and the print button.
#include <QApplication>
#include <QClipboard>
#include <QImageReader>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include "core/bilder.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "platform/bild.h"
#include "platform/einlesen.h"
#include "platform/klang.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "writing/schreiben.h"
#include "writing/schreibenregeln.h"
#include "writing/schreibhilfen.h"
#include "writing/vorschaubild.h"

namespace {

// Word pictures are small; a larger one is scaled down to this (it goes into the story as well).
constexpr qint64 kBildPixelHoechstens = 2000 * 2000;

// The white frame around the preview while the mouse is over it.
class Rand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The pen is 3 pixels wide and centred on the path, so the rectangle is inset by half that
    // width (1.5) on each side to keep the whole frame inside the widget.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};
}  // namespace

Vorschaubild::Vorschaubild(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Mouse tracking makes moves without a pressed button arrive, which is how hovering over the
    // preview shows the white frame.
    setMouseTracking(true);
}

void Vorschaubild::setPicture(const QPixmap& bild) {
    bild_ = bild;
    update();
}

void Vorschaubild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The grey fill is drawn before the check, so a preview without a picture is an empty grey
    // box.
    p.fillRect(rect(), QColor(192, 192, 192));
    if (bild_.isNull()) return;
    // The picture is fitted to the box with its aspect kept, then bounded by its own size, so it
    // is only ever shrunk: 600×300 in a 200×140 box becomes 200×100, while 100×50 would scale up
    // to 200×100 and is bounded back to 100×50.
    const QSize g = bild_.deviceIndependentSize()
                        .toSize()
                        .scaled(size(), Qt::KeepAspectRatio)
                        .boundedTo(bild_.deviceIndependentSize().toSize());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half the leftover space on each axis centres it: 200×100 in 200×140 is drawn at (0, 20).
    p.drawPixmap(QRect(QPoint((width() - g.width()) / 2, (height() - g.height()) / 2), g), bild_);
}

void Vorschaubild::mousePressEvent(QMouseEvent* e) {
    // Either callback may be unset and is then skipped; the press is accepted so it does not also
    // reach the panel underneath.
    if (MouseDown) MouseDown();
    e->accept();
}

void Vorschaubild::mouseMoveEvent(QMouseEvent*) {
    if (MouseMove) MouseMove();
}

void Schreiben::bilderAnlegen() {
    cmdBilder = neuerBildknopf(this, QStringLiteral("cmdBilder"), QStringLiteral("schreiben/cmdBilder.svg"),
                               {9615, 3735, 1080, 1050});
    cmdBilder->setToolTip(QStringLiteral("Bilder"));
    cmdBilder->MouseDown = [this] { cmdBilder_MouseDown(); };
    Print =
        neuerBildknopf(this, QStringLiteral("Print"), QStringLiteral("schreiben/Print.svg"), {10065, 7590, 480, 480});
    Print->setToolTip(QStringLiteral("drucken"));
    Print->MouseDown = [this] { Print_MouseDown(); };

    frmBilder = neuesPanel(this, QStringLiteral("frmBilder"), {345, 300, 9090, 4275}, QColor(201, 165, 20));
    frmBilder->MouseMove = [this] { frmBilder_MouseMove(); };

    Listbilder = new QListWidget(frmBilder);
    Listbilder->setObjectName(QStringLiteral("Listbilder"));
    Listbilder->setGeometry(px(210), px(210), px(3420), px(3930));
    Listbilder->setFont(schrift(QStringLiteral("QuarzN"), 14));
    // a click or the arrow keys
    connect(Listbilder, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // A row of -1 means no item is current, which has nothing to preview or speak.
        if (zeile >= 0) Listbilder_Click();
    });

    // The frame is made before the preview and is 60 twips larger on each side (4965 against 5025,
    // 3135 against 3000), so the later-made preview sits inside it and only the border shows
    // around it.
    shpBild = new Rand(frmBilder);
    shpBild->setObjectName(QStringLiteral("shpBild"));
    shpBild->setGeometry(px(4965), px(1065), px(3135), px(2235));
    // It lets every mouse event through to the preview and the panel, so it never takes a click
    // meant for them.
    shpBild->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpBild->hide();

    Picture1 = new Vorschaubild(QStringLiteral("Picture1"), frmBilder);
    Picture1->setGeometry(px(5025), px(1125), px(3000), px(2100));
    Picture1->setCursor(zeigeHand());
    Picture1->MouseDown = [this] { Picture1_MouseDown(); };
    Picture1->MouseMove = [this] { Picture1_MouseMove(); };

    fileBilder = new File(frmBilder);
    fileBilder->setObjectName(QStringLiteral("fileBilder"));
    // Only .gif files are listed here; bildEintrag then keeps only the "dg_" ones.
    fileBilder->setPattern(QStringLiteral("*.gif"));
    fileBilder->hide();
}

// The list is filled afresh at each activation; the chosen word stays chosen, without its sound.
void Schreiben::bilderListeFüllen() {
    // The current word is read before the list is cleared, so it can be chosen again after
    // refilling.
    const QString gewählt = Listbilder->currentItem() ? Listbilder->currentItem()->text() : QString();
    const QString ordner = DatenablagePfad + QStringLiteral("bilder\\");
    // Refresh rereads a folder already set, so pictures added since the last activation appear.
    if (fileBilder->Path() == ordner)
        fileBilder->Refresh();
    else
        fileBilder->setPath(ordner);
    // With signals blocked, clear() and the reselection below do not fire currentRowChanged, so
    // refilling neither reloads the preview nor plays the word.
    const QSignalBlocker still(Listbilder);
    Listbilder->clear();
    // bildEintrag upper-cases the word, so "dg_Löwe.gif" and "dg_löwe.gif" give the same entry and
    // only the first one found is listed.
    QSet<QString> schon;  // names that differ in letter case only are one picture here
    for (int i = 0; i < fileBilder->ListCount(); ++i) {
        const QString eintrag = Schreibregeln::bildEintrag(fileBilder->List(i));
        if (eintrag.isEmpty() || schon.contains(eintrag)) continue;
        schon.insert(eintrag);
        Listbilder->addItem(eintrag);
        if (eintrag == gewählt) Listbilder->setCurrentRow(Listbilder->count() - 1);
    }
}

void Schreiben::cmdBilder_MouseDown() {
    // When spielenUndWartenGanz returns false, the click does nothing and the panel keeps its
    // state.
    if (!spielenUndWartenGanz(wav(QStringLiteral("Knopf2.wav")))) return;
    if (frmBilder->isVisible()) {
        frmBilder->hide();
        return;
    }
    frmBilder->show();
    frmBilder->raise();
    // Opening with nothing chosen picks the first row, which through currentRowChanged shows its
    // picture and speaks its word.
    if (Listbilder->currentRow() < 0 && Listbilder->count() > 0) Listbilder->setCurrentRow(0);
}

void Schreiben::Listbilder_Click() {
    const QListWidgetItem* item = Listbilder->currentItem();
    if (!item) return;
    const QString wort = item->text();
    // A missing or unreadable picture leaves the preview empty, a larger one is scaled down.
    Picture1->setPicture(QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(Schreibregeln::bildPfad(wort)), kBildPixelHoechstens)));
    Klang::spielen(Schreibregeln::wortklangPfad(wort));
}

void Schreiben::Picture1_MouseMove() { shpBild->show(); }

void Schreiben::frmBilder_MouseMove() { shpBild->hide(); }

void Schreiben::Picture1_MouseDown() {
    spielen(wav(QStringLiteral("knopf2.wav")));
    QClipboard* ablage = QApplication::clipboard();
    // Clearing first means an empty preview pastes nothing, rather than whatever was on the
    // clipboard before.
    ablage->clear();
    if (!Picture1->Picture().isNull()) ablage->setImage(Picture1->Picture().toImage());
    // The focus goes back to the story first so the paste lands at its cursor; the panel is closed
    // afterwards.
    rtfText->setFocus();
    rtfText->paste();
    frmBilder->hide();
}

void Schreiben::Print_MouseDown() {
    // The click sound comes first; textDrucken then asks before anything is printed.
    spielen(wav(QStringLiteral("knopf2.wav")));
    Schreibhilfen::textDrucken(rtfText);
}
