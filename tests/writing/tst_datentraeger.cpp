// The windows on a real full disk and on a store that has turned read-only, as a child meets them: the
// door or the send button that the store does not take leaves every file as it was, says why, and keeps
// the child's text in a rescue copy; reading goes on, and the menu comes back with its tiles.
#include <QDirIterator>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "app/programmlauf.h"
#include "core/global.h"
#include "core/haupt.h"
#include "core/listensteuerung.h"
#include "core/uebungen.h"
#include "exercises/position/wolautstand.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/steuerelemente.h"
#include "testumgebung.h"

namespace {
constexpr int Geschichten = 1, Mails = 11, WoHoerstDu = 13;  // the tiles

QString konto(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/1a/%1/").arg(kind); }

// What the files below a folder take on a tmpfs: whole pages.
qint64 belegt(const QString& ordner) {
    qint64 n = 0;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        n += (it.fileInfo().size() + 4095) / 4096 * 4096;
    }
    return n;
}

QString systemfehler(const char* was) { return QStringLiteral("%1: %2").arg(QLatin1String(was), QString::fromLocal8Bit(std::strerror(errno))); }

// The small sample store on a tmpfs of its own, just large enough for it and the little a case writes
// before it fills the rest or turns the store read-only. When the case ends, also by a failed check,
// every window is closed and the tmpfs unmounted (detached where a file is still open).
class Datentraeger {
public:
    Datentraeger(const QTemporaryDir& tmp, const QString& name) : ordner_(tmp.path() + QLatin1Char('/') + name) {
        QDir().mkpath(ordner_);
        const qint64 groesse = belegt(QStringLiteral(KH_TESTSTORE)) + 256 * 1024;
        if (::mount("tmpfs", QFile::encodeName(ordner_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    QByteArray("size=" + QByteArray::number(groesse / 1024) + "k").constData()) != 0) {
            fehler_ = systemfehler("mount");
            return;
        }
        eingehaengt_ = true;
        ablage_ = Testumgebung::ablageKopieren(tmp, name);
        if (ablage_.isEmpty() || belegt(ablage_) != belegt(QStringLiteral(KH_TESTSTORE)))
            fehler_ = QStringLiteral("the sample store does not fit on its tmpfs");
    }
    ~Datentraeger() {
        for (Formular* w : Formular::alle()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
        const QByteArray p = QFile::encodeName(ordner_);
        if (eingehaengt_ && ::umount(p.constData()) != 0) ::umount2(p.constData(), MNT_DETACH);
    }
    Datentraeger(const Datentraeger&) = delete;
    Datentraeger& operator=(const Datentraeger&) = delete;

    bool eingehaengt() const { return eingehaengt_; }
    QString fehler() const { return fehler_; }
    QString ablage() const { return ablage_; }

    // A filler file takes what is left, until a write fails for want of space; then not a byte more fits.
    bool fuellen() {
        const int fd = ::open(QFile::encodeName(ordner_ + QStringLiteral("/Füller")).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const QByteArray block(64 * 1024, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
        const bool voll = errno == ENOSPC;
        ::close(fd);
        const int probe = ::open(QFile::encodeName(ordner_ + QStringLiteral("/Probe")).constData(), O_WRONLY | O_CREAT, 0644);
        const bool nichtsPasst = probe >= 0 && ::write(probe, "x", 1) < 0 && errno == ENOSPC;
        if (probe >= 0) ::close(probe);
        ::unlink(QFile::encodeName(ordner_ + QStringLiteral("/Probe")).constData());
        return voll && nichtsPasst;
    }

    bool schreibschuetzen() {
        return ::mount(nullptr, QFile::encodeName(ordner_).constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QString ordner_;
    QString ablage_;
    QString fehler_;
    bool eingehaengt_ = false;
};

enum class Zustand { Voll, Schreibgeschuetzt };
}  // namespace
Q_DECLARE_METATYPE(Zustand)

class TstDatentraeger : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int faelle = 0;
    QPointer<Haupt> h;

    template <typename T = QWidget>
    T* ctl(QWidget* w, const QString& name) {
        T* c = w ? w->findChild<T*>(name) : nullptr;
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }

    // The rescue copies of the current case's user folder.
    QString gerettet() const { return tmp.path() + QStringLiteral("/lokal%1/Kritzelhafen/Gerettete Texte/").arg(faelle); }
    QStringList kopien() const { return QDir(gerettet()).entryList({QStringLiteral("1a_Anna_*.rtf")}, QDir::Files); }

    // Anna of the sample class 1a with every tile on, her own mail a line to Emma and counts of the sound
    // position exercise. Her story 1 is the sample's: a picture with some text, 15 KB.
    void vorbereiten() {
        Satzdatei lg0(konto(QStringLiteral("Anna")) + QStringLiteral("Anna.lg0"));
        for (int i = 1; i <= AnzahlUebungen; ++i) lg0.setWert(i, Wert::int16(1));
        Testumgebung::schreibeDatei(konto(QStringLiteral("Anna")) + QStringLiteral("Mail0.rtf"),
                                    QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 QuarzN;}}\\f0 Liebe Emma\\par}"));
        WoLautStand::Stand stand;
        for (int n = 1; n <= WoLautStand::Buchstaben; ++n) stand.aktiv[n] = !WoLautStand::gesperrt(n);
        stand.anzahlRichtig = 4;
        WoLautStand::schreiben(konto(QStringLiteral("Anna")) + QStringLiteral("Anna.lgd"), stand);
    }

    // A click on the line of a list, as a child clicks it.
    static void waehlen(QListWidget* liste, const QString& text) {
        QListWidgetItem* zeile = liste->findItems(text, Qt::MatchExactly).value(0);
        QVERIFY2(zeile, qPrintable(text));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(zeile).center());
    }

    // The menu, and Anna chooses her class and then her name; the tiles page shows.
    void anmelden() {
        h = static_cast<Haupt*>(Formular::holen(QStringLiteral("Haupt")));
        h->Show();
        waehlen(ctl<QListWidget>(h, QStringLiteral("List1")), QStringLiteral("1a"));
        waehlen(ctl<File>(h, QStringLiteral("FileKind"))->List1, QStringLiteral("Anna"));
    }

    int kacheln() {
        int n = 0;
        for (int i = 1; i <= AnzahlUebungen; ++i) n += ctl(h, QStringLiteral("imgÜbung(%1)").arg(i))->isVisible();
        return n;
    }

    Formular* kachel(int n) {
        Testumgebung::klick(ctl<Bild>(h, QStringLiteral("imgÜbung(%1)").arg(n)));
        return Formular::finden(QString::fromUtf8(UebungNr(n).fenster));
    }

    void tippen(Formular* f, const QString& text) {
        auto* box = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
        box->setFocus();
        box->ZumEnde();
        QTest::keyClicks(box, text);
    }

    QStringList meldungen() const {
        QStringList l;
        for (const Meldung::Eintrag& e : Meldung::protokoll()) l << e.text;
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        alleFensterRegistrieren();
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "the small sample store was not generated");
    }

