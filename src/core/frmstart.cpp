#include "core/frmstart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QStorageInfo>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/bilder.h"
#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "konto/satzdatei.h"
#include "platform/anwendung.h"
#include "platform/einhaengung.h"
#include "platform/einlesen.h"
#include "platform/installation.h"
#include "platform/klang.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "programmversion.h"
#include "platform/twips.h"
#include "platform/umgebung.h"

namespace {
const QString kSchluessel = QStringLiteral("Software\\Kritzelhafen 3");
const QString CRLF = QStringLiteral("\r\n");

std::function<frmStart::Bildschirm()> g_bildschirm;
std::function<frmStart::Gruppenstand()> g_gruppe;
QString g_sperrDatei;
int g_sperre = -1;
std::function<void()> g_nachsorge;

frmStart::Bildschirm echterBildschirm() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {800, 96};
    return {s->geometry().width(), s->logicalDotsPerInch() * s->devicePixelRatio(), s->geometry().height(), s->devicePixelRatio()};
}

const QString kGruppe = QStringLiteral("kritzelhafen");

frmStart::Gruppenstand echterGruppenstand() {
    const group* g = ::getgrnam(kGruppe.toLatin1().constData());
    if (!g) return {false, false};
    const gid_t gid = g->gr_gid;
    bool eingetragen = false;
    for (char** m = g->gr_mem; m && *m && !eingetragen; ++m) eingetragen = QString::fromLocal8Bit(*m) == Benutzerkonto();
    if (const passwd* p = ::getpwuid(::geteuid())) eingetragen = eingetragen || p->pw_gid == gid;
    bool wirksam = ::getegid() == gid;
    const int n = ::getgroups(0, nullptr);
    QList<gid_t> gruppen(std::max(n, 0));
    if (n > 0 && ::getgroups(n, gruppen.data()) == n) wirksam = wirksam || gruppen.contains(gid);
    return {eingetragen, wirksam};
}

// The commands that make the group where it is missing and put this account into it, one a line.
QString inDieGruppe() {
    return Meldung::befehlszeile(QStringLiteral("getent group %1 >/dev/null || groupadd --system %1").arg(kGruppe)) + CRLF +
           Meldung::befehlszeile(QStringLiteral("usermod -aG %1 ").arg(kGruppe) + Meldung::shellWort(Benutzerkonto()));
}

// Group membership counts from the next login on: said always, and where the account is listed already
// but this login predates it, said so.
QString neuAnmelden() {
    const frmStart::Gruppenstand stand = g_gruppe ? g_gruppe() : echterGruppenstand();
    if (stand.eingetragen && !stand.wirksam)
        return QStringLiteral("Das Benutzerkonto „%1“ steht bereits in der Gruppe %2, diese Anmeldung ist aber älter als dieser "
                              "Eintrag: Die Gruppe gilt erst, wenn sich das Benutzerkonto ab- und wieder anmeldet.")
            .arg(Benutzerkonto(), kGruppe);
    return QStringLiteral("Ein Benutzerkonto, das neu in die Gruppe %1 kommt, muss sich danach ab- und wieder anmelden: Die Gruppe "
                          "gilt erst ab seiner nächsten Anmeldung.")
        .arg(kGruppe);
}

QString alsRoot() { return QStringLiteral("Als root (etwa nach „su -“) in einer Befehlszeile:"); }

// The running program by its full path: it need not be on any PATH.
QString programm() {
    const QString echt = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return Meldung::shellWort(echt.isEmpty() ? QCoreApplication::applicationFilePath() : echt);
}

// The variables through which Qt enlarges this program's windows, those that are set, as "NAME=value".
QStringList skalierendeVariablen() {
    QStringList gesetzt;
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        if (const QString wert = qEnvironmentVariable(name); !wert.isEmpty()) gesetzt << QString::fromLatin1(name) + QLatin1Char('=') + wert;
    return gesetzt;
}

