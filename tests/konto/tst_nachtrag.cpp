// Kept counts: a step that meets a folder held by another workstation, or a store that cannot be reached,
// is kept in a local file of the user, costs one wait per folder, is stored once the lock frees or the store
// is back (while the program idles, at its end or at the next start, also after a kill) and exactly once,
// only into the account it was kept for and only into a child's record file of its store, and many of them
// at a cost that grows with their number; a damaged local file loses nothing else.
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <csignal>
#include <sys/stat.h>

#include "konto/nachtrag.h"
#include "konto/satzdatei.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/warten.h"
#include "testumgebung.h"

// A real mouse and keyboard reach the program through the window system's queue, which the event loop empties
// only where it takes user input; QTest's events are delivered at once, past that queue. Qt exports the queue's
// entry points for its platform plugins, without installing their header.
class QWindowSystemInterface {
public:
    struct AsynchronousDelivery;
    template <typename Zustellung>
    static bool handleMouseEvent(QWindow* fenster, const QPointF& lokal, const QPointF& global, Qt::MouseButtons zustand,
                                 Qt::MouseButton knopf, QEvent::Type art, Qt::KeyboardModifiers tasten, Qt::MouseEventSource quelle);
    template <typename Zustellung>
    static bool handleKeyEvent(QWindow* fenster, QEvent::Type art, int taste, Qt::KeyboardModifiers tasten, const QString& text,
                               bool wiederholt, ushort anzahl);
};

namespace {
// A click on w and a key typed into window, queued as the window system queues them.
void klickEinreihen(QWidget* w) {
    QWindow* fenster = w->window()->windowHandle();
    const QPointF lokal = w->mapTo(w->window(), w->rect().center());
    const QPointF global = w->mapToGlobal(w->rect().center());
    for (const auto& [art, zustand] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                       std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}})
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            fenster, lokal, global, zustand, Qt::LeftButton, art, Qt::NoModifier, Qt::MouseEventNotSynthesized);
}
void tasteEinreihen(QWindow* fenster, int taste, const QString& text) {
    for (QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(fenster, art, taste, Qt::NoModifier, text, false, 1);
}

// Two kinds of step: one adds to record 1, one sets it (its order matters).
Nachtrag::Werte zaehlenSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei d(datei);
    d.setInt16(1, qint16(d.int16(1) + Nachtrag::zahl(werte, "dazu", 1, 100)));
    return {};
}
const Nachtrag::Art Zaehlen("Test.Zaehlen", zaehlenSchritt);

Nachtrag::Werte setzenSchritt(const QString& datei, const Nachtrag::Werte& werte) {
    Satzdatei(datei).setInt16(1, qint16(Nachtrag::zahl(werte, "wert", 1, 100)));
    return {};
}
const Nachtrag::Art Setzen("Test.Setzen", setzenSchritt);

int satz1(const QString& datei) { return QFileInfo::exists(datei) ? Satzdatei(datei).int16(1) : 0; }

// One kept step as a local file holds it; konto only where given.
QByteArray schritt(const QString& id, const QString& datei, int dazu, const std::optional<QString>& konto = std::nullopt) {
    QByteArray s = "{\"id\":\"" + id.toUtf8() + "\",\"art\":\"Test.Zaehlen\",\"datei\":\"" + datei.toUtf8() +
                   "\",\"werte\":{\"dazu\":" + QByteArray::number(dazu) + "}";
    if (konto) s += ",\"konto\":\"" + konto->toUtf8() + "\"";
    return s + "}";
}
QByteArray schritte(const QList<QByteArray>& l) { return "{\"schritte\":[" + l.join(',') + "]}"; }

// Another program of this user (the test run again): keeps one step for a held folder (datei), or (datei "-")
// takes over what ended programs kept; says how many it keeps. At the line "ende" it ends as the program does
// (one more try) and says how many stay kept; otherwise it stays until it is killed.
int andererPlatz(int argc, char** argv, const QString& datei) {
    QApplication app(argc, argv);
    Meldung::testModus(true);
    // Files untouched for a minute count as another computer's ended program's: far beyond a slow start.
    Warten::setZeitfaktor(0.1);
    if (datei == QLatin1String("-")) Nachtrag::aufbewahrteUebernehmen();
    else Zaehlen.ausfuehren(datei, {{QStringLiteral("dazu"), 1}});
    std::printf("KH-NACHTRAG %d\n", Nachtrag::anzahl());
    std::fflush(stdout);
    for (std::string zeile; std::getline(std::cin, zeile);) {
        if (zeile != "ende") continue;
        Formular::alleArbeitSichern();
        std::printf("KH-ENDE %d\n", Nachtrag::anzahl());
        std::fflush(stdout);
        break;
    }
    return 0;
}

// A start that takes over what ended programs kept and stores it at its end, ended (as by a power cut) at step
// `wie` of the write layer (the take-over's writes counted); with "meldung", while the first message is open.
int nachholenBisZumAbbruch(int argc, char** argv, const QString& wie) {
    QApplication app(argc, argv);
    const bool beiMeldung = wie == QLatin1String("meldung");
    Meldung::testModus(!beiMeldung);
    Warten::setZeitfaktor(0.01);
    QTimer meldungOffen;
    QObject::connect(&meldungOffen, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget()) ::_exit(86);
    });
    if (beiMeldung) meldungOffen.start(1);
    else Speichern::setFehlerhaken(wie.toInt(), Speichern::Fehlerart::Beenden);
    Nachtrag::aufbewahrteUebernehmen();
    Formular::alleArbeitSichern();
    Speichern::setFehlerhaken(0);
    return 0;
}
// A start on a home folder without a lock service that takes over what ended programs kept and stores it,
// stopped (as a computer that sleeps) at write k of its passes; continued, it goes on and ends. 86: it was stopped.
int schlafen(int argc, char** argv, int k) {
    QApplication app(argc, argv);
    Meldung::testModus(true);
    Warten::setZeitfaktor(0.01);
    Nachtrag::aufbewahrteUebernehmen();
    Speichern::setFehlerhaken(k, Speichern::Fehlerart::Anhalten);
    Formular::alleArbeitSichern();
    const bool angehalten = Speichern::schritteSeitHaken() >= k;
    Speichern::setFehlerhaken(0);
    return angehalten ? 86 : 0;
}

// Whether the process is stopped (a signal), read from its state.
bool angehalten(pid_t prozess) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(prozess));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = f.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2, 1) == "T";
}

// A child's folder's list of stored steps as a pass writes it: entries of program, pass, time and ids.
struct Listeneintrag {
    QString von;
    qint64 zeit;
    QStringList ids;
};
QByteArray liste(const QList<Listeneintrag>& eintraege) {
    QJsonArray a;
    for (const Listeneintrag& e : eintraege)
        a.append(QJsonObject{{QStringLiteral("von"), e.von}, {QStringLiteral("lauf"), 1}, {QStringLiteral("zeit"), double(e.zeit)},
                             {QStringLiteral("ids"), QJsonArray::fromStringList(e.ids)}, {QStringLiteral("offen"), QJsonArray()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("laeufe"), a}}).toJson(QJsonDocument::Compact);
}
QStringList listeVon(const QString& kontoordner) {
    QStringList von;
    const QByteArray inhalt = Testumgebung::leseDatei(kontoordner + QStringLiteral("/.kritzelhafen.nachtrag"));
    for (const QJsonValue& v : QJsonDocument::fromJson(inhalt).object().value(QStringLiteral("laeufe")).toArray())
        von << v.toObject().value(QStringLiteral("von")).toString();
    return von;
}
}  // namespace

