/*
 * Builds and runs the teacher page that shows the current child's word-turning statistics and
 * assigns a level. EinstellungenLaden reads records 1 to 11 of the child's file into werte_, turns
 * the summed records into per-task averages, and writes each value into its label. It then sets
 * the slider from record 1. The slider and the proposal button change only what stufeZeigen shows;
 * the proposal comes from the child's stage in the sound-by-sound writing through
 * Verwandeln::vorschlag. Only the assign button writes the file, and afterwards records 1 and 2
 * are mirrored in the labels without rereading the file.
 */
#include "exercises/words/einstverwandeln1.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <charconv>
#include <cmath>

#include "exercises/words/durchgliedernstand.h"
#include "exercises/words/verwandelnstand.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
// The rows top to bottom: the value (record) and the index of its question label.
struct Zeile {
    // wert is both the record read and the LblVerwandeln index of its value label. Question labels
    // use other indexes (0 and 12 to 23), so both kinds share one array.
    int wert;
    int frage;
    const char* text;
};
// The row order differs from the record order: the third row shows record 9 and the fifth row
// shows record 3.
const Zeile kZeilen[11] = {
    {1, 0, "In welcher Schwierigkeitsstufe arbeitet das Kind zur Zeit?"},
    {2, 12, "Wie viele Aufgaben hat es in dieser Schwierigkeitsstufe fehlerfrei gelöst?"},
    {9, 13, "Wie viele Aufgaben wurden insgesamt bearbeitet?"},
    {11, 14, "Wie viele Aufgaben wurden insgesamt fehlerfrei gelöst?"},
    {3, 15, "Wie viele Aufgaben wurden insgesamt letztlich richtig gelöst?"},
    {4, 17, "Wie viele Lösungsversuche hat das Kind durchschnittlich unternommen, bevor es eine Aufgabe richtig löste?"},
    {5, 18, "Wie oft wurde dabei im Durchschnitt die richtige Stelle im Wort nicht gefunden (Durchgliederungsfehler )"},
    {6, 19, "Wie oft wurden dabei  im Durchschnitt falsche Buchstaben ausgewählt (Lautfehler)?"},
    {7, 20, "Wie viele Aufgaben wurden nicht gelöst?"},
    {8, 21, "Wie viele Lösungsversuche hat das Kind durchschnittlich unternommen, bevor es aufgab? "},
    {10, 23, "Wie oft wurde im Durchschnitt die gerade gestellte Aufgabe nicht bearbeitet, sondern eine andere angefordert?"},
};
// Indexed by level, 1 to 6 as the slider allows; entry 0 is unused.
const char* const kStufen[7] = {"",
                                " einfache K-V-K-Folgen",
                                " K-V-K-Folgen, z.T. -el, -en am Ende",
                                " K-V-K-Folgen mit -el, -en am Ende (Teil I)",
                                " K-V-K-Folgen mit -el, -en am Ende (Teil II)",
                                " Wörter mit Konsonantenhäufungen",
                                " alle Wörter freigegeben"};
// These records are turned into averages by EinstellungenLaden and shown with two decimals and a
// colour.
bool istDurchschnitt(int i) { return i == 4 || i == 5 || i == 6 || i == 8 || i == 10; }

void hintergrund(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

QLabel* text(QWidget* eltern, const QString& name, const QString& inhalt, const QRect& r, bool fett = false) {
    auto* l = neuesLabel(eltern, name, inhalt, schrift(QStringLiteral("Arial"), 8, fett));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setGeometry(r);
    return l;
}
}  // namespace

