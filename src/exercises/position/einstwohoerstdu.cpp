/*
 * Builds and runs the teacher page that sets which letters a child practises in the sound-position
 * exercise and shows that child's first-answer counts. Every value comes from the child's file
 * through WoLautStand. StandAnzeigen fills the page from the file, and LauteSperren then greys the
 * letters that WoLautStand marks as blocked. The background colour of each letter field is the
 * page's only record of that letter's state: green is active, red is inactive, grey is blocked. A
 * click reads this colour to decide what to write. Each change is written to the file at once, and
 * a failed write shows a message and leaves the field unchanged.
 */
#include "exercises/position/einstwohoerstdu.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/global.h"
#include "exercises/position/wolautstand.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
// The clicks compare a field's palette against these exact values, so the three colours must stay
// distinct from one another.
const QColor kGruen(128, 255, 128);
const QColor kRot(255, 128, 128);
const QColor kGrau(192, 192, 192);

// Makes a boxed label whose Window colour is filled in, starting white. faerben later recolours
// it, and this only shows because autofill is on. The caller's alignment is always combined with
// vertical centring.
QLabel* feld(QWidget* eltern, const QString& name, const QRect& g, const QColor& text, Qt::Alignment a) {
    QLabel* l = neuesLabel(eltern, name, QString(), schrift(QStringLiteral("Arial"), 10, true), text, a | Qt::AlignVCenter);
    l->setGeometry(g);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

// A count as the page shows it: empty for 0, else with the blank of the sign place.
QString anzahl(qint16 n) { return n == 0 ? QString() : WoLautStand::zahlText(n); }
}  // namespace

// The letter texts are not set here; Form_Load sets them before anything reads them.
einstwohoerstdu::einstwohoerstdu() : Formular(QStringLiteral("einstwohoerstdu")) {
    setWindowTitle(QStringLiteral("Wo hörst du den Laut?"));
    resize(px(SeitenBreite), px(SeitenHoehe));

    Label2 = neuesLabel(this, QStringLiteral("Label2"), QStringLiteral("Treffen Sie Ihre Laut-Vorwahl, indem Sie die Felder anklicken."),
                        schrift(QStringLiteral("Arial"), 10, true), QColor(0, 0, 128));
    Label2->setGeometry(8, 4, 500, 22);
    Label2->setToolTip(QStringLiteral("Klicken Sie dazu die grünen und roten Laut-Flächen an."));

    tabelleAnlegen();
    summenAnlegen();
    einstellungAnlegen();

    CmdNullen = new QPushButton(QStringLiteral("Zähler dieses Kinderkontos für diese Übung NULLEN"), this);
    CmdNullen->setObjectName(QStringLiteral("CmdNullen"));
    CmdNullen->setToolTip(QStringLiteral("Mit diesem Schalter stellen Sie alle Zähler dieses Kindes wieder auf Null."));
    CmdNullen->setGeometry(8, 492, 500, 30);
    CmdNullen->setCursor(zeigeHand());
    connect(CmdNullen, &QPushButton::clicked, this, [this] { CmdNullen_Click(); });
}

// The table of the letters: switch, right and wrong first answers for each.
void einstwohoerstdu::tabelleAnlegen() {
    const QFont kopf = schrift(QStringLiteral("Arial"), 8);
    // Makes three column heads, spaced 168 px apart so each sits over its column of letters.
    for (int s = 0; s < 3; ++s) {
        const int x = 8 + s * 168;
        QLabel* r = neuesLabel(this, feldName(QStringLiteral("lblKopfRichtig"), s + 1),
                               s == 0 ? QStringLiteral("richtig gelöst ") : QStringLiteral(" richtig gelöst"), kopf, QColor(0, 0, 255),
                               Qt::AlignCenter);
        r->setWordWrap(true);
        r->setGeometry(x + 60, 28, 50, 32);
        QLabel* f = neuesLabel(this, feldName(QStringLiteral("lblKopfFalsch"), s + 1), QStringLiteral("Lösungs- versuche"), kopf,
                               QColor(255, 0, 0), Qt::AlignCenter);
        f->setWordWrap(true);
        f->setGeometry(x + 110, 28, 52, 32);
    }
    for (int i = 1; i <= 26; ++i) {
        // Letter i goes to column (i-1)/12 and row (i-1)%12. For example, i=13 gives column 1, row
        // 0 at (176, 62), and i=26 gives column 2, row 1 at (344, 86). The third column therefore
        // holds only two letters.
        const int s = (i - 1) / 12, z = (i - 1) % 12;
        const int x = 8 + s * 168, y = 62 + z * 24;
        lblAnlaut[i] = feld(this, feldName(QStringLiteral("lblAnlaut"), i), QRect(x, y, 58, 22), Qt::black, Qt::AlignHCenter);
        lblAnlaut[i]->setFont(schrift(QStringLiteral("Arial"), 12, true));
        lblAnlaut[i]->setCursor(zeigeHand());
        // A label has no click signal, so clicks on it are caught in eventFilter.
        lblAnlaut[i]->installEventFilter(this);
        LblAnlaut3[i] = feld(this, feldName(QStringLiteral("LblAnlaut3"), i), QRect(x + 60, y, 48, 22), QColor(0, 0, 255), Qt::AlignRight);
        LblAnlaut2[i] = feld(this, feldName(QStringLiteral("LblAnlaut2"), i), QRect(x + 110, y, 48, 22), QColor(255, 0, 0), Qt::AlignRight);
    }
}

