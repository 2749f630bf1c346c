// Fuzz target: record files. Every record is decoded as each of the four kinds; what decodes is
// encoded again and must decode to the same bytes.
#include <QByteArray>
#include <cstdlib>

#include "fuzz.h"
#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray d = QByteArray::fromRawData(reinterpret_cast<const char*>(daten), qsizetype(qMin<size_t>(laenge, 1 << 20)));
    for (qsizetype ab = 0; ab < d.size(); ab += Satzlaenge) {
        const QByteArray satz = d.mid(ab, Satzlaenge);  // a short last record: the rest counts as zero
        Satz::dekodiereInt16(satz);
        Satz::dekodiereInt32(satz);
        try {
            const QString t = Satz::dekodiereText(satz);
            if (Satz::dekodiereText(Satz::kodiereText(t)) != t) std::abort();
        } catch (const LaufzeitFehler&) {
        }
        try {
            const QByteArray neu = Satz::kodiereWert(Satz::dekodiereWert(satz));
            if (Satz::kodiereWert(Satz::dekodiereWert(neu)) != neu) std::abort();
        } catch (const LaufzeitFehler&) {
        }
    }
    return 0;
}
