#include "datastore/frmpfad.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/mdlsystem.h"
#include "datastore/datenablage.h"
#include "datastore/paketliste.h"
#include "platform/anwendung.h"
#include "platform/einhaengung.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/registry.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/umgebung.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString kSchluessel = QStringLiteral("Software\\") + QStringLiteral("Kritzelhafen 3");

std::function<QString(QWidget*)>& ordnerWahl() {
    static std::function<QString(QWidget*)> w = [](QWidget* eltern) {
        return QFileDialog::getExistingDirectory(eltern, QStringLiteral("Browse for Folder"), QString(), QFileDialog::ShowDirsOnly);
    };
    return w;
}

const QString kAbschnitt = QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Kritzelhafen 3]");

// The standard folder: QZ3DaAb in the data folder shared by the accounts of this computer.
QString standardOrdner() {
    QString basis = Umgebung::variable(QStringLiteral("ALLUSERSPROFILE"));
    while (basis.endsWith(QLatin1Char('/'))) basis.chop(1);
    return basis + QStringLiteral("/QZ3DaAb/");
}

// Why this account cannot write the registry file, or "" when it can. The file is replaced whole, by a new
// file in its folder: the folder must take one, and a file made read-only stays so.
QString registryNichtSchreibbar() {
    const QFileInfo info(Registry::speicherort());
    const QString ziel = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (QFileInfo::exists(ziel) && ::access(QFile::encodeName(ziel).constData(), W_OK) != 0) return Speichern::fehlertext(errno);
    QString ordner = QFileInfo(ziel).absolutePath();
    while (!QFileInfo::exists(ordner) && ordner != QLatin1String("/")) ordner = QFileInfo(ordner).absolutePath();
    if (!QFileInfo(ordner).isDir()) return QStringLiteral("„%1“ ist kein Ordner.").arg(ordner);
    if (::access(QFile::encodeName(ordner).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Im Ordner %1: %2").arg(ordner, Speichern::fehlertext(errno));
    return QString();
}

// How an administrator sets the store where this account cannot: commands that need no editor, so that they
// work on a minimal system too, with the folder's name quoted whatever it holds.
QString zeileEintragen(const QString& ordner) {
    return QStringLiteral("Ein Administrator stellt den Ordner ein, als root (etwa nach „su -“) in einer Befehlszeile:") + CRLF + CRLF +
           Registry::eintragenBefehle(Registry::HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), ordner) + CRLF + CRLF +
           QStringLiteral("Die Befehle entfernen im Abschnitt %1 der Datei jede Zeile „Datenablage=…“ und schreiben den Abschnitt "
                          "mit der Zeile des neuen Ordners an ihr Ende; alle anderen Zeilen bleiben, wie sie sind.")
               .arg(kAbschnitt);
}

QString zusatzDateien() { return QStringLiteral("Blitzbilder\\abend.jpg"); }

QFont fett() { return schrift(QStringLiteral("Arial"), 9, true); }
QFont normal() { return schrift(QStringLiteral("Arial"), 9); }

// A paragraph of the page: wrapped, from its top left.
void absatz(QWidget* eltern, const QString& name, const QString& text, const QFont& f, const QRect& r) {
    QLabel* l = neuesLabel(eltern, name, text, f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(r);
}
}  // namespace

void frmPfad::setOrdnerWahl(std::function<QString(QWidget*)> wahl) {
    if (wahl) ordnerWahl() = std::move(wahl);
}

frmPfad::frmPfad() : Formular(QStringLiteral("frmPfad")) {
    setWindowTitle(QStringLiteral("Datenablage"));
    setFixedSize(640, 520);
    aktuellenOrdnerAnlegen();
    QGroupBox* f2 = neuenOrdnerAnlegen();
    lokalenWegAnlegen(f2);
    netzwerkWegAnlegen(f2);
    QObject::connect(cmdExplorer, &QPushButton::clicked, this, [this] { cmdExplorer_Click(); });
    QObject::connect(cmdApiPfad, &QPushButton::clicked, this, [this] { cmdApiPfad_Click(); });
    QObject::connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    QObject::connect(cmdNeuerPfad, &QPushButton::clicked, this, [this] { cmdNeuerPfad_Click(); });
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { Form_Deactivate(w); });
}

