// The one way the program writes a file: all or nothing, every byte checked, and a folder lock for
// writes that depend on what was read, so that workstations on one share take turns.
#pragma once

#include <QByteArray>
#include <QString>

struct stat;

namespace Speichern {

// Makes inhalt the whole content of the real path echt: a temporary file in the same folder, every write
// and the sync checked, renamed over the old file, the folder synced. On any failure the old file stays
// as it was, the temporary file goes, and grund says why (German, for a message). A symbolic link at echt
// is replaced, never followed.
bool datei(const QString& echt, const QByteArray& inhalt, QString* grund = nullptr);
// The same up to the rename: inhalt whole in a synced temporary file beside echt, with echt's rights, left there
// (Neuschrift::bereitlegen): its real path, or "" with grund.
QString bereitlegen(const QString& echt, const QByteArray& inhalt, QString* grund = nullptr);

// The same for content too large to hold in memory, written piece by piece: a temporary file beside echt
// takes every piece (each write checked), abschliessen() syncs and closes it, renames it over echt and syncs
// the folder. After a failed step every further call fails at once and abschliessen() says why; destroyed
// without a successful abschliessen(), the temporary file goes and echt stays as it was.
// Sync::Gesammelt leaves out the sync of the file and of its folder, for many files written in one go: the
// caller syncs their file system once (Dateisystem::syncen) and counts none of them as stored before that.
// Nutzung::Gehalten marks the file as in use by this process from the moment its temporary file is made until
// this object is destroyed, after the rename too (so a caller removes the file first): an OFD lock on it, which
// a clean-up of leftovers that asks for it (Aufraeumen::Verlassen::ungehalten) respects on every workstation,
// also on one cloned from the same image, which shares this computer's name and process numbers.
class Neuschrift {
public:
    enum class Sync { Einzeln, Gesammelt };
    enum class Nutzung { Frei, Gehalten };
    explicit Neuschrift(const QString& echt, Sync sync = Sync::Einzeln, Nutzung nutzung = Nutzung::Frei);
    ~Neuschrift();
    Neuschrift(const Neuschrift&) = delete;
    Neuschrift& operator=(const Neuschrift&) = delete;

