/*
 * Builds the current child's file paths from the globally chosen class and child, and loads and
 * stores rich-text files so that no text is lost: an unreadable file can be moved aside on load,
 * and a store under the folder's lock first keeps another workstation's newer file under a free
 * name. The box's recorded file state and its current text, both as fingerprints, decide whether a
 * file on disk is newer.
 */
#include "writing/geschichten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "core/global.h"
#include "konto/kinderkonto.h"
#include "konto/kontopfade.h"
#include "platform/einlesen.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfleser.h"

namespace Geschichten {

QString kontoOrdner() {
    return KontoOrdner(AktuelleKlasse, AktuellesKind);
}

// Appended straight to the account folder, so that path ends in a separator.
QString einstellungsDatei() { return kontoOrdner() + AktuellesKind + QStringLiteral(".lg1"); }

QString datei(int n) { return kontoOrdner() + QStringLiteral("Text%1.rtf").arg(n); }

bool hatText(int n) { return !Rtf::textOhneBilderDatei(datei(n)).isEmpty(); }

bool hatText(const RichTextBox& box) {
    QString t = box.document()->toPlainText();
    // Embedded pictures count as object replacement characters; without them, a story of pictures
    // alone has no text.
    t.remove(QChar::ObjectReplacementCharacter);
    return !t.isEmpty();
}

Laden laden(RichTextBox& box, int n, QString* beiseite) { return ladenDatei(box, datei(n), beiseite); }

Laden ladenDatei(RichTextBox& box, const QString& datei, QString* beiseite) {
    if (beiseite) beiseite->clear();
    const QString pfad = Pfad::aufloesen(datei);
    if (!QFileInfo(pfad).isFile()) {
        box.setText(QString());
        // An empty recorded state makes the next speichern keep aside any file that has appeared
        // here meanwhile.
        box.setDateiStand(QByteArray());
        return Laden::Fehlt;
    }
    if (box.LoadFile(pfad)) return Laden::Gut;
    box.setText(QString());
    // Without beiseite the unreadable file stays in place.
    if (!beiseite) return Laden::Unlesbar;
    const QFileInfo info(pfad);
    // E.g. Text3.rtf becomes Text3-unlesbar.rtf, else Text3-unlesbar2.rtf and so on to 99; a
    // failed rename ends the search, and beiseite stays empty.
    for (int i = 1; i <= 99; ++i) {
        const QString ziel = info.dir().filePath(
            QStringLiteral("%1-unlesbar%2.rtf").arg(info.completeBaseName(), i == 1 ? QString() : QString::number(i)));
        if (QFileInfo::exists(ziel)) continue;
        if (QFile::rename(pfad, ziel)) *beiseite = QFileInfo(ziel).fileName();
        break;
    }
    return Laden::Unlesbar;
}

namespace {
// Keeps inhalt under the first free name "<stamm>-anderer-Computer[n].rtf" beside echt; the name, or "".
QString aufbewahren(const QString& echt, const QByteArray& inhalt, QString* grund) {
    const QFileInfo info(echt);
    for (int i = 1; i <= 99; ++i) {
        const QString ziel = info.dir().filePath(
            QStringLiteral("%1-anderer-Computer%2.rtf").arg(info.completeBaseName(), i == 1 ? QString() : QString::number(i)));
        switch (Speichern::neueDatei(ziel, inhalt, grund)) {
        case Speichern::Neu::Angelegt: return QFileInfo(ziel).fileName();
        // A taken name tries the next number; any other failure stops at once.
        case Speichern::Neu::Vorhanden: continue;
        case Speichern::Neu::Fehler: return QString();
        }
    }
    if (grund) *grund = QStringLiteral("Es gibt zu viele aufbewahrte Fassungen.");
    return QString();
}
}  // namespace

QByteArray stand(const RichTextBox& box) { return RichTextBox::fingerabdruck(box.TextRTF()); }

bool speichern(RichTextBox& box, const QString& datei, QString* beiseite, QString* grund) {
    if (beiseite) beiseite->clear();
    const QString echt = Pfad::aufloesen(datei);
    const QString ordner = QFileInfo(echt).absolutePath();
    // A folder this account may not write into says so, whichever step it stops.
    const auto scheitern = [&](const QString& sonst) {
        if (grund) *grund = RechteOder(ordner, sonst);
        return false;
    };
    // Held from the look at the file to the rename: another workstation's save waits, and is then seen.
    Speichern::Sperre sperre(ordner);
    if (!sperre.erhalten()) return scheitern(sperre.ursache());
    // When lesen yields nothing, no comparison is made and the store goes ahead.
    if (const std::optional<QByteArray> gelesen = Einlesen::lesen(echt, Rtf::MaxDateiGroesse)) {
        const QByteArray& jetzt = *gelesen;
        const QByteArray vorhanden = RichTextBox::fingerabdruck(jetzt);
        // Changed since this box saw it, and not to what is stored now: that text would be lost.
        if (vorhanden != box.dateiStand() && vorhanden != stand(box)) {
            // E.g. loaded as A, edited to B, while another workstation stored C: C differs from
            // both, so C is kept aside and B written; a file already holding A or B is simply
            // replaced.
            QString warum;
            const QString name = aufbewahren(echt, jetzt, &warum);
            // If the other text cannot be kept, nothing is written.
            if (name.isEmpty()) return scheitern(warum);
            if (beiseite) *beiseite = name;
        }
    }
    if (box.SaveFile(echt)) return true;
    return scheitern(box.fehler());
}

}  // namespace Geschichten