// The frame with the folder in use, in green, and the button that shows it in the file manager.
void frmPfad::aktuellenOrdnerAnlegen() {
    QGroupBox* f1 = neueGruppe(this, QStringLiteral("Frame1"), QStringLiteral("AKTUELL EINGESTELLTER ORDNER FÜR DIE DATENABLAGE"),
                               QRect(8, 8, 624, 72));
    lblPfadAktuell = neuesLabel(f1, QStringLiteral("lblPfadAktuell"), QString(), normal(), QColor(0, 128, 0));
    lblPfadAktuell->setAutoFillBackground(true);
    QPalette p = lblPfadAktuell->palette();
    p.setColor(QPalette::Window, QColor(192, 255, 192));
    lblPfadAktuell->setPalette(p);
    lblPfadAktuell->setGeometry(12, 28, 480, 28);
    cmdExplorer = neuerKnopf(f1, QStringLiteral("cmdExplorer"), QStringLiteral("anzeigen..."), QRect(504, 26, 108, 32));
}

// The frame for another folder, with its entry line and "übernehmen".
QGroupBox* frmPfad::neuenOrdnerAnlegen() {
    QGroupBox* f2 = neueGruppe(this, QStringLiteral("Frame2"), QStringLiteral("NEUEN ORDNER FÜR DIE DATENABLAGE WÄHLEN"),
                               QRect(8, 88, 624, 424));
    txtPfadNeu = new QLineEdit(f2);
    txtPfadNeu->setObjectName(QStringLiteral("txtPfadNeu"));
    txtPfadNeu->setGeometry(12, 28, 480, 28);
    txtPfadNeu->installEventFilter(this);
    cmdNeuerPfad = neuerKnopf(f2, QStringLiteral("cmdNeuerPfad"), QStringLiteral("übernehmen"), QRect(504, 26, 108, 32));
    return f2;
}

// The first way: the default folder on this computer.
void frmPfad::lokalenWegAnlegen(QGroupBox* f2) {
    absatz(f2, QStringLiteral("Label1(0)"), QStringLiteral("1. Möglichkeit: Datenablage auf diesem lokalen Computer"), fett(),
           QRect(12, 70, 480, 20));
    absatz(f2, QStringLiteral("Label1(1)"),
           QStringLiteral("Klicken Sie auf \"Standard- Ablageordner\" und dann auf \"übernehmen\". Der Standard-Ablageordner liegt "
                          "im gemeinsamen Datenordner dieses Computers unter %1 (die Umgebungsvariable ALLUSERSPROFILE kann "
                          "einen anderen Datenordner nennen).")
               .arg(standardOrdner()),
           normal(), QRect(12, 92, 420, 76));
    // Wider than the other buttons: its caption needs room on both sides, as a button's does.
    cmdApiPfad = neuerKnopf(f2, QStringLiteral("cmdApiPfad"), QStringLiteral("Standard- Ablageordner"), QRect(444, 92, 168, 40));
}

