#include "core/mdlsystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QWidget>
#include <ctime>

#include "core/global.h"
#include "konto/satzdatei.h"
#include "platform/ablagerechte.h"
#include "platform/aufraeumen.h"
#include "platform/cp1252.h"
#include "platform/laufzeitfehler.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/warten.h"

namespace {
std::function<double(const QString&)> g_sonde;

// When this program was loaded: a write test's file older than this is not one of its own.
const timespec g_programmstart = [] {
    timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}();

const QString testStamm = QStringLiteral("check"), testEndung = QStringLiteral(".tst");

QString rechnername() {
    QString rechner;
    for (const QChar c : QSysInfo::machineHostName())
        if (c.isLetterOrNumber() && c.unicode() < 128) rechner += c;
    return rechner.left(32);
}
}  // namespace

long RegSchlüsselPrüfen(Registry::Hive hive, const QString& schluessel) { return Registry::schluesselOeffnen(hive, schluessel); }

int RegSchlüsselAnlegen(Registry::Hive hive, const QString& schluessel) {
    int disposition = 0;
    if (Registry::schluesselAnlegen(hive, schluessel, &disposition) != Registry::ERROR_SUCCESS) return 0;
    return disposition;
}

long RegWertSchreiben(Registry::Hive hive, const QString& schluessel, const QString& name, const QVariant& wert,
                      bool mehrzeilig, bool anlegen) {
    if (anlegen) RegSchlüsselAnlegen(hive, schluessel);
    const long offen = Registry::schluesselOeffnen(hive, schluessel);
    if (offen != Registry::ERROR_SUCCESS) return offen;
    const int typ = wert.typeId();
    if (typ == QMetaType::Int || typ == QMetaType::Short || typ == QMetaType::UInt || typ == QMetaType::LongLong) {
        const quint32 v = quint32(wert.toLongLong());
        QByteArray d(4, 0);
        for (int i = 0; i < 4; ++i) d[i] = char((v >> (8 * i)) & 0xFF);
        return Registry::wertSchreiben(hive, schluessel, name, Registry::REG_DWORD, d);
    }
    if (typ == QMetaType::QString) {
        QString text = wert.toString();
        if (mehrzeilig && text.contains(QLatin1String("\r\n"))) {
            text.replace(QLatin1String("\r\n"), QString(QChar(0)));
            return Registry::wertSchreiben(hive, schluessel, name, Registry::REG_MULTI_SZ, Cp1252::kodieren(text));
        }
        // Exactly the characters, no terminating NUL; the write's own result is what we report.
        return Registry::wertSchreiben(hive, schluessel, name, Registry::REG_SZ, Cp1252::kodieren(text));
    }
    return Registry::ERROR_SUCCESS;  // any other type writes nothing
}

long RegWertLesen(Registry::Hive hive, const QString& schluessel, const QString& name, QVariant& wert) {
    Registry::Typ typ = Registry::REG_NONE;
    QByteArray daten;
    const long code = Registry::wertLesen(hive, schluessel, name, &typ, &daten);
    if (code != Registry::ERROR_SUCCESS) return code;
    switch (typ) {
    case Registry::REG_SZ: {
        QString t = Cp1252::dekodieren(daten);
        while (t.endsWith(QChar(0))) t.chop(1);  // only trailing NULs; a real last character stays
        wert = t;
        break;
    }
    case Registry::REG_DWORD: {
        qint32 v = 0;
        for (int i = 0; i < 4 && i < daten.size(); ++i) v |= qint32(quint8(daten[i])) << (8 * i);
        wert = v;
        break;
    }
    case Registry::REG_MULTI_SZ: {
        QString t = Cp1252::dekodieren(daten);
        t.replace(QChar(0), QLatin1String("\r\n"));
        wert = t;
        break;
    }
    default: break;
    }
    return Registry::ERROR_SUCCESS;
}

QString DateinameAusPfad(const QString& pfad) {
    const int i = pfad.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? pfad : pfad.mid(i + 1);
}

