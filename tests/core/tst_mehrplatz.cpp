// Several workstations on one shared store: real program processes, each with its own home, runtime and
// profile folders, one registry file pointing at one store, started together.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "testumgebung.h"

class TstMehrplatz : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QString registry;

    // A workstation of its own: the program on the shared registry file, ending once its menu answers.
    std::unique_ptr<QProcess> arbeitsplatz(int nr) {
        const QString platz = tmp.path() + QStringLiteral("/platz%1").arg(nr);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* ordner : {"HOME", "XDG_RUNTIME_DIR", "ALLUSERSPROFILE", "LOCALAPPDATA", "USERPROFILE", "XDG_CONFIG_HOME"}) {
            const QString p = platz + QLatin1Char('/') + QLatin1String(ordner);
            QDir().mkpath(p);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QLatin1String(ordner), p);
        }
        env.insert(QStringLiteral("KRITZELHAFEN_REGISTRY"), registry);
        env.insert(QStringLiteral("KH_MESSPUNKTE"), QStringLiteral("ende"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(platz);
        p->setProgram(QStringLiteral(KH_PROGRAMM));
        return p;
    }

private slots:
    void initTestCase() {
        ablage = Testumgebung::ablageKopieren(tmp);
        QVERIFY(!ablage.isEmpty());
        registry = tmp.path() + QStringLiteral("/registry.ini");
        Testumgebung::schreibeDatei(registry, "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + ablage.toUtf8() + "\n");
    }

    // Workstations started together all reach their menus: no write test meets another one's file, and
    // what another user left behind ("check.tst" as a folder this user cannot remove) stops none.
    void gleichzeitigeStarts() {
        QVERIFY(QDir().mkpath(ablage + QStringLiteral("check.tst/fremd")));
        const QStringList vorher = QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        constexpr int runden = 2, plaetze = 6;
        for (int runde = 0; runde < runden; ++runde) {
            std::vector<std::unique_ptr<QProcess>> laeufe;
            for (int i = 0; i < plaetze; ++i) laeufe.push_back(arbeitsplatz(runde * plaetze + i));
            for (auto& p : laeufe) p->start();
            QElapsedTimer uhr;
            uhr.start();
            for (auto& p : laeufe) {
                const bool fertig = p->waitForFinished(int(std::max<qint64>(1, 90000 - uhr.elapsed())));
                const QByteArray ausgabe = p->readAllStandardError();
                if (!fertig) p->kill();
                p->waitForFinished(5000);
                QVERIFY2(fertig, "a start hung, most likely on a message box");
                QCOMPARE(p->exitStatus(), QProcess::NormalExit);
                QCOMPARE(p->exitCode(), 0);
                QVERIFY2(ausgabe.contains("KH-MESSPUNKT antwortet Haupt"), ausgabe.right(400).constData());
            }
        }
        // every test file went again; the leftover folder stays as it was
        QCOMPARE(QDir(ablage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), vorher);
        QVERIFY(QFileInfo(ablage + QStringLiteral("check.tst/fremd")).isDir());
    }
};

QTEST_MAIN(TstMehrplatz)
#include "tst_mehrplatz.moc"
