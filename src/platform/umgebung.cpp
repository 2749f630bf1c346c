/*
 * Reads an environment variable, with fallbacks to Linux locations for three Windows folder names.
 */
#include "platform/umgebung.h"

#include <QDir>
#include <QStandardPaths>

namespace Umgebung {
QString variable(const QString& name) {
    const QByteArray n = name.toLocal8Bit();
    // A variable that is set but empty is returned as it is, not replaced by the fallback.
    if (qEnvironmentVariableIsSet(n.constData())) return qEnvironmentVariable(n.constData());
    // Names are compared ignoring case; any other unset name gives an empty string.
    if (name.compare(QLatin1String("ALLUSERSPROFILE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("/var/lib/kritzelhafen");
    if (name.compare(QLatin1String("LOCALAPPDATA"), Qt::CaseInsensitive) == 0)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (name.compare(QLatin1String("USERPROFILE"), Qt::CaseInsensitive) == 0) return QDir::homePath();
    return QString();
}
}  // namespace Umgebung