bool DateiVorhanden(const QString& pfad) {
    if (pfad.isEmpty()) return false;
    QString p = pfad;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString name = DateinameAusPfad(p);
    if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) return false;
    const QFileInfo info(Pfad::aufloesen(pfad));
    if (!info.exists() || !info.isFile() || info.isHidden()) return false;
    return Pfad::gleicherName(info.fileName(), name);
}

void OrdnerAnlegen() {
    OrdnerPfad = OrdnerPfad.trimmed();
    if (!OrdnerPfad.endsWith(QLatin1Char('\\')) && !OrdnerPfad.endsWith(QLatin1Char('/'))) OrdnerPfad += QLatin1Char('\\');
    Warten::ereignisseVerarbeiten();
    const QString echt = Pfad::aufloesen(OrdnerPfad);
    if (!QFileInfo(echt).isDir()) {
        const QFileInfo info(echt);
        if (!QFileInfo(info.path()).isDir())
            throw LaufzeitFehler(LaufzeitFehler::PfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
        if (info.exists()) throw LaufzeitFehler(58, QStringLiteral("Datei existiert bereits"));
        Ablagerechte::ordnerAnlegen(echt);
        Warten::ereignisseVerarbeiten();
    }
    if (!QFileInfo(Pfad::aufloesen(OrdnerPfad)).isDir()) MsgBox(QStringLiteral("Cannot create folder ") + OrdnerPfad, vbOKOnly);
    Warten::ereignisseVerarbeiten();
}

namespace {
// The store folder as the file system names it; deletes below it never pass through a link.
QString ablageWurzel() { return DatenablagePfad.isEmpty() ? QString() : QDir::cleanPath(Pfad::aufloesen(DatenablagePfad)); }
}  // namespace

bool VerlinktInAblage(const QString& echt) {
    const QString w = ablageWurzel();
    return !w.isEmpty() && Pfad::verweisUnter(w, echt);
}

void OrdnerLöschen() {
    // No trimming: a name that ends in blanks names its own folder, and trimming would name another one
    // (class "1a " would delete "1a", class " " the whole class folder).
    if (OrdnerPfad.endsWith(QLatin1Char('\\')) || OrdnerPfad.endsWith(QLatin1Char('/'))) OrdnerPfad.chop(1);
    QString windows = OrdnerPfad;
    windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!Pfad::einfacherName(DateinameAusPfad(windows)))
        throw LaufzeitFehler(LaufzeitFehler::PfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
    const QString echt = QDir::cleanPath(Pfad::aufloesen(OrdnerPfad));
    const QFileInfo info(echt);
    if (VerlinktInAblage(info.path()))
        throw LaufzeitFehler(LaufzeitFehler::PfadDateiZugriff, QStringLiteral("Pfad/Datei-Zugriffsfehler"));
    if (info.isDir() || info.isSymLink()) {
        // Nothing goes when a part cannot: the caller hears of it and the folder stays whole.
        if (!Pfad::entfernen(echt))
            throw LaufzeitFehler(LaufzeitFehler::ZugriffVerweigert, QStringLiteral("Zugriff verweigert"));
        Warten::ereignisseVerarbeiten();
    }
    if (QFileInfo(Pfad::aufloesen(OrdnerPfad)).isDir()) MsgBox(QStringLiteral("Cannot delete folder ") + OrdnerPfad, vbOKOnly);
}

bool DateienImOrdnerLöschen(const QString& ordner) {
    const QString echt = QDir::cleanPath(Pfad::aufloesen(ordner));
    if (!QFileInfo(echt).isDir()) return true;
    if (QFileInfo(echt).isSymLink() || VerlinktInAblage(echt)) return true;  // OrdnerLöschen removes the link itself
    bool alles = true;
    for (const QString& n : Pfad::dateien(echt)) {
        const QString p = echt + QLatin1Char('/') + n;
        if (!QFile::remove(p) && (QFileInfo::exists(p) || QFileInfo(p).isSymLink())) alles = false;
    }
    return alles;
}

void FensterImVordergrund(QWidget* fenster, bool an) {
    if (!fenster) return;
    const bool sichtbar = fenster->isVisible();
    const QRect g = fenster->geometry();
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, an);
    fenster->setGeometry(g);
    if (sichtbar) fenster->show();
}

