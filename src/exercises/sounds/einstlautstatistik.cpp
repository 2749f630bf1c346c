/*
 * Builds and fills the teacher pages of per-sound results. A single page class lays out sounds 1
 * to 35 in three columns (1–12, 13–24, 25–35). Each row holds the sound's name, its times solved
 * and its mean tries, and two total cells sit below the grid. An Art supplies the window name,
 * title, file ending and control-name prefixes, and each of the three subclasses passes one
 * constant Art. Form_Load places the page and then reads the statistics file for that ending,
 * writing and colouring the cells.
 */
#include "exercises/sounds/einstlautstatistik.h"

#include <QLabel>
#include <QLocale>
#include <cmath>

#include "exercises/sounds/laute.h"
#include "exercises/sounds/lautstatistik.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "teacher/lehrerseite.h"

namespace {
const QColor kHell(192, 192, 192), kGrau(128, 128, 128), kRot(128, 0, 0), kGruen(0, 128, 0);

// Fields in Art order: window, title, file ending, then the prefixes for names, mean, times solved
// and totals. art_ is held by reference, which these namespace-scope constants outlive.
constexpr Lautstatistikseite::Art kRaduzuz{"einstRaduzuz", "Buchstaben lernen", ".lg4", "lblAnlaut", "LblAnlaut2", "LblAnlaut3",
                                          "LblAnlautGesamt"};
constexpr Lautstatistikseite::Art kAnlautVgl{"einstAnlautVgl", "Anlaute vergleichen", ".lg8", "LblNachspuren1", "LblNachspuren2",
                                            "LblNachspuren3", "LblNachspurenGesamt"};
constexpr Lautstatistikseite::Art kUnterscheiden{"einstUnterscheiden", "Buchstaben unterscheiden", ".lg3", "lblFont", "LblFont2",
                                                "LblFont3", "LblFontGesamt"};

// Sets the background role; it shows only because wert turns on autoFillBackground.
void farbe(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

// A value cell: bold white text, centred on grey. Its position and width are given in layout units
// and its height is fixed at 255 before px.
QLabel* wert(QWidget* eltern, const QString& name, int links, int oben, int breite) {
    QLabel* l = neuesLabel(eltern, name, QString(), schrift(QStringLiteral("Arial"), 9, true), Qt::white, Qt::AlignCenter);
    l->setAutoFillBackground(true);
    farbe(l, kGrau);
    l->setGeometry(px(links), px(oben), px(breite), px(255));
    return l;
}
}  // namespace

// 7 significant digits for a single-precision value, otherwise 15. Example: a stored 1.1f widens
// to 1.10000002384…; 7 digits print "1,1" where 15 would show the tail. 1.5 prints "1,5".
QString Lautstatistikseite::zahl(double v, bool einfach) {
    QLocale deutsch(QLocale::German, QLocale::Germany);
    deutsch.setNumberOptions(QLocale::OmitGroupSeparator);
    return deutsch.toString(v, 'g', einfach ? 7 : 15);
}

Lautstatistikseite::Lautstatistikseite(const Art& art) : Formular(QString::fromLatin1(art.fenster)), art_(art) {
    setWindowTitle(QString::fromUtf8(art.titel));
    resize(px(SeitenBreite), px(SeitenHoehe));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kHell);
    setPalette(p);

