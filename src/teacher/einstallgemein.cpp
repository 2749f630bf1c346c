/*
 * Builds and runs the general settings page for the chosen child: a grid of exercise tiles, each
 * with a switch that shows a cross or a tick, six font options and two letter-case options, each
 * option group with a sample line. Form_Load places the page and reads the child's release and
 * settings files through einstellungenLesen, which puts a default wherever a record is missing,
 * damaged or out of range. Each click writes only the record it changed through
 * EinstellungenSpeichern, and a failed write re-reads the files so the page shows what is stored.
 * A switch's state is its picture, compared against the hidden Kreuz[1].
 */
#include "teacher/einstallgemein.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "core/bilder.h"
#include "core/global.h"
#include "core/uebungen.h"
#include "konto/kindeinstellungen.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerbilder.h"
#include "teacher/lehrerseite.h"

// The tile and the switch of an exercise both carry this text as their tooltip.
QString UebungSchalterTooltip(int n) { return QString::fromUtf8(UebungNr(n).schalter); }

namespace {
const QString kMusterGross = QStringLiteral("Franz rast ...");
const QString kMusterSchrift = QStringLiteral("Franz rast im komplett ...");
QFont musterFont() { return schrift(QStringLiteral("MS Sans Serif"), 17.25); }

// The object name comes from feldName(name, index), so the members of a group differ only by
// index.
QRadioButton* option(QWidget* eltern, const QString& name, int index, const QString& text, const QRect& g) {
    auto* o = new QRadioButton(text, eltern);
    o->setObjectName(feldName(name, index));
    o->setGeometry(g);
    o->setCursor(Formular::zeigeHand());
    return o;
}

// What the page makes of a record: a value no writer writes (or a damaged record) shows as the default.
int gelesen(const Satzdatei& d, int satz, int von, int bis, int standard) {
    // Example: a record holding 1.5 fails the integer test, and a 3 read for the range 1 to 2 is
    // out of range; both give standard, as does an error thrown while reading.
    try {
        const Wert w = d.wert(satz);
        if (!w.istZahl() || w.zahl() != w.ganzzahl()) return standard;
        const int v = w.ganzzahl();
        return v >= von && v <= bis ? v : standard;
    } catch (const LaufzeitFehler&) {
        return standard;
    }
}
}  // namespace

