#include "konto/kinderkonto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "konto/startwerte.h"
#include "platform/ablagerechte.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/richtext/rtfleser.h"
#include "platform/speichern.h"

namespace {

const QLatin1String Kennungsdatei(".kritzelhafen.konto");

bool istOrdner(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isDir(); }
bool istDatei(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isFile(); }

void dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QString grund;
    if (!Speichern::datei(Pfad::aufloesen(pfad), inhalt, &grund)) throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, grund);
}

// The files of an account with their start values, by name in the account folder.
struct Kontodatei {
    QString name;
    std::function<void(const QString& pfad)> schreiben;
};

QList<Kontodatei> kontodateien(const QString& kind, const QByteArray& leer) {
    QList<Kontodatei> l;
    const auto satzdatei = [&](const Startwerte::Datei& d) {
        l.append({Startwerte::name(d, kind), [saetze = d.saetze](const QString& p) { Startwerte::schreiben(p, saetze); }});
    };
    const auto geschichte = [&](const QString& name) { l.append({name, [=](const QString& p) { dateiSchreiben(p, leer); }}); };
    for (const Startwerte::Datei& d : Startwerte::vorDenGeschichten) satzdatei(d);
    for (int i = 1; i <= 10; ++i) geschichte(QStringLiteral("Text%1.rtf").arg(i));
    geschichte(QStringLiteral("Mail0.rtf"));
    for (const Startwerte::Datei& d : Startwerte::nachDenGeschichten) satzdatei(d);
    return l;
}

// A file an earlier crash left out: missing, or empty (no file of an account is empty when complete), or
// something else in its place (writing it then fails and says so).
bool fehltInOrdner(const QString& echterOrdner, const QString& name) {
    const QFileInfo info(echterOrdner + QLatin1Char('/') + name);
    return !info.isFile() || info.size() == 0;
}

// Writes the files of the account that are missing from the real folder echterOrdner. Each file is
// written whole or not at all; geschrieben lists those written, aktuell names the one being written.
// schritte.ereignisse runs after the first record file, nachGeschichten once the ten stories are there.
void dateienSchreiben(const QString& echterOrdner, const QList<Kontodatei>& dateien, QStringList& geschrieben,
                      QString& aktuell, const KontoAnlageSchritte& schritte) {
    int nummer = 0;
    for (const Kontodatei& d : dateien) {
        ++nummer;
        if (fehltInOrdner(echterOrdner, d.name)) {
            aktuell = d.name;
            const QString pfad = echterOrdner + QLatin1Char('/') + d.name;
            if (QFileInfo(pfad).isDir())
                throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("An dieser Stelle liegt ein Ordner."));
            d.schreiben(pfad);
            geschrieben << pfad;
        }
        if (nummer == 1 && schritte.ereignisse) schritte.ereignisse();
        if (nummer == 12 && schritte.nachGeschichten) schritte.nachGeschichten();
    }
}

}  // namespace

