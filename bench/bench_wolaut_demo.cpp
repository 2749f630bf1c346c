// Shows the sound-position exercise for child "Anna" of class "1a" of a data store (first argument,
// e.g. build/teststore). "klick N" presses answer button N after a second, "tabelle" opens the table;
// "lehrer" shows the teacher window with the exercise's page instead.
#include <QListWidget>
#include <QTimer>

#include "core/corefenster.h"
#include "core/global.h"
#include "core/listensteuerung.h"
#include "exercises/position/positionfenster.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/formular.h"
#include "teacher/einst0.h"
#include "teacher/lehrerfenster.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    DatenablagePfad = args[1] + QStringLiteral("/");
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    CoreFensterRegistrieren();
    LehrerFensterRegistrieren();
    PositionFensterRegistrieren();

    if (args.contains(QStringLiteral("lehrer"))) {
        auto* lehrer = static_cast<einst0*>(Formular::holen(QStringLiteral("einst0")));
        lehrer->Show();
        Formular* konten = Formular::finden(QStringLiteral("einstKonten"));
        konten->findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
        konten->findChild<File*>(QStringLiteral("FileKind"))->Selection(0);
        lehrer->Toolbar1_ButtonClick(QStringLiteral("Wohoerstdu"));
        return app.exec();
    }
    Formular* w = Formular::holen(QStringLiteral("WoLaut"));
    QTimer::singleShot(0, w, [w, args] {
        w->Show();
        const int k = args.indexOf(QStringLiteral("klick"));
        if (k > 0 && k + 1 < args.size()) {
            const QString knopf = QStringLiteral("ImgWo(%1)").arg(args[k + 1]);
            QTimer::singleShot(1000, w, [w, knopf] {
                if (auto* b = w->findChild<Bild*>(knopf); b && b->Click) b->Click();
            });
        }
        if (args.contains(QStringLiteral("tabelle")))
            if (auto* b = w->findChild<Bild*>(QStringLiteral("ImgMiniAnlaut")); b && b->Click) b->Click();
    });
    return app.exec();
}
