#include "writing/postfach.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "konto/satzdatei.h"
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

QString absender(const QString& klasse, const QString& kind, int satz) {
    SatzLeser leser;
    if (!leser.oeffnen(absenderDatei(klasse, kind), FlagSatz)) return QString();
    const QString text = leser.text(satz);
    // Sender lines and the flag hold no control characters: such a record was written as something else.
    for (QChar c : text)
        if (c.unicode() < 32) return QString();
    return text;
}

bool absenderSchreiben(const QString& klasse, const QString& kind, int satz, const QString& text) {
    try {
        Satzdatei datei(absenderDatei(klasse, kind));
        datei.setText(satz, text.left(ZeilenLaenge));
        return true;
    } catch (const LaufzeitFehler&) {
        return false;
    }
}

Sendung senden(const QString& vonKlasse, const QString& vonKind, const QString& klasse, const QString& kind,
               const std::function<void(int)>& platzGefunden) {
    // A marker whose account folder is gone names no mailbox.
    if (!EinfacherName(klasse) || !EinfacherName(kind) || !QFileInfo(Pfad::aufloesen(KontoOrdner(klasse, kind))).isDir())
        return {Ergebnis::KeinKonto};
    QFile quelle(Pfad::aufloesen(mail(vonKlasse, vonKind, 0)));
    if (!quelle.open(QIODevice::ReadOnly) || quelle.size() > Rtf::MaxDateiGroesse) return {};
    const QByteArray inhalt = quelle.readAll();
    if (inhalt.size() != quelle.size()) return {};
    const QString zeile = absenderzeile(vonKlasse, vonKind);

    int platz = 0;
    try {
        // The recipient's folder is locked from the look for a free slot to the sender line: two senders take turns.
        Schreibvorgang vorgang(absenderDatei(klasse, kind));
        for (int i = 1; i <= Plaetze && !platz; ++i) {
            const QString ziel = mail(klasse, kind, i);
            if (vorhanden(ziel)) continue;
            if (platzGefunden) platzGefunden(i);
            // The mail appears in its slot complete or not at all; a slot taken meanwhile is never replaced.
            switch (Speichern::neueDatei(Pfad::aufloesen(ziel), inhalt)) {
            case Speichern::Neu::Angelegt: platz = i; break;
            case Speichern::Neu::Vorhanden: break;
            case Speichern::Neu::Fehler: return {};
            }
        }
        if (!platz) return {Ergebnis::Voll};
        Satzdatei datei(absenderDatei(klasse, kind));
        datei.setText(platz, zeile);
        datei.setText(FlagSatz, QString::fromLatin1(NeueMail));
    } catch (const LaufzeitFehler&) {
        // The sender file replaced but its folder not synced: line and flag are there, and so the mail stays.
        if (platz && absender(klasse, kind, platz) == zeile && absender(klasse, kind, FlagSatz) == QLatin1String(NeueMail))
            return {Ergebnis::Verschickt, platz};
        // A mail without its sender line would be told as sent by nobody: it goes, and the sender hears of it.
        if (platz) QFile::remove(Pfad::aufloesen(mail(klasse, kind, platz)));
        return {};
    }
    return {Ergebnis::Verschickt, platz};
}

bool loeschen(const QString& klasse, const QString& kind, int i) {
    const QString pfad = Pfad::aufloesen(mail(klasse, kind, i));
    const QFileInfo info(pfad);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(pfad)) return false;
    absenderSchreiben(klasse, kind, i, QString());
    return true;
}

}  // namespace Postfach
