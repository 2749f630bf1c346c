// The writing keyboard in a host window on a data store (default: the tests' small store), to look at.
//   bench_tastatur_demo [STORE] [offen] [gross] [tippen]
//   offen: the pad button pressed once (keyboard shown); gross: the case switch pressed; tippen: a few
//   keys typed in write mode.
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "core/corefenster.h"
#include "core/global.h"
#include "keyboard/tastaturgast.h"
#include "platform/anwendung.h"
#include "platform/richtext/richtextbox.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    QStringList args = app.arguments();
    QString ablage = QCoreApplication::applicationDirPath() + QStringLiteral("/../teststore/");
    if (args.size() > 1 && QDir(args[1]).exists()) ablage = args[1] + QLatin1Char('/');
    DatenablagePfad = ablage;
    AktuelleKlasse = QStringLiteral("1a");
    AktuellesKind = QStringLiteral("Anna");
    CoreFensterRegistrieren();

    auto* gast = new Tastaturgast(Tastaturgast::Art::Schreiben);
    gast->Show();
    Schreibtastatur& pad = *gast->pad;
    if (args.contains(QStringLiteral("offen"))) pad.PadKnopf_MouseDown();
    if (args.contains(QStringLiteral("tippen"))) {
        pad.PadEinst_MouseDown(0);  // 3
        pad.PadEinst_MouseDown(0);  // 2
        pad.PadEinst_MouseDown(0);  // 1: write without sounds
        pad.padgroß_MouseDown(0);
        for (int i : {41, 8, 24, 3, 42, 10, 17, 5, 43}) pad.Taste_MouseDown(i);  // "Schule ist."
    }
    if (args.contains(QStringLiteral("gross"))) pad.padgroß_MouseDown(0);
    return app.exec();
}
