#include "platform/messpunkt.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <time.h>
#include <unistd.h>

#include "platform/formular.h"
#include "platform/warten.h"

namespace {
Messpunkt::Empfaenger& empfaenger() {
    static Messpunkt::Empfaenger e;
    return e;
}
bool aufStderr() {
    static const bool an = qEnvironmentVariableIsSet("KH_MESSPUNKTE");
    return an;
}

// Reports each window's first paint and, once it has also been activated, the moment its event loop is
// free again. Sees every event of the program, so it is installed only when the probes are asked for.
class Beobachter : public QObject {
public:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() != QEvent::Paint && e->type() != Formular::Aktiviert) return false;
        auto* f = qobject_cast<Formular*>(ziel);
        if (!f) return false;
        Zustand& z = zustand(f);
        if (e->type() == Formular::Aktiviert) {
            if (!z.aktiviert) {
                z.aktiviert = true;
                antwortPlanen(f);
            }
        } else if (!z.malGemeldet) {
            z.malGemeldet = true;
            // Posted: it runs once this paint pass (the children included) is done.
            QTimer::singleShot(0, f, [this, f] {
                Messpunkt::melden(QStringLiteral("gemalt"), f->objectName());
                zustand(f).gemalt = true;
                antwortPlanen(f);
            });
        }
        return false;
    }

private:
    struct Zustand {
        bool malGemeldet = false;
        bool gemalt = false;
        bool aktiviert = false;
        bool antwortGeplant = false;
    };

    // A window that goes takes its state along: a new one at the same address starts afresh.
    Zustand& zustand(Formular* f) {
        auto it = fenster_.find(f);
        if (it == fenster_.end()) {
            it = fenster_.insert(f, Zustand());
            connect(f, &QObject::destroyed, this, [this, f] { fenster_.remove(f); });
        }
        return it.value();
    }

    void antwortPlanen(Formular* f) {
        Zustand& z = zustand(f);
        if (!z.gemalt || !z.aktiviert || z.antwortGeplant) return;
        z.antwortGeplant = true;
        pruefen(f);
    }

    // Answering means the outermost event loop is free: a posted call runs there, outside any wait.
    static void pruefen(Formular* f) {
        QTimer::singleShot(0, f, [f] {
            if (Warten::tiefe() > 0) pruefen(f);
            else Messpunkt::melden(QStringLiteral("antwortet"), f->objectName());
        });
    }

    QHash<const QObject*, Zustand> fenster_;
};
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

void setEmpfaenger(Empfaenger e) {
    empfaenger() = std::move(e);
    beobachten();
}

void beobachten() {
    static QPointer<Beobachter> beobachter;
    if (beobachter || !qApp || !an()) return;
    beobachter = new Beobachter;
    beobachter->setParent(qApp);
    qApp->installEventFilter(beobachter);
}

}  // namespace Messpunkt
