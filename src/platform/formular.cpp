/*
 * Keeps every window in a registry, a stack of shown windows and a list awaiting deletion, all
 * held in function-local statics, and tracks one active window in g_aktiv. Show loads once through
 * Load, puts the window on top of the stack and activates it. Hide and entladen take a window off
 * the stack and pass activation to the topmost remaining loaded, visible window. Unloading asks
 * Form_QueryUnload and Form_Unload, then deletes the window later on a zero timer, and only when
 * no nested wait is running. The icon and hand-cursor images are made once and shared by
 * programmSymbol and zeigeHand.
 */
#include "platform/formular.h"

#include <QIcon>

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QHash>
#include <QImageReader>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <mutex>

#include "platform/bild.h"
#include "platform/eingabehalt.h"
#include "platform/twips.h"
#include "platform/warten.h"

namespace {
// Every constructed window until its destructor runs, loaded or not; finden skips unloaded ones
// and alle keeps only loaded ones.
QList<Formular*>& alleListe() {
    static QList<Formular*> l;
    return l;
}
// Shown windows, bottom first: decides which window becomes active when the active one goes.
QList<Formular*>& stapel() {
    static QList<Formular*> l;
    return l;
}
// Unloaded windows waiting for aufgeschobeneZerstoeren; entladen checks contains before appending,
// so each appears once.
QList<Formular*>& zuZerstoeren() {
    static QList<Formular*> l;
    return l;
}
// Factories by window name, used by holen when finden returns none; registering a name again
// replaces its factory.
QHash<QString, std::function<Formular*()>>& fabriken() {
    static QHash<QString, std::function<Formular*()>> h;
    return h;
}
// The window whose Form_Activate last ran through aktivieren; cleared when that window hides,
// unloads or is destroyed.
Formular* g_aktiv = nullptr;
// Keeps zerstoerenEinplanen from queuing a second timer before the first has fired.
bool g_zerstoerenGeplant = false;

// Counts the opening of a window while it runs, and holds the input meant for it meanwhile.
struct Öffnung {
    // Nested openings count up: Form_Activate run from inside Form_Load makes the counter 2, and
    // öffnetSich stays true until both end.
    Öffnung(Formular* f, int& zaehler) : halt(f), fenster(f), z(&zaehler) { ++*z; }
    ~Öffnung() {
        if (fenster) --*z;  // a window destroyed meanwhile took its counter along
    }
    Öffnung(const Öffnung&) = delete;
    Öffnung& operator=(const Öffnung&) = delete;
    Eingabehalt halt;
    QPointer<Formular> fenster;
    int* z;
};
}  // namespace

// Registered once during static initialisation, so the type id differs from Qt's own event types.
const QEvent::Type Formular::Aktiviert = QEvent::Type(QEvent::registerEventType());

QString feldName(const QString& name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

// With no parent the widget is a top-level window, otherwise a plain child. Closing never deletes
// it; deletion goes through the deferred list.
Formular::Formular(const QString& name, QWidget* parent) : QWidget(parent, parent ? Qt::Widget : Qt::Window) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(programmSymbol());
    alleListe().append(this);
}

namespace {
std::once_flag g_symboleEinmal;
QImage g_symbolBild;
QImage g_handBild;
}  // namespace

void Formular::symboleVorbereiten() {
    std::call_once(g_symboleEinmal, [] {
        // Drawn at build time and read as PNG alone: an SVG icon, or a reader that guesses the format,
        // would load Qt's image plugins, and with them Qt Svg, at every start.
        QImageReader png(QStringLiteral(":/vorgezeichnet/kritzelhafen.png"));
        nurFormat(png, "png");
        g_symbolBild = png.read();

        // Transparent background, so only the drawn outline shows in the cursor.
        QImage hand(32, 32, QImage::Format_ARGB32_Premultiplied);
        hand.fill(Qt::transparent);
        QPainter p(&hand);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath umriss;
        umriss.addRoundedRect(QRectF(5.5, 0.5, 5, 16), 2.5, 2.5);  // index finger, tip at (8, 1)
        umriss.addRoundedRect(QRectF(10, 9, 4.5, 9), 2, 2);        // middle finger
        umriss.addRoundedRect(QRectF(14, 10, 4.5, 8), 2, 2);       // ring finger
        umriss.addRoundedRect(QRectF(18, 11, 4, 8), 2, 2);         // little finger
        umriss.addRoundedRect(QRectF(5.5, 14, 17, 13), 5, 5);      // palm
        umriss.addRoundedRect(QRectF(1, 13, 6, 9), 3, 3);          // thumb
        // Merges the overlapping rounded rectangles into one outline, so the stroke draws only the
        // outer edge and not the seams between fingers and palm.
        umriss = umriss.simplified();
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(umriss);
        p.end();
        g_handBild = std::move(hand);
    });
}

