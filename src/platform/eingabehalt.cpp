#include "platform/eingabehalt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <list>
#include <memory>
#include <utility>

#include "platform/formular.h"

namespace {
bool gehoertZu(const QWidget* w, const QWidget* f) { return w && f && (w == f || f->isAncestorOf(w)); }

// One input kept: a key, or the first click, handed on as press and release at the place it was made.
struct Gehalten {
    std::shared_ptr<QKeyEvent> taste;  // null for the click
    QPointer<QWidget> ziel;            // whom the key was sent to
    QPointF global;
    Qt::MouseButton knopf = Qt::NoButton;
    Qt::KeyboardModifiers tasten;
    bool losgelassen = false;  // the click's release came while it was held
};

// What is held for one window.
struct Fenster {
    QPointer<Formular> f;
    int halte = 0;
    std::deque<Gehalten> eingaben;
    QList<QPointer<QWidget>> frei;
    bool eingeplant = false;  // handing on is due from the event loop
    bool gibtAb = false;
};

// The whole state of held input, and the filter in front of every window that keeps it.
class Halter : public QObject {
public:
    static Halter& selbst() {
        static Halter* h = [] {
            auto* n = new Halter;
            if (qApp) {
                qApp->installEventFilter(n);
                n->setParent(qApp);  // goes with the application, not left over at exit
            }
            return n;
        }();
        return *h;
    }

    Fenster* eintrag(const Formular* f) {
        const auto it = std::find_if(fenster_.begin(), fenster_.end(), [f](const Fenster& e) { return f && e.f == f; });
        return it == fenster_.end() ? nullptr : &*it;
    }

    void beginnen(Formular* f) {
        if (!f) return;
        erledigteStreichen();
        Fenster* e = eintrag(f);
        if (!e) e = &fenster_.emplace_back(Fenster{f});
        ++e->halte;
    }

    // At the end of the window's last hold its input is handed on from the event loop, after the code that
    // held it has gone on.
    void enden(Formular* f) {
        Fenster* e = eintrag(f);
        if (!e || --e->halte > 0) return;
        e->frei.clear();
        if (!e->eingaben.empty() && !e->eingeplant) {
            e->eingeplant = true;
            QTimer::singleShot(0, f, [this, f] { abgeben(f); });
        }
        erledigteStreichen();
    }

    void durchlassen(QWidget* w) {
        for (Fenster& e : fenster_)
            if (e.halte > 0 && gehoertZu(w, e.f)) e.frei.append(w);
    }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if ((fenster_.empty() && !loslassenFenster_) || e == weitergereicht_) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            break;
        default:
            return false;
        }
        if (!ziel->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(ziel);
        const auto art = e->type();
        if (art == QEvent::MouseButtonPress && gehoertZu(w, loslassenFenster_)) loslassenFenster_ = nullptr;  // went up unseen
        if (art == QEvent::MouseButtonRelease && loslassenGehoert(w, static_cast<QMouseEvent*>(e)->button())) return true;
        Fenster* h = gehaltenFür(w);
        if (!h) return false;
        const bool maus = art != QEvent::KeyPress && art != QEvent::KeyRelease;
        if (maus && std::any_of(h->frei.begin(), h->frei.end(), [w](const QPointer<QWidget>& c) { return gehoertZu(w, c); }))
            return false;
        if (!maus) {
            h->eingaben.push_back({std::shared_ptr<QKeyEvent>(static_cast<QKeyEvent*>(e)->clone()), w});
            return true;
        }
        if (h->halte == 0) return false;  // handing on: only keys wait behind the kept ones
        if (art == QEvent::MouseButtonPress && h->f->isVisible() &&
            std::none_of(h->eingaben.begin(), h->eingaben.end(), [](const Gehalten& g) { return !g.taste; })) {
            const auto* m = static_cast<QMouseEvent*>(e);
            h->eingaben.push_back({nullptr, w, m->globalPosition(), m->button(), m->modifiers()});
        }
        return true;
    }

private:
    // The held window a control belongs to: the nearest one above it, up to its own window; a window that is
    // no Formular (a message box) is not held. Also a window still handing on its keys keeps new ones.
    Fenster* gehaltenFür(QWidget* w) {
        for (QWidget* v = w; v; v = v->parentWidget()) {
            auto* f = qobject_cast<Formular*>(v);
            if (f)
                if (Fenster* e = eintrag(f); e && (e->halte > 0 || !e->eingaben.empty())) return e;
            if (v->isWindow() && !f) return nullptr;
        }
        return nullptr;
    }

