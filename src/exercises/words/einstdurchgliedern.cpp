/*
 * Builds and runs the teacher page that shows one stage of the sound-by-sound writing and assigns
 * a stage to the current child. The constructor lays out the widgets in parts, and their order
 * decides which panels lie on top. EinstellungenLaden reads the stage and counts from the child's
 * .lg2 file and the whole dg1 word list into the hidden List2; StelleAnzeigen then fills ten rows
 * from ersterSatz_ on. Moving the slider changes only what is shown. Nothing reaches the file
 * until the assign button clears the points and writes the stage taken from lblStufe.
 */
#include "exercises/words/einstdurchgliedern.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "exercises/words/durchgliedernstand.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
// Ten rows, each a word-number range and its criterion, shown in the criteria panel; the ranges
// are display text and no code reads them.
const char* const kKriterien[10][2] = {
    {"001 - 018", "Kurze Konsonant-Vokal-Konsonant-Folgen"},
    {"019 - 037", "Kurze K-V-K-Folgen mit -e, -en, -el am Ende"},
    {"038 - 051", "Längere K-V-K-Folgen"},
    {"052 - 063", "Längere K-V-K-Folgen mit -e am Ende"},
    {"064 - 088", "Längere K-V-K-Folgen mit -en, -el am Ende"},
    {"089 - 101", "Konsonantenhäufungen in der Wortmitte"},
    {"102 - 128", "Konsonantenhäufungen in der Wortmitte mit -e am Ende"},
    {"129 - 145", "Konsonantenhäufungen in der Wortmitte mit -el, -en am Ende"},
    {"146 - 152", "Konsonantenhäufungen am Wortende"},
    {"153 - 170", "Konsonantenhäufungen am Wortanfang"},
};

// Plain text: words come from a file of the store and are shown as they stand.
QLabel* text(QWidget* eltern, const QString& name, const QString& inhalt, const QRect& r, bool fett = false, bool umbruch = false) {
    auto* l = neuesLabel(eltern, name, inhalt, schrift(QStringLiteral("Arial"), 8, fett));
    // Plain text keeps a word from the file from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(umbruch);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
    return l;
}

QFrame* tafel(QWidget* eltern, const QString& name, const QRect& r) {
    auto* f = new QFrame(eltern);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    // Auto-fill with a white window colour lets the panel hide the widgets beneath it.
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    f->setPalette(p);
    f->setGeometry(r);
    return f;
}
}  // namespace

