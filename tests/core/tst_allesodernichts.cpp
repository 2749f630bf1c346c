// Every writer of the store at every step of its writes, with the disk full there or the process ended
// there: record files, a child's new account, a sent mail and a saved story are afterwards wholly old or
// wholly new, and a failure says so.
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/global.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/richtext/richtextbox.h"
#include "platform/speichern.h"
#include "../teacher/kontotabelle.h"
#include "konto/kinderkonto.h"
#include "testumgebung.h"
#include "writing/postfach.h"

using Speichern::Fehlerart;

namespace {

const QString KeinPlatz = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");

QByteArray vorlage() { return QByteArrayLiteral("{\\rtf1\\ansi Leer\\par}\r\n"); }
QByteArray annasMail() { return QByteArrayLiteral("{\\rtf1\\ansi Hallo Ben, das ist meine Mail.\\par}\r\n"); }

// The files of one folder (hidden ones too) with their bytes.
using Abbild = QMap<QString, QByteArray>;
Abbild abbild(const QString& ordner) {
    Abbild a;
    for (const QString& n : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System))
        a[n] = Testumgebung::leseDatei(ordner + n);
    return a;
}

std::optional<QByteArray> eintrag(const Abbild& a, const QString& n) {
    return a.contains(n) ? std::optional<QByteArray>(a[n]) : std::nullopt;
}

// Each file is as before or as after a successful write (missing counts as a state); other files only
// where a power cut leaves them: temporaries of the write layer.
QStringList jedeDateiAltOderNeu(const Abbild& alt, const Abbild& neu, const Abbild& ist, bool beendet) {
    QStringList fehler;
    QStringList namen = alt.keys() + neu.keys() + ist.keys();
    namen.removeDuplicates();
    for (const QString& n : namen) {
        if (alt.contains(n) || neu.contains(n)) {
            if (eintrag(ist, n) != eintrag(alt, n) && eintrag(ist, n) != eintrag(neu, n))
                fehler << QStringLiteral("%1 neither old nor new (%2 bytes)").arg(n).arg(ist.value(n).size());
        } else if (!beendet || !Speichern::eigeneDatei(n)) {
            fehler << n + QStringLiteral(" left behind");
        }
    }
    return fehler;
}

QByteArray saetze(int anzahl, int faktor) {
    QByteArray b;
    for (int i = 1; i <= anzahl; ++i) b += Satz::kodiereWert(Wert::int16(qint16(i * faktor)));
    return b;
}

// Runs f(k) for k = 1..n, each in a child process of its own, several at once; their exit codes (-1 when
// a child was killed or hung).
QList<int> inKindprozessen(int n, const std::function<void(int k)>& f) {
    QList<int> codes(n + 1, -1);
    QHash<pid_t, int> laufend;
    int naechster = 1;
    QElapsedTimer uhr;
    uhr.start();
    while ((naechster <= n || !laufend.isEmpty()) && uhr.elapsed() < 60000) {
        while (naechster <= n && laufend.size() < 8) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                try {
                    f(naechster);
                } catch (...) {
                }
                ::_exit(0);
            }
            if (pid < 0) return codes;
            // The child draws its temporaries' names from a copy of this process's random generator: skip
            // past them, as a process of its own would draw others.
            QRandomGenerator::global()->discard(10000);
            laufend.insert(pid, naechster++);
        }
        for (auto it = laufend.begin(); it != laufend.end();) {
            int status = 0;
            if (::waitpid(it.key(), &status, WNOHANG) != it.key()) {
                ++it;
                continue;
            }
            codes[it.value()] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            it = laufend.erase(it);
        }
        ::usleep(500);
    }
    for (auto it = laufend.cbegin(); it != laufend.cend(); ++it) {
        ::kill(it.key(), SIGKILL);
        ::waitpid(it.key(), nullptr, 0);
    }
    return codes;
}

enum Schreiber { EineSatzdatei, ZweiSatzdateien, Konto, Mail, Geschichte };

struct Ergebnis {
    bool ok = false;
    QString text;  // the reason told, or for a mail what senden returned
};

}  // namespace

