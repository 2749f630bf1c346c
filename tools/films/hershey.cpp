#include "films/hershey.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace Hershey {

bool Schrift::laden(const QString& datei) {
    glyphen_.clear();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray alles = f.readAll();
    qsizetype i = 0;
    // Reads n characters, stepping over line breaks (long glyphs may be wrapped).
    auto zeichen = [&](int n) {
        QByteArray t;
        while (t.size() < n && i < alles.size()) {
            const char c = alles[i++];
            if (c != '\n' && c != '\r') t.append(c);
        }
        return t;
    };
    while (i < alles.size()) {
        while (i < alles.size() && (alles[i] == '\n' || alles[i] == '\r')) ++i;
        if (i >= alles.size()) break;
        zeichen(5);
        const int n = zeichen(3).trimmed().toInt();
        const QByteArray d = zeichen(2 * n);
        if (n < 1 || d.size() < 2 * n) break;
        Glyphe g;
        g.links = d[0] - 'R';
        g.rechts = d[1] - 'R';
        Strich s;
        for (int k = 1; k < n; ++k) {
            const char x = d[2 * k], y = d[2 * k + 1];
            if (x == ' ' && y == 'R') {
                if (!s.isEmpty()) g.striche.append(s);
                s.clear();
                continue;
            }
            s.append(QPointF(x - 'R', y - 'R'));
        }
        if (!s.isEmpty()) g.striche.append(s);
        glyphen_.append(g);
    }
    return !glyphen_.isEmpty();
}

Glyphe Schrift::glyphe(QChar c) const {
    const int i = c.unicode() - 32;
    return (i >= 0 && i < glyphen_.size()) ? glyphen_[i] : Glyphe{};
}

QString ordner() {
    const QString env = qEnvironmentVariable("KH_HERSHEY");
    return env.isEmpty() ? QStringLiteral("/usr/share/hershey-fonts") : env;
}

namespace {

// Stroke order and direction as children learn them, where the font differs. Each entry lists
// the strokes to draw in order; "a+b" joins strokes without lifting the pen, "-a" draws a
// stroke backwards; numbers count the font's strokes from 1. Letters not listed keep the font's.
// Print: bowl before stem (a d g q), the dot last (i j), v w z and the capitals L M N V W Z in
// one line each, as first-graders write them.
const QHash<QChar, QString>& druckFolge() {
    static const QHash<QChar, QString> t = {
        {'a', "2 1"}, {'d', "2 1"}, {'g', "2 1"}, {'q', "2 1"}, {'i', "2 1"},     {'j', "2 1"},
        {'v', "1+-2"}, {'w', "1+-2+3+-4"}, {'z', "2+1+3"}, {'L', "1+2"},          {'M', "1 2+-3+4"},
        {'N', "1 2+-3"}, {'V', "1+-2"},    {'W', "1+-2+3+-4"}, {'Z', "2+1+3"},
    };
    return t;
}
// Cursive: the font breaks many letters where the hand goes on (back up the stem of d, into the
// arch of h m n, ...); joined here. The dot of i and j comes last.
const QHash<QChar, QString>& schreibFolge() {
    static const QHash<QChar, QString> t = {
        {'d', "1+2"}, {'g', "1+2"},   {'h', "1+2"},     {'i', "2 1"}, {'j', "2 1"},   {'k', "1+2+3"},
        {'m', "1+2+3"}, {'n', "1+2"}, {'p', "1+2+3"},   {'q', "1+2"}, {'s', "1+2"},   {'t', "1+2 3"},
        {'u', "1+2"}, {'v', "1+2"},   {'w', "1+2+3"},   {'y', "1+2"}, {'B', "1+2"},   {'K', "1 2+3"},
        {'M', "1+2+3"}, {'N', "1+2"}, {'U', "1+2"},     {'W', "1+-2+3+-4"},           {'Y', "1+2"},
    };
    return t;
}

struct Punkte {
    double x, y, abstand;  // centre of the pair and half the distance between the dots
};
// Where the two dots of an umlaut sit, per face; the cursive leans, so its dots move right.
Punkte umlautPunkte(Duktus d, QChar basis) {
    const bool gross = basis.isUpper();
    if (d == Duktus::Druck) {
        const double x = basis == 'a' || basis == 'A' ? 0 : 0.5;
        return gross ? Punkte{0, -15.5, 3.5} : Punkte{x, -9.5, 3};
    }
    switch (basis.unicode()) {
    case 'a': return {1.5, -4.5, 2.5};
    case 'o': return {1.5, -4.5, 2.5};
    case 'u': return {2, -4.5, 2.5};
    case 'A': return {2.5, -15.5, 3};
    case 'O': return {3, -15.5, 3};
    default: return {1.5, -15.5, 3};
    }
}

Strich verschoben(const Strich& s, double dx, double dy) {
    Strich t = s;
    for (QPointF& p : t) p += QPointF(dx, dy);
    return t;
}

void anhaengen(Strich& ziel, const Strich& s) {
    for (const QPointF& p : s)
        if (ziel.isEmpty() || ziel.back() != p) ziel.append(p);
}

}  // namespace

