#include "testumgebung.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <sys/mount.h>

#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/warten.h"

namespace Testumgebung {

void einrichten(const QTemporaryDir& tmp) {
    Meldung::testModus(true);
    Meldung::protokollLeeren();
    qputenv("KRITZELHAFEN_REGISTRY", (tmp.path() + QStringLiteral("/registry.ini")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("KH_ZEITFAKTOR")) Warten::setZeitfaktor(0.01);
}

QString ablageKopieren(const QTemporaryDir& tmp, const QString& name) {
    const QString quelle = QStringLiteral(KH_TESTSTORE);
    if (!QFileInfo(quelle).isDir()) return QString();
    const QString ziel = tmp.path() + QLatin1Char('/') + name;
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QDir().mkpath(ziel);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = QDir(quelle).relativeFilePath(p);
        if (it.fileInfo().isDir()) QDir().mkpath(ziel + QLatin1Char('/') + rel);
        else schreibeDatei(ziel + QLatin1Char('/') + rel, leseDatei(p));  // QFile::copy syncs every file to disk
    }
    return ziel + QLatin1Char('/');
}

void schreibeDatei(const QString& pfad, const QByteArray& inhalt) {
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) f.write(inhalt);
}

QByteArray leseDatei(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int gespielt(const QString& name) {
    int n = 0;
    for (const Klang::Eintrag& e : Klang::protokoll()) n += e.datei.endsWith(name);
    return n;
}

QStringList dateienUnter(const QString& ordner) {
    QStringList l;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(ordner).relativeFilePath(it.next());
    l.sort();
    return l;
}

void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

void klickeEintrag(QListWidget* liste, const QString& text) {
    const auto eintraege = liste ? liste->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (!eintraege.isEmpty()) QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(eintraege.first()).center());
}

QProcessEnvironment arbeitsplatzUmgebung(const QString& platz, const QString& registry) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* ordner : {"HOME", "XDG_RUNTIME_DIR", "ALLUSERSPROFILE", "LOCALAPPDATA", "USERPROFILE", "XDG_CONFIG_HOME"}) {
        const QString p = platz + QLatin1Char('/') + QLatin1String(ordner);
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QLatin1String(ordner), p);
    }
    env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), registry);
    return env;
}

QByteArray antwort(QProcess& p, const QByteArray& anfang) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 90000) {
        while (p.canReadLine()) {
            const QByteArray zeile = p.readLine().trimmed();
            if (zeile.startsWith(anfang)) return zeile.mid(anfang.size());
        }
        if (p.state() != QProcess::Running || !p.waitForReadyRead(int(90000 - uhr.elapsed()))) break;
    }
    return "keine Antwort: " + p.readAllStandardError().right(400);
}

NurLesenOrdner::NurLesenOrdner(const QString& ordner) : ordner_(ordner) {
    QDir().mkpath(ordner);
    eingehaengt_ = ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
}

NurLesenOrdner::~NurLesenOrdner() {
    if (eingehaengt_) ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
}

bool NurLesenOrdner::sperren() {
    return eingehaengt_ &&
           ::mount(nullptr, QFile::encodeName(ordner_).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

}  // namespace Testumgebung
