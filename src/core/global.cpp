#include "core/global.h"

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

#include "konto/satzdatei.h"

QString ProgrammOrdner;
QString LehrkraftCode;
QString Sprechstimme;
QString SchriftName;
QString OrdnerPfad;

QString Benutzerkonto() {
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(::geteuid());
}

QString StandardLehrkraftCode() {
    // A setting, not a secret in the code: KRITZELHAFEN_STANDARDCODE overrides the shipped default.
    const QString c = qEnvironmentVariable("KRITZELHAFEN_STANDARDCODE");
    return c.isEmpty() ? QStringLiteral("6193") : c;
}

QStringList EinstellungenMitVorgabe(const QList<Vorgabe>& vorgaben, bool schreiben) {
    const QString datei = DatenablagePfad + QStringLiteral("vzrb.dem");
    QStringList werte;
    if (schreiben) {
        const Satzdatei d(datei);
        for (const Vorgabe& v : vorgaben) werte << d.text(v.satz);
    } else {
        // Only read: a file that is not there is not made either.
        SatzLeser d;
        d.oeffnen(datei, std::max_element(vorgaben.cbegin(), vorgaben.cend(), [](const Vorgabe& a, const Vorgabe& b) { return a.satz < b.satz; })->satz);
        for (const Vorgabe& v : vorgaben) werte << d.text(v.satz);
    }
    if (std::none_of(werte.cbegin(), werte.cend(), [](const QString& w) { return w.isEmpty(); })) return werte;
    // An empty record means its default: it holds for now and is stored by a later load.
    const auto vorgabenEinsetzen = [&] {
        for (qsizetype i = 0; i < vorgaben.size(); ++i)
            if (werte[i].isEmpty()) werte[i] = vorgaben[i].wert;
    };
    if (!schreiben) {
        vorgabenEinsetzen();
        return werte;
    }
    // Workstations started together all find the record empty: only the first to hold the lock writes it.
    try {
        Schreibvorgang vorgang(datei);
        Satzdatei d(datei);
        for (qsizetype i = 0; i < vorgaben.size(); ++i) {
            werte[i] = d.text(vorgaben[i].satz);
            if (werte[i].isEmpty()) {
                werte[i] = vorgaben[i].wert;
                d.setText(vorgaben[i].satz, werte[i]);
            }
        }
    } catch (const SperreBesetzt&) {
        vorgabenEinsetzen();
    }
    return werte;
}

void LehrkraftCodeLaden() { LehrkraftCode = EinstellungenMitVorgabe({{5, StandardLehrkraftCode()}}).first(); }
