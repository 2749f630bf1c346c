#include "writing/geschichten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "core/global.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"

namespace Geschichten {

QString kontoOrdner() {
    return DatenablagePfad + QStringLiteral("klassen\\") + AktuelleKlasse + QLatin1Char('\\') + AktuellesKind + QLatin1Char('\\');
}

QString einstellungsDatei() { return kontoOrdner() + AktuellesKind + QStringLiteral(".lg1"); }

QString datei(int n) { return kontoOrdner() + QStringLiteral("Text%1.rtf").arg(n); }

bool hatText(int n) { return !Rtf::textOhneBilderDatei(datei(n)).isEmpty(); }

bool hatText(const RichTextBox& box) {
    QString t = box.document()->toPlainText();
    t.remove(QChar::ObjectReplacementCharacter);
    return !t.isEmpty();
}

Laden laden(RichTextBox& box, int n, QString* beiseite) { return ladenDatei(box, datei(n), beiseite); }

Laden ladenDatei(RichTextBox& box, const QString& datei, QString* beiseite) {
    if (beiseite) beiseite->clear();
    const QString pfad = Pfad::aufloesen(datei);
    if (!QFileInfo(pfad).isFile()) {
        box.setText(QString());
        return Laden::Fehlt;
    }
    if (box.LoadFile(pfad)) return Laden::Gut;
    box.setText(QString());
    if (!beiseite) return Laden::Unlesbar;
    const QFileInfo info(pfad);
    for (int i = 1; i <= 99; ++i) {
        const QString ziel = info.dir().filePath(
            QStringLiteral("%1-unlesbar%2.rtf").arg(info.completeBaseName(), i == 1 ? QString() : QString::number(i)));
        if (QFileInfo::exists(ziel)) continue;
        if (QFile::rename(pfad, ziel)) *beiseite = QFileInfo(ziel).fileName();
        break;
    }
    return Laden::Unlesbar;
}

}  // namespace Geschichten
