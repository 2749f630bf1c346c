// What a person sees when an exercise window opens. A small X client clicks through the X server (XTest)
// and grabs the screen (MIT-SHM) every few milliseconds; it watches the root window for the new window's
// map. First paint = the first grab after the map whose pixels in the window's area differ from the
// screen as the map left it. Each exercise window opens cold: a fresh program goes from its start to the
// menu, a class and a child are clicked as a child clicks them, then the tile. The floor: an empty 800x600
// Qt window made and shown by a click in a running Qt program (`bench_boden klick`).
//   bench_sicht [ROUNDS]  (own Xvfb 1280x1024x24 without a window manager; KH_BENCH_ANZEIGE=1 uses DISPLAY;
//                          KH_STORE and KRITZELHAFEN_REGISTRY name a store, else one is made;
//                          KH_BILDER=DIR keeps, for each opening, the screen before it and the first
//                          changed frame as PNG)
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "core/uebungen.h"
#include "kindprozess.h"
#include "xvfb.h"

namespace {

using Bench::jetztNs;

constexpr double kZeitfaktor = 0.0001;  // the mandated waits shrink to a fraction of a millisecond
constexpr int kAbstandMs = 3;            // between two grabs

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void ruhen(int ms) { usleep(useconds_t(ms) * 1000); }

// ---- the X client: clicks, grabs, the root window's events ----

class Schirm {
public:
    ~Schirm() {
        for (Puffer& p : puffer_)
            if (p.bild) {
                XShmDetach(d_, &p.shm);
                XDestroyImage(p.bild);
                shmdt(p.shm.shmaddr);
            }
        if (d_) XCloseDisplay(d_);
    }

    // Why it cannot work there, or an empty text.
    QString oeffnen(const QString& anzeige) {
        d_ = XOpenDisplay(anzeige.toLocal8Bit().constData());
        if (!d_) return QStringLiteral("cannot open display %1").arg(anzeige);
        int a, b, c, e;
        if (!XShmQueryExtension(d_)) return QStringLiteral("the X server has no MIT-SHM");
        if (!XTestQueryExtension(d_, &a, &b, &c, &e)) return QStringLiteral("the X server has no XTEST");
        root_ = DefaultRootWindow(d_);
        XWindowAttributes attr;
        XGetWindowAttributes(d_, root_, &attr);
        breite_ = attr.width;
        hoehe_ = attr.height;
        for (Puffer& p : puffer_) {
            p.bild = XShmCreateImage(d_, attr.visual, unsigned(attr.depth), ZPixmap, nullptr, &p.shm, unsigned(breite_), unsigned(hoehe_));
            if (!p.bild || p.bild->bits_per_pixel != 32) return QStringLiteral("the screen is not 24 or 32 bits deep");
            p.shm.shmid = shmget(IPC_PRIVATE, size_t(p.bild->bytes_per_line) * size_t(hoehe_), IPC_CREAT | 0600);
            p.shm.shmaddr = p.bild->data = static_cast<char*>(shmat(p.shm.shmid, nullptr, 0));
            p.shm.readOnly = False;
            XShmAttach(d_, &p.shm);
            shmctl(p.shm.shmid, IPC_RMID, nullptr);  // goes when both sides have let go
        }
        XSelectInput(d_, root_, SubstructureNotifyMask);
        XSync(d_, False);
        return {};
    }

    int breite() const { return breite_; }
    int hoehe() const { return hoehe_; }

    void bewegen(int x, int y) {
        XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
        XSync(d_, False);
    }
    void klicken() {
        XTestFakeButtonEvent(d_, 1, True, CurrentTime);
        XTestFakeButtonEvent(d_, 1, False, CurrentTime);
        XFlush(d_);
    }

    void ereignisseVerwerfen() {
        XSync(d_, False);
        XEvent e;
        while (XPending(d_)) XNextEvent(d_, &e);
    }
    // Waits at most ms for an event of the root window.
    bool ereignis(XEvent* e, int ms) {
        if (!XPending(d_)) {
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            if (poll(&p, 1, std::max(0, ms)) <= 0) return false;
            if (!XPending(d_)) return false;
        }
        XNextEvent(d_, e);
        return true;
    }

    QRect bereich(Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a)) return {};
        return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width) & QRect(0, 0, breite_, hoehe_);
    }

    // Grabs the whole screen into the buffer that is not the reference.
    void greifen() { XShmGetImage(d_, root_, neu().bild, 0, 0, AllPlanes); }
    // The last grab becomes the reference.
    void alsReferenz() { ref_ = 1 - ref_; }
    bool anders(const QRect& r) const {
        const XImage* a = puffer_[ref_].bild;
        const XImage* b = puffer_[1 - ref_].bild;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const size_t ab = size_t(y) * size_t(a->bytes_per_line) + size_t(r.left()) * 4;
            if (std::memcmp(a->data + ab, b->data + ab, size_t(r.width()) * 4) != 0) return true;
        }
        return false;
    }
    void speichern(bool referenz, const QRect& r, const QString& datei) const {
        const XImage* x = puffer_[referenz ? ref_ : 1 - ref_].bild;
        QImage(reinterpret_cast<const uchar*>(x->data), breite_, hoehe_, x->bytes_per_line, QImage::Format_RGB32).copy(r).save(datei);
    }