einstDurchgliedern::einstDurchgliedern() : Formular(QStringLiteral("einstDurchgliedern")) {
    setWindowTitle(QStringLiteral("Wörter schreiben"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    // B is the page width less 8 pixels on each side, the width the text blocks and panels take.
    const int B = px(SeitenBreite) - 16;

    erklaerungAnlegen(B);
    wortlisteAnlegen();
    // frm18 is created after the word list, so it lies above the list in stacking order and covers
    // it in stage 18. The criteria panel is created last and so covers everything.
    stufe18Anlegen();
    stufenreglerAnlegen(B);

    // List2 is never shown; it only holds the list's records for StelleAnzeigen, with item r − 1
    // holding record r.
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();

    kriterienAnlegen(B);
}

// The explanation of the stages, with the link to the criteria.
void einstDurchgliedern::erklaerungAnlegen(int B) {
    text(this, QStringLiteral("Label1"),
         QStringLiteral("In dem Modul \"Wörter schreiben\" gibt es 170 Wörter. Diese 170 Wörter sind in 17 Stufen zu je "
                        "10 Wörtern aufgeteilt."),
         QRect(8, 6, B, 30), false, true);
    // "(Lesen Sie bitte hier , nach ...)" on one line, with the clickable "hier" in its place.
    const QFont f = schrift(QStringLiteral("Arial"), 8);
    const QFontMetrics fm(f);
    const QString vor = QStringLiteral("(Lesen Sie bitte "), hier = QStringLiteral("hier"),
                  nach = QStringLiteral(" , nach welchen Kriterien die 170 Wörter sortiert sind.)");
    int x = 8;
    // Each piece is 2 or 4 pixels wider than its text so the last glyph is not clipped. x moves on
    // by the bare text width only, so the three pieces follow each other without gaps.
    text(this, QStringLiteral("Label2"), vor, QRect(x, 36, fm.horizontalAdvance(vor) + 2, 16));
    x += fm.horizontalAdvance(vor);
    lblKriterien = new Klicklabel(this, QStringLiteral("lblKriterien"));
    lblKriterien->setText(hier);
    QFont fu = f;
    fu.setUnderline(true);
    lblKriterien->setFont(fu);
    QPalette kp = lblKriterien->palette();
    kp.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblKriterien->setPalette(kp);
    lblKriterien->setCursor(zeigeHand());
    lblKriterien->setGeometry(x, 36, fm.horizontalAdvance(hier) + 2, 16);
    // The label's MouseDown callback opens the criteria panel.
    lblKriterien->MouseDown = [this] { lblKriterien_MouseDown(); };
    x += fm.horizontalAdvance(hier);
    text(this, QStringLiteral("Label3"), nach, QRect(x, 36, fm.horizontalAdvance(nach) + 4, 16));

    text(this, QStringLiteral("Label4"),
         QStringLiteral("Standardgemäß beginnt beim Üben jedes Kind mit der Stufe 1. Hat ein Kind alle 10 Wörter einer "
                        "Stufe geschrieben, gelangt es in die nächste Stufe."),
         QRect(8, 58, B, 30), false, true);
    text(this, QStringLiteral("Label5"),
         QStringLiteral("Hat das Kind die Stufe 17 beendet, erhält es Zugriff auf alle 170 Wörter. Der Einfachheit halber "
                        "wird diese Schreibstufe als Stufe 18 bezeichnet. Es ist möglich, jedem Kind eine individuelle "
                        "Stufe zuzuweisen (siehe unten). Sie haben so alsLehrkraft die Möglichkeit, Kinder von Anfang in "
                        "einer schwierigeren Stufe arbeiten zu lassen, oder aber Kinder eine bestimmte Stufe zum "
                        "vertiefenden Üben wiederholen zu lassen."),
         QRect(8, 92, B, 72), false, true);
}

// The word list of the stage shown.
void einstDurchgliedern::wortlisteAnlegen() {
    text(this, QStringLiteral("Label6"), QStringLiteral("Wörterliste"), QRect(8, 172, 200, 16), true);
    text(this, QStringLiteral("Label8"), QStringLiteral("Lfd. Nr."), QRect(8, 192, 52, 16), true);
    text(this, QStringLiteral("Label9"), QStringLiteral("Wort"), QRect(64, 192, 96, 16), true);
    text(this, QStringLiteral("Label10"), QStringLiteral("wie oft geschrieben"), QRect(164, 192, 130, 16), true);
    for (int k = 1; k <= 10; ++k) {
        // Row k sits k × 20 pixels below the header, so rows 1 to 10 take y 212 to 392.
        const int y = 192 + k * 20;
        lblStelle[k] = text(this, feldName(QStringLiteral("lblStelle"), k), QString(), QRect(8, y, 52, 20));
        lblwortliste[k] = text(this, feldName(QStringLiteral("lblwortliste"), k), QString(), QRect(64, y, 96, 20));
        // The word itself uses the QuarzN font at 11 points in place of Arial.
        lblwortliste[k]->setFont(schrift(QStringLiteral("QuarzN"), 11));
        lbldg2[k] = text(this, feldName(QStringLiteral("lbldg2"), k), QString(), QRect(164, y, 60, 20), true);
        for (QLabel* l : {lblStelle[k], lblwortliste[k], lbldg2[k]}) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QString anzahl = QStringLiteral("Anzahl geschriebener Wörter in den Stufen 1-18:");
    // Measured with the same bold font as the label, so lblGesamt starts right after the text.
    const int anzahlBreite = QFontMetrics(schrift(QStringLiteral("Arial"), 8, true)).horizontalAdvance(anzahl) + 8;
    text(this, QStringLiteral("Label11"), anzahl, QRect(8, 424, anzahlBreite, 16), true);
    lblGesamt = text(this, QStringLiteral("lblGesamt"), QString(), QRect(8 + anzahlBreite, 424, 80, 16), true);
}

// What stage 18 is, in place of the word list.
void einstDurchgliedern::stufe18Anlegen() {
    frm18 = tafel(this, QStringLiteral("frm18"), QRect(4, 168, 290, 250));
    text(frm18, QStringLiteral("Label12"), QStringLiteral("Stufe 18"), QRect(10, 10, 240, 20), true);
    text(frm18, QStringLiteral("Label13"),
         QStringLiteral("In Stufe 18 hat das Kind Zugriff auf alle 170 Wörter der Stufen 1-17. Dieser Zugriff erfolgt im "
                        "Rahmen der Übung zufällig."),
         QRect(10, 36, 240, 80), false, true);
    // Hidden until a stage of 18 is loaded or chosen.
    frm18->hide();
}

// The slider and button that assign a stage.
void einstDurchgliedern::stufenreglerAnlegen(int B) {
    frmStufe = new QGroupBox(QStringLiteral("Stufe anpassen"), this);
    frmStufe->setObjectName(QStringLiteral("frmStufe"));
    frmStufe->setFont(schrift(QStringLiteral("Arial"), 8, true));
    frmStufe->setGeometry(300, 172, B + 8 - 300, 244);
    Slider1 = new QSlider(Qt::Horizontal, frmStufe);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // One step per stage from 1 to 18; a page step of 1 means a click beside the handle moves one
    // stage.
    Slider1->setRange(1, 18);
    Slider1->setPageStep(1);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setGeometry(10, 26, frmStufe->width() - 20, 28);
    // valueChanged fires for drags, clicks and keys, and also for setValue, which is why
    // EinstellungenLaden blocks it.
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Scroll(); });
    text(frmStufe, QStringLiteral("Label14"), QStringLiteral("Stufe:"), QRect(10, 64, 50, 20), true);
    lblStufe = neuesLabel(frmStufe, QStringLiteral("lblStufe"), QString(), schrift(QStringLiteral("Arial"), 16, true),
                          QColor(0, 128, 0));
    lblStufe->setGeometry(64, 58, 60, 30);
    CMDdgstufezuweisen = new QPushButton(QStringLiteral("Stufe zuweisen"), frmStufe);
    CMDdgstufezuweisen->setObjectName(QStringLiteral("CMDdgstufezuweisen"));
    CMDdgstufezuweisen->setGeometry(10, 96, frmStufe->width() - 20, 30);
    connect(CMDdgstufezuweisen, &QPushButton::clicked, this, [this] { CMDdgstufezuweisen_Click(); });
    Label7 = text(frmStufe, QStringLiteral("Label7"),
                  QStringLiteral("Hinweis: Die Zuweisung löscht die erreichten Punkte (grüne Lämpchen an der Maschine) in "
                                 "der aktuellen Stufe."),
                  QRect(10, 136, frmStufe->width() - 20, 80), false, true);
}

// The panel of the criteria the words are sorted by.
void einstDurchgliedern::kriterienAnlegen(int B) {
    frmKriterien = tafel(this, QStringLiteral("frmKriterien"), QRect(8, 30, B, 300));
    text(frmKriterien, QStringLiteral("Label15"), QStringLiteral("Wörter:"), QRect(10, 10, 80, 16), true);
    text(frmKriterien, QStringLiteral("Label16"), QStringLiteral("Kriterien:"), QRect(100, 10, 380, 16), true);
    for (int i = 0; i < 10; ++i) {
        text(frmKriterien, feldName(QStringLiteral("lblWoerter"), i), QString::fromUtf8(kKriterien[i][0]), QRect(10, 32 + i * 22, 80, 18));
        text(frmKriterien, feldName(QStringLiteral("lblKriterium"), i), QString::fromUtf8(kKriterien[i][1]),
             QRect(100, 32 + i * 22, B - 110, 18));
    }
    cmdKriterienOk = new QPushButton(QStringLiteral("OK"), frmKriterien);
    cmdKriterienOk->setObjectName(QStringLiteral("cmdKriterienOk"));
    // Centred in the panel: half the width less half of the 80-pixel button.
    cmdKriterienOk->setGeometry(B / 2 - 40, 260, 80, 28);
    connect(cmdKriterienOk, &QPushButton::clicked, this, [this] { cmdKriterienOk_Click(); });
    frmKriterien->hide();
}

void einstDurchgliedern::Form_Load() {
    // The page is placed first, then filled from the current child's file.
    SeiteNebenKontenPlatzieren(this);
    EinstellungenLaden();
}

void einstDurchgliedern::EinstellungenLaden() {
    const QString pfad = Durchgliedern::standPfad();
    try {
        stufe_ = Durchgliedern::standLesen(pfad).stufe;
        // Both reads open the same file, and a failure in either one lands in the single catch
        // below.
        zaehler_ = Durchgliedern::zaehlerLesen(pfad);
    } catch (const LaufzeitFehler& f) {
        // On failure the page falls back to stage 1 with every count 0. fill(0) keeps zaehler_'s
        // 201 entries, so the sum loop below stays in range.
        stufe_ = 1;
        zaehler_.fill(0);
        MsgBox(QStringLiteral("Der Lernstand von %1 lässt sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
    lblStufe->setText(QString::number(stufe_));
    {
        // Without the blocker, valueChanged would call Slider1_Scroll, which would show the rows
        // before List2 below has been refilled.
        const QSignalBlocker b(Slider1);
        Slider1->setValue(stufe_);
    }
    // Stage s starts at record 10s − 9: stage 4 starts at 31, and stage 18 starts at 171, a filler
    // record that frm18 covers.
    ersterSatz_ = 10 * stufe_ - 9;
    frm18->setVisible(stufe_ == Durchgliedern::HoechsteStufe);
    List2->clear();
    // The dg1 list is read whatever letter mode is set, so the page always shows that list's
    // words.
    List2->addItems(Durchgliedern::listeLesen(QStringLiteral("dg1")));
    // The sum takes all 200 counts, fillers included; a 64-bit total keeps many large counts from
    // overflowing.
    qint64 summe = 0;
    for (int r = 1; r <= Durchgliedern::AnzahlSaetze; ++r) summe += zaehler_[r];
    lblGesamt->setText(QString::number(summe));
    StelleAnzeigen();
}

void einstDurchgliedern::StelleAnzeigen() {
    for (int k = 1; k <= 10; ++k) {
        const int r = ersterSatz_ + k - 1;
        // item() gives null past the end of the list, which leaves the word empty.
        QListWidgetItem* eintrag = List2->item(r - 1);
        lblwortliste[k]->setText(eintrag ? eintrag->text() : QString());
        // The size check keeps r inside zaehler_. A count of 0 shows as an empty cell rather than
        // as 0.
        const int n = r >= 1 && r < zaehler_.size() ? zaehler_[r] : 0;
        lbldg2[k]->setText(n == 0 ? QString() : QString::number(n));
        // The row number is the record number followed by a dot, e.g. 31. for the first row of
        // stage 4.
        lblStelle[k]->setText(QStringLiteral("%1.").arg(r));
    }
}

void einstDurchgliedern::EinstellungenSpeichern() {
    // The stage written is the one shown in lblStufe, which the slider handler and
    // EinstellungenLaden keep equal to stufe_.
    Durchgliedern::stufeSchreiben(Durchgliedern::standPfad(), lblStufe->text().toInt());
}

void einstDurchgliedern::Slider1_Scroll() {
    // Only the display follows the slider; the file stays untouched until the assign button is
    // clicked.
    stufe_ = Slider1->value();
    lblStufe->setText(QString::number(stufe_));
    ersterSatz_ = 10 * stufe_ - 9;
    StelleAnzeigen();
    frm18->setVisible(stufe_ == Durchgliedern::HoechsteStufe);
}

void einstDurchgliedern::CMDdgstufezuweisen_Click() {
    try {
        // The points are cleared first, then the stage is written. If the stage write throws, the
        // points stay cleared and the message below reports the failure.
        Durchgliedern::punkteLoeschen(Durchgliedern::standPfad());
        EinstellungenSpeichern();
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Stufe lässt sich nicht speichern.\n%1").arg(f.text()), vbExclamation);
    }
}

void einstDurchgliedern::lblKriterien_MouseDown() {
    frmKriterien->show();
    // raise() puts the panel above the widgets it overlaps, frm18 included.
    frmKriterien->raise();
}

// Hiding the panel shows the explanation and the word list beneath it again.
void einstDurchgliedern::cmdKriterienOk_Click() { frmKriterien->hide(); }