const QIcon& Formular::programmSymbol() {
    // Allocated once and never deleted, so no QIcon destructor runs during static teardown.
    static const QIcon* symbol = [] {
        symboleVorbereiten();
        return new QIcon(QPixmap::fromImage(g_symbolBild));
    }();
    return *symbol;
}

// Drops the pointer from all three lists and the active slot, so nothing keeps a dangling pointer
// after delete.
Formular::~Formular() {
    alleListe().removeAll(this);
    stapel().removeAll(this);
    zuZerstoeren().removeAll(this);
    if (g_aktiv == this) g_aktiv = nullptr;
}

void Formular::Load() {
    // Runs Form_Load at most once and never after unloading. geladen_ is set first, so a Show
    // called from inside Form_Load does not run it again.
    if (geladen_ || entladen_) return;
    geladen_ = true;
    Öffnung o(this, öffnen_);
    Form_Load();
}

void Formular::Show() {
    Load();
    if (!istGeladen()) return;  // unloaded itself while loading
    // Remove-then-append moves an already shown window to the top instead of listing it twice.
    stapel().removeAll(this);
    stapel().append(this);
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    if (!(windowFlags() & Qt::WindowDoesNotAcceptFocus)) activateWindow();  // the backdrop never takes the focus
    aktivieren();
}

