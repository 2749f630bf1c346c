// The story gallery driven as a child: which stories show, the opening, the robot and the own name.
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "core/sprachausgabe.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/richtext/richtextbox.h"
#include "testumgebung.h"
#include "writing/lesebot.h"
#include "writing/lesen.h"

namespace {
const QString kKlasse = QStringLiteral("Galerie");
// The trailing slash lets file names be appended directly.
QString konto(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/Galerie/%1/").arg(kind); }
// Writes record n as a 16-bit number through a Satzdatei that exists only for this call.
void setzeSatz(const QString& kind, int n, qint16 w) {
    Satzdatei d(konto(kind) + kind + QStringLiteral(".lg1"));
    d.setWert(n, Wert::int16(qint16(w)));
}
// A failing QVERIFY here returns only from this helper. The test is marked failed, but the caller
// goes on.
void geschichte(const QString& kind, int n, const QString& text) {
    RichTextBox box(QStringLiteral("box"));
    box.setText(text);
    QVERIFY(box.SaveFile(konto(kind) + QStringLiteral("Text%1.rtf").arg(n)));
}
using Testumgebung::gespielt;
using Testumgebung::klick;
}  // namespace

class TstLesen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // Zoe opens the gallery; Ali is listed first.
    Lesen* oeffnen() {
        // Zoe is the own child. The tests below expect opening to make Ali, the first listed
        // child, current.
        AktuelleKlasse = kKlasse;
        AktuellesKind = QStringLiteral("Zoe");
        // Clearing the sound log makes each gespielt count start from this opening.
        Klang::protokollLeeren();
        auto* w = new Lesen;
        w->Show();
        return w;
    }
    void schliessen(Lesen* w) {
        // Closing by the door or by the window system may already have unloaded the form.
        if (w->istGeladen()) w->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
        // The class Galerie holds only Ali and Zoe, apart from the two markers written next. "._"
        // has nothing before its ending, and "Geist._" has no account folder.
        QVERIFY(KlasseAnlegen(kKlasse));
        for (const char* kind : {"Ali", "Zoe"}) KinderKontoAnlegen(kKlasse, QString::fromLatin1(kind));
        // a marker of nothing but its ending, and one without an account folder
        Testumgebung::schreibeDatei(DatenablagePfad + QStringLiteral("Klassen/Galerie/._"), QByteArray());
        Testumgebung::schreibeDatei(DatenablagePfad + QStringLiteral("Klassen/Galerie/Geist._"), QByteArray());
    }

    void sichtbarkeit_data() {
        // -1 means the record file is removed and not written again.
        QTest::addColumn<int>("flag");  // -1: the record is missing
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sichtbar");
        QTest::newRow("published with text") << 1 << "Es war einmal" << true;
        QTest::newRow("published, empty") << 1 << "" << false;
        QTest::newRow("not published") << 0 << "Es war einmal" << false;
        QTest::newRow("flag 2 counts as published") << 2 << "Es war einmal" << true;
        QTest::newRow("flag missing") << -1 << "Es war einmal" << false;
        QTest::newRow("story file missing") << 1 << "<fehlt>" << false;
    }
    void sichtbarkeit() {
        QFETCH(int, flag);
        QFETCH(QString, text);
        QFETCH(bool, sichtbar);
        const QString lg1 = konto(QStringLiteral("Ali")) + QStringLiteral("Ali.lg1");
        QFile::remove(lg1);
        if (flag >= 0)
            for (int i = 1; i <= 17; ++i) setzeSatz(QStringLiteral("Ali"), i, i == 3 ? qint16(flag) : 1);
        // The "<fehlt>" row removes Text3.rtf instead of writing it.
        if (text == QLatin1String("<fehlt>")) QFile::remove(konto(QStringLiteral("Ali")) + QStringLiteral("Text3.rtf"));
        else geschichte(QStringLiteral("Ali"), 3, text);
        // Story 4 always has text, so only its record decides its icon. When the record file is
        // missing, icon 4 hides as well.
        geschichte(QStringLiteral("Ali"), 4, QStringLiteral("vier"));
        Lesen* w = oeffnen();
        QCOMPARE(AktuellesKind, QStringLiteral("Ali"));
        // When the records are missing, opening leaves behind an empty lg1 file.
        if (flag < 0) QVERIFY(QFileInfo::exists(lg1) && QFileInfo(lg1).size() == 0);  // created empty
        QVERIFY(!QFileInfo::exists(konto(QStringLiteral("Ali")) + QStringLiteral("Text3.rtf")) || text != QLatin1String("<fehlt>"));
        QCOMPARE(w->imgText[3]->isVisible(), sichtbar);
        QCOMPARE(w->imgText[4]->isVisible(), flag >= 0);
        // (270 + 945 * 3) / 15 = 3105 / 15 = 207 pixels. This is the same whether or not icons 3
        // and 4 show.
        QCOMPARE(w->imgText[4]->geometry().left(), (270 + 945 * 3) / 15);  // hidden icons keep their places
        schliessen(w);
    }

