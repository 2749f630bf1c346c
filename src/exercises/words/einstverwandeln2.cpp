/*
 * Shows the current child's word-chain results on a teacher page as five questions, each with a
 * value box. The constructor places each pair at a twip height and shrinks one shared Arial font
 * until the longest question fits. StatistikAnzeigen resets the values to 0, reads the statistics
 * through Verwandeln2Statistik, and fills three counts and two averages. Question labels and value
 * labels share the LblVerwandeln array: values sit at 1 to 5 and questions at their frage index.
 */
#include "exercises/words/einstverwandeln2.h"

#include <QFontMetrics>
#include <QLabel>
#include <cmath>

#include "core/global.h"
#include "exercises/words/wortkettenregeln.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
struct Zeile {
    int frage;  // index of the question label
    const char* text;
    int oben;   // twips
};
// Row z shows value z + 1: rows 1 to 3 are counts, and rows 4 and 5 are averages.
constexpr Zeile kZeilen[] = {
    {13, "Wie oft hat das Kind eine Wortkette begonnen?", 90},
    {14, "Wie viele davon wurden erfolgreich bearbeitet?", 330},
    {21, "Welche maximale Kettenlänge hat das Kind erreicht?", 690},
    {0, "Welche durchschnittliche Kettenlänge hat das Kind erreicht?", 930},
    {15, "Wie viele Fehlversuche wurden im Durchschnitt benötigt?", 1290},
};
}  // namespace

einstVerwandeln2::einstVerwandeln2() : Formular(QStringLiteral("einstVerwandeln2")) {
    setWindowTitle(QStringLiteral("Wörter verwandeln 2"));
    resize(px(SeitenBreite), px(SeitenHoehe));
    // Arial is stood in for by a wider font on Linux: the size shrinks until the longest question fits.
    QFont arial = schrift(QStringLiteral("Arial"), 9);
    // The font only shrinks, so each later row is checked at the size the earlier rows left. The
    // final size fits every question, down to a floor of 6 points in half-point steps.
    for (const Zeile& z : kZeilen)
        while (arial.pointSizeF() > 6 && QFontMetrics(arial).horizontalAdvance(QString::fromUtf8(z.text)) > px(4575) - 2)
            arial.setPointSizeF(arial.pointSizeF() - 0.5);
    for (int z = 0; z < 5; ++z) {
        const Zeile& zeile = kZeilen[z];
        QLabel* frage = neuesLabel(this, feldName(QStringLiteral("LblVerwandeln"), zeile.frage), QString::fromUtf8(zeile.text), arial,
                                   palette().color(QPalette::WindowText));
        // Positions and sizes are given in twips and converted to pixels by px.
        frage->setGeometry(px(90), px(zeile.oben), px(4575), px(255));
        QLabel* wert = neuesLabel(this, feldName(QStringLiteral("LblVerwandeln"), z + 1), QStringLiteral("0"), arial, Qt::white,
                                  Qt::AlignCenter);
        wert->setAutoFillBackground(true);
        QPalette p = wert->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        wert->setPalette(p);
        wert->setGeometry(px(4650), px(zeile.oben), px(990), px(255));
        LblVerwandeln[zeile.frage] = frage;
        LblVerwandeln[z + 1] = wert;
    }
}

void einstVerwandeln2::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    StatistikAnzeigen();
}

QString einstVerwandeln2::durchschnitt(const Wert& zaehler, const Wert& nenner) {
    const double v = zaehler.zahl() / nenner.zahl();
    // A zero count gives infinity, or NaN for 0 over 0; both show as 0,00.
    if (!std::isfinite(v)) return QStringLiteral("0,00");
    // Rounded in hundredths, halves away from zero, as the format "0.00" does.
    const double hundertstel = std::copysign(std::floor(std::fabs(v) * 100 + 0.5 + 1e-9), v);
    return QString::number(hundertstel / 100, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

void einstVerwandeln2::StatistikAnzeigen() {
    // Reset first, so a failed read leaves every box at 0.
    for (int i = 1; i <= 5; ++i) LblVerwandeln[i]->setText(QStringLiteral("0"));
    // The array has Anzahl + 1 entries, so the statistic's indexes can be used on it directly.
    Wert s[Verwandeln2Statistik::Anzahl + 1];
    try {
        Verwandeln2Statistik(AktuelleKlasse, AktuellesKind).lesen(s);
    } catch (const LaufzeitFehler& f) {
        MsgBox(QStringLiteral("Die Ergebnisse von %1 lassen sich nicht lesen.\n%2").arg(AktuellesKind, f.text()), vbExclamation);
        return;
    }
    // The averages stay 0 when no chain was counted.
    if (s[Verwandeln2Statistik::Gezaehlt].zahl() > 0) {
        LblVerwandeln[4]->setText(durchschnitt(s[Verwandeln2Statistik::Summe], s[Verwandeln2Statistik::Gezaehlt]));
        LblVerwandeln[5]->setText(durchschnitt(s[Verwandeln2Statistik::Fehlversuche], s[Verwandeln2Statistik::Gezaehlt]));
    }
    // Entries 1 to 3 fill value boxes 1 to 3 as whole numbers.
    for (int i = 1; i <= 3; ++i) LblVerwandeln[i]->setText(QString::number(s[i].ganzzahl()));
    // repaint paints the boxes at once instead of waiting for the next pass of the event loop.
    for (int i = 1; i <= 5; ++i) LblVerwandeln[i]->repaint();
}
