// Shared set-up of the tests: a temporary world (registry, environment, data store) and small helpers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>
#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QProcessEnvironment;
class QSocketNotifier;
class QTimer;
class QWidget;

namespace Testumgebung {
// Message boxes scripted, registry in the temporary folder, waits shortened.
void einrichten(const QTemporaryDir& tmp);
// A copy of the small sample store in a fresh folder below tmp (empty string when the generator did not run).
QString ablageKopieren(const QTemporaryDir& tmp, const QString& name = QStringLiteral("ablage"));
// A new empty folder below tmp, another at each call.
QString neuerOrdner(const QTemporaryDir& tmp);
// Writes bytes to a file, creating folders.
void schreibeDatei(const QString& pfad, const QByteArray& inhalt);
QByteArray leseDatei(const QString& pfad);
// Where a message sends an administrator to read on: each "(FILE) im Abschnitt „S“" or "in FILE, Abschnitt „S“",
// with ", Schritt N" after it where given. Empty when the text names at least one, and each file exists with a
// heading S whose section has a step "N."; else what is wrong.
QString verweisFehler(const QString& text);
// Every file below a folder, hidden ones too, as sorted paths relative to it.
QStringList dateienUnter(const QString& ordner);
// How often a sound whose path ends in this name was asked to play (the sound layer's log).
int gespielt(const QString& name);
// A left click near the top-left corner of a control, where a picture button takes it.
void klick(QWidget* w);
// A click on the entry of a list with this text, as a child picks it; nothing when there is none.
void klickeEintrag(QListWidget* liste, const QString& text);
// The environment of a program process of its own, as another workstation or user: this one's with home,
// runtime and profile folders of its own below `platz` and the registry file given.
QProcessEnvironment arbeitsplatzUmgebung(const QString& platz, const QString& registry);
// The program started with this environment ends once its menu answers (KH_MESSPUNKTE=ende), with _exit, before
// the start-up threads are joined: the thread checks, where they run, are told not to call that a leak.
void endeWennMenueAntwortet(QProcessEnvironment& env);
// A program started by fork and exec, its standard input, output and error pipes of this process: the tests'
// one way to start a program. Not QProcess: Qt 6.4 starts a child with a vfork-like clone, which the thread
// checks take for a fork of this process, so that they end it at the next thread it starts. Its output and error
// output are also read whenever this thread's event loop runs, so that a child writing much never waits for a
// test busy with another. Killed and waited for when this goes.
class Kindprozess {
public:
    // programm: a path, or a name looked up in PATH; ordner: its working folder, this process's when empty.
    Kindprozess(const QString& programm, const QProcessEnvironment& umgebung, bool ohneAbbild = false,
                const QStringList& argumente = {}, const QString& ordner = QString());
    ~Kindprozess();
    Kindprozess(const Kindprozess&) = delete;
    Kindprozess& operator=(const Kindprozess&) = delete;

