// The program's run from its first line to its end; main() is this, and the start-up tests run it as a program.
#pragma once

#include <QApplication>
#include <cstddef>
#include <functional>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/frmstart.h"
#include "core/haupt.h"
#include "datastore/datenablage.h"
#include "exercises/position/positionfenster.h"
#include "exercises/reading/blitzlesen.h"
#include "exercises/reading/fonts.h"
#include "exercises/sounds/anlautfenster_registrieren.h"
#include "exercises/tracing/nachspuren0.h"
#include "exercises/words/verwandeln2.h"
#include "exercises/words/woerterfenster.h"
#include "keyboard/tastaturfenster.h"
#include "konto/nachtrag.h"
#include "platform/anwendung.h"
#include "platform/formular.h"
#include "platform/meldung.h"
#include "platform/messpunkt.h"
#include "platform/schriften.h"
#include "platform/speicher.h"
#include "teacher/lehrerfenster.h"
#include "writing/lesen.h"
#include "writing/mail.h"
#include "writing/schreiben.h"

// Memory for a window's image, four bytes a pixel, in whole MiB: the rest serves what the window
// thread allocates beside it.
constexpr std::size_t fensterbildSpeicher(QSize fenster) {
    constexpr std::size_t mib = 1u << 20;
    return (std::size_t(fenster.width()) * std::size_t(fenster.height()) * 4 + mib - 1) / mib * mib;
}

// Every window of the program, known by its name to the menu, the teacher window and start-up.
inline void alleFensterRegistrieren() {
    WortketteRegistrieren();
    PositionFensterRegistrieren();
    AnlautfensterRegistrieren();
    SchreibenRegistrieren();
    LesenRegistrieren();
    MailRegistrieren();
    BlitzlesenRegistrieren();
    NachspurenRegistrieren();
    FontsRegistrieren();
    WoerterFensterRegistrieren();
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    TastaturFensterRegistrieren();
    DatenablageFensterRegistrieren();
}

// Kept counts that a program of this user left when it ended (konto/nachtrag.h) are stored once the menu
// first shows: the store is known and reachable then.
class AufbewahrteBeimMenue : public QObject {
public:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == Formular::Aktiviert && ziel->objectName() == QLatin1String("Haupt")) {
            qApp->removeEventFilter(this);
            deleteLater();
            Nachtrag::aufbewahrteUebernehmen();
        }
        return false;
    }
};

// vorDemStart runs when every window is known, right before the start window shows.
inline int Programmlauf(int argc, char** argv, const std::function<void()>& vorDemStart = {}) {
    // For the start window's image and what is made with it; the menu's is handed back when the menu loads.
    Speicher::vorwaermen(fensterbildSpeicher(frmStart::Groesse), fensterbildSpeicher(Haupt::Groesse));
    Schriften::vorladen();  // while Qt starts
    Anwendung app(argc, argv);
    Messpunkt::beobachten();  // only when the probes are asked for
    // While the windows are made: the pictures and fonts the start window and the menu show first.
    StartbilderVorladen();
    Schriften::anwaermen({QStringLiteral("QuarzN"), QStringLiteral("Arial"), QStringLiteral("Grundschrift-Druck monospace"),
                          QApplication::font().family()});
    alleFensterRegistrieren();
    Schriften::bereit();
    Formular* start = Formular::holen(QStringLiteral("frmStart"));
    if (!start) {
        MsgBox(QStringLiteral("Das Startfenster fehlt."), vbCritical);
        return 1;
    }
    if (vorDemStart) vorDemStart();
    app.installEventFilter(new AufbewahrteBeimMenue);
    start->Show();
    return app.exec();
}