    void init() {
        ++faelle;
        qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/lokal%1").arg(faelle)).toLocal8Bit());
        Meldung::protokollLeeren();
    }

    // The door of a window whose work the store does not take: the stored file keeps its bytes, the child
    // hears why in one message, a text goes into a rescue copy, and the menu shows every tile again.
    void tuer_data() {
        QTest::addColumn<int>("übung");
        QTest::addColumn<Zustand>("zustand");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("grund");
        const QString geschichte = QStringLiteral("Die Geschichte 1 konnte nicht gespeichert werden.");
        const QString woLaut = QStringLiteral("Die Ergebnisse von „Wo hörst du den Laut?“ konnten nicht gespeichert werden.");
        const QString voll = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
        const QString geschuetzt = QStringLiteral("Der Datenträger ist schreibgeschützt.");
        QTest::newRow("story, full disk") << Geschichten << Zustand::Voll << "Text1.rtf" << geschichte << voll;
        QTest::newRow("story, read-only") << Geschichten << Zustand::Schreibgeschuetzt << "Text1.rtf" << geschichte << geschuetzt;
        QTest::newRow("sound position, full disk") << WoHoerstDu << Zustand::Voll << "Anna.lgd" << woLaut << voll;
        QTest::newRow("sound position, read-only") << WoHoerstDu << Zustand::Schreibgeschuetzt << "Anna.lgd" << woLaut << geschuetzt;
    }
    void tuer() {
        QFETCH(int, übung);
        QFETCH(Zustand, zustand);
        QFETCH(QString, datei);
        QFETCH(QString, meldung);
        QFETCH(QString, grund);
        Datentraeger platte(tmp, QStringLiteral("platte%1").arg(faelle));
        if (!platte.eingehaengt()) QSKIP(qPrintable(platte.fehler()));
        QVERIFY2(platte.fehler().isEmpty(), qPrintable(platte.fehler()));
        DatenablagePfad = platte.ablage();
        vorbereiten();
        const QByteArray vorher = Testumgebung::leseDatei(konto(QStringLiteral("Anna")) + datei);
        QVERIFY(!vorher.isEmpty());
        const QStringList annas = Testumgebung::dateienUnter(konto(QStringLiteral("Anna")));
        QVERIFY(zustand == Zustand::Voll ? platte.fuellen() : platte.schreibschuetzen());

        anmelden();
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        QCOMPARE(kacheln(), AnzahlUebungen);
        Formular* f = kachel(übung);
        QVERIFY(f && f->istGeladen());
        // reading needs no write: no message about files that cannot be read
        QCOMPARE(meldungen(), QStringList());
        QString getippt;
        if (übung == Geschichten) {
            auto* box = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
            QVERIFY(box->Text().endsWith(QStringLiteral("spielt gern mit dem Ball.")));
            tippen(f, QStringLiteral(" Wau!"));
            getippt = box->Text();
        } else {
            // one answer: a count the door must store
            auto zaehler = [&] {
                return ctl<QLabel>(f, QStringLiteral("AnzeigeLinks"))->text() + ctl<QLabel>(f, QStringLiteral("Anzeigerechts"))->text();
            };
            QCOMPARE(zaehler(), QStringLiteral(" 0 4"));
            Testumgebung::klick(ctl(f, QStringLiteral("ImgWo(0)")));
            QTRY_VERIFY(zaehler() != QStringLiteral(" 0 4"));
        }
        QPointer<Formular> fenster(f);
        Testumgebung::klick(ctl(f, QStringLiteral("imgende")));
        QVERIFY(!fenster || !fenster->istGeladen());

        QCOMPARE(Testumgebung::leseDatei(konto(QStringLiteral("Anna")) + datei), vorher);
        QCOMPARE(Testumgebung::dateienUnter(konto(QStringLiteral("Anna"))), annas);  // no half-written file left
        const QStringList m = meldungen();
        QVERIFY2(m.size() == 1, qPrintable(m.join(QStringLiteral(" | "))));
        const QStringList zeilen = m.first().split(QLatin1Char('\n'));
        QCOMPARE(zeilen.first(), meldung);
        QVERIFY2(m.first().contains(grund), qPrintable(m.first()));
        if (übung == Geschichten) {
            QCOMPARE(kopien().size(), 1);
            QVERIFY2(zeilen.last().endsWith(gerettet() + kopien().first()), qPrintable(zeilen.last()));
            QCOMPARE(Rtf::klartextDatei(gerettet() + kopien().first()), getippt);
            // smaller than a file's 16 KiB write buffer, where a full disk shows only at the close: a save
            // that did not check the close emptied the story here
            const qint64 neu = QFileInfo(gerettet() + kopien().first()).size();
            QVERIFY2(vorher.size() > 12 * 1024 && neu < 16 * 1024, qPrintable(QStringLiteral("%1 %2").arg(vorher.size()).arg(neu)));
        }
        QVERIFY(h && h->isVisible());
        QCOMPARE(kacheln(), AnzahlUebungen);
    }

