#include "datastore/frmdatenablagedownload.h"
#include "datastore/frmpfad.h"
#include "datastore/frmverpfad.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "datastore/bildtakt.h"
#include "datastore/datenablage.h"
#include "datastore/downloadsperre.h"
#include "datastore/entpacken.h"
#include "datastore/herunterladen.h"
#include "datastore/hintergrundentpacken.h"
#include "datastore/paketliste.h"
#include "konto/satzdatei.h"
#include "platform/ablagerechte.h"
#include "platform/anwendung.h"
#include "platform/aufraeumen.h"
#include "platform/bildschirm.h"
#include "platform/einlesen.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/twips.h"
#include "platform/umgebung.h"
#include "platform/warten.h"

QString ZielOrdner;
QString AlternativPfad;
QString DownloadUrl;

namespace {
const QColor rot(192, 0, 0), orange(255, 128, 0), gruen(0, 128, 0);
const QString CRLF = QStringLiteral("\r\n");

void faerben(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QRect tw(int l, int t, int w, int h) { return QRect(l / 15, t / 15, w / 15, h / 15); }

// The download's files are not synced one by one: on the full store (3,200 files, 128 MB, ext4) a sync per
// file made unpacking 20 times slower (about 20 s instead of 1 s); the one sync of the file system in
// da5einsortieren takes about half a second.
constexpr Speichern::Neuschrift::Sync dateiSync = Speichern::Neuschrift::Sync::Gesammelt;

// Budgets of the list archive: one small text file.
constexpr long long listenArchivMaxBytes = 64LL * 1024 * 1024;

// A package may hold what the list says plus a margin for the archive's own headers.
long long spielraum(long long bytes, int dateien) { return bytes + bytes / 8 + 512LL * dateien + 1024 * 1024; }

// Each package may unpack to what the list says it holds, plus a margin: no zip bomb fills the disk.
long long entpacktMaxBytes(long long bytes) { return bytes + bytes / 8 + 64 * 1024; }
int entpacktMaxEintraege(int dateien) { return dateien + 16; }

// A failed request's message names the log that holds its address and reason.
QString mitProtokoll(const QString& text) {
    const QString hinweis = Herunterladen::protokollHinweis();
    return hinweis.isEmpty() ? text : text + CRLF + CRLF + hinweis;
}

// No cache is kept by our downloads, so there is no cache entry to delete.
void UrlCacheLöschen() {}

// The three shell folders of the download, in their order: shared data, user data, shared documents.
// Each is asked for as the shell is asked with its create flag: a missing one is made (a new account has
// no ~/.local/share yet), and one that cannot be made fails the write test that follows.
QString kandidat(int i) {
    QString ordner;
    switch (i) {
    case 0: ordner = Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")); break;
    case 1: ordner = Umgebung::variable(QStringLiteral("LOCALAPPDATA")); break;
    default: {
        const QString oeffentlich = Umgebung::variable(QStringLiteral("PUBLIC"));
        if (!oeffentlich.isEmpty()) ordner = oeffentlich + QStringLiteral("/Documents");
    }
    }
    // The account's data folder, where missing, is its alone (XDG base directories).
    if (!ordner.isEmpty() && !QFileInfo::exists(ordner)) Ablagerechte::ordnerPfadAnlegen(ordner, i == 1 ? 0700 : 0777);
    return ordner;
}

// Where the files of the list go: each folder of the store is looked up once, names matched
// without regard to letter case, and a folder that leads out of the store (a link) takes nothing.
class Zielordner {
public:
    explicit Zielordner(const QString& ablage) : wurzel_(QFileInfo(Pfad::aufloesen(ablage)).canonicalFilePath()) {}

    // The file's path on disk, or empty when its folder is missing or outside the store.
    QString aufloesen(const QString& ziel) {
        QString p = ziel;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int schnitt = p.lastIndexOf(QLatin1Char('/'));
        const QString name = p.mid(schnitt + 1);
        Ordner& o = ordner(p.left(schnitt));
        if (!o.drinnen) return QString();
        // As Pfad::aufloesen finds it: the exact name first, else the name in another letter case.
        return o.pfad + QLatin1Char('/') + (o.genau.contains(name) ? name : o.namen.value(Pfad::namensschluessel(name), name));
    }
    void angelegt(const QString& pfad) {
        const QFileInfo f(pfad);
        auto it = cache_.find(f.path());
        if (it != cache_.end()) it->dazu(f.fileName());
    }

private:
    struct Ordner {
        QString pfad;
        bool drinnen = false;
        QSet<QString> genau;            // the names on disk
        QHash<QString, QString> namen;  // Pfad::namensschluessel -> the first such name in the listing
        void dazu(const QString& n) {
            genau.insert(n);
            if (const QString k = Pfad::namensschluessel(n); !namen.contains(k)) namen.insert(k, n);
        }
    };
    Ordner& ordner(const QString& ordnerPfad) {
        auto it = schluessel_.find(ordnerPfad);
        if (it != schluessel_.end()) return cache_[*it];
        Ordner o;
        o.pfad = Pfad::aufloesen(ordnerPfad);
        const QString echt = QFileInfo(o.pfad).canonicalFilePath();
        o.drinnen = !echt.isEmpty() && !wurzel_.isEmpty() && (echt == wurzel_ || echt.startsWith(wurzel_ + QLatin1Char('/')));
        if (o.drinnen)
            for (const QString& n : QDir(o.pfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                o.dazu(n);
        schluessel_.insert(ordnerPfad, o.pfad);
        return cache_[o.pfad] = o;
    }
    QString wurzel_;
    QHash<QString, QString> schluessel_;  // folder as the list names it -> folder on disk
    QHash<QString, Ordner> cache_;
};

// The files of the list into the store, one line at a time: a file only when its path stays in the store
// and its size is the listed one, moved into place in one rename, so a half file never stands there. An
// empty folder of the store was made when arranging: it only has to be there.
class Einsortierung {
public:
    Einsortierung(const QString& ablage, const QString& buchstabe)
        : ablage_(ablage), temp_(ablage + QStringLiteral("Dabldown\\")), buchstabe_(buchstabe), ziele_(ablage) {}

    // True when the line's file or folder is in place.
    bool zeile(const Paketliste::Zeile& t) {
        const QString ziel = ablage_ + t.pfad;
        if (Paketliste::ordnerZeile(t)) {
            const QString ordner = ziele_.aufloesen(ziel);
            return !ordner.isEmpty() && QFileInfo(ordner).isDir();
        }
        const QString von = entpackt(t);
        if (!Paketliste::einsortierbar(t, von)) return false;
        const QString nach = ziele_.aufloesen(ziel);
        if (nach.isEmpty() || QFileInfo(nach).isDir()) return false;
        // A school's own files already there stay (its settings, its classes and children's accounts, also
        // a child named as a sample child): only what is missing there is filled in.
        if (Schuldaten(t.pfad)) return ohneErsetzen(von, nach);
        if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) != 0) return false;
        ziele_.angelegt(nach);
        return true;
    }

private:
    // Moved into place only where nothing stands, not even what another workstation put there since the
    // store was looked at (a child's account made meanwhile). True when the school's file or the new one is there.
    bool ohneErsetzen(const QString& von, const QString& nach) {
        if (!Speichern::umbenennenOhneErsetzen(von, nach)) return errno == EEXIST && !QFileInfo(nach).isDir();
        ziele_.angelegt(nach);
        return true;
    }
    // Where the line's file was unpacked; each package's folder is looked up once, not again for each file.
    QString entpackt(const Paketliste::Zeile& t) {
        auto paket = paketOrdner_.find(t.paket);
        if (paket == paketOrdner_.end())
            paket = paketOrdner_.insert(t.paket, Pfad::aufloesen(temp_ + QStringLiteral("D") + buchstabe_ + QString::number(t.paket)));
        const QString von = *paket + QStringLiteral("/D") + QString::number(t.datei) + QStringLiteral(".qz3");
        return QFileInfo::exists(von) ? von : Pfad::aufloesen(von);  // a name in another letter case
    }
    QString ablage_, temp_, buchstabe_;
    Zielordner ziele_;
    QHash<int, QString> paketOrdner_;
};

// The list could not be fetched or read.
QString listenFehler() {
    return QStringLiteral(
        "Fehler beim Download einer wichtigen Datei: Eventuell ist die Internetverbindung gestört oder unterbrochen oder der Server "
        "antwortet nicht.");
}

// Removes a folder of the download with everything in it; a failure is passed over.
void ordnerLoeschen(const QString& pfad) {
    OrdnerPfad = pfad;
    try {
        OrdnerLöschen();
    } catch (...) {
    }
}

// What the list says each package holds: bytes and files.
void paketSummen(const QStringList& zeilen, QHash<int, long long>& bytes, QHash<int, int>& dateien) {
    for (const QString& z : zeilen) {
        const Paketliste::Zeile t = Paketliste::zerlegen(z);
        bytes[t.paket] += t.groesse;
        ++dateien[t.paket];
    }
}

bool endetMitTrenner(const QString& p) { return p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/')); }

// Below the store no component may be a link: a sorted-in file never lands outside. The folders are asked
// for shortest first, so each is looked up from its parent's place on disk, found once: one component, not
// the whole path again.
class OhneVerweis {
public:
    explicit OhneVerweis(const QString& wurzel) : wurzel_(Pfad::aufloesen(wurzel)) {}

    // A folder of the list ("wav3\A\"), its parents asked for before.
    bool pruefen(const QString& praefix) { return !ort(praefix).isEmpty(); }

private:
    // The folder's place on disk as Pfad::aufloesen finds it (an existing name in another letter case wins),
    // or empty when it or a parent is a link.
    QString ort(const QString& praefix) {
        auto it = orte_.constFind(praefix);
        if (it != orte_.constEnd()) return *it;
        QString p = praefix;
        p.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (p.endsWith(QLatin1Char('\\'))) p.chop(1);
        const int schnitt = p.lastIndexOf(QLatin1Char('\\'));
        const QString eltern = schnitt < 0 ? wurzel_ : ort(p.left(schnitt + 1));
        const QString teil = p.mid(schnitt + 1);
        QString pfad = eltern;  // an empty part names the parent, as in Pfad::aufloesen
        if (!eltern.isEmpty() && !teil.isEmpty()) {
            pfad = Pfad::eintragImOrdner(eltern, teil);
            if (pfad.isEmpty()) pfad = eltern + QLatin1Char('/') + teil;  // not there yet: made below
            if (QFileInfo(pfad).isSymLink()) pfad.clear();
        }
        orte_.insert(praefix, pfad);
        return pfad;
    }
    QString wurzel_;
    QHash<QString, QString> orte_;
};
}  // namespace

frmDatenAblageDownload::frmDatenAblageDownload() : Formular(QStringLiteral("frmDatenAblageDownload")) {
    setWindowTitle(QStringLiteral("Datenablage..."));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(10380 / 15, 3990 / 15);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    cmdOnOff = neuerKnopf(this, QStringLiteral("cmdOnOff"), QStringLiteral("ON-OFF"), tw(120, 1170, 855, 375));

    frmDaAbDown = neueGruppe(this, QStringLiteral("frmDaAbDown"), QStringLiteral("Datenablage herunterladen ..."),
                             tw(90, 1500, 10215, 2415));
    frmDaAbDown->setFont(schrift(QStringLiteral("Arial"), 9.75, true));
    const QFont zeile = schrift(QStringLiteral("Grundschrift monospace"), 12);
    const char* texte[5] = {"=> Ordner anlegen", "=> herunterladen", "=> entpacken", "=> anordnen", "=> einsortieren"};
    QLabel** labels[5] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 5; ++i) {
        *labels[i] = neuesLabel(frmDaAbDown, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(texte[i]), zeile, rot);
        (*labels[i])->setGeometry(tw(135, 270 + 420 * i, 2640, 315));
    }
    PB1 = new QProgressBar(frmDaAbDown);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setTextVisible(false);
    PB1->setGeometry(tw(2820, 270, 7245, 345));
    QLabel** status[3] = {&Label10, &Label11, &Label13};
    const char* namen[3] = {"Label10", "Label11", "Label13"};
    for (int i = 0; i < 3; ++i) {
        *status[i] = neuesLabel(frmDaAbDown, QString::fromLatin1(namen[i]), QString(), zeile);
        (*status[i])->setGeometry(tw(2820, 615 + 315 * i, 7350, 315));
    }
    takt_ = std::make_unique<Bildtakt>(this);
    new Maltakt(this);
    szeneAnlegen();
}

frmDatenAblageDownload::~frmDatenAblageDownload() {
    entpacker_.reset();
    vorausAbwarten();
}

// The unpacked files (128 MB of the full store) are written out to the disk while the store is arranged and
// sorted in, so that the checked sync at the end finds little left to write. Started once the packages are
// gone, so that they are never written. This sync's own outcome counts for nothing: the file system
// reports its errors to the checked sync as well.
void frmDatenAblageDownload::vorausSchreiben() {
    vorausAbwarten();
    const int fd = ::open(QFile::encodeName(Pfad::aufloesen(ZielOrdner)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    vorausSync_ = Faden([fd] {
        ::syncfs(fd);
        ::close(fd);
    });
}

void frmDatenAblageDownload::vorausAbwarten() {
    if (vorausSync_.joinable()) vorausSync_.join();
}

void frmDatenAblageDownload::Form_Load() {
    FensterImVordergrund(this, true);
    DownloadFertig = false;
    if (Formular* start = Formular::finden(QStringLiteral("frmStart"))) setWindowIcon(start->windowIcon());
    PaketOrdner = QStringLiteral("QZ3\\");
    PaketBuchstabe = QStringLiteral("V");
    PB1->hide();
    for (QLabel* l : {Label10, Label11, Label13}) {
        l->hide();
        l->clear();
    }
    zentrieren(this, Schirmteil::Frei);
    szeneLaden();
}

void frmDatenAblageDownload::Timer7_Timer() {
    Timer7->stop();
    if (!daPfadErmitteln() || !da1OrdnerAnlegen() || !daAnderenAbwarten()) return;
    if (DownloadFertig) return;  // another computer completed the store meanwhile
    if (da2paketeholen() && da3auspacken() && da4anordnen()) {
        Fehlgeschlagen = da5einsortieren();
        if (!weiter()) return;
        if (!unvollstaendigMelden()) return;
        DownloadFertig = true;  // the figure's closing walk and fall close the window
    }
}

// Failed files are said; a store still incomplete ends the program, so that the next start downloads again.
bool frmDatenAblageDownload::unvollstaendigMelden() {
    const bool komplett = frmStart::DatenablageKomplett();
    if (Fehlgeschlagen == 0 && komplett) return true;
    QString text = Fehlgeschlagen > 0
                       ? QStringLiteral("%1 Dateien konnten nicht in die Datenablage einsortiert werden.").arg(Fehlgeschlagen)
                       : QStringLiteral("Die Datenablage ist nach dem Download nicht vollständig.");
    if (komplett) {
        MsgBox(text, vbExclamation, QStringLiteral("Datenablage unvollständig"));
        return weiter();
    }
    if (Fehlgeschlagen > 0) text += CRLF + CRLF + QStringLiteral("Die Datenablage ist nicht vollständig.");
    text += CRLF + CRLF + QStringLiteral("Kritzelhafen wird nun beendet. Starten Sie das Programm erneut, um den Download zu wiederholen.");
    fatal(text, vbCritical, QStringLiteral("Datenablage unvollständig"));
    return false;
}

// Once the steps are done, however the window closes, the backdrop and the main menu come up: no window is left.
void frmDatenAblageDownload::Form_Unload(bool&) {
    for (QTimer* t : {Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7, Timer8, Timer9}) t->stop();
    // Stopped, not destroyed: the unpacking step may be waiting for it in a nested loop below this one.
    if (entpacker_) entpacker_->anhalten();
    sperre_.reset();
    if (!DownloadFertig || Programm::beendet()) return;
    if (Formular* temp = Formular::holen(QStringLiteral("Temp"))) temp->Show();
    if (Formular* haupt = Formular::holen(QStringLiteral("Haupt"))) {
        haupt->Show();
        Warten::ereignisseVerarbeiten();
        haupt->raise();
    }
}

void frmDatenAblageDownload::Form_QueryUnload(bool& cancel, int) {
    if (DownloadFertig || ohneFrage_) return;
    const QString text =
        QStringLiteral("Bitte warten Sie unbedingt den kompletten Datenablagedownload ab!") + CRLF + CRLF +
        QStringLiteral("Ohne vollständige Datenablage kann das Kritzelhafen nicht fehlerfrei laufen!!!") + CRLF + CRLF +
        QStringLiteral("Die Datenablage ist sehr umfangreich, daher kann der Vorgang je nach Internetverbindung auch längere Zeit "
                       "(bis zu mehrere Stunden) in Anspruch nehmen.") +
        CRLF + CRLF + QStringLiteral("Wollen Sie hier wirklich abbrechen und das Programm jetzt beenden?");
    if (MsgBox(text, vbYesNo, QStringLiteral("Datenablage: ACHTUNG!")) == vbYes) {
        ohneFrage_ = true;
        Programm::beenden();
        return;
    }
    cancel = true;
}

// Whatever ends the program lets the background unpacking finish the file it writes: no half file is left.
void frmDatenAblageDownload::arbeitSichern() {
    if (entpacker_) entpacker_->anhalten();
}

bool frmDatenAblageDownload::weiter() const { return istGeladen() && !Programm::beendet(); }

void frmDatenAblageDownload::Pause(double sekunden) { Warten::mitEreignissen(sekunden); }

// A fatal failure says why and ends the program; the closing question would only ask in vain.
void frmDatenAblageDownload::fatal(const QString& text, int flags, const QString& titel) {
    QApplication::restoreOverrideCursor();
    if (entpacker_) entpacker_->anhalten();  // nothing more is unpacked while the message is read
    sperre_.reset();  // a computer waiting for this folder takes over while the message is read
    MsgBox(Paketliste::umbrechen(text), flags, titel);
    ohneFrage_ = true;
    Unload();
    if (Formular* start = Formular::finden(QStringLiteral("frmStart"))) start->Unload();
    Programm::beenden(1);
}

// A file of the download that could not be written: the download has failed, the next start repeats it.
void frmDatenAblageDownload::speicherfehler(const QString& grund) {
    fatal(QStringLiteral("Die Datenablage konnte nicht gespeichert werden:") + CRLF + CRLF + grund + CRLF + CRLF +
              QStringLiteral("Kritzelhafen wird nun beendet. Starten Sie das Programm erneut, um den Download zu wiederholen."),
          vbCritical, QStringLiteral("Datenablage unvollständig"));
}

QString frmDatenAblageDownload::schreibrechtText() const {
    const QString absatz = CRLF + CRLF;
    return QStringLiteral("Kein beschreibbarer Ordner für die Datenablage gefunden!") + absatz +
           QStringLiteral("Geben Sie einen der folgenden Ordner frei zum Lesen UND Schreiben:") + absatz + KandidatenOrdner[0] + absatz +
           KandidatenOrdner[1] + absatz + KandidatenOrdner[2] + absatz + QStringLiteral("Starten Sie dann das Programm neu!") + absatz +
           QStringLiteral("Kritzelhafen wird nun beendet.") + absatz;
}

// The write test makes a new file of its own and deletes only that: a user's file is never touched.
bool frmDatenAblageDownload::schreibtest(const QString& ordner) {
    const QString o = Pfad::aufloesen(ordner);
    if (!QFileInfo(o).isDir()) return false;
    QTemporaryFile f(o + QStringLiteral("/tst-XXXXXX.txt"));
    f.setAutoRemove(false);
    if (!f.open()) return false;
    const bool geschrieben = f.write("SCHREIB-TEST\r\n") == 14 && f.flush();
    f.close();
    Warten::ereignisseVerarbeiten();
    const bool geloescht = QFile::remove(f.fileName());
    return geschrieben && geloescht;
}

void frmDatenAblageDownload::schrittBeginnt(QLabel* label, const QString& text) {
    takt_->jetzt();
    faerben(label, orange);
    label->setText(text);
    label->repaint();
}

void frmDatenAblageDownload::schrittFertig(QLabel* label, const QString& text) {
    takt_->jetzt();
    faerben(label, gruen);
    label->setText(text);
    label->repaint();
}

void frmDatenAblageDownload::statuszeilenUnter(QLabel* zeile) {
    takt_->jetzt();
    PB1->move(PB1->x(), zeile->y());
    Label10->move(Label10->x(), PB1->y() + PB1->height());
    Label11->move(Label11->x(), Label10->y() + Label10->height());
    Label13->move(Label13->x(), Label11->y() + Label11->height());
}

void frmDatenAblageDownload::zeilenVerbergen() {
    takt_->jetzt();
    for (QWidget* w : {static_cast<QWidget*>(Label10), static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label13),
                       static_cast<QWidget*>(PB1)})
        w->hide();
}

// The bar on the step's row, the three status lines from the first row down.
void frmDatenAblageDownload::zeilenAnSchritt(QLabel* schritt) {
    takt_->jetzt();
    PB1->move(PB1->x(), schritt->y());
    Label10->move(Label10->x(), Label1->y());
    Label11->move(Label11->x(), Label10->y() + Label10->height());
    Label13->move(Label13->x(), Label11->y() + Label11->height());
    for (QLabel* l : {Label10, Label11, Label13}) {
        l->clear();
        l->show();
    }
}

void frmDatenAblageDownload::zeigen(QLabel* l, const QString& text) {
    takt_->jetzt();
    l->setText(text);
    l->repaint();
}

void frmDatenAblageDownload::imTaktZeigen(QLabel* l, const QString& text) { takt_->text(l, text); }

void frmDatenAblageDownload::zeitAnzeigen(bool mitKommas) {
    imTaktZeigen(Label13, Paketliste::verstrichen(Warten::uhr() - DownloadBeginn, mitKommas));
}

bool frmDatenAblageDownload::MachOrdner(const QString& pfad) { return ::MachOrdner(pfad); }

bool frmDatenAblageDownload::daPfadErmitteln() {
    Pause(1);
    if (!weiter()) return false;
    schrittBeginnt(Label1, QStringLiteral("Ordner ..."));
    statuszeilenUnter(Label1);
    PB1->setMinimum(0);
    PB1->setMaximum(7);
    PB1->setValue(0);
    PB1->show();
    const double pausen[4] = {0.3, 0.3, 0.2, 0.5};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) PB1->setValue(i);
        Pause(pausen[i]);
        if (!weiter()) return false;
    }
    for (int i = 0; i < 3; ++i) KandidatenOrdner[i] = kandidat(i);
    const QString vorsatz = QStringLiteral("Datenablage herunterladen nach: ");
    if (!AlternativPfad.isEmpty()) {
        ZielOrdner = AlternativPfad;
        if (!endetMitTrenner(ZielOrdner)) ZielOrdner += QLatin1Char('/');
        frmDaAbDown->setTitle(vorsatz + ZielOrdner);
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (KandidatenOrdner[i].isEmpty() || !schreibtest(KandidatenOrdner[i])) continue;
        Warten::ereignisseVerarbeiten();
        ZielOrdner = KandidatenOrdner[i] + QStringLiteral("/QZ3DaAb/");
        frmDaAbDown->setTitle((i == 2 ? QStringLiteral("Datenablage herunterladen  nach: ") : vorsatz) + ZielOrdner);
        return true;
    }
    ZielOrdner.clear();
    fatal(schreibrechtText(), vbCritical, QStringLiteral("Schreibrechte erforderlich!"));
    return false;
}

