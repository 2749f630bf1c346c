/*
 * Builds and fills the teacher page of letter tracing for the current child. The constructor lays
 * out 35 sound rows in three columns, each row with the letter, a count of solved tasks and a mean
 * of tries. Below them come the totals and a writing-style box with two movie previews. Form_Load
 * reads the child's settings to select the stored style and reads the .lg6 statistics for the
 * numbers and colours. A click on a style option writes that style back to the settings.
 */
#include "exercises/tracing/einstnachspuren.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <cmath>

#include "core/global.h"
#include "exercises/tracing/spurregeln.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/film/shockwaveflash.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerseite.h"

namespace {
const QColor kHellgrau(192, 192, 192);
const QColor kGrau(128, 128, 128);
const QColor kRot(128, 0, 0);
const QColor kGruen(0, 128, 0);

// Fills the widget's background with one colour through its palette.
void hintergrund(QWidget* w, const QColor& farbe) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}

// A result field: bold white text on a light grey ground.
QLabel* feld(QWidget* eltern, const QString& name, int index, const QRect& g) {
    QLabel* l = neuesLabel(eltern, feldName(name, index), QString(), schrift(QStringLiteral("Arial"), 8, true), Qt::white,
                           Qt::AlignCenter);
    l->setGeometry(g);
    hintergrund(l, kHellgrau);
    return l;
}

QLabel* text(QWidget* eltern, const QString& t, const QRect& g, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* l = neuesLabel(eltern, QString(), t, schrift(QStringLiteral("Arial"), 8, true), Qt::black, a);
    l->setWordWrap(true);
    l->setGeometry(g);
    return l;
}
}  // namespace

// Means of 0 or below count as unsolved and are left out. For 1.5 and 2.0 with all other means at
// 0, the sum 3.5 over 2 gives 1.75; times 10 that is 17.5, cut to 17, so the result is 1.7.
double NachspurenGesamtmittel(const double (&mittel)[35]) {
    double summe = 0;
    int anzahl = 0;
    for (double m : mittel)
        if (m > 0) {
            summe += m;
            ++anzahl;
        }
    return anzahl > 0 ? std::trunc(summe / anzahl * 10) / 10 : 0;
}

// Uses German number format with up to 15 significant digits, so 1.5 shows as "1,5".
QString NachspurenZahl(double wert) { return QLocale(QLocale::German, QLocale::Germany).toString(wert, 'g', 15); }

einstNachspuren::einstNachspuren() : Formular(QStringLiteral("einstNachspuren")) {
    setWindowTitle(QStringLiteral("Buchstaben nachspuren"));
    resize(516, 530);
    hintergrund(this, kHellgrau);

    constexpr int kSpalte = 166, kZeile = 20, kOben = 48;
    for (int spalte = 0; spalte < 3; ++spalte) {
        const int x = 6 + spalte * kSpalte;
        text(this, spalte == 0 ? QStringLiteral("richtig gelöst ") : QStringLiteral(" richtig gelöst"), QRect(x + 42, 8, 62, 40),
             Qt::AlignCenter);
        text(this, QStringLiteral("Lösungs- versuche"), QRect(x + 106, 8, 62, 40), Qt::AlignCenter);
    }
    // Sounds 1..12 fill the first column, 13..24 the second and 25..35 the third. Sound 30 is in
    // column 2, row 30 - 1 - 24 = 5, at x = 338, y = 148.
    for (int s = 1; s <= 35; ++s) {
        const int spalte = s <= 12 ? 0 : s <= 24 ? 1 : 2;
        const int zeile = s - 1 - spalte * 12;
        const int x = 6 + spalte * kSpalte, y = kOben + zeile * kZeile;
        LblNachspuren1[s] = neuesLabel(this, feldName(QStringLiteral("LblNachspuren1"), s), Spurregeln::lautbuchstabe(s, false),
                                       schrift(QStringLiteral("QuarzN"), 11, true), Qt::black, Qt::AlignCenter);
        LblNachspuren1[s]->setGeometry(x, y, 40, kZeile - 2);
        LblNachspuren3[s] = feld(this, QStringLiteral("LblNachspuren3"), s, QRect(x + 44, y, 58, kZeile - 2));
        LblNachspuren2[s] = feld(this, QStringLiteral("LblNachspuren2"), s, QRect(x + 108, y, 58, kZeile - 2));
    }
    // Placed below the twelve rows of the longest column.
    const int unten = kOben + 12 * kZeile + 12;
    text(this, QStringLiteral("richtig gelöst insgesamt"), QRect(160, unten, 270, 20));
    LblNachspurenGesamt[1] = feld(this, QStringLiteral("LblNachspurenGesamt"), 1, QRect(434, unten, 70, 20));
    text(this, QStringLiteral("Durchschnittl. Anz. der Lösungsversuche"), QRect(160, unten + 26, 270, 20));
    LblNachspurenGesamt[2] = feld(this, QStringLiteral("LblNachspurenGesamt"), 2, QRect(434, unten + 26, 70, 20));
    hintergrund(LblNachspurenGesamt[1], kGrau);
    hintergrund(LblNachspurenGesamt[2], kGrau);

    QGroupBox* rahmen = neueGruppe(this, QStringLiteral("frmDuktus"), QStringLiteral("Schreibduktus"),
                                   QRect(6, unten + 54, 496, 140));
    rahmen->setFont(schrift(QStringLiteral("Arial"), 8, true));
    const char* titel[2] = {"Schreibduktus abgesetzt", "Schreibduktus durchgehend"};
    for (int i = 1; i <= 2; ++i) {
        optDuktus[i] = new QRadioButton(QString::fromUtf8(titel[i - 1]), rahmen);
        optDuktus[i]->setObjectName(feldName(QStringLiteral("optDuktus"), i));
        optDuktus[i]->setFont(schrift(QStringLiteral("Arial"), 8));
        optDuktus[i]->setGeometry(i == 1 ? 12 : 252, 24, 230, 24);
        optDuktus[i]->setCursor(zeigeHand());
        // clicked is emitted only on a click by the user, not on setChecked, so filling the page
        // in Form_Load writes nothing back.
        QObject::connect(optDuktus[i], &QRadioButton::clicked, this, [this] { optDuktus_Click(); });
    }
    Flash1 = new ShockwaveFlash(QStringLiteral("Flash1"), rahmen);
    Flash1->setGeometry(40, 50, 120, 84);
    Flash2 = new ShockwaveFlash(QStringLiteral("Flash2"), rahmen);
    Flash2->setGeometry(280, 50, 120, 84);
}

