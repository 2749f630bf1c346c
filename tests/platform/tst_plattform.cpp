// The platform floor: path resolution, sorted listings, names, environment, waits, windows, messages, the
// streaming writer.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <thread>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/anwendung.h"
#include "platform/bildvorrat.h"
#include "platform/faden.h"
#include "platform/bmpdatei.h"
#include "platform/einlesen.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/umgebung.h"
#include "platform/warten.h"
#include "testumgebung.h"

Q_DECLARE_METATYPE(Einlesen::Grund)

namespace {
// Whether a thread of this process sleeps (waits for a lock, a condition, a join), by its state in /proc.
bool schlaeft(pid_t faden) {
    QFile f(QStringLiteral("/proc/self/task/%1/stat").arg(faden));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = f.readAll();
    const qsizetype name = stat.lastIndexOf(')');  // the thread's name may hold spaces and brackets
    return name >= 0 && stat.mid(name + 2, 1) == "S";
}

// Joins f on a thread of its own, waiting for that at most ms milliseconds; the thread keeps f.
bool endetBinnen(std::shared_ptr<Faden> f, int ms) {
    auto fertig = std::make_shared<std::atomic<bool>>(false);
    std::thread([f, fertig] {
        f->join();
        *fertig = true;
    }).detach();
    QElapsedTimer uhr;
    uhr.start();
    while (!*fertig && uhr.elapsed() < ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return *fertig;
}

class Probe : public Formular {
public:
    explicit Probe(const QString& n) : Formular(n) {}
    int loads = 0, activates = 0, unloads = 0;
    bool abbrechen = false;
    std::function<void()> beimAktivieren;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override {
        ++activates;
        if (beimAktivieren) beimAktivieren();
    }
    void Form_QueryUnload(bool& cancel, int) override { cancel = abbrechen; }
    void Form_Unload(bool&) override { ++unloads; }
};

// A picture's file: PNG, JPEG or BMP as Qt writes it.
QByteArray bilddatei(QSize groesse, const char* format) {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format, 50);
    return daten;
}

// A small JPEG whose header claims w x h pixels: a few hundred bytes that would decode to gigabytes.
QByteArray jpegBombe(int w, int h) {
    QByteArray daten = bilddatei(QSize(16, 16), "JPEG");
    const qsizetype sof = daten.indexOf("\xff\xc0");
    qToBigEndian<quint16>(quint16(h), daten.data() + sof + 5);
    qToBigEndian<quint16>(quint16(w), daten.data() + sof + 7);
    return daten;
}
}  // namespace

