/*
 * Small helpers the writing windows share: placing the ring over a story icon, printing after a
 * question, putting the child's letter font on labels and text, and saving a rescue copy when the
 * store cannot be written. retten() names the copy from class, child, purpose and time, and leaves
 * the text box pointing at its store file afterwards.
 */
#include "writing/schreibhilfen.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/global.h"
#include "keyboard/schreibtastatur.h"
#include "platform/bild.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/richtext/richtextbox.h"
#include "platform/umgebung.h"

namespace Schreibhilfen {

void kreisAuf(Bild* kreis, const Bild* icon) {
    // Centres by half the size difference: an icon 600 twips wide at left 1000 and a ring 900 wide
    // give the ring left 1000 − 150 = 850; the same holds vertically, and the ring keeps its own
    // size.
    kreis->setTwipsGeometrie(icon->twipsLeft() - (kreis->twipsWidth() - icon->twipsWidth()) / 2,
                             icon->twipsTop() - (kreis->twipsHeight() - icon->twipsHeight()) / 2, kreis->twipsWidth(),
                             kreis->twipsHeight());
}

void textDrucken(RichTextBox* text) {
    if (MsgBox(QStringLiteral("Soll der aktuelle Text wirklich gedruckt werden?"), vbYesNo + vbQuestion,
               QStringLiteral("Drucken")) == vbNo)
        return;
    // SelPrint() returning false is the only failure case, and every failure shows the same
    // no-printer message.
    if (!text->SelPrint())
        MsgBox(QStringLiteral("Es ist kein Drucker an den Computer angeschlossen."), vbOKOnly + vbCritical,
               QStringLiteral("Druckerfehler"));
}

void beschriftungsSchrift(Schreibtastatur& pad, QLabel* lblKind, const QString& schrift) {
    if (schrift.isEmpty()) return;
    // The keyboard's labels and the name label get only the font family; size and style of each
    // label are kept.
    QList<QLabel*> labels(pad.Beschriftung.begin(), pad.Beschriftung.end());
    labels.append(lblKind);
    for (QLabel* l : labels) {
        QFont f = l->font();
        f.setFamily(schrift);
        l->setFont(f);
    }
}

void schriftAnwenden(RichTextBox* text, const QString& schrift) {
    if (!schrift.isEmpty()) {
        // The whole text is selected first so every character takes the font while keeping its own
        // size, colour and style.
        text->AllesMarkieren();
        text->setSelFontName(schrift);
        // What is typed next, from either keyboard, takes the font at the cursor: in an empty text too.
        text->setFontName(schrift);
    }
    // Runs even for an empty font name, so the cursor always ends at the end with nothing
    // selected.
    text->ZumEnde();
}

namespace {
// A name from the store made safe as part of a file name: no separators or control characters.
QString dateiTeil(const QString& name) {
    QString t;
    for (const QChar c : name) {
        // Control characters and the characters /\:*?"<> and | become underscores, so a class or
        // child name cannot add a folder or an invalid file name.
        const bool schlecht = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        t += schlecht ? QChar(u'_') : c;
    }
    t = t.trimmed();
    while (t.startsWith(QLatin1Char('.'))) t.remove(0, 1);
    return t.isEmpty() ? QStringLiteral("_") : t.left(64);
}
}  // namespace

QString retten(RichTextBox& text, const QString& was) {
    const QString ordner = Umgebung::variable(QStringLiteral("LOCALAPPDATA")) + QStringLiteral("/Kritzelhafen/Gerettete Texte");
    // An unset LOCALAPPDATA gives a relative path, and that or a folder that cannot be made ends
    // with an empty path, which rettungsZeile reports as no copy.
    if (!QDir::isAbsolutePath(ordner) || Installation::eigenerOrdner(QStringLiteral("Gerettete Texte")).isEmpty()) return QString();
    const QString stamm = QStringLiteral("%1_%2_%3_%4")
                              .arg(dateiTeil(AktuelleKlasse), dateiTeil(AktuellesKind), dateiTeil(was),
                                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    QString datei = ordner + QLatin1Char('/') + stamm + QStringLiteral(".rtf");
    // Two rescues within the same second get "-2", "-3" and so on after the stamp instead of
    // overwriting the first copy.
    for (int n = 2; QFileInfo::exists(datei) && n < 1000; ++n)
        datei = ordner + QLatin1Char('/') + stamm + QStringLiteral("-%1.rtf").arg(n);
    // A copy elsewhere: the box still stands for the store's file it came from.
    const QByteArray stand = text.dateiStand();
    const bool ok = text.SaveFile(datei);
    // SaveFile moves the box's file state to the copy; putting the earlier state back keeps the
    // box tied to the store's file for the next store.
    text.setDateiStand(stand);
    return ok ? QDir::cleanPath(datei) : QString();
}

QString rettungsZeile(const QString& kopie) {
    return kopie.isEmpty() ? QStringLiteral("Auch eine Sicherheitskopie ließ sich nicht anlegen.")
                           : QStringLiteral("Der Text ist gesichert in: %1").arg(kopie);
}

QString kindAusMarke(const QString& datei) {
    // Drops the last two characters, the "._" of the marker: "Anna._" gives "Anna", which is
    // returned only when it is an allowed name.
    const QString name = datei.left(datei.size() - 2);
    return Pfad::nameErlaubt(name) ? name : QString();
}

}  // namespace Schreibhilfen
