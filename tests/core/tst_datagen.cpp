// The sample data store the generator writes: required files, every record file's layout, key pictures and
// sounds, effects, backgrounds, and that the same run gives the same bytes without touching a teacher's data.
#include <sndfile.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include "core/mdlsystem.h"
#include "konto/satzdatei.h"
#include "platform/pfade.h"
#include "platform/richtext/rtfleser.h"
#include "testumgebung.h"

using namespace Testumgebung;

namespace {

// The keyboard: key names in key-number order and their picture-set counts.
const QStringList kTasten = QStringLiteral(
    "qu w ek e r t z uk u ik i ok o p ü ak a s d f g h j k l ö ä sp st y x c v b n m pf au ei eu ch sch")
                                .split(QLatin1Char(' '));
const int kAnzahl[42] = {3, 8, 1, 2, 11, 10, 13, 5, 4, 2, 2, 4, 6, 9, 4, 4, 2, 8, 7, 8, 10,
                         12, 8, 14, 8, 4, 4, 4, 6, 8, 1, 5, 6, 10, 7, 5, 4, 3, 4, 3, 4, 11};

const QString kAblage = QStringLiteral(KH_TESTSTORE) + QLatin1Char('/');

QString imStore(const QString& ablage, const QString& pfad) { return Pfad::aufloesen(ablage + pfad); }

QByteArray satzAus(const QByteArray& datei, int n) { return datei.mid((n - 1) * Satzlaenge, Satzlaenge); }

// A tagged 16-bit integer record: tag 2, the value, zeros after.
bool istInt16(const QByteArray& s, int* wert) {
    if (s.size() != Satzlaenge || s[0] != 2 || s[1] != 0 || s.mid(4) != QByteArray(Satzlaenge - 4, '\0')) return false;
    *wert = Satz::dekodiereWert(s).ganzzahl();
    return true;
}

// A length-prefixed string record: the length, that many bytes, zeros after.
bool istText(const QByteArray& s, QString* text) {
    if (s.size() != Satzlaenge) return false;
    const int l = quint8(s[0]) | quint8(s[1]) << 8;
    if (l > Satzlaenge - 2 || s.mid(2 + l) != QByteArray(Satzlaenge - 2 - l, '\0')) return false;
    *text = Satz::dekodiereText(s);
    return true;
}

struct Klang {
    bool gut = false;
    double sekunden = 0;
    double spitze = 0;
};

Klang klang(const QString& datei) {
    Klang k;
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(datei).constData(), SFM_READ, &info);
    if (!f) return k;
    std::vector<short> s(size_t(info.frames * info.channels));
    sf_readf_short(f, s.data(), info.frames);
    sf_close(f);
    for (short v : s) k.spitze = std::max(k.spitze, std::abs(v) / 32768.0);
    k.gut = info.frames > 0 && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    k.sekunden = double(info.frames) / info.samplerate;
    return k;
}

QString generator() { return QFileInfo(QStringLiteral(KH_TESTSTORE)).dir().filePath(QStringLiteral("tools/kh_datagen")); }

bool generieren(const QString& ziel, const QStringList& mehr = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Ausgang a = ausfuehren(generator(), env, QStringList{QStringLiteral("--small"), QStringLiteral("--out"), ziel} + mehr, 120000);
    if (a.code != 0) qWarning().noquote() << a.fehler;
    return a.code == 0;
}

// Relative path (in lower case, as the store compares names) -> hash of every file below a folder.
QMap<QString, QByteArray> abdruck(const QString& ordner) {
    QMap<QString, QByteArray> m;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        m.insert(QDir(ordner).relativeFilePath(p).toLower(), QCryptographicHash::hash(leseDatei(p), QCryptographicHash::Sha1));
    }
    return m;
}

}  // namespace