class TstAllesOderNichts : public QObject {
    Q_OBJECT
    // On a disk every sync takes milliseconds; the steps are many, and the hook stands in for the disk.
    QTemporaryDir tmp{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/kh-allesodernichts-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/kh-allesodernichts-XXXXXX")};
    int ablagen = 0;
    QString ablage;
    Abbild alt, neu;  // the writer's folder before and after a whole write
    std::unique_ptr<RichTextBox> box;

    // Try k works in a place of its own, so that every try can be prepared before any runs: a class for an
    // account, the recipient's account in a class for a mail, a folder for the other files. 0 is the whole write.
    static QString klasse(Schreiber s, int k) { return QStringLiteral("%1%2").arg(s == Mail ? 'm' : 'k').arg(k); }
    QString ordner(Schreiber s, int k) const {
        if (s == Konto) return ablage + QStringLiteral("Klassen/") + klasse(s, k) + QLatin1Char('/');
        if (s == Mail) return ablage + QStringLiteral("Klassen/") + klasse(s, k) + QStringLiteral("/Ben/");
        return ablage + QStringLiteral("dateien%1/").arg(k);
    }

    // A fresh store for the writer, and what it needs besides the files it writes.
    void einrichten(Schreiber s) {
        ablage = tmp.path() + QStringLiteral("/ablage%1/").arg(++ablagen);
        DatenablagePfad = ablage;
        QDir().mkpath(ablage + QStringLiteral("Klassen/1a"));
        Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/Leer.rtf"), vorlage());
        if (s == Mail) {
            // the sender, and the recipient whose account each try gets a copy of
            QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Anna")), KontoErgebnis::Angelegt);
            QCOMPARE(KinderKontoAnlegen(QStringLiteral("1a"), QStringLiteral("Ben")), KontoErgebnis::Angelegt);
            Testumgebung::schreibeDatei(ablage + QStringLiteral("Klassen/1a/Anna/Mail0.rtf"), annasMail());
        }
        if (s == Geschichte) {
            box = std::make_unique<RichTextBox>(QStringLiteral("rtfText"));
            box->setText(QStringLiteral("Es war einmal ein Drache."));
        }
    }

    void vorbereiten(Schreiber s, int k) {
        const QString o = ordner(s, k);
        switch (s) {
        case EineSatzdatei: Testumgebung::schreibeDatei(o + QStringLiteral("daten.lg2"), saetze(100, 1)); break;
        case ZweiSatzdateien:
            Testumgebung::schreibeDatei(o + QStringLiteral("a.lg3"), saetze(20, 2));
            Testumgebung::schreibeDatei(o + QStringLiteral("b.lg4"), saetze(30, 3));
            break;
        case Konto: QVERIFY(KlasseAnlegen(klasse(s, k))); break;
        case Mail: {
            const QString ben = ablage + QStringLiteral("Klassen/1a/Ben/");
            for (const QString& n : QDir(ben).entryList(QDir::Files | QDir::Hidden)) Testumgebung::schreibeDatei(o + n, Testumgebung::leseDatei(ben + n));
            Testumgebung::schreibeDatei(o + QStringLiteral("../Ben._"), QByteArray());
            break;
        }
        case Geschichte: Testumgebung::schreibeDatei(o + QStringLiteral("Text1.rtf"), vorlage()); break;
        }
    }

    Ergebnis schreiben(Schreiber s, int k) {
        const QString o = ordner(s, k);
        try {
            switch (s) {
            case EineSatzdatei: {
                // many records in one scope: more than one write of the layer
                Satzdatei d(o + QStringLiteral("daten.lg2"));
                for (int i = 1; i <= 9000; ++i) d.setWert(i, Wert::int16(qint16(i * 7)));
                break;
            }
            case ZweiSatzdateien: {
                Schreibvorgang v(o + QStringLiteral("a.lg3"));
                {
                    Satzdatei a(o + QStringLiteral("a.lg3"));
                    for (int i = 1; i <= 40; ++i) a.setWert(i, Wert::text(QStringLiteral("neu %1").arg(i)));
                }
                Satzdatei b(o + QStringLiteral("b.lg4"));
                b.setWert(30, Wert::int16(-1));
                break;
            }
            case Konto: {
                QString fehler;
                return {KinderKontoAnlegen(klasse(s, k), QStringLiteral("Anna"), &fehler) == KontoErgebnis::Angelegt, fehler};
            }
            case Mail: {
                const Postfach::Sendung e = Postfach::senden(QStringLiteral("1a"), QStringLiteral("Anna"), klasse(s, k), QStringLiteral("Ben"));
                static const char* namen[] = {"Verschickt", "Voll", "KeinKonto", "Fehler"};
                return {e.ergebnis == Postfach::Ergebnis::Verschickt, QString::fromLatin1(namen[int(e.ergebnis)])};
            }
            case Geschichte: return {box->SaveFile(o + QStringLiteral("Text1.rtf")), box->fehler()};
            }
        } catch (const LaufzeitFehler& e) {
            return {false, e.text()};
        }
        return {true, QString()};
    }

    // What is wrong after try k, which failed (beendet: whose process ended) at its step k.
    QStringList pruefen(Schreiber s, int k, bool beendet, const Ergebnis& e) {
        QStringList fehler;
        if (s == Konto) {
            if (!beendet && e.ok) fehler << QStringLiteral("reported success");
            return fehler + kontoPruefen(k, beendet, e);
        }
        const Abbild ist = abbild(ordner(s, k));
        if (!beendet && e.ok) fehler << QStringLiteral("reported success");
        if (!beendet && s != Mail && !e.text.contains(KeinPlatz)) fehler << QStringLiteral("reason: ") + e.text;
        if (!beendet && s == Geschichte && !e.text.contains(QStringLiteral("Text1.rtf"))) fehler << QStringLiteral("no file name: ") + e.text;
        fehler += jedeDateiAltOderNeu(alt, neu, ist, beendet);
        if (s == Mail && !beendet) {
            if (e.text != QLatin1String("Fehler")) fehler << QStringLiteral("sending gave ") + e.text;
            // Told it was not sent, the sender sends it again: a mail kept now would arrive twice.
            if (ist.contains(QStringLiteral("Mail1.rtf"))) fehler << QStringLiteral("failed, but the mail stays");
        }
        return fehler;
    }

    // Either the child is not listed and nothing of its account shows, or the account is complete; and
    // creating it again gives the complete account.
    QStringList kontoPruefen(int k, bool beendet, const Ergebnis& e) {
        QStringList fehler;
        if (!beendet && !e.text.contains(KeinPlatz)) fehler << QStringLiteral("reason: ") + e.text;
        const QString ko = ordner(Konto, k);
        const QString kind = QStringLiteral("Anna");
        const QStringList abw = Kontotabelle::abweichungen(ko, kind, vorlage());
        if (!abw.isEmpty()) {
            if (QFileInfo::exists(ko + kind + QStringLiteral("._"))) fehler << QStringLiteral("listed, but ") + abw.join(QStringLiteral("; "));
            // A process ended between the folder's appearing and its marker leaves the complete folder, unlisted.
            else if (QFileInfo::exists(ko + kind) && (!beendet || abw != QStringList{QStringLiteral("marker missing or not empty")}))
                fehler << QStringLiteral("folder left: ") + abw.join(QStringLiteral("; "));
        }
        for (const QString& n : QDir(ko).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (n != kind && n != kind + QStringLiteral("._") && n != QLatin1String(".kritzelhafen.sperre") && !(beendet && Speichern::eigeneDatei(n)))
                fehler << n + QStringLiteral(" left behind");
        QString grund;
        if (KinderKontoAnlegen(klasse(Konto, k), kind, &grund) == KontoErgebnis::Fehler) fehler << QStringLiteral("again: ") + grund;
        const QStringList danach = Kontotabelle::abweichungen(ko, kind, vorlage());
        if (!danach.isEmpty()) fehler << QStringLiteral("again: ") + danach.join(QStringLiteral("; "));
        return fehler;
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        Testumgebung::einrichten(tmp);
    }
    void cleanup() {
        Speichern::setFehlerhaken(0);
        box.reset();
    }

    // Processes are ended only before the first window exists: a child process of a program with windows
    // may hang. The story is saved from a window, so it is last and only fails.
    void jederSchritt_data() {
        QTest::addColumn<int>("schreiber");
        QTest::addColumn<bool>("beendet");
        const QList<QPair<Schreiber, const char*>> schreiber = {
            {EineSatzdatei, "record file, many records"},
            {ZweiSatzdateien, "two record files in one Schreibvorgang"},
            {Konto, "child's account"},
            {Mail, "mail sent"},
        };
        for (const auto& [s, name] : schreiber) {
            QTest::newRow((QByteArray(name) + ", disk full").constData()) << int(s) << false;
            QTest::newRow((QByteArray(name) + ", process ended").constData()) << int(s) << true;
        }
        QTest::newRow("story saved, disk full") << int(Geschichte) << false;
    }
    void jederSchritt() {
        QFETCH(int, schreiber);
        QFETCH(bool, beendet);
        const Schreiber s = Schreiber(schreiber);
        einrichten(s);
        vorbereiten(s, 0);
        if (QTest::currentTestFailed()) return;
        alt = abbild(ordner(s, 0));
        Speichern::setFehlerhaken(0);
        const Ergebnis ganz = schreiben(s, 0);
        QVERIFY2(ganz.ok, qPrintable(ganz.text));
        const int schritte = Speichern::schritteSeitHaken();
        neu = abbild(ordner(s, 0));
        QVERIFY(schritte > 0);
        if (s == Konto) KONTO_WIE_NEU(ordner(s, 0), QStringLiteral("Anna"), vorlage());
        else QVERIFY(alt != neu);
        if (s == Mail) QCOMPARE(neu.value(QStringLiteral("Mail1.rtf")), annasMail());

        for (int k = 1; k <= schritte; ++k) vorbereiten(s, k);
        QList<int> codes;
        int zeileOhneMail = 0;
        if (beendet) codes = inKindprozessen(schritte, [&](int k) {
            Speichern::setFehlerhaken(k, Fehlerart::Beenden);
            schreiben(s, k);
        });
        for (int k = 1; k <= schritte; ++k) {
            const QString schritt = QStringLiteral("step %1 of %2: ").arg(k).arg(schritte);
            Ergebnis e;
            if (beendet) {
                QVERIFY2(codes[k] == 86, qPrintable(schritt + QStringLiteral("exit code %1").arg(codes[k])));
            } else {
                Speichern::setFehlerhaken(k, Fehlerart::KeinPlatz);
                e = schreiben(s, k);
                Speichern::setFehlerhaken(0);
                for (int i = 1; i <= 255; ++i) QVERIFY2(!Datei::istOffen(i), "a failed write left a file number open");
            }
            const QStringList fehler = pruefen(s, k, beendet, e);
            QVERIFY2(fehler.isEmpty(), qPrintable(schritt + fehler.join(QStringLiteral(" | "))));
            if (s == Mail) {
                // The recipient's mailbox as it opens: the mail with its sender line and the new-mail notice, or
                // neither; a line left without its mail is cleared there.
                const QString ben = QStringLiteral("Ben");
                zeileOhneMail += !QFileInfo::exists(ordner(s, k) + QStringLiteral("Mail1.rtf")) && !Postfach::absender(klasse(s, k), ben, 1).isEmpty();
                const Postfach::Eingang eingang = Postfach::abholen(klasse(s, k), ben);
                const QString zeile = Postfach::absender(klasse(s, k), ben, 1);
                QVERIFY2(eingang.belegt[1] ? zeile == Postfach::absenderzeile(QStringLiteral("1a"), QStringLiteral("Anna")) && eingang.neu
                                           : zeile.isEmpty() && !eingang.neu,
                         qPrintable(schritt + QStringLiteral("mail there: %1, sender line \"%2\", new: %3").arg(eingang.belegt[1]).arg(zeile).arg(eingang.neu)));
            }
        }
        // The cut between the sender line and the mail was among the steps.
        if (s == Mail && beendet) QVERIFY(zeileOhneMail > 0);
    }
};

QTEST_MAIN(TstAllesOderNichts)
#include "tst_allesodernichts.moc"
