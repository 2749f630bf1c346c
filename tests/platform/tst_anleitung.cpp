// The school's guide against the program's own texts, read from the sources: every section a message sends an
// administrator to ("Abschnitt „…“", with its step) is a heading of doc/school.md, the guide's table of
// messages has a row for every message with a remedy, and each text a row quotes is one the program still says.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "testumgebung.h"

namespace {
const QString kAnleitung = QStringLiteral(KH_SOURCE_DIR "/doc/school.md");

// The string literals of a C++ source as the compiler sees them: adjacent ones joined, escapes read, comments and
// character literals passed over (a quote after a digit is a digit separator). No source uses raw strings.
QStringList literale(const QByteArray& q) {
    QStringList l;
    QByteArray text;
    bool offen = false;
    const auto schliessen = [&] {
        if (offen) l << QString::fromUtf8(text);
        text.clear();
        offen = false;
    };
    for (qsizetype i = 0, n = q.size(); i < n;) {
        const char c = q[i];
        if (q.mid(i, 2) == "//") {
            i = q.indexOf('\n', i);
            if (i < 0) break;
        } else if (q.mid(i, 2) == "/*") {
            i = q.indexOf("*/", i + 2);
            if (i < 0) break;
            i += 2;
        } else if (c == '"') {
            for (++i; i < n && q[i] != '"'; ++i) {
                if (q[i] != '\\' || i + 1 == n) {
                    text += q[i];
                    continue;
                }
                const char e = q[++i];
                text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
            ++i;
            offen = true;
        } else if (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(q[i - 1])))) {
            schliessen();
            for (++i; i < n && q[i] != '\''; ++i)
                if (q[i] == '\\') ++i;
            ++i;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) schliessen();
            ++i;
        }
    }
    schliessen();
    return l;
}

// Every source of the program (src/**/*.cpp), its path below the source tree with its literals.
QList<std::pair<QString, QStringList>> quellen() {
    QList<std::pair<QString, QStringList>> l;
    QDirIterator it(QStringLiteral(KH_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        l.append({QDir(QStringLiteral(KH_SOURCE_DIR)).relativeFilePath(pfad), literale(Testumgebung::leseDatei(pfad))});
    }
    return l;
}

bool gesagt(const QList<std::pair<QString, QStringList>>& q, const QString& text) {
    for (const auto& [datei, literale] : q)
        for (const QString& l : literale)
            if (l.contains(text)) return true;
    return false;
}

// The rows of the guide's table of messages.
QStringList tabellenzeilen() {
    const QString anleitung = QString::fromUtf8(Testumgebung::leseDatei(kAnleitung));
    const qsizetype anfang = anleitung.indexOf(QStringLiteral("\n## Was eine Meldung bedeutet und was zu tun ist\n"));
    if (anfang < 0) return {};
    qsizetype ende = anleitung.indexOf(QRegularExpression(QStringLiteral("\n#+ ")), anfang + 1);
    QStringList zeilen;
    for (const QString& z : anleitung.mid(anfang, ende < 0 ? -1 : ende - anfang).split(QLatin1Char('\n')))
        if (z.startsWith(QStringLiteral("| »"))) zeilen << z;
    return zeilen;
}

// The messages an administrator meets that say what to do, each by a text it holds: the start (screen, store
// folder, registry file, teacher settings, umask), the first start's dialog and the download, the teacher's data
// store page and accounts page, saving and kept results. A new message of that kind goes here and into the table.
const char* const kMitAbhilfe[] = {
    "Ihre Bildschirmauflösung scheint kleiner als 800 x 600 Pixel zu sein.",
    "Die Skalierung der Anzeige",
    "Ihre Anzeige-Einstellungen weisen eine Anzeige größer als 100% auf.",
    "kein Schreibrecht für das eingestellte Datenablage-Verzeichnis",
    "Die Registrierungsdatei, die den Ordner der Datenablage nennt, ",
    "Der Ordner der Datenablage gehört zu einer Freigabe, die zurzeit nicht eingehängt ist",
    "Der Pfad der Datenablage in der Registrierungsdatei ist kein gültiges UTF-8",
    "Die Datei mit den Einstellungen der Lehrkraft",
    "Die Datei \"vzrb.dem\" der Datenablage konnte nicht gelesen werden",
    "Es wurde kein beschreibbarer Ordner für die Datenablage gefunden.",
    "Folgender Ordner konnte nicht erstellt werden:",
    "Nicht genug Festplattenspeicher für die Datenablage vorhanden!",
    "Die Umgebungsvariable KRITZELHAFEN_UMASK hat den Wert",
    "Eine Einstellung konnte nicht in der Registrierungsdatei gespeichert werden",
    "Der angegebene Pfad ist aktuell NICHT beschreibbar oder er existiert nicht!",
    "Kein beschreibbarer Ordner für die Datenablage gefunden!",
    "Die Datenablage konnte nicht gespeichert werden:",
    "Dateien konnten nicht in die Datenablage einsortiert werden.",
    "Die Datenablage ist nach dem Download nicht vollständig.",
    "Es ist keine Paketquelle für den Download der Datenablage eingestellt.",
    "Die eingestellte Paketquelle ist ungültig",
    "Fehler beim Download",
    "Adresse und Grund des Fehlers stehen in der Datei",
    "ist beschädigt oder lässt sich hier nicht entpacken",
    "Ein anderer Computer füllt diesen Ordner.",
    "Sie müssen Administrator sein",
    "Dieses Benutzerkonto darf die Registrierungsdatei",
    "ACHTUNG: Die Datenablage-Einstellung",
    "existiert nicht oder ist nicht zu erreichen",
    "ist kein zulässiger Ordner für die Datenablage.",
    "ist aktuell nicht als Datenablage zu gebrauchen.",
    "Die Einstellungen der Lehrerinnen und Lehrer konnten nicht in den neuen Ordner übernommen werden:",
    "Diese Klassen können nicht angezeigt werden:",
    "Diese Kinderkonten können nicht angezeigt werden:",
    "konnte nicht angelegt werden.",
    "ist unvollständig und konnte nicht ergänzt werden.",
    "konnte nicht vollständig gelöscht werden.",
    "verbieten diesem Benutzerkonto, darin etwas anzulegen",
    "Schreiben darf dort nur die Gruppe",
    "Die Sperrdatei „",
    "Ergebnisse konnten noch nicht gespeichert werden.",
    "Ergebnisse lassen sich gerade nicht speichern.",
    "Ergebnisse konnten nicht gespeichert werden.",
    "Sie liegen beiseite in",
    "Ergebnisse, die auf die Datenablage warten, lassen sich auf diesem Computer nicht aufbewahren.",
    "Aufbewahrte Ergebnisse dieses Computers sind beschädigt und werden nicht gespeichert:",
    "Der Text ist gesichert in:",
};
}  // namespace

