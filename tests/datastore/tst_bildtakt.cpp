// Progress at the screen's pace: texts and bar values that come faster than frames are painted at most once
// a frame, and the last one is always shown.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtTest>

#include "datastore/bildtakt.h"

namespace {
// Counts the paints a label or bar gets, and what the last one showed.
class Maler : public QObject {
public:
    int anzahl = 0;
    QString gemalt;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        ++anzahl;
        if (auto* l = qobject_cast<QLabel*>(o)) gemalt = l->text();
        if (auto* b = qobject_cast<QProgressBar*>(o)) gemalt = QString::number(b->value());
        return false;
    }
};
}  // namespace

class TstBildtakt : public QObject {
    Q_OBJECT

private slots:
    // Within one frame the first change shows at once, the ones after it wait; the last is shown one frame
    // later without a further call, or at once by jetzt().
    void letzterStandKommt_data() {
        QTest::addColumn<bool>("mitJetzt");
        QTest::newRow("by the frame's timer") << false;
        QTest::newRow("by jetzt()") << true;
    }
    void letzterStandKommt() {
        QFETCH(bool, mitJetzt);
        QWidget fenster;
        auto* label = new QLabel(&fenster);
        auto* balken = new QProgressBar(&fenster);
        balken->setRange(0, 100);
        balken->setValue(0);
        Bildtakt takt(&fenster);
        takt.text(label, QStringLiteral("eins"));
        takt.wert(balken, 1);
        QCOMPARE(label->text(), QStringLiteral("eins"));
        takt.text(label, QStringLiteral("zwei"));
        takt.text(label, QStringLiteral("drei"));
        takt.wert(balken, 2);
        takt.wert(balken, 3);
        QCOMPARE(label->text(), QStringLiteral("eins"));  // the first took this frame
        QCOMPARE(balken->value(), 0);                     // the bar came after it in the same frame
        if (mitJetzt) {
            takt.jetzt();
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("drei"), 2000);
        }
        QCOMPARE(label->text(), QStringLiteral("drei"));
        QCOMPARE(balken->value(), 3);
        // A text that returns to what is shown before its frame leaves it shown.
        takt.text(label, QStringLiteral("vier"));
        takt.text(label, QStringLiteral("drei"));
        takt.jetzt();
        QCOMPARE(label->text(), QStringLiteral("drei"));
    }

    // A file loop handling events per file: thousands of changes, paints no more than frames passed.
    void maltImBildtakt() {
        QWidget fenster;
        auto* layout = new QVBoxLayout(&fenster);
        auto* label = new QLabel(&fenster);
        auto* balken = new QProgressBar(&fenster);
        layout->addWidget(label);
        layout->addWidget(balken);
        constexpr int dateien = 3000;
        balken->setRange(0, dateien);
        fenster.resize(600, 80);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTest::qWait(20);
        Maler textMaler, balkenMaler;
        label->installEventFilter(&textMaler);
        balken->installEventFilter(&balkenMaler);
        Bildtakt takt(&fenster);
        QElapsedTimer uhr;
        uhr.start();
        for (int k = 1; k <= dateien; ++k) {
            takt.text(label, QStringLiteral("Vorgang %1 von %2").arg(k).arg(dateien));
            takt.wert(balken, k);
            QCoreApplication::processEvents();
        }
        const qint64 bilder = uhr.elapsed() / Bildtakt::kBildMs + 2;
        QVERIFY2(textMaler.anzahl <= bilder, qPrintable(QStringLiteral("%1 paints, %2 frames").arg(textMaler.anzahl).arg(bilder)));
        QVERIFY2(balkenMaler.anzahl <= bilder, qPrintable(QStringLiteral("%1 paints, %2 frames").arg(balkenMaler.anzahl).arg(bilder)));
        QVERIFY(textMaler.anzahl > 0);
        // The last state is painted, without a further call.
        QTRY_COMPARE_WITH_TIMEOUT(textMaler.gemalt, QStringLiteral("Vorgang 3000 von 3000"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(balkenMaler.gemalt, QString::number(dateien), 2000);
    }
};

QTEST_MAIN(TstBildtakt)
#include "tst_bildtakt.moc"