bool frmDatenAblageDownload::da1OrdnerAnlegen() {
    ZielOrdner = ZielOrdner.trimmed();
    if (!endetMitTrenner(ZielOrdner)) ZielOrdner += QLatin1Char('/');
    if (ZielOrdner != DatenablagePfad) {
        frmDaAbDown->setTitle(QStringLiteral("Datenablage herunterladen nach: ") + DatenablagePfad);
        const QString ablage = Pfad::aufloesen(DatenablagePfad);
        if (!Ablagerechte::ordnerAnlegen(ablage)) {
            Warten::ereignisseVerarbeiten();
            if (!schreibtest(DatenablagePfad)) {
                fatal(schreibrechtText(), vbCritical, QStringLiteral("Schreibrechte erforderlich!"));
                return false;
            }
            Warten::ereignisseVerarbeiten();
        }
        // The teacher settings go along to the folder found, unless both name the same folder.
        const QString von = Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem"));
        const QString nach = Pfad::aufloesen(ZielOrdner + QStringLiteral("vzrb.dem"));
        QString grund;
        if (DateiVorhanden(DatenablagePfad + QStringLiteral("vzrb.dem")) && !DateiErsetzen(von, nach, &grund)) {
            speicherfehler(QStringLiteral("„%1“: %2").arg(Pfad::anzeigen(nach), grund));
            return false;
        }
        ZielOrdner = DatenablagePfad;
    }
    const double pausen[4] = {0.2, 0.2, 0.3, 0.1};
    for (int i = 0; i < 4; ++i) {
        Pause(pausen[i]);
        if (!weiter()) return false;
        PB1->setValue(4 + i);
    }
    Pause(0.5);
    if (!weiter()) return false;
    PB1->hide();
    PB1->setValue(0);
    schrittFertig(Label1, QStringLiteral("Ordner: OK!"));
    Pause(0.2);
    return weiter();
}