    bool schreiben(const char* daten, qint64 laenge);
    bool abschliessen(QString* grund = nullptr);
    // Syncs and closes the temporary file and leaves it where it is, for a caller that names it before it renames
    // it over echt itself (ersetzen): its real path, or "" with grund.
    QString bereitlegen(QString* grund = nullptr);
    bool fehlerfrei() const { return fehler_ == 0; }
    QString grund() const;  // why a step failed (German), empty while none did

private:
    void scheitern(int fehler);
    QString echt_, vorlaeufig_;
    int fd_ = -1;
    int halter_ = -1;  // keeps the lock of Nutzung::Gehalten
    int fehler_ = 0;
    bool syncen_ = true;
    bool vorlaeufigDa_ = false;
};

// The file system of a folder, for files written there with Sync::Gesammelt: made before the first of them,
// syncen() writes everything out at once (syncfs, one step of the hook) and reports every write error that
// file system had since this object was made (Linux 5.8 and later).
class Dateisystem {
public:
    explicit Dateisystem(const QString& ordner);
    ~Dateisystem();
    Dateisystem(const Dateisystem&) = delete;
    Dateisystem& operator=(const Dateisystem&) = delete;
    bool syncen(QString* grund = nullptr);

private:
    int fd_ = -1;
    int fehler_ = 0;
};

// The same for a file that must not exist yet: the complete file appears under its name at once, and a
// file another writer put there meanwhile is never replaced (Vorhanden).
enum class Neu { Angelegt, Vorhanden, Fehler };
Neu neueDatei(const QString& echt, const QByteArray& inhalt, QString* grund = nullptr);

// Makes a whole folder appear at once: the folder vorlaeufig (made complete by the caller) is renamed to
// echt, which must not exist. Both lie in one folder; that folder is synced.
Neu ordnerEinsetzen(const QString& vorlaeufig, const QString& echt, QString* grund = nullptr);

// Appends inhalt to the file echt, which must be there (it is never made here, nor opened through a link), and
// syncs its data: the new lines of a journal. On a failure the file is cut back to its old length, so that no
// torn line stays behind the ones before, and grund says why. Steps of the test hook: the open, each write, the sync.
bool anhaengen(const QString& echt, const QByteArray& inhalt, QString* grund = nullptr);

// Renames the real path von over nach (a file made whole beforehand, e.g. with datei(), in the same folder; a link
// at nach is replaced, never followed) and syncs the folder: nach changes at once, from the old file to that one.
// Steps of the test hook: the rename, the folder's sync.
bool ersetzen(const QString& von, const QString& nach, QString* grund = nullptr);

// Renames the real path von to nach unless something stands at nach: false with errno EEXIST then (or
// ENOTEMPTY for a folder onto a full one), or with the rename's error. Where the file system cannot rename
// without replacing (some shares) it looks first: there only the caller's folder lock keeps other writers out
// between the look and the rename.
bool umbenennenOhneErsetzen(const QString& von, const QString& nach);

// The real path opened with open()'s flags (and rights where it is made), as a lock file is: only where a
// regular file is or is made there. Never through a link, never waiting on a named pipe, never becoming a
// device's terminal: -1 with errno ENXIO for something else there (fehlertext names it). The descriptor
// blocks as usual. For files outside the store that another account may have put something in place of.
int gewoehnlichOeffnen(const QString& echt, int flags, unsigned rechte = 0600);

// A free name for a temporary file or folder beside echt: ".kritzelhafen.<name>.<process>-<random>.neu", <name>
// the first 80 characters of echt's own. Other workstations of this version read these names as they are.
// Names of this layer's own files (temporaries, locks) begin with ".kritzelhafen." and are left out of every
// listing.
QString vorlaeufigerName(const QString& echt);
// Whether name (without its folder) is one vorlaeufigerName gives, in any process on any workstation; where it
// is, echterName gets the name it stands for (its first 80 characters).
bool vorlaeufig(const QString& name, QString* echterName = nullptr);
// A name filter (QDir) that lets through at least the temporary names of the names of up to 80 characters that
// echtMuster lets through; vorlaeufig decides.
QString vorlaeufigMuster(const QString& echtMuster);
bool eigeneDatei(const QString& name);

// German text of a failed system call's errno ("Auf dem Datenträger ist kein Platz mehr frei." ...).
QString fehlertext(int fehlernummer);

// The lock file of a folder's write lock (Sperre), in that folder.
inline constexpr char Ordnersperre[] = ".kritzelhafen.sperre";

// One lock file, never through a link: opened, or made with the rights of the program's other files (after
// the umask), or -1 with errno where neither can be done. Where grund is given and the file cannot be opened:
// empty when this account can write nothing in its folder anyway (no lock is needed there), otherwise why
// (the file, and where it is there its owner and rights). Then sperreVersuchen tries its OFD lock once,
// without waiting (both in one: Sperrdatei below). OhneSperre where the file system has no locks (ENOLCK,
// EINVAL, ENOTSUP, ENOSYS): the caller goes on without one. Any other failure of the lock counts as Besetzt
// (errno tells it): never as free.
int sperrdateiOeffnen(const QString& pfad, QString* grund = nullptr);
enum class Versuch { Erhalten, Besetzt, OhneSperre };
Versuch sperreVersuchen(int fd);
// For a clean-up about to remove the folder open as ordnerFd, which found the folder's lock file (Ordnersperre)
// in it: whether a living process holds that lock. The file is opened as it stands, never made (the folder is
// to go) and never through a link, its lock tried once and let go. A lock file that cannot be opened (gone
// meanwhile too) counts as held; a file system without locks as free.
bool ordnersperreGehalten(int ordnerFd);
// After sperreVersuchen gave Besetzt with errno fehler: why the lock of datei cannot be set at all (an error
// of the file system, which no wait changes), or "" where another process simply holds it.
QString sperrfehler(const QString& datei, int fehler);

// A lock file opened as sperrdateiOeffnen does and its lock tried once, without waiting: how the program takes
// a lock file's lock (a folder's write lock, the download's, the kept counts' of one running program) or looks
// whether its program still holds it; only the start's single-instance lock is another kind (frmstart.cpp says
// why). The lock lasts while this object keeps the file open.
class Sperrdatei {
public:
    explicit Sperrdatei(const QString& pfad, QString* grund = nullptr);
    ~Sperrdatei();
    Sperrdatei(const Sperrdatei&) = delete;
    Sperrdatei& operator=(const Sperrdatei&) = delete;

