/*
 * Builds and runs the teacher page for the flash-reading exercise: four pairs of radio buttons for
 * the child's settings, a table of nine counters with a reset button, a word list, and a picture
 * view that opens over the counters. The constructor only lays out the controls. Form_Load fills
 * the word list and calls StandAnzeigen, which reads the BlitzlesenStand of AktuelleKlasse and
 * AktuellesKind into stand_ and shows it. A press on a radio button goes through eventFilter to
 * one MouseDown handler, which changes a single record in stand_ and writes only that record back.
 * The list rows run parallel to bilder_, which BilderListe_Click uses to find the picture for the
 * clicked word.
 */
#include "exercises/reading/einstblitzlesen.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "core/bilder.h"
#include "core/global.h"
#include "exercises/reading/blitzregeln.h"
#include "platform/bild.h"
#include "platform/einlesen.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
// The page is drawn 8940 twips wide; beside our wider accounts page it is laid out narrower to fit
// the teacher window, heights as drawn.
constexpr int kEntwurfsbreite = 8940;
// Horizontal twips are scaled so that the drawn width kEntwurfsbreite fits SeitenBreite.
// Multiplying before dividing keeps the integer rounding to one step at the end.
int tx(int twips) { return px(twips) * SeitenBreite / kEntwurfsbreite; }
// Left and width go through tx, while top and height go through px alone, so only the page's width
// shrinks.
QRect geo(int left, int top, int width, int height) { return QRect(tx(left), px(top), tx(width), px(height)); }

const QColor kGrau(192, 192, 192);

// Builds a frame with a bold Arial 8 title; the parent owns the new widget.
QGroupBox* rahmen(QWidget* eltern, const QString& name, const QString& titel, const QRect& g) {
    auto* r = new QGroupBox(titel, eltern);
    r->setObjectName(name);
    r->setGeometry(g);
    r->setFont(schrift(QStringLiteral("Arial"), 8, true));
    return r;
}

// The object name carries the index through feldName, so the two buttons of a pair differ only by
// that index.
QRadioButton* option(QWidget* eltern, const QString& name, int index, const QString& text, const QString& tip, const QRect& g) {
    auto* o = new QRadioButton(text, eltern);
    o->setObjectName(feldName(name, index));
    o->setToolTip(tip);
    o->setGeometry(g);
    o->setFont(schrift(QStringLiteral("Arial"), 8));
    o->setCursor(Formular::zeigeHand());
    return o;
}

// Builds a word-wrapped Arial 7 label anchored top left, used for the explanation under each pair
// of buttons.
QLabel* hinweis(QWidget* eltern, const QString& name, const QString& text, const QRect& g) {
    QLabel* l = neuesLabel(eltern, name, text, schrift(QStringLiteral("Arial"), 7), Qt::black, Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(g);
    return l;
}
}  // namespace

einstBlitzlesen::einstBlitzlesen() : Formular(QStringLiteral("einstBlitzlesen")) {
    setWindowTitle(QStringLiteral("Blitzlesen"));
    // The width goes through tx like every left and width below, and the height through px like
    // every top and height.
    resize(tx(kEntwurfsbreite), px(6405));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGrau);
    setPalette(pal);

    // The picture view is built last, after the counters it covers, so as the later sibling it
    // lies above them when shown.
    schalterAnlegen();
    listeAnlegen();
    zaehlerAnlegen();
    bildansichtAnlegen();

    // The filter is installed only after all four pairs exist; eventFilter compares each pressed
    // object against these eight pointers.
    for (int i = 1; i <= 2; ++i)
        for (QRadioButton* o : {Optkind[i], OptAuto[i], OptZeit[i], Optlaenge[i]}) o->installEventFilter(this);
}

