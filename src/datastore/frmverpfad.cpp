/*
 * Shows the local data store path and a field for an alternative folder, and on "weiter ..."
 * decides which path becomes DatenablagePfad and is written as the "Datenablage" registry value.
 * Command2_Click writes the local path first, so a rejected entry leaves that value in place; only
 * an absolute folder that MachOrdner accepts replaces it, after the teacher settings file has been
 * carried over. amSchluss then closes the dialog and opens the download window when frmStart
 * reports the store incomplete.
 */
#include "datastore/frmverpfad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/frmstart.h"
#include "core/global.h"
#include "core/machordner.h"
#include "core/mdlsystem.h"
#include "datastore/datenablage.h"
#include "konto/satzdatei.h"
#include "platform/bildschirm.h"
#include "platform/einhaengung.h"
#include "platform/einlesen.h"
#include "platform/installation.h"
#include "platform/meldung.h"
#include "platform/pfade.h"
#include "platform/speichern.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");
// Registry key below HKEY_LOCAL_MACHINE under which Command2_Click writes the value "Datenablage".
const QString kSchluessel = QStringLiteral("Software\\") + QStringLiteral("Kritzelhafen 3");

// Builds a Courier New 10 line edit at a fixed position; the two path fields differ only in their
// colours and place.
QLineEdit* textfeld(QWidget* parent, const QString& name, const QColor& grund, const QColor& schriftfarbe, const QRect& r) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setFont(schrift(QStringLiteral("Courier New"), 10));
    QPalette p = t->palette();
    p.setColor(QPalette::Base, grund);
    p.setColor(QPalette::Text, schriftfarbe);
    t->setPalette(p);
    t->setGeometry(r);
    return t;
}
}  // namespace

// Everything sits at fixed pixel positions inside the fixed 620 by 300 window, so changed
// geometries must still fit that frame; the only action is Command2, wired to Command2_Click.
frmVerPfad::frmVerPfad() : Formular(QStringLiteral("frmVerPfad")) {
    setWindowTitle(QStringLiteral("Kritzelhafen: Pfad zur Datenablage festlegen"));
    setFixedSize(620, 300);
    const QFont f = schrift(QStringLiteral("Arial"), 9.75, true);
    const QFont klein = schrift(QStringLiteral("Arial"), 8.25);
    QLabel* l2 = neuesLabel(this, QStringLiteral("Label2"), QStringLiteral("Lokaler Datenablagepfad, den das Kritzelhafen vorschlägt:"), f);
    l2->setGeometry(16, 12, 588, 20);
    txtpfadzrbvorschlag = textfeld(this, QStringLiteral("txtpfadzrbvorschlag"), Qt::white, QColor(0, 0, 192), QRect(16, 36, 588, 24));
    QLabel* l5 = neuesLabel(this, QStringLiteral("Label5"),
                            QStringLiteral("Dieser Vorschlag erfüllt die Voraussetzungen: Lesen, Ändern und Schreiben sind freigegeben."), klein);
    l5->setGeometry(16, 64, 588, 18);
    QLabel* l1 = neuesLabel(this, QStringLiteral("Label1"), QStringLiteral("Alternativen Datenablagepfad verwenden:"), f);
    l1->setGeometry(16, 104, 588, 20);
    txtpfadsoll = textfeld(this, QStringLiteral("txtpfadsoll"), QColor(208, 255, 208), QColor(0, 64, 0), QRect(16, 128, 588, 24));
    QLabel* l4 = neuesLabel(this, QStringLiteral("Label4"),
                            QStringLiteral("Tragen Sie hier Ihren bevorzugten Datenablagepfad ein. Lassen Sie das Feld leer, wenn Sie "
                                           "keine zentrale Datenablage verwenden."),
                            klein);
    l4->setWordWrap(true);
    l4->setGeometry(16, 156, 588, 36);
    Command2 = neuerKnopf(this, QStringLiteral("Command2"), QStringLiteral("weiter ..."), QRect(444, 240, 160, 40));
    QPalette p = Command2->palette();
    p.setColor(QPalette::Button, QColor(247, 239, 189));
    Command2->setPalette(p);
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // In the middle of the screen, as the start window behind it is, not over its corner.
    zentrieren(this, Schirmteil::Frei);
}

// Takes the start window's icon when that window exists, and shows the current DatenablagePfad in
// its display form.
void frmVerPfad::Form_Load() {
    if (Formular* start = Formular::finden(QStringLiteral("frmStart"))) setWindowIcon(start->windowIcon());
    txtpfadzrbvorschlag->setText(Pfad::anzeigen(DatenablagePfad));
}

