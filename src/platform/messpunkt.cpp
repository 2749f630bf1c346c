#include "platform/messpunkt.h"

#include <QApplication>
#include <QHash>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <time.h>
#include <unistd.h>

#include "platform/formular.h"
#include "platform/warten.h"

namespace {
void orteMelden();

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
        // A click: where things lie once it has been handled. Seen once for each widget it passes up.
        if (e->type() == QEvent::MouseButtonRelease && !orteGeplant_) {
            orteGeplant_ = true;
            wennFrei(this, [this] {
                orteGeplant_ = false;
                orteMelden();
            });
            return false;
        }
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
    bool orteGeplant_ = false;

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
        wennFrei(f, [f] {
            Messpunkt::melden(QStringLiteral("antwortet"), f->objectName());
            orteMelden();
        });
    }

    // Answering means the outermost event loop is free: a posted call runs there, outside any wait. While
    // a wait runs it looks again each millisecond, so as not to keep that wait's loop busy.
    static void wennFrei(QObject* kontext, const std::function<void()>& tun, int ms = 0) {
        QTimer::singleShot(ms, Qt::PreciseTimer, kontext, [kontext, tun] {
            if (Warten::tiefe() > 0) wennFrei(kontext, tun, 1);
            else tun();
        });
    }

    QHash<const QObject*, Zustand> fenster_;
};

bool gesucht(const QString& name) {
    return name == QLatin1String("List1") || name == QLatin1String("FileKind") || name.startsWith(QStringLiteral("imgÜbung("));
}

// The first control of a wanted name on each path down (a list control's inner list is no second one).
void orteSammeln(const QWidget* fenster, const QWidget* w, QStringList& zeilen) {
    for (QObject* o : w->children()) {
        auto* k = qobject_cast<QWidget*>(o);
        if (!k || !k->isVisible()) continue;
        if (!gesucht(k->objectName())) {
            orteSammeln(fenster, k, zeilen);
            continue;
        }
        auto zeile = [&](const QString& name, const QPoint& ort, const QSize& g) {
            zeilen << QStringLiteral("KH-ORT %1 %2 %3 %4 %5 %6").arg(fenster->objectName(), name)
                          .arg(ort.x()).arg(ort.y()).arg(g.width()).arg(g.height());
        };
        zeile(k->objectName(), k->mapToGlobal(QPoint(0, 0)), k->size());
        auto* liste = qobject_cast<QListWidget*>(k);
        if (!liste) liste = k->findChild<QListWidget*>();
        if (!liste) continue;
        for (int i = 0; i < liste->count(); ++i) {
            const QRect r = liste->visualItemRect(liste->item(i)) & liste->viewport()->rect();
            if (!r.isEmpty()) zeile(k->objectName() + QLatin1Char(':') + QString::number(i), liste->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
    }
}

void orteMelden() {
    if (empfaenger()) empfaenger()(QStringLiteral("orte"), QString(), Messpunkt::jetztNs());
    if (!aufStderr()) return;
    // One write, so that the lines arrive together.
    const QByteArray text = (Messpunkt::orte() << QStringLiteral("KH-ORT-ENDE")).join(QLatin1Char('\n')).toUtf8() + '\n';
    [[maybe_unused]] const ssize_t n = ::write(2, text.constData(), size_t(text.size()));
}
}  // namespace

namespace Messpunkt {

qint64 jetztNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

QStringList orte() {
    QStringList zeilen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Formular*>(w) && w->isVisible()) orteSammeln(w, w, zeilen);
    return zeilen;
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
