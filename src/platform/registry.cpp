#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QSet>
#include <cerrno>
#include <unistd.h>
#include <utility>

#include "platform/cp1252.h"
#include "platform/meldung.h"
#include "platform/speichern.h"

// The INI file holds every value as the text that stands after "=", so that an administrator can write
// one by hand (doc/school.md). Numbers and multi-line texts carry the prefixes of a .reg export; a text that
// would read as one of them, or that has blanks around it, stands in double quotes.
//
//   [HKEY_LOCAL_MACHINE\Software\Kritzelhafen 3]
//   Datenablage=/srv/ablage,2/
//   Zahl=dword:0000002a
//   Zeilen=hex(7):61,00,62,00,00
//
// Key and value names match in any letter case, as the registry's do; a name given twice counts where it
// first stands. A write changes or adds one line and leaves every other line of the file as it was.
namespace {

const QString kDword = QStringLiteral("dword:");
const QString kMulti = QStringLiteral("hex(7):");
const QString kBytes = QStringLiteral("hex(1):");  // a text with control characters
constexpr qint64 kHoechstens = 1 << 20;           // a registry file is small; a huge one is not ours
const QString kMarke = QStringLiteral(".");       // an empty key holds this entry

QString gruppenpfad(QString g) {
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.contains(QLatin1String("//"))) g.replace(QLatin1String("//"), QLatin1String("/"));
    while (g.startsWith(QLatin1Char('/'))) g.remove(0, 1);
    while (g.endsWith(QLatin1Char('/'))) g.chop(1);
    return g;
}

// Earlier versions wrote the file through QSettings' own INI format: "[HKEY_LOCAL_MACHINE]" and keys such
// as "Software\Kritzelhafen%203\Datenablage". Both forms read the same.
QString schluesselname(const QString& roh) {
    return roh.contains(QLatin1Char('%')) ? QString::fromUtf8(QByteArray::fromPercentEncoding(roh.toUtf8())) : roh;
}

bool gleich(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool darunter(const QString& pfad, const QString& gruppe) {
    return pfad.size() > gruppe.size() && pfad.at(gruppe.size()) == QLatin1Char('/') && pfad.startsWith(gruppe, Qt::CaseInsensitive);
}

// One line of the file as it stands, and what it says.
struct Zeile {
    QString text;
    QString gruppe;      // the section it stands in, as a path with "/"
    bool kopf = false;   // a section line
    QString pfad;        // a value line: section and name as one path
    QString wert;        // a value line: the text after "="
    bool keinUtf8 = false;  // its bytes are no valid UTF-8 (read with replacement characters)
};

struct Inhalt {
    QList<Zeile> zeilen;
    QString ende = QStringLiteral("\n");
    bool bom = false;

    // The line of a value, or -1.
    int zeileVon(const QString& pfad) const {
        for (int i = 0; i < zeilen.size(); ++i)
            if (!zeilen[i].pfad.isEmpty() && gleich(zeilen[i].pfad, pfad)) return i;
        return -1;
    }
    // A key exists when any value is under it (a hand-written file has no marker).
    bool hat(const QString& gruppe) const {
        for (const Zeile& z : zeilen)
            if (darunter(z.pfad, gruppe)) return true;
        return false;
    }
    // The value into the line that holds it, else below the last value of its section, else in a new section.
    void setzen(const QString& gruppe, const QString& name, const QString& wert) {
        const int da = zeileVon(gruppe + QLatin1Char('/') + name);
        if (da >= 0) {
            Zeile& z = zeilen[da];
            z.text = z.text.left(z.text.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + wert;
            z.wert = wert;
            return;
        }
        int nach = -1;
        for (int i = 0; i < zeilen.size(); ++i) {
            if (zeilen[i].kopf && nach >= 0) break;
            if (zeilen[i].kopf && gleich(zeilen[i].gruppe, gruppe)) nach = i;
            else if (nach >= 0 && !zeilen[i].pfad.isEmpty()) nach = i;
        }
        QString abschnitt = gruppe;
        if (nach < 0) {
            if (!zeilen.isEmpty() && !zeilen.last().text.trimmed().isEmpty()) zeilen.append(Zeile{});
            QString kopf = gruppe;
            kopf.replace(QLatin1Char('/'), QLatin1Char('\\'));
            zeilen.append(Zeile{QLatin1Char('[') + kopf + QLatin1Char(']'), gruppe, true, {}, {}});
            nach = zeilen.size() - 1;
        } else {
            abschnitt = zeilen[nach].gruppe;
        }
        zeilen.insert(nach + 1, Zeile{name + QLatin1Char('=') + wert, abschnitt, false, abschnitt + QLatin1Char('/') + name, wert});
    }
    QByteArray text() const {
        QString t;
        for (const Zeile& z : zeilen) t += z.text + ende;
        return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + t.toUtf8();
    }
};

void iniLesen(const QByteArray& daten, Inhalt& inhalt) {
    inhalt.bom = daten.startsWith("\xEF\xBB\xBF");  // as a Windows editor saves it
    const QString alles = QString::fromUtf8(inhalt.bom ? daten.mid(3) : daten);
    const int umbruch = alles.indexOf(QLatin1Char('\n'));
    if (umbruch > 0 && alles.at(umbruch - 1) == QLatin1Char('\r')) inhalt.ende = QStringLiteral("\r\n");
    QStringList zeilen = alles.split(QLatin1Char('\n'));
    if (zeilen.last().isEmpty()) zeilen.removeLast();
    // A line break is never part of a multi-byte character: the lines of the bytes are those of the text.
    const QList<QByteArray> rohzeilen = (inhalt.bom ? daten.mid(3) : daten).split('\n');
    QString gruppe;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString text = zeilen[i];
        if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
        Zeile z{text, gruppe, false, {}, {}};
        z.keinUtf8 = i < rohzeilen.size() && !QUtf8StringView(rohzeilen[i]).isValidUtf8();
        const QString zeile = text.trimmed();
        if (zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('#'))) {
        } else if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            z.gruppe = gruppe = gruppenpfad(zeile.mid(1, zeile.size() - 2));
            z.kopf = true;
        } else if (const int gleich = zeile.indexOf(QLatin1Char('=')); gleich > 0) {
            const QString name = gruppenpfad(schluesselname(zeile.left(gleich).trimmed()));
            if (!name.isEmpty()) {
                z.pfad = gruppe.isEmpty() ? name : gruppe + QLatin1Char('/') + name;
                z.wert = zeile.mid(gleich + 1).trimmed();
            }
        }
        inhalt.zeilen.append(z);
    }
}