// The second way: a folder on the network, browsed for or typed, and what such a folder must allow.
void frmPfad::netzwerkWegAnlegen(QGroupBox* f2) {
    absatz(f2, QStringLiteral("Label1(2)"), QStringLiteral("2. Möglichkeit: Datenablage im Netzwerk oder einem Freigabe-Ordner"), fett(),
           QRect(12, 170, 480, 20));
    absatz(f2, QStringLiteral("Label1(3)"),
           QStringLiteral("Klicken Sie auf \"durchsuchen...\" und wählen Sie im folgenden Fenster den Ordner, der alle Daten des "
                          "Kritzelhafens enthält (alles, was der erste Start in den Standard-Ablageordner herunterlädt, z. B. eine "
                          "zentrale Datenablage wie /srv/kritzelhafen/; ein Ordner im Netzwerk muss eingehängt sein). Klicken Sie "
                          "dann auf \"übernehmen\".\n\nAnstatt das Netzwerk zu durchsuchen haben Sie auch die Möglichkeit, den Pfad "
                          "manuell in die weiße Eingabezeile einzutragen. Dies setzt freilich voraus, dass Sie den Pfad kennen."),
           normal(), QRect(12, 192, 480, 130));
    cmdBrowse = neuerKnopf(f2, QStringLiteral("cmdBrowse"), QStringLiteral("durchsuchen..."), QRect(504, 192, 108, 32));
    absatz(f2, QStringLiteral("Label2"),
           QStringLiteral("Der neue Datenablage-Ordner muss vorher sowohl für den Netzwerkzugriff für eingeschränkte Benutzer, als auch "
                          "für den vollen Lese- und Schreibzugriff FREIGEGEBEN worden sein. Er wird nicht als Datenablageordner "
                          "akzeptiert, wenn er nicht alle erforderlichen Dateien enthält."),
           fett(), QRect(12, 336, 600, 72));
    // Said on the page, before any choice, where the choice could not be stored (Form_Load).
    lblRegistry = neuesLabel(f2, QStringLiteral("lblRegistry"), QString(), normal(), QColor(192, 0, 0));
    lblRegistry->setWordWrap(true);
    lblRegistry->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRegistry->hide();
}

void frmPfad::Form_Load() {
    lblPfadAktuell->setText(Pfad::anzeigen(DatenablagePfad));
    txtPfadNeu->clear();
    const bool gesperrt = !registryNichtSchreibbar().isEmpty();
    lblRegistry->setText(gesperrt ? QStringLiteral("Dieses Benutzerkonto darf die Registrierungsdatei %1 nicht schreiben: „übernehmen“ "
                                                   "stellt den Ordner hier nicht ein, sondern sagt, wie ein Administrator es tut.")
                                        .arg(Registry::speicherort())
                                  : QString());
    lblRegistry->setVisible(gesperrt);
    // Below the last paragraph as its font sets it, the frame and the page as tall as it needs.
    const QLabel* vorher = findChild<QLabel*>(QStringLiteral("Label2"));
    const int oben = vorher->y() + vorher->heightForWidth(vorher->width()) + 6;
    const int hoehe = gesperrt ? lblRegistry->heightForWidth(600) : 0;
    lblRegistry->setGeometry(12, oben, 600, hoehe);
    QWidget* rahmen = findChild<QWidget*>(QStringLiteral("Frame2"));
    rahmen->resize(rahmen->width(), std::max(424, oben + hoehe + 8));
    setFixedSize(640, rahmen->y() + rahmen->height() + 8);
}

// Enter would do nothing the button does not: the teacher presses "übernehmen".
bool frmPfad::eventFilter(QObject* o, QEvent* e) {
    if (o == txtPfadNeu && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
    }
    return Formular::eventFilter(o, e);
}

// Only another window of the program closes the page: its own message boxes and the browser do not.
void frmPfad::Form_Deactivate(QWindow* neu) {
    if (!neu || !istGeladen()) return;
    for (Formular* f : Formular::alle())
        if (f != this && f->istGeladen() && f->windowHandle() == neu) {
            Unload();
            return;
        }
}

// The file manager opens the folder itself: no command line is built from it.
void frmPfad::cmdExplorer_Click() { QDesktopServices::openUrl(QUrl::fromLocalFile(Pfad::aufloesen(DatenablagePfad))); }