void einstNachspuren::Form_Load() {
    // Without a current child the page stays empty.
    if (AktuellesKind.isEmpty()) return;
    SeiteNebenKontenPlatzieren(this);
    using Spurregeln::Fall;
    Flash1->setMovie(Spurregeln::filmpfad(QStringLiteral("QuarzN\\"), QStringLiteral("ag\\"), QStringLiteral("n"), 1, Fall::Klein));
    Flash2->setMovie(Spurregeln::filmpfad(QStringLiteral("QuarzN\\"), QStringLiteral("dg\\"), QStringLiteral("n"), 1, Fall::Klein));

    // Both files are only read here: a missing or short file reads as empty records.
    SatzLeser einst;
    einst.oeffnen(KindEinstellungen(AktuelleKlasse, AktuellesKind).pfad(), KindEinstellungen::Anzahl);
    const double duktus = einst.wert(KindEinstellungen::Schreibduktus).zahl();
    // a value of neither option selects none
    for (int i = 1; i <= 2; ++i) optDuktus[i]->setAutoExclusive(false);
    // With exclusivity switched off, a checked button can be unchecked, so a stored value of 0
    // leaves both options cleared; exclusivity is switched back on afterwards.
    for (int i = 1; i <= 2; ++i) optDuktus[i]->setChecked(duktus == i);
    for (int i = 1; i <= 2; ++i) optDuktus[i]->setAutoExclusive(true);

    SatzLeser stat;
    // Record s holds the sound's mean number of tries, and record 35 + s holds its count of solved
    // tasks.
    stat.oeffnen(KontoDatei(AktuelleKlasse, AktuellesKind, QStringLiteral(".lg6")), 2 * Spurregeln::AnzahlLaute);
    double mittel[35] = {};
    int gesamt = 0;
    for (int s = 1; s <= 35; ++s) {
        const double m = stat.wert(s).zahl();
        mittel[s - 1] = m;
        const bool geloest = m > 0;
        LblNachspuren2[s]->setText(geloest ? NachspurenZahl(m) : QString());
        // A mean of 2.5 tries or more shows red, a lower positive mean shows green, and no mean
        // shows light grey.
        hintergrund(LblNachspuren2[s], !geloest ? kHellgrau : m >= 2.5 ? kRot : kGruen);
        // the solved field's colour follows the mean of its sound
        hintergrund(LblNachspuren3[s], geloest ? kGrau : kHellgrau);
        const double n = stat.wert(35 + s).zahl();
        LblNachspuren3[s]->setText(n > 0 ? NachspurenZahl(n) : QString());
        // The total adds up the counts, each cut to a whole number.
        if (n > 0) gesamt += int(n);
    }
    const double m = NachspurenGesamtmittel(mittel);
    LblNachspurenGesamt[2]->setText(NachspurenZahl(m));
    // The overall mean shows green from 1 up to below 2.5, red from 2.5 up, and grey below 1,
    // which includes 0 when no sound is solved.
    hintergrund(LblNachspurenGesamt[2], m >= 1 && m < 2.5 ? kGruen : m >= 2.5 ? kRot : kGrau);
    LblNachspurenGesamt[1]->setText(QString::number(gesamt));
}

void einstNachspuren::optDuktus_Click() {
    // Stores 1 when the first option is checked and 2 otherwise.
    const qint16 wert = optDuktus[1]->isChecked() ? 1 : 2;
    try {
        KindEinstellungen(AktuelleKlasse, AktuellesKind).setZahl(KindEinstellungen::Schreibduktus, wert);
    } catch (const LaufzeitFehler&) {
        MsgBox(QStringLiteral("Der Schreibduktus konnte nicht gespeichert werden. Bitte prüfen Sie, ob die Datenablage "
                              "beschreibbar ist."),
               vbExclamation);
    }
}
