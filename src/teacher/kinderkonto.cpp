/*
 * Keeps each child's account on disk under the data folder: one folder per class, and in it a
 * marker file "<kind>._" plus a folder of the child's files. The path helpers all build on
 * basis(), the name checks decide what may become a folder, and the existence checks go by the
 * marker and folder alone. KinderKontoAnlegen writes the marker, the folder and a fixed set of
 * record and RTF files with starting values, noting each path in an Anlage so that any thrown
 * error removes what was written. KontoDateienLoeschen and KinderKontoEntfernen undo an account,
 * marker first and folder last.
 */
#include "teacher/kinderkonto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/global.h"
#include "core/mdlsystem.h"
#include "core/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "teacher/kindeinstellungen.h"

namespace {

// Adds a backslash unless the path is empty or already ends in a separator, so "C:\daten" becomes
// "C:\daten\"; an empty DatenablagePfad stays empty and leaves the paths relative.
QString basis() {
    QString p = DatenablagePfad;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('\\');
    return p;
}

bool istOrdner(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isDir(); }
bool istDatei(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isFile(); }

void dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(Pfad::aufloesen(pfad));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size() || !f.flush())
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, f.errorString());
}

// What an account creation has written so far, so that a failure can take it back.
struct Anlage {
    // Files are removed one by one; the folder is removed as a whole only if this creation made
    // it.
    QStringList dateien;  // program paths
    QString ordner;
    // Stays false when the folder was already there, so a rollback never deletes a folder it did
    // not create.
    bool ordnerAngelegt = false;

    void zuruecknehmen() const {
        for (const QString& p : dateien) QFile::remove(Pfad::aufloesen(p));
        if (ordnerAngelegt) QDir(Pfad::aufloesen(ordner)).removeRecursively();
    }
};

void nullen(Satzdatei& d, int von, int bis) {
    for (int i = von; i <= bis; ++i) d.setWert(i, Wert::int16(0));
}

}  // namespace

QString KlassenOrdner(const QString& klasse) { return basis() + QStringLiteral("klassen\\") + klasse + QLatin1Char('\\'); }
QString KontoOrdner(const QString& klasse, const QString& kind) { return KlassenOrdner(klasse) + kind + QLatin1Char('\\'); }
QString KindmarkePfad(const QString& klasse, const QString& kind) { return KlassenOrdner(klasse) + kind + QStringLiteral("._"); }
QString KontoDatei(const QString& klasse, const QString& kind, const QString& endung) {
    return KontoOrdner(klasse, kind) + kind + endung;
}

// Allows only ASCII letters, digits, space, "-", "_" and the German umlauts and ß, so "Anna-Lena
// 2" passes and "Jo.Ann" fails.
bool KindernameZeichen(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' ||
           u == '_' || QStringLiteral("äöüÄÖÜß").contains(c);
}

bool KlassennameErlaubt(const QString& name, QString* grund) {
    // Whitespace-only names are turned away here, before the general path check with the class
    // name length limit.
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

bool EinfacherName(const QString& name) { return Pfad::einfacherName(name); }

// The simple-name check runs first, so a name that fails it never reaches the file system.
bool KlasseVorhanden(const QString& klasse) { return EinfacherName(klasse) && istOrdner(KlassenOrdner(klasse)); }

bool KindVorhanden(const QString& klasse, const QString& kind) {
    // A child counts as present by its marker file in the class folder, whether or not its own
    // folder exists.
    return EinfacherName(klasse) && EinfacherName(kind) && istDatei(KindmarkePfad(klasse, kind));
}

bool KlasseAnlegen(const QString& klasse, QString* fehler) {
    QString grund;
    if (!KlassennameErlaubt(klasse, &grund)) {
        if (fehler) *fehler = grund;
        return false;
    }
    const QString klassen = Pfad::aufloesen(basis() + QStringLiteral("klassen"));
    // mkpath also makes any missing parents of the data folder, while the class folder itself is
    // made with a single mkdir.
    if (!QFileInfo(klassen).isDir()) QDir().mkpath(klassen);
    const QString ordner = Pfad::aufloesen(KlassenOrdner(klasse));
    if (!QFileInfo(ordner).isDir()) QDir().mkdir(ordner);
    // Success is judged by the folder existing afterwards, so a class folder that was already
    // there also returns true.
    if (QFileInfo(ordner).isDir()) return true;
    if (fehler) *fehler = QStringLiteral("Der Ordner '%1' kann nicht angelegt werden.").arg(Pfad::anzeigen(ordner));
    return false;
}

QByteArray LeereGeschichte() {
    // Uses the shared Leer.rtf if it can be opened; otherwise a minimal built-in RTF with one
    // empty Arial paragraph.
    QFile f(Pfad::aufloesen(basis() + QStringLiteral("klassen\\Leer.rtf")));
    if (f.open(QIODevice::ReadOnly)) return f.readAll();
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs24\\par\r\n}\r\n");
}

