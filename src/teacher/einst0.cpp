/*
 * Builds the teacher-mode window: a toolbar of page buttons taken from the Seitenknopf table, and
 * an MDI area in which page forms appear as fixed-size subwindows beside the accounts page. A 200
 * ms timer watches the accounts page's class and child labels, colours each one red or green,
 * makes a red one blink and unloads the toolbar pages while nothing is chosen. A toolbar click
 * shows the code page at once; any other page needs a class and a child, and a waiting page is
 * shown while the other pages are swapped out. Closing the window unloads its pages and shows the
 * main menu.
 */
#include "teacher/einst0.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

#include "core/global.h"
#include "platform/bildschirm.h"
#include "platform/meldung.h"
#include "platform/twips.h"
#include "teacher/einstkonten.h"
#include "teacher/lehrerbilder.h"
#include "teacher/seitenknoepfe.h"

namespace {
const QColor kDunkelrot(128, 0, 0);
const QColor kDunkelgruen(0, 128, 0);
// The page area starts below this height and takes the rest of the fixed window height.
constexpr int kLeistenhoehe = 42;  // pixels

// A page that hides itself takes its child window along (showing it does that already).
class Sichtbarkeit : public QObject {
public:
    using QObject::QObject;
    // HideToParent comes only when the page itself is hidden, not when an ancestor hides.
    // Returning false lets the page still handle the event.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::HideToParent)
            if (auto* rahmen = qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(o)->parentWidget())) rahmen->hide();
        return false;
    }
};

void setHintergrund(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    // Leaving an unchanged colour alone means the 200 ms timer causes no palette change on each
    // tick.
    if (p.color(QPalette::Window) == c && l->autoFillBackground()) return;
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
    l->setAutoFillBackground(true);
}
QColor hintergrund(const QLabel* l) { return l->palette().color(QPalette::Window); }
}  // namespace

einst0::einst0() : Formular(QStringLiteral("einst0")) {
    setWindowTitle(QStringLiteral("Lehrkraft-Modus"));
    // Neither minimise nor maximise: the window keeps its size in the middle of the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(LehrerSymbol());
    // At 15 twips per pixel, 12000 by 9000 twips give 800 by 600 pixels.
    setFixedSize(px(12000), px(9000));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setMovable(false);
    Toolbar1->setGeometry(0, 0, width(), kLeistenhoehe);
    // A separator goes between consecutive buttons of different groups; starting at 1 puts none
    // before a first button of group 1.
    int gruppe = 1;
    for (int i = 0; i < AnzahlSeitenknoepfe; ++i) {
        const Seitenknopf& k = SeitenknopfNr(i);
        if (k.gruppe != gruppe) {
            Toolbar1->addSeparator();
            gruppe = k.gruppe;
        }
        QAction* a = Toolbar1->addAction(QIcon(EmojiBild(QString::fromUtf8(k.bild), 64)), QString::fromUtf8(k.tooltip));
        // The action is named by the button's key, which the actionTriggered handler passes on to
        // Toolbar1_ButtonClick.
        a->setObjectName(QString::fromLatin1(k.key));
        a->setToolTip(QString::fromUtf8(k.tooltip));
        if (QWidget* knopf = Toolbar1->widgetForAction(a)) {
            knopf->setObjectName(QString::fromLatin1(k.key));
            knopf->setCursor(Formular::zeigeHand());
        }
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* a) { Toolbar1_ButtonClick(a->objectName()); });

    Seitenbereich = new QMdiArea(this);
    Seitenbereich->setObjectName(QStringLiteral("Seitenbereich"));
    Seitenbereich->setGeometry(0, kLeistenhoehe, width(), height() - kLeistenhoehe);
    Seitenbereich->setBackground(QColor(171, 171, 171));  // the application workspace
    Seitenbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Seitenbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Every 200 ms Timer1_Timer checks the labels again, which also sets the blink rate.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    sichtbarkeit_ = new Sichtbarkeit(this);
}

void einst0::Form_Load() {
    zentrieren();
    // With class and child cleared, every toolbar page but the code page refuses to open until the
    // accounts page sets them again.
    AktuelleKlasse.clear();
    AktuellesKind.clear();
    seiteZeigen(QStringLiteral("einstKonten"));
    Timer1->start();
}

void einst0::zentrieren() {
    ::zentrieren(this);
}

void einst0::resizeEvent(QResizeEvent* e) {
    Formular::resizeEvent(e);
    MDIForm_Resize();
}

void einst0::MDIForm_Resize() {
    // Any other size is set back; that resize calls resizeEvent again, which then finds the size
    // right and only centres the window.
    if (size() != QSize(px(12000), px(9000))) resize(px(12000), px(9000));
    zentrieren();
}