// The file in the system scope, where QSettings keeps it (/etc/xdg/Kritzelhafen/Kritzelhafen 3.ini), named
// without a QSettings object: making one opens the file at once and waits there for ever on a named pipe.
QString registryDatei() {
    const QString datei = qEnvironmentVariable("KRITZELHAFEN_REGISTRY");
    if (!datei.isEmpty()) return QFileInfo(datei).absoluteFilePath();
    static const QString system =
        QDir::cleanPath(QLibraryInfo::path(QLibraryInfo::SettingsPath) + QStringLiteral("/Kritzelhafen/Kritzelhafen 3.ini"));
    return system;
}

// The registry file; false when it is there but cannot be read (then empty), with the reason. Any account may
// name its own file (KRITZELHAFEN_REGISTRY), and a pipe or device there must not hold the start.
bool lesen(const QString& datei, Inhalt& inhalt, Einlesen::Grund* grund = nullptr) {
    inhalt = Inhalt{};
    Einlesen::Grund g = Einlesen::Grund::Keiner;
    const std::optional<QByteArray> daten = Einlesen::lesen(datei, kHoechstens, &g);
    if (grund) *grund = daten || g == Einlesen::Grund::Fehlt ? Einlesen::Grund::Keiner : g;
    if (!daten) return g == Einlesen::Grund::Fehlt;
    iniLesen(*daten, inhalt);
    return true;
}

// What a message says of a file that cannot be read ("Die Datei ist keine gewöhnliche Datei.").
QString lesegrund(Einlesen::Grund g) { return QStringLiteral("Die Datei ") + Einlesen::beschreibung(g) + QLatin1Char('.'); }