einstAllgemein::einstAllgemein() : Formular(QStringLiteral("einstAllgemein")) {
    setWindowTitle(QStringLiteral("Allgemeine Einstellungen"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    const int b = width() - 16;

    // The two Kreuz pictures are never shown: every switch copies one of them, and zeigt compares
    // a switch against Kreuz[1] to read its state.
    Kreuz[0] = new Bild(feldName(QStringLiteral("Kreuz"), 0), this);
    Kreuz[0]->setPicture(EmojiBild(QStringLiteral("❌"), 32));
    Kreuz[1] = new Bild(feldName(QStringLiteral("Kreuz"), 1), this);
    Kreuz[1]->setPicture(EmojiBild(QStringLiteral("✅"), 32));
    Kreuz[0]->hide();
    Kreuz[1]->hide();

    Frame1 = neueGruppe(this, QStringLiteral("Frame1"), QStringLiteral("Aktivierungen und Deaktivierungen der Übungen"),
                    QRect(8, 6, b, 232));
    // Two rows, the second half a column in (seven and six), the tile pictures of the main menu.
    constexpr int proReihe = (AnzahlUebungen + 1) / 2;
    for (int i = 1; i <= AnzahlUebungen; ++i) {
        // Example with 13 exercises: proReihe is (13 + 1) / 2 = 7, and exercise 9 gets spalte 1
        // and zeile 1, so x = 12 + 69 + 34 = 115 and y = 24 + 102 = 126.
        const int spalte = (i - 1) % proReihe, zeile = (i - 1) / proReihe;
        const int x = 12 + spalte * 69 + (zeile ? 34 : 0), y = 24 + zeile * 102;
        const QString tip = UebungSchalterTooltip(i);
        imgÜbung[i] = new Bild(feldName(QStringLiteral("imgÜbung"), i), Frame1);
        imgÜbung[i]->setStretch(true);
        imgÜbung[i]->setGeometry(x, y, 60, 60);
        imgÜbung[i]->setPicture(Kunstbild(QString::fromUtf8(UebungNr(i).bild), QSize(120, 120)));
        imgÜbung[i]->setToolTip(tip);
        chkÜbung[i] = new Bild(feldName(QStringLiteral("chkÜbung"), i), Frame1);
        chkÜbung[i]->setGeometry(x + 14, y + 64, 32, 32);
        chkÜbung[i]->setPicture(Kreuz[1]->Picture());
        chkÜbung[i]->setToolTip(tip);
        chkÜbung[i]->setCursor(Formular::zeigeHand());
        chkÜbung[i]->Click = [this, i] { chkÜbung_Click(i); };
    }

    Frame2 = neueGruppe(this, QStringLiteral("Frame2"), QStringLiteral("Schriftart"), QRect(8, 244, b, 150));
    // Option i goes to column (i - 1) / 3 and row (i - 1) % 3, so options 1 to 3 stand on the left
    // and 4 to 6 on the right; option 5 lands at x = 252, y = 46.
    for (int i = 1; i <= 6; ++i)
        optSchriftart[i] = option(Frame2, QStringLiteral("optSchriftart"), i, KindEinstellungen::schriftTitel(i),
                                  QRect(12 + ((i - 1) / 3) * 240, 22 + ((i - 1) % 3) * 24, 230, 22));
    LabelMuster[1] = neuesLabel(Frame2, feldName(QStringLiteral("LabelMuster"), 1), kMusterSchrift, musterFont());
    LabelMuster[1]->setGeometry(12, 98, b - 24, 44);

    Frame3 = neueGruppe(this, QStringLiteral("Frame3"), QStringLiteral("Buchstaben"), QRect(8, 400, b, 122));
    optGroß[1] = option(Frame3, QStringLiteral("optGroß"), 1, QStringLiteral("Groß- und Kleinbuchstaben"), QRect(12, 22, 230, 22));
    optGroß[2] = option(Frame3, QStringLiteral("optGroß"), 2, QStringLiteral("NUR GROß- BUCHSTABEN"), QRect(252, 22, 230, 22));
    LabelMuster[0] = neuesLabel(Frame3, feldName(QStringLiteral("LabelMuster"), 0), kMusterGross, musterFont());
    LabelMuster[0]->setGeometry(12, 62, b - 24, 44);

    // The mouse acts at the press (below); the keyboard chooses an option with a click.
    for (int i = 1; i <= 6; ++i) {
        // The filter takes left presses away from the button, so clicked comes only from the
        // keyboard and each choice runs its handler once.
        optSchriftart[i]->installEventFilter(this);
        connect(optSchriftart[i], &QRadioButton::clicked, this, [this, i] { optSchriftart_MouseDown(i); });
    }
    for (int i = 1; i <= 2; ++i) {
        optGroß[i]->installEventFilter(this);
        connect(optGroß[i], &QRadioButton::clicked, this, [this, i] { optGroß_MouseDown(i); });
    }
}

void einstAllgemein::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    EinstellungenLaden();
}

bool einstAllgemein::eventFilter(QObject* o, QEvent* e) {
    // A left double click is swallowed without running anything: the press before it has already
    // acted, and if it reached the button it would count as another press.
    const bool druck = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (druck && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 1; i <= 6; ++i)
            if (o == optSchriftart[i]) {
                if (e->type() == QEvent::MouseButtonPress) optSchriftart_MouseDown(i);
                return true;
            }
        for (int i = 1; i <= 2; ++i)
            if (o == optGroß[i]) {
                if (e->type() == QEvent::MouseButtonPress) optGroß_MouseDown(i);
                return true;
            }
    }
    return Formular::eventFilter(o, e);
}

