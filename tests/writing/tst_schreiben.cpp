// The story workshop driven as a child: story files, records, icons, the keyboard's case and the robot.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "core/bilder.h"
#include "core/global.h"
#include "core/sprachausgabe.h"
#include "keyboard/schreibtastatur.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/meldung.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"
#include "testumgebung.h"
#include "uebungstest.h"
#include "writing/lesebot.h"
#include "writing/schreiben.h"

using Woerter = QList<Lesebot::Wort>;
Q_DECLARE_METATYPE(Woerter)

namespace {
QString konto(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/1a/%1/").arg(kind); }

Wert satz(const QString& kind, int n) {
    SatzLeser l;
    l.oeffnen(konto(kind) + kind + QStringLiteral(".lg1"), 20);
    return l.wert(n);
}
void setzeSatz(const QString& kind, int n, qint16 w) {
    Satzdatei d(konto(kind) + kind + QStringLiteral(".lg1"));
    d.setWert(n, Wert::int16(qint16(w)));
}
QString geschichte(const QString& kind, int n) { return Rtf::klartextDatei(konto(kind) + QStringLiteral("Text%1.rtf").arg(n)); }

bool gespielt(const QString& name) {
    for (const Klang::Eintrag& e : Klang::protokoll())
        if (e.datei.endsWith(name)) return true;
    return false;
}

// Centred within the rounding of twips to pixels.
bool mittig(const QRect& a, const QRect& b) { return (a.center() - b.center()).manhattanLength() <= 2; }

void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
}  // namespace

class TstSchreiben : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    int konten = 0;

    // A fresh account in class 1a.
    QString neuesKind() {
        const QString kind = QStringLiteral("Kind%1").arg(++konten);
        KinderKontoAnlegen(QStringLiteral("1a"), kind);
        return kind;
    }

    Schreiben* oeffnen(const QString& kind) {
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = kind;
        auto* w = new Schreiben;
        w->Show();
        Warten::ereignisseVerarbeiten();  // the window system's own activation has come and gone
        return w;
    }

