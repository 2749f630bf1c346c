// The writing exercises' teacher pages driven as a teacher: robot switches and the story preview.
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/bild.h"
#include "platform/klang.h"
#include "platform/richtext/richtextbox.h"
#include "testumgebung.h"
#include "writing/einstschreiben.h"

namespace {
// Builds the record file path of a child in class 1a, where the folder and the file both carry the
// child's name, for example "Klassen/1a/Kind2/Kind2.lg1" under the store.
QString lg1(const QString& kind) { return DatenablagePfad + QStringLiteral("Klassen/1a/%1/%1.lg1").arg(kind); }
// Opens a new reader on every call, so each check reads what the page has just written to disk
// rather than an earlier state.
Wert satz(const QString& kind, int n) {
    SatzLeser l;
    l.oeffnen(lg1(kind), 20);
    return l.wert(n);
}
// Clicks at (3, 3), just inside the widget's top left corner.
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
// The switch counts as on when the Höhrrohr shows the picture of Kreuz[1], and as off when it
// shows that of Kreuz[0].
bool an(Lesebotseite* s) { return s->Höhrrohr->zeigt(s->Kreuz[1]->Picture()); }
bool aus(Lesebotseite* s) { return s->Höhrrohr->zeigt(s->Kreuz[0]->Picture()); }
}  // namespace

class TstEinstSchreiben : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // A running count gives each test a child that has not been used before, so no test sees
    // records written by another.
    int konten = 0;

    // Creates the account first, then sets the current class and child. Pages shown afterwards use
    // these, as in the "hat keine Texte geschrieben" text that names the child.
    QString neuesKind() {
        const QString kind = QStringLiteral("Kind%1").arg(++konten);
        KinderKontoAnlegen(QStringLiteral("1a"), kind);
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = kind;
        return kind;
    }

    template <class Seite>
    Seite* zeigen() {
        // The page is not deleted here; schliessen hands it to Unload and the deferred
        // destruction.
        auto* s = new Seite;
        s->Show();
        return s;
    }
    Lesebotseite* seiteZeigen(const QString& name) {
        if (name == QLatin1String("einstTexte")) return zeigen<einstTexte>();
        if (name == QLatin1String("einstLesen")) return zeigen<einstLesen>();
        // Any name other than the first two falls back to einstMail.
        return zeigen<einstMail>();
    }
    void schliessen(Formular* s) {
        s->Unload();
        Formular::aufgeschobeneZerstoeren();
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        // The tests write only into a copy of the sample store inside the temporary folder. An
        // empty path means the copy failed.
        DatenablagePfad = Testumgebung::ablageKopieren(tmp);
        QVERIFY2(!DatenablagePfad.isEmpty(), "the small sample store was not generated");
    }

    void frischesKonto() {
        const QString kind = neuesKind();
        auto* texte = zeigen<einstTexte>();
        QVERIFY(an(texte));
        QCOMPARE(texte->rtfText->Text(), kind + QStringLiteral(" hat keine Texte geschrieben."));
        QVERIFY(!texte->imgTextAuswahl->isVisible());
        for (int i = 1; i <= 10; ++i) QVERIFY(!texte->imgText[i]->isVisible());
        QVERIFY(texte->Label1->text().startsWith(QStringLiteral("Hinweis: Stellen Sie ein, ob die Texte, die die Kinder mit dieser")));
        schliessen(texte);
        auto* lesen = zeigen<einstLesen>();
        QVERIFY(an(lesen));
        schliessen(lesen);
        auto* mail = zeigen<einstMail>();
        QVERIFY(an(mail));
        schliessen(mail);
    }

    // Story 3 alone has text: its icon shows; the ring stands at icon 1 over an empty preview.
    void nurGeschichteDrei() {
        const QString kind = neuesKind();
        RichTextBox box(QStringLiteral("box"));
        box.setText(QStringLiteral("Drei"));
        // The story file is written before the page opens, so the page finds it as it builds its
        // icons.
        QVERIFY(box.SaveFile(DatenablagePfad + QStringLiteral("Klassen/1a/%1/Text3.rtf").arg(kind)));
        auto* texte = zeigen<einstTexte>();
        for (int i = 1; i <= 10; ++i) QCOMPARE(texte->imgText[i]->isVisible(), i == 3);
        QVERIFY(texte->imgTextAuswahl->isVisible());
        // The ring counts as standing on an icon when their centres are at most 2 pixels apart in
        // Manhattan distance.
        QVERIFY((texte->imgTextAuswahl->geometry().center() - texte->imgText[1]->geometry().center()).manhattanLength() <= 2);
        QCOMPARE(texte->rtfText->Text(), QString());
        klick(texte->imgText[3]);
        QCOMPARE(texte->rtfText->Text(), QStringLiteral("Drei"));
        QVERIFY((texte->imgTextAuswahl->geometry().center() - texte->imgText[3]->geometry().center()).manhattanLength() <= 2);
        schliessen(texte);
    }

    // Each page writes its own record at once; two clicks restore picture and record.
    void schalter_data() {
        QTest::addColumn<QString>("seite");
        QTest::addColumn<int>("satz");
        // Each page has its own record: einstTexte 12, einstLesen 17, einstMail 16.
        QTest::newRow("einstTexte") << "einstTexte" << 12;
        QTest::newRow("einstLesen") << "einstLesen" << 17;
        QTest::newRow("einstMail") << "einstMail" << 16;
    }
    void schalter() {
        QFETCH(QString, seite);
        QFETCH(int, satz);
        const QString kind = neuesKind();
        Lesebotseite* s = seiteZeigen(seite);
        QCOMPARE(s->objectName(), seite);
        // With the log cleared, the count of 2 checked below covers only the two switch clicks.
        Klang::protokollLeeren();
        klick(s->Höhrrohr);
        QVERIFY(aus(s));
        QCOMPARE(::satz(kind, satz).typ(), VarTyp::Integer);
        QCOMPARE(::satz(kind, satz).ganzzahl(), 0);
        // A fresh account holds 1 in all three records, so a 1 in the other two shows that a click
        // changes only its own page's record.
        for (int andere : {12, 16, 17})
            if (andere != satz) QCOMPARE(::satz(kind, andere).ganzzahl(), 1);
        klick(s->Höhrrohr);
        QVERIFY(an(s));
        QCOMPARE(::satz(kind, satz).ganzzahl(), 1);
        QCOMPARE(Klang::protokoll().size(), 2);
        QVERIFY(Klang::protokoll().last().datei.endsWith(QStringLiteral("Knopf1.wav")));
        schliessen(s);
        // a value other than 0 and 1 shows the cross, and the first click writes 1
        {
            // The block ends d's lifetime before the page reads the record again.
            Satzdatei d(lg1(kind));
            // Stores 5, a value that is neither 0 nor 1.
            d.setWert(satz, Wert::int16(qint16(5)));
        }
        s = seiteZeigen(seite);
        QVERIFY(aus(s));
        klick(s->Höhrrohr);
        // The page shows the cross for 5, and the first click writes 1. The value is not counted
        // on from 5.
        QCOMPARE(::satz(kind, satz).ganzzahl(), 1);
        schliessen(s);
    }
};

QTEST_MAIN(TstEinstSchreiben)
#include "tst_einstschreiben.moc"