class TstNachtrag : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    QString lokal() const { return tmp.path() + QStringLiteral("/lokal/Kritzelhafen/Aufbewahrt"); }
    // A child's folder in a store of its own below tmp: "<tmp>/<ablage>/Klassen/1a/<kind>" (kept steps are
    // stored only into a child's record file of a store's shape).
    QString ordner(const QString& ablage, const QString& kind = QStringLiteral("Ben")) {
        const QString o = tmp.path() + QLatin1Char('/') + ablage + QStringLiteral("/Klassen/1a/") + kind;
        QDir().mkpath(o);
        return o;
    }
    // What a program of this user left when it ended: its local file.
    void hinterlassen(const QString& name, const QByteArray& inhalt) {
        Testumgebung::schreibeDatei(lokal() + QLatin1Char('/') + name + QStringLiteral(".json"), inhalt);
    }
    // Another program of this user (andererPlatz), started; with ohneSperre on a home folder whose locks fail
    // (ENOLCK), as on a share without a lock service.
    std::unique_ptr<Testumgebung::Kindprozess> platz(const QString& datei, bool ohneSperre, const char* variable = "KH_NACHTRAG_PLATZ") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(variable), datei);
        if (ohneSperre) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KH_OHNESPERRE));
            env.insert(QStringLiteral("KH_OHNESPERRE_IN"), QStringLiteral("/Kritzelhafen/Aufbewahrt/"));
            // An address-checked build: its run-time is not the first library then.
            env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        }
        return std::make_unique<Testumgebung::Kindprozess>(QCoreApplication::applicationFilePath(), env);
    }
    // A program of another computer left its files (a journal of the lines given), last touched at zeit.
    void fremdLiegenLassen(const QString& name, const QByteArray& journal, const QDateTime& zeit) {
        const QString basis = lokal() + QLatin1Char('/') + name;
        Testumgebung::schreibeDatei(basis + QStringLiteral(".sperre"), "kritzelhafen 0f0f0f0f-0000-4000-8000-000000000000 4242 17\n");
        Testumgebung::schreibeDatei(basis + QStringLiteral(".aufbewahrt"), journal);
        for (const char* endung : {".sperre", ".aufbewahrt"}) {
            QFile f(basis + QLatin1String(endung));
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(zeit, QFileDevice::FileModificationTime));
        }
    }
    QByteArray beenden(Testumgebung::Kindprozess& p) {
        p.schreiben("ende\n");
        const QByteArray a = p.antwort("KH-ENDE ");
        p.eingabeSchliessen();
        p.warten(10000);
        return a;
    }
    // How often each id is in the set-aside files, which are removed.
    QHash<QByteArray, int> beiseiteZaehlen() {
        QHash<QByteArray, int> ids;
        for (const QString& name : QDir(lokal()).entryList({QStringLiteral("*.beiseite")})) {
            const QByteArray inhalt = Testumgebung::leseDatei(lokal() + QLatin1Char('/') + name);
            for (const QJsonValue& v : QJsonDocument::fromJson(inhalt).object().value(QStringLiteral("schritte")).toArray())
                ++ids[v.toObject().value(QStringLiteral("id")).toString().toUtf8()];
            QFile::remove(lokal() + QLatin1Char('/') + name);
        }
        return ids;
    }
    // The local files left after a kill, which are removed: all but the temporary file of a write the kill cut off
    // (the write layer's clean-up takes those a day later).
    QStringList lokalUebrig() {
        QStringList uebrig = Testumgebung::dateienUnter(lokal());
        uebrig.removeIf([](const QString& name) { return Speichern::vorlaeufig(name); });
        QDir(lokal()).removeRecursively();
        return uebrig;
    }
    // Bytes this process has handed to write() so far.
    static qint64 geschrieben() {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& zeile : io.readAll().split('\n'))
            if (zeile.startsWith("wchar:")) return zeile.mid(6).trimmed().toLongLong();
        return -1;
    }

    // The set-aside file's content, removed; "" when there is none.
    QByteArray beiseiteHolen() {
        const QStringList l = QDir(lokal()).entryList({QStringLiteral("*.beiseite")});
        if (l.size() != 1) return QByteArray();
        const QByteArray inhalt = Testumgebung::leseDatei(lokal() + QLatin1Char('/') + l.first());
        QFile::remove(lokal() + QLatin1Char('/') + l.first());
        return inhalt;
    }