void WartenBlockierend(double sekunden) { Warten::blockierend(sekunden); }
void WartenMitEreignissen(double sekunden) { Warten::mitEreignissen(sekunden); }

void BackslashAnhängen(QString& pfad) {
    if (!pfad.endsWith(QLatin1Char('\\'))) pfad += QLatin1Char('\\');
}

QString Testdateiname(const QString& stamm, const QString& endung) {
    // Several workstations test one shared store at once: host, process and a random part keep the names apart.
    return QStringLiteral("%1-%2-%3-%4%5")
        .arg(stamm, rechnername())
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
        .arg(endung);
}

bool SchreibrechtPrüfen(const QString& ordner) {
    QString o = ordner;
    if (!o.endsWith(QLatin1Char('\\')) && !o.endsWith(QLatin1Char('/'))) o += QLatin1Char('\\');
    // A name of this test alone: another workstation's test or a leftover "check.tst" is never touched.
    const QString datei = o + Testdateiname(testStamm, testEndung);
    // The record a record file would hold, written as every file is, but without the folder's lock: a
    // folder only tested keeps nothing of the test.
    const QString echt = Pfad::aufloesen(datei);
    if (!QFileInfo(QFileInfo(echt).path()).isDir()) return false;
    {
        // Held from its first byte until it is removed again, however slow the share.
        Speichern::Neuschrift test(echt, Speichern::Neuschrift::Sync::Einzeln, Speichern::Neuschrift::Nutzung::Gehalten);
        const QByteArray satz = Satz::kodiereText(QStringLiteral("Test"));
        test.schreiben(satz.constData(), satz.size());
        if (!test.abschliessen()) {
            QFile::remove(echt);
            return false;
        }
        Warten::ereignisseVerarbeiten();
        if (!QFile::remove(echt)) return false;
    }
    // A test of this computer cut off by a kill (a start killed at this step) left its file: it goes now, at the
    // next start, whether or not a download follows.
    const QDir d(QFileInfo(echt).path());
    const QString muster = testStamm + QStringLiteral("-*") + testEndung;
    for (const QString& n : d.entryList({muster, Speichern::vorlaeufigMuster(muster)}, QDir::Files | QDir::Hidden | QDir::System))
        SchreibtestRestEntfernen(d.path(), n);
    Warten::ereignisseVerarbeiten();
    return true;
}

bool SchreibtestRestEntfernen(const QString& echterOrdner, const QString& name) {
    static const QRegularExpression muster(QRegularExpression::anchoredPattern(
        QStringLiteral("%1-([A-Za-z0-9]*)-([0-9]+)-[0-9a-f]{8}%2").arg(testStamm, QRegularExpression::escape(testEndung))));
    QString test = name;  // the test's own name, also where name is that of its temporary file
    Speichern::vorlaeufig(name, &test);
    const QRegularExpressionMatch m = muster.match(test);
    if (!m.hasMatch() || m.captured(1) != rechnername()) return false;
    bool zahl = false;
    const int pid = m.captured(2).toInt(&zahl);
    if (!zahl || pid <= 0) return false;
    // Another computer of the same name (a cloned image) may be testing right now: only a file from before this
    // program's start counts, and only while nobody holds it.
    return Aufraeumen::restEntfernen(echterOrdner + QLatin1Char('/') + name,
                                     {.vor = g_programmstart, .prozess = pid_t(pid), .ungehalten = true});
}

double FreierSpeicher(const QString& pfad) {
    if (g_sonde) return g_sonde(pfad);
    if (pfad.startsWith(QLatin1String("\\\\")) || pfad.isEmpty()) return -1;
    QString p = Pfad::aufloesen(pfad);
    while (!p.isEmpty() && !QFileInfo::exists(p)) p = QFileInfo(p).path();  // the drive of a folder still to come
    QStorageInfo info(p);
    if (!info.isValid() || !info.isReady()) return -1;
    return double(info.bytesAvailable());
}

void setFreierSpeicherSonde(std::function<double(const QString&)> sonde) { g_sonde = std::move(sonde); }