// Said before a folder is chosen, where the choice could not be stored: which file, why, and what helps.
void frmPfad::registryHinweis() {
    const QString grund = registryNichtSchreibbar();
    if (grund.isEmpty()) return;
    MsgBox(QStringLiteral("ACHTUNG: Die Datenablage-Einstellung, die Sie im Begriff sind vorzunehmen, wird in die Registrierungsdatei "
                          "des Kritzelhafens geschrieben:") +
               CRLF + CRLF + Registry::speicherort() + CRLF + CRLF +
               QStringLiteral("Dieses Benutzerkonto („%1“) darf sie nicht schreiben (%2). Die Einstellung ist AUSSCHLIEßLICH einem "
                              "Benutzerkonto möglich, das Dateien im Ordner dieser Datei anlegen darf.")
                   .arg(Benutzerkonto(), grund) +
               CRLF + CRLF +
               QStringLiteral("Ein Administrator (root) ändert dann im Abschnitt %1 dieser Datei die Zeile „Datenablage=…“; wie, "
                              "sagt diese Seite, wenn Sie einen Ordner übernehmen.").arg(kAbschnitt) + CRLF + CRLF +
               QStringLiteral("Die Programme verwenden den neuen Ordner ab ihrem nächsten Start."),
           vbInformation, QStringLiteral("Datenablage"));
}

void frmPfad::cmdApiPfad_Click() {
    registryHinweis();
    txtPfadNeu->setText(standardOrdner());
}

void frmPfad::cmdBrowse_Click() {
    registryHinweis();
    txtPfadNeu->clear();
    txtPfadNeu->setText(ordnerWahl()(this));
}

void frmPfad::cmdNeuerPfad_Click() {
    QString ordner = txtPfadNeu->text();
    if (!ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\'))) {
        ordner += QLatin1Char('/');
        txtPfadNeu->setText(ordner);
    }
    // A folder that cannot be looked up here (a relative name, which would depend on the working folder, a drive
    // letter or share name, or a path the system refuses to examine) is no folder for the store at all.
    bool zulaessig = ordner.startsWith(QLatin1Char('/'));
    for (const QChar c : ordner) zulaessig = zulaessig && c.category() != QChar::Other_Control;
    struct stat st;
    const bool gefunden = zulaessig && ::stat(QFile::encodeName(Pfad::aufloesen(ordner)).constData(), &st) == 0;
    if (zulaessig && !gefunden && errno != ENOENT && errno != ENOTDIR) zulaessig = false;
    if (!zulaessig) {
        MsgBox(QStringLiteral("Der angegebene Ordner '") + Paketliste::umbrechen(ordner) +
                   QStringLiteral("' ist kein zulässiger Ordner für die Datenablage.") + CRLF + CRLF +
                   QStringLiteral("Für eine Datenablage kommt ausschließlich jener Ordner in Frage, den das Kritzelhafen beim ersten "
                                  "Start standardmäßig in den dafür vorgesehenen Ordner herunterlädt (auf diesem Computer ist das '") +
                   standardOrdner() +
                   QStringLiteral(
                       "'), oder den Sie als Anwender manuell an einem anderen Ort (z. B. '/srv/kritzelhafen/' oder eine "
                       "eingehängte Freigabe wie '/mnt/schulserver/kritzelhafen/', mit vollem Pfad ab '/') angelegt haben (z. B. durch "
                       "Kopie des standardmäßigen Ordners). In jedem Fall muss der Ordner für die Datenablage folgende Unterordner samt aller "
                       "weiteren Unterordner und Dateien besitzen: bilder, Klassen, Zodevivaz, Screens, swf, wav, wav2, wav3. "
                       "Selbstverständlich ist dieser Ordner mit vollen Lese- und Schreibrechten für alle Benutzer freizugeben."),
               vbCritical, QStringLiteral("Kein zulässiger Ordner für die Datenablage"));
        return;
    }
    // A folder on a share that is not mounted is the share's, whether the empty mount point holds a copy of that
    // name or nothing at all: the page names the share, as the start does, and takes nothing.
    if (const auto f = Einhaengung::nichtEingehaengt(Pfad::aufloesen(ordner))) {
        MsgBox(Einhaengung::hinweis(Pfad::anzeigen(ordner), *f), vbExclamation, QStringLiteral("Freigabe nicht eingehängt"));
        return;
    }
    if (!gefunden || !S_ISDIR(st.st_mode)) {
        MsgBox(QStringLiteral("Der angegebene Ordner '") + Paketliste::umbrechen(ordner) +
                   QStringLiteral("' existiert nicht oder ist nicht zu erreichen und kann daher nicht als Datenablage eingestellt werden.") +
                   CRLF + CRLF + QStringLiteral("Geben Sie einen Ordner an, der die erforderlichen Datenablage-Daten enthält."),
               vbOKOnly, QString());
        return;
    }
    QStringList dateien = frmStart::Musterdateien();
    dateien << zusatzDateien();
    for (const QString& d : dateien)
        if (!DateiVorhanden(ordner + d)) {
            MsgBox(QStringLiteral("Der angegebene Ordner '") + Paketliste::umbrechen(ordner) +
                       QStringLiteral("' ist aktuell nicht als Datenablage zu gebrauchen.") + CRLF + CRLF +
                       QStringLiteral("Die Daten in diesem Ordner sind unvollständig.") + CRLF,
                   vbYesNo, QStringLiteral("Datenablage"));
            return;
        }
    bisherigerPfad_ = DatenablagePfad;
    DatenablagePfad = ordner;
    OrdnerÜbernehmen();
}