// The whole file anew through the write layer: the old one stays until the new one is complete on the disk.
// A file the administrator made read-only stays so; a link an administrator set is written through.
long schreiben(const QString& datei, const Inhalt& inhalt, QString* grund) {
    const QFileInfo info(datei);
    const QString ziel = info.isSymLink() && info.exists() ? info.canonicalFilePath() : datei;
    // A pipe or device put there since it was read is never replaced, nor a device's node a link points to.
    if (const QFileInfo z(ziel); z.exists() && !z.isFile()) {
        *grund = lesegrund(Einlesen::Grund::KeineDatei);
        return Registry::ERROR_ACCESS_DENIED;
    }
    if (info.exists() && ::access(QFile::encodeName(ziel).constData(), W_OK) != 0) {
        *grund = Speichern::fehlertext(errno);
        return Registry::ERROR_ACCESS_DENIED;
    }
    const QString ordner = QFileInfo(ziel).absolutePath();
    if (!QDir().mkpath(ordner)) {
        *grund = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(ordner);
        return Registry::ERROR_ACCESS_DENIED;
    }
    return Speichern::datei(ziel, inhalt.text(), grund) ? Registry::ERROR_SUCCESS : Registry::ERROR_ACCESS_DENIED;
}

// What this session could not write into the file: read back until the program ends, and said once.
struct Sitzung {
    QString datei;
    QHash<QString, QString> werte;  // path in case folding -> the value as it would stand in the file
    QSet<QString> schluessel;       // keys in case folding
    QString hinweis;                // the message, until it is shown
    bool gezeigt = false;
    bool hat(const QString& gruppe) const {
        const QString g = gruppe.toCaseFolded();
        if (schluessel.contains(g)) return true;
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            if (darunter(it.key(), g)) return true;
        return false;
    }
};
Sitzung& sitzung(const QString& datei) {
    static Sitzung s;
    if (s.datei != datei) s = Sitzung{datei, {}, {}, {}, false};
    return s;
}

QString gruppe(Registry::Hive, const QString& schluessel) {
    return QStringLiteral("HKEY_LOCAL_MACHINE/") + gruppenpfad(schluessel);
}

