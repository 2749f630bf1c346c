#include "platform/registry.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "platform/cp1252.h"

namespace {
std::unique_ptr<QSettings> einstellungen() {
    const QString datei = qEnvironmentVariable("KRITZELHAFEN_REGISTRY");
    if (!datei.isEmpty()) return std::make_unique<QSettings>(datei, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Kritzelhafen"),
                                       QStringLiteral("Kritzelhafen 3"));
}

QString gruppe(Registry::Hive, const QString& schluessel) {
    QString g = schluessel;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.contains(QLatin1String("//"))) g.replace(QLatin1String("//"), QLatin1String("/"));
    return QStringLiteral("HKEY_LOCAL_MACHINE/") + g;
}

const QString kMarke = QStringLiteral(".");  // a key exists once it holds this entry

bool vorhanden(QSettings& s, const QString& g) { return s.contains(g + QLatin1Char('/') + kMarke); }

long schreibstatus(QSettings& s) {
    s.sync();
    return s.status() == QSettings::NoError ? Registry::ERROR_SUCCESS : Registry::ERROR_ACCESS_DENIED;
}
}  // namespace

namespace Registry {

QString speicherort() { return einstellungen()->fileName(); }

long schluesselOeffnen(Hive hive, const QString& schluessel) {
    auto s = einstellungen();
    return vorhanden(*s, gruppe(hive, schluessel)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long schluesselAnlegen(Hive hive, const QString& schluessel, int* disposition) {
    auto s = einstellungen();
    const QString g = gruppe(hive, schluessel);
    if (vorhanden(*s, g)) {
        if (disposition) *disposition = 2;
        return ERROR_SUCCESS;
    }
    s->setValue(g + QLatin1Char('/') + kMarke, QString());
    const long code = schreibstatus(*s);
    if (disposition) *disposition = code == ERROR_SUCCESS ? 1 : 0;
    return code;
}

long wertSchreiben(Hive hive, const QString& schluessel, const QString& name, Typ typ, const QByteArray& daten) {
    auto s = einstellungen();
    const QString g = gruppe(hive, schluessel);
    if (!vorhanden(*s, g)) return ERROR_FILE_NOT_FOUND;
    QString wert;
    switch (typ) {
    case REG_SZ: wert = Cp1252::dekodieren(daten); break;
    case REG_DWORD: {
        if (daten.size() != 4) return ERROR_INVALID_PARAMETER;
        quint32 v = quint8(daten[0]) | quint8(daten[1]) << 8 | quint8(daten[2]) << 16 | quint32(quint8(daten[3])) << 24;
        wert = QStringLiteral("dword:%1").arg(v, 8, 16, QLatin1Char('0'));
        break;
    }
    case REG_MULTI_SZ: wert = QStringLiteral("hex(7):") + QString::fromLatin1(daten.toHex(',')); break;
    default: return ERROR_INVALID_PARAMETER;
    }
    s->setValue(g + QLatin1Char('/') + name, wert);
    return schreibstatus(*s);
}

long wertLesen(Hive hive, const QString& schluessel, const QString& name, Typ* typ, QByteArray* daten) {
    auto s = einstellungen();
    if (s->status() == QSettings::AccessError) return ERROR_ACCESS_DENIED;
    const QString g = gruppe(hive, schluessel);
    if (!vorhanden(*s, g)) return ERROR_FILE_NOT_FOUND;
    const QString k = g + QLatin1Char('/') + name;
    if (name == kMarke || !s->contains(k)) return ERROR_FILE_NOT_FOUND;
    const QString wert = s->value(k).toString();
    if (wert.startsWith(QLatin1String("dword:"))) {
        const quint32 v = wert.mid(6).toUInt(nullptr, 16);
        *typ = REG_DWORD;
        *daten = QByteArray(4, 0);
        for (int i = 0; i < 4; ++i) (*daten)[i] = char((v >> (8 * i)) & 0xFF);
    } else if (wert.startsWith(QLatin1String("hex(7):"))) {
        *typ = REG_MULTI_SZ;
        *daten = QByteArray::fromHex(wert.mid(7).remove(QLatin1Char(',')).toLatin1());
    } else {
        *typ = REG_SZ;
        *daten = Cp1252::kodieren(wert);
    }
    return ERROR_SUCCESS;
}

}  // namespace Registry
