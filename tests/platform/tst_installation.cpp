// What the program takes from where it is installed and from a school's settings for every account: the
// README it names in messages, and the umask KRITZELHAFEN_UMASK gives it.
#include <QtTest>
#include <sys/stat.h>

#include "platform/installation.h"

class TstInstallation : public QObject {
    Q_OBJECT

private slots:
    // Run from the build folder, where no installed README lies beside the program: the source tree's.
    void readmeImBauordner() { QCOMPARE(Installation::readme(), QStringLiteral(KH_SOURCE_DIR "/README.md")); }

    // A usable umask is set; one that is none, or that would let the owner lose its own files or every account
    // change the store, leaves the umask as it was and says why.
    void umask_data() {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("danach");  // -1: as before
        QTest::addColumn<QString>("grund");
        QTest::newRow("school's") << "002" << 002 << "";
        QTest::newRow("four digits, blanks") << " 0027 " << 027 << "";
        QTest::newRow("unset") << "" << -1 << "";
        QTest::newRow("not octal") << "08" << -1 << "keine umask";
        QTest::newRow("word") << "gruppe" << -1 << "keine umask";
        QTest::newRow("too large") << "1777" << -1 << "keine umask";
        QTest::newRow("owner's rights") << "700" << -1 << "eigenen Dateien";
        QTest::newRow("everyone writes") << "000" << -1 << "jedes Benutzerkonto";
        QTest::newRow("others write") << "020" << -1 << "jedes Benutzerkonto";
    }
    void umask() {
        QFETCH(QString, wert);
        QFETCH(int, danach);
        QFETCH(QString, grund);
        const mode_t vorher = ::umask(0077);
        qputenv("KRITZELHAFEN_UMASK", wert.toUtf8());
        const QString text = Installation::umaskSetzen();
        qunsetenv("KRITZELHAFEN_UMASK");
        const mode_t jetzt = ::umask(vorher);
        QCOMPARE(int(jetzt), danach < 0 ? 0077 : danach);
        if (grund.isEmpty()) {
            QCOMPARE(text, QString());
        } else {
            QVERIFY2(text.contains(QStringLiteral("KRITZELHAFEN_UMASK hat den Wert „%1“").arg(wert.trimmed())), qPrintable(text));
            QVERIFY2(text.contains(grund) && text.contains(QStringLiteral("verwendet deshalb die umask 0077")), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TstInstallation)
#include "tst_installation.moc"
