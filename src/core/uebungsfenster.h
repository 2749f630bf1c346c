// The base of every exercise window: how one behaves, in one place.
//
// An exercise window is a Formular (platform/formular.h): Show() loads it (Form_Load, once), shows it and
// activates it (Form_Activate, again whenever it becomes the active window of the program after another);
// Unload() ends it, and it is destroyed only after the outermost handler has
// returned. While Form_Load or Form_Activate runs, öffnetSich() is true and input meant for the window is
// held back, so that nothing is stored or left before the child's files are read: the first click on the
// window once it shows and the keys typed to it are handed on after the opening, in order; other clicks
// are dropped.
//
// Handlers wait a lot: a sound plays, a lamp blinks, the robot speaks. Every wait runs the window's
// messages, so a click on the door (or a new task) may come in the middle of a handler. Hence the rule of
// every handler here: after each warten() or spielenUndWarten() that returns false, return at once and
// touch nothing of the window (it may be unloaded, or its task may be another). A handler that must not
// act on a newer task keeps the task number it began with (aufgabennummer()) and passes it to the waits;
// a window starts a new task with neueAufgabennummer().
//
// The door ("imgende", made by neueTür()) leaves with türGehen(): vorDerTür() stores what the door stores
// (arbeitSichern() unless the window says otherwise), with what waited for another workstation's lock
// (Nachtrag, konto/nachtrag.h), "Tür.wav" plays, the door shows closed for 0.3 s,
// nachDerTür() may still keep the window open, then it unloads and the main menu shows. A close by the
// window system takes the same steps without the sound and the wait. A window whose
// door must leave only once ignores clicks while türLäuft(); a door that differs builds its own from the
// parts türSchließen() and zumMenü().
//
// To add an exercise:
// - derive from Uebungsfenster, give the window its name (the objectName the menu and tests find it by)
//   and its caption; make the controls with neuesBild()/neuesLabel() under their given names;
// - in Form_Load centre it (zentrieren(this), platform/bildschirm.h) and name its backdrop (hintergrundLaden);
//   in Form_Activate read the child's settings and begin the first task;
// - store a result the way every exercise does: a step of kind Nachtrag::Art that reads the child's record
//   and writes it back (konto/nachtrag.h), never a Schreibvorgang of its own;
// - override arbeitSichern() when the window holds work that the program's end must store;
// - register its factory under the window's name (Formular::registrieren) in the folder's
//   registration function, which the program calls at start-up (app/programmlauf.h), and give it its
//   record in core/uebungen.cpp, from which its menu tile, teacher switch and toolbar key are made
//   (doc/developer.md, "To add an exercise", has every step);
// - test it as a child uses it (tests/support/uebungstest.h): opened from its menu tile, its draws from a
//   seeded row, clicked with QTest, waits shortened by the wait layer's time scale, looking at the sound
//   log, the files written and the menu shown after the door.
#pragma once

#include <QColor>
#include <QPixmap>
#include <functional>

#include "platform/bmpdatei.h"
#include "platform/formular.h"

class Bild;

class Uebungsfenster : public Formular {
public:
    explicit Uebungsfenster(const QString& name, QWidget* parent = nullptr);

    // The number of the task under way; handlers that wait pass the one they began with to the waits.
    int aufgabennummer() const { return aufgabennummer_; }

    // Shows a picture at once, also inside a handler that waits next (helpers of a window use it too).
    static void bildZeigen(Bild* b, const QPixmap& p);

    // The draws of every exercise window come from one source, the runtime's generator (platform/zufall.h).
    // A test puts its own numbers in its place (one outside [0, 1) counts as 0); an empty function gives the
    // generator back.
    static void zufallsquelleSetzen(std::function<double()> quelle);

    // The backdrop as hintergrundLaden() was given it: its file in the store ("" for none) and its colour.
    const QString& hintergrundDatei() const { return hintergrundDatei_; }
    QColor hintergrundErsatz() const { return hintergrundErsatz_; }

protected:
    // For the waits: any task, only the window has to stay loaded.
    static constexpr int JedeAufgabe = -1;

