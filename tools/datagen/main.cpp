// kh_datagen: writes a complete, freely licensed sample data store.
//   kh_datagen [--small] --out DIR [--registry INIFILE] [--kontaktbogen PNG] [--pakete DIR [--paketzahl N]]
// With --pakete the store is also packed into the download packages.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "core/mdlsystem.h"
#include "datagen/ablage.h"
#include "datagen/bilder.h"
#include "pakete/paketbauer.h"

namespace {

int gebrauch() {
    std::fprintf(stderr, "Aufruf: kh_datagen [--small] --out ORDNER [--registry INIDATEI] [--kontaktbogen PNG] [--pakete ORDNER [--paketzahl N]]\n");
    return 2;
}

// The registry value Datenablage, through the program's own registry code, pointing at the store.
bool registryEintragen(const QString& ini, const QString& ablage) {
    qputenv("KRITZELHAFEN_REGISTRY", QFile::encodeName(QDir().absoluteFilePath(ini)));
    const QString wert = QDir(ablage).absolutePath() + QLatin1Char('/');
    return RegWertSchreiben(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kritzelhafen 3"), QStringLiteral("Datenablage"),
                            wert, false, true) == Registry::ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    bool klein = false;
    QString aus, registry, kontaktbogen, pakete;
    int paketzahl = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--small")) klein = true;
        else if (a == QLatin1String("--out") && i + 1 < args.size()) aus = args[++i];
        else if (a == QLatin1String("--registry") && i + 1 < args.size()) registry = args[++i];
        else if (a == QLatin1String("--kontaktbogen") && i + 1 < args.size()) kontaktbogen = args[++i];
        else if (a == QLatin1String("--pakete") && i + 1 < args.size()) pakete = args[++i];
        else if (a == QLatin1String("--paketzahl") && i + 1 < args.size()) paketzahl = args[++i].toInt();
        else return gebrauch();
    }
    if (aus.isEmpty()) return gebrauch();
    // Relative paths are read from the working folder; the registry value must name the store absolutely.
    for (QString* p : {&aus, &registry, &kontaktbogen, &pakete})
        if (!p->isEmpty()) *p = QFileInfo(*p).absoluteFilePath();

    QElapsedTimer uhr;
    uhr.start();
    std::fprintf(stdout, "kh_datagen: %s Ablage nach %s\n", klein ? "kleine" : "volle", qPrintable(aus));
    bool gut = Ablage::schreiben(aus, klein);
    if (gut && !registry.isEmpty() && !registryEintragen(registry, aus)) {
        std::fprintf(stderr, "kh_datagen: Registry-Wert Datenablage lässt sich nicht in %s schreiben\n", qPrintable(registry));
        gut = false;
    }
    if (!kontaktbogen.isEmpty() && !Bilder::kontaktbogen(aus).save(kontaktbogen)) {
        std::fprintf(stderr, "kh_datagen: Kontaktbogen %s lässt sich nicht schreiben\n", qPrintable(kontaktbogen));
        gut = false;
    }
    QString paketFehler;
    if (gut && !pakete.isEmpty() && !Paketbauer::packen(aus, pakete, paketzahl, &paketFehler)) {
        std::fprintf(stderr, "kh_datagen: Pakete: %s\n", qPrintable(paketFehler));
        gut = false;
    }
    std::fprintf(stdout, "kh_datagen: %s nach %.1f s\n", gut ? "fertig" : "FEHLER", uhr.elapsed() / 1000.0);
    return gut ? 0 : 1;
}