bool einstAllgemein::einstellungenLesen() {
    int freigabe[AnzahlUebungen + 1], gross = KindEinstellungen::GrossUndKlein, art = 1;
    bool ok = true;
    try {
        Satzdatei lg0(KindFreigaben().pfad());
        for (int i = 1; i <= AnzahlUebungen; ++i) freigabe[i] = gelesen(lg0, i, 0, 1, 1);
    } catch (const LaufzeitFehler&) {
        for (int i = 1; i <= AnzahlUebungen; ++i) freigabe[i] = 1;
        ok = false;
    }
    try {
        Satzdatei lg1(KindEinstellungen().pfad());
        gross = gelesen(lg1, KindEinstellungen::Buchstabenmodus, 1, 2, KindEinstellungen::GrossUndKlein);
        art = gelesen(lg1, KindEinstellungen::Schriftart, 1, 6, 1);
    } catch (const LaufzeitFehler&) {
        ok = false;
    }
    // freigabe[i] is always 0 or 1 here, the range gelesen enforces, so it indexes Kreuz directly.
    for (int i = 1; i <= AnzahlUebungen; ++i) chkÜbung[i]->setPicture(Kreuz[freigabe[i]]->Picture());
    // setChecked emits no clicked signal, so loading writes nothing back and leaves the sample
    // lines as they are.
    optGroß[gross]->setChecked(true);
    optSchriftart[art]->setChecked(true);
    return ok;
}

void einstAllgemein::EinstellungenLaden() {
    if (!einstellungenLesen())
        MsgBox(QStringLiteral("Die Einstellungen von '%1' konnten nicht gelesen werden. Die Seite zeigt die "
                              "Voreinstellungen.").arg(AktuellesKind),
               vbExclamation, windowTitle());
}

void einstAllgemein::EinstellungenSpeichern(int teil) {
    // A click writes its own record alone: what a colleague changed meanwhile for the same child on another
    // workstation stays.
    try {
        // A number from 1 to AnzahlUebungen writes only that switch; Buchstaben and Schrift lie
        // above that range and skip this block.
        if (teil == Alles || (teil >= 1 && teil <= AnzahlUebungen)) {
            Satzdatei lg0(KindFreigaben().pfad());
            for (int i = 1; i <= AnzahlUebungen; ++i)
                if (teil == Alles || teil == i) lg0.setWert(i, Wert::int16(chkÜbung[i]->zeigt(Kreuz[1]->Picture()) ? 1 : 0));
        }
        // One opening of the settings file per record, as every writer of these records does.
        if (teil == Alles || teil == Buchstaben)
            Satzdatei(KindEinstellungen().pfad())
                .setWert(KindEinstellungen::Buchstabenmodus, Wert::int16(optGroß[2]->isChecked() ? 2 : 1));
        if (teil == Alles || teil == Schrift) {
            int art = 1;
            for (int i = 1; i <= 6; ++i)
                if (optSchriftart[i]->isChecked()) art = i;
            Satzdatei(KindEinstellungen().pfad()).setWert(KindEinstellungen::Schriftart, Wert::int16(art));
        }
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Einstellungen von '%1' konnten nicht gespeichert werden (%2).\n\nDie Seite zeigt "
                              "wieder, was gespeichert ist.").arg(AktuellesKind, f.text()),
               vbCritical, windowTitle());
        // Its result is ignored: if the files cannot be read either, the page shows defaults
        // without a second message.
        einstellungenLesen();
    }
}

void einstAllgemein::chkÜbung_Click(int index) {
    const bool sieht = chkÜbung[index]->zeigt(Kreuz[1]->Picture());
    // A tick means released, so the click swaps to the other picture before only this exercise's
    // record is saved.
    chkÜbung[index]->setPicture(Kreuz[sieht ? 0 : 1]->Picture());
    EinstellungenSpeichern(index);
}

void einstAllgemein::optGroß_MouseDown(int index) {
    // Option 2 is capitals only, so the case sample turns upper case; option 1 shows it as
    // written.
    LabelMuster[0]->setText(index == 2 ? kMusterGross.toUpper() : kMusterGross);
    optGroß[index]->setChecked(true);
    EinstellungenSpeichern(Buchstaben);
}

void einstAllgemein::optSchriftart_MouseDown(int index) {
    // Only the family of each sample's own font changes, so each sample keeps its size and style;
    // repaint draws both before the write that follows.
    for (int m : {1, 0}) {
        QFont f = LabelMuster[m]->font();
        f.setFamily(KindEinstellungen::schriftName(index));
        LabelMuster[m]->setFont(f);
        LabelMuster[m]->repaint();
    }
    optSchriftart[index]->setChecked(true);
    EinstellungenSpeichern(Schrift);
}
