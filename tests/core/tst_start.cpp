// Start-up: registry, default folders, write test, voice and code, completeness, space, screen, instance.
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "core/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/meldung.h"
#include "testumgebung.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");

void musterAblage(const QString& ordner) {
    for (const QString& d : frmStart::Musterdateien()) {
        QString p = d;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        Testumgebung::schreibeDatei(ordner + QLatin1Char('/') + p, "x");
    }
}
}  // namespace

class TstStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Programm::testModus(true); }

    void ablauf_data() {
        QTest::addColumn<QString>("registry");      // "-" key missing, "=x" value x, "!" unreadable
        QTest::addColumn<QString>("allusers");      // "-" unset(empty), "ro" not writable (missing), "ok"
        QTest::addColumn<bool>("komplett");
        QTest::addColumn<double>("frei");
        QTest::addColumn<int>("breite");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("ablage");        // expected store below tmp ("" = don't care)
        QTest::addColumn<QString>("titel");         // first message title ("" none)
        QTest::addColumn<bool>("beendet");

        QTest::newRow("key missing") << "-" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << false;
        QTest::newRow("default") << "=default" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << false;
        QTest::newRow("defaultXYZ") << "=defaultXYZ" << "ok" << true << 5e9 << 800 << 96.0 << "alle/QZ3DaAb/" << "" << false;
        QTest::newRow("Default is a path") << "=Default" << "ok" << true << 5e9 << 800 << 96.0 << "Default\\" << "Wichtige Meldung:" << true;
        QTest::newRow("path with backslash") << "=@ablage\\" << "ok" << true << 5e9 << 800 << 96.0 << "ablage\\" << "" << false;
        QTest::newRow("path without backslash") << "=@ablage" << "ok" << true << 5e9 << 800 << 96.0 << "ablage\\" << "" << false;
        QTest::newRow("unset variable skipped") << "=default" << "-" << true << 5e9 << 800 << 96.0 << "lokal/QZ3DaAb/" << "" << false;
        QTest::newRow("unwritable skipped") << "=default" << "ro" << true << 5e9 << 800 << 96.0 << "lokal/QZ3DaAb/" << "" << false;
        QTest::newRow("too little space") << "=@ablage" << "ok" << false << 2999999999.0 << 800 << 96.0 << "ablage\\" << "Kritzelhafen" << true;
        QTest::newRow("just enough space") << "=@ablage" << "ok" << false << 3000000000.0 << 800 << 96.0 << "ablage\\" << "Datenablage unvollständig" << true;
        QTest::newRow("unknown space passes") << "=@ablage" << "ok" << false << -1.0 << 800 << 96.0 << "ablage\\" << "Datenablage unvollständig" << true;
        QTest::newRow("screen 799") << "=@ablage" << "ok" << true << 5e9 << 799 << 96.0 << "" << "Bildschirmauflösung" << true;
        QTest::newRow("display 120 dpi") << "=@ablage" << "ok" << true << 5e9 << 800 << 120.0 << "ablage\\" << "Darstellungsfehler" << false;
        QTest::newRow("registry unreadable") << "!" << "ok" << true << 5e9 << 800 << 96.0 << "" << "Wichtige Meldung:" << true;
    }

    void ablauf() {
        QFETCH(QString, registry);
        QFETCH(QString, allusers);
        QFETCH(bool, komplett);
        QFETCH(double, frei);
        QFETCH(int, breite);
        QFETCH(double, dpi);
        QFETCH(QString, ablage);
        QFETCH(QString, titel);
        QFETCH(bool, beendet);

        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        DatenablagePfad.clear();
        const QString t = tmp.path();
        QDir::setCurrent(t);
        frmStart::setInstanzSperre(t + QStringLiteral("/sperre"));
        QDir().mkpath(t + QStringLiteral("/lokal"));
        QDir().mkpath(t + QStringLiteral("/heim"));
        if (allusers == QLatin1String("ok")) QDir().mkpath(t + QStringLiteral("/alle"));
        qputenv("ALLUSERSPROFILE", allusers == QLatin1String("-") ? QByteArray() : (t + QStringLiteral("/alle")).toLocal8Bit());
        qputenv("LOCALAPPDATA", (t + QStringLiteral("/lokal")).toLocal8Bit());
        qputenv("USERPROFILE", (t + QStringLiteral("/heim")).toLocal8Bit());
        if (registry == QLatin1String("!")) {
            QDir().mkpath(t + QStringLiteral("/registry.ini"));  // a folder where the file should be
        } else if (registry.startsWith(QLatin1Char('='))) {
            QString v = registry.mid(1);
            v.replace(QLatin1Char('@'), t + QLatin1Char('/'));
            RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v, false, true);
        }
        if (komplett) {
            musterAblage(t + QStringLiteral("/ablage"));
            if (ablage.contains(QLatin1String("QZ3DaAb"))) musterAblage(t + QLatin1Char('/') + ablage);
        } else {
            QDir().mkpath(t + QStringLiteral("/ablage"));
        }
        setFreierSpeicherSonde([frei](const QString&) { return frei; });
        frmStart::setBildschirmSonde([breite, dpi] { return frmStart::Bildschirm{breite, dpi}; });

        auto* f = new frmStart;
        f->Show();

        QCOMPARE(Programm::beendet(), beendet);
        const auto& log = Meldung::protokoll();
        QCOMPARE(log.isEmpty() ? QString() : log.first().titel, titel);
        if (!ablage.isEmpty()) QCOMPARE(DatenablagePfad, ablage.startsWith(QLatin1String("Default")) ? ablage : t + QLatin1Char('/') + ablage);
        if (!beendet) {
            QVERIFY(!f->istGeladen());  // handed over to the main menu
            QCOMPARE(Satzdatei(DatenablagePfad + QStringLiteral("vzrb.dem")).text(6), QStringLiteral("Logox"));
            QCOMPARE(Satzdatei(DatenablagePfad + QStringLiteral("vzrb.dem")).text(5), QStringLiteral("6193"));
            QCOMPARE(LehrkraftCode, QStringLiteral("6193"));
            QCOMPARE(Sprechstimme, QStringLiteral("Logox"));
        }
        if (registry == QLatin1String("-")) {
            QVariant v;
            QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
            QCOMPARE(v.toString(), QStringLiteral("default"));
        }
        if (QTest::currentDataTag() == QLatin1String("just enough space")) {
            QVERIFY(log.first().text.contains(QStringLiteral("bilder/dg_amerika.gif")));
            QVERIFY(log.first().text.contains(t + QStringLiteral("/ablage")));
        }
        QVERIFY(!QFileInfo::exists(QStringLiteral("/QZ3DaAb")) || QFileInfo(QStringLiteral("/QZ3DaAb")).birthTime() < QDateTime::currentDateTime().addSecs(-60));
        setFreierSpeicherSonde(nullptr);
        frmStart::setBildschirmSonde(nullptr);
        frmStart::InstanzFreigeben();
        QTest::qWait(0);
    }

    void vorhandeneWerteBleiben() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        musterAblage(tmp.path() + QStringLiteral("/ablage"));
        {
            Satzdatei d(tmp.path() + QStringLiteral("/ablage/vzrb.dem"));
            d.setText(5, QStringLiteral("1234"));
            d.setText(6, QStringLiteral("HEDDA"));
        }
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), tmp.path() + QStringLiteral("/ablage/"), false, true);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        (new frmStart)->Show();
        QCOMPARE(LehrkraftCode, QStringLiteral("1234"));
        QCOMPARE(Sprechstimme, QStringLiteral("HEDDA"));
        QVERIFY(Meldung::protokoll().isEmpty());
        frmStart::InstanzFreigeben();
    }

    void zweiteInstanz() {
        QTemporaryDir tmp;
        Testumgebung::einrichten(tmp);
        Programm::zuruecksetzen();
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre"));
        QVERIFY(frmStart::InstanzPrüfen());
        // another process holds the lock: a second open file description conflicts like one
        const int fd = ::open(QFile::encodeName(tmp.path() + QStringLiteral("/sperre")).constData(), O_RDWR);
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) != 0);
        ::close(fd);
        frmStart::setInstanzSperre(tmp.path() + QStringLiteral("/sperre2"));
        const int halter = ::open(QFile::encodeName(tmp.path() + QStringLiteral("/sperre2")).constData(), O_RDWR | O_CREAT, 0600);
        QCOMPARE(::flock(halter, LOCK_EX | LOCK_NB), 0);
        frmStart::setBildschirmSonde([] { return frmStart::Bildschirm{1024, 96}; });
        auto* f = new frmStart;
        f->Show();
        QVERIFY(Programm::beendet());
        QVERIFY(Meldung::protokoll().isEmpty());  // silently
        QVERIFY(!f->istGeladen());
        ::close(halter);
    }

    void machOrdner() {
        QTemporaryDir tmp;
        QVERIFY(MachOrdner(tmp.path() + QStringLiteral("/neu\\")));
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/neu")).isDir());
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/neu/texxxst.txt")));
        QVERIFY(MachOrdner(tmp.path() + QStringLiteral("/neu\\")));  // exists: still true
        QVERIFY(!MachOrdner(tmp.path() + QStringLiteral("/fehlt/unter\\")));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/fehlt")));
    }
};

QTEST_MAIN(TstStart)
#include "tst_start.moc"
