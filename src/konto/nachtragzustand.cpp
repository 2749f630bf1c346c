#include "konto/nachtragzustand.h"

#include <QFileInfo>
#include <algorithm>

#include "konto/satzdatei.h"
#include "platform/laufzeitfehler.h"
#include "platform/pfade.h"

namespace Nachtrag {

// Made at its first use, which for the kinds is before main: no order of static initialisation to heed.
Zustand& zustand() {
    static Zustand z;
    return z;
}

QString ordnerVon(const QString& echt) { return QFileInfo(echt).absolutePath(); }

bool ordnerBehalten(const QString& ordner) {
    const QList<Eintrag>& behalten = zustand().behalten;
    // In any letter case: a step kept while the store was away names its folders as the program does.
    return std::any_of(behalten.cbegin(), behalten.cend(), [&](const Eintrag& e) { return Pfad::gleicherName(e.ordner, ordner); });
}

bool bekannt(const Eintrag& e) { return zustand().arten.contains(e.art); }

void eigeneFortsetzen() {
    if (Journal::genommen()) Journal::fortsetzen(zustand().behalten);
}

Journal::Stand journalFuehren(qsizetype ab, const QStringList& erledigt, bool nachSpeichern) {
    Zustand& z = zustand();
    QString grund;
    const Journal::Stand stand = Journal::fuehren(z.behalten, ab, erledigt, nachSpeichern, &grund);
    Journal::Stand jetzt = stand;
    if (stand == Journal::Stand::Genommen) {
        Journal::fortsetzen(z.behalten);
        jetzt = Journal::fuehren(z.behalten, 0, {}, false, &grund);
    }
    z.lokalerFehler = jetzt == Journal::Stand::Gefuehrt ? QString() : grund;
    return stand;
}

Art::Art(const char* name, Schritt schritt) : name_(QString::fromUtf8(name)), schritt_(schritt) {
    // A second kind of a name would take the first one's kept steps and store them with its own step: no
    // program starts with one, and the message names it.
    if (zustand().arten.contains(name_))
        qFatal("Nachtrag::Art „%s“ gibt es zweimal: jede Art braucht einen eigenen Namen.", name);
    zustand().arten.insert(name_, this);
}

Werte Art::jetzt(const QString& datei, const Werte& werte) const {
    // A child deleted meanwhile, or a store gone: nothing to store, and no lock to wait for.
    if (!QFileInfo(ordnerVon(datei)).isDir())
        throw LaufzeitFehler(LaufzeitFehler::PfadNichtGefunden, QStringLiteral("Der Ordner „%1“ fehlt.").arg(Pfad::anzeigen(ordnerVon(datei))));
    Werte antwort;
    {
        Schreibvorgang vorgang(datei);
        antwort = schritt_(datei, werte);
    }  // written here, or thrown
    return antwort;
}

}  // namespace Nachtrag
