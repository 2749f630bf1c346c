#include "writing/lesebot.h"

#include <QElapsedTimer>

#include "core/bilder.h"
#include "core/global.h"
#include "core/mm.h"
#include "core/sprachausgabe.h"
#include "core/uebungsfenster.h"
#include "konto/wert.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/richtext/richtextbox.h"
#include "platform/speech/roboterstimme.h"
#include "platform/warten.h"

Lesebot::Lesebot(Formular* fenster, RichTextBox* rtfText, Art art, QRect twips)
    : fenster_(fenster), rtfText_(rtfText), art_(std::move(art)) {
    LesebotAuf = neuesBild(fenster, QStringLiteral("LesebotAuf"), {.bild = bilder::bild(QStringLiteral("lesebot"), 0), .versteckt = true});
    LesebotZu = neuesBild(fenster, QStringLiteral("LesebotZu"), {.bild = bilder::bild(QStringLiteral("lesebot"), 1), .versteckt = true});
    cmdGliedern = neuesBild(fenster, QStringLiteral("cmdGliedern"),
                            {.bild = LesebotAuf->Picture(), .stretch = true, .twips = twips, .hand = true,
                             .tipp = QStringLiteral("vorlesen")});
    cmdGliedern->MouseDown = [this] { cmdGliedern_MouseDown(); };
}

void Lesebot::schalter(const Wert& wert) { cmdGliedern->setVisible(wert.gleich(1)); }

bool Lesebot::LesebotAnimieren() {
    Uebungsfenster::bildZeigen(cmdGliedern, LesebotZu->Picture());
    MM::Pausi(art_.zuPause);
    if (!fenster_->istGeladen()) return false;
    Uebungsfenster::bildZeigen(cmdGliedern, LesebotAuf->Picture());
    if (art_.aufPause > 0) {
        MM::Pausi(art_.aufPause);
        if (!fenster_->istGeladen()) return false;
    }
    return true;
}

QList<Lesebot::Wort> Lesebot::woerter(const QString& markiert, int start) {
    QString t = markiert + QLatin1Char(' ');
    for (QChar& c : t) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
        else if (c == QChar(10)) c = QLatin1Char(' ');
    }
    QList<Wort> liste;
    int n = 0;
    int p = 0;
    for (int i = 0; i < t.size(); ++i) {
        ++n;
        const QChar c = t.at(i);
        if (c == QChar(13) || c == QLatin1Char(' ')) {
            liste.append({t.mid(p, n), start, n - 1});
            p += n;
            start += n;
            n = 0;
        }
    }
    return liste;
}

void Lesebot::cmdGliedern_MouseDown() {
    if (!LesebotAnimieren()) return;
    if (art_.vorLesen) art_.vorLesen();
    if (rtfText_->SelText().isEmpty()) {
        Sprachausgabe(QStringLiteral("Du hast keinen Text markiert."));
        return;
    }
    const int ende = rtfText_->SelStart() + rtfText_->SelLength();
    vorlesen();
    if (art_.cursorAnsEnde) rtfText_->setSelStart(ende);
}

// The loop takes no input, as the reading holds the thread, but each word is painted at once so that the
// child sees it marked. A voice that never reports its end is stopped after its length and a margin.
bool Lesebot::vorlesen() {
    for (const Wort& w : woerter(rtfText_->SelText(), rtfText_->SelStart())) {
        rtfText_->setSelStart(w.start);
        rtfText_->setSelLength(w.laenge);
        rtfText_->viewport()->repaint();
        Sprachausgabe(w.sprechtext);
        Roboterstimme& stimme = Logox();
        // The bound runs on the program clock, but never shorter than the margin in real time, so that
        // a shortened time scale on a busy machine does not cut a word that is still being played.
        const double frist = Warten::uhr() + stimme.letzterKlang().sekunden() + kZugabe;
        QElapsedTimer echt;
        echt.start();
        while (stimme.Spricht()) {
            if (Warten::uhr() > frist && echt.elapsed() > qint64(kZugabe * 1000)) {
                stimme.Anhalten();
                return false;
            }
            Warten::blockierend(0.01);
        }
    }
    return true;
}
