#include "platform/installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
// The umask in effect, for the message: read, not set and set back, which would leave it 0 for a moment.
QString jetzigeUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& zeile : status.readAll().split('\n'))
            if (zeile.startsWith("Umask:")) return QString::fromLatin1(zeile.mid(6).trimmed());
    return QStringLiteral("des Benutzerkontos");
}
}  // namespace

namespace Installation {

QString readme() {
    // Through /proc: the program's own file, not the link it may have been started by.
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installiert =
        QDir::cleanPath(QFileInfo(programm).absolutePath() + QStringLiteral("/../share/doc/kritzelhafen/README.md"));
#ifdef KH_README_QUELLE
    if (!QFileInfo::exists(installiert) && QFileInfo::exists(QStringLiteral(KH_README_QUELLE)))
        return QStringLiteral(KH_README_QUELLE);
#endif
    return installiert;
}

QString umaskSetzen() {
    const QString wert = qEnvironmentVariable("KRITZELHAFEN_UMASK").trimmed();
    if (wert.isEmpty()) return QString();
    bool oktal = wert.size() <= 4;
    for (const QChar c : wert) oktal = oktal && c >= QLatin1Char('0') && c <= QLatin1Char('7');
    const uint maske = oktal ? wert.toUInt(nullptr, 8) : 0;
    QString grund;
    if (!oktal || maske > 0777)
        grund = QStringLiteral("Das ist keine umask (erwartet werden Oktalziffern wie 002).");
    else if (maske & 0700)
        grund = QStringLiteral("Damit könnte das Kritzelhafen seine eigenen Dateien nicht mehr lesen und schreiben.");
    else if (!(maske & S_IWOTH))
        grund = QStringLiteral("Damit dürfte jedes Benutzerkonto dieses Computers die Dateien der Datenablage ändern.");
    if (grund.isEmpty()) {
        ::umask(mode_t(maske));
        return QString();
    }
    return QStringLiteral("Die Umgebungsvariable KRITZELHAFEN_UMASK hat den Wert „%1“. %2 Das Kritzelhafen verwendet deshalb die "
                          "umask %3; für eine gemeinsame Datenablage ist 002 richtig.")
        .arg(wert, grund, jetzigeUmask());
}

}  // namespace Installation
