// The teacher page "Wörter schreiben": what it shows of a child and what "Stufe zuweisen" writes.
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "konto/satzdatei.h"
#include "exercises/words/woerterfenster.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "testumgebung.h"
#include "seitentest.h"

// Drives the teacher form "einstDurchgliedern" against each child's .lg2 file: which stage and
// counts it shows, what the slider does and what the assign button writes.
class TstEinstDurchgliedern : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    // A QPointer, so it turns null once the form is deleted; zaehlerUndSchieber waits for exactly
    // that with QTRY_VERIFY.
    QPointer<Formular> seite;

    // Built from the current class and child, e.g. "2b" and "Mia" give ablage +
    // "Klassen/2b/Mia/Mia.lg2", so waehle must run before it.
    QString lg2() const { return ablage + QStringLiteral("Klassen/%1/%2/%2.lg2").arg(AktuelleKlasse, AktuellesKind); }
    template <typename T>
    T* ctl(const QString& name) {
        T* w = seite->findChild<T*>(name);
        // qFatal stops the whole run at once, so a renamed control is reported by name instead of
        // failing as a null dereference.
        if (!w) qFatal("control %s missing", qPrintable(name));
        return w;
    }
    QString text(const QString& name) { return ctl<QLabel>(name)->text(); }
    QStringList spalte(const QString& name) {
        QStringList l;
        // Reads the ten labels of one column, k from 1 to 10, in display order.
        for (int k = 1; k <= 10; ++k) l << text(feldName(name, k));
        return l;
    }
    void waehle(const QString& klasse, const QString& kind) {
        AktuelleKlasse = klasse;
        AktuellesKind = kind;
    }
    void oeffnen(const QString& klasse, const QString& kind) {
        // The child is chosen before Formular::holen, so the form reads that child's file when
        // shown.
        waehle(klasse, kind);
        seite = Formular::holen(QStringLiteral("einstDurchgliedern"));
        seite->Show();
    }