// The totals of first answers.
void einstwohoerstdu::summenAnlegen() {
    const QFont summe = schrift(QStringLiteral("Arial"), 10, true);
    neuesLabel(this, QStringLiteral("lblGesamtRichtig"), QStringLiteral("Auf Anhieb richtig gelöst insgesamt"), summe)
        ->setGeometry(8, 358, 290, 22);
    // Index 2 holds the right total and index 1 the wrong total; StandAnzeigen relies on this
    // order.
    LblAnlautGesamt[2] = feld(this, feldName(QStringLiteral("LblAnlautGesamt"), 2), QRect(300, 358, 110, 22), QColor(0, 0, 255), Qt::AlignLeft);
    neuesLabel(this, QStringLiteral("lblGesamtFalsch"), QStringLiteral("Im ersten Versuch fehlerhaft insgesamt"), summe)
        ->setGeometry(8, 384, 290, 22);
    LblAnlautGesamt[1] = feld(this, feldName(QStringLiteral("LblAnlautGesamt"), 1), QRect(300, 384, 110, 22), QColor(255, 0, 0), Qt::AlignLeft);
}

// Whether the child may choose the letters.
void einstwohoerstdu::einstellungAnlegen() {
    auto* rahmen = new QGroupBox(QStringLiteral("Laut - Einstellung"), this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    rahmen->setGeometry(8, 414, 500, 70);
    Option1[0] = new QRadioButton(QStringLiteral("Laut von Kind wählbar"), rahmen);
    Option1[0]->setToolTip(QStringLiteral(
        "Mit dieser Option kann das Kind die Laute, die es üben möchte, in der Übung selbst wählen oder abwählen."));
    Option1[0]->setGeometry(12, 20, 480, 22);
    Option1[1] = new QRadioButton(QStringLiteral("Laut von Kind NICHT wählbar."), rahmen);
    Option1[1]->setToolTip(QStringLiteral(
        "Mit dieser Option kann das Kind nur die von der Lehrkraft hier in den Einstellungen aktivierten, grün unterlegten Laute üben."));
    Option1[1]->setGeometry(12, 44, 480, 22);
    for (int i = 0; i <= 1; ++i) {
        Option1[i]->setObjectName(feldName(QStringLiteral("Option1"), i));
        // The filter sees the press before the radio button changes its check.
        Option1[i]->installEventFilter(this);
    }
}

bool einstwohoerstdu::eventFilter(QObject* o, QEvent* e) {
    // The choice is written on mouse down, even if the click is never completed. The event is
    // still passed on, so the button checks itself afterwards.
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i <= 1; ++i)
            if (o == Option1[i]) Option1_MouseDown(i);
    } else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A letter counts as clicked only on a left-button release inside the label's own rect.
        // The event is then consumed.
        for (int i = 1; i <= 26; ++i)
            if (o == lblAnlaut[i] && lblAnlaut[i]->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
                lblAnlaut_Click(i);
                return true;
            }
    }
    return Formular::eventFilter(o, e);
}

// The path is worked out anew on every call, so it always follows the current class and child.
QString einstwohoerstdu::datei() const { return WoLautStand::pfad(AktuelleKlasse, AktuellesKind); }

void einstwohoerstdu::dateiFehler() {
    MsgBox(QStringLiteral("Die Datei der Übung „Wo hörst du den Laut?“ lässt sich nicht lesen oder schreiben:\n%1")
               .arg(Pfad::anzeigen(datei())),
           vbExclamation);
}

// Letter texts must be set before StandAnzeigen and LauteSperren run. StandAnzeigen appends to
// these texts in the tooltips, and LauteSperren turns each text back into a letter number.
void einstwohoerstdu::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    for (int i = 1; i <= 26; ++i) {
        // For i=1, b is 'a' and the field reads "A   a".
        const QChar b(u'a' + (i - 1));
        lblAnlaut[i]->setText(QString(b.toUpper()) + QStringLiteral("   ") + b);
    }
    StandAnzeigen();
    LauteSperren();
}

void einstwohoerstdu::faerben(int i, const QColor& farbe, const QString& tooltip) {
    QPalette p = lblAnlaut[i]->palette();
    p.setColor(QPalette::Window, farbe);
    lblAnlaut[i]->setPalette(p);
    lblAnlaut[i]->setToolTip(tooltip);
}

