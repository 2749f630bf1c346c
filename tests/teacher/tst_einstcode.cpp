// The teacher code page as a teacher uses it: the code rules, the voice by what is installed, the voice
// list, the voice test, failed writes and the new code at the main menu.
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/frmstart.h"
#include "core/mdlsystem.h"
#include "core/sprachausgabe.h"
#include "datastore/datenablage.h"
#include "konto/satzdatei.h"
#include "lehrerbedienung.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/registry.h"
#include "platform/speech/roboterstimme.h"
#include "platform/speech/systemstimmen.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"

using namespace Lehrerbedienung;

namespace {
// Voices that eSpeak cannot load: they are listed and logged but speak no real seconds.
const Systemstimme kAnna{Systemstimme::Art::Espeak, QStringLiteral("keine"), QStringLiteral("Anna - Deutsch")};
const Systemstimme kHedda{Systemstimme::Art::Espeak, QStringLiteral("keine"), QStringLiteral("Microsoft Hedda Desktop - German")};
const Systemstimme kSteffi{Systemstimme::Art::Espeak, QStringLiteral("keine"), QStringLiteral("Steffi - Deutsch")};

const QString kHinweisHedda = QStringLiteral(
    "Auf diesem Computersystem steht die deutsche Sprechstimme 'Hedda' zur Sprachausgabe zur Verfügung und wird "
    "voreingestellt verwendet. Wenn Sie die Roboterstimme von Logox verwenden möchten, so setzen Sie ein Häkchen in "
    "diesem Auswahlfeld:");
const QString kHinweisOhne = QStringLiteral(
    "Auf diesem Computersystem steht die deutsche Sprechstimme 'Hedda' zur Sprachausgabe NICHT zur Verfügung. Daher "
    "wird voreingestellt die Sprachausgabe 'Logox' als Roboterstimme verwendet.");

// Stands in for the data store dialog: notes that it was shown and closes again.
class Pfadzeuge : public Formular {
public:
    static inline int gezeigt = 0;
    Pfadzeuge() : Formular(QStringLiteral("frmPfad")) { resize(200, 100); }

protected:
    void Form_Load() override {
        ++gezeigt;
        QTimer::singleShot(0, this, [this] { Unload(); });
    }
};
}  // namespace


