// The keyboard's key table and the layout reader: key texts and lookups, arrangements, layouts of the
// sample store and broken or missing ones (never created), the picture-set paths and "Padmod.mdl".
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "core/global.h"
#include "keyboard/tastaturdatei.h"
#include "keyboard/tastentabelle.h"
#include "konto/satzdatei.h"
#include "platform/pfade.h"
#include "testumgebung.h"

using Tastentabelle::Schreibweise;
// The declarations let QTest::addColumn and QFETCH carry Schreibweise and Wert values in data
// rows; the data-driven slots below depend on them.
Q_DECLARE_METATYPE(Schreibweise)
Q_DECLARE_METATYPE(Wert)

namespace {

// Every file below a folder, to see that reading wrote nothing.
QStringList alleDateien(const QString& ordner) {
    // The Hidden flag counts dot-files too, and Subdirectories walks the whole tree, so a file
    // created anywhere in the store changes the list.
    QStringList l;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) l << it.next();
    // Sorting makes two listings compare equal regardless of the order in which the iterator
    // visits entries.
    l.sort();
    return l;
}

}  // namespace

// Most slots that build files first call neueAblage, which points the global DatenablagePfad at a
// fresh store; the reader under test then resolves every class, child and layout path against that
// store.
class TstTastaturdatei : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString ablage;  // a small store of our own: class 1a with child Ben
    // Each neueAblage call bumps nr, so successive stores are ablage1/, ablage2/, … in the same
    // temporary folder and leftovers from one slot never reach the next.
    int nr = 0;

    // Both helpers build on ablage, so they are only meaningful after neueAblage has set it.
    QString lg0() const { return ablage + QStringLiteral("klassen/1a/Ben/Ben.lg0"); }
    QString pad(const QString& name) const { return ablage + QStringLiteral("Zodevivaz/") + name; }

    // Every fresh store already holds a standard layout of 45 records, all valued 1, which is what
    // the fallback cases expect to find.
    void neueAblage() {
        ablage = tmp.path() + QStringLiteral("/ablage%1/").arg(++nr);
        DatenablagePfad = ablage;
        QDir().mkpath(ablage + QStringLiteral("klassen/1a/Ben"));
        QDir().mkpath(ablage + QStringLiteral("Zodevivaz"));
        layoutSchreiben(QStringLiteral("'Standard.pad"), 45, 1);
    }
    // A layout of n records, all holding the tagged 16-bit value v.
    void layoutSchreiben(const QString& name, int saetze, int v) {
        // Records are numbered from 1, so a layout of 45 records has values in records 1..45.
        Satzdatei d(pad(name));
        for (int r = 1; r <= saetze; ++r) d.setWert(r, Wert::int16(qint16(v)));
    }
    void tastaturEintragen(const QString& name) {
        Satzdatei d(lg0());
        // Records 1..13 are filled so that record 14 lies inside the file; record 14 carries the
        // layout name the reader follows.
        for (int r = 1; r <= 13; ++r) d.setWert(r, Wert::int16(1));
        d.setText(14, name);
    }

