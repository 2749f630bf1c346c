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
            .arg(QStringLiteral(KH_VERSION), Registry::speicherort(), Installation::anleitung());
    std::fputs(text.toUtf8().constData(), stdout);
}

// Qt's own options, taken by QApplication: those followed by a value, then those without one. Qt takes
// them with one dash or two, a value also after "=" for some; only their names are checked here.
const char* const kQtMitWert[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
                                  "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"};
const char* const kQtOhneWert[] = {"reverse", "widgetcount", "nograb", "dograb"};
const char* const kQtMitGleich[] = {"style=", "stylesheet=", "qmljsdebugger=", "dialogs=", "fontengine="};

enum class Auftrag { Starten, Hilfe, Version };

// What the command line asks for; fehler says what is wrong with it. An argument the program does not know
// ends it before Qt sees it, so a mistyped option never reaches Qt's start without a display; "--version"
// or "--help" beside one is refused as well, not answered, and so are the two together, which the usage
// gives as alternatives.
Auftrag aufrufLesen(int argc, char** argv, std::string& fehler) {
    Auftrag auftrag = Auftrag::Starten;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool version = std::strcmp(a, "--version") == 0;
        if (version || std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            const Auftrag dieser = version ? Auftrag::Version : Auftrag::Hilfe;
            if (auftrag != Auftrag::Starten && auftrag != dieser) {
                fehler = "„--help“ und „--version“ schließen einander aus";
                return auftrag;
            }
            auftrag = dieser;
            continue;
        }
        if (a[0] != '-' || a[1] == '\0') {
            fehler = std::string("unerwartetes Argument „") + a + "“";
            return auftrag;
        }
        const char* name = a[1] == '-' ? a + 2 : a + 1;
        bool bekannt = false;
        for (const char* q : kQtMitWert)
            if (std::strcmp(name, q) == 0) {
                if (i + 1 >= argc) {
                    fehler = std::string("der Option „") + a + "“ fehlt ihr Wert";
                    return auftrag;
                }
                ++i;
                bekannt = true;
            }
        for (const char* q : kQtOhneWert) bekannt = bekannt || std::strcmp(name, q) == 0;
        for (const char* q : kQtMitGleich) bekannt = bekannt || std::strncmp(name, q, std::strlen(q)) == 0;
        if (!bekannt) {
            fehler = std::string("unbekannte Option „") + a + "“";
            return auftrag;
        }
    }
    return auftrag;
}
}  // namespace

int main(int argc, char** argv) {
    // Answered on the terminal, before anything of the windows: no display is needed.
    std::string fehler;
    const Auftrag auftrag = aufrufLesen(argc, argv, fehler);
    if (!fehler.empty()) {
        std::fprintf(stderr, "kritzelhafen: %s\n%s„kritzelhafen --help“ sagt mehr.\n", fehler.c_str(), kAufruf);
        return 2;
    }
    if (auftrag == Auftrag::Hilfe) {
        hilfeZeigen();
        return 0;
    }
    if (auftrag == Auftrag::Version) {
        std::puts("Kritzelhafen " KH_VERSION);
        return 0;
    }
    // Before the first thread and the first file.
    const QString umaskHinweis = Installation::umaskSetzen();
    return Programmlauf(argc, argv, [&umaskHinweis] {
        if (!umaskHinweis.isEmpty()) MsgBox(umaskHinweis, vbExclamation, QStringLiteral("KRITZELHAFEN_UMASK"));
    });
}
