// Classes and children's accounts without a window: names, creation all or nothing, removal that no
// cut hands on to a namesake, and the single-record accessors of the two general settings files.
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include "abbruch.h"
#include "core/global.h"
#include "core/uebungen.h"
#include "konto/satzdatei.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "kontotabelle.h"
#include "konto/kindeinstellungen.h"
#include "konto/kinderkonto.h"
#include "teacher/einstallgemein.h"
#include "teacher/kontoentfernen.h"
#include "testumgebung.h"

// Each test points the global DatenablagePfad at a new folder of its own under one temporary
// directory, so no test sees files left by another; only einzelneSaetze also sets the global
// current class and child.
class TstKinderkonto : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // The current test's store, always ending in a slash so that relative names can be appended
    // directly.
    QString ablage;
    // Counter for store folder names: ablage1, ablage2 and so on;
    // klasseAnlegenAuchOhneKlassenordner draws from it too, so no two tests ever share a folder.
    int nr = 0;

    // A fresh store per test: "klassen" with a class "1a" and, when wanted, the story template.
    void neueAblage(bool mitVorlage = true) {
        // The counter is incremented before use, so the first store is ablage1 and no name comes
        // up twice in a run.
        ablage = tmp.path() + QStringLiteral("/ablage%1/").arg(++nr);
        // The account functions find the store only through this global, so it must be set before
        // any of them is called.
        DatenablagePfad = ablage;
        // mkpath also makes Klassen, leaving class 1a present and empty.
        QDir().mkpath(ablage + QStringLiteral("Klassen/1a"));
        // Leer.rtf is the story template a new account copies; ohneVorlageEineLeereGeschichte
        // leaves it out to test the generated story.
        if (mitVorlage) Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/Leer.rtf"), vorlage());
    }
    // The template's bytes; tests compare a new child's story against them, so changing this
    // changes what KONTO_WIE_NEU expects.
    static QByteArray vorlage() { return QByteArrayLiteral("{\\rtf1\\ansi Leer\\par}\r\n"); }
    // Class 1a's folder with a trailing slash; a child's folder is this plus the child's name, and
    // its marker is this plus the name and "._".
    QString klassenOrdner() const { return ablage + QStringLiteral("Klassen/1a/"); }