// The four switch groups: the child's choice, automatic, time and word length.
void einstBlitzlesen::schalterAnlegen() {
    QGroupBox* kind = rahmen(this, QStringLiteral("frmKind"), QStringLiteral("Einstellungen Kind"), geo(150, 135, 3075, 2805));
    // Index 1 means the child may change the settings; StandAnzeigen and Optkind_MouseDown use the
    // same meaning.
    Optkind[1] = option(kind, QStringLiteral("Optkind"), 1, QStringLiteral("Kind darf einstellen"),
                        QStringLiteral("Mit dieser Option kann das Kind die Einstellungen in der Übung selbst ändern."),
                        geo(90, 330, 2950, 360));
    Optkind[2] = option(kind, QStringLiteral("Optkind"), 2, QStringLiteral("Kind darf NICHT einstellen"),
                        QStringLiteral("Mit dieser Option bleiben die von der Lehrkraft eingestellten Vorgaben für dieses Kind bestehen."),
                        geo(90, 720, 2950, 360));
    Label2 = hinweis(kind, QStringLiteral("Label2"),
                     QStringLiteral("Legen Sie hier fest, ob das Kind die Einstellungen selbst vornehmen kann oder nicht."),
                     geo(150, 1260, 2775, 1400));
    // This replaces the Arial 7 font that hinweis set, so this label alone reads larger.
    Label2->setFont(schrift(QStringLiteral("Arial"), 9));

    // One text serves as the tooltip for both buttons and as the label beneath them; the time and
    // length groups repeat this pattern.
    const QString autoHinweis = QStringLiteral("Automatische Anpassung von Darbietungszeit und Wortlänge aufgrund des jeweiligen Erfolgs.");
    QGroupBox* automatik = rahmen(this, QStringLiteral("frmAuto"), QStringLiteral("Einstellungen Blitzlesen"), geo(3375, 135, 5415, 870));
    OptAuto[1] = option(automatik, QStringLiteral("OptAuto"), 1, QStringLiteral("Automatik EIN"), autoHinweis, geo(150, 240, 2200, 300));
    OptAuto[2] = option(automatik, QStringLiteral("OptAuto"), 2, QStringLiteral("Automatik AUS"), autoHinweis, geo(2700, 240, 2200, 300));
    Label3 = hinweis(automatik, QStringLiteral("Label3"), autoHinweis, geo(150, 540, 5150, 330));

    const QString zeitHinweis = QStringLiteral("Kurze Darbietungszeit (ca 200 ms) oder lange Darbietungszeit (ca 1,2 Sek.)");
    QGroupBox* zeit = rahmen(this, QStringLiteral("frmZeit"), QStringLiteral("Darbietungszeit ohne Automatik"), geo(3375, 1035, 5415, 825));
    OptZeit[1] = option(zeit, QStringLiteral("OptZeit"), 1, QStringLiteral("KURZ 200ms"), zeitHinweis, geo(150, 210, 2200, 270));
    OptZeit[2] = option(zeit, QStringLiteral("OptZeit"), 2, QStringLiteral("LANG 1,2 Sek."), zeitHinweis, geo(2700, 210, 2200, 270));
    Label4 = hinweis(zeit, QStringLiteral("Label4"), zeitHinweis, geo(150, 480, 5150, 330));

    const QString laengeHinweis = QStringLiteral("Wortlänge kurz bis zu 7 Buchstaben oder lang ab 6 Buchstaben und länger.");
    QGroupBox* laenge = rahmen(this, QStringLiteral("frmLaenge"), QStringLiteral("Wortlänge ohne Automatik"), geo(3375, 1890, 5415, 1050));
    Optlaenge[1] = option(laenge, QStringLiteral("Optlaenge"), 1, QStringLiteral("eher KURZ <=7"), laengeHinweis, geo(150, 240, 2200, 300));
    Optlaenge[2] = option(laenge, QStringLiteral("Optlaenge"), 2, QStringLiteral("eher LANG >=6"), laengeHinweis, geo(2700, 240, 2200, 300));
    Label5 = hinweis(laenge, QStringLiteral("Label5"), laengeHinweis, geo(150, 560, 5150, 420));
}