// What to change where the display is scaled above 100%: the variables that do it, or the desktop's setting.
QString skalierungZuruecksetzen() {
    const QStringList variablen = skalierendeVariablen();
    if (variablen.isEmpty())
        return QStringLiteral("Stellen Sie in den Einstellungen Ihrer Arbeitsoberfläche unter 'Anzeige' (oder 'Bildschirme') die "
                              "Skalierung auf 100% und eine vergrößerte Schrift (Schrift-DPI) auf 96 zurück.");
    QStringList ohne;
    for (const QString& v : variablen) ohne << QStringLiteral("-u ") + v.section(QLatin1Char('='), 0, 0);
    return QStringLiteral("Die Vergrößerung kommt aus der Umgebung des Programms: ") + variablen.join(QStringLiteral(", ")) +
           QStringLiteral(". Starten Sie das Kritzelhafen ohne sie, etwa mit:") + CRLF + CRLF +
           Meldung::befehlszeile(QStringLiteral("env ") + ohne.join(QLatin1Char(' ')) + QLatin1Char(' ') + programm()) + CRLF + CRLF +
           QStringLiteral("oder entfernen Sie sie dort, wo sie gesetzt werden (etwa in ~/.profile oder /etc/environment).");
}

// Where the screen has the pixels but the scaling leaves the program fewer than 800 x 600: what to say, else "".
QString zuKleinSkaliert(const frmStart::Bildschirm& b) {
    const double faktor = b.faktor > 0 ? b.faktor : 1.0;
    const int breite = int(std::lround(b.breitePixel * faktor));
    const int hoehe = int(std::lround(b.hoehePixel * faktor));
    if ((b.breitePixel >= 800 && b.hoehePixel >= 600) || breite < 800 || hoehe < 600) return QString();
    QString ohne = skalierungZuruecksetzen();
    if (skalierendeVariablen().isEmpty())
        ohne += QStringLiteral(" Oder starten Sie das Kritzelhafen ohne die Skalierung, etwa mit:") + CRLF + CRLF +
                Meldung::befehlszeile(QStringLiteral("env QT_ENABLE_HIGHDPI_SCALING=0 ") + programm());
    return QStringLiteral("Ihr Bildschirm hat %1 x %2 Pixel, genug für das Kritzelhafen. Die Skalierung der Anzeige (%3%) lässt ihm "
                          "davon aber nur %4 x %5 Pixel; es braucht mindestens 800 x 600 Pixel.")
               .arg(breite).arg(hoehe).arg(std::lround(faktor * 100)).arg(b.breitePixel).arg(b.hoehePixel) +
           CRLF + CRLF + ohne + CRLF + CRLF + QStringLiteral("Das Kritzelhafen wird nun beendet.");
}

}  // namespace