class TstEinstCode : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;

    QString vzrb() const { return ablage + QStringLiteral("vzrb.dem"); }
    QString satz(int n) const { return Satzdatei(vzrb()).text(n); }
    void setzeSatz(int n, const QString& s) const { Satzdatei(vzrb()).setText(n, s); }
    Formular* seite() { return Formular::finden(QStringLiteral("einstCode")); }
    template <typename T>
    T* ctl(const QString& name) {
        T* w = seite()->findChild<T*>(name);
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    QLabel* hinweis(int i) { return ctl<QLabel>(QStringLiteral("label1(%1)").arg(i)); }
    void seiteNeu() { Lehrerbedienung::seiteNeu("Code", QStringLiteral("einstCode")); }

private slots:
    void initTestCase() {
        ablage = leereAblage(tmp);
        setzeSatz(5, QStringLiteral("6193"));
        setzeSatz(6, QStringLiteral("Logox"));
        CoreFensterRegistrieren();
        LehrerFensterRegistrieren();
        Formular::holen(QStringLiteral("einst0"))->Show();
    }
    void cleanupTestCase() {
        Systemstimmen::fuerTestsZuruecksetzen();
        Logox().Anhalten();
    }
    void init() {
        Meldung::protokollLeeren();
        Sprache::protokollLeeren();
        Systemstimmen::fuerTestsSetzen({kAnna});
    }

    void code_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("gespeichert");  // record 5 and the code in force afterwards
        QTest::addColumn<QString>("eingabeDanach");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("leer") << "" << "6193" << "" << false;
        QTest::newRow("zwei Zeichen") << "12" << "6193" << "12" << false;
        QTest::newRow("vier Leerzeichen") << "    " << "    " << "" << false;
        QTest::newRow("gemischt") << "a1B%" << "a1B%" << "" << false;
        QTest::newRow("fünf getippt, vier genommen") << "98765" << "9876" << "" << false;
        // a character the settings file cannot hold would be stored as "?" and lock the teacher out
        QTest::newRow("nicht speicherbar") << "Ωab1" << "6193" << "Ωab1" << true;
    }
    void code() {
        QFETCH(QString, getippt);
        QFETCH(QString, gespeichert);
        QFETCH(QString, eingabeDanach);
        QFETCH(bool, meldung);
        setzeSatz(5, QStringLiteral("6193"));
        seiteNeu();
        auto* alt = ctl<QLineEdit>(QStringLiteral("txtPinAlt"));
        auto* neu = ctl<QLineEdit>(QStringLiteral("txtPinNeu"));
        QCOMPARE(alt->displayText(), QStringLiteral("****"));
        QVERIFY(alt->isReadOnly());
        QCOMPARE(neu->text(), QString());
        tippen(neu, getippt);
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdPin")), Qt::LeftButton);
        QCOMPARE(satz(5), gespeichert);
        QCOMPARE(LehrkraftCode, gespeichert);
        QCOMPARE(alt->displayText(), QString(gespeichert.size(), QLatin1Char('*')));
        QCOMPARE(neu->text(), eingabeDanach);
        QCOMPARE(Meldung::protokoll().size(), meldung ? 1 : 0);
        QCOMPARE(satz(6), QStringLiteral("Logox"));
    }

    void stimme_data() {
        QTest::addColumn<QString>("satz6");
        QTest::addColumn<bool>("heddaDa");
        QTest::addColumn<bool>("kastenSichtbar");
        QTest::addColumn<bool>("haken");
        QTest::addColumn<int>("hinweisNr");  // 2, 3, or 0 for none
        QTest::addColumn<QString>("stimmeDanach");
        QTest::addColumn<QString>("gesprochenMit");  // "" for nothing spoken
        const QString r = QStringLiteral("Roboter");
        QTest::newRow("LOGOX, Hedda da") << "LOGOX" << true << true << true << 2 << "LOGOX" << r;
        QTest::newRow("Logox vom Start, Hedda da") << "Logox" << true << true << true << 2 << "Logox" << r;
        QTest::newRow("LOGOX, ohne Hedda") << "LOGOX" << false << false << true << 3 << "LOGOX" << r;
        // the default system voice speaks, which need not be Hedda herself
        QTest::newRow("HEDDA, Hedda da") << "HEDDA" << true << true << false << 2 << "HEDDA" << kAnna.beschreibung;
        QTest::newRow("hedda klein, Hedda da") << "hedda" << true << true << false << 2 << "hedda" << kAnna.beschreibung;
        QTest::newRow("HEDDA, ohne Hedda") << "HEDDA" << false << false << true << 3 << "LOGOX" << r;
        QTest::newRow("unbekannt") << "Quatsch" << true << true << true << 0 << "Quatsch" << "";
        QTest::newRow("unbekannt, ohne Hedda") << "Quatsch" << false << true << true << 0 << "Quatsch" << "";
    }
    void stimme() {
        QFETCH(QString, satz6);
        QFETCH(bool, heddaDa);
        QFETCH(bool, kastenSichtbar);
        QFETCH(bool, haken);
        QFETCH(int, hinweisNr);
        QFETCH(QString, stimmeDanach);
        QFETCH(QString, gesprochenMit);
        Systemstimmen::fuerTestsSetzen(heddaDa ? QList<Systemstimme>{kAnna, kHedda} : QList<Systemstimme>{kAnna});
        setzeSatz(6, satz6);
        Sprechstimme = QStringLiteral("LOGOX");
        seiteNeu();
        auto* kasten = ctl<QCheckBox>(QStringLiteral("StimmCheck"));
        QCOMPARE(kasten->isVisible(), kastenSichtbar);
        QVERIFY(kasten->isEnabled());
        QCOMPARE(kasten->isChecked(), haken);
        QCOMPARE(hinweis(2)->isVisible(), hinweisNr == 2);
        QCOMPARE(hinweis(3)->isVisible(), hinweisNr == 3);
        QCOMPARE(Sprechstimme, stimmeDanach);
        QCOMPARE(satz(6), satz6);  // loading writes nothing

        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
        if (gesprochenMit.isEmpty()) {
            QVERIFY(Sprache::protokoll().isEmpty());
            return;
        }
        QCOMPARE(Sprache::protokoll().size(), 1);
        QCOMPARE(Sprache::protokoll().first().text, hinweisNr == 2 ? kHinweisHedda : kHinweisOhne);
        QCOMPARE(Sprache::protokoll().first().stimme, gesprochenMit);
        Logox().Anhalten();
    }

    // Ticking writes record 6 and nothing else; the next spoken text has the chosen voice.
    void stimmeWaehlen() {
        Systemstimmen::fuerTestsSetzen({kAnna, kHedda});
        setzeSatz(6, QStringLiteral("LOGOX"));
        seiteNeu();
        const QByteArray vorher = Testumgebung::leseDatei(vzrb());
        auto* kasten = ctl<QCheckBox>(QStringLiteral("StimmCheck"));
        QTest::mouseClick(kasten, Qt::LeftButton, {}, QPoint(8, kasten->height() / 2));
        QVERIFY(!kasten->isChecked());
        QCOMPARE(Sprechstimme, QStringLiteral("HEDDA"));
        QByteArray erwartet = vorher;
        erwartet.replace(5 * Satzlaenge, Satzlaenge, Satz::kodiereText(QStringLiteral("HEDDA")));
        QCOMPARE(Testumgebung::leseDatei(vzrb()), erwartet);
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(Sprache::protokoll().last().stimme, kAnna.beschreibung);

        QTest::mouseClick(kasten, Qt::LeftButton, {}, QPoint(8, kasten->height() / 2));
        QVERIFY(kasten->isChecked());
        QCOMPARE(satz(6), QStringLiteral("LOGOX"));
        QCOMPARE(Sprechstimme, QStringLiteral("LOGOX"));
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(Sprache::protokoll().last().stimme, QStringLiteral("Roboter"));
        QCOMPARE(Sprache::protokoll().last().text, kHinweisHedda);
        Logox().Anhalten();
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    void stimmenSuchenZweimal() {
        Systemstimmen::fuerTestsSetzen({kSteffi, kAnna, kHedda});
        seiteNeu();
        auto* liste = ctl<QListWidget>(QStringLiteral("List1"));
        QCOMPARE(liste->count(), 0);
        for (int mal = 0; mal < 2; ++mal) QTest::mouseClick(ctl<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
        QStringList eintraege;
        for (int i = 0; i < liste->count(); ++i) eintraege << liste->item(i)->text();
        QCOMPARE(eintraege, (QStringList{kSteffi.beschreibung, kAnna.beschreibung, kHedda.beschreibung}));
    }

    // A settings file that cannot be written keeps the code and the voice that are stored, and says so.
    void schreibfehlerBehaeltDasAlte() {
        Systemstimmen::fuerTestsSetzen({kAnna, kHedda});
        setzeSatz(5, QStringLiteral("6193"));
        setzeSatz(6, QStringLiteral("LOGOX"));
        seiteNeu();
        // a folder in the file's place cannot be opened for writing, not even by root
        QVERIFY(QFile::rename(vzrb(), vzrb() + QStringLiteral(".weg")));
        QVERIFY(QDir().mkdir(vzrb()));
        auto* kasten = ctl<QCheckBox>(QStringLiteral("StimmCheck"));
        QTest::mouseClick(kasten, Qt::LeftButton, {}, QPoint(8, kasten->height() / 2));
        QVERIFY(kasten->isChecked());
        QCOMPARE(Sprechstimme, QStringLiteral("LOGOX"));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll().first().titel, QStringLiteral("Sprechstimme"));
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("bisherigen Sprechstimme")));

        tippen(ctl<QLineEdit>(QStringLiteral("txtPinNeu")), QStringLiteral("1111"));
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdPin")), Qt::LeftButton);
        QCOMPARE(LehrkraftCode, QStringLiteral("6193"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("txtPinAlt"))->text(), QStringLiteral("****"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("txtPinNeu"))->text(), QStringLiteral("1111"));
        QCOMPARE(Meldung::protokoll().size(), 2);
        QVERIFY(Meldung::protokoll().last().text.contains(QStringLiteral("bisherige Code")));

        QVERIFY(QDir().rmdir(vzrb()));
        QVERIFY(QFile::rename(vzrb() + QStringLiteral(".weg"), vzrb()));
        QCOMPARE(satz(5), QStringLiteral("6193"));
        QCOMPARE(satz(6), QStringLiteral("LOGOX"));
    }

    void datenablageKnopf() {
        seiteNeu();
        QVERIFY(!ctl<QPushButton>(QStringLiteral("cmdDatenablage"))->isEnabled());
        Formular::registrieren(QStringLiteral("frmPfad"), [] { return new Pfadzeuge; });
        seiteNeu();
        auto* knopf = ctl<QPushButton>(QStringLiteral("cmdDatenablage"));
        QVERIFY(knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCOMPARE(Pfadzeuge::gezeigt, 1);
        // Not modal: the click returns with the page still open beside the teacher window.
        QPointer<Formular> pfad = Formular::finden(QStringLiteral("frmPfad"));
        QVERIFY(pfad && pfad->istGeladen());
        QTRY_VERIFY(!pfad);  // closed and freed
        QVERIFY(seite() && seite()->istGeladen());
    }

    // The page "Datenablage einstellen", refused for want of the right to the registry file, in the real box on
    // an 800 x 600 screen: the box fits the screen, its text can be selected, and the commands stand in a field
    // whose lines are all in view and that Ctrl+C copies whole. They need no editor (a minimal Debian has none):
    // run as copied on a copy of the file (the registry file's missing folder and the file made first), the
    // registry reads the chosen folder, whatever its name holds and however the file spells the line it had,
    // through a link too; the file's other lines stay as they were.
    void datenablageAnleitung_data() {
        QTest::addColumn<QString>("art");        // the copy: "datei", "keine" (no file), "verweis" (a link to the file)
        QTest::addColumn<QByteArray>("datei");   // the registry file before
        QTest::addColumn<QByteArray>("bleibt");  // lines that stay as they were
        const QByteArray installiert("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nDatenablage=/var/lib/kritzelhafen/QZ3DaAb/\n"
                                     "Paketquelle=http://schule\n");
        QTest::newRow("as installed") << "datei" << installiert << QByteArray("Paketquelle=http://schule\n");
        QTest::newRow("letter case, blanks, twice, after another section")
            << "datei"
            << QByteArray("[Anderes]\nDatenablage=/anderes/\n\n[hkey_local_machine\\SOFTWARE\\kritzelhafen 3]\n  DATENABLAGE = /alt/\n"
                          "datenablage=/zweite/\n")
            << QByteArray("[Anderes]\nDatenablage=/anderes/\n");
        QTest::newRow("byte order mark, Windows line ends")
            << "datei" << QByteArray("\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\r\nDatenablage=/alt/\r\nPaketquelle=http://schule\r\n")
            << QByteArray("Paketquelle=http://schule\r\n");
        QTest::newRow("the section again with slashes, after one in another encoding")
            << "datei"
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nX=1\n[Sch\xfcle]\nDatenablage=/schule/\n"
                          "[hkey_local_machine/software//kritzelhafen 3/]\nDatenablage=/alt/\n")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nX=1\n[Sch\xfcle]\nDatenablage=/schule/\n");
        QTest::newRow("no such line, no last line break")
            << "datei" << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]\nPaketquelle=http://schule") << QByteArray("Paketquelle=http://schule");
        QTest::newRow("empty file") << "datei" << QByteArray() << QByteArray();
        QTest::newRow("no file") << "keine" << QByteArray() << QByteArray();
        QTest::newRow("a link to the file") << "verweis" << installiert << QByteArray("Paketquelle=http://schule\n");
    }
    void datenablageAnleitung() {
        QFETCH(QString, art);
        QFETCH(QByteArray, datei);
        QFETCH(QByteArray, bleibt);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 600));
        DatenablageFensterRegistrieren();
        QTemporaryDir t;
        // "\\" separates folders in the program's paths: the files lie where the system finds them.
        const QString neu = t.path() + QStringLiteral("/Ab lage 'x' |&\\ y ä %s $(id) `id`") + QString(60, QLatin1Char('z')) + QLatin1Char('/');
        for (const QString& d : frmStart::Musterdateien() + QStringList{QStringLiteral("Blitzbilder\\abend.jpg")})
            Testumgebung::schreibeDatei(Pfad::aufloesen(neu + d), "x");
        // a file where the registry file's folder should be: no account can write it, root included
        const QString registry = ablage + QStringLiteral("vzrb.dem/Kritzelhafen 3.ini");
        const QByteArray vorher = qgetenv("KRITZELHAFEN_REGISTRY");
        const auto zurueck = qScopeGuard([&] {
            qputenv("KRITZELHAFEN_REGISTRY", vorher);
            DatenablagePfad = ablage;
            Meldung::testModus(true);
        });
        qputenv("KRITZELHAFEN_REGISTRY", registry.toLocal8Bit());

        seiteNeu();
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdDatenablage")), Qt::LeftButton);
        QPointer<Formular> pfad = Formular::finden(QStringLiteral("frmPfad"));
        QVERIFY(pfad && pfad->isVisible());
        auto* feld = pfad->findChild<QLineEdit*>(QStringLiteral("txtPfadNeu"));
        tippen(feld, neu);
        QCOMPARE(feld->text(), neu);

        QStringList kopiert, fehler;
        bool gesehen = false;
        QTimer spaeher;
        QObject::connect(&spaeher, &QTimer::timeout, &spaeher, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || gesehen) return;
            gesehen = true;
            if (const QString bild = qEnvironmentVariable("KH_MELDUNGSBILD"); !bild.isEmpty())  // to look at it
                box->grab().save(bild.arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
            if (!QGuiApplication::primaryScreen()->availableGeometry().contains(box->frameGeometry())) fehler << QStringLiteral("box off screen");
            for (const QLabel* l : box->findChildren<QLabel*>())
                if (!l->text().isEmpty() && !(l->textInteractionFlags() & Qt::TextSelectableByMouse)) fehler << l->text();
            for (QPlainTextEdit* f : box->findChildren<QPlainTextEdit*>()) {
                // all its lines in view, and its right edge inside the box's scrolling area
                const QWidget* sicht = box->findChild<QScrollArea*>()->viewport();
                if (f->verticalScrollBar()->maximum() > 0 || f->mapTo(sicht, QPoint(f->width(), 0)).x() > sicht->width())
                    fehler << QStringLiteral("field cut: %1 %2 %3").arg(f->toPlainText()).arg(f->mapTo(sicht, QPoint(f->width(), 0)).x()).arg(sicht->width());
                QGuiApplication::clipboard()->clear();
                f->setFocus();
                QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
                kopiert << QGuiApplication::clipboard()->text();
            }
            box->done(0);  // the first button, OK
        });
        spaeher.start(10);
        Meldung::testModus(false);
        QTest::mouseClick(pfad->findChild<QPushButton*>(QStringLiteral("cmdNeuerPfad")), Qt::LeftButton);
        Meldung::testModus(true);
        spaeher.stop();
        QVERIFY(gesehen);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
        QCOMPARE(Meldung::protokoll().size(), 1);
        QCOMPARE(Meldung::protokoll()[0].titel, QStringLiteral("Hinweis"));
        QCOMPARE(kopiert.size(), 1);
        QCOMPARE(kopiert[0], Meldung::protokoll()[0].befehle.join(QLatin1Char('\n')));
        QVERIFY2(Meldung::protokoll()[0].text.contains(QStringLiteral("\r\n\r\nDie Befehle entfernen im Abschnitt [HKEY_LOCAL_MACHINE\\Software\\"
                                                                     "Kritzelhafen 3] der Datei jede Zeile „Datenablage=…“")),
                 qPrintable(Meldung::protokoll()[0].text));

        // Run as copied, as root would, on a copy in a folder not there yet.
        const QString ordner = t.path() + QStringLiteral("/etc");
        const QString kopie = ordner + QStringLiteral("/Kritzelhafen 3.ini");
        const QString ziel = art == QLatin1String("verweis") ? t.path() + QStringLiteral("/echt.ini") : kopie;
        if (art != QLatin1String("keine")) Testumgebung::schreibeDatei(ziel, datei);
        if (art == QLatin1String("verweis")) QVERIFY(QDir().mkpath(ordner) && QFile::link(ziel, kopie));
        QString befehle = kopiert[0];
        befehle.replace(Meldung::shellWort(registry), Meldung::shellWort(kopie))
            .replace(Meldung::shellWort(QFileInfo(registry).absolutePath()), Meldung::shellWort(ordner));
        QByteArray ausgabe;
        QCOMPARE(Testumgebung::shAusfuehren(befehle, &ausgabe), 0);
        QVERIFY2(ausgabe.isEmpty(), ausgabe.constData());
        QVERIFY(Testumgebung::leseDatei(ziel).contains(bleibt));
        QCOMPARE(QFileInfo(kopie).isSymLink(), art == QLatin1String("verweis"));
        qputenv("KRITZELHAFEN_REGISTRY", kopie.toLocal8Bit());
        Registry::sitzungVergessen();
        QVariant wert;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"), wert), 0L);
        QCOMPARE(wert.toString(), neu);
        QCOMPARE(DatenablagePfad, ablage);  // the store in use stays until the next start
        pfad->Unload();
    }

    // The new code opens the teacher window from the main menu, the old one no longer.
    void neuerCodeGiltImHauptmenue() {
        seiteNeu();
        tippen(ctl<QLineEdit>(QStringLiteral("txtPinNeu")), QStringLiteral("K 7!"));
        QTest::mouseClick(ctl<QPushButton>(QStringLiteral("cmdPin")), Qt::LeftButton);
        Formular::finden(QStringLiteral("einst0"))->close();
        Formular* haupt = Formular::finden(QStringLiteral("Haupt"));
        QVERIFY(haupt && haupt->isVisible());
        auto* pin = haupt->findChild<QLineEdit*>(QStringLiteral("txtPin"));
        haupt->findChild<Bild*>(QStringLiteral("imgLehrkraft"))->MouseDown();
        tippen(pin, QStringLiteral("6193"));
        QTest::keyClick(pin, Qt::Key_Return);
        QVERIFY(!Formular::finden(QStringLiteral("einst0")));
        QVERIFY(pin->isVisible());
        tippen(pin, QStringLiteral("K 7!"));  // the wrong entry is selected: typing replaces it
        QTest::keyClick(pin, Qt::Key_Return);
        QTRY_VERIFY(Formular::finden(QStringLiteral("einst0")));
    }
};

KH_TEST_MAIN_800X600(TstEinstCode)
#include "tst_einstcode.moc"
