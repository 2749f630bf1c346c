// Kritzelhafen: registers the windows of every subsystem and starts with the start window.
#include <cstdio>
#include <cstring>

#include "app/programmlauf.h"
#include "platform/installation.h"
#include "platform/registry.h"
#include "programmversion.h"

namespace {
void hilfeZeigen() {
    const QString text =
        QStringLiteral("Aufruf: kritzelhafen [--help | --version]\n\n"
                       "Kritzelhafen %1, ein Lern- und Übungsprogramm für Kinder in Vorschule und Grundschule.\n"
                       "Ohne Angaben öffnet es sein Startfenster, beim ersten Start den Download der Datenablage,\n"
                       "dann das Hauptmenü.\n\n"
                       "  --help, -h   diese Hilfe zeigen und beenden\n"
                       "  --version    die Version zeigen und beenden\n\n"
                       "Registrierungsdatei (Datenablage, Paketquelle): %2\n"
                       "Umgebungsvariablen: KRITZELHAFEN_REGISTRY, KRITZELHAFEN_UMASK, KRITZELHAFEN_PAKETQUELLE,\n"
                       "KRITZELHAFEN_STANDARDCODE (siehe „man kritzelhafen“)\n"
                       "Anleitung: %3\n")
            .arg(QStringLiteral(KH_VERSION), Registry::speicherort(), Installation::readme());
    std::fputs(text.toUtf8().constData(), stdout);
}
}  // namespace

int main(int argc, char** argv) {
    // Answered on the terminal, before anything of the windows: no display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("Kritzelhafen " KH_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            hilfeZeigen();
            return 0;
        }
    }
    // Before the first thread and the first file.
    const QString umaskHinweis = Installation::umaskSetzen();
    return Programmlauf(argc, argv, [&umaskHinweis] {
        if (!umaskHinweis.isEmpty()) MsgBox(umaskHinweis, vbExclamation, QStringLiteral("KRITZELHAFEN_UMASK"));
    });
}
