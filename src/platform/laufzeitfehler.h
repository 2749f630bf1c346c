// Run-time errors with the numbers the windows test for (55 file already open, 59 bad record length ...).
#pragma once

#include <QString>
#include <stdexcept>

class LaufzeitFehler : public std::runtime_error {
public:
    LaufzeitFehler(int nummer, const QString& text) : std::runtime_error(text.toStdString()), nummer_(nummer), text_(text) {}
    int nummer() const { return nummer_; }
    const QString& text() const { return text_; }

    enum {
        DateinummerFalsch = 52,
        DateiBereitsOffen = 55,
        SatzlaengeFalsch = 59,
        SatznummerFalsch = 63,
        ZugriffVerweigert = 70,
        PfadDateiZugriff = 75,
        PfadNichtGefunden = 76,
    };

private:
    int nummer_;
    QString text_;
};
