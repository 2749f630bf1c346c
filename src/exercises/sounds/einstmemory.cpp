/*
 * Runs the teacher page for the number of memory cards of the selected child. The page draws 48
 * card labels in a grid of seven columns and shows only as many as the number gives. The plus and
 * minus buttons step the number by 2, within 14 to 48. Each change is shown and then written to
 * record 1 of the child's ".lg7". When the write fails, the page reads the file again and shows
 * its value before the message box appears. The buttons react on the press through an event
 * filter.
 */
#include "exercises/sounds/einstmemory.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/global.h"
#include "exercises/sounds/memory.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
// Reacts on the press, as the page's handlers are MouseDown handlers.
class Druckknopf : public QObject {
public:
    // Parented to its button, so the filter is deleted with it.
    Druckknopf(QPushButton* k, std::function<void()> f) : QObject(k), f_(std::move(f)) { k->installEventFilter(this); }

protected:
    // Returns false so the button still receives the press and keeps its usual behaviour.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) f_();
        return false;
    }

private:
    std::function<void()> f_;
};
}  // namespace

einstMemory::einstMemory() : Formular(QStringLiteral("einstMemory")) {
    setWindowTitle(QStringLiteral("Anlaut-Memo"));
    resize(px(7110), px(4425));
    setAutoFillBackground(true);
    QPalette grau = palette();
    grau.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grau);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(px(1470), px(105), px(3900), px(3375));
    Frame1->setFrameShape(QFrame::Box);
    for (int i = 1; i <= 48; ++i) {
        Lbl[i] = neuesLabel(Frame1, feldName(QStringLiteral("Lbl"), i), QStringLiteral("?"), schrift(QStringLiteral("Arial"), 9.75, true),
                            Qt::black, Qt::AlignCenter);
        Lbl[i]->setAutoFillBackground(true);
        QPalette weiss = Lbl[i]->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        Lbl[i]->setPalette(weiss);
        // Column (i − 1) mod 7, row (i − 1) / 7. The 48 labels fill six full rows, and the seventh
        // row holds labels 43 to 48 in columns 0 to 5.
        Lbl[i]->setGeometry(px(525 + 420 * ((i - 1) % 7)), px(315 + 420 * ((i - 1) / 7)), px(330), px(330));
    }
    cmdMinus = neuerKnopf(this, QStringLiteral("cmdMinus"), QStringLiteral("-"), QRect(px(1470), px(3675), px(540), px(540)));
    cmdPlus = neuerKnopf(this, QStringLiteral("cmdPlus"), QStringLiteral("+"), QRect(px(4830), px(3675), px(540), px(540)));
    new Druckknopf(cmdMinus, [this] { cmdMinus_MouseDown(); });
    new Druckknopf(cmdPlus, [this] { cmdPlus_MouseDown(); });
    lblZahl = neuesLabel(this, QStringLiteral("lblZahl"), QStringLiteral("48 Elemente"), schrift(QStringLiteral("Arial"), 15.75, true),
                         Qt::black, Qt::AlignCenter);
    lblZahl->setGeometry(px(1995), px(3780), px(2850), px(435));
}

QString einstMemory::pfad() const {
    return KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg7"));
}

// Takes record 1 when the file opens, otherwise an empty value. A stored number that differs from
// Memory::kartenzahl of itself is replaced by that result as a 16-bit value.
void einstMemory::lesen() {
    SatzLeser d;
    Zahl = d.oeffnen(pfad(), 1) ? d.wert(1) : Wert();
    // A number no page writes comes back into the range the memory deals; an empty record stays empty.
    if (!Zahl.istLeer() && Memory::kartenzahl(Zahl) != Zahl.zahl()) Zahl = Wert::int16(qint16(Memory::kartenzahl(Zahl)));
}

void einstMemory::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    lesen();
    Anzeige();
}

// An empty number shows only " Elemente". Labels 1 to n are shown and the rest hidden, where n
// comes from Memory::kartenzahl.
void einstMemory::zeigen() {
    lblZahl->setText((Zahl.istLeer() ? QString() : QString::number(Zahl.ganzzahl())) + QStringLiteral(" Elemente"));
    const int n = Memory::kartenzahl(Zahl);
    for (int i = 1; i <= 48; ++i) Lbl[i]->setVisible(i <= n);
}

// The new number is shown before it is written, so the failure path below must read and show again
// to undo it.
void einstMemory::Anzeige() {
    zeigen();
    try {
        Satzdatei d(pfad());
        d.setWert(1, Zahl);
    } catch (const LaufzeitFehler& f) {
        // Not kept for later, as no teacher's change is: the page shows what is stored before the box says so.
        lesen();
        zeigen();
        MsgBox(QStringLiteral("Die Zahl der Karten von %1 konnte nicht gespeichert werden.\n%2\n\nDie Seite zeigt wieder, was "
                              "gespeichert ist.")
                   .arg(AktuellesKind, f.text()),
               vbExclamation, windowTitle());
    }
}

void einstMemory::cmdPlus_MouseDown() {
    // At 48 the press only plays the error sound. Example: 46 becomes 48, and the next press is
    // refused.
    if (Zahl.zahl() >= 48) {
        Klang::spielen(DatenablagePfad + QStringLiteral("wav\\falsch.wav"));
        return;
    }
    Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Knopf1.wav"));
    Zahl = Zahl.plus(Wert::int16(2));
    Anzeige();
}

void einstMemory::cmdMinus_MouseDown() {
    // At 14 the press is refused. Example: 16 becomes 14, and the next press is refused.
    if (Zahl.zahl() <= 14) {
        Klang::spielen(DatenablagePfad + QStringLiteral("wav\\falsch.wav"));
        return;
    }
    Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Knopf1.wav"));
    Zahl = Zahl.plus(Wert::int16(-2));
    Anzeige();
}