// One workstation fills a folder: it holds the download lock in it. A computer that finds the lock taken
// waits, showing what it can see of the other's progress (its list, its packages fetched or unpacked),
// uses the store once the other has completed it, and downloads itself when the other gives up.
bool frmDatenAblageDownload::daAnderenAbwarten() {
    sperre_ = std::make_unique<Downloadsperre>(Pfad::aufloesen(ZielOrdner));
    // A lock that cannot be taken is not another computer's download: no wait helps, nothing is written; its
    // message ends the program.
    const auto unmoeglich = [this] {
        const QString grund = sperre_->fehler();
        if (!grund.isEmpty()) speicherfehler(grund);
        return !grund.isEmpty();
    };
    if (!sperre_->versuchen()) {
        if (unmoeglich()) return false;
        statuszeilenUnter(Label2);
        schrittBeginnt(Label2, QStringLiteral("warten ..."));
        for (QLabel* l : {Label10, Label11, Label13}) l->show();
        PB1->setMinimum(0);
        PB1->setValue(0);
        PB1->show();
        zeigen(Label10, QStringLiteral("Ein anderer Computer füllt diesen Ordner."));
        const double beginn = Warten::uhr();
        int pakete = 0, gesehen = 0;
        do {
            fremdenStandZeigen(pakete, gesehen);
            zeigen(Label13, Paketliste::verstrichen(Warten::uhr() - beginn, false));
            Pause(1);
            if (!weiter()) return false;
        } while (!sperre_->versuchen() && !unmoeglich());
        if (!weiter()) return false;
        zeilenVerbergen();
    }
    if (!frmStart::DatenablageKomplett()) return true;
    sperre_.reset();
    schrittFertig(Label2, QStringLiteral("warten: OK!"));
    frmDaAbDown->setTitle(QStringLiteral("Datenablage komplett!"));
    faerben(frmDaAbDown, gruen);
    DownloadFertig = true;  // the figure's closing walk and fall close the window
    return true;
}

