// The data store download: the list's columns and texts, and the six steps against a small HTTP
// server on 127.0.0.1 serving the packed sample store, hostile packages and a small store whose every
// write fails in turn.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/mdlsystem.h"
#include "datastore/datenablage.h"
#include "datastore/downloadsperre.h"
#include "datastore/entpacken.h"
#include "datastore/frmdatenablagedownload.h"
#include "datastore/frmpfad.h"
#include "datastore/frmverpfad.h"
#include "datastore/herunterladen.h"
#include "datastore/hintergrundentpacken.h"
#include "datastore/paketliste.h"
#include "pakete/paketbauer.h"
#include "pakete/paketserver.h"
#include "platform/speichern.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/cp1252.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "platform/warten.h"
#include "programmversion.h"
#include "testumgebung.h"

namespace {

QByteArray zeile(int p, int n, long long groesse, const QByteArray& pfad) {
    return QStringLiteral("%1;%2;%3;").arg(p, 3).arg(n, 6).arg(groesse, 9).toLatin1() + pfad + "\r\n";
}

// A time scale for one test, so that the scene's intervals differ: 1000, 500 and 200 ms stay apart.
struct Zeitfaktor {
    explicit Zeitfaktor(double f) { Warten::setZeitfaktor(f); }
    ~Zeitfaktor() { Warten::setZeitfaktor(0.0001); }
};

}  // namespace

