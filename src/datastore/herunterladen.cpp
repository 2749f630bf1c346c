#include "datastore/herunterladen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "core/mdlsystem.h"
#include "module/netz.h"
#include "platform/einlesen.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/nachladen.h"
#include "platform/pfade.h"
#include "platform/registry.h"
#include "platform/speichern.h"
#include "platform/umgebung.h"
#include "platform/warten.h"
#include "programmversion.h"

namespace Herunterladen {

namespace {
// The data package's file as cpack names it, from the version the packages take too (ASCII in the program,
// so that the package test finds it there).
const char* const kDatenpaketDatei = "./kritzelhafen-data_" KH_VERSION "_all.deb";
std::optional<QString> g_host;
std::optional<QString> g_paketOrdner;

const char* const kUmgebung = "KRITZELHAFEN_PAKETQUELLE";

// The host of the package source is a setting: KRITZELHAFEN_PAKETQUELLE, else the registry value
// "Paketquelle" beside "Datenablage". Empty by default. ausUmgebung: the variable is set (even empty).
QString hostEinstellung(bool* ausUmgebung) {
    *ausUmgebung = false;
    if (g_host) return *g_host;
    if (qEnvironmentVariableIsSet(kUmgebung)) {
        *ausUmgebung = true;
        return qEnvironmentVariable(kUmgebung);
    }
    QVariant w;
    if (RegWertLesen(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Paketquelle"), w) == 0)
        return w.toString();
    return QString();
}

// Where the setting came from: an administrator who fixed the registry file while the variable overrides
// it, or who edited another registry file than the one in use, finds out here.
QString herkunft(bool ausUmgebung, bool leer) {
    const QString datei = QStringLiteral("„%1“").arg(Registry::speicherort());
    if (ausUmgebung)
        return QStringLiteral("Die Umgebungsvariable KRITZELHAFEN_PAKETQUELLE ist gesetzt%1; sie gilt statt des Werts "
                              "\"Paketquelle\" in der Registrierungsdatei %2.")
            .arg(leer ? QStringLiteral(", aber leer") : QString(), datei);
    return leer ? QStringLiteral("In der Registrierungsdatei %1 fehlt der Wert \"Paketquelle\".").arg(datei)
                : QStringLiteral("Der Wert steht in der Registrierungsdatei %1.").arg(datei);
}

// What the network answers goes to the write layer in whole MiB, so a download takes the same steps every time.
// Whole MiB are written straight from the caller's data; only a piece short of one waits here.
class Schreibgeraet : public QIODevice {
public:
    explicit Schreibgeraet(Speichern::Neuschrift& ziel) : ziel_(ziel) {
        puffer_.reserve(kStueck);
        open(QIODevice::WriteOnly);
    }
    bool rest() { return puffer_.isEmpty() || ziel_.schreiben(puffer_.constData(), puffer_.size()); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override {
        const qint64 gesamt = laenge;
        if (!puffer_.isEmpty()) {
            const qint64 dazu = std::min(laenge, kStueck - puffer_.size());
            puffer_.append(daten, dazu);
            daten += dazu;
            laenge -= dazu;
            if (puffer_.size() < kStueck) return gesamt;
            if (!ziel_.schreiben(puffer_.constData(), kStueck)) return -1;
            puffer_.resize(0);  // keeps its memory for the next piece
        }
        for (; laenge >= kStueck; daten += kStueck, laenge -= kStueck)
            if (!ziel_.schreiben(daten, kStueck)) return -1;
        puffer_.append(daten, laenge);
        return gesamt;
    }

private:
    static constexpr qint64 kStueck = 1 << 20;
    Speichern::Neuschrift& ziel_;
    QByteArray puffer_;
};

// Where the package kritzelhafen-data installs the packages, below QZ3/ as on a server.
QString paketOrdner() {
    if (g_paketOrdner) return *g_paketOrdner;
    // A test hook: tests that start the program keep it off this machine's installed packages.
    if (const QString test = qEnvironmentVariable("KH_PAKETORDNER"); !test.isEmpty()) return test;
    return QStringLiteral(KH_INSTALLIERTE_PAKETE);
}

QString lokaleListe() { return QDir::cleanPath(paketOrdner()) + QStringLiteral("/QZ3/QZ3DG.zip"); }

// A package of the installed folder read as a fetched one is written: through the write layer in whole MiB,
// within the budget, the window's events running between the pieces. false: grund says why, unless the write
// layer failed (it says so itself).
bool dateiLesen(const QString& pfad, Speichern::Neuschrift& aus, long long maxBytes, QString* grund) {
    const QString zuGross = QStringLiteral("Die Datei ist größer als erwartet (mehr als %1 Bytes).").arg(maxBytes);
    QFile f;
    Einlesen::Grund warum;
    if (!Einlesen::oeffnen(f, pfad, maxBytes, &warum)) {
        *grund = warum == Einlesen::Grund::ZuGross ? zuGross : QStringLiteral("Die Datei ") + Einlesen::beschreibung(warum) + QLatin1Char('.');
        return false;
    }
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    long long gelesen = 0;
    for (;;) {
        const qint64 n = f.read(puffer.data(), puffer.size());
        if (n < 0) {
            *grund = QStringLiteral("Die Datei lässt sich nicht lesen: ") + f.errorString();
            return false;
        }
        if (n == 0) return true;
        if ((gelesen += n) > maxBytes) {
            *grund = zuGross;
            return false;
        }
        if (!aus.schreiben(puffer.constData(), n)) return false;
        Warten::ereignisseVerarbeiten();
    }
}

// The file a file:// address names, when it is one below the installed packages' folder (links resolved);
// else empty, and grund says why.
QString paketDatei(const QUrl& url, QString* grund) {
    const QString echt = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (echt.isEmpty() || !QFileInfo(echt).isFile()) {
        *grund = QStringLiteral("Die Datei fehlt.");
        return QString();
    }
    const QString wurzel = QFileInfo(paketOrdner()).canonicalFilePath();
    if (wurzel.isEmpty() || !echt.startsWith(wurzel + QLatin1Char('/'))) {
        *grund = QStringLiteral("Die Datei liegt nicht im Ordner der installierten Pakete %1.").arg(paketOrdner());
        return QString();
    }
    return echt;
}

// Qt Network is loaded at the first download; without it every download fails.
const NetzTafel* netzTafel() {
    static const NetzTafel* t = Nachladen::eigene<NetzTafel>("libkh_netz.so", "kh_netz_tafel");
    return t;
}
}  // namespace

void setQuelleHost(const QString& host) { g_host = host; }

void setPaketOrdner(const QString& ordner) { g_paketOrdner = ordner; }

bool installiert(const QString& quelle) { return quelle.startsWith(QLatin1String("file:")); }

QString datenpaketAnleitung(bool neu) {
    const QString CRLF = QStringLiteral("\r\n");
    const QString apt = neu ? QStringLiteral("apt install --reinstall ") : QStringLiteral("apt install ");
    return QStringLiteral("als root in dem Ordner, in dem die Paketdateien des Kritzelhafens liegen:") + CRLF + CRLF +
           Meldung::befehlszeile(apt + QLatin1String(kDatenpaketDatei)) + CRLF + CRLF +
           QStringLiteral("Kommen die Pakete aus einer Paketquelle von apt (/etc/apt/sources.list), genügt:") + CRLF + CRLF +
           Meldung::befehlszeile(apt + QStringLiteral("kritzelhafen-data"));
}

QString quelle(QString* fehler) {
    const QString CRLF = QStringLiteral("\r\n");
    bool ausUmgebung = false;
    const QString einstellung = hostEinstellung(&ausUmgebung).trimmed();
    if (einstellung.isEmpty()) {
        // No server named: the packages installed on this computer, taken the same way.
        if (QFileInfo(lokaleListe()).isFile())
            return QUrl::fromLocalFile(QDir::cleanPath(paketOrdner()) + QLatin1Char('/')).toString(QUrl::FullyEncoded);
        if (fehler)
            *fehler = QStringLiteral("Es ist keine Paketquelle für den Download der Datenablage eingestellt.") + CRLF + CRLF +
                      herkunft(ausUmgebung, true) + CRLF + CRLF +
                      QStringLiteral("Auch die Pakete der Datenablage sind auf diesem Computer nicht installiert: Es fehlt die Datei "
                                     "%1.").arg(lokaleListe()) +
                      CRLF + CRLF +
                      QStringLiteral("Installieren Sie das Paket kritzelhafen-data dieser Version, ") + datenpaketAnleitung(false) +
                      CRLF + CRLF +
                      QStringLiteral("Oder tragen Sie den Rechner, der die Pakete bereitstellt, in der Registrierungsdatei als Wert "
                                     "\"Paketquelle\" neben \"Datenablage\" ein oder setzen Sie die Umgebungsvariable "
                                     "KRITZELHAFEN_PAKETQUELLE, zum Beispiel:") +
                      CRLF + CRLF + QStringLiteral("Paketquelle=http://schulserver:8080") + CRLF + CRLF +
                      QStringLiteral("Starten Sie dann das Kritzelhafen neu.");
        return QString();
    }
    // "http://host[:port]" with or without a closing slash names the same host as "host[:port]".
    QString host = einstellung;
    if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        host = host.mid(7);
        if (host.endsWith(QLatin1Char('/'))) host.chop(1);
    }
    // Only a host name or address with an optional port: the setting cannot change the path or scheme.
    static const QRegularExpression gueltig(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    if (!gueltig.match(host).hasMatch()) {
        if (fehler) {
            // The value is outside input: shown shortened and without control characters.
            QString gezeigt = einstellung.left(120);
            for (QChar& c : gezeigt)
                if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
            *fehler = QStringLiteral("Die eingestellte Paketquelle ist ungültig:") + CRLF + CRLF + gezeigt + CRLF + CRLF +
                      herkunft(ausUmgebung, false) + CRLF + CRLF +
                      QStringLiteral("Zulässig ist ein Rechnername oder eine IP-Adresse, wahlweise mit Port und mit http:// davor, "
                                     "aber ohne weiteren Pfad:") +
                      CRLF + CRLF + QStringLiteral("http://Rechner[:Port]   zum Beispiel http://schulserver:8080 oder 192.168.1.10") +
                      CRLF + CRLF +
                      QStringLiteral("Ändern Sie den Wert \"Paketquelle\" in der Registrierungsdatei oder die Umgebungsvariable "
                                     "KRITZELHAFEN_PAKETQUELLE und starten Sie dann das Kritzelhafen neu.");
        }
        return QString();
    }
    return QStringLiteral("http://") + host + QStringLiteral("/public/binaries/kritzelhafen1/3/payload/");
}

QString protokollDatei() {
    return QDir::cleanPath(Umgebung::variable(QStringLiteral("LOCALAPPDATA")) + QStringLiteral("/Kritzelhafen/download.log"));
}

QString protokollHinweis() {
    const QString datei = protokollDatei();
    if (!QDir::isAbsolutePath(datei)) return QString();
    return QStringLiteral("Adresse und Grund des Fehlers stehen in der Datei %1.").arg(Pfad::anzeigen(datei));
}

void protokollieren(const QString& zeile) {
    QString text = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + Meldung::alsText(zeile);
    text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fputs(("Kritzelhafen: " + bytes).constData(), stderr);
    std::fflush(stderr);
    // Appended in one write, not rewritten through the write layer: a line that fails to land costs no data,
    // and earlier lines are never at stake. Past 1 MiB the log starts again beside its predecessor.
    const QString datei = protokollDatei();
    if (!QDir::isAbsolutePath(datei) || Installation::eigenerOrdner().isEmpty()) return;
    if (QFileInfo(datei).size() > (1 << 20)) {
        QFile::remove(datei + QStringLiteral(".1"));
        QFile::rename(datei, datei + QStringLiteral(".1"));
    }
    // A pipe or a device in its place is never waited on nor written to.
    const int fd = Speichern::gewoehnlichOeffnen(datei, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), bytes.size());
    ::close(fd);
}

int datei(const QString& adresse, const QString& lokal, long long maxBytes, int zeitlimitSekunden, QString* schreibfehler) {
    QString a = adresse;
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    auto gescheitert = [&a](const QString& grund) {
        protokollieren(QStringLiteral("Download fehlgeschlagen: %1 – %2").arg(a, grund));
        return NichtGeholt;
    };
    const QUrl url(a, QUrl::StrictMode);
    const bool vonHier = url.isValid() && url.isLocalFile();
    if (!vonHier && (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()))
        return gescheitert(QStringLiteral("Die Adresse ist ungültig."));

    QString grund, quellDatei;
    const NetzTafel* netz = nullptr;
    if (vonHier) {
        quellDatei = paketDatei(url, &grund);
        if (quellDatei.isEmpty()) return gescheitert(grund);
    } else if (!(netz = netzTafel())) {
        return gescheitert(QStringLiteral("Die Netzwerkbibliothek libkh_netz.so lässt sich nicht laden."));
    }

    const QString ziel = Pfad::aufloesen(lokal);
    if (QFileInfo(ziel).isSymLink())
        return gescheitert(QStringLiteral("Am Zielort „%1“ steht eine Verknüpfung.").arg(Pfad::anzeigen(ziel)));
    Speichern::Neuschrift aus(ziel, Speichern::Neuschrift::Sync::Gesammelt);
    bool vollstaendig = false;
    if (aus.fehlerfrei() && vonHier) {
        Warten::Verschachtelt v;
        if ((vollstaendig = dateiLesen(quellDatei, aus, maxBytes, &grund))) aus.abschliessen();
    } else if (aus.fehlerfrei()) {
        Schreibgeraet geraet(aus);
        {
            // A nested loop of our own: windows unloaded meanwhile are destroyed only afterwards.
            Warten::Verschachtelt v;
            vollstaendig = netz->holen(url, geraet, maxBytes, zeitlimitSekunden, &grund);
        }
        if (vollstaendig && geraet.rest()) aus.abschliessen();
    }
    if (!aus.fehlerfrei()) {
        if (schreibfehler) *schreibfehler = aus.grund();
        return NichtGeschrieben;
    }
    return vollstaendig ? Gespeichert : gescheitert(grund);
}

}  // namespace Herunterladen