// The other computer's progress as far as the folder shows it: its list is there once it fetches packages;
// a package counts once its archive or its unpacked folder is there (unpacking removes the archive).
void frmDatenAblageDownload::fremdenStandZeigen(int& pakete, int& gesehen) {
    QStringList zeilen;
    if (pakete <= 0 && Paketliste::lesen(ZielOrdner + QStringLiteral("QZ3DG.lst"), zeilen))
        pakete = std::max(0, Paketliste::paketAnzahl(zeilen.last()));
    if (pakete <= 0) {
        PB1->setMaximum(1);
        zeigen(Label11, QStringLiteral("Dort beginnt der Download gerade."));
        return;
    }
    int da = 0;
    for (int i = 1; i <= pakete; ++i) {
        const QString name = QStringLiteral("D") + PaketBuchstabe + QString::number(i);
        if (QFileInfo::exists(Pfad::aufloesen(ZielOrdner + name + QStringLiteral(".zip"))) ||
            QFileInfo::exists(Pfad::aufloesen(ZielOrdner + QStringLiteral("dabldown\\") + name)))
            ++da;
    }
    gesehen = std::max(gesehen, da);  // sorting in removes the unpacked folders again
    PB1->setMaximum(pakete);
    PB1->setValue(gesehen);
    zeigen(Label11, gesehen < pakete ? QStringLiteral("Dort: %1 von %2 Paketen heruntergeladen.").arg(gesehen).arg(pakete)
                                     : QStringLiteral("Dort wird entpackt und einsortiert."));
}

