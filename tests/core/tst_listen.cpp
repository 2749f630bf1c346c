// The folder and file lists: path rules, pattern case, extensions, selection from code, events.
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/listensteuerung.h"
#include "testumgebung.h"

class TstListen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString o;

private slots:
    void initTestCase() {
        o = tmp.path() + QStringLiteral("/klasse");
        // Eight empty files: three ending "._", two gif names that differ only in case, and three
        // pad names, one of them just ".pad" and one with the upper-case ending ".PAD", so each
        // pattern row below has a near miss.
        for (const char* n : {"Musterkind._", "Anna.B._", "Ben._", "dg_amerika.gif", "DG_HAUS.GIF", ".pad", "'Standard.pad", "x.PAD"})
            Testumgebung::schreibeDatei(o + QLatin1Char('/') + QString::fromUtf8(n), "");
        // Unter is the only subfolder of o, so the folder list holds exactly one entry, and Tiefer
        // is what a step down into it shows.
        QDir().mkpath(o + QStringLiteral("/Unter/Tiefer"));
    }

    void pfadRegeln() {
        Dir d;
        QSignalSpy change(&d, &Dir::Change);
        d.setPath(o);
        // The path comes back with a backslash appended, while the slashes already in o stay as
        // given.
        QCOMPARE(d.Path(), o + QLatin1Char('\\'));
        QCOMPARE(change.count(), 1);
        QCOMPARE(d.ListCount(), 1);
        QCOMPARE(d.List1->item(0)->text(), QStringLiteral("Unter"));
        QCOMPARE(d.List(0), o + QStringLiteral("\\Unter"));
        d.setPath(o + QLatin1Char('\\'));  // the same text again
        QCOMPARE(change.count(), 1);
        // The path is compared as text and case counts, so only this call reads again and raises a
        // second Change.
        d.setPath(o.toUpper() + QLatin1Char('\\'));  // other case: a new text, read again
        QCOMPARE(change.count(), 2);
        // An empty path becomes a lone backslash.
        d.setPath(QString());
        QCOMPARE(d.Path(), QStringLiteral("\\"));
        // a double click goes one folder down and raises Change twice
        d.setPath(o);
        change.clear();
        d.setListIndex(0);
        // Emitting the signal directly stands for a double click without a visible window.
        emit d.List1->itemDoubleClicked(d.List1->item(0));
        QCOMPARE(d.Path(), o + QStringLiteral("\\Unter\\"));
        QCOMPARE(d.List1->item(0)->text(), QStringLiteral("Tiefer"));
        QCOMPARE(change.count(), 2);
        // a path that does not exist
        File f;
        QSignalSpy fc(&f, &File::Change);
        // A missing folder gives an empty list and no file name but still one Change.
        f.setPath(tmp.path() + QStringLiteral("/fehlt"));
        QCOMPARE(f.ListCount(), 0);
        QCOMPARE(f.FileName(), QString());
        QCOMPARE(fc.count(), 1);
        // Refresh with an empty path leaves the list and still raises Change
        Dir leer;
        QSignalSpy lc(&leer, &Dir::Change);
        leer.Refresh();
        QCOMPARE(lc.count(), 1);
    }

    void muster_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("endung");
        QTest::addColumn<QStringList>("anzeige");
        QTest::addColumn<QStringList>("namen");
        // With endung false the list shows names without their extension, so ".pad" shows as an
        // empty entry, while List(i) always returns the full name; entries come sorted by name.
        QTest::newRow("children") << "*._" << false << QStringList{"Anna.B", "Ben", "Musterkind"} << QStringList{"Anna.B._", "Ben._", "Musterkind._"};
        QTest::newRow("gif is case sensitive") << "*.gif" << true << QStringList{"dg_amerika.gif"} << QStringList{"dg_amerika.gif"};
        QTest::newRow("pad hidden ext") << "*.pad" << false << QStringList{"'Standard", ""} << QStringList{"'Standard.pad", ".pad"};
        // The backslash in the pattern is the path separator, so [A-C] tests the first letter of
        // the file name.
        QTest::newRow("brackets") << "*\\[A-C]*._" << true << QStringList{"Anna.B._", "Ben._"} << QStringList{"Anna.B._", "Ben._"};
        QTest::newRow("not in list") << "*\\[!M]*._" << true << QStringList{"Anna.B._", "Ben._"} << QStringList{"Anna.B._", "Ben._"};
        // x.PAD fails here: ? takes P and A matches, but # needs a digit and D is none.
        QTest::newRow("question and hash") << "*x.?A#" << true << QStringList{} << QStringList{};
    }
    void muster() {
        QFETCH(QString, pattern);
        QFETCH(bool, endung);
        QFETCH(QStringList, anzeige);
        QFETCH(QStringList, namen);
        File f;
        f.setPattern(pattern);
        f.setZeigeEndung(endung);
        f.setPath(o);
        QStringList a, n;
        for (int i = 0; i < f.ListCount(); ++i) {
            a << f.List1->item(i)->text();
            n << f.List(i);
        }
        QCOMPARE(a, anzeige);
        QCOMPARE(n, namen);
    }

    void musterSprache() {
        // ? stands for any one character and # for one digit, so "a1" fits and "ab" does not.
        QVERIFY(File::passt(QStringLiteral("a1.txt"), QStringLiteral("?#.txt")));
        QVERIFY(!File::passt(QStringLiteral("ab.txt"), QStringLiteral("?#.txt")));
        // The pattern is matched against the whole path, folders included.
        QVERIFY(File::passt(QStringLiteral("C:\\x\\Ben._"), QStringLiteral("*._")));
        // The extension's case counts here too.
        QVERIFY(!File::passt(QStringLiteral("Ben.PAD"), QStringLiteral("*.pad")));
        QVERIFY(File::passt(QStringLiteral("anything"), QStringLiteral("*")));
    }

    void auswahlUndEreignisse() {
        File f;
        f.setPattern(QStringLiteral("*._"));
        QSignalSpy change(&f, &File::Change);
        f.setZeigeEndung(true);  // same value: still re-reads
        QCOMPARE(change.count(), 1);
        f.setPattern(QString());
        // An empty pattern falls back to "*.*".
        QCOMPARE(f.Pattern(), QStringLiteral("*.*"));
        f.setPattern(QStringLiteral("*._"));
        f.setZeigeEndung(false);
        f.setPath(o);
        QSignalSpy click(&f, &File::Click);
        QString imKlick;
        // Reading FileName inside the Click handler shows whether the selection is already set
        // when Click is raised.
        connect(&f, &File::Click, [&] { imKlick = f.FileName(); });
        // Index 2 is Musterkind._ in the sorted list.
        f.Selection(2);
        QCOMPARE(click.count(), 1);  // before Selection returned
        QCOMPARE(imKlick, QStringLiteral("Musterkind._"));
        QVERIFY(f.Selected(2));
        // An index past the end keeps the old selection and raises no Click.
        f.setListIndex(f.ListCount());  // ignored
        QCOMPARE(f.ListIndex(), 2);
        QCOMPARE(click.count(), 1);
        f.setListIndex(-1);
        QCOMPARE(f.FileName(), QString());
        // a refresh loses the selection
        f.setListIndex(0);
        // A Refresh rebuilds the list and drops ListIndex to -1.
        f.Refresh();
        QCOMPARE(f.ListIndex(), -1);
        QCOMPARE(f.FileName(), QString());
        // a click by the user is one Click
        f.resize(200, 200);
        f.show();
        click.clear();
        f.List1->setFocus();  // the view makes row 0 current without choosing it
        QCOMPARE(f.FileName(), QString());
        imKlick.clear();
        const QRect r = f.List1->visualItemRect(f.List1->item(1));
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(click.count(), 1);
        QCOMPARE(imKlick, QStringLiteral("Ben._"));  // already chosen inside Click
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, r.center());  // the same entry again
        QCOMPARE(click.count(), 2);
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, f.List1->visualItemRect(f.List1->item(0)).center());
        QCOMPARE(click.count(), 3);
        QCOMPARE(imKlick, QStringLiteral("Anna.B._"));
        // Ben._ is chosen again so that the Down key below moves from it to Musterkind._.
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {}, r.center());
        click.clear();
        QTest::keyClick(f.List1, Qt::Key_Down);
        QCOMPARE(click.count(), 1);
        QCOMPARE(f.FileName(), QStringLiteral("Musterkind._"));
    }
};

// Builds main with an application object and runs every private slot as a test.
QTEST_MAIN(TstListen)
#include "tst_listen.moc"