    void schliessen(Schreiben* w) {
        if (w->istGeladen()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

private slots:
    void initTestCase() {
        DatenablagePfad = Uebungstest::einrichten(tmp);
        qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/lokal")).toLocal8Bit());
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
    }

    void init() {
        Meldung::protokollLeeren();
        Klang::protokollLeeren();
        Sprache::protokollLeeren();
    }

    void neuesKonto() {
        Schreiben* w = oeffnen(neuesKind());
        QCOMPARE(w->AktuellerText.ganzzahl(), 1);
        QVERIFY(mittig(w->imgKreis->geometry(), w->imgText[1]->geometry()));
        for (int n = 1; n <= 10; ++n) {
            QVERIFY(w->imgText[n]->zeigt(bilder::bild(QStringLiteral("txt1"), n)));
            QVERIFY(w->imgPublizieren[n]->zeigt(w->imgGrün->Picture()));
        }
        QVERIFY(w->lesebot->cmdGliedern->isVisible());
        QVERIFY(!w->pad->frmPad->isVisible());
        QVERIFY(!w->pad->frmPad2->isVisible());
        // The pad button shows the mode panel at its place beside the picture button, not over it.
        klick(w->pad->PadKnopf);
        QVERIFY(w->pad->frmPad2->isVisible());
        QCOMPARE(w->pad->frmPad2->geometry(), QRect(714, 257, 81, 79));
        QVERIFY(!w->pad->frmPad2->geometry().intersects(w->cmdBilder->geometry()));
        QVERIFY(w->pad->frmPad2->rect().contains(w->pad->PadEinst[0]->geometry()));
        schliessen(w);
    }

    // A switch stores the open story and leaves record 11; the door stores both.
    void wechselnUndTuer() {
        const QString kind = neuesKind();
        setzeSatz(kind, 11, 3);
        Schreiben* w = oeffnen(kind);
        QCOMPARE(w->AktuellerText.ganzzahl(), 3);
        w->rtfText->setText(QStringLiteral("drei"));
        klick(w->imgText[7]);
        QVERIFY(gespielt(QStringLiteral("papier.wav")));
        QCOMPARE(geschichte(kind, 3), QStringLiteral("drei"));
        QCOMPARE(satz(kind, 11).ganzzahl(), 3);
        QVERIFY(mittig(w->imgKreis->geometry(), w->imgText[7]->geometry()));
        QVERIFY(w->imgText[3]->zeigt(bilder::bild(QStringLiteral("txt2"), 3)));
        w->rtfText->setText(QStringLiteral("sieben"));
        klick(w->imgende);
        QVERIFY(!w->istGeladen());
        QVERIFY(gespielt(QStringLiteral("Tür.wav")));
        QCOMPARE(geschichte(kind, 7), QStringLiteral("sieben"));
        QCOMPARE(satz(kind, 11).ganzzahl(), 7);
        schliessen(w);
        w = oeffnen(kind);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("sieben"));
        // a close by the window system does what the door does
        klick(w->imgText[2]);
        w->rtfText->setText(QStringLiteral("zwei"));
        w->close();
        QVERIFY(!w->istGeladen());
        QCOMPARE(geschichte(kind, 2), QStringLiteral("zwei"));
        QCOMPARE(satz(kind, 11).ganzzahl(), 2);
        schliessen(w);
    }

    void veroeffentlichen() {
        const QString kind = neuesKind();
        Schreiben* w = oeffnen(kind);
        klick(w->imgPublizieren[5]);
        QVERIFY(gespielt(QStringLiteral("Brille.wav")));
        QCOMPARE(satz(kind, 5).typ(), VarTyp::Integer);
        QCOMPARE(satz(kind, 5).ganzzahl(), 0);
        QVERIFY(w->imgPublizieren[5]->zeigt(w->imgRot->Picture()));
        klick(w->imgPublizieren[5]);
        QCOMPARE(satz(kind, 5).ganzzahl(), 1);
        schliessen(w);
        // a value that is neither: no picture, and a click writes nothing
        setzeSatz(kind, 6, 7);
        w = oeffnen(kind);
        klick(w->imgPublizieren[6]);
        QCOMPARE(satz(kind, 6).ganzzahl(), 7);
        schliessen(w);
    }

    // The child returns from another window of the program: what was typed stays.
    void zweiteAktivierung() {
        const QString kind = neuesKind();
        Schreiben* w = oeffnen(kind);
        w->rtfText->setText(QStringLiteral("getippt"));
        auto* anderes = new Formular(QStringLiteral("Anderes"));
        anderes->Show();
        anderes->Unload();
        Formular::aufgeschobeneZerstoeren();
        QCOMPARE(Formular::aktives(), w);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("getippt"));
        QCOMPARE(geschichte(kind, 1), QStringLiteral("getippt"));
        schliessen(w);
    }

