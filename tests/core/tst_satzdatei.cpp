// Record files: the byte layout, the cross-kind reads, growth, limits, file numbers and errors.
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <malloc.h>
#include <memory>

#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/speichern.h"
#include "testumgebung.h"

using namespace Testumgebung;

// Tests record files, which hold 128-byte records numbered from 1. A value is written as a tagged
// value, a bare 16- or 32-bit integer, or a length-prefixed text, and the test checks both the
// bytes on disk and the value read back. A Satzdatei keeps its changes until it is closed, so most
// checks close it by leaving a block before reading the file. The numbered Datei calls open, close
// and hand out file numbers, and init closes all of them before each slot. Further slots cover how
// much heap a read takes, the folder lock on the first change, values out of range, and random
// bytes.
class TstSatzdatei : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Each slot's files go in the temporary folder, which initTestCase prepares first.
    QString datei(const QString& n) { return tmp.path() + QLatin1Char('/') + n; }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }  // the lock's wait shortened, messages noted
    // Without this, a number left open by an earlier slot, such as fehlerfaelle's number 1, would
    // make the next Open under that number throw 55.
    void init() { Datei::CloseAll(); }

    // Each row names a kind of write, a record number, a value and the exact bytes expected at the
    // start of that record, in little-endian order: int16 48 is 0x0030, so its value bytes read 30
    // 00.
    void beispiele_data() {
        QTest::addColumn<int>("art");  // 0 tagged, 1 int16, 2 int32, 3 text
        QTest::addColumn<int>("satz");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("tagged int16 48") << 0 << 1 << QVariant::fromValue(Wert::int16(48)) << QByteArray::fromHex("02003000");
        QTest::newRow("tagged true") << 0 << 3 << QVariant::fromValue(Wert::wahrheit(true)) << QByteArray::fromHex("0b00ffff");
        QTest::newRow("tagged false") << 0 << 1 << QVariant::fromValue(Wert::wahrheit(false)) << QByteArray::fromHex("0b000000");
        QTest::newRow("tagged int32") << 0 << 2 << QVariant::fromValue(Wert::int32(70000)) << QByteArray::fromHex("030070110100");
        QTest::newRow("tagged single 1.5") << 0 << 1 << QVariant::fromValue(Wert::single(1.5f)) << QByteArray::fromHex("04000000c03f");
        QTest::newRow("tagged double 0.5") << 0 << 1 << QVariant::fromValue(Wert::dbl(0.5)) << QByteArray::fromHex("0500000000000000e03f");
        QTest::newRow("tagged string") << 0 << 1 << QVariant::fromValue(Wert::text(QStringLiteral("ab"))) << QByteArray::fromHex("080002006162");
        // A bare int16 has no tag: 1000 is 0x03e8, stored as e8 03.
        QTest::newRow("bare int16 1000") << 1 << 4 << QVariant(1000) << QByteArray::fromHex("e803");
        QTest::newRow("bare int16 -1") << 1 << 1 << QVariant(-1) << QByteArray::fromHex("ffff");
        QTest::newRow("bare int32") << 2 << 1 << QVariant(-2) << QByteArray::fromHex("feffffff");
        // A text is a 2-byte length and then one byte per character: 13 characters give 0d 00.
        QTest::newRow("text Standard") << 3 << 14 << QVariant(QStringLiteral("'Standard.pad")) << (QByteArray::fromHex("0d00") + "'Standard.pad");
        QTest::newRow("text empty") << 3 << 11 << QVariant(QString()) << QByteArray::fromHex("0000");
        QTest::newRow("text Käse") << 3 << 1 << QVariant(QStringLiteral("Käse")) << QByteArray::fromHex("04004be47365");
        QTest::newRow("text umlauts") << 3 << 1 << QVariant(QStringLiteral("äöüßÄÖÜ€")) << QByteArray::fromHex("0800e4f6fcdfc4d6dc80");
        // A character that has no single byte becomes '?' (3f), and the read-back in case 3
        // expects it in the same place.
        QTest::newRow("text unmappable") << 3 << 1 << QVariant(QStringLiteral("a☺b")) << QByteArray::fromHex("0300613f62");
    }
    void beispiele() {
        QFETCH(int, art);
        QFETCH(int, satz);
        QFETCH(QVariant, wert);
        QFETCH(QByteArray, bytes);
        // The row's tag in the name gives every row a file of its own, and the remove drops
        // anything left from an earlier run.
        const QString p = datei(QStringLiteral("bsp_%1").arg(QTest::currentDataTag()));
        QFile::remove(p);
        {
            // The inner block closes the file, which writes it before it is read from disk.
            Satzdatei d(p);
            switch (art) {
            case 0: d.setWert(satz, wert.value<Wert>()); break;
            case 1: d.setInt16(satz, qint16(wert.toInt())); break;
            case 2: d.setInt32(satz, wert.toInt()); break;
            case 3: d.setText(satz, wert.toString()); break;
            }
        }
        const QByteArray inhalt = leseDatei(p);
        // The file ends with the record written, so record 14 gives 14 × 128 = 1792 bytes.
        QCOMPARE(inhalt.size(), satz * 128);
        QCOMPARE(inhalt.mid((satz - 1) * 128, bytes.size()), bytes);
        // The rest of the record and all records before it are zero-filled.
        QCOMPARE(inhalt.mid((satz - 1) * 128 + bytes.size()), QByteArray(128 - bytes.size(), '\0'));
        QCOMPARE(inhalt.left((satz - 1) * 128), QByteArray((satz - 1) * 128, '\0'));
        // and back
        Satzdatei d(p);
        switch (art) {
        case 0: {
            const Wert w = d.wert(satz), e = wert.value<Wert>();
            QCOMPARE(int(w.typ()), int(e.typ()));
            QVERIFY(w.gleich(e));
            break;
        }
        case 1: QCOMPARE(int(d.int16(satz)), wert.toInt()); break;
        case 2: QCOMPARE(d.int32(satz), wert.toInt()); break;
        case 3: QCOMPARE(d.text(satz), wert.toString().replace(QStringLiteral("☺"), QStringLiteral("?"))); break;
        }
    }

    // One record is read as another kind of value, which shows the plain byte layout beneath each
    // reader.
    void kreuzLesen() {
        const QString p = datei(QStringLiteral("kreuz"));
        {
            Satzdatei d(p);
            d.setWert(1, Wert::int16(1));
            d.setWert(2, Wert::wahrheit(true));
            d.setWert(3, Wert::int16(5));
            d.setInt16(4, 1000);
            d.setInt16(5, 2);
            d.setInt16(6, 0);
            d.setInt16(7, 1);
            // Record 1 holds 02 00 01 00, and int16 takes the first two bytes, so it returns the
            // tag 2.
            QCOMPARE(int(d.int16(1)), 2);
            // Record 2's tag bytes are 0b 00, which read as 11.
            QCOMPARE(int(d.int16(2)), 11);
            // Record 3 holds 02 00 05 00, read as 32 bits: 2 + 65536 × 5.
            QCOMPARE(d.int32(3), 2 + 65536 * 5);
            QCOMPARE(d.int32(4), 1000);
            // A bare int16 2 read as a tagged value is tag 2 (Integer) followed by two zero bytes,
            // so its value is 0.
            QCOMPARE(int(d.wert(5).typ()), int(VarTyp::Integer));
            QCOMPARE(d.wert(5).ganzzahl(), 0);
            // Record 6 holds a bare 0, which reads as an empty tagged value. Record 7 holds a bare
            // 1, which reads as null.
            QVERIFY(d.wert(6).istLeer());
            QVERIFY(d.wert(7).istNull());
            // beyond the end: nothing is there
            QCOMPARE(d.text(100), QString());
            QCOMPARE(int(d.int16(100)), 0);
            QCOMPARE(d.int32(100), 0);
            QVERIFY(d.wert(100).istLeer());
            // Until close, nothing reaches the disk.
            QCOMPARE(QFileInfo(p).size(), 0);  // written whole when it is closed
        }
        QCOMPARE(QFileInfo(p).size(), 7 * 128);
    }

    void anlegenUndWachsen() {
        const QString p = datei(QStringLiteral("neu"));
        {
            // Opening a missing file creates it empty, even when it is only read.
            Satzdatei d(p);
            QCOMPARE(d.text(6), QString());
        }
        QVERIFY(QFileInfo::exists(p));
        QCOMPARE(QFileInfo(p).size(), 0);
        {
            Satzdatei d(p);
            // Writing record 5 makes records 1 to 4 exist as zeros, which read as empty text, 0
            // and an empty value, and gives 5 × 128 = 640 bytes.
            d.setInt16(5, 7);
            for (int i = 1; i <= 4; ++i) {
                QCOMPARE(d.text(i), QString());
                QCOMPARE(int(d.int16(i)), 0);
                QVERIFY(d.wert(i).istLeer());
            }
        }
        QCOMPARE(QFileInfo(p).size(), 640);
        {
            // a shorter value over a longer one leaves no trace
            Satzdatei d(p);
            d.setText(5, QString(100, QLatin1Char('x')));
            d.setText(5, QStringLiteral("ab"));
        }
        // Record 5 starts at byte 4 × 128, and the 100 x's left there are zeroed.
        QCOMPARE(leseDatei(p).mid(4 * 128), QByteArray::fromHex("02006162") + QByteArray(124, '\0'));
    }

    void kapazitaet() {
        const QString p = datei(QStringLiteral("kap"));
        Satzdatei d(p);
        // 2 length bytes + 126 characters fill the 128 bytes exactly. One more character throws
        // 59, and the file stays as it was.
        d.setText(1, QString(126, QLatin1Char('a')));
        QCOMPARE(d.text(1).size(), 126);
        const QByteArray vorher = leseDatei(p);
        try {
            d.setText(1, QString(127, QLatin1Char('b')));
            QFAIL("127 characters must not fit");
        } catch (const LaufzeitFehler& f) {
            QCOMPARE(f.nummer(), 59);
        }
        QCOMPARE(leseDatei(p), vorher);
        // A tagged text uses 2 tag bytes and 2 length bytes, so at most 124 characters fit.
        d.setWert(2, Wert::text(QString(124, QLatin1Char('c'))));
        QCOMPARE(d.wert(2).text().size(), 124);
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, d.setWert(2, Wert::text(QString(125, QLatin1Char('c')))));
        QCOMPARE(d.wert(2).text().size(), 124);
    }

    void fehlerfaelle() {
        const QString p = datei(QStringLiteral("fehler"));
        // Returns the number of the error thrown, or 0 when the call throws nothing.
        auto nummerVon = [](auto f) {
            try {
                f();
            } catch (const LaufzeitFehler& e) {
                return e.nummer();
            }
            return 0;
        };
        Datei::Open(1, p);
        // Opening a number that is already in use throws 55.
        QCOMPARE(nummerVon([&] { Datei::Open(1, p); }), 55);
        // FreeFile gives the lowest unused number: 1 is taken, so it gives 2.
        QCOMPARE(Datei::FreeFile(), 2);
        Datei::Open(2, p);  // the same file under two numbers
        Datei::PutInt16(2, 1, 9);
        // A write under number 2 is seen by a read under number 1.
        QCOMPARE(int(Datei::GetInt16(1, 1)), 9);
        // Record numbers below 1 throw 63.
        QCOMPARE(nummerVon([&] { Datei::GetInt16(1, 0); }), 63);
        QCOMPARE(nummerVon([&] { Datei::PutInt16(1, -1, 0); }), 63);
        QCOMPARE(nummerVon([&] { Datei::Open(3, tmp.path() + QStringLiteral("/fehlt/x.lg0")); }), 76);
        // Only file numbers 1 to 255 are accepted; 0 and 256 throw 52.
        QCOMPARE(nummerVon([&] { Datei::Open(0, p); }), 52);
        QCOMPARE(nummerVon([&] { Datei::Open(256, p); }), 52);
        Datei::Close(1);
        QCOMPARE(Datei::FreeFile(), 1);
        // a string length that runs past the record
        Testumgebung::schreibeDatei(datei(QStringLiteral("lang")), QByteArray::fromHex("7f00") + QByteArray(126, 'x'));
        Datei::Open(4, datei(QStringLiteral("lang")));
        QCOMPARE(nummerVon([&] { Datei::GetText(4, 1); }), 59);
        QCOMPARE(Datei::GetInt16(4, 1), qint16(127));
        Datei::CloseAll();
        QVERIFY(!Datei::istOffen(2));
    }

    // A file is read into what it needs, not into the 16 MiB a record file may have: the heap grows by
    // about the file's size while it is open.
    void lesenNachGroesse() {
        const QString p = datei(QStringLiteral("klein.lg0"));
        // 20 records of byte 0x01 each, so the int16 of record 20 is 0x0101.
        Testumgebung::schreibeDatei(p, QByteArray(20 * 128, '\1'));
        const auto belegt = [] {
            // Counts the bytes in use, both from the heap and from separately mapped blocks.
            const struct mallinfo2 m = ::mallinfo2();
            return qint64(m.uordblks + m.hblkhd);
        };
        const qint64 vorher = belegt();
        {
            Satzdatei d(p);
            QCOMPARE(int(d.int16(20)), 0x0101);
            QVERIFY2(belegt() - vorher < (1 << 20), qPrintable(QString::number(belegt() - vorher)));
        }
        // the budget still holds for a file that is too large
        const QString gross = datei(QStringLiteral("gross.lg0"));
        QFile f(gross);
        // One byte more than 16 MiB makes the constructor throw before it reads anything.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize((16 << 20) + 1));
        f.close();
        QVERIFY_THROWS_EXCEPTION(LaufzeitFehler, Satzdatei{gross});
    }

    // A read takes no lock and makes no lock file, also where another process holds the folder; the first
    // change takes the lock and finds the file as it was read, or stores nothing.
    void lesenOhneSperre() {
        const QString ordner = tmp.path() + QStringLiteral("/gesperrt");
        QDir().mkpath(ordner);
        const QString p = ordner + QStringLiteral("/Ben.lg1");
        const QString frei = datei(QStringLiteral("frei.lg1"));
        for (const QString& d : {p, frei}) Testumgebung::schreibeDatei(d, Satz::kodiereInt16(7));
        // Removing a lock file left in the temporary root lets the check below show that none was
        // made.
        QFile::remove(datei(QStringLiteral(".kritzelhafen.sperre")));
        {
            // Another process holds the folder's lock for the rest of this block.
            Testumgebung::FremdeSperre anderer(ordner);
            QVERIFY(anderer.gehalten());
            Speichern::sperrzaehlerNullen();
            QCOMPARE(int(Satzdatei(p).int16(1)), 7);
            // Writing the value already stored changes no byte, so no lock is tried.
            Satzdatei(p).setInt16(1, 7);  // the same bytes: no change, no lock
            QCOMPARE(int(Satzdatei(frei).int16(1)), 7);
            QCOMPARE(Speichern::sperrzaehler().versuche, 0);
            QVERIFY(!QFileInfo::exists(datei(QStringLiteral(".kritzelhafen.sperre"))));
            // a change waits for the lock and stores nothing without it
            QVERIFY_THROWS_EXCEPTION(SperreBesetzt, Satzdatei(p).setInt16(1, 8));
            QCOMPARE(Speichern::sperrzaehler().versuche, 1);
            QCOMPARE(Speichern::sperrzaehler().gewartet, 1);
            QCOMPARE(Testumgebung::leseDatei(p), Satz::kodiereInt16(7));
        }
        // another workstation replaced the file between this read and its change
        {
            Satzdatei d(frei);
            QCOMPARE(int(d.int16(1)), 7);
            // Another workstation replaces the file after this read. The change then throws
            // instead of storing over the newer bytes, which keep their 9.
            QVERIFY(Speichern::datei(frei, Satz::kodiereInt16(9)));
            QVERIFY_THROWS_EXCEPTION(SperreBesetzt, d.setInt16(1, d.int16(1) + 1));
        }
        QCOMPARE(Testumgebung::leseDatei(frei), Satz::kodiereInt16(9));
        // a missing file only read is made, never over one another workstation made meanwhile
        const QString neu = datei(QStringLiteral("neu.lg1"));
        {
            Satzdatei d(neu);
            QVERIFY(d.wert(1).istLeer());
            // The file is created by someone else while this one is open, and closing leaves it as
            // the other writer made it.
            Testumgebung::schreibeDatei(neu, Satz::kodiereInt16(5));
        }
        QCOMPARE(Testumgebung::leseDatei(neu), Satz::kodiereInt16(5));
    }

    // One file under two numbers: a read after a write under the other number sees the write.
    void zweiNummernEineDatei() {
        const QString p = datei(QStringLiteral("zwei"));
        // Two numbers on one path: writes under one are checked as reads under the other.
        Satzdatei a(p, 1), b(p, 2);
        for (int i = 1; i <= 4; ++i) a.setText(i, QStringLiteral("alt"));
        QCOMPARE(b.text(1), QStringLiteral("alt"));  // a read that could keep the records after it
        a.setText(2, QStringLiteral("neu"));
        a.setText(3, QStringLiteral("neu"));
        QCOMPARE(b.text(2), QStringLiteral("neu"));
        QCOMPARE(b.text(3), QStringLiteral("neu"));
        QCOMPARE(a.text(4), QStringLiteral("alt"));
        b.setText(4, QStringLiteral("von b"));
        QCOMPARE(a.text(4), QStringLiteral("von b"));
    }

    void zahlenUndUebertrag_data() {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<int>("ganz");
        // Numbers round to the nearest integer and halves to the even one: 2.5 gives 2, 3.5 gives
        // 4, −2.5 gives −2. True gives −1.
        QTest::newRow("single 2.5") << QVariant::fromValue(Wert::single(2.5f)) << 2;
        QTest::newRow("double 3.5") << QVariant::fromValue(Wert::dbl(3.5)) << 4;
        QTest::newRow("double -2.5") << QVariant::fromValue(Wert::dbl(-2.5)) << -2;
        QTest::newRow("double 2.6") << QVariant::fromValue(Wert::dbl(2.6)) << 3;
        QTest::newRow("true") << QVariant::fromValue(Wert::wahrheit(true)) << -1;
        QTest::newRow("false") << QVariant::fromValue(Wert::wahrheit(false)) << 0;
        QTest::newRow("empty") << QVariant::fromValue(Wert::leer()) << 0;
        QTest::newRow("int32") << QVariant::fromValue(Wert::int32(-70000)) << -70000;
    }
    void zahlenUndUebertrag() {
        QFETCH(QVariant, wert);
        QFETCH(int, ganz);
        QCOMPARE(wert.value<Wert>().ganzzahl(), ganz);
    }

    void uebertragUndNull() {
        // 32767 + 1 overflows the int16, so the sum becomes a Long. 32768 is 0x00008000, stored
        // after tag 03 00 as 00 80 00 00.
        const Wert w = Wert::int16(32767).plus(Wert::int16(1));
        QCOMPARE(int(w.typ()), int(VarTyp::Long));
        QCOMPARE(w.ganzzahl(), 32768);
        QCOMPARE(Satz::kodiereWert(w).left(6), QByteArray::fromHex("030000800000"));
        QCOMPARE(int(Wert::int16(-32768).plus(Wert::int16(-1)).typ()), int(VarTyp::Long));
        QCOMPARE(int(Wert::int16(5).plus(Wert::int16(1)).typ()), int(VarTyp::Integer));
        QCOMPARE(Wert::leer().text(), QString());
        // Null equals nothing, not even another null.
        QVERIFY(!Wert::null().gleich(Wert::null()));
        QVERIFY(!Wert::null().gleich(0));
        QVERIFY(!Wert::int16(0).gleich(Wert::null()));
    }

    // Any bytes give a value or an error, never a crash or a read past the record.
    void zufallsbytes() {
        // The fixed seed makes every run use the same 20000 inputs.
        QRandomGenerator rng(4711);
        int fehler = 0;
        for (int i = 0; i < 20000; ++i) {
            // Lengths from 0 to 139 cover both short buffers and buffers longer than one record.
            QByteArray b(int(rng.bounded(0, 140)), '\0');
            for (auto& c : b) c = char(rng.bounded(0, 256));
            if (i % 3 == 0 && b.size() >= 2) b[1] = 0;  // plausible small tags and lengths
            try { Satz::dekodiereWert(b); } catch (const LaufzeitFehler&) { ++fehler; }
            try { Satz::dekodiereText(b); } catch (const LaufzeitFehler&) { ++fehler; }
            // The integer readers are called with no catch, so any exception they throw ends the
            // slot as a failure.
            Satz::dekodiereInt16(b);
            Satz::dekodiereInt32(b);
        }
        // Some inputs must have thrown, so the error path has been taken at least once.
        QVERIFY(fehler > 0);
    }
};

// Lets Wert be stored in the QVariant columns of the data rows.
Q_DECLARE_METATYPE(Wert)
QTEST_GUILESS_MAIN(TstSatzdatei)
#include "tst_satzdatei.moc"
