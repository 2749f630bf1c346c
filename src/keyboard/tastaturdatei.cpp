/*
 * Reads and writes the layout files in the Zodevivaz folder behind DatenablagePfad and builds the
 * store paths of the picture sets. Every name from disk or a caller passes einName before it
 * becomes part of a path. Readers report failure as an empty string, false or an empty Wert;
 * writers go through schreibpfad and throw LaufzeitFehler instead. laden tries the layout named in
 * the child's ".lg0" and falls back to the standard layout. variantenNummer turns a record into
 * the folder number that every path builder needs.
 */
#include "keyboard/tastaturdatei.h"

#include <cmath>

#include "keyboard/tastentabelle.h"
#include "konto/kindeinstellungen.h"
#include "konto/kontopfade.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"

namespace Tastaturdatei {

namespace {

const QString& zodevivaz() {
    // Windows-style separator; paths are joined as text behind DatenablagePfad.
    static const QString z = QStringLiteral("Zodevivaz\\");
    return z;
}

// One plain name: no separators, no "..", no control characters, not only blanks or dots.
bool einName(const QString& n) {
    // Refused: a name that is blank after trimming, holds a slash, a backslash or "..", or exceeds
    // 255 characters. The loop below also refuses control characters below 32 and character 127.
    if (n.trimmed().isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QLatin1String("..")) || n.size() > 255)
        return false;
    for (QChar c : n)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

// variante returns a reference, so keys out of range get this lasting empty value instead of a
// temporary.
const Wert kLeer;

}  // namespace

QString standardName() { return QStringLiteral("'Standard.pad"); }

// Keys outside 1..Tastentabelle::AnzahlTasten read as the empty value; bildvariante then gives 0.
const Wert& Belegung::variante(int k) const { return k >= 1 && k <= Tastentabelle::AnzahlTasten ? satz[size_t(k)] : kLeer; }
int Belegung::bildvariante(int k) const { return variantenNummer(variante(k)); }

bool nameZulaessig(const QString& dateiname) { return einName(dateiname); }

QString tastaturName(const QString& klasse, const QString& kind) {
    // Both names become part of the ".lg0" path, so a refused one gives "" before any file is
    // opened.
    if (!einName(klasse) || !einName(kind)) return QString();
    SatzLeser d;
    if (!d.oeffnen(KontoDatei(klasse, kind, QStringLiteral(".lg0")),
                   KindFreigaben::Tastatur))
        return QString();
    return d.text(KindFreigaben::Tastatur);
}

bool lesen(const QString& dateiname, Belegung& b) {
    if (!einName(dateiname)) return false;
    SatzLeser d;
    if (!d.oeffnen(DatenablagePfad + zodevivaz() + dateiname, Giftschranksatz)) return false;
    // datei is set only after the file opened, so a failed read leaves the Belegung as it was.
    b.datei = dateiname;
    for (int r = 1; r <= Giftschranksatz; ++r) b.satz[size_t(r)] = d.wert(r);
    return true;
}

Belegung laden(const QString& klasse, const QString& kind) {
    Belegung b;
    // An empty or refused name also fails in lesen, so a child without a layout record falls
    // through to the standard layout.
    if (lesen(tastaturName(klasse, kind), b)) return b;
    b.ersatz = true;
    // An empty datei tells the caller that neither layout could be read.
    if (!lesen(standardName(), b)) b.datei.clear();
    return b;
}

namespace {
QString schreibpfad(const QString& dateiname) {
    // Writers throw instead of returning "", so nothing is written behind a refused name.
    if (!einName(dateiname))
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Ungültiger Name: ") + dateiname);
    return DatenablagePfad + zodevivaz() + dateiname;
}
}  // namespace

void anlegen(const QString& dateiname) {
    Satzdatei d(schreibpfad(dateiname));
    // Record 43 holds 1, which is GiftschrankZu, so a new layout starts with the rare sounds
    // covered.
    for (int r = 1; r <= 45; ++r) d.setWert(r, Wert::int16(1));
}

// The file is opened anew for each record written.
void satzSchreiben(const QString& dateiname, int satz, const Wert& wert) { Satzdatei(schreibpfad(dateiname)).setWert(satz, wert); }

int variantenNummer(const Wert& v) {
    if (!v.istZahl()) return 0;
    const double z = v.zahl();
    // The negated test also refuses NaN: 3.0 gives 3, while 0, 2.5 and 10000 give 0.
    if (!(z >= 1) || z > 9999 || std::floor(z) != z) return 0;
    return int(z);
}

namespace {
QString inVariante(const Wert& v, const QString& datei) {
    const int n = variantenNummer(v);
    if (n == 0 || datei.isEmpty()) return QString();
    // Picture set 3 with "a.gif" gives DatenablagePfad + "Zodevivaz\3\a.gif"; no set or no file
    // name gives "".
    return DatenablagePfad + zodevivaz() + QString::number(n) + QLatin1Char('\\') + datei;
}
}  // namespace

QString bildpfad(int k, const Wert& v) {
    const QString n = Tastentabelle::name(k);
    return n.isEmpty() ? QString() : inVariante(v, n + QStringLiteral(".gif"));
}

QString anlautpfad(int k, const Wert& v) {
    const QString n = Tastentabelle::name(k);
    return n.isEmpty() ? QString() : inVariante(v, QStringLiteral("Anlaut_") + n + QStringLiteral(".wav"));
}

QString klangpfad(const Wert& v, const QString& text) {
    // The text becomes a file name, so it must pass einName.
    return einName(text) ? inVariante(v, text + QStringLiteral(".wav")) : QString();
}

QString padmodPfad() { return DatenablagePfad + zodevivaz() + QStringLiteral("Padmod.mdl"); }

Wert padmodSatz(int k) {
    SatzLeser d;
    // A key out of range or a file that cannot be opened gives an empty Wert.
    if (k < 1 || k > Tastentabelle::AnzahlTasten || !d.oeffnen(padmodPfad(), Tastentabelle::AnzahlTasten)) return Wert();
    return d.wert(k);
}

std::array<int, 43> padmodLesen() {
    std::array<int, 43> a{};
    SatzLeser d;
    if (!d.oeffnen(padmodPfad(), Tastentabelle::AnzahlTasten)) return a;
    for (int k = 1; k <= Tastentabelle::AnzahlTasten; ++k) {
        const Wert w = d.wert(k);
        // Index 0 stays 0.
        a[size_t(k)] = w.istZahl() ? w.ganzzahl() : 0;
    }
    return a;
}

void padmodSchreiben() {
    Satzdatei d(padmodPfad());
    // Each key's count comes from Tastentabelle::bildvarianten and is stored as a 16-bit whole
    // number.
    for (int k = 1; k <= Tastentabelle::AnzahlTasten; ++k) d.setWert(k, Wert::int16(qint16(Tastentabelle::bildvarianten(k))));
}

}  // namespace Tastaturdatei
