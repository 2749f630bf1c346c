#include "platform/speech/systemstimmen.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "platform/klang.h"
#include "platform/speech/sprachsynthese.h"

namespace {

std::optional<QList<Systemstimme>> g_testStimmen;

// MBROLA voices speak only when the mbrola program and the voice's data are there.
bool mbrolaDa(const QString& stimme) {
    static const bool programm = !QStandardPaths::findExecutable(QStringLiteral("mbrola")).isEmpty();
    if (!programm) return false;
    const QString v = stimme.startsWith(QLatin1String("mb-")) ? stimme.mid(3) : stimme;
    for (const QString& p : {QStringLiteral("/usr/share/mbrola/%1/%1"), QStringLiteral("/usr/share/mbrola/%1"),
                             QStringLiteral("/usr/share/mbrola/voices/%1")})
        if (QFileInfo(p.arg(v)).isFile()) return true;
    return false;
}

QString picoProgramm() { return QStandardPaths::findExecutable(QStringLiteral("pico2wave")); }

// Speaking rate like the system speech interface: +10 is three times as fast, -10 a third.
double tempoFaktor(int rate) { return std::pow(3.0, std::clamp(rate, -10, 10) / 10.0); }

}  // namespace

namespace Systemstimmen {

QList<Systemstimme> installierte() {
    if (g_testStimmen) return *g_testStimmen;
    QList<Systemstimme> liste;
    if (!picoProgramm().isEmpty())
        liste.append({Systemstimme::Art::Pico, QStringLiteral("de-DE"), QStringLiteral("SVOX Pico Deutsch (de-DE)")});
    QList<Systemstimme> espeak;
    for (const Sprachsynthese::Stimme& s : Sprachsynthese::deutscheStimmen()) {
        const QString name = QString::fromLatin1(s.name);
        const QString geschlecht = s.weiblich ? QStringLiteral("weiblich") : QStringLiteral("männlich");
        if (s.mbrola) {
            if (mbrolaDa(name))
                liste.append({Systemstimme::Art::Espeak, name,
                              QStringLiteral("MBROLA %1 Deutsch, %2").arg(name.mid(3), geschlecht)});
        } else {
            espeak.append({Systemstimme::Art::Espeak, name, QStringLiteral("eSpeak NG Deutsch (%1)").arg(name)});
        }
    }
    // The more natural voices first: the first is the default voice.
    return liste + espeak;
}

void sprechen(const Systemstimme& stimme, const QString& text, int lautstaerke, int rate) {
    Klang::Spur spur;
    spur.setLautstaerke(lautstaerke);
    if (stimme.art == Systemstimme::Art::Pico) {
        // pico2wave has no rate of its own; Pico speaks at its normal pace.
        const QString programm = picoProgramm();
        QTemporaryDir ordner;
        if (programm.isEmpty() || !ordner.isValid()) return;
        const QString datei = ordner.filePath(QStringLiteral("sprache.wav"));
        QProcess p;
        // "--" so that a text beginning with a dash is not taken for an option.
        p.start(programm, {QStringLiteral("-l"), stimme.name, QStringLiteral("-w"), datei, QStringLiteral("--"), text});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(1000);
            return;
        }
        if (spur.datei(datei)) spur.bisEnde();
        return;
    }
    Sprachsynthese::Einstellung e;
    e.stimme = stimme.name.toLatin1();
    e.woerterProMinute = int(std::lround(175 * tempoFaktor(rate)));
    if (spur.pcm(Sprachsynthese::sprechen(text, e))) spur.bisEnde();
}

void fuerTestsSetzen(const QList<Systemstimme>& stimmen) { g_testStimmen = stimmen; }
void fuerTestsZuruecksetzen() { g_testStimmen.reset(); }

}  // namespace Systemstimmen