    // The release of a held click goes with it; that of a click handed on already was sent with it.
    bool loslassenGehoert(const QWidget* w, Qt::MouseButton knopf) {
        for (Fenster& e : fenster_)
            for (Gehalten& g : e.eingaben)
                if (!g.taste && !g.losgelassen && g.knopf == knopf && gehoertZu(w, e.f)) {
                    g.losgelassen = true;
                    return true;
                }
        if (loslassenFenster_ && loslassenKnopf_ == knopf && gehoertZu(w, loslassenFenster_)) {
            loslassenFenster_ = nullptr;
            return true;
        }
        return false;
    }

    // Drops the entries of windows gone, and of those neither held nor with input still to hand on.
    void erledigteStreichen() {
        fenster_.remove_if([](const Fenster& e) { return !e.gibtAb && (!e.f || (!e.eingeplant && e.halte == 0 && e.eingaben.empty())); });
    }

    // Hands the window's kept input on, in order, as long as it is not held again meanwhile.
    void abgeben(Formular* f) {
        Fenster* e = eintrag(f);
        if (!e) return;
        e->eingeplant = false;
        if (e->gibtAb) return;  // the handing on under way goes on once the handler it is in returns
        e->gibtAb = true;
        QPointer<Formular> fenster(f);
        while (fenster && e->halte == 0 && !e->eingaben.empty()) {
            const Gehalten g = e->eingaben.front();
            e->eingaben.pop_front();
            if (g.taste) tasteAbgeben(f, g);
            else klickAbgeben(f, g);
        }
        e->gibtAb = false;
        erledigteStreichen();
    }

    // A window gone, hidden or disabled meanwhile, or a message box in front of it, takes nothing.
    static bool nimmt(Formular* f) {
        QWidget* modal = QApplication::activeModalWidget();
        return f->istGeladen() && f->isVisible() && f->isEnabled() && (!modal || modal == f->window());
    }

    // The key goes where the keys of the window go now (a held click may have moved the focus), else where
    // it was typed.
    void tasteAbgeben(Formular* f, const Gehalten& g) {
        if (!nimmt(f)) return;
        QWidget* ziel = QApplication::focusWidget();
        if (!gehoertZu(ziel, f)) ziel = gehoertZu(g.ziel, f) ? g.ziel.data() : nullptr;
        if (!ziel || !ziel->isEnabled()) return;
        std::unique_ptr<QKeyEvent> t(g.taste->clone());
        weiterreichen(ziel, t.get());
    }

    // Sends a handed-on event past the filter.
    void weiterreichen(QWidget* ziel, QEvent* e) {
        QEvent* vorher = std::exchange(weitergereicht_, e);
        QCoreApplication::sendEvent(ziel, e);
        weitergereicht_ = vorher;
    }

    // The click goes to the control now under it, as press and release.
    void klickAbgeben(Formular* f, const Gehalten& k) {
        if (!k.losgelassen) {  // the release still to come was sent with the click: it is dropped when it comes
            loslassenFenster_ = f;
            loslassenKnopf_ = k.knopf;
        }
        if (!nimmt(f)) return;
        QWidget* ziel = f->childAt(f->mapFromGlobal(k.global.toPoint()));
        if (!ziel) ziel = f;
        QPointer<QWidget> z(ziel);
        const auto senden = [&](QEvent::Type art, Qt::MouseButtons knöpfe) {
            if (!z) return;
            QMouseEvent m(art, z->mapFromGlobal(k.global), z->window()->mapFromGlobal(k.global), k.global, k.knopf, knöpfe, k.tasten);
            weiterreichen(z, &m);
        };
        // The focus goes as with a click from the window system, which a sent event does not move.
        for (QWidget* w = ziel; w; w = w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
            if (w->isWindow()) break;
        }
        senden(QEvent::MouseButtonPress, k.knopf);
        senden(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    std::list<Fenster> fenster_;  // stable addresses: handlers run while an entry is handed on
    // The release still to come of a click handed on without it.
    QPointer<Formular> loslassenFenster_;
    Qt::MouseButton loslassenKnopf_ = Qt::NoButton;
    QEvent* weitergereicht_ = nullptr;
};
}  // namespace

Eingabehalt::Eingabehalt(Formular* fenster) : fenster_(fenster) { Halter::selbst().beginnen(fenster); }

Eingabehalt::~Eingabehalt() {
    if (fenster_) Halter::selbst().enden(fenster_);  // a window destroyed meanwhile took its input along
}

bool Eingabehalt::hältNoch(const Formular* fenster) {
    const Fenster* e = Halter::selbst().eintrag(fenster);
    return e && (e->halte > 0 || e->eingeplant || e->gibtAb || !e->eingaben.empty());
}

void Eingabehalt::durchlassen(QWidget* steuerelement) { Halter::selbst().durchlassen(steuerelement); }