private slots:
    void initTestCase() { Testumgebung::einrichten(tmp); }
    void init() { Meldung::protokollLeeren(); }
    void cleanup() { QCOMPARE(Nachtrag::anzahl(), 0); }

    // Kept in the local file while the folder is held, stored by the idle program once the lock frees, and
    // only once; the local file goes with the last kept step.
    void gespeichertSobaldFrei() {
        const QString p = ordner(QStringLiteral("frei")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 2}}));
        QCOMPARE(Nachtrag::anzahl(), 1);
        const QStringList dateien = QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")});
        QCOMPARE(dateien.size(), 1);
        QVERIFY(Testumgebung::leseDatei(lokal() + QLatin1Char('/') + dateien.first()).contains("Test.Zaehlen"));
        Nachtrag::nachholen();  // still held: one try, kept
        QCOMPARE(Nachtrag::anzahl(), 1);
        QCOMPARE(satz1(p), 0);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);  // no further step, no door: the program idles
        QCOMPARE(satz1(p), 2);
        Formular::alleArbeitSichern();
        Nachtrag::nachholen();
        QCOMPARE(satz1(p), 2);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // Three steps for a held folder cost one wait: the later ones are kept at once, behind the first, and
    // all are stored in their order once it is free.
    void eineWartezeitJeOrdner() {
        const QString p = ordner(QStringLiteral("drei")) + QStringLiteral("/Ben.lg5");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        const int vorher = Nachtrag::vergeblicheWartezeiten();
        Speichern::sperrzaehlerNullen();
        for (int wert = 1; wert <= 3; ++wert) QVERIFY(!Setzen.ausfuehren(p, {{QStringLiteral("wert"), wert}}));
        QCOMPARE(Nachtrag::vergeblicheWartezeiten() - vorher, 1);
        // The later two tried the lock too (a pass each), without a wait.
        QCOMPARE(Speichern::sperrzaehler().versuche, 3);
        QCOMPARE(Speichern::sperrzaehler().gewartet, 1);
        QCOMPARE(Nachtrag::anzahl(), 3);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
    }

    // A kind's name that another kind has already ends the program before main, with a message that names
    // it: no exercise's kept steps are stored by another's step. A free name is registered.
    void doppelteArt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vergeben");
        QTest::newRow("taken") << QStringLiteral("Test.Zaehlen") << true;
        QTest::newRow("free") << QStringLiteral("Test.Frei") << false;
    }
    void doppelteArt() {
        QFETCH(QString, name);
        QFETCH(bool, vergeben);
        const Testumgebung::Ausgang aus = Testumgebung::nochEinmal("KH_NACHTRAG_ART", name);
        QVERIFY2(vergeben ? aus.abgebrochen : aus.code == 0, aus.fehler.constData());
        QCOMPARE(QString::fromUtf8(aus.fehler).contains(QStringLiteral("„%1“").arg(name)), vergeben);
    }

    // The program's end tries once more and then says in one message, for all visits, that the results stay
    // on this computer, with the reason and without asking anybody to try again.
    void amEndeEineMeldung() {
        const QString p = ordner(QStringLiteral("ende")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        for (int i = 0; i < 3; ++i) Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 1}});
        Formular::alleArbeitSichern();
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse konnten noch nicht gespeichert werden.\n")) &&
                     text.contains(QStringLiteral("auf diesem Computer aufbewahrt")) && !text.contains(QStringLiteral("Bitte versuchen")),
                 qPrintable(text));
        QCOMPARE(Nachtrag::anzahl(), 3);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
    }

    // Another program of this user keeps a step and is killed: while it runs its local file is its own, and
    // the next start stores the step, once.
    void nachAbbruchBeimNaechstenStart() {
        const QString p = ordner(QStringLiteral("abbruch")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        const std::unique_ptr<Testumgebung::Kindprozess> anderePlatz = platz(p, false);
        QCOMPARE(anderePlatz->antwort("KH-NACHTRAG "), QByteArray("1"));
        Nachtrag::aufbewahrteUebernehmen();  // a start meanwhile leaves it alone
        QCOMPARE(Nachtrag::anzahl(), 0);
        anderePlatz->toeten();
        QVERIFY(anderePlatz->warten(10000));
        anderer.reset();
        QCOMPARE(satz1(p), 0);
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(satz1(p), 1);
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 1);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // One account on two workstations, its home folder on a share without a lock service: no lock file can be
    // locked. Another program's kept step is taken over only once that program has ended (on this computer its
    // process is gone; from another computer, its files untouched for long); while it runs it is its own. Each
    // visit is stored once, and none is lost: what stays is stored by a later start.
    void ohneSperrdienst_data() {
        QTest::addColumn<QString>("anderer");  // "laeuft", "beendet", or another computer's files: "frisch", "alt"
        QTest::addColumn<int>("uebernommen");
        QTest::newRow("other program running") << QStringLiteral("laeuft") << 0;
        QTest::newRow("other program killed") << QStringLiteral("beendet") << 1;
        QTest::newRow("other computer's files touched now") << QStringLiteral("frisch") << 0;
        QTest::newRow("other computer's files untouched for five minutes") << QStringLiteral("fuenf") << 0;
        QTest::newRow("other computer's files untouched for a day") << QStringLiteral("alt") << 1;
    }
    void ohneSperrdienst() {
        QFETCH(QString, anderer);
        QFETCH(int, uebernommen);
        const QString p = ordner(QStringLiteral("ohneSperre/") + anderer) + QStringLiteral("/Ben.lg9");
        auto halter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(halter->gehalten());
        std::unique_ptr<Testumgebung::Kindprozess> erster;
        if (anderer == QLatin1String("laeuft") || anderer == QLatin1String("beendet")) {
            erster = platz(p, true);
            QCOMPARE(erster->antwort("KH-NACHTRAG "), QByteArray("1"));
            if (anderer == QLatin1String("beendet")) {
                erster->toeten();
                QVERIFY(erster->warten(10000));
                erster.reset();
            }
        } else {
            // Five program minutes (the other program's time scale is 0.1): a sleep shorter than the ten that count.
            const QDateTime zeit = anderer == QLatin1String("alt")    ? QDateTime::currentDateTime().addDays(-1)
                                   : anderer == QLatin1String("fuenf") ? QDateTime::currentDateTime().addSecs(-30)
                                                                      : QDateTime::currentDateTime();
            fremdLiegenLassen(QStringLiteral("4242-fremd"), schritt(QStringLiteral("1"), p, 1) + '\n', zeit);
        }
        const std::unique_ptr<Testumgebung::Kindprozess> zweiter = platz(QStringLiteral("-"), true);
        QCOMPARE(zweiter->antwort("KH-NACHTRAG "), QByteArray::number(uebernommen));
        halter.reset();
        if (erster) QCOMPARE(beenden(*erster), QByteArray("0"));
        QCOMPARE(beenden(*zweiter), QByteArray("0"));
        Nachtrag::aufbewahrteUebernehmen();  // what another computer still keeps
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 1);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A journal as an ended program leaves it: its done lines count, a last line that a power cut cut off while it
    // was appended never counted, and a line that is not one in its middle makes the file damaged (set aside, said).
    void journalGelesen_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("gespeichert");
        QTest::addColumn<bool>("beschaedigt");
        const QByteArray eins = schritt(QStringLiteral("1"), QStringLiteral("@P@"), 1), zwei = schritt(QStringLiteral("2"), QStringLiteral("@P@"), 2);
        QTest::newRow("steps and a done line") << eins + '\n' + zwei + "\n{\"erledigt\":[\"1\"]}\n" << 2 << false;
        QTest::newRow("last line cut off") << eins + '\n' + zwei.left(30) << 1 << false;
        QTest::newRow("done line cut off") << eins + '\n' + zwei + "\n{\"erledigt\":[\"1\"" << 3 << false;
        QTest::newRow("damaged line") << eins + "\n{\"id\":\n" + zwei + '\n' << 0 << true;
    }
    void journalGelesen() {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, gespeichert);
        QFETCH(bool, beschaedigt);
        const QString p = ordner(QStringLiteral("journal/") + QString::fromLatin1(QTest::currentDataTag())) + QStringLiteral("/Ben.lg9");
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/4244-beendet.aufbewahrt"), inhalt.replace("@P@", p.toUtf8()));
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), gespeichert);
        QCOMPARE(Meldung::protokoll().size(), beschaedigt ? 1 : 0);
        const QString kaputt = lokal() + QStringLiteral("/4244-beendet.aufbewahrt.beschädigt");
        QCOMPARE(QFile::exists(kaputt), beschaedigt);
        QFile::remove(kaputt);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A program that slept longer than another start waits for it (a suspended computer, no lock service) finds
    // its journal taken by that start: it drops what was in it, and the step is stored once, by the other.
    void journalGenommen() {
        const QString p = ordner(QStringLiteral("genommen")) + QStringLiteral("/Ben.lg9");
        auto halter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(halter->gehalten());
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 1}}));
        const QStringList journale = QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")});
        QCOMPARE(journale.size(), 1);
        // As the other start claims it; that one is killed before it stores it.
        QVERIFY(QFile::rename(lokal() + QLatin1Char('/') + journale.first(), lokal() + QStringLiteral("/4243-nimmt.uebernahme")));
        halter.reset();
        Nachtrag::nachholen();
        QCOMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 0);
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 1);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A kill at every point of a start's take-over and pass (each step of the write layer: its own journal, the
    // staged record files, the child's folder's list of stored steps, the renames, the journal's line): the next
    // start stores each kept step exactly once, and no staged file stays in the child's folder.
    void abbruchBeimSpeichern() {
        for (int k = 1;; ++k) {
            QVERIFY2(k < 100, "Der Durchgang endet nicht.");
            const QString konto = ordner(QStringLiteral("abbruch/%1").arg(k));
            const QString a = konto + QStringLiteral("/Ben.lg9"), b = konto + QStringLiteral("/Ben.lg8");
            hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), a, 1), schritt(QStringLiteral("2"), b, 4),
                                                             schritt(QStringLiteral("3"), a, 2)}));
            const Testumgebung::Ausgang aus = Testumgebung::nochEinmal("KH_NACHTRAG_ABBRUCH", QString::number(k));
            QVERIFY2(!aus.abgebrochen && (aus.code == 0 || aus.code == 86), aus.fehler.constData());
            Nachtrag::aufbewahrteUebernehmen();
            QTRY_COMPARE(Nachtrag::anzahl(), 0);
            const QString wo = QStringLiteral("ended at step %1: %2 and %3").arg(k).arg(satz1(a)).arg(satz1(b));
            QVERIFY2(satz1(a) == 3 && satz1(b) == 4, qPrintable(wo));
            QCOMPARE(QDir(konto).entryList({Speichern::vorlaeufigMuster(QStringLiteral("*"))}, QDir::Files | QDir::Hidden), QStringList());
            QCOMPARE(lokalUebrig(), QStringList());
            QVERIFY(Meldung::protokoll().isEmpty());
            if (aus.code == 0) break;  // the pass ran whole: every point before was a kill
        }
    }

    // A step for an account made again is set aside once, whatever point a kill comes at: a step of writing the
    // set-aside file or the journal's line, or while the message is open. One copy; its message at most once more.
    void beiseiteEinmal() {
        for (int k = 0;; ++k) {  // 0: killed while the message is open
            QVERIFY2(k < 100, "Der Durchgang endet nicht.");
            const QString konto = ordner(QStringLiteral("beiseite/%1").arg(k));
            const QString p = konto + QStringLiteral("/Ben.lg9");
            Testumgebung::schreibeDatei(konto + QStringLiteral("/.kritzelhafen.konto"), "b2");
            hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), p, 3, QStringLiteral("a1")),
                                                             schritt(QStringLiteral("2"), p, 4, QStringLiteral("a1"))}));
            const Testumgebung::Ausgang aus =
                Testumgebung::nochEinmal("KH_NACHTRAG_ABBRUCH", k == 0 ? QStringLiteral("meldung") : QString::number(k));
            QVERIFY2(!aus.abgebrochen && (aus.code == 0 || aus.code == 86), aus.fehler.constData());
            QVERIFY2(k > 0 || aus.code == 86, "Keine Meldung.");
            Nachtrag::aufbewahrteUebernehmen();
            QTRY_COMPARE(Nachtrag::anzahl(), 0);
            const QHash<QByteArray, int> ids = beiseiteZaehlen();
            QVERIFY2(ids == (QHash<QByteArray, int>{{"1", 1}, {"2", 1}}),
                     qPrintable(QStringLiteral("ended at step %1: %2 and %3 copies").arg(k).arg(ids.value("1")).arg(ids.value("2"))));
            QVERIFY(Meldung::protokoll().size() <= 1);
            Meldung::protokollLeeren();
            QCOMPARE(satz1(p), 0);
            QCOMPARE(lokalUebrig(), QStringList());
            if (k > 0 && aus.code == 0) break;
        }
    }

    // What storing kept steps writes grows with their number: each pass writes what it stored (the record files,
    // the folder's list, a line of the journal), never the whole rest (that grew with the square of their number).
    void schreibmengeWaechstMitDerZahl() {
        QList<double> jeSchritt;
        for (int n : {250, 1000}) {
            const QString a = ordner(QStringLiteral("menge%1").arg(n), QStringLiteral("Anna")) + QStringLiteral("/Anna.lg9");
            const QString b = ordner(QStringLiteral("menge%1").arg(n)) + QStringLiteral("/Ben.lg9");
            QList<QByteArray> l;
            for (int i = 0; i < n; ++i) l << schritt(QString::number(i + 1), i % 4 ? a : b, 1);
            hinterlassen(QStringLiteral("vorher"), schritte(l));
            const qint64 vorher = geschrieben();
            Nachtrag::aufbewahrteUebernehmen();
            QTRY_COMPARE_WITH_TIMEOUT(Nachtrag::anzahl(), 0, 90000);
            jeSchritt << double(geschrieben() - vorher) / n;
            QCOMPARE(satz1(a) + satz1(b), n);
        }
        QVERIFY2(jeSchritt.at(0) > 0 && jeSchritt.at(1) < 1.5 * jeSchritt.at(0),
                 qPrintable(QStringLiteral("%1 and %2 bytes a step").arg(jeSchritt.at(0)).arg(jeSchritt.at(1))));
    }

    // A home folder that takes no file (full): said once, the kept steps wait in memory and are stored once the
    // lock frees.
    void lokalVoll() {
        const QString p = ordner(QStringLiteral("voll")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        for (int dazu : {2, 3}) {
            Speichern::setFehlerhaken(1, Speichern::Fehlerart::KeinPlatz);  // the local file's first step
            QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), dazu}}));
            Speichern::setFehlerhaken(0);
        }
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse, die auf die Datenablage warten, lassen sich auf diesem Computer nicht "
                                                "aufbewahren.\nAuf dem Datenträger ist kein Platz mehr frei.")),
                 qPrintable(text));
        QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")}), QStringList());
        QCOMPARE(Nachtrag::anzahl(), 2);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 5);
        QCOMPARE(Meldung::protokoll().size(), 1);
    }

    // A step stored while another stays kept: when the local file cannot be rewritten without the stored one, the
    // file goes, so that no next start stores that step a second time; the other waits in memory.
    void lokalNachDemSpeichernNichtNeu() {
        // Two steps kept for two held folders, one of them freed, and a pass: with haken, the write layer's step
        // that fails. The pass ends with the journal's line for the stored step: its open, write and sync.
        int schritte = 0;
        const auto durchgang = [&](const QString& name, int haken) {
            const QString gehalten = ordner(name + QStringLiteral("/bleibt")) + QStringLiteral("/Ben.lg9");
            const QString frei = ordner(name + QStringLiteral("/wirdFrei")) + QStringLiteral("/Ben.lg9");
            auto ersterHalter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(gehalten).path());
            auto zweiterHalter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(frei).path());
            QVERIFY(ersterHalter->gehalten() && zweiterHalter->gehalten());
            QVERIFY(!Zaehlen.ausfuehren(gehalten, {{QStringLiteral("dazu"), 2}}));
            QVERIFY(!Zaehlen.ausfuehren(frei, {{QStringLiteral("dazu"), 3}}));
            QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")}).size(), 1);
            zweiterHalter.reset();
            Speichern::setFehlerhaken(haken, Speichern::Fehlerart::KeinPlatz);
            Nachtrag::nachholen();
            schritte = Speichern::schritteSeitHaken();
            QCOMPARE(satz1(frei), 3);
            QCOMPARE(Nachtrag::anzahl(), 1);
            if (haken > 0) QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")}), QStringList());
            ersterHalter.reset();
            QTRY_COMPARE(Nachtrag::anzahl(), 0);
            QCOMPARE(satz1(gehalten), 2);
            QCOMPARE(satz1(frei), 3);
        };
        durchgang(QStringLiteral("probe"), 0);
        if (QTest::currentTestFailed()) return;
        durchgang(QStringLiteral("voll"), schritte - 2);  // the journal's open, after the store
        Speichern::setFehlerhaken(0);
    }

    // Kept for a store that is not there at the next start (a share not mounted yet, a moved store): they wait,
    // saying nothing, until its classes' folder is there. Then they are stored; or, with the store there and
    // the account not, set aside and said.
    void ablageNichtDa_data() {
        QTest::addColumn<bool>("kontoDa");
        QTest::newRow("share mounted later") << true;
        QTest::newRow("store there, account gone") << false;
    }
    void ablageNichtDa() {
        QFETCH(bool, kontoDa);
        const QString ablage = tmp.path() + (kontoDa ? QStringLiteral("/netz1") : QStringLiteral("/netz2"));
        const QString p = ablage + QStringLiteral("/Klassen/1a/Anna/Anna.lg9");
        hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), p, 4)}));
        Nachtrag::aufbewahrteUebernehmen();
        for (int durchgang = 0; durchgang < 3; ++durchgang) Nachtrag::nachholen();
        QCOMPARE(Nachtrag::anzahl(), 1);
        QVERIFY(Meldung::protokoll().isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(kontoDa ? p : ablage + QStringLiteral("/Klassen/1a/")).path()));
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        if (kontoDa) {
            QCOMPARE(satz1(p), 4);
            QVERIFY(Meldung::protokoll().isEmpty());
        } else {
            QCOMPARE(Meldung::protokoll().size(), 1);
            const QString text = Meldung::protokoll().first().text;
            QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\nDas Konto „%1/Klassen/1a/Anna“, "
                                                    "für das sie aufbewahrt wurden, gibt es nicht mehr: Der Ordner fehlt.\nSie liegen "
                                                    "beiseite in „")
                                         .arg(ablage)),
                     qPrintable(text));
            QVERIFY(beiseiteHolen().contains(p.toUtf8()));
            QVERIFY(!QFileInfo::exists(p));
        }
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A named pipe as the account's identity file (any account of the store's group can make one) holds neither
    // the start nor the passes that store.
    void kennungAlsRohr() {
        const QString konto = ordner(QStringLiteral("rohr/Ben"));
        const QString p = konto + QStringLiteral("/Ben.lg9");
        const QString kennung = konto + QStringLiteral("/.kritzelhafen.konto");
        QCOMPARE(::mkfifo(QFile::encodeName(kennung).constData(), 0660), 0);
        hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), p, 3, QStringLiteral("a1"))}));
        {
            Testumgebung::Wachhund w("kept counts stored at a start, a named pipe as the identity file");
            Nachtrag::aufbewahrteUebernehmen();
            for (int durchgang = 0; durchgang < 3; ++durchgang) Nachtrag::nachholen();
            Formular::alleArbeitSichern();
        }
        // Read like a damaged identity file: the account goes by its name, and the pipe stays as it was.
        QCOMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
        QVERIFY(Meldung::protokoll().isEmpty());
        struct ::stat st;
        QVERIFY(::lstat(QFile::encodeName(kennung).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    // A kept step goes only to the account it was kept for: the identity of the folder it had then (none for an
    // account made before accounts had one), against the one the folder has now. Local files of older versions
    // carry none and go by the name, as before.
    void nurInsEigeneKonto_data() {
        QTest::addColumn<std::optional<QString>>("behalten");
        QTest::addColumn<QString>("jetzt");  // the folder's identity file; "" none
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("same account") << std::optional<QString>(QStringLiteral("a1")) << QStringLiteral("a1") << true;
        QTest::newRow("deleted and made again") << std::optional<QString>(QStringLiteral("a1")) << QStringLiteral("b2") << false;
        QTest::newRow("identity file gone") << std::optional<QString>(QStringLiteral("a1")) << QString() << true;
        QTest::newRow("old account") << std::optional<QString>(QString()) << QString() << true;
        QTest::newRow("old account made again") << std::optional<QString>(QString()) << QStringLiteral("b2") << false;
        QTest::newRow("older version's file") << std::optional<QString>() << QStringLiteral("b2") << true;
    }
    void nurInsEigeneKonto() {
        QFETCH(std::optional<QString>, behalten);
        QFETCH(QString, jetzt);
        QFETCH(bool, gespeichert);
        const QString konto = ordner(QStringLiteral("konto/") + QString::fromLatin1(QTest::currentDataTag()));
        const QString p = konto + QStringLiteral("/Ben.lg9");
        if (!jetzt.isEmpty()) Testumgebung::schreibeDatei(konto + QStringLiteral("/.kritzelhafen.konto"), jetzt.toUtf8());
        hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), p, 3, behalten), schritt(QStringLiteral("2"), p, 4, behalten)}));
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), gespeichert ? 7 : 0);
        QCOMPARE(Meldung::protokoll().size(), gespeichert ? 0 : 1);
        if (!gespeichert) {
            QVERIFY2(Meldung::protokoll().first().text.contains(QStringLiteral("wurde gelöscht und neu angelegt")),
                     qPrintable(Meldung::protokoll().first().text));
            const QByteArray beiseite = beiseiteHolen();
            QVERIFY(beiseite.contains("\"id\":\"1\"") && beiseite.contains("\"id\":\"2\""));
        }
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A step kept at a held folder records the identity the folder has; when the account is deleted and made
    // again before the lock frees, the step is set aside and the new account keeps its own counts.
    void behaltenMitKennung() {
        const QString konto = ordner(QStringLiteral("kennung"));
        const QString p = konto + QStringLiteral("/Ben.lg9");
        Testumgebung::schreibeDatei(konto + QStringLiteral("/.kritzelhafen.konto"), "a1");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(konto);
        QVERIFY(anderer->gehalten());
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 2}}));
        const QStringList dateien = QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")});
        QCOMPARE(dateien.size(), 1);
        QVERIFY(Testumgebung::leseDatei(lokal() + QLatin1Char('/') + dateien.first()).contains("\"konto\":\"a1\""));
        QVERIFY(QDir().rename(konto, konto + QStringLiteral("-geloescht")));
        QVERIFY(QDir().mkpath(konto));
        Testumgebung::schreibeDatei(konto + QStringLiteral("/.kritzelhafen.konto"), "b2");
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 0);
        QCOMPARE(satz1(konto + QStringLiteral("-geloescht/Ben.lg9")), 0);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY(beiseiteHolen().contains("\"konto\":\"a1\""));
    }

    // The account is there, its identity file is not what an account's making wrote (deleted, emptied, damaged,
    // left out by a restore with `cp -r dir/*`, unreadable): the step kept for it is stored by the name, as
    // for an account made before identities, and nobody is told it was deleted and made again.
    void kennungVerloren_data() {
        QTest::addColumn<QString>("fall");
        for (const char* fall : {"deleted", "emptied", "damaged bytes", "cp -r restore without dot files", "unreadable"})
            QTest::newRow(fall) << QString::fromLatin1(fall);
    }
    void kennungVerloren() {
        QFETCH(QString, fall);
        const QString konto = ordner(QStringLiteral("verloren/") + fall);
        const QString p = konto + QStringLiteral("/Ben.lg9");
        const QString kennung = konto + QStringLiteral("/.kritzelhafen.konto");
        Testumgebung::schreibeDatei(kennung, "a1");
        Satzdatei(p).setInt16(1, 1);
        hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("1"), p, 3, QStringLiteral("a1"))}));
        if (fall == QLatin1String("deleted")) QVERIFY(QFile::remove(kennung));
        if (fall == QLatin1String("emptied")) Testumgebung::schreibeDatei(kennung, "");
        if (fall == QLatin1String("damaged bytes")) Testumgebung::schreibeDatei(kennung, QByteArray("\xe1\x00\x9f\x13", 4));
        if (fall.startsWith(QLatin1String("cp -r"))) {
            QVERIFY(QDir().rename(konto, konto + QStringLiteral(".sicherung")));
            QVERIFY(QDir().mkdir(konto));
            for (const QString& n : QDir(konto + QStringLiteral(".sicherung")).entryList(QDir::Files))  // `*` leaves out dot files
                QVERIFY(QFile::copy(konto + QStringLiteral(".sicherung/") + n, konto + QLatin1Char('/') + n));
        }
        if (fall == QLatin1String("unreadable")) {
            QVERIFY(QFile::remove(kennung));
            QVERIFY(QDir().mkdir(kennung));  // open() fails, root or not
        }
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 4);
        QCOMPARE(Meldung::protokoll().size(), 0);
        QCOMPARE(QDir(lokal()).entryList({QStringLiteral("*.beiseite")}), QStringList());
    }

    // A kept step is stored only into a child's record file of its store's shape, found in any letter case; a
    // local file that names anything else (outside input) has it set aside with the reason, and nothing is
    // made or changed outside the store, in another store or in a wrong place of it.
    void nurInEineErgebnisdatei_data() {
        QTest::addColumn<QString>("datei");     // below the row's folder, which holds the stores "ablage" and "andere" and "draussen"
        QTest::addColumn<QString>("verweis");   // "<link>=<target>" made first, below the row's folder
        QTest::addColumn<QString>("ordner");    // a folder made first
        QTest::addColumn<QString>("grund");     // in the message; "" stored
        const QString hinaus = QStringLiteral("enthält „..“ oder „.“"), verweis = QStringLiteral("symbolischen Verweis"),
                      form = QStringLiteral("ist keine Ergebnisdatei eines Kindes");
        QTest::newRow("dot-dot out of the store") << "ablage/Klassen/1a/Anna/../../../../draussen/X.lg5" << "" << "" << hinaus;
        QTest::newRow("dot-dot into another store") << "ablage/Klassen/1a/Anna/../../../../andere/Klassen/1a/Anna/Anna.lg5" << ""
                                                    << "" << hinaus;
        QTest::newRow("a class folder linked out") << "ablage/Klassen/2b/Anna/Anna.lg5" << "ablage/Klassen/2b=draussen" << "" << verweis;
        QTest::newRow("the record file linked out") << "ablage/Klassen/1a/Anna/Anna.lg6" << "ablage/Klassen/1a/Anna/Anna.lg6=draussen/X.lg6"
                                                    << "" << verweis;
        QTest::newRow("a folder too deep") << "ablage/Klassen/1a/Anna/Anna/Anna.lg5" << "" << "ablage/Klassen/1a/Anna/Anna" << form;
        QTest::newRow("another child's name") << "ablage/Klassen/1a/Anna/Ben.lg5" << "" << "" << form;
        QTest::newRow("the identity file") << "ablage/Klassen/1a/Anna/.kritzelhafen.konto" << "" << "" << form;
        QTest::newRow("no record file's extension") << "ablage/Klassen/1a/Anna/Anna.rtf" << "" << "" << form;
        QTest::newRow("a file of the class") << "ablage/Klassen/1a/1a.lg5" << "" << "" << form;
        QTest::newRow("a control character in the name") << QStringLiteral("ablage/Klassen/1a/An\x01na/An\x01na.lg5") << ""
                                                         << QStringLiteral("ablage/Klassen/1a/An\x01na") << "Steuerzeichen";
        QTest::newRow("the store's shape in other letters") << "ablage/klassen/1A/anna/Anna.lg5" << "" << "" << "";
        QTest::newRow("a separator of the other kind in the class's name") << "ablage/Klassen/1a\\x/Anna/Anna.lg5" << ""
                                                                         << "ablage/Klassen/1a\\x/Anna" << form;
        QTest::newRow("a blank child's name") << "ablage/Klassen/1a/ / .lg5" << "" << "ablage/Klassen/1a/ " << form;
    }
    void nurInEineErgebnisdatei() {
        QFETCH(QString, datei);
        QFETCH(QString, verweis);
        QFETCH(QString, ordner);
        QFETCH(QString, grund);
        const QString wurzel = tmp.path() + QStringLiteral("/feindlich/") + QString::fromLatin1(QTest::currentDataTag());
        for (const char* o : {"ablage/Klassen/1a/Anna", "andere/Klassen/1a/Anna", "draussen/Anna"}) QVERIFY(QDir().mkpath(wurzel + QLatin1Char('/') + QLatin1String(o)));
        Satzdatei(wurzel + QStringLiteral("/ablage/Klassen/1a/Anna/Anna.lg5")).setInt16(1, 1);
        Satzdatei(wurzel + QStringLiteral("/andere/Klassen/1a/Anna/Anna.lg5")).setInt16(1, 1);
        Testumgebung::schreibeDatei(wurzel + QStringLiteral("/draussen/X.lg6"), "fremd");
        if (!ordner.isEmpty()) QVERIFY(QDir().mkpath(wurzel + QLatin1Char('/') + ordner));
        if (!verweis.isEmpty())
            QVERIFY(QFile::link(wurzel + QLatin1Char('/') + verweis.section(QLatin1Char('='), 1), wurzel + QLatin1Char('/') + verweis.section(QLatin1Char('='), 0, 0)));
        const QStringList vorher = Testumgebung::dateienUnter(wurzel);
        const QJsonObject eintrag{{QStringLiteral("id"), QStringLiteral("f1")},
                                  {QStringLiteral("art"), QStringLiteral("Test.Zaehlen")},
                                  {QStringLiteral("datei"), wurzel + QLatin1Char('/') + datei},
                                  {QStringLiteral("werte"), QJsonObject{{QStringLiteral("dazu"), 3}}}};
        hinterlassen(QStringLiteral("vorher"), QJsonDocument(QJsonObject{{QStringLiteral("schritte"), QJsonArray{eintrag}}}).toJson());
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(wurzel + QStringLiteral("/andere/Klassen/1a/Anna/Anna.lg5")), 1);
        QCOMPARE(Testumgebung::leseDatei(wurzel + QStringLiteral("/draussen/X.lg6")), QByteArray("fremd"));
        if (grund.isEmpty()) {
            QCOMPARE(satz1(wurzel + QStringLiteral("/ablage/Klassen/1a/Anna/Anna.lg5")), 4);
            QVERIFY(Meldung::protokoll().isEmpty());
            return;
        }
        QCOMPARE(Testumgebung::dateienUnter(wurzel), vorher);
        QCOMPARE(satz1(wurzel + QStringLiteral("/ablage/Klassen/1a/Anna/Anna.lg5")), 1);
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n")) && text.contains(grund) &&
                     !text.contains(QChar(1)),
                 qPrintable(text));
        QVERIFY(beiseiteHolen().contains("\"f1\""));
    }

    // The store goes away while a child plays (its classes' folder gone: a share unmounted): the step is kept,
    // not failed, and the message says the store cannot be reached, by its path as it stands, once; the steps
    // are stored once the store is back.
    void ablageWeg() {
        const QString konto = ordner(QStringLiteral("weg"));
        const QString ablage = tmp.path() + QStringLiteral("/weg");
        QVERIFY(QDir().rename(ablage + QStringLiteral("/Klassen"), ablage + QStringLiteral("/Klassen.weg")));
        const QString p = ablage + QStringLiteral("/klassen\\1a\\Ben\\Ben.lg9");  // as the program names it
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 2}}));
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 3}}));
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.contains(QStringLiteral("Die Datenablage „%1“ ist nicht erreichbar.").arg(ablage)) && text.contains(QStringLiteral("aufbewahrt")) &&
                     !text.contains(QStringLiteral("fehlt")),
                 qPrintable(text));
        Nachtrag::nachholen();
        QCOMPARE(Nachtrag::anzahl(), 2);
        QVERIFY(QDir().rename(ablage + QStringLiteral("/Klassen.weg"), ablage + QStringLiteral("/Klassen")));
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(konto + QStringLiteral("/Ben.lg9")), 5);
        QCOMPARE(Meldung::protokoll().size(), 1);
    }

    // The same step in two local files (a start killed between taking over another program's file and removing
    // it leaves it in both): stored once.
    void gleicherSchrittInZweiDateien() {
        const QString p = ordner(QStringLiteral("doppelt")) + QStringLiteral("/Ben.lg9");
        hinterlassen(QStringLiteral("erster"), schritte({schritt(QStringLiteral("7"), p, 5)}));
        hinterlassen(QStringLiteral("zweiter"), schritte({schritt(QStringLiteral("7"), p, 5), schritt(QStringLiteral("8"), p, 1)}));
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 6);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A start with 1,000 kept visits answers at once: taking them over stores none and writes the local file
    // once; a pass of the event loop stores a few dozen, a folder's under one lock and write, with one rewrite
    // of the local file; all are stored exactly once with fewer writes than steps (one step, four syncs and a
    // rewrite of the whole file each, grew with the square of their number).
    void vieleAmStart() {
        const QString a = ordner(QStringLiteral("viele"), QStringLiteral("Anna")) + QStringLiteral("/Anna.lg9");
        const QString b = ordner(QStringLiteral("viele")) + QStringLiteral("/Ben.lg9");
        QList<QByteArray> l;
        for (int i = 0; i < 1000; ++i) l << schritt(QString::number(i + 1), i % 4 ? a : b, 1);
        hinterlassen(QStringLiteral("vorher"), schritte(l));
        Speichern::setFehlerhaken(0);
        Nachtrag::aufbewahrteUebernehmen();
        QCOMPARE(Nachtrag::anzahl(), 1000);
        QCOMPARE(satz1(a) + satz1(b), 0);
        const int uebernahme = Speichern::schritteSeitHaken();
        QVERIFY2(uebernahme <= 6, qPrintable(QString::number(uebernahme)));  // one write of the local file
        Nachtrag::nachholen();  // one pass
        const int erster = 1000 - Nachtrag::anzahl();
        QVERIFY2(erster > 0 && erster <= 32, qPrintable(QString::number(erster)));
        QTRY_COMPARE_WITH_TIMEOUT(Nachtrag::anzahl(), 0, 90000);
        QCOMPARE(satz1(a), 750);
        QCOMPARE(satz1(b), 250);
        const int geschrieben = Speichern::schritteSeitHaken();
        QVERIFY2(geschrieben < 1000, qPrintable(QString::number(geschrieben)));
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // A start takes an ended program's journal of this version as its own by a rename: however many steps it holds,
    // nothing is written before the menu answers; a line a kill cut off at its end goes before the next is appended.
    void journalAngenommen() {
        const QString p = ordner(QStringLiteral("angenommen")) + QStringLiteral("/Ben.lg9");
        QByteArray journal;
        for (int i = 0; i < 1000; ++i) journal += schritt(QStringLiteral("j%1").arg(i), p, 1) + '\n';
        journal += "{\"erledigt\":[\"j0\",\"j1\"]}\n" + schritt(QStringLiteral("abgeschnitten"), p, 50).left(40);
        fremdLiegenLassen(QStringLiteral("4253-beendet"), journal, QDateTime::currentDateTime().addDays(-1));
        Speichern::setFehlerhaken(0);
        Nachtrag::aufbewahrteUebernehmen();
        QCOMPARE(Speichern::schritteSeitHaken(), 0);
        QCOMPARE(Nachtrag::anzahl(), 998);
        QTRY_COMPARE_WITH_TIMEOUT(Nachtrag::anzahl(), 0, 90000);
        QCOMPARE(satz1(p), 998);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
        QVERIFY(Meldung::protokoll().isEmpty());
    }

    // While a step waits for another workstation's lock the window paints, but the child's clicks and keys,
    // queued as the window system hands them over, are taken only once the wait is over: none runs inside
    // the waiting step.
    void eingabeNachDerWartezeit() {
        const QString p = ordner(QStringLiteral("eingabe")) + QStringLiteral("/Ben.lg9");
        auto anderer = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(anderer->gehalten());
        QWidget fenster;
        fenster.resize(300, 200);
        auto* knopf = new QPushButton(QStringLiteral("weiter"), &fenster);
        knopf->setGeometry(10, 10, 100, 40);
        knopf->setFocusPolicy(Qt::NoFocus);  // the key goes to the field
        auto* feld = new QLineEdit(&fenster);
        feld->setGeometry(10, 80, 200, 30);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        feld->setFocus();
        QTRY_VERIFY(feld->hasFocus());
        bool gewartet = false;
        int geklickt = 0;
        QStringList inDerWartezeit;
        QObject::connect(knopf, &QPushButton::clicked, &fenster, [&] {
            ++geklickt;
            if (Warten::tiefe() > 0) inDerWartezeit << QStringLiteral("Klick");
        });
        QObject::connect(feld, &QLineEdit::textChanged, &fenster, [&] {
            if (Warten::tiefe() > 0) inDerWartezeit << QStringLiteral("Taste");
        });
        QTimer::singleShot(50, &fenster, [&] {
            gewartet = Warten::tiefe() > 0;
            klickEinreihen(knopf);
            tasteEinreihen(fenster.windowHandle(), Qt::Key_X, QStringLiteral("x"));
        });
        QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 1}}));
        QVERIFY(gewartet);
        QCOMPARE(inDerWartezeit, QStringList());
        QTRY_COMPARE(feld->text(), QStringLiteral("x"));  // taken after the wait, not lost
        QTRY_COMPARE(geklickt, 1);
        anderer.reset();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 1);
    }

    // A computer that sleeps while it stores kept steps (stopped at each write of its passes in turn, its home
    // folder without a lock service): another start takes its journal and stores the steps; woken, the sleeper
    // stores none of them again. Every step is stored exactly once.
    void schlafenderComputer() {
        for (int k = 1;; ++k) {
            QVERIFY2(k < 100, "Der Durchgang endet nicht.");
            const QString konto = QStringLiteral("schlaf/%1").arg(k);
            const QString a = ordner(konto, QStringLiteral("Anna")) + QStringLiteral("/Anna.lg9");
            const QString b = ordner(konto) + QStringLiteral("/Ben.lg9");
            QList<QByteArray> l;
            for (int i = 0; i < 48; ++i) l << schritt(QStringLiteral("s%1").arg(i), i % 3 ? a : b, 1);
            fremdLiegenLassen(QStringLiteral("4252-fremd"), l.join('\n') + '\n', QDateTime::currentDateTime().addDays(-1));
            const std::unique_ptr<Testumgebung::Kindprozess> schlaefer = platz(QString::number(k), true, "KH_NACHTRAG_SCHLAF");
            QTRY_VERIFY(angehalten(schlaefer->pid()) || schlaefer->warten(0));
            const bool schlief = angehalten(schlaefer->pid());
            if (schlief) {
                // Its lock file's lock is free (none could be set): this start takes its journal, as one elsewhere does
                // once its files were untouched for ten minutes.
                Nachtrag::aufbewahrteUebernehmen();
                Nachtrag::nachholen();
                ::kill(schlaefer->pid(), SIGCONT);
            }
            QVERIFY(schlaefer->warten(30000));
            QVERIFY2(!schlaefer->abgebrochen() && schlaefer->code() == (schlief ? 86 : 0), schlaefer->fehler().constData());
            QTRY_COMPARE(Nachtrag::anzahl(), 0);
            const QString wo = QStringLiteral("stopped at write %1: %2 and %3").arg(k).arg(satz1(a)).arg(satz1(b));
            QVERIFY2(satz1(a) == 32 && satz1(b) == 16, qPrintable(wo));
            QCOMPARE(lokalUebrig(), QStringList());
            QVERIFY(Meldung::protokoll().isEmpty());
            if (!schlief) {
                QVERIFY2(k > 10, "Kaum geschlafen.");  // the passes' writes were each slept at
                break;
            }
        }
    }

    // A pass that stored a step and was killed before its journal said so: the child's list names the step, and
    // the start that takes the journal does not store it again, whatever others wrote into that list meanwhile
    // (many programs, clocks a year off either way, entries another account dated later). The list keeps the
    // other programs' entries; the killed one's goes once the taker's journal says the step is done.
    void getoeteterDurchgang_data() {
        QTest::addColumn<int>("andere");        // other programs' entries in the list
        QTest::addColumn<qint64>("eigeneZeit");  // the killed program's entry's time, seconds from now
        QTest::addColumn<qint64>("andereZeit");
        const qint64 jahr = 400LL * 24 * 3600;
        QTest::newRow("33 programs stored into the child since") << 33 << qint64(-60) << qint64(0);
        QTest::newRow("the killed program's clock a year behind") << 1 << -jahr << qint64(0);
        QTest::newRow("32 later-dated entries another account wrote") << 32 << qint64(0) << jahr;
    }
    void getoeteterDurchgang() {
        QFETCH(int, andere);
        QFETCH(qint64, eigeneZeit);
        QFETCH(qint64, andereZeit);
        const QString konto = ordner(QStringLiteral("getoetet/") + QString::fromLatin1(QTest::currentDataTag()));
        const QString p = konto + QStringLiteral("/Ben.lg9");
        Satzdatei(p).setInt16(1, 1);  // the killed pass's step landed
        const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
        QList<Listeneintrag> eintraege{{QStringLiteral("4250-getoetet"), jetzt + eigeneZeit, {QStringLiteral("k1")}}};
        for (int i = 0; i < andere; ++i) eintraege.append({QStringLiteral("fremd-%1").arg(i), jetzt + andereZeit, {QStringLiteral("x%1").arg(i)}});
        Testumgebung::schreibeDatei(konto + QStringLiteral("/.kritzelhafen.nachtrag"), liste(eintraege));
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/4250-getoetet.aufbewahrt"), schritt(QStringLiteral("k1"), p, 1) + '\n');
        // Meanwhile this program stores a kept step of its own into the child: its pass writes the list.
        {
            auto halter = std::make_unique<Testumgebung::FremdeSperre>(konto);
            QVERIFY(halter->gehalten());
            QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 2}}));
        }
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 3);
        QTRY_VERIFY(!listeVon(konto).contains(QStringLiteral("4250-getoetet")));
        for (int i = 0; i < andere; ++i) QVERIFY(listeVon(konto).contains(QStringLiteral("fremd-%1").arg(i)));
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A child's list that is not what a pass writes (outside input: any account of the store's group may write
    // it): never guessed at, nothing is stored into that child, and the program's end names the file; replaced,
    // the kept step is stored once.
    void feindlicheListe_data() {
        QTest::addColumn<QByteArray>("inhalt");  // "FIFO": a named pipe
        QTest::addColumn<QString>("grund");
        const QString kaputt = QStringLiteral("ist beschädigt");
        QTest::newRow("a number past any range") << QByteArray(R"({"laeufe":[{"von":"x","lauf":1e300,"zeit":1,"ids":["a"]}]})") << kaputt;
        QTest::newRow("twenty digits") << QByteArray(R"({"laeufe":[{"von":"x","lauf":12345678901234567890,"ids":["a"]}]})") << kaputt;
        QTest::newRow("a negative time") << QByteArray(R"({"laeufe":[{"von":"x","lauf":1,"zeit":-5,"ids":["a"]}]})") << kaputt;
        QTest::newRow("ids that are numbers") << QByteArray(R"({"laeufe":[{"von":"x","lauf":1,"ids":[7]}]})") << kaputt;
        QTest::newRow("a path as a staged file") << QByteArray(R"({"laeufe":[{"von":"x","lauf":1,"ids":[],"offen":[{"bereit":"../../x","ids":[]}]}]})")
                                                 << kaputt;
        QTest::newRow("no list") << QByteArray(R"({"laeufe":3})") << kaputt;
        QTest::newRow("cut off") << QByteArray(R"({"laeufe":[{"von")") << kaputt;
        QTest::newRow("too large") << QByteArray(2 << 20, ' ') << QStringLiteral("ist zu groß");
        QTest::newRow("a named pipe") << QByteArray("FIFO") << QStringLiteral("ist keine gewöhnliche Datei");
    }
    void feindlicheListe() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, grund);
        const QString konto = ordner(QStringLiteral("feindlich/") + QString::fromLatin1(QTest::currentDataTag()));
        const QString p = konto + QStringLiteral("/Ben.lg9"), datei = konto + QStringLiteral("/.kritzelhafen.nachtrag");
        if (inhalt == "FIFO") QCOMPARE(::mkfifo(QFile::encodeName(datei).constData(), 0666), 0);
        else Testumgebung::schreibeDatei(datei, inhalt);
        hinterlassen(QStringLiteral("vorher"), schritte({schritt(QStringLiteral("f1"), p, 4)}));
        Nachtrag::aufbewahrteUebernehmen();
        Nachtrag::nachholen();
        QCOMPARE(Nachtrag::anzahl(), 1);
        QCOMPARE(satz1(p), 0);
        Nachtrag::amEnde();
        QCOMPARE(Meldung::protokoll().size(), 1);
        const QString text = Meldung::protokoll().first().text;
        QVERIFY2(text.contains(Pfad::anzeigen(datei)) && text.contains(grund), qPrintable(text));
        QVERIFY(QFile::remove(datei));
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 4);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // Kept steps go into the child the store lists under that name: names an older store made (listed and
    // playable, though no new account may take them), a folder written in decomposed Unicode (as Mac clients
    // write umlauts). Two children that differ only in letter case, or none of the name: set aside, saying so.
    void kindDerAblage_data() {
        QTest::addColumn<QStringList>("kinder");  // the class's children's folders
        QTest::addColumn<QString>("kind");        // the name the step was kept for
        QTest::addColumn<QString>("grund");       // "": stored into the one child; else in the message
        const QString zerlegt = QStringLiteral("Ju\u0308rgen"), ganz = QStringLiteral("J\u00fcrgen");
        QTest::newRow("René") << QStringList{QStringLiteral("René")} << QStringLiteral("René") << QString();
        QTest::newRow("O'Brien") << QStringList{QStringLiteral("O'Brien")} << QStringLiteral("O'Brien") << QString();
        QTest::newRow("a decomposed folder") << QStringList{zerlegt} << ganz << QString();
        QTest::newRow("a decomposed name kept") << QStringList{ganz} << zerlegt << QString();
        QTest::newRow("twins in letter case") << QStringList{QStringLiteral("Mia"), QStringLiteral("MIA")} << QStringLiteral("Mia")
                                              << QStringLiteral("mehrere Ordner");
        QTest::newRow("no such child") << QStringList{QStringLiteral("Anna")} << QStringLiteral("Paul") << QStringLiteral("gibt es nicht mehr");
    }
    void kindDerAblage() {
        QFETCH(QStringList, kinder);
        QFETCH(QString, kind);
        QFETCH(QString, grund);
        const QString klasse = tmp.path() + QStringLiteral("/aelter/") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("/Klassen/1a");
        for (const QString& k : kinder) QVERIFY(QDir().mkpath(klasse + QLatin1Char('/') + k));
        hinterlassen(QStringLiteral("vorher"),
                     schritte({schritt(QStringLiteral("a1"), klasse + QLatin1Char('/') + kind + QLatin1Char('/') + kind + QStringLiteral(".lg9"), 3)}));
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        if (grund.isEmpty()) {
            QCOMPARE(satz1(klasse + QLatin1Char('/') + kinder.first() + QLatin1Char('/') + kinder.first() + QStringLiteral(".lg9")), 3);
            QVERIFY(Meldung::protokoll().isEmpty());
        } else {
            for (const QString& k : kinder) QVERIFY(!QFile::exists(klasse + QLatin1Char('/') + k + QLatin1Char('/') + k + QStringLiteral(".lg9")));
            QCOMPARE(Meldung::protokoll().size(), 1);
            QVERIFY2(Meldung::protokoll().first().text.contains(grund), qPrintable(Meldung::protokoll().first().text));
            QVERIFY(beiseiteHolen().contains("\"a1\""));
        }
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A program that keeps storing for long writes its journal whole again now and then, so that its size follows
    // the steps still kept, not all it ever kept.
    void journalFolgtDenSchritten() {
        const QString p = ordner(QStringLiteral("klein")) + QStringLiteral("/Ben.lg9");
        auto halter = std::make_unique<Testumgebung::FremdeSperre>(QFileInfo(p).path());
        QVERIFY(halter->gehalten());
        for (int i = 0; i < 600; ++i) QVERIFY(!Zaehlen.ausfuehren(p, {{QStringLiteral("dazu"), 1}}));
        const QStringList journale = QDir(lokal()).entryList({QStringLiteral("*.aufbewahrt")});
        QCOMPARE(journale.size(), 1);
        const QString journal = lokal() + QLatin1Char('/') + journale.first();
        const qint64 jeSchritt = QFileInfo(journal).size() / 600;
        halter.reset();
        while (Nachtrag::anzahl() > 20) {
            Nachtrag::nachholen();
            const qint64 groesse = QFileInfo(journal).size();
            QVERIFY2(groesse <= 2 * jeSchritt * Nachtrag::anzahl() + (64 << 10) + 4096,
                     qPrintable(QStringLiteral("%1 bytes for %2 steps").arg(groesse).arg(Nachtrag::anzahl())));
        }
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 600);
    }

    // A named pipe where another program's lock file stands, on a home folder without a lock service: a start
    // answers at once and leaves that program's steps alone; once it is gone they are stored.
    void rohrAlsSperrdatei() {
        const QString p = ordner(QStringLiteral("rohr")) + QStringLiteral("/Ben.lg9");
        const QString basis = lokal() + QStringLiteral("/4246-rohr");
        QVERIFY(QDir().mkpath(lokal()));
        QCOMPARE(::mkfifo(QFile::encodeName(basis + QStringLiteral(".sperre")).constData(), 0666), 0);
        Testumgebung::schreibeDatei(basis + QStringLiteral(".aufbewahrt"), schritt(QStringLiteral("r1"), p, 2) + '\n');
        const std::unique_ptr<Testumgebung::Kindprozess> start = platz(QStringLiteral("-"), true);
        QCOMPARE(start->antwort("KH-NACHTRAG "), QByteArray("0"));
        QCOMPARE(beenden(*start), QByteArray("0"));
        QVERIFY(QFile::remove(basis + QStringLiteral(".sperre")));
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(satz1(p), 2);
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }

    // A local file a program left that is not what one writes (outside input): set aside with one message;
    // the other program's file beside it is stored as ever.
    void beschaedigteDatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("beiseite");
        const QString beschaedigt = QStringLiteral("Aufbewahrte Ergebnisse dieses Computers sind beschädigt");
        const auto schritt = [](const QByteArray& felder) { return "{\"schritte\":[{\"id\":\"9\"," + felder + "}]}"; };
        QTest::newRow("cut off") << QByteArray("{\"schritte\":[{\"id\":") << beschaedigt << true;
        QTest::newRow("no list") << QByteArray("{\"schritte\":3}") << beschaedigt << true;
        QTest::newRow("no file") << schritt("\"art\":\"Test.Zaehlen\",\"werte\":{\"dazu\":1}") << beschaedigt << true;
        QTest::newRow("relative file") << schritt("\"art\":\"Test.Zaehlen\",\"datei\":\"Ben.lg9\",\"werte\":{\"dazu\":1}")
                                       << beschaedigt << true;
        QTest::newRow("too large") << QByteArray(5 << 20, ' ') + "{\"schritte\":[]}" << beschaedigt << true;
        // a file as written, with a value the step does not take: that step is dropped and said
        QTest::newRow("value out of range") << schritt("\"art\":\"Test.Zaehlen\",\"datei\":\"@ORDNER@/Ben.lg9\",\"werte\":{\"dazu\":5000}")
                                            << QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\nEin aufbewahrter Wert („dazu“)")
                                            << false;
    }
    void beschaedigteDatei() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        QFETCH(bool, beiseite);
        // A folder for each row: a store remembers the ids it took, and a program never uses one twice.
        const QString p = ordner(QStringLiteral("heil/") + QString::fromLatin1(QTest::currentDataTag())) + QStringLiteral("/Ben.lg9");
        inhalt.replace("@ORDNER@", QFileInfo(p).path().toUtf8());
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/kaputt.json"), inhalt);
        Testumgebung::schreibeDatei(lokal() + QStringLiteral("/heil.json"),
                                    "{\"schritte\":[{\"id\":\"1\",\"art\":\"Test.Zaehlen\",\"datei\":\"" + p.toUtf8() +
                                        "\",\"werte\":{\"dazu\":5}}]}");
        Nachtrag::aufbewahrteUebernehmen();
        QTRY_COMPARE(Nachtrag::anzahl(), 0);
        QCOMPARE(Meldung::protokoll().size(), 1);
        QVERIFY2(Meldung::protokoll().first().text.startsWith(meldung), qPrintable(Meldung::protokoll().first().text));
        QCOMPARE(satz1(p), 5);
        QCOMPARE(Testumgebung::leseDatei(lokal() + QStringLiteral("/kaputt.json.beschädigt")), beiseite ? inhalt : QByteArray());
        QFile::remove(lokal() + QStringLiteral("/kaputt.json.beschädigt"));
        QCOMPARE(Testumgebung::dateienUnter(lokal()), QStringList());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KH_NACHTRAG_ART")) {
        // One more kind, as another exercise would register it: known afterwards, or the process has ended.
        static const QByteArray name = qgetenv("KH_NACHTRAG_ART");
        static const Nachtrag::Art weitere(name.constData(), setzenSchritt);
        return Nachtrag::arten().contains(QString::fromUtf8(name)) ? 0 : 1;
    }
    if (qEnvironmentVariableIsSet("KH_NACHTRAG_PLATZ")) return andererPlatz(argc, argv, qEnvironmentVariable("KH_NACHTRAG_PLATZ"));
    if (qEnvironmentVariableIsSet("KH_NACHTRAG_SCHLAF")) return schlafen(argc, argv, qEnvironmentVariableIntValue("KH_NACHTRAG_SCHLAF"));
    if (qEnvironmentVariableIsSet("KH_NACHTRAG_ABBRUCH"))
        return nachholenBisZumAbbruch(argc, argv, qEnvironmentVariable("KH_NACHTRAG_ABBRUCH"));
    QApplication app(argc, argv);
    TstNachtrag tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_nachtrag.moc"