class TstDownload : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString pakete;  // the packed small store
    QString klein, kleinPakete;  // a store of a dozen files and its one package

    // Steps 1 to 5 as the window's timer runs them: true when all went through.
    bool durchlauf(const QString& ablage) {
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        const bool gut = f->da1OrdnerAnlegen() && f->da2paketeholen() && f->da3auspacken() && f->da4anordnen() && f->da5einsortieren() == 0;
        if (f && f->istGeladen()) schliessen(f);
        return gut;
    }
    // How many steps of the write layer one download of the small store takes.
    int schritteKlein() {
        static int n = 0;
        if (n == 0) {
            Paketserver server(kleinPakete);
            Herunterladen::setQuelleHost(server.host());
            const QString ablage = tmp.path() + QStringLiteral("/klein_zaehlen/");
            QDir().mkpath(ablage);
            Speichern::setFehlerhaken(0);
            if (durchlauf(ablage)) n = Speichern::schritteSeitHaken();
        }
        return n;
    }
    // Every file in the store is whole: byte for byte the store's own, the list, a package or an unpacked
    // entry of the list. No temporary file is left.
    void ganzOderFehlend(const QString& ablage) {
        QHash<QString, QString> eintraege;  // "D<n>.qz3" -> path in the store
        QStringList zeilen;
        QVERIFY(Paketliste::lesen(kleinPakete + QStringLiteral("/QZ3DG.lst"), zeilen));
        for (const QString& z : zeilen) {
            const Paketliste::Zeile t = Paketliste::zerlegen(z);
            eintraege.insert(QStringLiteral("D%1.qz3").arg(t.datei), QString(t.pfad).replace(QLatin1Char('\\'), QLatin1Char('/')));
        }
        static const QRegularExpression entpackt(QStringLiteral("^dabldown/DV1/(D\\d+\\.qz3)$"), QRegularExpression::CaseInsensitiveOption);
        for (const QString& d : Testumgebung::dateienUnter(ablage)) {
            if (d.endsWith(QLatin1String(".kritzelhafen.sperre"))) continue;
            QVERIFY2(!d.contains(QLatin1String(".kritzelhafen.")), qPrintable(d));
            QString quelle = klein + QLatin1Char('/') + d;
            if (const QRegularExpressionMatch m = entpackt.match(d); m.hasMatch())
                quelle = klein + QLatin1Char('/') + eintraege.value(m.captured(1));
            else if (d.startsWith(QLatin1String("QZ3DG.")) || d.startsWith(QLatin1String("DV")))
                quelle = kleinPakete + QLatin1Char('/') + d;
            QVERIFY2(QFileInfo::exists(quelle) && Testumgebung::leseDatei(ablage + d) == Testumgebung::leseDatei(quelle), qPrintable(d));
        }
    }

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
    // Every folder below a folder, as sorted relative paths; dot folders at its top left out.
    static QStringList ordnerUnter(const QString& ordner) {
        QStringList l;
        QDirIterator it(ordner, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString r = QDir(ordner).relativeFilePath(it.next());
            if (!r.startsWith(QLatin1Char('.'))) l << r;
        }
        l.sort();
        return l;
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
        klein = tmp.path() + QStringLiteral("/klein");
        for (QString d : frmStart::Musterdateien())
            Testumgebung::schreibeDatei(klein + QLatin1Char('/') + d.replace(QLatin1Char('\\'), QLatin1Char('/')), "Kennung " + d.toUtf8());
        Testumgebung::schreibeDatei(klein + QStringLiteral("/wav/lang.wav"), QByteArray(150000, 'w'));  // three writes
        Testumgebung::schreibeDatei(klein + QStringLiteral("/Lizenzen.txt"), "frei");
        kleinPakete = tmp.path() + QStringLiteral("/pakete_klein");
        QVERIFY2(Paketbauer::packen(klein, kleinPakete, 1, &fehler), qPrintable(fehler));
        DatenablageFensterRegistrieren();
        // The backdrop and the main menu as plain windows: the tests look only at which come up.
        for (const QString& n : {QStringLiteral("Temp"), QStringLiteral("Haupt")})
            Formular::registrieren(n, [n] { return new Formular(n); });
    }
    void init() {
        for (const QString& n : {QStringLiteral("Temp"), QStringLiteral("Haupt")})
            if (Formular* w = Formular::finden(n)) w->Unload();
        QTest::qWait(0);
    }
    // The scene, tick by tick: "5*15 1*2" lets Timer5 time out 15 times, then Timer1 twice; "F" ends the steps.
    static void ticken(frmDatenAblageDownload* f, const QString& schritte) {
        for (const QString& s : schritte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (s == QLatin1String("F")) {
                f->DownloadFertig = true;
                continue;
            }
            const QStringList t = s.split(QLatin1Char('*'));
            auto* timer = f->findChild<QTimer*>(QStringLiteral("Timer") + t[0]);
            for (int i = 0, n = t.size() > 1 ? t[1].toInt() : 1; i < n; ++i) QMetaObject::invokeMethod(timer, "timeout");
        }
    }
    static QString timerAn(QObject* f) {
        QString an;
        for (int i = 1; i <= 9; ++i)
            if (f->findChild<QTimer*>(QStringLiteral("Timer%1").arg(i))->isActive()) an += QString::number(i);
        return an;
    }
    static Bild* bild(QObject* f, const QString& name) { return f->findChild<Bild*>(name); }
    static Bild* bild(QObject* f, const char* name, int i) { return bild(f, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)); }
    static int spalte(const QWidget* w) { return (w->x() - 70) / 48 + 1; }
    // What the scene shows: every picture's place, visibility and picture, the timers and the caption.
    static QStringList stand(QWidget* f) {
        QStringList s{f->windowTitle()};
        for (const QWidget* w : f->findChildren<QWidget*>())
            if (const auto* b = dynamic_cast<const Bild*>(w))
                s << QStringLiteral("%1 %2,%3 %4 %5").arg(b->objectName()).arg(b->x()).arg(b->y()).arg(b->isVisibleTo(f)).arg(b->Picture().cacheKey());
        for (const QTimer* t : f->findChildren<QTimer*>()) s << QStringLiteral("%1 %2 %3").arg(t->objectName()).arg(t->isActive()).arg(t->interval());
        return s;
    }
    // Closing a scene window without the question: the steps count as done.
    static void schliessen(frmDatenAblageDownload* f) {
        f->DownloadFertig = true;
        f->Unload();
    }
    static bool geladen(const char* name) {
        Formular* w = Formular::finden(QString::fromLatin1(name));
        return w && w->istGeladen();
    }
    static QString registrywert() {
        QVariant v;
        RegWertLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), v);
        return v.toString();
    }

    // First start: the dialog, then the whole download on its own timer, its end, the backdrop and the menu.
    void ersterStart_data() {
        QTest::addColumn<QString>("eingabe");   // @ the test folder
        QTest::addColumn<QString>("ergebnis");  // "lokal", "zentral" (downloaded there), "schon" (a complete store there), "meldung",
                                                // "freigabe" (the folder is the mount point of a share that is not mounted)
        QTest::newRow("empty entry") << "" << "lokal";
        QTest::newRow("only blanks") << "   " << "lokal";
        QTest::newRow("central folder") << " @/zentral " << "zentral";
        QTest::newRow("central folder with separator") << "@/zentral/" << "zentral";
        QTest::newRow("complete central store") << "@/schon" << "schon";
        QTest::newRow("parent missing") << "@/neu/und/neu" << "meldung";
        QTest::newRow("relative name") << "zentral" << "meldung";
        QTest::newRow("share name") << "\\\\server\\Daten" << "meldung";
        QTest::newRow("mount point of a share not mounted") << "@/zentral" << "freigabe";
        QTest::newRow("below the mount point of a share not mounted") << "@/zentral/kritzelhafen" << "freigabe";
    }
    void ersterStart() {
        QFETCH(QString, eingabe);
        QFETCH(QString, ergebnis);
        Paketserver server(pakete);
        Herunterladen::setQuelleHost(server.host());
        QTemporaryDir t;
        const QString lokal = t.path() + QStringLiteral("/lokal/QZ3DaAb/");
        QDir().mkpath(lokal);
        QDir().mkpath(t.path() + QStringLiteral("/alle"));
        qputenv("ALLUSERSPROFILE", (t.path() + QStringLiteral("/alle")).toLocal8Bit());
        Testumgebung::schreibeDatei(lokal + QStringLiteral("vzrb.dem"), "lokal");
        if (ergebnis == QLatin1String("schon")) {
            QVERIFY(!Testumgebung::ablageKopieren(t, QStringLiteral("schon")).isEmpty());
            Testumgebung::schreibeDatei(t.path() + QStringLiteral("/schon/vzrb.dem"), "schule");
        }
        const QString zentral = QFileInfo(t.path()).canonicalFilePath() + QStringLiteral("/zentral");
        if (ergebnis == QLatin1String("freigabe")) {
            QDir().mkpath(zentral);
            Testumgebung::schreibeDatei(t.path() + QStringLiteral("/system/etc/fstab"), "//server/kritzel " + zentral.toUtf8() + " cifs defaults 0 0\n");
            Testumgebung::schreibeDatei(t.path() + QStringLiteral("/system/proc/self/mountinfo"), "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
            qputenv("KH_EINHAENGWURZEL", (t.path() + QStringLiteral("/system")).toLocal8Bit());
        }
        const auto eingehaengt = qScopeGuard([] { qunsetenv("KH_EINHAENGWURZEL"); });
        beginnen(lokal);
        ZielOrdner.clear();
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"),
                         QStringLiteral("default"), false, true);
        QPointer<Formular> dialog = Formular::holen(QStringLiteral("frmVerPfad"));
        dialog->Show();
        // In the middle of the screen (give or take its frame), not over the start window's corner.
        QVERIFY((dialog->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength() <= 6);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtpfadzrbvorschlag"))->text(), lokal);
        auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("txtpfadsoll"));
        QVERIFY(feld->text().isEmpty());
        eingabe.replace(QLatin1Char('@'), t.path());
        feld->setText(eingabe);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(feld->text(), eingabe.trimmed());

        if (ergebnis == QLatin1String("meldung") || ergebnis == QLatin1String("freigabe")) {
            QVERIFY(dialog && dialog->istGeladen());
            QCOMPARE(Meldung::protokoll().size(), 1);
            if (ergebnis == QLatin1String("freigabe")) {
                QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Freigabe nicht eingehängt"));
                QVERIFY(Meldung::protokoll()[0].text.contains(QStringLiteral("Freigabe: //server/kritzel\r\nEinhängepunkt: ") + zentral + QStringLiteral("\r\n")));
                QCOMPARE(QDir(zentral).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
            } else {
                QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Pfadangabe prüfen!"));
            }
            QCOMPARE(registrywert(), lokal);
            QVERIFY(AlternativPfad.isEmpty());
            QCOMPARE(DatenablagePfad, lokal);
            QVERIFY(!geladen("frmDatenAblageDownload"));
            dialog->Unload();
            return;
        }
        QVERIFY(!dialog || !dialog->istGeladen());
        const QString ziel = ergebnis == QLatin1String("lokal") ? lokal : t.path() + QLatin1Char('/') + ergebnis + QLatin1Char('/');
        QCOMPARE(DatenablagePfad, ziel);
        QCOMPARE(AlternativPfad, ergebnis == QLatin1String("lokal") ? QString() : ziel);
        QCOMPARE(registrywert(), ziel);
        if (ergebnis == QLatin1String("schon")) {
            // Its settings are the school's: they stay.
            QVERIFY(!geladen("frmDatenAblageDownload"));
            QCOMPARE(Testumgebung::leseDatei(ziel + QStringLiteral("vzrb.dem")), QByteArray("schule"));
            QVERIFY(server.anfragen.isEmpty());
            return;
        }
        QVERIFY(geladen("frmDatenAblageDownload"));
        QTRY_VERIFY_WITH_TIMEOUT(geladen("Haupt"), 60000);
        QVERIFY(geladen("Temp"));
        QVERIFY(!geladen("frmDatenAblageDownload"));
        QVERIFY(frmStart::DatenablageKomplett());
        QVERIFY(!Programm::beendet());
        QVERIFY(Meldung::protokoll().isEmpty());
        qunsetenv("ALLUSERSPROFILE");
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

    // A file is sorted in only from a complete line with a safe path, and only a plain unpacked file of the listed size.
    void einsortierbar_data() {
        QTest::addColumn<bool>("vollstaendig");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<long long>("groesse");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<bool>("gut");
        const QString p = QStringLiteral("wav3\\A\\dg_affe.wav");
        QTest::newRow("passt") << true << p << 5LL << "datei" << true;
        QTest::newRow("Zeile unvollstaendig") << false << p << 5LL << "datei" << false;
        QTest::newRow("Pfad nach oben") << true << "..\\x.wav" << 5LL << "datei" << false;
        QTest::newRow("Pfad absolut") << true << "/etc/x" << 5LL << "datei" << false;
        QTest::newRow("Groesse kleiner") << true << p << 4LL << "datei" << false;
        QTest::newRow("Groesse groesser") << true << p << 6LL << "datei" << false;
        QTest::newRow("Quelle fehlt") << true << p << 5LL << "fehlt" << false;
        QTest::newRow("Quelle ist Verweis") << true << p << 5LL << "verweis" << false;
        QTest::newRow("Quelle ist Ordner") << true << p << 0LL << "ordner" << false;
    }
    void einsortierbar() {
        QFETCH(bool, vollstaendig);
        QFETCH(QString, pfad);
        QFETCH(long long, groesse);
        QFETCH(QString, quelle);
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("datei")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("12345") == 5);
        f.close();
        QVERIFY(QFile::link(f.fileName(), d.filePath(QStringLiteral("verweis"))));
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("ordner")));
        Paketliste::Zeile z;
        z.vollstaendig = vollstaendig;
        z.pfad = pfad;
        z.groesse = groesse;
        QTEST(Paketliste::einsortierbar(z, d.filePath(quelle)), "gut");
    }

    void paketeSindReproduzierbar() {
        // Packed again from relative paths, as an administrator types them: the same bytes.
        const QString noch = tmp.path() + QStringLiteral("/pakete2");
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        const bool gepackt = Paketbauer::packen(QDir::current().relativeFilePath(QStringLiteral(KH_TESTSTORE)), QStringLiteral("pakete2"), 3);
        QDir::setCurrent(vorher);
        QVERIFY(gepackt);
        for (const QString& n : {QStringLiteral("QZ3DG.zip"), QStringLiteral("QZ3DG.lst"), QStringLiteral("DV1.zip"), QStringLiteral("DV3.zip")})
            QCOMPARE(Testumgebung::leseDatei(noch + QLatin1Char('/') + n), Testumgebung::leseDatei(pakete + QLatin1Char('/') + n));
        const QByteArray lst = Testumgebung::leseDatei(pakete + QStringLiteral("/QZ3DG.lst"));
        const QList<QByteArray> zeilen = lst.trimmed().split('\n');
        const QString letzte = Cp1252::dekodieren(zeilen.last().trimmed());
        QCOMPARE(Paketliste::paketAnzahl(letzte), 3);
        QCOMPARE(Paketliste::dateiAnzahl(letzte), static_cast<long long>(zeilen.size()));
        QVERIFY(lst.contains(Cp1252::kodieren(QStringLiteral("wav\\Tür.wav"))));
    }

    // What a power cut leaves in a store (temporary files, a half-made account folder with what is in it, locks)
    // is never packed, so that no download makes it again: the same list as without it.
    void resteWerdenNichtGepackt() {
        const QString ablage = tmp.path() + QStringLiteral("/mit_resten");
        for (const QString& d : Testumgebung::dateienUnter(klein))
            Testumgebung::schreibeDatei(ablage + QLatin1Char('/') + d, Testumgebung::leseDatei(klein + QLatin1Char('/') + d));
        for (const char* rest : {"wav/.kritzelhafen.A.wav.77-1f.neu", "data/Musterklasse/.kritzelhafen.Tom.77-2e.neu/Tom.lg0",
                                 "data/Musterklasse/.kritzelhafen.Tom.77-2e.neu/unten/Text1.rtf", "data/Musterklasse/.kritzelhafen.sperre",
                                 ".kritzelhafen.download"})
            Testumgebung::schreibeDatei(ablage + QLatin1Char('/') + QString::fromLatin1(rest), "rest");
        QVERIFY(QDir().mkpath(ablage + QStringLiteral("/data/Musterklasse/.kritzelhafen.Leer.77-3d.neu/leer")));
        const QString aus = tmp.path() + QStringLiteral("/pakete_reste");
        QString fehler;
        QVERIFY2(Paketbauer::packen(ablage, aus, 1, &fehler), qPrintable(fehler));
        QCOMPARE(Testumgebung::leseDatei(aus + QStringLiteral("/QZ3DG.lst")), Testumgebung::leseDatei(kleinPakete + QStringLiteral("/QZ3DG.lst")));
    }

    // What a cut-off download or first start left in the store's folder: the download's own leftovers go, and
    // of the write tests and the teacher settings what provably nobody writes any more; all else stays.
    void resteEntfernen_data() {
        QTest::addColumn<QString>("name");   // <H> this computer's part of a write test's name; <T> a process that ended, <L> a running one
        QTest::addColumn<bool>("alt");       // made before this program started
        QTest::addColumn<bool>("gesperrt");  // another workstation holds the folder's lock
        QTest::addColumn<bool>("benutzt");   // a living process holds the file itself, as a running write test does
        QTest::addColumn<bool>("bleibt");
        QTest::newRow("unpacked packages") << "dabldown/DV1/D2.qz3" << true << false << false << false;
        QTest::newRow("a package's temporary file") << ".kritzelhafen.DV2.zip.<T>-ab.neu" << false << false << false << false;
        QTest::newRow("the list's temporary file") << ".kritzelhafen.QZ3DG.lst.<T>-ab.neu" << false << false << false << false;
        QTest::newRow("the settings' temporary file") << ".kritzelhafen.vzrb.dem.<T>-ab.neu" << false << false << false << false;
        QTest::newRow("the settings' temporary file, their write under way") << ".kritzelhafen.vzrb.dem.<T>-ab.neu" << true << true << false << true;
        QTest::newRow("an ended write test") << "check-<H>-<T>-0123abcd.tst" << true << false << false << false;
        QTest::newRow("an ended write test's temporary file") << ".kritzelhafen.check-<H>-<T>-0123abcd.tst.<T>-ab.neu" << true << false << false << false;
        QTest::newRow("a running write test") << "check-<H>-<L>-0123abcd.tst" << true << false << false << true;
        QTest::newRow("a write test of a computer cloned from this one, running")
            << "check-<H>-<T>-0123abcd.tst" << true << false << true << true;
        QTest::newRow("another computer's write test") << "check-<H>x-<T>-0123abcd.tst" << true << false << false << true;
        QTest::newRow("a write test since this program started") << "check-<H>-<T>-0123abcd.tst" << false << false << false << true;
        QTest::newRow("another file's temporary file") << ".kritzelhafen.Notizen.txt.<T>-ab.neu" << true << false << false << true;
        QTest::newRow("a school's file of a like name") << "check.tst" << true << false << false << true;
    }
    void resteEntfernen() {
        QFETCH(QString, name);
        QFETCH(bool, alt);
        QFETCH(bool, gesperrt);
        QFETCH(bool, benutzt);
        QFETCH(bool, bleibt);
        static const QRegularExpression test(QStringLiteral("^check-(.*)-[0-9]+-[0-9a-f]{8}\\.tst$"));
        const QRegularExpressionMatch eigen = test.match(Testdateiname(QStringLiteral("check"), QStringLiteral(".tst")));
        QVERIFY(eigen.hasMatch());
        const pid_t tot = ::fork();
        if (tot == 0) ::_exit(0);
        QVERIFY(tot > 0 && ::waitpid(tot, nullptr, 0) == tot);
        name.replace(QStringLiteral("<H>"), eigen.captured(1)).replace(QStringLiteral("<T>"), QString::number(tot));
        name.replace(QStringLiteral("<L>"), QString::number(QCoreApplication::applicationPid()));
        const QString ablage = Testumgebung::neuerOrdner(tmp);
        const QString datei = ablage + QLatin1Char('/') + name;
        Testumgebung::schreibeDatei(datei, "rest");
        const timespec vorher[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        if (alt) QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(datei).constData(), vorher, 0), 0);
        std::optional<Testumgebung::FremdeSperre> sperre;
        if (gesperrt) QVERIFY(sperre.emplace(ablage).gehalten());
        const int halter = benutzt ? Speichern::sperrdateiOeffnen(datei) : -1;
        const auto zu = qScopeGuard([halter] { if (halter >= 0) ::close(halter); });
        if (benutzt) QCOMPARE(Speichern::sperreVersuchen(halter), Speichern::Versuch::Erhalten);
        DownloadresteEntfernen(ablage);
        QCOMPARE(QFileInfo::exists(ablage + QLatin1Char('/') + name.section(QLatin1Char('/'), 0, 0)), bleibt);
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
        QStringList erwartet = Testumgebung::dateienUnter(QStringLiteral(KH_TESTSTORE));
        // markers of the run command and the write layer's locks are no part of the store
        erwartet.removeIf([](const QString& s) { return s.startsWith(QLatin1Char('.')) || Speichern::eigeneDatei(QFileInfo(s).fileName()); });
        QStringList da = Testumgebung::dateienUnter(ablage);
        da.removeAll(QStringLiteral("QZ3DG.lst"));
        QCOMPARE(da, erwartet);
        for (const QString& d : erwartet)
            QVERIFY2(Testumgebung::leseDatei(ablage + d) == Testumgebung::leseDatei(QStringLiteral(KH_TESTSTORE "/") + d), qPrintable(d));
        QVERIFY(QFileInfo::exists(ablage + QStringLiteral("wav/Tür.wav")));
        // Its folders too, the empty class among them.
        QVERIFY(QFileInfo(QStringLiteral(KH_TESTSTORE "/Klassen/3c")).isDir());
        QCOMPARE(ordnerUnter(ablage), ordnerUnter(QStringLiteral(KH_TESTSTORE)));
        f->Unload();
    }

    // Lines and entries that would write outside the store or are no plain file are refused one by one; the rest is sorted in.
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
        liste += zeile(2, 12, 0, "leer\\");                             // an empty folder
        liste += zeile(2, 13, 0, "..\\raus\\");                         // a folder outside
        liste += zeile(3, 14, 3, "letzte.txt");
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/QZ3DG.zip"), {{"QZ3DG.lst", liste, {}}}));
        QList<Paketbauer::Eintrag> eins;
        for (int n : {1, 2, 3, 4, 5, 7, 10}) eins.append({"D" + QByteArray::number(n) + ".qz3", gut, {}});
        eins.append({"../evil", gut, {}});
        eins.append({"/abs", gut, {}});
        eins.append({"a\\..\\..\\b", gut, {}});
        eins.append({"D9link.qz3", {}, "/etc/passwd"});
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV1.zip"), eins));
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV2.zip"), {{"D11.qz3", gut, {}}}));
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV3.zip"), {{"D14.qz3", "end", {}}}, false));

        Paketserver server(ordner);
        Herunterladen::setQuelleHost(server.host());
        beginnen(ablage);
        frmDatenAblageDownload* f = fenster();
        QVERIFY(f->da1OrdnerAnlegen());
        QVERIFY(f->da2paketeholen());
        QVERIFY(f->da3auspacken());
        QVERIFY(f->da4anordnen());
        const int fehler = f->da5einsortieren();
        QCOMPARE(fehler, 11);  // all but "ordner\gut.txt", "leer\" and "letzte.txt"
        QCOMPARE(Testumgebung::leseDatei(ablage + QStringLiteral("ordner/gut.txt")), gut);
        QCOMPARE(Testumgebung::leseDatei(ablage + QStringLiteral("letzte.txt")), QByteArray("end"));
        QVERIFY(QFileInfo(ablage + QStringLiteral("leer")).isDir());
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/raus")));
        for (const char* weg : {"falschegroesse.txt", "buchstaben.txt"})
            QVERIFY2(!QFileInfo::exists(ablage + QString::fromLatin1(weg)), weg);
        QVERIFY(frameTitel(f) != QStringLiteral("Datenablage komplett!"));
        QVERIFY(Testumgebung::dateienUnter(tmp.path() + QStringLiteral("/draussen")).isEmpty());
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/evil")) && !QFileInfo::exists(QStringLiteral("/abs")));
        for (const QString& d : Testumgebung::dateienUnter(tmp.path()))
            QVERIFY2(!d.contains(QStringLiteral("evil")) && !d.endsWith(QStringLiteral("/x")) && !d.endsWith(QStringLiteral("/b")), qPrintable(d));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Dabldown")));
        QVERIFY(!Programm::beendet());
        f->Unload();
    }

    // A failed request keeps its message; the address asked for and the error go to the log in the user's data folder.
    void fehlerBeimHerunterladen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("protokoll");  // the log's line after the date, @ the server; empty: no log
        const QString paket = QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht, oder es wurde nach einem ungültigen Dateinamen gesucht!");
        const QString liste = QStringLiteral("Fehler beim Download einer wichtigen Datei: Eventuell ist die Internetverbindung gestört oder unterbrochen oder der Server antwortet nicht.");
        const QString adresse = QStringLiteral("Download fehlgeschlagen: http://@/public/binaries/kritzelhafen1/3/payload/QZ3/");
        QTest::newRow("404 on DV2") << "404" << paket << adresse + "DV2.zip – Der Server antwortet mit HTTP 404 Not Found.";
        QTest::newRow("cut-off body") << "cut" << paket << adresse + "DV2.zip – Der Server hat die Verbindung nach ";
        QTest::newRow("refused port") << "port" << liste << adresse + "QZ3DG.zip – Verbindung abgelehnt: An diesem Port antwortet kein Server";
        QTest::newRow("wrong server folder") << "ordner" << liste << adresse + "QZ3DG.zip – Der Server antwortet mit HTTP 404 Not Found.";
        QTest::newRow("no host set, nothing installed") << "leer" << QStringLiteral("Es ist keine Paketquelle für den Download der Datenablage eingestellt.") << "";
        // The installed packages: a failure reads as a failed request, with the file's address.
        const QString installiert = QStringLiteral("Download fehlgeschlagen: file://@/QZ3/");
        QTest::newRow("installed package missing") << "fehlt" << paket << installiert + "DV2.zip – Die Datei fehlt.";
        QTest::newRow("installed package over its budget") << "gross" << paket << installiert + "DV2.zip – Die Datei ist größer als erwartet (mehr als ";
        QTest::newRow("installed list archive a link out of the folder") << "verweis" << liste
                                                                        << installiert + "QZ3DG.zip – Die Datei liegt nicht im Ordner der installierten Pakete";
        QTest::newRow("URL with a path") << "pfad" << QStringLiteral("Die eingestellte Paketquelle ist ungültig:") << "";
    }
    void fehlerBeimHerunterladen() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QFETCH(QString, protokoll);
        const QString daten = tmp.path() + QStringLiteral("/daten_") + art;
        qputenv("LOCALAPPDATA", daten.toLocal8Bit());
        Paketserver server(art == QLatin1String("ordner") ? tmp.path() + QStringLiteral("/gibtsnicht") : pakete);
        if (art == QLatin1String("404")) server.fehlend << QStringLiteral("DV2.zip");
        if (art == QLatin1String("cut")) server.abgeschnitten << QStringLiteral("DV2.zip");
        QString host = server.host();
        if (art == QLatin1String("port")) {
            QTcpServer frei;
            frei.listen(QHostAddress::LocalHost);
            host = QStringLiteral("127.0.0.1:%1").arg(frei.serverPort());
        }
        if (art == QLatin1String("pfad")) host = QStringLiteral("http://") + host + QStringLiteral("/QZ3/");
        // The installed packages' folder, for the rows that take the packages from there.
        const QString installiert = tmp.path() + QStringLiteral("/installiert_") + art;
        const bool vonHier = QStringList{"fehlt", "gross", "verweis"}.contains(art);
        if (vonHier) {
            QVERIFY(QDir().mkpath(installiert + QStringLiteral("/QZ3")));
            for (const QString& n : QDir(pakete).entryList(QDir::Files))
                QVERIFY(QFile::copy(pakete + QLatin1Char('/') + n, installiert + QStringLiteral("/QZ3/") + n));
            const QString dv2 = installiert + QStringLiteral("/QZ3/DV2.zip");
            if (art != QLatin1String("verweis")) QVERIFY(QFile::remove(dv2));
            if (art == QLatin1String("gross")) {
                // Twice what the list puts into DV2, and a MiB more than its margin.
                QStringList zeilen;
                QVERIFY(Paketliste::lesen(pakete + QStringLiteral("/QZ3DG.lst"), zeilen));
                qsizetype summe = 0;
                for (const QString& l : zeilen)
                    if (Paketliste::zerlegen(l).paket == 2) summe += Paketliste::zerlegen(l).groesse + 512;
                Testumgebung::schreibeDatei(dv2, QByteArray(2 * summe + (2 << 20), 'x'));
            }
            if (art == QLatin1String("verweis")) {
                const QString liste = installiert + QStringLiteral("/QZ3/QZ3DG.zip");
                QVERIFY(QFile::rename(liste, tmp.path() + QStringLiteral("/draussen.zip")));
                QVERIFY(QFile::link(tmp.path() + QStringLiteral("/draussen.zip"), liste));
            }
            host = installiert;
        }
        Herunterladen::setPaketOrdner(installiert);
        const auto zurueck = qScopeGuard([] { Herunterladen::setPaketOrdner(QStringLiteral("/nirgends")); });
        Herunterladen::setQuelleHost(art == QLatin1String("leer") || vonHier ? QString() : host);
        const QString ablage = tmp.path() + QStringLiteral("/fehler_") + art + QLatin1Char('/');
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        QVERIFY(!f->da2paketeholen());
        QVERIFY(Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);  // its message and no closing question
        QVERIFY2(Meldung::protokoll()[0].text.startsWith(meldung), qPrintable(Meldung::protokoll()[0].text));
        QVERIFY(!f || !f->istGeladen());
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("DV2.zip")));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("DV2.zip.teil")));
        const QString log = QString::fromUtf8(Testumgebung::leseDatei(daten + QStringLiteral("/Kritzelhafen/download.log")));
        qunsetenv("LOCALAPPDATA");
        // The message's own text stays; a last line (broken at its folders) names the log.
        const QString schluss = Meldung::protokoll()[0].text.section(QStringLiteral("\r\n\r\n"), -1).remove(QStringLiteral("\r\n"));
        const QString hinweis = QStringLiteral("Adresse und Grund des Fehlers stehen in der Datei %1/Kritzelhafen/download.log.").arg(daten);
        if (protokoll.isEmpty()) {
            QVERIFY(log.isEmpty());
            QVERIFY2(!schluss.contains(QLatin1String("download.log")), qPrintable(schluss));
            return;
        }
        QCOMPARE(Meldung::protokoll()[0].text.section(QStringLiteral("\r\n\r\n"), 0, 0), meldung);
        QCOMPARE(schluss, hinweis);
        protokoll.replace(QLatin1Char('@'), host);
        const QStringList zeilen = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen[0].mid(20).startsWith(protokoll), qPrintable(zeilen[0]));  // after "yyyy-MM-dd HH:mm:ss "
    }

    // A package that cannot be unpacked whole fails the download in its step, naming the package and its
    // address; nothing of it is sorted in, and the log has it.
    void beschaedigtesPaket_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("paket");
        QTest::addColumn<QString>("grund");
        QTest::newRow("a byte changed") << "byte" << "DV1.zip" << "ist beschädigt";
        QTest::newRow("cut short on the server") << "kurz" << "DV1.zip" << "beschädigt";
        QTest::newRow("no zip at all") << "html" << "DV1.zip" << "Es ist kein lesbares ZIP-Archiv.";
        QTest::newRow("more than the list says") << "bombe" << "DV1.zip" << "Es enthält mehr Daten, als die Paketliste angibt.";
        QTest::newRow("list archive damaged") << "liste" << "QZ3DG.zip" << "beschädigt";
        QTest::newRow("a byte changed in the installed packages") << "installiert" << "DV1.zip" << "ist beschädigt";
    }
    void beschaedigtesPaket() {
        QFETCH(QString, art);
        QFETCH(QString, paket);
        QFETCH(QString, grund);
        const bool vonHier = art == QLatin1String("installiert");
        const QString ordner = tmp.path() + QStringLiteral("/beschaedigt_") + art + (vonHier ? QStringLiteral("/QZ3") : QString());
        QDir().mkpath(ordner);
        for (const QString& n : QDir(pakete).entryList(QDir::Files)) QVERIFY(QFile::copy(pakete + QLatin1Char('/') + n, ordner + QLatin1Char('/') + n));
        const QString datei = ordner + QLatin1Char('/') + paket;
        QByteArray z = Testumgebung::leseDatei(datei);
        if (art == QLatin1String("byte") || art == QLatin1String("liste") || vonHier) {
            // Inside the first entry's data: after the local header's 30 bytes, its name and its extra field.
            auto wort = [&z](int i) { return int(uchar(z[i])) | int(uchar(z[i + 1])) << 8; };
            const int stelle = 30 + wort(26) + wort(28) + 4;
            z[stelle] = char(z[stelle] ^ 0x55);
        }
        if (art == QLatin1String("kurz")) z.truncate(z.size() * 2 / 3);
        if (art == QLatin1String("html")) z = "<html><body>Nicht gefunden</body></html>";
        if (art == QLatin1String("bombe")) {
            // One entry, twice as large as all the list puts into DV1.
            QStringList zeilen;
            QVERIFY(Paketliste::lesen(ordner + QStringLiteral("/QZ3DG.lst"), zeilen));
            qsizetype summe = 0;
            for (const QString& l : zeilen)
                if (Paketliste::zerlegen(l).paket == 1) summe += Paketliste::zerlegen(l).groesse;
            QVERIFY(Paketbauer::zipSchreiben(datei, {{"D1.qz3", QByteArray(2 * summe, '\0'), {}}}));
            z = Testumgebung::leseDatei(datei);
        }
        Testumgebung::schreibeDatei(datei, z);
        const QString daten = tmp.path() + QStringLiteral("/daten_beschaedigt_") + art;
        qputenv("LOCALAPPDATA", daten.toLocal8Bit());
        Paketserver server(ordner);
        Herunterladen::setQuelleHost(vonHier ? QString() : server.host());
        Herunterladen::setPaketOrdner(QFileInfo(ordner).path());
        const auto zurueck = qScopeGuard([] { Herunterladen::setPaketOrdner(QStringLiteral("/nirgends")); });
        const QString ablage = tmp.path() + QStringLiteral("/ablage_beschaedigt_") + art + QLatin1Char('/');
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        QString entpacken;
        QTimer auge;  // what the unpacking step says when the message comes
        QObject::connect(&auge, &QTimer::timeout, &auge, [&] {
            if (f) entpacken = label(f, "Label3");
        });
        auge.start(0);
        const bool gut = f->da1OrdnerAnlegen() && f->da2paketeholen() && f->da3auspacken() && f->da4anordnen() && f->da5einsortieren() == 0;
        auge.stop();
        qunsetenv("LOCALAPPDATA");
        QVERIFY(!gut);
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage unvollständig"));
        QString text = Meldung::protokoll()[0].text;
        const QString url = vonHier ? QStringLiteral("file://%1/%2").arg(ordner, paket)
                                    : QStringLiteral("http://%1/public/binaries/kritzelhafen1/3/payload/QZ3/%2").arg(server.host(), paket);
        text.remove(QStringLiteral("\r\n"));  // long words are wrapped for the box
        QVERIFY2(text.startsWith(QStringLiteral("Das Paket „%1“ ist beschädigt").arg(paket)) && text.contains(grund) && text.contains(url),
                 qPrintable(text));
        // Where it came from is where it is replaced: the installed packages from the data package's file of this
        // version, which is all apt takes where a school installed from the files, or by name from apt's source.
        QVERIFY2(vonHier || text.contains(QStringLiteral("auf dem Server")), qPrintable(text));
        const QStringList befehle = {QStringLiteral("apt install --reinstall ./kritzelhafen-data_" KH_VERSION "_all.deb"),
                                     QStringLiteral("apt install --reinstall kritzelhafen-data")};
        QCOMPARE(Meldung::protokoll()[0].befehle, vonHier ? befehle : QStringList());
        QVERIFY(entpacken != QStringLiteral("entpacken: OK!"));
        // A package is unpacked while the next is fetched; its damage is still said at the unpacking step.
        if (paket != QLatin1String("QZ3DG.zip") && !vonHier) QCOMPARE(server.anfragen.last(), QStringLiteral("DV3.zip"));
        QVERIFY(!frmStart::DatenablageKomplett());
        QVERIFY(!QFileInfo::exists(ablage + paket));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("wav")));  // nothing was sorted in
        const QString log = QString::fromUtf8(Testumgebung::leseDatei(daten + QStringLiteral("/Kritzelhafen/download.log")));
        QVERIFY2(log.contains(QStringLiteral("Paket beschädigt: ") + url + QStringLiteral(" – ")), qPrintable(log));
    }

    // A fetch that fails while an earlier package is unpacked meanwhile ends the download with its own message:
    // unpacking stops, what it wrote is whole, and nothing is sorted in. So does the program's end meanwhile
    // (what it stores at its end): nothing is unpacked once it has begun.
    void abbruchWaehrendEntpackt_data() {
        QTest::addColumn<bool>("programmEndet");
        QTest::newRow("fetch fails") << false;
        QTest::newRow("program ends, then the fetch fails") << true;
    }
    void abbruchWaehrendEntpackt() {
        QFETCH(bool, programmEndet);
        Paketserver server(pakete);
        server.zurueckhalten << QStringLiteral("DV2.zip");
        Herunterladen::setQuelleHost(server.host());
        const QString ablage = tmp.path() + QStringLiteral("/ablage_abbruch_entpackt_%1/").arg(int(programmEndet));
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        QStringList beimEnde;  // the files once the program's end has stored its work
        QTimer auge;  // DV2 is refused once DV1's first files are unpacked
        QObject::connect(&auge, &QTimer::timeout, &auge, [&] {
            if (!server.anfragen.contains(QStringLiteral("DV2.zip")) || QDir(ablage + QStringLiteral("dabldown/DV1")).isEmpty()) return;
            auge.stop();
            if (programmEndet) {
                Formular::alleArbeitSichern();
                beimEnde = Testumgebung::dateienUnter(ablage);
            }
            server.fehlend << QStringLiteral("DV2.zip");
            server.freigeben();
        });
        auge.start(0);
        const bool gut = f->da1OrdnerAnlegen() && f->da2paketeholen();
        auge.stop();
        QVERIFY(!gut);
        QVERIFY(Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll()[0].text.startsWith(QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht")),
                 qPrintable(Meldung::protokoll()[0].text));
        QCOMPARE(server.anfragen, QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip"}));
        const QStringList da = Testumgebung::dateienUnter(ablage);
        QTest::qWait(20);
        QCOMPARE(Testumgebung::dateienUnter(ablage), da);  // nothing is written once the download has ended
        // The unpacked files stay as the program's end left them (the fetch goes on here: a program at its
        // end goes no further).
        const auto nurEntpackte = [](const QStringList& l) { return l.filter(QRegularExpression(QStringLiteral("^dabldown/"))); };
        if (programmEndet) QCOMPARE(nurEntpackte(da), nurEntpackte(beimEnde));
        QStringList zeilen;
        QVERIFY(Paketliste::lesen(ablage + QStringLiteral("QZ3DG.lst"), zeilen));
        QHash<QString, Paketliste::Zeile> eintraege;
        for (const QString& z : zeilen) eintraege.insert(QStringLiteral("dabldown/DV1/D%1.qz3").arg(Paketliste::zerlegen(z).datei), Paketliste::zerlegen(z));
        int entpackt = 0;
        for (const QString& d : da) {
            if (d.endsWith(QLatin1String(".kritzelhafen.sperre")) || !d.startsWith(QLatin1String("dabldown/"))) continue;
            QVERIFY2(eintraege.contains(d) && Paketliste::einsortierbar(eintraege.value(d), ablage + d), qPrintable(d));
            ++entpackt;
        }
        QVERIFY(entpackt > 0);
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("wav")));
        QVERIFY(!frmStart::DatenablageKomplett());
    }

    // The stop that comes while a package is unpacked in the background ends it after the file being written:
    // no further file of the package is begun, and no result comes.
    void entpackenHaeltZwischenDateien() {
        const QString ordner = tmp.path() + QStringLiteral("/halt_zwischen_dateien");
        QDir().mkpath(ordner);
        QVERIFY(Paketbauer::zipSchreiben(ordner + QStringLiteral("/DV1.zip"),
                                         {{"D1.qz3", "eins", {}}, {"D2.qz3", "zwei", {}}, {"D3.qz3", "drei", {}}}));
        Hintergrundentpacken entpacker;
        std::atomic<int> geschrieben{0};
        entpacker.setNachJederDatei([&] {
            if (++geschrieben == 1) entpacker.haltAnfordern();
        });
        entpacker.uebergeben({1, ordner + QStringLiteral("/DV1.zip"), ordner + QStringLiteral("/D"), 1000, 10});
        QVERIFY(!entpacker.abwarten(1, [] { return true; }));
        entpacker.anhalten();
        QCOMPARE(QDir(ordner + QStringLiteral("/D")).entryList(QDir::Files), QStringList{QStringLiteral("D1.qz3")});
        QCOMPARE(Testumgebung::leseDatei(ordner + QStringLiteral("/D/D1.qz3")), QByteArray("eins"));
    }

    // Every write of the download fails in turn (a full disk, a broken one): the download says so and ends,
    // every file in the store is whole or not there, the store does not count as complete before its last
    // file, and the next start completes it.
    void schreibfehlerImDownload_data() {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("grund");
        const int n = schritteKlein();
        QVERIFY(n > 40);
        const QString voll = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
        for (int k = 1; k <= n; ++k) QTest::addRow("step %d of %d", k, n) << k << int(Speichern::Fehlerart::KeinPlatz) << voll;
        QTest::newRow("I/O error at the sync") << n - 1 << int(Speichern::Fehlerart::EinAusgabe) << "Ein-/Ausgabefehler.";
    }
    void schreibfehlerImDownload() {
        QFETCH(int, schritt);
        QFETCH(int, art);
        QFETCH(QString, grund);
        Paketserver server(kleinPakete);
        Herunterladen::setQuelleHost(server.host());
        const QString ablage = tmp.path() + QStringLiteral("/haken_%1_%2/").arg(schritt).arg(art);
        QDir().mkpath(ablage);
        Speichern::setFehlerhaken(schritt, Speichern::Fehlerart(art));
        const bool gut = durchlauf(ablage);
        const int schritte = Speichern::schritteSeitHaken();
        Speichern::setFehlerhaken(0);
        QVERIFY(!gut);
        QCOMPARE(schritte, schritt);  // nothing is written after the failure
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage unvollständig"));
        const QString text = Meldung::protokoll()[0].text;
        QVERIFY2(text.startsWith(QLatin1String("Die Datenablage konnte nicht gespeichert werden:")) && text.contains(grund) &&
                     text.contains(QLatin1String("Starten Sie das Programm erneut")),
                 qPrintable(text));
        ganzOderFehlend(ablage);
        if (QTest::currentTestFailed()) return;
        // Only the last sync comes after the files that mark a complete store.
        QCOMPARE(frmStart::DatenablageKomplett(), schritt == schritteKlein());

        // What a power cut would have left besides: temporary files of a package and of an entry.
        Testumgebung::schreibeDatei(Speichern::vorlaeufigerName(ablage + QStringLiteral("DV1.zip")), "halb");
        Testumgebung::schreibeDatei(Speichern::vorlaeufigerName(ablage + QStringLiteral("dabldown/DV1/D3.qz3")), "halb");
        QVERIFY(durchlauf(ablage));
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(frmStart::DatenablageKomplett());
        QStringList da = Testumgebung::dateienUnter(ablage);
        da.removeAll(QStringLiteral("QZ3DG.lst"));
        QCOMPARE(da, Testumgebung::dateienUnter(klein));
        ganzOderFehlend(ablage);
    }

    // The package source setting: the forms an administrator writes, and what is refused with the accepted form.
    void paketquelle_data() {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QString>("host");  // empty: refused
        QTest::newRow("host and port") << "127.0.0.1:8080" << "127.0.0.1:8080";
        QTest::newRow("host with blanks") << " schulserver " << "schulserver";
        QTest::newRow("URL") << "http://127.0.0.1:8080" << "127.0.0.1:8080";
        QTest::newRow("URL with slash") << "HTTP://schulserver:80/" << "schulserver:80";
        QTest::newRow("URL with a path") << "http://schulserver/pakete/" << "";
        QTest::newRow("two slashes") << "http://schulserver//" << "";
        QTest::newRow("https") << "https://schulserver" << "";
        QTest::newRow("scheme only") << "http://" << "";
        QTest::newRow("port not a number") << "schulserver:acht" << "";
        QTest::newRow("control character") << "schul\x01server" << "";
    }
    void paketquelle() {
        QFETCH(QString, einstellung);
        QFETCH(QString, host);
        Herunterladen::setQuelleHost(einstellung);
        QString fehler;
        const QString q = Herunterladen::quelle(&fehler);
        if (!host.isEmpty()) {
            QCOMPARE(q, QStringLiteral("http://") + host + QStringLiteral("/public/binaries/kritzelhafen1/3/payload/"));
            QVERIFY(fehler.isEmpty());
            return;
        }
        QVERIFY(q.isEmpty());
        QVERIFY2(fehler.contains(QLatin1String("http://Rechner[:Port]")) && fehler.contains(QLatin1String("KRITZELHAFEN_PAKETQUELLE")),
                 qPrintable(fehler));
        QVERIFY(!fehler.contains(QChar(1)));
    }

    void kandidaten() {
        const QString a = tmp.path() + QStringLiteral("/k_alle"), b = tmp.path() + QStringLiteral("/k_lokal"),
                      c = tmp.path() + QStringLiteral("/k_oeffentlich");
        QDir().mkpath(c + QStringLiteral("/Documents"));
        Testumgebung::schreibeDatei(a, "keinOrdner");
        Testumgebung::schreibeDatei(b, "keinOrdner");
        // Neither can be made, not even by root: each would lie below a file.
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
        // A new account's user data folder does not exist yet: it is made, as the shell makes it, and taken.
        const QString neu = tmp.path() + QStringLiteral("/k_neu/.local/share");
        qputenv("LOCALAPPDATA", neu.toLocal8Bit());
        beginnen(tmp.path() + QStringLiteral("/egal/"));
        f = fenster();
        QVERIFY(f->daPfadErmitteln());
        QCOMPARE(ZielOrdner, neu + QStringLiteral("/QZ3DaAb/"));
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

    // The data store page: which folders it takes, what it says, and the order of registry and settings file.
    void datenablageSeite_data() {
        QTest::addColumn<QString>("ordner");   // what is in the folder: "komplett", "neun", "fehlt"
        QTest::addColumn<QString>("eingabe");  // @ the folder
        QTest::addColumn<bool>("registryGeht");
        QTest::addColumn<QString>("titel");    // the message's title
        QTest::addColumn<QString>("anfang");   // the start of its text (@ the entry as the box shows it)
        const QString fehlt = QStringLiteral("Der angegebene Ordner '@' existiert nicht oder ist nicht zu erreichen");
        const QString unvollstaendig = QStringLiteral("Der angegebene Ordner '@' ist aktuell nicht als Datenablage zu gebrauchen.\r\n\r\n"
                                                      "Die Daten in diesem Ordner sind unvollständig.\r\n");
        QTest::newRow("complete, separator added") << "komplett" << "@" << true << "Datenablage" << "Der neue Ordner für die Datenablage wurde erfolgreich";
        QTest::newRow("complete, registry not writable") << "komplett" << "@/" << false << "Hinweis" << "Sie müssen Administrator sein";
        QTest::newRow("empty entry") << "komplett" << "" << true << "Datenablage" << unvollstaendig;
        QTest::newRow("nine of ten files") << "neun" << "@" << true << "Datenablage" << unvollstaendig;
        QTest::newRow("missing folder") << "fehlt" << "@" << true << "Kritzelhafen" << fehlt;
        QTest::newRow("a file, not a folder") << "komplett" << "@/vzrb.dem" << true << "Kritzelhafen" << fehlt;
        // Forms that name no folder here at all.
        const QString unzulaessig = QStringLiteral("Der angegebene Ordner '@' ist kein zulässiger Ordner für die Datenablage.\r\n\r\n"
                                                   "Für eine Datenablage kommt ausschließlich jener Ordner in Frage");
        const QString titel = QStringLiteral("Kein zulässiger Ordner für die Datenablage");
        QTest::newRow("relative name") << "komplett" << "ablage_seite" << true << titel << unzulaessig;
        QTest::newRow("share name") << "komplett" << "\\\\server\\Daten" << true << titel << unzulaessig;
        QTest::newRow("drive letter") << "komplett" << "C:\\Daten" << true << titel << unzulaessig;
        QTest::newRow("control character") << "komplett" << "@\t" << true << titel << unzulaessig;
    }
    void datenablageSeite() {
        QFETCH(QString, ordner);
        QFETCH(QString, eingabe);
        QFETCH(bool, registryGeht);
        QFETCH(QString, titel);
        QFETCH(QString, anfang);
        QTemporaryDir t;
        const QString alt = t.path() + QStringLiteral("/alt/");
        Testumgebung::schreibeDatei(alt + QStringLiteral("vzrb.dem"), "hier");
        QString neu = t.path() + QStringLiteral("/ablage_seite");
        if (ordner != QLatin1String("fehlt")) {
            QVERIFY(!Testumgebung::ablageKopieren(t, QStringLiteral("ablage_seite")).isEmpty());
            Testumgebung::schreibeDatei(neu + QStringLiteral("/vzrb.dem"), "schule");
        }
        if (ordner == QLatin1String("neun")) QVERIFY(QFile::remove(neu + QStringLiteral("/Blitzbilder/abend.jpg")));
        beginnen(alt);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), alt, false, true);
        const QByteArray registry = qgetenv("KRITZELHAFEN_REGISTRY");
        if (!registryGeht) qputenv("KRITZELHAFEN_REGISTRY", (alt + QStringLiteral("vzrb.dem/registry.ini")).toLocal8Bit());
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblPfadAktuell"))->text(), alt);
        auto* feld = seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"));
        eingabe.replace(QLatin1Char('@'), neu);
        feld->setText(eingabe);
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        qputenv("KRITZELHAFEN_REGISTRY", registry);
        const QString gezeigt = feld->text();
        QVERIFY(gezeigt.endsWith(QLatin1Char('/')) || gezeigt.endsWith(QLatin1Char('\\')));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, titel);
        anfang.replace(QLatin1Char('@'), gezeigt);
        QVERIFY2(Meldung::protokoll()[0].text.startsWith(anfang), qPrintable(Meldung::protokoll()[0].text));
        // Only a folder the registry names is taken: anything else leaves the store in use and the program running.
        const bool genommen = anfang.startsWith(QLatin1String("Der neue Ordner"));
        QCOMPARE(Programm::beendet(), genommen);
        if (!genommen) {
            QCOMPARE(DatenablagePfad, alt);
            QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblPfadAktuell"))->text(), alt);
        }
        QCOMPARE(registrywert(), genommen && registryGeht ? neu + QLatin1Char('/') : alt);
        // The folder's own teacher settings give way only once the registry names it.
        if (ordner != QLatin1String("fehlt"))
            QCOMPARE(Testumgebung::leseDatei(neu + QStringLiteral("/vzrb.dem")), QByteArray(genommen && registryGeht ? "hier" : "schule"));
        if (seite) seite->Unload();
    }

    // A registry file this account may not write: before a folder is chosen and when it is taken over, the page
    // names the file, the reason, the line an administrator writes and how; the store in use stays, so does the
    // program, and the page shows the folder still in force.
    void datenablageSeiteOhneRegistryRecht() {
        QTemporaryDir t;
        const QString alt = t.path() + QStringLiteral("/alt/");
        Testumgebung::schreibeDatei(alt + QStringLiteral("vzrb.dem"), "hier");
        QVERIFY(!Testumgebung::ablageKopieren(t, QStringLiteral("ablage_seite")).isEmpty());
        const QString neu = t.path() + QStringLiteral("/ablage_seite/");
        beginnen(alt);
        const QByteArray registry = qgetenv("KRITZELHAFEN_REGISTRY");
        const auto zurueck = qScopeGuard([&] { qputenv("KRITZELHAFEN_REGISTRY", registry); });
        // a file where the registry file's folder should be: no account can write it, root included
        const QString datei = alt + QStringLiteral("vzrb.dem/registry.ini");
        qputenv("KRITZELHAFEN_REGISTRY", datei.toLocal8Bit());
        qputenv("ALLUSERSPROFILE", (t.path() + QStringLiteral("/alle")).toLocal8Bit());
        const auto ohneAlle = qScopeGuard([] { qunsetenv("ALLUSERSPROFILE"); });
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        // the page describes this system's folders, none of another's
        for (const QLabel* l : seite->findChildren<QLabel*>())
            for (const char* fremd : {"Windows", "All Users", "C:\\", ".EXE"}) QVERIFY2(!l->text().contains(QLatin1String(fremd)), qPrintable(l->text()));
        QVERIFY(seite->findChild<QLabel*>(QStringLiteral("Label1(1)"))->text().contains(t.path() + QStringLiteral("/alle/QZ3DaAb/")));
        // said on the page itself, before any folder is chosen, and whole in its place
        const auto* gesperrt = seite->findChild<QLabel*>(QStringLiteral("lblRegistry"));
        QVERIFY(gesperrt && gesperrt->isVisible());
        QCOMPARE(gesperrt->text(), QStringLiteral("Dieses Benutzerkonto darf die Registrierungsdatei %1 nicht schreiben: „übernehmen“ stellt "
                                                  "den Ordner hier nicht ein, sondern sagt, wie ein Administrator es tut.").arg(datei));
        const auto* davor = seite->findChild<QLabel*>(QStringLiteral("Label2"));
        QVERIFY(gesperrt->heightForWidth(gesperrt->width()) <= gesperrt->height());
        QVERIFY(gesperrt->y() >= davor->y() + davor->heightForWidth(davor->width()));
        QVERIFY(gesperrt->parentWidget()->rect().contains(gesperrt->geometry()) && seite->rect().contains(gesperrt->parentWidget()->geometry()));
        QVERIFY(Meldung::protokoll().isEmpty());

        const QString konto = Benutzerkonto();
        const QString grund = QStringLiteral("„%1vzrb.dem“ ist kein Ordner.").arg(alt);
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdApiPfad")), Qt::LeftButton);
        QCOMPARE(seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"))->text(), t.path() + QStringLiteral("/alle/QZ3DaAb/"));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage"));
        QCOMPARE(Meldung::protokoll()[0].text,
                 QStringLiteral("ACHTUNG: Die Datenablage-Einstellung, die Sie im Begriff sind vorzunehmen, wird in die Registrierungsdatei "
                                "des Kritzelhafens geschrieben:\r\n\r\n%1\r\n\r\nDieses Benutzerkonto („%2“) darf sie nicht schreiben (%3). "
                                "Die Einstellung ist AUSSCHLIEßLICH einem Benutzerkonto möglich, das Dateien im Ordner dieser Datei anlegen "
                                "darf.\r\n\r\n")
                         .arg(datei, konto, grund) +
                     QStringLiteral("Ein Administrator (root) ändert dann im Abschnitt [HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3] "
                                    "dieser Datei die Zeile „Datenablage=…“; wie, sagt diese Seite, wenn Sie einen Ordner "
                                    "übernehmen.\r\n\r\nDie Programme verwenden den neuen Ordner ab ihrem nächsten Start."));
        frmPfad::setOrdnerWahl([&](QWidget*) { return neu; });
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdBrowse")), Qt::LeftButton);
        QCOMPARE(Meldung::protokoll().size(), 2);
        QCOMPARE(Meldung::protokoll()[1].text, Meldung::protokoll()[0].text);

        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        QCOMPARE(Meldung::protokoll().size(), 3);
        QCOMPARE(Meldung::protokoll()[2].titel, QStringLiteral("Hinweis"));
        // what it says is followed word for word by the teacher page's test
        const QString hinweis = Meldung::protokoll()[2].text;
        QVERIFY2(hinweis.startsWith(QStringLiteral("Sie müssen Administrator sein, um die von Ihnen gewünschte Einstellung vornehmen zu "
                                                   "können. Im Moment sind Sie lediglich als eingeschränkter Benutzer angemeldet bzw. als "
                                                   "ein Benutzer („%1“), der nicht über das Recht verfügt, Schreibvorgänge in der "
                                                   "Registrierungsdatei des Kritzelhafens vorzunehmen:\r\n\r\n%2\r\n%3\r\n\r\nEin "
                                                   "Administrator stellt den Ordner ein, als root (etwa nach „su -“) in einer "
                                                   "Befehlszeile:\r\n\r\n")
                                        .arg(konto, datei, grund)) &&
                     hinweis.endsWith(QStringLiteral("\r\n\r\nDie Programme verwenden den neuen Ordner ab ihrem nächsten Start. Bis dahin "
                                                     "bleibt die Datenablage:\r\n") + alt),
                 qPrintable(hinweis));
        QVERIFY(!Programm::beendet());
        QVERIFY(seite && seite->istGeladen());
        QCOMPARE(DatenablagePfad, alt);
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblPfadAktuell"))->text(), alt);
        QCOMPARE(Testumgebung::leseDatei(alt + QStringLiteral("vzrb.dem")), QByteArray("hier"));
        QVERIFY(!QFileInfo::exists(neu + QStringLiteral("vzrb.dem")) || Testumgebung::leseDatei(neu + QStringLiteral("vzrb.dem")) != "hier");
        seite->Unload();
    }

    // The teacher settings that cannot be copied into the other folder: the data store page says so and the
    // folder keeps its own; the download (which copies them too) fails and leaves them.
    void einstellungenNichtKopiert() {
        QTemporaryDir t;
        const QString alt = t.path() + QStringLiteral("/alt/");
        Testumgebung::schreibeDatei(alt + QStringLiteral("vzrb.dem"), "hier");
        QVERIFY(!Testumgebung::ablageKopieren(t, QStringLiteral("ablage_seite")).isEmpty());
        const QString neu = t.path() + QStringLiteral("/ablage_seite/");
        Testumgebung::schreibeDatei(neu + QStringLiteral("vzrb.dem"), "schule");
        beginnen(alt);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), alt, false, true);
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"))->setText(neu);
        Speichern::setFehlerhaken(7);  // the registry's write takes six steps, the copy's first is the seventh
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        QCOMPARE(Speichern::schritteSeitHaken(), 7);
        Speichern::setFehlerhaken(0);
        QCOMPARE(Meldung::protokoll().size(), 2);
        QVERIFY2(Meldung::protokoll()[0].text.startsWith(QLatin1String("Die Einstellungen der Lehrerinnen und Lehrer konnten nicht")) &&
                     Meldung::protokoll()[0].text.contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")),
                 qPrintable(Meldung::protokoll()[0].text));
        QVERIFY(Meldung::protokoll()[1].text.startsWith(QStringLiteral("Der neue Ordner für die Datenablage wurde erfolgreich")));
        QCOMPARE(registrywert(), neu);
        QCOMPARE(Testumgebung::leseDatei(neu + QStringLiteral("vzrb.dem")), QByteArray("schule"));
        if (seite) seite->Unload();

        beginnen(alt);
        ZielOrdner = neu;
        QPointer<frmDatenAblageDownload> f = fenster();
        Speichern::setFehlerhaken(4, Speichern::Fehlerart::EinAusgabe);  // the copy's close
        QVERIFY(!f->da1OrdnerAnlegen());
        Speichern::setFehlerhaken(0);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll()[0].text.contains(QStringLiteral("vzrb.dem“: Ein-/Ausgabefehler.")), qPrintable(Meldung::protokoll()[0].text));
        QVERIFY(Programm::beendet());
        QCOMPARE(Testumgebung::leseDatei(neu + QStringLiteral("vzrb.dem")), QByteArray("schule"));
        QCOMPARE(QDir(neu).entryList({QStringLiteral(".kritzelhafen.*.neu")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A folder on a share that is not mounted is not taken over on the data store page, be it a complete copy of the
    // store on the empty mount point or nothing at all: the page names the share, as the start does, and the
    // registry and the copy's teacher settings stay as they were.
    void datenablageSeiteFreigabe_data() {
        QTest::addColumn<QString>("unter");  // the folder typed, below the mount point
        QTest::newRow("a copy on the mount point") << "";
        QTest::newRow("a folder below it that is not there") << "klasse 2/ablage/";
    }
    void datenablageSeiteFreigabe() {
        QFETCH(QString, unter);
        QTemporaryDir t;
        const QString alt = t.path() + QStringLiteral("/alt/");
        Testumgebung::schreibeDatei(alt + QStringLiteral("vzrb.dem"), "hier");
        QVERIFY(!Testumgebung::ablageKopieren(t, QStringLiteral("schule")).isEmpty());
        const QString neu = QFileInfo(t.path()).canonicalFilePath() + QStringLiteral("/schule/");
        Testumgebung::schreibeDatei(neu + QStringLiteral("vzrb.dem"), "kopie");
        Testumgebung::schreibeDatei(t.path() + QStringLiteral("/system/etc/fstab"), "server:/export " + neu.toUtf8() + " nfs defaults 0 0\n");
        Testumgebung::schreibeDatei(t.path() + QStringLiteral("/system/proc/self/mountinfo"), "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
        qputenv("KH_EINHAENGWURZEL", (t.path() + QStringLiteral("/system")).toLocal8Bit());
        const auto zurueck = qScopeGuard([] { qunsetenv("KH_EINHAENGWURZEL"); });
        beginnen(alt);
        RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), alt, false, true);
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"))->setText(neu + unter);
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Freigabe nicht eingehängt"));
        QVERIFY2(Meldung::protokoll()[0].text.contains(QStringLiteral("Freigabe: server:/export\r\n")) &&
                     Meldung::protokoll()[0].text.contains(QStringLiteral("Ordner der Datenablage: ") + neu + unter + QStringLiteral("\r\n")),
                 qPrintable(Meldung::protokoll()[0].text));
        QCOMPARE(Meldung::protokoll()[0].befehle, QStringList{QStringLiteral("mount '%1'").arg(QDir::cleanPath(neu))});
        QVERIFY(!Programm::beendet());
        QCOMPARE(registrywert(), alt);
        QCOMPARE(DatenablagePfad, alt);
        QCOMPARE(Testumgebung::leseDatei(neu + QStringLiteral("vzrb.dem")), QByteArray("kopie"));
        QVERIFY(seite && seite->istGeladen());
        seite->Unload();
    }

    void datenablageSeiteEingabe() {
        beginnen(tmp.path() + QStringLiteral("/"));
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        auto* feld = seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"));
        feld->setText(QStringLiteral("/irgendwo"));
        QTest::keyClick(feld, Qt::Key_Return);
        QVERIFY(Meldung::protokoll().isEmpty());  // Enter takes nothing over
        QCOMPARE(feld->text(), QStringLiteral("/irgendwo"));
        frmPfad::setOrdnerWahl([](QWidget*) { return QString(); });
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdBrowse")), Qt::LeftButton);
        QVERIFY(feld->text().isEmpty());  // a cancelled browse leaves the entry empty
        frmPfad::setOrdnerWahl([](QWidget*) { return QStringLiteral("/gewaehlt"); });
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdBrowse")), Qt::LeftButton);
        QCOMPARE(feld->text(), QStringLiteral("/gewaehlt"));
        qputenv("ALLUSERSPROFILE", "/daten/alle");
        auto* standard = seite->findChild<QPushButton*>(QStringLiteral("cmdApiPfad"));
        QVERIFY(standard->fontMetrics().horizontalAdvance(standard->text()) + 20 <= standard->width());  // room beside its caption
        QTest::mouseClick(standard, Qt::LeftButton);
        QCOMPARE(feld->text(), QStringLiteral("/daten/alle/QZ3DaAb/"));
        QVERIFY(Meldung::protokoll().isEmpty());  // a registry file this account may write needs no warning
        const auto* gesperrt = seite->findChild<QLabel*>(QStringLiteral("lblRegistry"));
        QVERIFY(gesperrt && !gesperrt->isVisible());
        qunsetenv("ALLUSERSPROFILE");
        QVERIFY(seite->istGeladen());
        // Another window of the program coming to the front closes the page.
        Formular* haupt = Formular::holen(QStringLiteral("Haupt"));
        haupt->Show();
        haupt->activateWindow();
        QTRY_VERIFY(!seite || !seite->istGeladen());
    }

    // The scene as it is laid at load: walls, walkway, computer, the figure on column 3; the caption's dots.
    void szeneBeimLaden() {
        beginnen(tmp.path() + QStringLiteral("/szene/"));
        frmDatenAblageDownload* f = fenster();
        for (int k = 1; k <= 26; ++k) {
            Bild* kachel = bild(f, "img", k);
            QCOMPARE(kachel->geometry(), QRect(70 + 48 * ((k - 1) % 13), k <= 13 ? 0 : 48, 48, 48));
            const char* quelle = k == 25 ? "imgPC" : (k >= 2 && k <= 12) ? "imgPlatte" : "imgMauer";
            QVERIFY2(kachel->zeigt(bild(f, QString::fromLatin1(quelle))->Picture()), qPrintable(kachel->objectName()));
        }
        for (const char* name : {"imgPuRechts", "imgPuLinks", "imgPuRunter", "imgKisteDaten"})
            QCOMPARE(bild(f, QString::fromLatin1(name))->size(), QSize(48, 48));
        QCOMPARE(bild(f, QStringLiteral("Picture1"))->geometry(), QRect(4, 5, 61, 40));
        QCOMPARE(f->windowTitle(), QStringLiteral("Datenablage..."));
        QStringList titel;
        for (int i = 0; i < 5; ++i) {
            ticken(f, QStringLiteral("6"));
            titel << f->windowTitle();
        }
        QCOMPARE(titel, (QStringList{QStringLiteral("Datenablage"), QStringLiteral("Datenablage ."), QStringLiteral("Datenablage . ."),
                                     QStringLiteral("Datenablage . . ."), QStringLiteral("Datenablage")}));
        ticken(f, QStringLiteral("2*8"));
        QVERIFY(bild(f, "img", 2)->zeigt(bild(f, "Dreh", 8)->Picture()));
        ticken(f, QStringLiteral("2"));
        QVERIFY(bild(f, "img", 2)->zeigt(bild(f, "Dreh", 1)->Picture()));
        ticken(f, QStringLiteral("3"));  // the figure stands left of the web picture: it does not send
        QVERIFY(bild(f, "img", 4)->zeigt(bild(f, QStringLiteral("imgPlatte"))->Picture()));
        schliessen(f);
    }

    // The walk, tick by tick: where the figure and the box stand, which timers run and how fast the figure walks.
    void szeneGang_data() {
        QTest::addColumn<QString>("schritte");  // timer ticks; F: the steps end
        QTest::addColumn<QString>("figur");     // the figure's picture that shows
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("kiste");         // the box's column, 0 hidden
        QTest::addColumn<QString>("an");        // timers on (Timer7, the steps, is off in these tests)
        QTest::addColumn<int>("takt1");         // Timer1's interval in program milliseconds
        QTest::addColumn<QString>("kachel4");   // what the tile of column 4 shows
        const QString r = QStringLiteral("imgPuRechts"), l = QStringLiteral("imgPuLinks");
        const QString hin = QStringLiteral("5*15 1*9 4*7");
        QTest::newRow("loaded") << "" << r << 3 << 0 << "23569" << 1000 << "imgPlatte";
        QTest::newRow("waiting ten ticks") << "5*10" << r << 3 << 0 << "23569" << 1000 << "imgPlatte";
        QTest::newRow("web picture changing") << "5*12" << r << 3 << 0 << "23569" << 1000 << "imgwwandel(2)";
        QTest::newRow("change done, walk begins") << "5*15" << r << 3 << 0 << "12369" << 1000 << "imgwwandel(5)";
        QTest::newRow("first tick brings the box") << "5*15 1" << r << 3 << 4 << "12369" << 500 << "imgwwandel(5)";
        QTest::newRow("onto column 4") << "5*15 1*2" << r << 4 << 5 << "12369" << 500 << "imgwww(1)";
        QTest::newRow("web picture sends behind it") << "5*15 1*3 3*2" << r << 5 << 6 << "12369" << 500 << "imgwww(3)";
        QTest::newRow("box over the computer falls") << "5*15 1*9" << r << 11 << 12 << "123469" << 200 << "imgwww(1)";
        QTest::newRow("box still falling after six") << "5*15 1*9 4*6" << r << 11 << 12 << "123469" << 200 << "imgwww(1)";
        QTest::newRow("box in after seven") << hin << r << 11 << 0 << "12369" << 200 << "imgwww(1)";
        QTest::newRow("walking back") << hin + " 1*3" << l << 8 << 0 << "12369" << 200 << "imgwww(1)";
        QTest::newRow("back at the start") << hin + " 1*8" << l << 3 << 0 << "2569" << 500 << "imgwww(1)";
        QTest::newRow("later rounds wait fourteen ticks") << hin + " 1*8 5*14" << r << 3 << 0 << "2569" << 500 << "imgwww(1)";
        QTest::newRow("and walk again") << hin + " 1*8 5*19" << r << 3 << 0 << "12369" << 500 << "imgwwandel(5)";
        QTest::newRow("finished: no change at the start") << "F 5*15 2 3" << r << 3 << 0 << "23569" << 1000 << "imgPlatte";
        QTest::newRow("finished: Timer9 sends it off") << "F 9" << r << 3 << 0 << "123569" << 1000 << "imgPlatte";
        QTest::newRow("finished: walking on") << "F 9 1*8" << r << 10 << 11 << "123569" << 500 << "imgwww(1)";
        QTest::newRow("finished while walking back") << hin + " 1*3 F 1*5 9" << l << 3 << 0 << "1269" << 500 << "imgwww(1)";
    }
    void szeneGang() {
        QFETCH(QString, schritte);
        QFETCH(QString, figur);
        QFETCH(int, spalte);
        QFETCH(int, kiste);
        QFETCH(QString, an);
        QFETCH(int, takt1);
        QFETCH(QString, kachel4);
        Zeitfaktor faktor(0.01);
        beginnen(tmp.path() + QStringLiteral("/szene/"));
        frmDatenAblageDownload* f = fenster();
        ticken(f, schritte);
        for (const char* name : {"imgPuRechts", "imgPuLinks", "imgPuRunter"}) {
            const Bild* b = bild(f, QString::fromLatin1(name));
            QCOMPARE(b->isVisibleTo(f), figur == QLatin1String(name));
            if (figur == QLatin1String(name)) QCOMPARE(TstDownload::spalte(b), spalte);
            if (figur == QLatin1String(name)) QCOMPARE(b->y(), 0);
        }
        const Bild* k = bild(f, QStringLiteral("imgKisteDaten"));
        QCOMPARE(k->isVisibleTo(f) ? TstDownload::spalte(k) : 0, kiste);
        QCOMPARE(timerAn(f), an);
        QCOMPARE(f->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), int(std::lround(takt1 * 0.01)));
        QVERIFY(bild(f, "img", 4)->zeigt(bild(f, kachel4)->Picture()));
        schliessen(f);
    }

    // The item at the start: a new one each time the figure passes column 10, taken away when it comes back.
    void szeneDingAmStart() {
        beginnen(tmp.path() + QStringLiteral("/szene/"));
        frmDatenAblageDownload* f = fenster();
        auto ding = [&] {
            for (int i = 1; i <= 6; ++i)
                if (bild(f, "img", 3)->zeigt(bild(f, "imgxy", i)->Picture())) return i;
            return bild(f, "img", 3)->zeigt(bild(f, QStringLiteral("imgPlatte"))->Picture()) ? 0 : -1;
        };
        ticken(f, QStringLiteral("5*15 1*8"));
        QCOMPARE(ding(), 0);
        ticken(f, QStringLiteral("1"));
        QVERIFY(ding() >= 1);
        ticken(f, QStringLiteral("1*7"));
        QVERIFY(ding() >= 1);
        ticken(f, QStringLiteral("1"));
        QCOMPARE(ding(), 0);
        schliessen(f);
    }

    // After the steps: the closing walk onto the computer, the fall behind it, then the backdrop and the menu.
    void szeneSchluss() {
        Zeitfaktor faktor(0.01);
        beginnen(tmp.path() + QStringLiteral("/szene/"));
        QPointer<frmDatenAblageDownload> f = fenster();
        ticken(f, QStringLiteral("F 9 1*9"));  // the closing walk waits inside this tick
        const Bild* runter = bild(f, QStringLiteral("imgPuRunter"));
        QVERIFY(runter->isVisibleTo(f) && !bild(f, QStringLiteral("imgPuRechts"))->isVisibleTo(f));
        QCOMPARE(runter->pos(), bild(f, "img", 12)->pos());
        QVERIFY(bild(f, "img", 3)->zeigt(bild(f, QStringLiteral("imgPlatte"))->Picture()));  // no new item once finished
        QVERIFY(!timerAn(f).contains(QLatin1Char('1')) && timerAn(f).contains(QLatin1Char('8')));
        QList<int> fall;
        for (int i = 0; i < 6; ++i) {
            ticken(f, QStringLiteral("8"));
            fall << runter->y();
        }
        QCOMPARE(fall, (QList<int>{2, 6, 12, 20, 30, 42}));  // 30 twips more on every tick
        QVERIFY(f->istGeladen() && !geladen("Haupt"));
        ticken(f, QStringLiteral("8"));  // behind the computer: a second, then the window goes
        QVERIFY(!f || !f->istGeladen());
        QVERIFY(geladen("Temp") && geladen("Haupt"));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // Showing the window again while it is shown changes nothing: no second load, no second download.
    void szeneZweimalZeigen() {
        beginnen(tmp.path() + QStringLiteral("/szene/"));
        QPointer<frmDatenAblageDownload> f = static_cast<frmDatenAblageDownload*>(Formular::holen(QStringLiteral("frmDatenAblageDownload")));
        f->Show();
        f->findChild<QTimer*>(QStringLiteral("Timer7"))->stop();
        ticken(f, QStringLiteral("5*15 1*3 6*2"));
        const QStringList vorher = stand(f);
        f->Show();
        QCOMPARE(stand(f), vorher);
        QCOMPARE(Formular::holen(QStringLiteral("frmDatenAblageDownload")), f.data());
        schliessen(f);
    }

    // A download lock that cannot be taken (here a link in its place; for a school another account's file made
    // under umask 022) is neither another computer's download nor free: the window says why and ends the
    // program, and nothing is written into the folder.
    void downloadsperreNichtZuNehmen() {
        const QString ablage = tmp.path() + QStringLiteral("/sperre_verknuepft/");
        QDir().mkpath(ablage);
        QVERIFY(QFile::link(QStringLiteral("anderswo"), ablage + Downloadsperre::dateiname()));
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        QVERIFY(!f->daAnderenAbwarten());
        QVERIFY(Programm::beendet());
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage unvollständig"));
        const QString text = QString(Meldung::protokoll()[0].text).remove(QStringLiteral("\r\n"));  // long paths are wrapped
        QVERIFY2(text.startsWith(QLatin1String("Die Datenablage konnte nicht gespeichert werden:")) &&
                     text.contains(QStringLiteral("/sperre_verknuepft/.kritzelhafen.download“")) &&
                     text.contains(QStringLiteral("lässt sich von diesem Benutzerkonto nicht öffnen: An dieser Stelle liegt eine "
                                                  "Verknüpfung. Ohne ihre Sperre wird in diesem Ordner nichts gespeichert.")),
                 qPrintable(text));
        QCOMPARE(QDir(ablage).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{Downloadsperre::dateiname()});
        if (f && f->istGeladen()) schliessen(f);
    }

    // Another computer fills the folder (it holds the download lock): this one says so, shows what it can see of
    // the other's progress, and uses the store the other completes without a download of its own; when the other
    // gives up, this one downloads.
    void andererComputerFuellt_data() {
        QTest::addColumn<bool>("vollendet");
        QTest::newRow("the other completes the store") << true;
        QTest::newRow("the other gives up") << false;
    }
    void andererComputerFuellt() {
        QFETCH(bool, vollendet);
        Paketserver server(pakete);
        Herunterladen::setQuelleHost(server.host());
        const QString name = vollendet ? QStringLiteral("anderer_fertig") : QStringLiteral("anderer_auf");
        const QString ablage = tmp.path() + QLatin1Char('/') + name + QLatin1Char('/');
        QDir().mkpath(ablage);
        beginnen(ablage);
        AlternativPfad = ablage;
        auto anderer = std::make_unique<Downloadsperre>(ablage);
        QVERIFY(anderer->versuchen());
        QPointer<Formular> f = Formular::holen(QStringLiteral("frmDatenAblageDownload"));
        // The other computer's steps, each taken once this window shows the last one: its list and first package,
        // two packages (one unpacked), all three; then it completes the store or leaves it, and ends.
        QStringList gesehen;
        QTimer anderswo;
        QObject::connect(&anderswo, &QTimer::timeout, &anderswo, [&] {
            if (!f || !anderer) return;
            auto* pb = f->findChild<QProgressBar*>(QStringLiteral("PB1"));
            const QString zeile = QStringLiteral("%1 | %2 | %3/%4").arg(label(static_cast<frmDatenAblageDownload*>(f.data()), "Label10"),
                                                                      label(static_cast<frmDatenAblageDownload*>(f.data()), "Label11"))
                                      .arg(pb->value()).arg(pb->maximum());
            if (!zeile.startsWith(QLatin1String("Ein anderer")) || zeile.contains(QLatin1String(" |  |")) ||
                (!gesehen.isEmpty() && gesehen.last() == zeile))
                return;
            gesehen << zeile;
            switch (gesehen.size()) {
            case 1:
                QFile::copy(pakete + QStringLiteral("/QZ3DG.lst"), ablage + QStringLiteral("QZ3DG.lst"));
                QFile::copy(pakete + QStringLiteral("/DV1.zip"), ablage + QStringLiteral("DV1.zip"));
                break;
            case 2:
                QFile::remove(ablage + QStringLiteral("DV1.zip"));
                QDir().mkpath(ablage + QStringLiteral("dabldown/DV1"));
                QFile::copy(pakete + QStringLiteral("/DV2.zip"), ablage + QStringLiteral("DV2.zip"));
                break;
            case 3: QFile::copy(pakete + QStringLiteral("/DV3.zip"), ablage + QStringLiteral("DV3.zip")); break;
            default:
                if (vollendet) Testumgebung::ablageKopieren(tmp, name);
                anderer.reset();
            }
        });
        anderswo.start(0);
        f->Show();
        QTRY_VERIFY_WITH_TIMEOUT(geladen("Haupt") || Programm::beendet(), 60000);
        anderswo.stop();
        QCOMPARE(gesehen, (QStringList{
                              QStringLiteral("Ein anderer Computer füllt diesen Ordner. | Dort beginnt der Download gerade. | 0/1"),
                              QStringLiteral("Ein anderer Computer füllt diesen Ordner. | Dort: 1 von 3 Paketen heruntergeladen. | 1/3"),
                              QStringLiteral("Ein anderer Computer füllt diesen Ordner. | Dort: 2 von 3 Paketen heruntergeladen. | 2/3"),
                              QStringLiteral("Ein anderer Computer füllt diesen Ordner. | Dort wird entpackt und einsortiert. | 3/3"),
                          }));
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!Programm::beendet());
        QVERIFY(frmStart::DatenablageKomplett());
        QCOMPARE(server.anfragen, vollendet ? QStringList() : QStringList({"QZ3DG.zip", "DV1.zip", "DV2.zip", "DV3.zip"}));
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("dabldown")) || vollendet);
    }

    // A message of the data store page with a very long path: the real box stays narrower than the screen and
    // every piece of its text that cannot be broken fits its width, the path too, broken into lines.
    void langerPfadImMeldungsfenster_data() {
        QTest::addColumn<QString>("pfad");
        QString freigabe = QStringLiteral("\\\\schulserver\\Kritzelhafen-Daten");
        QString ordner = QStringLiteral("schule/");  // relative: no folder for the store at all
        for (int i = 0; i < 8; ++i) {
            freigabe += QStringLiteral("\\Unterordner_%1").arg(i);
            ordner += QStringLiteral("Unterordner_%1/").arg(i);
        }
        QTest::newRow("share name with backslashes") << freigabe;
        QTest::newRow("a name longer than a line") << ordner + QString(150, QLatin1Char('x'));
    }
    void langerPfadImMeldungsfenster() {
        QFETCH(QString, pfad);
        beginnen(tmp.path() + QStringLiteral("/"));
        QPointer<Formular> seite = Formular::holen(QStringLiteral("frmPfad"));
        seite->Show();
        seite->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"))->setText(pfad);
        int breite = -1;
        QStringList zuBreit;
        QTimer auge;
        QObject::connect(&auge, &QTimer::timeout, &auge, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            auge.stop();
            const QString bild = qEnvironmentVariable("KH_MELDUNGSBILD");  // to look at it: a PNG path per row
            if (!bild.isEmpty()) box->grab().save(bild.arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
            breite = box->frameGeometry().width();
            // Between two places where the text may break, nothing may be wider than the label (the boundary finder
            // leaves out forced breaks: lines first).
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            for (const QString& zeile : label->text().split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}]+")))) {
                QTextBoundaryFinder bruch(QTextBoundaryFinder::Line, zeile);
                for (qsizetype von = 0, bis; (bis = bruch.toNextBoundary()) > 0; von = bis) {
                    const QString stueck = zeile.mid(von, bis - von).trimmed();
                    if (label->fontMetrics().horizontalAdvance(stueck) > label->contentsRect().width()) zuBreit << stueck;
                }
            }
            box->done(0);
        });
        auge.start(5);
        Meldung::testModus(false);
        QTest::mouseClick(seite->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        Meldung::testModus(true);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Kein zulässiger Ordner für die Datenablage"));
        QString text = Meldung::protokoll()[0].text;
        QVERIFY(text.remove(QStringLiteral("\r\n")).contains(pfad));  // the whole path, in lines
        QVERIFY(breite > 0 && breite < QGuiApplication::primaryScreen()->availableGeometry().width());
        QVERIFY2(zuBreit.isEmpty(), qPrintable(zuBreit.join(QLatin1Char('\n'))));
        if (seite) seite->Unload();
    }

    // A store the packages leave incomplete: the frame and a message say so, and the program ends without the menu.
    void unvollstaendigeAblage() {
        const QString ohne = Testumgebung::ablageKopieren(tmp, QStringLiteral("ohne_a"));
        QVERIFY(QFile::remove(ohne + QStringLiteral("wav/A.wav")));
        const QString gepackt = tmp.path() + QStringLiteral("/pakete_ohne_a");
        QVERIFY(Paketbauer::packen(ohne, gepackt, 3));
        Paketserver server(gepackt);
        Herunterladen::setQuelleHost(server.host());
        const QString ablage = tmp.path() + QStringLiteral("/unvollstaendig/");
        QDir().mkpath(ablage);
        beginnen(ablage);
        AlternativPfad = ablage;
        QPointer<Formular> f = Formular::holen(QStringLiteral("frmDatenAblageDownload"));
        f->Show();
        QTRY_VERIFY_WITH_TIMEOUT(Programm::beendet(), 60000);
        QCOMPARE(Programm::code(), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage unvollständig"));
        QVERIFY(Meldung::protokoll()[0].text.startsWith(QStringLiteral("Die Datenablage ist nach dem Download nicht vollständig.")));
        QVERIFY(!f || !f->istGeladen());
        QVERIFY(!geladen("Haupt") && !geladen("Temp"));
        QVERIFY(QFileInfo::exists(ablage + QStringLiteral("wav2/auge.wav")));
    }

    // Files that fail while the store is complete: a message says how many, and the scene still ends in the menu.
    void fehlgeschlageneDateien() {
        const QString gepackt = tmp.path() + QStringLiteral("/pakete_plus");
        QVERIFY(Paketbauer::packen(QStringLiteral(KH_TESTSTORE), gepackt, 3));
        QByteArray liste = Testumgebung::leseDatei(gepackt + QStringLiteral("/QZ3DG.lst"));
        const int dateien = liste.count('\n');
        liste += zeile(3, dateien + 1, 3, "Extra\\fehlt.txt");  // no package holds it
        QVERIFY(Paketbauer::zipSchreiben(gepackt + QStringLiteral("/QZ3DG.zip"), {{"QZ3DG.lst", liste, {}}}));
        Paketserver server(gepackt);
        Herunterladen::setQuelleHost(server.host());
        const QString ablage = tmp.path() + QStringLiteral("/plus/");
        QDir().mkpath(ablage);
        beginnen(ablage);
        AlternativPfad = ablage;
        Formular::holen(QStringLiteral("frmDatenAblageDownload"))->Show();
        QTRY_VERIFY_WITH_TIMEOUT(geladen("Haupt"), 60000);
        QVERIFY(geladen("Temp") && !geladen("frmDatenAblageDownload"));
        QVERIFY(!Programm::beendet());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Datenablage unvollständig"));
        QCOMPARE(Meldung::protokoll()[0].text, QStringLiteral("1 Dateien konnten nicht in die Datenablage einsortiert werden."));
        QVERIFY(frmStart::DatenablageKomplett());
    }

    // Closed by the user once the steps are done: no question, and the menu still comes up.
    void schliessenNachDenSchritten() {
        const QString ablage = tmp.path() + QStringLiteral("/danach/");
        QDir().mkpath(ablage);
        beginnen(ablage);
        QPointer<frmDatenAblageDownload> f = fenster();
        f->DownloadFertig = true;
        f->close();
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(!f || !f->istGeladen());
        QVERIFY(geladen("Temp") && geladen("Haupt"));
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
        QVERIFY(!geladen("Haupt") && !geladen("Temp"));
    }
};

QTEST_MAIN(TstDownload)
#include "tst_download.moc"