// The list of the words.
void einstBlitzlesen::listeAnlegen() {
    QGroupBox* liste = rahmen(this, QStringLiteral("frmListe"), QStringLiteral("Liste der Blitzlesewörter"), geo(150, 3075, 3075, 3210));
    BilderListe = new QListWidget(liste);
    BilderListe->setObjectName(QStringLiteral("BilderListe"));
    BilderListe->setGeometry(geo(150, 285, 2775, 2700));
    BilderListe->setToolTip(QStringLiteral("Klicken Sie ein Wort an, um das Bild dazu zu betrachten."));
    // The cursor is set on the viewport because the items are drawn there.
    BilderListe->viewport()->setCursor(zeigeHand());
    // The lambda ignores the clicked item; BilderListe_Click reads currentRow instead.
    QObject::connect(BilderListe, &QListWidget::itemClicked, this, [this] { BilderListe_Click(); });
}

void einstBlitzlesen::zaehlerAnlegen() {
    // The counters table; the picture view covers it while it is open.
    struct Zeile {
        int top;
        const char* text;
    };
    // The rows are listed in display order. kZeilen is 0-based while label1 and LblAnlautGesamt
    // run from 1 to 9, hence i - 1 below.
    static const Zeile kZeilen[9] = {
        {3195, "Summe bearbeiteter Leseaufgaben"}, {3435, "Auf Anhieb richtig gelesen"},
        {3675, "Im ersten Versuch falsch"},        {4005, "Aktuelle Darbietungszeit"},
        {4245, "Mittelwert Darbeitungszeit gesamt"}, {4575, "Aktuelle Wortlänge (Buchst.)"},
        {4815, "Mittelwert Wortlänge gesamt"},     {5160, "Erzielte blaue Bonuspunkte"},
        {5400, "Erzielte rote Maluspunkte"},
    };
    for (int i = 1; i <= 9; ++i) {
        label1[i] = neuesLabel(this, feldName(QStringLiteral("label1"), i), QString::fromUtf8(kZeilen[i - 1].text),
                               schrift(QStringLiteral("Arial"), 8, true));
        label1[i]->setGeometry(geo(3390, kZeilen[i - 1].top, 3960, 225));
        // Rows 8 and 9, the bonus and malus points, get their own colours; every other row gets
        // white.
        const QColor farbe = i == 8 ? QColor(0, 255, 255) : i == 9 ? QColor(255, 0, 0) : Qt::white;
        LblAnlautGesamt[i] = neuesLabel(this, feldName(QStringLiteral("LblAnlautGesamt"), i), QString(),
                                        schrift(QStringLiteral("Arial"), 8, true), farbe, Qt::AlignCenter);
        LblAnlautGesamt[i]->setGeometry(geo(7335, kZeilen[i - 1].top, 1455, 225));
        // Each value label is filled with a gray box, so an empty value still shows its place.
        LblAnlautGesamt[i]->setAutoFillBackground(true);
        QPalette p = LblAnlautGesamt[i]->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        LblAnlautGesamt[i]->setPalette(p);
    }
    CmdNullen = new QPushButton(QStringLiteral("Zähler dieses Kinderkontos für diese Übung NULLEN"), this);
    CmdNullen->setObjectName(QStringLiteral("CmdNullen"));
    CmdNullen->setFont(schrift(QStringLiteral("Arial"), 8));
    CmdNullen->setGeometry(geo(3390, 5790, 5400, 480));
    CmdNullen->setToolTip(QStringLiteral("Mit diesem Schalter stellen Sie alle Zähler dieses Kindes wieder auf Null."));
    CmdNullen->setCursor(zeigeHand());
    QObject::connect(CmdNullen, &QPushButton::clicked, this, [this] { CmdNullen_Click(); });
}

