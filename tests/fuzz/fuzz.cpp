/*
 * Creates one QGuiApplication on the first call, on the offscreen platform unless QT_QPA_PLATFORM
 * is already set, and reuses it afterwards.
 */
#include "fuzz.h"

#include <QGuiApplication>

void Fuzz::anwendung() {
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
