/*
 * Builds the word chain's dictionary from its generated UTF-8 tables in the child's letter mode,
 * and finds the row of a word the child has made. Case changes work on code page 1252 codes and
 * move a letter by 32 codes. WörterbuchAufbauen fills the rows, the start words and a word-to-row
 * index. WortSuchen, zeile, startwort and startzeile only read what it filled, so it has to run
 * first.
 */
#include "exercises/words/kettenwoerterbuch.h"

#include <algorithm>

#include "platform/cp1252.h"

namespace {
constexpr int kSchritt = 32;  // small and capital letters lie 32 codes apart in code page 1252
constexpr unsigned char kUmlauteKlein[] = {0xE4, 0xF6, 0xFC};  // ä ö ü
constexpr unsigned char kUmlauteGross[] = {0xC4, 0xD6, 0xDC};  // Ä Ö Ü

// Returns the character's code page 1252 byte as unsigned, so codes above 127 compare as the
// positive values the umlaut tables hold.
unsigned char code(QChar c) { return static_cast<unsigned char>(Cp1252::zeichen(c)); }
QChar ausCode(int c) {
    const char b = char(c);
    return Cp1252::dekodieren(&b, 1).at(0);
}
bool istKlein(unsigned char c) { return (c >= 'a' && c <= 'z') || std::ranges::find(kUmlauteKlein, c) != std::end(kUmlauteKlein); }
bool istGross(unsigned char c) { return (c >= 'A' && c <= 'Z') || std::ranges::find(kUmlauteGross, c) != std::end(kUmlauteGross); }

QString jedesZeichen(const QString& text, QChar (*f)(QChar)) {
    QString s = text;
    for (QChar& c : s) c = f(c);
    return s;
}

// Form 3 or 4 of a made word: the form followed by "*"; a form that ends in a blank has the blank
// replaced by "*" itself, and the starred form is then that same form.
QString mitStern(QString& form) {
    // form is changed in place, so the caller's string keeps the star as well.
    if (form.endsWith(QLatin1Char(' '))) {
        form[form.size() - 1] = QLatin1Char('*');
        return form;
    }
    return form + QLatin1Char('*');
}
}  // namespace

QChar Grossbuchstabe(QChar c) {
    const unsigned char k = code(c);
    // Example: 'a' has code 97, and 97 − 32 = 65 gives 'A'. Anything that is not a small letter
    // comes back unchanged.
    return istKlein(k) ? ausCode(k - kSchritt) : c;
}

QChar Kleinbuchstabe(QChar c) {
    const unsigned char k = code(c);
    return istGross(k) ? ausCode(k + kSchritt) : c;
}

QString InGrossbuchstaben(const QString& text) { return jedesZeichen(text, Grossbuchstabe); }
QString InKleinbuchstaben(const QString& text) { return jedesZeichen(text, Kleinbuchstabe); }

// Everything is reset first, so a mode other than 1 or 2 leaves an empty dictionary with anzahl 0
// and hoechsterStart -1.
void Wortkettenwörterbuch::WörterbuchAufbauen(int modus) {
    Kettenwörterbuch.fill({});
    Startwörter.fill({});
    startzeilen_.fill(0);
    index_.clear();
    anzahl_ = 0;
    hoechsterStart_ = -1;
    if (modus != GrossUndKlein && modus != NurGross) return;
    const auto variante = [modus](const char* utf8) {
        const QString s = QString::fromUtf8(utf8);
        return modus == NurGross ? InGrossbuchstaben(s) : s;
    };
    index_.reserve(KettenEintraege);
    // Rows are counted from 1, and row r takes raw entry r − 1. Rows 248 to 250 stay empty.
    for (int r = 1; r <= KettenEintraege; ++r) {
        const KettenRohEintrag& roh = KettenRohdaten[r - 1];
        Kettenwörterbuch[size_t(r)] = {variante(roh.wort), variante(roh.buchstaben), variante(roh.erklaerung)};
        // Only the first row of a repeated word enters the index, which makes the index give the
        // lowest row.
        if (!index_.contains(Kettenwörterbuch[size_t(r)].wort)) index_.insert(Kettenwörterbuch[size_t(r)].wort, r);
    }
    anzahl_ = KettenEintraege;
    for (int p = 0; p < KettenStartwoerter; ++p) {
        Startwörter[size_t(p)] = variante(KettenRohStart[p]);
        // A start word that is not in the index gets row 0.
        startzeilen_[size_t(p)] = index_.value(Startwörter[size_t(p)], 0);
    }
    hoechsterStart_ = KettenStartwoerter - 1;
}

int Wortkettenwörterbuch::WortSuchen(const QString& wort, int modus) const {
    // An empty word, or a dictionary that was never built, gives 0.
    if (wort.isEmpty() || index_.isEmpty()) return 0;
    int gefunden = 0;
    const auto pruefe = [this, &gefunden](const QString& form) {
        const int r = index_.value(form, 0);
        // Keeps the smallest positive row found over all forms tried.
        if (r > 0 && (gefunden == 0 || r < gefunden)) gefunden = r;
    };
    if (modus == GrossUndKlein) {
        QString gross = wort, klein = wort;
        gross[0] = Grossbuchstabe(gross[0]);
        // Only an ASCII capital A–Z is lowered. A capital umlaut stays as it is.
        if (klein[0] >= QLatin1Char('A') && klein[0] <= QLatin1Char('Z')) klein[0] = Kleinbuchstabe(klein[0]);
        // Because mitStern changes gross and klein in place when they end in a blank, the plain
        // lookups that follow also use the starred form.
        const QString grossStern = mitStern(gross);
        const QString kleinStern = mitStern(klein);
        pruefe(gross);
        pruefe(klein);
        pruefe(grossStern);
        pruefe(kleinStern);
    } else {
        QString form = wort;
        const QString stern = mitStern(form);
        pruefe(form);
        pruefe(stern);
    }
    return gefunden;
}

const KettenEintrag& Wortkettenwörterbuch::zeile(int row) const {
    // A row outside 0..250 falls back to row 0, which stays empty.
    return Kettenwörterbuch[size_t(row >= 0 && row <= Zeilenplatz ? row : 0)];
}

// Positions above hoechsterStart give the empty strings set by WörterbuchAufbauen.
QString Wortkettenwörterbuch::startwort(int p) const { return p >= 0 && p <= Startplatz ? Startwörter[size_t(p)] : QString(); }

int Wortkettenwörterbuch::startzeile(int p) const { return p >= 0 && p <= Startplatz ? startzeilen_[size_t(p)] : 0; }