private:
    struct Puffer {
        XImage* bild = nullptr;
        XShmSegmentInfo shm{};
    };
    Puffer& neu() { return puffer_[1 - ref_]; }

    Display* d_ = nullptr;
    Window root_ = 0;
    int breite_ = 0, hoehe_ = 0;
    Puffer puffer_[2];
    int ref_ = 0;
};

// ---- one opening ----

struct Oeffnung {
    double klickBisKarte = 0, karteBisMalen = 0, klickBisMalen = 0;
    int neueReferenzen = 0;  // the menu went away after the map and the reference was grabbed again
    QString fehler;
};

// Clicks at the middle of ziel and measures until the new window's first paint, reading the program's
// error output on the way so that it never stops on a full pipe. bilder: a path prefix for PNGs, or empty.
Oeffnung messen(Schirm& s, const QRect& ziel, Bench::Kindprozess& programm, const QString& bilder) {
    Oeffnung o;
    const QPoint punkt = ziel.center();
    s.bewegen(punkt.x(), punkt.y());
    ruhen(150);  // a hand rests on the tile before it clicks; what hovering shows is drawn by then
    programm.abholen();
    s.ereignisseVerwerfen();
    s.greifen();
    s.alsReferenz();

    const qint64 t0 = jetztNs();
    s.klicken();
    Window fenster = 0;
    qint64 tKarte = 0;
    QRect bereich;
    qint64 naechsterGriff = t0;
    while (jetztNs() - t0 < 20'000'000'000LL) {
        XEvent e;
        const int bisGriff = int((naechsterGriff - jetztNs()) / 1000000);
        if (s.ereignis(&e, bisGriff)) {
            if (e.type == MapNotify && !fenster && !e.xmap.override_redirect) {
                tKarte = jetztNs();
                fenster = e.xmap.window;
                bereich = s.bereich(fenster);
                // The screen as the map left it (the window has no background of the server's): the menu's
                // last paint, which the grab before the map may have missed, is no paint of the window. This
                // grab takes the place of the next one, so the server grabs no more often than before.
                s.greifen();
                s.alsReferenz();
                naechsterGriff = jetztNs() + kAbstandMs * 1000000LL;
            } else if (e.type == UnmapNotify && fenster && e.xunmap.window != fenster) {
                s.greifen();
                s.alsReferenz();
                ++o.neueReferenzen;
            }
            if (jetztNs() < naechsterGriff) continue;
        }
        programm.abholen();
        const qint64 tGriff = jetztNs();
        naechsterGriff = tGriff + kAbstandMs * 1000000LL;
        s.greifen();
        if (!fenster) {
            s.alsReferenz();
            continue;
        }
        if (bereich.isEmpty() || !s.anders(bereich)) continue;
        o.klickBisKarte = (tKarte - t0) / 1e6;
        o.karteBisMalen = (tGriff - tKarte) / 1e6;
        o.klickBisMalen = (tGriff - t0) / 1e6;
        if (!bilder.isEmpty()) {
            s.speichern(true, bereich, bilder + QStringLiteral("-vorher.png"));
            s.speichern(false, bereich, bilder + QStringLiteral("-erstes.png"));
            ruhen(1500);
            s.greifen();
            s.speichern(false, bereich, bilder + QStringLiteral("-spaeter.png"));
        }
        return o;
    }
    o.fehler = fenster ? QStringLiteral("mapped, never painted") : QStringLiteral("no window mapped");
    return o;
}

// ---- the programs ----

using Orte = std::map<QString, QRect>;  // "imgÜbung(3)" -> its place on the screen

// Reads the program's output up to the next list of places. After a click, lists that come with a window's
// first answer (the backdrop's may come late) are passed over: only the click's own counts.
bool orteLesen(Bench::Kindprozess& p, Orte* orte, bool nachKlick, int ms = 20000) {
    orte->clear();
    const qint64 frist = jetztNs() + qint64(ms) * 1000000;
    QByteArray z;
    bool zuEinerAntwort = false;
    while (p.zeile(&z, int((frist - jetztNs()) / 1000000))) {
        if (z.startsWith("KH-MESSPUNKT antwortet ")) zuEinerAntwort = true;
        if (z == "KH-ORT-ENDE") {
            if (!nachKlick || !zuEinerAntwort) return true;
            orte->clear();
            zuEinerAntwort = false;
        }
        const QList<QByteArray> t = z.split(' ');
        if (t.size() == 7 && t[0] == "KH-ORT")
            (*orte)[QString::fromUtf8(t[2])] = QRect(t[3].toInt(), t[4].toInt(), t[5].toInt(), t[6].toInt());
    }
    return false;
}