    // A new task begins: handlers still waiting for an earlier one stop after their wait.
    int neueAufgabennummer() { return ++aufgabennummer_; }

    // Waits the program seconds while the window's messages run. False when the window was unloaded
    // meanwhile or, for a task number, another task has begun: the caller then returns at once.
    bool warten(double sekunden, int aufgabe = JedeAufgabe);

    // Seeds the generator anew from the clock where a window begins its draws; nothing while a test's
    // numbers stand in its place.
    static void zufallSäen();
    // A number in [0, 1) from the one source.
    static double zufall();

    // A sound of the store's "wav" folder: wav("Tür.wav").
    static QString wav(const QString& datei);
    // A file of the store by its path inside it; "" stays "" (nothing to play).
    static QString ablage(const QString& datei);
    // Exact length of a sound file in seconds, 0 when it is missing or unreadable.
    static double länge(const QString& pfad);
    // Starts a sound file (a full path; "" plays nothing) and returns at once. The path names the folder:
    // spielen(wav("hebel.wav")) for the sounds folder, spielen(ablage("wav2\\Tag.wav")) for the whole store.
    static void spielen(const QString& pfad);
    // Plays a sound file and waits its exact length plus extra seconds; false as for warten().
    bool spielenUndWarten(const QString& pfad, double extra = 0, int aufgabe = JedeAufgabe);
    // The same, waiting the length in whole seconds as the sound window measures it (MM::WaDa): the windows
    // timed that way keep their rhythm.
    bool spielenUndWartenGanz(const QString& pfad, double extra = 0, int aufgabe = JedeAufgabe);
    // Plays a sound file through the sound window's media control (MM::PlaySound): it waits the control's
    // length and closes it, so a shortened time scale cuts the sound. False as for warten().
    bool spielenÜberSteuerung(const QString& pfad);

    // The door control "imgende" of the usual size (735 x 990 twips) at a place in twips, open.
    Bild* neueTür(int links, int oben);
    // The door: vorDerTür(), its sound, türSchließen(), nachDerTür(), zumMenü(). False when the window was
    // unloaded during the wait (then nothing more happens) or nachDerTür() keeps it open.
    bool türGehen(Bild* tür);
    // True while türGehen() waits: windows whose door leaves only once ignore a second click then.
    bool türLäuft() const { return türLäuft_; }
    // True once the window is being left (its door or a close by the window system has begun storing):
    // a handler that starts then does nothing. False again when nachDerTür() kept the window open.
    bool wirdVerlassen() const { return wirdVerlassen_; }
    // What the window does before its door sound; stores its work as at the program's end by default.
    virtual void vorDerTür() { arbeitSichern(); }
    // What the window does once its door has closed; false keeps the window open.
    virtual bool nachDerTür() { return true; }
    // The door shown closed for 0.3 s and open again, the pictures of the menu's door unless given;
    // false when the window was unloaded meanwhile.
    bool türSchließen(Bild* tür, const QPixmap& zu = QPixmap(), const QPixmap& auf = QPixmap());
    // The window unloads and the main menu shows; handlers still waiting stop after their wait.
    void zumMenü();
    // A close by the window system (Alt+F4, the task bar) does what the door does: vorDerTür() and
    // nachDerTür() unless the door has already run them, then the menu shows.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    // The lever pulled: "hebel.wav", the lever down for 0.3 s and up again. False when the window was
    // unloaded meanwhile; then the caller starts no new task.
    bool hebelAnimieren(Bild* hebel);

    // The window's backdrop, a BMP of the store by its path inside it ("screens\\Memo.bmp"), read in
    // Form_Load: a picture of the window's size is painted straight from its file, so opening decodes
    // nothing; ersatz fills the window where there is no picture.
    void hintergrundLaden(const QString& datei, const QColor& ersatz);
    // Paints the backdrop; windows that paint more call it first.
    void paintEvent(QPaintEvent* e) override;

private:
    BmpDatei::Hintergrund hintergrund_;
    QString hintergrundDatei_;
    QColor hintergrundErsatz_;
    bool mitHintergrund_ = false;
    int aufgabennummer_ = 0;
    bool türLäuft_ = false;
    bool wirdVerlassen_ = false;
};
