#include "platform/pfade.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString schluessel(const QString& s) { return s.normalized(QString::NormalizationForm_C).toCaseFolded(); }

QStringList eintraege(const QString& ordner, QDir::Filters filter) {
    // Names beginning with a dot are ordinary names in a data store shared with Windows machines.
    QStringList l = QDir(ordner).entryList(filter | QDir::Hidden | QDir::NoDotAndDotDot);
    Pfad::sortieren(l);
    return l;
}
}  // namespace

namespace Pfad {

QString aufloesen(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolut = p.startsWith(QLatin1Char('/'));
    QString aktuell = absolut ? QStringLiteral("/") : QDir::currentPath();
    bool existiert = true;
    const QStringList teile = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        if (teil == QLatin1String(".")) continue;
        if (teil == QLatin1String("..")) {
            aktuell = QFileInfo(aktuell).path();
            continue;
        }
        QString kandidat = aktuell.endsWith(QLatin1Char('/')) ? aktuell + teil : aktuell + QLatin1Char('/') + teil;
        if (existiert && !QFileInfo::exists(kandidat)) {
            const QString k = schluessel(teil);
            bool gefunden = false;
            const QStringList namen = QDir(aktuell).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& n : namen) {
                if (schluessel(n) == k) {
                    kandidat = aktuell.endsWith(QLatin1Char('/')) ? aktuell + n : aktuell + QLatin1Char('/') + n;
                    gefunden = true;
                    break;
                }
            }
            if (!gefunden) existiert = false;
        }
        aktuell = kandidat;
    }
    return aktuell;
}

bool gleicherName(const QString& a, const QString& b) { return schluessel(a) == schluessel(b); }

void sortieren(QStringList& namen) {
    std::stable_sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(schluessel(a), schluessel(b));
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList unterordner(const QString& ordner) { return eintraege(aufloesen(ordner), QDir::Dirs); }
QStringList dateien(const QString& ordner) { return eintraege(aufloesen(ordner), QDir::Files); }

bool nameErlaubt(const QString& name, QString* grund, int maxLaenge) {
    auto nein = [&](const QString& g) {
        if (grund) *grund = g;
        return false;
    };
    if (name.trimmed().isEmpty()) return nein(QStringLiteral("Bitte gib einen Namen ein."));
    if (name.size() > maxLaenge)
        return nein(QStringLiteral("Der Name ist zu lang (höchstens %1 Zeichen).").arg(maxLaenge));
    for (QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return nein(QStringLiteral("Der Name darf keines dieser Zeichen enthalten:\n\\ / : * ? \" < > |"));
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')))
        return nein(QStringLiteral("Der Name darf nicht mit einem Punkt oder Leerzeichen enden."));
    if (name.startsWith(QLatin1Char('.')))
        return nein(QStringLiteral("Der Name darf nicht mit einem Punkt beginnen."));
    static const QStringList reserviert = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    if (reserviert.contains(name.section(QLatin1Char('.'), 0, 0).toUpper()))
        return nein(QStringLiteral("Dieser Name ist für das System reserviert."));
    return true;
}

}  // namespace Pfad

namespace Pfad {
QString anzeigen(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.contains(QLatin1String("//"))) p.replace(QLatin1String("//"), QLatin1String("/"));
    return p;
}
}  // namespace Pfad
