/*
 * Writes the start tables into record files: schreiben sets each range of a table through one
 * Satzdatei, whose end stores the file whole.
 */
#include "konto/startwerte.h"

#include "konto/satzdatei.h"

namespace Startwerte {

QString name(const Datei& d, const QString& kind) {
    return QString::fromLatin1(d.name).replace(QStringLiteral("<kind>"), kind);
}

void schreiben(const QString& pfad, std::span<const Saetze> saetze) {
    // If a Put throws partway through, the scope is left by an error, so none of this table's
    // records are stored.
    Satzdatei d(pfad);
    for (const Saetze& s : saetze)
        for (int i = s.von; i <= s.bis; ++i) switch (s.art) {
            case Art::Markiert16: d.setWert(i, Wert::int16(s.zahl)); break;
            case Art::Bar16: d.setInt16(i, s.zahl); break;
            case Art::Text: d.setText(i, QString::fromLatin1(s.text)); break;
            }
}

}  // namespace Startwerte