// The registry first: the new folder's teacher settings are replaced only once the program will start there.
// A registry that cannot be written changes nothing: the store in use stays, and so does the program.
void frmPfad::OrdnerÜbernehmen() {
    const long ergebnis = RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), DatenablagePfad, true, true);
    if (ergebnis != 0) {
        const QString gewaehlt = DatenablagePfad;
        if (!bisherigerPfad_.isEmpty()) DatenablagePfad = bisherigerPfad_;
        lblPfadAktuell->setText(Pfad::anzeigen(DatenablagePfad));
        const QString grund = registryNichtSchreibbar();
        MsgBox(QStringLiteral("Sie müssen Administrator sein, um die von Ihnen gewünschte Einstellung vornehmen zu können. Im Moment "
                              "sind Sie lediglich als eingeschränkter Benutzer angemeldet bzw. als ein Benutzer („%1“), der nicht über "
                              "das Recht verfügt, Schreibvorgänge in der Registrierungsdatei des Kritzelhafens vorzunehmen:")
                       .arg(Benutzerkonto()) +
                   CRLF + CRLF + Registry::speicherort() + CRLF + (grund.isEmpty() ? QStringLiteral("Die Datei ließ sich nicht schreiben.") : grund) +
                   CRLF + CRLF + zeileEintragen(gewaehlt) + CRLF + CRLF +
                   QStringLiteral("Die Programme verwenden den neuen Ordner ab ihrem nächsten Start. Bis dahin bleibt die Datenablage:") +
                   CRLF + Pfad::anzeigen(DatenablagePfad),
               vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    lblPfadAktuell->setText(Pfad::anzeigen(DatenablagePfad));
    QString grund;
    if (!DateiErsetzen(Pfad::aufloesen((bisherigerPfad_.isEmpty() ? DatenablagePfad : bisherigerPfad_) + QStringLiteral("vzrb.dem")),
                       Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem")), &grund))
        MsgBox(QStringLiteral("Die Einstellungen der Lehrerinnen und Lehrer konnten nicht in den neuen Ordner übernommen werden:") + CRLF +
                   CRLF + grund + CRLF + CRLF + QStringLiteral("Im neuen Ordner bleiben die Einstellungen, die dort schon gespeichert waren."),
               vbExclamation, QStringLiteral("Datenablage"));
    MsgBox(QStringLiteral("Der neue Ordner für die Datenablage wurde erfolgreich in das Kritzelhafen eingebunden. Das Kritzelhafen wird "
                          "jetzt beendet und kann sofort wieder neu gestartet werden."),
           vbInformation, QStringLiteral("Datenablage"));
    Programm::beenden();
}
