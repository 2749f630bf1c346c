// A child's work is never lost: clicks while a window opens on a slow store, the program ending with a
// story or mail open, a story or mail the store does not take, and the first letters of an empty text.
#include <QAbstractButton>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "app/programmlauf.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "core/haupt.h"
#include "core/listensteuerung.h"
#include "konto/satzdatei.h"
#include "core/uebungen.h"
#include "datastore/datenablage.h"
#include "exercises/position/positionfenster.h"
#include "exercises/reading/blitzlesen.h"
#include "exercises/reading/fonts.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/tracing/nachspuren0.h"
#include "exercises/words/verwandeln2.h"
#include "exercises/words/woerterfenster.h"
#include "keyboard/schreibtastatur.h"
#include "keyboard/tastaturfenster.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/warten.h"
#include "konto/kinderkonto.h"
#include "konto/nachtrag.h"
#include "teacher/lehrerfenster.h"
#include "teacher/seitenknoepfe.h"
#include "../teacher/lehrerbedienung.h"
#include "testumgebung.h"
#include "writing/lesen.h"
#include "writing/mail.h"
#include "writing/schreiben.h"

namespace {
QString konto(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/1a/%1/").arg(kind); }

// Every file of the store with its bytes, to see that nothing changed; pictures, sounds and films, which
// no window writes, only by their size.
QMap<QString, QByteArray> abbild() {
    static const QStringList medien{"wav", "gif", "jpg", "bmp", "png", "swf"};
    QMap<QString, QByteArray> m;
    QDirIterator it(DatenablagePfad, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        m[f] = medien.contains(it.fileInfo().suffix().toLower()) ? QByteArray::number(it.fileInfo().size())
                                                                 : Testumgebung::leseDatei(f);
    }
    return m;
}

QStringList unterschiede(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b) {
    QStringList l;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key()) != it.value()) l << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key())) l << it.key();
    return l;
}

// The font of the whole text of a stored story or mail (empty when mixed).
QString schriftIn(const QString& datei) {
    RichTextBox box(QStringLiteral("pruefen"));
    box.LoadFile(datei);
    box.AllesMarkieren();
    return box.SelFontName().value_or(QString());
}

void mausKlick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
}  // namespace

