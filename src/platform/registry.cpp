#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <unistd.h>

#include "platform/cp1252.h"
#include "platform/speichern.h"

// The INI file holds every value as the text that stands after "=", so that an administrator can write
// one by hand (README). Numbers and multi-line texts carry the prefixes of a .reg export; a text that
// would read as one of them, or that has blanks around it, stands in double quotes.
//
//   [HKEY_LOCAL_MACHINE\Software\Kritzelhafen 3]
//   Datenablage=/srv/ablage,2/
//   Zahl=dword:0000002a
//   Zeilen=hex(7):61,00,62,00,00
namespace {

const QString kDword = QStringLiteral("dword:");
const QString kMulti = QStringLiteral("hex(7):");
const QString kBytes = QStringLiteral("hex(1):");  // a text with control characters
constexpr qint64 kHoechstens = 1 << 20;           // a registry file is small; a huge one is not ours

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

using Werte = QSettings::SettingsMap;

bool iniLesen(QIODevice& gerät, Werte& werte) {
    if (gerät.size() > kHoechstens) return false;
    QString gruppe;
    const QList<QByteArray> zeilen = gerät.readAll().split('\n');
    for (const QByteArray& z : zeilen) {
        const QString zeile = QString::fromUtf8(z).trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')) || zeile.startsWith(QLatin1Char('#'))) continue;
        if (zeile.startsWith(QLatin1Char('[')) && zeile.endsWith(QLatin1Char(']'))) {
            gruppe = gruppenpfad(zeile.mid(1, zeile.size() - 2));
            continue;
        }
        const int gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich <= 0) continue;
        const QString name = gruppenpfad(schluesselname(zeile.left(gleich).trimmed()));
        if (name.isEmpty()) continue;
        werte.insert(gruppe.isEmpty() ? name : gruppe + QLatin1Char('/') + name, zeile.mid(gleich + 1).trimmed());
    }
    return true;
}

QByteArray iniText(const Werte& werte) {
    QString text;
    QString gruppe;
    bool erste = true;
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        const int schnitt = it.key().lastIndexOf(QLatin1Char('/'));
        const QString g = schnitt < 0 ? QString() : it.key().left(schnitt);
        if (erste || g != gruppe) {
            if (!erste) text += QLatin1Char('\n');
            QString kopf = g;
            kopf.replace(QLatin1Char('/'), QLatin1Char('\\'));
            text += QLatin1Char('[') + kopf + QStringLiteral("]\n");
            gruppe = g;
            erste = false;
        }
        text += it.key().mid(schnitt + 1) + QLatin1Char('=') + it.value().toString() + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// The file is written only through the write layer (schreiben); QSettings only names its place in the system scope.
bool iniSchreiben(QIODevice&, const Werte&) { return false; }

QSettings::Format iniFormat() {
    static const QSettings::Format f = QSettings::registerFormat(QStringLiteral("ini"), iniLesen, iniSchreiben);
    return f;
}

QString registryDatei() {
    const QString datei = qEnvironmentVariable("KRITZELHAFEN_REGISTRY");
    if (!datei.isEmpty()) return QFileInfo(datei).absoluteFilePath();
    static const QString system =
        QSettings(iniFormat(), QSettings::SystemScope, QStringLiteral("Kritzelhafen"), QStringLiteral("Kritzelhafen 3")).fileName();
    return system;
}

// The values of the registry file; false when it is there but cannot be read (then none).
bool lesen(const QString& datei, Werte& werte) {
    werte.clear();
    QFile f(datei);
    if (!f.exists()) return true;
    if (f.open(QIODevice::ReadOnly) && iniLesen(f, werte)) return true;
    werte.clear();
    return false;
}

// The whole file anew through the write layer: the old one stays until the new one is complete on the disk.
// A file the administrator made read-only stays so; a link an administrator set is written through.
long schreiben(const QString& datei, const Werte& werte) {
    const QFileInfo info(datei);
    const QString ziel = info.isSymLink() && info.exists() ? info.canonicalFilePath() : datei;
    if (info.exists() && ::access(QFile::encodeName(ziel).constData(), W_OK) != 0) return Registry::ERROR_ACCESS_DENIED;
    if (!QDir().mkpath(QFileInfo(ziel).absolutePath())) return Registry::ERROR_ACCESS_DENIED;
    return Speichern::datei(ziel, iniText(werte)) ? Registry::ERROR_SUCCESS : Registry::ERROR_ACCESS_DENIED;
}

QString gruppe(Registry::Hive, const QString& schluessel) {
    return QStringLiteral("HKEY_LOCAL_MACHINE/") + gruppenpfad(schluessel);
}

const QString kMarke = QStringLiteral(".");  // an empty key holds this entry

// A key exists when any value is under it (a hand-written file has no marker).
bool vorhanden(const Werte& werte, const QString& g) {
    const QString vorn = g + QLatin1Char('/');
    const auto it = werte.lowerBound(vorn);
    return it != werte.cend() && it.key().startsWith(vorn);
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
}  // namespace

namespace Registry {

QString speicherort() { return registryDatei(); }

long schluesselOeffnen(Hive hive, const QString& schluessel) {
    Werte werte;
    lesen(registryDatei(), werte);
    return vorhanden(werte, gruppe(hive, schluessel)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long schluesselAnlegen(Hive hive, const QString& schluessel, int* disposition) {
    const QString datei = registryDatei();
    Werte werte;
    const bool lesbar = lesen(datei, werte);
    const QString g = gruppe(hive, schluessel);
    if (vorhanden(werte, g)) {
        if (disposition) *disposition = 2;
        return ERROR_SUCCESS;
    }
    // A file that cannot be read is never replaced by one that would hold only this key.
    long code = ERROR_ACCESS_DENIED;
    if (lesbar) {
        werte.insert(g + QLatin1Char('/') + kMarke, QString());
        code = schreiben(datei, werte);
    }
    if (disposition) *disposition = code == ERROR_SUCCESS ? 1 : 0;
    return code;
}

long wertSchreiben(Hive hive, const QString& schluessel, const QString& name, Typ typ, const QByteArray& daten) {
    const QString datei = registryDatei();
    Werte werte;
    lesen(datei, werte);
    const QString g = gruppe(hive, schluessel);
    if (!vorhanden(werte, g)) return ERROR_FILE_NOT_FOUND;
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
    werte.insert(g + QLatin1Char('/') + name, wert);
    return schreiben(datei, werte);
}

long wertLesen(Hive hive, const QString& schluessel, const QString& name, Typ* typ, QByteArray* daten) {
    Werte werte;
    if (!lesen(registryDatei(), werte)) return ERROR_ACCESS_DENIED;
    const QString g = gruppe(hive, schluessel);
    if (!vorhanden(werte, g)) return ERROR_FILE_NOT_FOUND;
    const QString k = g + QLatin1Char('/') + name;
    if (name == kMarke || !werte.contains(k)) return ERROR_FILE_NOT_FOUND;
    const QString wert = werte.value(k).toString();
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

}  // namespace Registry
