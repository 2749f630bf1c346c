#include "writing/postfach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "konto/satzdatei.h"
#include "platform/einlesen.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/richtext/rtfleser.h"
#include "konto/kinderkonto.h"

namespace Postfach {

QString mail(const QString& klasse, const QString& kind, int i) {
    return KontoOrdner(klasse, kind) + QStringLiteral("Mail%1.rtf").arg(i);
}

QString absenderDatei(const QString& klasse, const QString& kind) {
    return KontoOrdner(klasse, kind) + QStringLiteral("Absender.abs");
}

bool vorhanden(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isFile(); }

std::array<bool, Plaetze + 1> belegt(const QString& klasse, const QString& kind) {
    std::array<bool, Plaetze + 1> da{};
    const QDir ordner(Pfad::aufloesen(KontoOrdner(klasse, kind)));
    for (const QString& name : ordner.entryList(QDir::Files)) {
        if (!name.startsWith(QLatin1String("mail"), Qt::CaseInsensitive) || !name.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
            continue;
        bool zahl = false;
        const int i = name.mid(4, name.size() - 8).toInt(&zahl);
        if (zahl && i >= 1 && i <= Plaetze && Pfad::gleicherName(name, QStringLiteral("Mail%1.rtf").arg(i))) da[size_t(i)] = true;
    }
    return da;
}

QString absenderzeile(const QString& klasse, const QString& kind) {
    return (QStringLiteral("Diese Mail ist von: ") + kind + QStringLiteral(" / Klasse: ") + klasse).left(ZeilenLaenge);
}

namespace {
using Saetze = std::array<QString, FlagSatz + 1>;  // [1..Plaetze] the sender lines, [FlagSatz] the flag

// The sender file's records as written, read once; a missing file reads as empty records.
Saetze saetze(const QString& klasse, const QString& kind) {
    Saetze s;
    SatzLeser leser;
    if (leser.oeffnen(absenderDatei(klasse, kind), FlagSatz))
        for (int i = 1; i <= FlagSatz; ++i) s[size_t(i)] = leser.text(i);
    return s;
}

// Sender lines and the flag hold no control characters: such a record was written as something else.
QString gereinigt(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 32) return QString();
    return text;
}

// Writes records of the sender file in one go; false and grund when that failed.
bool eintragen(const QString& klasse, const QString& kind, const QList<std::pair<int, QString>>& saetze, QString* grund) {
    try {
        Satzdatei datei(absenderDatei(klasse, kind));
        for (const auto& [satz, text] : saetze) datei.setText(satz, text.left(ZeilenLaenge));
        return true;
    } catch (const LaufzeitFehler& e) {
        if (grund) *grund = e.text();
        return false;
    }
}

// The lock of a child's folder, the one its record files take.
QString kontoordnerEcht(const QString& klasse, const QString& kind) {
    return QFileInfo(Pfad::aufloesen(absenderDatei(klasse, kind))).absolutePath();
}
}  // namespace

QString absender(const QString& klasse, const QString& kind, int satz) {
    if (satz < 1 || satz > FlagSatz) return QString();
    return gereinigt(saetze(klasse, kind)[size_t(satz)]);
}

bool absenderSchreiben(const QString& klasse, const QString& kind, int satz, const QString& text) {
    return eintragen(klasse, kind, {{satz, text}}, nullptr);
}

Sendung senden(const QString& vonKlasse, const QString& vonKind, const QString& klasse, const QString& kind,
               const std::function<void(int)>& platzGefunden) {
    // A marker whose account folder is gone names no mailbox.
    if (!EinfacherName(klasse) || !EinfacherName(kind) || !QFileInfo(Pfad::aufloesen(KontoOrdner(klasse, kind))).isDir())
        return {Ergebnis::KeinKonto};
    const std::optional<QByteArray> gelesen = Einlesen::lesen(Pfad::aufloesen(mail(vonKlasse, vonKind, 0)), Rtf::MaxDateiGroesse);
    if (!gelesen) return {};
    const QByteArray& inhalt = *gelesen;
    const QString zeile = absenderzeile(vonKlasse, vonKind);

    // The recipient's folder is locked from the look for a free slot to the mail: two senders take turns.
    // A folder this account may not write into says so, whichever step it stops.
    const QString ordner = kontoordnerEcht(klasse, kind);
    const auto fehler = [&](const QString& grund) { return Sendung{Ergebnis::Fehler, 0, RechteOder(ordner, grund)}; };
    Speichern::Sperre sperre(ordner);
    if (!sperre.erhalten()) return fehler(sperre.grund());
    for (int i = 1; i <= Plaetze; ++i) {
        if (vorhanden(mail(klasse, kind, i))) continue;
        // Line and flag first, the mail last: cut off in between, a line is left without its mail, which
        // the mailbox ignores and clears, never a mail without its line.
        const Saetze vorher = saetze(klasse, kind);
        // What this try wrote goes back; a line another sender wrote meanwhile (a share without locks) stays.
        auto zuruecknehmen = [&](bool flagAuch) {
            QList<std::pair<int, QString>> zurueck;
            const Saetze jetzt = saetze(klasse, kind);
            if (jetzt[size_t(i)] == zeile && vorher[size_t(i)] != zeile) zurueck.append({i, vorher[size_t(i)]});
            if (flagAuch && jetzt[FlagSatz] != vorher[FlagSatz]) zurueck.append({FlagSatz, vorher[FlagSatz]});
            if (!zurueck.isEmpty()) eintragen(klasse, kind, zurueck, nullptr);
        };
        QString grund;
        if (!eintragen(klasse, kind, {{i, zeile}, {FlagSatz, QString::fromLatin1(NeueMail)}}, &grund)) {
            zuruecknehmen(true);
            return fehler(grund);
        }
        if (platzGefunden) platzGefunden(i);
        switch (Speichern::neueDatei(Pfad::aufloesen(mail(klasse, kind, i)), inhalt, &grund)) {
        case Speichern::Neu::Angelegt: return {Ergebnis::Verschickt, i};
        case Speichern::Neu::Vorhanden: zuruecknehmen(false); continue;  // taken meanwhile: the next slot
        case Speichern::Neu::Fehler: zuruecknehmen(true); return fehler(grund);
        }
    }
    return {Ergebnis::Voll};
}

Eingang abholen(const QString& klasse, const QString& kind) {
    Eingang e;
    Speichern::Sperre sperre(kontoordnerEcht(klasse, kind));
    e.belegt = belegt(klasse, kind);
    const Saetze s = saetze(klasse, kind);
    e.neu = gereinigt(s[FlagSatz]) == QLatin1String(NeueMail) && std::find(e.belegt.begin() + 1, e.belegt.end(), true) != e.belegt.end();
    if (!sperre.erhalten()) return e;
    QList<std::pair<int, QString>> leeren;
    for (int i = 1; i <= Plaetze; ++i)
        if (!e.belegt[size_t(i)] && !s[size_t(i)].isEmpty()) leeren.append({i, QString()});
    if (!s[FlagSatz].isEmpty()) leeren.append({FlagSatz, QString()});
    if (!leeren.isEmpty()) eintragen(klasse, kind, leeren, nullptr);
    return e;
}

bool loeschen(const QString& klasse, const QString& kind, int i) {
    const QString pfad = Pfad::aufloesen(mail(klasse, kind, i));
    const QFileInfo info(pfad);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(pfad)) return false;
    absenderSchreiben(klasse, kind, i, QString());
    return true;
}

}  // namespace Postfach
