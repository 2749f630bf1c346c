#include "writing/postfach.h"

#include <QFile>
#include <QFileInfo>

#include "core/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"
#include "platform/richtext/rtfleser.h"
#include "teacher/kinderkonto.h"

namespace Postfach {

QString mail(const QString& klasse, const QString& kind, int i) {
    return KontoOrdner(klasse, kind) + QStringLiteral("Mail%1.rtf").arg(i);
}

QString absenderDatei(const QString& klasse, const QString& kind) {
    return KontoOrdner(klasse, kind) + QStringLiteral("Absender.abs");
}

bool vorhanden(const QString& pfad) { return QFileInfo(Pfad::aufloesen(pfad)).isFile(); }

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

    for (int i = 1; i <= Plaetze; ++i) {
        const QString ziel = mail(klasse, kind, i);
        if (vorhanden(ziel)) continue;
        if (platzGefunden) platzGefunden(i);
        QFile kopie(Pfad::aufloesen(ziel));
        if (!kopie.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo belegt(kopie.fileName());
            if (belegt.exists() || belegt.isSymLink() || vorhanden(ziel)) continue;  // taken meanwhile
            return {};
        }
        const bool kopiert = kopie.write(inhalt) == inhalt.size() && kopie.flush();
        kopie.close();
        if (kopiert && absenderSchreiben(klasse, kind, i, zeile) &&
            absenderSchreiben(klasse, kind, FlagSatz, QString::fromLatin1(NeueMail)))
            return {Ergebnis::Verschickt, i};
        // Half a mail helps nobody: the copy goes, and with it the line that named it.
        kopie.remove();
        absenderSchreiben(klasse, kind, i, QString());
        return {};
    }
    return {Ergebnis::Voll};
}

bool loeschen(const QString& klasse, const QString& kind, int i) {
    const QString pfad = Pfad::aufloesen(mail(klasse, kind, i));
    const QFileInfo info(pfad);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(pfad)) return false;
    absenderSchreiben(klasse, kind, i, QString());
    return true;
}

}  // namespace Postfach