// The picture view of a word with its flash.
void einstBlitzlesen::bildansichtAnlegen() {
    // The frame takes the same area as the counter rows and CmdNullen, so while it is shown it
    // hides them.
    Bildansicht = rahmen(this, QStringLiteral("frmBild"), QStringLiteral("Abbildung zum Blitzlesewort"), geo(3375, 3075, 5430, 3210));
    Bildansicht->setAutoFillBackground(true);
    Image1 = new Bild(QStringLiteral("Image1"), Bildansicht);
    Image2 = new Bild(QStringLiteral("Image2"), Bildansicht);
    Image2->setStretch(true);
    // The geometry has to be set before the next line, because the flash is drawn at Image2's
    // current size.
    Image2->setGeometry(geo(3795, 195, 1200, 2115));
    Image2->setPicture(Kunstbild(QStringLiteral("blitzlesen/Blitz.svg"), Image2->size()));
    Image2->setToolTip(QStringLiteral("Blitzschlag anhören"));
    Image2->setCursor(zeigeHand());
    Image2->Click = [this] { Image2_Click(); };
    Command1 = new QPushButton(QStringLiteral("Bildansicht schließen"), Bildansicht);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(geo(3450, 2340, 1920, 720));
    Command1->setFont(schrift(QStringLiteral("Arial"), 7));
    Command1->setCursor(zeigeHand());
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The view stays hidden until a word is clicked.
    Bildansicht->hide();
}

// This acts on the press, before the radio button toggles, so the setting is written even when the
// button is already checked. It returns the base class's answer, so the button still gets the
// press and checks itself. Each pointer matches at most one branch: a press on OptZeit[2] calls
// only OptZeit_MouseDown(2).
bool einstBlitzlesen::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 1; i <= 2; ++i) {
            if (o == OptAuto[i]) OptAuto_MouseDown(i);
            else if (o == OptZeit[i]) OptZeit_MouseDown(i);
            else if (o == Optlaenge[i]) Optlaenge_MouseDown(i);
            else if (o == Optkind[i]) Optkind_MouseDown(i);
        }
    }
    return Formular::eventFilter(o, e);
}

void einstBlitzlesen::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    StandAnzeigen();
    // The view is hidden so that reopening the page shows the counters again.
    Bildansicht->hide();
    // The list is cleared before it is refilled, so repeated loads do not duplicate rows.
    BilderListe->clear();
    QStringList woerter;
    // This fills woerter and bilder_ side by side; list row i pairs with bilder_[i].
    Blitzliste::lesen(Blitzliste::pfad(), woerter, bilder_);
    BilderListe->addItems(woerter);
}

void einstBlitzlesen::StandAnzeigen() {
    // The stand is reloaded from the file, replacing stand_, so the page shows what is actually
    // stored.
    stand_ = BlitzlesenStand::lesen(BlitzlesenStand::pfad(AktuelleKlasse, AktuellesKind));
    const BlitzlesenStand& s = stand_;
    // For OptAuto and Optkind, index 1 means on, but for OptZeit and Optlaenge, index 2 means
    // long. The MouseDown handlers use the same mapping, so the button pressed and the button
    // checked after a reload agree.
    OptAuto[s.Automatik ? 1 : 2]->setChecked(true);
    OptZeit[s.LangerBlitz ? 2 : 1]->setChecked(true);
    Optlaenge[s.LangeWoerter ? 2 : 1]->setChecked(true);
    Optkind[s.KindDarfSchalten ? 1 : 2]->setChecked(true);
    using Blitzregeln::anteil;
    LblAnlautGesamt[1]->setText(QString::number(s.Aufgaben));
    // Rows 2 and 3 both come from AufAnhieb and ErsterFalsch, and the last argument picks which
    // side anteil shows. Rows 8 and 9 do the same with the bonus and malus points.
    LblAnlautGesamt[2]->setText(anteil(s.AufAnhieb, s.ErsterFalsch, true));
    LblAnlautGesamt[3]->setText(anteil(s.AufAnhieb, s.ErsterFalsch, false));
    LblAnlautGesamt[4]->setText(QStringLiteral("%1 ms").arg(s.Blitzzeit));
    LblAnlautGesamt[5]->setText(QStringLiteral("%1 ms").arg(s.MittelBlitzzeit));
    // For example, MinLaenge 3 and MaxLaenge 7 read "3 bis 7".
    LblAnlautGesamt[6]->setText(QStringLiteral("%1 bis %2").arg(s.MinLaenge).arg(s.MaxLaenge));
    LblAnlautGesamt[7]->setText(QString::number(s.MittelLaenge));
    LblAnlautGesamt[8]->setText(anteil(s.Bonuspunkte, s.Maluspunkte, true));
    LblAnlautGesamt[9]->setText(anteil(s.Bonuspunkte, s.Maluspunkte, false));
}