    bool offen() const { return fd_ >= 0; }
    // The last try; Besetzt also where the file could not be opened: a lock nobody could take is never free.
    Versuch versuch() const { return versuch_; }
    // errno of the failed open or of the try that gave Besetzt.
    int fehler() const { return fehler_; }
    // Tries once more on the file already open.
    Versuch nochmal();
    // Hands the open file, and with it the lock, to the caller, who closes it; -1 where none is open.
    int abgeben();

private:
    int fd_ = -1;
    Versuch versuch_ = Versuch::Besetzt;
    int fehler_ = 0;
};

// The lock of one folder in the store, held from a read to the write that depends on it. It lives in a
// file of that folder (Ordnersperre, taken through Sperrdatei), so that every workstation on a share that
// supports locks sees it. Nested locks of one folder in this process count as one.
// A lock that cannot be taken is never taken as free:
// - a lock file that is there but cannot be opened (another account's, made under umask 022; a link) in a
//   folder this account may write to counts as held, at once, as no wait changes it: not granted, and the
//   reason names the file, its owner and rights (and for rights the school's guide's repair);
// - a lock that cannot be set for another reason than a file system without locks is waited for as a held
//   one, then not granted.
// No lock is needed, and none is taken, where this account can write nothing in the folder anyway: a
// read-only store (EROFS), a folder without write rights for it, a folder that is not there, a name too
// long. The write that follows then fails with its own reason; reads take no lock at all.
// Made on the window thread only: its table of held folders has no other guard, and a Sperre made on another
// thread ends the program at once (the download's unpacking thread writes with Neuschrift alone). The wait
// is Warten::aufSperre: the windows paint, input comes after. Without warten, one try.
class Sperre {
public:
    explicit Sperre(const QString& echterOrdner, bool warten = true);
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    // False when another process held the lock for longer than sperrfrist(), or the lock cannot be taken.
    bool erhalten() const { return erhalten_; }
    // Why the lock was not granted, followed by bitteNochmal() where trying again can help: for a person.
    QString grund() const;
    // The reason alone: for where nobody can try again (the program's end, a text already rescued).
    QString ursache() const { return ursache_; }

private:
    bool mitzaehlen();
    QString ordner_;
    QString ursache_;
    bool erhalten_ = false;
    bool gezaehlt_ = false;
    bool nochmal_ = false;  // the reason passes: trying again can help
};

// "Besitzer <name>, Gruppe <name>, Rechte rwxr-x---" of a file or folder, for a message about its rights.
QString besitzUndRechte(const struct ::stat& st);
// Where the school's guide tells an administrator how to repair a store filled under umask 022.
QString reparaturHinweis();
// Why this account may not write in what st describes ("es": how the text names it, "ihn" or "sie"), with
// the repair: where its group may write but the account is not in that group, the group is the cause (the
// store's group: the account joins it; another: the store's folders did not pass their group on, and get it
// back), with the commands for the store ablage; else the umask of the account that made it.
QString rechteUrsache(const struct ::stat& st, const QString& ablage, const QString& es);

// The request that follows a reason where a person can simply try again (" Bitte versuchen ...").
QString bitteNochmal();

// How long a lock is waited for, in program seconds (shortened by the wait layer's time scale, to 2 real seconds at least).
double sperrfrist();

// For tests only: step k (1 = the first, counted from this call) of any write of this layer fails as
// art says, or ends the process there (as a power cut does: nothing is cleaned up). 0 turns it off.
// The steps of one write: open the temporary file, each write (of at most 1 MiB), sync, close, rename, sync
// the folder; a Neuschrift with Sync::Gesammelt leaves out both syncs, and Dateisystem::syncen is one step.
enum class Fehlerart { KeinPlatz, EinAusgabe, Beenden, Anhalten };  // Anhalten: the process stops (SIGSTOP) and goes on
void setFehlerhaken(int schritt, Fehlerart art = Fehlerart::KeinPlatz);
int schritteSeitHaken();  // steps taken since the last setFehlerhaken (also when k is 0)

// For tests only: the folder locks this process went for since the last sperrzaehlerNullen(): versuche
// counts each Sperre that is not nested in one of its folder, gewartet those of them that found the lock
// held and waited. A pure read shows none of either.
struct Sperrzaehler {
    int versuche = 0;
    int gewartet = 0;
};
Sperrzaehler sperrzaehler();
void sperrzaehlerNullen();

}  // namespace Speichern