void einstwohoerstdu::StandAnzeigen() {
    Datei::CloseAll();
    WoLautStand::Stand s;
    // If reading fails, a message is shown and s keeps its default-constructed values, which the
    // page then displays.
    try {
        s = WoLautStand::lesen(datei());
    } catch (const LaufzeitFehler&) {
        dateiFehler();
    }
    for (int i = 1; i <= 26; ++i) {
        const QString titel = lblAnlaut[i]->text();
        if (s.aktiv[i]) faerben(i, kGruen, titel + QStringLiteral(" = aktiviert"));
        else faerben(i, kRot, titel + QStringLiteral(" = NICHT aktiviert"));
        LblAnlaut3[i]->setText(anzahl(s.richtig[i]));
        LblAnlaut3[i]->repaint();
        LblAnlaut2[i]->setText(anzahl(s.falsch[i]));
        LblAnlaut2[i]->repaint();
    }
    const qint64 w = s.anzahlFalsch, r = s.anzahlRichtig;
    // The sum check keeps the division away from zero. The percentages are truncated, and the
    // right share is taken as the rest: for w=1 and r=2, p is 33 and the right total shows 67%.
    if (w + r > 0) {
        const qint64 p = w * 100 / (w + r);
        LblAnlautGesamt[1]->setText(WoLautStand::zahlText(int(w)) + QStringLiteral(" (%1%)").arg(p));
        LblAnlautGesamt[2]->setText(WoLautStand::zahlText(int(r)) + QStringLiteral(" (%1%)").arg(100 - p));
    } else {
        LblAnlautGesamt[1]->setText(WoLautStand::zahlText(int(w)));
        LblAnlautGesamt[2]->setText(WoLautStand::zahlText(int(r)));
    }
    // A non-zero value checks "choosable"; Option1_MouseDown writes -1 for that option and 0 for
    // the other.
    Option1[s.lautWaehlbar != 0 ? 0 : 1]->setChecked(true);
}

// Runs after StandAnzeigen, so grey overrides green or red. Only the display changes; the file's
// active value for that letter stays as it is.
void einstwohoerstdu::LauteSperren() {
    for (int i = 1; i <= 26; ++i)
        if (WoLautStand::gesperrt(WoLautStand::nummer(lblAnlaut[i]->text())))
            faerben(i, kGrau, QStringLiteral("Buchstabe ist nicht lautgetreu!"));
}

bool einstwohoerstdu::buchstabeSchreiben(int i, bool aktiv) {
    try {
        WoLautStand::buchstabeSchreiben(datei(), i, aktiv);
        return true;
    } catch (const LaufzeitFehler&) {
        dateiFehler();
        return false;
    }
}

// The file is written before the colour changes, so a failed write leaves the field as it was. Any
// colour other than green or red, which means grey, only brings up the message.
void einstwohoerstdu::lblAnlaut_Click(int i) {
    const QColor farbe = lblAnlaut[i]->palette().color(QPalette::Window);
    const QString titel = lblAnlaut[i]->text();
    if (farbe == kGruen) {
        if (!buchstabeSchreiben(i, false)) return;
        faerben(i, kRot, titel + QStringLiteral(" = NICHT aktiviert"));
        // After a deactivation this may switch letter A back on. After an activation it returns at
        // once, because the clicked field is now green.
        MindestensEinLaut();
    } else if (farbe == kRot) {
        if (!buchstabeSchreiben(i, true)) return;
        faerben(i, kGruen, titel + QStringLiteral(" = aktiviert"));
        MindestensEinLaut();
    } else {
        MsgBox(QStringLiteral("Dieser Buchstabe ist meistens nicht lautgetreu. Er kann daher in dieser Übung nicht aktiviert werden."));
    }
}

// Only green fields count as active. If none is left, letter 1 is written as active and turned
// green.
void einstwohoerstdu::MindestensEinLaut() {
    for (int i = 1; i <= 26; ++i)
        if (lblAnlaut[i]->palette().color(QPalette::Window) == kGruen) return;
    if (!buchstabeSchreiben(1, true)) return;
    faerben(1, kGruen, lblAnlaut[1]->text() + QStringLiteral(" = aktiviert"));
    MsgBox(QStringLiteral("Mindestens EIN Laut MUSS aktiviert sein! Laut Aa wurde aktiviert."));
}

void einstwohoerstdu::Option1_MouseDown(int index) {
    try {
        // Option 0 writes -1 and option 1 writes 0.
        WoLautStand::lautWaehlbarSchreiben(datei(), index == 0 ? -1 : 0);
    } catch (const LaufzeitFehler&) {
        dateiFehler();
    }
}

void einstwohoerstdu::CmdNullen_Click() {
    const QString frage = QStringLiteral("Die Zähler der Übung 'Wo hörst Du den Laut?' werden für das aktuelle Kinderkonto auf Null "
                                         "zurückgestellt.\r\n\r\nZähler jetzt nullen?");
    // Only a Yes answer goes on to reset the counts.
    if (MsgBox(frage, vbYesNo, QStringLiteral("Zähler nullen?")) != vbYes) return;
    try {
        WoLautStand::zaehlerNullen(datei());
    } catch (const LaufzeitFehler&) {
        dateiFehler();
        return;
    }
    // The page is reloaded from the file after the reset. A failed reset returns before this, so
    // the old counts stay on screen.
    StandAnzeigen();
    LauteSperren();
}
