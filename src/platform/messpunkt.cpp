#include "platform/messpunkt.h"

#include <time.h>
#include <unistd.h>

namespace {
Messpunkt::Empfaenger& empfaenger() {
    static Messpunkt::Empfaenger e;
    return e;
}
bool aufStderr() {
    static const bool an = qEnvironmentVariableIsSet("KH_MESSPUNKTE");
    return an;
}
}  // namespace

namespace Messpunkt {

qint64 jetztNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool an() { return aufStderr() || bool(empfaenger()); }

void melden(const QString& art, const QString& fenster) {
    const qint64 ns = jetztNs();
    if (empfaenger()) empfaenger()(art, fenster, ns);
    if (aufStderr()) {
        // One write, so that the line arrives whole beside other output.
        const QByteArray zeile = QStringLiteral("KH-MESSPUNKT %1 %2 %3\n").arg(art, fenster).arg(ns).toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(2, zeile.constData(), size_t(zeile.size()));
        // For profiling the start alone: KH_MESSPUNKTE=ende ends the program once the menu answers.
        if (art == QLatin1String("antwortet") && fenster == QLatin1String("Haupt") && qgetenv("KH_MESSPUNKTE") == "ende")
            ::_exit(0);
    }
}

void setEmpfaenger(Empfaenger e) { empfaenger() = std::move(e); }

}  // namespace Messpunkt