struct Umfeld {
    QString anzeige, kritzelhafen, boden, registry, laufzeit;
    QStringList umgebung() const {
        return {QStringLiteral("DISPLAY=") + anzeige, QStringLiteral("QT_QPA_PLATFORM=xcb"),
                QStringLiteral("KH_ZEITFAKTOR=%1").arg(kZeitfaktor), QStringLiteral("KH_MESSPUNKTE=1"),
                QStringLiteral("KRITZELHAFEN_REGISTRY=") + registry,
                QStringLiteral("XDG_RUNTIME_DIR=") + laufzeit};  // the instance lock of this run alone
    }
};

// A click that the program answers with a new list of places.
bool klickenUndLesen(Schirm& s, Bench::Kindprozess& p, const QRect& ziel, Orte* orte) {
    s.bewegen(ziel.center().x(), ziel.center().y());
    ruhen(30);
    s.klicken();
    return orteLesen(p, orte, true);
}

// A fresh program up to the tiles of the first child of the first class; its places or an error.
QString bisZuDenKacheln(Schirm& s, Bench::Kindprozess& p, const Umfeld& u, Orte* orte) {
    if (!p.starten(u.kritzelhafen, {}, u.umgebung())) return QStringLiteral("cannot start the program");
    // The menu's first answer comes with its places (the backdrop's may come before it).
    QByteArray z;
    while (p.zeile(&z, 20000) && !z.startsWith("KH-MESSPUNKT antwortet Haupt ")) {
    }
    if (!orteLesen(p, orte, false) || !orte->count(QStringLiteral("List1:0"))) return QStringLiteral("no class list");
    if (!klickenUndLesen(s, p, orte->at(QStringLiteral("List1:0")), orte) || !orte->count(QStringLiteral("FileKind:0")))
        return QStringLiteral("no child list");
    if (!klickenUndLesen(s, p, orte->at(QStringLiteral("FileKind:0")), orte)) return QStringLiteral("no tiles");
    return {};
}

struct Ergebnis {
    std::vector<double> karte, malen, gesamt;
    int neueReferenzen = 0;
    QStringList fehler;
    void dazu(const Oeffnung& o) {
        if (!o.fehler.isEmpty()) {
            fehler << o.fehler;
            return;
        }
        karte.push_back(o.klickBisKarte);
        malen.push_back(o.karteBisMalen);
        gesamt.push_back(o.klickBisMalen);
        neueReferenzen += o.neueReferenzen;
    }
};

QString bilderName(const QString& name, int runde) {
    const QString ordner = qEnvironmentVariable("KH_BILDER");
    return ordner.isEmpty() ? QString() : QDir(ordner).filePath(QStringLiteral("%1-%2").arg(name).arg(runde));
}

Oeffnung bodenMessen(Schirm& s, const Umfeld& u, int runde) {
    Bench::Kindprozess p;
    Orte orte;
    if (!p.starten(u.boden, {QStringLiteral("klick")}, u.umgebung()) || !orteLesen(p, &orte, false) || !orte.count(QStringLiteral("Knopf"))) {
        Oeffnung o;
        o.fehler = QStringLiteral("floor did not start: ") + QString::fromUtf8(p.rest());
        return o;
    }
    return messen(s, orte.at(QStringLiteral("Knopf")), p, bilderName(QStringLiteral("Boden"), runde));
}

Oeffnung fensterMessen(Schirm& s, const Umfeld& u, int i, int runde) {
    Bench::Kindprozess p;
    Orte orte;
    Oeffnung o;
    o.fehler = bisZuDenKacheln(s, p, u, &orte);
    const QString kachel = QStringLiteral("imgÜbung(%1)").arg(i);
    if (o.fehler.isEmpty() && !orte.count(kachel)) o.fehler = QStringLiteral("tile hidden for this child");
    if (!o.fehler.isEmpty()) {
        o.fehler += QLatin1Char(' ') + QString::fromUtf8(p.rest().right(200)).simplified();
        return o;
    }
    return messen(s, orte.at(kachel), p, bilderName(QString::fromUtf8(UebungNr(i).fenster), runde));
}