class TstNichtsVerloren : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QPointer<Haupt> h;
    int konten = 0;

    template <typename T = QWidget>
    T* ctl(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        if (!c) qFatal("control %s missing", qPrintable(name));
        return c;
    }

    // The menu with the child chosen, as the child chooses it: class, then name; the tiles page shows.
    void anmelden(const QString& kind) {
        if (!h) {
            h = static_cast<Haupt*>(Formular::holen(QStringLiteral("Haupt")));
            h->Show();
        }
        Satzdatei lg0(konto(kind) + kind + QStringLiteral(".lg0"));
        for (int i = 1; i <= 13; ++i) lg0.setWert(i, Wert::int16(1));
        auto* klassen = ctl<QListWidget>(h, QStringLiteral("List1"));
        if (klassen->count() == 0) ctl<Bild>(h, QStringLiteral("Namen"))->MouseDown();
        const auto items = klassen->findItems(QStringLiteral("1a"), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        klassen->setCurrentItem(items.first());
        emit klassen->itemClicked(items.first());
        File* f = ctl<File>(h, QStringLiteral("FileKind"));
        for (int i = 0; i < f->ListCount(); ++i)
            if (f->List(i) == kind + QStringLiteral("._")) f->Selection(i);
        QCOMPARE(AktuellesKind, kind);
    }

    // Opens exercise n from its tile.
    Formular* kachel(int n) {
        Testumgebung::klick(ctl<Bild>(h, QStringLiteral("imgÜbung(%1)").arg(n)));
        return Formular::finden(QString::fromUtf8(UebungNr(n).fenster));
    }

    // Leaves through the door, as often as the window needs (a turn may still be running).
    bool verlassen(Formular* f) {
        QPointer<Formular> w(f);
        for (int i = 0; i < 50 && w && w->istGeladen(); ++i) {
            mausKlick(ctl(w, QStringLiteral("imgende")));
            QTest::qWait(20);
        }
        const bool zu = !w || !w->istGeladen();
        for (int i = 0; i < 100 && Warten::tiefe() > 0; ++i) QTest::qWait(10);
        Formular::aufgeschobeneZerstoeren();
        return zu;
    }

    QString neuesKind() {
        const QString kind = QStringLiteral("Kind%1").arg(++konten);
        KinderKontoAnlegen(QStringLiteral("1a"), kind);
        return kind;
    }

    // The own mail open and ready to write.
    void eigeneMail(Formular* mail) { mausKlick(ctl(mail, QStringLiteral("imgText(0)"))); }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        Programm::endeAbfangen();
        qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/lokal")).toLocal8Bit());
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
        alleFensterRegistrieren();
    }

    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
        Programm::zuruecksetzen();
    }

    void cleanup() { Pfad::setZugriffsBeobachter({}); }

    void cleanupTestCase() {
        if (Formular* lehrer = Formular::finden(QStringLiteral("einst0"))) lehrer->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

    // The exercises' kinds of kept counts, as the program registers them: each name once (a second kind of a
    // name ends the program before main, naming it, so no exercise's kept steps go to another's step), and
    // each name the local files of earlier runs hold still known, so that what they kept is stored.
    void nachtragArten() {
        const QStringList arten = Nachtrag::arten();
        for (const char* name : {"Blitzlesen.Stand", "Durchgliedern.Wort", "Lautstatistik.Eintragen", "Verwandeln.Belohnung",
                                 "Verwandeln.Statistik", "WoLaut.Besuch", "Wortkette.Besuch"})
            QVERIFY2(arten.contains(QLatin1String(name)), qPrintable(arten.join(QLatin1Char(' '))));
    }

    // On a slow store a click arrives while the window reads its files: the door is pressed at every
    // file read of the opening. Nothing in the store changes, the window stays open, and the child who
    // opened it is the current child when it leaves.
    void tuerBeimOeffnen_data() {
        QTest::addColumn<int>("übung");
        for (int n = 1; n <= AnzahlUebungen; ++n) QTest::newRow(UebungNr(n).fenster) << n;
    }
    void tuerBeimOeffnen() {
        QFETCH(int, übung);
        const QString kind = QStringLiteral("Jonas");
        anmelden(kind);
        Testumgebung::schreibeDatei(konto(kind) + QStringLiteral("Mail0.rtf"),
                                    QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 QuarzN;}}\\f0 Liebe Oma\\par}"));
        const auto vorher = abbild();
        const QString fenster = QString::fromUtf8(UebungNr(übung).fenster);
        int klicks = 0;
        bool drin = false;
        Pfad::setZugriffsBeobachter([&](const QString&) {
            Formular* f = Formular::finden(fenster);
            if (drin || !f) return;
            drin = true;
            if (QWidget* tür = f->findChild<QWidget*>(QStringLiteral("imgende"))) {
                mausKlick(tür);
                ++klicks;
            }
            drin = false;
        });
        Formular* f = kachel(übung);
        Pfad::setZugriffsBeobachter({});
        QVERIFY(klicks > 0);
        QVERIFY2(f && f->istGeladen(), "a door pressed while the window opened was taken");
        QCOMPARE(unterschiede(vorher, abbild()), QStringList());
        QVERIFY(verlassen(f));
        QCOMPARE(AktuellesKind, kind);
    }

    // Whatever ends the program first stores the open story or mail, as the door does.
    void programmende_data() {
        QTest::addColumn<int>("übung");
        QTest::addColumn<QString>("wie");
        for (int n : {1, 11})
            for (const char* wie : {"Menü: ja", "Menü vom Fenstersystem geschlossen", "SIGTERM"})
                QTest::addRow("%s, %s", UebungNr(n).fenster, wie) << n << QString::fromLatin1(wie);
    }
    void programmende() {
        QFETCH(int, übung);
        QFETCH(QString, wie);
        const QString kind = neuesKind();
        anmelden(kind);
        Formular* f = kachel(übung);
        QVERIFY(f);
        if (übung == 11) eigeneMail(f);
        auto* text = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Nicht verlieren"));
        if (wie == QLatin1String("SIGTERM")) {
            ::raise(SIGTERM);
            QTRY_VERIFY(Programm::beendet());
        } else {
            // the child reaches the menu behind the window
            h->activateWindow();
            if (wie.startsWith(QLatin1String("Menü vom"))) h->close();
            else mausKlick(ctl(h, QStringLiteral("imgende")));
            QTRY_VERIFY(ctl(h, QStringLiteral("frmEnde"))->isVisibleTo(h));
            ctl<QPushButton>(h, QStringLiteral("cmdJa"))->click();
            QVERIFY(Programm::beendet());
        }
        const QString datei = konto(kind) + (übung == 1 ? QStringLiteral("Text1.rtf") : QStringLiteral("Mail0.rtf"));
        QCOMPARE(Rtf::klartextDatei(datei), QStringLiteral("Nicht verlieren"));
        if (übung == 1) QCOMPARE(Satzdatei(konto(kind) + kind + QStringLiteral(".lg1")).wert(11).ganzzahl(), 1);
        QVERIFY(Meldung::protokoll().isEmpty());
        // the test goes on with a fresh menu
        for (Formular* w : Formular::alle()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

    // A story or mail the store does not take: the message stays, the text goes into a rescue copy in
    // the user's own data folder that the message names, and the child can leave.
    void speichernScheitert_data() {
        QTest::addColumn<int>("übung");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("story") << 1 << "Die Geschichte 2 konnte nicht gespeichert werden.";
        QTest::newRow("mail") << 11 << "Deine Mail konnte nicht gespeichert werden.";
    }
    void speichernScheitert() {
        QFETCH(int, übung);
        QFETCH(QString, meldung);
        const QString kind = neuesKind();
        Satzdatei(konto(kind) + kind + QStringLiteral(".lg1")).setWert(11, Wert::int16(2));
        const QString datei = konto(kind) + (übung == 1 ? QStringLiteral("Text2.rtf") : QStringLiteral("Mail0.rtf"));
        QFile::remove(datei);
        QVERIFY(QDir().mkpath(datei));
        anmelden(kind);
        Formular* f = kachel(übung);
        QVERIFY(f);
        if (übung == 11) eigeneMail(f);
        Meldung::protokollLeeren();
        auto* text = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Gerettet"));
        QVERIFY(verlassen(f));
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QStringList zeilen = Meldung::protokoll().first().text.split(QLatin1Char('\n'));
        QCOMPARE(zeilen.first(), meldung);
        const QString ordner = tmp.path() + QStringLiteral("/lokal/Kritzelhafen/Gerettete Texte/");
        const QStringList kopien = QDir(ordner).entryList({QStringLiteral("1a_%1_*.rtf").arg(kind)}, QDir::Files);
        QCOMPARE(kopien.size(), 1);
        QVERIFY(kopien.first().contains(übung == 1 ? QStringLiteral("_Geschichte2_") : QStringLiteral("_Mail_")));
        QVERIFY2(zeilen.last().endsWith(ordner + kopien.first()), qPrintable(zeilen.last()));
        QCOMPARE(Rtf::klartextDatei(ordner + kopien.first()), QStringLiteral("Gerettet"));
        QVERIFY(QFileInfo(datei).isDir());  // the store is left as it is
        QDir(datei).removeRecursively();
    }

    // The first letters of an empty story or mail, from the on-screen keyboard of the window or the
    // computer's keyboard, are in the child's letter font, on screen and on disk.
    void ersteBuchstaben_data() {
        QTest::addColumn<int>("übung");
        QTest::addColumn<int>("schriftart");
        QTest::addColumn<bool>("bildschirm");
        QTest::addColumn<QString>("schrift");
        for (int n : {1, 11}) {
            QTest::addRow("%s, on-screen keys", UebungNr(n).fenster) << n << 3 << true << "QuarzB";
            QTest::addRow("%s, computer keys", UebungNr(n).fenster) << n << 6 << false << "Comic Sans MS";
        }
    }
    void ersteBuchstaben() {
        QFETCH(int, übung);
        QFETCH(int, schriftart);
        QFETCH(bool, bildschirm);
        QFETCH(QString, schrift);
        const QString kind = neuesKind();
        Satzdatei(konto(kind) + kind + QStringLiteral(".lg1")).setWert(14, Wert::int16(qint16(schriftart)));
        anmelden(kind);
        Formular* f = kachel(übung);
        QVERIFY(f);
        if (übung == 11) eigeneMail(f);
        auto* text = ctl<RichTextBox>(f, QStringLiteral("rtfText"));
        if (bildschirm) {
            // the pad button shows the keyboard; three letter keys, each once
            mausKlick(ctl(f, QStringLiteral("PadKnopf")));
            QVERIFY(ctl(f, QStringLiteral("frmPad"))->isVisible());
            for (int taste : {16, 17, 18}) {
                QWidget* t = ctl(f, QStringLiteral("Taste(%1)").arg(taste));
                QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
                QTRY_VERIFY(Warten::tiefe() == 0);
            }
            QCOMPARE(text->Text(), QStringLiteral("asd"));
            QCOMPARE(Testumgebung::gespielt(QStringLiteral("a.wav")), 1);  // write and sound: the key sounds too
        } else {
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("Ich"));
            QCOMPARE(text->Text(), QStringLiteral("Ich"));
        }
        text->AllesMarkieren();
        QCOMPARE(text->SelFontName().value_or(QString()), schrift);
        text->ZumEnde();
        const QString getippt = text->Text();
        QVERIFY(verlassen(f));
        const QString datei = konto(kind) + (übung == 1 ? QStringLiteral("Text1.rtf") : QStringLiteral("Mail0.rtf"));
        QCOMPARE(Rtf::klartextDatei(datei), getippt);
        QCOMPARE(schriftIn(datei), schrift);
    }

    // The same for the teacher's pages, each opened inside the teacher window for a chosen child: every
    // switch, button and picture of the page is clicked at every file read of its opening.
    void seiteBeimOeffnen_data() {
        QTest::addColumn<int>("knopf");
        for (int i = 0; i < AnzahlSeitenknoepfe; ++i) QTest::newRow(SeitenknopfNr(i).seite) << i;
    }
    void seiteBeimOeffnen() {
        QFETCH(int, knopf);
        if (h) {
            h->Unload();
            Formular::aufgeschobeneZerstoeren();
        }
        Formular* lehrer = Formular::finden(QStringLiteral("einst0"));
        if (!lehrer) {
            lehrer = Formular::holen(QStringLiteral("einst0"));
            lehrer->Show();
            Lehrerbedienung::waehleKlasse(QStringLiteral("1a"));
            Lehrerbedienung::waehleKind(QStringLiteral("Jonas"));
        }
        // a first visit without clicks: what the page itself writes when it opens is written then
        const QString seite = QString::fromLatin1(SeitenknopfNr(knopf).seite);
        Lehrerbedienung::seiteNeu(SeitenknopfNr(knopf).key, seite);
        Formular::finden(seite)->Unload();
        Formular::aufgeschobeneZerstoeren();
        const auto vorher = abbild();
        int lesen = 0;
        bool drin = false;
        Pfad::setZugriffsBeobachter([&](const QString&) {
            Formular* f = Formular::finden(seite);
            if (drin || !f) return;
            drin = true;
            ++lesen;
            for (QWidget* w : f->findChildren<QWidget*>())
                if (dynamic_cast<Bild*>(w) || qobject_cast<QAbstractButton*>(w))
                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            drin = false;
        });
        Lehrerbedienung::taste(SeitenknopfNr(knopf).key);
        Pfad::setZugriffsBeobachter({});
        for (int i = 0; i < 100 && Warten::tiefe() > 0; ++i) QTest::qWait(10);
        QVERIFY(lesen > 0);
        QVERIFY(Formular::finden(seite));
        const QStringList geändert = unterschiede(vorher, abbild());
        QVERIFY2(geändert.isEmpty(), qPrintable(geändert.join(QLatin1Char(' '))));
        QVERIFY(Meldung::protokoll().isEmpty());
    }
};

QTEST_MAIN(TstNichtsVerloren)
#include "tst_nichtsverloren.moc"
