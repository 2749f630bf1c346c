// Base class of every window: the load/activate/unload lifecycle the windows rely on.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QCursor;
class QIcon;

class Formular : public QWidget {
    Q_OBJECT
public:
    explicit Formular(const QString& name, QWidget* parent = nullptr);
    ~Formular() override;

    void Load();            // runs Form_Load once
    void Show();            // loads, shows, raises and activates
    int ShowModal();        // shows modally and returns when hidden or unloaded
    void Hide();
    void Unload();          // QueryUnload, Unload, hide; destroyed after the outermost handler returns
    bool istGeladen() const { return geladen_ && !entladen_; }
    // True while Form_Load or Form_Activate runs. Input meant for the window is held back then
    // (platform/eingabehalt.h), so that nothing is stored, switched or left before the child's files are
    // loaded: the first click on the window once it is on screen and the keys typed to it are handed on,
    // in order, after the opening; all other clicks are dropped.
    bool öffnetSich() const { return öffnen_ > 0; }

    // Stores the child's work as the door would, without leaving: called for every loaded window before
    // the program ends (the menu's exit, the session ending, a termination signal).
    virtual void arbeitSichern() {}
    static void alleArbeitSichern();
    // What else alleArbeitSichern() stores, after the windows' work (writes that waited for a lock).
    static void danachSichern(std::function<void()> schritt);

    // Geometry in twips; for a child window of a frame window, that of its outer window.
    void setTwipsGeometrie(int left, int top, int width, int height);
    void setTwipsPos(int left, int top);
    int twipsLeft() const;
    int twipsTop() const;
    int twipsWidth() const;
    int twipsHeight() const;

    // Loaded windows by their name; windows a subsystem provides are made by registered factories.
    static Formular* finden(const QString& name);
    static Formular* holen(const QString& name);  // finds or creates (not yet loaded)
    static void registrieren(const QString& name, std::function<Formular*()> fabrik);
    static bool registriert(const QString& name);
    static QList<Formular*> alle();
    static Formular* aktives();
    // The program's icon, which every window carries.
    static const QIcon& programmSymbol();

    // Sent to a window each time its Form_Activate has run, for whoever watches the windows.
    static const QEvent::Type Aktiviert;

    // Called by the wait layer when the outermost nested loop has ended.
    static void zerstoerenEinplanen();
    static void aufgeschobeneZerstoeren();

    // Told the screen area (global coordinates) a window of the program leaves bare when it hides, moves
    // or shrinks: the backdrop paints only where no window of the program lies over it.
    static void setFreigelegt(std::function<void(const QRect&)> melder);

    // The pointing hand that every clickable control shows.
    static const QCursor& zeigeHand();
    // Decodes the icon and draws the hand, on any thread, ahead of the first window that needs them
    // (once: a second call waits for the first to finish).
    static void symboleVorbereiten();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel, int unloadMode) { Q_UNUSED(cancel); Q_UNUSED(unloadMode); }
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    QWidget* aussen() const;
    void aktivieren();
    bool entladen(int modus);
    static void naechstesAktivieren();

    bool geladen_ = false;
    bool entladen_ = false;
    int öffnen_ = 0;
    bool imEntladen_ = false;
    int modalErgebnis_ = 0;
};

// A control array with its given indices: Steuerfeld<Bild*, 1, 13> imgÜbung;
template <typename T, int Von, int Bis>
class Steuerfeld {
public:
    T& operator[](int i) { return feld_[i - Von]; }
    const T& operator[](int i) const { return feld_[i - Von]; }
    static constexpr int von() { return Von; }
    static constexpr int bis() { return Bis; }
    T* begin() { return feld_; }
    T* end() { return feld_ + (Bis - Von + 1); }

private:
    T feld_[Bis - Von + 1]{};
};

// objectName of a control-array element: "Taste(41)".
QString feldName(const QString& name, int index);
