// The registry file is written whole or not at all: a write that fails at any step of the write layer
// reports the code the callers handle and leaves the old file, and a file that cannot be read is never
// replaced by one holding only the new value.
#include <QTemporaryDir>
#include <QtTest>

#include "core/mdlsystem.h"
#include "platform/registry.h"
#include "platform/speichern.h"
#include "testumgebung.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");
const QByteArray kAlt = "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=/srv/alt/\n";
}  // namespace

class TstRegistry : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString datei() const { return tmp.filePath(QStringLiteral("registry.ini")); }
    static QString wert(const QString& schluessel, const QString& name) {
        QVariant v;
        RegWertLesen(HKEY_LOCAL_MACHINE, schluessel, name, v);
        return v.toString();
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() { Testumgebung::schreibeDatei(datei(), kAlt); }
    void cleanup() { Speichern::setFehlerhaken(0); }

    // The steps of one write: open the new file, write, sync, close, rename, sync the folder. Only a failed
    // folder sync leaves the new file (the rename is done, but it may not last): it is still reported.
    void schreibfehler_data() {
        QTest::addColumn<QString>("was");  // "wert": a value beside the old one, "schluessel": a new key
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("art");
        for (const char* was : {"wert", "schluessel"})
            for (int k = 1; k <= 6; ++k)
                QTest::addRow("%s, step %d", was, k) << was << k << int(Speichern::Fehlerart::KeinPlatz);
        QTest::newRow("wert, sync, I/O error") << "wert" << 3 << int(Speichern::Fehlerart::EinAusgabe);
    }
    void schreibfehler() {
        QFETCH(QString, was);
        QFETCH(int, schritt);
        QFETCH(int, art);
        Speichern::setFehlerhaken(schritt, Speichern::Fehlerart(art));
        long code = 0;
        if (was == QLatin1String("wert")) {
            code = RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true);
        } else {
            int disposition = -1;
            code = Registry::schluesselAnlegen(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Neu"), &disposition);
            QCOMPARE(disposition, 0);
        }
        QCOMPARE(Speichern::schritteSeitHaken(), schritt);
        Speichern::setFehlerhaken(0);
        QCOMPARE(code, long(Registry::ERROR_ACCESS_DENIED));
        if (schritt < 6) {
            QCOMPARE(Testumgebung::leseDatei(datei()), kAlt);
        } else if (was == QLatin1String("wert")) {
            QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), QStringLiteral("/srv/neu/"));
        } else {
            QCOMPARE(RegSchlüsselPrüfen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Neu")), 0L);
        }
        for (const QString& d : Testumgebung::dateienUnter(tmp.path())) QVERIFY2(!Speichern::eigeneDatei(d), qPrintable(d));
        // The next write goes through.
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Paketquelle"), QStringLiteral("h:1"), false, true), 0L);
        QCOMPARE(wert(kSchluessel, QStringLiteral("Paketquelle")), QStringLiteral("h:1"));
        QCOMPARE(wert(kSchluessel, QStringLiteral("Datenablage")), schritt == 6 && was == QLatin1String("wert") ? "/srv/neu/" : "/srv/alt/");
    }

    // A file that is not the registry's (too large to be one) is neither read nor written over.
    void fremdeDateiBleibt() {
        const QByteArray fremd = QByteArray(2 << 20, 'x');
        Testumgebung::schreibeDatei(datei(), fremd);
        QCOMPARE(RegSchlüsselAnlegen(HKEY_LOCAL_MACHINE, kSchluessel), 0);
        QVERIFY(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true) != 0);
        QVariant v;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), v), long(Registry::ERROR_ACCESS_DENIED));
        QCOMPARE(Testumgebung::leseDatei(datei()), fremd);
    }

    // A registry file an administrator linked elsewhere is written there; the link stays.
    void verweisBleibt() {
        const QString echt = tmp.filePath(QStringLiteral("woanders.ini"));
        Testumgebung::schreibeDatei(echt, kAlt);
        QFile::remove(datei());
        QVERIFY(QFile::link(echt, datei()));
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("/srv/neu/"), false, true), 0L);
        QVERIFY(QFileInfo(datei()).isSymLink());
        QVERIFY(Testumgebung::leseDatei(echt).contains("Datenablage=/srv/neu/"));
        QFile::remove(datei());
    }

    // Written to a folder that does not exist yet (a first start), the folders are made.
    void ordnerWirdAngelegt() {
        const QByteArray vorher = qgetenv("KRITZELHAFEN_REGISTRY");
        const QString neu = tmp.filePath(QStringLiteral("neu/xdg/Kritzelhafen 3.ini"));
        qputenv("KRITZELHAFEN_REGISTRY", neu.toLocal8Bit());
        QCOMPARE(RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("default"), false, true), 0L);
        qputenv("KRITZELHAFEN_REGISTRY", vorher);
        QCOMPARE(Testumgebung::leseDatei(neu), QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\n.=\nDatenablage=default\n"));
    }
};

QTEST_MAIN(TstRegistry)
#include "tst_registry.moc"