KontoErgebnis KinderKontoAnlegen(const QString& klasse, const QString& kind, QString* fehler,
                                 const KontoAnlageSchritte& schritte) {
    auto nein = [&](const QString& g) {
        if (fehler) *fehler = g;
        return KontoErgebnis::Fehler;
    };
    QString grund;
    if (!KindernameErlaubt(kind, &grund)) return nein(grund);
    if (!KlasseVorhanden(klasse)) return nein(QStringLiteral("Die Klasse '%1' gibt es nicht.").arg(klasse));
    // An existing child is not an error: fehler is left untouched and nothing is written.
    if (KindVorhanden(klasse, kind)) return KontoErgebnis::Vorhanden;

    const QByteArray leer = LeereGeschichte();
    Anlage a;
    a.ordner = KontoOrdner(klasse, kind);
    QString aktuell;
    // Notes a file before it is opened: a failed opening may have created it already.
    auto datei = [&](const QString& name) {
        aktuell = name;
        const QString p = a.ordner + name;
        a.dateien << p;
        return p;
    };
    try {
        if (schritte.ereignisse) schritte.ereignisse();

        aktuell = kind + QStringLiteral("._");
        // The marker path goes into the list before it is opened, so a failure while opening it
        // still removes it.
        a.dateien << KindmarkePfad(klasse, kind);
        {
            Satzdatei marke(KindmarkePfad(klasse, kind));
            if (schritte.markeOffen) schritte.markeOffen();
        }

        aktuell = kind;
        const QString ordner = Pfad::aufloesen(a.ordner);
        if (!QFileInfo(ordner).isDir()) {
            // A non-folder already at this path, or a failed mkdir, aborts the creation and rolls
            // back the marker.
            if (QFileInfo::exists(ordner) || !QDir().mkdir(ordner))
                throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Der Ordner kann nicht angelegt werden."));
            a.ordnerAngelegt = true;
        }

        KindFreigaben freigaben(klasse, kind);
        // Each datei() call lists the path and names it in aktuell before the write starts, so the
        // error text names the file that failed.
        datei(kind + QStringLiteral(".lg0"));
        freigaben.startwerteSchreiben();
        if (schritte.ereignisse) schritte.ereignisse();
        datei(kind + QStringLiteral(".lg1"));
        KindEinstellungen(klasse, kind).startwerteSchreiben();

        // Text1.rtf to Text10.rtf all receive the same empty story.
        for (int i = 1; i <= 10; ++i) dateiSchreiben(datei(QStringLiteral("Text%1.rtf").arg(i)), leer);
        if (schritte.nachGeschichten) schritte.nachGeschichten();
        dateiSchreiben(datei(QStringLiteral("Mail0.rtf")), leer);
        {
            Satzdatei d(datei(QStringLiteral("Absender.abs")));
            for (int i = 1; i <= 11; ++i) d.setText(i, QString());
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg2")));
            nullen(d, 1, 200);
            // Records 1 to 200 are zero, then 201 is 1 and 202 is 0.
            d.setWert(201, Wert::int16(1));
            d.setWert(202, Wert::int16(0));
        }
        for (const char* endung : {".lg3", ".lg4"}) {
            Satzdatei d(datei(kind + QLatin1String(endung)));
            nullen(d, 1, 70);
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg5")));
            d.setWert(1, Wert::int16(1));
            nullen(d, 2, 11);
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg6")));
            nullen(d, 1, 70);
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg7")));
            d.setWert(1, Wert::int16(48));
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg8")));
            nullen(d, 1, 70);
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lg9")));
            nullen(d, 1, 5);
        }
        {
            // Flash reading: all bare 16-bit; records 4, 9 and 10 are read as 32-bit and still give 1000, 0, 0.
            static const qint16 blitz[14] = {-1, -1, 0, 1000, 0, 0, 2, 18, 0, 0, 0, -1, 0, 0};
            Satzdatei d(datei(kind + QStringLiteral(".lgc")));
            for (int i = 1; i <= 14; ++i) d.setInt16(i, blitz[i - 1]);
        }
        {
            Satzdatei d(datei(kind + QStringLiteral(".lgd")));
            // Each pass fills three blocks of 26: with i = 26 it writes record 26 with setWert and
            // bare zeros to 52 and 78, leaving 79 to 81 for the lines below.
            for (int i = 1; i <= 26; ++i) {
                d.setWert(i, Wert::int16(1));
                d.setInt16(i + 26, 0);
                d.setInt16(i + 52, 0);
            }
            d.setInt16(79, 0);
            d.setInt16(80, 0);
            d.setInt16(81, -1);
        }
    } catch (const LaufzeitFehler& e) {
        // Both catch branches undo the same way and report the file in aktuell with the error's
        // text.
        a.zuruecknehmen();
        return nein(QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden (%2).").arg(aktuell, e.text()));
    } catch (const std::exception& e) {
        a.zuruecknehmen();
        return nein(QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden (%2).").arg(aktuell, QString::fromLocal8Bit(e.what())));
    }
    return KontoErgebnis::Angelegt;
}

bool KontoDateienLoeschen(const QString& klasse, const QString& kind) {
    if (!EinfacherName(klasse) || !EinfacherName(kind)) return false;
    const QString marke = Pfad::aufloesen(KindmarkePfad(klasse, kind));
    // A symbolic link is removed as well: a dangling link is not a file and not reported by
    // exists, yet still occupies the name.
    if (QFileInfo(marke).isFile() || QFileInfo(marke).isSymLink()) QFile::remove(marke);
    const bool markeWeg = !QFileInfo::exists(marke) && !QFileInfo(marke).isSymLink();
    // The folder's files are deleted even when the marker stayed, and true needs both to be gone.
    return DateienImOrdnerLöschen(KontoOrdner(klasse, kind)) && markeWeg;
}

bool KinderKontoEntfernen(const QString& klasse, const QString& kind) {
    if (!KontoDateienLoeschen(klasse, kind)) return false;
    // OrdnerLöschen works on the global OrdnerPfad, so it is pointed at the account folder for the
    // call and set back afterwards, also after a LaufzeitFehler.
    const QString vorher = OrdnerPfad;
    OrdnerPfad = KontoOrdner(klasse, kind);
    bool ok = true;
    try {
        OrdnerLöschen();
    } catch (const LaufzeitFehler&) {
        ok = false;
    }
    OrdnerPfad = vorher;
    // Even without an error, the result is true only when the account folder no longer exists.
    return ok && !QFileInfo::exists(Pfad::aufloesen(KontoOrdner(klasse, kind)));
}