bool steuerzeichen(const QString& t) {
    for (QChar c : t)
        if (c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

QString textKodieren(const QString& t) {
    if (steuerzeichen(t)) return kBytes + QString::fromLatin1(Cp1252::kodieren(t).toHex(','));
    const bool zweideutig = t.startsWith(kDword, Qt::CaseInsensitive) || t.startsWith(QLatin1String("hex("), Qt::CaseInsensitive) ||
                            t.startsWith(QLatin1Char('"')) || t != t.trimmed();
    return zweideutig ? QLatin1Char('"') + t + QLatin1Char('"') : t;
}

const QString CRLF = QStringLiteral("\r\n");

// A name for a basic regular expression of sed between slashes: every character that would mean more stands
// for itself.
QString sedWoertlich(const QString& name) {
    QString r;
    for (const QChar c : name) {
        if (QStringLiteral("\\/.*[]^$").contains(c)) r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// How root sets a value by hand, with what every Debian 12 has, a minimal one too (coreutils and sed, no
// editor): sed removes each line of the value from its section as this reader finds them (any letter case,
// blanks, the section's name with "\" or "/", a byte order mark, Windows line ends), then the section with the
// value's line goes at the file's end, which this reader takes as part of that section. Every other line
// stays as it was, and a link is written through. A missing file, and its folder, is made first. sed reads
// bytes (LC_ALL=C), so that a line in another encoding is still taken for what it is.
QString befehleZumEintragen(const QString& datei, const QString& g, const QString& name, const QString& wert) {
    const QString d = Meldung::shellWort(datei);
    const QString anfang = QStringLiteral("^\\(\\xef\\xbb\\xbf\\)\\?[[:space:]]*\\[");
    const QString ende = QStringLiteral("\\][[:space:]]*$");
    QStringList teile;
    for (const QString& t : g.split(QLatin1Char('/'), Qt::SkipEmptyParts)) teile << sedWoertlich(t);
    // Each section line is kept in the hold space; a line of the value goes where the one kept is this section.
    const QString programm = QLatin1Char('/') + anfang + QStringLiteral(".*") + ende + QStringLiteral("/h;/^[[:space:]]*") +
                             sedWoertlich(name) + QStringLiteral("[[:space:]]*=/I{x;/") + anfang + QStringLiteral("[\\/]*") +
                             teile.join(QStringLiteral("[\\/]\\+")) + QStringLiteral("[\\/]*") + ende + QStringLiteral("/I{x;d};x}");
    QString abschnitt = g;
    abschnitt.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString befehle;
    const QFileInfo info(datei);
    if (!info.exists()) {
        if (!QFileInfo(info.absolutePath()).isDir())
            befehle += Meldung::befehlszeile(QStringLiteral("mkdir -p ") + Meldung::shellWort(info.absolutePath())) + CRLF;
        befehle += Meldung::befehlszeile(QStringLiteral("touch ") + d) + CRLF;
    }
    return befehle + Meldung::befehlszeile(QStringLiteral("LC_ALL=C sed -i --follow-symlinks ") + Meldung::shellWort(programm) + QLatin1Char(' ') + d) +
           CRLF +
           Meldung::befehlszeile(QStringLiteral("printf '\\n%s\\n%s\\n' ") + Meldung::shellWort(QLatin1Char('[') + abschnitt + QLatin1Char(']')) +
                                 QLatin1Char(' ') + Meldung::shellWort(name + QLatin1Char('=') + wert) + QStringLiteral(" >> ") + d);
}

QString hinweisText(const QString& datei, const QString& g, const QString& name, const QString& wert, const QString& grund) {
    return QStringLiteral("Eine Einstellung konnte nicht in der Registrierungsdatei gespeichert werden:") + CRLF + CRLF + datei + CRLF +
           CRLF + grund + CRLF + CRLF +
           QStringLiteral("Das Kritzelhafen verwendet sie bis zum Programmende. Damit sie auch beim nächsten Start gilt, trägt ein "
                          "Administrator sie in diese Datei ein, als root (etwa nach „su -“) in einer Befehlszeile:") +
           CRLF + CRLF + befehleZumEintragen(datei, g, name, wert);
}
}  // namespace

namespace Registry {

QString speicherort() { return registryDatei(); }

QString eintragenBefehle(Hive hive, const QString& schluessel, const QString& name, const QString& text) {
    return befehleZumEintragen(registryDatei(), gruppe(hive, schluessel), gruppenpfad(name), textKodieren(text));
}

long schluesselOeffnen(Hive hive, const QString& schluessel) {
    const QString datei = registryDatei();
    Inhalt inhalt;
    lesen(datei, inhalt);
    const QString g = gruppe(hive, schluessel);
    return inhalt.hat(g) || sitzung(datei).hat(g) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long schluesselAnlegen(Hive hive, const QString& schluessel, int* disposition) {
    const QString datei = registryDatei();
    Inhalt inhalt;
    const bool lesbar = lesen(datei, inhalt);
    const QString g = gruppe(hive, schluessel);
    Sitzung& s = sitzung(datei);
    if (inhalt.hat(g) || s.hat(g)) {
        if (disposition) *disposition = 2;
        return ERROR_SUCCESS;
    }
    // A file that cannot be read is never replaced by one that would hold only this key.
    long code = ERROR_ACCESS_DENIED;
    QString grund;
    if (lesbar) {
        inhalt.setzen(g, kMarke, QString());
        code = schreiben(datei, inhalt, &grund);
    }
    if (code != ERROR_SUCCESS) s.schluessel.insert(g.toCaseFolded());
    if (disposition) *disposition = code == ERROR_SUCCESS ? 1 : 0;
    return code;
}

long wertSchreiben(Hive hive, const QString& schluessel, const QString& name, Typ typ, const QByteArray& daten) {
    const QString datei = registryDatei();
    Inhalt inhalt;
    Einlesen::Grund lesefehler = Einlesen::Grund::Keiner;
    const bool lesbar = lesen(datei, inhalt, &lesefehler);
    const QString g = gruppe(hive, schluessel);
    Sitzung& s = sitzung(datei);
    if (!inhalt.hat(g) && !s.hat(g)) return ERROR_FILE_NOT_FOUND;
    QString wert;
    switch (typ) {
    case REG_SZ: wert = textKodieren(Cp1252::dekodieren(daten)); break;
    case REG_DWORD: {
        if (daten.size() != 4) return ERROR_INVALID_PARAMETER;
        quint32 v = quint8(daten[0]) | quint8(daten[1]) << 8 | quint8(daten[2]) << 16 | quint32(quint8(daten[3])) << 24;
        wert = kDword + QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0'));
        break;
    }
    case REG_MULTI_SZ: wert = kMulti + QString::fromLatin1(daten.toHex(',')); break;
    default: return ERROR_INVALID_PARAMETER;
    }
    const QString n = gruppenpfad(name);
    const QString pfad = (g + QLatin1Char('/') + n).toCaseFolded();
    QString grund = lesegrund(lesefehler);
    long code = ERROR_ACCESS_DENIED;
    // What the file holds already needs no write: a read-only file that holds it is no failure.
    if (const int da = inhalt.zeileVon(pfad); da >= 0 && inhalt.zeilen[da].wert == wert) {
        code = ERROR_SUCCESS;
    } else if (lesbar) {
        inhalt.setzen(g, n, wert);
        code = schreiben(datei, inhalt, &grund);
    }
    if (code == ERROR_SUCCESS) {
        s.werte.remove(pfad);
    } else {
        s.werte.insert(pfad, wert);
        if (!s.gezeigt) s.hinweis = hinweisText(datei, g, n, wert, grund);
    }
    return code;
}

long wertLesen(Hive hive, const QString& schluessel, const QString& name, Typ* typ, QByteArray* daten) {
    const QString datei = registryDatei();
    Inhalt inhalt;
    const bool lesbar = lesen(datei, inhalt);
    const QString g = gruppe(hive, schluessel);
    const QString pfad = g + QLatin1Char('/') + gruppenpfad(name);
    const Sitzung& s = sitzung(datei);
    QString wert;
    if (const auto gemerkt = s.werte.constFind(pfad.toCaseFolded()); gemerkt != s.werte.cend()) {
        wert = *gemerkt;
    } else {
        if (!lesbar) return ERROR_ACCESS_DENIED;
        const int zeile = inhalt.zeileVon(pfad);
        if (name == kMarke || zeile < 0) return ERROR_FILE_NOT_FOUND;
        wert = inhalt.zeilen[zeile].wert;
    }
    auto hex = [&](int ab) { return QByteArray::fromHex(wert.mid(ab).remove(QLatin1Char(',')).toLatin1()); };
    if (wert.size() >= 2 && wert.startsWith(QLatin1Char('"')) && wert.endsWith(QLatin1Char('"'))) {
        *typ = REG_SZ;
        *daten = Cp1252::kodieren(wert.mid(1, wert.size() - 2));
    } else if (wert.startsWith(kDword, Qt::CaseInsensitive)) {
        bool ok = false;
        const quint32 v = wert.mid(kDword.size()).toUInt(&ok, 16);
        if (!ok) return ERROR_INVALID_PARAMETER;
        *typ = REG_DWORD;
        *daten = QByteArray(4, 0);
        for (int i = 0; i < 4; ++i) (*daten)[i] = char((v >> (8 * i)) & 0xFF);
    } else if (wert.startsWith(kMulti, Qt::CaseInsensitive)) {
        *typ = REG_MULTI_SZ;
        *daten = hex(kMulti.size());
    } else if (wert.startsWith(kBytes, Qt::CaseInsensitive)) {
        *typ = REG_SZ;
        *daten = hex(kBytes.size());
    } else {
        *typ = REG_SZ;
        *daten = Cp1252::kodieren(wert);
    }
    return ERROR_SUCCESS;
}

QString zeileOhneUtf8(Hive hive, const QString& schluessel, const QString& name) {
    Inhalt inhalt;
    if (!lesen(registryDatei(), inhalt)) return QString();
    const int zeile = inhalt.zeileVon(gruppe(hive, schluessel) + QLatin1Char('/') + gruppenpfad(name));
    return zeile >= 0 && inhalt.zeilen[zeile].keinUtf8 ? inhalt.zeilen[zeile].text.trimmed() : QString();
}

Einlesen::Grund lesefehler() {
    Inhalt inhalt;
    Einlesen::Grund grund = Einlesen::Grund::Keiner;
    lesen(registryDatei(), inhalt, &grund);
    return grund;
}

void hinweisZeigen() {
    Sitzung& s = sitzung(registryDatei());
    if (s.hinweis.isEmpty()) return;
    s.gezeigt = true;
    MsgBox(std::exchange(s.hinweis, QString()), vbExclamation, QStringLiteral("Registrierungsdatei"));
}

void sitzungVergessen() { sitzung(QString()) = Sitzung{}; }

}  // namespace Registry
