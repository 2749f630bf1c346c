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
#include <cerrno>
#include <sys/stat.h>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/mdlsystem.h"
#include "datastore/datenablage.h"
#include "datastore/paketliste.h"
#include "platform/anwendung.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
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

const QString vistaHinweis = QStringLiteral(
    "ACHTUNG: Sollten Sie  Windows Vista oder Windows Server 2008 als Betriebssystem verwenden, dann ist die "
    "Datenablage-Einstellung, die Sie im Begriff sind vorzunehmen, AUSSCHLIEßLICH dann möglich, wenn das Kritzelhafen von "
    "Ihnen wie folgt gestartet wurde:");
const QString adminHinweis = QStringLiteral(
    "Rechte (!) Maustaste auf Kritzelhafen.EXE (im Installationsordner des Kritzelhafens) und dann 'Als Administrator ausführen'.");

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
                          "unter Windows XP als QZ3DaAb im Ordner \"Anwendungsdaten\" von \"All Users\", unter Windows Vista und später "
                          "unter C:\\ProgramData\\QZ3DaAb."),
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
                          "Kritzelhafens enthält (alles, was die Installation in den Standard-Ablageordner kopiert, z. B. unter "
                          "Windows XP QZ3DaAb im Ordner \"Anwendungsdaten\" von \"All Users\", unter Windows Vista und später "
                          "C:\\ProgramData\\QZ3DaAb). Klicken Sie dann auf \"übernehmen\".\n\nAnstatt das Netzwerk zu durchsuchen haben "
                          "Sie auch die Möglichkeit, den Pfad manuell in die weiße Eingabezeile einzutragen. Dies setzt freilich "
                          "voraus, dass Sie den Pfad kennen."),
           normal(), QRect(12, 192, 480, 130));
    cmdBrowse = neuerKnopf(f2, QStringLiteral("cmdBrowse"), QStringLiteral("durchsuchen..."), QRect(504, 192, 108, 32));
    absatz(f2, QStringLiteral("Label2"),
           QStringLiteral("Der neue Datenablage-Ordner muss vorher sowohl für den Netzwerkzugriff für eingeschränkte Benutzer, als auch "
                          "für den vollen Lese- und Schreibzugriff FREIGEGEBEN worden sein. Er wird nicht als Datenablageordner "
                          "akzeptiert, wenn er nicht alle erforderlichen Dateien enthält."),
           fett(), QRect(12, 336, 600, 72));
}

void frmPfad::Form_Load() {
    lblPfadAktuell->setText(Pfad::anzeigen(DatenablagePfad));
    txtPfadNeu->clear();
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

void frmPfad::cmdApiPfad_Click() {
    MsgBox(vistaHinweis + CRLF + CRLF + adminHinweis + CRLF + CRLF +
               QStringLiteral("Haben Sie das Kritzelhafen so nicht gestartet (z. B. durch den normalen Doppelklick auf das Programmsymbol), "
                              "beenden Sie jetzt das Kritzelhafen, starten Sie es entsprechend dieser Vorgaben erneut, navigieren Sie "
                              "sich wieder in das hiesige Datenablage-Menü und stellen Sie sodann die Datenablage wie gewünscht ein."),
           vbInformation, QStringLiteral("Datenablage"));
    QString basis = Umgebung::variable(QStringLiteral("ALLUSERSPROFILE"));
    while (basis.endsWith(QLatin1Char('/'))) basis.chop(1);
    txtPfadNeu->setText(basis + QStringLiteral("/QZ3DaAb/"));
}

void frmPfad::cmdBrowse_Click() {
    MsgBox(vistaHinweis + QLatin1Char(' ') + adminHinweis +
               QStringLiteral(" Haben Sie das Kritzelhafen so nicht gestartet (z. B. durch den normalen Doppelklick auf das Programmsymbol), "
                              "beenden Sie jetzt das Kritzelhafen, starten Sie sie entsprechend dieser Vorgaben erneut, navigieren Sie "
                              "sich wieder in das hiesige Datenablage-Menü und stellen Sie sodann die Datenablage wie gewünscht ein."),
           vbInformation, QStringLiteral("Datenablage"));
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
                   QStringLiteral(
                       "Für eine Datenablage kommt ausschließlich jener Ordner in Frage, den das Kritzelhafen während der Installation "
                       "standardmäßig in den von Windows dafür vorgesehenen Ordner kopiert (bei Windows XP ist das z. B. 'C:\\Dokumente "
                       "und Einstellungen\\All Users\\Anwendungsdaten\\Kritzelhafen 3\\', bei Vista ist es 'C:\\Program "
                       "Data\\Kritzelhafen 3\\.'), oder den Sie als Anwender manuell an einem anderen Ort (z. B. "
                       "'C:\\Kritzelhafen-Daten' oder '\\\\server\\Kritzelhafen-Daten') angelegt haben (z. B. durch Kopie des "
                       "standardmäßigen Ordners). In jedem Fall muss der Ordner für die Datenablage folgende Unterordner samt aller "
                       "weiteren Unterordner und Dateien besitzen: bilder, Klassen, Zodevivaz, Screens, swf, wav, wav2, wav3. "
                       "Selbstverständlich ist dieser Ordner mit vollen Lese- und Schreibrechten für alle Benutzer freizugeben."),
               vbCritical, QStringLiteral("Kein zulässiger Ordner für die Datenablage"));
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
    lblPfadAktuell->setText(Pfad::anzeigen(DatenablagePfad));
    OrdnerÜbernehmen();
}

// The registry first: the new folder's teacher settings are replaced only once the program will start there.
void frmPfad::OrdnerÜbernehmen() {
    const long ergebnis = RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), DatenablagePfad, true, true);
    if (ergebnis == 0) {
        QString grund;
        if (!DateiErsetzen(Pfad::aufloesen((bisherigerPfad_.isEmpty() ? DatenablagePfad : bisherigerPfad_) + QStringLiteral("vzrb.dem")),
                           Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem")), &grund))
            MsgBox(QStringLiteral("Die Einstellungen der Lehrerinnen und Lehrer konnten nicht in den neuen Ordner übernommen werden:") +
                       CRLF + CRLF + grund + CRLF + CRLF +
                       QStringLiteral("Im neuen Ordner bleiben die Einstellungen, die dort schon gespeichert waren."),
                   vbExclamation, QStringLiteral("Datenablage"));
        MsgBox(QStringLiteral("Der neue Ordner für die Datenablage wurde erfolgreich in das Kritzelhafen eingebunden. Das Kritzelhafen wird "
                              "jetzt beendet und kann sofort wieder neu gestartet werden."),
               vbInformation, QStringLiteral("Datenablage"));
    } else {
        MsgBox(QStringLiteral(
                   "Sie müssen als Administrator angemeldet sein, um die von Ihnen gewünschte Einstellung vornehmen zu können. Im Moment "
                   "sind Sie lediglich als eingeschränkter Benutzer angemeldet bzw. als ein Benutzer, der nicht über das Recht verfügt, "
                   "Schreibvorgänge in der Windows-Registry vorzunehmen. Wechseln Sie also den Windows-Benutzer und melden Sie sich als "
                   "Administrator an und nehmen Sie die von Ihnen gewünschte Einstellung erneut vor! Das Kritzelhafen beendet sich jetzt "
                   "automatisch."),
               vbInformation, QStringLiteral("Hinweis"));
    }
    Programm::beenden();
}