// The font's cursive capital Q is an ornate figure that reads as a "2": ours is the oval of its O,
// drawn from the top to the left and round, and a tail that crosses the bottom to the right.
Glyphe schreibQ() {
    Glyphe g;
    g.links = -10;
    g.rechts = 12;
    g.striche = {Strich{{2, -12}, {-1, -11}, {-3, -9}, {-5, -6}, {-6, -4}, {-7, 0}, {-7, 4}, {-6, 7}, {-5, 8}, {-3, 9},
                        {-1, 9}, {2, 8}, {4, 6}, {6, 3}, {7, 1}, {8, -3}, {8, -7}, {7, -10}, {6, -11}, {4, -12}, {2, -12}},
                 Strich{{1, 4}, {3, 7}, {6, 10}, {9, 11}, {11, 10}}};
    return g;
}

Schriftzug Gesicht::einzeln(QChar c) const {
    QChar basis = c;
    const QString umlaute = QStringLiteral("äöüÄÖÜ"), grund = QStringLiteral("aouAOU");
    const int u = umlaute.indexOf(c);
    if (u >= 0) basis = grund[u];
    const Glyphe g = duktus_ == Duktus::Schreib && basis == QLatin1Char('Q') ? schreibQ() : schrift_.glyphe(basis);
    Schriftzug z;
    z.links = g.links;
    z.rechts = g.rechts;

    const auto& tabelle = duktus_ == Duktus::Druck ? druckFolge() : schreibFolge();
    QString folge = tabelle.value(basis);
    if (folge.isEmpty()) {
        QStringList alle;
        for (int i = 1; i <= g.striche.size(); ++i) alle << QString::number(i);
        folge = alle.join(QLatin1Char(' '));
    }
    for (const QString& gruppe : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Strich s;
        for (QString teil : gruppe.split(QLatin1Char('+'))) {
            const bool rueckwaerts = teil.startsWith(QLatin1Char('-'));
            if (rueckwaerts) teil.remove(0, 1);
            const int i = teil.toInt() - 1;
            if (i < 0 || i >= g.striche.size()) continue;
            Strich t = g.striche[i];
            if (rueckwaerts) std::reverse(t.begin(), t.end());
            anhaengen(s, t);
        }
        if (!s.isEmpty()) z.striche.append(s);
    }

    if (u >= 0) {
        // The dot of the i, twice, left dot first.
        const Glyphe i = schrift_.glyphe(QLatin1Char('i'));
        if (!i.striche.isEmpty()) {
            const Strich punkt = i.striche.front();
            double mx = 0, my = 0;
            for (const QPointF& p : punkt) {
                mx += p.x();
                my += p.y();
            }
            mx /= punkt.size();
            my /= punkt.size();
            const Punkte lage = umlautPunkte(duktus_, basis);
            z.striche.append(verschoben(punkt, lage.x - lage.abstand - mx, lage.y - my));
            z.striche.append(verschoben(punkt, lage.x + lage.abstand - mx, lage.y - my));
        }
    }
    return z;
}

Schriftzug Gesicht::zug(const QString& buchstaben) const {
    Schriftzug gesamt;
    double versatz = 0;
    for (int k = 0; k < buchstaben.size(); ++k) {
        const Schriftzug z = einzeln(buchstaben[k]);
        if (k == 0) gesamt.links = z.links;
        else versatz = gesamt.rechts - z.links;
        for (int s = 0; s < z.striche.size(); ++s) {
            const Strich t = verschoben(z.striche[s], versatz, 0);
            // Cursive letters join: the next one starts where the one before ended.
            if (s == 0 && k > 0 && duktus_ == Duktus::Schreib && !gesamt.striche.isEmpty()) {
                const QPointF d = gesamt.striche.back().back() - t.front();
                if (std::hypot(d.x(), d.y()) < 4) {
                    anhaengen(gesamt.striche.back(), t);
                    continue;
                }
            }
            gesamt.striche.append(t);
        }
        gesamt.rechts = int(versatz) + z.rechts;
    }
    return gesamt;
}

Lineatur Gesicht::lineatur() const {
    return duktus_ == Duktus::Druck ? Lineatur{-12, -5, 9, 16} : Lineatur{-12, 0, 9, 21};
}

}  // namespace Hershey