// Only a path starting with a slash counts, and a missing trailing separator is added, a backslash
// also counting as one. Example: "/srv/ablage" gives "/srv/ablage/", while "C:\Ablage" and
// "ablage" give an empty string.
QString frmVerPfad::ordnerAusEingabe(const QString& eingabe) {
    if (!eingabe.startsWith(QLatin1Char('/'))) return QString();
    QString o = eingabe;
    if (!o.endsWith(QLatin1Char('/')) && !o.endsWith(QLatin1Char('\\'))) o += QLatin1Char('/');
    return o;
}

void frmVerPfad::Command2_Click() {
    // The local path is stored first, so the registry names it unless a new folder is accepted
    // further down.
    RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), DatenablagePfad, true, true);
    Warten::ereignisseVerarbeiten();
    // Cleared on every click so that a failed attempt leaves no alternative folder behind.
    AlternativPfad.clear();
    const QString eingabe = txtpfadsoll->text().trimmed();
    // The trimmed entry is written back so the field shows exactly what is checked.
    txtpfadsoll->setText(eingabe);
    if (eingabe.isEmpty()) {
        Registry::hinweisZeigen();
        amSchluss();
        return;
    }
    const QString ordner = ordnerAusEingabe(eingabe);
    // Not even the folder is made on the mount point of a share that is not mounted.
    if (const auto f = ordner.isEmpty() ? std::nullopt : Einhaengung::nichtEingehaengt(Pfad::aufloesen(ordner))) {
        // Nothing but the registry value above has changed yet, so the user can mount the share
        // and click again.
        MsgBox(Einhaengung::hinweis(Pfad::anzeigen(ordner), *f) + CRLF + CRLF +
                   QStringLiteral("Klicken Sie danach erneut auf „weiter ...“, oder geben Sie einen anderen Ordner an."),
               vbExclamation, QStringLiteral("Freigabe nicht eingehängt"));
        return;
    }
    // A non-absolute entry gives an empty ordner and skips both checks, ending in the message
    // below, as does a folder MachOrdner refuses.
    if (!ordner.isEmpty() && MachOrdner(ordner)) {
        AlternativPfad = ordner;
        RegWertSchreiben(HKEY_LOCAL_MACHINE, kSchluessel, QStringLiteral("Datenablage"), AlternativPfad, true, true);
        Registry::hinweisZeigen();
        Warten::ereignisseVerarbeiten();
        // Before anything is made there: a folder its group shares gets files the group may change.
        Installation::ablageBekannt(Pfad::aufloesen(AlternativPfad));
        // A central store that others already use keeps its own teacher settings (code and voice). Written
        // anew, not copied: a copy would keep the rights of the account's own file.
        const QString ziel = Pfad::aufloesen(AlternativPfad + QStringLiteral("vzrb.dem"));
        // Only when nothing stands at the target, not even a dangling link, so an existing file of
        // a shared store is kept; if the source cannot be read within SatzdateiHoechstBytes,
        // nothing is written.
        if (!QFileInfo::exists(ziel) && !QFileInfo(ziel).isSymLink())
            if (const auto quelle = Einlesen::lesen(Pfad::aufloesen(DatenablagePfad + QStringLiteral("vzrb.dem")), SatzdateiHoechstBytes))
                Speichern::neueDatei(ziel, *quelle);
        // Switched only after the copy, which still reads its source from the old DatenablagePfad.
        DatenablagePfad = AlternativPfad;
        amSchluss();
        return;
    }
    MsgBox(QStringLiteral("Der angegebene Pfad ist aktuell NICHT beschreibbar oder er existiert nicht!") + CRLF + CRLF +
               QStringLiteral("Prüfen Sie Ihre Pfadangabe im GRÜNEN Feld und erlauben Sie freien Zugriff!") + CRLF + CRLF +
               QStringLiteral("Versuchen Sie es dann erneut."),
           vbExclamation, QStringLiteral("Pfadangabe prüfen!"));
}

void frmVerPfad::amSchluss() {
    // An incomplete store also opens the download window; in every case this dialog ends unloaded.
    if (!frmStart::DatenablageKomplett()) {
        Unload();
        if (Formular* download = Formular::holen(QStringLiteral("frmDatenAblageDownload"))) download->Show();
    }
    Unload();
}
