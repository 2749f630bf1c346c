// A school moving from a store per account to the shared store, as the school's guide says in "Umstieg von
// einer Datenablage je Benutzerkonto": its block of commands, run word for word by the shells root has (only
// the folders of the homes and of the shared store moved below a temporary folder, and the test's own group),
// on two accounts' copies of the sample store that share the sample classes with different children's work.
// Every file of every child of both accounts lands byte for byte, nothing is mixed or overwritten, and the
// menu shows and reads a renamed child.
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/haupt.h"
#include "core/listensteuerung.h"
#include "konto/kinderkonto.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/meldung.h"
#include "platform/steuerelemente.h"
#include "testumgebung.h"

namespace {
const QString kShared = QStringLiteral("/var/lib/kritzelhafen/QZ3DaAb");

// The section's first block of commands, as an administrator copies it from the guide.
QString befehleDesAbschnitts() {
    const QString anleitung = QString::fromUtf8(Testumgebung::leseDatei(QStringLiteral(KH_SOURCE_DIR "/doc/school.md")));
    const qsizetype kopf = anleitung.indexOf(QStringLiteral("\n### Umstieg von einer Datenablage je Benutzerkonto\n"));
    if (kopf < 0) return QString();
    QStringList block;
    for (const QString& z : anleitung.mid(kopf + 1).split(QLatin1Char('\n')).mid(1)) {
        if (z.startsWith(QLatin1Char('#'))) break;
        if (z.startsWith(QLatin1String("    "))) block << z.mid(4);
        else if (!block.isEmpty()) break;
    }
    return block.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The tiles a child sees are records 1 to 13 of its .lg0: these on, the others off.
void kacheln(const QString& konto, const QList<int>& an) {
    Satzdatei d(konto + QStringLiteral("/") + QFileInfo(konto).fileName() + QStringLiteral(".lg0"));
    for (int i = 1; i <= 13; ++i) d.setWert(i, Wert::int16(an.contains(i) ? 1 : 0));
}

// A child as the copy must hold it: every file below its folder, its record files named after the folder.
QMap<QString, QByteArray> inhalt(const QString& ordner, const QString& alsName) {
    const QString name = QFileInfo(ordner).fileName();
    QMap<QString, QByteArray> m;
    for (QString d : Testumgebung::dateienUnter(ordner)) {
        const QByteArray bytes = Testumgebung::leseDatei(ordner + QLatin1Char('/') + d);
        if (d.startsWith(name + QStringLiteral(".lg"))) d = alsName + d.mid(name.size());
        m.insert(d, bytes);
    }
    return m;
}

QStringList kinderIn(const QString& klasse) {
    return QDir(klasse).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

class TstUmzug : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString gemeinsam;  // the shared store the bash run filled

    // Two accounts' stores below platz/home and the empty shared store the package made below platz/var.
    bool zweiAblagen(const QString& platz) {
        const QString l1 = Testumgebung::ablageKopieren(tmp, platz + QStringLiteral("/home/lehrer1/.local/share/QZ3DaAb"));
        const QString l2 = Testumgebung::ablageKopieren(tmp, platz + QStringLiteral("/home/lehrer2/.local/share/QZ3DaAb"));
        if (l1.isEmpty() || l2.isEmpty() || !QDir().mkpath(tmp.path() + QLatin1Char('/') + platz + kShared)) return false;
        // lehrer1 has a "Mia 2" of its own; lehrer2 named its class "1A" and has children no sample store has.
        DatenablagePfad = l1;
        if (KinderKontoAnlegen(QStringLiteral("2b"), QStringLiteral("Mia 2")) != KontoErgebnis::Angelegt) return false;
        DatenablagePfad = l2;
        if (!QDir(l2 + QStringLiteral("Klassen")).rename(QStringLiteral("1a"), QStringLiteral("1A"))) return false;
        for (const auto& [klasse, kind] : {std::pair{"1A", "Emil"}, {"3c", "Lea Marie"}, {"3c", "Jörg"}})
            if (KinderKontoAnlegen(QLatin1String(klasse), QString::fromUtf8(kind)) != KontoErgebnis::Angelegt) return false;
        // Each account's children did their own work: other tiles, their own stories; each store its own code.
        for (const auto& [ablage, konto, an] : {std::tuple{l1, "lehrer1", QList<int>{1, 2}}, {l2, "lehrer2", QList<int>{3, 4}}}) {
            Satzdatei(ablage + QStringLiteral("vzrb.dem")).setText(5, an.first() == 1 ? QStringLiteral("1111") : QStringLiteral("2222"));
            for (const QString& klasse : QDir(ablage + QStringLiteral("Klassen")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString& kind : kinderIn(ablage + QStringLiteral("Klassen/") + klasse)) {
                    const QString o = ablage + QStringLiteral("Klassen/") + klasse + QLatin1Char('/') + kind;
                    kacheln(o, an);
                    Testumgebung::schreibeDatei(o + QStringLiteral("/Text1.rtf"),
                                                QStringLiteral("{\\rtf1 %1 %2 %3}").arg(QLatin1String(konto), klasse, kind).toUtf8());
                }
        }
        return true;
    }

private slots:
    void initTestCase() {
        Testumgebung::einrichten(tmp);
        Programm::testModus(true);
        CoreFensterRegistrieren();
        QVERIFY2(QFileInfo(QStringLiteral(KH_TESTSTORE)).isDir(), "the small sample store is missing");
    }

    void befehleWortFuerWort_data() {
        QTest::addColumn<QString>("shell");
        QTest::newRow("bash") << QStringLiteral("bash");  // root's login shell on Debian
        QTest::newRow("sh") << QStringLiteral("sh");      // dash
    }
    void befehleWortFuerWort() {
        QFETCH(QString, shell);
        const QString platz = tmp.path() + QLatin1Char('/') + shell;
        QVERIFY(zweiAblagen(shell));

        // The block as the guide has it; only these three places are moved, each found exactly once, so that
        // nothing of it can reach the machine's own /home or /var/lib.
        QString befehle = befehleDesAbschnitts();
        const group* g = ::getgrgid(::getegid());
        QVERIFY(g);
        for (const auto& [von, nach] : {std::pair{kShared, platz + kShared}, {QStringLiteral("/home/"), platz + QStringLiteral("/home/")},
                                        {QStringLiteral("chgrp -R kritzelhafen "), QStringLiteral("chgrp -R %1 ").arg(QString::fromLocal8Bit(g->gr_name))}}) {
            QVERIFY2(befehle.count(von) == 1, qPrintable(QStringLiteral("„%1“ in the guide's block:\n%2").arg(von, befehle)));
            befehle.replace(von, nach);
        }
        Testumgebung::schreibeDatei(platz + QStringLiteral("/umzug.sh"), befehle.toUtf8());
        QByteArray fehler;
        QCOMPARE(Testumgebung::shAusfuehren(QStringLiteral("cd '%1' && %2 umzug.sh > ausgabe.txt").arg(platz, shell), &fehler), 0);
        QVERIFY2(fehler.isEmpty(), fehler.constData());
        const QString ausgabe = QString::fromUtf8(Testumgebung::leseDatei(platz + QStringLiteral("/ausgabe.txt")));

        // Every child of both stores is in the shared one once: its folder with every file byte for byte (its
        // record files under the folder's name) and its marker, in the class of its name in any letter case.
        const QString ziel = platz + kShared + QStringLiteral("/Klassen/");
        QMap<QString, QString> wohin;  // "lehrer2 2b/Mia" -> "2b/Mia 3"
        int kinder = 0;
        for (const char* konto : {"lehrer1", "lehrer2"}) {
            const QString quelle = platz + QStringLiteral("/home/%1/.local/share/QZ3DaAb/Klassen/").arg(QLatin1String(konto));
            for (const QString& klasse : QDir(quelle).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString& kind : kinderIn(quelle + klasse)) {
                    ++kinder;
                    const QString zielklasse = klasse.toLower();
                    QStringList gleich;
                    for (const QString& d : kinderIn(ziel + zielklasse))
                        if (inhalt(quelle + klasse + QLatin1Char('/') + kind, d) == inhalt(ziel + zielklasse + QLatin1Char('/') + d, d))
                            gleich << d;
                    const QString von = QStringLiteral("%1 %2/%3").arg(QLatin1String(konto), klasse, kind);
                    QVERIFY2(gleich.size() == 1, qPrintable(von + QStringLiteral(" lands as: ") + gleich.join(QStringLiteral(", "))));
                    QVERIFY2(QFileInfo::exists(ziel + zielklasse + QLatin1Char('/') + gleich.first() + QStringLiteral("._")), qPrintable(von));
                    wohin.insert(von, zielklasse + QLatin1Char('/') + gleich.first());
                }
        }
        int gelandet = 0;
        for (const QString& klasse : QDir(ziel).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) gelandet += int(kinderIn(ziel + klasse).size());
        QCOMPARE(gelandet, kinder);  // one folder for each child: nothing merged into another's
        QCOMPARE(QSet<QString>(wohin.cbegin(), wohin.cend()).size(), kinder);

        // The first account's children keep their names; a name its class has already takes the next number;
        // the class "1A" is the class "1a"; each rename is said in a line.
        for (const auto& [von, nach] : {std::pair{"lehrer1 2b/Mia", "2b/Mia"}, {"lehrer1 2b/Mia 2", "2b/Mia 2"},
                                        {"lehrer2 2b/Mia", "2b/Mia 3"}, {"lehrer2 2b/Finn", "2b/Finn 2"},
                                        {"lehrer2 1A/Anna", "1a/Anna 2"}, {"lehrer2 1A/Emil", "1a/Emil"},
                                        {"lehrer2 3c/Lea Marie", "3c/Lea Marie"}, {"lehrer2 3c/Jörg", "3c/Jörg"}})
            QCOMPARE(wohin.value(QString::fromUtf8(von)), QString::fromUtf8(nach));
        QVERIFY2(ausgabe.contains(QStringLiteral("2b: „Mia“ von lehrer2 heißt jetzt „Mia 3“")), qPrintable(ausgabe));
        QCOMPARE(ausgabe.count(QStringLiteral("heißt jetzt")), 10);  // lehrer2's six in 1a and four in 2b

        // Beside the classes, what the shared store lacked: the first account's teacher settings.
        QCOMPARE(Testumgebung::leseDatei(platz + kShared + QStringLiteral("/vzrb.dem")),
                 Testumgebung::leseDatei(platz + QStringLiteral("/home/lehrer1/.local/share/QZ3DaAb/vzrb.dem")));
        // The group may change all of it, and its folders pass the group on.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(ziel + QStringLiteral("2b/Mia 3")).constData(), &st), 0);
        QVERIFY((st.st_mode & S_ISGID) && (st.st_mode & S_IWGRP));
        if (shell == QLatin1String("bash")) gemeinsam = platz + kShared + QLatin1Char('/');
    }

    // The program on the shared store: the class lists both Mias and the numbered one, each child's own tiles
    // show, and choosing a renamed child finds her account complete (no file is written).
    void umbenanntesKindImMenue() {
        QVERIFY(!gemeinsam.isEmpty());
        DatenablagePfad = gemeinsam;
        auto* h = static_cast<Haupt*>(Formular::holen(QStringLiteral("Haupt")));
        QVERIFY(h);
        h->Show();
        auto* klassen = h->findChild<QListWidget*>(QStringLiteral("List1"));
        File* f = h->findChild<File*>(QStringLiteral("FileKind"));
        QVERIFY(klassen && f);
        const auto klasseWaehlen = [&](const QString& klasse) {
            const auto eintraege = klassen->findItems(klasse, Qt::MatchExactly);
            if (eintraege.isEmpty()) return;
            klassen->setCurrentItem(eintraege.first());
            emit klassen->itemClicked(eintraege.first());
        };
        const auto waehle = [&](const QString& klasse, const QString& kind) {
            klasseWaehlen(klasse);
            for (int i = 0; i < f->ListCount(); ++i)
                if (f->List(i) == kind + QStringLiteral("._")) f->Selection(i);
            QList<int> an;
            for (int i = 1; i <= 13; ++i)
                if (h->findChild<Bild*>(QStringLiteral("imgÜbung(%1)").arg(i))->isVisibleTo(h)) an << i;
            h->findChild<Bild*>(QStringLiteral("Namen"))->MouseDown();  // back to the names
            return an;
        };
        const QStringList vorher = Testumgebung::dateienUnter(gemeinsam + QStringLiteral("Klassen"));
        QCOMPARE(waehle(QStringLiteral("2b"), QStringLiteral("Mia")), (QList<int>{1, 2}));
        QCOMPARE(waehle(QStringLiteral("2b"), QStringLiteral("Mia 3")), (QList<int>{3, 4}));
        QCOMPARE(waehle(QStringLiteral("1a"), QStringLiteral("Anna 2")), (QList<int>{3, 4}));
        klasseWaehlen(QStringLiteral("2b"));
        QStringList liste;
        for (int i = 0; i < f->ListCount(); ++i) liste << f->List1->item(i)->text();
        liste.sort();
        QCOMPARE(liste, (QStringList{"Finn", "Finn 2", "Mia", "Mia 2", "Mia 3", "Paul", "Paul 2", "Sofia", "Sofia 2"}));
        QCOMPARE(Testumgebung::dateienUnter(gemeinsam + QStringLiteral("Klassen")), vorher);
        QVERIFY2(Meldung::protokoll().isEmpty(), qPrintable(Meldung::protokoll().value(0).text));
        h->Unload();
    }
};

QTEST_MAIN(TstUmzug)
#include "tst_umzug.moc"
