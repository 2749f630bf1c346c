// The story workshop or its teacher page on a data store (default: a copy of the tests' small store,
// so that nothing typed lands in it), to look at.
//   bench_schreiben_demo [KIND] [offen] [seite] [galerie] [format] [bilder]
//   offen: the keyboard shown; seite: the page einstTexte; galerie: the story gallery with story 1 open;
//   format: the format panel open; bilder: the picture panel open on its first word.
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include "demoablage.h"
#include "core/corefenster.h"
#include "core/global.h"
#include "keyboard/schreibtastatur.h"
#include "platform/anwendung.h"
#include "platform/bild.h"
#include "platform/steuerelemente.h"
#include "writing/einstschreiben.h"
#include "writing/lesen.h"
#include "writing/schreiben.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    Demo::ablageKopieren(QCoreApplication::applicationDirPath() + QStringLiteral("/../teststore"), tmp);
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = args.size() > 1 && !args[1].startsWith(QLatin1Char('-')) && args[1] != QLatin1String("offen") &&
                            args[1] != QLatin1String("seite") && args[1] != QLatin1String("galerie") &&
                            args[1] != QLatin1String("format") && args[1] != QLatin1String("bilder")
                        ? args[1]
                        : QStringLiteral("Jonas");
    CoreFensterRegistrieren();
    if (args.contains(QStringLiteral("seite"))) {
        (new einstTexte)->Show();
        return app.exec();
    }
    if (args.contains(QStringLiteral("galerie"))) {
        auto* g = new Lesen;
        g->Show();
        g->List1->setCurrentRow(g->List1->count() > 3 ? 3 : 0);
        for (int i = 1; i <= 10; ++i)
            if (g->imgText[i]->isVisible()) {
                g->imgText[i]->Click();
                break;
            }
        return app.exec();
    }
    auto* w = new Schreiben;
    w->Show();
    if (args.contains(QStringLiteral("offen"))) w->pad->PadKnopf_MouseDown();
    if (args.contains(QStringLiteral("format"))) w->frmFormat->show();
    if (args.contains(QStringLiteral("bilder"))) {
        w->frmBilder->show();
        w->Listbilder->setCurrentRow(0);
    }
    return app.exec();
}