frmStart::frmStart() : Formular(QStringLiteral("frmStart")) {
    setWindowTitle(QStringLiteral("Kritzelhafen starten..."));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFixedSize(Groesse);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, px(12000), px(1380));
    Image1->setPixmap(Kunstbild(Startbild::Titel));

    QFont quarz(QStringLiteral("QuarzN"));
    quarz.setPointSize(20);
    Label7 = new QLabel(QStringLiteral("Das Programm wird geladen."), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(quarz);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setGeometry(0, px(2000), px(12000), px(600));
    Label8 = new QLabel(QStringLiteral("Bitte warten."), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(quarz);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setGeometry(0, px(2700), px(12000), px(600));
    label1 = new QLabel(QStringLiteral("VERSION " KH_VERSION), this);
    label1->setObjectName(QStringLiteral("label1"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1->setGeometry(px(8000), px(4000), px(3800), px(375));

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void frmStart::paintEvent(QPaintEvent* e) { Formular::paintEvent(e); }

void frmStart::Form_Load() {
    ErsteAktivierung = true;
    // The sound device opens while the start picture shows, so the menu's greeting does not wait for it.
    Klang::vorbereiten();
}

void frmStart::Form_Activate() {
    if (!ErsteAktivierung) return;
    const Bildschirm b = g_bildschirm ? g_bildschirm() : echterBildschirm();
    if (const QString text = zuKleinSkaliert(b); !text.isEmpty()) {
        MsgBox(text, vbCritical, QStringLiteral("Bildschirmauflösung"));
        Programm::beenden(1);
        return;
    }
    if (twips(b.breitePixel) < 12000) {
        MsgBox(QStringLiteral("Ihre Bildschirmauflösung scheint kleiner als 800 x 600 Pixel zu sein.") + CRLF + CRLF +
                   QStringLiteral("Diese ist für das Kritzelhafen zu gering.") + CRLF + CRLF +
                   QStringLiteral("Stellen Sie die Bildschirmauflösung auf mindestens 800 x 600 Pixel.") + CRLF + CRLF +
                   QStringLiteral("Das Kritzelhafen wird nun beendet.") + CRLF + CRLF,
               vbCritical, QStringLiteral("Bildschirmauflösung"));
        Programm::beenden(1);
        return;
    }
    // Cleared before the sequence runs: a modal window it shows re-activates this window when it closes.
    ErsteAktivierung = false;
    einMalbeiStart();
    if (Programm::beendet()) return;
    // Display scaling: the start picture's width in twips at this display, plus 200, against 12000.
    const double twipsProPixel = 1440.0 / (b.dpi > 0 ? b.dpi : 96.0);
    if (800 * twipsProPixel + 200 < 12000) {
        MsgBox(QStringLiteral("Ihre Anzeige-Einstellungen weisen eine Anzeige größer als 100% auf.") + CRLF + CRLF +
                   QStringLiteral("Dies führt im Kritzelhafen zu Darstellungsfehlern.") + CRLF + CRLF + skalierungZuruecksetzen() + CRLF + CRLF +
                   QStringLiteral("Wenn Sie Ihre gewohnte Einstellung nicht ändern möchten, so richten Sie ein neues Linux-Benutzerkonto ein "
                                  "(als root: useradd -m NAME, dann passwd NAME) und weisen Sie diesem Benutzerkonto die Bildschirmanzeige 100% zu.") +
                   CRLF + CRLF + QStringLiteral("Starten Sie dann das Kritzelhafen jeweils aus diesem Benutzerkonto.") + CRLF + CRLF,
               vbCritical, QStringLiteral("Darstellungsfehler"));
    }
}

void frmStart::fatal(const QString& text, int flags, const QString& titel, bool fensterZuerstSchliessen) {
    MsgBox(text, flags, titel);
    if (fensterZuerstSchliessen) Unload();
    Programm::beenden(1);  // scripts see that start-up failed
}

void frmStart::einMalbeiStart() {
    repaint();
    WartenMitEreignissen(2.5);
    ProgrammOrdner = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    if (!InstanzPrüfen()) {
        Unload();
        Programm::beenden();
        return;
    }
    if (!DatenablageAusRegistry() || !EingehaengtPrüfen(DatenablagePfad)) return;
    if (!SchreibrechtPrüfen(DatenablagePfad)) {
        SchreibrechtFehlt();
        return;
    }
    Installation::ablageBekannt(Pfad::aufloesen(DatenablagePfad));
    if (!LehrkraftdateiLesbar() || !LehrkraftEinstellungenLaden()) return;
    StartWeiche();
}

void frmStart::SchreibrechtFehlt() {
    const QString konto = Benutzerkonto();
    const QString ordner = Pfad::anzeigen(DatenablagePfad);
    // Without a folder the registry file could not be read: that file is the cause, and needs the right, or,
    // where a pipe, a device, a folder or a file far too large stands in its place, replacing.
    if (ordner.isEmpty()) {
        Einlesen::Grund warum = Registry::lesefehler();
        const bool rechte = warum == Einlesen::Grund::Keiner || warum == Einlesen::Grund::Verweigert;
        if (rechte) warum = Einlesen::Grund::Verweigert;
        fatal(QStringLiteral("Die Registrierungsdatei, die den Ordner der Datenablage nennt, %1: '%2'. ")
                      .arg(Einlesen::beschreibung(warum), Registry::speicherort()) +
                  (rechte ? QStringLiteral("Geben Sie diesem Benutzerkonto („%1“) Leserecht für sie.").arg(konto)
                          : QStringLiteral("Ersetzen Sie sie durch eine Textdatei, wie sie in %1, Abschnitt „Die "
                                           "Registrierungsdatei“, beschrieben ist.").arg(Installation::anleitung())) +
                  CRLF + CRLF + QStringLiteral("Das Programm wird nun beendet."),
              vbExclamation, QStringLiteral("Wichtige Meldung:"), true);
        return;
    }
    const QString o = Meldung::shellWort(ordner);
    const QString freigeben =
        QStringLiteral("Geben Sie die Datenablage frei zum Lesen und Schreiben: Das Benutzerkonto braucht Lese- und "
                       "Schreibrecht für diesen Ordner und alles darin, etwa über die gemeinsame Gruppe %1. ").arg(kGruppe) +
        alsRoot() + CRLF + CRLF + Meldung::befehlszeile(QStringLiteral("mkdir -p ") + o) + CRLF + inDieGruppe() + CRLF +
        Meldung::befehlszeile(QStringLiteral("chgrp -R %1 ").arg(kGruppe) + o) + CRLF +
        Meldung::befehlszeile(QStringLiteral("chmod -R g+rwX ") + o) + CRLF +
        Meldung::befehlszeile(QStringLiteral("find %1 -type d -exec chmod g+s {} +").arg(o)) + CRLF + CRLF + neuAnmelden() +
        QStringLiteral(" Einen Ordner im Netzwerk hängen Sie vorher ein (mount). Mehr dazu in %1, Abschnitt „Die zentrale "
                       "Datenablage einer Schule“.").arg(Installation::anleitung());
    fatal(QStringLiteral("Aktuell besteht für dieses Benutzerkonto („%1“) kein Schreibrecht für das eingestellte "
                         "Datenablage-Verzeichnis, oder dieses Verzeichnis existiert nicht.").arg(konto) +
              CRLF + QStringLiteral("Möglicherweise ist es auch temporär nicht zu erreichen.") + CRLF + CRLF + ordner + CRLF + CRLF +
              freigeben + CRLF + CRLF + QStringLiteral("Das Programm wird nun beendet."),
          vbExclamation, QStringLiteral("Wichtige Meldung:"), true);
}

// A store folder on the mount point of a share that is not mounted is the local disk's: nothing is written
// there (not even the write test), or the next starts would keep a second store. False: the program has been ended.
bool frmStart::EingehaengtPrüfen(const QString& ordner) {
    const std::optional<Einhaengung::Freigabe> f = Einhaengung::nichtEingehaengt(Pfad::aufloesen(ordner));
    if (!f) return true;
    fatal(Einhaengung::hinweis(Pfad::anzeigen(ordner), *f) + CRLF + CRLF + QStringLiteral("Starten Sie dann das Kritzelhafen neu.") +
              CRLF + CRLF + QStringLiteral("Das Programm wird nun beendet."),
          vbExclamation, QStringLiteral("Freigabe nicht eingehängt"), true);
    return false;
}

// The store's folder from the registry, "default" searched for; false: the program has been ended.
bool frmStart::DatenablageAusRegistry() {
    QVariant wert;
    long code = RegWertLesen(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), wert);
    if (code == Registry::ERROR_FILE_NOT_FOUND) {
        // An administrator's read-only file keeps the other values; "default" then holds for this session.
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), QStringLiteral("default"), false, true);
        Registry::hinweisZeigen();
        wert = QStringLiteral("default");
        code = Registry::ERROR_SUCCESS;
    }
    if (code != Registry::ERROR_SUCCESS) {
        // The registry cannot be read at all: no store can be found, so say so and end.
        DatenablagePfad.clear();
        SchreibrechtFehlt();
        return false;
    }
    // A path saved in another encoding names no folder here, however the folder is set up.
    if (const QString zeile = Registry::zeileOhneUtf8(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage")); !zeile.isEmpty()) {
        fatal(QStringLiteral("Der Pfad der Datenablage in der Registrierungsdatei ist kein gültiges UTF-8:") + CRLF + CRLF +
                  Registry::speicherort() + CRLF + zeile + CRLF + CRLF +
                  QStringLiteral("Die Datei wurde wohl in einer anderen Zeichenkodierung (etwa Latin-1) gespeichert. Speichern Sie "
                                 "sie als UTF-8 und starten Sie das Kritzelhafen neu.") +
                  CRLF + CRLF + QStringLiteral("Das Programm wird nun beendet."),
              vbExclamation, QStringLiteral("Wichtige Meldung:"), true);
        return false;
    }
    DatenablagePfadNormieren(wert.typeId() == QMetaType::QString ? wert.toString() : QString());
    return !DatenablagePfad.startsWith(QLatin1String("default")) || DatenablageSuchen();
}

// A damaged or unreadable teacher settings file is named as such and left as it is: both records are read
// before any write. False: the program has been ended.
bool frmStart::LehrkraftdateiLesbar() {
    // Opening makes a missing file, and a first start makes nothing before its download.
    const QString vorhanden = Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem"));
    if (!QFileInfo::exists(vorhanden) && !QFileInfo(vorhanden).isSymLink() && !DatenablageKomplett()) return true;
    try {
        const Satzdatei d(DatenablagePfad + QStringLiteral("vzrb.dem"));
        d.text(5);
        d.text(6);
        return true;
    } catch (const LaufzeitFehler& e) {
        const QString datei = Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem"));
        const bool beschaedigt = e.nummer() == LaufzeitFehler::SatzlaengeFalsch;
        // The store passed the write test: a name that is there but cannot be opened is the file's fault.
        if (!beschaedigt && !QFileInfo::exists(datei)) {
            SchreibrechtFehlt();
            return false;
        }
        fatal(QStringLiteral("Die Datei mit den Einstellungen der Lehrkraft ") +
                  (beschaedigt ? QStringLiteral("ist beschädigt:") : QStringLiteral("lässt sich nicht lesen:")) + CRLF + CRLF +
                  Pfad::anzeigen(datei) + CRLF + CRLF +
                  QStringLiteral("Die Datei wurde nicht verändert. Ersetzen Sie sie durch eine Sicherungskopie.") + CRLF + CRLF +
                  QStringLiteral("Das Programm wird nun beendet."),
              vbCritical, QStringLiteral("Wichtige Meldung:"), true);
        return false;
    }
}

// The voice and the teacher code, each its default where the store has none yet. False: the program has been ended.
bool frmStart::LehrkraftEinstellungenLaden() {
    try {
        // A first start writes nothing before its download holds the folder: another account's download lock
        // ends it with the folder as it was.
        const QStringList werte =
            EinstellungenMitVorgabe({{6, QStringLiteral("Logox")}, {5, StandardLehrkraftCode()}}, DatenablageKomplett());
        Sprechstimme = werte[0];
        LehrkraftCode = werte[1];
        return true;
    } catch (const LaufzeitFehler&) {
        // A teacher settings file that cannot be read or written: the store is not usable.
        SchreibrechtFehlt();
        return false;
    }
}

void frmStart::DatenablagePfadNormieren(const QString& text) {
    if (text.startsWith(QLatin1String("default"))) {
        DatenablagePfad = QStringLiteral("default\\");
        return;
    }
    // The registry layer already took off a terminating NUL; every other character is part of the path.
    DatenablagePfad = text;
    if (!DatenablagePfad.endsWith(QLatin1Char('\\')) && !DatenablagePfad.endsWith(QLatin1Char('/')))
        DatenablagePfad += QLatin1Char('\\');
}

bool frmStart::DatenablageSuchen() {
    const QString kandidaten[3] = {Umgebung::variable(QStringLiteral("ALLUSERSPROFILE")),
                                   Umgebung::variable(QStringLiteral("LOCALAPPDATA")),
                                   Umgebung::variable(QStringLiteral("USERPROFILE"))};
    QString basis;
    bool gefunden = false;
    for (const QString& k : kandidaten) {
        if (k.isEmpty()) continue;  // an unset variable names no folder; the root is no candidate
        // Not passed over for the next one: that would make a store of its own beside the share's.
        if (!EingehaengtPrüfen(k)) return false;
        if (SchreibrechtPrüfen(k)) {
            basis = k;
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        // The first one named: where it is set, the folder shared by every account of this computer.
        const QString erster = *std::find_if(std::begin(kandidaten), std::end(kandidaten) - 1, [](const QString& k) { return !k.isEmpty(); });
        fatal(QStringLiteral("Es wurde kein beschreibbarer Ordner für die Datenablage gefunden.") + CRLF + CRLF +
                  QStringLiteral("Geprüft wurden folgende Pfade:") + CRLF + CRLF + QStringLiteral("1.: ") + kandidaten[0] + CRLF +
                  QStringLiteral("2.: ") + kandidaten[1] + CRLF + QStringLiteral("3.: ") + kandidaten[2] + CRLF + CRLF +
                  QStringLiteral("Geben Sie dem Benutzerkonto „%1“ Schreibrecht für einen dieser Ordner, etwa über die gemeinsame "
                                 "Gruppe %2. ").arg(Benutzerkonto(), kGruppe) +
                  alsRoot() + CRLF + CRLF + Meldung::befehlszeile(QStringLiteral("mkdir -p ") + Meldung::shellWort(erster)) + CRLF +
                  inDieGruppe() + CRLF + Meldung::befehlszeile(QStringLiteral("chgrp %1 ").arg(kGruppe) + Meldung::shellWort(erster)) +
                  CRLF + Meldung::befehlszeile(QStringLiteral("chmod 2775 ") + Meldung::shellWort(erster)) + CRLF + CRLF +
                  neuAnmelden() +
                  QStringLiteral(" Mehr dazu in %1, Abschnitt „Die zentrale Datenablage einer Schule“.").arg(Installation::anleitung()) +
                  CRLF + CRLF + QStringLiteral("Starten Sie dann das Kritzelhafen neu!"),
              vbCritical, QStringLiteral("MELDUNG:"), true);
        return false;
    }
    // A folder of this system keeps its own separator, so messages show a path a user recognises.
    const QChar trenner = basis.startsWith(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    if (!basis.endsWith(QLatin1Char('\\')) && !basis.endsWith(QLatin1Char('/'))) basis += trenner;
    DatenablagePfad = basis + QStringLiteral("QZ3DaAb") + trenner;
    if (!QFileInfo(Pfad::aufloesen(DatenablagePfad)).isDir()) {
        if (!MachOrdner(DatenablagePfad)) {
            fatal(QStringLiteral("Folgender Ordner konnte nicht erstellt werden:") + CRLF + CRLF + Pfad::anzeigen(DatenablagePfad), vbOKOnly,
                  QString(), true);
            return false;
        }
    }
    return true;
}

const QStringList& frmStart::Musterdateien() {
    static const QStringList l = {QStringLiteral("bilder\\dg_amerika.gif"),      QStringLiteral("data\\Musterklasse\\Musterkind._"),
                                  QStringLiteral("Klassen\\Leer.rtf"),           QStringLiteral("Screens\\Start.bmp"),
                                  QStringLiteral("swf\\ae-gr-1.swf"),            QStringLiteral("wav\\A.wav"),
                                  QStringLiteral("wav2\\auge.wav"),              QStringLiteral("wav3\\Amerika\\dg_amerika0.wav"),
                                  QStringLiteral("Zodevivaz\\'Standard.pad")};
    return l;
}

QString frmStart::ersteFehlendeDatei() {
    for (const QString& d : Musterdateien())
        if (!DateiVorhanden(DatenablagePfad + d)) return d;
    return QString();
}

bool frmStart::DatenablageKomplett() { return ersteFehlendeDatei().isEmpty(); }

bool frmStart::SpeicherplatzPrüfen() {
    const double frei = FreierSpeicher(DatenablagePfad);
    if (frei != -1 && frei < 3000000000.0) {
        QString p = Pfad::aufloesen(DatenablagePfad);
        while (!p.isEmpty() && !QFileInfo::exists(p)) p = QFileInfo(p).path();
        const QString laufwerk = QStorageInfo(p).rootPath();
        MsgBox(QStringLiteral("Nicht genug Festplattenspeicher für die Datenablage vorhanden!") + CRLF + CRLF +
                   QStringLiteral("Geben Sie wenigstens 3 GB Festplattenspeicher auf Laufwerk ") +
                   (laufwerk.isEmpty() ? DatenablagePfad.left(1).toUpper() : laufwerk) +
                   QStringLiteral(" frei und starten Sie das Programm erneut."),
               vbCritical, QStringLiteral("Kritzelhafen"));
        Programm::beenden(1);
        return false;
    }
    return true;
}

void frmStart::StartWeiche() {
    if (DatenablageKomplett()) {
        if (g_nachsorge) g_nachsorge();
        HauptmenüZeigen();
        return;
    }
    if (!SpeicherplatzPrüfen()) return;
    if (Formular* dialog = Formular::holen(QStringLiteral("frmVerPfad"))) {
        dialog->ShowModal();
        if (Programm::beendet()) return;
        // The dialog started the download: the download brings up the menu once it has closed, and may have
        // completed the store while the dialog was still closing.
        if (Formular* download = Formular::finden(QStringLiteral("frmDatenAblageDownload")); download && download->istGeladen()) return;
        if (DatenablageKomplett()) {
            HauptmenüZeigen();
            return;
        }
        if (!SpeicherplatzPrüfen()) return;
        if (Formular* download = Formular::holen(QStringLiteral("frmDatenAblageDownload"))) download->Show();
        return;
    }
    // Without the download the program cannot fill the store: say what is missing and where.
    fatal(QStringLiteral("Die Datenablage ist nicht vollständig.") + CRLF + CRLF + QStringLiteral("Ordner der Datenablage:") + CRLF +
              Pfad::anzeigen(DatenablagePfad) + CRLF + CRLF + QStringLiteral("Es fehlt die Datei:") + CRLF +
              Pfad::anzeigen(ersteFehlendeDatei()) + CRLF + CRLF +
              QStringLiteral("Legen Sie eine vollständige Datenablage in diesen Ordner und starten Sie das Kritzelhafen neu."),
          vbCritical, QStringLiteral("Datenablage unvollständig"), true);
}

void frmStart::HauptmenüZeigen() {
    Unload();
    // Its window image goes now, not when the object is deleted later, so it does not add to the menu's.
    if (!isVisible()) destroy();
    // The menu loads before the backdrop shows, so that the backdrop first paints with the menu over it.
    Formular* haupt = Formular::holen(QStringLiteral("Haupt"));
    if (haupt) haupt->Load();
    if (Formular* temp = Formular::holen(QStringLiteral("Temp"))) temp->Show();
    if (haupt) {
        haupt->Show();
        haupt->raise();
    }
}

void frmStart::setBildschirmSonde(std::function<Bildschirm()> sonde) { g_bildschirm = std::move(sonde); }
void frmStart::setGruppenSonde(std::function<Gruppenstand()> sonde) { g_gruppe = std::move(sonde); }

void frmStart::setKomplettNachsorge(std::function<void()> nachsorge) { g_nachsorge = std::move(nachsorge); }

void frmStart::setInstanzSperre(const QString& datei) {
    InstanzFreigeben();
    g_sperrDatei = datei;
}

bool frmStart::InstanzPrüfen() {
    if (g_sperre >= 0) return true;
    QString datei = g_sperrDatei;
    if (datei.isEmpty()) {
        QString ordner = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (ordner.isEmpty()) ordner = QDir::tempPath();
        datei = ordner + QStringLiteral("/kritzelhafen-%1.lock").arg(getuid());
    }
    // flock: the system drops the lock when the process dies, so a crash never blocks the next start. Not the
    // write layer's Speichern::Sperrdatei: every running copy of the program holds this flock, also one of an
    // earlier build, and on a local file system flock and OFD locks do not see each other, so another kind here
    // would let a second copy start beside it; and where no lock file can be made here the program starts,
    // where a lock file in the store never counts as free.
    // Without XDG_RUNTIME_DIR the file lies in the shared temporary folder, where another account could plant
    // a link, a pipe or a file of its own first and hold its lock: only this account's own file counts.
    const int fd = Speichern::gewoehnlichOeffnen(datei, O_RDWR | O_CREAT, 0600);
    if (fd < 0) return true;  // no place for a lock: do not keep the program from starting
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    g_sperre = fd;
    return true;
}

void frmStart::InstanzFreigeben() {
    if (g_sperre >= 0) {
        ::close(g_sperre);
        g_sperre = -1;
    }
}