QString einstVerwandeln1::kurz(float wert) {
    char puffer[64];
    // to_chars in fixed format writes the shortest digits that read back as the same float. 2.5f
    // gives 2.5 and 3.0f gives 3, shown as 2,5 and 3.
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    return QString::fromLatin1(puffer, int(r.ptr - puffer)).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString einstVerwandeln1::zweiStellen(float wert) { return QLocale(QLocale::German).toString(double(wert), 'f', 2).remove(QLatin1Char('.')); }

einstVerwandeln1::einstVerwandeln1() : Formular(QStringLiteral("einstVerwandeln1")) {
    setWindowTitle(QStringLiteral("Wörter verwandeln 1"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    for (int i = 0; i < 11; ++i) {
        const int y = 8 + i * 30;
        const Zeile& z = kZeilen[i];
        // The question label is stored under z.frage and the value label under z.wert.
        LblVerwandeln[z.frage] =
            text(this, feldName(QStringLiteral("LblVerwandeln"), z.frage), QString::fromUtf8(z.text), QRect(8, y, 400, 28));
        QLabel* w = text(this, feldName(QStringLiteral("LblVerwandeln"), z.wert), QString(), QRect(420, y + 2, 80, 22), true);
        w->setAlignment(Qt::AlignCenter);
        // Auto-fill is needed for the grey background to paint; EinstellungenLaden later recolours
        // the average labels.
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        w->setPalette(p);
        LblVerwandeln[z.wert] = w;
    }
    SliderVerwandeln1 = new QSlider(Qt::Horizontal, this);
    SliderVerwandeln1->setObjectName(QStringLiteral("SliderVerwandeln1"));
    SliderVerwandeln1->setRange(1, 6);
    SliderVerwandeln1->setPageStep(1);
    SliderVerwandeln1->setTickPosition(QSlider::TicksBelow);
    SliderVerwandeln1->setGeometry(8, 350, 240, 28);
    connect(SliderVerwandeln1, &QSlider::valueChanged, this, [this] { SliderVerwandeln1_Scroll(); });
    lblVerwandelnLabel7 = neuesLabel(this, QStringLiteral("lblVerwandelnLabel7"), QString(), schrift(QStringLiteral("Arial"), 20, true),
                                     Qt::white, Qt::AlignCenter);
    lblVerwandelnLabel7->setAutoFillBackground(true);
    hintergrund(lblVerwandelnLabel7, QColor(128, 0, 0));
    lblVerwandelnLabel7->setGeometry(258, 344, 44, 40);
    lblVerwandeln8 = text(this, QStringLiteral("lblVerwandeln8"), QString(), QRect(310, 350, 200, 30), true);
    Label6 = text(this, QStringLiteral("Label6"),
                  QStringLiteral("Das Programm kann anhand des Lernstands im Modul \"Wörter schreiben\" einen eine angemessene "
                                 "Schwierigkeits- stufe vorschlagen. Klicken Sie dazu auf \"Vorschlag\"."),
                  QRect(8, 392, 380, 44));
    cmdVerwandeln1 = new QPushButton(QStringLiteral("Vorschlag"), this);
    cmdVerwandeln1->setObjectName(QStringLiteral("cmdVerwandeln1"));
    cmdVerwandeln1->setGeometry(400, 398, 108, 28);
    connect(cmdVerwandeln1, &QPushButton::clicked, this, [this] { cmdVerwandeln1_Click(); });
    cmdVerwandeln2 = new QPushButton(QStringLiteral("Stufe zuweisen"), this);
    cmdVerwandeln2->setObjectName(QStringLiteral("cmdVerwandeln2"));
    cmdVerwandeln2->setGeometry(8, 448, 150, 30);
    connect(cmdVerwandeln2, &QPushButton::clicked, this, [this] { cmdVerwandeln2_Click(); });
    Label8 = text(this, QStringLiteral("Label8"),
                  QStringLiteral("Hinweis: Die Zuweisung löscht die erreichten Punkte (grüne Lämpchen an der Maschine) in der "
                                 "aktuellen Stufe."),
                  QRect(170, 444, 340, 40));
}

void einstVerwandeln1::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    EinstellungenLaden();
}

void einstVerwandeln1::EinstellungenLaden() {
    try {
        Satzdatei d(Verwandeln::standPfad());
        // Each record is read as a number and stored as a float at index i; werte_[0] stays
        // unused.
        for (int i = 1; i <= 11; ++i) werte_[i] = float(d.wert(i).zahl());
    } catch (const LaufzeitFehler& f) {
        // On failure every value is 0, so the page shows zeros and level 1.
        for (float& w : werte_) w = 0;
        MsgBox(QStringLiteral("Der Lernstand von %1 lässt sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
    }
    // Record 4 divided by record 3 gives attempts per task finally solved, e.g. 30 over 12 gives
    // 2.5. Each guard leaves a record as stored when its divisor is 0.
    if (werte_[3] > 0) werte_[4] = werte_[4] / werte_[3];
    // Record 8 is taken per unsolved task (record 7).
    if (werte_[7] > 0) werte_[8] = werte_[8] / werte_[7];
    // Records 5, 6 and 10 are taken per task worked on (record 9).
    if (werte_[9] > 0) {
        werte_[5] = werte_[5] / werte_[9];
        werte_[6] = werte_[6] / werte_[9];
        werte_[10] = werte_[10] / werte_[9];
    }
    for (int i = 1; i <= 11; ++i) {
        QLabel* l = LblVerwandeln[i];
        if (!istDurchschnitt(i)) {
            l->setText(kurz(werte_[i]));
            continue;
        }
        l->setText(zweiStellen(werte_[i]));
        // Grey for 0, green below 2, dark red from 2 on, so an average of 2,50 shows red.
        hintergrund(l, werte_[i] == 0 ? QColor(128, 128, 128) : werte_[i] < 2 ? QColor(0, 128, 0) : QColor(128, 0, 0));
    }
    // Record 1 is rounded to the nearest level and clamped, so 0 or a failed read still shows
    // level 1.
    const int stufe = std::clamp(int(std::lround(werte_[1])), 1, Verwandeln::HoechsteStufe);
    stufeZeigen(stufe);
}

void einstVerwandeln1::stufeZeigen(int stufe) {
    {
        // The blocker keeps setValue from calling SliderVerwandeln1_Scroll, which would run
        // stufeZeigen again from inside itself.
        const QSignalBlocker b(SliderVerwandeln1);
        SliderVerwandeln1->setValue(stufe);
    }
    lblVerwandelnLabel7->setText(QString::number(stufe));
    // kStufen is indexed directly by the level, so the level must lie in 1 to 6.
    lblVerwandeln8->setText(QString::fromUtf8(kStufen[stufe]));
}

void einstVerwandeln1::SliderVerwandeln1_Scroll() { stufeZeigen(SliderVerwandeln1->value()); }

void einstVerwandeln1::cmdVerwandeln1_Click() {
    int s = 1;
    try {
        // Only the stage of the sound-by-sound writing is used; a failed read ends here with the
        // slider unchanged.
        s = Durchgliedern::standLesen(Durchgliedern::standPfad()).stufe;
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Der Lernstand im Modul \"Wörter schreiben\" lässt sich nicht lesen.\n%1").arg(f.text()), vbExclamation);
        return;
    }
    // The proposal is only shown; it is written when the assign button is clicked.
    stufeZeigen(Verwandeln::vorschlag(s));
}

void einstVerwandeln1::cmdVerwandeln2_Click() {
    // The level written is the one the slider shows, whether chosen by hand or by the proposal.
    const int stufe = SliderVerwandeln1->value();
    try {
        Verwandeln::stufeZuweisen(Verwandeln::standPfad(), stufe);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Stufe lässt sich nicht speichern.\n%1").arg(f.text()), vbExclamation);
        return;
    }
    // Records 1 and 2 are mirrored as the new level and 0 points only after a successful write;
    // all other values stay as loaded.
    werte_[1] = float(stufe);
    werte_[2] = 0;
    LblVerwandeln[1]->setText(kurz(werte_[1]));
    LblVerwandeln[2]->setText(kurz(werte_[2]));
}