void einstBlitzlesen::einstellen(int satz, bool wert) {
    // True is stored as -1 and false as 0. Only record satz is written back, and the counter
    // labels are not refreshed.
    stand_.setWert(satz, wert ? -1 : 0);
    stand_.schreiben(BlitzlesenStand::pfad(AktuelleKlasse, AktuellesKind), {satz});
}

// For example, a press on OptAuto[1] calls einstellen(SatzAutomatik, true), which stores -1.
void einstBlitzlesen::OptAuto_MouseDown(int index) { einstellen(BlitzlesenStand::SatzAutomatik, index == 1); }
void einstBlitzlesen::OptZeit_MouseDown(int index) { einstellen(BlitzlesenStand::SatzLangerBlitz, index == 2); }
void einstBlitzlesen::Optlaenge_MouseDown(int index) { einstellen(BlitzlesenStand::SatzLangeWoerter, index == 2); }
void einstBlitzlesen::Optkind_MouseDown(int index) { einstellen(BlitzlesenStand::SatzKindDarfSchalten, index == 1); }

void einstBlitzlesen::CmdNullen_Click() {
    const int antwort = MsgBox(QStringLiteral("Die Zähler der Übung 'Blitzlesen' werden für das aktuelle Kinderkonto auf Null "
                                              "zurückgestellt.\r\n\r\nZähler jetzt nullen?"),
                               vbYesNo, QStringLiteral("Zähler nullen?"));
    // Only on Yes is a default-constructed stand written over all records of the file.
    if (antwort == vbYes) BlitzlesenStand().alleSchreiben(BlitzlesenStand::pfad(AktuelleKlasse, AktuellesKind));
    // The page reloads either way; after No it shows the unchanged values.
    StandAnzeigen();
}

void einstBlitzlesen::BilderListe_Click() {
    // currentRow is -1 when no row is selected; the bounds check also rejects rows that have no
    // entry in bilder_.
    const int i = BilderListe->currentRow();
    QPixmap bild;
    if (i >= 0 && i < bilder_.size()) {
        const QString datei = Blitzliste::bildpfad(bilder_[i]);
        // An empty picture path skips loading and leaves the pixmap null.
        if (!datei.isEmpty()) bild = QPixmap::fromImage(Einlesen::bildOderMelden(Pfad::aufloesen(datei)));
    }
    Image1->setPicture(bild);
    // Without a picture, Image1 shrinks to nothing rather than keeping the previous word's size.
    if (bild.isNull()) Image1->resize(0, 0);
    const QSize g = Image1->size();
    // This centres the picture on one point of the frame. A 200×100 picture gets its left edge at
    // tx(1620) − 100 and its top at px(1695) − 50.
    Image1->move(tx(1620) - g.width() / 2, px(1695) - g.height() / 2);
    Bildansicht->show();
    // raise keeps the view above the counters every time it opens.
    Bildansicht->raise();
}

void einstBlitzlesen::Command1_Click() { Bildansicht->hide(); }

// The sound path is built under DatenablagePfad with a backslash separator.
void einstBlitzlesen::Image2_Click() { Klang::spielen(DatenablagePfad + QStringLiteral("wav\\Blitzschlag.wav")); }
