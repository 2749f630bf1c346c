// The first-start folder dialog or the data store page on a data store (default: the tests' small store), to look at.
//   bench_pfad_demo [verpfad|pfad] [STORE]
#include <QCoreApplication>
#include <QDir>

#include "core/global.h"
#include "datastore/datenablage.h"
#include "platform/anwendung.h"
#include "platform/formular.h"

int main(int argc, char** argv) {
    Anwendung app(argc, argv);
    const QStringList args = app.arguments();
    QString ablage = QCoreApplication::applicationDirPath() + QStringLiteral("/../teststore/");
    if (args.size() > 2 && QDir(args[2]).exists()) ablage = args[2] + QLatin1Char('/');
    DatenablagePfad = QDir::cleanPath(ablage) + QLatin1Char('/');
    DatenablageFensterRegistrieren();
    const bool seite = args.size() > 1 && args[1] == QLatin1String("pfad");
    Formular::holen(seite ? QStringLiteral("frmPfad") : QStringLiteral("frmVerPfad"))->Show();
    return app.exec();
}