private slots:
    // The temporary directory is handed over once, before any test runs.
    void initTestCase() { Testumgebung::einrichten(tmp); }

    // Beyond KONTO_WIE_NEU, the start values are read back through Satzdatei, KindFreigaben and
    // KindEinstellungen, so the accessors and the files must agree.
    void neuesKontoHatAlleStartwerte() {
        neueAblage();
        QString fehler;
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Jörg"), &fehler), KontoErgebnis::Angelegt);
        KONTO_WIE_NEU(klassenOrdner(), QStringLiteral("Jörg"), vorlage());
        // read back through the record layer as the exercises read them
        Satzdatei lgc(klassenOrdner() + QStringLiteral("Jörg/Jörg.lgc"));
        // Start values: record 4 of the .lgc file holds 1000, records 9 and 10 hold 0, and record
        // 1 read as a 16-bit value holds -1.
        QCOMPARE(lgc.int32(4), 1000);
        QCOMPARE(lgc.int32(9), 0);
        QCOMPARE(lgc.int32(10), 0);
        QCOMPARE(lgc.int16(1), qint16(-1));
        KindFreigaben f(QStringLiteral("1a"), QStringLiteral("Jörg"));
        // The default keyboard name is stored with a leading apostrophe.
        QCOMPARE(f.tastatur(), QStringLiteral("'Standard.pad"));
        // Every switch from 1 to 13 starts out visible.
        for (int i = 1; i <= 13; ++i) QVERIFY(f.sieht(i));
        // Every setting from 1 to 17 starts at 1.
        KindEinstellungen e(QStringLiteral("1a"), QStringLiteral("Jörg"));
        for (int i = 1; i <= 17; ++i) QCOMPARE(e.zahl(i), 1);
    }

    // Without a template a story is still made; only its RTF frame is checked, and then that text
    // itself serves as the expected story.
    void ohneVorlageEineLeereGeschichte() {
        neueAblage(false);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        const QByteArray text = Kontotabelle::lesen(klassenOrdner() + QStringLiteral("Ben/Text1.rtf"));
        QVERIFY(text.startsWith("{\\rtf1"));
        QVERIFY(text.trimmed().endsWith('}'));
        KONTO_WIE_NEU(klassenOrdner(), QStringLiteral("Ben"), text);
    }

    // Creation matches names regardless of case: "anna" finds the existing "Anna" and reports
    // Vorhanden, and switch 9, cleared beforehand, stays cleared, showing nothing was rewritten.
    void vorhandenesKindBleibtUnberuehrt() {
        neueAblage();
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).setFreigabe(9, false);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("anna")), KontoErgebnis::Vorhanden);
        QVERIFY(!KindFreigaben(QStringLiteral("1a"), QStringLiteral("Anna")).sieht(9));
        // Exactly two visible entries, Anna's folder and its marker Anna._, so no second account
        // was made beside the first.
        QCOMPARE(QDir(klassenOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    }

    // A missing class, an empty class name and ".." are all refused with Fehler, and the message
    // names the missing class.
    void ohneKlasseNichts() {
        neueAblage();
        QString fehler;
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("2b"), QStringLiteral("Anna"), &fehler), KontoErgebnis::Fehler);
        QVERIFY(fehler.contains(QStringLiteral("2b")));
        QCOMPARE(KinderKontoAnlegen(QString(), QStringLiteral("Anna"), &fehler), KontoErgebnis::Fehler);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral(".."), QStringLiteral("Anna"), &fehler), KontoErgebnis::Fehler);
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Klassen/2b")));
        // With ".." the class folder would be the store itself, so a marker written there would
        // appear at the store's top as Anna._.
        QVERIFY(!QFileInfo::exists(ablage + QStringLiteral("Anna._")));
    }

    // A step that fails takes back everything written before it.
    void fehlschlagNimmtAllesZurueck_data() {
        // Whether a folder Anna/ already exists before creation starts.
        QTest::addColumn<bool>("ordnerVorher");
        QTest::newRow("new folder, mail fails") << false;
        QTest::newRow("folder left from before, .lg7 fails") << true;
    }
    void fehlschlagNimmtAllesZurueck() {
        QFETCH(bool, ordnerVorher);
        neueAblage();
        const QString ordner = klassenOrdner() + QStringLiteral("Anna/");
        // Hooks run during creation: nachGeschichten after the stories are written, and
        // markeOffen, whose calls the test counts.
        KontoAnlageSchritte s;
        if (ordnerVorher) {
            // A folder at the path of Anna.lg7 makes writing that file fail; alt.txt checks that
            // the rollback keeps what was there before.
            QDir().mkpath(ordner + QStringLiteral("Anna.lg7"));  // a folder where a file must go
            Testumgebung::schreibeDatei(ordner + QStringLiteral("alt.txt"), "alt");
        } else {
            // the new folder is made under a temporary name beside the account's
            s.nachGeschichten = [&] {
                // Exactly one hidden working folder named .kritzelhafen.Anna.* must exist at this
                // point; a folder placed where Mail0.rtf goes makes the later mail write fail.
                const QStringList im = QDir(klassenOrdner()).entryList({QStringLiteral(".kritzelhafen.Anna.*")}, QDir::Dirs | QDir::Hidden);
                QCOMPARE(im.size(), 1);
                QDir().mkpath(klassenOrdner() + im.first() + QStringLiteral("/Mail0.rtf"));
            };
        }
        int markeGeschrieben = 0;
        s.markeOffen = [&] { ++markeGeschrieben; };
        QString fehler;
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna"), &fehler, s), KontoErgebnis::Fehler);
        QCOMPARE(markeGeschrieben, 0);  // the marker comes last: a failure never lists the child
        // The error message names the file whose write failed.
        QVERIFY(fehler.contains(ordnerVorher ? QStringLiteral("Anna.lg7") : QStringLiteral("Mail0.rtf")));
        QVERIFY(!QFileInfo::exists(klassenOrdner() + QStringLiteral("Anna._")));
        if (ordnerVorher) {
            const QStringList rest = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
            // The rollback removes only what creation wrote, so the folder that existed before
            // keeps exactly its two entries.
            QCOMPARE(rest, (QStringList{"Anna.lg7", "alt.txt"}));
        } else {
            QVERIFY(!QFileInfo::exists(ordner));
            // Hidden entries are listed so that a leftover working folder would show; only the
            // lock file remains.
            QCOMPARE(QDir(klassenOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{".kritzelhafen.sperre"});
        }
        // No file numbers from 1 to 255 are left open after the failed creation.
        for (int i = 0; i < 255; ++i) QVERIFY(!Datei::istOffen(i + 1));
    }

    void entfernenDuldetFehlendeTeile_data() {
        QTest::addColumn<bool>("marke");
        // Rows combine a present or removed marker with a present, missing or dangling folder;
        // every combination must end in Ganz.
        QTest::addColumn<int>("ordner");  // 0 none, 1 the account's, 2 a link that leads nowhere
        QTest::newRow("whole account") << true << 1;
        QTest::newRow("marker only") << true << 0;
        QTest::newRow("folder only") << false << 1;
        QTest::newRow("nothing") << false << 0;
        QTest::newRow("folder a link that leads nowhere") << true << 2;
    }
    void entfernenDuldetFehlendeTeile() {
        QFETCH(bool, marke);
        QFETCH(int, ordner);
        neueAblage();
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        // A subfolder makes removal delete a non-empty folder tree, not just files.
        QDir(klassenOrdner() + QStringLiteral("Anna")).mkdir(QStringLiteral("Bilder"));  // something besides files
        if (!marke) QFile::remove(klassenOrdner() + QStringLiteral("Anna._"));
        if (ordner != 1) QDir(klassenOrdner() + QStringLiteral("Anna")).removeRecursively();
        // A symlink to a path that does not exist stands where Anna's folder was; the final
        // listing shows it must be removed as well.
        if (ordner == 2) QVERIFY(QFile::link(tmp.path() + QStringLiteral("/nirgends"), klassenOrdner() + QStringLiteral("Anna")));
        QCOMPARE(KinderKontoEntfernen(QStringLiteral("1a"), QStringLiteral("Anna")), Entfernt::Ganz);
        // QDir::System makes broken symlinks show up in the listing; whatever of Anna existed,
        // only Ben's folder, his marker and the lock remain.
        QCOMPARE(QDir(klassenOrdner()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{".kritzelhafen.sperre", "Ben", "Ben._"}));
    }

    // A deletion cut off at any step (the process killed as it removes or renames anything) leaves the old
    // account whole, or nothing of it that a new account of that name would take over: that one starts with
    // the start values. What the cut leaves behind bears a name the clean-up knows.
    void loeschenAbgebrochen() {
        // The story text and the value 77 in record 1 of Anna.lg7 tell the old Anna apart from a
        // newly created one.
        const QByteArray geschichte = "{\\rtf1 Annas Geschichte}";
        // Step k gets its own store abbruch<k>, so every cut's result can still be inspected after
        // all of its batch has run.
        const auto ablageFuer = [&](int k) {
            ablage = tmp.path() + QStringLiteral("/abbruch%1/").arg(k);
            DatenablagePfad = ablage;
        };
        // Builds Anna and Ben and then changes Anna's data; it returns false if either account
        // cannot be made.
        const auto vorbereiten = [&](int k) {
            ablageFuer(k);
            QDir().mkpath(klassenOrdner());
            Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/Leer.rtf"), vorlage());
            if (KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")) != KontoErgebnis::Angelegt ||
                KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")) != KontoErgebnis::Angelegt)
                return false;
            Satzdatei(klassenOrdner() + QStringLiteral("Anna/Anna.lg7")).setWert(1, Wert::int16(77));
            Testumgebung::schreibeDatei(klassenOrdner() + QStringLiteral("Anna/Text1.rtf"), geschichte);
            return true;
        };
        // The deletion itself ignores the step number; the cut point is chosen by
        // Abbruch::jeSchritt.
        const auto loeschen = [](int) { KinderKontoEntfernen(QStringLiteral("1a"), QStringLiteral("Anna")); };
        int ganz = 0, neu = 0, schnitte = 0;
        bool fertig = false;
        // Cut points are tried in batches of eight: 1 to 8, then 9 to 16 and so on, until a step's
        // result is 1, which marks a deletion that ran to its end; the check below stops it after
        // 25 batches.
        for (int erster = 1; !fertig; erster += 8) {
            QVERIFY2(erster < 200, "the deletion never ends");
            QList<int> ks;
            for (int k = erster; k < erster + 8; ++k) ks << k;
            // A negative result for a step means its child process failed.
            const QHash<int, int> ergebnis = Abbruch::jeSchritt(ks, vorbereiten, loeschen);
            for (const int k : ks) {
                // Once a finished run has been seen, later steps of the same batch are not
                // inspected.
                if (fertig) break;
                const QString schritt = QStringLiteral("killed at step %1: ").arg(k);
                QVERIFY2(ergebnis[k] >= 0, qPrintable(schritt + "the child process failed"));
                fertig = ergebnis[k] == 1;
                // The global store is switched to step k's folder before anything there is
                // checked.
                ablageFuer(k);
                const QString anna = klassenOrdner() + QStringLiteral("Anna/");
                const bool markeDa = QFileInfo::exists(klassenOrdner() + QStringLiteral("Anna._"));
                const bool ordnerDa = QFileInfo::exists(anna);
                // Marker and folder both present: the old account must be whole, with its record
                // and story unchanged.
                if (markeDa && ordnerDa) {
                    QVERIFY2(!fertig, "a finished deletion left the account");
                    QVERIFY2(Satzdatei(anna + QStringLiteral("Anna.lg7")).wert(1).ganzzahl() == 77, qPrintable(schritt + "the old account half gone"));
                    QVERIFY2(Testumgebung::leseDatei(anna + QStringLiteral("Text1.rtf")) == geschichte, qPrintable(schritt + "the old account half gone"));
                    ++ganz;
                } else {
                    // Otherwise the folder must be gone; a marker left alone is allowed and
                    // counted in schnitte.
                    QVERIFY2(!ordnerDa, qPrintable(schritt + "the folder stayed without its marker"));
                    // Cut between the folder's rename and the marker's removal: no child, and choosing it makes none.
                    QVERIFY2(!KindVorhanden(QStringLiteral("1a"), QStringLiteral("Anna")), qPrintable(schritt + "still a child"));
                    // KontoErgaenzen must return false and create no folder for the name.
                    QVERIFY2(!KontoErgaenzen(QStringLiteral("1a"), QStringLiteral("Anna")) && !QFileInfo::exists(anna),
                             qPrintable(schritt + "choosing it made an account"));
                    schnitte += markeDa;
                    // Creating Anna again may report Angelegt or Vorhanden, but the account must
                    // then match the start values exactly, so nothing of the old Anna carries
                    // over.
                    QVERIFY(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")) != KontoErgebnis::Fehler);
                    const QStringList abw = Kontotabelle::abweichungen(klassenOrdner(), QStringLiteral("Anna"), vorlage());
                    QVERIFY2(abw.isEmpty(), qPrintable(schritt + "the new Anna: " + abw.join(QStringLiteral("; "))));
                    ++neu;
                }
                // Ben must stay untouched at every cut point.
                KONTO_WIE_NEU(klassenOrdner(), QStringLiteral("Ben"), vorlage());
                QStringList verborgen = QDir(klassenOrdner()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                // Hidden entries other than the lock are kept; each must be a name
                // Speichern::vorlaeufig accepts, and after a finished deletion none may remain.
                verborgen.removeIf([](const QString& n) { return !n.startsWith(QLatin1Char('.')) || n == QLatin1String(".kritzelhafen.sperre"); });
                for (const QString& n : verborgen) QVERIFY2(Speichern::vorlaeufig(n), qPrintable(schritt + n));
                if (fertig) QCOMPARE(verborgen, QStringList());
            }
        }
        // Each outcome must occur: a cut leaving the old account whole, more than one yielding a
        // fresh Anna, and one leaving a marker without its folder.
        QVERIFY(ganz > 0);
        QVERIFY(neu > 1);
        QVERIFY(schnitte > 0);
    }

    // Names that can't name exactly one folder are refused; ".." or "" would reach the class itself.
    void unsicherenNamenNichtLoeschen() {
        neueAblage();
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
        // "../1a" would resolve to the class folder itself; each of these names yields Nichts and
        // Ben survives.
        for (const QString& n : {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../1a")})
            QCOMPARE(KinderKontoEntfernen(QStringLiteral("1a"), n), Entfernt::Nichts);
        QVERIFY(KindVorhanden(QStringLiteral("1a"), QStringLiteral("Ben")));
        KONTO_WIE_NEU(klassenOrdner(), QStringLiteral("Ben"), vorlage());
    }

    void namen_data() {
        // klasse and kind give whether the name is allowed as a class name and as a child name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("klasse");
        QTest::addColumn<bool>("kind");
        QTest::newRow("plain") << "1a" << true << true;
        QTest::newRow("umlauts, ß, space, - and _") << "Jörg-Ärmel_ß 2" << false << true;
        QTest::newRow("umlauts short") << "Bär 3" << true << true;
        QTest::newRow("backslash") << "a\\b" << false << false;
        QTest::newRow("slash") << "a/b" << false << false;
        QTest::newRow("colon") << "a:b" << false << false;
        QTest::newRow("star") << "a*" << false << false;
        QTest::newRow("question mark") << "a?" << false << false;
        QTest::newRow("quote") << "a\"b" << false << false;
        QTest::newRow("less") << "a<b" << false << false;
        QTest::newRow("greater") << "a>b" << false << false;
        QTest::newRow("bar") << "a|b" << false << false;
        QTest::newRow("tab") << "a\tb" << false << false;
        QTest::newRow("newline") << "a\nb" << false << false;
        QTest::newRow("dots only") << "..." << false << false;
        QTest::newRow("dot dot") << ".." << false << false;
        QTest::newRow("trailing dot") << "1a." << false << false;
        QTest::newRow("trailing space") << "Anna " << false << false;
        QTest::newRow("spaces only") << "   " << false << false;
        QTest::newRow("empty") << "" << false << false;
        // The class limit lies between these two rows: 12 characters are accepted and 13 refused,
        // while child names accept both.
        QTest::newRow("class: 12 characters") << "Klasse 12345" << true << true;
        QTest::newRow("class: 13 characters") << "Klasse 123456" << false << true;
        QTest::newRow("child: 41 characters") << QString(41, QLatin1Char('a')) << false << false;
        // A full stop or an accented letter is allowed in a class name but not in a child's name.
        QTest::newRow("child: full stop") << "A.B" << true << false;
        QTest::newRow("child: accent") << "René" << true << false;
    }
    void namen() {
        QFETCH(QString, name);
        QFETCH(bool, klasse);
        QFETCH(bool, kind);
        QString grund;
        QCOMPARE(KlassennameErlaubt(name, &grund), klasse);
        // Every refusal comes with a non-empty reason.
        if (!klasse) QVERIFY(!grund.isEmpty());
        grund.clear();
        QCOMPARE(KindernameErlaubt(name, &grund), kind);
        if (!kind) QVERIFY(!grund.isEmpty());
        // and nothing of a refused name reaches the disk
        neueAblage();
        // KlasseAnlegen gives the same verdict as KlassennameErlaubt; on refusal Klassen still
        // holds only 1a and the template.
        QCOMPARE(KlasseAnlegen(name), klasse);
        if (!klasse) QCOMPARE(QDir(ablage + QStringLiteral("Klassen")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                              (QStringList{"1a", "Leer.rtf"}));
        // A refused child name leaves the class folder without a single visible entry.
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), name) == KontoErgebnis::Angelegt, kind);
        if (!kind) QCOMPARE(QDir(klassenOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // A blank or full stop at either end: the message says at which end, for class and child names alike
    // (a child's name cannot hold a full stop at all, which it is told instead).
    void randDesNamens_data() {
        QTest::addColumn<QString>("name");
        // Expected messages: class messages are compared whole, child messages only by their
        // beginning.
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("kind");
        // For a full stop at either end the child is told which characters are allowed instead of
        // which end is at fault.
        const QString zeichen = QStringLiteral("Der Name darf nur Buchstaben");
        QTest::newRow("blank in front") << " Vorn" << "Der Name darf nicht mit einem Leerzeichen beginnen."
                                        << "Der Name darf nicht mit einem Leerzeichen beginnen.";
        QTest::newRow("blank at the end") << "Hinten " << "Der Name darf nicht mit einem Leerzeichen enden."
                                          << "Der Name darf nicht mit einem Leerzeichen enden.";
        QTest::newRow("blanks at both ends") << " 1a " << "Der Name darf nicht mit einem Leerzeichen beginnen und nicht mit einem Leerzeichen enden."
                                             << "Der Name darf nicht mit einem Leerzeichen beginnen und nicht mit einem Leerzeichen enden.";
        QTest::newRow("full stop in front") << ".1a" << "Der Name darf nicht mit einem Punkt beginnen." << zeichen;
        QTest::newRow("full stop at the end") << "1a." << "Der Name darf nicht mit einem Punkt enden." << zeichen;
    }
    void randDesNamens() {
        QFETCH(QString, name);
        QFETCH(QString, klasse);
        QFETCH(QString, kind);
        QString grund;
        QVERIFY(!KlassennameErlaubt(name, &grund));
        QCOMPARE(grund, klasse);
        grund.clear();
        QVERIFY(!KindernameErlaubt(name, &grund));
        // The child's message is checked with startsWith because it may go on past the expected
        // text.
        QVERIFY2(grund.startsWith(kind), qPrintable(grund));
    }

    // The store has no class folder at all; KlasseAnlegen must create it, and the check then finds
    // it under the lowercase name "klassen".
    void klasseAnlegenAuchOhneKlassenordner() {
        ablage = tmp.path() + QStringLiteral("/leer%1/").arg(++nr);
        QDir().mkpath(ablage);
        DatenablagePfad = ablage;
        QVERIFY(KlasseAnlegen(QStringLiteral("3c")));
        QVERIFY(QFileInfo(ablage + QStringLiteral("klassen/3c")).isDir());
        // A second class differing only in case succeeds but adds no folder.
        QVERIFY(KlasseAnlegen(QStringLiteral("3C")));  // the same folder, whatever the case
        QCOMPARE(QDir(ablage + QStringLiteral("klassen")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"3c"});
    }

    // Each writer changes only its own record.
    void einzelneSaetze() {
        neueAblage();
        QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
        KindFreigaben f(QStringLiteral("1a"), QStringLiteral("Anna"));
        KindEinstellungen e(QStringLiteral("1a"), QStringLiteral("Anna"));
        // Setting the letter mode leaves the font at its start value, and setting the font leaves
        // the letter mode reading 2, the value of NurGross.
        e.setZahl(KindEinstellungen::Buchstabenmodus, KindEinstellungen::NurGross);
        QCOMPARE(e.zahl(KindEinstellungen::Schriftart), 1);
        e.setZahl(KindEinstellungen::Schriftart, 6);
        QCOMPARE(e.zahl(KindEinstellungen::Buchstabenmodus), 2);
        // Font number 6 maps to "Comic Sans MS".
        QCOMPARE(KindEinstellungen::schriftName(e.zahl(KindEinstellungen::Schriftart)), QStringLiteral("Comic Sans MS"));
        f.setFreigabe(9, false);
        f.setTastatur(QStringLiteral("Meine.pad"));
        QVERIFY(!f.sieht(9));
        QVERIFY(f.sieht(8) && f.sieht(10));
        QCOMPARE(f.tastatur(), QStringLiteral("Meine.pad"));
        // After the writes the switch file is still exactly 14 records of 128 bytes, 1792 bytes,
        // so each write changes a record in place without growing the file.
        QCOMPARE(QFileInfo(Pfad::aufloesen(f.pfad())).size(), 14 * 128);
        // accessors default to the chosen class and child
        AktuelleKlasse = QStringLiteral("1a");
        AktuellesKind = QStringLiteral("Anna");
        QCOMPARE(KindFreigaben().tastatur(), QStringLiteral("Meine.pad"));
        // A setting no writer touched still reads its start value 1.
        QCOMPARE(KindEinstellungen().zahl(KindEinstellungen::LesebotLesen), 1);
        // no switch outside the exercises' numbers has a tooltip
        QCOMPARE(UebungSchalterTooltip(0), QString());
        // Tooltips exist only for switch numbers from 1 to AnzahlUebungen; 0 and one past the end
        // give an empty string.
        QCOMPARE(UebungSchalterTooltip(AnzahlUebungen + 1), QString());
    }
};

// The tests run with a core application only, without a window system.
QTEST_GUILESS_MAIN(TstKinderkonto)
#include "tst_kinderkonto.moc"