    // The sample child: story 3 open, story 2 unpublished, story 3 a picture with text, story 4 mixed.
    void musterkind() {
        Schreiben* w = oeffnen(QStringLiteral("Jonas"));
        QCOMPARE(w->AktuellerText.ganzzahl(), 3);
        QVERIFY(w->imgPublizieren[2]->zeigt(w->imgRot->Picture()));
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(w->imgText[n]->zeigt(bilder::bild(QStringLiteral("txt2"), n)), n <= 4);
        klick(w->imgText[4]);
        RichTextBox* box = w->rtfText;
        box->AllesMarkieren();
        QCOMPARE(box->SelFontName(), std::optional<QString>(QStringLiteral("QuarzN")));
        QVERIFY(!box->SelFontSize());  // sizes stay mixed
        box->setSelStart(0);
        box->setSelLength(3);
        QCOMPARE(box->SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
        QCOMPARE(box->SelFontSize(), std::optional<qreal>(20));
        box->setSelStart(4);
        box->setSelLength(5);
        QCOMPARE(box->SelBold(), RichTextBox::Dreiwert::Ja);
        box->setSelStart(10);
        box->setSelLength(6);
        QCOMPARE(box->SelItalic(), RichTextBox::Dreiwert::Ja);
        QCOMPARE(box->SelUnderline(), RichTextBox::Dreiwert::Ja);
        schliessen(w);
    }

    // A story of a picture alone has no text.
    void bildOhneText() {
        const QString kind = neuesKind();
        Schreiben* w = oeffnen(kind);
        w->rtfText->BildEinfuegen(bilder::bild(QStringLiteral("txt1"), 1).toImage());
        klick(w->imgText[2]);
        QVERIFY(w->imgText[1]->zeigt(bilder::bild(QStringLiteral("txt1"), 1)));
        schliessen(w);
    }

    void nurGross() {
        Schreiben* w = oeffnen(QStringLiteral("Mehmet"));
        QVERIFY(!w->pad->padgroß[0]->isVisible());
        auto label = [w](int i) { return w->findChild<QLabel*>(QStringLiteral("LblBst(%1)").arg(i))->text(); };
        QCOMPARE(label(0), QStringLiteral("A"));
        QCOMPARE(label(1), QStringLiteral("QU"));
        QCOMPARE(label(31), QStringLiteral("SCH"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("LblBst(0)"))->font().family(), QStringLiteral("QuarzB"));
        QCOMPARE(w->lblKind->font().family(), QStringLiteral("QuarzB"));
        schliessen(w);
    }

    // The key event comes before the character: the icon follows one key late.
    void iconNachTaste() {
        Schreiben* w = oeffnen(neuesKind());
        const QPixmap leer = bilder::bild(QStringLiteral("txt1"), 1);
        w->rtfText->setFocus();
        QTest::keyClick(w->rtfText, Qt::Key_A);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("a"));
        QVERIFY(w->imgText[1]->zeigt(leer));
        QTest::keyClick(w->rtfText, Qt::Key_B);
        QVERIFY(w->imgText[1]->zeigt(bilder::bild(QStringLiteral("txt2"), 1)));
        QTest::keyClick(w->rtfText, Qt::Key_Backspace);
        QTest::keyClick(w->rtfText, Qt::Key_Backspace);
        QVERIFY(!w->imgText[1]->zeigt(leer));  // changes back only at the next key
        schliessen(w);
    }