private slots:
    // The shared environment is set up once, inside the temporary folder that also holds the
    // stores.
    void initTestCase() { Testumgebung::einrichten(tmp); }

    // The index here is one below the key number used elsewhere. For example, index 2 is key 3
    // ("ek"), and index 41 is key 42, giving sch, Sch or SCH by case style. Index 46 yields a line
    // break, 47 and 48 yield nothing, and 49 is outside the table.
    void tastentexte_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<Schreibweise>("weise");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("einfuegen");
        const auto K = Schreibweise::Kleinbuchstaben, A = Schreibweise::Grossanfang, G = Schreibweise::Grossbuchstaben;
        QTest::newRow("ek klein") << 2 << K << "ek" << "e";
        QTest::newRow("ek gross") << 2 << G << "Ek" << "E";
        QTest::newRow("ak anfang") << 15 << A << "Ak" << "A";
        QTest::newRow("sch klein") << 41 << K << "sch" << "sch";
        QTest::newRow("sch anfang") << 41 << A << "Sch" << "Sch";
        QTest::newRow("sch gross") << 41 << G << "SCH" << "SCH";
        QTest::newRow("qu gross") << 0 << G << "QU" << "QU";
        QTest::newRow("ü gross") << 14 << G << "Ü" << "Ü";
        QTest::newRow("sp gross") << 27 << G << "SP" << "SP";
        QTest::newRow("leertaste") << 42 << G << " " << " ";
        QTest::newRow("fragezeichen") << 45 << A << "?" << "?";
        QTest::newRow("neue zeile") << 46 << K << "\r\n" << "\r\n";
        QTest::newRow("rueckschritt") << 47 << A << "" << "";
        QTest::newRow("entfernen") << 48 << K << "" << "";
        QTest::newRow("ausserhalb") << 49 << K << "" << "";
    }
    void tastentexte() {
        QFETCH(int, index);
        QFETCH(Schreibweise, weise);
        QFETCH(QString, text);
        QFETCH(QString, einfuegen);
        QCOMPARE(Tastentabelle::text(index, weise), text);
        QCOMPARE(Tastentabelle::einfuegetext(index, weise), einfuegen);
    }

    void tasteFuerBuchstabe_data() {
        QTest::addColumn<QString>("buchstabe");
        QTest::addColumn<int>("taste");
        // Matching is exact on case: "Sch", "SP", "ST" and "Qu" find their keys, while "SCH",
        // "Sp", "St", "EK" and "QU" return 0. The empty string and "x " also return 0.
        const std::pair<const char*, int> faelle[] = {
            {"a", 17}, {"A", 17}, {"ak", 16}, {"Ak", 16}, {"qu", 1},  {"Qu", 1}, {"Sch", 42}, {"SP", 28},
            {"ST", 29}, {"ek", 3}, {"Ek", 3},  {"e", 4},   {"E", 4},  {"ü", 15}, {"Ü", 15},
            {"Sp", 0}, {"St", 0}, {"EK", 0},  {"SCH", 0}, {"QU", 0}, {"", 0},   {"x ", 0}};
        // A row whose letter string is empty gets the name "leer".
        for (const auto& [b, t] : faelle) QTest::newRow(b[0] ? b : "leer") << QString::fromUtf8(b) << t;
    }
    void tasteFuerBuchstabe() {
        QFETCH(QString, buchstabe);
        QFETCH(int, taste);
        QCOMPARE(Tastentabelle::tasteFuerBuchstabe(buchstabe), taste);
    }

    // Across keys 1..42 the picture-set counts add up to 254, and key 24 alone has 14.
    void tabelleUndAnordnungen() {
        int summe = 0;
        for (int k = 1; k <= 42; ++k) summe += Tastentabelle::bildvarianten(k);
        QCOMPARE(summe, 254);
        QCOMPARE(Tastentabelle::bildvarianten(24), 14);
        // the writing windows' labels name every key but the short vowels, once
        const auto& lbl = Tastentabelle::lblBstTasten();
        QCOMPARE(int(lbl.size()), 37);
        // Equal sizes of the list and its set show that no key is listed twice.
        QCOMPARE(int(std::set<int>(lbl.begin(), lbl.end()).size()), 37);
        for (int k : lbl) QVERIFY(!Tastentabelle::kurzvokal(k));
        QCOMPARE(Tastentabelle::beschriftung(42, Schreibweise::Grossbuchstaben), QStringLiteral("SCH"));
        // every arrangement holds each key once
        using A = Tastentabelle::Anordnung;
        // Each arrangement has three rows plus an optional key set apart, where 0 means none. A
        // multiset of 42 entries that collapses to a set of 42 proves that every key appears
        // exactly once.
        for (A a : {A::Schreiben, A::Durchgliedern, A::Anlauttabelle, A::Nachspuren}) {
            const auto r = Tastentabelle::reihen(a);
            std::multiset<int> alle(r.reihe[0].begin(), r.reihe[0].end());
            for (int i = 1; i < 3; ++i) alle.insert(r.reihe[i].begin(), r.reihe[i].end());
            if (r.abseits) alle.insert(r.abseits);
            QCOMPARE(int(alle.size()), 42);
            QCOMPARE(int(std::set<int>(alle.begin(), alle.end()).size()), 42);
        }
        // These pin single positions, such as the last key of the third row in the writing
        // arrangement and key 29 set apart in the Anlauttabelle arrangement.
        QCOMPARE(Tastentabelle::reihen(A::Schreiben).reihe[2].back(), Tastentabelle::TasteCh);
        QCOMPARE(Tastentabelle::reihen(A::Durchgliedern).reihe[2].back(), 42);
        QCOMPARE(Tastentabelle::reihen(A::Anlauttabelle).abseits, 29);
        QCOMPARE(Tastentabelle::reihen(A::Nachspuren).reihe[1].back(), 42);
    }

    // The sample store: every child starts on the standard layout and finds all 42 pictures of set 1.
    void layoutDerMusterablage() {
        // KH_TESTSTORE is a build-time path to the sample store shipped with the tests.
        const QString store = QStringLiteral(KH_TESTSTORE) + QLatin1Char('/');
        QVERIFY(QFileInfo(store).isDir());
        DatenablagePfad = store;
        // The listing is taken before reading so that the final comparison shows that the sample
        // store was left unchanged.
        const QStringList vorher = alleDateien(store);
        const Tastaturdatei::Belegung b = Tastaturdatei::laden(QStringLiteral("1a"), QStringLiteral("Anna"));
        QCOMPARE(b.datei, QStringLiteral("'Standard.pad"));
        QVERIFY(!b.ersatz);
        QVERIFY(b.giftschrank().gleich(1));
        for (int k = 1; k <= 42; ++k) {
            QCOMPARE(b.bildvariante(k), 1);
            // bildpfad returns a backslash-separated path, and Pfad::aufloesen turns it into one
            // the file system can check.
            const QString bild = Tastaturdatei::bildpfad(k, b.variante(k));
            QVERIFY2(QFileInfo(Pfad::aufloesen(bild)).isFile(), qPrintable(bild));
            QVERIFY(QFileInfo(Pfad::aufloesen(Tastaturdatei::anlautpfad(k, b.variante(k)))).isFile());
        }
        Tastaturdatei::Belegung alle;
        // lesen reports success as a bool and fills the Belegung it is given.
        QVERIFY(Tastaturdatei::lesen(QStringLiteral("'Alle Laute.pad"), alle));
        QVERIFY(alle.giftschrank().gleich(2));
        // the model file counts the picture sets of the key table
        const auto mdl = Tastaturdatei::padmodLesen();
        // The model file is indexed by key number, so entries 1..42 line up with bildvarianten.
        for (int k = 1; k <= 42; ++k) QCOMPARE(mdl[size_t(k)], Tastentabelle::bildvarianten(k));
        // A single record can be read directly, and record 24 gives the same 14 as the key table.
        QCOMPARE(Tastaturdatei::padmodSatz(24).ganzzahl(), 14);
        QCOMPARE(alleDateien(store), vorher);
    }

    // Record 14 empty, naming a missing, unsafe or unreadable layout, or no settings file at all: the
    // standard layout stands in, and nothing is created.
    void ersatzDurchStandard_data() {
        // fall 0 writes the name into record 14, fall 1 also creates a folder under that name, and
        // fall 2 writes no settings file at all.
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("name");
        QTest::newRow("leer") << 0 << "";
        QTest::newRow("fehlt") << 0 << "Weg.pad";
        QTest::newRow("ausserhalb") << 0 << "../klassen/1a/Ben/Ben.lg0";
        QTest::newRow("pfad") << 0 << "1\\qu.gif";
        QTest::newRow("steuerzeichen") << 0 << "Ta\tb.pad";
        QTest::newRow("ordner") << 1 << "Ordner.pad";
        QTest::newRow("ohne lg0") << 2 << "";
    }
    void ersatzDurchStandard() {
        QFETCH(int, fall);
        QFETCH(QString, name);
        neueAblage();
        // Anders.pad holds value 2 everywhere, so reading value 1 afterwards shows that the
        // standard layout was used, not merely some other layout.
        layoutSchreiben(QStringLiteral("Anders.pad"), 43, 2);
        if (fall != 2) tastaturEintragen(name);
        if (fall == 1) QDir().mkpath(pad(name));
        // The snapshot is taken after setup so that only files created by the read itself would
        // show as a difference.
        const QStringList vorher = alleDateien(ablage);
        const Tastaturdatei::Belegung b = Tastaturdatei::laden(QStringLiteral("1a"), QStringLiteral("Ben"));
        QCOMPARE(b.datei, QStringLiteral("'Standard.pad"));
        QVERIFY(b.ersatz);
        QVERIFY(b.giftschrank().gleich(1));
        QCOMPARE(b.bildvariante(7), 1);
        QCOMPARE(alleDateien(ablage), vorher);
    }

    void eigeneUndKaputteLayouts() {
        neueAblage();
        // the child's own layout, unknown letter case on disk
        layoutSchreiben(QStringLiteral("Tiere.pad"), 45, 3);
        // The name is stored upper-case while the file on disk is "Tiere.pad", so the lookup has
        // to ignore case.
        tastaturEintragen(QStringLiteral("TIERE.PAD"));
        {
            Satzdatei d(pad(QStringLiteral("Tiere.pad")));
            // The layout was written with value 3 throughout. Record 30 becomes 8, so key 30 reads
            // set 8, and record 43 becomes 2, which is the value giftschrank() returns.
            d.setWert(30, Wert::int16(8));
            d.setWert(43, Wert::int16(2));
        }
        Tastaturdatei::Belegung b = Tastaturdatei::laden(QStringLiteral("1a"), QStringLiteral("Ben"));
        QVERIFY(!b.ersatz);
        QCOMPARE(b.bildvariante(1), 3);
        QCOMPARE(b.bildvariante(30), 8);
        // The store prefix keeps its forward slashes, while the picture part is joined with
        // backslashes.
        QCOMPARE(Tastaturdatei::bildpfad(30, b.variante(30)), ablage + QStringLiteral("Zodevivaz\\8\\y.gif"));
        QVERIFY(b.giftschrank().gleich(2));

        // ten records and one undecodable: the rest reads empty, no picture set, no rare-sound value
        layoutSchreiben(QStringLiteral("Kurz.pad"), 10, 2);
        {
            QFile f(pad(QStringLiteral("Kurz.pad")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Records start at multiples of Satzlaenge, so offset 4·Satzlaenge is record 5. Its
            // first two bytes become the little-endian tag 99.
            f.seek(4 * Satzlaenge);
            f.write(QByteArray("\x63\x00", 2));  // type tag 99
        }
        tastaturEintragen(QStringLiteral("Kurz.pad"));
        b = Tastaturdatei::laden(QStringLiteral("1a"), QStringLiteral("Ben"));
        QCOMPARE(b.datei, QStringLiteral("Kurz.pad"));
        // Record 4 still reads 2. Record 5, with the unknown tag, and record 11, past the end,
        // both read empty. Record 43 is missing, so giftschrank() is empty as well.
        QCOMPARE(b.bildvariante(4), 2);
        QVERIFY(b.variante(5).istLeer());
        QVERIFY(b.variante(11).istLeer());
        QVERIFY(b.giftschrank().istLeer());
        QCOMPARE(Tastaturdatei::bildpfad(11, b.variante(11)), QString());
        // The file keeps its 10 records, so reading past the end did not extend it.
        QCOMPARE(QFileInfo(pad(QStringLiteral("Kurz.pad"))).size(), qint64(10 * Satzlaenge));

        // no layout at all: an empty one, no crash
        QFile::remove(pad(QStringLiteral("'Standard.pad")));
        tastaturEintragen(QStringLiteral("Weg.pad"));
        b = Tastaturdatei::laden(QStringLiteral("1a"), QStringLiteral("Ben"));
        QVERIFY(b.ersatz);
        QCOMPARE(b.datei, QString());
        QVERIFY(b.variante(1).istLeer());
        QVERIFY(!QFileInfo::exists(pad(QStringLiteral("'Standard.pad"))));
        // unsafe class or child names read nothing
        QCOMPARE(Tastaturdatei::tastaturName(QStringLiteral(".."), QStringLiteral("Ben")), QString());
    }

    // Whole numbers stored as int16, int32 or a double such as 2.0 select a set. Zero, negatives,
    // fractions, empty, text and boolean values do not. Keys 0 and 43 lie outside 1..42.
    void pfadeDerBildvarianten_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<Wert>("variante");
        QTest::addColumn<QString>("bild");
        QTest::newRow("qu 3") << 1 << Wert::int16(3) << "Zodevivaz\\3\\qu.gif";
        QTest::newRow("sch 11 long") << 42 << Wert::int32(11) << "Zodevivaz\\11\\sch.gif";
        QTest::newRow("ü 2 double") << 15 << Wert::dbl(2.0) << "Zodevivaz\\2\\ü.gif";
        QTest::newRow("null") << 1 << Wert::int16(0) << "";
        QTest::newRow("negativ") << 1 << Wert::int16(-2) << "";
        QTest::newRow("bruch") << 1 << Wert::dbl(2.5) << "";
        QTest::newRow("leer") << 1 << Wert() << "";
        QTest::newRow("text") << 1 << Wert::text(QStringLiteral("3")) << "";
        QTest::newRow("wahr") << 1 << Wert::wahrheit(true) << "";
        QTest::newRow("taste 0") << 0 << Wert::int16(1) << "";
        QTest::newRow("taste 43") << 43 << Wert::int16(1) << "";
    }
    void pfadeDerBildvarianten() {
        QFETCH(int, taste);
        QFETCH(Wert, variante);
        QFETCH(QString, bild);
        DatenablagePfad = QStringLiteral("/ablage/");
        // An empty expected string means a null QString, not the bare store prefix.
        QCOMPARE(Tastaturdatei::bildpfad(taste, variante), bild.isEmpty() ? QString() : DatenablagePfad + bild);
    }

    void klangpfade() {
        DatenablagePfad = QStringLiteral("/ablage/");
        // The sound file name is the text passed in, while anlautpfad names the file after key 3's
        // text, giving Anlaut_ek.wav.
        QCOMPARE(Tastaturdatei::klangpfad(Wert::int16(3), QStringLiteral("Sch")), QStringLiteral("/ablage/Zodevivaz\\3\\Sch.wav"));
        QCOMPARE(Tastaturdatei::anlautpfad(3, Wert::int16(1)), QStringLiteral("/ablage/Zodevivaz\\1\\Anlaut_ek.wav"));
        // A line break as text, or an empty set value, gives no sound path.
        QCOMPARE(Tastaturdatei::klangpfad(Wert::int16(3), QStringLiteral("\r\n")), QString());
        QCOMPARE(Tastaturdatei::klangpfad(Wert(), QStringLiteral("a")), QString());
    }

    // The generator writes records 1..42 and keeps what stands beyond; reading a missing file creates none.
    void padmodSchreibenUndLesen() {
        neueAblage();
        const QString mdl = ablage + QStringLiteral("Zodevivaz/Padmod.mdl");
        // On a fresh store the model file is missing: reading gives 0, a single record reads
        // empty, and the file stays absent.
        QCOMPARE(Tastaturdatei::padmodLesen()[1], 0);
        QVERIFY(Tastaturdatei::padmodSatz(1).istLeer());
        QVERIFY(!QFileInfo::exists(mdl));
        {
            Satzdatei d(mdl);
            // Record 1 is pre-filled with 99 to be overwritten, and record 50 lies beyond 42, so
            // its 7 must survive generation.
            d.setWert(1, Wert::int16(99));
            d.setWert(50, Wert::int16(7));
        }
        Tastaturdatei::padmodSchreiben();
        const auto a = Tastaturdatei::padmodLesen();
        for (int k = 1; k <= 42; ++k) QCOMPARE(a[size_t(k)], Tastentabelle::bildvarianten(k));
        QCOMPARE(Satzdatei(mdl).wert(50).ganzzahl(), 7);
        // The file still spans 50 records, so the generator neither truncated it nor dropped the
        // tail.
        QCOMPARE(QFileInfo(mdl).size(), qint64(50 * Satzlaenge));
    }
};

// The test runs under a core application without GUI classes.
QTEST_GUILESS_MAIN(TstTastaturdatei)
#include "tst_tastaturdatei.moc"
