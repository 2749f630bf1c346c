// The teacher page "Wörter verwandeln 1": statistics, proposal and assignment.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "core/global.h"
#include "exercises/words/woerterfenster.h"
#include "konto/satzdatei.h"
#include "platform/formular.h"
#include "platform/steuerelemente.h"
#include "testumgebung.h"
#include "seitentest.h"

// Drives the teacher form "einstVerwandeln1" for child Neu of class 1a: the values it shows from
// Neu.lg5, the level it proposes from the writing stage in Neu.lg2, and the level the assign
// button writes.
class TstEinstVerwandeln1 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;
    QPointer<Formular> seite;

    // Path of one of Neu's files by its ending, e.g. "lg5" gives ablage +
    // "Klassen/1a/Neu/Neu.lg5".
    QString konto(const QString& endung) const { return ablage + QStringLiteral("Klassen/1a/Neu/Neu.") + endung; }
    // Index 0 is the question label, indices 1 to 11 the shown values.
    QLabel* wert(int i) { return seite->findChild<QLabel*>(feldName(QStringLiteral("LblVerwandeln"), i)); }
    void oeffnen() {
        seite = Formular::holen(QStringLiteral("einstVerwandeln1"));
        seite->Show();
    }
    void schreiben(const QList<QPair<int, Wert>>& saetze) {
        Satzdatei d(konto(QStringLiteral("lg5")));
        // The file is closed when d ends at the function's end, before any form is opened.
        for (const auto& [r, w] : saetze) d.setWert(r, w);
    }

private slots:
    void initTestCase() {
        ablage = Seitentest::einrichten(tmp, QStringLiteral("1a"), QStringLiteral("Neu"), QStringLiteral("Neu"),
                                        WoerterFensterRegistrieren);
        QVERIFY(!ablage.isEmpty());
    }
    void cleanup() { QVERIFY(Seitentest::schliessen(seite)); }

    void neuesKonto() {
        oeffnen();
        QCOMPARE(seite->windowTitle(), QStringLiteral("Wörter verwandeln 1"));
        QCOMPARE(wert(1)->text(), QStringLiteral("1"));
        for (int i : {2, 3, 7, 9, 11}) QCOMPARE(wert(i)->text(), QStringLiteral("0"));
        for (int i : {4, 5, 6, 8, 10}) {
            QCOMPARE(wert(i)->text(), QStringLiteral("0,00"));
            // With no tasks yet, every average shows 0,00 on grey.
            QCOMPARE(wert(i)->palette().color(QPalette::Window), QColor(128, 128, 128));
        }
        QCOMPARE(wert(0)->text(), QStringLiteral("In welcher Schwierigkeitsstufe arbeitet das Kind zur Zeit?"));
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblVerwandeln8"))->text(), QStringLiteral(" einfache K-V-K-Folgen"));
    }

    void durchschnitte_data() {
        QTest::addColumn<int>("versuche");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("farbe");
        // Record 3 holds 4 tasks and record 4 the attempts, so 10 / 4 = 2,50 shows on red and 7 /
        // 4 = 1,75 on green.
        QTest::newRow("2,50 on red") << 10 << "2,50" << QColor(128, 0, 0);
        QTest::newRow("1,75 on green") << 7 << "1,75" << QColor(0, 128, 0);
    }
    void durchschnitte() {
        QFETCH(int, versuche);
        QFETCH(QString, text);
        QFETCH(QColor, farbe);
        schreiben({{3, Wert::int16(4)}, {4, Wert::int16(qint16(versuche))}, {9, Wert::int16(3)}, {10, Wert::single(0.5f)}});
        oeffnen();
        QCOMPARE(wert(4)->text(), text);
        QCOMPARE(wert(4)->palette().color(QPalette::Window), farbe);
        QCOMPARE(wert(3)->text(), QStringLiteral("4"));
        // Label 10 divides record 10 by record 9: 0.5 / 3 = 0.1666… shows as 0,17.
        QCOMPARE(wert(10)->text(), QStringLiteral("0,17"));
        // Resets the written records so later tests start from zero.
        schreiben({{3, Wert::int16(0)}, {4, Wert::int16(0)}, {9, Wert::int16(0)}, {10, Wert::int16(0)}});
    }

    void vorschlag_data() {
        QTest::addColumn<int>("schreibstufe");
        QTest::addColumn<int>("stufe");
        // Each writing stage maps to a proposed level: 2→1, 3→2, 9→4, 10→5, and 17 and 18 both to
        // 6.
        for (const auto& [s, v] : {std::pair{2, 1}, {3, 2}, {9, 4}, {10, 5}, {17, 6}, {18, 6}})
            QTest::addRow("stage %d", s) << s << v;
    }
    void vorschlag() {
        QFETCH(int, schreibstufe);
        QFETCH(int, stufe);
        // The temporary Satzdatei closes at the end of this statement, before the form reads the
        // file.
        Satzdatei(konto(QStringLiteral("lg2"))).setWert(201, Wert::int32(schreibstufe));
        oeffnen();
        const QByteArray vorher = Testumgebung::leseDatei(konto(QStringLiteral("lg5")));
        seite->findChild<QPushButton*>(QStringLiteral("cmdVerwandeln1"))->click();
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblVerwandelnLabel7"))->text(), QString::number(stufe));
        QCOMPARE(seite->findChild<QSlider*>(QStringLiteral("SliderVerwandeln1"))->value(), stufe);
        // Proposing only fills the label and the slider; Neu.lg5 stays byte for byte as it was.
        QCOMPARE(Testumgebung::leseDatei(konto(QStringLiteral("lg5"))), vorher);
    }

    void zuweisen() {
        schreiben({{1, Wert::int16(5)}, {2, Wert::int16(7)}, {9, Wert::int16(20)}, {11, Wert::int16(12)}});
        oeffnen();
        // The slider starts at the level stored in record 1.
        QCOMPARE(seite->findChild<QSlider*>(QStringLiteral("SliderVerwandeln1"))->value(), 5);
        const QByteArray vorher = Testumgebung::leseDatei(konto(QStringLiteral("lg5")));
        seite->findChild<QSlider*>(QStringLiteral("SliderVerwandeln1"))->setValue(3);
        QCOMPARE(seite->findChild<QLabel*>(QStringLiteral("lblVerwandeln8"))->text(),
                 QStringLiteral(" K-V-K-Folgen mit -el, -en am Ende (Teil I)"));
        seite->findChild<QPushButton*>(QStringLiteral("cmdVerwandeln2"))->click();
        const QByteArray nachher = Testumgebung::leseDatei(konto(QStringLiteral("lg5")));
        // Only the first two records may change; everything from record 3 on stays byte for byte.
        QCOMPARE(nachher.mid(2 * Satzlaenge), vorher.mid(2 * Satzlaenge));
        Satzdatei d(konto(QStringLiteral("lg5")));
        // Level and points are written as Single values, whatever kind they had before.
        QCOMPARE(d.wert(1).typ(), VarTyp::Single);
        QCOMPARE(d.wert(1).zahl(), 3.0);
        QCOMPARE(d.wert(2).typ(), VarTyp::Single);
        QCOMPARE(d.wert(2).zahl(), 0.0);
        QCOMPARE(wert(1)->text(), QStringLiteral("3"));
        QCOMPARE(wert(2)->text(), QStringLiteral("0"));
        // Record 9 keeps its 20 after the assignment.
        QCOMPARE(wert(9)->text(), QStringLiteral("20"));
    }
};

QTEST_MAIN(TstEinstVerwandeln1)
#include "tst_einstverwandeln1.moc"
