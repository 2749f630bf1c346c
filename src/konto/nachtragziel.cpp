/*
 * Decides, for a kept step's file path, whether it may be stored, must wait or is set aside, and
 * returns a Ziel with the real file or a reason. zielFinden first checks the path text (control
 * characters, dot parts, shape), then the store on disk: the classes' folder, the class and child
 * folders matched through gelistet, the record file's own spelling, and symbolic links. Every path
 * put into a reason passes through lesbar.
 */
#include "konto/nachtragziel.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "platform/pfade.h"

namespace Nachtrag {
namespace {

// True for any character below 32 or for DEL (127), the same set that lesbar replaces.
bool steuerzeichen(const QString& s) {
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

// The folders of ordner the store lists under name (its listing, by the name's key).
QStringList gelistet(const QString& ordner, const QString& name) {
    // Names are compared by their Pfad::namensschluessel, so several folders can share one key;
    // callers set such a step aside as ambiguous.
    const QString k = Pfad::namensschluessel(name);
    QStringList l = Pfad::unterordner(ordner);
    l.removeIf([&](const QString& n) { return Pfad::namensschluessel(n) != k; });
    return l;
}

}  // namespace

QString lesbar(const QString& pfad) {
    QString p = Pfad::anzeigen(pfad);
    for (QChar& c : p)
        if (c.unicode() < 32 || c.unicode() == 127) c = QChar::ReplacementCharacter;
    return p;
}

QString unerreichbar(const QString& ablage) { return QStringLiteral("Die Datenablage „%1“ ist nicht erreichbar.").arg(lesbar(ablage)); }

Ziel zielFinden(const QString& datei) {
    // Each set-aside reason has one %1, filled with the readable form of datei.
    const auto beiseite = [&](const QString& warum) { return Ziel{Ziel::Beiseite, QString(), warum.arg(lesbar(datei))}; };
    if (steuerzeichen(datei)) return beiseite(QStringLiteral("Der Pfad „%1“ enthält ein Steuerzeichen; dorthin wird nichts gespeichert."));
    const QStringList teile = datei.split(QLatin1Char('/'));
    if (teile.contains(QStringLiteral("..")) || teile.contains(QStringLiteral(".")))
        return beiseite(QStringLiteral("Der Pfad „%1“ enthält „..“ oder „.“ und kann so aus der Datenablage hinausführen; dorthin wird nichts "
                                       "gespeichert."));
    const qsizetype n = teile.size();
    static const QRegularExpression satzdatei(QStringLiteral("^\\.lg[0-9a-z]$"), QRegularExpression::CaseInsensitiveOption);
    const QString name = teile.value(n - 1);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // An absolute path with at least six parts: "/srv/Klassen/3a/Mia/mia.LG1" splits into "",
    // "srv", "Klassen", "3a", "Mia", "mia.LG1"; part n-4 is the classes' folder, n-3 the class and
    // n-2 the child, whose name must be the file's stem; punkt <= 0 rejects a name with no dot or
    // only a leading one.
    if (n < 6 || teile.first() != QString() || teile.mid(1).contains(QString()) || !Pfad::gleicherName(teile[n - 4], QStringLiteral("klassen")) ||
        !Pfad::einfacherName(teile[n - 3]) || !Pfad::einfacherName(teile[n - 2]) || punkt <= 0 ||
        !Pfad::gleicherName(name.left(punkt), teile[n - 2]) || !satzdatei.match(name.mid(punkt)).hasMatch())
        return beiseite(QStringLiteral("„%1“ ist keine Ergebnisdatei eines Kindes (Klassen/<Klasse>/<Kind>/<Kind>.lg…); dorthin wird "
                                       "nichts gespeichert."));
    // Everything before the classes' folder is the store; in the example, "/srv".
    const QString ablage = teile.mid(0, n - 4).join(QLatin1Char('/'));
    const QString klassen = Pfad::eintragImOrdner(ablage, teile[n - 4]);
    // Without its classes' folder the store counts as unreachable, so the step waits rather than
    // being set aside.
    if (klassen.isEmpty() || !QFileInfo(klassen).isDir()) return {Ziel::Warten, QString(), unerreichbar(ablage)};
    const auto fehlt = [&](const QString& was) {
        return Ziel{Ziel::Beiseite, QString(),
                    QStringLiteral("Das Konto „%1“, für das sie aufbewahrt wurden, gibt es nicht mehr: %2")
                        .arg(lesbar(klassen + QLatin1Char('/') + teile.mid(n - 3, 2).join(QLatin1Char('/'))), was)};
    };
    const auto mehrere = [&](const QString& ordner, const QStringList& namen) {
        return Ziel{Ziel::Beiseite, QString(),
                    QStringLiteral("In „%1“ gibt es mehrere Ordner, die „%2“ heißen können (%3); es ist nicht sicher, in welchen sie "
                                   "gehören, darum wird nichts gespeichert.")
                        .arg(lesbar(ordner), lesbar(namen.first()), lesbar(namen.join(QStringLiteral(", "))))};
    };
    const QStringList klasse = gelistet(klassen, teile[n - 3]);
    if (klasse.isEmpty()) return fehlt(QStringLiteral("Die Klasse fehlt."));
    if (klasse.size() > 1) return mehrere(klassen, klasse);
    const QString klassenordner = klassen + QLatin1Char('/') + klasse.first();
    const QStringList kind = gelistet(klassenordner, teile[n - 2]);
    if (kind.isEmpty()) return fehlt(QStringLiteral("Der Ordner fehlt."));
    if (kind.size() > 1) return mehrere(klassenordner, kind);
    const QString konto = klassenordner + QLatin1Char('/') + kind.first();
    // The record file by the folder's own spelling of the name, as the program names it.
    const QString datei_ = kind.first() + name.mid(punkt).toLower();
    // In the example, a child folder listed as "Mia" gives "Mia.lg1"; an existing entry matching
    // that name is used as the folder has it, otherwise the file is made new at konto/datei_.
    const QString echt = Pfad::eintragImOrdner(konto, datei_);
    const QString ziel = echt.isEmpty() ? konto + QLatin1Char('/') + datei_ : echt;
    // The check runs on the final path, after the folder names were taken from the listing.
    if (Pfad::verweisUnter(ablage, ziel))
        return beiseite(QStringLiteral("Der Weg zu „%1“ geht über einen symbolischen Verweis; dorthin wird nichts gespeichert."));
    return {Ziel::Da, ziel, QString()};
}

}  // namespace Nachtrag