class TstPlattform : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }

    void pfadeAufloesen_data() {
        QTest::addColumn<QString>("gefragt");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("case of a folder") << "Klassen\\Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("case of a file") << "KLASSEN\\leer.RTF" << "klassen/Leer.rtf";
        QTest::newRow("umlaut case") << "bilder\\dg_LÖWE.gif" << "bilder/dg_löwe.gif";
        QTest::newRow("doubled backslash") << "klassen\\\\Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("forward slashes") << "Klassen/Leer.rtf" << "klassen/Leer.rtf";
        QTest::newRow("missing keeps name") << "Klassen\\Neu\\Text1.rtf" << "klassen/Neu/Text1.rtf";
        QTest::newRow("trailing separator") << "KLASSEN\\" << "klassen";
    }
    void pfadeAufloesen() {
        QFETCH(QString, gefragt);
        QFETCH(QString, erwartet);
        const QString basis = tmp.path() + QStringLiteral("/ablage/");
        Testumgebung::schreibeDatei(basis + QStringLiteral("klassen/Leer.rtf"), "{\\rtf1}");
        Testumgebung::schreibeDatei(basis + QStringLiteral("bilder/dg_löwe.gif"), "GIF");
        QString windows = basis;
        windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QCOMPARE(Pfad::aufloesen(windows + gefragt), basis + erwartet);
    }

    void sortierteListen() {
        const QString o = tmp.path() + QStringLiteral("/liste/");
        // as a German reader expects: Ä with A, Ö with O, ß as ss; names no path can reach are left out
        for (const char* n : {"b.txt", "A.txt", "Ärger.txt", "c.txt", ".versteckt", "Öl.txt", "Ofen.txt", "Fust.txt", "Fuß.txt",
                              "a\\b.txt", "tab\t.txt", " "})
            Testumgebung::schreibeDatei(o + QString::fromUtf8(n), "x");
        QDir().mkpath(o + QStringLiteral("Zebra"));
        QDir().mkpath(o + QStringLiteral("affe"));
        QDir().mkpath(o + QStringLiteral("..\\.."));
        QCOMPARE(Pfad::dateien(o), (QStringList{".versteckt", "A.txt", QStringLiteral("Ärger.txt"), "b.txt", "c.txt", QStringLiteral("Fuß.txt"),
                                                "Fust.txt", "Ofen.txt", QStringLiteral("Öl.txt")}));
        QCOMPARE(Pfad::unterordner(o), (QStringList{"affe", "Zebra"}));
        // One listing for files and folders lists the same files, and knows the folders in any letter case; a
        // named pipe is neither, a link counts as what it leads to.
        QCOMPARE(::mkfifo(QFile::encodeName(o + QStringLiteral("rohr")).constData(), 0660), 0);
        QVERIFY(QFile::link(o + QStringLiteral("affe"), o + QStringLiteral("verweis")));
        const Pfad::Inhalt inhalt(o);
        QCOMPARE(inhalt.dateien(), Pfad::dateien(o));
        QVERIFY(inhalt.hatOrdner(QStringLiteral("ZEBRA")) && inhalt.hatOrdner(QStringLiteral("Affe")) &&
                inhalt.hatOrdner(QStringLiteral("verweis")));
        for (const char* kein : {"b.txt", "rohr", "..\\..", "fehlt"}) QVERIFY2(!inhalt.hatOrdner(QLatin1String(kein)), kein);
    }

    // A store file is read only when it is a regular file within the reader's budget: a named pipe (which an
    // open() for reading would wait on for ever), a socket or a folder is refused at once, a link is followed.
    void einlesen_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("budget");
        QTest::addColumn<Einlesen::Grund>("grund");
        QTest::newRow("file") << "datei" << 5 << Einlesen::Grund::Keiner;
        QTest::newRow("file one byte over") << "datei" << 4 << Einlesen::Grund::ZuGross;
        QTest::newRow("missing") << "fehlt" << 5 << Einlesen::Grund::Fehlt;
        QTest::newRow("folder") << "ordner" << 5 << Einlesen::Grund::KeineDatei;
        QTest::newRow("named pipe") << "rohr" << 5 << Einlesen::Grund::KeineDatei;
        QTest::newRow("socket") << "steckdose" << 5 << Einlesen::Grund::KeineDatei;
        QTest::newRow("link to a file") << "verweis-datei" << 5 << Einlesen::Grund::Keiner;
        QTest::newRow("link to a pipe") << "verweis-rohr" << 5 << Einlesen::Grund::KeineDatei;
    }
    void einlesen() {
        QFETCH(QString, art);
        QFETCH(int, budget);
        QFETCH(Einlesen::Grund, grund);
        const QString o = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/');
        Testumgebung::schreibeDatei(o + QStringLiteral("datei"), "12345");
        QVERIFY(QDir().mkpath(o + QStringLiteral("ordner")));
        QCOMPARE(::mkfifo(QFile::encodeName(o + QStringLiteral("rohr")).constData(), 0660), 0);
        QVERIFY(QFile::link(o + QStringLiteral("datei"), o + QStringLiteral("verweis-datei")));
        QVERIFY(QFile::link(o + QStringLiteral("rohr"), o + QStringLiteral("verweis-rohr")));
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const QByteArray sockel = QFile::encodeName(o + QStringLiteral("steckdose"));
        QVERIFY(size_t(sockel.size()) < sizeof adresse.sun_path);
        std::memcpy(adresse.sun_path, sockel.constData(), size_t(sockel.size()));
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        const auto zu = qScopeGuard([s] { ::close(s); });
        const QString datei = o + art;
        Testumgebung::Wachhund w("reading a store file that is no regular file");
        Einlesen::Grund g = Einlesen::Grund::Verweigert;
        const std::optional<QByteArray> inhalt = Einlesen::lesen(datei, budget, &g);
        QCOMPARE(g, grund);
        QCOMPARE(inhalt.has_value(), grund == Einlesen::Grund::Keiner);
        if (inhalt) QCOMPARE(*inhalt, QByteArray("12345"));
        QFile f;
        QCOMPARE(Einlesen::oeffnen(f, datei, budget), grund == Einlesen::Grund::Keiner);
        // A reader of the beginning alone has no budget on the whole.
        const std::optional<QByteArray> anfang = Einlesen::anfang(datei, 3, &g);
        const bool lesbar = grund == Einlesen::Grund::Keiner || grund == Einlesen::Grund::ZuGross;
        QCOMPARE(anfang.has_value(), lesbar);
        if (anfang) QCOMPARE(*anfang, QByteArray("123"));
    }

    void namen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("plain") << "Klasse 1a" << true;
        QTest::newRow("umlaut") << QStringLiteral("Jörg") << true;
        for (const char* z : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("char %1").arg(QLatin1String(z)))) << QStringLiteral("a%1b").arg(QLatin1String(z)) << false;
        QTest::newRow("control") << QStringLiteral("a\tb") << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("trailing dot") << "Anna." << false;
        QTest::newRow("trailing space") << "Anna " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("too long") << QString(65, QLatin1Char('x')) << false;
    }
    void namen() {
        QFETCH(QString, name);
        QFETCH(bool, erlaubt);
        QString grund;
        QCOMPARE(Pfad::nameErlaubt(name, &grund), erlaubt);
        QCOMPARE(grund.isEmpty(), erlaubt);
    }

    void umgebung() {
        qputenv("ALLUSERSPROFILE", "/srv/alle");
        QCOMPARE(Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")), QStringLiteral("/srv/alle"));
        qputenv("ALLUSERSPROFILE", "");
        QCOMPARE(Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")), QString());  // set but empty stays empty
        qunsetenv("ALLUSERSPROFILE");
        QVERIFY(!Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")).isEmpty());
        qunsetenv("USERPROFILE");
        QCOMPARE(Umgebung::variable(QStringLiteral("USERPROFILE")), QDir::homePath());
    }

    void wartenLaesstTimerLaufen() {
        int ticks = 0;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] { ++ticks; });
        t.start(1);
        const double vorher = Warten::uhr();
        Warten::mitEreignissen(0.5);  // 5 ms at the test time scale
        QVERIFY(Warten::uhr() - vorher > 0.5);
        QVERIFY(ticks >= 1);
        ticks = 0;
        Warten::blockierend(0.3);
        QCOMPARE(ticks, 0);  // holds the thread
        Warten::bisErreicht(0);
        QVERIFY(ticks >= 1);  // processes at least once
    }

    void aktivierenUndEntladen() {
        auto* a = new Probe(QStringLiteral("A"));
        auto* b = new Probe(QStringLiteral("B"));
        a->Show();
        QCOMPARE(a->loads, 1);
        QCOMPARE(a->activates, 1);
        b->Show();
        QCOMPARE(b->activates, 1);
        a->Show();  // back to the front
        QCOMPARE(a->activates, 2);
        MsgBox(QStringLiteral("Hallo"));  // a message box does not activate anything
        QCOMPARE(a->activates, 2);
        // unloading the active window activates the one behind it
        b->Show();
        b->Unload();
        QCOMPARE(b->unloads, 1);
        QCOMPARE(a->activates, 3);
        QVERIFY(!Formular::finden(QStringLiteral("B")));
        a->abbrechen = true;
        a->Unload();
        QVERIFY(a->istGeladen());
        a->abbrechen = false;
        a->Unload();
        QVERIFY(!a->istGeladen());
        QTRY_VERIFY(Formular::alle().isEmpty());
    }

    void entladenWaehrendWarten() {
        QPointer<Probe> p = new Probe(QStringLiteral("P"));
        p->Show();
        QTimer::singleShot(0, [&] { p->Unload(); });  // due at the first event pass, however loaded the machine
        Warten::mitEreignissen(1);
        QVERIFY(p);  // still there while the waiting handler runs
        QVERIFY(!p->istGeladen());
        QVERIFY(!p->isVisible());
        QTRY_VERIFY(!p);  // destroyed once back in the outer loop
    }

    void meldungen() {
        Meldung::protokollLeeren();
        Meldung::antwortenVorgeben({vbNo});
        QCOMPARE(MsgBox(QStringLiteral("Wirklich?"), vbYesNo | vbQuestion, QStringLiteral("Frage")), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Ohne Titel"), vbOKOnly), int(vbOK));
        QCOMPARE(Meldung::protokoll().size(), 2);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Frage"));
        QCOMPARE(Meldung::protokoll()[0].symbol, int(vbQuestion));
        QCOMPARE(Meldung::protokoll()[1].titel, QStringLiteral("Kritzelhafen"));
    }

    // A store's picture: scaled to its budget while it is read, or refused with the reason. A file's ending
    // need not name its format; a header claiming a picture that would fill the memory is refused unread.
    void bild_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<qint64>("dateigroesse");  // > 0: the file cut or padded (sparse) to this size
        QTest::addColumn<qint64>("hoechstens");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<Einlesen::Grund>("grund");
        const QSize keine(0, 0);  // a null image's
        QTest::newRow("small PNG") << "klein.png" << bilddatei({40, 30}, "PNG") << 0LL << Einlesen::BildHoechstPixel
                                   << QSize(40, 30) << Einlesen::Grund::Keiner;
        QTest::newRow("20 megapixel JPEG, read at half its size")
            << "kamera.jpg" << bilddatei({5472, 3648}, "JPEG") << 0LL << Einlesen::BildHoechstPixel << QSize(2736, 1824)
            << Einlesen::Grund::Keiner;
        QTest::newRow("JPEG read at an eighth") << "achtel.jpg" << bilddatei({800, 400}, "JPEG") << 0LL << 5000LL
                                                << QSize(100, 50) << Einlesen::Grund::Keiner;
        QTest::newRow("PNG read whole, then scaled") << "ganz.gif" << bilddatei({300, 200}, "PNG") << 0LL << 15000LL
                                                     << QSize(150, 100) << Einlesen::Grund::Keiner;
        QTest::newRow("BMP under the ending jpg") << "bmp.jpg" << bilddatei({7, 5}, "BMP") << 0LL
                                                  << Einlesen::BildHoechstPixel << QSize(7, 5) << Einlesen::Grund::Keiner;
        QTest::newRow("JPEG claiming 60000 x 60000") << "bombe.jpg" << jpegBombe(60000, 60000) << 0LL
                                                     << Einlesen::BildHoechstPixel << keine << Einlesen::Grund::ZuGross;
        QTest::newRow("JPEG that an eighth does not bring within the budget")
            << "achtel-zu-gross.jpg" << bilddatei({800, 400}, "JPEG") << 0LL << 4999LL << keine << Einlesen::Grund::ZuGross;
        // a GIF's header alone: 60000 x 60000, and GIF is decoded whole
        QTest::newRow("GIF claiming 60000 x 60000")
            << "bombe.gif" << QByteArray("GIF89a\x60\xea\x60\xea\0\0\0,\0\0\0\0\x60\xea\x60\xea\0", 23) << 0LL
            << Einlesen::BildHoechstPixel << keine << Einlesen::Grund::ZuGross;
        QTest::newRow("file over the byte budget") << "riesig.jpg" << bilddatei({16, 16}, "JPEG")
                                                   << Einlesen::BildHoechstBytes + 1 << Einlesen::BildHoechstPixel << keine
                                                   << Einlesen::Grund::ZuGross;
        QTest::newRow("text") << "text.jpg" << QByteArray("Das ist kein Bild.") << 0LL << Einlesen::BildHoechstPixel
                              << keine << Einlesen::Grund::Unlesbar;
        QTest::newRow("cut after the header") << "kurz.png" << bilddatei({40, 30}, "PNG") << 40LL
                                              << Einlesen::BildHoechstPixel << keine << Einlesen::Grund::Unlesbar;
        QTest::newRow("missing") << "fehlt.jpg" << QByteArray() << 0LL << Einlesen::BildHoechstPixel << keine
                                 << Einlesen::Grund::Fehlt;
    }
    void bild() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(qint64, dateigroesse);
        QFETCH(qint64, hoechstens);
        QFETCH(QSize, groesse);
        QFETCH(Einlesen::Grund, grund);
        const QString datei = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/') + name;
        if (!inhalt.isNull()) Testumgebung::schreibeDatei(datei, inhalt);
        if (dateigroesse > 0) QVERIFY(QFile::resize(datei, dateigroesse));
        Einlesen::Grund g = Einlesen::Grund::Verweigert;
        const QImage b = Einlesen::bild(datei, hoechstens, &g);
        QCOMPARE(g, grund);
        QCOMPARE(b.size(), groesse);
        QCOMPARE(b.isNull(), groesse.isEmpty());
        if (!b.isNull()) QVERIFY(b.pixelColor(b.width() / 2, b.height() / 2).blue() > 100);  // the picture's own colour
    }

    // What was refused is named on the window thread, each file once while the program runs, all that waits
    // in one box; a missing file is not named.
    void abgelehntGemeldet() {
        Meldung::protokollLeeren();
        const QString o = Testumgebung::neuerOrdner(tmp) + QLatin1Char('/');
        Einlesen::melden(Einlesen::Medium::Bild, o + QStringLiteral("a.jpg"), Einlesen::Grund::ZuGross);
        std::thread([&] { Einlesen::melden(Einlesen::Medium::Klang, o + QStringLiteral("b.wav"), Einlesen::Grund::Unlesbar); }).join();
        Einlesen::melden(Einlesen::Medium::Bild, o + QStringLiteral("a.jpg"), Einlesen::Grund::Unlesbar);
        Einlesen::melden(Einlesen::Medium::Bild, o + QStringLiteral("c.jpg"), Einlesen::Grund::Fehlt);
        QVERIFY(Meldung::protokoll().isEmpty());
        QTRY_COMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].text,
                 QStringLiteral("Das Bild „%1a.jpg“ ist zu groß.\r\nDer Klang „%1b.wav“ ist beschädigt oder in einem Format, "
                                "das das Programm nicht kennt.\r\n\r\nÜberprüfen Sie die Datenablage.").arg(o));
        QCOMPARE(Meldung::protokoll()[0].symbol, int(vbExclamation));
        Einlesen::melden(Einlesen::Medium::Bild, o + QStringLiteral("a.jpg"), Einlesen::Grund::ZuGross);
        // Many files at once: ten are named, and how many more.
        for (int i = 1; i <= 12; ++i)
            Einlesen::melden(Einlesen::Medium::Bild, o + QStringLiteral("viele%1.gif").arg(i), Einlesen::Grund::KeineDatei);
        QTRY_COMPARE(Meldung::protokoll().size(), 2);
        const QStringList zeilen = Meldung::protokoll()[1].text.split(QStringLiteral("\r\n"));
        QCOMPARE(zeilen.size(), 13);
        QCOMPARE(zeilen[9], QStringLiteral("Das Bild „%1viele10.gif“ ist keine gewöhnliche Datei.").arg(o));
        QCOMPARE(zeilen[10], QStringLiteral("Dazu 2 weitere Dateien."));
        QCoreApplication::processEvents();
        QCOMPARE(Meldung::protokoll().size(), 2);
    }

    // In the real box only the lines the message marks as commands stand in a field, a block of them in one field
    // that Ctrl+C copies whole, a command of two lines as one; a sentence that merely begins with blanks stays text.
    // The log reads every command indented, and lists the command lines.
    void befehlsfelder() {
        const QString text = QStringLiteral("Als root:\r\n\r\n") + Meldung::befehlszeile(QStringLiteral("mkdir -p '/a b'")) +
                             QStringLiteral("\r\n") + Meldung::befehlszeile(QStringLiteral("printf '%s' 'x\ny'")) +
                             QStringLiteral("\r\n\r\n    eingerückt, aber kein Befehl\r\nEnde\r\n\r\n") +
                             Meldung::befehlszeile(QStringLiteral("  zwei Leerzeichen bleiben"));
        QStringList felder, absaetze;
        QTimer spaeher;
        QObject::connect(&spaeher, &QTimer::timeout, &spaeher, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            for (QPlainTextEdit* f : box->findChildren<QPlainTextEdit*>()) {
                QGuiApplication::clipboard()->clear();
                f->setFocus();
                QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
                felder << QGuiApplication::clipboard()->text();
            }
            for (const QLabel* l : box->findChildren<QLabel*>())
                if (l->objectName().startsWith(QLatin1String("text("))) absaetze << l->text();
            box->done(0);
        });
        spaeher.start(10);
        Meldung::protokollLeeren();
        const bool vorher = Meldung::imTestModus();
        Meldung::testModus(false);
        MsgBox(text);
        Meldung::testModus(vorher);
        spaeher.stop();
        QCOMPARE(felder, (QStringList{QStringLiteral("mkdir -p '/a b'\nprintf '%s' 'x\ny'"), QStringLiteral("  zwei Leerzeichen bleiben")}));
        QCOMPARE(absaetze, (QStringList{QStringLiteral("Als root:"), QStringLiteral("    eingerückt, aber kein Befehl\nEnde")}));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].text, QStringLiteral("Als root:\r\n\r\n    mkdir -p '/a b'\r\n    printf '%s' 'x\n    y'\r\n\r\n"
                                                              "    eingerückt, aber kein Befehl\r\nEnde\r\n\r\n      zwei Leerzeichen bleiben"));
        QCOMPARE(Meldung::protokoll()[0].befehle,
                 (QStringList{QStringLiteral("mkdir -p '/a b'"), QStringLiteral("printf '%s' 'x"), QStringLiteral("y'"),
                              QStringLiteral("  zwei Leerzeichen bleiben")}));
    }

    // Window backgrounds from BMP files: read whole, or painted row by row straight from the file.
    void bmpDateien_data() {
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<bool>("vonUnten");
        QTest::addColumn<int>("kuerzen");  // bytes cut off the file's end
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("von unten, Zeilen aufgefuellt") << QSize(5, 3) << true << 0 << true;
        QTest::newRow("von oben") << QSize(4, 2) << false << 0 << true;
        QTest::newRow("Datei zu kurz") << QSize(5, 3) << true << 1 << false;
    }
    void bmpDateien() {
        QFETCH(QSize, groesse);
        QFETCH(bool, vonUnten);
        QFETCH(int, kuerzen);
        QFETCH(bool, lesbar);
        // Every pixel its own colour, so that rows, columns and channels cannot be mixed up unseen.
        QImage soll(groesse, QImage::Format_RGB888);
        for (int y = 0; y < groesse.height(); ++y)
            for (int x = 0; x < groesse.width(); ++x) soll.setPixelColor(x, y, QColor(40 * x + 1, 60 * y + 2, 7 * x + 11 * y + 3));
        const int zeile = (groesse.width() * 3 + 3) & ~3;
        QByteArray b(54, '\0');
        auto u32 = [&](int pos, qint32 v) { qToLittleEndian(v, b.data() + pos); };
        b[0] = 'B';
        b[1] = 'M';
        u32(2, 54 + zeile * groesse.height());
        u32(10, 54);
        u32(14, 40);
        u32(18, groesse.width());
        u32(22, vonUnten ? groesse.height() : -groesse.height());
        qToLittleEndian<quint16>(1, b.data() + 26);
        qToLittleEndian<quint16>(24, b.data() + 28);
        for (int i = 0; i < groesse.height(); ++i) {
            const int y = vonUnten ? groesse.height() - 1 - i : i;
            QByteArray z(zeile, '\x7f');
            for (int x = 0; x < groesse.width(); ++x) {
                const QColor c = soll.pixelColor(x, y);
                z[3 * x] = char(c.blue());
                z[3 * x + 1] = char(c.green());
                z[3 * x + 2] = char(c.red());
            }
            b += z;
        }
        b.chop(kuerzen);
        const QString datei = tmp.filePath(QStringLiteral("bild.bmp"));
        auto schreiben = [&](const QByteArray& inhalt) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
        };
        schreiben(b);
        const QImage gelesen = BmpDatei::lesen(datei);
        BmpDatei::Streifen streifen;
        QCOMPARE(streifen.oeffnen(datei), lesbar);
        QCOMPARE(gelesen.isNull(), !lesbar);
        if (!lesbar) return;
        QCOMPARE(gelesen.format(), QImage::Format_RGB888);
        QCOMPARE(gelesen, soll);
        QCOMPARE(streifen.groesse(), groesse);
        // Painted in two parts, as a window repaints what changed.
        QImage gemalt(groesse, QImage::Format_RGB32);
        gemalt.fill(Qt::black);
        {
            QPainter p(&gemalt);
            streifen.malen(p, QRect(0, 0, groesse.width(), 1), Qt::white);
            streifen.malen(p, QRect(1, 1, groesse.width(), groesse.height()), Qt::white);
        }
        QCOMPARE(gemalt.pixelColor(0, 1), QColor(Qt::black));  // outside both parts
        for (int y = 0; y < groesse.height(); ++y)
            for (int x = y ? 1 : 0; x < groesse.width(); ++x) QCOMPARE(gemalt.pixelColor(x, y), soll.pixelColor(x, y));
        // The file shrinking while the window shows it: the rows gone are painted in the colour.
        schreiben(b.left(54 + zeile));
        QPainter p(&gemalt);
        streifen.malen(p, QRect(QPoint(0, 0), groesse), Qt::white);
        p.end();
        const int ersteZeile = vonUnten ? groesse.height() - 1 : 0;
        QCOMPARE(gemalt.pixelColor(0, ersteZeile), soll.pixelColor(0, ersteZeile));
        QCOMPARE(gemalt.pixelColor(0, vonUnten ? 0 : 1), QColor(Qt::white));
    }

    // Other files: another kind of BMP goes through the general reader, anything else gives nothing.
    void bmpAndere() {
        QImage acht(3, 2, QImage::Format_Indexed8);
        acht.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
        acht.fill(1);
        acht.setPixel(0, 0, 0);
        const QString datei = tmp.filePath(QStringLiteral("acht.bmp"));
        QVERIFY(acht.save(datei, "BMP"));
        const QImage gelesen = BmpDatei::lesen(datei);
        QCOMPARE(gelesen.pixelColor(0, 0), QColor(10, 20, 30));
        QCOMPARE(gelesen.pixelColor(2, 1), QColor(200, 100, 0));
        BmpDatei::Streifen streifen;
        QVERIFY(!streifen.oeffnen(datei));  // held in memory by the window instead
        for (const QByteArray& inhalt : {QByteArray("GIF89a"), QByteArray("BM"), QByteArray()}) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
            f.close();
            QVERIFY(BmpDatei::lesen(datei).isNull());
            QVERIFY(!streifen.oeffnen(datei));
        }
        QVERIFY(BmpDatei::lesen(tmp.filePath(QStringLiteral("fehlt.bmp"))).isNull());
    }

    // The streaming writer and datei() take the same steps: open, each MiB written, sync, close, rename, folder
    // sync (Gesammelt: without both syncs). Failed at any step before the rename, or dropped unfinished, the old
    // file stays as it was; no temporary file is ever left.
    void neuschrift_data() {
        QTest::addColumn<QString>("art");  // "datei", "einzeln", "gesammelt"
        QTest::addColumn<int>("schritt");  // the step that fails; 0 none, -1 dropped without abschliessen
        QTest::addColumn<bool>("neu");     // the new content stands there afterwards
        for (const char* art : {"datei", "einzeln", "gesammelt"}) {
            const int schritte = QByteArray(art) == "gesammelt" ? 6 : 8;
            for (int k = 0; k <= schritte; ++k)
                QTest::addRow("%s, step %d", art, k) << art << k << (k == 0 || k == 8);  // 8: only the folder sync failed
        }
        QTest::newRow("dropped unfinished") << "einzeln" << -1 << false;
    }
    void neuschrift() {
        QFETCH(QString, art);
        QFETCH(int, schritt);
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("gross.bin"));
        Testumgebung::schreibeDatei(ziel, "alt");
        QByteArray inhalt(5 << 19, 'n');  // 2.5 MiB: three writes
        inhalt[0] = 'A';
        Speichern::setFehlerhaken(qMax(schritt, 0));
        QString grund;
        bool gut = false;
        if (art == QLatin1String("datei")) {
            gut = Speichern::datei(ziel, inhalt, &grund);
        } else {
            Speichern::Neuschrift n(ziel, art == QLatin1String("einzeln") ? Speichern::Neuschrift::Sync::Einzeln
                                                                          : Speichern::Neuschrift::Sync::Gesammelt);
            const bool geschrieben = n.schreiben(inhalt.constData(), 2 << 20) && n.schreiben(inhalt.constData() + (2 << 20), 1 << 19);
            QCOMPARE(geschrieben, schritt < 1 || schritt > 4);
            if (schritt >= 0) gut = n.abschliessen(&grund);
        }
        const int schritte = Speichern::schritteSeitHaken();
        Speichern::setFehlerhaken(0);
        QCOMPARE(gut, schritt == 0);
        if (schritt == 0) QCOMPARE(schritte, art == QLatin1String("gesammelt") ? 6 : 8);
        if (schritt > 0) QCOMPARE(grund, QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei."));
        QFETCH(bool, neu);
        QCOMPARE(Testumgebung::leseDatei(ziel), neu ? inhalt : QByteArray("alt"));
        QCOMPARE(Testumgebung::dateienUnter(ordner.path()), QStringList{QStringLiteral("gross.bin")});
    }

    // A picture the thread is still making is waited for, not given up: the taker gets the one picture made
    // (were it left null, its window would make it a second time), and a second take gets nothing.
    void bildvorratWartetAufBildInArbeit() {
        std::atomic<int> gemacht{0};
        std::atomic<bool> freigegeben{false};
        Bildvorrat vorrat;
        vorrat.anlegen({qMakePair(QStringLiteral("a"), Bildvorrat::Macher([&] {
                            ++gemacht;
                            while (!freigegeben) std::this_thread::yield();
                            QImage bild(4, 4, QImage::Format_ARGB32);
                            bild.fill(Qt::red);
                            return bild;
                        }))});
        QTRY_COMPARE(gemacht.load(), 1);
        // Let go only once the taker's thread sleeps (in its wait, or in the join below when it did not wait).
        std::thread freigeben([&, nehmer = gettid()] {
            while (!schlaeft(nehmer)) std::this_thread::yield();
            freigegeben = true;
        });
        const QImage bild = vorrat.nehmen(QStringLiteral("a"));
        freigeben.join();
        QVERIFY(!bild.isNull());
        QCOMPARE(bild.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(gemacht.load(), 1);
        QVERIFY(vorrat.nehmen(QStringLiteral("a")).isNull());
    }

    // A thread of the program's own is waited for as long as it runs, until the program's end begins; from
    // then on only for the end's bound, after which the program ends without it (here: noted).
    void fadenAmEnde() {
        static std::atomic<bool> los{false}, fertig{false};
        const auto haengt = [] {
            while (!los) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fertig = true;
        };
        // Joins a thread that ends only once this one sleeps in the join: whether the join waited for its end.
        const auto joinWartetAufsEnde = [&haengt] {
            los = fertig = false;
            Faden f(haengt);
            std::thread loslassen([faden = gettid()] {
                while (!schlaeft(faden)) std::this_thread::yield();
                los = true;
            });
            f.join();
            const bool gewartet = fertig;
            loslassen.join();
            return gewartet;
        };
        Programm::testModus(true);
        Programm::zuruecksetzen();
        Faden::setEndfrist(0);  // not yet in force
        QVERIFY(joinWartetAufsEnde());
        QVERIFY(!Programm::ohneWartenBeendet());
        Programm::beenden();
        QVERIFY(Programm::endetGerade());
        // A thread that ends within the bound is waited for: one far longer than any machine needs for it.
        Faden::setEndfrist(3600);
        QVERIFY(joinWartetAufsEnde());
        QVERIFY(!Programm::ohneWartenBeendet());
        {
            los = fertig = false;
            Faden::setEndfrist(0.05);
            auto f = std::make_shared<Faden>(haengt);
            // A join without end fails here, not by the suite's timeout: the Faden is left to the thread that
            // joins it, and let go.
            const bool geendet = endetBinnen(f, 60000);
            if (!geendet) los = true;
            QVERIFY2(geendet, "the join at the end still waits for the hanging thread");
            QVERIFY(!fertig);  // it did not wait for the thread
            QVERIFY(Programm::ohneWartenBeendet());
            QVERIFY(!f->joinable());
        }
        los = true;  // the thread left behind ends
        Programm::zuruecksetzen();
        Faden::setEndfrist(5);
        QVERIFY(!Programm::endetGerade());
    }

    void zeigeHand() {
        const QCursor& c = Formular::zeigeHand();
        QCOMPARE(c.hotSpot(), QPoint(8, 1));
        QCOMPARE(c.pixmap().size(), QSize(32, 32));
        QVERIFY(c.pixmap().toImage().pixelColor(8, 2).alpha() > 0);  // the fingertip is drawn
    }
};

QTEST_MAIN(TstPlattform)
#include "tst_plattform.moc"
