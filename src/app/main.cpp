// Kritzelhafen: registers the windows of every subsystem and starts with the start window.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/programmlauf.h"
#include "platform/installation.h"
#include "platform/registry.h"
#include "programmversion.h"

namespace {
const char* const kAufruf = "Aufruf: kritzelhafen [--help | --version] [Qt-Optionen wie -platform NAME, -display ANZEIGE]\n";

void hilfeZeigen() {
    const QString text =
        QString::fromUtf8(kAufruf) +
        QStringLiteral("\n"
                       "Kritzelhafen %1, ein Lern- und Übungsprogramm für Kinder in Vorschule und Grundschule.\n"
                       "Ohne Angaben öffnet es sein Startfenster, beim ersten Start den Download der Datenablage,\n"
                       "dann das Hauptmenü.\n\n"
                       "  --help, -h   diese Hilfe zeigen und beenden\n"
                       "  --version    die Version zeigen und beenden\n\n"
                       "Die Optionen von Qt (-platform, -display, -style, -reverse, -session, -qwindowgeometry und\n"
                       "die übrigen aus „man qt6options“, auch mit zwei Strichen) gehen an Qt.\n\n"
                       "Registrierungsdatei (Datenablage, Paketquelle): %2\n"
                       "Umgebungsvariablen: KRITZELHAFEN_REGISTRY, KRITZELHAFEN_UMASK, KRITZELHAFEN_PAKETQUELLE,\n"
                       "KRITZELHAFEN_STANDARDCODE (siehe „man kritzelhafen“)\n"
                       "Anleitung: %3\n")
            .arg(QStringLiteral(KH_VERSION), Registry::speicherort(), Installation::readme());
    std::fputs(text.toUtf8().constData(), stdout);
}

// Qt's own options, taken by QApplication: those followed by a value, then those without one. Qt takes
// them with one dash or two, a value also after "=" for some; only their names are checked here.
const char* const kQtMitWert[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
                                  "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"};
const char* const kQtOhneWert[] = {"reverse", "widgetcount", "nograb", "dograb"};
const char* const kQtMitGleich[] = {"style=", "stylesheet=", "qmljsdebugger=", "dialogs=", "fontengine="};

// What is wrong with the command line, or ""; an argument the program does not know ends it before Qt
// sees it, so a mistyped option never reaches Qt's start without a display.
std::string aufruffehler(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-' || a[1] == '\0') return std::string("unerwartetes Argument „") + a + "“";
        const char* name = a[1] == '-' ? a + 2 : a + 1;
        bool bekannt = false;
        for (const char* q : kQtMitWert)
            if (std::strcmp(name, q) == 0) {
                if (i + 1 >= argc) return std::string("der Option „") + a + "“ fehlt ihr Wert";
                ++i;
                bekannt = true;
            }
        for (const char* q : kQtOhneWert) bekannt = bekannt || std::strcmp(name, q) == 0;
        for (const char* q : kQtMitGleich) bekannt = bekannt || std::strncmp(name, q, std::strlen(q)) == 0;
        if (!bekannt) return std::string("unbekannte Option „") + a + "“";
    }
    return {};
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
    if (const std::string fehler = aufruffehler(argc, argv); !fehler.empty()) {
        std::fprintf(stderr, "kritzelhafen: %s\n%s„kritzelhafen --help“ sagt mehr.\n", fehler.c_str(), kAufruf);
        return 2;
    }
    // Before the first thread and the first file.
    const QString umaskHinweis = Installation::umaskSetzen();
    return Programmlauf(argc, argv, [&umaskHinweis] {
        if (!umaskHinweis.isEmpty()) MsgBox(umaskHinweis, vbExclamation, QStringLiteral("KRITZELHAFEN_UMASK"));
    });
}
