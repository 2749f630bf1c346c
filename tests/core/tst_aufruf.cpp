// The real program's command line: its own options, Qt's, and what it refuses, without a display and with one.
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include "testumgebung.h"

namespace {
Testumgebung::Ausgang starten(const QStringList& argumente, const QProcessEnvironment& env) {
    return Testumgebung::ausfuehren(QStringLiteral(KH_PROGRAMM), env, argumente, 90000);
}

const QByteArray kAufruf = "Aufruf: kritzelhafen [--help | --version] [Qt-Optionen wie -platform NAME, -display ANZEIGE]\n"
                           "„kritzelhafen --help“ sagt mehr.\n";
}  // namespace

class TstAufruf : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QProcessEnvironment umgebung() const {
        QProcessEnvironment env = Testumgebung::arbeitsplatzUmgebung(tmp.path() + QStringLiteral("/platz"), tmp.path() + QStringLiteral("/registry.ini"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("KH_ZEITFAKTOR"), QStringLiteral("0.01"));
        return env;
    }

private slots:
    // No display at all, as in a terminal without X or Wayland: what the program does not know ends it with its
    // usage on standard error and status 2, before Qt would abort for want of a display.
    void ohneAnzeige_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("aus");     // the start of standard output
        QTest::addColumn<QByteArray>("fehler");  // standard error
        QTest::newRow("mistyped option") << QStringList{QStringLiteral("--versoin")} << 2 << QByteArray()
                                         << "kritzelhafen: unbekannte Option „--versoin“\n" + kAufruf;
        QTest::newRow("a plain argument") << QStringList{QStringLiteral("geschichte.rtf")} << 2 << QByteArray()
                                          << "kritzelhafen: unerwartetes Argument „geschichte.rtf“\n" + kAufruf;
        QTest::newRow("Qt's option without its value") << QStringList{QStringLiteral("-platform")} << 2 << QByteArray()
                                                       << "kritzelhafen: der Option „-platform“ fehlt ihr Wert\n" + kAufruf;
        QTest::newRow("unknown after Qt's options")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--reverse"), QStringLiteral("-x")} << 2
            << QByteArray() << "kritzelhafen: unbekannte Option „-x“\n" + kAufruf;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QByteArray("Aufruf: kritzelhafen") << QByteArray();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << QByteArray("Kritzelhafen ") << QByteArray();
        // an answer beside an argument it ignored would hide a mistyped call in a script
        QTest::newRow("--version and a plain argument") << QStringList{QStringLiteral("--version"), QStringLiteral("extra")} << 2
                                                        << QByteArray() << "kritzelhafen: unerwartetes Argument „extra“\n" + kAufruf;
        QTest::newRow("--help and an unknown option") << QStringList{QStringLiteral("-x"), QStringLiteral("--help")} << 2 << QByteArray()
                                                      << "kritzelhafen: unbekannte Option „-x“\n" + kAufruf;
        // the usage gives them as alternatives: both together answer neither
        QTest::newRow("--help and --version") << QStringList{QStringLiteral("--help"), QStringLiteral("--version")} << 2 << QByteArray()
                                              << "kritzelhafen: „--help“ und „--version“ schließen einander aus\n" + kAufruf;
        QTest::newRow("--version and -h") << QStringList{QStringLiteral("--version"), QStringLiteral("-h")} << 2 << QByteArray()
                                          << "kritzelhafen: „--help“ und „--version“ schließen einander aus\n" + kAufruf;
        QTest::newRow("--help twice") << QStringList{QStringLiteral("--help"), QStringLiteral("-h")} << 0 << QByteArray("Aufruf: kritzelhafen")
                                      << QByteArray();
        QTest::newRow("--version after Qt's options")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version")} << 0
            << QByteArray("Kritzelhafen ") << QByteArray();
    }
    void ohneAnzeige() {
        QFETCH(QStringList, argumente);
        QFETCH(int, code);
        QFETCH(QByteArray, aus);
        QFETCH(QByteArray, fehler);
        QProcessEnvironment env = umgebung();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const auto l = starten(argumente, env);
        QCOMPARE(l.code, code);
        QVERIFY2(l.ausgabe.startsWith(aus), l.ausgabe.constData());
        QCOMPARE(l.fehler, fehler);
    }

    // With a display an unknown option is said all the same; Qt's own options, with one dash or two, reach Qt,
    // and the program starts to its main menu.
    void mitAnzeige() {
        QProcessEnvironment env = umgebung();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const auto falsch = starten({QStringLiteral("--versoin")}, env);
        QCOMPARE(falsch.code, 2);
        QCOMPARE(falsch.fehler, "kritzelhafen: unbekannte Option „--versoin“\n" + kAufruf);

        const QString ablage = Testumgebung::ablageKopieren(tmp);
        if (ablage.isEmpty()) QSKIP("no sample store");
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/registry.ini"),
                                    "[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=" + ablage.toUtf8() + "\n");
        Testumgebung::endeWennMenueAntwortet(env);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));                        // the option names it
        const auto l = starten({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"), QStringLiteral("fusion"),
                                QStringLiteral("--reverse"), QStringLiteral("-session"), QStringLiteral("probe"),
                                QStringLiteral("-qwindowgeometry"), QStringLiteral("800x600+0+0"), QStringLiteral("--display"),
                                QStringLiteral(":99"), QStringLiteral("-style=fusion")},
                               env);
        QVERIFY2(l.code == 0, l.fehler.right(600).constData());
    }
};

QTEST_MAIN(TstAufruf)
#include "tst_aufruf.moc"