void einst0::aufnehmen(Formular* seite) {
    // A null page, or one already inside a subwindow, is left alone, so showing a page again does
    // not wrap it a second time.
    if (!seite || qobject_cast<QMdiSubWindow*>(seite->parentWidget())) return;
    // The page's size is taken and fixed before the frame is fitted around it.
    const QSize innen = seite->size();
    QMdiSubWindow* rahmen = Seitenbereich->addSubWindow(
        seite, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Closing the frame does not delete it; it goes only when its page is destroyed, through the
    // connection below.
    rahmen->setAttribute(Qt::WA_DeleteOnClose, false);
    seite->setFixedSize(innen);
    rahmen->adjustSize();
    rahmen->setFixedSize(rahmen->size());
    // A window the area places itself would cascade; pages stand beside the accounts page.
    rahmen->move(px(einstKontenBreite() - 50), 0);
    seite->installEventFilter(sichtbarkeit_);
    connect(seite, &QObject::destroyed, rahmen, &QObject::deleteLater);
}

Formular* einst0::seiteZeigen(const QString& name) {
    Formular* seite = Formular::holen(name);
    if (!seite) return nullptr;
    aufnehmen(seite);
    seite->Show();
    // The frame is shown, raised and activated only when the page sits inside one and is still
    // loaded after Show.
    if (auto* rahmen = qobject_cast<QMdiSubWindow*>(seite->parentWidget()); rahmen && seite->istGeladen()) {
        rahmen->show();
        rahmen->raise();
        Seitenbereich->setActiveSubWindow(rahmen);
    }
    return seite;
}

void einst0::unloaden() {
    // Every page of the toolbar but the teacher code page.
    for (const QString& seite : SeitenNamen())
        if (seite != QLatin1String("einstCode"))
            if (Formular* f = Formular::finden(seite)) f->Unload();
}

void einst0::Timer1_Timer() {
    auto* konten = dynamic_cast<einstKonten*>(Formular::finden(QStringLiteral("einstKonten")));
    if (!konten) return;
    QLabel* lblKlasse = konten->lblKlasse;
    QLabel* lblKind = konten->lblKind;
    // Only the text decides: exactly the placeholder text means nothing is chosen, and any other
    // text counts as chosen.
    setHintergrund(lblKind, lblKind->text() == QStringLiteral("kein Kind ausgewählt...") ? kDunkelrot : kDunkelgruen);
    setHintergrund(lblKlasse, lblKlasse->text() == QStringLiteral("keine Klasse ausgewählt...") ? kDunkelrot : kDunkelgruen);
    if (hintergrund(lblKlasse) == kDunkelrot) {
        // Setting visibility to isHidden() flips it on each tick, so a red label is shown for 200
        // ms and hidden for 200 ms.
        lblKlasse->setVisible(lblKlasse->isHidden());
        // The pages are unloaded again on every tick for as long as a label stays red.
        unloaden();
    } else {
        // A chosen label is forced visible, so a blink that ended while hidden does not leave it
        // hidden.
        lblKlasse->setVisible(true);
    }
    if (hintergrund(lblKind) == kDunkelrot) {
        lblKind->setVisible(lblKind->isHidden());
        unloaden();
    } else {
        lblKind->setVisible(true);
    }
}

void einst0::Toolbar1_ButtonClick(const QString& key) {
    // A key not in the button table is ignored.
    const Seitenknopf* knopf = SeitenknopfZuKey(key.toLatin1().constData());
    if (!knopf) return;
    // While the accounts page writes a new account, the chosen child has no files yet.
    if (auto* konten = dynamic_cast<einstKonten*>(Formular::finden(QStringLiteral("einstKonten"))); konten && konten->imAnlegen())
        return;
    // The code page needs no class or child: the other pages are unloaded first, then it is shown.
    if (key == QLatin1String("Code")) {
        unloaden();
        seiteZeigen(QStringLiteral("einstCode"));
        return;
    }
    if (AktuellesKind.isEmpty() || AktuelleKlasse.isEmpty()) {
        MsgBox(QStringLiteral("Es ist keine Klasse bzw. kein Kind ausgewählt, für das Sie Einstellungen vornehmen möchten."),
               vbCritical, QStringLiteral("Keine Klasse bzw. kein Kind ausgewählt"));
        return;
    }
    // repaint draws the waiting page at once, before the slower unloading and loading that
    // follows; it is unloaded after the chosen page is shown.
    if (Formular* warten = seiteZeigen(QStringLiteral("einstWarten"))) warten->repaint();
    unloaden();
    // unloaden leaves the code page open, so it is unloaded here to keep it from staying beside
    // the chosen page.
    if (Formular* code = Formular::finden(QStringLiteral("einstCode"))) code->Unload();
    if (Formular* seite = seiteZeigen(QString::fromLatin1(knopf->seite))) seite->setWindowIcon(windowIcon());
    if (Formular* warten = Formular::finden(QStringLiteral("einstWarten"))) warten->Unload();
}

// Shows the form Temp and paints it at once as the window begins to close; cancel is never set, so
// closing is never refused.
void einst0::Form_QueryUnload(bool& cancel, int unloadMode) {
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    if (Formular* temp = Formular::holen(QStringLiteral("Temp"))) {
        temp->Show();
        temp->repaint();
    }
}

void einst0::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    Timer1->stop();
    // The pages close with the window, before it shows the main menu again.
    for (QMdiSubWindow* rahmen : Seitenbereich->subWindowList())
        if (auto* seite = dynamic_cast<Formular*>(rahmen->widget())) seite->Unload();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) haupt->Show();
}
