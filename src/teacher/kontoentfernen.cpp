#include "teacher/kontoentfernen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/mdlsystem.h"
#include "konto/kontopfade.h"
#include "platform/pfade.h"
#include "platform/speichern.h"

namespace {

bool da(const QString& echt) { return QFileInfo::exists(echt) || QFileInfo(echt).isSymLink(); }

Entfernt ergebnis(Entfernt e, QString* grund, const QString& text) {
    if (grund) *grund = text;
    return e;
}

// A folder with a file system of its own mounted on it cannot be renamed, and must not be emptied.
bool eingehaengt(const QString& ordner, const QString& darin) {
    struct stat o {}, d {};
    return ::lstat(QFile::encodeName(ordner).constData(), &o) == 0 && ::lstat(QFile::encodeName(darin).constData(), &d) == 0 &&
           S_ISDIR(d.st_mode) && o.st_dev != d.st_dev;
}

// The markers an earlier deletion left when it was cut off after their folder left its name: no list shows
// them, and under the class lock no account is being made beside them.
void markenOhneOrdnerEntfernen(const QString& klasse, const QString& klassenordner) {
    const QStringList marken = QDir(klassenordner).entryList({QStringLiteral("*._")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& m : marken) {
        const QString kind = m.chopped(2);
        if (EinfacherName(kind) && !da(QDir::cleanPath(Pfad::aufloesen(KontoOrdner(klasse, kind)))))
            ::unlink(QFile::encodeName(klassenordner + QLatin1Char('/') + m).constData());
    }
}

}  // namespace

Entfernt KinderKontoEntfernen(const QString& klasse, const QString& kind, QString* grund) {
    if (!EinfacherName(klasse) || !EinfacherName(kind))
        return ergebnis(Entfernt::Nichts, grund, QStringLiteral("Der Name bezeichnet kein Kinderkonto."));
    const QString klassenordner = QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse)));
    if (VerlinktInAblage(klassenordner))
        return ergebnis(Entfernt::Nichts, grund,
                        QStringLiteral("Der Ordner „%1“ ist eine Verknüpfung; darin wird nichts gelöscht.").arg(Pfad::anzeigen(klassenordner)));
    // The class folder's lock, as a new account takes it: another workstation creating this child meanwhile
    // would find its marker gone or its folder half deleted.
    const Speichern::Sperre sperre(klassenordner);
    if (!sperre.erhalten()) return ergebnis(Entfernt::Nichts, grund, sperre.grund());
    // Both name the account in any letter case.
    const QString ordner = QDir::cleanPath(Pfad::aufloesen(KontoOrdner(klasse, kind)));
    const QString marke = QDir::cleanPath(Pfad::aufloesen(KindmarkePfad(klasse, kind)));

    // First the folder leaves its name: from then on a new account of this name starts empty, whatever
    // follows. The leftover name is one the clean-up removes once untouched for a day.
    QString rest;
    if (QFileInfo(ordner).isSymLink()) {
        // A link goes as a link, in one step; what it points at stays.
        if (::unlink(QFile::encodeName(ordner).constData()) != 0)
            return ergebnis(Entfernt::Nichts, grund,
                            QStringLiteral("Der Ordner „%1“ kann nicht entfernt werden: %2").arg(Pfad::anzeigen(ordner), Speichern::fehlertext(errno)));
    } else if (da(ordner)) {
        if (eingehaengt(klassenordner, ordner))
            return ergebnis(Entfernt::Nichts, grund,
                            QStringLiteral("Der Ordner „%1“ ist ein eingehängter Datenträger und kann nicht gelöscht werden.")
                                .arg(Pfad::anzeigen(ordner)));
        rest = Speichern::vorlaeufigerName(ordner);
        QString warum;
        const Speichern::Neu n = Speichern::ordnerEinsetzen(ordner, rest, &warum);
        if (n != Speichern::Neu::Angelegt)
            return ergebnis(Entfernt::Nichts, grund,
                            QStringLiteral("Der Ordner „%1“ kann nicht umbenannt werden: %2")
                                .arg(Pfad::anzeigen(ordner), n == Speichern::Neu::Vorhanden ? Speichern::fehlertext(EEXIST) : warum));
    }
    QStringList reste;
    if (da(marke) && ::unlink(QFile::encodeName(marke).constData()) != 0) {
        const int fehler = errno;
        if (da(marke))
            reste << QStringLiteral("Die Datei „%1“ kann nicht entfernt werden: %2").arg(Pfad::anzeigen(marke), Speichern::fehlertext(fehler));
    }
    markenOhneOrdnerEntfernen(klasse, klassenordner);
    if (!rest.isEmpty() && !Pfad::entfernen(rest))
        reste << QStringLiteral("Was im Ordner „%1“ übrig ist, kann nicht entfernt werden. Zu einem neuen Konto dieses Namens "
                                "gehört es nicht.").arg(Pfad::anzeigen(rest));
    if (reste.isEmpty()) return Entfernt::Ganz;
    return ergebnis(Entfernt::Teilweise, grund, reste.join(QLatin1Char('\n')));
}