std::optional<QString> KontoKennung(const QString& echterOrdner) {
    Einlesen::Grund grund;
    const std::optional<QByteArray> gelesen = Einlesen::anfang(echterOrdner + QLatin1Char('/') + Kennungsdatei, 64, &grund);
    if (!gelesen) return grund == Einlesen::Grund::Fehlt ? std::optional<QString>(QString()) : std::nullopt;
    // Only what a new account gets is an identity: an emptied or damaged file leaves the account as one made
    // before identities (its counts go by its name), never a different account.
    const QByteArray k = gelesen->trimmed();
    const bool gueltig = !k.isEmpty() && k.size() <= 16 &&
                         std::all_of(k.cbegin(), k.cend(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    return gueltig ? QString::fromLatin1(k) : QString();
}

QString RechteVerbieten(const QString& echterOrdner) {
    const QByteArray roh = QFile::encodeName(echterOrdner);
    struct stat st {};
    if (::stat(roh.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return QString();
    if (::faccessat(AT_FDCWD, roh.constData(), W_OK | X_OK, AT_EACCESS) == 0 || errno != EACCES) return QString();
    return QStringLiteral("Die Zugriffsrechte des Ordners „%1“ verbieten diesem Benutzerkonto, darin etwas anzulegen "
                          "(%2). ")
               .arg(Pfad::anzeigen(echterOrdner), Speichern::besitzUndRechte(st)) +
           Speichern::rechteUrsache(st, Pfad::aufloesen(DatenablagePfad), QStringLiteral("ihn"));
}

QString RechteOder(const QString& echterOrdner, const QString& sonst) {
    const QString r = RechteVerbieten(echterOrdner);
    return r.isEmpty() ? sonst : r;
}

bool KindernameZeichen(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' ||
           u == '_' || QStringLiteral("äöüÄÖÜß").contains(c);
}

bool KlassennameErlaubt(const QString& name, QString* grund) {
    if (name.trimmed().isEmpty()) {
        if (grund) *grund = QStringLiteral("Bitte geben Sie einen Namen ein.");
        return false;
    }
    return Pfad::nameErlaubt(name, grund, KlassennameLaenge);
}

bool KindernameErlaubt(const QString& name, QString* grund) {
    if (name.trimmed().isEmpty()) {
        if (grund) *grund = QStringLiteral("Bitte geben Sie einen Namen ein.");
        return false;
    }
    for (QChar c : name) {
        if (!KindernameZeichen(c)) {
            if (grund)
                *grund = QStringLiteral("Der Name darf nur Buchstaben (auch ä, ö, ü und ß), Ziffern, Leerzeichen, "
                                        "\"-\" und \"_\" enthalten.");
            return false;
        }
    }
    return Pfad::nameErlaubt(name, grund, KindernameLaenge);
}

bool KlasseVorhanden(const QString& klasse) { return EinfacherName(klasse) && istOrdner(KlassenOrdner(klasse)); }

namespace {
bool markeDa(const QString& klasse, const QString& kind) {
    return EinfacherName(klasse) && EinfacherName(kind) && istDatei(KindmarkePfad(klasse, kind));
}
}  // namespace

bool KindVorhanden(const QString& klasse, const QString& kind) {
    return markeDa(klasse, kind) && istOrdner(KontoOrdner(klasse, kind));
}

bool KindmarkeZeigen(const Pfad::Inhalt& klassenordner, const QString& marke) {
    if (!marke.endsWith(QLatin1String("._"))) return true;
    const QString kind = marke.chopped(2);
    return !EinfacherName(kind) || klassenordner.hatOrdner(kind);
}

bool KlasseAnlegen(const QString& klasse, QString* fehler) {
    QString grund;
    if (!KlassennameErlaubt(klasse, &grund)) {
        if (fehler) *fehler = grund;
        return false;
    }
    const QString klassen = Pfad::aufloesen(Ablagepfad(QStringLiteral("klassen")));
    if (!QFileInfo(klassen).isDir()) Ablagerechte::ordnerPfadAnlegen(klassen);
    const QString ordner = Pfad::aufloesen(KlassenOrdner(klasse));
    if (!QFileInfo(ordner).isDir()) Ablagerechte::ordnerAnlegen(ordner);
    if (QFileInfo(ordner).isDir()) return true;
    if (fehler) *fehler = QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.").arg(Pfad::anzeigen(ordner));
    return false;
}

QByteArray LeereGeschichte() {
    if (std::optional<QByteArray> leer = Einlesen::lesen(Pfad::aufloesen(Ablagepfad(QStringLiteral("klassen\\Leer.rtf"))), Rtf::MaxDateiGroesse))
        return *leer;
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs24\\par\r\n}\r\n");
}

namespace {
// A step that failed in a folder whose access rights forbid it says so; any other failure as it came.
QString scheiterGrund(const QString& klassenordner, const QString& kontoordner, const QString& sonst) {
    return RechteOder(klassenordner, RechteOder(kontoordner, sonst));
}

// Marker, folder and every file of the account there: a look, no lock.
bool kontoGanz(const QString& klasse, const QString& kind) {
    if (!KindVorhanden(klasse, kind)) return false;
    const QString ordner = QDir::cleanPath(Pfad::aufloesen(KontoOrdner(klasse, kind)));
    if (!QFileInfo(ordner).isDir() || QFileInfo(ordner).isSymLink()) return false;
    const QList<Kontodatei> dateien = kontodateien(QFileInfo(ordner).fileName(), QByteArray());
    return std::none_of(dateien.begin(), dateien.end(), [&](const Kontodatei& d) { return fehltInOrdner(ordner, d.name); });
}

// Makes the account complete, under the lock of its class folder: a new folder is made whole under a
// temporary name and renamed into place; a folder left by an earlier crash gets what it lacks. The marker
// comes last, so a child is never listed with half an account. What this call wrote goes again when it fails.
KontoErgebnis kontoVervollstaendigen(const QString& klasse, const QString& kind, QString* fehler,
                                     const KontoAnlageSchritte& schritte) {
    auto nein = [&](const QString& g) {
        if (fehler) *fehler = g;
        return KontoErgebnis::Fehler;
    };
    const QString klassenordner = QDir::cleanPath(Pfad::aufloesen(KlassenOrdner(klasse)));
    Speichern::Sperre sperre(klassenordner);
    if (!sperre.erhalten()) return nein(sperre.grund());
    if (kontoGanz(klasse, kind)) return KontoErgebnis::Vorhanden;
    // A marker without its folder (a deletion cut off) is kept for the new account.
    const bool markeSchonDa = markeDa(klasse, kind);
    // The marker names the folder in any letter case.
    const QString ordner = QDir::cleanPath(Pfad::aufloesen(KontoOrdner(klasse, kind)));
    const QString kontoname = QFileInfo(ordner).fileName();
    const QList<Kontodatei> dateien = kontodateien(kontoname, LeereGeschichte());
    const bool ordnerDa = QFileInfo(ordner).isDir() && !QFileInfo(ordner).isSymLink();
    if (schritte.ereignisse) schritte.ereignisse();

    QStringList geschrieben;
    QString aktuell = kontoname;
    QString neuerOrdner;  // the folder this call put into place
    try {
        if (!ordnerDa) {
            if (QFileInfo::exists(ordner) || QFileInfo(ordner).isSymLink())
                throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Der Ordner kann nicht angelegt werden."));
            const QString vorlaeufig = Speichern::vorlaeufigerName(ordner);
            if (!Ablagerechte::ordnerAnlegen(vorlaeufig))
                throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Der Ordner kann nicht angelegt werden."));
            try {
                QStringList inVorlaeufig;
                dateienSchreiben(vorlaeufig, dateien, inVorlaeufig, aktuell, schritte);
                // Only a folder made here is a new account; one an earlier crash left keeps its kept counts.
                aktuell = Kennungsdatei;
                const QByteArray kennung = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
                QString grund;
                if (Speichern::neueDatei(vorlaeufig + QLatin1Char('/') + Kennungsdatei, kennung, &grund) != Speichern::Neu::Angelegt)
                    throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, grund);
                aktuell = kontoname;
                const Speichern::Neu n = Speichern::ordnerEinsetzen(vorlaeufig, ordner, &grund);
                if (n != Speichern::Neu::Angelegt)
                    throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff,
                                         n == Speichern::Neu::Vorhanden ? QStringLiteral("Der Ordner ist schon vorhanden.") : grund);
            } catch (...) {
                Pfad::entfernen(vorlaeufig);
                throw;
            }
            neuerOrdner = ordner;
        } else {
            dateienSchreiben(ordner, dateien, geschrieben, aktuell, schritte);
        }
        if (!markeSchonDa) {
            aktuell = kind + QStringLiteral("._");
            if (schritte.markeOffen) schritte.markeOffen();
            dateiSchreiben(KindmarkePfad(klasse, kind), QByteArray());
        }
    } catch (const LaufzeitFehler& e) {
        for (const QString& p : geschrieben) QFile::remove(p);
        if (!neuerOrdner.isEmpty()) Pfad::entfernen(neuerOrdner);
        return nein(scheiterGrund(klassenordner, ordner, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden (%2).").arg(aktuell, e.text())));
    } catch (const std::exception& e) {
        for (const QString& p : geschrieben) QFile::remove(p);
        if (!neuerOrdner.isEmpty()) Pfad::entfernen(neuerOrdner);
        return nein(QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden (%2).").arg(aktuell, QString::fromLocal8Bit(e.what())));
    }
    return KontoErgebnis::Angelegt;
}
}  // namespace

KontoErgebnis KinderKontoAnlegen(const QString& klasse, const QString& kind, QString* fehler,
                                 const KontoAnlageSchritte& schritte) {
    QString grund;
    if (!KindernameErlaubt(kind, &grund)) {
        if (fehler) *fehler = grund;
        return KontoErgebnis::Fehler;
    }
    if (!KlasseVorhanden(klasse)) {
        if (fehler) *fehler = QStringLiteral("Die Klasse '%1' gibt es nicht.").arg(klasse);
        return KontoErgebnis::Fehler;
    }
    const bool warDa = KindVorhanden(klasse, kind);
    const KontoErgebnis e = kontoVervollstaendigen(klasse, kind, fehler, schritte);
    return warDa && e == KontoErgebnis::Angelegt ? KontoErgebnis::Vorhanden : e;
}

bool KontoErgaenzen(const QString& klasse, const QString& kind, QString* fehler) {
    if (!EinfacherName(klasse) || !EinfacherName(kind) || !KlasseVorhanden(klasse) || !KindVorhanden(klasse, kind)) return false;
    // A complete account, the usual case when a child is chosen, is only read: no lock.
    if (kontoGanz(klasse, kind)) return true;
    return kontoVervollstaendigen(klasse, kind, fehler, {}) != KontoErgebnis::Fehler;
}