// A package that cannot be unpacked whole fails the download: the package and its address are named, so that
// the server's file can be replaced, and the broken copy goes.
void frmDatenAblageDownload::paketBeschaedigt(const QString& name, const QString& grund) {
    QString url = quelle_ + (name == QLatin1String("QZ3DG.zip") ? QStringLiteral("QZ3/") : PaketOrdner) + name;
    url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Herunterladen::protokollieren(QStringLiteral("Paket beschädigt: %1 – %2").arg(url, grund));
    QFile::remove(Pfad::aufloesen(ZielOrdner + name));
    fatal(QStringLiteral("Das Paket „%1“ ist beschädigt oder lässt sich hier nicht entpacken:").arg(name) + CRLF + CRLF + grund +
              CRLF + CRLF + QStringLiteral("Adresse: ") + url + CRLF + CRLF +
              (Herunterladen::installiert(quelle_)
                   ? QStringLiteral("Der Download ist fehlgeschlagen. Installieren Sie die Pakete der Datenablage neu, ") +
                         Herunterladen::datenpaketAnleitung(true) + CRLF + CRLF +
                         QStringLiteral("Starten Sie das Programm dann erneut, um den Download zu wiederholen.")
                   : QStringLiteral("Der Download ist fehlgeschlagen. Ersetzen Sie das Paket auf dem Server und starten Sie das "
                                    "Programm dann erneut, um den Download zu wiederholen.")) +
              CRLF + CRLF + QStringLiteral("Kritzelhafen wird nun beendet."),
          vbCritical, QStringLiteral("Datenablage unvollständig"));
}

bool frmDatenAblageDownload::da2paketeholen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statuszeilenUnter(Label2);
    PB1->setValue(0);
    PB1->show();
    for (QLabel* l : {Label10, Label11, Label13}) l->show();
    schrittBeginnt(Label2, QStringLiteral("herunterladen..."));
    Pause(1);
    if (!weiter()) return false;
    DownloadBeginn = Warten::uhr();
    dateisystem_ = std::make_unique<Speichern::Dateisystem>(Pfad::aufloesen(ZielOrdner));
    alteListeEntfernen();
    QString quellenFehler;
    quelle_ = Herunterladen::quelle(&quellenFehler);
    if (quelle_.isEmpty()) {
        // A missing or malformed setting is no network fault: say which setting to fix.
        fatal(quellenFehler, vbCritical, QStringLiteral("Paketquelle"));
        return false;
    }
    QStringList zeilen;
    if (!listeHolen(zeilen) || !paketeHolen(zeilen)) return false;
    schrittFertig(Label2, QStringLiteral("herunterladen OK!"));
    Pause(2);
    QApplication::restoreOverrideCursor();
    return weiter();
}

// The list of an earlier download goes, and what a download or a first start cut off before left (the
// download lock is held).
void frmDatenAblageDownload::alteListeEntfernen() {
    for (const char* alt : {"QZ3DG.lst", "QZ3DG.zip"}) {
        QFile::remove(Pfad::aufloesen(ZielOrdner + QString::fromLatin1(alt)));
        Warten::ereignisseVerarbeiten();
    }
    DownloadresteEntfernen(Pfad::aufloesen(ZielOrdner));
}

