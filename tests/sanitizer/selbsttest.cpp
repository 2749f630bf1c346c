// The checks themselves: a fault of our own must be reported also where Qt's code is on the stack. Under the
// thread checks an unlocked counter changed by a timer's slot and by a std::thread (the suppressions of Qt's
// own reports must not hide it), under the undefined-behaviour checks a double cast to an int it does not fit.
#include <QCoreApplication>
#include <QTimer>
#include <thread>

int zaehler = 0;
volatile double gross = 1e20;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
#if defined(__SANITIZE_THREAD__)
    std::thread faden([] { for (int i = 0; i < 1000; ++i) ++zaehler; });
    QTimer::singleShot(0, &app, [&] { for (int i = 0; i < 1000; ++i) ++zaehler; app.quit(); });
    app.exec();
    faden.join();
#else
    QTimer::singleShot(0, &app, [&] { zaehler = int(gross); app.quit(); });
    app.exec();
#endif
    return zaehler == 0;
}