private slots:
    void initTestCase() {
        ablage = Seitentest::einrichten(tmp, QStringLiteral("1a"), QStringLiteral("Ben"), QStringLiteral("Neu"),
                                        WoerterFensterRegistrieren);
        QVERIFY(!ablage.isEmpty());
    }
    // Runs after each test, so every test starts with a freshly fetched form.
    void cleanup() { QVERIFY(Seitentest::schliessen(seite)); }

    void neuesKonto() {
        oeffnen(QStringLiteral("1a"), QStringLiteral("Neu"));
        QCOMPARE(seite->windowTitle(), QStringLiteral("Wörter schreiben"));
        QCOMPARE(text(QStringLiteral("lblStufe")), QStringLiteral("1"));
        QCOMPARE(ctl<QSlider>(QStringLiteral("Slider1"))->value(), 1);
        QCOMPARE(spalte(QStringLiteral("lblStelle")), (QStringList{"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10."}));
        QCOMPARE(spalte(QStringLiteral("lblwortliste")),
                 (QStringList{"Oma", "Opa", "Öl", "Tal", "Wal", "Bus", "Los", "Mama", "Papa", "Mofa"}));
        QCOMPARE(spalte(QStringLiteral("lbldg2")), QStringList(10, QString()));
        QCOMPARE(text(QStringLiteral("lblGesamt")), QStringLiteral("0"));
        QVERIFY(!ctl<QFrame>(QStringLiteral("frm18"))->isVisibleTo(seite));
        QVERIFY(!ctl<QFrame>(QStringLiteral("frmKriterien"))->isVisibleTo(seite));
        // The criteria frame opens on the label's MouseDown and closes again with its OK button.
        ctl<Klicklabel>(QStringLiteral("lblKriterien"))->MouseDown();
        QVERIFY(ctl<QFrame>(QStringLiteral("frmKriterien"))->isVisibleTo(seite));
        QCOMPARE(text(QStringLiteral("lblKriterium(9)")), QStringLiteral("Konsonantenhäufungen am Wortanfang"));
        ctl<QPushButton>(QStringLiteral("cmdKriterienOk"))->click();
        QVERIFY(!ctl<QFrame>(QStringLiteral("frmKriterien"))->isVisibleTo(seite));
        QCOMPARE(text(QStringLiteral("Label7")),
                 QStringLiteral("Hinweis: Die Zuweisung löscht die erreichten Punkte (grüne Lämpchen an der Maschine) in der "
                                "aktuellen Stufe."));
    }

    // Counts of the stage shown, the total over all stages; capitals children see mixed case here.
    void zaehlerUndSchieber() {
        {
            // The child is selected here only to build the path; the block closes the file before
            // the form opens it.
            waehle(QStringLiteral("2b"), QStringLiteral("Mia"));
            Satzdatei d(lg2());
            d.setWert(21, Wert::int16(2));
            d.setWert(25, Wert::int32(40000));
            d.setWert(99, Wert::int16(1));
            // Record 201 holds stage 3, so the form shows records 21 to 30: lbldg2(1) is record 21
            // with 2 and lbldg2(5) is record 25 with 40000, and the total 40003 adds record 99 but
            // not record 201.
            d.setWert(201, Wert::int32(3));
        }
        oeffnen(QStringLiteral("2b"), QStringLiteral("Mia"));
        QCOMPARE(spalte(QStringLiteral("lblwortliste")).first(), QStringLiteral("Löwe"));
        QCOMPARE(text(QStringLiteral("lbldg2(1)")), QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("lbldg2(5)")), QStringLiteral("40000"));
        QCOMPARE(text(QStringLiteral("lblGesamt")), QStringLiteral("40003"));
        const QByteArray vorher = Testumgebung::leseDatei(lg2());
        auto* schieber = ctl<QSlider>(QStringLiteral("Slider1"));
        // At stage 18 the numbering continues past 170, and the first entry shown is a "*" filler.
        schieber->setValue(18);
        QVERIFY(ctl<QFrame>(QStringLiteral("frm18"))->isVisibleTo(seite));
        QCOMPARE(text(QStringLiteral("lblStelle(1)")), QStringLiteral("171."));
        QCOMPARE(text(QStringLiteral("lblwortliste(1)")), QStringLiteral("*"));
        schieber->setValue(10);
        QVERIFY(!ctl<QFrame>(QStringLiteral("frm18"))->isVisibleTo(seite));
        QCOMPARE(text(QStringLiteral("lblStufe")), QStringLiteral("10"));
        // Stage 10 shows records 91 to 100, so the ninth place is record 99 with its 1.
        QCOMPARE(text(QStringLiteral("lblwortliste(9)")), QStringLiteral("Tandem"));
        QCOMPARE(text(QStringLiteral("lbldg2(9)")), QStringLiteral("1"));
        QCOMPARE(Testumgebung::leseDatei(lg2()), vorher);  // the slider alone writes nothing
        seite->Unload();
        QTRY_VERIFY(!seite);
        // Reopened, the form shows the stored stage 3 again, not the 10 the slider was left at.
        oeffnen(QStringLiteral("2b"), QStringLiteral("Mia"));
        QCOMPARE(text(QStringLiteral("lblStufe")), QStringLiteral("3"));
    }

    void stufe18() {
        // Finn's account in the sample store already stands at stage 18.
        oeffnen(QStringLiteral("2b"), QStringLiteral("Finn"));
        QCOMPARE(text(QStringLiteral("lblStufe")), QStringLiteral("18"));
        QVERIFY(ctl<QFrame>(QStringLiteral("frm18"))->isVisibleTo(seite));
    }

    // Points := 0 as 16-bit, stage := the shown stage as 32-bit; nothing else changes.
    void stufeZuweisen_data() {
        QTest::addColumn<int>("schieber");  // 0: not moved
        QTest::addColumn<int>("stufe");
        // With the slider untouched, the stored stage 3 from record 201 is the one assigned.
        QTest::newRow("without moving the slider") << 0 << 3;
        QTest::newRow("stage 7") << 7 << 7;
        QTest::newRow("stage 18") << 18 << 18;
    }
    void stufeZuweisen() {
        QFETCH(int, schieber);
        QFETCH(int, stufe);
        {
            waehle(QStringLiteral("1a"), QStringLiteral("Ben"));
            // Record 5 holds a count of 4, record 201 stage 3 and record 202 four points.
            Satzdatei d(lg2());
            d.setWert(5, Wert::int16(4));
            d.setWert(201, Wert::int16(3));
            d.setWert(202, Wert::int16(4));
        }
        oeffnen(QStringLiteral("1a"), QStringLiteral("Ben"));
        // Taken after the form has opened, so only the button's own writes count as changes.
        const QByteArray vorher = Testumgebung::leseDatei(lg2());
        if (schieber) ctl<QSlider>(QStringLiteral("Slider1"))->setValue(schieber);
        ctl<QPushButton>(QStringLiteral("CMDdgstufezuweisen"))->click();
        const QByteArray nachher = Testumgebung::leseDatei(lg2());
        // The first 200 records and the file size must stay as they were, so the button touches
        // nothing but records 201 and 202.
        QCOMPARE(nachher.left(200 * Satzlaenge), vorher.left(200 * Satzlaenge));
        QCOMPARE(nachher.size(), vorher.size());
        Satzdatei d(lg2());
        QCOMPARE(d.wert(201).typ(), VarTyp::Long);
        QCOMPARE(d.wert(201).ganzzahl(), stufe);
        QCOMPARE(d.wert(202).typ(), VarTyp::Integer);
        QCOMPARE(d.wert(202).ganzzahl(), 0);
        // The total is the single count of 4 in record 5; the assignment leaves it alone.
        QCOMPARE(text(QStringLiteral("lblGesamt")), QStringLiteral("4"));
        // No message was raised while assigning.
        QVERIFY(Meldung::protokoll().isEmpty());
    }
};

QTEST_MAIN(TstEinstDurchgliedern)
#include "tst_einstdurchgliedern.moc"