    const QFont arial = schrift(QStringLiteral("Arial"), 9);
    const QFont klein = schrift(QStringLiteral("Arial"), 7);
    // Row top is 570 + 240 × (sound − first of column). For example, sound 13 heads the second
    // column at 570, and sound 24 sits at 570 + 240 × 11 = 3210.
    constexpr int gruppenLinks[3] = {210, 2490, 4770};
    constexpr int gruppenErster[3] = {1, 13, 25};
    constexpr int gruppenLetzter[3] = {12, 24, 35};
    // Numbers the heading labels across the loop (0 to 5), then the two total captions (6 and 7).
    int ueberschrift = 0;
    for (int g = 0; g < 3; ++g) {
        const int x = gruppenLinks[g];
        QLabel* geloest = neuesLabel(this, feldName(QStringLiteral("label1"), ueberschrift++),
                                     g == 0 ? QStringLiteral("richtig gelöst ") : QStringLiteral(" richtig gelöst"), klein, Qt::black,
                                     Qt::AlignCenter);
        geloest->setWordWrap(true);
        geloest->setGeometry(px(x + 720), px(210), px(735), px(375));
        QLabel* versuche = neuesLabel(this, feldName(QStringLiteral("label1"), ueberschrift++), QStringLiteral("Lösungs- versuche"),
                                      klein, Qt::black, Qt::AlignCenter);
        versuche->setWordWrap(true);
        versuche->setGeometry(px(x + 1440), px(210), px(735), px(375));
        for (int s = gruppenErster[g]; s <= gruppenLetzter[g]; ++s) {
            const int oben = 570 + 240 * (s - gruppenErster[g]);
            namen_[s] = neuesLabel(this, feldName(QString::fromLatin1(art.namen), s), Laute::klein(s), arial, Qt::black, Qt::AlignCenter);
            namen_[s]->setGeometry(px(x), px(oben), px(735), px(255));
            anzahl_[s] = wert(this, feldName(QString::fromLatin1(art.anzahl), s), x + 720, oben, 735);
            mittel_[s] = wert(this, feldName(QString::fromLatin1(art.mittel), s), x + 1440, oben, 735);
        }
    }
    QLabel* summe = neuesLabel(this, feldName(QStringLiteral("label1"), ueberschrift++), QStringLiteral("richtig gelöst insgesamt"), arial);
    summe->setGeometry(px(210), px(3690), px(5200), px(255));
    QLabel* schnitt = neuesLabel(this, feldName(QStringLiteral("label1"), ueberschrift++),
                                 QStringLiteral("Durchschnittl. Anz. der Lösungsversuche"), arial);
    schnitt->setGeometry(px(210), px(3930), px(5200), px(255));
    // The totals pass raw layout units; wert applies px itself.
    gesamt_[1] = wert(this, feldName(QString::fromLatin1(art.gesamt), 1), 5490, 3690, 1455);
    gesamt_[2] = wert(this, feldName(QString::fromLatin1(art.gesamt), 2), 5490, 3930, 1455);
}

void Lautstatistikseite::Form_Load() {
    SeiteNebenKontenPlatzieren(this);
    LautstatistikAnzeigen();
}

// The first pass decides both cells' colours from the mean. A sound with no positive mean gets
// empty text and the page's light grey, so its row blends into the page.
void Lautstatistikseite::LautstatistikAnzeigen() {
    const Lautstatistik::Stand stand = Lautstatistik(QString::fromLatin1(art_.endung)).lesen();
    double summe = 0;
    int anzahl = 0;
    for (int s = 1; s <= Laute::Anzahl; ++s) {
        const double v = stand.mittel[s].zahl();
        if (v > 0) {
            mittel_[s]->setText(zahl(v, stand.mittel[s].typ() == VarTyp::Single));
            // Means of 2.5 tries or more show red, lower positive means green.
            farbe(mittel_[s], v >= 2.5 ? kRot : kGruen);
            farbe(anzahl_[s], kGrau);
            summe += v;
            ++anzahl;
        } else {
            mittel_[s]->clear();
            farbe(mittel_[s], kHell);
            farbe(anzahl_[s], kHell);
        }
    }
    // The overall mean is truncated to one decimal. Example: means 1.5, 2 and 3.2 sum to 6.7; 6.7
    // / 3 = 2.233…, which becomes 2.2 and shows green.
    const double mittel = anzahl > 0 ? std::floor(summe / anzahl * 10) / 10 : 0;
    gesamt_[2]->setText(zahl(mittel));
    // A mean above 0 but below 1 matches no branch and keeps the colour the cell already had.
    if (mittel >= 1 && mittel < 2.5) farbe(gesamt_[2], kGruen);
    else if (mittel >= 2.5) farbe(gesamt_[2], kRot);
    else if (mittel == 0) farbe(gesamt_[2], kGrau);
    // The second pass only writes the counts. The total adds every positive count, including those
    // of sounds whose mean was not positive.
    double gesamt = 0;
    for (int s = 1; s <= Laute::Anzahl; ++s) {
        const double v = stand.anzahl[s].zahl();
        if (v > 0) {
            anzahl_[s]->setText(zahl(v, stand.anzahl[s].typ() == VarTyp::Single));
            gesamt += v;
        } else {
            anzahl_[s]->clear();
        }
    }
    gesamt_[1]->setText(zahl(gesamt));
}

// Each page differs only in the Art it passes.
einstRaduzuz::einstRaduzuz() : Lautstatistikseite(kRaduzuz) {}
einstAnlautVgl::einstAnlautVgl() : Lautstatistikseite(kAnlautVgl) {}
einstUnterscheiden::einstUnterscheiden() : Lautstatistikseite(kUnterscheiden) {}
