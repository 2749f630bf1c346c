// Opening time of the sound-position window: from Show to its first paint, against an empty Qt window
// of the same size shown first in the same process. Goal: at most twice the empty window's time.
//   bench_wolaut STORE (e.g. build/teststore)
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "core/bilder.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "exercises/position/positionfenster.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "platform/klang.h"
#include "platform/steuerelemente.h"
#include "platform/warten.h"

namespace {
struct ErsteFarbe : QObject {
    QElapsedTimer uhr;
    double ms = -1;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && ms < 0) ms = uhr.nsecsElapsed() / 1e6;
        return false;
    }
};

// From the start of machen (which makes the window, as a click on a tile does) to the window's first paint.
double bisGemalt(const std::function<QWidget*()>& machen, const std::function<void(QWidget*)>& zeigen) {
    ErsteFarbe f;
    f.uhr.start();
    QWidget* w = machen();
    w->installEventFilter(&f);
    zeigen(w);
    while (f.ms < 0 && f.uhr.elapsed() < 5000) Warten::ereignisseVerarbeiten();
    w->removeEventFilter(&f);
    return f.ms;
}
}  // namespace

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    if (app.arguments().size() < 2) return 2;
    DatenablagePfad = app.arguments()[1] + QStringLiteral("/");
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    CoreFensterRegistrieren();
    PositionFensterRegistrieren();

    // The main menu has loaded the picture store and drawn its school-font texts long before an
    // exercise opens: this process does the same first.
    bilder::instanz();
    Klang::vorbereiten();  // start-up opens the sound device long before
    QLabel menue(QStringLiteral("Wähle eine Maschine!"));
    menue.setFont(schrift(QStringLiteral("QuarzN"), 22, true));
    menue.grab();
    QLabel version(QStringLiteral("Version 3.0.2"));
    version.setFont(schrift(QStringLiteral("Arial"), 12, true));
    version.grab();
    QWidget leer;
    leer.setFixedSize(800, 600);
    const double tLeer = bisGemalt([&] { return &leer; }, [](QWidget* w) { w->show(); });
    leer.hide();
    Formular* wo = nullptr;
    const double tWo = bisGemalt([&] { return wo = Formular::holen(QStringLiteral("WoLaut")); },
                                 [](QWidget* w) { static_cast<Formular*>(w)->Show(); });
    wo->Unload();
    Formular::aufgeschobeneZerstoeren();
    const double tWieder = bisGemalt([&] { return wo = Formular::holen(QStringLiteral("WoLaut")); },
                                     [](QWidget* w) { static_cast<Formular*>(w)->Show(); });
    std::printf("leeres Fenster %.1f ms, WoLaut %.1f ms (Faktor %.2f, Ziel <= 2), wieder geöffnet %.1f ms\n", tLeer, tWo,
                tWo / tLeer, tWieder);
    // The floating table: from the click on its icon to its first paint, against a new empty window of
    // its size; opened three times, as a child opens and closes it.
    // A child looks at the task before it opens the table.
    QElapsedTimer schauen;
    schauen.start();
    while (schauen.elapsed() < 500) Warten::ereignisseVerarbeiten();
    auto* icon = wo->findChild<Bild*>(QStringLiteral("ImgMiniAnlaut"));
    for (int i = 0; i < 3; ++i) {
        QWidget* leerTab = nullptr;
        const double tLeerTab = bisGemalt([&] { leerTab = new QWidget; leerTab->setFixedSize(800, 330); return leerTab; },
                                          [](QWidget* w) { w->show(); });
        delete leerTab;
        Formular* tab = nullptr;
        const double tTab = bisGemalt(
            [&] {
                icon->Click();
                return tab = Formular::finden(QStringLiteral("woLautAnlauttab"));
            },
            [](QWidget*) {});
        std::printf("Tabelle %d: leeres Fenster %.1f ms, Tabelle %.1f ms (Faktor %.2f, Ziel <= 2)\n", i + 1, tLeerTab,
                    tTab, tTab / tLeerTab);
        icon->Click();
        Formular::aufgeschobeneZerstoeren();
    }
    wo->Unload();
    return 0;
}