class TstDatagen : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase() {
        einrichten(tmp);
        QVERIFY2(QFileInfo(kAblage).isDir(), "the small sample store was not generated");
    }

    void pflichtdateien_data() {
        QTest::addColumn<QString>("pfad");
        for (const char* p : {"bilder\\dg_amerika.gif", "data\\Musterklasse\\Musterkind._", "Klassen\\Leer.rtf",
                              "Screens\\Start.bmp", "swf\\ae-gr-1.swf", "wav\\A.wav", "wav2\\auge.wav",
                              "wav3\\Amerika\\dg_amerika0.wav", "Zodevivaz\\'Standard.pad", "Blitzbilder\\abend.jpg"})
            QTest::newRow(p) << QString::fromUtf8(p);
    }
    void pflichtdateien() {
        QFETCH(QString, pfad);
        QVERIFY(DateiVorhanden(kAblage + pfad));
    }

    // The sample classes are real accounts, made by the program's account code.
    void musterkonten() {
        QCOMPARE(Pfad::unterordner(kAblage + "Klassen"), (QStringList{"1a", "2b", "3c"}));
        for (const char* k : {"1a/Anna", "1a/Mehmet", "2b/Sofia"}) {
            const QString kind = QString::fromUtf8(k).section(QLatin1Char('/'), 1);
            QVERIFY(QFileInfo::exists(kAblage + "Klassen/" + QString::fromUtf8(k) + "._"));
            QCOMPARE(Satzdatei(kAblage + "Klassen/" + QString::fromUtf8(k) + "/" + kind + ".lg0").text(14), QStringLiteral("'Standard.pad"));
            QVERIFY(QFileInfo::exists(kAblage + "Klassen/" + QString::fromUtf8(k) + "/Text10.rtf"));
        }
        QVERIFY(Rtf::klartextDatei(kAblage + "Klassen/1a/Anna/Text1.rtf").contains(QStringLiteral("Mein Hund heißt Bello.")));
    }

    // Every record file of the store is one of these, and each has its layout.
    void satzdateienUndIhrAufbau() {
        QStringList gefunden;
        QDirIterator it(kAblage, QDir::Files, QDirIterator::Subdirectories);
        const QStringList endungen = {"pad", "mdl", "dem", "dg1", "dg2", "lg0", "lg1", "abs"};
        while (it.hasNext()) {
            it.next();
            const QString rel = QDir(kAblage).relativeFilePath(it.filePath());
            if (rel.startsWith(QLatin1String("Klassen/"))) continue;  // the sample accounts, below
            if (endungen.contains(it.fileInfo().suffix().toLower())) gefunden << rel;
        }
        gefunden.sort();
        QCOMPARE(gefunden, QStringList({"Zodevivaz/'Alle Laute.pad", "Zodevivaz/'Standard.pad", "Zodevivaz/Padmod.mdl",
                                        "data/anlautwörter.dg1", "data/wortschatz.dg1", "data/wortschatz.dg2",
                                        "vzrb.dem"}));
        for (const QString& rel : gefunden) QCOMPARE(leseDatei(kAblage + rel).size() % Satzlaenge, 0);

        // The model file: 42 tagged 16-bit counts.
        const QByteArray mdl = leseDatei(kAblage + "Zodevivaz/Padmod.mdl");
        QCOMPARE(mdl.size(), 42 * Satzlaenge);
        for (int k = 1; k <= 42; ++k) {
            int n = 0;
            QVERIFY2(istInt16(satzAus(mdl, k), &n), qPrintable(kTasten[k - 1]));
            QCOMPARE(n, kAnzahl[k - 1]);
        }

        // The layouts: 45 tagged 16-bit records, picture sets within the counts and present in the store.
        for (const QString& pad : {QStringLiteral("'Standard.pad"), QStringLiteral("'Alle Laute.pad")}) {
            const QByteArray d = leseDatei(kAblage + "Zodevivaz/" + pad);
            QCOMPARE(d.size(), 45 * Satzlaenge);
            for (int k = 1; k <= 45; ++k) {
                int n = 0;
                QVERIFY2(istInt16(satzAus(d, k), &n), qPrintable(pad + QString::number(k)));
                if (k <= 42) {
                    QVERIFY(n >= 1 && n <= kAnzahl[k - 1]);
                    if (pad == QLatin1String("'Standard.pad")) QCOMPARE(n, 1);
                    QVERIFY2(QFileInfo::exists(imStore(kAblage, QStringLiteral("Zodevivaz\\%1\\%2.gif").arg(n).arg(kTasten[k - 1]))),
                             qPrintable(pad + QStringLiteral(": ") + kTasten[k - 1]));
                } else if (k == 43) {
                    QVERIFY(n == 1 || n == 2);
                    if (pad == QLatin1String("'Standard.pad")) QCOMPARE(n, 1);
                } else {
                    QCOMPARE(n, 1);
                }
            }
        }

        // The teacher settings: record 5 the code (empty until the first start), record 6 the voice.
        const QByteArray dem = leseDatei(kAblage + "vzrb.dem");
        QString code, stimme;
        QVERIFY(istText(satzAus(dem, 5), &code));
        QVERIFY(code.isEmpty() || code.size() == 4);
        QVERIFY(istText(satzAus(dem, 6), &stimme));
        QCOMPARE(stimme.toUpper(), QStringLiteral("LOGOX"));

        // The word lists: string records only, none empty.
        for (const auto& [datei, saetze] : {std::pair{"data/wortschatz.dg1", 200}, std::pair{"data/wortschatz.dg2", 200},
                                            std::pair{"data/anlautwörter.dg1", 35}}) {
            const QByteArray d = leseDatei(kAblage + QString::fromUtf8(datei));
            QCOMPARE(d.size(), saetze * Satzlaenge);
            for (int r = 1; r <= saetze; ++r) {
                QString w;
                QVERIFY2(istText(satzAus(d, r), &w) && !w.isEmpty(), datei);
            }
        }
    }

    // Picture set 1 of every key: a 48 x 48 picture, the key's sound and the initial-sound recording.
    void tastensatzEins_data() {
        QTest::addColumn<QString>("taste");
        for (const QString& t : kTasten) QTest::newRow(qPrintable(t)) << t;
    }
    void tastensatzEins() {
        QFETCH(QString, taste);
        const QImage bild(imStore(kAblage, "Zodevivaz\\1\\" + taste + ".gif"), "GIF");
        QCOMPARE(bild.size(), QSize(48, 48));
        const Klang laut = klang(imStore(kAblage, "Zodevivaz\\1\\" + taste + ".wav"));
        const Klang anlaut = klang(imStore(kAblage, "Zodevivaz\\1\\Anlaut_" + taste + ".wav"));
        QVERIFY(laut.gut && anlaut.gut);
        QVERIFY(laut.spitze > 0.3 && anlaut.spitze > 0.3);
        QVERIFY(laut.sekunden >= 0.15 && laut.sekunden < 2.0);
        // "m wie Maus": the sound, then the word.
        QVERIFY(anlaut.sekunden > laut.sekunden + 0.4);
        // Sounds that can be held are held, so that "m" hums and is not "em".
        static const QStringList gehalten = {"m", "n", "l", "s", "sch", "f", "w", "ch", "r", "j"};
        if (gehalten.contains(taste)) QVERIFY2(laut.sekunden >= 0.6, qPrintable(QString::number(laut.sekunden)));
    }

    void effekte_data() {
        QTest::addColumn<QString>("datei");
        for (const char* d : {"Knopf1.wav", "Tür.wav", "richtig.wav", "falsch.wav", "Leertaste.wav", "Pad.wav",
                              "PadGroß.wav", "Dreh.wav", "A.wav"})
            QTest::newRow(d) << QString::fromUtf8(d);
    }
    void effekte() {
        QFETCH(QString, datei);
        const Klang k = klang(imStore(kAblage, "wav\\" + datei));
        QVERIFY(k.gut);
        QVERIFY(k.spitze > 0.2);
        QVERIFY(k.sekunden > 0.03 && k.sekunden < 2.0);
    }

    void bilderUndDokumente() {
        QCOMPARE(QImage(imStore(kAblage, "Screens\\Start.bmp"), "BMP").size(), QSize(800, 600));
        QVERIFY(!QImage(imStore(kAblage, "bilder\\dg_amerika.gif"), "GIF").isNull());
        QVERIFY(!QImage(imStore(kAblage, "Blitzbilder\\abend.jpg"), "JPG").isNull());
        QCOMPARE(leseDatei(imStore(kAblage, "data\\Musterklasse\\Musterkind._")), QByteArray());
        QVERIFY(klang(imStore(kAblage, "wav2\\auge.wav")).gut);
        QVERIFY(klang(imStore(kAblage, "wav3\\Amerika\\dg_amerika0.wav")).gut);

        // An empty rich-text document: one balanced group, no text.
        const QByteArray rtf = leseDatei(imStore(kAblage, "Klassen\\Leer.rtf")).trimmed();
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY(rtf.endsWith('}'));
        int tiefe = 0;
        for (int i = 0; i < rtf.size(); ++i) {
            tiefe += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
            QVERIFY(tiefe > 0 || i == rtf.size() - 1);
        }
        QCOMPARE(tiefe, 0);

        // A film: the SWF header with the file's length.
        const QByteArray swf = leseDatei(imStore(kAblage, "swf\\ae-gr-1.swf"));
        QVERIFY(swf.startsWith("FWS") || swf.startsWith("CWS"));
        const quint32 laenge = quint8(swf[4]) | quint8(swf[5]) << 8 | quint8(swf[6]) << 16 | quint32(quint8(swf[7])) << 24;
        if (swf.startsWith("FWS")) QCOMPARE(laenge, quint32(swf.size()));
        else QVERIFY(laenge >= quint32(swf.size()));
    }

    // Two runs give the same bytes; a run over an existing store keeps the teacher's code and the
    // folders as they are spelt there, and the registry value points at the store.
    void gleicheBytesUndBestehendeAblage() {
        if (!QFileInfo(generator()).isExecutable()) QSKIP("generator not built");
        const QString a = tmp.path() + "/a", b = tmp.path() + "/b";
        QVERIFY(generieren(a));
        QVERIFY(generieren(b, {QStringLiteral("--registry"), tmp.path() + "/reg.ini"}));
        QCOMPARE(abdruck(a), abdruck(b));

        qputenv("KRITZELHAFEN_REGISTRY", QFile::encodeName(tmp.path() + "/reg.ini"));
        QVariant wert;
        QCOMPARE(RegWertLesen(HKEY_LOCAL_MACHINE, "Software\\Kritzelhafen 3", "Datenablage", wert), 0L);
        QCOMPARE(wert.toString(), QDir(b).absolutePath() + QLatin1Char('/'));

        // A store whose teacher has set a code and whose folders are spelt in lower case.
        {
            Satzdatei d(a + "/vzrb.dem");
            d.setText(5, QStringLiteral("4711"));
        }
        QVERIFY(QDir(a).rename("Klassen", "klassen"));
        QVERIFY(QDir(a).rename("Screens", "screens"));
        schreibeDatei(a + "/klassen/Igel/Mia._", QByteArray());
        QVERIFY(generieren(a));
        QVERIFY(!QFileInfo::exists(a + "/Klassen"));
        QVERIFY(!QFileInfo::exists(a + "/Screens"));
        QVERIFY(QFileInfo::exists(a + "/klassen/Igel/Mia._"));
        QCOMPARE(Satzdatei(a + "/vzrb.dem").text(5), QStringLiteral("4711"));
        QMap<QString, QByteArray> vorher = abdruck(b), nachher = abdruck(a);
        QCOMPARE(nachher.take("klassen/igel/mia._").size(), 20);
        QVERIFY(nachher.take("vzrb.dem") != vorher.take("vzrb.dem"));
        QCOMPARE(nachher, vorher);
    }
};

QTEST_MAIN(TstDatagen)
#include "tst_datagen.moc"