int Formular::ShowModal() {
    modalErgebnis_ = 0;
    setWindowModality(Qt::ApplicationModal);
    Show();
    if (!istGeladen()) return modalErgebnis_;
    Warten::Verschachtelt v;
    QEventLoop loop;
    QPointer<Formular> selbst(this);
    // The 20 ms timer ends each exec so the condition is checked again. The QPointer detects a
    // window deleted meanwhile, and then 0 is returned without touching it.
    while (selbst && selbst->istGeladen() && selbst->isVisible()) {
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (selbst) setWindowModality(Qt::NonModal);
    return selbst ? modalErgebnis_ : 0;
}

void Formular::Hide() {
    hide();
    stapel().removeAll(this);
    // Only the active window hands activation on; hiding a background window leaves g_aktiv as it
    // is.
    if (g_aktiv == this) {
        g_aktiv = nullptr;
        naechstesAktivieren();
    }
}

void Formular::Unload() { entladen(1); }

bool Formular::entladen(int modus) {
    // Returns true, with nothing refused, for a window never loaded or already unloaded, and for a
    // re-entrant call from its own handlers, such as Unload inside Form_Unload.
    if (!geladen_ || entladen_ || imEntladen_) return true;
    imEntladen_ = true;
    bool cancel = false;
    // Form_Unload runs only if Form_QueryUnload left cancel false. Either handler can cancel, and
    // the window then stays loaded and shown. The mode is 0 from closeEvent and 1 from Unload.
    Form_QueryUnload(cancel, modus);
    if (!cancel) Form_Unload(cancel);
    imEntladen_ = false;
    if (cancel) return false;
    entladen_ = true;
    hide();
    stapel().removeAll(this);
    // The object is not deleted here. It waits for a zero timer that runs once the wait depth is
    // 0.
    if (!zuZerstoeren().contains(this)) zuZerstoeren().append(this);
    zerstoerenEinplanen();
    if (g_aktiv == this) {
        g_aktiv = nullptr;
        naechstesAktivieren();
    }
    return true;
}

void Formular::aktivieren() {
    // g_aktiv is set before Form_Activate, so a nested activation from inside it returns at once,
    // and Form_Activate runs once per change of active window.
    if (g_aktiv == this) return;
    g_aktiv = this;
    QPointer<Formular> selbst(this);
    {
        Öffnung o(this, öffnen_);
        Form_Activate();
    }
    if (!selbst) return;  // went while it activated
    QEvent aktiviert(Aktiviert);
    QCoreApplication::sendEvent(this, &aktiviert);
}

void Formular::naechstesAktivieren() {
    // Walks from the top of the stack and skips hidden or unloaded entries; if none qualifies,
    // g_aktiv stays null.
    for (int i = stapel().size() - 1; i >= 0; --i) {
        Formular* f = stapel()[i];
        if (f->istGeladen() && f->isVisible()) {
            f->activateWindow();
            f->aktivieren();
            return;
        }
    }
}

void Formular::closeEvent(QCloseEvent* e) {
    // A close arriving after unloading is simply accepted.
    if (entladen_) {
        e->accept();
        return;
    }
    if (entladen(0)) e->accept();
    else e->ignore();
}

namespace {
std::function<void(const QRect&)>& freigelegtMelder() {
    static std::function<void(const QRect&)> m;
    return m;
}
}  // namespace

void Formular::setFreigelegt(std::function<void(const QRect&)> melder) { freigelegtMelder() = std::move(melder); }

bool Formular::event(QEvent* e) {
    // Reports the area left bare. A move of a 300x200 window from (100,100) to (150,100) reports
    // (100,100,300,200); a resize reports the old size at the current top left.
    if (isWindow() && freigelegtMelder()) {
        if (e->type() == QEvent::Hide) freigelegtMelder()(geometry());
        else if (e->type() == QEvent::Move && isVisible())
            freigelegtMelder()(QRect(static_cast<QMoveEvent*>(e)->oldPos(), size()));
        else if (e->type() == QEvent::Resize && isVisible())
            freigelegtMelder()(QRect(geometry().topLeft(), static_cast<QResizeEvent*>(e)->oldSize()));
    }
    // A message box closing or another program coming and going also activates the window;
    // only a click of the user on one of our windows makes it the active one.
    if (e->type() == QEvent::WindowActivate && isWindow() && istGeladen() && isVisible() && g_aktiv != this &&
        QApplication::mouseButtons() != Qt::NoButton) {
        stapel().removeAll(this);
        stapel().append(this);
        aktivieren();
    }
    return QWidget::event(e);
}

// A child window of a frame's page area is placed and measured by its outer window.
QWidget* Formular::aussen() const {
    // Inside an MDI area the subwindow frame is what moves and resizes, so geometry calls go to
    // it.
    if (auto* kind = qobject_cast<QMdiSubWindow*>(parentWidget())) return kind;
    return const_cast<Formular*>(this);
}

void Formular::setTwipsGeometrie(int left, int top, int width, int height) {
    aussen()->setGeometry(px(left), px(top), px(width), px(height));
}
void Formular::setTwipsPos(int left, int top) { aussen()->move(px(left), px(top)); }
int Formular::twipsLeft() const { return twips(aussen()->x()); }
int Formular::twipsTop() const { return twips(aussen()->y()); }
int Formular::twipsWidth() const { return twips(aussen()->width()); }
int Formular::twipsHeight() const { return twips(aussen()->height()); }

Formular* Formular::finden(const QString& name) {
    // First match in construction order that is not unloaded. A window not yet loaded still
    // counts, so holen returns it rather than making another.
    for (Formular* f : alleListe())
        if (!f->entladen_ && f->objectName() == name) return f;
    return nullptr;
}

Formular* Formular::holen(const QString& name) {
    if (Formular* f = finden(name)) return f;
    auto it = fabriken().find(name);
    if (it == fabriken().end()) return nullptr;
    // Returned as the factory made it, not loaded; null when no factory is registered under the
    // name.
    return it.value()();
}

void Formular::registrieren(const QString& name, std::function<Formular*()> fabrik) { fabriken()[name] = std::move(fabrik); }
bool Formular::registriert(const QString& name) { return fabriken().contains(name); }

QList<Formular*> Formular::alle() {
    QList<Formular*> l;
    for (Formular* f : alleListe())
        if (f->istGeladen()) l.append(f);
    return l;
}

Formular* Formular::aktives() { return g_aktiv; }

namespace {
QList<std::function<void()>>& danach() {
    static QList<std::function<void()>> l;
    return l;
}
}  // namespace

void Formular::alleArbeitSichern() {
    static bool läuft = false;
    // A re-entrant call, such as from inside an arbeitSichern, returns at once.
    if (läuft) return;
    läuft = true;
    // Guarded pointers: a window deleted by another window's arbeitSichern is skipped instead of
    // dereferenced.
    QList<QPointer<Formular>> offen;
    for (Formular* f : alle()) offen.append(f);
    // A window still opening has loaded nothing it could store.
    for (const QPointer<Formular>& f : offen)
        if (f && f->istGeladen() && !f->öffnetSich()) f->arbeitSichern();
    // The extra steps run in registration order on every call and are never removed.
    for (const auto& schritt : danach()) schritt();
    läuft = false;
}

void Formular::danachSichern(std::function<void()> schritt) { danach().append(std::move(schritt)); }

void Formular::zerstoerenEinplanen() {
    if (g_zerstoerenGeplant || zuZerstoeren().isEmpty()) return;
    g_zerstoerenGeplant = true;
    QTimer::singleShot(0, qApp, [] {
        g_zerstoerenGeplant = false;
        // During a nested wait the list is kept and deleted on a later call.
        if (Warten::tiefe() == 0) aufgeschobeneZerstoeren();
    });
}

void Formular::aufgeschobeneZerstoeren() {
    // Copied and cleared first, so a destructor that unloads another window appends to the fresh
    // list, not the one being iterated.
    const QList<Formular*> l = zuZerstoeren();
    zuZerstoeren().clear();
    for (Formular* f : l) delete f;
}

const QCursor& Formular::zeigeHand() {
    static const QCursor* c = [] {
        symboleVorbereiten();
        // Hotspot (8, 1) is the index fingertip drawn above.
        return new QCursor(QPixmap::fromImage(g_handBild), 8, 1);
    }();
    return *c;
}
