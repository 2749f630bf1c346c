// The sound table, the sound groups, the per-sound statistics update and the draws of the tasks.
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <random>

#include "core/global.h"
#include "exercises/sounds/aufgaben.h"
#include "exercises/sounds/laute.h"
#include "exercises/sounds/lautstatistik.h"
#include "konto/satzdatei.h"
#include "platform/zufall.h"
#include "platform/pfade.h"
#include "testumgebung.h"

Q_DECLARE_METATYPE(Wert)

namespace {
// A seeded row of numbers in [0, 1) for the draws.
std::function<double()> gesaet(quint64 saat) {
    return [g = std::make_shared<std::mt19937_64>(saat)] { return double((*g)() >> 11) * 0x1.0p-53; };
}
}  // namespace

class TstLaute : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString datei() const { return DatenablagePfad + QStringLiteral("klassen/1a/Lea/Lea.lg4"); }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        DatenablagePfad = tmp.path() + QStringLiteral("/");
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = QStringLiteral("Lea");
        QDir().mkpath(tmp.path() + QStringLiteral("/klassen/1a/Lea"));
    }

    void tabelle() {
        // Short-vowel keys, sp and st carry no sound.
        for (int k : {3, 8, 10, 12, 16, 28, 29}) QCOMPARE(Laute::lautDerTaste(k), 0);
        // Every other key carries exactly the sound whose row names it.
        for (int s = 1; s <= Laute::Anzahl; ++s) QCOMPARE(Laute::lautDerTaste(Laute::taste(s)), s);
        const Laute::Gruppentabelle g = Laute::Lautgruppen();
        QList<int> belegt;
        for (int gr = 1; gr <= Laute::Gruppen; ++gr)
            for (int p = 1; p <= Laute::Positionen; ++p)
                if (g[gr][p]) belegt << g[gr][p];
        QCOMPARE(belegt.size(), 31);
        for (const char* fremd : {"au", "l", "ö", "r"}) {
            int s = 0;
            for (int l = 1; l <= Laute::Anzahl; ++l)
                if (Laute::klein(l) == QString::fromUtf8(fremd)) s = l;
            QVERIFY(s > 0);
            QVERIFY2(!belegt.contains(s), fremd);
        }
        // The pairs the groups are built around, and group 5 full but for its last cell.
        QCOMPARE(Laute::klein(g[3][1]) + Laute::klein(g[3][2]), QStringLiteral("td"));
        QCOMPARE(Laute::klein(g[7][1]) + Laute::klein(g[7][2]), QStringLiteral("nm"));
        QCOMPARE(Laute::klein(g[5][14]), QStringLiteral("qu"));
        QCOMPARE(g[5][15], 0);
        // Forms and files: the files always use the mixed-case form.
        QCOMPARE(Laute::gross(27, Laute::NurGross), QStringLiteral("SCH"));
        QCOMPARE(Laute::gross(27), QStringLiteral("Sch"));
        QCOMPARE(Laute::taste(27), 42);
        QCOMPARE(Laute::buchstabenklang(27, 3), QStringLiteral("Zodevivaz\\3\\Sch.wav"));
        QCOMPARE(Laute::wortklang(24, 2), QStringLiteral("Zodevivaz\\2\\Anlaut_Qu.wav"));
        QCOMPARE(Laute::bild(2, 1), QStringLiteral("Zodevivaz\\1\\Ä.gif"));
        // Outside the table: no form, no key, no file.
        QCOMPARE(Laute::buchstabenklang(0, 1), QString());
        QCOMPARE(Laute::buchstabenklang(36, 1), QString());
        QCOMPARE(Laute::bild(5, 0), QString());
    }

    void eintragen_data() {
        QTest::addColumn<Wert>("anzahl");  // the stored count before; empty: a fresh file
        QTest::addColumn<Wert>("mittel");
        QTest::addColumn<QList<int>>("versuche");
        QTest::addColumn<QList<double>>("mittelNachher");
        QTest::addColumn<double>("anzahlNachher");
        QTest::newRow("fresh, then 1, 2, 4") << Wert() << Wert() << QList<int>{3, 1, 2, 4} << QList<double>{3, 2, 2, 2.5} << 4.0;
        QTest::newRow("the first solve stores its tries") << Wert() << Wert() << QList<int>{4} << QList<double>{4} << 1.0;
        QTest::newRow("from the stored, cut mean") << Wert() << Wert() << QList<int>{1, 2, 2, 2, 2}
                                                   << QList<double>{1, 1.5, 1.6, 1.7, 1.7} << 5.0;
        QTest::newRow("double precision: 15.999 is cut") << Wert::int16(2) << Wert::dbl(1.4) << QList<int>{2} << QList<double>{1.5} << 3.0;
        QTest::newRow("count 4 mean 2, four tries") << Wert::int16(4) << Wert::dbl(2) << QList<int>{4} << QList<double>{2.4} << 5.0;
        QTest::newRow("mean 0 of a new account") << Wert::int16(0) << Wert::int16(0) << QList<int>{2} << QList<double>{2} << 1.0;
        QTest::newRow("a single as stored") << Wert::int16(2) << Wert::single(1.5f) << QList<int>{2} << QList<double>{1.6} << 3.0;
        QTest::newRow("past 16 bits") << Wert::int16(32767) << Wert::dbl(1) << QList<int>{1} << QList<double>{1} << 32768.0;
    }
    void eintragen() {
        QFETCH(Wert, anzahl);
        QFETCH(Wert, mittel);
        QFETCH(QList<int>, versuche);
        QFETCH(QList<double>, mittelNachher);
        QFETCH(double, anzahlNachher);
        constexpr int s = 27;
        QFile::remove(datei());
        if (!anzahl.istLeer()) {
            Satzdatei d(datei());
            for (int r = 1; r <= 70; ++r) d.setWert(r, Wert::int16(0));
            d.setWert(s, mittel);
            d.setWert(35 + s, anzahl);
        }
        for (int i = 0; i < versuche.size(); ++i) {
            Lautstatistik(QString::fromLatin1(Lautstatistik::Buchstaben)).eintragen(s, versuche[i]);
            Satzdatei d(datei());
            QCOMPARE(d.wert(s).typ(), VarTyp::Double);
            QCOMPARE(d.wert(s).zahl(), mittelNachher[i]);
        }
        Satzdatei d(datei());
        QCOMPARE(d.wert(35 + s).zahl(), anzahlNachher);
        QCOMPARE(d.wert(35 + s).typ(), anzahlNachher > 32767 ? VarTyp::Long : VarTyp::Integer);
        // Nothing else changed.
        for (int r = 1; r <= 70; ++r)
            if (r != s && r != 35 + s) QCOMPARE(d.wert(r).zahl(), 0.0);
    }

    // A page reads without creating; broken or missing records are empty.
    void lesen() {
        const Lautstatistik l(QString::fromLatin1(Lautstatistik::AnlautVgl));
        const QString pfad = Pfad::aufloesen(l.pfad());
        QFile::remove(pfad);
        QCOMPARE(l.lesen().mittel[1].zahl(), 0.0);
        QVERIFY(!QFile::exists(pfad));
        QByteArray b = Satz::kodiereWert(Wert::dbl(2.5));
        b += QByteArray(128, '\xff');  // record 2 does not decode
        Testumgebung::schreibeDatei(pfad, b);
        const Lautstatistik::Stand st = l.lesen();
        QCOMPARE(st.mittel[1].zahl(), 2.5);
        QVERIFY(st.mittel[2].istLeer());
        QVERIFY(st.anzahl[35].istLeer());
    }

    void buchstabeZiehen_data() {
        QTest::addColumn<bool>("seltenAus");
        QTest::newRow("rare sounds admitted") << false;
        QTest::newRow("rare sounds covered") << true;
    }
    void buchstabeZiehen() {
        QFETCH(bool, seltenAus);
        const auto z = gesaet(7);
        int vorher = 0, letztesZiel = 0;
        bool seltenImSlot = false;
        for (int n = 0; n < 3000; ++n) {
            const Anlautaufgabe::Buchstabe b = Anlautaufgabe::buchstabeZiehen(z, vorher, seltenAus);
            QSet<int> gruppen;
            int treffer = 0;
            for (int i = 1; i <= 4; ++i) {
                gruppen << b.plaetze.gruppe[i];
                QVERIFY(b.plaetze.laut[i] != 0);
                QCOMPARE(Laute::laut(b.plaetze.laut[i]).gruppe, b.plaetze.gruppe[i]);
                treffer += b.plaetze.laut[i] == b.ziel;
                if (i != b.zielslot && Laute::selten(b.plaetze.laut[i])) seltenImSlot = true;
            }
            QCOMPARE(gruppen.size(), 4);
            QCOMPARE(treffer, 1);
            QCOMPARE(b.plaetze.laut[b.zielslot], b.ziel);
            if (seltenAus) QVERIFY2(!Laute::selten(b.ziel), qPrintable(Laute::klein(b.ziel)));
            else QVERIFY(b.ziel != letztesZiel);
            letztesZiel = b.ziel;
        }
        QVERIFY(seltenImSlot);
    }

    // The pair's key has a second set, the partner set is never the layout's, no rare sound forms the pair;
    // a store without any second set ends the draw instead of hanging.
    void vergleichZiehen() {
        const auto z = gesaet(11);
        const auto sets = [](int taste) { return taste % 3 == 0 ? 1 : taste % 3 + 1; };  // 1, 2 or 3 sets
        const auto layout = [](int taste) { return taste % 2 + 1; };
        bool seltenImSlot = false;
        for (int n = 0; n < 2000; ++n) {
            const Anlautaufgabe::Vergleich v = Anlautaufgabe::vergleichZiehen(z, sets, layout);
            QVERIFY(v.ok);
            QVERIFY(v.ersterSlot != v.partnerSlot);
            QCOMPARE(v.plaetze.laut[v.ersterSlot], v.ziel);
            const int taste = Laute::taste(v.ziel);
            QVERIFY(sets(taste) >= 2);
            QVERIFY(v.partnerSet >= 1 && v.partnerSet <= sets(taste));
            QVERIFY(v.partnerSet != layout(taste));
            QCOMPARE(v.layoutSet, layout(taste));
            QVERIFY(!Laute::selten(v.ziel));
            for (int i = 1; i <= 4; ++i) {
                QVERIFY(Laute::laut(v.plaetze.laut[i]).gruppe != 0);
                seltenImSlot = seltenImSlot || Laute::selten(v.plaetze.laut[i]);
            }
        }
        QVERIFY(seltenImSlot);
        // The draws counted: one that keeps to its budget takes a few for each of its tries (about four here);
        // twenty a try cut an endless one off.
        struct Endlos {};
        qint64 zuege = 0;
        const auto gezaehlt = [&zuege, z] {
            if (++zuege > 20 * qint64(Anlautaufgabe::Budget)) throw Endlos{};
            return z();
        };
        for (int anzahl : {1, 0}) {
            zuege = 0;
            try {
                QVERIFY(!Anlautaufgabe::vergleichZiehen(gezaehlt, [anzahl](int) { return anzahl; }, layout).ok);
            } catch (const Endlos&) {
                QFAIL(qPrintable(QStringLiteral("%1 set(s): the draw does not end").arg(anzahl)));
            }
        }
    }

    // Seeding twice within one tick of a coarse clock still gives other numbers.
    void feinGesaet() {
        QSet<double> erste;
        for (int i = 0; i < 100; ++i) {
            RandomizeGenau();
            erste << Rnd();
        }
        QCOMPARE(erste.size(), 100);
    }
};

QTEST_MAIN(TstLaute)
#include "tst_laute.moc"
