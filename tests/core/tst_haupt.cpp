// The main menu as a child and a teacher use it.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "abbruch.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/haupt.h"
#include "core/listensteuerung.h"
#include "core/sprachausgabe.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "teacher/lehrerfenster.h"
#include "testumgebung.h"
#include "writing/schreiben.h"

namespace {
void kind(const QString& ablage, const QString& klasse, const QString& name, const QList<int>& freigaben) {
    const QString k = ablage + QStringLiteral("klassen/") + klasse + QLatin1Char('/');
    Testumgebung::schreibeDatei(k + name + QStringLiteral("._"), QByteArray());
    QDir().mkpath(k + name);
    Satzdatei d(k + name + QLatin1Char('/') + name + QStringLiteral(".lg0"));
    for (int i = 0; i < freigaben.size(); ++i) d.setWert(i + 1, Wert::int16(qint16(freigaben[i])));
}

QStringList gespielt() {
    QStringList l;
    for (const auto& e : Klang::protokoll()) l << e.datei.section(QLatin1Char('\\'), -1);
    return l;
}
}  // namespace

class TstHaupt : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QPointer<Haupt> h;

    template <typename T>
    T* ctl(const QString& name) {
        T* w = h->findChild<T*>(name);
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    Bild* kachel(int i) { return ctl<Bild>(QStringLiteral("imgÜbung(%1)").arg(i)); }
    void klickeListe(QListWidget* l, const QString& text) {
        const auto items = l->findItems(text, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        l->setCurrentItem(items.first());
        emit l->itemClicked(items.first());
    }
    void waehleKind(const QString& klasse, const QString& name) {
        klickeListe(ctl<QListWidget>(QStringLiteral("List1")), klasse);
        File* f = ctl<File>(QStringLiteral("FileKind"));
        for (int i = 0; i < f->ListCount(); ++i)
            if (f->List(i) == name + QStringLiteral("._")) f->Selection(i);
    }
    QStringList kinder() {
        File* f = ctl<File>(QStringLiteral("FileKind"));
        QStringList l;
        for (int i = 0; i < f->ListCount(); ++i) l << f->List1->item(i)->text();
        return l;
    }
    QList<int> sichtbareKacheln() {
        QList<int> l;
        for (int i = 1; i <= 13; ++i)
            if (kachel(i)->isVisibleTo(h)) l << i;
        return l;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        CoreFensterRegistrieren();
        SchreibenRegistrieren();
        LehrerFensterRegistrieren();
        ablage = tmp.path() + QStringLiteral("/ablage/");
        DatenablagePfad = ablage;
        QDir().mkpath(ablage + QStringLiteral("klassen/Leer"));
        kind(ablage, QStringLiteral("1a"), QStringLiteral("Anna"), {1, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1});
        kind(ablage, QStringLiteral("1a"), QStringLiteral("Ben"), QList<int>(13, 0));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("klassen/1a/Geist._"), QByteArray());  // its folder gone
        Satzdatei(ablage + QStringLiteral("vzrb.dem")).setText(5, QStringLiteral("6193"));
        LehrkraftCode = QStringLiteral("6193");
    }

    void init() {
        Klang::protokollLeeren();
        Sprache::protokollLeeren();
        Meldung::protokollLeeren();
        Programm::zuruecksetzen();
        if (!h) {
            h = static_cast<Haupt*>(Formular::holen(QStringLiteral("Haupt")));
            h->Show();
        }
    }

    // The menu greets at its first activation, once.
    void begruessungBeimErstenZeigen() {
        QCOMPARE(Sprache::protokoll().size(), 1);
        QCOMPARE(Sprache::protokoll().first().text, QStringLiteral("Willkommen im Kritzel, und Seitenhafen."));
    }

    // The version with the build number after "+", as the package names it: in the menu's corner and on its info page.
    void versionMitBaunummer() {
        const QRegularExpression version(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+\\+\\d+"));
        QVERIFY2(version.match(h->findChild<QLabel*>(QStringLiteral("Label3"))->text()).hasMatch(),
                 qPrintable(h->findChild<QLabel*>(QStringLiteral("Label3"))->text()));
        const QString info = h->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        QVERIFY2(version.match(info).hasMatch() && info.endsWith(QStringLiteral(" vom 15.10.2016")), qPrintable(info));
    }

    void klassenKinderKacheln() {
        auto* list1 = ctl<QListWidget>(QStringLiteral("List1"));
        QStringList klassen;
        for (int i = 0; i < list1->count(); ++i) klassen << list1->item(i)->text();
        QCOMPARE(klassen, (QStringList{"1a", "Leer"}));
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmKlassen"))->isVisibleTo(h));
        klickeListe(list1, QStringLiteral("1a"));
        QCOMPARE(AktuelleKlasse, QStringLiteral("1a"));
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmKinder"))->isVisibleTo(h));
        File* f = ctl<File>(QStringLiteral("FileKind"));
        QCOMPARE(f->List1->item(0)->text(), QStringLiteral("Anna"));
        waehleKind(QStringLiteral("1a"), QStringLiteral("Anna"));
        QCOMPARE(AktuellesKind, QStringLiteral("Anna"));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Anna"));
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmÜbungen"))->isVisibleTo(h));
        QCOMPARE(sichtbareKacheln(), (QList<int>{1, 3, 5, 13}));
        QVERIFY(ctl<Bild>(QStringLiteral("Namen"))->isVisibleTo(h));
        QCOMPARE(gespielt(), QStringList(3, QStringLiteral("Knopf1.wav")));  // class, class again, child
        // all zero: no tiles, the lever stays
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        waehleKind(QStringLiteral("1a"), QStringLiteral("Ben"));
        QCOMPARE(sichtbareKacheln(), QList<int>{});
        QVERIFY(ctl<Bild>(QStringLiteral("Namen"))->isVisibleTo(h));
    }

    // Choosing a child only reads: no lock file is made, and a class and child folder another workstation
    // holds (its door is writing) are read at once, not after the lock's wait.
    void kachelnOhneSperre() {
        const auto sperrdateien = [this] {
            QStringList l;
            for (const QString& d : Testumgebung::dateienUnter(ablage))
                if (d.endsWith(QLatin1String(".kritzelhafen.sperre"))) l << d;
            return l;
        };
        QVERIFY(KontoErgaenzen(QStringLiteral("1a"), QStringLiteral("Anna")));  // complete, as the menu makes it
        for (const QString& d : sperrdateien()) QFile::remove(ablage + d);
        waehleKind(QStringLiteral("1a"), QStringLiteral("Anna"));
        QCOMPARE(sichtbareKacheln(), (QList<int>{1, 3, 5, 13}));
        QCOMPARE(sperrdateien(), QStringList());
        Testumgebung::FremdeSperre klasse(ablage + QStringLiteral("klassen/1a")), kind(ablage + QStringLiteral("klassen/1a/Anna"));
        QVERIFY(klasse.gehalten() && kind.gehalten());
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        Speichern::sperrzaehlerNullen();
        waehleKind(QStringLiteral("1a"), QStringLiteral("Anna"));
        QCOMPARE(Speichern::sperrzaehler().versuche, 0);
        QCOMPARE(sichtbareKacheln(), (QList<int>{1, 3, 5, 13}));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A deletion killed after the account's folder left its name, its marker still there: the menu does not
    // list the child, and choosing it from the list shown before makes no account and no tiles.
    void geloeschtesKindNachAbbruch() {
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Zoe")), KontoErgebnis::Angelegt);
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        klickeListe(ctl<QListWidget>(QStringLiteral("List1")), QStringLiteral("1a"));
        QVERIFY(kinder().contains(QStringLiteral("Zoe")));
        QVERIFY(!kinder().contains(QStringLiteral("Geist")));  // a marker whose folder is gone
        QVERIFY(Abbruch::loeschenNachUmbenennen(QStringLiteral("1a"), QStringLiteral("Zoe")));
        File* f = ctl<File>(QStringLiteral("FileKind"));
        for (const char* kind : {"Zoe", "Geist"}) {
            f->setAuswahl({});  // the list as it showed before the cut
            const int i = kinder().indexOf(QLatin1String(kind));
            QVERIFY(i >= 0);
            f->Selection(i);
            f->setAuswahl(KindmarkeZeigen);
            QVERIFY(ctl<Rahmen>(QStringLiteral("frmKinder"))->isVisibleTo(h));
            QCOMPARE(sichtbareKacheln(), QList<int>{});
            QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("klassen/1a/") + QLatin1String(kind)));
        }
        klickeListe(ctl<QListWidget>(QStringLiteral("List1")), QStringLiteral("1a"));
        QCOMPARE(kinder(), (QStringList{"Anna", "Ben"}));
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A large class's child list is one look at its folder (the store's "klassen" in small letters, as a share
    // copied from Windows has it), not a path resolved per child: a marker without its folder is left out, a
    // marker that names no account stays for the accounts page to remove.
    void grosseKlasseEinBlick() {
        const QString k = ablage + QStringLiteral("klassen/Gross/");
        QStringList erwartet;
        for (int i = 0; i < 300; ++i) {
            const QString n = QStringLiteral("Kind%1").arg(i, 3, 10, QLatin1Char('0'));
            Testumgebung::schreibeDatei(k + n + QStringLiteral("._"), QByteArray());
            QDir().mkpath(k + n);
            erwartet << n;
        }
        Testumgebung::schreibeDatei(k + QStringLiteral("Weg._"), QByteArray());  // its folder gone
        Testumgebung::schreibeDatei(k + QStringLiteral(".._"), QByteArray());    // names no account
        QDir().mkpath(k + QStringLiteral("Ordner ohne Marke"));
        erwartet.prepend(QStringLiteral("."));
        const auto weg = qScopeGuard([&] {
            Pfad::setZugriffsBeobachter({});
            QDir(k).removeRecursively();
        });
        int blicke = 0;
        Pfad::setZugriffsBeobachter([&](const QString& pfad) { blicke += pfad.contains(QLatin1String("Gross")); });
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        auto* list1 = ctl<QListWidget>(QStringLiteral("List1"));
        list1->clear();  // a press on the empty list reads the classes again
        QTest::mousePress(list1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(list1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        Testumgebung::klickeEintrag(list1, QStringLiteral("Gross"));
        QCOMPARE(kinder(), erwartet);
        QVERIFY2(blicke <= 2, qPrintable(QString::number(blicke)));
    }

    // A missing .lg0 is a half-made account: it gets its start values. A record that cannot be read shows its tile.
    void kachelnAusBeschaedigterDatei() {
        const QString k = ablage + QStringLiteral("klassen/1a/");
        Testumgebung::schreibeDatei(k + QStringLiteral("Carl._"), QByteArray());
        QDir().mkpath(k + QStringLiteral("Carl"));
        kind(ablage, QStringLiteral("1a"), QStringLiteral("Dora"), QList<int>(13, 0));
        QByteArray lg0 = Testumgebung::leseDatei(k + QStringLiteral("Dora/Dora.lg0"));
        lg0.replace(128, 4, QByteArray::fromHex("63000100"));   // record 2: unknown type tag
        lg0.replace(384, 4, QByteArray::fromHex("0800ff00"));   // record 4: a string past its record
        Testumgebung::schreibeDatei(k + QStringLiteral("Dora/Dora.lg0"), lg0);
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        waehleKind(QStringLiteral("1a"), QStringLiteral("Carl"));
        QCOMPARE(sichtbareKacheln().size(), 13);
        QCOMPARE(QFileInfo(k + QStringLiteral("Carl/Carl.lg0")).size(), 14 * 128);
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        waehleKind(QStringLiteral("1a"), QStringLiteral("Dora"));
        QCOMPARE(sichtbareKacheln(), (QList<int>{2, 4}));
        QCOMPARE(Testumgebung::leseDatei(k + QStringLiteral("Dora/Dora.lg0")), lg0);
        for (const char* n : {"Carl._", "Dora._", "Carl", "Dora"}) {
            QFile::remove(k + QLatin1String(n));
            QDir(k + QLatin1String(n)).removeRecursively();
        }
    }

    // Any account of the store's group can put a named pipe where the program reads a file. Choosing the child
    // (a click on its name) neither waits for a writer nor replaces the pipe: a child's record file is named in
    // a message, and the empty story that completes an account is the program's own.
    void benanntesRohrStattDatei_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rohr");     // below the class folder 1a; <k> is the child
        QTest::addColumn<QString>("meldung");  // what the message says; "" none
        QTest::addColumn<QList<int>>("kacheln");
        QTest::newRow("the child's .lg0") << "Rohr1" << "<k>/<k>.lg0" << "<k>.lg0' konnte nicht geschrieben werden (Die Datei ist keine gewöhnliche Datei"
                                          << QList<int>{};
        QTest::newRow("the empty story") << "Rohr2" << "../Leer.rtf" << "" << QList<int>{1, 3, 5, 13};
    }
    void benanntesRohrStattDatei() {
        QFETCH(QString, name);
        QFETCH(QString, rohr);
        QFETCH(QString, meldung);
        QFETCH(QList<int>, kacheln);
        const QString k = ablage + QStringLiteral("klassen/1a/");
        kind(ablage, QStringLiteral("1a"), name, {1, 0, 2, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1});
        QVERIFY(KontoErgaenzen(QStringLiteral("1a"), name));
        QFile::remove(k + name + QStringLiteral("/Text1.rtf"));  // a half-made account: completed when chosen
        const QString pfad = QDir::cleanPath(k + QString(rohr).replace(QStringLiteral("<k>"), name));
        QFile::remove(pfad);
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0660), 0);
        const auto weg = qScopeGuard([&] {
            QFile::remove(pfad);
            QFile::remove(k + name + QStringLiteral("._"));
            QDir(k + name).removeRecursively();
        });
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        klickeListe(ctl<QListWidget>(QStringLiteral("List1")), QStringLiteral("1a"));
        {
            Testumgebung::Wachhund w("choosing a child with a named pipe in its store");
            Testumgebung::klickeEintrag(ctl<File>(QStringLiteral("FileKind"))->List1, name);
        }
        QCOMPARE(AktuellesKind, name);
        QCOMPARE(sichtbareKacheln(), kacheln);
        QCOMPARE(Meldung::protokoll().size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty()) {
            const QString text = Meldung::protokoll().first().text;
            QVERIFY2(text.contains(QString(meldung).replace(QStringLiteral("<k>"), name)), qPrintable(text));
        }
        QVERIFY(QFileInfo(pfad).exists() && !QFileInfo(pfad).isFile());  // left as it was
    }

    // Names on disk that the accounts page could not have made are not offered (a class "..\\..\\draussen" would
    // list and write outside the store); the others sort as in a German dictionary.
    void namenVonDraussen() {
        const QString k = ablage + QStringLiteral("klassen/");
        const QStringList fremd = {"..\\..\\draussen", " ", "a\tb", "Zoe", "Özlem", "Ober"};
        for (const QString& n : fremd) QDir().mkpath(k + n);
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/draussen/Kind._"), QByteArray());
        for (const char* n : {"Fust", "Fuß", "Olga", "Ölaf", "Paul", "Tab\t"}) {
            Testumgebung::schreibeDatei(k + QStringLiteral("Zoe/") + QString::fromUtf8(n) + QStringLiteral("._"), QByteArray());
            QDir().mkpath(k + QStringLiteral("Zoe/") + QString::fromUtf8(n));
        }
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        auto* list1 = ctl<QListWidget>(QStringLiteral("List1"));
        list1->clear();  // a press on the empty list reads the classes again
        QTest::mousePress(list1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(list1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QStringList klassen;
        for (int i = 0; i < list1->count(); ++i) klassen << list1->item(i)->text();
        QCOMPARE(klassen, (QStringList{"1a", "Leer", "Ober", "Özlem", "Zoe"}));
        klickeListe(list1, QStringLiteral("Zoe"));
        File* f = ctl<File>(QStringLiteral("FileKind"));
        QStringList kinder;
        for (int i = 0; i < f->ListCount(); ++i) kinder << f->List1->item(i)->text();
        QCOMPARE(kinder, (QStringList{"Fuß", "Fust", "Ölaf", "Olga", "Paul"}));
        for (const QString& n : fremd) QDir(k + n).removeRecursively();
        QDir(tmp.path() + QStringLiteral("/draussen")).removeRecursively();
    }

    void kachelUndTuerZurueck() {
        ctl<Bild>(QStringLiteral("Namen"))->MouseDown();
        waehleKind(QStringLiteral("1a"), QStringLiteral("Anna"));
        kachel(1)->MouseDown();
        QCOMPARE(MenueModus, 1);
        QVERIFY(ctl<QLabel>(QStringLiteral("lblWarten"))->isVisibleTo(h));
        Formular* schreiben = Formular::finden(QStringLiteral("Schreiben"));
        QVERIFY(schreiben && schreiben->isVisible());
        QCOMPARE(Formular::aktives(), schreiben);
        // the teacher changes the child's tiles meanwhile; the door brings back the same child's tiles, read again
        Satzdatei(ablage + QStringLiteral("klassen/1a/Anna/Anna.lg0")).setWert(2, Wert::int16(1));
        Klang::protokollLeeren();
        static_cast<Bild*>(schreiben->findChild<QWidget*>(QStringLiteral("imgende")))->MouseDown();
        QCOMPARE(gespielt().first(), QStringLiteral("Tür.wav"));
        QVERIFY(!schreiben->istGeladen());
        QCOMPARE(Formular::aktives(), h.data());
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmÜbungen"))->isVisibleTo(h));
        QVERIFY(!ctl<QLabel>(QStringLiteral("lblWarten"))->isVisibleTo(h));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Anna"));
        QCOMPARE(sichtbareKacheln(), (QList<int>{1, 2, 3, 5, 13}));
        QCOMPARE(Sprache::protokoll().size(), 0);  // the greeting came once, at the first activation
    }

    void ende() {
        ctl<Bild>(QStringLiteral("imgende"))->MouseDown();
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmEnde"))->isVisibleTo(h));
        QCOMPARE(gespielt(), QStringList{"Tür.wav"});
        // robot and word fit each button, and each button its page
        for (const char* n : {"cmdJa", "cmdNein"}) {
            auto* k = ctl<QPushButton>(QLatin1String(n));
            QVERIFY2(k->sizeHint().width() <= k->width(), n);
            QVERIFY2(k->parentWidget()->rect().contains(k->geometry()), n);
        }
        AktuellesKind = QStringLiteral("Anna");
        ctl<QLabel>(QStringLiteral("lblKind"))->setText(QStringLiteral("Anna"));
        ctl<QPushButton>(QStringLiteral("cmdNein"))->click();
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmKlassen"))->isVisibleTo(h));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QStringLiteral("Anna"));
        QVERIFY(!Programm::beendet());
    }

    void lehrkraftCode_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("richtig");
        QTest::newRow("wrong") << "1234" << false << false;
        QTest::newRow("shorter") << "619" << false << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("right with Enter") << "6193" << true << true;
        QTest::newRow("right") << "6193" << false << true;
    }
    void lehrkraftCode() {
        QFETCH(QString, eingabe);
        QFETCH(bool, enter);
        QFETCH(bool, richtig);
        ctl<Bild>(QStringLiteral("imgLehrkraft"))->MouseDown();
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmCode"))->isVisibleTo(h));
        auto* pin = ctl<QLineEdit>(QStringLiteral("txtPin"));
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QTest::keyClicks(pin, eingabe);
        QCOMPARE(pin->displayText(), QString(eingabe.size(), QLatin1Char('*')));  // the code is never shown
        if (enter) QTest::keyClick(pin, Qt::Key_Return);
        else ctl<QPushButton>(QStringLiteral("cmdPinOk"))->click();
        if (!richtig) {
            QCOMPARE(gespielt().last(), QStringLiteral("falsch.wav"));
            QVERIFY(ctl<Rahmen>(QStringLiteral("frmCode"))->isVisibleTo(h));
            QCOMPARE(pin->selectedText(), eingabe);
            ctl<Bild>(QStringLiteral("imgLehrkraft"))->MouseDown();  // close the code page
            return;
        }
        QCOMPARE(gespielt().last(), QStringLiteral("richtig.wav"));
        QVERIFY(!h->istGeladen());
        Formular* lehrer = Formular::finden(QStringLiteral("einst0"));
        QVERIFY(lehrer && lehrer->isVisible());
        // closing the teacher window brings back a fresh menu on the class page, without a second greeting
        lehrer->close();
        QTRY_VERIFY(!h);
        h = static_cast<Haupt*>(Formular::finden(QStringLiteral("Haupt")));
        QVERIFY(h && h->isVisible());
        QCOMPARE(MenueModus, 0);
        QVERIFY(ctl<Rahmen>(QStringLiteral("frmKlassen"))->isVisibleTo(h));
        QCOMPARE(ctl<QLabel>(QStringLiteral("lblKind"))->text(), QString());
        QCOMPARE(Sprache::protokoll().size(), 0);
    }

    void leererCodeIstStandardcode() {
        Satzdatei(ablage + QStringLiteral("vzrb.dem")).setText(5, QString());
        ctl<Bild>(QStringLiteral("imgLehrkraft"))->MouseDown();
        ctl<QPushButton>(QStringLiteral("cmdPinOk"))->click();  // empty entry
        QCOMPARE(gespielt().last(), QStringLiteral("falsch.wav"));
        QCOMPARE(Satzdatei(ablage + QStringLiteral("vzrb.dem")).text(5), QStringLiteral("6193"));
        ctl<Bild>(QStringLiteral("imgLehrkraft"))->MouseDown();
    }

    void begruessungAufKlick() {
        ctl<Bild>(QStringLiteral("ImgHead"))->Click();
        QCOMPARE(Sprache::protokoll().size(), 1);
        QCOMPARE(Sprache::protokoll().first().text, QStringLiteral("Willkommen im Kritzel, und Seitenhafen."));
        QVERIFY(ctl<Bild>(QStringLiteral("ImgHead"))->isEnabled());
    }

    void jaBeendet() {
        ctl<Bild>(QStringLiteral("imgende"))->MouseDown();
        ctl<QPushButton>(QStringLiteral("cmdJa"))->click();
        QVERIFY(Programm::beendet());
        QVERIFY(!h->istGeladen());
    }
};

QTEST_MAIN(TstHaupt)
#include "tst_haupt.moc"