    void fehlerhafteDateien() {
        // record 11 outside 1-10 opens story 1
        const QString kind = neuesKind();
        setzeSatz(kind, 11, 12);
        Schreiben* w = oeffnen(kind);
        QCOMPARE(w->AktuellerText.ganzzahl(), 1);
        schliessen(w);
        // a story the box cannot read is kept beside an empty one, and nothing is written over it
        QFile gross(konto(kind) + QStringLiteral("Text1.rtf"));
        QVERIFY(gross.open(QIODevice::WriteOnly));
        QVERIFY(gross.resize(Rtf::MaxDateiGroesse + 1));
        gross.close();
        w = oeffnen(kind);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("Text1-unlesbar.rtf")));
        QCOMPARE(QFileInfo(konto(kind) + QStringLiteral("Text1-unlesbar.rtf")).size(), Rtf::MaxDateiGroesse + 1);
        QCOMPARE(w->rtfText->Text(), QString());
        // a story the store does not take goes into a rescue copy, and the child goes on
        QFile::remove(konto(kind) + QStringLiteral("Text1.rtf"));
        setzeSatz(kind, 11, 5);
        QDir().mkpath(konto(kind) + QStringLiteral("Text1.rtf"));
        w->rtfText->setText(QStringLiteral("wichtig"));
        Meldung::protokollLeeren();
        klick(w->imgText[2]);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("Gerettete Texte/1a_%1_Geschichte1_").arg(kind)));
        QCOMPARE(w->AktuellerText.ganzzahl(), 2);
        // with no rescue copy either, the text stays and the door does not leave
        klick(w->imgText[1]);
        w->rtfText->setText(QStringLiteral("wichtig"));
        const QByteArray lokal = qgetenv("LOCALAPPDATA");
        Testumgebung::schreibeDatei(tmp.path() + QStringLiteral("/eine Datei"), "x");
        qputenv("LOCALAPPDATA", (tmp.path() + QStringLiteral("/eine Datei/kein Ordner")).toLocal8Bit());
        Meldung::protokollLeeren();
        klick(w->imgende);
        qputenv("LOCALAPPDATA", lokal);
        QVERIFY(w->istGeladen());
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(Meldung::protokoll().first().text.contains(QStringLiteral("nicht gespeichert")));
        QCOMPARE(satz(kind, 11).ganzzahl(), 5);
        QCOMPARE(w->rtfText->Text(), QStringLiteral("wichtig"));
        QDir(konto(kind) + QStringLiteral("Text1.rtf")).removeRecursively();
        schliessen(w);
    }

    // Another workstation holds the child's folder past the lock's wait: the window paints while the door's
    // save waits, the story goes to a rescue copy with the reason, and the door leaves.
    void geschichteBeiBesetztemOrdner() {
        const QString kind = neuesKind();
        Schreiben* w = oeffnen(kind);
        w->rtfText->setText(QStringLiteral("wichtig"));
        Testumgebung::FremdeSperre anderer(konto(kind));
        QVERIFY(anderer.gehalten());
        // While the door waits for the lock: the wait has begun and the rescue's message has not come yet.
        Speichern::sperrzaehlerNullen();
        QVERIFY(Meldung::protokoll().isEmpty());
        Testumgebung::Malbeobachter maler(
            w, [] { return Speichern::sperrzaehler().gewartet > 0 && Meldung::protokoll().isEmpty(); });
        klick(w->imgende);
        QCOMPARE(Speichern::sperrzaehler().gewartet, 1);  // it waited for the lock
        QVERIFY(maler.gemalt());
        QVERIFY(!w->istGeladen());
        QVERIFY(!Meldung::protokoll().isEmpty());
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.contains(QStringLiteral("Ein anderer Computer schreibt gerade")) &&
                     text.contains(QStringLiteral("Gerettete Texte/1a_%1_Geschichte1_").arg(kind)),
                 qPrintable(text));
        QCOMPARE(geschichte(kind, 1), QString());
        schliessen(w);
    }

    // The story window opened from its tile, on a child's folder that takes no story: another workstation
    // holds its lock, or another account made it under umask 022 and this one may not write there. A door
    // with nothing changed leaves without a word; a changed story goes to a rescue copy, and the message
    // gives the true reason and where the text is kept, with no request to try again that nobody can follow.
    void tuerOhneSpeicherort_data() { Testumgebung::Unbeschreibbar::faelle(); }
    void tuerOhneSpeicherort() {
        QFETCH(bool, fremdesKonto);
        if (fremdesKonto && ::geteuid() != 0) QSKIP("acting as two accounts of one group needs root");
        const QString kind = neuesKind();
        QVERIFY(Uebungstest::anmelden(QStringLiteral("1a"), kind));
        Testumgebung::Unbeschreibbar ort(konto(kind), fremdesKonto);
        QVERIFY(ort.ok());
        const QString rettung = tmp.path() + QStringLiteral("/lokal/Kritzelhafen/Gerettete Texte");
        QVERIFY(QDir().mkpath(rettung));
        // That account's own data folder, Kritzelhafen's and the one below it (the program keeps them its own, 0700;
        // an earlier rescue of this test made the data folder as a new account's, 0700 too).
        if (fremdesKonto)
            for (const QString& o : {tmp.path() + QStringLiteral("/lokal"), QFileInfo(rettung).path(), rettung})
                QVERIFY(::chown(QFile::encodeName(o), 4002, 4000) == 0);
        const auto tuer = [&](Schreiben* w) {
            const auto als = ort.als();
            QVERIFY(!als || als->ok);
            klick(w->imgende);
            QVERIFY(!w->istGeladen());
        };
        const QByteArray vorher = Testumgebung::leseDatei(konto(kind) + QStringLiteral("Text1.rtf"));

        auto* w = Uebungstest::öffnen<Schreiben>(QStringLiteral("Schreiben"));
        QVERIFY(w);
        tuer(w);
        QCOMPARE(Meldung::protokoll().size(), 0);

        w = Uebungstest::öffnen<Schreiben>(QStringLiteral("Schreiben"));
        QVERIFY(w);
        w->rtfText->setFocus();
        QTest::keyClicks(w->rtfText, QStringLiteral("Hallo"));
        tuer(w);
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        const QStringList kopien = QDir(rettung).entryList({QStringLiteral("1a_%1_Geschichte1_*").arg(kind)});
        QCOMPARE(kopien.size(), 1);
        QCOMPARE(Rtf::klartextDatei(rettung + QLatin1Char('/') + kopien.first()), QStringLiteral("Hallo"));
        QVERIFY2(text.startsWith(QStringLiteral("Die Geschichte 1 konnte nicht gespeichert werden.\n") + ort.ursache()) &&
                     text.endsWith(QStringLiteral("\nDer Text ist gesichert in: %1/%2").arg(rettung, kopien.first())) &&
                     !text.contains(QStringLiteral("Bitte versuchen")) && text.contains(QStringLiteral("Anleitung für Schulen")) == fremdesKonto,
                 qPrintable(text));
        QCOMPARE(Testumgebung::leseDatei(konto(kind) + QStringLiteral("Text1.rtf")), vorher);
    }

    // The robot: what is spoken, and which word stands selected meanwhile.
    void lesebot_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QStringList>("gesprochen");
        QTest::addColumn<Woerter>("woerter");
        QTest::newRow("three words") << "Der Hund lief." << 0 << 14 << QStringList{"der ", "hund ", "lief. "}
                                     << Woerter{{"der ", 0, 3}, {"hund ", 4, 4}, {"lief. ", 9, 5}};
        QTest::newRow("one capital") << "A" << 0 << 1 << QStringList{"ah "} << Woerter{{"a ", 0, 1}};
        QTest::newRow("two spaces") << "ab  cd" << 0 << 6 << QStringList{"ab ", " ", "cd "}
                                    << Woerter{{"ab ", 0, 2}, {" ", 3, 0}, {"cd ", 4, 2}};
        QTest::newRow("line break") << "eins\nzwei" << 0 << 10 << QStringList{"eins\r", " ", "zwei "}
                                    << Woerter{{"eins\r", 0, 4}, {" ", 5, 0}, {"zwei ", 6, 4}};
        QTest::newRow("ends inside a word") << "Hallo Welt" << 0 << 8 << QStringList{"hallo ", "we "}
                                            << Woerter{{"hallo ", 0, 5}, {"we ", 6, 2}};
        QTest::newRow("from the middle") << "Ein Ball" << 4 << 4 << QStringList{"ball "} << Woerter{{"ball ", 4, 4}};
        QTest::newRow("nothing selected") << "Der Hund" << 3 << 0 << QStringList{"Du hast keinen Text markiert."} << Woerter{};
    }
    void lesebot() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, laenge);
        QFETCH(QStringList, gesprochen);
        QFETCH(Woerter, woerter);
        Schreiben* w = oeffnen(neuesKind());
        w->rtfText->setText(text);
        w->rtfText->setSelStart(start);
        w->rtfText->setSelLength(laenge);
        if (laenge) QCOMPARE(Lesebot::woerter(w->rtfText->SelText(), start), woerter);
        klick(w->lesebot->cmdGliedern);
        QStringList gehört;
        for (const Sprache::Eintrag& e : Sprache::protokoll()) gehört << e.text;
        QCOMPARE(gehört, gesprochen);
        // the last word stays selected; with nothing selected the cursor stays
        const Lesebot::Wort letztes = woerter.isEmpty() ? Lesebot::Wort{{}, start, 0} : woerter.last();
        QCOMPARE(w->rtfText->SelStart(), letztes.start);
        QCOMPARE(w->rtfText->SelLength(), letztes.laenge);
        QVERIFY(w->lesebot->cmdGliedern->zeigt(w->lesebot->LesebotAuf->Picture()));
        schliessen(w);
    }

    // Record 12 other than 1 hides the robot.
    void lesebotAus() {
        const QString kind = neuesKind();
        setzeSatz(kind, 12, 0);
        Schreiben* w = oeffnen(kind);
        QVERIFY(!w->lesebot->cmdGliedern->isVisible());
        schliessen(w);
    }
};

QTEST_MAIN(TstSchreiben)
#include "tst_schreiben.moc"
