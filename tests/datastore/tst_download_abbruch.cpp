// A first start killed at each step of the write layer, then started again (erststartlauf.h): the store is
// complete, and nothing the cut-off start left is in it any more.
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "erststartlauf.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "testumgebung.h"

using namespace Erststart;

class TstAbbruch : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString klein, pakete;

    // What may stand in the store after a first start: the packages' files and folders, the teacher settings, the
    // package list, and lock files.
    QStringList fremdes(const QString& ablage) {
        QStringList l;
        QDirIterator it(ablage, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString d = QDir(ablage).relativeFilePath(it.next());
            const bool erwartet = it.fileInfo().isDir() ? QFileInfo(klein + QLatin1Char('/') + d).isDir()
                                                        : QFileInfo(klein + QLatin1Char('/') + d).isFile() || d == QLatin1String("vzrb.dem") ||
                                                              d == QLatin1String("QZ3DG.lst") || it.fileName() == QLatin1String(".kritzelhafen.sperre") ||
                                                              it.fileName() == QLatin1String(".kritzelhafen.download");
            if (!erwartet) l << d;
        }
        return l;
    }

    // The start after a killed one: the menu on the complete store with no message, and nothing the killed start
    // left is in it any more (no unpacked package, temporary file or write test).
    void danachGanz(const QString& schritt, const Lauf& b, const QString& ablage) {
        QVERIFY2(b.code == 0 && b.zeilen.value(b.zeilen.size() - 1) == QLatin1String("MENUE") && b.meldung().isEmpty(),
                 qPrintable(schritt + QLatin1Char('\n') + b.zeilen.join(QLatin1Char('\n')) + b.fehlerausgabe));
        komplett(ablage, klein);
        if (QTest::currentTestFailed()) QFAIL(qPrintable(schritt));
        const QStringList rest = fremdes(ablage);
        QVERIFY2(rest.isEmpty(), qPrintable(schritt + QStringLiteral(" left: ") + rest.join(QStringLiteral(", "))));
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        klein = tmp.path() + QStringLiteral("/klein");
        kennungsablage(klein);
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(klein, pakete, 1, &fehler), qPrintable(fehler));
    }

    // Killed at step k, started again: the menu on the complete store, and no temporary file, write test or
    // unpacked package is left. Several worlds at once, until a start runs to its end before its step comes.
    void jederSchritt() {
        Paketserver server(pakete);
        constexpr int zugleich = 4;  // the machine is shared
        bool ende = false;
        for (int von = 1; !ende && von < 400; von += zugleich) {
            std::vector<std::unique_ptr<Prozess>> erste, zweite;
            for (int k = von; k < von + zugleich; ++k)
                erste.push_back(starten(tmp.path() + QStringLiteral("/schritt%1").arg(k), QString(), server.host(), QString(), QString(), k));
            std::vector<Lauf> abgebrochen;
            for (auto& p : erste) abgebrochen.push_back(abwarten(*p));
            for (int k = von; k < von + zugleich; ++k)
                zweite.push_back(starten(tmp.path() + QStringLiteral("/schritt%1").arg(k), QString(), server.host(), QString()));
            for (int i = 0; i < zugleich; ++i) {
                const QString schritt = QStringLiteral("step %1").arg(von + i);
                const Lauf& a = abgebrochen[size_t(i)];
                // 86: the write layer ended it at its step; 0: the start was done before its step came.
                QVERIFY2(a.code == 86 || a.code == 0, qPrintable(schritt + QLatin1Char('\n') + a.zeilen.join(QLatin1Char('\n')) + a.fehlerausgabe));
                ende |= a.code == 0;
                danachGanz(schritt, abwarten(*zweite[size_t(i)]), tmp.path() + QStringLiteral("/schritt%1/leer").arg(von + i));
                if (QTest::currentTestFailed()) return;
            }
        }
        QVERIFY(ende);
    }

    // Killed at the download's very end, between its step that completes the store and the removal of its unpacked
    // packages: the next start finds the store complete, downloads nothing, and still leaves no Dabldown.
    void amEnde() {
        Paketserver server(pakete);
        const QString welt = tmp.path() + QStringLiteral("/amEnde");
        const Lauf a = abwarten(*starten(welt, QString(), server.host(), QString(), QString(), -1));
        QVERIFY2(a.code == 86 && QDir(welt + QStringLiteral("/leer")).entryList({QStringLiteral("dabldown")}, QDir::Dirs).size() == 1,
                 qPrintable(QString::number(a.code) + QLatin1Char('\n') + a.zeilen.join(QLatin1Char('\n')) + a.fehlerausgabe));
        const qsizetype anfragen = server.anfragen.size();
        danachGanz(QStringLiteral("at the end"), abwarten(*starten(welt, QString(), server.host(), QString())), welt + QStringLiteral("/leer"));
        QCOMPARE(server.anfragen.size(), anfragen);
    }
};

int main(int argc, char** argv) { return ausfuehren<TstAbbruch>(argc, argv); }

#include "tst_download_abbruch.moc"