    // Anna sends a mail to Emma on a full disk: her stored mail keeps its bytes, Emma's mailbox gets
    // nothing, no success is told, and Anna's text stays on screen and in a rescue copy.
    void mailVollerDatentraeger() {
        Datentraeger platte(tmp, QStringLiteral("platte%1").arg(faelle));
        if (!platte.eingehaengt()) QSKIP(qPrintable(platte.fehler()));
        QVERIFY2(platte.fehler().isEmpty(), qPrintable(platte.fehler()));
        DatenablagePfad = platte.ablage();
        vorbereiten();
        const QString eigene = konto(QStringLiteral("Anna")) + QStringLiteral("Mail0.rtf");
        const QByteArray vorher = Testumgebung::leseDatei(eigene);
        const QStringList emmas = Testumgebung::dateienUnter(konto(QStringLiteral("Emma")));
        QVERIFY(platte.fuellen());

        anmelden();
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        Formular* f = kachel(Mails);
        QVERIFY(f && f->istGeladen());
        Testumgebung::klick(ctl(f, QStringLiteral("imgText(0)")));
        tippen(f, QStringLiteral(", wie geht es dir?"));
        auto* box = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
        const QString getippt = box->Text();
        QCOMPARE(getippt, QStringLiteral("Liebe Emma, wie geht es dir?"));
        Meldung::protokollLeeren();
        Testumgebung::klick(ctl(f, QStringLiteral("cmdSend")));
        // where the send panel opens, Anna chooses Emma and sends
        if (ctl(f, QStringLiteral("frmSend"))->isVisible()) {
            waehlen(ctl<QListWidget>(f, QStringLiteral("List1")), QStringLiteral("1a"));
            waehlen(ctl<QListWidget>(f, QStringLiteral("List2")), QStringLiteral("Emma"));
            Testumgebung::klick(ctl(f, QStringLiteral("cmdSend2")));
        }

        QCOMPARE(Testumgebung::leseDatei(eigene), vorher);
        QCOMPARE(Testumgebung::dateienUnter(konto(QStringLiteral("Emma"))), emmas);
        const QString angezeigt = ctl<QLabel>(f, QStringLiteral("lblMeldung"))->text();
        QVERIFY2(!angezeigt.contains(QStringLiteral("erfolgreich")), qPrintable(angezeigt));
        const QStringList m = meldungen();
        QVERIFY2(m.size() == 1, qPrintable(m.join(QStringLiteral(" | "))));
        QCOMPARE(m.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Deine Mail konnte nicht gespeichert werden."));
        QVERIFY2(m.first().contains(QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")), qPrintable(m.first()));
        QCOMPARE(box->Text(), getippt);
        QCOMPARE(kopien().size(), 1);
        QVERIFY(kopien().first().contains(QStringLiteral("_Mail_")));
        QCOMPARE(Rtf::klartextDatei(gerettet() + kopien().first()), getippt);
    }
};

QTEST_MAIN(TstDatentraeger)
#include "tst_datentraeger.moc"