QString last() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    const int runden = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    const QString ordner = QFileInfo(QFile::decodeName(argv[0])).absoluteDir().absolutePath();
    QTemporaryDir tmp;
    Umfeld u;
    u.kritzelhafen = QDir(ordner).filePath(QStringLiteral("../src/kritzelhafen"));
    u.boden = QDir(ordner).filePath(QStringLiteral("bench_boden"));

    QString ablage = qEnvironmentVariable("KH_STORE");
    u.registry = qEnvironmentVariable("KRITZELHAFEN_REGISTRY");
    if (ablage.isEmpty() || u.registry.isEmpty()) {
        ablage = tmp.filePath(QStringLiteral("ablage"));
        u.registry = tmp.filePath(QStringLiteral("registry.ini"));
        std::printf("Making the full sample store...\n");
        std::fflush(stdout);
        const QString datagen = QDir(ordner).filePath(QStringLiteral("../tools/kh_datagen"));
        const QString befehl = QStringLiteral("QT_QPA_PLATFORM=offscreen '%1' --out '%2' --registry '%3' >/dev/null 2>&1")
                                   .arg(datagen, ablage, u.registry);
        if (std::system(befehl.toLocal8Bit().constData()) != 0) {
            std::printf("kh_datagen failed\n");
            return 1;
        }
    }
    u.laufzeit = tmp.filePath(QStringLiteral("laufzeit"));
    QDir().mkpath(u.laufzeit);
    QFile::setPermissions(u.laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Bench::Xvfb xvfb;
    u.anzeige = qEnvironmentVariableIsSet("KH_BENCH_ANZEIGE") ? qEnvironmentVariable("DISPLAY") : xvfb.starten();
    if (u.anzeige.isEmpty()) {
        std::printf("No X server: install xvfb, or set KH_BENCH_ANZEIGE=1 and DISPLAY\n");
        return 1;
    }
    Schirm s;
    if (const QString f = s.oeffnen(u.anzeige); !f.isEmpty()) {
        std::printf("%s\n", qPrintable(f));
        return 1;
    }
    const QString lastVorher = last();

    // One start of each, not counted, warms the file cache.
    {
        Bench::Kindprozess p;
        Orte orte;
        if (const QString f = bisZuDenKacheln(s, p, u, &orte); !f.isEmpty()) {
            std::printf("The program did not reach the tiles: %s\n%s\n", qPrintable(f), p.rest().constData());
            return 1;
        }
        bodenMessen(s, u, 0);
    }

    Ergebnis boden;
    std::map<int, Ergebnis> fenster;
    for (int r = 1; r <= runden; ++r) {
        std::fprintf(stderr, "round %d of %d\n", r, runden);
        boden.dazu(bodenMessen(s, u, r));
        for (int i = 1; i <= AnzahlUebungen; ++i) fenster[i].dazu(fensterMessen(s, u, i, r));
    }

    std::printf("\nWhat a person sees when a window opens: click to the first changed pixels of the new window\n");
    std::printf("display %s (%dx%d), grabs every %d ms, time scale %g, median of %d rounds, each window cold\n",
                qPrintable(u.anzeige), s.breite(), s.hoehe(), kAbstandMs, kZeitfaktor, runden);
    std::printf("load average before %s, after %s\n", qPrintable(lastVorher), qPrintable(last()));
    std::printf("  %-3s %-24s %11s %11s %12s %17s %6s %6s\n", "", "window", "click->map", "map->paint", "click->paint",
                "(min - max)", "ratio", "goal");
    const double b = median(boden.gesamt);
    auto zeile = [&](const QString& nr, const QString& name, const Ergebnis& e) {
        if (e.gesamt.empty()) {
            std::printf("  %-3s %-24s failed: %s\n", qPrintable(nr), qPrintable(name), qPrintable(e.fehler.value(0)));
            return;
        }
        const double g = median(e.gesamt);
        std::printf("  %-3s %-24s %8.1f ms %8.1f ms %9.1f ms %6.1f - %6.1f ms %6.2f %6s\n", qPrintable(nr), qPrintable(name),
                    median(e.karte), median(e.malen), g, *std::min_element(e.gesamt.begin(), e.gesamt.end()),
                    *std::max_element(e.gesamt.begin(), e.gesamt.end()), b > 0 ? g / b : 0, nr.isEmpty() ? "" : "<= 2.5");
        if (!e.fehler.isEmpty()) std::printf("      %d openings failed: %s\n", int(e.fehler.size()), qPrintable(e.fehler.first()));
        if (e.neueReferenzen) std::printf("      the reference was grabbed again %d times (a window went after the map)\n", e.neueReferenzen);
    };
    zeile(QString(), QStringLiteral("floor (empty 800x600)"), boden);
    for (int i = 1; i <= AnzahlUebungen; ++i) zeile(QString::number(i), QString::fromUtf8(UebungNr(i).fenster), fenster[i]);
    return 0;
}
