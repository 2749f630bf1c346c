// The data store download: the list's columns and texts, and the six steps against a small HTTP
// server on 127.0.0.1 serving the packed sample store and hostile packages.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "datastore/datenablage.h"
#include "datastore/entpacken.h"
#include "datastore/frmdatenablagedownload.h"
#include "datastore/herunterladen.h"
#include "datastore/paketliste.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/anwendung.h"
#include "platform/cp1252.h"
#include "platform/meldung.h"
#include "platform/warten.h"
#include "testumgebung.h"

namespace {

QByteArray zeile(int p, int n, long long groesse, const QByteArray& pfad) {
    return QStringLiteral("%1;%2;%3;").arg(p, 3).arg(n, 6).arg(groesse, 9).toLatin1() + pfad + "\r\n";
}

QStringList dateienUnter(const QString& ordner) {
    QStringList l;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(ordner).relativeFilePath(it.next());
    l.sort();
    return l;
}

}  // namespace

class TstDownload : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;  // the packed small store

    frmDatenAblageDownload* fenster() {
        auto* f = new frmDatenAblageDownload;
        f->Load();
        f->findChild<QTimer*>(QStringLiteral("Timer7"))->stop();  // the tests call the steps themselves
        return f;
    }
    void beginnen(const QString& ablage) {
        Meldung::protokollLeeren();
        Programm::zuruecksetzen();
        DatenablagePfad = ablage;
        ZielOrdner = ablage;
        AlternativPfad.clear();
    }
    QString frameTitel(frmDatenAblageDownload* f) { return f->findChild<QGroupBox*>(QStringLiteral("frmDaAbDown"))->title(); }
    QString label(frmDatenAblageDownload* f, const char* n) { return f->findChild<QLabel*>(QString::fromLatin1(n))->text(); }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Testumgebung::einrichten(tmp);
        Warten::setZeitfaktor(0.0001);
        Programm::testModus(true);
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "small sample store missing");
        pakete = tmp.path() + QStringLiteral("/pakete");
        QString fehler;
        QVERIFY2(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), pakete, 3, &fehler), qPrintable(fehler));
    }

    void zahlen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("blanks inside") << " 1 2x" << 12.0;
        QTest::newRow("field with semicolon") << "  3;" << 3.0;
        QTest::newRow("decimal point") << "1.5.2" << 1.5;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("tab and line feed") << "\t4\n2" << 42.0;
    }
    void zahlen() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Paketliste::zahl(text), wert);
    }

    void texte() {
        // elapsed times in both forms
        QCOMPARE(Paketliste::verstrichen(59.7, true), QStringLiteral("59 Sekunden bisher"));
        QCOMPARE(Paketliste::verstrichen(60, true), QStringLiteral("60 Sekunden bisher"));
        QCOMPARE(Paketliste::verstrichen(119.6, true), QStringLiteral("1 Minute, 59 Sekunden bisher"));
        QCOMPARE(Paketliste::verstrichen(125, false), QStringLiteral("2 Minuten, 5 Sekunden bisher"));
        QCOMPARE(Paketliste::verstrichen(3600, true), QStringLiteral("1 Std., 0 Min., 0 Sek. bisher"));
        QCOMPARE(Paketliste::verstrichen(3725.4, true), QStringLiteral("1 Std., 2 Min., 5 Sek. bisher"));
        QCOMPARE(Paketliste::verstrichen(3725.4, false), QStringLiteral("1 Std. 2 Min. 5 Sek. bisher"));
        // the count warning
        QVERIFY(Paketliste::anzahlWarnung(1).endsWith(QStringLiteral("von  1 !")));
        QVERIFY(Paketliste::anzahlWarnung(-1).endsWith(QStringLiteral("von -1 !")));
        // abbreviations
        const QString s39(39, QLatin1Char('a')), s40 = QStringLiteral("0123456789012345678901234567890123456789");
        QCOMPARE(Paketliste::kuerzen(s39, 39, 18, 18), s39);
        QCOMPARE(Paketliste::kuerzen(s40, 39, 18, 18), s40.left(18) + QStringLiteral("...") + s40.right(18));
        const QString s50(50, QLatin1Char('b')), s60 = QString(30, QLatin1Char('c')) + QString(30, QLatin1Char('d'));
        QCOMPARE(Paketliste::kuerzen(s50, 50, 20, 27), s50);
        QCOMPARE(Paketliste::kuerzen(s60, 50, 20, 27), s60.left(20) + QStringLiteral("...") + s60.right(27));
        // a line's columns, and a short one
        const Paketliste::Zeile z = Paketliste::zerlegen(QString::fromLatin1(zeile(7, 123, 4711, "wav3\\Amerika\\dg_amerika0.wav")).chopped(2));
        QCOMPARE(z.paket, 7);
        QCOMPARE(z.datei, 123LL);
        QCOMPARE(z.groesse, 4711LL);
        QCOMPARE(z.pfad, QStringLiteral("wav3\\Amerika\\dg_amerika0.wav"));
        QCOMPARE(Paketliste::ordnerPraefixe(z.pfad), (QStringList{QStringLiteral("wav3\\"), QStringLiteral("wav3\\Amerika\\")}));
        QVERIFY(!Paketliste::zerlegen(QStringLiteral("  1;   1;")).vollstaendig);
    }

    void pfade_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("sicher");
        QTest::newRow("plain") << "wav\\Tür.wav" << true;
        QTest::newRow("slash") << "wav/x.wav" << true;
        QTest::newRow("up") << "..\\..\\x" << false;
        QTest::newRow("up inside") << "a\\..\\..\\b" << false;
        QTest::newRow("drive") << "C:\\x" << false;
        QTest::newRow("unc") << "\\\\srv\\x" << false;
        QTest::newRow("root") << "\\x" << false;
        QTest::newRow("absolute") << "/etc/x" << false;
        QTest::newRow("dot") << "a\\.\\b" << false;
        QTest::newRow("empty part") << "a\\\\b" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("control") << "a\x01" << false;
    }
    void pfade() {
        QFETCH(QString, pfad);
        QFETCH(bool, sicher);
        QCOMPARE(Paketliste::pfadSicher(pfad), sicher);
    }

    void paketeSindReproduzierbar() {
        const QString noch = tmp.path() + QStringLiteral("/pakete2");
        QVERIFY(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), noch, 3));
        for (const QString& n : {QStringLiteral("QZ3DG.zip"), QStringLiteral("QZ3DG.lst"), QStringLiteral("DV1.zip"), QStringLiteral("DV3.zip")})
            QCOMPARE(Testumgebung::leseDatei(noch + QLatin1Char('/') + n), Testumgebung::leseDatei(pakete + QLatin1Char('/') + n));
        const QByteArray lst = Testumgebung::leseDatei(pakete + QStringLiteral("/QZ3DG.lst"));
        const QList<QByteArray> zeilen = lst.trimmed().split('\n');
        const QString letzte = Cp1252::dekodieren(zeilen.last().trimmed());
        QCOMPARE(Paketliste::paketAnzahl(letzte), 3);
        QCOMPARE(Paketliste::dateiAnzahl(letzte), static_cast<long long>(zeilen.size()));
        QVERIFY(lst.contains(Cp1252::kodieren(QStringLiteral("wav\\Tür.wav"))));
    }

    // The small store into an empty folder, step by step.
    void ganzerDownload() {
        Paketserver server(pakete);
        Herunterladen::setQuelleHost(server.host());
        const QString ablage = tmp.path() + QStringLiteral("/leer/QZ3DaAb/");
        QDir().mkpath(ablage);
        beginnen(ablage);
        frmDatenAblageDownload* f = fenster();
        QVERIFY(f->da1OrdnerAnlegen());
        QVERIFY(f->da2paketeholen());
        QCOMPARE(label(f, "Label11"), QStringLiteral("3 von 3 Dateien heruntergeladen."));
        QCOMPARE(server.anfragen, (QStringList{QStringLiteral("QZ3DG.zip"), QStringLiteral("DV1.zip"), QStringLiteral("DV2.zip"),
                                               QStringLiteral("DV3.zip")}));
        QVERIFY(f->da3auspacken());
        QVERIFY(f->da4anordnen());
        QCOMPARE(f->da5einsortieren(), 0);
        QCOMPARE(frameTitel(f), QStringLiteral("Datenablage komplett!"));
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Dabldown")) && !QFileInfo::exists(ablage + QStringLiteral("dabldown")));
        QVERIFY(QFileInfo::exists(ablage + QStringLiteral("QZ3DG.lst")));
        QStringList erwartet = dateienUnter(QStringLiteral(KH_TESTSTORE));
        erwartet.removeIf([](const QString& s) { return s.startsWith(QLatin1Char('.')); });
        QStringList da = dateienUnter(ablage);
        da.removeAll(QStringLiteral("QZ3DG.lst"));
        QCOMPARE(da, erwartet);
        for (const QString& d : erwartet)
            QVERIFY2(Testumgebung::leseDatei(ablage + d) == Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/") + d), qPrintable(d));
        QVERIFY(QFileInfo::exists(ablage + QStringLiteral("wav/Tür.wav")));
        f->Unload();
    }

    void feindlichePakete() {
        const QString ordner = tmp.path() + QStringLiteral("/feind");
        const QString ablage = tmp.path() + QStringLiteral("/feindablage/");
        QDir().mkpath(ordner);
        QDir().mkpath(ablage);
        QDir().mkpath(tmp.path() + QStringLiteral("/draussen"));
        QFile::link(tmp.path() + QStringLiteral("/draussen"), ablage + QStringLiteral("verweis"));
        const QByteArray gut = "gut", klein = "x";
        QByteArray liste;
        liste += zeile(1, 1, 3, "..\\..\\x");
        liste += zeile(1, 2, 3, "C:\\x");
        liste += zeile(1, 3, 3, "\\\\srv\\x");
        liste += zeile(1, 4, 3, "\\x");
        liste += QByteArray("  1;     5;        3;") + "\r\n";          // 21 characters: no path
        liste += QByteArray("  1;     6;") + "\r\n";                    // shorter
        liste += zeile(1, 7, 3, "verweis\\y");                          // through a link out of the store
        liste += QByteArray("  a;     8;        3;buchstaben.txt\r\n");  // letters in a number field
        liste += zeile(1, 9, 3, "fehlt.txt");                           // no such entry
        liste += zeile(1, 10, 99, "falschegroesse.txt");                // wrong size
        liste += zeile(2, 11, 3, "ordner\\gut.txt");                    // the one good file
        liste += zeile(2, 12, 1, "bombe.txt");                          // unpacks to far more
        liste += zeile(3, 13, 3, "crc.txt");                            // bad CRC
        liste += zeile(3, 14, 3, "letzte.txt");
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/QZ3DG.zip"), {{"QZ3DG.lst", liste, {}}}));
        QList<Paketbauer::Eintrag> eins;
        for (int n : {1, 2, 3, 4, 5, 7, 10}) eins.append({"D" + QByteArray::number(n) + ".qz3", gut, {}});
        eins.append({"../evil", gut, {}});
        eins.append({"/abs", gut, {}});
        eins.append({"a\\..\\..\\b", gut, {}});
        eins.append({"D9link.qz3", {}, "/etc/passwd"});
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV1.zip"), eins));
        QList<Paketbauer::Eintrag> zwei{{"D11.qz3", gut, {}}, {"D12.qz3", QByteArray(40 * 1024 * 1024, '\0'), {}}};
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV2.zip"), zwei));
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV3.zip"), {{"D13.qz3", "crc", {}}, {"D14.qz3", "end", {}}}, false));
        // Break the CRC of D13 in the stored archive: its data "crc" becomes "crC".
        QByteArray z = Testumgebung::leseDatei(ordner + QStringLiteral("/DV3.zip"));
        const int stelle = z.indexOf("crc");
        QVERIFY(stelle > 0);
        z[stelle + 2] = 'C';
        Testumgebung::schreibeDatei(ordner + QStringLiteral("/DV3.zip"), z);

        Paketserver server(ordner);
        Herunterladen::setQuelleHost(server.host());
        beginnen(ablage);
        frmDatenAblageDownload* f = fenster();
        QVERIFY(f->da1OrdnerAnlegen());
        QVERIFY(f->da2paketeholen());
        QVERIFY(f->da3auspacken());
        QVERIFY(f->da4anordnen());
        const int fehler = f->da5einsortieren();
        QCOMPARE(fehler, 12);  // all but "ordner\gut.txt" and "letzte.txt"
        QCOMPARE(Testumgebung::leseDatei(ablage + QStringLiteral("ordner/gut.txt")), gut);
        QCOMPARE(Testumgebung::leseDatei(ablage + QStringLiteral("letzte.txt")), QByteArray("end"));
        for (const char* weg : {"crc.txt", "bombe.txt", "falschegroesse.txt", "buchstaben.txt"})
            QVERIFY2(!QFileInfo::exists(ablage + QString::fromLatin1(weg)), weg);
        QVERIFY(frameTitel(f) != QStringLiteral("Datenablage komplett!"));
        QVERIFY(dateienUnter(tmp.path() + QStringLiteral("/draussen")).isEmpty());
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/evil")) && !QFileInfo::exists(QStringLiteral("/abs")));
        for (const QString& d : dateienUnter(tmp.path()))
            QVERIFY2(!d.contains(QStringLiteral("evil")) && !d.endsWith(QStringLiteral("/x")) && !d.endsWith(QStringLiteral("/b")), qPrintable(d));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Dabldown")));
        QVERIFY(!Programm::beendet());
        f->Unload();
    }

    void fehlerBeimHerunterladen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        const QString paket = QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht, oder es wurde nach einem ungültigen Dateinamen gesucht!");
        const QString liste = QStringLiteral("Fehler beim Download einer wichtigen Datei: Eventuell ist die Internetverbindung gestört oder unterbrochen oder der Server antwortet nicht.");
        QTest::newRow("404 on DV2") << "404" << paket;
        QTest::newRow("cut-off body") << "cut" << paket;
        QTest::newRow("refused port") << "port" << liste;
        QTest::newRow("no host set") << "leer" << liste;
    }
    void fehlerBeimHerunterladen() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        Paketserver server(pakete);
        if (art == QLatin1String("404")) server.fehlend << QStringLiteral("DV2.zip");
        if (art == QLatin1String("cut")) server.abgeschnitten << QStringLiteral("DV2.zip");
        QString host = server.host();
        if (art == QLatin1String("port")) {
            QTcpServer frei;
            frei.listen(QHostAddress::LocalHost);
            host = QStringLiteral("127.0.0.1:%1").arg(frei.serverPort());
        }
        if (art == QLatin1String("leer")) host.clear();
        Herunterladen::setQuelleHost(host);
        const QString ablage = tmp.path() + QStringLiteral("/fehler_") + art + QLatin1Char('/');
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        QVERIFY(!f->da2paketeholen());
        QVERIFY(Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);  // its message and no closing question
        QCOMPARE(Meldung::protokoll()[0].text, meldung);
        QVERIFY(!f || !f->istGeladen());
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("DV2.zip")));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("DV2.zip.teil")));
    }

    void kandidaten() {
        const QString a = tmp.path() + QStringLiteral("/k_alle"), b = tmp.path() + QStringLiteral("/k_lokal"),
                      c = tmp.path() + QStringLiteral("/k_oeffentlich");
        QDir().mkpath(c + QStringLiteral("/Documents"));
        QDir().mkpath(a);
        QFile(a).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        qputenv("ALLUSERSPROFILE", (a + QStringLiteral("/gibtsnicht")).toLocal8Bit());
        qputenv("LOCALAPPDATA", (b + QStringLiteral("/gibtsnicht")).toLocal8Bit());
        qputenv("PUBLIC", c.toLocal8Bit());
        // A user's own tst.txt stays untouched by the write test.
        Testumgebung::schreibeDatei(c + QStringLiteral("/Documents/tst.txt"), "meins");
        beginnen(tmp.path() + QStringLiteral("/egal/"));
        frmDatenAblageDownload* f = fenster();
        QVERIFY(f->daPfadErmitteln());
        QCOMPARE(ZielOrdner, c + QStringLiteral("/Documents/QZ3DaAb/"));
        QCOMPARE(frameTitel(f), QStringLiteral("Datenablage herunterladen  nach: ") + ZielOrdner);
        QCOMPARE(Testumgebung::leseDatei(c + QStringLiteral("/Documents/tst.txt")), QByteArray("meins"));
        QCOMPARE(QDir(c + QStringLiteral("/Documents")).entryList(QDir::Files), QStringList{QStringLiteral("tst.txt")});
        f->Unload();
        qunsetenv("ALLUSERSPROFILE");
        qunsetenv("LOCALAPPDATA");
        qunsetenv("PUBLIC");
    }

    // A store that differs from the target only in letter case: the write test runs, the settings file is not copied onto itself.
    void zielNurInGrossschreibungAnders() {
        const QString ablage = tmp.path() + QStringLiteral("/Fall/QZ3DaAb/");
        QDir().mkpath(ablage);
        Testumgebung::schreibeDatei(ablage + QStringLiteral("vzrb.dem"), "lehrer");
        beginnen(ablage);
        ZielOrdner = tmp.path() + QStringLiteral("/Fall/qz3daab/");
        frmDatenAblageDownload* f = fenster();
        QVERIFY(f->da1OrdnerAnlegen());
        QCOMPARE(ZielOrdner, ablage);
        QCOMPARE(Testumgebung::leseDatei(ablage + QStringLiteral("vzrb.dem")), QByteArray("lehrer"));
        QCOMPARE(QDir(ablage).entryList(QDir::Files), QStringList{QStringLiteral("vzrb.dem")});
        QCOMPARE(frameTitel(f), QStringLiteral("Datenablage herunterladen nach: ") + ablage);
        f->Unload();
    }

    void schliessenWaehrendEinesSchritts() {
        const QString ablage = tmp.path() + QStringLiteral("/schliessen/");
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        Meldung::antwortenVorgeben({vbNo});
        QTimer::singleShot(0, f, [&] { f->close(); });
        QVERIFY(f->da1OrdnerAnlegen());  // No: the step goes on
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage: ACHTUNG!"));
        QVERIFY(f->istGeladen());
        Meldung::antwortenVorgeben({vbYes});
        QTimer::singleShot(0, f, [&] { f->close(); });
        QVERIFY(!f->da1OrdnerAnlegen());  // Yes: the program ends inside the step
        QVERIFY(Programm::beendet());
    }
};

QTEST_MAIN(TstDownload)
#include "tst_download.moc"
