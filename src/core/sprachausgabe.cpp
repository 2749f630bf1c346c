#include "core/sprachausgabe.h"

#include "core/global.h"
#include "platform/speech/roboterstimme.h"
#include "platform/speech/systemstimmen.h"

namespace {
QList<Sprache::Eintrag> g_protokoll;

void protokollieren(const QString& text, const QString& stimme) {
    if (g_protokoll.size() >= 20000) g_protokoll.remove(0, 10000);
    g_protokoll.append({text, stimme});
}

bool heddaIn(const QList<Systemstimme>& stimmen) {
    for (const Systemstimme& s : stimmen)
        if (s.beschreibung.contains(QLatin1String("hedda"), Qt::CaseInsensitive)) return true;
    return false;
}

bool asciiBuchstabe(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
}  // namespace

Roboterstimme& Logox() {
    static Roboterstimme stimme;
    return stimme;
}

bool SapiStimmeVorhanden() { return heddaIn(Systemstimmen::installierte()); }

void Sprachausgabe(QString text) {
    // An empty text has nothing to say.
    if (text.isEmpty() || text.at(0) == QChar(10)) return;
    // A single letter with a full stop (or two letters) is said as the letter's name.
    if (text.size() == 2 && asciiBuchstabe(text.at(0)))
        text = text.left(1) + QStringLiteral("h ");

    // Listing the system's voices costs; only the choice of Hedda needs it.
    if (Sprechstimme.toUpper() == QLatin1String("HEDDA")) {
        const QList<Systemstimme> stimmen = Systemstimmen::installierte();
        if (heddaIn(stimmen)) {
            // The default voice speaks, and the thread waits until it is done.
            const Systemstimme& stimme = stimmen.first();
            protokollieren(text, stimme.beschreibung);
            Systemstimmen::sprechen(stimme, text, 100, -1);
            return;
        }
    }
    Roboterstimme& logox = Logox();
    logox.Lautstaerke(100);
    logox.Tonhoehe(0);
    logox.Tempo(-200);
    logox.Sprechen(text, 0);
    protokollieren(text, QStringLiteral("Roboter"));
}

namespace Sprache {
const QList<Eintrag>& protokoll() { return g_protokoll; }
void protokollLeeren() { g_protokoll.clear(); }
}  // namespace Sprache