// The list archive fetched and unpacked, then the package list read; false when the download ends.
bool frmDatenAblageDownload::listeHolen(QStringList& zeilen) {
    Warten::ereignisseVerarbeiten();
    if (!listenarchivHolen()) return false;
    // Without a readable list and a positive package count there is nothing to fetch: a failed download.
    if (!Paketliste::lesen(ZielOrdner + QStringLiteral("QZ3DG.lst"), zeilen) ||
        (PaketAnzahl = Paketliste::paketAnzahl(zeilen.last())) <= 0) {
        fatal(listenFehler(), vbCritical, QString());
        return false;
    }
    DateiAnzahl = Paketliste::dateiAnzahl(zeilen.last());
    return true;
}

bool frmDatenAblageDownload::listenarchivHolen() {
    const QString archiv = ZielOrdner + QStringLiteral("QZ3DG.zip");
    QString grund;
    const int liste = Herunterladen::datei(quelle_ + QStringLiteral("QZ3/QZ3DG.zip"), archiv, listenArchivMaxBytes, 60, &grund);
    Warten::ereignisseVerarbeiten();
    if (!weiter()) return false;
    if (liste == Herunterladen::NichtGeschrieben) {
        speicherfehler(QStringLiteral("„%1“: %2").arg(Pfad::anzeigen(Pfad::aufloesen(archiv)), grund));
        return false;
    }
    if (liste != Herunterladen::Gespeichert) {
        fatal(mitProtokoll(listenFehler()), vbCritical, QString());
        return false;
    }
    const Entpacken::Ergebnis e = Entpacken::archiv(archiv, ZielOrdner, listenArchivMaxBytes, 16, dateiSync);
    Pause(0.2);
    if (!weiter() || !entpackt(e, QStringLiteral("QZ3DG.zip"))) return false;
    Warten::ereignisseVerarbeiten();
    Pause(0.15);
    QFile::remove(Pfad::aufloesen(archiv));
    Warten::ereignisseVerarbeiten();
    return weiter();
}

// An unpacked archive: a write that failed or a damaged package ends the download with its message.
bool frmDatenAblageDownload::entpackt(const Entpacken::Ergebnis& e, const QString& name) {
    if (!e.schreibfehler.isEmpty()) {
        speicherfehler(e.schreibfehler);
        return false;
    }
    if (!e.beschaedigt.isEmpty()) {
        paketBeschaedigt(name, e.beschaedigt);
        return false;
    }
    if (e.code == -1) MsgBox(QStringLiteral("Das ZIP-Archiv existiert nicht!"));
    return true;
}

// Each package fetched in turn and handed to the unpacking in the background; false when the download ends.
bool frmDatenAblageDownload::paketeHolen(const QStringList& zeilen) {
    QHash<int, long long> bytes;
    QHash<int, int> dateien;
    paketSummen(zeilen, bytes, dateien);
    Warten::ereignisseVerarbeiten();
    PB1->setMinimum(0);
    PB1->setMaximum(PaketAnzahl);
    Warten::ereignisseVerarbeiten();
    Label11->clear();
    Label11->show();
    Label10->clear();
    Label10->show();
    Warten::ereignisseVerarbeiten();
    PaketZaehler = 0;
    entpacker_ = std::make_unique<Hintergrundentpacken>();
    for (int i = 1; i <= PaketAnzahl; ++i)
        if (!paketHolen(i, bytes.value(i), dateien.value(i))) return false;
    return true;
}

bool frmDatenAblageDownload::paketHolen(int i, long long bytes, int dateien) {
    Pause(0.3);
    if (!weiter()) return false;
    const QString name = QStringLiteral("D") + PaketBuchstabe + QString::number(i) + QStringLiteral(".zip");
    zeigen(Label10, QStringLiteral("Datei ") + name + QStringLiteral(" in Datenablage schreiben..."));
    DownloadUrl = quelle_ + PaketOrdner + name;
    UrlCacheLöschen();
    Warten::ereignisseVerarbeiten();
    QString grund;
    const int r = Herunterladen::datei(DownloadUrl, ZielOrdner + name, spielraum(bytes, dateien), 60, &grund);
    Warten::ereignisseVerarbeiten();
    if (!weiter()) return false;
    if (r == Herunterladen::NichtGeschrieben) {
        speicherfehler(QStringLiteral("„%1“: %2").arg(Pfad::anzeigen(Pfad::aufloesen(ZielOrdner + name)), grund));
        return false;
    }
    if (r != Herunterladen::Gespeichert) {
        fatal(mitProtokoll(QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht, oder es wurde nach einem "
                                          "ungültigen Dateinamen gesucht!")),
              vbCritical, QString());
        return false;
    }
    // Stored whole and checked: it is unpacked while the next one is fetched.
    entpacker_->uebergeben({i, ZielOrdner + name, ZielOrdner + QStringLiteral("dabldown\\D") + PaketBuchstabe + QString::number(i),
                            entpacktMaxBytes(bytes), entpacktMaxEintraege(dateien), dateiSync});
    ++PaketZaehler;
    zeigen(Label11, QString::number(PaketZaehler) + QStringLiteral(" von ") + QString::number(PaketAnzahl) +
                        QStringLiteral(" Dateien heruntergeladen."));
    Warten::ereignisseVerarbeiten();
    PB1->setValue(i);
    zeitAnzeigen(true);
    for (int k = 0; k < 3; ++k) Warten::ereignisseVerarbeiten();
    return true;
}