    bool gestartet() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void schreiben(const QByteArray& daten);
    void eingabeSchliessen();
    // The rest of the next line of its output that begins with `anfang` (within ms), or "keine Antwort: " and
    // the end of its error output. The lines before it are taken too.
    QByteArray antwort(const QByteArray& anfang, int ms = 90000);
    void toeten();
    // Its end, waited for up to ms milliseconds; false while it runs.
    bool warten(int ms);
    bool laeuft() { return gestartet() && !warten(0); }
    bool abgebrochen() const;  // ended by a signal
    int code() const;          // its exit status; -1 before its end or after a signal
    const QByteArray& ausgabe() const { return ausgabe_; }  // its output, less the lines antwort() took
    const QByteArray& fehler() const { return fehler_; }

private:
    void lesen(int ms);
    void schliessen(int& fd);
    pid_t pid_ = -1;
    int ein_ = -1, aus_ = -1, err_ = -1;
    std::unique_ptr<QSocketNotifier> leserAus_, leserErr_;
    int status_ = 0;
    bool beendet_ = false;
    QByteArray ausgabe_, fehler_;
};
// A program run to its end with its input closed, at most ms milliseconds (killed after that, and fehler says
// so).
struct Ausgang {
    bool abgebrochen = false;  // ended by a signal (an abort), not by returning
    int code = -1;             // what it returned
    QByteArray ausgabe;        // its output
    QByteArray fehler;         // its error output
};
Ausgang ausfuehren(const QString& programm, const QProcessEnvironment& umgebung, const QStringList& argumente = {},
                   int ms = 60000, bool ohneAbbild = false);
// This test program started again with `variable` set to `wert` (its main() then does what that variable asks)
// and run to its end, at most 60 s: a program of its own, not a fork, and one that ends itself (qFatal) leaves no
// core file.
Ausgang nochEinmal(const char* variable, const QString& wert);

// A folder nobody can write into, root included (the tests run as root): an empty tmpfs mounted over it,
// filled by the test, then made read-only by sperren(); unmounted when this goes. ok() is false where this
// process may not mount.
class NurLesenOrdner {
public:
    explicit NurLesenOrdner(const QString& ordner);
    ~NurLesenOrdner();
    NurLesenOrdner(const NurLesenOrdner&) = delete;
    NurLesenOrdner& operator=(const NurLesenOrdner&) = delete;
    bool ok() const { return eingehaengt_; }
    bool sperren();

private:
    QString ordner_;
    bool eingehaengt_ = false;
};

// Whether a window paints while a handler holds the thread in a wait: as soon as waehrend() holds (looked at on
// every timer pass), the window is asked to repaint; gemalt() tells whether it painted while waehrend() still held.
class Malbeobachter : public QObject {
public:
    Malbeobachter(QWidget* fenster, std::function<bool()> waehrend);
    bool gemalt() const { return gemalt_; }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    QPointer<QWidget> fenster_;
    std::function<bool()> waehrend_;
    QTimer* takt_;
    bool gefragt_ = false;
    bool gemalt_ = false;
};

// Ends the test program with a message naming `was` when it still lives after a minute of real time: a bound
// for a call that would otherwise hang until the suite's timeout, far beyond what any machine needs for it.
class Wachhund {
public:
    explicit Wachhund(const char* was);
    ~Wachhund();
    Wachhund(const Wachhund&) = delete;
    Wachhund& operator=(const Wachhund&) = delete;

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

// For calls that must return without waiting: while this lives the program clock stands (a program second
// lasts eleven days) and the sound device plays silence (Klang::fuerTestsHalten), so that a wait on the clock or
// on a sound's end never ends and the Wachhund names the call. Afterwards the time scale and the device are as
// before; a sound started meanwhile ends at its next look (the clock has moved on by then).
class OhneWarten : public Wachhund {
public:
    explicit OhneWarten(const char* was);
    ~OhneWarten();

private:
    double faktor_;
};

// The rest of a scope as another account of the machine (the effective ids: file access checks them); the
// test runs as root, which it is again at the end of the scope. ok is false where the ids could not change.
// The offscreen platform's screens, as its JSON list (x, y, width, height, logicalDpi each), for the
// QApplication made next; the file lies in konfig. False when it cannot be written.
bool bildschirmeVorgeben(QTemporaryDir& konfig, const QByteArray& schirme);

// QTEST_MAIN for a widget test whose windows are tried on the smallest screen the program supports.
#define KH_TEST_MAIN_800X600(Klasse)                                                                                   \
    int main(int argc, char** argv) {                                                                                  \
        QTemporaryDir konfig;                                                                                          \
        if (!Testumgebung::bildschirmeVorgeben(                                                                        \
                konfig, R"([{"name": "klein", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}])"))      \
            return 1;                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        Klasse t;                                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&t, argc, argv);                                                                           \
    }

// sh -c befehl, run to its end. The exit code, or -1; what the command wrote to its error output goes to fehler.
int shAusfuehren(const QString& befehl, QByteArray* fehler);

class AlsKonto {
public:
    // weitere: the account's further groups in place of this process's while it lives.
    AlsKonto(unsigned konto, unsigned gruppe, const QList<unsigned>& weitere = {});
    ~AlsKonto();
    AlsKonto(const AlsKonto&) = delete;
    AlsKonto& operator=(const AlsKonto&) = delete;
    bool ok;

private:
    QList<gid_t> vorher_;
    bool weitere_ = false;
};

// Another workstation's process holding a folder's lock (".kritzelhafen.sperre", made as the program makes
// it) from construction, once gehalten(), until loslassen() or the end of this object. With a Konto, that
// process runs as this account and group with this umask (needs root).
class FremdeSperre {
public:
    struct Konto {
        unsigned uid, gid, umask;
    };
    explicit FremdeSperre(const QString& ordner, std::optional<Konto> konto = std::nullopt);
    ~FremdeSperre() { loslassen(); }
    FremdeSperre(const FremdeSperre&) = delete;
    FremdeSperre& operator=(const FremdeSperre&) = delete;
    bool gehalten() const { return pid_ > 0; }
    void loslassen();

private:
    int pid_ = -1;
    int schreibende_ = -1;  // closed: the holder lets go and ends
};

// A folder and everything below it, hidden files too, made another account's as its program makes them under
// umask 022: owned by konto and gruppe, folders rwxr-xr-x, files rw-r--r--. False when a step failed.
bool alsFremdesKonto(const QString& ordner, unsigned konto, unsigned gruppe);

// A child's folder of the store that this workstation may read but not write: another workstation holds its
// lock (fremdesKonto false), or another account (4001, group 4000) made it under umask 022 and this process
// acts as a third one of that group (4002) while the AlsKonto that als() gives lives (the way to the folder
// is opened to all for that). freigeben(), or the end of this object, gives it back: the lock let go, the
// folder root's again. ursache() is how the program names the reason, without a request to try again.
class Unbeschreibbar {
public:
    Unbeschreibbar(const QString& ordner, bool fremdesKonto);
    ~Unbeschreibbar() { freigeben(); }
    Unbeschreibbar(const Unbeschreibbar&) = delete;
    Unbeschreibbar& operator=(const Unbeschreibbar&) = delete;
    bool ok() const { return ok_; }
    QString ursache() const;
    std::optional<AlsKonto> als() const;
    void freigeben();
    // The rows of a test over both kinds, in its column "fremdesKonto".
    static void faelle();

private:
    QString ordner_;
    bool fremdesKonto_;
    bool ok_ = false;
    std::optional<FremdeSperre> sperre_;
};
}  // namespace Testumgebung
