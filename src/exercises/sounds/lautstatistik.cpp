#include "exercises/sounds/lautstatistik.h"

#include <cmath>

#include "exercises/sounds/laute.h"
#include "konto/kontopfade.h"
#include "konto/nachtrag.h"
#include "konto/satzdatei.h"

Lautstatistik::Lautstatistik(const QString& endung, const QString& klasse, const QString& kind)
    : endung_(endung), klasse_(klasse), kind_(kind) {}

QString Lautstatistik::pfad() const {
    return KontoDatei(klasse_, kind_, endung_);
}

double Lautstatistik::neuerMittelwert(double n, double m, int t) {
    // The order of the operations is the stored result: (2, 1.4) + 2 gives 15.999... and so 1.5.
    return std::floor(((n - 1) * m + t) / n * 10) / 10;
}

namespace {
// One solved task: the count read and the new mean written as one step.
Nachtrag::Werte eintragenSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    const int laut = Nachtrag::zahl(werte, "laut", 1, Laute::Anzahl);
    const int versuche = Nachtrag::zahl(werte, "versuche", 0, 32767);
    Satzdatei d(datei);
    Wert alt = d.wert(Laute::Anzahl + laut);
    if (alt.istNull() || !(alt.zahl() > 0)) alt = Wert::int16(0);  // no result yet: start afresh
    const Wert anzahl = alt.plus(Wert::int16(1));
    const Wert mittel = d.wert(laut);
    d.setWert(Laute::Anzahl + laut, anzahl);
    d.setWert(laut, Wert::dbl(Lautstatistik::neuerMittelwert(anzahl.zahl(), mittel.zahl(), versuche)));
    return {};
}
const Nachtrag::Art Eintragen("Lautstatistik.Eintragen", eintragenSchritt);
}  // namespace

void Lautstatistik::eintragen(int laut, int versuche) const {
    if (!Laute::gueltig(laut)) return;
    // A folder held by another workstation keeps the result for later: it counts as handed over.
    Eintragen.ausfuehren(pfad(), {{QStringLiteral("laut"), laut}, {QStringLiteral("versuche"), versuche}});
}

Lautstatistik::Stand Lautstatistik::lesen() const {
    Stand s;
    SatzLeser d;
    if (!d.oeffnen(pfad(), Saetze)) return s;
    for (int l = 1; l <= Laute::Anzahl; ++l) {
        s.mittel[l] = d.wert(l);
        s.anzahl[l] = d.wert(Laute::Anzahl + l);
    }
    return s;
}