    // The opening chooses the first child without a selection in the list, once per visit.
    void oeffnung() {
        Lesen* w = oeffnen();
        // Opening plays Knopf2.wav once.
        QCOMPARE(gespielt(QStringLiteral("Knopf2.wav")), 1);
        // Ali is current, yet no row is selected.
        QCOMPARE(w->List1->currentRow(), -1);
        QCOMPARE(w->List1->count(), 3);  // Ali, Geist, Zoe: not "._"
        QCOMPARE(w->List1->item(0)->text(), QStringLiteral("Ali"));
        QCOMPARE(w->lblKind->text(), QStringLiteral("Zoe"));
        QCOMPARE(w->EigenesKind, QStringLiteral("Zoe"));
        // Showing and unloading another form does not replay the opening sound, so the opening
        // runs only once per visit.
        auto* anderes = new Formular(QStringLiteral("Anderes"));
        anderes->Show();
        anderes->Unload();
        Formular::aufgeschobeneZerstoeren();
        QCOMPARE(gespielt(QStringLiteral("Knopf2.wav")), 1);
        // a marker without account folder shows nothing and creates nothing
        w->List1->setCurrentRow(1);
        QCOMPARE(AktuellesKind, QStringLiteral("Geist"));
        for (int i = 1; i <= 10; ++i) QVERIFY(!w->imgText[i]->isVisible());
        QVERIFY(!QFileInfo::exists(konto(QStringLiteral("Geist"))));
        schliessen(w);
    }

    // Whatever closes the gallery, the own child is current again.
    void eigenerName_data() {
        QTest::addColumn<bool>("tuer");
        QTest::newRow("door") << true;
        QTest::newRow("window system") << false;
    }
    void eigenerName() {
        QFETCH(bool, tuer);
        Lesen* w = oeffnen();
        // Moving to Zoe and then to Ali leaves a child other than the own one current before the
        // close.
        w->List1->setCurrentRow(2);
        w->List1->setCurrentRow(0);
        QCOMPARE(AktuellesKind, QStringLiteral("Ali"));
        // imgende is the door; close() stands for a close by the window system.
        if (tuer) klick(w->imgende);
        else w->close();
        QVERIFY(!w->istGeladen());
        QCOMPARE(AktuellesKind, QStringLiteral("Zoe"));
        Formular::aufgeschobeneZerstoeren();
    }

    // Record 17 of the own child alone decides the robot; after reading nothing stays selected.
    void lesebot() {
        // Zoe's record 17 is 0, so the robot button stays hidden, although Ali, who becomes
        // current, holds 1.
        setzeSatz(QStringLiteral("Zoe"), 17, 0);
        setzeSatz(QStringLiteral("Ali"), 17, 1);
        Lesen* w = oeffnen();
        QVERIFY(!w->lesebot->cmdGliedern->isVisible());
        schliessen(w);
        // Zoe's records 12 and 16 are 0 but record 17 is 1, so the robot shows. Ali's records 1 to
        // 10 hold 1, so her stories are published.
        setzeSatz(QStringLiteral("Zoe"), 17, 1);
        setzeSatz(QStringLiteral("Zoe"), 12, 0);
        setzeSatz(QStringLiteral("Zoe"), 16, 0);
        setzeSatz(QStringLiteral("Ali"), 17, 0);
        for (int i = 1; i <= 10; ++i) setzeSatz(QStringLiteral("Ali"), i, 1);
        geschichte(QStringLiteral("Ali"), 5, QStringLiteral("Der Hund lief."));
        w = oeffnen();
        QVERIFY(w->lesebot->cmdGliedern->isVisible());
        klick(w->imgText[5]);
        QVERIFY(w->imgKreis->isVisible());
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Der Hund lief."));
        // the ring is blue; the story box takes no typing
        const QImage ring = w->imgKreis->Picture().toImage();
        // Samples the ring's centre column at row 2, near its top edge.
        const QColor mitte = ring.pixelColor(ring.width() / 2, 2);
        QVERIFY(mitte.alpha() > 128 && mitte.blue() > 150 && mitte.red() < 100);
        w->rtfText->setFocus();
        // Typed keys leave the story text unchanged.
        QTest::keyClicks(w->rtfText, QStringLiteral("xy"));
        QCOMPARE(w->rtfText->Text(), QStringLiteral("Der Hund lief."));
        // Selects "Hund", characters 4 to 7 of "Der Hund lief.". The robot speaks "hund ", then
        // places the caret at 8, the end of the selection, with nothing selected.
        w->rtfText->setSelStart(4);
        w->rtfText->setSelLength(4);
        Sprache::protokollLeeren();
        klick(w->lesebot->cmdGliedern);
        QCOMPARE(Sprache::protokoll().size(), 1);
        QCOMPARE(Sprache::protokoll().first().text, QStringLiteral("hund "));
        QCOMPARE(w->rtfText->SelStart(), 8);
        QCOMPARE(w->rtfText->SelLength(), 0);
        schliessen(w);
    }
};

QTEST_MAIN(TstLesen)
#include "tst_lesen.moc"
