/*
 * Builds and reads the tagged values of the record files: each factory sets one tag and one
 * storage field (i_ for integers and truth values, d_ for singles and doubles, s_ for text). zahl,
 * ganzzahl and text convert across tags, plus adds with carry into wider types, and rundeGerade
 * gives the shared half-to-even rounding.
 */
#include "konto/wert.h"

#include <cfenv>
#include <cmath>
#include <limits>

qint32 rundeGerade(double v) {
    // NaN gives 0, and values beyond the qint32 range clamp to its ends, so 3e9 gives 2147483647.
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
    if (r >= 2147483647.0) return std::numeric_limits<qint32>::max();
    if (r <= -2147483648.0) return std::numeric_limits<qint32>::min();
    return qint32(r);
}

Wert Wert::null() { Wert w; w.typ_ = VarTyp::Null; return w; }
Wert Wert::int16(qint16 v) { Wert w; w.typ_ = VarTyp::Integer; w.i_ = v; return w; }
Wert Wert::int32(qint32 v) { Wert w; w.typ_ = VarTyp::Long; w.i_ = v; return w; }
Wert Wert::single(float v) { Wert w; w.typ_ = VarTyp::Single; w.d_ = v; return w; }
Wert Wert::dbl(double v) { Wert w; w.typ_ = VarTyp::Double; w.d_ = v; return w; }
Wert Wert::text(const QString& v) { Wert w; w.typ_ = VarTyp::String; w.s_ = v; return w; }
// True is stored as -1, so zahl() of a true value gives -1.
Wert Wert::wahrheit(bool v) { Wert w; w.typ_ = VarTyp::Boolean; w.i_ = v ? -1 : 0; return w; }

bool Wert::istZahl() const {
    return typ_ == VarTyp::Integer || typ_ == VarTyp::Long || typ_ == VarTyp::Single || typ_ == VarTyp::Double ||
           typ_ == VarTyp::Boolean;
}

double Wert::zahl() const {
    switch (typ_) {
    case VarTyp::Integer:
    case VarTyp::Long:
    case VarTyp::Boolean: return i_;
    case VarTyp::Single:
    case VarTyp::Double: return d_;
    case VarTyp::String: {
        bool ok = false;
        // Text takes a comma as decimal point: " 2,5 " reads as 2.5, and text that does not parse
        // reads as 0.
        double v = QString(s_).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        return ok ? v : 0;
    }
    default: return 0;
    }
}

qint32 Wert::ganzzahl() const {
    if (typ_ == VarTyp::Integer || typ_ == VarTyp::Long || typ_ == VarTyp::Boolean) return i_;
    return rundeGerade(zahl());
}

QString Wert::text() const {
    switch (typ_) {
    case VarTyp::Empty:
    case VarTyp::Null: return QString();
    case VarTyp::String: return s_;
    case VarTyp::Boolean: return i_ ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case VarTyp::Integer:
    case VarTyp::Long: return QString::number(i_);
    // Singles print with 7 significant digits, doubles with 15, both with a comma for the point:
    // 2.5 gives "2,5".
    default: return QString::number(d_, 'g', typ_ == VarTyp::Single ? 7 : 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
}

bool Wert::gleich(const Wert& b) const {
    if (istNull() || b.istNull()) return false;
    if (typ_ == VarTyp::String && b.typ_ == VarTyp::String) return s_ == b.s_;
    // A text against a number compares as text, so text "5" equals int16(5).
    if (typ_ == VarTyp::String || b.typ_ == VarTyp::String) return text() == b.text();
    return zahl() == b.zahl();
}

bool Wert::gleich(double v) const { return !istNull() && zahl() == v; }

Wert Wert::plus(const Wert& b) const {
    if (istNull() || b.istNull()) return null();
    auto ganz = [](VarTyp t) { return t == VarTyp::Empty || t == VarTyp::Integer || t == VarTyp::Boolean || t == VarTyp::Long; };
    if (ganz(typ_) && ganz(b.typ_)) {
        // Empty counts as 0 here, and a 64-bit sum cannot overflow; 30000 + 30000 = 60000 leaves
        // 16 bits and gives int32(60000).
        const qint64 s = qint64(i_) + qint64(b.i_);
        const bool breit = typ_ == VarTyp::Long || b.typ_ == VarTyp::Long;
        if (!breit && s >= -32768 && s <= 32767) return int16(qint16(s));
        if (s >= std::numeric_limits<qint32>::min() && s <= std::numeric_limits<qint32>::max()) return int32(qint32(s));
        return dbl(double(s));
    }
    const double s = zahl() + b.zahl();
    const bool doppelt = typ_ == VarTyp::Double || b.typ_ == VarTyp::Double || typ_ == VarTyp::Long ||
                         b.typ_ == VarTyp::Long || typ_ == VarTyp::String || b.typ_ == VarTyp::String;
    // Only a mix of singles, 16-bit integers, truth values and empty, with no Double, Long or
    // String, gives a single.
    return doppelt ? dbl(s) : single(float(s));
}