class TstAnleitung : public QObject {
    Q_OBJECT

private slots:
    // Each "Abschnitt „S“" (", Schritt N") in a source's texts, checked as a message naming the guide is: the
    // heading S is in doc/school.md, and its section has step N. A failure names the source and the section.
    void jederGenannteAbschnittIstDa() {
        static const QRegularExpression verweis(QStringLiteral("Abschnitt „([^“]+)“(, Schritt \\d+)?"));
        QStringList fehler;
        int gefunden = 0;
        for (const auto& [datei, literale] : quellen())
            for (const QString& l : literale)
                for (auto it = verweis.globalMatch(l); it.hasNext(); ++gefunden) {
                    const QRegularExpressionMatch m = it.next();
                    const QString text = QStringLiteral("(%1) im %2").arg(kAnleitung, m.captured(0));
                    if (const QString f = Testumgebung::verweisFehler(text); !f.isEmpty())
                        fehler << QStringLiteral("%1: „%2“%3: %4").arg(datei, m.captured(1), m.captured(2), f.trimmed());
                }
        QVERIFY2(gefunden >= 3, "the sources name fewer sections of the guide than the start and the repair do");
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }

    // The texts the package puts before an administrator (the registry file it installs, its changelog) name
    // the guide's sections as the messages do, in German and as headings that exist; a name may wrap over
    // comment or indented lines.
    void paketNenntAbschnitteDerAnleitung() {
        static const QRegularExpression umbruch(QStringLiteral("\n[;\\s]*"));
        static const QRegularExpression verweis(QStringLiteral("Abschnitt „([^“]+)“"));
        QStringList fehler;
        for (const char* datei : {"install/registrierung.ini", "install/changelog-kritzelhafen"}) {
            const QString text = QString::fromUtf8(Testumgebung::leseDatei(QStringLiteral(KH_SOURCE_DIR "/") + QLatin1String(datei)))
                                     .replace(umbruch, QStringLiteral(" "));
            int gefunden = 0;
            for (auto it = verweis.globalMatch(text); it.hasNext(); ++gefunden) {
                const QRegularExpressionMatch m = it.next();
                if (const QString f = Testumgebung::verweisFehler(QStringLiteral("(%1) im %2").arg(kAnleitung, m.captured(0))); !f.isEmpty())
                    fehler << QStringLiteral("%1: %2").arg(QLatin1String(datei), f.trimmed());
            }
            if (!gefunden) fehler << QStringLiteral("%1 names no section of the guide").arg(QLatin1String(datei));
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }

    // Every message with a remedy has its row, and every text a row quotes between » and « (… where the message
    // puts in a name or value) is still said by the program: a reworded message fails here, naming the row.
    void tabelleDerMeldungen() {
        const QList<std::pair<QString, QStringList>> q = quellen();
        const QStringList zeilen = tabellenzeilen();
        QVERIFY2(!zeilen.isEmpty(), "no table under \"Was eine Meldung bedeutet und was zu tun ist\" in doc/school.md");
        QStringList fehler;
        for (const char* meldung : kMitAbhilfe) {
            const QString m = QString::fromUtf8(meldung);
            if (!gesagt(q, m)) fehler << QStringLiteral("no source says „%1“ any more").arg(m);
            if (std::none_of(zeilen.begin(), zeilen.end(), [&](const QString& z) { return z.contains(m); }))
                fehler << QStringLiteral("no row of the table for „%1“").arg(m);
        }
        static const QRegularExpression zitat(QStringLiteral("»([^«]+)«"));
        for (const QString& z : zeilen)
            for (auto it = zitat.globalMatch(z); it.hasNext();) {
                const QString zitiert = it.next().captured(1);
                for (const QString& teil : zitiert.split(QChar(0x2026)))
                    if (!teil.trimmed().isEmpty() && !gesagt(q, teil.trimmed()))
                        fehler << QStringLiteral("the row quoting »%1« quotes what no source says: „%2“").arg(zitiert, teil.trimmed());
            }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TstAnleitung)
#include "tst_anleitung.moc"
