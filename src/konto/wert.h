// A tagged value of a record file (the OLE Automation variant subset the files use).
#pragma once

#include <QString>
#include <QtGlobal>

enum class VarTyp : quint16 { Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, String = 8, Boolean = 11 };

class Wert {
public:
    Wert() = default;  // the empty value
    static Wert leer() { return Wert(); }
    static Wert null();
    static Wert int16(qint16 v);
    static Wert int32(qint32 v);
    static Wert single(float v);
    static Wert dbl(double v);
    static Wert text(const QString& v);
    static Wert wahrheit(bool v);

    VarTyp typ() const { return typ_; }
    bool istLeer() const { return typ_ == VarTyp::Empty; }
    bool istNull() const { return typ_ == VarTyp::Null; }
    bool istZahl() const;

    // The number a reader takes: tags 2..5 their number, a truth value -1 or 0, empty and null 0.
    double zahl() const;
    // A whole number; singles and doubles round half to even (2.5 gives 2, 3.5 gives 4).
    qint32 ganzzahl() const;
    // The text a reader takes: the empty value gives "".
    QString text() const;

    // Comparison as the windows do it: with null it is never met, whichever way it is asked.
    bool gleich(const Wert& b) const;
    bool gleich(double zahl) const;

    // Addition with the carry: two 16-bit integers whose sum leaves 16 bits give a 32-bit integer.
    Wert plus(const Wert& b) const;

    qint16 rohInt16() const { return qint16(i_); }
    qint32 rohInt32() const { return i_; }
    float rohSingle() const { return float(d_); }
    double rohDouble() const { return d_; }
    bool rohBool() const { return i_ != 0; }
    const QString& rohText() const { return s_; }

private:
    VarTyp typ_ = VarTyp::Empty;
    qint32 i_ = 0;
    double d_ = 0;
    QString s_;
};

// Rounds half to even, as the number conversions of the record values do.
qint32 rundeGerade(double v);
