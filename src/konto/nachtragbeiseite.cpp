/*
 * Sets kept steps aside for a person to look at, and builds the message that says where they lie.
 * It first reads the existing set-aside files in the local folder, in name order, to map each step
 * id to the file that already holds it. Only steps with no such file go into one new, randomly
 * named file in the whole-list form. The message names that new file first, then each earlier file
 * that held one of the steps, once.
 */
#include "konto/nachtragbeiseite.h"

#include <QDir>
#include <QHash>
#include <QRandomGenerator>

#include "konto/nachtraglokal.h"
#include "platform/installation.h"
#include "platform/pfade.h"
#include "platform/speichern.h"

namespace Nachtrag {

QString beiseiteSchreiben(const QList<Eintrag>& schritte, const QStringList& gruende) {
    if (schritte.isEmpty()) return QString();
    const QString ordner = Lokal::ordner();
    QHash<QString, QString> schonDa;  // id, and the file that holds it
    if (!ordner.isEmpty()) {
        // Read within a budget: files a person keeps there for long must not stall the program.
        qint64 budget = 4 * Hoechstens;
        for (const QFileInfo& f : QDir(ordner).entryInfoList({QStringLiteral("*.json.beiseite")}, QDir::Files | QDir::Hidden, QDir::Name)) {
            // The sizes are summed against 4 × Hoechstens; the first file that would pass it ends
            // the scan, so steps held only in later files are written again.
            if ((budget -= f.size()) < 0) break;
            QList<Eintrag> l;
            QString grund;
            if (lesen(f.filePath(), true, l, &grund))
                for (const Eintrag& e : std::as_const(l)) schonDa.insert(e.id, f.filePath());
        }
    }
    QList<Eintrag> neu;
    QStringList dateien;
    for (const Eintrag& e : schritte) {
        const QString da = schonDa.value(e.id);
        if (da.isEmpty()) neu << e;
        else if (!dateien.contains(da)) dateien << da;
    }
    QString grund;
    bool gelegt = true;
    if (!neu.isEmpty()) {
        const QString datei = QStringLiteral("%1/%2.json.beiseite").arg(ordner).arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        // An unknown or uncreatable folder leaves grund empty; only a failed write fills it.
        gelegt = !ordner.isEmpty() && !Installation::eigenerOrdner(QStringLiteral("Aufbewahrt")).isEmpty() &&
                 Speichern::datei(datei, kodieren(neu), &grund);
        if (gelegt) dateien.prepend(datei);
    }
    QStringList angezeigt;
    for (const QString& d : std::as_const(dateien)) angezeigt << QStringLiteral("„%1“").arg(Pfad::anzeigen(d));
    return QStringLiteral("Ergebnisse konnten nicht gespeichert werden.\n%1\n%2")
        .arg(gruende.join(QLatin1Char('\n')),
             gelegt ? QStringLiteral("Sie liegen beiseite in %1.").arg(angezeigt.join(QStringLiteral(", ")))
                    : QStringLiteral("Sie ließen sich nicht beiseitelegen: %1").arg(grund));
}

}  // namespace Nachtrag