bool frmDatenAblageDownload::da3auspacken() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statuszeilenUnter(Label3);
    for (QLabel* l : {Label10, Label11, Label13}) {
        l->clear();
        l->show();
    }
    schrittBeginnt(Label3, QStringLiteral("entpacken ..."));
    Pause(2);
    if (!weiter()) return false;
    QStringList zeilen;
    Paketliste::lesen(ZielOrdner + QStringLiteral("QZ3DG.lst"), zeilen);
    QHash<int, long long> bytes;
    QHash<int, int> dateien;
    paketSummen(zeilen, bytes, dateien);
    PB1->setMinimum(0);
    PB1->setMaximum(std::max(1, PaketAnzahl));
    PB1->show();
    for (int i = 1; i <= PaketAnzahl; ++i) {
        const QString archiv = ZielOrdner + QStringLiteral("D") + PaketBuchstabe + QString::number(i) + QStringLiteral(".zip");
        zeigen(Label10, Paketliste::kuerzen(archiv, 39, 18, 18));
        Warten::ereignisseVerarbeiten();
        // Unpacked meanwhile, or here when it was not handed over while fetching.
        std::optional<Entpacken::Ergebnis> vorab = entpacker_ ? entpacker_->abwarten(i, [this] { return weiter(); }) : std::nullopt;
        if (!weiter()) return false;
        const Entpacken::Ergebnis e =
            vorab ? *vorab
                  : Entpacken::archiv(archiv, ZielOrdner + QStringLiteral("dabldown\\D") + PaketBuchstabe + QString::number(i),
                                      entpacktMaxBytes(bytes.value(i)), entpacktMaxEintraege(dateien.value(i)), dateiSync);
        Pause(0.3);
        if (!weiter() || !entpackt(e, QStringLiteral("D") + PaketBuchstabe + QString::number(i) + QStringLiteral(".zip"))) return false;
        PB1->setValue(i);
        zeigen(Label11, QString::number(i) + QStringLiteral(" von ") + QString::number(PaketAnzahl) + QStringLiteral(" Dateien entpackt"));
        zeitAnzeigen(false);
        Pause(0.15);
        if (!weiter()) return false;
        QFile::remove(Pfad::aufloesen(archiv));
    }
    entpacker_.reset();
    vorausSchreiben();
    schrittFertig(Label3, QStringLiteral("entpacken: OK!"));
    Pause(2);
    QApplication::restoreOverrideCursor();
    return weiter();
}

bool frmDatenAblageDownload::da4anordnen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zeilenVerbergen();
    Pause(2);
    if (!weiter()) return false;
    zeilenAnSchritt(Label4);
    schrittBeginnt(Label4, QStringLiteral("anordnen ..."));
    PB1->setValue(0);
    PB1->setMinimum(0);

    QStringList zeilen;
    Paketliste::lesen(ZielOrdner + QStringLiteral("QZ3DG.lst"), zeilen);
    PaketAnzahl = 0;
    DateiAnzahl = zeilen.size();
    const long long F = zeilen.isEmpty() ? 0 : Paketliste::dateiAnzahl(zeilen.last());
    if (DateiAnzahl != F) MsgBox(Paketliste::anzahlWarnung(DateiAnzahl - F));
    QSet<QString> gemacht;
    OhneVerweis verweisfrei(ZielOrdner);
    PB1->setMaximum(std::max<long long>(1, DateiAnzahl));
    PB1->show();
    Pause(1.2);
    if (!weiter()) return false;
    const QString L = QString::number(DateiAnzahl);
    for (int k = 1; k <= zeilen.size(); ++k) {
        takt_->wert(PB1, k);
        const Paketliste::Zeile t = Paketliste::zerlegen(zeilen[k - 1]);
        if (!Paketliste::pfadSicher(t.pfad) && !Paketliste::ordnerZeile(t)) continue;  // refused lines are counted when sorting in
        for (const QString& praefix : Paketliste::ordnerPraefixe(t.pfad)) {
            if (gemacht.contains(praefix)) continue;
            if (verweisfrei.pruefen(praefix)) MachOrdner(ZielOrdner + praefix);
            Warten::ereignisseVerarbeiten();
            gemacht.insert(praefix);
            ++PaketAnzahl;
            imTaktZeigen(Label10, Paketliste::kuerzen(Pfad::anzeigen(ZielOrdner + praefix), 50, 20, 27));
            imTaktZeigen(Label11, QString::number(k) + QStringLiteral(" von ") + L + QStringLiteral(" Strukturen angeordnet"));
            Warten::ereignisseVerarbeiten();
            zeitAnzeigen(false);
            Pause(0.1);
            if (!weiter()) return false;
        }
    }
    zeigen(Label11, L + QStringLiteral(" von ") + L + QStringLiteral(" Strukturen angeordnet"));
    Pause(0.5);
    if (!weiter()) return false;
    schrittFertig(Label4, QStringLiteral("anordnen: OK!"));
    Pause(1);
    QApplication::restoreOverrideCursor();
    return weiter();
}

int frmDatenAblageDownload::da5einsortieren() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zeilenVerbergen();
    Pause(1);
    if (!weiter()) return -1;
    zeilenAnSchritt(Label5);
    schrittBeginnt(Label5, QStringLiteral("einsortieren ..."));
    QStringList zeilen;
    Paketliste::lesen(ZielOrdner + QStringLiteral("QZ3DG.lst"), zeilen);
    int fehler = 0;
    if (!allesEinsortieren(zeilen, fehler)) return -1;
    sperre_.reset();  // the store is complete on the disk: a computer waiting for it may use it
    Pause(1.5);
    if (!weiter()) return -1;
    Pause(1);
    if (!weiter()) return -1;
    zeilenVerbergen();
    schrittFertig(Label5, QStringLiteral("einsortieren: OK!"));
    Pause(0.5);
    if (!weiter()) return -1;
    ergebnisZeigen(fehler);
    QApplication::restoreOverrideCursor();
    Pause(1);
    return fehler;
}

// Every line sorted in, each shown as it passes, the unpacked packages removed and the store synced; the files
// by which the program knows a complete store come last, once everything else is on the disk: a download cut
// off before (a power failure too) leaves a store the next start downloads again. False when the sync fails.
bool frmDatenAblageDownload::allesEinsortieren(const QStringList& zeilen, int& fehler) {
    PB1->setMinimum(0);
    PB1->setMaximum(std::max<qsizetype>(1, zeilen.size()));
    PB1->show();
    Einsortierung einsortierung(ZielOrdner, PaketBuchstabe);
    QSet<QString> kennung;
    for (QString d : frmStart::Musterdateien()) kennung.insert(d.replace(QLatin1Char('/'), QLatin1Char('\\')).toLower());
    auto durchgang = [&](bool kennungen) {
        for (int k = 1; k <= zeilen.size(); ++k) {
            const Paketliste::Zeile t = Paketliste::zerlegen(zeilen[k - 1]);
            if (kennung.contains(QString(t.pfad).replace(QLatin1Char('/'), QLatin1Char('\\')).toLower()) != kennungen) continue;
            zeileZeigen(k, zeilen.size(), ZielOrdner + t.pfad);
            if (!einsortierung.zeile(t)) ++fehler;
            Warten::ereignisseVerarbeiten();
            Warten::ereignisseVerarbeiten();
            zeitAnzeigen(false);
            Warten::ereignisseVerarbeiten();
        }
    };
    durchgang(false);
    if (!dateisystem_) dateisystem_ = std::make_unique<Speichern::Dateisystem>(Pfad::aufloesen(ZielOrdner));
    vorausAbwarten();
    QString grund;
    if (!dateisystem_->syncen(&grund)) {
        speicherfehler(grund);
        return false;
    }
    durchgang(true);
    // Gone before the last sync: the store is complete from here on, and a start that finds it so does not
    // download, so nothing would remove them any more.
    entpacktesEntfernen(zeilen);
    if (!dateisystem_->syncen(&grund)) {
        speicherfehler(grund);
        return false;
    }
    dateisystem_.reset();
    return true;
}

