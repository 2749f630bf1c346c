// German speech synthesised by eSpeak NG into memory (nothing is played here).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/klang.h"

namespace Sprachsynthese {

struct Einstellung {
    QByteArray stimme = "de";   // eSpeak voice: "de", a variant "de+robosoft2", MBROLA "mb-de1"
    int woerterProMinute = 175;
    int tonhoehe = 50;          // 0..100, 50 = the voice's own
};

// False when the eSpeak data cannot be loaded.
bool verfuegbar();

// The samples of the spoken text; empty when nothing could be synthesised.
Klang::Pcm sprechen(const QString& text, const Einstellung& einstellung);

// The German voices that eSpeak knows (its own and the MBROLA ones, installed or not).
struct Stimme {
    QByteArray name;       // for Einstellung::stimme
    QString anzeigename;   // eSpeak's name, e.g. "German", "german-mbrola-1"
    bool weiblich = false;
    bool mbrola = false;
};
QList<Stimme> deutscheStimmen();

}  // namespace Sprachsynthese
