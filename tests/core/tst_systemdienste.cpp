// System services: registry, files and folders, write test, free space, waits.
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "core/mdlsystem.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/registry.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");
}

class TstSystemdienste : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() {
        QFile::remove(tmp.path() + QStringLiteral("/registry.ini"));
        Meldung::protokollLeeren();
    }

    void registry() {
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 2L);
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 2L);
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("x"), false, false), 2L);
        QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 1);
        QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 2);
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 2L);
        // exactly the text, a real last character stays
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/Ablage"), false, true), 0L);
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), 0L);
        QCOMPARE(v.toString(), QStringLiteral("/srv/Ablage"));
        Registry::Typ typ;
        QByteArray roh;
        Registry::wertLesen(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), &typ, &roh);
        QCOMPARE(int(typ), int(Registry::REG_SZ));
        QCOMPARE(roh, QByteArray("/srv/Ablage"));
        // a value stored with its NUL reads without it
        Registry::wertSchreiben(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("mitNul"), Registry::REG_SZ, QByteArray("default\0", 8));
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("mitNul"), v);
        QCOMPARE(v.toString(), QStringLiteral("default"));
        // numbers and multi-line texts
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), 4711, false, false);
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Zahl"), v);
        QCOMPARE(v.toInt(), 4711);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Multi"), QStringLiteral("a\r\nb"), true, false);
        Registry::wertLesen(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Multi"), &typ, &roh);
        QCOMPARE(int(typ), int(Registry::REG_MULTI_SZ));
        QCOMPARE(roh, QByteArray("a\0b", 3));
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Einzeilig"), QStringLiteral("a\r\nb"), false, false);
        RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Einzeilig"), v);
        QCOMPARE(v.toString(), QStringLiteral("a\r\nb"));
    }

    void schreibfehlerWirdGemeldet() {
        // A registry that cannot be written (here: a folder where the file should be, which fails
        // for root too) reports the failure, never success.
        RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel);
        const QString kaputt = tmp.path() + QStringLiteral("/kaputt.ini");
        QFile::copy(tmp.path() + QStringLiteral("/registry.ini"), kaputt);
        qputenv("KRITZELHAFEN_REGISTRY", kaputt.toLocal8Bit());
        QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, kSchluessel), 0L);
        QFile::remove(kaputt);
        QDir().mkpath(kaputt);
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("x"), false, true) != 0);
        qputenv("KRITZELHAFEN_REGISTRY", (tmp.path() + QStringLiteral("/registry.ini")).toLocal8Bit());
    }

    void dateienUndOrdner() {
        const QString o = tmp.path() + QStringLiteral("/d/");
        Testumgebung::schreibeDatei(o + QStringLiteral("Haus.GIF"), "x");
        Testumgebung::schreibeDatei(o + QStringLiteral(".versteckt"), "x");
        QDir().mkpath(o + QStringLiteral("ordner"));
        QVERIFY(DateiVorhanden(o + QStringLiteral("haus.gif")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral(".versteckt")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral("ordner")));
        QVERIFY(!DateiVorhanden(o + QStringLiteral("fehlt.gif")));
        QCOMPARE(DateinameAusPfad(QStringLiteral("C:\\a\\b.txt")), QStringLiteral("b.txt"));
        QCOMPARE(DateinameAusPfad(QStringLiteral("b.txt")), QStringLiteral("b.txt"));
        QCOMPARE(DateinameAusPfad(QStringLiteral("C:\\a\\")), QString());
        QString p = QStringLiteral("C:\\x");
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("C:\\x\\"));
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("C:\\x\\"));
        p.clear();
        BackslashAnhängen(p);
        QCOMPARE(p, QStringLiteral("\\"));
    }

    void ordnerAnlegenUndLoeschen() {
        OrdnerPfad = QStringLiteral("  ") + tmp.path() + QStringLiteral("/neu  ");
        OrdnerAnlegen();
        QCOMPARE(OrdnerPfad, tmp.path() + QStringLiteral("/neu\\"));
        QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/neu")).isDir());
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/neu/unter/datei.txt"), "x");
        OrdnerPfad = tmp.path() + QStringLiteral("/NEU\\");
        OrdnerLöschen();
        QCOMPARE(OrdnerPfad, tmp.path() + QStringLiteral("/NEU"));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/neu")));
        QVERIFY(Meldung::protokoll().isEmpty());
        // a missing parent is an error for the caller, no message of its own
        OrdnerPfad = tmp.path() + QStringLiteral("/fehlt/unter");
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, OrdnerAnlegen());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    void schreibrecht() {
        QVERIFY(SchreibrechtPrüfen(tmp.path()));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/check.tst")));
        QVERIFY(!SchreibrechtPrüfen(tmp.path() + QStringLiteral("/gibtsnicht")));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/gibtsnicht")));
    }

    void freierSpeicher() {
        QVERIFY(FreierSpeicher(tmp.path()) > 0);
        QCOMPARE(FreierSpeicher(QStringLiteral("\\\\server\\freigabe")), -1.0);
        setFreierSpeicherSonde([](const QString&) { return 123.0; });
        QCOMPARE(FreierSpeicher(tmp.path()), 123.0);
        setFreierSpeicherSonde(nullptr);
    }

    void warten() {
        const double t0 = Warten::uhr();
        WartenMitEreignissen(2.5);
        QVERIFY(Warten::uhr() - t0 > 2.5);
        const double t1 = Warten::uhr();
        WartenBlockierend(3.3);
        QVERIFY(Warten::uhr() - t1 > 3.3);
    }
};

QTEST_MAIN(TstSystemdienste)
#include "tst_systemdienste.moc"