// The line being sorted in: the bar, its target and its number.
void frmDatenAblageDownload::zeileZeigen(int k, qsizetype von, const QString& ziel) {
    takt_->wert(PB1, k);
    Warten::ereignisseVerarbeiten();
    imTaktZeigen(Label10, Paketliste::kuerzen(Pfad::anzeigen(ziel), 50, 20, 27));
    Warten::ereignisseVerarbeiten();
    imTaktZeigen(Label11, QStringLiteral("Vorgang ") + QString::number(k) + QStringLiteral(" von ") + QString::number(von) +
                              QStringLiteral(" in Arbeit..."));
    Warten::ereignisseVerarbeiten();
}

// The unpacked packages and the temporary folder go; a failure is passed over.
void frmDatenAblageDownload::entpacktesEntfernen(const QStringList& zeilen) {
    const QString temp = ZielOrdner + QStringLiteral("Dabldown\\");
    QString vorher;
    for (int k = 1; k <= zeilen.size(); ++k) {
        takt_->wert(PB1, k);
        const QString paket = temp + QStringLiteral("DV") + QString::number(Paketliste::zerlegen(zeilen[k - 1]).paket);
        if (paket != vorher && QFileInfo::exists(Pfad::aufloesen(paket))) ordnerLoeschen(paket);
        vorher = paket;
        Warten::ereignisseVerarbeiten();
    }
    if (QFileInfo::exists(Pfad::aufloesen(temp))) ordnerLoeschen(ZielOrdner + QStringLiteral("Dabldown"));
}

// The frame's title and colour: complete, or how many files are missing.
void frmDatenAblageDownload::ergebnisZeigen(int fehler) {
    if (fehler == 0 && frmStart::DatenablageKomplett()) {
        frmDaAbDown->setTitle(QStringLiteral("Datenablage komplett!"));
        faerben(frmDaAbDown, gruen);
    } else {
        frmDaAbDown->setTitle(fehler > 0 ? QStringLiteral("Datenablage unvollständig: %1 Dateien nicht einsortiert!").arg(fehler)
                                         : QStringLiteral("Datenablage unvollständig!"));
        faerben(frmDaAbDown, rot);
    }
}

bool Schuleinstellungen(const QString& pfad) { return Pfad::gleicherName(pfad, QStringLiteral("vzrb.dem")); }

bool Schuldaten(const QString& pfad) {
    QString p = pfad;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const qsizetype schnitt = p.indexOf(QLatin1Char('\\'));
    return Schuleinstellungen(pfad) || (schnitt > 0 && Pfad::gleicherName(p.left(schnitt), QStringLiteral("Klassen")));
}

bool DateiErsetzen(const QString& von, const QString& nach, QString* grund) {
    if (!QFileInfo::exists(von) || QFileInfo(von).canonicalFilePath() == QFileInfo(nach).canonicalFilePath() ||
        QFileInfo(nach).isSymLink() || !QFileInfo(QFileInfo(nach).absolutePath()).isDir())
        return true;
    const std::optional<QByteArray> gelesen = Einlesen::lesen(von, SatzdateiHoechstBytes);
    if (!gelesen) {
        if (grund) *grund = QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.").arg(Pfad::anzeigen(von));
        return false;
    }
    const QByteArray& inhalt = *gelesen;
    // Under the folder's lock, as every record file is written.
    Speichern::Sperre sperre(QFileInfo(nach).absolutePath());
    if (!sperre.erhalten()) {
        if (grund) *grund = sperre.grund();
        return false;
    }
    return Speichern::datei(nach, inhalt, grund);
}

void DownloadresteEntfernen(const QString& echteAblage) {
    static const QRegularExpression paket(QStringLiteral("^(QZ3DG\\.(zip|lst)|DV[0-9]+\\.zip)$"), QRegularExpression::CaseInsensitiveOption);
    const QDir ablage(echteAblage);
    std::optional<Speichern::Sperre> ordnerSperre;
    for (const QString& n : ablage.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString pfad = ablage.filePath(n);
        if (Pfad::gleicherName(n, QStringLiteral("Dabldown"))) {
            Pfad::entfernen(pfad);
            continue;
        }
        if (SchreibtestRestEntfernen(echteAblage, n)) continue;
        QString echt;
        if (!Speichern::vorlaeufig(n, &echt)) continue;
        if (paket.match(echt).hasMatch()) {
            Aufraeumen::restEntfernen(pfad, {});  // only a download writes it, and the caller holds the download lock
        } else if (Schuleinstellungen(echt)) {
            // Every write of the settings holds the folder's lock while its temporary file is there: one
            // found while this process holds it is a leftover.
            if (!ordnerSperre) ordnerSperre.emplace(echteAblage, false);
            if (ordnerSperre->erhalten()) Aufraeumen::restEntfernen(pfad, {});
        }
    }
}

void DownloadresteImKomplettenOrdner(const QString& echteAblage) {
    if (Pfad::eintragImOrdner(echteAblage, QStringLiteral("Dabldown")).isEmpty()) return;
    // A real lock only: without one (a share without locks) nothing tells whether another download is at work.
    const Speichern::Sperrdatei sperre(echteAblage + QLatin1Char('/') + Downloadsperre::dateiname());
    if (sperre.versuch() == Speichern::Versuch::Erhalten) DownloadresteEntfernen(echteAblage);
}

void DatenablageFensterRegistrieren() {
    frmStart::setKomplettNachsorge([] { DownloadresteImKomplettenOrdner(QDir::cleanPath(Pfad::aufloesen(DatenablagePfad))); });
    Formular::registrieren(QStringLiteral("frmDatenAblageDownload"), [] { return new frmDatenAblageDownload; });
    Formular::registrieren(QStringLiteral("frmVerPfad"), [] { return new frmVerPfad; });
    Formular::registrieren(QStringLiteral("frmPfad"), [] { return new frmPfad; });
}
